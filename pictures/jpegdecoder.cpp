// SPDX-License-Identifier: GPL-3.0-or-later
#include "pictures/jpegdecoder.h"

#include "pictures/exiforientation.h"
#include "pictures/jpegscans.h"
#include "pictures/decodeguard.h"
#include "raster/failure.h"
#include "raster/picturesize.h"

#include <QBuffer>

#include <csetjmp>
#include <cstdio> // jpeglib.h needs FILE and size_t declared first
#include <cstring>
#include <map>
#include <vector>

#include <jerror.h>
#include <jpeglib.h>

namespace {

// A progressive file decodes the blocks of the components a scan carries once per scan.
// Real encoders stay far below sixteen such passes over the whole picture: libjpeg-turbo's
// cjpeg -progressive writes ten scans for colour that read each block 5.5 times in all (4:2:0)
// and six for greyscale (6 times); a camera writes one scan. A hostile file can declare a
// thousand empty scans of a 10000 x 10000 picture in 14 KB, minutes of decoding.
constexpr double maxPasses = 16;

// libjpeg's own memory (the coefficients of a progressive picture, two bytes each) at most:
// what a picture within the pixel limit needs, with four components at full resolution.
constexpr long maxLibraryMemory = long(maxPicturePixels) * 4 * 2 + (64L << 20);

// libjpeg reports an error by calling error_exit, which must not return. Ours jumps back to
// the setjmp at the top of the leaf function that called into the library. Those leaf
// functions hold no C++ objects, so the jump skips no destructor, and no C++ exception ever
// travels through the library's C frames.
struct JumpingErrorManager
{
    jpeg_error_mgr library; // first member: libjpeg only sees a jpeg_error_mgr
    jpeg_progress_mgr monitor;
    std::jmp_buf jumpBack;
    // Whether to go on: the load's cancel, and the work budget in blocks decoded, counted
    // while jpeg_start_decompress takes in the scans of a progressive file (readingScans).
    DecodeGuard *guard;
    bool readingScans;

