// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/formulatext.h"
#include "app/mathtext.h"
#include "app/shownnumbers.h"
#include "sphere/typedvalues.h"
#include "sphere/viewmaps.h"

#include <QProcess>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTest>

#include <array>
#include <cmath>
#include <complex>
#include <numbers>

// What a student reads, against the definitions: the map in its simplest form, and the probe's
// readout tied to it. The shown formula is read back here as a student reads it (a small
// evaluator of its own), and the probe's shown z put into it must give the probe's w, and
// velunor-render's --print-map must describe the same map.
namespace {

using Complex = std::complex<double>;

// Dividing all four coefficients by one square root of ad − bc makes the determinant 1 and leaves
// the map as it was, since the common factor cancels in (az + b)/(cz + d). For 2z the root is √2,
// giving a = √2 and d = 1/√2. The determinant must not be 0.
Mobius normalised(Complex a, Complex b, Complex c, Complex d)
{
    const Complex root = std::sqrt(a * d - b * c);
    return {a / root, b / root, c / root, d / root};
}

// Reads a formula or a number as the window writes them ("−" for minus, "," for the decimal
// mark, "·" or nothing for a product, i the imaginary unit) and evaluates it at z.
class Reader
{
public:
    // Powers of ten have to be rewritten first, because withPowersOfTen looks for the "·" that the
    // last replacement turns into "*". So "1,5·10⁻⁷" becomes "1,5e-7" and then "1.5e-7".
    Reader(const QString &text, Complex z)
        : m_text(withPowersOfTen(text).remove(' ').replace(u'−', u'-').replace(u',', u'.').replace(u'·', u'*'))
        , m_z(z)
    {}

    // The whole text must be used up: a stray character after a complete sum throws instead of
    // being dropped. Good for one call per Reader, as m_at stays at the end and a second call
    // would find no number there.
    Complex value()
    {
        const Complex result = sum();
        if (m_at != m_text.size())
            throw std::runtime_error("unread text: " + m_text.mid(m_at).toStdString());
        return result;
    }

private:
    // "1,5·10⁻⁷" as "1,5e-7".
    static QString withPowersOfTen(QString text)
    {
        // A superscript's position in this string is its digit value, which is how the loop below
        // turns it into an ordinary digit.
        static const QString superscripts = QStringLiteral("⁰¹²³⁴⁵⁶⁷⁸⁹");
        // At least one superscript digit must follow "·10", so a plain product such as "2·10" is
        // left alone.
        const QRegularExpression power(QStringLiteral("·10(⁻?)([⁰¹²³⁴⁵⁶⁷⁸⁹]+)"));
        // The search starts afresh after each replacement, since the positions of the earlier
        // match no longer fit the changed text. It ends because every round removes one "·10" with
        // its superscripts and inserts none.
        for (QRegularExpressionMatch match = power.match(text); match.hasMatch(); match = power.match(text)) {
            QString exponent = match.captured(1).isEmpty() ? QString() : QStringLiteral("-");
            for (const QChar digit : match.captured(2))
                exponent += QChar(char16_t(u'0' + superscripts.indexOf(digit)));
            text.replace(match.capturedStart(), match.capturedLength(), "e" + exponent);
        }
        return text;
    }

