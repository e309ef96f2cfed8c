#include "sphere/geometry.h"

#include <algorithm>
#include <cmath>
#include <limits>

PlanePoint planePointOfWorkingPosition(double column, double row, double h, double v)
{
    return {(2 * column - workingSize - h) / workingSize, (2 * row - workingSize - v) / workingSize};
}

QPointF workingPositionOfPlanePoint(PlanePoint z, double h, double v)
{
    return {(z.real() * workingSize + workingSize + h) / 2, (z.imag() * workingSize + workingSize + v) / 2};
}

SpherePoint sphereOfPlane(PlanePoint z)
{
    const double r2 = std::norm(z);
    if (std::isinf(r2))
        return {0, 0, 1};
    const double n = 1 + r2;
    return {2 * z.real() / n, 2 * z.imag() / n, (r2 - 1) / n};
}

PlanePoint planeOfSphere(SpherePoint s)
{
    const double gap = 1 - s.z;
    if (gap <= 0)
        return {std::numeric_limits<double>::infinity(), std::numeric_limits<double>::infinity()};
    return {s.x / gap, s.y / gap};
}

QPointF viewPositionOfSphere(SpherePoint s, double viewSize)
{
    const double radius = viewSize / 2;
    return {radius * (1 + s.x), radius * (1 + s.y)};
}

SpherePoint lowerHemisphereAt(QPointF viewPosition, double viewSize)
{
    const double radius = viewSize / 2;
    double x = viewPosition.x() / radius - 1;
    double y = viewPosition.y() / radius - 1;
    const double r2 = x * x + y * y;
    if (r2 >= 1) {
        const double r = std::sqrt(r2);
        return {x / r, y / r, 0};
    }
    return {x, y, -std::sqrt(1 - r2)};
}
