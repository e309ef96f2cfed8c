// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "raster/instructionsets.h"
#include "sphere/geometry.h"

#include <QString>
#include <QStringView>

#include <variant>
#include <vector>

// Points held as two rows of doubles, their real parts and their imaginary parts: the form in
// which loops over them become vector instructions.
template <typename Number>
struct SplitPoints
{
    Number *re;
    Number *im;
};
using SplitRow = SplitPoints<double>;
using ConstSplitRow = SplitPoints<const double>;

// A function f(z) typed as a teacher writes it, compiled once into a small program that runs over
// rows of points:
// - numbers with a decimal comma or point, and in scientific notation ("1e3", "2,5e−3"; a number
//   followed by e and no digits is a product with e: "3e" = 3·e); z, the parameter t, the
//   constants i, e and pi (π);
// - + − * / ^ and parentheses; a factor written right after another multiplies it ("2z",
//   "3(z+1)", "(z−1)(z+1)", "2iz": a run of letters that names nothing is read letter by letter
//   where each letter is i, e, z or t); "1/2z" is (1/2)·z, as the read-back shows;
// - powers also as superscripts (z², z⁻¹), |…| for abs, and the fractions ½ ⅓ ⅔ ¼ ¾ ⅕ ⅙ ⅛ as
//   numbers (right after digits, a mixed number: 2½ = 2.5);
// - the functions exp log ln sqrt sin cos tan sinh cosh tanh conj re im abs arg (ln is log), with
//   the principal branches of C's complex functions (the cut on the negative real axis), and ^
//   likewise, but a whole-number exponent written as such multiplies exactly (z^3 = z·z·z,
//   z^-2 = 1/(z·z)).
// ^ binds tighter than a sign (−z^2 = −(z^2)) and groups to the right (2^3^2 = 2^9). A name
// followed right by digits ("z2") is refused: it may mean z^2 as well as 2z.
class Formula
{
public:
    // What is wrong with a text, and where: the position (from 1, in characters) and, for an
    // unknown name, the name. The words are the caller's.
    struct Fault
    {
        enum class Kind {
            Empty,            // nothing to read
            TooLong,          // more than maxLength characters
            TooDeep,          // nested deeper than maxDepth
            UnknownName,      // a name that is none of the above
            NumberExpected,   // an operand is missing (after an operator, at the end, ...)
            ParenthesisMissing, // a "(" is never closed
            Unexpected,       // a character that does not belong there (a ")" too many, "#")
            DigitsAfterName,  // a name followed right by digits: the name, and the digits in digits
            NumberTooLarge,   // a number beyond what a double holds ("1e400")
        };
        Kind kind;
        int position;
        QString name;
        QString digits = {};
    };

    static constexpr int maxLength = 1000;

    // The fractions written as one sign.
    struct VulgarFraction
    {
        char16_t sign;
        int numerator;
        int denominator;
    };
    static constexpr VulgarFraction vulgarFractions[] {{u'½', 1, 2}, {u'⅓', 1, 3}, {u'⅔', 2, 3}, {u'¼', 1, 4},
                                                       {u'¾', 3, 4}, {u'⅕', 1, 5}, {u'⅙', 1, 6}, {u'⅛', 1, 8}};
    static constexpr int maxDepth = 100;

    // The formula of a text, or what is wrong with it.
    static std::variant<Formula, Fault> compiled(QStringView text);

    // f at count points z, with the parameter t, into out: the program's arithmetic in the
    // instruction set given, its functions (exp, log, ...) and complex powers through the
    // standard library. Every set gives the same values to the last bit.
    void evaluate(ConstSplitRow z, double t, SplitRow out, std::size_t count, InstructionSet set) const;
    // f at one point, as a row of one.
    PlanePoint operator()(PlanePoint z, double t = 0) const;

    // Whether it is f(z) = z itself, as typed ("z").
    bool isIdentity() const { return m_program.size() == 1 && m_program[0].kind == Step::Kind::Z; }
    // Whether it depends on z, or on t.
    bool usesZ() const;
    bool usesT() const;

    // A step of the program, which runs on a stack of rows of points.
    struct Step
    {
        enum class Kind {
            Z, T, Constant,                   // push a row
            Add, Subtract, Multiply, Divide, Power, // two rows to one
            Negate, WholePower,               // one row to one
            Exp, Log, Sqrt, Sin, Cos, Tan, Sinh, Cosh, Tanh, Conj, Re, Im, Abs, Arg,
        };
        Kind kind;
        PlanePoint constant {};
        int exponent = 0; // of WholePower
    };

    // The program, in postfix order: operands first (for writing it back in its maths form).
    const std::vector<Step> &program() const { return m_program; }

private:
    friend class FormulaReader;

    std::vector<Step> m_program; // in postfix order
    int m_depth = 0;             // the most rows held at once
};

// What is wrong with a formula, in words (for the command line and a scene file's reader).
QString faultText(const Formula::Fault &fault);

