// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "sphere/mobius.h"

#include <QList>

#include <optional>

// What kind of map a Möbius map is, where it stays still, and how it flows: the map as a
// teacher classifies it.
enum class MobiusKind { Identity, Parabolic, Elliptic, Hyperbolic, Loxodromic };

struct MobiusType
{
    MobiusKind kind = MobiusKind::Identity;
    // The fixed points, infinity included (a point whose parts are infinite): none for the
    // identity, one for a parabolic map, else two, z1 first.
    QList<PlanePoint> fixedPoints;
    // k = M'(z1) (at infinity, in the chart 1/z) where there are two fixed points. z1 is the
    // one with |k| > 1; where |k| = 1, the one about which M turns counter-clockwise by less than
    // 180°; for a half-turn, the finite one, then the one with the smaller real part, then the
    // one with the smaller imaginary part.
    std::optional<PlanePoint> multiplier;
};

// The type from the normalised coefficients, by tr^2 = (a + d)^2: the identity; parabolic where
// tr^2 = 4; elliptic where tr^2 is real in [0, 4); hyperbolic where it is real above 4;
// loxodromic else (a negative tr^2 too). Equalities hold to within a tolerance of 1e-9 times
// the size of what is compared: the rounding of typed maps such as 2i z, i z or (z - 1)/(z + 1)
// (tr^2 = 2 + 1.5i, 0 and 2, each off by some 1e-16) is far within it, and a typed map one
// millionth away from a type is not taken for it.
MobiusType typeOf(const Mobius &map);

// The map that takes z1 to 0 and z2 to infinity (distinct points, either infinite): where a
// map with those fixed points is a multiplication. Not normalised.
Mobius takingApart(PlanePoint z1, PlanePoint z2);

// M^tau: the one-parameter group through M (tau = 1) that keeps M's fixed points. With two, it
// multiplies (z - z1)/(z - z2) by e^(tau l), l = Log k with Im l in (-pi, pi]; with one, it is
// I + tau (A - I) for the matrix A normalised to a + d = 2.
Mobius flowOf(const Mobius &map, const MobiusType &type, double tau);
