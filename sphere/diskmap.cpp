// SPDX-License-Identifier: GPL-3.0-or-later
#include "sphere/diskmap.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>

namespace {

// 1/960 as a 32-bit float (bit pattern 0x3A888889).
const float scale = std::bit_cast<float>(0x3A888889u);

// The plane coordinate of working index k with shift centre s, stored as a 32-bit float.
// Both factors fit the 53 bits of a double, so the product is exact (for every shift that
// keeps a pixel near the disk) and is rounded once, to float.
float planeCoordinate(int k, qint64 shiftCentre)
{
    return static_cast<float>(static_cast<double>(2 * qint64(k) - shiftCentre) * scale);
}

// Results are computed 4096 times too large (an exact scaling, by a power of two), so that one
// conversion to an integer k gives both the truncated result, k / 4096, and whether it lies
// within 1/4096 of a whole number, where it may truncate otherwise than the exact result: the
// low twelve bits of k are then all 0 or all 1. 1/4096 is twice the largest error.
constexpr int fractionBits = 12;
constexpr float fractionScale = 1 << fractionBits;
constexpr qint32 fractionMask = (1 << fractionBits) - 1;

// Targets in floats for whole groups of sixteen columns from first to last; doubts[j] is 1
// where the result may be off, else 0 (a byte each: a quarter of the stores of whole words,
// and a quarter of the bytes to search). A plain loop that the compiler vectorises, compiled
// once for each instruction set below.
struct FloatTargetRow
{
    const float *x2PlusOne;
    const float *x480Scaled;
    float y2f;
    float y480Scaled;
    qint32 stride;
};

[[gnu::always_inline]] inline void floatTargetsLoop(const FloatTargetRow &row, int first, int last, qint32 *targets,
                                                    quint8 *doubts)
{
    constexpr float centre = 240 * fractionScale;
    const float *x2PlusOne = row.x2PlusOne;
    const float *x480Scaled = row.x480Scaled;
    const float y2f = row.y2f, y480Scaled = row.y480Scaled;
    const qint32 stride = row.stride;
    for (int j = first; j <= last; ++j) {
        const float reciprocal = 1.0f / (x2PlusOne[j] + y2f);
        const qint32 e = qint32(y480Scaled * reciprocal + centre); // truncation toward zero
        const qint32 f = qint32(x480Scaled[j] * reciprocal + centre);
        targets[j] = (e >> fractionBits) * stride + (f >> fractionBits);
        // Low bits all 0 or all 1: then k + 1 has none of the bits above the lowest set. On the
        // axes (x or y exactly 0) the result is exactly 240 both ways, and no doubt.
        // (Bitwise operators, not && and ||: a loop without branches is one that vectorises.)
        doubts[j] = quint8(((y480Scaled != 0.0f) & (((e + 1) & (fractionMask - 1)) == 0))
                           | ((x480Scaled[j] != 0.0f) & (((f + 1) & (fractionMask - 1)) == 0)));
    }
}

void floatTargetsBaseline(const FloatTargetRow &row, int first, int last, qint32 *targets, quint8 *doubts)
{
    floatTargetsLoop(row, first, last, targets, doubts);
}

#if defined(__x86_64__)
VELUNOR_TARGET_AVX2 void floatTargetsAvx2(const FloatTargetRow &row, int first, int last, qint32 *targets,
                                          quint8 *doubts)
{
    floatTargetsLoop(row, first, last, targets, doubts);
}

VELUNOR_TARGET_AVX512 void floatTargetsAvx512(const FloatTargetRow &row, int first, int last, qint32 *targets,
                                              quint8 *doubts)
{
    floatTargetsLoop(row, first, last, targets, doubts);
}
#endif

void floatTargets(InstructionSet set, const FloatTargetRow &row, int first, int last, qint32 *targets, quint8 *doubts)
{
    VELUNOR_PER_SET(floatTargets).of(set)(row, first, last, targets, doubts);
}

} // namespace

DiskMap::DiskMap(int h, int v, int stride, InstructionSet set)
    : m_stride(stride)
    , m_set(set)
    , m_cx(qint64(h) + workingSize)
    , m_cy(qint64(v) + workingSize)
{
    m_nearestToCentre = 0;
    m_x2PlusOne.fill(1.0f); // the padding beyond the last column: computed, never used
    m_x480Scaled.fill(0.0f);
    for (int j = 0; j < workingSize; ++j) {
        const float x = planeCoordinate(j, m_cx);
        m_x2[j] = double(x) * x;
        m_x480[j] = 480.0 * x;
        m_x2PlusOne[j] = float(m_x2[j]) + 1.0f;
        m_x480Scaled[j] = float(m_x480[j]) * fractionScale;
        if (m_x2[j] < m_x2[m_nearestToCentre])
            m_nearestToCentre = j;
    }
}

DiskMap::Row DiskMap::rowValues(int row) const
{
    const float y = planeCoordinate(row, m_cy);
    const double y2 = double(y) * y;
    const double y480 = 480.0 * y;
    return {float(y2), float(y480) * fractionScale, y2, y480};
}

DiskMap::Span DiskMap::span(int row) const
{
    const double y2 = rowValues(row).y2;
    const auto inside = [&](int j) { return float(m_x2[j] + y2) < 1.0f; };
    if (!inside(m_nearestToCentre))
        return {0, -1};
    // x^2 falls towards the column nearest the centre and rises after it, and r2 with it. The
    // disk's edge, |2j - cx| < 960 sqrt(1 - y^2), is where to start looking; a step or two
    // from there finds the exact first and last column inside.
    const double halfWidth = 480 * std::sqrt(std::max(0.0, 1.0 - y2));
    const auto near = [&](double column) { return int(std::clamp(column, 0.0, double(workingSize - 1))); };
    int first = std::min(near(m_cx / 2.0 - halfWidth), m_nearestToCentre);
    while (first > 0 && inside(first - 1))
        --first;
    while (!inside(first))
        ++first;
    int last = std::max(near(m_cx / 2.0 + halfWidth), m_nearestToCentre);
    while (last < workingSize - 1 && inside(last + 1))
        ++last;
    while (!inside(last))
        --last;
    return {first, last};
}

qint32 DiskMap::exactTarget(const Row &y, int column) const
{
    const float n = float((m_x2[column] + 1.0) + y.y2);
    const int e = int(y.y480 / n + sphereImageSize / 2);
    const int f = int(m_x480[column] / n + sphereImageSize / 2);
    return e * m_stride + f;
}

void DiskMap::targetsOfRow(int row, Span columns, qint32 *targets) const
{
    const Row y = rowValues(row);
    // Whole groups of sixteen, which the vectorised loop runs without a remainder; the columns
    // beyond the span are computed but not used.
    const int first = columns.first & ~15;
    const int last = columns.last | 15;
    std::array<quint8, paddedWidth> doubts;
    floatTargets(m_set, {m_x2PlusOne.data(), m_x480Scaled.data(), y.y2f, y.y480Scaled, m_stride}, first, last, targets,
                 doubts.data());
    // Doubts are rare (about one pixel in a thousand), and memchr finds them quickly.
    const quint8 *bytes = doubts.data();
    const quint8 *end = bytes + columns.last + 1;
    for (const quint8 *doubt = bytes + columns.first;
         (doubt = static_cast<const quint8 *>(std::memchr(doubt, 1, end - doubt))); ++doubt) {
        const int j = int(doubt - bytes);
        targets[j] = exactTarget(y, j);
    }
}
