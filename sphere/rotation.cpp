// SPDX-License-Identifier: GPL-3.0-or-later
#include "sphere/rotation.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace {

constexpr double radiansPerDegree = std::numbers::pi / 180;

} // namespace

Rotation::Rotation(double w, double x, double y, double z)
{
    // Kept a unit quaternion with w >= 0, one of the two that stand for each turn.
    const double length = std::sqrt(w * w + x * x + y * y + z * z);
    const double sign = w < 0 ? -1 : 1;
    m_w = sign * w / length;
    m_x = sign * x / length;
    m_y = sign * y / length;
    m_z = sign * z / length;
}

Rotation Rotation::asStored(double w, double x, double y, double z)
{
    // (normalising a unit quaternion again may change its last bits)
    const double length = std::sqrt(w * w + x * x + y * y + z * z);
    if (w < 0 || !(std::abs(length - 1) <= 4 * std::numeric_limits<double>::epsilon()))
        return Rotation(w, x, y, z);
    Rotation kept;
    kept.m_w = w;
    kept.m_x = x;
    kept.m_y = y;
    kept.m_z = z;
    return kept;
}

Rotation Rotation::aboutAxis(SpherePoint axis, double angle)
{
    const double length = std::hypot(axis.x, axis.y, axis.z);
    const double half = angle * radiansPerDegree / 2;
    const double s = std::sin(half) / length;
    return Rotation(std::cos(half), axis.x * s, axis.y * s, axis.z * s);
}

Rotation Rotation::fromAngles(double a, double b, double c)
{
    return aboutAxis({0, 0, 1}, c).after(aboutAxis({0, 1, 0}, b).after(aboutAxis({1, 0, 0}, a)));
}

Rotation Rotation::taking(SpherePoint from, SpherePoint to)
{
    // The quaternion (1 + from.to, from x to), normalised, turns by the angle between them.
    const double dot = from.x * to.x + from.y * to.y + from.z * to.z;
    const SpherePoint cross {from.y * to.z - from.z * to.y, from.z * to.x - from.x * to.z,
                             from.x * to.y - from.y * to.x};
    if (1 + dot < 1e-12) { // opposite: any axis at right angles will do
        const SpherePoint other = std::abs(from.x) < 0.9 ? SpherePoint {1, 0, 0} : SpherePoint {0, 1, 0};
        const SpherePoint axis {from.y * other.z - from.z * other.y, from.z * other.x - from.x * other.z,
                                from.x * other.y - from.y * other.x};
        return aboutAxis(axis, 180);
    }
    return Rotation(1 + dot, cross.x, cross.y, cross.z);
}

Rotation Rotation::after(const Rotation &first) const
{
    // The Hamilton product this * first.
    const Rotation &q = first;
    return Rotation(m_w * q.m_w - m_x * q.m_x - m_y * q.m_y - m_z * q.m_z,
                    m_w * q.m_x + m_x * q.m_w + m_y * q.m_z - m_z * q.m_y,
                    m_w * q.m_y - m_x * q.m_z + m_y * q.m_w + m_z * q.m_x,
                    m_w * q.m_z + m_x * q.m_y - m_y * q.m_x + m_z * q.m_w);
}

Rotation Rotation::inverse() const
{
    return Rotation(m_w, -m_x, -m_y, -m_z);
}

Rotation Rotation::towards(const Rotation &target, double t) const
{
    double dot = m_w * target.m_w + m_x * target.m_x + m_y * target.m_y + m_z * target.m_z;
    const double sign = dot < 0 ? -1 : 1; // the shorter of the two ways
    dot = std::min(1.0, std::abs(dot));
    const double theta = std::acos(dot);
    double from = 1 - t, to = t;
    if (theta > 1e-9) {
        from = std::sin((1 - t) * theta) / std::sin(theta);
        to = std::sin(t * theta) / std::sin(theta);
    }
    to *= sign;
    return Rotation(from * m_w + to * target.m_w, from * m_x + to * target.m_x, from * m_y + to * target.m_y,
                    from * m_z + to * target.m_z);
}

std::array<std::array<double, 3>, 3> Rotation::matrix() const
{
    const double w = m_w, x = m_x, y = m_y, z = m_z;
    return {{{1 - 2 * (y * y + z * z), 2 * (x * y - w * z), 2 * (x * z + w * y)},
             {2 * (x * y + w * z), 1 - 2 * (x * x + z * z), 2 * (y * z - w * x)},
             {2 * (x * z - w * y), 2 * (y * z + w * x), 1 - 2 * (x * x + y * y)}}};
}

SpherePoint Rotation::apply(SpherePoint s) const
{
    const auto r = matrix();
    return {r[0][0] * s.x + r[0][1] * s.y + r[0][2] * s.z, r[1][0] * s.x + r[1][1] * s.y + r[1][2] * s.z,
            r[2][0] * s.x + r[2][1] * s.y + r[2][2] * s.z};
}

std::array<double, 3> Rotation::angles() const
{
    // R = Rz(c) Ry(b) Rx(a) has R20 = -sin b, R21 = cos b sin a, R22 = cos b cos a,
    // R10 = sin c cos b, R00 = cos c cos b.
    const auto r = matrix();
    const double b = std::asin(std::clamp(-r[2][0], -1.0, 1.0));
    double a, c;
    if (std::abs(r[2][0]) < 1 - 1e-12) {
        a = std::atan2(r[2][1], r[2][2]);
        c = std::atan2(r[1][0], r[0][0]);
    } else { // b = ±90°: only a ∓ c is settled; c = 0
        a = std::atan2(-r[1][2], r[1][1]);
        c = 0;
    }
    return {a / radiansPerDegree, b / radiansPerDegree, c / radiansPerDegree};
}

double Rotation::angle() const
{
    return 2 * std::acos(std::clamp(m_w, -1.0, 1.0)) / radiansPerDegree;
}

SpherePoint Rotation::axis() const
{
    const double length = std::hypot(m_x, m_y, m_z);
    if (length == 0)
        return {0, 0, 1};
    return {m_x / length, m_y / length, m_z / length};
}
