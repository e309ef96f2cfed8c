#pragma once

#include "sphere/geometry.h"
#include "sphere/rotation.h"

#include <QString>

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
};

// The motion of the sphere over the plane: the picture slid by the shifts (h, v), scaled by the
// zoom F about the plane's origin (lifting the sphere is the same as zooming out), and the
// sphere turned.
struct SphereMotion
{
    Rotation rotation;
    double zoom = 1;
    int h = 0;
    int v = 0;

    // Unmoved: no turn and no zoom (the shifts are the picture's, not the sphere's).
    bool isUnmoved() const { return rotation.isIdentity() && zoom == 1; }
};

// The Möbius map a motion makes: M(z) = sigma(R sigma^-1(F (z - t))), t = (h + iv) / 960,
// taking the point z of the unshifted picture (x = (2j - 960) / 960, y = (2i - 960) / 960) to
// where the moved sphere's projection puts it. In closed form: the turn by θ about the unit
// axis n is a = cos θ/2 + i n_z sin θ/2, b = (-n_y + i n_x) sin θ/2, c = -conj(b),
// d = conj(a); it is composed with z -> F (z - t).
Mobius mobiusOf(const SphereMotion &motion);

// A number as the window shows it: three significant digits, a German decimal comma, a
// typographic minus, and 0 for anything within 5e-4 of it.
QString germanNumber(double value);

// The map as the window shows it: "w = (a·z + b) / (c·z + d)" with the coefficients to three
// significant digits and German decimal commas, or, where it is simple, the plain formula and
// what it is in words ("Drehung um 90°", "Streckung mit Faktor 2", "w = 1/z").
QString describedMap(const Mobius &map);
