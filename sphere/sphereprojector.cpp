// SPDX-License-Identifier: GPL-3.0-or-later
#include "sphere/sphereprojector.h"

#include "raster/picturesize.h"
#include "raster/stretch.h"
#include "sphere/diskmap.h"
#include "sphere/functionview.h"
#include "sphere/movedview.h"

#include <algorithm>
#include <array>

namespace {

// The run is split in two halves by the sign of y, the working rows above the centre and
// those on it or below. Pixels above the centre land above the sphere image's middle row, the
// others on it or below, so the halves never write the same sphere pixel, and each, walked
// row by row and left to right, gives what the single walk over the whole square gives. Each
// half is made by one thread from start to end, so the memory it writes stays in that
// thread's cache: handing it from one to the other would cost more than the writing.
// (Quarters, split by the sign of x as well, would let a faster thread take three of four;
// measured, each thread then spent a fifth longer on the same pixels, with half rows, and the
// two threads together were slower than with halves, also with other programs busy.)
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

int strideOf(PixelRows sphere)
{
    return int(sphere.bytesPerLine / qsizetype(sizeof(quint32)));
}

// Writes blue, green and red of each working pixel in columns to its target, visiting them
// left to right, onto a white sphere image: every fourth byte there is 0xFF, so a whole pixel
// is stored, and the target is never read, which would make each write wait for the last.
void writeRow(const quint32 *from, DiskMap::Span columns, const qint32 *targets, quint32 *sphere,
              [[maybe_unused]] const Half &half, [[maybe_unused]] int stride)
{
#pragma GCC unroll 8
    for (int j = columns.first; j <= columns.last; ++j) {
        Q_ASSERT(targets[j] >= half.sphereTop * stride && targets[j] < half.sphereBottom * stride);
        sphere[targets[j]] = from[j] | 0xFF000000u;
    }
}

} // namespace

SphereProjector::SphereProjector(InstructionSet set, int threadCount, qsizetype twoThreadsFrom)
    : m_set(set)
    , m_threads(threadCount)
    , m_twoThreadsFrom(twoThreadsFrom)
{}

SphereProjector::~SphereProjector() = default;

void SphereProjector::setPicture(const QImage &picture)
{
    // What was made of the old picture goes first, as a rare format's conversion may be large.
    m_stretcher.reset();
    m_workingSquare = QImage();
    m_framedPicture = QImage();
    m_picture = picture;
}

void SphereProjector::setKeepAspect(bool keep)
{
    if (keep == m_keepAspect)
        return;
    m_keepAspect = keep;
    setPicture(m_picture);
}

void SphereProjector::setRotation(const Rotation &rotation)
{
    m_rotation = rotation;
}

void SphereProjector::setZoom(double zoom)
{
    m_zoom = zoom;
}

void SphereProjector::setShift(int h, int v)
{
    m_h = h;
    m_v = v;
}

QImage &SphereProjector::KeptImages::unused(QSize size, qreal deviceRatio)
{
    const auto free = std::find_if(images.begin(), images.end(), [&](const QImage &image) {
        return image.size() == size && image.isDetached();
    });
    if (free != images.end()) {
        newest = std::size_t(free - images.begin());
    } else {
        newest = (newest + 1) % images.size();
        images[newest] = QImage(); // its memory first
        images[newest] = allocatedOrThrow(QImage(size, QImage::Format_RGB32), size.width(), size.height());
    }
    images[newest].setDevicePixelRatio(deviceRatio); // (unshared: no copy)
    return images[newest];
}

qint64 SphereProjector::KeptImages::bytes() const
{
    qint64 sum = 0;
    for (const QImage &image : images)
        sum += image.sizeInBytes();
    return sum;
}

const QImage &SphereProjector::framedPicture()
{
    if (m_framedPicture.isNull())
        m_framedPicture = framedCopy(m_picture, QSize(workingSize, workingSize), frame().workingRect, beyondThePicture, m_set);
    return m_framedPicture;
}

const RowStretcher *SphereProjector::stretcher()
{
    if (m_picture.isNull())
        return nullptr;
    if (!m_stretcher) // (a framed picture has the working square's size: its rows are copied)
        m_stretcher = std::make_unique<RowStretcher>(frame().fillsTheSquare() ? m_picture : framedPicture(), workingSize,
                                                     workingSize, m_set);
    return m_stretcher.get();
}

const QImage &SphereProjector::workingSquare()
{
    if (m_workingSquare.isNull()) {
        if (m_picture.isNull()) { // no picture: white, as the exact projection shows it
            m_workingSquare = allocatedOrThrow(QImage(workingSize, workingSize, QImage::Format_RGB32), workingSize,
                                               workingSize);
            m_workingSquare.fill(0xFFFFFFFFu);
        } else if (frame().fillsTheSquare()) {
            m_workingSquare = stretchedCopy(m_picture, workingSize, workingSize, m_set);
        } else {
            m_workingSquare = framedPicture();
        }
    }
    return m_workingSquare;
}

