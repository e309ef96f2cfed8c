// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/mathtext.h"
#include "sphere/viewmaps.h"

#include <QProcess>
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
    Reader(const QString &text, Complex z)
        : m_text(QString(text).remove(' ').replace(u'−', u'-').replace(u',', u'.').replace(u'·', u'*'))
        , m_z(z)
    {}

    Complex value()
    {
        const Complex result = sum();
        if (m_at != m_text.size())
            throw std::runtime_error("unread text: " + m_text.mid(m_at).toStdString());
        return result;
    }

private:
    bool take(QChar c)
    {
        if (m_at < m_text.size() && m_text[m_at] == c) {
            ++m_at;
            return true;
        }
        return false;
    }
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
    Complex factor()
    {
        if (take('('))
            return bracket();
        if (take('i'))
            return Complex(0, 1);
        if (take('z'))
            return m_z;
        const qsizetype start = m_at;
        while (m_at < m_text.size() && (m_text[m_at].isDigit() || m_text[m_at] == '.' || m_text[m_at] == 'e'
                                       || (m_text[m_at] == '+' && m_text[m_at - 1] == 'e')))
            ++m_at;
        bool ok = false;
        const double number = m_text.mid(start, m_at - start).toDouble(&ok);
        if (!ok)
            throw std::runtime_error("not a number at " + m_text.mid(start).toStdString());
        return number;
    }
    Complex bracket()
    {
        const Complex inside = sum();
        if (!take(')'))
            throw std::runtime_error("no closing bracket");
        return inside;
    }

    QString m_text;
    Complex m_z;
    qsizetype m_at = 0;
};

Complex read(const QString &text, Complex z = 0)
{
    return Reader(text, z).value();
}

// The motion's map by its definition: M(z) = sigma(R sigma^-1(F (z - t))), t = (h - iv) / 960.
Complex mapByDefinition(const SphereMotion &motion, Complex z)
{
    const Complex lifted = motion.zoom * (z - Complex(motion.h, -motion.v) / 960.0);
    const double n = 1 + std::norm(lifted);
    const auto r = motion.rotation.matrix();
    const std::array<double, 3> s {2 * lifted.real() / n, 2 * lifted.imag() / n, (std::norm(lifted) - 1) / n};
    std::array<double, 3> moved {};
    for (int i = 0; i < 3; ++i)
        for (int k = 0; k < 3; ++k)
            moved[i] += r[i][k] * s[k];
    return Complex(moved[0], moved[1]) / (1 - moved[2]);
}

} // namespace

Q_DECLARE_METATYPE(Mobius)
Q_DECLARE_METATYPE(SphereMotion)

