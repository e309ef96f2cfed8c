// SPDX-License-Identifier: GPL-3.0-or-later
#include "sphere/gathermap.h"

#include "sphere/diskmap.h"

#include <algorithm>
#include <array>

namespace {

constexpr quint32 white = 0xFFFFFFFFu;
constexpr quint32 nothingLands = 0xFFFFFFFFu;

// Whether a pixel is fetched in a window: whether the rectangle of the points landing on it, its
// last point (row << 16 | column) and how far the others spread from it (left, right and up, a
// byte each), lies inside the window. (The column and row 0xFFFF of nothingLands fail.)
struct Fetched
{
    qint32 left, right, top, bottom;

    explicit Fetched(const GatherMap::Window &window)
        : left(window.left)
        , right(window.left + workingSize - 1)
        , top(window.top)
        , bottom(window.top + workingSize - 1)
    {
    }
    bool operator()(quint32 point, quint32 spread) const
    {
        const qint32 column = qint32(point & 0xFFFFu), row = qint32(point >> 16);
        // Bitwise &, not && : a loop without branches is one that vectorises.
        return (column - qint32(spread & 0xFFu) >= left) & (column + qint32((spread >> 8) & 0xFFu) <= right)
            & (row - qint32(spread >> 16) >= top) & (row <= bottom);
    }
};

// What a row of the gather reads besides the map's last points: where they are fetched from.
struct GatherRow
{
    Fetched fetched;
    qint32 offset; // the square's working index of the map's index 0
    const quint32 *square;
};

// A plain loop that the compiler vectorises, compiled once for each instruction set below.
// (The row is taken by value: its fields then stay in registers.)
[[gnu::always_inline]] inline void gatherLoop(const quint32 *__restrict last, const quint32 *__restrict spread,
                                              const quint32 *__restrict square, const GatherRow row, int count,
                                              quint32 *__restrict out)
{
    // First the index of each pixel in the square (-1: white), then the pixels: two loops, each
    // simple enough to vectorise.
    qint32 indices[sphereImageSize];
    for (int u = 0; u < count; ++u) {
        const quint32 point = last[u];
        const qint32 index = qint32(point >> 16) * workingSize + qint32(point & 0xFFFFu) + row.offset;
        indices[u] = row.fetched(point, spread[u]) ? index : -1;
    }
    for (int u = 0; u < count; ++u) {
        const qint32 index = indices[u];
        const quint32 pixel = square[index < 0 ? 0 : index];
        out[u] = index >= 0 ? pixel | 0xFF000000u : white;
    }
}

void gatherBaseline(const quint32 *last, const quint32 *spread, const GatherRow &row, int count, quint32 *out)
{
    gatherLoop(last, spread, row.square, row, count, out);
}
#if defined(__x86_64__)
VELUNOR_TARGET_AVX2 void gatherAvx2(const quint32 *last, const quint32 *spread, const GatherRow &row, int count, quint32 *out)
{
    gatherLoop(last, spread, row.square, row, count, out);
}
VELUNOR_TARGET_AVX512 void gatherAvx512(const quint32 *last, const quint32 *spread, const GatherRow &row, int count, quint32 *out)
{
    gatherLoop(last, spread, row.square, row, count, out);
}
#endif

} // namespace

GatherMap::GatherMap(int h, int v, InstructionSet set)
    : m_h((h & 1) ? -1 : 0)
    , m_v((v & 1) ? -1 : 0)
    , m_last(sphereImageSize * sphereImageSize, nothingLands)
    , m_spread(sphereImageSize * sphereImageSize, 0)
    , m_rowFirst(sphereImageSize, 0)
    , m_rowEnd(sphereImageSize, 0)
{
    // The run whose working square holds every lattice point of the disk of this parity: with
    // the shift 0, a runs over the even numbers from -960 to 958, with -1 over the odd ones from
    // -959 to 959; the disk's points have |a| < 960.
    const DiskMap map(m_h, m_v, sphereImageSize, set);
    std::array<qint32, DiskMap::paddedWidth> targets;
    // The first row landing on each pixel, and the columns of all of them: their spread.
    std::vector<qint16> firstRow(m_last.size()), leftmost(m_last.size()), rightmost(m_last.size());
    for (int i = 0; i < workingSize; ++i) {
        const DiskMap::Span span = map.span(i);
        if (span.empty())
            continue;
        map.targetsOfRow(i, span, targets.data());
        for (int j = span.first; j <= span.last; ++j) {
            const qint32 t = targets[j];
            if (m_last[t] == nothingLands) {
                firstRow[t] = qint16(i);
                leftmost[t] = rightmost[t] = qint16(j);
            }
            leftmost[t] = std::min(leftmost[t], qint16(j));
            rightmost[t] = std::max(rightmost[t], qint16(j));
            m_last[t] = quint32(i) << 16 | quint32(j);
        }
    }
    for (int r = 0; r < sphereImageSize; ++r) {
        const quint32 *row = m_last.data() + r * sphereImageSize;
        int first = 0, end = sphereImageSize;
        while (first < end && row[first] == nothingLands)
            ++first;
        while (end > first && row[end - 1] == nothingLands)
            --end;
        m_rowFirst[r] = first;
        m_rowEnd[r] = end;
    }
    for (std::size_t t = 0; t < m_last.size(); ++t)
        if (m_last[t] != nothingLands) {
            const int row = int(m_last[t] >> 16), column = int(m_last[t] & 0xFFFFu);
            const int left = column - leftmost[t], right = rightmost[t] - column, up = row - firstRow[t];
            Q_ASSERT(left < 256 && right < 256 && up < 256); // (42 at most, at the disk's rim)
            m_spread[t] = quint32(left) | quint32(right) << 8 | quint32(up) << 16;
            m_reach = std::max({m_reach, left + right + 1, up + 1});
        }
}

