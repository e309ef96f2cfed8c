#include "pictures/jpegdecoder.h"

#include "raster/failure.h"
#include "raster/picturesize.h"

#include <csetjmp>
#include <cstdio> // jpeglib.h needs FILE and size_t declared first
#include <cstring>
#include <vector>

#include <jerror.h>
#include <jpeglib.h>

namespace {

// A progressive file decodes the whole picture once per scan. Real files have about ten;
// a damaged or hostile one can declare thousands, which would keep the decoder busy for
// minutes on a large picture.
constexpr int maxScans = 1000;

// libjpeg reports an error by calling error_exit, which must not return. Ours jumps back to
// the setjmp at the top of the leaf function that called into the library. Those leaf
// functions hold no C++ objects, so the jump skips no destructor, and no C++ exception ever
// travels through the library's C frames.
struct JumpingErrorManager
{
    jpeg_error_mgr library; // first member: libjpeg only sees a jpeg_error_mgr
    jpeg_progress_mgr progress;
    std::jmp_buf jumpBack;
    bool tooManyScans;
};

JumpingErrorManager *errorManagerOf(j_common_ptr cinfo)
{
    return reinterpret_cast<JumpingErrorManager *>(cinfo->err);
}

[[noreturn]] void jumpBack(j_common_ptr cinfo)
{
    std::longjmp(errorManagerOf(cinfo)->jumpBack, 1);
}

void ignoreMessage(j_common_ptr, int) {}

void stopEndlessScans(j_common_ptr cinfo)
{
    auto *decompressor = reinterpret_cast<j_decompress_ptr>(cinfo);
    if (decompressor->input_scan_number > maxScans) {
        errorManagerOf(cinfo)->tooManyScans = true;
        jumpBack(cinfo);
    }
}

// What the second leaf function writes into: the rows of a picture allocated in between,
// once the header has told its size.
struct ScanlineTarget
{
    unsigned char *firstRow;
    qsizetype bytesPerLine;
    unsigned char *cmykRow; // a row of four-byte pixels, only for CMYK output
    unsigned char greyLevels[256];
    int greyLevelCount;
};

// Adobe's programs write CMYK inverted (0 is full ink) and mark such files with their APP14
// marker; other CMYK files store ink amounts directly.
void cmykToBgr(const unsigned char *cmyk, unsigned char *bgr, unsigned int width, bool inverted)
{
    for (unsigned int i = 0; i < width; ++i, cmyk += 4, bgr += 3) {
        const unsigned int k = inverted ? cmyk[3] : 255 - cmyk[3];
        for (int c = 0; c < 3; ++c) {
            const unsigned int ink = inverted ? cmyk[c] : 255 - cmyk[c];
            bgr[2 - c] = static_cast<unsigned char>((ink * k + 127) / 255);
        }
    }
}

// Step 1: create the decompressor, attach the data, read the header and choose the output
// form by the number of components. Returns 0, or the library's message code.
int readHeader(jpeg_decompress_struct *cinfo, JumpingErrorManager *errors, const unsigned char *data,
               unsigned long size)
{
    if (setjmp(errors->jumpBack))
        return errors->library.msg_code;

    jpeg_create_decompress(cinfo);
    cinfo->progress = &errors->progress;
    jpeg_mem_src(cinfo, data, size);
    jpeg_read_header(cinfo, TRUE);

    switch (cinfo->jpeg_color_space) {
    case JCS_GRAYSCALE:
        cinfo->quantize_colors = TRUE;
        cinfo->desired_number_of_colors = 236;
        break;
    case JCS_CMYK:
    case JCS_YCCK:
        cinfo->out_color_space = JCS_CMYK;
        break;
    default:
        // The same values as JCS_RGB, delivered in the byte order of the picture's rows.
        // Anything that cannot become RGB (two components, say) fails in jpeg_start_decompress.
        cinfo->out_color_space = JCS_EXT_BGR;
        break;
    }
    jpeg_calc_output_dimensions(cinfo);
    return 0;
}

// Step 2: decompress every scanline into the target's rows and finish. Returns 0, or the
// library's message code.
int readScanlines(jpeg_decompress_struct *cinfo, JumpingErrorManager *errors, ScanlineTarget *target)
{
    if (setjmp(errors->jumpBack))
        return errors->library.msg_code;

    jpeg_start_decompress(cinfo);
    if (cinfo->quantize_colors) {
        target->greyLevelCount = cinfo->actual_number_of_colors;
        std::memcpy(target->greyLevels, cinfo->colormap[0], target->greyLevelCount);
    }
    while (cinfo->output_scanline < cinfo->output_height) {
        unsigned char *row = target->firstRow + cinfo->output_scanline * target->bytesPerLine;
        JSAMPROW into = target->cmykRow ? target->cmykRow : row;
        if (jpeg_read_scanlines(cinfo, &into, 1) != 1)
            break; // cannot happen with data in memory, but never loop without progress
        if (target->cmykRow)
            cmykToBgr(target->cmykRow, row, cinfo->output_width, cinfo->saw_Adobe_marker);
    }
    jpeg_finish_decompress(cinfo);
    return 0;
}

// Destroys the decompressor however decodeJpeg is left, a thrown Failure included.
struct Decompressor
{
    jpeg_decompress_struct cinfo {};
    JumpingErrorManager errors {};

    Decompressor()
    {
        cinfo.err = jpeg_std_error(&errors.library);
        errors.library.error_exit = jumpBack;
        errors.library.emit_message = ignoreMessage;
        errors.progress.progress_monitor = stopEndlessScans;
    }
    ~Decompressor() { jpeg_destroy_decompress(&cinfo); }
    Decompressor(const Decompressor &) = delete;
    Decompressor &operator=(const Decompressor &) = delete;

    void throwIfFailed(int messageCode) const
    {
        if (errors.tooManyScans)
            throw Failure(QStringLiteral("JPEG file has too many scans (more than %1)").arg(maxScans));
        if (messageCode != 0)
            throw Failure(QStringLiteral("JPEG error #%1").arg(messageCode));
    }
};

} // namespace

QImage decodeJpeg(QByteArrayView file)
{
    Decompressor decompressor;
    jpeg_decompress_struct &cinfo = decompressor.cinfo;

    decompressor.throwIfFailed(readHeader(&cinfo, &decompressor.errors,
                                          reinterpret_cast<const unsigned char *>(file.data()),
                                          static_cast<unsigned long>(file.size())));

    const int width = static_cast<int>(cinfo.output_width);
    const int height = static_cast<int>(cinfo.output_height);
    checkPictureSize(width, height);

    const bool grey = cinfo.quantize_colors;
    QImage picture = allocatedOrThrow(QImage(width, height, grey ? QImage::Format_Indexed8 : QImage::Format_BGR888),
                                      width, height);
    std::vector<unsigned char> cmykRow(cinfo.out_color_space == JCS_CMYK ? 4 * std::size_t(width) : 0);

    ScanlineTarget target {picture.bits(), picture.bytesPerLine(), cmykRow.empty() ? nullptr : cmykRow.data(), {}, 0};
    decompressor.throwIfFailed(readScanlines(&cinfo, &decompressor.errors, &target));

    if (grey) {
        QList<QRgb> palette;
        for (int i = 0; i < target.greyLevelCount; ++i)
            palette.append(qRgb(target.greyLevels[i], target.greyLevels[i], target.greyLevels[i]));
        picture.setColorTable(palette);
    }
    return picture;
}
