// SPDX-License-Identifier: GPL-3.0-or-later
#include "sphere/movedview.h"

#include "sphere/pixelpoints.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

using namespace pixelpoints;

// What a row of either view needs: the turn undone, in floats, and the zoom rule. Views are at
// most maxViewSize pixels wide.
struct ViewRow
{
    TurnBack<float> turnBack;
    float scale;   // 480 / F: working pixels per unit of the plane after the lift, halved
    float offsetX; // 480 (1 + Re t): the working column of the plane's point 0 after the slide
    float offsetY; // 480 (1 - Im t): its working row
    const quint32 *square;
    qsizetype squareStride; // pixels
};

ViewRow viewRowOf(ConstPixelRows square, const SphereMotion &motion)
{
    return {TurnBack<float>::of(motion),
            float(workingSize / 2 / motion.zoom),
            float(workingSize / 2 * (1 + motion.slide().real())),
            float(workingSize / 2 * (1 - motion.slide().imag())),
            square.first,
            square.bytesPerLine / qsizetype(sizeof(quint32))};
}

// Each row is drawn in two passes, both plain loops that the compiler vectorises: the first
// finds, for every pixel, the working pixel it shows (or that it shows none), the second
// fetches those pixels. (Fetching in the first pass keeps GCC from vectorising it at all.)
constexpr qint32 showsBeyond = -1; // the plane beyond the picture: light grey

// The working pixel a sphere point (sx, sy, sz) before the turn shows: z = sigma(s) / F + t, as an
// index into the square, or showsBeyond. Free of branches: every choice is a selection.
[[gnu::always_inline]] inline qint32 indexOfSpherePoint(const ViewRow &row, float sx, float sy, float sz)
{
    const float gap = 1.0f - sz; // 0 at the north pole, which no plane point reaches
    const bool reachable = gap > 1e-7f;
    const float perGap = row.scale / (reachable ? gap : 1.0f);
    const float column = sx * perGap + row.offsetX;
    const float line = row.offsetY - sy * perGap; // (rows go down, y up)
    // Non-negative before truncation, so truncation is the floor; NaN fails every test.
    const bool inside = reachable & (column >= 0.0f) & (column < float(workingSize)) & (line >= 0.0f)
        & (line < float(workingSize));
    const qint32 index = qint32(inside ? line : 0.0f) * qint32(row.squareStride) + qint32(inside ? column : 0.0f);
    return inside ? index : showsBeyond;
}

[[gnu::always_inline]] inline void fetchRow(const quint32 *__restrict square, const qint32 *__restrict indices,
                                            int count, quint32 *__restrict out)
{
    for (int u = 0; u < count; ++u) {
        const qint32 index = indices[u];
        const quint32 pixel = square[index < 0 ? 0 : index];
        out[u] = index >= 0 ? pixel | 0xFF000000u : beyondThePicture;
    }
}

// The pixels [first, end) of a row that lie on the sphere: found from the circle, then settled by
// the test the pixels themselves take (onTheDisk), so that the two agree to the last pixel.
struct Span
{
    int first, end;
};
Span sphereSpanOfRow(int size, float y)
{
    const float half = size / 2.0f;
    const auto onSphere = [&](int u) { return onTheDisk(across(u, half, half), y); };
    const float reach = std::sqrt(std::max(0.0f, 1.0f - y * y)) * half;
    int first = std::clamp(int(std::floor(half - reach)), 0, size);
    while (first > 0 && onSphere(first - 1))
        --first;
    while (first < size && !onSphere(first))
        ++first;
    int end = std::clamp(int(std::ceil(half + reach)), first, size);
    while (end < size && onSphere(end))
        ++end;
    while (end > first && !onSphere(end - 1))
        --end;
    return {first, end};
}

// Only the pixels on the sphere are worked out; those beside it are white.
// (Both loops take the row by value: its fields then stay in registers, where a reference
// would have them loaded again in every lane, and the loop would not vectorise.)
[[gnu::always_inline]] inline void sphereRowLoop(const ViewRow row, int size, int w, quint32 *out)
{
    const float half = size / 2.0f;
    const float y = down(w, half);
    const Span span = sphereSpanOfRow(size, y);
    qint32 indices[maxViewSize];
    for (int u = span.first; u < span.end; ++u) {
        const float x = across(u, half, half);
        const auto [sx, sy, sz] = row.turnBack(x, y, belowTheDisk(x, y));
        indices[u - span.first] = indexOfSpherePoint(row, sx, sy, sz);
    }
    std::fill(out, out + span.first, 0xFFFFFFFFu);
    fetchRow(row.square, indices, span.end - span.first, out + span.first);
    std::fill(out + span.end, out + size, 0xFFFFFFFFu);
}

[[gnu::always_inline]] inline void planeRowLoop(const ViewRow row, int width, int height, int w, quint32 *out)
{
    // Equal scales: half the pane's height is one unit.
    const float halfWidth = width / 2.0f, unit = height / 2.0f;
    const float py = down(w, unit);
    qint32 indices[maxViewSize];
    for (int u = 0; u < width; ++u) {
        const auto [qx, qy, qz] = sphereOfPlanePoint(across(u, halfWidth, unit), py);
        const auto [sx, sy, sz] = row.turnBack(qx, qy, qz);
        indices[u] = indexOfSpherePoint(row, sx, sy, sz);
    }
    fetchRow(row.square, indices, width, out);
}

// The loops compiled once for each instruction set.
void sphereRowBaseline(const ViewRow &row, int size, int w, quint32 *out)
{
    sphereRowLoop(row, size, w, out);
}
void planeRowBaseline(const ViewRow &row, int width, int height, int w, quint32 *out)
{
    planeRowLoop(row, width, height, w, out);
}
#if defined(__x86_64__)
VELUNOR_TARGET_AVX2 void sphereRowAvx2(const ViewRow &row, int size, int w, quint32 *out)
{
    sphereRowLoop(row, size, w, out);
}
VELUNOR_TARGET_AVX2 void planeRowAvx2(const ViewRow &row, int width, int height, int w, quint32 *out)
{
    planeRowLoop(row, width, height, w, out);
}
VELUNOR_TARGET_AVX512 void sphereRowAvx512(const ViewRow &row, int size, int w, quint32 *out)
{
    sphereRowLoop(row, size, w, out);
}
VELUNOR_TARGET_AVX512 void planeRowAvx512(const ViewRow &row, int width, int height, int w, quint32 *out)
{
    planeRowLoop(row, width, height, w, out);
}
#endif

} // namespace

void drawMovedSphere(ConstPixelRows square, const SphereMotion &motion, PixelRows view, int firstRow, int lastRow,
                     InstructionSet set)
{
    Q_ASSERT(view.width <= maxViewSize && view.width == view.height);
    const ViewRow row = viewRowOf(square, motion);
    const auto draw = VELUNOR_PER_SET(sphereRow).of(set);
    for (int w = firstRow; w <= lastRow; ++w)
        draw(row, view.width, w, view.row(w));
}

void drawMovedPlane(ConstPixelRows square, const SphereMotion &motion, PixelRows pane, int firstRow, int lastRow,
                    InstructionSet set)
{
    Q_ASSERT(pane.width <= maxViewSize);
    const ViewRow row = viewRowOf(square, motion);
    const auto draw = VELUNOR_PER_SET(planeRow).of(set);
    for (int w = firstRow; w <= lastRow; ++w)
        draw(row, pane.width, pane.height, w, pane.row(w));
}