    // Moves on only when the next character is c, so the callers can try one symbol after another.
    // At the end of the text it answers false.
    bool take(QChar c)
    {
        if (m_at < m_text.size() && m_text[m_at] == c) {
            ++m_at;
            return true;
        }
        return false;
    }
    // Lowest level of the grammar: products joined from left to right. A leading minus negates the
    // whole first product, so "−2z + 1" is −(2z) + 1. Any other character, such as a closing
    // bracket, is left for the caller.
    Complex sum()
    {
        Complex result = take('-') ? -product() : product();
        for (;;) {
            if (take('+'))
                result += product();
            else if (take('-'))
                result -= product();
            else
                return result;
        }
    }
    // Products and quotients bind equally and run from left to right, with or without a written
    // sign: "2i/z" is (2·i)/z, and "1/2z" would be (1/2)·z. A divisor of more than one factor
    // therefore needs its brackets.
    Complex product()
    {
        Complex result = factor();
        for (;;) {
            if (take('*'))
                result *= factor();
            else if (take('/'))
                result /= factor();
            else if (m_at < m_text.size() && (m_text[m_at] == 'i' || m_text[m_at] == 'z' || m_text[m_at] == '('))
                result *= factor(); // written side by side: 2i
            else
                return result;
        }
    }
    // Tries a bracket, i and z before a number. No sign is accepted here: a minus belongs to
    // sum(), so "2·−3" throws while "2·(−3)" is read.
    Complex factor()
    {
        if (take('('))
            return bracket();
        if (take('i'))
            return Complex(0, 1);
        if (take('z'))
            return m_z;
        // A plus or minus belongs to the number only right after an "e": "1e-7" is read as one
        // number, while "1-7" stops after the 1 and leaves the minus to sum().
        const qsizetype start = m_at;
        while (m_at < m_text.size() && (m_text[m_at].isDigit() || m_text[m_at] == '.' || m_text[m_at] == 'e'
                                       || ((m_text[m_at] == '+' || m_text[m_at] == '-') && m_text[m_at - 1] == 'e')))
            ++m_at;
        bool ok = false;
        const double number = m_text.mid(start, m_at - start).toDouble(&ok);
        if (!ok)
            throw std::runtime_error("not a number at " + m_text.mid(start).toStdString());
        return number;
    }
    // The opening bracket has already been taken by factor(). Going back to sum() allows brackets
    // within brackets.
    Complex bracket()
    {
        const Complex inside = sum();
        if (!take(')'))
            throw std::runtime_error("no closing bracket");
        return inside;
    }

    // Holds the plain form made by the constructor, not the text as shown. m_at indexes its next
    // unread character.
    QString m_text;
    Complex m_z;
    qsizetype m_at = 0;
};

// Without a z it reads plain numbers such as the readout's "0,26 − 0,02i". Text it can't read to
// its end throws std::runtime_error.
Complex read(const QString &text, Complex z = 0)
{
    return Reader(text, z).value();
}

// The motion's map by its definition: M(z) = sigma(R sigma^-1(F (z - t))), t = (h - iv) / 960.
Complex mapByDefinition(const SphereMotion &motion, Complex z)
{
    // Worked out through points of the sphere, without Mobius coefficients, so that it checks them
    // independently. A lifted value of 0 goes to (0, 0, −1), and 1 goes to (1, 0, 0), as n is 2.
    // ownSlide does not enter, and no row of whatAStudentReadsAgrees_data sets it.
    const Complex lifted = motion.zoom * (z - Complex(motion.h, -motion.v) / 960.0);
    const double n = 1 + std::norm(lifted);
    const auto r = motion.rotation.matrix();
    const std::array<double, 3> s {2 * lifted.real() / n, 2 * lifted.imag() / n, (std::norm(lifted) - 1) / n};
    std::array<double, 3> moved {};
    for (int i = 0; i < 3; ++i)
        for (int k = 0; k < 3; ++k)
            moved[i] += r[i][k] * s[k];
    // Projects back from the pole (0, 0, 1). A point turned exactly onto that pole divides by 0,
    // so the callers' points have to stay off the map's own pole.
    return Complex(moved[0], moved[1]) / (1 - moved[2]);
}

} // namespace

// Lets QTest's columns carry these types through QVariant. The macro has to stand at global scope,
// outside the unnamed namespace.
Q_DECLARE_METATYPE(Mobius)
Q_DECLARE_METATYPE(SphereMotion)

