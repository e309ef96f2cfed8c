// SPDX-License-Identifier: GPL-3.0-or-later
#include "pictures/pictureheaders.h"

#include <QIODevice>
#include <QList>
#include <QSet>
#include <QtEndian>

#include <algorithm>
#include <climits>
#include <cstdint>

namespace {

// The bytes at offset, at most length of them (fewer where the file ends).
QByteArray readAt(QIODevice &file, qint64 offset, qint64 length)
{
    if (offset < 0 || !file.seek(offset))
        return {};
    return file.read(length);
}

// A GIF sub-block's length byte; 0 (the end) where the file ends.
quint8 lengthAt(QIODevice &file, qint64 at)
{
    const QByteArray byte = readAt(file, at, 1);
    return byte.isEmpty() ? 0 : quint8(byte[0]);
}

quint32 little16(const QByteArray &bytes, int at)
{
    return qFromLittleEndian<quint16>(bytes.constData() + at);
}

quint32 little24(const QByteArray &bytes, int at)
{
    return little16(bytes, at) | quint32(quint8(bytes[at + 2])) << 16;
}

// GIF: the logical screen (bytes 6 to 9), which Qt's plugin allocates, and the first frame
// with its place on the screen, which it allocates where the screen is empty; the larger of the
// two counts. Qt's plugin reads any bytes it is given as a GIF, so a file without the signature
// is refused here: its "screen" would be any two numbers.
PictureHeader gifHeader(QIODevice &file, qint64 start)
{
    const QByteArray head = readAt(file, start, 13);
    if (!(head.startsWith("GIF87a") || head.startsWith("GIF89a")))
        return {{}, 1, QStringLiteral("GIF image is not valid (it does not begin with GIF87a or GIF89a)")};
    if (head.size() < 13)
        return {};
    QSize size(int(little16(head, 6)), int(little16(head, 8)));
    // On to the first image descriptor, past the global colour table and any extensions.
    // (A frame behind more than 16 MB of extensions is never reached: the plugin's reading
    // budget, by the screen, ends there too.)
    qint64 at = start + 13;
    if (quint8(head[10]) & 0x80)
        at += 3 << ((quint8(head[10]) & 7) + 1);
    for (int subBlocks = 0; subBlocks < 65536;) {
        const QByteArray introducer = readAt(file, at, 10);
        if (introducer.isEmpty())
            break;
        if (introducer[0] == 0x2C) { // an image descriptor: left, top, width, height
            if (introducer.size() == 10)
                size = size.expandedTo(QSize(int(little16(introducer, 1) + little16(introducer, 5)),
                                             int(little16(introducer, 3) + little16(introducer, 7))));
            break;
        }
        if (introducer[0] != 0x21 || introducer.size() < 3) // not an extension: nothing more to learn
            break;
        at += 2; // the introducer and the label, then sub-blocks until an empty one
        for (quint8 length; (length = lengthAt(file, at)) != 0 && subBlocks < 65536; at += 1 + length, ++subBlocks)
            ;
        at += 1;
    }
    return {size, 1, {}};
}

// WebP: the canvas of an extended file (VP8X), or the frame of a simple lossy (VP8) or
// lossless (VP8L) one.
PictureHeader webpHeader(QIODevice &file, qint64 start)
{
    const QByteArray head = readAt(file, start, 30);
    if (head.size() < 30 || !head.startsWith("RIFF") || head.mid(8, 4) != "WEBP")
        return {};
    const QByteArray chunk = head.mid(12, 4);
    QSize size;
    if (chunk == "VP8X")
        size = QSize(int(little24(head, 24)) + 1, int(little24(head, 27)) + 1);
    else if (chunk == "VP8 ")
        size = QSize(int(little16(head, 26) & 0x3FFF), int(little16(head, 28) & 0x3FFF));
    else if (chunk == "VP8L" && quint8(head[20]) == 0x2F) {
        const quint32 bits = qFromLittleEndian<quint32>(head.constData() + 21);
        size = QSize(int(bits & 0x3FFF) + 1, int((bits >> 14) & 0x3FFF) + 1);
    }
    return {size, 4, {}};
}

// TIFF, and BigTIFF: the first directory's size, samples and compression, each field read as
// libtiff reads it, so that no way of writing it escapes the checks: a whole number of any
// integer type (BYTE, SHORT, LONG, LONG8, signed or not), inline where it fits and else where the
// field points; a tag given twice counts the first time, as libtiff ignores later ones; and of a
// value per sample the largest depth, and a float where any sample is one.
PictureHeader tiffHeader(QIODevice &file, qint64 start)
{
    const QByteArray head = readAt(file, start, 16);
    if (head.size() < 8 || !(head.startsWith("II") || head.startsWith("MM")))
        return {};
    const bool little = head[0] == 'I';
    // The unsigned number of width bytes at at, 0 beyond the bytes.
    const auto number = [little](const QByteArray &bytes, qint64 at, int width) -> quint64 {
        if (at < 0 || at + width > bytes.size())
            return 0;
        quint64 value = 0;
        for (int k = 0; k < width; ++k) {
            const quint64 byte = quint8(bytes[at + (little ? width - 1 - k : k)]);
            value = value << 8 | byte;
        }
        return value;
    };
    const quint64 version = number(head, 2, 2);
    const bool big = version == 43;
    if (version != 42 && !(big && head.size() == 16 && number(head, 4, 2) == 8))
        return {};
    const int offsetWidth = big ? 8 : 4, entryWidth = big ? 20 : 12, countWidth = big ? 8 : 2;
    const qint64 directory = start + qint64(std::min<quint64>(number(head, big ? 8 : 4, offsetWidth), INT64_MAX / 2));
    const int entries = int(std::min<quint64>(number(readAt(file, directory, countWidth), 0, countWidth), 1024));
    const QByteArray fields = readAt(file, directory + countWidth, qint64(entryWidth) * entries);

    // The values of a field of an integer type, as many as a picture's samples can need; none
    // of another type.
    const auto valuesAt = [&](qint64 at) {
        const quint64 type = number(fields, at + 2, 2), count = number(fields, at + 4, offsetWidth);
        const int width = type == 1 || type == 6 ? 1 : type == 3 || type == 8 ? 2 : type == 4 || type == 9 ? 4
                        : type == 16 || type == 17 ? 8 : 0;
        QList<quint64> values;
        if (width == 0 || count == 0)
            return values;
        const int taken = int(std::min<quint64>(count, 64));
        const qint64 valueAt = at + 4 + offsetWidth;
        const QByteArray bytes = count * width <= quint64(offsetWidth)
            ? fields.mid(valueAt, offsetWidth)
            : readAt(file, start + qint64(std::min<quint64>(number(fields, valueAt, offsetWidth), INT64_MAX / 2)),
                     qint64(taken) * width);
        for (int k = 0; k < taken && (k + 1) * width <= bytes.size(); ++k)
            values << number(bytes, qint64(k) * width, width);
        return values;
    };
    const auto clamped = [](quint64 value) { return quint32(std::min<quint64>(value, UINT32_MAX)); };
    quint32 width = 0, height = 0, bitsPerSample = 1, samplesPerPixel = 1, compression = 1;
    bool floats = false;
    QSet<quint64> seen;
    for (int k = 0; k < entries && qint64(entryWidth) * (k + 1) <= fields.size(); ++k) {
        const qint64 at = qint64(entryWidth) * k;
        const quint64 tag = number(fields, at, 2);
        const QList<quint64> values = valuesAt(at);
        if (values.isEmpty() || seen.contains(tag))
            continue;
        seen.insert(tag);
        switch (tag) {
        case 256: width = clamped(values[0]); break;
        case 257: height = clamped(values[0]); break;
        case 258: bitsPerSample = clamped(*std::max_element(values.begin(), values.end())); break;
        case 259: compression = clamped(values[0]); break;
        case 277: samplesPerPixel = clamped(values[0]); break;
        case 339: floats = values.contains(3) || values.contains(6); break; // IEEE floats, complex or not
        }
    }
    PictureHeader header {QSize(int(std::min<quint32>(width, INT_MAX)), int(std::min<quint32>(height, INT_MAX))),
                          int(std::clamp<quint64>(quint64(samplesPerPixel) * bitsPerSample / 8, 1, 16)), {}};
    if (floats)
        header.refusal = QStringLiteral("TIFF file uses %1-bit float samples, which are not supported").arg(bitsPerSample);
    else if (compression == 6 || compression == 7)
        header.refusal = QStringLiteral("TIFF file uses JPEG compression, which is not supported");
    return header;
}

} // namespace

PictureHeader readPictureHeader(QIODevice &file, const QByteArray &format)
{
    const qint64 start = file.pos();
    PictureHeader header;
    if (format == "gif")
        header = gifHeader(file, start);
    else if (format == "webp")
        header = webpHeader(file, start);
    else if (format == "tiff")
        header = tiffHeader(file, start);
    file.seek(start);
    return header;
}
