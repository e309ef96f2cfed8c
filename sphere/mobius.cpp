// SPDX-License-Identifier: GPL-3.0-or-later
#include "sphere/mobius.h"

#include <cmath>
#include <limits>

PlanePoint Mobius::operator()(PlanePoint z) const
{
    constexpr double infinity = std::numeric_limits<double>::infinity();
    if (isInfinite(z))
        return std::abs(c) == 0 ? PlanePoint(infinity, infinity) : a / c;
    const std::complex<double> denominator = c * z + d;
    if (std::abs(denominator) == 0)
        return {infinity, infinity};
    return (a * z + b) / denominator;
}

Mobius mobiusOf(const SphereMotion &motion)
{
    const Rotation &r = motion.rotation;
    // (w, x, y, z) of the quaternion are (cos θ/2, n sin θ/2).
    const std::complex<double> a(r.w(), r.z()), b(-r.y(), r.x());
    const std::complex<double> c = -std::conj(b), d = std::conj(a);
    const double zoom = motion.zoom;
    const std::complex<double> t = motion.slide();
    // [[a, b], [c, d]] times [[F, -F t], [0, 1]], divided by sqrt F to keep the determinant 1.
    const double scale = std::sqrt(zoom);
    return {a * zoom / scale, (b - a * zoom * t) / scale, c * zoom / scale, (d - c * zoom * t) / scale};
}
