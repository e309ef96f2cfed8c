// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "raster/instructionsets.h"
#include "sphere/geometry.h"
#include "sphere/mobius.h"
#include "sphere/twothreads.h"

#include <QImage>

#include <array>
#include <memory>

class GatherMap;

// The view of a picture laid onto the Riemann sphere, and everything that view is made from:
// the picture, the shifts, and the buffers and the second thread of the pixel loops. The
// window owns one, and so does the command-line tool.
//
// The exact projection: the picture is stretched into the working square (nearest neighbour,
// see RowStretcher); working pixel (column j, row i) stands for the point
// (x, y) = ((2j - cx) / 960, (2i - cy) / 960), (cx, cy) = (h + 960, v + 960), of the plane the
// sphere stands on, with y counted downwards as rows are, and x and y stored as 32-bit floats;
// the points of the open unit disk go by inverse stereographic projection to the lower
// hemisphere, which is seen from below at a radius of 240 pixels: the point lands on sphere
// pixel (trunc(240 + 480 x / n), trunc(240 + 480 y / n)), n = 1 + x^2 + y^2 (see diskmap.h for
// the exact arithmetic). The working square is visited row by row, each row left to right, and
// where several pixels land on one sphere pixel the last one wins. Everything outside the
// disk's image stays white. (In the picture's plane of geometry.h, with y upward, this is the
// sphere at rest after the slide t = (h - iv) / 960.) It is drawn as a gather, each sphere pixel
// fetching the working pixel that lands on it last (see gathermap.h).
//
// With the picture's aspect kept (see PictureFrame), the working square holds the picture
// unstretched in the middle and light grey around it, for the exact projection and the moved
// views alike.
//
// The sphere can also be turned and lifted (see SphereMotion and movedview.h); while it is
// unmoved, its view is the exact projection above, pixel for pixel.
struct FunctionView;
enum class Place;

class SphereProjector
{
public:
    // Runs its pixel loops with the given instruction set, on two threads where there are two
    // processors and the image is large enough to pay for waking the second (threadCount 1: on
    // the calling thread alone; twoThreadsFrom: the fewest pixels the second thread is woken for).
    explicit SphereProjector(InstructionSet set, int threadCount = 2, qsizetype twoThreadsFrom = twoThreadsFromPixels);
    // Both threads from the window's 480-pixel sphere up: run after run, as while a sphere is
    // dragged or turned, the second thread halves the time; after a pause of 5 ms it wakes late
    // but still gives a sixth at 480 and 1024 pixels, and two fifths at 2160. With another program
    // keeping the other processor busy it costs the exact projection at 480 pixels two fifths
    // (about 0.3 ms) and gains a tenth at 1024 (velunor-bench: *_after_pause_5ms, *_under_load).
    static constexpr qsizetype twoThreadsFromPixels = 480 * 480;
    ~SphereProjector();
    SphereProjector(const SphereProjector &) = delete;
    SphereProjector &operator=(const SphereProjector &) = delete;

    // The picture to project; an empty one gives a white sphere image. What was kept for the
    // last picture is let go at once.
    void setPicture(const QImage &picture);
    const QImage &picture() const { return m_picture; }

    // Whether the picture keeps its aspect in the working square (off: stretched to fill it).
    void setKeepAspect(bool keep);
    bool keepsAspect() const { return m_keepAspect; }
    // Where the picture lies in the working square.
    PictureFrame frame() const { return PictureFrame::of(m_picture.size(), m_keepAspect); }

    // The horizontal and vertical shift, any integers.
    void setShift(int h, int v);
    int horizontalShift() const { return m_h; }
    int verticalShift() const { return m_v; }

    // The turn of the sphere and its zoom F > 0 (1: resting on the plane; below 1 lifted).
    void setRotation(const Rotation &rotation);
    void setZoom(double zoom);
    const Rotation &rotation() const { return m_rotation; }
    double zoom() const { return m_zoom; }
    // The motion's own slide, beyond the shift's (see SphereMotion).
    void setSlide(PlanePoint slide) { m_slide = slide; }
    SphereMotion motion() const { return {m_rotation, m_zoom, m_h, m_v, m_slide}; }
    Mobius mobius() const { return mobiusOf(motion()); }

    // The sphere view, sphereImageSize x sphereImageSize, 32 bits a pixel
    // (QImage::Format_RGB32): the exact projection while the sphere is unmoved, else the moved
    // view. Throws a Failure when memory runs out. Results handed out earlier stay as they were.
    QImage sphereView();
    // The moved view at size x size pixels (whether the sphere is moved or not), for printing and
    // for screens of any resolution; size is taken within 1 to maxViewSize (movedview.h). On a
    // screen of more device pixels than logical ones the image comes with that ratio set (set
    // afterwards, on an image the projector still keeps, it would cost a copy of it).
    QImage sphereViewAt(int size, qreal deviceRatio = 1);
    // The plane after the motion, as large as the picture pane (480 x 360), or at any size (for
    // screens of more device pixels; its width up to maxViewSize).
    QImage planeView();
    QImage planeViewAt(QSize size, qreal deviceRatio = 1);

    // The bytes this projector keeps alive between runs: its sphere images, the picture, and
    // what it made from the picture.
    qint64 heldBytes() const;

    // A view of a typed function (see functionview.h) with the motion, of Place::Sphere (size
    // square) or Place::PlaneView; a fresh image, 32 bits a pixel. Throws a Failure when memory
    // runs out.
    QImage functionView(const FunctionView &view, Place place, QSize size);

    InstructionSet instructionSet() const { return m_set; }
    // Its set and, for an image of size large enough, its second thread, lent to what is drawn
    // over its views: right after a projection the thread is still awake.
    PixelWork workFor(QSize size) { return {m_set, threadsFor(size)}; }

private:
    // Fresh memory costs more than a projection here (a page fault for every 4 KB on first
    // use), so the images handed out are kept and written again once nobody else holds them.
    struct KeptImages
    {
        std::array<QImage, 2> images;
        std::size_t newest = 0;
        QImage &unused(QSize size, qreal deviceRatio = 1);
        qint64 bytes() const;
    };

    QImage exactSphereView();
    // The picture as it lies in the working square, where it does not fill it: grey around it.
    const QImage &framedPicture();
    const QImage &workingSquare();
    // Draws rows of image with draw(firstRow, lastRow), in bands on both threads.
    template <typename Draw>
    void drawInBands(const QImage &image, Draw draw);

    InstructionSet m_set;
    QImage m_picture;
    bool m_keepAspect = false;
    QImage m_framedPicture;
    int m_h = 0;
    int m_v = 0;
    Rotation m_rotation;
    double m_zoom = 1;
    PlanePoint m_slide {0};
    KeptImages m_sphereImages;
    KeptImages m_movedImages;
    KeptImages m_planeImages;
    // The picture stretched to the working square, made for the first view of a picture.
    QImage m_workingSquare;
    // The exact projection's maps, one for each parity of the shifts, made when first needed.
    std::array<std::unique_ptr<GatherMap>, 4> m_gatherMaps;
    TwoThreads m_threads;
    qsizetype m_twoThreadsFrom;
    TwoThreads *threadsFor(QSize size) { return qsizetype(size.width()) * size.height() >= m_twoThreadsFrom ? &m_threads : nullptr; }
};
