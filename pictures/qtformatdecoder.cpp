// SPDX-License-Identifier: GPL-3.0-or-later
#include "pictures/qtformatdecoder.h"

#include "pictures/decodeguard.h"
#include "pictures/pictureheaders.h"
#include "pictures/readguard.h"
#include "raster/failure.h"
#include "raster/picturesize.h"

#include <QBuffer>
#include <QImageReader>
#include <QtEndian>

#include <algorithm>
#include <cstring>

namespace {

// A WebP file's picture as a still WebP file of its own, and of an animation where that lies on
// its canvas (see webpPicture).
struct WebpPicture
{
    QByteArray still; // empty where the guard stopped
    QSize canvas;     // of an animation; empty for a still
    QPoint frameAt;
};

quint32 littleEndian24(const char *bytes)
{
    return quint32(quint8(bytes[0])) | quint32(quint8(bytes[1])) << 8 | quint32(quint8(bytes[2])) << 16;
}

QByteArray webpChunk(const QByteArray &type, const QByteArray &data)
{
    QByteArray chunk = type + QByteArray(4, '\0') + data;
    qToLittleEndian(quint32(data.size()), chunk.data() + 4);
    if (data.size() % 2 == 1)
        chunk += '\0';
    return chunk;
}

// A still WebP file of the given chunks: with alpha beside lossy data (lossyAlpha), an extended
// header of its size says so.
QByteArray stillWebp(const QByteArray &chunks, bool lossyAlpha, QSize size)
{
    QByteArray header;
    if (lossyAlpha) {
        QByteArray extended(11, '\0'); // (ten bytes; each size is 24 bits, written as 32)
        extended[0] = char(0x10);      // alpha
        qToLittleEndian(quint32(size.width() - 1), extended.data() + 4);
        qToLittleEndian(quint32(size.height() - 1), extended.data() + 7);
        extended.truncate(10);
        header = webpChunk("VP8X", extended);
    }
    QByteArray file = QByteArray("RIFF") + QByteArray(4, '\0') + "WEBP" + header + chunks;
    qToLittleEndian(quint32(file.size() - 8), file.data() + 4);
    return file;
}

// The picture of a WebP file, read through the guard, as a still WebP file of its own: Qt's
// plugin reads a file whole before it looks at it, so what it is given is what the picture
// needs, never what pads it. Kept: the extended header (its flags for what is left out
// cleared), alpha and the lossy or lossless data; of an animation, its first frame, the one
// shown, made a still of its own, with where it lies on the animation's canvas (Qt's plugin
// draws it on a canvas of its own, beside the picture it is given to fill: the canvas twice).
// Left out, unread: colour profiles, Exif, XMP, further frames, unknown chunks and whatever
// follows the file's RIFF size. Each chunk's header counts as 64 bytes of work, so that
// millions of empty chunks end too.
WebpPicture webpPicture(ReadGuard &file, DecodeGuard &guard)
{
    const QByteArray head = file.read(12);
    if (head.size() < 12 || !head.startsWith("RIFF") || head.mid(8, 4) != "WEBP")
        return {head, {}, {}}; // (the plugin then names what is wrong)
    const qint64 start = file.pos() - 12;
    const qint64 end = start + 8 + qFromLittleEndian<quint32>(head.constData() + 4);
    WebpPicture picture;
    QByteArray kept;
    while (file.pos() + 8 <= end) {
        guard.count(56);
        const QByteArray chunk = file.read(8);
        if (chunk.size() < 8 || !guard.mayGoOn())
            break;
        const QByteArray type = chunk.left(4);
        const qint64 length = qFromLittleEndian<quint32>(chunk.constData() + 4);
        const qint64 padded = length + (length & 1); // (a chunk of odd length is padded to even)
        const bool needed = type == "VP8X" || type == "ALPH" || type == "VP8 " || type == "VP8L" || type == "ANMF";
        if (!needed) {
            if (!file.seek(file.pos() + padded))
                break;
            continue;
        }
        if (!guard.mayGoOn(double(padded))) // (before a buffer of its size is made)
            break;
        QByteArray data = file.read(padded);
        if (data.size() < padded) {
            kept += chunk + data; // (the plugin then says it is cut short)
            break;
        }
        if (type == "VP8X") {
            if (data.size() >= 10 && (quint8(data[0]) & 0x02) != 0) // an animation: its canvas
                picture.canvas = QSize(int(littleEndian24(data.constData() + 4)) + 1,
                                       int(littleEndian24(data.constData() + 7)) + 1);
            if (!data.isEmpty()) // no colour profile (0x20), Exif (0x08), XMP (0x04), animation (0x02)
                data[0] = char(quint8(data[0]) & ~0x2E);
            kept += chunk + data;
            continue;
        }
        if (type != "ANMF") {
            kept += chunk + data;
            continue;
        }
        // The first frame: where it lies, its size, and the chunks of its picture.
        if (data.size() < 16)
            break;
        picture.frameAt = QPoint(2 * int(littleEndian24(data.constData())), 2 * int(littleEndian24(data.constData() + 3)));
        const QSize frame(int(littleEndian24(data.constData() + 6)) + 1, int(littleEndian24(data.constData() + 9)) + 1);
        QByteArray frameChunks;
        bool alpha = false, lossy = false;
        for (qsizetype at = 16; at + 8 <= data.size();) {
            const QByteArray inner = data.mid(at, 4);
            const qsizetype innerLength = qFromLittleEndian<quint32>(data.constData() + at + 4);
            const qsizetype innerPadded = std::min(innerLength + (innerLength & 1), data.size() - at - 8);
            alpha |= inner == "ALPH";
            lossy |= inner == "VP8 ";
            if (inner == "ALPH" || inner == "VP8 " || inner == "VP8L")
                frameChunks += data.mid(at, 8 + innerPadded);
            at += 8 + innerPadded;
        }
        picture.still = stillWebp(frameChunks, alpha && lossy, frame);
        return guard.stopped() ? WebpPicture {} : picture;
    }
    if (guard.stopped())
        return {};
    picture.canvas = {}; // (an animation without a frame is read as the plugin reads it)
    picture.still = stillWebp(kept, false, {});
    return picture;
}

// An animation's first frame where it lies on its canvas, which is transparent elsewhere (as
// it starts), the frame's pixels as they stand: the first frame is drawn on nothing.
QImage onItsCanvas(const QImage &frame, QPoint at, QSize canvasSize, DecodeGuard &guard)
{
    QImage canvas = allocatedOrThrow(QImage(canvasSize, QImage::Format_ARGB32), canvasSize.width(), canvasSize.height());
    clearRows(canvas, guard);
    // (32-bit RGB is ARGB of opaque pixels already: converted, the frame would be held twice)
    const bool argb = frame.format() == QImage::Format_ARGB32 || frame.format() == QImage::Format_RGB32;
    const QImage pixels = argb ? frame : frame.convertToFormat(QImage::Format_ARGB32);
    const QRect shown = QRect(at, pixels.size()) & canvas.rect();
    for (int y = shown.top(); y <= shown.bottom(); ++y)
        std::memcpy(canvas.scanLine(y) + 4 * shown.left(), pixels.constScanLine(y - at.y()) + 4 * (shown.left() - at.x()),
                    std::size_t(4 * shown.width()));
    return canvas;
}

} // namespace

