// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/spherepane.h"

#include "sphere/geometry.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>
#include <map>

SpherePane::SpherePane(QWidget *parent)
    : PaintArea(parent)
{
    setPointing(true);
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::OpenHandCursor);
}

QRect SpherePane::sphereBounds() const
{
    if (image().isNull()) // not drawn yet: where the sphere image will be, centred on the pane
        return {QPoint((width() - sphereImageSize) / 2, (height() - sphereImageSize) / 2),
                QSize(sphereImageSize, sphereImageSize)};
    return QRectF(imagePosition(), image().deviceIndependentSize()).toRect();
}

SpherePoint SpherePane::spherePointAt(QPointF position) const
{
    const QRect bounds = sphereBounds();
    return lowerHemisphereAt(position - QPointF(bounds.topLeft()), bounds.width());
}

void SpherePane::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || drawing())
        return PaintArea::mousePressEvent(event);
    m_grabbed = spherePointAt(event->position());
    m_pressedAt = event->position();
    m_lastAt = event->position();
    m_dragging = false;
    m_sliding = event->modifiers().testFlag(Qt::ShiftModifier);
    setCursor(Qt::ClosedHandCursor);
}

void SpherePane::mouseMoveEvent(QMouseEvent *event)
{
    if (!m_grabbed)
        return PaintArea::mouseMoveEvent(event);
    // A hand that shakes a little while it clicks does not turn the sphere.
    if (!m_dragging && QLineF(m_pressedAt, event->position()).length() < 3)
        return;
    m_dragging = true;
    if (m_sliding) {
        const QPointF corner = sphereBounds().topLeft();
        emit slideAsked(m_lastAt - corner, event->position() - corner);
        m_lastAt = event->position();
        return;
    }
    const SpherePoint now = spherePointAt(event->position());
    emit turnAsked(Rotation::taking(*m_grabbed, now));
    m_grabbed = now;
}

void SpherePane::mouseReleaseEvent(QMouseEvent *event)
{
    m_grabbed.reset();
    m_dragging = false;
    setCursor(Qt::OpenHandCursor);
    PaintArea::mouseReleaseEvent(event);
}

void SpherePane::wheelEvent(QWheelEvent *event)
{
    // A notch is 15°, 120 eighths of a degree; touchpads send less at a time.
    m_wheelAngle += event->angleDelta().y();
    const int notches = m_wheelAngle / 120;
    m_wheelAngle -= notches * 120;
    if (notches != 0)
        emit zoomAsked(std::pow(wheelZoom, notches));
    event->accept();
}

void SpherePane::keyPressEvent(QKeyEvent *event)
{
    if (takeProbeKey(event)) {
        event->accept();
        return;
    }
    // Shift with an arrow slides it a step: the sphere's middle moves that way.
    if (event->modifiers().testFlag(Qt::ShiftModifier)) {
        const QPointF middle = QRectF(sphereBounds()).center() - QPointF(sphereBounds().topLeft());
        const double step = keySlide * sphereBounds().width();
        const std::map<int, QPointF> ways {{Qt::Key_Left, {-step, 0}}, {Qt::Key_Right, {step, 0}},
                                           {Qt::Key_Up, {0, -step}},   {Qt::Key_Down, {0, step}}};
        if (const auto way = ways.find(event->key()); way != ways.end()) {
            emit slideAsked(middle, middle + way->second);
            event->accept();
            return;
        }
    }
    // Seen from below with X to the right and Y up: the front of the sphere, (0, 0, -1), goes
    // left under a turn about Y by a positive angle, and up under a turn about X by one.
    switch (event->key()) {
    case Qt::Key_PageUp: // (about the poles' axis: counter-clockwise in the plane, w = e^(i·5°)·z)
        emit turnAsked(Rotation::aboutAxis({0, 0, 1}, keyTurn));
        break;
    case Qt::Key_PageDown:
        emit turnAsked(Rotation::aboutAxis({0, 0, 1}, -keyTurn));
        break;
    case Qt::Key_Left:
        emit turnAsked(Rotation::aboutAxis({0, 1, 0}, keyTurn));
        break;
    case Qt::Key_Right:
        emit turnAsked(Rotation::aboutAxis({0, 1, 0}, -keyTurn));
        break;
    case Qt::Key_Up:
        emit turnAsked(Rotation::aboutAxis({1, 0, 0}, keyTurn));
        break;
    case Qt::Key_Down:
        emit turnAsked(Rotation::aboutAxis({1, 0, 0}, -keyTurn));
        break;
    case Qt::Key_Plus:
        emit zoomAsked(keyZoom);
        break;
    case Qt::Key_Minus:
        emit zoomAsked(1 / keyZoom);
        break;
    case Qt::Key_0:
        emit restAsked();
        break;
    default:
        return PaintArea::keyPressEvent(event);
    }
    event->accept();
}

QPainterPath SpherePane::focusMark() const
{
    // A ring just outside the sphere, or where the pane leaves no room for that (full screen,
    // the sphere as high as the screen), just inside its edge: the mark's 5 px always within
    // the pane.
    const QRectF sphere = sphereBounds(), pane = rect();
    const double room = std::min({sphere.left() - pane.left(), sphere.top() - pane.top(), pane.right() - sphere.right(),
                                  pane.bottom() - sphere.bottom()});
    const double out = std::clamp(room - 2.5, -2.5, 5.0);
    QPainterPath ring;
    ring.addEllipse(sphere.adjusted(-out, -out, out, out));
    return ring;
}
