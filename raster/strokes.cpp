// SPDX-License-Identifier: GPL-3.0-or-later
#include "raster/strokes.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <optional>
#include <span>

CoverageMask::CoverageMask(int width, int height, int top, InstructionSet set)
    : m_width(width)
    , m_height(height)
    , m_top(top)
    , m_stride(std::max(width, chunk))
    , m_coverage(std::size_t(m_stride) * height)
    , m_groupShift(3)
    , m_touched(std::size_t(std::max(height, 0)))
    , m_set(set)
{
    while (((width - 1) >> m_groupShift) >= 64)
        ++m_groupShift;
}

void CoverageMask::clear(QRect area)
{
    area = area.intersected(QRect(0, m_top, m_width, m_height));
    for (int y = area.top(); y <= area.bottom(); ++y)
        std::memset(m_coverage.data() + std::size_t(y - m_top) * m_stride + area.left(), 0, std::size_t(area.width()));
}

void CoverageMask::stroke(const QPolygonF &line, double width)
{
    stroke(line, width, nullptr, 0);
}

void CoverageMask::stroke(const QPolygonF &line, double width, CoverageMask &edge, double edgeWidth)
{
    Q_ASSERT(edge.width() == m_width && edge.height() == m_height && edge.top() == m_top);
    stroke(line, width, &edge, edgeWidth);
}

void CoverageMask::stroke(const QPolygonF &line, double width, CoverageMask *edge, double edgeWidth)
{
    // Each segment draws the pixels nearest to its own points; where two meet, the later one
    // draws those nearest to the point they share (see strokeSegment), the last one the round
    // end at its end as well.
    for (qsizetype k = 0; k + 1 < line.size(); ++k)
        strokeSegment(line[k], line[k + 1], k > 0 ? std::optional(line[k - 1]) : std::nullopt, float(width / 2), edge,
                      float(edgeWidth), k + 2 == line.size());
    if (line.size() == 1)
        strokeSegment(line[0], line[0], std::nullopt, float(width / 2), edge, float(edgeWidth), true);
}