QImage decodeWithQt(QIODevice &file, const QByteArray &format, LoadProgress *progress, int reduceTowards,
                    QSize *fullSize)
{
    const QString name = QString::fromLatin1(format).toUpper();
    const auto notValid = [&](const QString &reason) {
        return Failure(QStringLiteral("%1 image is not valid (%2)").arg(name, reason));
    };
    const PictureHeader header = readPictureHeader(file, format);
    if (!header.refusal.isEmpty())
        throw Failure(header.refusal);
    if (!header.size.isEmpty())
        checkPictureSize(header.size.width(), header.size.height());
    DecodeGuard guard(progress);
    qint64 budget = header.size.isEmpty() ? ReadGuard::headerBudget
                                          : budgetFor(header.size.width(), header.size.height(), header.bytesPerPixel);
    // Qt's GIF plugin reads a file in small pieces and decodes only the first frame's data: a
    // GIF's later frames (an animation of 100) and whatever pads it cost reading, never memory.
    // So a GIF may be read whole, once and a little (the file is at most a gigabyte).
    if (format == "gif")
        budget = std::max(budget, 2 * file.size());
    guard.setBudget(double(budget), tooLargeForItsPicture(name, header.size));
    ReadGuard guardedFile(file, guard);
    WebpPicture webp;
    QBuffer still(&webp.still);
    if (format == "webp") {
        webp = webpPicture(guardedFile, guard);
        if (guard.stopped())
            throw guard.failure();
        still.open(QIODevice::ReadOnly);
    }
    QImageReader reader(format == "webp" ? static_cast<QIODevice *>(&still) : &guardedFile, format);
    reader.setDecideFormatFromContent(false);
    reader.setAllocationLimit(readerAllocationLimitMB);
    reader.setAutoTransform(true);
    const QSize size = reader.size();
    if (guard.stopped())
        throw guard.failure();
    if (!size.isValid() || size.isEmpty())
        throw notValid(reader.canRead() ? QStringLiteral("no size in its header") : reader.errorString());
    checkPictureSize(size.width(), size.height());
    const bool onACanvas = !webp.canvas.isEmpty();
    if (onACanvas) {
        checkPictureSize(webp.canvas.width(), webp.canvas.height());
        // The frame and the canvas are held together where they differ.
        const qint64 frame = 4ll * size.width() * size.height();
        const qint64 canvas = 4ll * webp.canvas.width() * webp.canvas.height();
        if (size != webp.canvas && frame > 300ll << 20)
            throw Failure(QStringLiteral("WEBP file needs too much memory to decode (%1 MB for its %2 x %3 pixels)")
                              .arg((frame + canvas + (1 << 19)) >> 20)
                              .arg(webp.canvas.width())
                              .arg(webp.canvas.height()));
    }
    if (fullSize)
        *fullSize = onACanvas ? webp.canvas : size;
    if (reduceTowards > 0 && std::max(size.width(), size.height()) > reduceTowards
        && reader.supportsOption(QImageIOHandler::ScaledSize)) {
        const QSize reduced = size.scaled(reduceTowards, reduceTowards, Qt::KeepAspectRatioByExpanding);
        reader.setScaledSize(reduced.boundedTo(size));
        return reader.read(); // (of an animation, its first frame alone)
    }

    // Made here, of the size and form the reader will make, and filled beforehand: where a
    // plugin stops early and leaves pixels alone, they are black, not whatever was in memory.
    // (Qt's GIF plugin names no form and decodes into a picture of its own, which it clears.)
    QImage picture;
    const QImage::Format form = reader.imageFormat();
    if (form != QImage::Format_Invalid) {
        picture = allocatedOrThrow(QImage(size, form), size.width(), size.height());
        clearRows(picture, guard);
    }
    if (!reader.read(&picture)) {
        if (guard.stopped())
            throw guard.failure();
        throw notValid(reader.errorString());
    }
    if (!onACanvas || (webp.frameAt.isNull() && size == webp.canvas))
        return picture;
    return onItsCanvas(picture, webp.frameAt, webp.canvas, guard);
}
