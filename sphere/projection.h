#pragma once

#include "pictures/pixelrows.h"

#include <QImage>

// The view of a picture laid onto the Riemann sphere.
//
// The picture is stretched into a working square of workingSize x workingSize pixels. A
// working pixel (column j, row i) stands for the point (x, y) = ((2j - cx) / 960, (2i - cy) / 960)
// of the plane, where (cx, cy) = (h + 960, v + 960) are the shifts moved by the square's size;
// the points of the open unit disk go by inverse stereographic projection to the lower
// hemisphere, which is seen from below, at a radius of 240 pixels: the point lands on
// sphere pixel centre + 480 * (x, y) / (1 + x^2 + y^2).

inline constexpr int workingSize = 960;
inline constexpr int sphereImageSize = 480;

// The picture converted to 32 bits and stretched to the working square by nearest neighbour;
// an empty picture gives a white square.
QImage makeWorkingSquare(const QImage &picture);

// The projection proper. Gives what visiting the working square row by row, each row left to
// right, and writing blue, green and red of every pixel inside the disk to its sphere pixel
// gives (the last write wins; the fourth byte of the target stays as it was). Pixels outside
// the disk leave the sphere image untouched. square is workingSize square, sphere
// sphereImageSize square. Any shifts are allowed: every write lands inside the sphere image.
// It works on two threads (see diskmap.h for how it is fast and still exact).
void projectWorkingSquare(ConstPixelRows square, PixelRows sphere, int h, int v);

// The whole run: the working square of the picture, projected with shifts (h, v) onto a
// white sphere image of sphereImageSize x sphereImageSize. Throws a Failure when memory runs
// out. The working square is never made whole: each row is stretched as the projection comes
// to it. The run keeps the sphere images it handed out for the next run on the same thread
// (two, about 1 MB each), as fresh memory costs more than a projection, and the stretcher of
// the last picture; it works on two threads as projectWorkingSquare does.
QImage projectOntoSphere(const QImage &picture, int h, int v);