    const jpeg_progress_mgr &progressMonitor() const { return monitor; }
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

// Called for every row of blocks the decoder takes in, and every row it gives out: tells how
// far it has come, takes a cancel, and is a second guard, should a file ever decode more scans
// than its markers showed beforehand.
void countWork(j_common_ptr common)
{
    JumpingErrorManager *errors = errorManagerOf(common);
    DecodeGuard &guard = *errors->guard;
    const jpeg_progress_mgr &monitor = errors->progressMonitor();
    if (monitor.total_passes > 0 && monitor.pass_limit > 0)
        guard.setDone((monitor.completed_passes + double(monitor.pass_counter) / monitor.pass_limit)
                      / monitor.total_passes);
    if (errors->readingScans) {
        const auto *cinfo = reinterpret_cast<j_decompress_ptr>(common);
        for (int c = 0; c < cinfo->comps_in_scan; ++c)
            guard.count(double(cinfo->cur_comp_info[c]->width_in_blocks) * cinfo->cur_comp_info[c]->v_samp_factor);
    }
    if (!guard.mayGoOn())
        jumpBack(common);
}

// Feeds libjpeg from a device, 64 KB at a time, so that memory follows the picture, not the
// file. Where the file ends early, the decoder gets an end-of-image marker, as libjpeg's own
// sources do.
struct DeviceSource
{
    jpeg_source_mgr library; // first member: libjpeg only sees a jpeg_source_mgr
    QIODevice *device;
    bool startOfFile;
    JOCTET buffer[1 << 16];
};

DeviceSource *sourceOf(j_decompress_ptr cinfo)
{
    return reinterpret_cast<DeviceSource *>(cinfo->src);
}

void startSource(j_decompress_ptr cinfo)
{
    sourceOf(cinfo)->startOfFile = true;
}

boolean fillBuffer(j_decompress_ptr cinfo)
{
    DeviceSource *source = sourceOf(cinfo);
    qint64 read = source->device->read(reinterpret_cast<char *>(source->buffer), qint64(sizeof source->buffer));
    if (read <= 0) {
        if (source->startOfFile)
            ERREXIT(cinfo, JERR_INPUT_EMPTY);
        WARNMS(cinfo, JWRN_JPEG_EOF);
        source->buffer[0] = 0xFF;
        source->buffer[1] = JPEG_EOI;
        read = 2;
    }
    source->startOfFile = false;
    source->library.next_input_byte = source->buffer;
    source->library.bytes_in_buffer = std::size_t(read);
    return TRUE;
}

void skipBytes(j_decompress_ptr cinfo, long count)
{
    if (count <= 0)
        return;
    DeviceSource *source = sourceOf(cinfo);
    if (std::size_t(count) <= source->library.bytes_in_buffer) {
        source->library.next_input_byte += count;
        source->library.bytes_in_buffer -= std::size_t(count);
        return;
    }
    count -= long(source->library.bytes_in_buffer);
    source->library.bytes_in_buffer = 0;
    QIODevice *device = source->device;
    if (!device->isSequential()) {
        device->seek(std::min(device->pos() + count, device->size()));
        return;
    }
    char discarded[4096];
    while (count > 0 && device->read(discarded, std::min<long>(count, long(sizeof discarded))) > 0)
        count -= long(sizeof discarded);
}

void endSource(j_decompress_ptr) {}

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

// Step 1: create the decompressor, attach the source, read the header and choose the output
// form by the number of components, at 1/scale of the size when reduceTowards asks for it.
// Returns 0, or the library's message code.
int readHeader(jpeg_decompress_struct *cinfo, JumpingErrorManager *errors, DeviceSource *source, int reduceTowards)
{
    if (setjmp(errors->jumpBack))
        return errors->library.msg_code;

    jpeg_create_decompress(cinfo);
    cinfo->mem->max_memory_to_use = maxLibraryMemory;
    cinfo->progress = &errors->monitor;
    cinfo->src = &source->library;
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
    if (reduceTowards > 0) {
        const unsigned int longer = cinfo->image_width > cinfo->image_height ? cinfo->image_width : cinfo->image_height;
        unsigned int scale = 8;
        while (scale > 1 && (longer + scale - 1) / scale < unsigned(reduceTowards))
            scale /= 2;
        cinfo->scale_num = 1;
        cinfo->scale_denom = scale;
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

    errors->readingScans = true;
    jpeg_start_decompress(cinfo);
    errors->readingScans = false;
    if (cinfo->quantize_colors) {
        target->greyLevelCount = cinfo->actual_number_of_colors;
        std::memcpy(target->greyLevels, cinfo->colormap[0], target->greyLevelCount);
    }
    while (cinfo->output_scanline < cinfo->output_height) {
        unsigned char *row = target->firstRow + cinfo->output_scanline * target->bytesPerLine;
        JSAMPROW into = target->cmykRow ? target->cmykRow : row;
        if (jpeg_read_scanlines(cinfo, &into, 1) != 1)
            break; // cannot happen with a source that never suspends, but never loop without progress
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
    DeviceSource source {};
    DecodeGuard guard;
    int scans = 0;
    int orientation = 1;

    Decompressor(QIODevice &device, LoadProgress *progress)
        : guard(progress)
    {
        errors.guard = &guard;
        cinfo.err = jpeg_std_error(&errors.library);
        errors.library.error_exit = jumpBack;
        errors.library.emit_message = ignoreMessage;
        errors.monitor.progress_monitor = countWork;
        source.device = &device;
        source.library.init_source = startSource;
        source.library.fill_input_buffer = fillBuffer;
        source.library.skip_input_data = skipBytes;
        source.library.resync_to_restart = jpeg_resync_to_restart;
        source.library.term_source = endSource;
    }
    ~Decompressor() { jpeg_destroy_decompress(&cinfo); }
    Decompressor(const Decompressor &) = delete;
    Decompressor &operator=(const Decompressor &) = delete;

    QString tooMuchWork() const
    {
        return QStringLiteral("JPEG file needs too much work to decode (%1 scans)").arg(scans);
    }

    void throwIfFailed(int messageCode) const
    {
        if (guard.stopped())
            throw guard.failure();
        if (messageCode != 0)
            throw Failure(QStringLiteral("JPEG error #%1").arg(messageCode));
    }

    // A file of several scans (a progressive one) holds the coefficients of all its blocks while
    // it decodes, two bytes for each of a block's 64: for colour at full resolution (4:4:4) six
    // bytes a pixel beside the picture's three. Such a file is refused where the two together
    // go beyond what any picture may take, its 32-bit picture and 300 MB, rather than exceed it.
    void checkTheMemory() const
    {
        if (scans <= 1 && !cinfo.progressive_mode)
            return;
        double coefficients = 0;
        for (int c = 0; c < cinfo.num_components; ++c)
            coefficients += double(cinfo.comp_info[c].width_in_blocks) * cinfo.comp_info[c].height_in_blocks * 128;
        const double pixels = double(cinfo.image_width) * cinfo.image_height;
        const double picture = double(cinfo.output_width) * cinfo.output_height * (cinfo.quantize_colors ? 1 : 3);
        constexpr double mega = 1 << 20;
        if (coefficients + picture > 4 * pixels + 300 * mega)
            throw Failure(QStringLiteral("JPEG file needs too much memory to decode (%1 MB for its %2 x %3 pixels)")
                              .arg(qRound64((coefficients + picture) / mega))
                              .arg(cinfo.image_width)
                              .arg(cinfo.image_height));
    }

    // Counts what the scans ask for, from the file's markers, and refuses the file when that is
    // beyond the budget; the budget then also holds while the scans are decoded.
    void checkTheWork(QIODevice &device)
    {
        std::map<int, double> blocksOf; // by component id
        double allBlocks = 0;
        for (int c = 0; c < cinfo.num_components; ++c) {
            const jpeg_component_info &component = cinfo.comp_info[c];
            const double blocks = double(component.width_in_blocks) * component.height_in_blocks;
            blocksOf[component.component_id] = blocks;
            allBlocks += blocks;
        }
        double work = 0;
        const JpegMarkers markers = markersOf(device);
        for (const JpegScanComponents &scan : markers.scans)
            for (int id : scan)
                work += blocksOf.count(id) ? blocksOf[id] : 0;
        scans = int(markers.scans.size());
        orientation = markers.orientation;
        const double budget = maxPasses * allBlocks;
        if (work > budget)
            throw Failure(tooMuchWork());
        // While decoding, the count is rougher (a row of blocks at a time, its padding
        // included): some room on top.
        guard.setBudget(budget * 1.25 + 1e5, tooMuchWork());
    }
};

} // namespace

QImage decodeJpeg(QIODevice &file, int reduceTowards, QSize *fullSize, LoadProgress *progress)
{
    Decompressor decompressor(file, progress);
    jpeg_decompress_struct &cinfo = decompressor.cinfo;

    decompressor.throwIfFailed(readHeader(&cinfo, &decompressor.errors, &decompressor.source, reduceTowards));
    checkPictureSize(cinfo.image_width, cinfo.image_height);
    decompressor.checkTheWork(file);
    decompressor.checkTheMemory();
    if (fullSize) { // as shown: a picture turned by a quarter shows its height across
        *fullSize = QSize(int(cinfo.image_width), int(cinfo.image_height));
        if (decompressor.orientation >= 5)
            fullSize->transpose();
    }

    const int width = static_cast<int>(cinfo.output_width);
    const int height = static_cast<int>(cinfo.output_height);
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
    return orientedPicture(picture, decompressor.orientation);
}

QImage decodeJpeg(QByteArrayView file, int reduceTowards, QSize *fullSize)
{
    QByteArray bytes = QByteArray::fromRawData(file.data(), file.size());
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    return decodeJpeg(buffer, reduceTowards, fullSize);
}
