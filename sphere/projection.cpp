#include "sphere/projection.h"

#include "pictures/picturesize.h"
#include "pictures/stretch.h"
#include "sphere/diskmap.h"

#include <QSemaphore>
#include <QThreadPool>

#include <array>
#include <atomic>
#include <optional>


QImage makeWorkingSquare(const QImage &picture)
{
    if (picture.isNull()) {
        QImage white = allocatedOrThrow(QImage(workingSize, workingSize, QImage::Format_RGB32), workingSize, workingSize);
        white.fill(Qt::white);
        return white;
    }
    return stretchedCopy(picture, workingSize, workingSize);
}

namespace {

// The fourth byte the pixels of image all share, or none when they differ.
std::optional<quint32> commonFourthByte(ConstPixelRows image)
{
    const quint32 first = image.first[0] & 0xFF000000u;
    quint32 differences = 0;
    for (int y = 0; y < image.height; ++y) {
        const quint32 *row = image.row(y);
        for (int x = 0; x < image.width; ++x)
            differences |= (row[x] & 0xFF000000u) ^ first;
    }
    return differences ? std::nullopt : std::optional<quint32>(first);
}

// Writes blue, green and red of each working pixel in columns to its target, visiting
// them left to right. Where the sphere image's fourth bytes are all alike, as they are in a
// freshly filled image, a write need not read its target first to keep that byte.
void writeRow(const quint32 *from, DiskMap::Span columns, const qint32 *targets, quint32 *sphere,
              std::optional<quint32> fourthByte)
{
    if (fourthByte == 0xFF000000u) { // the usual case, a white image: one operation less
#pragma GCC unroll 4
        for (int j = columns.first; j <= columns.last; ++j)
            sphere[targets[j]] = from[j] | 0xFF000000u;
        return;
    }
    if (fourthByte) {
#pragma GCC unroll 4
        for (int j = columns.first; j <= columns.last; ++j)
            sphere[targets[j]] = (from[j] & 0x00FFFFFFu) | *fourthByte;
        return;
    }
    for (int j = columns.first; j <= columns.last; ++j) {
        quint32 &to = sphere[targets[j]];
        to = (to & 0xFF000000u) | (from[j] & 0x00FFFFFFu);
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

} // namespace

void projectWorkingSquare(ConstPixelRows square, PixelRows sphere, int h, int v)
{
    Q_ASSERT(square.width == workingSize && square.height == workingSize);
    Q_ASSERT(sphere.width == sphereImageSize && sphere.height == sphereImageSize);
    const DiskMap map(h, v, int(sphere.bytesPerLine / qsizetype(sizeof(quint32))));
    const std::optional<quint32> fourthByte = commonFourthByte({sphere.first, sphere.bytesPerLine, sphere.width, sphere.height});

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
                writeRow(square.row(i), columns, targets.data(), sphere.first, fourthByte);
            }
        };
    };
    const int middleRow = map.firstRowBelowCentre();
    const int middleColumn = map.firstColumnRightOfCentre();
    const int last = workingSize - 1;
    onTwoThreads(std::array {quarter(0, middleRow - 1, 0, middleColumn - 1), quarter(0, middleRow - 1, middleColumn, last),
                             quarter(middleRow, last, 0, middleColumn - 1), quarter(middleRow, last, middleColumn, last)});
}

QImage projectOntoSphere(const QImage &picture, int h, int v)
{
    const QImage square = makeWorkingSquare(picture);
    QImage sphere = allocatedOrThrow(QImage(sphereImageSize, sphereImageSize, QImage::Format_RGB32), sphereImageSize,
                                     sphereImageSize);
    sphere.fill(Qt::white);
    projectWorkingSquare(rowsOf(square), rowsOf(sphere), h, v);
    return sphere;
}
