#include "sphere/projection.h"

#include "pictures/picturesize.h"
#include "pictures/stretch.h"
#include "sphere/diskmap.h"
#include "sphere/twothreads.h"

#include <QtEndian>

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>
#include <optional>

QImage makeWorkingSquare(const QImage &picture)
{
    if (picture.isNull()) {
        QImage white
            = allocatedOrThrow(QImage(workingSize, workingSize, QImage::Format_RGB32), workingSize, workingSize);
        white.fill(Qt::white);
        return white;
    }
    return stretchedCopy(picture, workingSize, workingSize);
}

namespace {

// The fourth byte the pixels of image all share, or none when they differ. A quick look at the
// whole image pays: it lets every write below store a whole pixel.
// clang-format off
__attribute__((target_clones("arch=x86-64-v4", "arch=x86-64-v3", "default")))
std::optional<quint32> commonFourthByte(const quint32 *first, qsizetype stride, int width, int height)
// clang-format on
{
    const quint32 fourth = first[0] & 0xFF000000u;
    quint32 differences = 0;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            differences |= (first[y * stride + x] & 0xFF000000u) ^ fourth;
    return differences ? std::nullopt : std::optional<quint32>(fourth);
}

// Writes blue, green and red of each working pixel in columns to its target, visiting them
// left to right, and keeps the target's fourth byte. Where the sphere image's pixels all share
// it (fourthByte), whole pixels are stored; otherwise the three colour bytes are stored on
// their own. Neither reads the target first, which would make each write wait for the last.
void writeRow(const quint32 *from, DiskMap::Span columns, const qint32 *targets, quint32 *sphere,
              std::optional<quint32> fourthByte)
{
    if (fourthByte == 0xFF000000u) { // the usual case, a white sphere image: one operation less
#pragma GCC unroll 8
        for (int j = columns.first; j <= columns.last; ++j)
            sphere[targets[j]] = from[j] | 0xFF000000u;
        return;
    }
    if (fourthByte) {
        const quint32 fourth = *fourthByte & 0xFF000000u;
#pragma GCC unroll 4
        for (int j = columns.first; j <= columns.last; ++j)
            sphere[targets[j]] = (from[j] & 0x00FFFFFFu) | fourth;
        return;
    }
    auto *bytes = reinterpret_cast<uchar *>(sphere);
#pragma GCC unroll 4
    for (int j = columns.first; j <= columns.last; ++j) {
        const quint32 pixel = qToLittleEndian(from[j]);
        std::memcpy(bytes + 4 * qsizetype(targets[j]), &pixel, 3);
    }
}

// The run is split in two halves by the sign of y, the working rows above the centre and
// those on it or below. Pixels above the centre land above the sphere image's middle row, the
// others on it or below, so the halves never write the same sphere pixel, and each, walked
// row by row and left to right, gives what the single walk over the whole square gives. Each
// half is made by one thread from start to end, so the memory it writes stays in that
// thread's cache: handing it from one to the other would cost more than the writing.
struct Half
{
    int top; // working rows
    int bottom;
    int sphereTop; // the sphere image's rows it writes, sphereTop up to before sphereBottom
    int sphereBottom;
};

std::array<Half, 2> halvesOf(const DiskMap &map)
{
    const int middleRow = map.firstRowBelowCentre();
    return {Half {0, middleRow - 1, 0, sphereImageSize / 2},
            Half {middleRow, workingSize - 1, sphereImageSize / 2, sphereImageSize}};
}

PixelRows sphereRowsOf(PixelRows sphere, const Half &half)
{
    return {sphere.row(half.sphereTop), sphere.bytesPerLine, sphere.width, half.sphereBottom - half.sphereTop};
}

// Walks the working rows of half, each row left to right, and writes its pixels inside the
// disk. rowOf(i) gives working row i; it is asked for the rows in order.
template <typename RowOf>
void projectHalf(const DiskMap &map, const Half &half, RowOf rowOf, PixelRows sphere, std::optional<quint32> fourthByte)
{
    std::array<qint32, DiskMap::paddedWidth> targets;
    for (int i = half.top; i <= half.bottom; ++i) {
        const DiskMap::Span span = map.span(i);
        if (span.empty())
            continue;
        map.targetsOfRow(i, span, targets.data());
        writeRow(rowOf(i), span, targets.data(), sphere.first, fourthByte);
    }
}

int sphereStride(PixelRows sphere)
{
    return int(sphere.bytesPerLine / qsizetype(sizeof(quint32)));
}

} // namespace

