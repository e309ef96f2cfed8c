// SPDX-License-Identifier: GPL-3.0-or-later
#include "pictures/bitmapdecoder.h"

#include "pictures/decodeguard.h"
#include "pictures/readguard.h"
#include "raster/failure.h"
#include "raster/picturesize.h"

#include <QBuffer>
#include <QImageReader>
#include <QtEndian>

#include <array>
#include <bit>

namespace {

[[noreturn]] void notValid()
{
    throw Failure(QStringLiteral("Bitmap image is not valid"));
}

// What the headers at the start of a BMP file say about its size and the layout of its
// pixels, read before Qt's reader is given the file.
struct BitmapHeader
{
    qint64 width = 0;
    qint64 height = 0;
    std::array<quint32, 3> colourMasks {}; // red, green, blue, where pixels are bit fields
};

BitmapHeader readHeader(QByteArrayView file)
{
    const auto *bytes = reinterpret_cast<const uchar *>(file.data());
    const auto has = [&](qsizetype length) { return file.size() >= length; };
    BitmapHeader header;
    if (!has(26))
        return header;
    const quint32 infoSize = qFromLittleEndian<quint32>(bytes + 14);
    if (infoSize == 12) { // the old OS/2 header: 16-bit sizes, palettes only
        header.width = qFromLittleEndian<quint16>(bytes + 18);
        header.height = qFromLittleEndian<quint16>(bytes + 20);
        return header;
    }
    header.width = qFromLittleEndian<qint32>(bytes + 18);
    header.height = qAbs(qint64(qFromLittleEndian<qint32>(bytes + 22))); // negative: stored top-down
    if (!has(34))
        return header;
    const quint16 bitsPerPixel = qFromLittleEndian<quint16>(bytes + 28);
    const quint32 compression = qFromLittleEndian<quint32>(bytes + 30);
    constexpr quint32 uncompressed = 0, bitFields = 3;
    if (compression == uncompressed && bitsPerPixel == 16)
        header.colourMasks = {0x7C00, 0x03E0, 0x001F};
    else if (compression == bitFields && (bitsPerPixel == 16 || bitsPerPixel == 32) && has(66))
        // after a 40-byte header, or inside the longer ones: at the same place either way
        header.colourMasks = {qFromLittleEndian<quint32>(bytes + 54), qFromLittleEndian<quint32>(bytes + 58),
                              qFromLittleEndian<quint32>(bytes + 62)};
    return header;
}

// The width of a colour field whose mask is one run of bits; 0 for any other mask.
int fieldWidth(quint32 mask)
{
    if (mask == 0)
        return 0;
    const quint32 run = mask >> std::countr_zero(mask);
    return (run & (run + 1)) == 0 ? std::popcount(run) : 0; // a run is 2^width - 1
}

// Qt's reader (up to Qt 6.4) widens a colour field of fewer than 8 bits by shifting it up, so
// that 5-bit white becomes 248, not 255. Each such channel is widened again here from its
// top bits, to the full range: v * 255 / (2^bits - 1), rounded. Channels Qt already widened
// fully come out unchanged, and so do fields of unusual masks, which are left as Qt reads them.
void widenNarrowChannels(QImage &picture, const std::array<quint32, 3> &masks)
{
    std::array<std::array<uchar, 256>, 3> widened;
    bool anyNarrow = false;
    for (int channel = 0; channel < 3; ++channel) {
        const int bits = fieldWidth(masks[channel]);
        const bool narrow = bits > 0 && bits < 8;
        anyNarrow |= narrow;
        for (int value = 0; value < 256; ++value) {
            if (!narrow) {
                widened[channel][value] = uchar(value);
                continue;
            }
            const int top = value >> (8 - bits);
            const int full = (1 << bits) - 1;
            widened[channel][value] = uchar((top * 255 + full / 2) / full);
        }
    }
    if (!anyNarrow || picture.depth() != 32)
        return;
    for (int y = 0; y < picture.height(); ++y) {
        auto *row = reinterpret_cast<QRgb *>(picture.scanLine(y));
        for (int x = 0; x < picture.width(); ++x)
            row[x] = qRgba(widened[0][qRed(row[x])], widened[1][qGreen(row[x])], widened[2][qBlue(row[x])],
                           qAlpha(row[x]));
    }
}

} // namespace

QImage decodeBitmap(QIODevice &file, LoadProgress *progress)
{
    const QByteArray start = file.peek(66);
    if (start.isEmpty())
        return {};
    if (!start.startsWith("BM"))
        notValid();
    const BitmapHeader header = readHeader(start);
    checkPictureSize(header.width, header.height);
    // Qt's reader scales a colour field of more than eight bits to nothing, so such a picture
    // would come out black: refused rather than shown wrong.
    for (quint32 mask : header.colourMasks)
        if (std::popcount(mask) > 8)
            notValid();

    // Read through the guard: a cancel stops the reader at its next row, and so does a file that
    // reads more than its picture can hold (it cannot, but the reader is not ours to trust).
    DecodeGuard guard(progress);
    const QString name = QStringLiteral("BMP");
    if (header.width > 0 && header.height > 0)
        guard.setBudget(budgetFor(header.width, header.height, 4),
                        tooLargeForItsPicture(name, QSize(int(header.width), int(header.height))));
    else
        guard.setBudget(ReadGuard::headerBudget, tooLargeForItsPicture(name, {}));
    ReadGuard guardedFile(file, guard);
    QImageReader reader(&guardedFile, "bmp");
    reader.setDecideFormatFromContent(false);
    reader.setAllocationLimit(readerAllocationLimitMB);

    // Qt's reader leaves the pixels alone that a file cut short, or run-length data that ends
    // early or skips pixels, never gives, and reports success. So the picture is made here, of
    // the size and form the reader will make, and filled beforehand: what the file does not
    // give is the palette's first colour, or black. The reader then writes into it.
    QImage picture;
    const QImage::Format format = reader.imageFormat();
    if (format != QImage::Format_Invalid && header.width > 0 && header.height > 0) {
        picture = allocatedOrThrow(QImage(int(header.width), int(header.height), format), int(header.width),
                                   int(header.height));
        clearRows(picture, guard);
    }
    const uchar *filled = picture.constBits();
    const bool read = reader.read(&picture);
    if (guard.stopped()) // (Qt's reader takes a read that fails for a file that ends early)
        throw guard.failure();
    if (!read || picture.constBits() != filled)
        notValid(); // (a picture the reader made anew may hold what was in memory before)
    widenNarrowChannels(picture, header.colourMasks);
    return picture;
}

QImage decodeBitmap(QByteArrayView file)
{
    QByteArray bytes = QByteArray::fromRawData(file.data(), file.size());
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    return decodeBitmap(buffer);
}
