// SPDX-License-Identifier: GPL-3.0-or-later
#include "pictures/pngdecoder.h"

#include "pictures/decodeguard.h"
#include "pictures/readguard.h"
#include "raster/failure.h"
#include "raster/picturesize.h"

#include <algorithm>
#include <csetjmp>
#include <cstring>
#include <vector>

#include <png.h>

namespace {

// Why a decode stopped before its end.
enum class Stop { None, Invalid, Guarded, RowOverBudget };

// What libpng's callbacks work with. libpng reports an error by calling onError, which must
// not return; it jumps back to the setjmp at the top of the leaf function that called into the
// library. Those leaf functions hold no C++ objects, so the jump skips no destructor, and no C++
// exception ever travels through the library's C frames.
struct Decoding
{
    png_structp png = nullptr;
    png_infop info = nullptr;
    DecodeGuard *guard = nullptr;
    ReadGuard *file = nullptr;
    std::jmp_buf jumpBack;
    Stop stop = Stop::None;
    char message[200] = {};
    // What the file holds: transparency, and its own row at its sample depth, by which a row of
    // compressed data is measured.
    bool alpha = false;
    qint64 fileRowBytes = 0;
    // The row being read: the bytes read when it began, and how many more it may read.
    bool rowsStarted = false;
    qint64 rowStart = 0;
    qint64 rowBudget = 0;

    ~Decoding() { png_destroy_read_struct(&png, &info, nullptr); }
};

Decoding *decodingOf(png_structp png)
{
    return static_cast<Decoding *>(png_get_error_ptr(png));
}

[[noreturn]] void onError(png_structp png, png_const_charp message)
{
    Decoding *decoding = decodingOf(png);
    if (decoding->stop == Stop::None) {
        decoding->stop = Stop::Invalid;
        std::strncpy(decoding->message, message, sizeof decoding->message - 1);
    }
    std::longjmp(decoding->jumpBack, 1);
}

void ignoreWarning(png_structp, png_const_charp) {}

// Reads exactly length bytes through the guard, or stops the decode and says why.
void readBytes(png_structp png, png_bytep data, png_size_t length)
{
    Decoding *decoding = static_cast<Decoding *>(png_get_io_ptr(png));
    ReadGuard &file = *decoding->file;
    if (decoding->rowsStarted && file.bytesRead() + qint64(length) - decoding->rowStart > decoding->rowBudget) {
        decoding->stop = Stop::RowOverBudget;
        png_error(png, "a row reads too much");
    }
    for (png_size_t done = 0; done < length;) {
        const qint64 read = file.read(reinterpret_cast<char *>(data) + done, qint64(length - done));
        if (read <= 0) {
            decoding->stop = decoding->guard->stopped() ? Stop::Guarded : Stop::None;
            png_error(png, "Read Error: the file ends early");
        }
        done += png_size_t(read);
    }
}

// The chunks that are skipped unread: text (compressed or not), colour profiles (compressed),
// suggested palettes, Exif; and every chunk libpng does not know.
const png_byte skippedChunks[] = "tEXt\0zTXt\0iTXt\0iCCP\0sPLT\0eXIf";

// Step 1: the header, and the transformations to 8-bit blue, green, red and a fourth byte
// (the alpha, or 0xFF). Returns false where libpng stopped.
bool readHeader(Decoding *decoding)
{
    if (setjmp(decoding->jumpBack))
        return false;
    png_structp png = decoding->png;
    png_set_read_fn(png, decoding, readBytes);
    png_set_keep_unknown_chunks(png, PNG_HANDLE_CHUNK_NEVER, nullptr, 0);
    png_set_keep_unknown_chunks(png, PNG_HANDLE_CHUNK_NEVER, skippedChunks, 6);
    png_read_info(png, decoding->info);
    decoding->alpha = png_get_color_type(png, decoding->info) & PNG_COLOR_MASK_ALPHA
        || png_get_valid(png, decoding->info, PNG_INFO_tRNS);
    decoding->fileRowBytes = (qint64(png_get_image_width(png, decoding->info)) * png_get_channels(png, decoding->info)
                                  * png_get_bit_depth(png, decoding->info) + 7) / 8 + 1;
    png_set_expand(png); // palettes and grey below 8 bits to 8, transparency to alpha
    png_set_scale_16(png);
    png_set_gray_to_rgb(png);
    png_set_bgr(png);
    if (!decoding->alpha)
        png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
    png_set_interlace_handling(png);
    png_read_update_info(png, decoding->info);
    return true;
}

// Step 2: one row (of one pass, where the file is interlaced), into row. Returns false where
// libpng stopped.
bool readRow(Decoding *decoding, png_bytep row)
{
    if (setjmp(decoding->jumpBack))
        return false;
    png_read_row(decoding->png, row, nullptr);
    return true;
}

} // namespace

