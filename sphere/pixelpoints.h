// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "raster/instructionsets.h"
#include "sphere/mobius.h"

#include <QtGlobal>

#include <algorithm>
#include <array>
#include <cmath>

enum class Place;

// Where the pixels of the views drawn pixel by pixel come from: the one rule for the moved
// sphere and plane (worked in floats) and a typed function's views (in doubles).
//
// A view pixel's centre is a point q of the moved sphere: in the sphere view, S x S, pixel (u, r)
// has its centre at (X, Y) = ((u + 1/2 - S/2) / (S/2), (S/2 - r - 1/2) / (S/2)), which is on the
// sphere inside the unit disk (the one disk test, onTheDisk), and shows q = (X, Y, -sqrt(1 - X^2 -
// Y^2)), seen from below; in the plane view, W x H at equal scales, pixel (u, r) is the plane
// point w = ((u + 1/2 - W/2) + i (H/2 - r - 1/2)) / (H/2), and q = sigma^-1(w). q came from the
// sphere point s = R^T q before the turn, and so from the picture's point z = sigma(s) / F + t
// (infinite at the north pole), that is z = M^-1(w).
//
// The pieces are inline, so that the loops that call them are compiled, and vectorised, once
// for each instruction set.
namespace pixelpoints {

// The centre of pixel u across a row, and of row r down a view, in units of half: from -1 to 1
// across a sphere view of size 2 half.
template <typename Real>
[[gnu::always_inline]] inline Real across(int u, Real half, Real unit)
{
    return (Real(u) + Real(0.5) - half) / unit;
}
template <typename Real>
[[gnu::always_inline]] inline Real down(int r, Real half)
{
    return (half - Real(r) - Real(0.5)) / half;
}

// Whether the sphere view's point (x, y) shows the sphere. (No pixel centre lies on the rim
// itself: (2a + 1)^2 + (2b + 1)^2 is never a multiple of 4, nor 4 (a^2 + b^2) an odd square.)
template <typename Real>
[[gnu::always_inline]] inline bool onTheDisk(Real x, Real y)
{
    return x * x + y * y < Real(1);
}

// The third coordinate of the lower half's point under (x, y) on the disk (0 beyond it).
template <typename Real>
[[gnu::always_inline]] inline Real belowTheDisk(Real x, Real y)
{
    return -std::sqrt(std::max(Real(0), Real(1) - (x * x + y * y)));
}

// sigma^-1 of the plane point (x, y): the sphere point the plane point goes to.
template <typename Real>
[[gnu::always_inline]] inline std::array<Real, 3> sphereOfPlanePoint(Real x, Real y)
{
    const Real r2 = x * x + y * y;
    const Real n = Real(1) / (Real(1) + r2);
    return {2 * x * n, 2 * y * n, (r2 - Real(1)) * n};
}

// R^T, row by row: the turn undone, s = R^T q.
template <typename Real>
struct TurnBack
{
    Real t00, t01, t02, t10, t11, t12, t20, t21, t22;

    static TurnBack of(const SphereMotion &motion)
    {
        const auto r = motion.rotation.matrix();
        return {Real(r[0][0]), Real(r[1][0]), Real(r[2][0]), Real(r[0][1]), Real(r[1][1]),
                Real(r[2][1]), Real(r[0][2]), Real(r[1][2]), Real(r[2][2])};
    }
    [[gnu::always_inline]] std::array<Real, 3> operator()(Real qx, Real qy, Real qz) const
    {
        return {t00 * qx + t01 * qy + t02 * qz, t10 * qx + t11 * qy + t12 * qz, t20 * qx + t21 * qy + t22 * qz};
    }
};

} // namespace pixelpoints

// What a row of picture points needs: the turn undone, the lift and the slide.
struct PixelPoints
{
    pixelpoints::TurnBack<double> turnBack;
    double zoom;
    PlanePoint slide;
    // At rest the plane view's z is its w to the last bit, not rounded through the sphere.
    bool atRest;

    static PixelPoints of(const SphereMotion &motion);
};

// The picture points z = re + i im of row r of the place's view (Place::Sphere, S x S, or
// Place::PlaneView, W x H), and whether each pixel shows one (shown 0 beyond the sphere's disk,
// where z is 0). Every instruction set gives the same points.
void pictureRow(const PixelPoints &points, Place place, int r, int width, int height, double *re, double *im,
                quint8 *shown, InstructionSet set);