class TestMathText : public QObject
{
    Q_OBJECT

private slots:
    // An empty text under "words" means that the map has no short name, and the formula then
    // stands without a bracket after it.
    void formulaInItsSimplestForm_data()
    {
        QTest::addColumn<Mobius>("map");
        QTest::addColumn<QString>("formula");
        QTest::addColumn<QString>("words");
        const Complex i(0, 1);
        // Takes the expected texts as UTF-8, which QString(const char *) decodes, so "−", "·" and
        // the umlauts arrive whole.
        const auto row = [](const char *name, Mobius map, const char *formula, const char *words) {
            QTest::newRow(name) << map << QString(formula) << QString(words);
        };
        row("the identity", normalised(1, 0, 0, 1), "w = z", "die Identität");
        row("a turn by 90°, counter-clockwise", normalised(i, 0, 0, 1), "w = i·z", "Drehung um 90°");
        row("a turn by 30°", normalised(std::polar(1.0, std::numbers::pi / 6), 0, 0, 1), "w = (0,866 + 0,5i)·z",
            "Drehung um 30°");
        row("a stretch", normalised(2, 0, 0, 1), "w = 2·z", "Streckung mit Faktor 2");
        row("a slide", normalised(1, -0.521, 0, 1), "w = z − 0,521", "Verschiebung um −0,521");
        // With a negative real part the minus is drawn out of the bracket: −0,1 + 0,05i becomes
        // −(0,1 − 0,05i). The words keep the number's own signs.
        row("a slide both ways", normalised(1, Complex(-0.1, 0.05), 0, 1), "w = z − (0,1 − 0,05i)",
            "Verschiebung um −0,1 + 0,05i");
        row("a turn and a slide", normalised(-i, Complex(0, 0.1), 0, 1), "w = −i·z + 0,1i", "");
        row("the reciprocal", normalised(0, 1, 1, 0), "w = 1/z", "Kehrwert");
        row("a Cayley map", normalised(1, -1, 1, 1), "w = (z − 1)/(z + 1)", "");
        // Written with c divided out: a/c = 1/i = −i, b/c = 1 and d/c = −i, the common √0,5
        // cancelling.
        row("a quarter tilt about X", normalised(std::sqrt(0.5), std::sqrt(0.5) * i, std::sqrt(0.5) * i, std::sqrt(0.5)),
            "w = (−i·z + 1)/(z − i)", "");
        row("a numerator alone", normalised(0, 2.0 * i, 1, 0), "w = 2i/z", "");
        row("a complex numerator", normalised(0, Complex(1, 1), 1, 0), "w = (1 + i)/z", "");
        row("a negative numerator", normalised(0, -1, 1, 1), "w = −1/(z + 1)", "");
        row("z over z + 1", normalised(1, 0, 1, 1), "w = z/(z + 1)", "");
        // A c of 1e-12 has to count as 0, or a denominator would show up. What remains is a/d =
        // 2/0,5 = 4. The determinant is already 1, so normalised() isn't needed.
        row("c but for rounding", Mobius {2, 0, Complex(1e-12, 0), 0.5}, "w = 4·z", "Streckung mit Faktor 4");
    }
    // Compares the texts letter by letter, then evaluates the expected formula. mid(4) cuts off "w
    // = ", and the 1% allows for coefficients rounded to three digits, such as 0,866 for
    // 0,8660254.
    void formulaInItsSimplestForm()
    {
        QFETCH(Mobius, map);
        QFETCH(QString, formula);
        QFETCH(QString, words);
        QCOMPARE(MathText::formula(map), formula);
        QCOMPARE(MathText::words(map), words);
        QCOMPARE(MathText::described(map), words.isEmpty() ? formula : formula + "   (" + words + ")");
        // and the formula as written is the map
        for (Complex z : {Complex(0.3, -0.7), Complex(-2, 1.5)})
            QVERIFY(std::abs(read(formula.mid(4), z) - map(z)) < 0.01 * (1 + std::abs(map(z))));
    }

