// SPDX-License-Identifier: GPL-3.0-or-later
#include "sphere/sphereprojector.h"

#include "raster/picturesize.h"
#include "raster/stretch.h"
#include "sphere/functionview.h"
#include "sphere/gathermap.h"
#include "sphere/movedview.h"

#include <algorithm>
#include <array>

// Setters store what they are given, and drawing waits until a view is asked for. A new picture or
// aspect drops the working square, which the next view builds again; shift, turn and zoom leave it
// standing, since each view reads the motion as it is drawn. The projections write into a kept
// image that nobody else holds, in bands of rows that two threads may share, while function views
// read the same square but draw into an image of their own. The buffers are filled without a lock,
// so calls on one projector must not overlap.
SphereProjector::SphereProjector(InstructionSet set, int threadCount, qsizetype twoThreadsFrom)
    : m_set(set)
    , m_threads(threadCount)
    , m_twoThreadsFrom(twoThreadsFrom)
{}

SphereProjector::~SphereProjector() = default;

void SphereProjector::setPicture(const QImage &picture)
{
    // What was made of the old picture goes first.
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
    // A result handed out shares its pixels with the image kept here, so isDetached() holds only
    // once callers have let go, and writing then changes nobody's result. An empty slot does not
    // count as detached and is passed over. Old pixels are not cleared: whoever draws must write
    // them all.
    const auto free = std::find_if(images.begin(), images.end(), [&](const QImage &image) {
        return image.size() == size && image.isDetached();
    });
    if (free != images.end()) {
        newest = std::size_t(free - images.begin());
    } else {
        // With neither image free at this size, the slot not used last gives way; a caller still
        // holding that image keeps its pixels alive. In a new projector newest goes from 0 to 1,
        // so the second slot fills first.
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
    // Band k ends one row before band k + 1 begins: 480 rows make 32 bands of 15, from 0 to 14 up
    // to 465 to 479. With fewer rows than bands, some get a last row one below their first and
    // must draw nothing. The jobs refer to locals of this call, which works because runAll returns
    // only when they are over.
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
    // These 172800 pixels are below the default threshold of 230400, so with it this size is drawn
    // on the calling thread alone.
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
    const PixelRows rows = rowsOf(sphere);
    // Raising h by 2 makes column j + 1 stand for the x that column j stood for, and likewise v
    // and the rows. Shifts of equal parity can therefore share a map, whichever of them it was
    // made with, as long as drawing is given the current shifts.
    std::unique_ptr<GatherMap> &kept = m_gatherMaps[std::size_t(GatherMap::parityOf(m_h, m_v))];
    if (!kept) // (made once for each parity of the shifts: it does not depend on the picture)
        kept = std::make_unique<GatherMap>(m_h, m_v, m_set);
    const GatherMap &map = *kept;
    const ConstPixelRows square = rowsOf(std::as_const(workingSquare()));
    drawInBands(sphere, [&](int first, int last) { map.drawRows(square, m_h, m_v, rows, first, last, m_set); });
    map.drawEdges(square, m_h, m_v, rows, m_set);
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
    // With the aspect kept, the working square can be the framed picture itself, sharing its
    // pixels; the cache keys are then equal and the memory is counted once.
    if (m_workingSquare.cacheKey() != m_framedPicture.cacheKey())
        bytes += m_workingSquare.sizeInBytes();
    for (const auto &map : m_gatherMaps)
        if (map)
            bytes += map->heldBytes();
    return bytes;
}
