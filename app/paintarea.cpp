// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/paintarea.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

// Keeps one picture and its place, paints them on demand, and turns mouse and key events into
// signals in the picture's coordinates. drawImage and setOverlay only store their value and ask
// for an update; paintEvent does the painting later and leaves the picture to the overlay where
// one is set. The area starts out transparent to the mouse, so mouse signals come only after
// setPointing(true). Keys go to takeProbeKey first and reach QWidget only when it declines them.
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
    // The two settings go together: without mouse tracking, Qt sends moves only while a button is
    // held, and pointedAt would come only during a drag.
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
        // The origin is now the picture's corner, so the clip is in logical pixels: a picture 960
        // device pixels wide at a ratio of 2 clips to 480. The overlay must paint the picture
        // itself.
        painter.setClipRect(QRectF(QPointF(0, 0), m_image.deviceIndependentSize()));
        m_overlay(painter, m_image);
    } else {
        painter.drawImage(m_at, m_image);
    }
    if (hasFocus()) {
        // Where the keys go: a ring or frame of the high-contrast look, yellow on black, 5 px
        // wide, clear on any picture.
        painter.resetTransform();
        // Resetting the transform does not lift the clip set for the overlay, so it is switched
        // off separately.
        painter.setClipping(false);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setBrush(Qt::NoBrush);
        const QPainterPath mark = focusMark();
        // The yellow line, 3 wide, covers the middle of the black one, 5 wide, and leaves 1 px of
        // black on either side.
        painter.strokePath(mark, QPen(Qt::black, 5));
        painter.strokePath(mark, QPen(QColor(255, 255, 0), 3));
    }
}

QPainterPath PaintArea::focusMark() const
{
    // The inset of 2.5 is half the width of the 5 px pen, so the stroke's outer side ends on the
    // picture's edge.
    QPainterPath frame;
    // (just inside the picture's edge: the pane is no larger than the picture)
    frame.addRect(QRectF(m_at, m_image.deviceIndependentSize()).adjusted(2.5, 2.5, -2.5, -2.5));
    return frame;
}

void PaintArea::focusInEvent(QFocusEvent *event)
{
    QWidget::focusInEvent(event);
    update();
}

bool PaintArea::onPicture(QPointF position) const
{
    return !m_image.isNull() && QRectF(QPointF(0, 0), m_image.deviceIndependentSize()).contains(pictureAt(position));
}

void PaintArea::mousePressEvent(QMouseEvent *event)
{
    if (m_drawing && event->button() == Qt::LeftButton && onPicture(event->position()))
        emit drawPressed(pictureAt(event->position()));
    QWidget::mousePressEvent(event);
}

void PaintArea::mouseMoveEvent(QMouseEvent *event)
{
    if (onPicture(event->position()))
        emit pointedAt(pictureAt(event->position()));
    else
        emit pointingLeft();
    // Moves of a drag are told without the test for the picture, so positions may be negative or
    // lie beyond its size.
    if (m_drawing && event->buttons().testFlag(Qt::LeftButton))
        emit drawMoved(pictureAt(event->position()));
}

void PaintArea::mouseReleaseEvent(QMouseEvent *event)
{
    if (m_drawing && event->button() == Qt::LeftButton)
        emit drawReleased(pictureAt(event->position()));
    QWidget::mouseReleaseEvent(event);
}

void PaintArea::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || !onPicture(event->position()))
        return;
    // Qt sends a press and a release before the double click, so drawPressed and drawReleased have
    // already been told for the first click when drawFinished comes.
    if (m_drawing)
        emit drawFinished();
    else
        emit pinAskedAt(pictureAt(event->position()));
}

void PaintArea::leaveEvent(QEvent *)
{
    emit pointingLeft();
}

// P is tested first because it must work while the probe is off; the other keys count only while
// it is on. Arrows without Shift are declined and so stay free for QWidget and the parents.
bool PaintArea::takeProbeKey(QKeyEvent *event)
{
    if (event->key() == Qt::Key_P && !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
        m_keyboardProbing = !m_keyboardProbing;
        emit keyboardProbeSwitched(m_keyboardProbing);
        return true;
    }
    if (!m_keyboardProbing)
        return false;
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        emit keyboardPinAsked();
        return true;
    }
    if (!(event->modifiers() & Qt::ShiftModifier))
        return false;
    switch (event->key()) {
    case Qt::Key_Left:
        emit keyboardProbeMoved({-1, 0});
        return true;
    case Qt::Key_Right:
        emit keyboardProbeMoved({1, 0});
        return true;
    case Qt::Key_Up:
        emit keyboardProbeMoved({0, 1});
        return true;
    case Qt::Key_Down:
        emit keyboardProbeMoved({0, -1});
        return true;
    default:
        return false;
    }
}

void PaintArea::keyPressEvent(QKeyEvent *event)
{
    if (takeProbeKey(event))
        event->accept();
    else
        QWidget::keyPressEvent(event);
}

void PaintArea::focusOutEvent(QFocusEvent *event)
{
    update();
    QWidget::focusOutEvent(event);
    if (m_keyboardProbing) {
        // Cleared before the signal, so that a receiver asking keyboardProbing() already finds it
        // off.
        m_keyboardProbing = false;
        emit keyboardProbeSwitched(false);
    }
}
