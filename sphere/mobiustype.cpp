// SPDX-License-Identifier: GPL-3.0-or-later
#include "sphere/mobiustype.h"

#include <cmath>
#include <numbers>

namespace {

constexpr double tolerance = typeTolerance;

bool near(PlanePoint x, PlanePoint y)
{
    return std::abs(x - y) <= tolerance * std::max({1.0, std::abs(x), std::abs(y)});
}

// The multiplier of the map at its fixed point z: 1 / (c z + d)^2, and d / a at infinity (c = 0).
PlanePoint multiplierAt(const Mobius &map, PlanePoint z)
{
    if (isInfinite(z))
        return map.d / map.a;
    const PlanePoint slope = map.c * z + map.d;
    return 1.0 / (slope * slope);
}

// Whether z1 comes before z2 among a half-turn's fixed points.
bool comesFirst(PlanePoint z1, PlanePoint z2)
{
    if (isInfinite(z1) != isInfinite(z2))
        return isInfinite(z2);
    if (z1.real() != z2.real())
        return z1.real() < z2.real();
    return z1.imag() < z2.imag();
}

Mobius product(const Mobius &m, const Mobius &n)
{
    return {m.a * n.a + m.b * n.c, m.a * n.b + m.b * n.d, m.c * n.a + m.d * n.c, m.c * n.b + m.d * n.d};
}

} // namespace

Mobius takingApart(PlanePoint z1, PlanePoint z2)
{
    if (isInfinite(z2))
        return {1, -z1, 0, 1};
    if (isInfinite(z1))
        return {0, 1, 1, -z2};
    return {1, -z1, 1, -z2};
}

MobiusType typeOf(const Mobius &map)
{
    const auto [a, b, c, d] = map;
    MobiusType type;
    const double size = std::max({1.0, std::abs(a), std::abs(b), std::abs(c), std::abs(d)});
    const bool cIsZero = std::abs(c) <= tolerance * size;
    if (cIsZero && std::abs(b) <= tolerance * size && near(a, d))
        return type;

    // The fixed points solve c z^2 + (d - a) z - b = 0, whose discriminant is tr^2 - 4 =
    // 4 q, q = ((a - d)/2)^2 + bc: written so, it keeps its digits near the identity, where
    // tr^2 differs from 4 only by a square. Parabolic where q is 0 against the size of
    // N = A - (tr/2) I, whose determinant is -q: N is nilpotent. (tr^2 = 4 alone would take a
    // turn by a millionth of a degree for a translation.)
    const PlanePoint halfGap = (a - d) / 2.0, q = halfGap * halfGap + (cIsZero ? PlanePoint(0) : b * c);
    const double sizeOfN = 2 * std::norm(halfGap) + std::norm(b) + (cIsZero ? 0 : std::norm(c));
    if (std::abs(q) <= tolerance * sizeOfN) {
        type.kind = MobiusKind::Parabolic;
        type.fixedPoints = {cIsZero ? pointAtInfinity : halfGap / c};
        return type;
    }
    PlanePoint z1, z2;
    if (cIsZero) {
        z1 = b / (d - a); // a z + b = d z
        z2 = pointAtInfinity;
    } else {
        // (halfGap ± root) / c, the larger first, the other from the roots' product -b/c
        // without cancellation
        PlanePoint root = std::sqrt(q);
        if ((std::conj(halfGap) * root).real() < 0)
            root = -root;
        z1 = (halfGap + root) / c;
        z2 = b == 0.0 ? (halfGap - root) / c : -b / (c * z1);
    }
    // The kind by the multiplier k = M'(z1), the ratio of the matrix's eigenvalues: turning
    // where |k| = 1, stretching where k > 0, both else.
    PlanePoint k = multiplierAt(map, z1);
    const double length = std::abs(k);
    if (std::abs(length - 1) <= tolerance)
        type.kind = MobiusKind::Elliptic;
    else if (std::abs(k.imag()) <= tolerance * length && k.real() > 0)
        type.kind = MobiusKind::Hyperbolic;
    else
        type.kind = MobiusKind::Loxodromic;
    bool swap = false;
    if (std::abs(length - 1) > tolerance)
        swap = length < 1;
    else if (std::abs(k.imag()) > tolerance)
        swap = k.imag() < 0; // turning clockwise about z1 is turning counter-clockwise about z2
    else
        swap = !comesFirst(z1, z2); // a half-turn
    if (swap) {
        std::swap(z1, z2);
        k = multiplierAt(map, z1);
    }
    type.fixedPoints = {z1, z2};
    type.multiplier = k;
    return type;
}

SimpleMap simpleMapOf(const Mobius &map, const MobiusType &type)
{
    const auto at = [](PlanePoint z, PlanePoint p) { return !isInfinite(z) && std::abs(z - p) <= tolerance; };
    switch (type.kind) {
    case MobiusKind::Identity:
        return {SimpleMapKind::Identity};
    case MobiusKind::Parabolic:
        if (isInfinite(type.fixedPoints[0]))
            return {SimpleMapKind::Translation, 1, map.b / map.d};
        return {};
    default:
        break;
    }
    const PlanePoint z1 = type.fixedPoints[0], z2 = type.fixedPoints[1];
    if ((at(z1, 0) && isInfinite(z2)) || (at(z2, 0) && isInfinite(z1))) {
        const PlanePoint k = map.a / map.d;
        const SimpleMapKind kind = type.kind == MobiusKind::Elliptic     ? SimpleMapKind::Turn
                                   : type.kind == MobiusKind::Hyperbolic ? SimpleMapKind::Stretch
                                                                         : SimpleMapKind::TurnAndStretch;
        return {kind, k};
    }
    if (type.kind == MobiusKind::Elliptic && ((at(z1, 1) && at(z2, -1)) || (at(z1, -1) && at(z2, 1)))
        && std::abs(*type.multiplier + 1.0) <= tolerance)
        return {SimpleMapKind::Reciprocal};
    return {};
}

Mobius flowOf(const Mobius &map, const MobiusType &type, double tau)
{
    Mobius flow;
    if (type.kind == MobiusKind::Identity) {
        // stays the identity
    } else if (type.kind == MobiusKind::Parabolic) {
        const double sign = (map.a + map.d).real() < 0 ? -1 : 1;
        flow = {1.0 + tau * (sign * map.a - 1.0), tau * sign * map.b, tau * sign * map.c, 1.0 + tau * (sign * map.d - 1.0)};
    } else {
        PlanePoint l = std::log(*type.multiplier);
        if (l.imag() <= -std::numbers::pi)
            l.imag(std::numbers::pi);
        const Mobius there = takingApart(type.fixedPoints[0], type.fixedPoints[1]);
        const Mobius scaled {std::exp(tau * l / 2.0), 0, 0, std::exp(-tau * l / 2.0)};
        flow = product(there.inverse(), product(scaled, there)); // (inverse: the adjugate, the same map back)
    }
    return mobiusOf(flow.a, flow.b, flow.c, flow.d).value_or(Mobius {});
}
