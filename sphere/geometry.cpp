// SPDX-License-Identifier: GPL-3.0-or-later
#include "sphere/geometry.h"

#include <algorithm>
#include <cmath>
#include <limits>

PlanePoint picturePointOfWorkingPosition(double column, double row)
{
    return {(2 * column - workingSize) / workingSize, (workingSize - 2 * row) / workingSize};
}

QPointF workingPositionOfPicturePoint(PlanePoint z)
{
    return {(z.real() * workingSize + workingSize) / 2, (workingSize - z.imag() * workingSize) / 2};
}

PictureFrame PictureFrame::of(QSize pictureSize, bool keepAspect)
{
    if (!keepAspect)
        return {};
    // An empty size has no ratio to take (0 x 0 would divide by zero below), so the frame stays
    // the whole square, still marked as keeping the aspect.
    if (pictureSize.isEmpty())
        return {.keepsAspect = true};
    // The longer side fills the square; the shorter one gets the even number of working pixels
    // nearest to its share.
    const double shorter = std::min(pictureSize.width(), pictureSize.height());
    const double longer = std::max(pictureSize.width(), pictureSize.height());
    // Rounding half the span and doubling it keeps it even: 1600 x 900 gives 2 * 270 = 540,
    // leaving whole margins of 210. At least 2, since a very thin picture would round to nothing.
    const int span = std::max(2, 2 * int(std::lround(workingSize / 2 * shorter / longer)));
    const QSize size = pictureSize.width() >= pictureSize.height() ? QSize(workingSize, span) : QSize(span, workingSize);
    return {QRect(QPoint((workingSize - size.width()) / 2, (workingSize - size.height()) / 2), size), true};
}

bool PictureFrame::contains(PlanePoint z) const
{
    return std::abs(z.real()) <= x0() && std::abs(z.imag()) <= y0();
}

SpherePoint sphereOfPlane(PlanePoint z)
{
    const double r2 = std::norm(z);
    // Beyond about 1e154 the square overflows, and the last coordinate below would be infinity
    // over infinity, a NaN.
    if (std::isinf(r2))
        return {0, 0, 1};
    const double n = 1 + r2;
    return {2 * z.real() / n, 2 * z.imag() / n, (r2 - 1) / n};
}

PlanePoint planeOfSphere(SpherePoint s)
{
    const double gap = 1 - s.z;
    // Not just == 0: a Z rounded to slightly above 1 would turn the point's signs round.
    if (gap <= 0)
        return {std::numeric_limits<double>::infinity(), std::numeric_limits<double>::infinity()};
    return {s.x / gap, s.y / gap};
}

bool isInfinite(PlanePoint z)
{
    // A NaN part counts as infinite too.
    return !std::isfinite(z.real()) || !std::isfinite(z.imag());
}

bool samePoint(PlanePoint z, PlanePoint w)
{
    // Settled first, as infinity minus infinity is NaN, which fails the comparison below.
    if (isInfinite(z) || isInfinite(w))
        return isInfinite(z) && isInfinite(w);
    // Within the rounding of their size: 1e300 and -1e300 are apart, 1 and 1 + 1e-16 are not.
    constexpr double rounding = 16 * std::numeric_limits<double>::epsilon();
    // The tolerance is relative, so 0 equals only 0, however small the other point.
    return std::abs(z - w) <= rounding * std::max(std::abs(z), std::abs(w));
}

QPointF viewPositionOfSphere(SpherePoint s, double viewSize)
{
    const double radius = viewSize / 2;
    return {radius * (1 + s.x), radius * (1 - s.y)};
}

SpherePoint lowerHemisphereAt(QPointF viewPosition, double viewSize)
{
    const double radius = viewSize / 2;
    double x = viewPosition.x() / radius - 1;
    double y = 1 - viewPosition.y() / radius;
    const double r2 = x * x + y * y;
    // Taking the rim here also keeps the root below from a negative argument.
    if (r2 >= 1) {
        const double r = std::sqrt(r2);
        return {x / r, y / r, 0};
    }
    return {x, y, -std::sqrt(1 - r2)};
}
