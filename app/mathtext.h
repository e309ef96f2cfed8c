// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "sphere/mobius.h"
#include "sphere/mobiustype.h"
#include "sphere/probe.h"

#include <QCoreApplication>
#include <QString>

#include <optional>

// How the window writes the mathematics it shows: numbers with the language's decimal mark and a
// typographic minus, rounded as shownnumbers.h says, complex numbers as a teacher writes them, a
// Möbius map in a teacher's form and in words, its type, and the probe's readout. Words and type
// come from one judgement of the map (simpleMapOf, typeOf), so they never contradict each other;
// where rounding would hide what they say, the numbers show the digits that tell it.
class MathText
{
    Q_DECLARE_TR_FUNCTIONS(MathText)

public:
    // A real number read off: three significant digits, never finer than thousandths.
    static QString number(double value);
    // With decimals digits after the decimal mark, all shown ("0,50").
    static QString fixed(double value, int decimals);
    // A number as typed: up to 15 significant digits, powers of ten as such ("1·10⁻⁷").
    static QString exact(double value);
    // Superscript digits: "²", "⁻¹".
    static QString superscript(int exponent);
    // "0,5 + 0,3i", "0,5", "2i", "−i", "∞", rounded as a value read off.
    static QString complexNumber(std::complex<double> value);
    // Both parts always, as a point is read off ("0,5 + 0i"), but 0 as "0".
    static QString point(PlanePoint z);

    // The map in a teacher's form (see ShownNumbers::teacherForm), with as many digits as give
    // back the probe's w: w = (a'z + b')/(z + d'), w = (a'z + b')/(c'z + 1), w = a'z + b'. Zero
    // terms dropped, "z" for 1·z, "−" for a negative part: "w = (z − 1)/(z + 1)",
    // "w = z − 0,521", "w = −i·z + 0,1i", "w = 1/z".
    static QString formula(const Mobius &map);
    // What the map is, in words, where it is simple (see SimpleMap): "Drehung um 90°"
    // (counter-clockwise positive), "Streckung mit Faktor 2", "Drehstreckung um 60° mit Faktor
    // 0,99998", "Verschiebung um −0,5", "Kehrwert", "die Identität"; empty otherwise.
    static QString words(const Mobius &map);
    // The formula with its words in brackets after it.
    static QString described(const Mobius &map);
    // The normalised coefficients: "a = …, b = …, c = …, d = … (ad − bc = 1)".
    static QString coefficients(const Mobius &map);

    // The map's type in words, with its fixed points and multiplier: "loxodromisch, Fixpunkte 0
    // und ∞, Multiplikator 2i", "parabolisch, Fixpunkt ∞", "die Identität, jeder Punkt bleibt fest",
    // "loxodromisch, …, Multiplikator 0,5 + 0,866i (Betrag 0,99998)".
    static QString type(const MobiusType &type);
    // The motion's parts as what they do to the picture, in the order they are made: "Verschiebung
    // um 1, Hebung um Faktor 2, Drehung um 90° um die Achse durch 0 und ∞": the slide t moves the
    // picture by -t; the axis is named by its points, the one the picture turns counter-clockwise
    // about first; a part that does nothing is left out; "keine Bewegung" at rest.
    static QString motion(const SphereMotion &motion);

    // z, |z| and arg z; w = M(z); the sphere point σ⁻¹(w) that shows it; the picture's pixel.
    // Where a typed function is shown, its value f(z) beside w. (The window reads its probe at
    // z as shown, ShownNumbers::asShown, so that the shown z gives the shown w.)
    static QString readout(const ProbeReading &reading, std::optional<PlanePoint> functionValue = std::nullopt);
};
