// SPDX-License-Identifier: GPL-3.0-or-later
#include "pictures/tiffdecoder.h"

#include "pictures/decodeguard.h"
#include "pictures/exiforientation.h"
#include "pictures/pictureheaders.h"
#include "pictures/readguard.h"
#include "raster/failure.h"
#include "raster/picturesize.h"

#include <QLoggingCategory>
#include <QtNumeric>

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include <tiffio.h>

namespace {

Q_LOGGING_CATEGORY(tiffMessages, "velunor.pictures.tiff")

constexpr qint64 mega = 1 << 20;
constexpr qint64 heldBesideThePicture = 300 * mega;

// libtiff's view of the file: its reads and seeks go to the guarded file; it maps nothing, so
// that every byte it uses is read and counted.
tmsize_t readFile(thandle_t file, void *data, tmsize_t size)
{
    // A failed read is a short one: libtiff 4.5 adds a -1 to what it has read, and then clears
    // one byte beyond its buffer.
    return std::max<tmsize_t>(0, static_cast<QIODevice *>(file)->read(static_cast<char *>(data), size));
}
tmsize_t writeNothing(thandle_t, void *, tmsize_t)
{
    return -1;
}
toff_t seekFile(thandle_t handle, toff_t offset, int whence)
{
    auto *file = static_cast<QIODevice *>(handle);
    const qint64 from = whence == SEEK_CUR ? file->pos() : whence == SEEK_END ? file->size() : 0;
    qint64 to = 0; // (a step back comes as a large unsigned offset)
    if (qAddOverflow(from, qint64(offset), &to) || to < 0 || !file->seek(to))
        return toff_t(-1);
    return toff_t(to);
}
int closeNothing(thandle_t)
{
    return 0;
}
toff_t sizeOfFile(thandle_t file)
{
    return toff_t(static_cast<QIODevice *>(file)->size());
}
int mapNothing(thandle_t, void **, toff_t *)
{
    return 0;
}
void unmapNothing(thandle_t, void *, toff_t) {}

// What libtiff says of a file: logged where Qt's messages go (a program that holds those back,
// velunor-render, holds these too), and its last error kept as the reason a decode fails (libtiff
// names the missing field or the broken strip last, after what it merely could not place).
int heldMessage(TIFF *, void *lastError, const char *module, const char *format, va_list arguments)
{
    char text[512];
    std::vsnprintf(text, sizeof text, format, arguments);
    qCWarning(tiffMessages, "%s: %s", module ? module : "libtiff", text);
    if (auto *reason = static_cast<QString *>(lastError))
        *reason = QString::fromLocal8Bit(text);
    return 1;
}
int loggedWarning(TIFF *tiff, void *, const char *module, const char *format, va_list arguments)
{
    return heldMessage(tiff, nullptr, module, format, arguments);
}

struct ClosesTiff
{
    void operator()(TIFF *tiff) const { TIFFClose(tiff); }
};
struct FreesOptions
{
    void operator()(TIFFOpenOptions *options) const { TIFFOpenOptionsFree(options); }
};
struct EndsRgbaImage
{
    void operator()(TIFFRGBAImage *image) const { TIFFRGBAImageEnd(image); }
};

// libtiff's 32-bit pixels (red in the lowest byte, alpha premultiplied) as Qt's: red and blue
// trade places, and with alpha the colours are taken back to what they were before.
void toQtPixels(quint32 *row, int width, bool alpha)
{
    for (int x = 0; x < width; ++x) {
        const quint32 pixel = row[x];
        const quint32 swapped = (pixel & 0xFF00FF00u) | (pixel & 0xFFu) << 16 | (pixel >> 16 & 0xFFu);
        row[x] = alpha ? qUnpremultiply(swapped) : swapped;
    }
}

// The row of tiles from top, rows high, into the picture's row top: each tile's planes read
// whole and turned into colours by libtiff. (libtiff 4.5's own loop over tiles misreads
// uncompressed planes stored apart.) False where libtiff fails.
bool readRowOfTiles(TIFF *tiff, TIFFRGBAImage &image, int top, int rows, uint32_t *into)
{
    uint32_t tileWidth = 1;
    TIFFGetField(tiff, TIFFTAG_TILEWIDTH, &tileWidth);
    const tmsize_t tileSize = TIFFTileSize(tiff);
    const bool grey = image.photometric == PHOTOMETRIC_MINISWHITE || image.photometric == PHOTOMETRIC_MINISBLACK
        || image.photometric == PHOTOMETRIC_PALETTE;
    const int colours = grey ? 1 : 3;
    const int planes = image.isContig ? 1 : colours + (image.alpha ? 1 : 0);
    std::vector<unsigned char> samples(std::size_t(tileSize) * std::size_t(planes));
    unsigned char *plane[4] {};
    for (int p = 0; p < planes; ++p)
        plane[p] = samples.data() + std::size_t(p) * std::size_t(tileSize);
    const int width = int(image.width);
    for (int left = 0; left < width; left += int(tileWidth)) {
        for (int p = 0; p < planes; ++p)
            if (TIFFReadTile(tiff, plane[p], uint32_t(left), uint32_t(top), 0, uint16_t(p)) < 0)
                return false;
        const int across = std::min(int(tileWidth), width - left);
        const int32_t fromSkew = int32_t(tileWidth) - across, toSkew = width - across; // (what each row skips)
        if (image.isContig)
            image.put.contig(&image, into + left, uint32_t(left), uint32_t(top), uint32_t(across), uint32_t(rows), fromSkew,
                             toSkew, plane[0]);
        else
            image.put.separate(&image, into + left, uint32_t(left), uint32_t(top), uint32_t(across), uint32_t(rows),
                               fromSkew, toSkew, plane[0], grey ? plane[0] : plane[1], grey ? plane[0] : plane[2],
                               image.alpha ? plane[colours] : nullptr);
    }
    return true;
}

} // namespace

