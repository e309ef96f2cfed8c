#include "app/paintarea.h"

#include <QMouseEvent>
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

void PaintArea::setOverlay(Overlay overlay)
{
    m_overlay = std::move(overlay);
    update();
}

void PaintArea::setPointing(bool pointing)
{
    setAttribute(Qt::WA_TransparentForMouseEvents, !pointing);
    setMouseTracking(pointing);
}

void PaintArea::paintEvent(QPaintEvent *)
{
    if (m_image.isNull())
        return;
    QPainter painter(this);
    if (m_overlay) {
        painter.translate(m_at);
        painter.setClipRect(QRectF(QPointF(0, 0), m_image.deviceIndependentSize()));
        m_overlay(painter, m_image);
    } else {
        painter.drawImage(m_at, m_image);
    }
}

bool PaintArea::onPicture(QPointF position) const
{
    return !m_image.isNull() && QRectF(QPointF(0, 0), m_image.deviceIndependentSize()).contains(pictureAt(position));
}

void PaintArea::mouseMoveEvent(QMouseEvent *event)
{
    if (onPicture(event->position()))
        emit pointedAt(pictureAt(event->position()));
    else
        emit pointingLeft();
}

void PaintArea::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && onPicture(event->position()))
        emit pinAskedAt(pictureAt(event->position()));
}

void PaintArea::leaveEvent(QEvent *)
{
    emit pointingLeft();
}
