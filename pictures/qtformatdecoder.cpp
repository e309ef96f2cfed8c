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

namespace {

// The chunks of a WebP file that make its picture, read through the guard, as a WebP file of
// their own: Qt's plugin reads a file whole before it looks at it, so what it is given is what
// the picture needs, never what pads it. Kept: the extended header (its flags for what is left
// out cleared), alpha, the lossy or lossless data, and of an animation its header and first
// frame, the one shown; left out, unread: colour profiles, Exif, XMP, further frames, unknown
// chunks and whatever follows the file's RIFF size. Each chunk's header counts as 64 bytes of
// work, so that millions of empty chunks end too. Empty where the guard stopped.
QByteArray webpChunksOfThePicture(ReadGuard &file, DecodeGuard &guard)
{
    const QByteArray head = file.read(12);
    if (head.size() < 12 || !head.startsWith("RIFF") || head.mid(8, 4) != "WEBP")
        return head; // (the plugin then names what is wrong)
    const qint64 start = file.pos() - 12;
    const qint64 end = start + 8 + qFromLittleEndian<quint32>(head.constData() + 4);
    QByteArray kept;
    bool firstFrameKept = false;
    while (file.pos() + 8 <= end) {
        guard.count(56);
        const QByteArray chunk = file.read(8);
        if (chunk.size() < 8 || !guard.mayGoOn())
            break;
        const QByteArray type = chunk.left(4);
        const qint64 length = qFromLittleEndian<quint32>(chunk.constData() + 4);
        const qint64 padded = length + (length & 1); // (a chunk of odd length is padded to even)
        const bool frame = type == "ANMF";
        const bool needed = type == "VP8X" || type == "ALPH" || type == "VP8 " || type == "VP8L" || type == "ANIM"
            || (frame && !firstFrameKept);
        if (!needed) {
            if (!file.seek(file.pos() + padded))
                break;
            continue;
        }
        firstFrameKept |= frame;
        if (!guard.mayGoOn(double(padded))) // (before a buffer of its size is made)
            break;
        QByteArray data = file.read(padded);
        if (type == "VP8X" && !data.isEmpty())
            data[0] = char(quint8(data[0]) & ~0x2C); // no colour profile (0x20), Exif (0x08), XMP (0x04)
        kept += chunk + data;
        if (data.size() < padded)
            break;
    }
    if (guard.stopped())
        return {};
    QByteArray picture = QByteArray("RIFF") + QByteArray(4, '\0') + "WEBP" + kept;
    qToLittleEndian(quint32(picture.size() - 8), picture.data() + 4);
    return picture;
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
    QByteArray webp;
    QBuffer picturesChunks(&webp);
    if (format == "webp") {
        webp = webpChunksOfThePicture(guardedFile, guard);
        if (guard.stopped())
            throw guard.failure();
        picturesChunks.open(QIODevice::ReadOnly);
    }
    QImageReader reader(format == "webp" ? static_cast<QIODevice *>(&picturesChunks) : &guardedFile, format);
    reader.setDecideFormatFromContent(false);
    reader.setAllocationLimit(readerAllocationLimitMB);
    reader.setAutoTransform(true);
    const QSize size = reader.size();
    if (guard.stopped())
        throw guard.failure();
    if (!size.isValid() || size.isEmpty())
        throw notValid(reader.canRead() ? QStringLiteral("no size in its header") : reader.errorString());
    checkPictureSize(size.width(), size.height());
    if (fullSize)
        *fullSize = size;
    if (reduceTowards > 0 && std::max(size.width(), size.height()) > reduceTowards
        && reader.supportsOption(QImageIOHandler::ScaledSize)) {
        const QSize reduced = size.scaled(reduceTowards, reduceTowards, Qt::KeepAspectRatioByExpanding);
        reader.setScaledSize(reduced.boundedTo(size));
        return reader.read();
    }

    // Made here, of the size and form the reader will make, and filled beforehand: where a
    // plugin stops early and leaves pixels alone, they are black, not whatever was in memory.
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
    return picture;
}
