#pragma once

#include "sphere/mobius.h"

#include <QPointF>
#include <QSizeF>

#include <optional>

// Where a point of the plane shows in each of the window's three pictures of it, and back: the
// maps the overlays and the probe are drawn with (never read from pixels).
//
// The plane here is the one the sphere stands in, z = F (p - t): after the shift t = (h + iv) / 960
// and the zoom F, before the turn. p is a point of the picture's own plane, whose part
// [-1, 1] x [-1, 1] is the picture (the picture pane shows it, unshifted). The three pictures:
// - the picture pane, W x H (480 x 360): p at ((p.x + 1) W/2, (p.y + 1) H/2);
// - the sphere view, S x S: the point R sigma^-1(z) of the moved sphere, seen from below;
// - the plane after the motion, W x H like the picture pane: the point M(z) = sigma(R sigma^-1(z)).
// Positions are continuous: pixel (u, w) covers [u, u + 1) x [w, w + 1).
class ViewMaps
{
public:
    ViewMaps(const SphereMotion &motion, double sphereSize, QSizeF paneSize = {480, 360});

    const SphereMotion &motion() const { return m_motion; }
    double sphereSize() const { return m_sphereSize; }
    QSizeF paneSize() const { return m_paneSize; }

    // Between the picture's plane and the plane the sphere stands in.
    PlanePoint planeOfPicturePoint(PlanePoint p) const;
    PlanePoint picturePointOfPlane(PlanePoint z) const;

    // The sphere point of z after the turn (the north pole for z infinite).
    SpherePoint movedSpherePoint(PlanePoint z) const;
    // The plane point whose sphere point the turn brought to s.
    PlanePoint planeOfMovedSpherePoint(SpherePoint s) const;

    // Where z shows. None where it cannot: on the sphere's far half (Z > 0 after the turn; the
    // rim, Z = 0, still shows), at infinity in the panes.
    std::optional<QPointF> onPicturePane(PlanePoint z) const;
    std::optional<QPointF> onSphere(PlanePoint z) const;
    std::optional<QPointF> onPlaneView(PlanePoint z) const;

    // The point a position of each picture shows (on the sphere: of the near half; positions
    // beyond the disk give its rim).
    PlanePoint fromPicturePane(QPointF position) const;
    PlanePoint fromSphere(QPointF position) const;
    PlanePoint fromPlaneView(QPointF position) const;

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

    SphereMotion m_motion;
    double m_sphereSize;
    std::array<std::array<double, 3>, 3> m_turn; // R, worked out once
    QSizeF m_paneSize;
    PlanePoint m_shift;
};