namespace {

// Pixels' worth of numbers in the compiler's generic vectors, which become what the processor
// has (SSE2, AVX2 or NEON registers): eight pixels' bytes or 16-bit lanes, eight 32-bit pixels,
// or their channels two to a word; and the floats and integers of a chunk of a stroke's row,
// n at a time: four where the registers hold four (SSE2, NEON), eight with AVX2.
using EightShorts = qint16 __attribute__((vector_size(16))); // signed: SSE2 compares only these
using Eight8 = quint8 __attribute__((vector_size(8)));
using Eight16 = quint16 __attribute__((vector_size(16)));
using Eight32 = quint32 __attribute__((vector_size(32)));
using Sixteen16 = quint16 __attribute__((vector_size(32)));
template <int n>
struct Lanes
{
    typedef float Floats __attribute__((vector_size(4 * n)));
    typedef qint32 Ints __attribute__((vector_size(4 * n)));
};

template <typename To, typename From>
To lanesAs(From from)
{
    static_assert(sizeof(To) == sizeof(From));
    To to;
    std::memcpy(&to, &from, sizeof to);
    return to;
}

// x held between low and high by a minimum and a maximum, which need no branch (std::clamp
// becomes two jumps, which the pixels on either side of a line keep mispredicting).
[[gnu::always_inline]] inline float within(float x, float low, float high)
{
    return std::min(std::max(x, low), high);
}

// The first and the last of a row's (or a column's) pixels whose centres lie at or after, or at
// or before, a position: held to the row, so that positions far beyond it cannot overflow the
// integer. (A ceil and a floor without a call into the maths library, which the baseline
// instruction set needs for them: truncation, corrected by one where it went the wrong way.)
[[gnu::always_inline]] inline int firstCentreFrom(float x, int size)
{
    const float held = within(x - 0.5f, 0.0f, float(size));
    const int whole = int(held);
    return whole + (float(whole) < held);
}

[[gnu::always_inline]] inline int lastCentreUpTo(float x, int size)
{
    const float held = within(x - 0.5f, -1.0f, float(size - 1));
    const int whole = int(held);
    return whole - (float(whole) > held);
}

// What a segment's pixels are measured against: its start; its direction and its length, in
// 255ths of a pixel (the steps of coverage); and how far its line and its edge reach, the same
// way, with the half that rounds the coverage to a whole number.
struct Reach
{
    float ax, ay;
    float ux, uy; // 255 times the direction of unit length
    float length;
    float line255, edge255;
};

// Pixels of a row are worked out a chunk at a time: a fixed count, which the compiler turns into
// whole vectors with no loop left over. Most rows of a stroke are a few pixels long, and a loop
// over exactly their pixels ran mostly in its scalar remainder.
constexpr int chunk = CoverageMask::chunk;

template <typename Floats>
[[gnu::always_inline]] inline Floats greater(Floats a, Floats b)
{
    return a > b ? a : b;
}

// The chunk's pixels each take the larger of their coverage and what they had: the coverages in
// 255ths, from chunk / n sets of n, each `inside` 255ths of a pixel within the line's edge (the
// reach less the distance, plus the half that rounds). Negative ones are held at 0 while floats,
// the rest at 255 once they are eight small integers.
template <int n>
[[gnu::always_inline]] inline void cover(quint8 *pixels, const typename Lanes<n>::Floats (&inside)[chunk / n])
{
    using Floats = typename Lanes<n>::Floats;
    using Ints = typename Lanes<n>::Ints;
    // The low halves of the integers, which hold them all: a shuffle, where a conversion would
    // take many instructions of SSE2.
    const auto whole = [](Floats part) { return __builtin_convertvector(greater(part, Floats {}), Ints); };
    EightShorts both;
    if constexpr (n == 4) {
        const EightShorts left = lanesAs<EightShorts>(whole(inside[0])), right = lanesAs<EightShorts>(whole(inside[1]));
        both = __builtin_shufflevector(left, right, 0, 2, 4, 6, 8, 10, 12, 14);
    } else {
        static_assert(n == chunk);
        const Sixteen16 halves = lanesAs<Sixteen16>(whole(inside[0]));
        both = lanesAs<EightShorts>(__builtin_shufflevector(halves, halves, 0, 2, 4, 6, 8, 10, 12, 14));
    }
    const EightShorts full = EightShorts {} + 255;
    const Eight8 covered = __builtin_convertvector(both < full ? both : full, Eight8);
    Eight8 had;
    std::memcpy(&had, pixels, sizeof had);
    const Eight8 larger = covered > had ? covered : had;
    std::memcpy(pixels, &larger, sizeof larger);
}

template <typename Floats>
[[gnu::always_inline]] inline Floats squareRoot(Floats x)
{
    Floats root;
    // (One vector instruction, where the processor has it.)
    for (int lane = 0; lane < int(sizeof x / sizeof x[0]); ++lane)
        root[lane] = std::sqrt(x[lane]);
    return root;
}

// The centres' distances from the segment, in 255ths of a pixel: across its line, and along it
// beyond either end.
template <typename Floats>
[[gnu::always_inline]] inline Floats distanceOf(Floats px, float py, const Reach &reach)
{
    const Floats along = px * reach.ux + py * reach.uy, across = px * reach.uy - py * reach.ux;
    const Floats beyond = greater(greater(-along, along - reach.length), Floats {});
    return squareRoot(across * across + beyond * beyond);
}

// The chunk of a row from `at` on: each pixel takes the larger of its coverage and what it had.
// Pixels beyond the segment's reach get a coverage of 0, which leaves them as they are; a pixel
// worked out twice, where chunks overlap, comes out the same.
template <int n, bool withEdge>
[[gnu::always_inline]] inline void coverChunk(quint8 *row, quint8 *edgeRow, int at, float py, const Reach &reach)
{
    using Floats = typename Lanes<n>::Floats;
    Floats offsets;
    for (int lane = 0; lane < n; ++lane)
        offsets[lane] = float(lane);
    Floats line[chunk / n], edge[chunk / n];
    for (int part = 0; part < chunk / n; ++part) {
        const Floats distance = distanceOf(float(at + part * n) + 0.5f - reach.ax + offsets, py, reach);
        line[part] = reach.line255 - distance;
        edge[part] = reach.edge255 - distance;
    }
    cover<n>(row + at, line);
    if constexpr (withEdge)
        cover<n>(edgeRow + at, edge);
}

// How far up and down (as offsets from the segment's start) reach the pixels around its start
// that no band along a segment reaches. For the first segment of a line that is the round end,
// outerReach each way. Where a segment follows another, the pixels whose nearest point of the
// line is the point they share lie beyond the end of the one and before the start of the other:
// in the wedge between the two segments' normals on the outside of the bend, within outerReach
// of the point. The rows out to each normal are the rows of that segment's band, whose pixels
// near the point either segment covers rightly (by its distance from the point). Only where the
// wedge holds the straight way up or down (the line turns back from going down or up) does it
// reach rows beyond both bands. Along a smooth curve that saves the round end's rows at every
// point of the curve.
std::pair<float, float> aroundStart(std::optional<QPointF> cameFrom, QPointF from, float dx, float dy, float outerReach)
{
    const float inX = cameFrom ? float(from.x() - cameFrom->x()) : 0.0f;
    const float inY = cameFrom ? float(from.y() - cameFrom->y()) : 0.0f;
    if ((inX == 0 && inY == 0) || (dx == 0 && dy == 0)) // no bend without two directions: the whole round end
        return {-outerReach, outerReach};
    // The wedge holds the offsets w with w · in >= 0 and w · out <= 0.
    return {inY <= 0 && dy >= 0 ? -outerReach : 0.0f, inY >= 0 && dy <= 0 ? outerReach : 0.0f};
}

// A segment's rows of a mask (and of its edge's, where it has one) from first to last, and
// what their pixels within reach are worked out against.
struct SegmentRows
{
    quint8 *coverage;     // the mask's row first
    quint8 *edgeCoverage; // the edge's, or null
    quint64 *touched;     // the rows' groups touched, from the mask's row first
    quint64 *edgeTouched;
    int stride, width, groupShift;
    int first, last; // counted from the mask's first row
    int top;         // the mask's first row, in the picture
    Reach reach;
    // The pixels of a row within reach: between the leftmost and rightmost point of the segment
    // within reach of the row, widened by reach, and no further than the band along the whole
    // line reaches across the row, which is narrower for a slanted line. Along a level segment,
    // from leftEnd to rightEnd.
    bool level;
    float leftEnd, rightEnd;
    float dx, inverseDy, slope, halfBand, outerReach;

