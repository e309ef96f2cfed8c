// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "sphere/mobius.h"

#include <array>

// The numbers the window shows, as numbers: to which digit each is rounded, so that what a
// student reads can be put back into what the window shows beside it and give what it shows.
//
// - A value read off (the probe's z and w, f(z), fixed points, multipliers) is rounded to three
//   significant digits of its larger part, but never finer than thousandths: both parts to the
//   same decimal place, as a point is read off a drawing. (0,5 + 0,866i; 12,3 + 0,1i; 0,004i.)
// - A coefficient of a map is rounded to a number of significant digits of its own larger part,
//   3 to 6, as many as the map needs (see coefficientDigits); one that is 0 but for rounding
//   (within typeTolerance of the map's size, as its type is judged) is 0.
namespace ShownNumbers {

// The power of ten of the last digit a value read off is shown to.
int placeOf(PlanePoint value);
// The value rounded to that place, part by part; 0 stays 0 and infinity infinity.
PlanePoint rounded(PlanePoint value, int place);
inline PlanePoint asShown(PlanePoint value)
{
    return rounded(value, placeOf(value));
}

// The place of the last of a number's digits significant digits, from its larger part.
int placeOfDigits(PlanePoint value, int digits);

// A map as a teacher writes it: w = (a z + b)/(c z + d) divided by c where |c| >= |d|, so that
// (z - i)/(z + i), (2z + 1)/(z + 1) and 1/z read as written, else by d, so that a small turn
// reads (a'z + b')/(c'z + 1) with a' near 1; w = a'z + b' where c is 0 (c = 0, d = 1).
// The coefficients are a, b, c, d in that order, the one divided by exactly 1; those within
// typeTolerance of the largest exactly 0.
std::array<PlanePoint, 4> teacherForm(const Mobius &map);

// The least number of significant digits, from 3 to 6, to which the teacher form's coefficients
// are rounded so that the formula so written, evaluated at a shown z, gives the w shown for it
// (M at that z, rounded as shown) to within its last digit: tried at points all over the sphere
// (but within a few pixels of the pole, where w grows without bound), with a margin. 6 where
// none does.
int coefficientDigits(const std::array<PlanePoint, 4> &form);

// The form's coefficients rounded to digits significant digits each.
std::array<PlanePoint, 4> roundedForm(const std::array<PlanePoint, 4> &form, int digits);

// The fewest significant digits, 3 at least, at which value does not round to from: the
// multiplier 0,99998 that is not 1, the stretch 1,0001 that is no identity. 17 at most.
int digitsApart(double value, double from);

} // namespace ShownNumbers
