#include "raster/strokes.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <span>

CoverageMask::CoverageMask(int width, int height)
    : m_width(width)
    , m_height(height)
    , m_coverage(std::size_t(width) * height)
{}

void CoverageMask::stroke(const QPolygonF &line, double width)
{
    for (qsizetype k = 0; k + 1 < line.size(); ++k)
        strokeSegment(line[k], line[k + 1], float(width / 2), nullptr, 0);
    if (line.size() == 1)
        strokeSegment(line[0], line[0], float(width / 2), nullptr, 0);
}

void CoverageMask::stroke(const QPolygonF &line, double width, CoverageMask &edge, double edgeWidth)
{
    Q_ASSERT(edge.width() == m_width && edge.height() == m_height);
    for (qsizetype k = 0; k + 1 < line.size(); ++k)
        strokeSegment(line[k], line[k + 1], float(width / 2), &edge, float(edgeWidth));
    if (line.size() == 1)
        strokeSegment(line[0], line[0], float(width / 2), &edge, float(edgeWidth));
}

namespace {

// x held between low and high by a minimum and a maximum, which need no branch (std::clamp
// becomes two jumps, which the pixels on either side of a line keep mispredicting).
float within(float x, float low, float high)
{
    return std::min(std::max(x, low), high);
}

// floor and ceil of pixel positions, without a call into the maths library (which the
// baseline instruction set needs for them). Positions far beyond any image are held to a
// billion pixels, where the integer cannot overflow.
float heldNear(float x)
{
    return within(x, -1e9f, 1e9f);
}

int floorOf(float x)
{
    const int whole = int(heldNear(x));
    return whole - (float(whole) > x);
}

int ceilOf(float x)
{
    const int whole = int(heldNear(x));
    return whole + (float(whole) < x);
}

quint8 coverageByte(float cover)
{
    // Held between 0 and 255 as an integer: the compiler keeps that free of branches.
    return quint8(std::min(std::max(int(cover * 255.0f + 0.5f), 0), 255));
}

// One row of a segment's pixels, left to right, without a branch: pixels out of reach get a
// coverage of 0, which leaves them as they are. (Rows are a few pixels long; vectors of eight
// pixels were tried, and cost more than they saved.)
template <bool withEdge>
void coverRow(quint8 *row, quint8 *edgeRow, int left, int right, float ax, float py, float dx, float dy,
              float inverseLength, float reach, float outerReach)
{
    for (int x = left; x <= right; ++x) {
        const float px = float(x) + 0.5f - ax;
        const float t = within((px * dx + py * dy) * inverseLength, 0.0f, 1.0f);
        const float ex = px - t * dx, ey = py - t * dy;
        const float distance = std::sqrt(ex * ex + ey * ey);
        row[x] = std::max(row[x], coverageByte(reach - distance));
        if constexpr (withEdge)
            edgeRow[x] = std::max(edgeRow[x], coverageByte(outerReach - distance));
    }
}

} // namespace

void CoverageMask::strokeSegment(QPointF from, QPointF to, float halfWidth, CoverageMask *edge, float edgeWidth)
{
    // A pixel is covered by the share of it within halfWidth of the segment, worked out as
    // halfWidth + 1/2 - distance from its centre, between 0 and 1. (Floats: a pixel's coverage
    // needs no more than a 255th.) The edge reaches edgeWidth further.
    const float reach = halfWidth + 0.5f, outerReach = reach + (edge ? edgeWidth : 0.0f);
    const float ax = float(from.x()), ay = float(from.y());
    const float dx = float(to.x()) - ax, dy = float(to.y()) - ay;
    const float lengthSquared = dx * dx + dy * dy;
    const float inverseLength = lengthSquared > 0 ? 1.0f / lengthSquared : 0.0f;
    const float inverseDy = dy != 0 ? 1.0f / dy : 0.0f;
    // A segment wholly left or right of the mask covers none of its rows.
    if (std::max(ax, ax + dx) + outerReach < 0 || std::min(ax, ax + dx) - outerReach > float(m_width))
        return;
    const float bandAcross = outerReach * std::sqrt(lengthSquared); // times 1 / |dy|: the band's half width in a row
    const int top = std::max(0, floorOf(std::min(ay, ay + dy) - outerReach));
    const int bottom = std::min(m_height - 1, ceilOf(std::max(ay, ay + dy) + outerReach));
    for (int y = top; y <= bottom; ++y) {
        const float py = float(y) + 0.5f - ay;
        // The pixels of this row within reach: between the leftmost and rightmost point of the
        // segment within reach of the row, widened by reach.
        float t0 = 0, t1 = 1;
        if (dy != 0) {
            t0 = within((py - outerReach) * inverseDy, 0.0f, 1.0f);
            t1 = within((py + outerReach) * inverseDy, 0.0f, 1.0f);
        }
        const float x0 = ax + std::min(t0, t1) * dx, x1 = ax + std::max(t0, t1) * dx;
        float leftmost = std::min(x0, x1) - outerReach, rightmost = std::max(x0, x1) + outerReach;
        if (dy != 0) {
            // ...and no further than the band along the whole line reaches across the row,
            // which is narrower for a slanted line.
            const float across = ax + py * dx * inverseDy, halfBand = bandAcross * std::abs(inverseDy);
            leftmost = std::max(leftmost, across - halfBand);
            rightmost = std::min(rightmost, across + halfBand);
        }
        // The pixels whose centres lie in between (a pixel's centre is half a pixel right of x).
        const int left = std::max(0, ceilOf(leftmost - 0.5f));
        const int right = std::min(m_width - 1, floorOf(rightmost - 0.5f));
        quint8 *row = m_coverage.data() + std::size_t(y) * m_width;
        if (edge)
            coverRow<true>(row, edge->m_coverage.data() + std::size_t(y) * m_width, left, right, ax, py, dx, dy,
                           inverseLength, reach, outerReach);
        else
            coverRow<false>(row, nullptr, left, right, ax, py, dx, dy, inverseLength, reach, outerReach);
    }
    m_empty = false;
    if (edge)
        edge->m_empty = false;
}