    [[gnu::always_inline]] std::pair<float, float> spanOf(float py) const
    {
        if (level)
            return {leftEnd, rightEnd};
        const float x0 = reach.ax + within((py - outerReach) * inverseDy, 0.0f, 1.0f) * dx;
        const float x1 = reach.ax + within((py + outerReach) * inverseDy, 0.0f, 1.0f) * dx;
        const float across = reach.ax + py * slope;
        return {std::max(std::min(x0, x1) - outerReach, across - halfBand),
                std::min(std::max(x0, x1) + outerReach, across + halfBand)};
    }
};

// Covers the segment's rows, n pixels of a chunk at a time.
template <int n>
[[gnu::always_inline]] inline void coverRowsLoop(const SegmentRows &s)
{
    for (int y = s.first; y <= s.last; ++y) {
        const float py = float(s.top + y) + 0.5f - s.reach.ay; // (the same in every band)
        const auto [leftmost, rightmost] = s.spanOf(py);
        const int left = firstCentreFrom(leftmost, s.width), right = lastCentreUpTo(rightmost, s.width);
        if (left > right)
            continue;
        // (Pixels of a chunk outside the span are beyond reach: their coverage stays.)
        constexpr quint64 all = ~quint64(0);
        const quint64 touched = (all >> (63 - (right >> s.groupShift))) & (all << (left >> s.groupShift));
        s.touched[y] |= touched;
        quint8 *row = s.coverage + std::size_t(y) * s.stride;
        if (s.edgeCoverage)
            s.edgeTouched[y] |= touched;
        // In chunks, the last one moved back to end within the row (the stride has room for one).
        for (int x = left; x <= right; x += chunk) {
            const int at = std::min(x, s.stride - chunk);
            if (s.edgeCoverage)
                coverChunk<n, true>(row, s.edgeCoverage + std::size_t(y) * s.stride, at, py, s.reach);
            else
                coverChunk<n, false>(row, nullptr, at, py, s.reach);
        }
    }
}

// The loop compiled once for each instruction set.
void coverRowsBaseline(const SegmentRows &rows)
{
    coverRowsLoop<4>(rows);
}
#if defined(__x86_64__)
VELUNOR_TARGET_AVX2 void coverRowsAvx2(const SegmentRows &rows)
{
    coverRowsLoop<8>(rows);
}
VELUNOR_TARGET_AVX512 void coverRowsAvx512(const SegmentRows &rows)
{
    coverRowsLoop<8>(rows);
}
#endif

void coverRows(const SegmentRows &rows, InstructionSet set)
{
    VELUNOR_PER_SET(coverRows).of(set)(rows);
}

} // namespace

