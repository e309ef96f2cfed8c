// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "sphere/mobius.h"

#include <QPointF>
#include <QSizeF>

#include <optional>

// Where a point of the picture's plane shows in each of the three pictures of it, and back: the
// maps the overlays and the probe are drawn with (never read from pixels).
//
// Points are the picture's own z (see geometry.h), whatever the motion. The three pictures:
// - the picture pane, W x H (480 x 360): z at (W/2 + sx x, H/2 - sy y), with sx = W/2 and
//   sy = H/2 where the picture is stretched, and sx = sy = min(W/2 / x0, H/2 / y0) where its aspect
//   is kept (see PictureFrame);
// - the sphere view, S x S: the point R sigma^-1(F (z - t)) of the moved sphere, seen from below;
// - the plane after the motion, W x H like the picture pane, at equal scales: w = M(z) at
//   (W/2 + Re w H/2, H/2 - Im w H/2).
// Positions are continuous: pixel (u, r) covers [u, u + 1) x [r, r + 1).
class ViewMaps
{
public:
    ViewMaps(const SphereMotion &motion, double sphereSize, QSizeF paneSize = {480, 360}, PictureFrame frame = {});

    const SphereMotion &motion() const { return m_motion; }
    const Mobius &map() const { return m_map; }
    double sphereSize() const { return m_sphereSize; }
    QSizeF paneSize() const { return m_paneSize; }
    const PictureFrame &frame() const { return m_frame; }

    // The sphere point a picture point goes to: sigma^-1(F (z - t)) before the turn (the north
    // pole for z infinite), R of that after it.
    SpherePoint sphereBeforeTurn(PlanePoint z) const;
    SpherePoint movedSpherePoint(PlanePoint z) const;
    // The picture point that went to the moved sphere point q: M^-1(sigma(q)).
    PlanePoint picturePointOfMovedSpherePoint(SpherePoint q) const;

    // Where z shows. None where it cannot: on the sphere's far half (Z > 0 after the turn; the
    // rim, Z = 0, still shows), at infinity in the panes.
    std::optional<QPointF> onPicturePane(PlanePoint z) const;
    std::optional<QPointF> onSphere(PlanePoint z) const;
    std::optional<QPointF> onPlaneView(PlanePoint z) const;

    // The picture point a position of each picture shows (on the sphere: of the near half;
    // positions beyond the disk give its rim).
    PlanePoint fromPicturePane(QPointF position) const;
    PlanePoint fromSphere(QPointF position) const;
    PlanePoint fromPlaneView(QPointF position) const;
    // The plane point w after the motion at a position of the plane view.
    PlanePoint imageAtPlaneView(QPointF position) const;

    // Each picture's position as a ratio of linear forms of the sphere point s before the turn,
    // (x(s), y(s)) / w(s), with w(s) > 0 wherever the point can show: every line of a picture
    // is then a plane of space, and where a circle of the sphere crosses it a quadratic's root.
    struct LinearForm
    {
        double x, y, z, constant;
        double of(SpherePoint s) const { return x * s.x + y * s.y + z * s.z + constant; }
        double ofVector(SpherePoint d) const { return x * d.x + y * d.y + z * d.z; }
        friend LinearForm operator+(const LinearForm &f, const LinearForm &g)
        {
            return {f.x + g.x, f.y + g.y, f.z + g.z, f.constant + g.constant};
        }
        friend LinearForm operator*(double k, const LinearForm &f) { return {k * f.x, k * f.y, k * f.z, k * f.constant}; }
        friend LinearForm operator-(const LinearForm &f, const LinearForm &g) { return f + -1 * g; }
    };
    struct Ratio
    {
        LinearForm x, y, w;
    };
    Ratio picturePaneRatio() const;
    Ratio sphereRatio() const;
    Ratio planeViewRatio() const;
    // Z after the turn: the sphere view shows the points where it is 0 or less (see onSphere).
    LinearForm heightAfterTurn() const;
    static constexpr double rimMargin = 1e-12; // how far beyond the rim onSphere still shows

private:
    SpherePoint turned(SpherePoint s) const;
    SpherePoint turnedBack(SpherePoint s) const;
    // The picture pane's pixels per unit, across and down.
    QPointF picturePaneScale() const;

    SphereMotion m_motion;
    Mobius m_map;
    double m_sphereSize;
    std::array<std::array<double, 3>, 3> m_turn; // R, worked out once
    QSizeF m_paneSize;
    PictureFrame m_frame;
    PlanePoint m_slide;
};
