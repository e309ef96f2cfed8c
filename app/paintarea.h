#pragma once

#include <QImage>
#include <QWidget>

// An area of the window on which a picture is drawn at a given place. It keeps the last
// picture drawn and paints it again whenever the window system asks, so that a window
// passing over it does not wipe it out. Until something is drawn it shows its parent.
class PaintArea : public QWidget
{
    Q_OBJECT

public:
    explicit PaintArea(QWidget *parent);

    void drawImage(const QImage &image, QPoint at);

    const QImage &image() const { return m_image; }
    QPoint imagePosition() const { return m_at; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QImage m_image;
    QPoint m_at;
};