void CoverageMask::strokeSegment(QPointF from, QPointF to, std::optional<QPointF> cameFrom, float halfWidth,
                                 CoverageMask *edge, float edgeWidth, bool endsHere)
{
    // A pixel is covered by the share of it within halfWidth of the segment, worked out as
    // halfWidth + 1/2 - distance from its centre, between 0 and 1. (Floats: a pixel's coverage
    // needs no more than a 255th.) The edge reaches edgeWidth further.
    const float ax = float(from.x()), ay = float(from.y());
    const float dx = float(to.x()) - ax, dy = float(to.y()) - ay;
    const float outerReach = halfWidth + 0.5f + (edge ? edgeWidth : 0.0f);
    // A segment wholly left or right of the mask, or above or below its band, covers none of
    // its pixels.
    const float leftEnd = std::min(ax, ax + dx) - outerReach, rightEnd = std::max(ax, ax + dx) + outerReach;
    if (rightEnd < 0 || leftEnd > float(m_width) || std::max(ay, ay + dy) + outerReach < float(m_top)
        || std::min(ay, ay + dy) - outerReach > float(m_top + m_height))
        return;
    const float length = std::sqrt(dx * dx + dy * dy);
    // (A dot has no direction: any does.)
    const float scale = length > 0 ? 255.0f / length : 0.0f;
    const Reach reach {ax, ay, length > 0 ? dx * scale : 255.0f, dy * scale, length * 255.0f,
                       (halfWidth + 0.5f) * 255.0f + 0.5f, outerReach * 255.0f + 0.5f};
    // The rows within reach: of the band along the segment (outerReach across it, which is
    // outerReach |ux| up and down), of what lies around its start, and of the round end at its
    // end where it has one; those whose pixel centres lie within.
    const float side = outerReach * std::abs(reach.ux) / 255.0f;
    float above = std::min(ay, ay + dy) - side, below = std::max(ay, ay + dy) + side;
    const auto [startAbove, startBelow] = aroundStart(cameFrom, from, dx, dy, outerReach);
    above = std::min(above, ay + startAbove);
    below = std::max(below, ay + startBelow);
    if (endsHere) {
        above = std::min(above, ay + dy - outerReach);
        below = std::max(below, ay + dy + outerReach);
    }
    const float inverseDy = dy == 0 ? 0.0f : 1.0f / dy;
    coverRows({.coverage = m_coverage.data(),
               .edgeCoverage = edge ? edge->m_coverage.data() : nullptr,
               .touched = m_touched.data(),
               .edgeTouched = edge ? edge->m_touched.data() : nullptr,
               .stride = m_stride,
               .width = m_width,
               .groupShift = m_groupShift,
               .first = firstCentreFrom(above - float(m_top), m_height),
               .last = lastCentreUpTo(below - float(m_top), m_height),
               .top = m_top,
               .reach = reach,
               .level = dy == 0,
               .leftEnd = leftEnd,
               .rightEnd = rightEnd,
               .dx = dx,
               .inverseDy = inverseDy,
               .slope = dx * inverseDy,
               .halfBand = outerReach * length * std::abs(inverseDy),
               .outerReach = outerReach},
              m_set);
    m_empty = false;
    if (edge)
        edge->m_empty = false;
}