class TestMathText : public QObject
{
    Q_OBJECT

private slots:
    void formulaInItsSimplestForm_data()
    {
        QTest::addColumn<Mobius>("map");
        QTest::addColumn<QString>("formula");
        QTest::addColumn<QString>("words");
        const Complex i(0, 1);
        const auto row = [](const char *name, Mobius map, const char *formula, const char *words) {
            QTest::newRow(name) << map << QString(formula) << QString(words);
        };
        row("the identity", normalised(1, 0, 0, 1), "w = z", "die Identität");
        row("a turn by 90°, counter-clockwise", normalised(i, 0, 0, 1), "w = i·z", "Drehung um 90°");
        row("a turn by 30°", normalised(std::polar(1.0, std::numbers::pi / 6), 0, 0, 1), "w = (0,866 + 0,5i)·z",
            "Drehung um 30°");
        row("a stretch", normalised(2, 0, 0, 1), "w = 2·z", "Streckung mit Faktor 2");
        row("a slide", normalised(1, -0.521, 0, 1), "w = z − 0,521", "Verschiebung um −0,521");
        row("a slide both ways", normalised(1, Complex(-0.1, 0.05), 0, 1), "w = z − (0,1 − 0,05i)",
            "Verschiebung um −0,1 + 0,05i");
        row("a turn and a slide", normalised(-i, Complex(0, 0.1), 0, 1), "w = −i·z + 0,1i", "");
        row("the reciprocal", normalised(0, 1, 1, 0), "w = 1/z", "Kehrwert");
        row("a Cayley map", normalised(1, -1, 1, 1), "w = (z − 1)/(z + 1)", "");
        row("a quarter tilt about X", normalised(std::sqrt(0.5), std::sqrt(0.5) * i, std::sqrt(0.5) * i, std::sqrt(0.5)),
            "w = (−i·z + 1)/(z − i)", "");
        row("a numerator alone", normalised(0, 2.0 * i, 1, 0), "w = 2i/z", "");
        row("a complex numerator", normalised(0, Complex(1, 1), 1, 0), "w = (1 + i)/z", "");
        row("a negative numerator", normalised(0, -1, 1, 1), "w = −1/(z + 1)", "");
        row("z over z + 1", normalised(1, 0, 1, 1), "w = z/(z + 1)", "");
        row("c but for rounding", Mobius {2, 0, Complex(1e-12, 0), 0.5}, "w = 4·z", "Streckung mit Faktor 4");
    }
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
        QTest::addColumn<SphereMotion>("motion");
        QTest::newRow("at rest") << SphereMotion {};
        QTest::newRow("lifted") << SphereMotion {.zoom = 1.33};
        QTest::newRow("a quarter turn and a shift") << SphereMotion {.rotation = Rotation::fromAngles(0, 0, -90), .h = 0, .v = -96};
        QTest::newRow("the half-turn") << SphereMotion {.rotation = Rotation::fromAngles(180, 0, 0)};
        QTest::newRow("a tilt, lowered and shifted")
            << SphereMotion {.rotation = Rotation::fromAngles(37, -58, 12), .zoom = 0.7, .h = 40, .v = 110};
        QTest::newRow("a tilt by 90°") << SphereMotion {.rotation = Rotation::fromAngles(90, 0, 0)};
    }
    void whatAStudentReadsAgrees()
    {
        QFETCH(SphereMotion, motion);
        const ViewMaps maps(motion, 480);
        const Mobius map = maps.map();
        const QString formula = MathText::formula(map);

        // --print-map, in full precision
        QProcess render;
        const std::array<double, 3> angles = motion.rotation.angles();
        render.start(VELUNOR_RENDER, {"--rotate", QString("%1,%2,%3").arg(angles[0], 0, 'g', 17).arg(angles[1], 0, 'g', 17).arg(angles[2], 0, 'g', 17),
                                      "--zoom", QString::number(motion.zoom, 'g', 17), "-x", QString::number(motion.h),
                                      "-y", QString::number(motion.v), "--print-map"});
        QVERIFY(render.waitForFinished(20000));
        const QStringList lines = QString::fromUtf8(render.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
        QCOMPARE(lines.size(), 4);
        std::array<Complex, 4> printed;
        for (int k = 0; k < 4; ++k)
            printed[k] = Complex(lines[k].section(' ', 1, 1).toDouble(), lines[k].section(' ', 2, 2).toDouble());
        const Mobius fromTheTool {printed[0], printed[1], printed[2], printed[3]};
        QVERIFY(std::abs(fromTheTool.a * fromTheTool.d - fromTheTool.b * fromTheTool.c - 1.0) < 1e-12);

        int checked = 0;
        for (double x = -1; x <= 1; x += 0.25)
            for (double y = -1; y <= 1; y += 0.25) {
                const Complex z(x + 0.01, y - 0.02);
                const ProbeReading reading = readingOf(z, maps, QSize(480, 360));
                const Complex w = mapByDefinition(motion, z);
                QVERIFY(std::abs(reading.w - w) < 1e-12 * (1 + std::abs(w)));
                QVERIFY(std::abs(fromTheTool(z) - w) < 1e-12 * (1 + std::abs(w)));
                // what the student reads: the readout's first line gives z, the formula w
                const QString readout = MathText::readout(reading);
                QVERIFY(readout.contains("w = M(z) = " + MathText::point(reading.w)));
                const QString shownZ = readout.section('\n', 0, 0).section("z = ", 1, 1).section("  ", 0, 0);
                const Complex z3 = read(shownZ);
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
        QVERIFY(checked > 40);
    }
};

QTEST_APPLESS_MAIN(TestMathText)
#include "tst_mathtext.moc"
