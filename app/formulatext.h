// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "sphere/formula.h"
#include "sphere/typedvalues.h"
#include "sphere/viewstate.h"

#include <QCoreApplication>
#include <QString>

// A typed formula in words and back in its maths form: what is wrong with it, at its place, and
// how it was understood, so that a student sees the reading before trusting the picture.
class FormulaText
{
    Q_DECLARE_TR_FUNCTIONS(FormulaText)

public:
    // The fault in words, with its place: "Zahl erwartet an Stelle 4", and for "z2" the
    // question „Meinten Sie z^2 oder 2z?“.
    static QString fault(const Formula::Fault &fault);

    // Why a typed number or map is refused, in words: the reader's fault, "keine Zahl: enthält
    // z oder t", "keine Möbius-Abbildung: nicht von der Form (az + b)/(cz + d)", ...
    static QString problem(const TypedValueProblem &problem);

    // What a typed function's views show, in words: "f(z) = z² – Phasenporträt", with t and
    // its value where the formula has t: "f(z) = z + t – Bild zurückgeholt, t = 0,25"; a formula
    // longer than 80 characters cut short with "…".
    static QString caption(const ViewState::TypedFunction &function);

    // The formula as it was read, in its maths form: products with "·", whole powers as
    // superscripts, |…| for abs, fractions of small whole numbers as such ("1/2z" is "½·z"),
    // brackets only where they are needed, numbers with the language's decimal mark.
    static QString mathsForm(const Formula &formula);
};