namespace {

// Blending takes eight pixels at a time, in the compiler's generic vectors, which become what
// the processor has (two SSE2 registers, one AVX2 register, NEON pairs).
using Eight8 = quint8 __attribute__((vector_size(8)));
using Eight16 = quint16 __attribute__((vector_size(16)));
using Eight32 = quint32 __attribute__((vector_size(32)));
using Sixteen16 = quint16 __attribute__((vector_size(32)));

template <typename To, typename From>
To lanesAs(From from)
{
    static_assert(sizeof(To) == sizeof(From));
    To to;
    std::memcpy(&to, &from, sizeof to);
    return to;
}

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

// Blends up to four layers, in order, into the image.
void blendFour(PixelRows image, std::span<const BlendLayer> used)
{
    constexpr quint32 low = 0x00FF00FFu;
    const int layerCount = int(used.size());
    // Blends eight pixels, or the last few of a row in a copy: the compiler makes the eight
    // its own loop, with whole vectors, and a loop for the few.
    const auto blendEight = [&](quint32 *row, const quint8 *const *covered, int x, int count) {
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
            // The colour's share of each pixel, in both lanes of its words; the rest keeps
            // what was there.
            const Eight32 share
                = __builtin_convertvector(dividedBy255(__builtin_convertvector(covers[k], Eight16) * used[k].alpha), Eight32);
            const Sixteen16 shares = lanesAs<Sixteen16>(share | share << 16), keeps = 255 - shares;
            redBlue = dividedBy255(redBlue * keeps + used[k].redBlue * shares);
            alphaGreen = dividedBy255(alphaGreen * keeps + used[k].alphaGreen * shares);
        }
        pixels = lanesAs<Eight32>(redBlue) | lanesAs<Eight32>(alphaGreen) << 8;
        std::memcpy(row + x, &pixels, count * sizeof(quint32));
    };
    const quint8 *covered[4];
    for (int y = 0; y < image.height; ++y) {
        quint32 *row = image.row(y);
        for (int k = 0; k < layerCount; ++k)
            covered[k] = used[k].mask->row(y);
        int x = 0;
        for (; x + 8 <= image.width; x += 8)
            blendEight(row, covered, x, 8);
        if (x < image.width)
            blendEight(row, covered, x, image.width - x);
    }
}

} // namespace

void blendCoverage(PixelRows image, std::initializer_list<Coloured> layers)
{
    constexpr quint32 low = 0x00FF00FFu;
    std::vector<BlendLayer> used;
    for (const Coloured &layer : layers)
        if (!layer.mask->isEmpty()) {
            const Eight32 colour = Eight32 {} + (layer.colour | 0xFF000000u);
            used.push_back({layer.mask, quint16(qAlpha(layer.colour)), lanesAs<Sixteen16>(colour & low),
                            lanesAs<Sixteen16>((colour >> 8) & low)});
        }
    // Four masks at a time (in passes for more: each pixel takes the colours in order either way).
    for (std::size_t first = 0; first < used.size(); first += 4)
        blendFour(image, {used.begin() + first, used.begin() + std::min(first + 4, used.size())});
}