template <typename Draw>
void SphereProjector::drawInBands(const QImage &image, Draw draw)
{
    // Every pixel is drawn on its own, so the rows can go to either thread in any order: bands
    // taken as the threads come free, small enough that a thread the system puts aside for a
    // while (under load) leaves the other little to wait for.
    constexpr int bands = 32;
    const int height = image.height();
    const auto band = [&](int k) {
        return [&, k] { draw(height * k / bands, height * (k + 1) / bands - 1); };
    };
    runAll(threadsFor(image.size()), [&]<std::size_t... k>(std::index_sequence<k...>) {
        return std::array {band(int(k))...};
    }(std::make_index_sequence<bands>()));
}

QImage SphereProjector::sphereView()
{
    return motion().isUnmoved() ? exactSphereView() : sphereViewAt(sphereImageSize);
}

QImage SphereProjector::sphereViewAt(int size, qreal deviceRatio)
{
    size = std::clamp(size, 1, maxViewSize);
    const ConstPixelRows square = rowsOf(workingSquare());
    QImage &view = m_movedImages.unused(QSize(size, size), deviceRatio);
    const PixelRows rows = rowsOf(view);
    const SphereMotion now = motion();
    drawInBands(view, [&](int first, int last) { drawMovedSphere(square, now, rows, first, last, m_set); });
    return view;
}

QImage SphereProjector::planeView()
{
    return planeViewAt(QSize(480, 360));
}

QImage SphereProjector::planeViewAt(QSize size, qreal deviceRatio)
{
    size = size.boundedTo(QSize(maxViewSize, 4 * maxViewSize)).expandedTo(QSize(1, 1));
    const ConstPixelRows square = rowsOf(workingSquare());
    QImage &pane = m_planeImages.unused(size, deviceRatio);
    const PixelRows rows = rowsOf(pane);
    const SphereMotion now = motion();
    drawInBands(pane, [&](int first, int last) { drawMovedPlane(square, now, rows, first, last, m_set); });
    return pane;
}

QImage SphereProjector::exactSphereView()
{
    QImage &sphere = m_sphereImages.unused(QSize(sphereImageSize, sphereImageSize));
    const PixelRows sphereRows = rowsOf(sphere);
    const int stride = strideOf(sphereRows);
    const DiskMap map(m_h, m_v, stride, m_set);
    const RowStretcher *stretcher = this->stretcher();
    const auto job = [&](const Half &half) {
        return [&] {
            for (int row = half.sphereTop; row < half.sphereBottom; ++row)
                std::fill_n(sphereRows.row(row), sphereRows.width, 0xFFFFFFFFu);
            // The working square is never made whole: each working row is stretched when it
            // is needed, into one row kept here, and a repeated row is stretched only once.
            std::array<quint32, workingSize> workingRow;
            if (!stretcher)
                workingRow.fill(0xFFFFFFFFu); // no picture: white all over
            int stretchedRow = -1;            // the picture's row in workingRow
            std::array<qint32, DiskMap::paddedWidth> targets;
            for (int i = half.top; i <= half.bottom; ++i) {
                const DiskMap::Span span = map.span(i);
                if (span.empty())
                    continue;
                if (stretcher && stretcher->sourceRowOf(i) != stretchedRow) {
                    stretchedRow = stretcher->sourceRowOf(i);
                    stretcher->stretchRow(stretchedRow, workingRow.data());
                }
                map.targetsOfRow(i, span, targets.data());
                writeRow(workingRow.data(), span, targets.data(), sphereRows.first, half, stride);
            }
        };
    };
    const auto halves = halvesOf(map);
    // (480 x 480, below twoThreadsFromPixels in the window: there its halves run one after the
    // other on the calling thread)
    runAll(threadsFor(sphere.size()), std::array {job(halves[0]), job(halves[1])});
    return sphere;
}

QImage SphereProjector::functionView(const FunctionView &view, Place place, QSize size)
{
    size = size.boundedTo(QSize(maxViewSize, maxViewSize)).expandedTo(QSize(1, 1));
    QImage image = allocatedOrThrow(QImage(size, QImage::Format_RGB32), size.width(), size.height());
    const ViewMaps maps(motion(), size.width(), QSizeF(size), frame());
    // (a function's pixels take several times a projection's: the second thread pays at any size)
    drawFunctionView(rowsOf(image), view, maps, place, rowsOf(std::as_const(workingSquare())), m_set, &m_threads);
    return image;
}

qint64 SphereProjector::heldBytes() const
{
    qint64 bytes = m_picture.sizeInBytes() + m_framedPicture.sizeInBytes() + m_sphereImages.bytes()
        + m_movedImages.bytes() + m_planeImages.bytes();
    if (m_workingSquare.cacheKey() != m_framedPicture.cacheKey())
        bytes += m_workingSquare.sizeInBytes();
    if (m_stretcher)
        bytes += m_stretcher->heldBytes();
    return bytes;
}