QImage decodePng(QIODevice &file, int reduceTowards, QSize *fullSize, LoadProgress *progress)
{
    DecodeGuard guard(progress);
    guard.setBudget(ReadGuard::headerBudget, tooLargeForItsPicture(QStringLiteral("PNG"), {}));
    ReadGuard guardedFile(file, guard);
    Decoding decoding;
    decoding.guard = &guard;
    decoding.file = &guardedFile;
    decoding.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &decoding, onError, ignoreWarning);
    if (!decoding.png || !(decoding.info = png_create_info_struct(decoding.png)))
        throw Failure(QStringLiteral("Out of memory"));

    const auto pictureSize = [&] {
        return QSize(int(png_get_image_width(decoding.png, decoding.info)),
                     int(png_get_image_height(decoding.png, decoding.info)));
    };
    const auto failure = [&] {
        switch (decoding.stop) {
        case Stop::Guarded:
            return guard.failure();
        case Stop::RowOverBudget:
            return Failure(tooLargeForItsPicture(QStringLiteral("PNG"), pictureSize()));
        default:
            return Failure(QStringLiteral("PNG image is not valid (%1)").arg(QString::fromLatin1(decoding.message)));
        }
    };
    if (!readHeader(&decoding))
        throw failure();

    const int width = int(png_get_image_width(decoding.png, decoding.info));
    const int height = int(png_get_image_height(decoding.png, decoding.info));
    checkPictureSize(width, height);
    if (fullSize)
        *fullSize = QSize(width, height);
    guard.setBudget(budgetFor(width, height, 8), tooLargeForItsPicture(QStringLiteral("PNG"), pictureSize()));
    decoding.rowBudget = 2 * decoding.fileRowBytes + (128 << 10);

    const bool interlaced = png_get_interlace_type(decoding.png, decoding.info) != PNG_INTERLACE_NONE;
    const bool alpha = decoding.alpha;
    const int step = reduceTowards > 0 && !interlaced ? std::max(1, std::max(width, height) / reduceTowards) : 1;
    const int shownWidth = (width + step - 1) / step, shownHeight = (height + step - 1) / step;
    QImage picture = allocatedOrThrow(
        QImage(shownWidth, shownHeight, alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32), shownWidth, shownHeight);
    std::vector<png_byte> wholeRow(step > 1 ? 4 * std::size_t(width) : 0);

    const int passes = interlaced ? PNG_INTERLACE_ADAM7_PASSES : 1;
    decoding.rowsStarted = true;
    for (int pass = 0; pass < passes; ++pass)
        for (int y = 0; y < height; ++y) {
            if (!guard.mayGoOn())
                throw guard.failure();
            decoding.rowStart = guardedFile.bytesRead();
            const bool kept = y % step == 0;
            png_bytep row = step == 1 ? picture.scanLine(y) : wholeRow.data();
            // Black where a damaged file gives nothing, not leftover memory; made a row at a time,
            // so that a cancel is not held up by touching the whole picture first (a tenth of a
            // second for 9 megapixels). (A reduced picture's rows are written whole below.)
            if (pass == 0 && step == 1)
                std::fill_n(reinterpret_cast<quint32 *>(row), width, 0xFF000000u);
            if (!readRow(&decoding, row)) {
                // Reading on past the last row is reading beyond the picture: it is whole.
                const bool pastTheEnd = decoding.stop == Stop::RowOverBudget && pass == passes - 1 && y == height - 1;
                if (!pastTheEnd)
                    throw failure();
            }
            if (step > 1 && kept) {
                auto *into = reinterpret_cast<quint32 *>(picture.scanLine(y / step));
                const auto *from = reinterpret_cast<const quint32 *>(wholeRow.data());
                for (int x = 0; x < shownWidth; ++x)
                    into[x] = from[x * step];
            }
            guard.setDone((pass + double(y + 1) / height) / passes);
        }
    return picture;
}
