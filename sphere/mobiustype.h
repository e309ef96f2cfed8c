// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "sphere/mobius.h"

#include <QList>

#include <optional>

// What kind of map a Möbius map is, where it stays still, and how it flows: the map as a
// teacher classifies it.
enum class MobiusKind { Identity, Parabolic, Elliptic, Hyperbolic, Loxodromic };

// How near two values must be to count as equal in judging a map: 1e-9 times the size of what
// is compared (see typeOf).
inline constexpr double typeTolerance = 1e-9;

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

// The type from the normalised coefficients: the identity; parabolic where tr^2 = (a + d)^2 = 4
// (judged as N = A - (tr/2) I being nilpotent, against the size of N, so that a map near the
// identity is judged by what it does: its tr^2 differs from 4 only by a square); else by the
// multiplier k at the fixed points: elliptic where |k| = 1 (tr^2 real in [0, 4)), hyperbolic
// where k > 0 (tr^2 real above 4), loxodromic else (a negative tr^2 too). Equalities hold to
// within a tolerance of 1e-9 times the size of what is compared: the rounding of typed maps
// such as 2i z, i z or (z - 1)/(z + 1), each off by some 1e-16, is far within it, and a typed map
// one millionth away from a type is not taken for it.
MobiusType typeOf(const Mobius &map);

// What a map is where a teacher has a word for it, judged from its type, so that the words can
// never contradict it: the identity; w = k z (fixed points 0 and ∞), a turn where it is elliptic,
// a stretch where it is hyperbolic, a turn and a stretch at once where it is loxodromic; a
// translation w = z + s (parabolic, fixed at ∞); the reciprocal w = 1/z (the half-turn about
// 1 and −1); none of these.
enum class SimpleMapKind { None, Identity, Turn, Stretch, TurnAndStretch, Translation, Reciprocal };
struct SimpleMap
{
    SimpleMapKind kind = SimpleMapKind::None;
    PlanePoint factor {1}; // k of w = k z
    PlanePoint shift {0};  // s of w = z + s
};
SimpleMap simpleMapOf(const Mobius &map, const MobiusType &type);

// The map that takes z1 to 0 and z2 to infinity (distinct points, either infinite): where a
// map with those fixed points is a multiplication. Not normalised.
Mobius takingApart(PlanePoint z1, PlanePoint z2);

// M^tau: the one-parameter group through M (tau = 1) that keeps M's fixed points. With two, it
// multiplies (z - z1)/(z - z2) by e^(tau l), l = Log k with Im l in (-pi, pi]; with one, it is
// I + tau (A - I) for the matrix A normalised to a + d = 2.
Mobius flowOf(const Mobius &map, const MobiusType &type, double tau);