namespace {

// x / 255 rounded, for x up to 255 · 255: (x + 128 + ((x + 128) >> 8)) >> 8.
template <typename Lanes>
Lanes dividedBy255(Lanes x)
{
    x += 128;
    return (x + (x >> 8)) >> 8;
}

// The colour of a mask, ready for blending: its alpha, and its channels two to a word in
// 16-bit lanes (blue and red, then green and full alpha), for eight pixels.
struct BlendLayer
{
    const CoverageMask *mask;
    quint16 alpha;
    Sixteen16 redBlue;
    Sixteen16 alphaGreen;
};

// Blends eight pixels of a row from x on, or the last few of the row (count of them) in a copy:
// the compiler makes the eight its own loop, with whole vectors, and a loop for the few.
[[gnu::always_inline]] inline void blendEight(quint32 *row, const quint8 *const *covered,
                                              std::span<const BlendLayer> used, int x, int count)
{
    constexpr quint32 low = 0x00FF00FFu;
    const int layerCount = std::min(int(used.size()), 4); // (never more: see blendCoverage)
    Eight8 covers[4] = {};
    quint64 any = 0;
    for (int k = 0; k < layerCount; ++k) {
        std::memcpy(&covers[k], covered[k] + x, count);
        any |= lanesAs<quint64>(covers[k]);
    }
    if (any == 0) // most of a mask is empty
        return;
    Eight32 pixels;
    std::memcpy(&pixels, row + x, count * sizeof(quint32));
    Sixteen16 redBlue = lanesAs<Sixteen16>(pixels & low), alphaGreen = lanesAs<Sixteen16>((pixels >> 8) & low);
    for (int k = 0; k < layerCount; ++k) {
        if (lanesAs<quint64>(covers[k]) == 0) // (where lines cross, two or three layers show)
            continue;
        // The colour's share of each pixel, in both lanes of its words; the rest keeps what
        // was there.
        const Eight32 share
            = __builtin_convertvector(dividedBy255(__builtin_convertvector(covers[k], Eight16) * used[k].alpha), Eight32);
        const Sixteen16 shares = lanesAs<Sixteen16>(share | share << 16), keeps = 255 - shares;
        redBlue = dividedBy255(redBlue * keeps + used[k].redBlue * shares);
        alphaGreen = dividedBy255(alphaGreen * keeps + used[k].alphaGreen * shares);
    }
    pixels = lanesAs<Eight32>(redBlue) | lanesAs<Eight32>(alphaGreen) << 8;
    std::memcpy(row + x, &pixels, count * sizeof(quint32));
}

// Blends up to four layers, in order, into the image.
[[gnu::always_inline]] inline void blendFourLoop(PixelRows image, std::span<const BlendLayer> used)
{
    const quint8 *covered[4];
    const int top = used.front().mask->top(), groupShift = used.front().mask->groupShift();
    for (int y = top; y < top + used.front().mask->height(); ++y) {
        quint64 touched = 0;
        for (std::size_t k = 0; k < used.size(); ++k) {
            covered[k] = used[k].mask->row(y);
            touched |= used[k].mask->touchedGroups(y);
        }
        quint32 *row = image.row(y);
        for (; touched != 0; touched &= touched - 1) {
            const int from = std::countr_zero(touched) << groupShift;
            const int to = std::min(image.width, from + (1 << groupShift));
            int x = from;
            for (; x + 8 <= to; x += 8)
                blendEight(row, covered, used, x, 8);
            if (x < to)
                blendEight(row, covered, used, x, to - x);
        }
    }
}

// The loop compiled once for each instruction set.
void blendFourBaseline(PixelRows image, std::span<const BlendLayer> used)
{
    blendFourLoop(image, used);
}
#if defined(__x86_64__)
VELUNOR_TARGET_AVX2 void blendFourAvx2(PixelRows image, std::span<const BlendLayer> used)
{
    blendFourLoop(image, used);
}
VELUNOR_TARGET_AVX512 void blendFourAvx512(PixelRows image, std::span<const BlendLayer> used)
{
    blendFourLoop(image, used);
}
#endif

void blendFour(PixelRows image, std::span<const BlendLayer> used, InstructionSet set)
{
    VELUNOR_PER_SET(blendFour).of(set)(image, used);
}

} // namespace

void blendCoverage(PixelRows image, std::span<const Coloured> layers)
{
    constexpr quint32 low = 0x00FF00FFu;
    std::vector<BlendLayer> used;
    for (const Coloured &layer : layers) {
        Q_ASSERT(layer.mask->width() == image.width && layer.mask->top() == layers.begin()->mask->top()
                 && layer.mask->height() == layers.begin()->mask->height()
                 && layer.mask->top() + layer.mask->height() <= image.height);
        if (!layer.mask->isEmpty()) {
            const Eight32 colour = Eight32 {} + (layer.colour | 0xFF000000u);
            used.push_back({layer.mask, quint16(qAlpha(layer.colour)), lanesAs<Sixteen16>(colour & low),
                            lanesAs<Sixteen16>((colour >> 8) & low)});
        }
    }
    // Four masks at a time (in passes for more: each pixel takes the colours in order either way).
    for (std::size_t first = 0; first < used.size(); first += 4)
        blendFour(image, {used.begin() + first, used.begin() + std::min(first + 4, used.size())},
                  used.front().mask->instructionSet());
}
