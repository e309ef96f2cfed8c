#include "app/paintarea.h"

#include <QPainter>

PaintArea::PaintArea(QWidget *parent)
    : QWidget(parent)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void PaintArea::drawImage(const QImage &image, QPoint at)
{
    m_image = image;
    m_at = at;
    update();
}

void PaintArea::paintEvent(QPaintEvent *)
{
    if (m_image.isNull())
        return;
    QPainter painter(this);
    painter.drawImage(m_at, m_image);
}
