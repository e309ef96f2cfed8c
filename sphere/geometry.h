#pragma once

#include <QPointF>

#include <complex>

// The maps between the plane, the sphere and the pictures of them, as plain functions: the
// one place where the projection, the moved views, the overlays and the probe learn where a
// point goes.
//
// The picture is stretched into a working square of workingSize x workingSize pixels; with
// the shifts h and v, working pixel (column j, row i) stands for the plane point
// z = x + iy, x = (2j - 960 - h) / 960, y = (2i - 960 - v) / 960 (y grows downwards, as rows do).
// The plane is carried onto the unit sphere by inverse stereographic projection from the
// north pole (0, 0, 1), which sends the open unit disk to the lower hemisphere; the view of
// the sphere is the hemisphere seen from below, straight on (the third coordinate dropped), so
// that an S x S view shows sphere point (X, Y, Z) at S/2 * (1 + X, 1 + Y).

inline constexpr int workingSize = 960;
inline constexpr int sphereImageSize = 480;

using PlanePoint = std::complex<double>;

struct SpherePoint
{
    double x;
    double y;
    double z;
};

// The plane point of a working position (column, row), with shifts h and v; whole numbers
// give the points of working pixels as the projection uses them.
PlanePoint planePointOfWorkingPosition(double column, double row, double h, double v);
// The working position of a plane point: the inverse of planePointOfWorkingPosition.
QPointF workingPositionOfPlanePoint(PlanePoint z, double h, double v);

// sigma^-1: the sphere point of a plane point, (2x, 2y, x^2 + y^2 - 1) / (1 + x^2 + y^2).
SpherePoint sphereOfPlane(PlanePoint z);
// sigma: the plane point of a sphere point, (X + iY) / (1 - Z). The north pole has none: it
// gives a point whose parts are infinite.
PlanePoint planeOfSphere(SpherePoint s);

// Where an S x S view of the hemisphere seen from below shows sphere point s: S/2 * (1 + X, 1 + Y),
// in continuous view coordinates (pixel (u, w) covers [u, u + 1) x [w, w + 1)). The exact
// projection's sphere image is such a view with S = sphereImageSize, and a working pixel lands
// on the pixel this point lies in.
QPointF viewPositionOfSphere(SpherePoint s, double viewSize);
// The point of the lower hemisphere shown at a view position inside the view's disk;
// positions outside it give the nearest point of the rim (Z = 0).
SpherePoint lowerHemisphereAt(QPointF viewPosition, double viewSize);
