// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/mathtext.h"

#include <QLocale>
#include <QStringList>

#include <cmath>
#include <numbers>

namespace {

// Below this a part is written as 0: three significant digits of the numbers a class meets.
constexpr double shownAsZero = 5e-4;

const QString minus = QStringLiteral("−");

double cleaned(double value)
{
    return std::abs(value) < shownAsZero ? 0 : value;
}

// A coefficient as a term of a sum: its sign, and the rest as written after " + " or " − "
// ("0,5", "2i", "i", or a complex number in brackets, its real part made positive).
struct Term
{
    bool negative = false;
    QString text;
};

QString imaginaryPart(double magnitude)
{
    const QString digits = MathText::number(magnitude);
    return digits == u"1" ? QStringLiteral("i") : digits + u'i';
}

Term termOf(std::complex<double> value)
{
    const double re = cleaned(value.real()), im = cleaned(value.imag());
    if (im == 0)
        return {re < 0, MathText::number(std::abs(re))};
    if (re == 0)
        return {im < 0, imaginaryPart(std::abs(im))};
    const std::complex<double> shown = re < 0 ? -value : value;
    return {re < 0, u'(' + MathText::complexNumber(shown) + u')'};
}

bool isZero(std::complex<double> value)
{
    return termOf(value).text == u"0";
}

// The term a·z: "z", "−z", "2·z", "−i·z", "(0,866 + 0,5i)·z".
Term termOfZ(std::complex<double> factor)
{
    Term term = termOf(factor);
    term.text = term.text == u"1" ? QStringLiteral("z") : term.text + QStringLiteral("·z");
    return term;
}

// A sum of the terms that are not zero, as a teacher writes it: "z − 1", "−i·z + 0,1i".
struct Sum
{
    QString text;
    int terms = 0;
};

Sum sumOf(std::initializer_list<std::pair<Term, bool>> terms)
{
    Sum sum;
    for (const auto &[term, zero] : terms) {
        if (zero)
            continue;
        if (sum.terms++ == 0)
            sum.text = (term.negative ? minus : QString()) + term.text;
        else
            sum.text += (term.negative ? QStringLiteral(" − ") : QStringLiteral(" + ")) + term.text;
    }
    if (sum.terms == 0)
        sum.text = QStringLiteral("0");
    return sum;
}

// A sum as a numerator or a denominator: in brackets where it has more than one term.
QString bracketed(const Sum &sum)
{
    return sum.terms > 1 ? u'(' + sum.text + u')' : sum.text;
}

// The map is affine (c = 0) where c is this small against the coefficients of ad - bc = 1.
bool isAffine(const Mobius &map)
{
    return std::abs(map.c) < 1e-9;
}

} // namespace

QString MathText::number(double value)
{
    // The language's own way of writing numbers: German by default, English with the English texts.
    const QLocale locale(tr("de_DE", "the locale numbers are written in"));
    return locale.toString(cleaned(value), 'g', 3).replace(u'-', minus);
}

QString MathText::complexNumber(std::complex<double> value)
{
    if (isInfinite(value))
        return QStringLiteral("∞");
    const double re = cleaned(value.real()), im = cleaned(value.imag());
    if (im == 0)
        return number(re);
    if (re == 0)
        return (im < 0 ? minus : QString()) + imaginaryPart(std::abs(im));
    return number(re) + (im < 0 ? QStringLiteral(" − ") : QStringLiteral(" + ")) + imaginaryPart(std::abs(im));
}

QString MathText::point(PlanePoint z)
{
    if (isInfinite(z))
        return QStringLiteral("∞");
    const double im = cleaned(z.imag());
    return number(z.real()) + (im < 0 ? QStringLiteral(" − ") : QStringLiteral(" + ")) + number(std::abs(im)) + u'i';
}

QString MathText::formula(const Mobius &map)
{
    if (isAffine(map)) {
        const std::complex<double> factor = map.a / map.d, shift = map.b / map.d;
        return QStringLiteral("w = ") + sumOf({{termOfZ(factor), isZero(factor)}, {termOf(shift), isZero(shift)}}).text;
    }
    const std::complex<double> a = map.a / map.c, b = map.b / map.c, d = map.d / map.c;
    const Sum numerator = sumOf({{termOfZ(a), isZero(a)}, {termOf(b), isZero(b)}});
    const Sum denominator = sumOf({{termOfZ(1.0), false}, {termOf(d), isZero(d)}});
    return QStringLiteral("w = ") + bracketed(numerator) + u'/' + bracketed(denominator);
}

