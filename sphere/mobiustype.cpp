// SPDX-License-Identifier: GPL-3.0-or-later
#include "sphere/mobiustype.h"

#include <cmath>
#include <numbers>

namespace {

constexpr double tolerance = 1e-9;

bool near(PlanePoint x, PlanePoint y)
{
    return std::abs(x - y) <= tolerance * std::max({1.0, std::abs(x), std::abs(y)});
}

bool nearlyReal(PlanePoint x)
{
    return std::abs(x.imag()) <= tolerance * std::max(1.0, std::abs(x));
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
    const PlanePoint trace = a + d, square = trace * trace;
    const double size = std::max({1.0, std::abs(a), std::abs(b), std::abs(c), std::abs(d)});
    const bool cIsZero = std::abs(c) <= tolerance * size;
    if (cIsZero && std::abs(b) <= tolerance * size && near(a, d))
        return type;

    if (near(square, 4)) {
        type.kind = MobiusKind::Parabolic;
        type.fixedPoints = {cIsZero ? pointAtInfinity : (a - d) / (2.0 * c)};
        return type;
    }
    if (nearlyReal(square) && square.real() >= -tolerance)
        type.kind = square.real() < 4 ? MobiusKind::Elliptic : MobiusKind::Hyperbolic;
    else
        type.kind = MobiusKind::Loxodromic;

    // The fixed points solve c z^2 + (d - a) z - b = 0, whose discriminant is tr^2 - 4.
    PlanePoint z1, z2;
    if (cIsZero) {
        z1 = b / (d - a); // a z + b = d z
        z2 = pointAtInfinity;
    } else {
        const PlanePoint root = std::sqrt(square - 4.0);
        z1 = (a - d + root) / (2.0 * c);
        z2 = (a - d - root) / (2.0 * c);
    }
    PlanePoint k = multiplierAt(map, z1);
    const double length = std::abs(k);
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
