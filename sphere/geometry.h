// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPointF>
#include <QRect>
#include <QSize>

#include <complex>
#include <limits>

// The maps between the plane, the sphere and the pictures of them, as plain functions: the
// one place where the projection, the moved views, the overlays and the probe learn where a
// point goes.
//
// The picture's plane: a point is z = x + iy, with y growing upward on the screen. The picture
// is stretched into a working square of workingSize x workingSize pixels, and working pixel
// (column j, row i) of the unshifted picture stands for x = (2j - 960) / 960,
// y = (960 - 2i) / 960: z belongs to the picture, 0 at its centre, +-1 and +-i at the middle of
// its edges. (Keeping the picture's aspect, it fills only part of the square; see PictureFrame.)
// The plane is carried onto the unit sphere by inverse stereographic projection from the north
// pole (0, 0, 1), X = Re, Y = Im, which sends the open unit disk to the lower hemisphere; the
// view of the sphere is the hemisphere seen from below, straight on (the third coordinate
// dropped), X to the right and Y up, so that an S x S view shows the sphere point (X, Y, Z) at
// S/2 * (1 + X, 1 - Y).

inline constexpr int workingSize = 960;
inline constexpr int sphereImageSize = 480;

using PlanePoint = std::complex<double>;

struct SpherePoint
{
    double x;
    double y;
    double z;
};

// The picture's point at a working position (column, row) of the unshifted picture, and back;
// whole numbers give the points of working pixels' corners.
PlanePoint picturePointOfWorkingPosition(double column, double row);
QPointF workingPositionOfPicturePoint(PlanePoint z);

// Where the picture lies in the working square. Stretched (the default), it fills the square
// and spans [-1, 1] x [-1, 1] of the plane. With its aspect kept, its longer side fills the
// square and the shorter one is scaled alike, centred: it spans [-x0, x0] x [-y0, y0] with
// max(x0, y0) = 1, and the square around it shows the plane beyond the picture, light grey.
struct PictureFrame
{
    // The picture's rectangle in the working square, in whole working pixels; its size is even,
    // so that it lies centred exactly.
    QRect workingRect {0, 0, workingSize, workingSize};
    // Whether the aspect is kept: the picture pane then shows the plane at equal scales too.
    bool keepsAspect = false;

    static PictureFrame of(QSize pictureSize, bool keepAspect);
    bool fillsTheSquare() const { return workingRect.width() == workingSize && workingRect.height() == workingSize; }
    // The picture's half width and half height in the plane.
    double x0() const { return workingRect.width() / double(workingSize); }
    double y0() const { return workingRect.height() / double(workingSize); }
    // Whether the point z lies on the picture.
    bool contains(PlanePoint z) const;
};

// sigma^-1: the sphere point of a plane point, (2x, 2y, x^2 + y^2 - 1) / (1 + x^2 + y^2).
SpherePoint sphereOfPlane(PlanePoint z);
// sigma: the plane point of a sphere point, (X + iY) / (1 - Z). The north pole has none: it
// gives a point whose parts are infinite.
PlanePoint planeOfSphere(SpherePoint s);
bool isInfinite(PlanePoint z);
// Infinity as a point (both parts infinite), and points equal on the sphere: infinity is one
// point, whatever the parts, and finite points are equal within the rounding of their size.
inline const PlanePoint pointAtInfinity {std::numeric_limits<double>::infinity(), std::numeric_limits<double>::infinity()};
bool samePoint(PlanePoint z, PlanePoint w);

// Where an S x S view of the hemisphere seen from below shows sphere point s:
// S/2 * (1 + X, 1 - Y), in continuous view coordinates (pixel (u, r) covers [u, u + 1) x
// [r, r + 1)). The exact projection's sphere image is such a view with S = sphereImageSize, and a
// working pixel lands on the pixel this point lies in.
QPointF viewPositionOfSphere(SpherePoint s, double viewSize);
// The point of the lower hemisphere shown at a view position inside the view's disk;
// positions outside it give the nearest point of the rim (Z = 0).
SpherePoint lowerHemisphereAt(QPointF viewPosition, double viewSize);
