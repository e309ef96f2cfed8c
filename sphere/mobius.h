// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "sphere/geometry.h"
#include "sphere/rotation.h"

#include <array>
#include <optional>

// A Möbius transformation w = (a z + b) / (c z + d), normalised so that ad - bc = 1.
struct Mobius
{
    std::complex<double> a {1};
    std::complex<double> b {0};
    std::complex<double> c {0};
    std::complex<double> d {1};

    // The image of z; infinity (a point whose parts are infinite) where c z + d = 0, and a / c
    // for z infinite.
    PlanePoint operator()(PlanePoint z) const;
    // The map back, w -> z.
    Mobius inverse() const { return {d, -b, -c, a}; }
};

// The motion of the sphere over the picture's plane, in three parts: a slide t of the picture,
// a lift F > 0 of the sphere (F > 1 raises it, and the picture grows in the plane after the
// motion), and a turn R of the sphere. The slide is that of the shift fields h and v, within
// their range, and one of the motion's own, s, of any size: t = (h - iv) / 960 + s.
struct SphereMotion
{
    Rotation rotation;
    double zoom = 1;
    int h = 0;
    int v = 0;
    PlanePoint ownSlide {0};

    // t, the whole slide.
    PlanePoint slide() const { return PlanePoint(h, -v) / double(workingSize) + ownSlide; }
    // At rest: no turn, no lift and no slide of its own (the shifts are the picture's, not the
    // sphere's).
    bool isUnmoved() const { return rotation.isIdentity() && zoom == 1 && ownSlide == PlanePoint(0); }
};

// The Möbius map a motion makes: M(z) = sigma(R sigma^-1(F (z - t))), taking the picture's point
// z to where the moved sphere's projection puts it. In closed form: the turn by θ about the
// unit axis n is a = cos θ/2 + i n_z sin θ/2, b = (-n_y + i n_x) sin θ/2, c = -conj(b),
// d = conj(a); it is composed with z -> F (z - t).
Mobius mobiusOf(const SphereMotion &motion);

// The map w = (a z + b) / (c z + d) normalised to ad - bc = 1; none where ad - bc = 0 (within the
// rounding of ad and bc, judged on the four scaled together, so that 1e-200 z / 1e-200 and
// 1e308 z / 1e308 are the identity) or a part is not finite.
std::optional<Mobius> mobiusOf(PlanePoint a, PlanePoint b, PlanePoint c, PlanePoint d);

// The one motion that makes a map, with the given shift fields (its own slide makes up the
// rest of t). Every map has exactly one: normalised, its matrix is K diag(sqrt F, 1/sqrt F)
// [[1, -t], [0, 1]] with K in SU(2) (the Iwasawa decomposition), so that F = |a|^2 + |c|^2 and
// t = -(conj(a) b + conj(c) d) / F, and K, a turn up to its sign, is the rest.
SphereMotion motionOf(const Mobius &map, int h = 0, int v = 0);

// The one map that takes z1, z2, z3 to w1, w2, w3 (each three distinct, any one of them
// infinite); none where two are equal or a part is not a number. Made of the cross-ratios,
// which take each three to 0, 1 and infinity, with an infinite point's terms left out.
std::optional<Mobius> mobiusTaking(const std::array<PlanePoint, 3> &z, const std::array<PlanePoint, 3> &w);
