// SPDX-License-Identifier: GPL-3.0-or-later
#include "raster/stretch.h"

#include "raster/picturesize.h"

#include <QtEndian>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

#include <cstring>
#include <optional>

namespace {

// The source index under the centre of target index t: floor((t + 1/2) * source / target),
// in integers so that it is exact for every size.
int sourceIndexUnderCentre(int t, int sourceLength, int targetLength)
{
    return static_cast<int>((2 * qint64(t) + 1) * sourceLength / (2 * qint64(targetLength)));
}

bool convertedOnTheWay(QImage::Format format)
{
    return format == QImage::Format_RGB32 || format == QImage::Format_ARGB32 || format == QImage::Format_BGR888
        || format == QImage::Format_RGB888 || format == QImage::Format_Indexed8;
}

// Each palette index converted to 32 bits by Qt itself, which also settles what indices
// beyond the palette become.
std::array<quint32, 256> paletteIn32Bits(const QImage &picture)
{
    std::array<quint32, 256> palette {};
    if (picture.format() != QImage::Format_Indexed8)
        return palette;
    QImage everyIndex(256, 1, QImage::Format_Indexed8);
    everyIndex.setColorTable(picture.colorTable());
    for (int index = 0; index < 256; ++index)
        everyIndex.scanLine(0)[index] = uchar(index);
    const QImage converted = everyIndex.convertToFormat(QImage::Format_RGB32);
    std::memcpy(palette.data(), converted.constScanLine(0), sizeof palette);
    return palette;
}

quint32 threeBytes(const uchar *at)
{
    return quint32(at[0]) | quint32(at[1]) << 8 | quint32(at[2]) << 16;
}

// Three bytes read as four, the fourth masked off: one load instead of three. The caller
// makes sure the fourth byte lies inside the picture.
quint32 threeBytesQuickly(const uchar *at)
{
    quint32 word;
    std::memcpy(&word, at, sizeof word);
    return qFromLittleEndian(word) & 0x00FFFFFFu;
}

// Where the bytes of a pixel lie in memory, in the order of the 32-bit pixel's bytes in memory
// (blue, green, red, fourth), and the fourth byte given to the 32-bit pixel (0: the source's own).
struct PixelLayout
{
    int size;
    std::array<int, 4> bytes;
    quint32 fourthByte;
};

std::optional<PixelLayout> shuffleLayout(QImage::Format format)
{
    switch (format) {
    case QImage::Format_RGB32:
        return PixelLayout {4, {0, 1, 2, 3}, 0};
    case QImage::Format_ARGB32: // (its colours as they stand, opaque, as Qt converts it to RGB32)
        return PixelLayout {4, {0, 1, 2, 3}, 0xFF000000u};
    case QImage::Format_BGR888:
        return PixelLayout {3, {0, 1, 2, 0}, 0xFF000000u};
    case QImage::Format_RGB888:
        return PixelLayout {3, {2, 1, 0, 0}, 0xFF000000u};
    default:
        return std::nullopt;
    }
}

#if defined(__x86_64__)
template <typename Group>
__attribute__((target("avx512f,avx512bw,avx512vbmi"))) void
shuffleRow(const uchar *row, const Group *groups, std::size_t count, quint32 fourthByte, quint32 *target)
{
    const __m512i fourth = _mm512_set1_epi32(int(fourthByte));
    for (std::size_t g = 0; g < count; ++g) {
        const __m512i bytes = _mm512_maskz_loadu_epi8(groups[g].bytes, row + groups[g].firstByte);
        const __m512i order = _mm512_loadu_si512(groups[g].order.data());
        // (The two-table shuffle with one table twice: the one-table form's header makes GCC 12 warn.)
        _mm512_storeu_si512(target + 16 * g, _mm512_or_si512(_mm512_permutex2var_epi8(bytes, order, bytes), fourth));
    }
}
#endif

} // namespace

RowStretcher::RowStretcher(const QImage &picture, int targetWidth, int targetHeight, InstructionSet set)
    : m_picture(convertedOnTheWay(picture.format()) ? picture
                                                    : allocatedOrThrow(picture.convertToFormat(QImage::Format_RGB32),
                                                                       picture.width(), picture.height()))
    , m_converted(!convertedOnTheWay(picture.format()))
    , m_targetHeight(targetHeight)
    , m_sourceColumn(targetWidth)
    , m_palette(paletteIn32Bits(m_picture))
{
    m_safeColumns = targetWidth;
    for (int x = 0; x < targetWidth; ++x) {
        m_sourceColumn[x] = sourceIndexUnderCentre(x, m_picture.width(), targetWidth);
        if (m_sourceColumn[x] == m_picture.width() - 1 && m_safeColumns == targetWidth)
            m_safeColumns = x;
    }

    const std::optional<PixelLayout> layout = shuffleLayout(m_picture.format());
    if (!layout || targetWidth % 16 != 0 || set != InstructionSet::Avx512Vbmi)
        return;
    m_fourthByte = layout->fourthByte;
    for (int x = 0; x < targetWidth; x += 16) {
        ShuffledGroup group;
        group.firstByte = layout->size * m_sourceColumn[x];
        const int byteCount = layout->size * (m_sourceColumn[x + 15] + 1) - group.firstByte;
        if (byteCount > 64) { // too far apart: the plain way throughout
            m_shuffledGroups.clear();
            return;
        }
        group.bytes = byteCount == 64 ? ~quint64(0) : (quint64(1) << byteCount) - 1;
        for (int k = 0; k < 16; ++k)
            for (int b = 0; b < 4; ++b)
                group.order[4 * k + b]
                    = quint8(layout->size * m_sourceColumn[x + k] - group.firstByte + layout->bytes[b]);
        m_shuffledGroups.push_back(group);
    }
}

