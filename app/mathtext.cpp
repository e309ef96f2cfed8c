// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/mathtext.h"

#include "app/shownnumbers.h"

#include <QLocale>
#include <QStringList>

#include <cmath>
#include <numbers>

using namespace ShownNumbers;

namespace {

const QString minus = QStringLiteral("−");

QLocale locale()
{
    // The language's own way of writing numbers: German by default, English with the English
    // texts; no group separators, which a student could take for a decimal mark.
    QLocale locale(MathText::tr("de_DE", "the locale numbers are written in"));
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    return locale;
}

// A size already rounded to the power of ten place, without its trailing zeros; a tiny or huge
// one with its power of ten: "1·10⁻⁷", "2,5·10⁶".
QString magnitudeText(double size, int place)
{
    if (size == 0)
        return QStringLiteral("0");
    const QLocale language = locale();
    const auto trimmed = [&](QString text) {
        if (text.contains(language.decimalPoint())) {
            while (text.endsWith(u'0'))
                text.chop(1);
            if (text.endsWith(language.decimalPoint()))
                text.chop(language.decimalPoint().size());
        }
        return text;
    };
    if (size < 1e-3 || size >= 1e6) {
        const int power = int(std::floor(std::log10(size)));
        const double mantissa = size / std::pow(10.0, power);
        return trimmed(language.toString(mantissa, 'f', std::max(0, power - place))) + QStringLiteral("·10")
            + MathText::superscript(power);
    }
    return trimmed(language.toString(size, 'f', std::max(0, -place)));
}

QString signedText(double value, int place)
{
    return (value < 0 ? minus : QString()) + magnitudeText(std::abs(value), place);
}

QString imaginaryPart(double size, int place)
{
    const QString digits = magnitudeText(size, place);
    return digits == u"1" ? QStringLiteral("i") : digits + u'i';
}

// A complex number rounded to place, its zero parts left out: "0,5 + 0,3i", "2i", "−i", "0".
QString complexText(PlanePoint value, int place)
{
    if (isInfinite(value))
        return QStringLiteral("∞");
    const PlanePoint shown = rounded(value, place);
    const double re = shown.real(), im = shown.imag();
    if (im == 0)
        return signedText(re, place);
    if (re == 0)
        return (im < 0 ? minus : QString()) + imaginaryPart(std::abs(im), place);
    return signedText(re, place) + (im < 0 ? QStringLiteral(" − ") : QStringLiteral(" + "))
        + imaginaryPart(std::abs(im), place);
}

// A real number with the fewest digits, three at least, that tell it from another it is near.
QString numberApart(double value, double from)
{
    return signedText(value, placeOfDigits(value, digitsApart(value, from)));
}

// A coefficient as a term of a sum: its sign, and the rest as written after " + " or " − "
// ("0,5", "2i", "i", or a complex number in brackets, its real part made positive), its parts
// rounded to place.
struct Term
{
    bool negative = false;
    QString text;
    bool zero = false;
};

Term termOf(PlanePoint value, int digits)
{
    const int place = placeOfDigits(value, digits);
    const PlanePoint shown = rounded(value, place);
    const double re = shown.real(), im = shown.imag();
    if (re == 0 && im == 0)
        return {false, QStringLiteral("0"), true};
    if (im == 0)
        return {re < 0, magnitudeText(std::abs(re), place)};
    if (re == 0)
        return {im < 0, imaginaryPart(std::abs(im), place)};
    return {re < 0, u'(' + complexText(re < 0 ? -shown : shown, place) + u')'};
}

// The term a·z: "z", "−z", "2·z", "−i·z", "(0,866 + 0,5i)·z".
Term termOfZ(PlanePoint factor, int digits)
{
    Term term = termOf(factor, digits);
    term.text = term.text == u"1" ? QStringLiteral("z") : term.text + QStringLiteral("·z");
    return term;
}

// A sum of the terms that are not zero, as a teacher writes it: "z − 1", "−i·z + 0,1i".
struct Sum
{
    QString text;
    int terms = 0;
};

Sum sumOf(std::initializer_list<Term> terms)
{
    Sum sum;
    for (const Term &term : terms) {
        if (term.zero)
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

double degrees(double radians)
{
    return radians * 180 / std::numbers::pi;
}

} // namespace

QString MathText::number(double value)
{
    return signedText(value, placeOf(value));
}

QString MathText::superscript(int exponent)
{
    static const QChar digits[] {QChar(0x2070), QChar(0x00B9), QChar(0x00B2), QChar(0x00B3), QChar(0x2074),
                                 QChar(0x2075), QChar(0x2076), QChar(0x2077), QChar(0x2078), QChar(0x2079)};
    QString text;
    for (const QChar digit : QString::number(std::abs(exponent)))
        text += digits[digit.unicode() - u'0'];
    return exponent < 0 ? QChar(0x207B) + text : text;
}

QString MathText::exact(double value)
{
    if (value == 0)
        return QStringLiteral("0");
    // Fifteen significant digits: as many as every double keeps from its decimal text.
    const int place = placeOfDigits(value, 15);
    return signedText(rounded(value, place).real(), place);
}

QString MathText::fixed(double value, int decimals)
{
    return locale().toString(value, 'f', decimals).replace(u'-', minus);
}

QString MathText::complexNumber(PlanePoint value)
{
    return complexText(value, placeOf(value));
}

QString MathText::point(PlanePoint z)
{
    if (isInfinite(z))
        return QStringLiteral("∞");
    const int place = placeOf(z);
    const PlanePoint shown = rounded(z, place);
    if (shown == 0.0)
        return QStringLiteral("0");
    const double im = shown.imag();
    return signedText(shown.real(), place) + (im < 0 ? QStringLiteral(" − ") : QStringLiteral(" + "))
        + magnitudeText(std::abs(im), place) + u'i';
}

QString MathText::formula(const Mobius &map)
{
    const std::array<PlanePoint, 4> form = teacherForm(map);
    const int digits = coefficientDigits(form);
    const Sum numerator = sumOf({termOfZ(form[0], digits), termOf(form[1], digits)});
    if (form[2] == 0.0)
        return QStringLiteral("w = ") + numerator.text;
    const Sum denominator = sumOf({termOfZ(form[2], digits), termOf(form[3], digits)});
    return QStringLiteral("w = ") + bracketed(numerator) + u'/' + bracketed(denominator);
}

QString MathText::words(const Mobius &map)
{
    const SimpleMap simple = simpleMapOf(map, typeOf(map));
    const double turn = degrees(std::arg(simple.factor)), stretch = std::abs(simple.factor);
    switch (simple.kind) {
    case SimpleMapKind::None:
        return {};
    case SimpleMapKind::Identity:
        return tr("die Identität");
    case SimpleMapKind::Turn:
        return tr("Drehung um %1°").arg(numberApart(turn, 0));
    case SimpleMapKind::Stretch:
        return tr("Streckung mit Faktor %1").arg(numberApart(stretch, 1));
    case SimpleMapKind::TurnAndStretch:
        return tr("Drehstreckung um %1° mit Faktor %2").arg(numberApart(turn, 0), numberApart(stretch, 1));
    case SimpleMapKind::Translation:
        return tr("Verschiebung um %1").arg(complexText(simple.shift, placeOfDigits(simple.shift, 3)));
    case SimpleMapKind::Reciprocal:
        return tr("Kehrwert");
    }
    return {};
}

QString MathText::described(const Mobius &map)
{
    const QString inWords = words(map);
    return inWords.isEmpty() ? formula(map) : QStringLiteral("%1   (%2)").arg(formula(map), inWords);
}

QString MathText::coefficients(const Mobius &map)
{
    const auto full = [](PlanePoint x) { return complexText(x, placeOfDigits(x, 6)); };
    return tr("a = %1, b = %2, c = %3, d = %4 (normiert: ad − bc = 1)")
        .arg(full(map.a), full(map.b), full(map.c), full(map.d));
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
    if (!type.multiplier)
        return text;
    // The multiplier as it is read off; where that hides what makes the type (a stretch that
    // reads 1, a size that reads 1 while the map stretches, a turn that reads 0), with the digits
    // that tell it.
    const PlanePoint k = *type.multiplier;
    if (type.kind == MobiusKind::Hyperbolic)
        return text + tr(", Multiplikator %1").arg(numberApart(k.real(), 1));
    text += tr(", Multiplikator %1").arg(complexNumber(k));
    if (type.kind == MobiusKind::Loxodromic) {
        if (number(std::abs(k)) == number(1))
            text += tr(" (Betrag %1)").arg(numberApart(std::abs(k), 1));
        else if (rounded(k, placeOf(k)).imag() == 0) {
            const double angle = degrees(std::arg(k));
            text += tr(" (Winkel %1°)").arg(numberApart(angle, k.real() >= 0 ? 0 : std::copysign(180, angle)));
        }
    }
    return text;
}

QString MathText::motion(const SphereMotion &motion)
{
    // A part is there where it does anything, judged as the map's type is; its number then shows
    // the digits that tell it from doing nothing.
    QStringList parts;
    const PlanePoint slide = motion.slide();
    if (std::abs(slide) > typeTolerance)
        parts << tr("Verschiebung um %1").arg(complexText(-slide, placeOfDigits(slide, 3)));
    if (std::abs(motion.zoom - 1) > typeTolerance)
        parts << tr("Hebung um Faktor %1").arg(numberApart(motion.zoom, 1));
    const double angle = motion.rotation.angle();
    if (std::abs(angle) > degrees(typeTolerance)) {
        // The axis meets the sphere in two points, named by the plane's points there: first
        // the one about which the picture turns counter-clockwise, -n for a turn right-handed
        // about n (a turn about the north pole n = (0, 0, 1) turns the plane about 0: w = iz).
        const SpherePoint n = motion.rotation.axis();
        parts << tr("Drehung um %1° um die Achse durch %2 und %3")
                     .arg(numberApart(angle, 0), complexNumber(planeOfSphere({-n.x, -n.y, -n.z})),
                          complexNumber(planeOfSphere(n)));
    }
    return parts.isEmpty() ? tr("keine Bewegung") : parts.join(QStringLiteral(", "));
}

QString MathText::readout(const ProbeReading &reading, std::optional<PlanePoint> functionValue)
{
    const PlanePoint z = reading.z;
    QString first = QStringLiteral("z = %1     |z| = %2").arg(point(z), number(std::abs(z)));
    if (rounded(z, placeOf(z)) != 0.0)
        first += QStringLiteral("     arg z = %1°").arg(number(degrees(std::arg(z))));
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
