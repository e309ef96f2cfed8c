// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QtEndian>

#include <algorithm>
#include <functional>

#include <zlib.h>

// Picture files written by hand, byte for byte, to test what a decoder makes of files built to
// hurt it: PNG chunks and zlib streams, TIFF directories, GIF screens, WebP chunks.
namespace hostile {

inline QByteArray bigEndian32(quint32 value)
{
    QByteArray bytes(4, '\0');
    qToBigEndian(value, bytes.data());
    return bytes;
}

inline QByteArray littleEndian16(quint16 value)
{
    QByteArray bytes(2, '\0');
    qToLittleEndian(value, bytes.data());
    return bytes;
}

inline QByteArray littleEndian32(quint32 value)
{
    QByteArray bytes(4, '\0');
    qToLittleEndian(value, bytes.data());
    return bytes;
}

// A PNG chunk: its length, type, data and checksum.
inline QByteArray pngChunk(const char *type, const QByteArray &data)
{
    const QByteArray typed = QByteArray(type, 4) + data;
    return bigEndian32(quint32(data.size())) + typed
        + bigEndian32(quint32(crc32(0, reinterpret_cast<const Bytef *>(typed.constData()), uInt(typed.size()))));
}

// IHDR: colour type 0 grey, 2 RGB, 3 palette, 4 grey and alpha, 6 RGBA.
inline QByteArray pngHeader(int width, int height, int depth, int colourType, bool interlaced = false)
{
    return pngChunk("IHDR", bigEndian32(quint32(width)) + bigEndian32(quint32(height)) + char(depth) + char(colourType)
                                + '\0' + '\0' + char(interlaced ? 1 : 0));
}

inline QByteArray pngFile(const QList<QByteArray> &chunks)
{
    QByteArray file("\x89PNG\r\n\x1a\n", 8);
    for (const QByteArray &chunk : chunks)
        file += chunk;
    return file + pngChunk("IEND", {});
}

// A zlib stream made in pieces: each piece compressed on its own after a full flush, so that
// a piece can be repeated and the stream stays one that inflates (but for its final checksum).
class ZlibPieces
{
public:
    ZlibPieces()
    {
        m_stream.zalloc = nullptr;
        m_stream.zfree = nullptr;
        deflateInit(&m_stream, 1); // (higher levels crawl through long runs of one byte)
    }
    ~ZlibPieces() { deflateEnd(&m_stream); }

    QByteArray piece(const QByteArray &data, int flush = Z_FULL_FLUSH)
    {
        QByteArray out;
        m_stream.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(data.constData()));
        m_stream.avail_in = uInt(data.size());
        char buffer[1 << 16];
        do {
            m_stream.next_out = reinterpret_cast<Bytef *>(buffer);
            m_stream.avail_out = sizeof buffer;
            if (deflate(&m_stream, flush) == Z_STREAM_ERROR)
                qFatal("deflate after the stream's end");
            out.append(buffer, qsizetype(sizeof buffer - m_stream.avail_out));
        } while (m_stream.avail_out == 0 || m_stream.avail_in > 0);
        return out;
    }
    QByteArray finish() { return piece({}, Z_FINISH); }

private:
    z_stream m_stream {};
};

inline QByteArray zlibCompressed(const QByteArray &data)
{
    ZlibPieces pieces;
    const QByteArray compressed = pieces.piece(data, Z_NO_FLUSH);
    return compressed + pieces.finish();
}

// The rows of a picture as PNG stores them: each after a filter byte of 0 (none).
inline QByteArray pngRows(int width, int height, int bytesPerPixel, const std::function<char(int x, int y, int k)> &byte)
{
    QByteArray rows;
    for (int y = 0; y < height; ++y) {
        rows += '\0';
        for (int x = 0; x < width; ++x)
            for (int k = 0; k < bytesPerPixel; ++k)
                rows += byte(x, y, k);
    }
    return rows;
}

// A TIFF of one strip, its directory's fields given as (tag, type, value, count): type 1 (BYTE),
// 3 (SHORT), 4 (LONG) or 16 (LONG8, BigTIFF's), the value repeated count times, inline where it
// fits and else behind the directory, where the field points. The strip follows. big writes a
// BigTIFF: 8-byte offsets and counts, and 20-byte fields.
struct TiffField
{
    quint16 tag;
    quint16 type;
    quint32 value;
    quint32 count = 1;
};

