// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "sphere/geometry.h"
#include "sphere/rotation.h"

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

// The motion of the sphere over the picture's plane, in three parts: a slide t of the picture
// (from the shift fields h and v, t = (h - iv) / 960), a lift F > 0 of the sphere (F > 1 raises
// it, and the picture grows in the plane after the motion), and a turn R of the sphere.
struct SphereMotion
{
    Rotation rotation;
    double zoom = 1;
    int h = 0;
    int v = 0;

    PlanePoint slide() const { return PlanePoint(h, -v) / double(workingSize); }
    // Unmoved: no turn and no lift (the shifts are the picture's, not the sphere's).
    bool isUnmoved() const { return rotation.isIdentity() && zoom == 1; }
};

// The Möbius map a motion makes: M(z) = sigma(R sigma^-1(F (z - t))), taking the picture's point
// z to where the moved sphere's projection puts it. In closed form: the turn by θ about the
// unit axis n is a = cos θ/2 + i n_z sin θ/2, b = (-n_y + i n_x) sin θ/2, c = -conj(b),
// d = conj(a); it is composed with z -> F (z - t).
Mobius mobiusOf(const SphereMotion &motion);
