// SPDX-License-Identifier: GPL-3.0-or-later
#include "sphere/formula.h"

#include <QTest>

#include <bit>
#include <cmath>
#include <complex>
#include <numbers>

// A typed f(z) against values written by hand or from the C library's complex functions, and
// its faults with their places.
using Complex = std::complex<double>;
Q_DECLARE_METATYPE(Complex)

class TestFormula : public QObject
{
    Q_OBJECT

private slots:
    // Each row gives the text, the point z, the parameter t and the expected value. The fixed z =
    // 0.3 - 0.7i lies off both axes, so a mistake in either part or in a conjugate shows.
    void valuesAsATeacherMeansThem_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<Complex>("z");
        QTest::addColumn<double>("t");
        QTest::addColumn<Complex>("value");
        const Complex z(0.3, -0.7), i(0, 1);
        const double pi = std::numbers::pi;
        QTest::newRow("z") << "z" << z << 0.0 << z;
        QTest::newRow("implicit: 2z") << "2z" << z << 0.0 << 2.0 * z;
        QTest::newRow("implicit: 3(z+1)") << "3(z+1)" << z << 0.0 << 3.0 * (z + 1.0);
        QTest::newRow("implicit: (z−1)(z+1)") << "(z−1)(z+1)" << z << 0.0 << (z - 1.0) * (z + 1.0);
        QTest::newRow("implicit: 2iz") << "2iz" << z << 0.0 << 2.0 * i * z;
        // A comma and a point are both decimal signs, and may be mixed within one formula.
        QTest::newRow("decimal comma") << "0,5z + 1.25" << z << 0.0 << 0.5 * z + 1.25;
        QTest::newRow("z^2 by a product") << "z^2" << z << 0.0 << z * z;
        QTest::newRow("z^-2") << "z^-2" << z << 0.0 << 1.0 / (z * z);
        QTest::newRow("−z^2 is −(z^2)") << "−z^2" << z << 0.0 << -(z * z);
        // Powers group from the right: 2^(3^2) = 2^9 = 512, where grouping from the left would
        // give 8^2 = 64.
        QTest::newRow("2^3^2 = 2^9") << "2^3^2" << z << 0.0 << Complex(512);
        QTest::newRow("a complex power: principal") << "z^(1/2)" << z << 0.0 << std::pow(z, Complex(0.5));
        // With the principal logarithm log i = iπ/2, so i^i = exp(i · iπ/2) = exp(-π/2), about
        // 0.208.
        QTest::newRow("i^i") << "i^i" << z << 0.0 << Complex(std::exp(-pi / 2));
        // This row and the next lie on the branch cut. The values wanted are those from above it,
        // +2i and +πi; an imaginary part of -0 would make std::sqrt and std::log return -2i and
        // -πi.
        QTest::newRow("sqrt(-4) = 2i") << "sqrt(-4)" << z << 0.0 << Complex(0, 2);
        QTest::newRow("log(-1) = πi") << "log(-1)" << z << 0.0 << Complex(0, pi);
        QTest::newRow("e^(iπ) = -1") << "e^(iπ)" << z << 0.0 << Complex(-1, 0);
        QTest::newRow("exp, pi") << "exp(pi z)" << z << 0.0 << std::exp(pi * z);
        QTest::newRow("Joukowski") << "z + 1/z" << z << 0.0 << z + 1.0 / z;
        QTest::newRow("rational") << "(z^2 − 1)/(z^2 + 1)" << z << 0.0 << (z * z - 1.0) / (z * z + 1.0);
        QTest::newRow("trigonometric") << "sin(z) + cos(z)*tan(z)" << z << 0.0 << std::sin(z) + std::cos(z) * std::tan(z);
        QTest::newRow("hyperbolic") << "sinh(z) - cosh(z) + tanh(z)" << z << 0.0 << std::sinh(z) - std::cosh(z) + std::tanh(z);
        QTest::newRow("parts") << "re(z) + im(z) i + abs(z) + arg(z) + conj(z)" << z << 0.0
                               << Complex(0.3) + Complex(0, -0.7) + std::abs(z) + std::arg(z) + std::conj(z);
        QTest::newRow("the parameter") << "z + t" << z << 0.25 << z + 0.25;
        QTest::newRow("spaces and the dot") << " 2 · z × z " << z << 0.0 << 2.0 * z * z;
        // as students write them
        QTest::newRow("ln is log") << "ln(z)" << z << 0.0 << std::log(z);
        QTest::newRow("z²") << "z²" << z << 0.0 << z * z;
        QTest::newRow("z³ − 1") << "z³ − 1" << z << 0.0 << z * z * z - 1.0;
        QTest::newRow("(z+1)⁻¹") << "(z+1)⁻¹" << z << 0.0 << 1.0 / (z + 1.0);
        QTest::newRow("z¹⁰") << "z¹⁰" << z << 0.0 << std::pow(z, 10);
        QTest::newRow("|z|") << "|z|" << z << 0.0 << Complex(std::abs(z));
        QTest::newRow("2|z − 1|") << "2|z − 1|" << z << 0.0 << Complex(2 * std::abs(z - 1.0));
        // The same sign opens and closes a modulus, so the reader has to tell from its place which
        // is meant; here the bars nest.
        QTest::newRow("||z| − 1|") << "||z| − 1|" << z << 0.0 << Complex(std::abs(std::abs(z) - 1));
        QTest::newRow("|z|·|z+1|") << "|z|·|z+1|" << z << 0.0 << Complex(std::abs(z) * std::abs(z + 1.0));
        QTest::newRow("1e3") << "z/1e3" << z << 0.0 << z / 1000.0;
        QTest::newRow("2,5e−3") << "2,5e−3 z" << z << 0.0 << 0.0025 * z;
        QTest::newRow("1E+2") << "1E+2" << z << 0.0 << Complex(100);
        // An e after a number is an exponent only when digits follow, with or without a sign. In
        // this row and the next none do, so e is the constant and the minus a subtraction.
        QTest::newRow("3e is 3·e") << "3e" << z << 0.0 << Complex(3 * std::numbers::e);
        QTest::newRow("2e−z is 2e − z") << "2e−z" << z << 0.0 << 2 * std::numbers::e - z;
        // An implied product binds no tighter than a division: the two are taken from left to
        // right, so z ends up in the numerator.
        QTest::newRow("1/2z is (1/2)·z") << "1/2z" << z << 0.0 << z / 2.0;
        // 1e-400 is below the smallest double and becomes 0, so the sum is z. Too small is
        // accepted, while too large is a fault.
        QTest::newRow("a tiny number is one") << "1e-400 + z" << z << 0.0 << z;
        QTest::newRow("½z") << "½z" << z << 0.0 << z / 2.0;
        // A fraction sign directly after a whole number is added, 2 + 0.5, not multiplied, which
        // would give 1.
        QTest::newRow("a mixed number, 2½") << "2½" << z << 0.0 << Complex(2.5);
        QTest::newRow("¾ + ⅓") << "¾ + ⅓" << z << 0.0 << Complex(0.75 + 1.0 / 3);
    }
    void valuesAsATeacherMeansThem()
    {
        QFETCH(QString, text);
        QFETCH(Complex, z);
        QFETCH(double, t);
        QFETCH(Complex, value);
        const auto compiled = Formula::compiled(text);
        QVERIFY2(std::holds_alternative<Formula>(compiled), "not read");
        const Complex computed = std::get<Formula>(compiled)(z, t);
        // Absolute up to modulus 1 and relative beyond it: 1e-12 for small values, about 5e-10 for
        // 512.
        QVERIFY2(std::abs(computed - value) <= 1e-12 * std::max(1.0, std::abs(value)),
                 qPrintable(QStringLiteral("%1 %2i").arg(computed.real()).arg(computed.imag())));
    }

    // Whole exponents multiply: z^3 is z·z·z to the last bit, not exp(3 log z).
    void wholePowersAreProducts()
    {
        const Formula cube = std::get<Formula>(Formula::compiled(u"z^3"));
        const Complex z(1.1, 0.3);
        // Compared with == and no tolerance, so a result by way of exp and log would fail on its
        // last bits.
        QCOMPARE(cube(z), z * z * z);
        const Formula big = std::get<Formula>(Formula::compiled(u"z^1000000"));
        QCOMPARE(big(Complex(1, 0)), Complex(1, 0)); // (and quickly)
        QVERIFY(std::get<Formula>(Formula::compiled(u"z")).isIdentity());
        QVERIFY(!std::get<Formula>(Formula::compiled(u"2z")).isIdentity());
    }

    // Rows of points at once, as the views evaluate them (longer than the runner's chunk of
    // 256), in every instruction set: each point as it comes alone, to the last bit.
    void rowsAtOnceInEverySet()
    {
        const Formula f = std::get<Formula>(
            Formula::compiled(u"(z − 2 − i)^2 / (z^2 + 2 + 2i) + t + z^-3 − sqrt(z)·exp(conj(z)) + z^(1/3) + abs(z)"));
        // More than one chunk and no multiple of it: 300 = 256 + 44, so a full chunk and a shorter
        // remainder are both run.
        constexpr std::size_t count = 300;
        std::vector<double> zRe, zIm;
        for (std::size_t k = 0; k < count; ++k) {
            zRe.push_back(double(k) * 0.02 - 3);
            zIm.push_back(1.5 - double(k) * 0.01);
        }
        zRe[7] = 0; // (a pole of z^-3)
        zIm[7] = 0;
        for (const InstructionSet set : setsOfThisProcessor()) {
            std::vector<double> re(count), im(count);
            // The fixed parameter t = 0.5 must reach each point of the row just as it does in the
            // single evaluation below.
            f.evaluate({zRe.data(), zIm.data()}, 0.5, {re.data(), im.data()}, count, set);
            for (std::size_t k = 0; k < count; ++k) {
                const Complex alone = f(Complex(zRe[k], zIm[k]), 0.5);
                // Bits are compared because the pole at index 7 can yield NaN, which is unequal to
                // itself under ==. It also tells 0 from -0.
                QVERIFY2(std::bit_cast<quint64>(re[k]) == std::bit_cast<quint64>(alone.real())
                             && std::bit_cast<quint64>(im[k]) == std::bit_cast<quint64>(alone.imag()),
                         qPrintable(QStringLiteral("%1 at %2").arg(nameOf(set)).arg(k)));
            }
        }
    }

    // Positions count characters from 1, and name holds the offending text or stays empty where
    // the kind says enough.
    void faultsAndTheirPlaces_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("position");
        QTest::addColumn<QString>("name");
        using Kind = Formula::Fault::Kind;
        QTest::newRow("unknown name") << "2*sinn(z)" << int(Kind::UnknownName) << 3 << "sinn";
        QTest::newRow("unknown letter") << "z + x" << int(Kind::UnknownName) << 5 << "x";
        // Points at the parenthesis left open, not at the end of the text where its absence is
        // noticed.
        QTest::newRow("parenthesis never closed") << "3*(z+1" << int(Kind::ParenthesisMissing) << 3 << "";
        QTest::newRow("a function without one") << "sin z" << int(Kind::ParenthesisMissing) << 5 << "";
        // The text has three characters, so the place is one past its end, where the operand
        // should stand.
        QTest::newRow("operand missing at the end") << "z +" << int(Kind::NumberExpected) << 4 << "";
        QTest::newRow("two operators") << "z * / 2" << int(Kind::NumberExpected) << 5 << "";
        QTest::newRow("empty parentheses") << "()" << int(Kind::NumberExpected) << 2 << "";
        QTest::newRow("a closing one too many") << "z)" << int(Kind::Unexpected) << 2 << ")";
        QTest::newRow("a strange character") << "z # 2" << int(Kind::Unexpected) << 3 << "#";
        QTest::newRow("empty") << "   " << int(Kind::Empty) << 1 << "";
        // The place is that of the first character over the limit of 1000.
        QTest::newRow("too long") << QString(1001, u'z') << int(Kind::TooLong) << 1001 << "";
        QTest::newRow("too deep") << QString(101, u'(') + "z" + QString(101, u')') << int(Kind::TooDeep) << 101 << "";
        // Signs count as levels of nesting too: of the 200, the 101st is the first beyond the
        // limit of 100.
        QTest::newRow("signs too deep") << QString(200, u'-') + "z" << int(Kind::TooDeep) << 101 << "";
        // The place and the name are those of the letter, not of the digit that follows it at 6.
        QTest::newRow("z2: z^2 or 2z?") << "1 + z2" << int(Kind::DigitsAfterName) << 5 << "z";
        QTest::newRow("e3 alone") << "e3" << int(Kind::DigitsAfterName) << 1 << "e";
        QTest::newRow("sin2(z)") << "sin2(z)" << int(Kind::DigitsAfterName) << 1 << "sin";
        QTest::newRow("1e400") << "z + 1e400" << int(Kind::NumberTooLarge) << 5 << "";
        // Written without an exponent, 310 nines are almost 1e310, above the largest double of
        // about 1.8e308. The place is where the number starts.
        QTest::newRow("310 digits") << QString(310, u'9') << int(Kind::NumberTooLarge) << 1 << "";
        QTest::newRow("a superscript alone") << "²" << int(Kind::Unexpected) << 1 << "²";
        QTest::newRow("a bar never closed") << "|z + 1" << int(Kind::ParenthesisMissing) << 1 << "";
        QTest::newRow("a point alone") << "." << int(Kind::NumberExpected) << 1 << "";
    }
    void faultsAndTheirPlaces()
    {
        QFETCH(QString, text);
        QFETCH(int, kind);
        QFETCH(int, position);
        QFETCH(QString, name);
        const auto compiled = Formula::compiled(text);
        QVERIFY(std::holds_alternative<Formula::Fault>(compiled));
        const Formula::Fault fault = std::get<Formula::Fault>(compiled);
        QCOMPARE(int(fault.kind), kind);
        QCOMPARE(fault.position, position);
        QCOMPARE(fault.name, name);
    }

    // The counterpart of the rows with 1001 characters and 101 parentheses: exactly 1000 and
    // exactly 100 must still compile, so a limit off by one shows on either side.
    void theLimitsThemselvesAreRead()
    {
        QVERIFY(std::holds_alternative<Formula>(Formula::compiled(QString(1000, u'z'))));
        QVERIFY(std::holds_alternative<Formula>(Formula::compiled(QString(100, u'(') + "z" + QString(100, u')'))));
    }
};

QTEST_APPLESS_MAIN(TestFormula)
#include "tst_formula.moc"
