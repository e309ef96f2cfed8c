// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "sphere/geometry.h"

#include <array>

// A turn of the sphere about its centre, kept as a unit quaternion (w, x, y, z) = (cos θ/2,
// n sin θ/2) for a turn by θ about the unit axis n, so that turns compose without drifting
// from a rotation and can be interpolated along the shortest way.
//
// The coordinates are the sphere's own (see geometry.h): X = Re and Y = Im of the plane, to the
// right and up in the view, and Z towards the north pole. Each turn is right-handed in them
// (Rz(90°) takes sigma^-1(1) = (1, 0, 0) to sigma^-1(i) = (0, 1, 0)), and a point s of the
// sphere moves to R s, carrying its colour.
class Rotation
{
public:
    Rotation() = default; // no turn

    // R = Rz(c) Ry(b) Rx(a), angles in degrees: first about the X axis, then Y, then Z.
    static Rotation fromAngles(double a, double b, double c);
    // A turn by angle (degrees) about axis (any length but zero).
    static Rotation aboutAxis(SpherePoint axis, double angle);
    // The turn of the quaternion (w, x, y, z), any length but zero (either sign).
    static Rotation fromQuaternion(double w, double x, double y, double z) { return Rotation(w, x, y, z); }
    // The turn of a quaternion as a turn gives it (w(), x(), y(), z()), kept to the last bit,
    // so that a turn written out and read back is the same; any other is made one.
    static Rotation asStored(double w, double x, double y, double z);
    // The shortest turn that takes the unit vector from to the unit vector to.
    static Rotation taking(SpherePoint from, SpherePoint to);

    // This turn after first: the point goes by first, then by this.
    Rotation after(const Rotation &first) const;
    Rotation inverse() const;
    // The way from this turn to target, a fraction t of it, along the shortest path (slerp).
    Rotation towards(const Rotation &target, double t) const;

    SpherePoint apply(SpherePoint s) const;
    // The matrix R, row by row.
    std::array<std::array<double, 3>, 3> matrix() const;
    // Angles (a, b, c) in degrees with R = Rz(c) Ry(b) Rx(a); b within [-90, 90].
    std::array<double, 3> angles() const;

    bool isIdentity() const { return m_x == 0 && m_y == 0 && m_z == 0; }
    // The angle of the turn in degrees, 0 to 180, and the unit axis it turns about
    // right-handed ((0, 0, 1) for no turn).
    double angle() const;
    SpherePoint axis() const;

    double w() const { return m_w; }
    double x() const { return m_x; }
    double y() const { return m_y; }
    double z() const { return m_z; }

private:
    Rotation(double w, double x, double y, double z);

    double m_w = 1;
    double m_x = 0;
    double m_y = 0;
    double m_z = 0;
};