inline QByteArray tiffFile(QList<TiffField> fields, const QByteArray &strip, bool big = false)
{
    const auto number = [](quint64 value, int size) {
        QByteArray bytes(size, '\0');
        for (int k = 0; k < size; ++k)
            bytes[k] = char(value >> (8 * k));
        return bytes;
    };
    const auto sizeOf = [](quint16 type) { return type == 1 ? 1 : type == 3 ? 2 : type == 16 ? 8 : 4; };
    const int offsetSize = big ? 8 : 4, entrySize = big ? 20 : 12, headerSize = big ? 16 : 8;
    fields << TiffField {273, 4, 0} << TiffField {279, 4, quint32(strip.size())};
    std::stable_sort(fields.begin(), fields.end(), [](const TiffField &a, const TiffField &b) { return a.tag < b.tag; });
    const qint64 directoryEnd = headerSize + (big ? 8 : 2) + entrySize * qint64(fields.size()) + offsetSize;
    QByteArray behind; // the values that do not fit their fields
    QByteArray entries;
    qint64 stripAt = directoryEnd;
    for (const TiffField &field : std::as_const(fields))
        if (qint64(field.count) * sizeOf(field.type) > offsetSize)
            stripAt += qint64(field.count) * sizeOf(field.type);
    for (const TiffField &field : std::as_const(fields)) {
        QByteArray values;
        for (quint32 k = 0; k < field.count; ++k)
            values += number(field.tag == 273 ? quint64(stripAt) : field.value, sizeOf(field.type));
        entries += number(field.tag, 2) + number(field.type, 2) + number(field.count, offsetSize);
        if (values.size() <= offsetSize) {
            entries += values + QByteArray(offsetSize - values.size(), '\0');
        } else {
            entries += number(quint64(directoryEnd + behind.size()), offsetSize);
            behind += values;
        }
    }
    const QByteArray header = big ? QByteArray("II+\0\x08\0\0\0", 8) + number(16, 8) : QByteArray("II*\0", 4) + number(8, 4);
    return header + number(quint64(fields.size()), big ? 8 : 2) + entries + number(0, offsetSize) + behind + strip;
}

// A GIF image (its descriptor and data) of width x height 8-bit palette indices, coded as LZW
// at its worst: each pixel a code of its own, 9 bits, a clear code before every 250 so that the
// codes never grow (some 1.13 bytes a pixel, what noise costs a real encoder).
inline QByteArray gifFrame(int width, int height, const std::function<quint8(int x, int y)> &index)
{
    QByteArray data;
    quint32 bits = 0;
    int held = 0;
    const auto put = [&](quint32 code) {
        bits |= code << held;
        for (held += 9; held >= 8; held -= 8, bits >>= 8)
            data += char(bits & 0xFF);
    };
    int sinceClear = 250;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            if (sinceClear == 250) {
                put(256);
                sinceClear = 0;
            }
            put(index(x, y));
            ++sinceClear;
        }
    put(257);
    if (held > 0)
        data += char(bits & 0xFF);
    QByteArray frame = ',' + littleEndian16(0) + littleEndian16(0) + littleEndian16(quint16(width))
        + littleEndian16(quint16(height)) + '\0' + char(8);
    for (qsizetype at = 0; at < data.size(); at += 255)
        frame += char(std::min<qsizetype>(255, data.size() - at)) + data.mid(at, 255);
    return frame + '\0';
}

// A GIF of the frames given, on a screen of width x height with a palette of 256 greys.
inline QByteArray gifFile(int width, int height, const QList<QByteArray> &frames)
{
    QByteArray file = QByteArray("GIF89a") + littleEndian16(quint16(width)) + littleEndian16(quint16(height))
        + char(0xF7) + '\0' + '\0';
    for (int k = 0; k < 256; ++k)
        file += QByteArray(3, char(k));
    for (const QByteArray &frame : frames)
        file += QByteArray::fromHex("21f9040000000000") + frame;
    return file + ';';
}

// An animated WebP file on a canvas of canvasSize whose first frame is a still WebP file's
// picture (its chunks after the RIFF header) of frameSize, placed at `at` (even coordinates, as
// the format stores their halves).
inline QByteArray webpAnimation(QSize canvasSize, QPoint at, QSize frameSize, const QByteArray &still)
{
    const auto chunk = [](const char *type, const QByteArray &data) {
        return QByteArray(type, 4) + littleEndian32(quint32(data.size())) + data + QByteArray(data.size() & 1, '\0');
    };
    const auto threeBytes = [](int value) { return littleEndian32(quint32(value)).left(3); };
    QByteArray frameChunks = still.mid(12);
    if (frameChunks.startsWith("VP8X")) // (a frame holds no header of its own)
        frameChunks = frameChunks.mid(18);
    const QByteArray frame = chunk("ANMF", threeBytes(at.x() / 2) + threeBytes(at.y() / 2) + threeBytes(frameSize.width() - 1)
                                               + threeBytes(frameSize.height() - 1) + threeBytes(100) + '\0' + frameChunks);
    const QByteArray body = chunk("VP8X", QByteArray::fromHex("12000000") + threeBytes(canvasSize.width() - 1)
                                              + threeBytes(canvasSize.height() - 1))
        + chunk("ANIM", QByteArray(6, '\0')) + frame;
    return QByteArray("RIFF") + littleEndian32(quint32(4 + body.size())) + "WEBP" + body;
}

} // namespace hostile
