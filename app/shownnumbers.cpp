// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/shownnumbers.h"

#include "sphere/mobiustype.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace ShownNumbers {

namespace {

// Thousandths: the finest a value read off is shown to, about a pixel's worth of the picture's
// plane (2/480) and far below what a drawing is read to.
constexpr int finestPlace = -3;

double roundedTo(double value, int place)
{
    // (Dividing by the power for negative places: 0.1 is not exact, 10 is.)
    const double unit = std::pow(10.0, std::abs(place));
    return place < 0 ? std::round(value * unit) / unit : std::round(value / unit) * unit;
}

double largerPart(PlanePoint value)
{
    return std::max(std::abs(value.real()), std::abs(value.imag()));
}

// The form's value at z.
PlanePoint valueAt(const std::array<PlanePoint, 4> &form, PlanePoint z)
{
    return (form[0] * z + form[1]) / (form[2] * z + form[3]);
}

// Points all over the sphere, evenly (a Fibonacci lattice), as points of the plane.
std::vector<PlanePoint> pointsOfTheSphere()
{
    constexpr int count = 1500;
    const double golden = std::numbers::pi * (3 - std::sqrt(5.0));
    std::vector<PlanePoint> points;
    for (int k = 0; k < count; ++k) {
        const double height = 1 - (k + 0.5) * 2 / count, radius = std::sqrt(1 - height * height);
        points.push_back(std::polar(radius / (1 - height), golden * k)); // sigma of the point
    }
    return points;
}

// The chordal distance of two finite points, on the unit sphere.
double chordal(PlanePoint z, PlanePoint p)
{
    return 2 * std::abs(z - p) / std::sqrt((1 + std::norm(z)) * (1 + std::norm(p)));
}

} // namespace

int placeOf(PlanePoint value)
{
    const double larger = largerPart(value);
    if (!(larger > 0) || !std::isfinite(larger))
        return finestPlace;
    return std::max(placeOfDigits(value, 3), finestPlace);
}

int placeOfDigits(PlanePoint value, int digits)
{
    const double larger = largerPart(value);
    if (!(larger > 0) || !std::isfinite(larger))
        return 0;
    // (log10 of a power of ten is exact; a value that rounds up to the next power, 0,9996 to
    // 1,00, is shown to the place of that power, so that a shown value shows itself again)
    int place = int(std::floor(std::log10(larger))) - digits + 1;
    if (roundedTo(larger, place) >= std::pow(10.0, place + digits))
        ++place;
    return place;
}

PlanePoint rounded(PlanePoint value, int place)
{
    if (isInfinite(value))
        return value;
    return {roundedTo(value.real(), place) + 0.0, roundedTo(value.imag(), place) + 0.0}; // (+ 0.0: no −0)
}

std::array<PlanePoint, 4> teacherForm(const Mobius &map)
{
    const double size = std::max({std::abs(map.a), std::abs(map.b), std::abs(map.c), std::abs(map.d)});
    const auto cleaned = [&](PlanePoint x) { return std::abs(x) <= typeTolerance * size ? PlanePoint(0) : x; };
    const PlanePoint c = cleaned(map.c);
    if (c == 0.0)
        return {cleaned(map.a) / map.d, cleaned(map.b) / map.d, 0, 1};
    const PlanePoint by = std::abs(map.c) >= std::abs(map.d) ? map.c : map.d;
    std::array<PlanePoint, 4> form {cleaned(map.a) / by, cleaned(map.b) / by, c / by, cleaned(map.d) / by};
    (by == map.c ? form[2] : form[3]) = 1; // exactly
    return form;
}

std::array<PlanePoint, 4> roundedForm(const std::array<PlanePoint, 4> &form, int digits)
{
    std::array<PlanePoint, 4> shown;
    for (std::size_t k = 0; k < 4; ++k)
        shown[k] = form[k] == 0.0 ? PlanePoint(0) : rounded(form[k], placeOfDigits(form[k], digits));
    return shown;
}

int coefficientDigits(const std::array<PlanePoint, 4> &form)
{
    const std::vector<PlanePoint> points = pointsOfTheSphere();
    const bool affine = form[2] == 0.0;
    const PlanePoint pole = affine ? PlanePoint(0) : -form[3] / form[2];
    // A pixel of the window's sphere is 1/240 of its radius; "a few" are five.
    constexpr double nearThePole = 5.0 / 240;
    for (int digits = 3; digits < 6; ++digits) {
        const std::array<PlanePoint, 4> shown = roundedForm(form, digits);
        // A coefficient that is not 0 or 1 must not read so: 1,0001·z is no identity.
        bool apart = true;
        for (std::size_t k = 0; k < 4; ++k)
            for (const PlanePoint special : {PlanePoint(0), PlanePoint(1)})
                apart = apart && (std::abs(form[k] - special) <= typeTolerance || shown[k] != special);
        if (!apart)
            continue;
        const bool agrees = std::all_of(points.begin(), points.end(), [&](PlanePoint z) {
            const PlanePoint zShown = asShown(z);
            if (!affine && chordal(zShown, pole) < nearThePole)
                return true;
            const PlanePoint w = valueAt(form, zShown), computed = valueAt(shown, zShown);
            const PlanePoint wShown = asShown(w);
            const double unit = std::pow(10.0, placeOf(wShown));
            // (within three quarters of the last digit: what the points between these may need)
            return std::abs(computed.real() - wShown.real()) <= 0.75 * unit
                && std::abs(computed.imag() - wShown.imag()) <= 0.75 * unit;
        });
        if (agrees)
            return digits;
    }
    return 6;
}

int digitsApart(double value, double from)
{
    int digits = 3;
    while (digits < 17 && roundedTo(value, placeOfDigits(value, digits)) == from)
        ++digits;
    return digits;
}

} // namespace ShownNumbers
