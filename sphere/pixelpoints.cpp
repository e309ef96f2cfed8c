// SPDX-License-Identifier: GPL-3.0-or-later
#include "sphere/pixelpoints.h"

#include "sphere/overlays.h"

#include <limits>

using namespace pixelpoints;

namespace {

// A row of either view in one plain loop that the compiler vectorises. (The points are taken
// out of the structure first: it does not vectorise loads from it.)
[[gnu::always_inline]] inline void sphereRowLoop(const PixelPoints &points, int r, int size, double *re, double *im,
                                                 quint8 *shown)
{
    // The row's y is the same for every pixel, so it is worked out once: with size 4, half is 2
    // and row 0 has y = (2 - 0 - 0.5) / 2 = 0.75.
    const double half = size / 2.0, y = down(r, half);
    const TurnBack<double> turnBack = points.turnBack;
    const double zoom = points.zoom, slideRe = points.slide.real(), slideIm = points.slide.imag();
    constexpr double infinity = std::numeric_limits<double>::infinity();
    for (int u = 0; u < size; ++u) {
        const double x = across(u, half, half);
        const bool onSphere = onTheDisk(x, y);
        // Pixels beyond the disk go through the same arithmetic, which keeps the loop free of
        // branches. belowTheDisk clamps their root to 0, so no NaN arises, and their results are
        // dropped below.
        const auto [sx, sy, sz] = turnBack(x, y, belowTheDisk(x, y));
        // The distance below the north pole, which sigma divides by. At 0, or a hair under it by
        // rounding, the point counts as infinite. Otherwise s = (0.6, 0, 0.8) has gap 0.2 and
        // sigma 3, and zoom 2 with slide 1 makes that 3 / 2 + 1 = 2.5.
        const double gap = 1 - sz;
        const double zRe = gap > 0 ? sx / gap / zoom + slideRe : infinity;
        const double zIm = gap > 0 ? sy / gap / zoom + slideIm : infinity;
        shown[u] = onSphere;
        re[u] = onSphere ? zRe : 0; // (a value that any formula takes)
        im[u] = onSphere ? zIm : 0;
    }
}

[[gnu::always_inline]] inline void planeRowLoop(const PixelPoints &points, int r, int width, int height, double *re,
                                                double *im, quint8 *shown)
{
    // Height alone sets the unit, so both directions have one scale: at 6 x 4, pixel (0, 0) is
    // (0.5 - 3) / 2 = -1.25 across and 0.75 up.
    const double unit = height / 2.0, halfWidth = width / 2.0, y = down(r, unit);
    const TurnBack<double> turnBack = points.turnBack;
    const double zoom = points.zoom, slideRe = points.slide.real(), slideIm = points.slide.imag();
    constexpr double infinity = std::numeric_limits<double>::infinity();
    if (points.atRest) {
        for (int u = 0; u < width; ++u) {
            re[u] = across(u, halfWidth, unit);
            im[u] = y;
            shown[u] = 1;
        }
        return;
    }
    for (int u = 0; u < width; ++u) {
        // The centre w = 0 goes to the south pole (0, 0, -1); with no turn its gap is 2 and z
        // comes out as the slide itself.
        const auto [qx, qy, qz] = sphereOfPlanePoint(across(u, halfWidth, unit), y);
        const auto [sx, sy, sz] = turnBack(qx, qy, qz);
        const double gap = 1 - sz;
        re[u] = gap > 0 ? sx / gap / zoom + slideRe : infinity;
        im[u] = gap > 0 ? sy / gap / zoom + slideIm : infinity;
        shown[u] = 1;
    }
}

// The loops compiled once for each instruction set.
void sphereRowBaseline(const PixelPoints &points, int r, int size, double *re, double *im, quint8 *shown)
{
    // The loop is forced inline, so it is compiled here for this function's own instruction set.
    sphereRowLoop(points, r, size, re, im, shown);
}
void planeRowBaseline(const PixelPoints &points, int r, int width, int height, double *re, double *im, quint8 *shown)
{
    planeRowLoop(points, r, width, height, re, im, shown);
}
#if defined(__x86_64__)
// May run only on a processor that has these instructions.
VELUNOR_TARGET_AVX2 void sphereRowAvx2(const PixelPoints &points, int r, int size, double *re, double *im,
                                       quint8 *shown)
{
    sphereRowLoop(points, r, size, re, im, shown);
}
VELUNOR_TARGET_AVX2 void planeRowAvx2(const PixelPoints &points, int r, int width, int height, double *re, double *im,
                                      quint8 *shown)
{
    planeRowLoop(points, r, width, height, re, im, shown);
}
VELUNOR_TARGET_AVX512 void sphereRowAvx512(const PixelPoints &points, int r, int size, double *re, double *im,
                                           quint8 *shown)
{
    sphereRowLoop(points, r, size, re, im, shown);
}
VELUNOR_TARGET_AVX512 void planeRowAvx512(const PixelPoints &points, int r, int width, int height, double *re,
                                          double *im, quint8 *shown)
{
    planeRowLoop(points, r, width, height, re, im, shown);
}
#endif

} // namespace

PixelPoints PixelPoints::of(const SphereMotion &motion)
{
    // The slide must be exactly 0 as well, because the shortcut in planeRowLoop returns w without
    // adding it.
    return {TurnBack<double>::of(motion), motion.zoom, motion.slide(),
            motion.isUnmoved() && motion.slide() == PlanePoint(0)};
}

// The three arrays must each hold width values, and all of them are written. The sphere view is
// square, so its width serves as the size and height is not used. The processor must support the
// given set.
void pictureRow(const PixelPoints &points, Place place, int r, int width, int height, double *re, double *im,
                quint8 *shown, InstructionSet set)
{
    if (place == Place::PlaneView)
        VELUNOR_PER_SET(planeRow).of(set)(points, r, width, height, re, im, shown);
    else
        VELUNOR_PER_SET(sphereRow).of(set)(points, r, width, re, im, shown);
}
