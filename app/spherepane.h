// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/paintarea.h"
#include "sphere/rotation.h"

#include <optional>

// The pane that shows the sphere, and takes the hand that turns it:
// - dragging turns the sphere as a trackball, so that the point under the mouse follows it (the
//   mouse moving without a button points, and a double click pins, as on any PaintArea with
//   pointing on);
// - dragging with Shift held slides the sphere over the picture, the point under the mouse
//   following it;
// - the mouse wheel raises and lowers it (the picture grows and shrinks in the plane after the
//   motion);
// - with the pane focused (a click, or Tab), the arrow keys turn it in 5° steps, Page Up and
//   Page Down about the poles' axis, Shift with the arrows slides it by a fortieth of its size,
//   + and - raise and lower it, and 0 brings it back to rest; P switches the keyboard's probe
//   on, whose steps are then Shift with the arrows (see PaintArea).
// It only tells what the hand asks for; the window turns the sphere and draws it again.
class SpherePane : public PaintArea
{
    Q_OBJECT

public:
    explicit SpherePane(QWidget *parent);

    // Where the sphere's disk lies in the pane: the square of the image last drawn.
    QRect sphereBounds() const;
    // The point of the lower hemisphere under a point of the pane (the rim beyond the disk).
    SpherePoint spherePointAt(QPointF position) const;

    static constexpr double keyTurn = 5;        // degrees
    static constexpr double keyZoom = 1.25;     // factor a key press zooms by
    static constexpr double keySlide = 1.0 / 40; // of the sphere's size, a key press slides by
    static constexpr double wheelZoom = 1.1;    // factor a wheel notch zooms by

signals:
    // Turn the sphere by turn, after the turn it has.
    void turnAsked(const Rotation &turn);
    // Slide the sphere so that the point at from (in the sphere image's logical pixels) comes to to.
    void slideAsked(QPointF from, QPointF to);
    // Multiply the zoom by factor.
    void zoomAsked(double factor);
    void restAsked();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    QPainterPath focusMark() const override;

private:
    std::optional<SpherePoint> m_grabbed; // the sphere point under the mouse while dragging
    QPointF m_pressedAt;
    bool m_dragging = false; // the mouse has moved since it was pressed
    bool m_sliding = false;  // pressed with Shift held
    QPointF m_lastAt;        // where the mouse was at the last step of a slide
    int m_wheelAngle = 0;                 // eighths of a degree not yet turned into notches
};
