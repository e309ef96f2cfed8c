// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "sphere/mobius.h"
#include "sphere/mobiustype.h"
#include "sphere/probe.h"

#include <QCoreApplication>
#include <QString>

#include <optional>

// How the window writes the mathematics it shows: numbers to three significant digits with the
// language's decimal mark and a typographic minus, complex numbers as a teacher writes them, a
// Möbius map in its simplest form and in words, and the probe's readout.
class MathText
{
    Q_DECLARE_TR_FUNCTIONS(MathText)

public:
    // Three significant digits; 0 for anything within 5e-4 of it.
    static QString number(double value);
    // "0,5 + 0,3i", "0,5", "2i", "−i", "∞".
    static QString complexNumber(std::complex<double> value);
    // Both parts always, as a point is read off: "0,5 + 0i".
    static QString point(PlanePoint z);

    // The map in its simplest form: divided by c, w = (a'z + b')/(z + d'); where c = 0,
    // w = a'z + b'. Zero terms dropped, "z" for 1·z, "−" for a negative part:
    // "w = (z − 1)/(z + 1)", "w = z − 0,521", "w = −i·z + 0,1i", "w = 1/z".
    static QString formula(const Mobius &map);
    // What the map is, in words, where it is simple: "Drehung um 90°" (counter-clockwise
    // positive), "Streckung mit Faktor 2", "Verschiebung um −0,5", "Kehrwert", "die Identität";
    // empty otherwise.
    static QString words(const Mobius &map);
    // The formula with its words in brackets after it.
    static QString described(const Mobius &map);
    // The normalised coefficients: "a = …, b = …, c = …, d = … (ad − bc = 1)".
    static QString coefficients(const Mobius &map);

    // The map's type in words, with its fixed points and multiplier: "loxodromisch, Fixpunkte 0
    // und ∞, Multiplikator 2i", "parabolisch, Fixpunkt ∞", "die Identität, jeder Punkt bleibt fest".
    static QString type(const MobiusType &type);
    // The motion's parts as what they do to the picture, in the order they are made: "Verschiebung
    // um 1, Hebung um Faktor 2, Drehung um 90° um die Achse durch 0 und ∞": the slide t moves the
    // picture by -t; the axis is named by its points, the one the picture turns counter-clockwise
    // about first; a part that does nothing is left out; "keine Bewegung" at rest.
    static QString motion(const SphereMotion &motion);

    // z, |z| and arg z; w = M(z); the sphere point σ⁻¹(w) that shows it; the picture's pixel.
    // Where a typed function is shown, its value f(z) beside w.
    static QString readout(const ProbeReading &reading, std::optional<PlanePoint> functionValue = std::nullopt);
};