QImage decodeTiff(QIODevice &file, LoadProgress *progress, const QString &fileName)
{
    const PictureHeader header = readPictureHeader(file, "tiff");
    if (!header.refusal.isEmpty())
        throw Failure(header.refusal);
    if (!header.size.isEmpty())
        checkPictureSize(header.size.width(), header.size.height());

    DecodeGuard guard(progress);
    guard.setBudget(double(header.size.isEmpty() ? ReadGuard::headerBudget
                                                 : budgetFor(header.size.width(), header.size.height(),
                                                             header.bytesPerPixel)),
                    tooLargeForItsPicture(QStringLiteral("TIFF"), header.size));
    ReadGuard guardedFile(file, guard);
    QString reason;
    const auto failure = [&] {
        if (guard.stopped())
            return guard.failure();
        return Failure(QStringLiteral("TIFF image is not valid (%1)")
                           .arg(reason.isEmpty() ? QStringLiteral("libtiff cannot read it") : reason));
    };

    const std::unique_ptr<TIFFOpenOptions, FreesOptions> options(TIFFOpenOptionsAlloc());
    TIFFOpenOptionsSetErrorHandlerExtR(options.get(), heldMessage, &reason);
    TIFFOpenOptionsSetWarningHandlerExtR(options.get(), loggedWarning, nullptr);
    TIFFOpenOptionsSetMaxSingleMemAlloc(options.get(), heldBesideThePicture);
    const QByteArray name = fileName.isEmpty() ? QByteArray("TIFF") : fileName.toLocal8Bit();
    const std::unique_ptr<TIFF, ClosesTiff> tiff(TIFFClientOpenExt(name.constData(), "rm", &guardedFile, readFile,
                                                                   writeNothing, seekFile, closeNothing, sizeOfFile,
                                                                   mapNothing, unmapNothing, options.get()));
    if (!tiff)
        throw failure();

    char message[1024] = "";
    TIFFRGBAImage image {};
    if (!TIFFRGBAImageOK(tiff.get(), message) || !TIFFRGBAImageBegin(&image, tiff.get(), 0, message)) {
        if (reason.isEmpty())
            reason = QString::fromLocal8Bit(message);
        throw failure();
    }
    const std::unique_ptr<TIFFRGBAImage, EndsRgbaImage> ending(&image);
    const int width = int(image.width), height = int(image.height);
    checkPictureSize(width, height);

    // A row at a time where libtiff can give one; else a row of tiles, or a strip.
    uint16_t subsampledAcross = 1, subsampledDown = 1;
    if (image.photometric == PHOTOMETRIC_YCBCR)
        TIFFGetFieldDefaulted(tiff.get(), TIFFTAG_YCBCRSUBSAMPLING, &subsampledAcross, &subsampledDown);
    const bool tiled = TIFFIsTiled(tiff.get());
    const bool byRows = !tiled && image.isContig && subsampledAcross == 1 && subsampledDown == 1;
    uint32_t rowsAtOnce = 1;
    if (tiled)
        TIFFGetField(tiff.get(), TIFFTAG_TILELENGTH, &rowsAtOnce);
    else if (!byRows)
        TIFFGetFieldDefaulted(tiff.get(), TIFFTAG_ROWSPERSTRIP, &rowsAtOnce);
    rowsAtOnce = std::clamp<uint32_t>(rowsAtOnce, 1, uint32_t(height));

    // What libtiff holds beside the picture: the largest compressed strip or tile (at most the
    // file), and what it decodes into: a row, or a strip or tile (for each colour and alpha
    // where planes lie apart).
    qint64 largestPiece = 0;
    const uint32_t pieces = tiled ? TIFFNumberOfTiles(tiff.get()) : TIFFNumberOfStrips(tiff.get());
    for (uint32_t piece = 0; piece < pieces && largestPiece <= heldBesideThePicture; ++piece)
        largestPiece = std::max(largestPiece, qint64(std::min<uint64_t>(TIFFGetStrileByteCount(tiff.get(), piece), INT64_MAX / 4)));
    if (file.size() > 0)
        largestPiece = std::min(largestPiece, file.size());
    const qint64 decodedAtOnce = byRows ? TIFFScanlineSize64(tiff.get())
        : tiled                         ? TIFFTileSize64(tiff.get())
                                        : TIFFStripSize64(tiff.get());
    const qint64 held = largestPiece + decodedAtOnce * (image.isContig ? 1 : image.alpha ? 4 : 3);
    const qint64 picture = 4ll * width * height;
    if (held > heldBesideThePicture)
        throw Failure(QStringLiteral("TIFF file needs too much memory to decode (%1 MB for its %2 x %3 pixels)")
                          .arg((picture + held + mega / 2) / mega)
                          .arg(width)
                          .arg(height));

    // The memory libtiff reads a compressed strip or tile into, made and touched here a megabyte
    // at a time, the guard asked between: libtiff would make it as it reads, and clear what a
    // stopped read leaves of it, fresh memory at a tenth of a second for 100 MB, which a cancel
    // would wait for.
    std::unique_ptr<unsigned char[]> compressed;
    if (largestPiece > 0) {
        compressed.reset(new unsigned char[std::size_t(largestPiece)]);
        for (qint64 from = 0; from < largestPiece; from += mega) {
            if (!guard.mayGoOn())
                throw guard.failure();
            std::memset(compressed.get() + from, 0, std::size_t(std::min(mega, largestPiece - from)));
        }
        TIFFReadBufferSetup(tiff.get(), compressed.get(), tmsize_t(largestPiece));
    }

    const bool alpha = image.alpha != 0;
    QImage decoded = allocatedOrThrow(QImage(width, height, alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32),
                                      width, height);
    image.req_orientation = image.orientation; // rows as stored: the orientation is applied below
    std::vector<unsigned char> samples(byRows ? std::size_t(TIFFScanlineSize64(tiff.get())) : 0);
    for (int y = 0; y < height; y += int(rowsAtOnce)) {
        if (!guard.mayGoOn())
            throw guard.failure();
        const int rows = std::min(int(rowsAtOnce), height - y);
        auto *into = reinterpret_cast<uint32_t *>(decoded.scanLine(y));
        if (byRows) {
            if (TIFFReadScanline(tiff.get(), samples.data(), uint32_t(y), 0) < 0)
                throw failure();
            image.put.contig(&image, into, 0, uint32_t(y), uint32_t(width), 1, 0, 0, samples.data());
        } else if (tiled) {
            if (!readRowOfTiles(tiff.get(), image, y, rows, into))
                throw failure();
        } else {
            image.row_offset = y;
            if (!TIFFRGBAImageGet(&image, into, uint32_t(width), uint32_t(rows)))
                throw failure();
        }
        for (int k = 0; k < rows; ++k)
            toQtPixels(reinterpret_cast<quint32 *>(decoded.scanLine(y + k)), width, alpha);
        guard.setDone(double(y + rows) / height);
    }
    return orientedPicture(decoded, image.orientation);
}