int RowStretcher::sourceRowOf(int y) const
{
    return sourceIndexUnderCentre(y, m_picture.height(), m_targetHeight);
}

void RowStretcher::stretchRow(int sourceRow, quint32 *target) const
{
    const uchar *row = m_picture.constScanLine(sourceRow);
    const int width = int(m_sourceColumn.size());
    const int *column = m_sourceColumn.data();
#if defined(__x86_64__)
    if (!m_shuffledGroups.empty()) {
        shuffleRow(row, m_shuffledGroups.data(), m_shuffledGroups.size(), m_fourthByte, target);
        return;
    }
#endif
    switch (m_picture.format()) {
    case QImage::Format_RGB32:
        for (int x = 0; x < width; ++x)
            target[x] = reinterpret_cast<const quint32 *>(row)[column[x]];
        break;
    case QImage::Format_ARGB32: // PNGs with transparency: converted as Qt converts them, not copied first
        for (int x = 0; x < width; ++x)
            target[x] = 0xFF000000u | reinterpret_cast<const quint32 *>(row)[column[x]];
        break;
    case QImage::Format_BGR888: // what colour JPEGs decode to: blue, green, red in memory
        // Before the last column, the four bytes read for a pixel lie inside its row.
        for (int x = 0; x < m_safeColumns; ++x)
            target[x] = 0xFF000000u | threeBytesQuickly(row + 3 * column[x]);
        for (int x = m_safeColumns; x < width; ++x)
            target[x] = 0xFF000000u | threeBytes(row + 3 * column[x]);
        break;
    case QImage::Format_RGB888:
        for (int x = 0; x < width; ++x) {
            const uchar *rgb = row + 3 * column[x];
            target[x] = 0xFF000000u | quint32(rgb[0]) << 16 | quint32(rgb[1]) << 8 | rgb[2];
        }
        break;
    case QImage::Format_Indexed8: // greyscale JPEGs, and bitmaps with palettes
        for (int x = 0; x < width; ++x)
            target[x] = m_palette[row[column[x]]];
        break;
    default:
        Q_UNREACHABLE();
    }
}

namespace {

// The whole picture stretched onto the rectangle of target from column left on.
void stretchNearest(const QImage &picture, PixelRows target, int left, int width, InstructionSet set)
{
    const RowStretcher stretcher(picture, width, target.height, set);
    int previousSourceRow = -1;
    for (int y = 0; y < target.height; ++y) {
        const int sourceRow = stretcher.sourceRowOf(y);
        if (sourceRow == previousSourceRow) // an enlarged picture repeats rows: copy the one just made
            std::memcpy(target.row(y) + left, target.row(y - 1) + left, width * sizeof(quint32));
        else
            stretcher.stretchRow(sourceRow, target.row(y) + left);
        previousSourceRow = sourceRow;
    }
}

} // namespace

QImage stretchedCopy(const QImage &picture, int width, int height, InstructionSet set)
{
    if (picture.isNull())
        return {};
    QImage stretched = allocatedOrThrow(QImage(width, height, QImage::Format_RGB32), width, height);
    stretchNearest(picture, rowsOf(stretched), 0, width, set);
    return stretched;
}

QImage framedCopy(const QImage &picture, QSize size, const QRect &rect, quint32 around, InstructionSet set)
{
    QImage framed = allocatedOrThrow(QImage(size, QImage::Format_RGB32), size.width(), size.height());
    framed.fill(around);
    const QRect inside = rect.intersected(QRect(QPoint(0, 0), size));
    if (picture.isNull() || inside != rect || rect.isEmpty())
        return framed; // (a rectangle beyond the picture is the caller's fault: nothing is drawn)
    PixelRows rows = rowsOf(framed);
    rows.first = rows.row(rect.top());
    rows.height = rect.height();
    stretchNearest(picture, rows, rect.left(), rect.width(), set);
    return framed;
}
