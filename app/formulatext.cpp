// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/formulatext.h"

#include "app/mathtext.h"

#include <cmath>
#include <numbers>

namespace {

using Step = Formula::Step;
using Kind = Step::Kind;

// How tightly a written part binds: a sum, a product (or quotient, or a sign before it), a
// power, something that needs no brackets.
enum Binding { Sum = 1, Product = 2, Power = 3, Atom = 4 };

// Puts formulas, their faults and refused values into words for the user. The maths form is
// rebuilt by running the formula's postfix program over a stack of written parts instead of
// numbers. Each part carries its text together with how tightly it binds and whether it starts
// with a minus sign, and from these binary() and unary() decide where brackets are needed.
// caption() builds on that form and shortens it, while problem() hands unreadable input on to
// fault().
struct Written
{
    QString text;
    Binding binding;
    bool negative = false;          // it starts with a minus sign
    std::optional<double> whole {}; // a whole number, as a constant written alone
};

const QString minus = QStringLiteral("−");

// Apart from i, only the real part is written. e and π are recognised by exact comparison with the
// library constants, so a typed 3.14 stays a number.
Written constant(PlanePoint value)
{
    if (value == PlanePoint(0, 1))
        return {QStringLiteral("i"), Atom};
    const double x = value.real();
    if (x == std::numbers::e)
        return {QStringLiteral("e"), Atom};
    if (x == std::numbers::pi)
        return {QStringLiteral("π"), Atom};
    // The bound keeps to whole numbers that a double holds exactly, and it also rules out
    // infinity, which equals its own floor.
    const bool whole = x == std::floor(x) && std::abs(x) < 1e15;
    // A negative number binds like a product because of its sign, so it gets brackets as the base
    // of a power.
    return {MathText::exact(x), x < 0 ? Product : Atom, x < 0, whole ? std::optional(x) : std::nullopt};
}

QString bracketed(const Written &part, bool needed)
{
    return needed ? u'(' + part.text + u')' : part.text;
}

// The fractions a class writes as one sign (see Formula::vulgarFractions).
QString vulgarFraction(double numerator, double denominator)
{
    // An empty result means that the pair has no sign of its own; binary() then writes an ordinary
    // quotient.
    for (const Formula::VulgarFraction &fraction : Formula::vulgarFractions)
        if (numerator == fraction.numerator && denominator == fraction.denominator)
            return QString(QChar(fraction.sign));
    return {};
}

Written binary(Kind kind, const Written &left, const Written &right)
{
    switch (kind) {
    case Kind::Add:
    case Kind::Subtract: {
        const bool subtracts = kind == Kind::Subtract;
        const QString sign = subtracts ? QStringLiteral(" − ") : QStringLiteral(" + ");
        // The left part never needs brackets, since sums are read from the left. A right-hand sum
        // needs them only after a minus: z + (z + 1) becomes "z + z + 1", but z − (z + 1) keeps
        // its brackets, or the sign of the 1 would change.
        return {left.text + sign + bracketed(right, right.negative || (subtracts && right.binding <= Sum)), Sum,
                left.negative};
    }
    case Kind::Multiply:
        // The product starts with a minus sign only if its left part does and stays unbracketed: a
        // negative sum on the left is put in brackets, so the text then starts with "(".
        return {bracketed(left, left.binding < Product) + u'·' + bracketed(right, right.binding < Product || right.negative),
                Product, left.negative && left.binding >= Product};
    case Kind::Divide:
        // A single sign is an atom, so a fraction written this way needs no brackets as a factor
        // or as the base of a power. A negative numerator goes the ordinary way below.
        if (left.whole && right.whole && *left.whole >= 0) {
            const QString fraction = vulgarFraction(*left.whole, *right.whole);
            if (!fraction.isEmpty())
                return {fraction, Atom};
        }
        // Unlike in a product, a right-hand product is bracketed too: z/(2·t) without brackets
        // would read as (z/2)·t.
        return {bracketed(left, left.binding < Product) + u'/' + bracketed(right, right.binding <= Product), Product,
                left.negative && left.binding >= Product};
    case Kind::Power:
        // Powers are bracketed on both sides, so (z^t)^t and z^(t^t) stay distinct without the
        // reader having to know which way powers group.
        return {bracketed(left, left.binding <= Power || left.negative) + u'^'
                    + bracketed(right, right.binding < Atom || right.negative),
                Power};
    default:
        return {};
    }
}

Written unary(const Step &step, const Written &operand)
{
    const auto function = [&](const char *name) {
        return Written {QLatin1String(name) + u'(' + operand.text + u')', Atom};
    };
    switch (step.kind) {
    case Kind::Negate:
        // A product may follow the sign directly, but a sum or a second minus may not: −(z + 1),
        // −(−z). The negative flag makes a later sum write z + (−t) rather than two signs in a
        // row.
        return {minus + bracketed(operand, operand.binding <= Sum || operand.negative), Product, true};
    case Kind::WholePower:
        // The superscript would seem to belong to the last sign only, so (−z)² and (z²)³ keep
        // brackets, while a function call such as sin(z) takes the exponent directly.
        return {bracketed(operand, operand.binding <= Power || operand.negative) + MathText::superscript(step.exponent), Power};
    case Kind::Abs:
        return {u'|' + operand.text + u'|', Atom};
    case Kind::Exp:
        return function("exp");
    case Kind::Log:
        return function("log");
    case Kind::Sqrt:
        return function("sqrt");
    case Kind::Sin:
        return function("sin");
    case Kind::Cos:
        return function("cos");
    case Kind::Tan:
        return function("tan");
    case Kind::Sinh:
        return function("sinh");
    case Kind::Cosh:
        return function("cosh");
    case Kind::Tanh:
        return function("tanh");
    case Kind::Conj:
        return function("conj");
    case Kind::Re:
        return function("Re");
    case Kind::Im:
        return function("Im");
    case Kind::Arg:
        return function("arg");
    default:
        return {};
    }
}

} // namespace