void projectWorkingSquare(ConstPixelRows square, PixelRows sphere, int h, int v)
{
    Q_ASSERT(square.width == workingSize && square.height == workingSize);
    Q_ASSERT(sphere.width == sphereImageSize && sphere.height == sphereImageSize);
    const DiskMap map(h, v, sphereStride(sphere));
    const auto job = [&](const Half &half) {
        return [&] {
            // A half writes only its own rows of the sphere image, so only they need to share
            // the fourth byte for whole pixels to be stored.
            const PixelRows written = sphereRowsOf(sphere, half);
            const auto fourthByte = written.height > 0
                ? commonFourthByte(written.first, sphereStride(sphere), written.width, written.height)
                : std::nullopt;
            projectHalf(
                map, half, [&](int i) { return square.row(i); }, sphere, fourthByte);
        };
    };
    const auto halves = halvesOf(map);
    onTwoThreads(std::array {job(halves[0]), job(halves[1])});
}

namespace {

// Here fresh memory costs more than a projection, a page fault for every 4 KB on its first
// use, so the run keeps the sphere images it handed out for the next run on the same thread,
// each written again only once nobody else holds it.
QImage &unusedSphereImage()
{
    thread_local std::array<QImage, 2> kept;
    thread_local std::size_t newest = 0;
    const auto unused = std::find_if(kept.begin(), kept.end(),
                                     [](const QImage &image) { return !image.isNull() && image.isDetached(); });
    if (unused != kept.end()) {
        newest = std::size_t(unused - kept.begin());
    } else {
        newest = (newest + 1) % kept.size();
        kept[newest] = allocatedOrThrow(QImage(sphereImageSize, sphereImageSize, QImage::Format_RGB32), sphereImageSize,
                                        sphereImageSize);
    }
    return kept[newest];
}

// The stretcher of the picture, kept from the last run on this thread while the picture stays
// the same: its tables, and a rare format's conversion, are made once a picture instead of
// once a keystroke. None for an empty picture.
const RowStretcher *stretcherOf(const QImage &picture)
{
    thread_local std::unique_ptr<RowStretcher> kept;
    thread_local qint64 keptFor = 0; // the cacheKey of its picture, which changes with the pixels
    if (picture.isNull())
        return nullptr;
    if (!kept || keptFor != picture.cacheKey()) {
        kept.reset(); // the old one's memory first, as a rare format's conversion may be large
        kept = std::make_unique<RowStretcher>(picture, workingSize, workingSize);
        keptFor = picture.cacheKey();
    }
    return kept.get();
}

} // namespace

QImage projectOntoSphere(const QImage &picture, int h, int v)
{
    QImage &sphere = unusedSphereImage();
    const PixelRows sphereRows = rowsOf(sphere);
    const DiskMap map(h, v, sphereStride(sphereRows));
    const RowStretcher *stretcher = stretcherOf(picture);
    const auto job = [&](const Half &half) {
        return [&] {
            const PixelRows written = sphereRowsOf(sphereRows, half);
            for (int row = 0; row < written.height; ++row)
                std::fill_n(written.row(row), written.width, 0xFFFFFFFFu);
            // The working square is never made whole: each working row is stretched when it
            // is needed, into one row kept here, and a repeated row is stretched only once.
            std::array<quint32, workingSize> workingRow;
            if (!stretcher)
                workingRow.fill(0xFFFFFFFFu); // no picture: white all over
            int stretchedRow = -1;            // the picture's row in workingRow
            const auto rowOf = [&](int i) {
                if (stretcher && stretcher->sourceRowOf(i) != stretchedRow) {
                    stretchedRow = stretcher->sourceRowOf(i);
                    stretcher->stretchRow(stretchedRow, workingRow.data());
                }
                return workingRow.data();
            };
            projectHalf(map, half, rowOf, sphereRows, 0xFF000000u); // white: every fourth byte is 0xFF
        };
    };
    const auto halves = halvesOf(map);
    onTwoThreads(std::array {job(halves[0]), job(halves[1])});
    return sphere;
}
