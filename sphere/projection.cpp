#include "sphere/projection.h"

#include "pictures/picturesize.h"
#include "pictures/stretch.h"
#include "sphere/diskmap.h"

#include <QSemaphore>
#include <QThreadPool>
#include <QtEndian>

#include <algorithm>
#include <array>
#include <atomic>
#include <cstring>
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

// Runs jobs on this thread and on one thread of Qt's pool, each job taken by whichever is free
// first, and returns when all are done. The pool's thread takes a while to wake, so this one
// starts at once; without a free pool thread, this one does them all.
template <typename Job, std::size_t count>
void onTwoThreads(const std::array<Job, count> &jobs)
{
    std::atomic<std::size_t> next {0};
    const auto work = [&] {
        for (std::size_t job; (job = next++) < count;)
            jobs[job]();
    };
    QSemaphore helperDone;
    const bool helped = QThreadPool::globalInstance()->tryStart([&] {
        work();
        helperDone.release();
    });
    work();
    if (helped)
        helperDone.acquire();
}

// The rows of a working square. A stretched picture repeats rows; here they need not be
// copied, several rows can be one.
using WorkingRows = std::array<const quint32 *, workingSize>;

// The kernel, for a sphere image whose pixels share the fourth byte given, or not.
void project(const WorkingRows &square, PixelRows sphere, int h, int v, std::optional<quint32> fourthByte)
{
    Q_ASSERT(sphere.width == sphereImageSize && sphere.height == sphereImageSize);
    const DiskMap map(h, v, int(sphere.bytesPerLine / qsizetype(sizeof(quint32))));

    // Pixels left of the centre (x < 0) land left of the sphere's middle column, the others on
    // it or right of it; pixels above the centre (y < 0) land above its middle row, the others
    // on it or below. So the four quarters of the working square never write the same sphere
    // pixel, and each, walked row by row and left to right, gives what the single walk over
    // the whole square gives. They are walked on two threads at once.
    const auto quarter = [&](int top, int bottom, int left, int right) {
        return [&, top, bottom, left, right] {
            std::array<qint32, DiskMap::paddedWidth> targets;
            for (int i = top; i <= bottom; ++i) {
                const DiskMap::Span span = map.span(i);
                const DiskMap::Span columns {std::max(span.first, left), std::min(span.last, right)};
                if (columns.empty())
                    continue;
                map.targetsOfRow(i, columns, targets.data());
                writeRow(square[i], columns, targets.data(), sphere.first, fourthByte);
            }
        };
    };
    const int middleRow = map.firstRowBelowCentre();
    const int middleColumn = map.firstColumnRightOfCentre();
    const int last = workingSize - 1;
    onTwoThreads(
        std::array {quarter(0, middleRow - 1, 0, middleColumn - 1), quarter(0, middleRow - 1, middleColumn, last),
                    quarter(middleRow, last, 0, middleColumn - 1), quarter(middleRow, last, middleColumn, last)});
}

} // namespace

void projectWorkingSquare(ConstPixelRows square, PixelRows sphere, int h, int v)
{
    Q_ASSERT(square.width == workingSize && square.height == workingSize);
    WorkingRows rows;
    for (int i = 0; i < workingSize; ++i)
        rows[i] = square.row(i);
    const qsizetype stride = sphere.bytesPerLine / qsizetype(sizeof(quint32));
    project(rows, sphere, h, v, commonFourthByte(sphere.first, stride, sphere.width, sphere.height));
}

namespace {

// Here fresh memory costs more than a projection, a page fault for every 4 KB on its first
// use, so the run keeps its buffers for the next one on the same thread: the rows of the
// working square, and the sphere images it handed out, each written again only once nobody
// else holds it.

// The working square of picture: each distinct row is made once, stretched and converted,
// and the rows the stretch repeats point to the same memory.
WorkingRows stretchToWorkingSquare(const QImage &picture)
{
    thread_local QImage distinctRows;
    if (distinctRows.isNull())
        distinctRows
            = allocatedOrThrow(QImage(workingSize, workingSize, QImage::Format_RGB32), workingSize, workingSize);
    const PixelRows made = rowsOf(distinctRows);
    WorkingRows square;
    if (picture.isNull()) {
        std::fill_n(made.first, workingSize, 0xFFFFFFFFu); // one white row, all over
        square.fill(made.first);
        return square;
    }

    const RowStretcher stretcher(picture, workingSize, workingSize);
    std::array<int, workingSize> sourceRows; // of the distinct rows, in order
    int count = 0;
    for (int i = 0; i < workingSize; ++i) {
        const int sourceRow = stretcher.sourceRowOf(i);
        if (count == 0 || sourceRows[count - 1] != sourceRow)
            sourceRows[count++] = sourceRow;
        square[i] = made.row(count - 1);
    }
    const auto eighth = [&](int k) {
        return [&, k] {
            for (int row = count * k / 8; row < count * (k + 1) / 8; ++row)
                stretcher.stretchRow(sourceRows[row], made.row(row));
        };
    };
    onTwoThreads(std::array {eighth(0), eighth(1), eighth(2), eighth(3), eighth(4), eighth(5), eighth(6), eighth(7)});
    return square;
}

// A white sphere image that nobody else holds.
QImage &whiteSphereImage()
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
    kept[newest].fill(Qt::white);
    return kept[newest];
}

} // namespace

QImage projectOntoSphere(const QImage &picture, int h, int v)
{
    const WorkingRows square = stretchToWorkingSquare(picture);
    QImage &sphere = whiteSphereImage();
    project(square, rowsOf(sphere), h, v, 0xFF000000u); // white: every fourth byte is 0xFF
    return sphere;
}