QString FormulaText::fault(const Formula::Fault &fault)
{
    using Kind = Formula::Fault::Kind;
    switch (fault.kind) {
    case Kind::Empty:
        return tr("Die Formel ist leer");
    case Kind::TooLong:
        return tr("Die Formel ist länger als %1 Zeichen").arg(Formula::maxLength);
    case Kind::TooDeep:
        return tr("Zu tief geschachtelt an Stelle %1").arg(fault.position);
    case Kind::UnknownName:
        return tr("Unbekannter Name ‚%1‘ an Stelle %2").arg(fault.name).arg(fault.position);
    case Kind::NumberExpected:
        return tr("Zahl erwartet an Stelle %1").arg(fault.position);
    case Kind::ParenthesisMissing:
        return tr("Klammer fehlt an Stelle %1").arg(fault.position);
    case Kind::Unexpected:
        return tr("‚%1‘ unerwartet an Stelle %2").arg(fault.name).arg(fault.position);
    case Kind::DigitsAfterName:
        // Name and digits are filled in by one call, which replaces both placeholders in a single
        // pass wherever they recur; the position then takes the remaining %3.
        return tr("„%1%2“ an Stelle %3: Meinten Sie %1^%2 oder %2%1?")
            .arg(fault.name, fault.digits)
            .arg(fault.position);
    case Kind::NumberTooLarge:
        return tr("Zahl zu groß an Stelle %1").arg(fault.position);
    }
    return {};
}

QString FormulaText::caption(const ViewState::TypedFunction &function)
{
    const QString modes[] {tr("Bild zurückgeholt"), tr("Phasenporträt"), tr("Phasenporträt mit Höhenlinien")};
    // (a formula of hundreds of terms cut short: a caption is read at a glance)
    constexpr qsizetype longest = 80;
    QString formula = mathsForm(function.formula);
    if (formula.size() > longest)
        formula = formula.left(longest - 1) + QStringLiteral("…");
    // The mode's number is the index into the array above, so its entries must stay in the order
    // of the enumerators, with one entry for each.
    QString text = QStringLiteral("f(z) = %1 – %2").arg(formula, modes[int(function.mode)]);
    if (function.formula.usesT())
        text += QStringLiteral(", t = %1").arg(MathText::fixed(function.t, 2));
    return text;
}

QString FormulaText::problem(const TypedValueProblem &problem)
{
    using Kind = TypedValueProblem::Kind;
    switch (problem.kind) {
    case Kind::Unreadable:
        return fault(problem.fault);
    case Kind::NotConstant:
        return tr("keine Zahl: enthält z oder t");
    case Kind::NotFinite:
        return tr("keine endliche Zahl");
    case Kind::InfinityNotAllowed:
        return tr("∞ ist hier nicht erlaubt: ein Koeffizient ist eine Zahl");
    case Kind::UsesT:
        return tr("enthält t: eine Abbildung hängt nur von z ab");
    case Kind::Constant:
        return tr("konstant: keine Möbius-Abbildung");
    case Kind::NotMobius:
        return tr("keine Möbius-Abbildung: nicht von der Form (az + b)/(cz + d)");
    }
    return {};
}

// For the steps z, 1, Add, 2, Multiply the stack holds "z" and "1", then "z + 1" as a sum, then
// "2" on top, and ends with "(z + 1)·2". The program must be well formed: a step that finds too
// few parts would read from an empty stack.
QString FormulaText::mathsForm(const Formula &formula)
{
    std::vector<Written> stack;
    for (const Step &step : formula.program()) {
        switch (step.kind) {
        case Kind::Z:
            stack.push_back({QStringLiteral("z"), Atom});
            break;
        case Kind::T:
            stack.push_back({QStringLiteral("t"), Atom});
            break;
        case Kind::Constant:
            stack.push_back(constant(step.constant));
            break;
        case Kind::Add:
        case Kind::Subtract:
        case Kind::Multiply:
        case Kind::Divide:
        case Kind::Power: {
            // The right operand lies on top because it was pushed last. It is copied before the
            // pop destroys it, and the result then overwrites the left operand in place.
            const Written right = stack.back();
            stack.pop_back();
            stack.back() = binary(step.kind, stack.back(), right);
            break;
        }
        default:
            // Whatever is not listed above counts as a step with one operand. A new kind that
            // pushes a value or takes two operands needs its own case, or it would overwrite the
            // top part.
            stack.back() = unary(step, stack.back());
            break;
        }
    }
    return stack.empty() ? QString() : stack.back().text;
}