QString MathText::words(const Mobius &map)
{
    if (!isAffine(map)) {
        const std::complex<double> a = map.a / map.c, b = map.b / map.c, d = map.d / map.c;
        if (isZero(a) && isZero(d) && complexNumber(b) == u"1")
            return tr("Kehrwert");
        return {};
    }
    const std::complex<double> factor = map.a / map.d, shift = map.b / map.d;
    const double stretch = std::abs(factor), turn = std::arg(factor) * 180 / std::numbers::pi;
    const bool noShift = isZero(shift), noTurn = number(turn) == u"0", noStretch = number(stretch) == u"1";
    if (noShift && noTurn && noStretch)
        return tr("die Identität");
    if (noShift && noStretch)
        return tr("Drehung um %1°").arg(number(turn));
    if (noShift && noTurn)
        return tr("Streckung mit Faktor %1").arg(number(stretch));
    if (noTurn && noStretch)
        return tr("Verschiebung um %1").arg(complexNumber(shift));
    return {};
}

QString MathText::described(const Mobius &map)
{
    const QString inWords = words(map);
    return inWords.isEmpty() ? formula(map) : QStringLiteral("%1   (%2)").arg(formula(map), inWords);
}

QString MathText::coefficients(const Mobius &map)
{
    return tr("a = %1, b = %2, c = %3, d = %4 (normiert: ad − bc = 1)")
        .arg(complexNumber(map.a), complexNumber(map.b), complexNumber(map.c), complexNumber(map.d));
}

QString MathText::type(const MobiusType &type)
{
    const QStringList kinds {tr("die Identität"), tr("parabolisch"), tr("elliptisch"), tr("hyperbolisch"), tr("loxodromisch")};
    const QString kind = kinds[int(type.kind)];
    switch (type.fixedPoints.size()) {
    case 0:
        return tr("%1, jeder Punkt bleibt fest").arg(kind);
    case 1:
        return tr("%1, Fixpunkt %2").arg(kind, complexNumber(type.fixedPoints[0]));
    default:
        break;
    }
    QString text = tr("%1, Fixpunkte %2 und %3")
                       .arg(kind, complexNumber(type.fixedPoints[0]), complexNumber(type.fixedPoints[1]));
    if (type.multiplier)
        text += tr(", Multiplikator %1").arg(complexNumber(*type.multiplier));
    return text;
}

QString MathText::motion(const SphereMotion &motion)
{
    QStringList parts;
    if (!isZero(motion.slide()))
        parts << tr("Verschiebung um %1").arg(complexNumber(-motion.slide()));
    if (number(motion.zoom) != u"1")
        parts << tr("Hebung um Faktor %1").arg(number(motion.zoom));
    if (number(motion.rotation.angle()) != u"0") {
        // The axis meets the sphere in two points, named by the plane's points there: first
        // the one about which the picture turns counter-clockwise, -n for a turn right-handed
        // about n (a turn about the north pole n = (0, 0, 1) turns the plane about 0: w = iz).
        const SpherePoint n = motion.rotation.axis();
        parts << tr("Drehung um %1° um die Achse durch %2 und %3")
                     .arg(number(motion.rotation.angle()), complexNumber(planeOfSphere({-n.x, -n.y, -n.z})),
                          complexNumber(planeOfSphere(n)));
    }
    return parts.isEmpty() ? tr("keine Bewegung") : parts.join(QStringLiteral(", "));
}

QString MathText::readout(const ProbeReading &reading, std::optional<PlanePoint> functionValue)
{
    const PlanePoint z = reading.z;
    QString first = QStringLiteral("z = %1     |z| = %2").arg(point(z), number(std::abs(z)));
    if (std::abs(z) > shownAsZero)
        first += QStringLiteral("     arg z = %1°").arg(number(std::arg(z) * 180 / std::numbers::pi));
    const SpherePoint &s = reading.spherePoint;
    QString second = QStringLiteral("w = M(z) = %1").arg(point(reading.w));
    if (functionValue)
        second += QStringLiteral("     f(z) = %1").arg(point(*functionValue));
    QStringList lines {first, second,
                       tr("Kugelpunkt σ⁻¹(w) = (%1; %2; %3)").arg(number(s.x), number(s.y), number(s.z))};
    if (reading.pixel)
        lines << tr("Bildpunkt: Spalte %1, Zeile %2").arg(reading.pixel->x()).arg(reading.pixel->y());
    else
        lines << tr("Bildpunkt: außerhalb des Bildes");
    return lines.join(u'\n');
}