    // The probe's readout and the shown formula tell one story: the readout's w is M(z) in full
    // precision; the shown z put into the shown formula gives it within 2% of 1 + |w| (three
    // significant digits can do no better), wherever |z + d'| >= 0.3; and the formula is the map
    // that velunor-render --print-map prints.
    void whatAStudentReadsAgrees_data()
    {
        // Each row is tried at the same grid of points. Fields a row doesn't name keep
        // SphereMotion's defaults.
        QTest::addColumn<SphereMotion>("motion");
        QTest::newRow("at rest") << SphereMotion {};
        QTest::newRow("lifted") << SphereMotion {.zoom = 1.33};
        QTest::newRow("a quarter turn and a shift") << SphereMotion {.rotation = Rotation::fromAngles(0, 0, -90), .h = 0, .v = -96};
        QTest::newRow("the half-turn") << SphereMotion {.rotation = Rotation::fromAngles(180, 0, 0)};
        QTest::newRow("a tilt, lowered and shifted")
            << SphereMotion {.rotation = Rotation::fromAngles(37, -58, 12), .zoom = 0.7, .h = 40, .v = 110};
        QTest::newRow("a tilt by 90°") << SphereMotion {.rotation = Rotation::fromAngles(90, 0, 0)};
    }
    // Three ways to the same w are compared at each point: the probe's reading, the map printed by
    // the tool, and mapByDefinition, which serves as the measure for both. The shown formula is
    // then held against it with a wider bound.
    void whatAStudentReadsAgrees()
    {
        QFETCH(SphereMotion, motion);
        const ViewMaps maps(motion, 480);
        const Mobius map = maps.map();
        const QString formula = MathText::formula(map);

        // --print-map, in full precision
        QProcess render;
        // Angles and zoom are handed over with 17 significant digits, enough for a double to
        // survive the way through text. Fewer would break the 1e-12 comparisons below.
        const std::array<double, 3> angles = motion.rotation.angles();
        render.start(VELUNOR_RENDER, {"--rotate", QString("%1,%2,%3").arg(angles[0], 0, 'g', 17).arg(angles[1], 0, 'g', 17).arg(angles[2], 0, 'g', 17),
                                      "--zoom", QString::number(motion.zoom, 'g', 17), "-x", QString::number(motion.h),
                                      "-y", QString::number(motion.v), "--print-map"});
        // False as well when the program can't be started, so a missing tool fails here and not at
        // the parsing.
        QVERIFY(render.waitForFinished(20000));
        const QStringList lines = QString::fromUtf8(render.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
        // One line for each of a, b, c and d, in that order. The first field of a line is skipped,
        // and the next two are read as real and imaginary part.
        QCOMPARE(lines.size(), 4);
        std::array<Complex, 4> printed;
        for (int k = 0; k < 4; ++k)
            printed[k] = Complex(lines[k].section(' ', 1, 1).toDouble(), lines[k].section(' ', 2, 2).toDouble());
        const Mobius fromTheTool {printed[0], printed[1], printed[2], printed[3]};
        // The tool must print coefficients of determinant 1. They aren't compared with map's one
        // by one, because the same map may have all four signs reversed; its values are compared
        // instead.
        QVERIFY(std::abs(fromTheTool.a * fromTheTool.d - fromTheTool.b * fromTheTool.c - 1.0) < 1e-12);

        int checked = 0;
        // Steps of 0.25 are exact in binary, so both loops reach 1 and give 9 × 9 = 81 points. The
        // small offsets keep z = 0 out of the grid.
        for (double x = -1; x <= 1; x += 0.25)
            for (double y = -1; y <= 1; y += 0.25) {
                const Complex z(x + 0.01, y - 0.02);
                const ProbeReading reading = readingOf(z, maps, QSize(480, 360));
                const Complex w = mapByDefinition(motion, z);
                // The bound is absolute for a small w and relative for a large one, so points near
                // the pole are not judged too strictly.
                QVERIFY(std::abs(reading.w - w) < 1e-12 * (1 + std::abs(w)));
                QVERIFY(std::abs(fromTheTool(z) - w) < 1e-12 * (1 + std::abs(w)));
                // what the student reads: the readout's first line gives z, the formula w
                const QString readout = MathText::readout(reading);
                QVERIFY(readout.contains("w = M(z) = " + MathText::point(reading.w)));
                // Takes what follows "z = " on the first line, up to two spaces in a row. The
                // single spaces inside "0,26 − 0,02i" don't end it.
                const QString shownZ = readout.section('\n', 0, 0).section("z = ", 1, 1).section("  ", 0, 0);
                const Complex z3 = read(shownZ);
                // The pole lies at −d/c, so |z + d'| is the distance to it. Close by, the rounding
                // of the shown digits grows too large in w: for 1/z at 0.3 an error in z counts
                // about elevenfold. With c practically 0 there is no pole and nothing is skipped.
                const Complex dPrime = map.c == 0.0 ? 0.0 : map.d / map.c;
                if (std::abs(map.c) > 1e-9 && std::abs(z3 + dPrime) < 0.3)
                    continue;
                const Complex computed = read(formula.mid(4), z3);
                QVERIFY2(std::abs(computed - w) <= 0.02 * (1 + std::abs(w)),
                         qPrintable(QString("%1 at z = %2 gives %3 %4i, not %5 %6i")
                                        .arg(formula, shownZ)
                                        .arg(computed.real()).arg(computed.imag()).arg(w.real()).arg(w.imag())));
                ++checked;
            }
        // Keeps the skipping near the pole from emptying the test: about half of the 81 points
        // must really have been compared.
        QVERIFY(checked > 40);
    }

    // Words and type from one judgement: near each boundary the words say what the type says,
    // and the numbers show the digits that tell them apart.
    void wordsAndTypeAgreeNearTheirBoundaries_data()
    {
        // The type column may hold just the beginning of the text, since the test compares it with
        // startsWith().
        QTest::addColumn<Mobius>("map");
        QTest::addColumn<QString>("formula");
        QTest::addColumn<QString>("words");
        QTest::addColumn<QString>("type");
        const Complex i(0, 1);
        // Goes through the parser for typed text. std::get throws std::bad_variant_access if the
        // text isn't taken as a Mobius map.
        const auto typed = [](const char *text) { return std::get<Mobius>(typedMap(QString::fromUtf8(text))); };
        // Three digits would show 1 and make this look like the identity, so more digits have to
        // appear.
        QTest::newRow("1,0001 z") << normalised(1.0001, 0, 0, 1) << "w = 1,0001·z" << "Streckung mit Faktor 1,0001"
                                 << "hyperbolisch, Fixpunkte 0 und ∞, Multiplikator 1,0001";
        // |0,5 + 0,866i| is 0,99998, not 1, so this is a turn with a slight stretch. The type
        // names ∞ first, and its multiplier is therefore the reciprocal, of modulus 1,00002. The
        // next row shows the same formula for the exact turn by 60°.
        QTest::newRow("(0,5 + 0,866i) z") << normalised(Complex(0.5, 0.866), 0, 0, 1) << "w = (0,5 + 0,866i)·z"
                                          << "Drehstreckung um 60° mit Faktor 0,99998"
                                          << "loxodromisch, Fixpunkte ∞ und 0, Multiplikator 0,5 − 0,866i (Betrag 1,00002)";
        QTest::newRow("e^(iπ/3) z typed") << typed("e^(iπ/3)z") << "w = (0,5 + 0,866i)·z" << "Drehung um 60°"
                                          << "elliptisch, Fixpunkte 0 und ∞, Multiplikator 0,5 + 0,866i";
        QTest::newRow("z + 10⁻⁷") << normalised(1, 1e-7, 0, 1) << "w = z + 1·10⁻⁷" << "Verschiebung um 1·10⁻⁷"
                                  << "parabolisch, Fixpunkt ∞";
        // Fixed points solve z = 1/z, so they are ±1, and the derivative −1/z² gives the
        // multiplier −1 there.
        QTest::newRow("1/z") << normalised(0, 1, 1, 0) << "w = 1/z" << "Kehrwert"
                             << "elliptisch, Fixpunkte −1 und 1, Multiplikator −1";
        QTest::newRow("−1/z") << normalised(0, -1, 1, 0) << "w = −1/z" << ""
                              << "elliptisch, Fixpunkte −i und i, Multiplikator −1";
        QTest::newRow("Cayley typed") << typed("(z − i)/(z + i)") << "w = (z − i)/(z + i)" << "" << "elliptisch";
        QTest::newRow("(2z + 1)/(z + 1) typed") << typed("(2z+1)/(z+1)") << "w = (2·z + 1)/(z + 1)" << ""
                                                << "hyperbolisch";
        QTest::newRow("the identity typed") << typed("z") << "w = z" << "die Identität"
                                            << "die Identität, jeder Punkt bleibt fest";
        // The digits of the formula and the multiplier can't show so small an angle, but words and
        // type must still call it a turn and not the identity.
        QTest::newRow("a turn by a millionth of a degree")
            << normalised(std::polar(1.0, 1e-6 * std::numbers::pi / 180), 0, 0, 1) << "w = z"
            << "Drehung um 1·10⁻⁶°" << "elliptisch, Fixpunkte 0 und ∞, Multiplikator 1";
        // Divided by d, the other two coefficients become i·tan(2,5°) = 0,04366i, half the angle
        // of the turn.
        QTest::newRow("a 5° key turn, divided by d") << mobiusOf({Rotation::fromAngles(5, 0, 0)}) << "w = (z + 0,04366i)/(0,04366i·z + 1)"
                                                     << "" << "elliptisch";
        QTest::newRow("w = 2i z, no rounding") << normalised(2.0 * i, 0, 0, 1) << "w = 2i·z" << "Drehstreckung um 90° mit Faktor 2"
                                             << "loxodromisch, Fixpunkte 0 und ∞, Multiplikator 2i";
    }
    // The type text comes from typeOf's verdict and the words from the map itself. The last
    // comparison ties the two together in both directions.
    void wordsAndTypeAgreeNearTheirBoundaries()
    {
        QFETCH(Mobius, map);
        QFETCH(QString, formula);
        QFETCH(QString, words);
        QFETCH(QString, type);
        QCOMPARE(MathText::formula(map), formula);
        QCOMPARE(MathText::words(map), words);
        const MobiusType judged = typeOf(map);
        QVERIFY2(MathText::type(judged).startsWith(type), qPrintable(MathText::type(judged)));
        // never the identity's words beside another type, nor another's beside the identity
        QCOMPARE(words == "die Identität", judged.kind == MobiusKind::Identity);
    }

    // What a student reads gives back what the probe shows: over a thousand motions of every
    // kind, at random points of the sphere, the shown z put into the shown formula gives the
    // shown w to within a unit of its last digit (three significant digits of its larger part,
    // never finer than thousandths), but within a few pixels of the pole.
    void theShownFormulaGivesBackTheShownW()
    {
        // A fixed seed repeats the same sequence in every run, so the map number in a failure
        // message leads back to the same map.
        QRandomGenerator random(20261216);
        const auto uniform = [&](double from, double to) { return from + (to - from) * random.generateDouble(); };
        const auto anyComplex = [&](double size) { return Complex(uniform(-size, size), uniform(-size, size)); };
        // Kinds 0 to 4 are built as motions and turned into maps. The sixth kind, typed
        // coefficients, has no motion to start from and is made in the loop below.
        const auto motionOfKind = [&](int kind) {
            SphereMotion motion;
            switch (kind) {
            case 0: // anything
                motion.rotation = Rotation::fromAngles(uniform(-180, 180), uniform(-180, 180), uniform(-180, 180));
                motion.zoom = uniform(0.3, 3);
                motion.h = int(uniform(-150, 150));
                motion.v = int(uniform(-150, 150));
                break;
            case 1: // a turn near the identity
                motion.rotation = Rotation::fromAngles(uniform(-2, 2), uniform(-2, 2), uniform(-2, 2));
                break;
            case 2: // a small c: a small tilt, with a turn about the pole
                motion.rotation = Rotation::fromAngles(uniform(-0.5, 0.5), uniform(-0.5, 0.5), uniform(-180, 180));
                motion.zoom = uniform(0.5, 2);
                break;
            case 3: // a slide
                motion.ownSlide = anyComplex(3);
                break;
            default: // a lift
                motion.zoom = uniform(0.1, 10);
                break;
            }
            return mobiusOf(motion);
        };
        int checked = 0;
        for (int k = 0; k < 1000; ++k) {
            Mobius map;
            // Rounding to whole numbers from −6 to 6 and halving gives parts from −3 to 3 in steps
            // of 0,5. Coefficients that yield no map are passed over.
            if (k % 6 == 5) { // a typed map: small whole and halved coefficients
                const auto small = [&] { return Complex(std::round(uniform(-6, 6)) / 2, std::round(uniform(-6, 6)) / 2); };
                const std::optional<Mobius> typed = mobiusOf(small(), small(), small(), small());
                if (!typed)
                    continue;
                map = *typed;
            } else {
                map = motionOfKind(k % 6);
            }
            const QString formula = MathText::formula(map).mid(4);
            // The map is taken back to a motion here, so the shown w goes through motionOf and
            // ViewMaps while the formula comes straight from the map. An error on either way shows
            // up as a difference.
            const ViewMaps maps(motionOf(map), 480);
            // Infinity marks a map without a finite pole; poleAt then stays empty, and no pixel is
            // skipped on its account.
            const Complex pole = map.c == 0.0 ? Complex(std::numeric_limits<double>::infinity()) : -map.d / map.c;
            for (int j = 0; j < 20; ++j) {
                // Centre of a random pixel in the 480 x 480 square. Those more than 239 from the
                // middle are dropped, as they lie at or beyond the sphere's rim.
                const QPointF pixel(std::floor(uniform(0, 480)) + 0.5, std::floor(uniform(0, 480)) + 0.5);
                if (QLineF(pixel, QPointF(240, 240)).length() > 239)
                    continue;
                const Complex z = maps.fromSphere(pixel);
                const std::optional<QPointF> poleAt = std::isfinite(pole.real()) ? maps.onSphere(pole) : std::nullopt;
                // An infinite z can't be put into the formula, and within 5 pixels of the pole the
                // rounding of z outweighs the last digit of w.
                if (isInfinite(z) || (poleAt && QLineF(*poleAt, pixel).length() < 5))
                    continue;
                // as the window reads its probe
                const QString readout = MathText::readout(readingOf(ShownNumbers::asShown(z), maps, QSize(480, 360)));
                const QString shownZ = readout.section('\n', 0, 0).section("z = ", 1, 1).section("  ", 0, 0);
                const QString shownW = readout.section('\n', 1, 1).section("w = M(z) = ", 1, 1);
                const Complex zRead = read(shownZ), wRead = read(shownW), computed = read(formula, zRead);
                const double larger = std::max(std::abs(wRead.real()), std::abs(wRead.imag()));
                // One unit of the last shown digit: 0,01 for 1,23, 1 for 123, and 0,001 for 0,012,
                // where the floor of thousandths applies. A w of 0 is treated apart, since it has
                // no logarithm.
                const double unit = std::pow(10.0, std::max(larger > 0 ? std::floor(std::log10(larger)) - 2 : -3, -3.0));
                // Real and imaginary part are each held to the same unit. The factor 1 + 1e-9 lets
                // a difference of exactly one unit pass despite binary rounding.
                QVERIFY2(std::abs(computed.real() - wRead.real()) <= unit * (1 + 1e-9)
                             && std::abs(computed.imag() - wRead.imag()) <= unit * (1 + 1e-9),
                         qPrintable(QString("map %1 of kind %2: w = %3 at z = %4 gives %5 %6i, not w = %7 [M: %8 %9i; %10 %11 %12 %13 %14 %15 %16 %17]")
                                        .arg(k).arg(k % 6).arg(formula, shownZ)
                                        .arg(computed.real(), 0, 'g', 9).arg(computed.imag(), 0, 'g', 9).arg(shownW)
                                        .arg(map(zRead).real()).arg(map(zRead).imag()).arg(map.a.real()).arg(map.a.imag()).arg(map.b.real()).arg(map.b.imag()).arg(map.c.real()).arg(map.c.imag()).arg(map.d.real()).arg(map.d.imag())));
                ++checked;
            }
        }
        // Of 20000 tries about 78% fall inside the circle, some 15600, less those near a pole. A
        // count of 10000 or fewer means that the conditions above skip too much.
        QVERIFY(checked > 10000);
    }

    // Numbers as shown: 0 is "0", a value read off to three digits but never finer than
    // thousandths, a coefficient's tiny or huge value with its power of ten.
    void numbersAsShown_data()
    {
        // The larger part sets the last place for both: 12,345 is cut to tenths, so 0,0123 beside
        // it becomes 0. A part rounded to 0 loses its minus. "point" keeps "+ 0i" beside a real
        // number, "complex" drops it.
        QTest::addColumn<Complex>("value");
        QTest::addColumn<QString>("point");
        QTest::addColumn<QString>("complex");
        QTest::newRow("0") << Complex(0, 0) << "0" << "0";
        QTest::newRow("a real number") << Complex(0.5, 0) << "0,5 + 0i" << "0,5";
        QTest::newRow("thousandths at most") << Complex(0.01234, -0.0004) << "0,012 + 0i" << "0,012";
        QTest::newRow("rounded up to the next power") << Complex(0.99996, 0) << "1 + 0i" << "1";
        QTest::newRow("both parts to one place") << Complex(12.345, 0.0123) << "12,3 + 0i" << "12,3";
        QTest::newRow("the smaller part kept") << Complex(1.2345, -0.25) << "1,23 − 0,25i" << "1,23 − 0,25i";
        QTest::newRow("large") << Complex(123456, 0) << "123000 + 0i" << "123000";
        QTest::newRow("huge") << Complex(2.5e7, 0) << "2,5·10⁷ + 0i" << "2,5·10⁷";
        QTest::newRow("rounded to 0") << Complex(0.0004, 0.0002) << "0" << "0";
    }
    // The read-back shows how a formula was understood, in its maths form.
    void formulasReadBack_data()
    {
        // Several rows turn on binding: "1/2z" is half of z, powers group to the right, and −z²
        // differs from (−z)². Without the bracket in "z − (1 + z)" the second z would change its
        // sign.
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("read");
        QTest::newRow("1/2z") << "1/2z" << "½·z";
        QTest::newRow("2z") << "2z" << "2·z";
        QTest::newRow("z^2 − 1 over z^2 + 1") << "(z^2 − 1)/(z^2 + 1)" << "(z² − 1)/(z² + 1)";
        QTest::newRow("a sum over a product") << "(z+1)/(2z)" << "(z + 1)/(2·z)";
        QTest::newRow("z/1e3") << "z/1e3" << "z/1000";
        QTest::newRow("a small number") << "1e-7z" << "1·10⁻⁷·z";
        QTest::newRow("ln and abs") << "ln|z|" << "log(|z|)";
        QTest::newRow("e^(iπ/3)") << "e^(iπ/3)" << "e^(i·π/3)";
        QTest::newRow("powers to the right") << "2^3^z" << "2^(3^z)";
        QTest::newRow("−z^2") << "−z^2" << "−z²";
        QTest::newRow("(−z)^2") << "(−z)^2" << "(−z)²";
        QTest::newRow("a minus before a sum") << "z − (1 + z)" << "z − (1 + z)";
        QTest::newRow("a decimal comma") << "0,5z + t" << "0,5·z + t";
        QTest::newRow("z⁻¹") << "z⁻¹" << "z⁻¹";
    }
    // Tests the text and then the meaning: the maths form is compiled again and must give the same
    // value as the typed formula. The local name read hides the function read() here.
    void formulasReadBack()
    {
        QFETCH(QString, typed);
        QFETCH(QString, read);
        const auto compiled = Formula::compiled(typed);
        QVERIFY(std::holds_alternative<Formula>(compiled));
        QCOMPARE(FormulaText::mathsForm(std::get<Formula>(compiled)), read);
        // and what it shows reads back as the same function
        const auto again = Formula::compiled(QString(read).replace("·10", "e").replace("⁻⁷", "-7"));
        // Before this second compile the power of ten was put back into typed form, "1·10⁻⁷·z" as
        // "1e-7·z". Only the exponent −7 is handled, so a row with another one needs its own
        // replacement.
        QVERIFY(std::holds_alternative<Formula>(again));
        const Complex z(0.3, -0.7);
        // One value of z and one of the second argument are compared, the latter so that a formula
        // containing t takes part as well.
        QVERIFY(std::abs(std::get<Formula>(again)(z, 0.25) - std::get<Formula>(compiled)(z, 0.25)) < 1e-12);
    }

    // Both forms are checked on the same value, as they differ just in how they treat a part that
    // is 0.
    void numbersAsShown()
    {
        QFETCH(Complex, value);
        QFETCH(QString, point);
        QFETCH(QString, complex);
        QCOMPARE(MathText::point(value), point);
        QCOMPARE(MathText::complexNumber(value), complex);
    }
};

// Runs without an application object. The QProcess above manages with that because
// waitForFinished() needs no event loop.
QTEST_APPLESS_MAIN(TestMathText)
#include "tst_mathtext.moc"
