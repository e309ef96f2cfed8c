// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "sphere/formula.h"
#include "sphere/mobius.h"

#include <QStringView>

#include <variant>

// Numbers and maps typed as exact values, read by the formula reader (formula.h), so that every
// field reads a number the same way: "e^(iπ/3)", "sqrt(3)/2", "i·pi", "1/2", "1e3", "0,5 − 2i";
// and a Möbius map typed whole as a formula in z: "(2z+1)/(z+1)", "(z − i)/(z + i)".

// Why a typed value is refused.
struct TypedValueProblem
{
    enum class Kind {
        Unreadable,   // the reader's fault, in fault
        NotConstant,  // a number is asked for, and the text depends on z or t
        NotFinite,    // its value is not a finite number (1/0, log(0))
        InfinityNotAllowed, // ∞ or inf where a number is asked for
        UsesT,        // a map is asked for, and the text depends on t
        Constant,     // a map is asked for, and the text is a constant
        NotMobius,    // a map is asked for, and the formula is not of the form (az + b)/(cz + d)
    };
    Kind kind;
    Formula::Fault fault {Formula::Fault::Kind::Empty, 0, {}};
};

// A number, or, where infinityAllowed, "∞" or "inf" for infinity.
std::variant<PlanePoint, TypedValueProblem> typedNumber(QStringView text, bool infinityAllowed = false);

// The Möbius map a formula in z is, normalised (ad − bc = 1): found from its values at three
// points and checked at six more, each within 1e-9 on the sphere (whole numbers first, so that a
// map with whole coefficients comes out exactly).
std::variant<Mobius, TypedValueProblem> typedMap(QStringView text);
