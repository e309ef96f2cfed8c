// SPDX-License-Identifier: GPL-3.0-or-later
#include "sphere/mobius.h"

#include <algorithm>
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

std::optional<Mobius> mobiusOf(PlanePoint a, PlanePoint b, PlanePoint c, PlanePoint d)
{
    double largest = 0;
    for (const PlanePoint part : {a, b, c, d}) {
        if (!std::isfinite(part.real()) || !std::isfinite(part.imag()))
            return std::nullopt;
        largest = std::max({largest, std::abs(part.real()), std::abs(part.imag())});
    }
    if (largest == 0)
        return std::nullopt;
    // Judged by their size, not by the doubles' range: the four scaled together by a power of
    // two (exactly, and without changing the map) to about 1, so that neither 1e308 overflows nor
    // 1e-200 underflows in ad - bc; and ad - bc is 0 where it is within the rounding of ad and bc.
    const int exponent = std::ilogb(largest);
    const auto scaled = [exponent](PlanePoint part) {
        return PlanePoint(std::scalbn(part.real(), -exponent), std::scalbn(part.imag(), -exponent));
    };
    a = scaled(a), b = scaled(b), c = scaled(c), d = scaled(d);
    const PlanePoint ad = a * d, bc = b * c, determinant = ad - bc;
    constexpr double rounding = 16 * std::numeric_limits<double>::epsilon();
    if (std::abs(determinant) <= rounding * std::max(std::abs(ad), std::abs(bc)))
        return std::nullopt;
    const PlanePoint root = std::sqrt(determinant);
    return Mobius {a / root, b / root, c / root, d / root};
}

SphereMotion motionOf(const Mobius &map, int h, int v)
{
    const auto [a, b, c, d] = map;
    const double lift = std::norm(a) + std::norm(c);
    const PlanePoint t = -(std::conj(a) * b + std::conj(c) * d) / lift;
    // K = A [[1, t], [0, 1]] diag(1 / sqrt F, sqrt F) = [[alpha, beta], [-conj(beta), conj(alpha)]],
    // whose alpha = w + i z and beta = -y + i x give the turn's quaternion (see mobiusOf above).
    const double root = std::sqrt(lift);
    const PlanePoint alpha = a / root, beta = (a * t + b) * root;
    SphereMotion motion;
    motion.rotation = Rotation::fromQuaternion(alpha.real(), beta.imag(), -beta.real(), alpha.imag());
    motion.zoom = lift;
    motion.h = h;
    motion.v = v;
    motion.ownSlide = t - PlanePoint(h, -v) / double(workingSize);
    return motion;
}

namespace {

// The matrix of the map that takes p1, p2, p3 to 0, 1 and infinity:
// r (x - p1) / (x - p3), r = (p2 - p3) / (p2 - p1), with the terms of an infinite point left
// out. (As the ratio r, not as the products (p2 - p3) p1 and (p2 - p1) p3, whose size is the
// square of the points': far points such as 1e300 stay in the doubles' range.)
std::array<PlanePoint, 4> toZeroOneInfinity(const std::array<PlanePoint, 3> &p)
{
    const auto [p1, p2, p3] = p;
    if (isInfinite(p1))
        return {0, p2 - p3, 1, -p3};
    if (isInfinite(p2))
        return {1, -p1, 1, -p3};
    if (isInfinite(p3))
        return {1, -p1, 0, p2 - p1};
    const PlanePoint r = (p2 - p3) / (p2 - p1);
    return {r, -p1 * r, 1, -p3};
}

bool distinct(const std::array<PlanePoint, 3> &p)
{
    for (const PlanePoint point : p)
        if (std::isnan(point.real()) || std::isnan(point.imag()))
            return false;
    return !samePoint(p[0], p[1]) && !samePoint(p[0], p[2]) && !samePoint(p[1], p[2]);
}

} // namespace

std::optional<Mobius> mobiusTaking(const std::array<PlanePoint, 3> &z, const std::array<PlanePoint, 3> &w)
{
    if (!distinct(z) || !distinct(w))
        return std::nullopt;
    // M = T^-1 S, with S taking the z to 0, 1, infinity and T the w; T^-1 is T's adjugate.
    const auto [sa, sb, sc, sd] = toZeroOneInfinity(z);
    const auto [ta, tb, tc, td] = toZeroOneInfinity(w);
    std::optional<Mobius> map = mobiusOf(td * sa - tb * sc, td * sb - tb * sd, -tc * sa + ta * sc, -tc * sb + ta * sd);
    if (!map)
        return std::nullopt;
    // Infinity as a point or an image is met exactly, not to within rounding: a finite point
    // that goes to infinity makes c z + d = 0, infinity that stays makes c = 0, and infinity
    // that goes to w makes a = w c.
    for (std::size_t k = 0; k < 3; ++k) {
        if (isInfinite(z[k]) && isInfinite(w[k]))
            map->c = 0;
        else if (isInfinite(w[k]))
            map->d = -map->c * z[k];
        else if (isInfinite(z[k]))
            map->a = w[k] * map->c;
    }
    return map;
}
