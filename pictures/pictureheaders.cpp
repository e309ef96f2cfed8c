// SPDX-License-Identifier: GPL-3.0-or-later
#include "pictures/pictureheaders.h"

#include <QIODevice>
#include <QtEndian>

#include <algorithm>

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

// TIFF: the first directory's size, samples and compression.
PictureHeader tiffHeader(QIODevice &file, qint64 start)
{
    const QByteArray head = readAt(file, start, 8);
    if (head.size() < 8 || !(head.startsWith("II*\0") || head.startsWith(QByteArray("MM\0*", 4))))
        return {};
    const bool little = head[0] == 'I';
    const auto number = [little](const QByteArray &bytes, int at, int width) -> quint32 {
        if (at + width > bytes.size())
            return 0;
        const char *p = bytes.constData() + at;
        if (width == 2)
            return little ? qFromLittleEndian<quint16>(p) : qFromBigEndian<quint16>(p);
        return little ? qFromLittleEndian<quint32>(p) : qFromBigEndian<quint32>(p);
    };
    const qint64 directory = start + number(head, 4, 4);
    const int entries = int(std::min<quint32>(number(readAt(file, directory, 2), 0, 2), 1024));
    const QByteArray fields = readAt(file, directory + 2, 12 * qint64(entries));
    quint32 width = 0, height = 0, bitsPerSample = 1, samplesPerPixel = 1, sampleFormat = 1, compression = 1;
    for (int k = 0; k < entries && 12 * (k + 1) <= fields.size(); ++k) {
        const int at = 12 * k;
        const quint32 tag = number(fields, at, 2), type = number(fields, at + 2, 2), count = number(fields, at + 4, 4);
        // A value of type SHORT (3) or LONG (4); the first of several SHORTs beyond four bytes
        // lies where the field points (all samples of a picture have the same depth here).
        const int width16 = type == 3 ? 2 : 4;
        quint32 value = number(fields, at + 8, width16);
        if (type == 3 && count > 2)
            value = number(readAt(file, start + number(fields, at + 8, 4), 2), 0, 2);
        switch (tag) {
        case 256: width = value; break;
        case 257: height = value; break;
        case 258: bitsPerSample = value; break;
        case 259: compression = value; break;
        case 277: samplesPerPixel = value; break;
        case 339: sampleFormat = value; break;
        }
    }
    PictureHeader header {QSize(int(std::min<quint32>(width, INT_MAX)), int(std::min<quint32>(height, INT_MAX))),
                          int(std::clamp<quint32>(samplesPerPixel * bitsPerSample / 8, 1, 16)), {}};
    if (sampleFormat == 3)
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
