// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>
#include <QPainterPath>
#include <QWidget>

#include <functional>

// An area of the window on which a picture is drawn at a given place. It keeps the last
// picture drawn and paints it again whenever the window system asks, so that a window
// passing over it does not wipe it out. Until something is drawn it shows its parent.
//
// What is drawn over the picture (overlays, marks) is painted with it, never into the picture it
// keeps; and where pointing is on, it tells where the mouse points in the picture, and where a
// double click asks for a point to be pinned (a plain click never does: it may only focus the
// pane, or end a drag).
class PaintArea : public QWidget
{
    Q_OBJECT

public:
    explicit PaintArea(QWidget *parent);

    void drawImage(const QImage &image, QPoint at);

    const QImage &image() const { return m_image; }
    QPoint imagePosition() const { return m_at; }

    // Paints the picture and what lies over it, in the picture's own coordinates (logical
    // pixels, where the picture has more device pixels than logical ones), whenever the area
    // paints: in place of the picture alone.
    using Overlay = std::function<void(QPainter &, const QImage &picture)>;
    void setOverlay(Overlay overlay);

    // What the area shows, in words: its description for a screen reader. Setting it sends no
    // change event (Orca 43 cannot speak the one Qt 6.4 sends: the window announces changes
    // itself, see announcer.h).
    void setDescription(const QString &description) { m_description = description; }
    const QString &description() const { return m_description; }

    // Whether it tells where the mouse points (it is transparent to the mouse otherwise).
    void setPointing(bool pointing);

    // While drawing is on, the left button draws curves (see curvedrawing.h): its presses, moves
    // and releases over the picture, and a double click, are told as such, in place of pinning
    // (and of turning the sphere).
    void setDrawing(bool drawing) { m_drawing = drawing; }
    bool drawing() const { return m_drawing; }

    // A position of the area in the picture's coordinates.
    QPointF pictureAt(QPointF position) const { return position - QPointF(m_at); }

    // The probe for the keyboard, on a pane that takes the focus and points: P switches it on
    // and off, Shift with an arrow moves it a step (right, left, up or down in the picture's
    // plane), Enter pins its point. Off again when the pane loses the focus.
    bool keyboardProbing() const { return m_keyboardProbing; }

signals:
    // Positions in the picture's coordinates.
    void pointedAt(QPointF position);
    void pinAskedAt(QPointF position);
    void pointingLeft();
    // The keyboard's probe: switched on or off, moved by a step (x to the right, y upward), or
    // its point to be pinned.
    void keyboardProbeSwitched(bool on);
    void keyboardProbeMoved(QPoint step);
    void keyboardPinAsked();
    // Drawing (positions in the picture's coordinates).
    void drawPressed(QPointF position);
    void drawMoved(QPointF position);
    void drawReleased(QPointF position);
    void drawFinished();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    // The line of the focus mark, drawn while the area has the focus: a frame just inside the
    // picture's edge.
    virtual QPainterPath focusMark() const;

    bool onPicture(QPointF position) const;
    // Takes the keys of the keyboard's probe; whether the key was one of them.
    bool takeProbeKey(QKeyEvent *event);

private:
    QImage m_image;
    QPoint m_at;
    Overlay m_overlay;
    QString m_description;
    bool m_keyboardProbing = false;
    bool m_drawing = false;
};
