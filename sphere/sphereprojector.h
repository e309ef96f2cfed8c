#pragma once

#include "raster/instructionsets.h"
#include "sphere/geometry.h"
#include "sphere/twothreads.h"

#include <QImage>

#include <array>
#include <memory>

class RowStretcher;

// The view of a picture laid onto the Riemann sphere, and everything that view is made from:
// the picture, the shifts, and the buffers and the second thread of the pixel loops. The
// window owns one, and so does the command-line tool.
//
// The exact projection: the picture is stretched into the working square (nearest neighbour,
// see RowStretcher); working pixel (column j, row i) stands for the plane point
// (x, y) = ((2j - cx) / 960, (2i - cy) / 960), (cx, cy) = (h + 960, v + 960), with x and y
// stored as 32-bit floats; the points of the open unit disk go by inverse stereographic
// projection to the lower hemisphere, which is seen from below at a radius of 240 pixels: the
// point lands on sphere pixel (trunc(240 + 480 x / n), trunc(240 + 480 y / n)),
// n = 1 + x^2 + y^2 (see diskmap.h for the exact arithmetic). The working square is visited row
// by row, each row left to right, and where several pixels land on one sphere pixel the last
// one wins. Everything outside the disk's image stays white.
class SphereProjector
{
public:
    // Runs its pixel loops with the given instruction set, on two threads where there are two
    // processors (threadCount 1: on the calling thread alone).
    explicit SphereProjector(InstructionSet set = chosenInstructionSet(), int threadCount = 2);
    ~SphereProjector();
    SphereProjector(const SphereProjector &) = delete;
    SphereProjector &operator=(const SphereProjector &) = delete;

    // The picture to project; an empty one gives a white sphere image. What was kept for the
    // last picture is let go at once.
    void setPicture(const QImage &picture);
    const QImage &picture() const { return m_picture; }

    // The horizontal and vertical shift, any integers.
    void setShift(int h, int v);
    int horizontalShift() const { return m_h; }
    int verticalShift() const { return m_v; }

    // The exact projection, sphereImageSize x sphereImageSize, 32 bits a pixel
    // (QImage::Format_RGB32). Throws a Failure when memory runs out. Results handed out earlier
    // stay as they were.
    QImage sphereView();

    // The bytes this projector keeps alive between runs: its sphere images, the picture, and
    // what it made from the picture.
    qint64 heldBytes() const;

    InstructionSet instructionSet() const { return m_set; }

private:
    QImage &unusedSphereImage();
    const RowStretcher *stretcher();

    InstructionSet m_set;
    QImage m_picture;
    int m_h = 0;
    int m_v = 0;
    // Fresh memory costs more than a projection here (a page fault for every 4 KB on first
    // use), so the sphere images handed out are kept and written again once nobody else
    // holds them.
    std::array<QImage, 2> m_sphereImages;
    std::size_t m_newestSphereImage = 0;
    // The stretcher of the picture: its tables, and a rare format's conversion, are made once a
    // picture instead of once a keystroke.
    std::unique_ptr<RowStretcher> m_stretcher;
    TwoThreads m_threads;
};