GatherMap::Window GatherMap::windowOf(int h, int v) const
{
    Q_ASSERT(parityOf(h, v) == parityOf(m_h, m_v));
    // The run's column j holds a = 2j - h - 960, the map's column j + left the same a. (Beyond
    // +-1000 the window and the run do not meet either.)
    const auto half = [](int shift, int own) { return int(std::clamp<qint64>((qint64(own) - shift) / 2, -1000, 1000)); };
    return {half(h, m_h), half(v, m_v)};
}

void GatherMap::drawRows(ConstPixelRows square, int h, int v, PixelRows sphere, int first, int last,
                         InstructionSet set) const
{
    Q_ASSERT(square.bytesPerLine == workingSize * qsizetype(sizeof(quint32)) && square.height == workingSize);
    Q_ASSERT(sphere.width == sphereImageSize && sphere.height == sphereImageSize);
    const Window window = windowOf(h, v);
    const auto gather = VELUNOR_PER_SET(gather).of(set);
    const GatherRow row {Fetched(window), -(window.top * workingSize + window.left), square.first};
    for (int r = first; r <= last; ++r) {
        const int from = m_rowFirst[r], end = m_rowEnd[r];
        quint32 *out = sphere.row(r);
        std::fill(out, out + from, white);
        gather(m_last.data() + r * sphereImageSize + from, m_spread.data() + r * sphereImageSize + from, row, end - from, out + from);
        std::fill(out + end, out + sphereImageSize, white);
    }
}

void GatherMap::drawEdges(ConstPixelRows square, int h, int v, PixelRows sphere, InstructionSet set) const
{
    const Window window = windowOf(h, v);
    if (std::abs(window.left) >= workingSize || std::abs(window.top) >= workingSize)
        return; // the square and the disk do not meet
    if (window.left == 0 && window.top == 0)
        return; // no edge of the window cuts the run
    const Fetched fetched(window);
    // The bands along the edges that cut the run, in the run's own working indices: a rectangle
    // that straddles an edge holds no point of the window farther in from it than its own width.
    const int band = m_reach;
    const auto inRowBand = [&](int i) { return (window.top > 0 && i < band) || (window.top < 0 && i >= workingSize - band); };
    Q_ASSERT(sphere.bytesPerLine == sphereImageSize * qsizetype(sizeof(quint32)));
    const DiskMap map(h, v, sphereImageSize, set);
    std::array<qint32, DiskMap::paddedWidth> targets;
    quint32 spare;
    for (int i = 0; i < workingSize; ++i) {
        DiskMap::Span columns = map.span(i);
        if (columns.empty())
            continue;
        if (!inRowBand(i)) {
            if (window.left > 0)
                columns.last = std::min(columns.last, band - 1);
            else if (window.left < 0)
                columns.first = std::max(columns.first, workingSize - band);
            else
                continue;
            if (columns.empty())
                continue;
        }
        map.targetsOfRow(i, columns, targets.data());
        const quint32 *from = square.row(i);
        // (A pixel already fetched is not written: the write goes to a spare pixel instead, which
        // costs less than the branch the processor would mispredict.)
        for (int j = columns.first; j <= columns.last; ++j) {
            const qint32 t = targets[j];
            *(fetched(m_last[t], m_spread[t]) ? &spare : sphere.first + t) = from[j] | 0xFF000000u;
        }
    }
}

qint64 GatherMap::heldBytes() const
{
    return qint64(m_last.size() + m_spread.size()) * sizeof(quint32) + qint64(m_rowFirst.size() + m_rowEnd.size()) * sizeof(int);
}
