// SPDX-License-Identifier: GPL-3.0-or-later
#include "sphere/formula.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <numbers>
#include <optional>

namespace {

// Takes ASCII digits only, unlike QChar::isDigit, which accepts the digits of other scripts too.
// number() hands these characters to strtod by way of Latin-1, where a foreign digit would be
// lost; here such a digit ends up as Unexpected in primary().
bool isDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// Accepts the typographic minus sign U+2212 beside the keyboard's hyphen, so text pasted from a
// typeset source reads the same.
bool isMinus(QChar c)
{
    return c == u'-' || c == QChar(0x2212);
}

// The digit a superscript stands for (⁰ ¹ ² ³ ⁴ … ⁹), or -1.
int superscriptDigit(QChar c)
{
    switch (c.unicode()) {
    case 0x2070:
        return 0;
    case 0x00B9:
        return 1;
    case 0x00B2:
        return 2;
    case 0x00B3:
        return 3;
    default:
        // From 4 to 9 the code points are consecutive, so the offset is the digit: 0x2074 - 0x2070
        // = 4. The digits 1 to 3 lie elsewhere in Unicode and need their own cases above.
        return c.unicode() >= 0x2074 && c.unicode() <= 0x2079 ? c.unicode() - 0x2070 : -1;
    }
}

constexpr QChar superscriptMinus(0x207B);

// The value of a fraction written as one sign, or none.
std::optional<double> fractionOf(QChar c)
{
    for (const Formula::VulgarFraction &fraction : Formula::vulgarFractions)
        if (c == QChar(fraction.sign))
            return double(fraction.numerator) / fraction.denominator;
    return std::nullopt;
}

} // namespace

// Looks at the compiled steps, which are not simplified: "z^0" still holds a Z step and so counts
// as using z.
bool Formula::usesZ() const
{
    return std::any_of(m_program.begin(), m_program.end(), [](const Step &step) { return step.kind == Step::Kind::Z; });
}

bool Formula::usesT() const
{
    return std::any_of(m_program.begin(), m_program.end(), [](const Step &step) { return step.kind == Step::Kind::T; });
}

// Reads a text by recursive descent, writing the program as it goes (postfix: operands first).
class FormulaReader
{
public:
    using Step = Formula::Step;
    using Fault = Formula::Fault;

    // The reader keeps a view, not a copy, so the text must outlive it. One reader serves one
    // text, once: read() moves the program out and m_at is not set back.
    explicit FormulaReader(QStringView text)
        : m_text(text)
    {}

    // The length is tested before anything is read, which bounds the work, and its fault points at
    // the first character over the limit. After that the whole text must be one expression: a
    // fault met on the way down is in m_fault whenever expression() returns false.
    std::variant<Formula, Fault> read()
    {
        if (m_text.size() > Formula::maxLength)
            return Fault {Fault::Kind::TooLong, Formula::maxLength + 1, {}};
        skipSpaces();
        if (m_at == m_text.size())
            return Fault {Fault::Kind::Empty, 1, {}};
        if (!expression())
            return *m_fault;
        skipSpaces();
        // expression() stops without a fault at a character it cannot use, so success there does
        // not mean the text is used up. "z)" reads z and is refused here at position 2.
        if (m_at < m_text.size()) // (a ")" too many)
            return Fault {Fault::Kind::Unexpected, position(), QString(m_text[m_at])};
        Formula formula;
        formula.m_program = std::move(m_program);
        // How many rows the program holds at once.
        int held = 0;
        // Runs through the steps counting rows only, so that the peak is known before evaluation.
        // "z+2*t" is Z, 2, T, Multiply, Add: held goes 1, 2, 3, 2, 1, and the depth is 3.
        for (const Step &step : formula.m_program) {
            held += pushes(step.kind);
            formula.m_depth = std::max(formula.m_depth, held);
        }
        return formula;
    }

private:
    // The change in rows held after a step: an operand adds one, a binary operator turns two into
    // one, and the rest (functions, Negate, WholePower) replace the top row. A new kind of operand
    // or binary step must be listed here, or the depth comes out wrong.
    static int pushes(Step::Kind kind)
    {
        switch (kind) {
        case Step::Kind::Z:
        case Step::Kind::T:
        case Step::Kind::Constant:
            return 1;
        case Step::Kind::Add:
        case Step::Kind::Subtract:
        case Step::Kind::Multiply:
        case Step::Kind::Divide:
        case Step::Kind::Power:
            return -1;
        default:
            return 0;
        }
    }

    // Positions in faults count from 1, in UTF-16 units of the text, leading spaces included.
    int position() const { return int(m_at) + 1; }

    // Returns false so that a caller can fail and leave in one statement; each level above passes
    // the false on. The first fault is the one kept.
    bool fail(Fault::Kind kind, int at, const QString &name = {}, const QString &digits = {})
    {
        if (!m_fault)
            m_fault = Fault {kind, at, name, digits};
        return false;
    }

    void skipSpaces()
    {
        while (m_at < m_text.size() && m_text[m_at].isSpace())
            ++m_at;
    }

    // The next character, past spaces; 0 at the end.
    QChar peek()
    {
        // Moves m_at past the spaces for good, so position() right after a peek() is that of the
        // character returned. The null character at the end matches no operator and starts no
        // factor, which ends the loops in expression() and term().
        skipSpaces();
        return m_at < m_text.size() ? m_text[m_at] : QChar();
    }

    static bool isTimes(QChar c) { return c == u'*' || c == QChar(0x00B7) || c == QChar(0x00D7); }
    // Whether a factor can start here, so that it multiplies the one before. (Within |…| a bar
    // closes: "|z|" is one factor, and "2|z|" two, but "|2|z||" is not read.)
    bool startsFactor(QChar c) const
    {
        return isDigit(c) || c == u'.' || c.isLetter() || c == u'(' || c == QChar(0x03C0) || (c == u'|' && m_bars == 0)
            || fractionOf(c);
    }

    // Sums and differences, grouped from the left because each operator is written as soon as its
    // right operand is read: "8-3-2" becomes 8, 3, Subtract, 2, Subtract, which is 3.
    bool expression()
    {
        if (!term())
            return false;
        for (QChar c = peek(); c == u'+' || isMinus(c); c = peek()) {
            ++m_at;
            if (!term())
                return false;
            m_program.push_back({c == u'+' ? Step::Kind::Add : Step::Kind::Subtract});
        }
        return true;
    }

    // Products and quotients, grouped from the left. A product without a sign binds no tighter
    // than a division: "1/2z" is read as (1/2)·z, not 1/(2z).
    bool term()
    {
        if (!unary())
            return false;
        for (QChar c = peek(); isTimes(c) || c == u'/' || startsFactor(c); c = peek()) {
            const bool divides = c == u'/';
            // Where a factor follows without a sign, nothing is skipped: the character seen is the
            // factor's own first one and unary() must still read it.
            if (isTimes(c) || divides)
                ++m_at;
            if (!unary())
                return false;
            m_program.push_back({divides ? Step::Kind::Divide : Step::Kind::Multiply});
        }
        return true;
    }

    // A sign binds looser than a power, since the operand is read through power() before Negate is
    // written: "-2^2" is -(2^2) = -4. A plus leaves no step. Each sign costs a level of depth,
    // because a long run of them recurses once for each.
    bool unary()
    {
        const QChar c = peek();
        if (c == u'+' || isMinus(c)) {
            ++m_at;
            if (!deeper())
                return false;
            const bool read = unary();
            --m_depth;
            if (!read)
                return false;
            if (isMinus(c))
                m_program.push_back({Step::Kind::Negate});
            return true;
        }
        return power();
    }

    bool power()
    {
        if (!primary())
            return false;
        if (superscriptDigit(peek()) >= 0 || peek() == superscriptMinus)
            return superscriptPower();
        if (peek() != u'^')
            return true;
        ++m_at;
        // Where the exponent's steps will begin. Once unary() has succeeded there is at least one
        // step from here on, so the access to m_program[exponentStart] below is within range.
        const std::size_t exponentStart = m_program.size();
        if (!deeper())
            return false;
        const bool read = unary(); // (right to left: 2^3^2 = 2^(3^2); 2^-1)
        --m_depth;
        if (!read)
            return false;
        // A whole number as such multiplies exactly.
        const std::size_t length = m_program.size() - exponentStart;
        const Step &first = m_program[exponentStart];
        const bool negative = length == 2 && m_program.back().kind == Step::Kind::Negate;
        // Only a bare constant, or one with a single Negate, is folded: "z^2", "z^-2" and "z^(2)",
        // but not "z^(1+1)". The test of the imaginary part is needed because i has the real part
        // 0, and "z^i" would otherwise become z^0. The limit of 1e6 keeps the conversion to int in
        // range.
        if (first.kind == Step::Kind::Constant && (length == 1 || negative) && first.constant.imag() == 0
            && first.constant.real() == std::floor(first.constant.real()) && std::abs(first.constant.real()) <= 1e6) {
            // Must be worked out before the resize, which destroys the step that first refers to.
            const int exponent = int(first.constant.real()) * (negative ? -1 : 1);
            m_program.resize(exponentStart);
            m_program.push_back({Step::Kind::WholePower, {}, exponent});
            return true;
        }
        m_program.push_back({Step::Kind::Power});
        return true;
    }

    // A whole power written as a superscript: z², z⁻¹, z¹⁰.
    bool superscriptPower()
    {
        // power() has just peeked, so this is the position of the superscript minus or first
        // digit, where a number too large is reported.
        const int start = position();
        const bool negative = peek() == superscriptMinus;
        if (negative)
            ++m_at;
        long long exponent = 0;
        int digits = 0;
        // The cap prevents overflow however many digits follow, and being above the limit of
        // 1,000,000 it cannot make a large exponent pass: once reached, another digit gives at
        // least 100,000,000, cut back to the cap. Digits must adjoin; no spaces are skipped
        // between them.
        for (int digit; m_at < m_text.size() && (digit = superscriptDigit(m_text[m_at])) >= 0; ++m_at, ++digits)
            exponent = std::min<long long>(10 * exponent + digit, 10'000'000);
        if (digits == 0)
            return fail(Fault::Kind::NumberExpected, position());
        if (exponent > 1'000'000)
            return fail(Fault::Kind::NumberTooLarge, start);
        m_program.push_back({Step::Kind::WholePower, {}, int(negative ? -exponent : exponent)});
        return true;
    }

    // One level deeper, for the parenthesis or sign just read (the fault is placed on it).
    bool deeper()
    {
        // Every recursion of the reader passes through here, so maxDepth also bounds the call
        // stack. Callers step past their character first, which makes m_at, counted from 0, equal
        // to that character's position counted from 1. A caller takes the level off again after
        // its operand.
        if (++m_depth > Formula::maxDepth)
            return fail(Fault::Kind::TooDeep, int(m_at));
        return true;
    }

    bool primary()
    {
        const QChar c = peek();
        // (the end, a closing parenthesis or an operator where an operand belongs)
        if (c.isNull() || c == u')' || c == u'+' || isMinus(c) || isTimes(c) || c == u'/' || c == u'^')
            return fail(Fault::Kind::NumberExpected, position());
        if (c == u'(') {
            const int opened = position();
            ++m_at;
            if (!deeper())
                return false;
            const bool read = expression();
            --m_depth;
            if (!read)
                return false;
            // The fault names the opening parenthesis, not the place where reading stopped: "2(z"
            // is reported at position 2.
            if (peek() != u')')
                return fail(Fault::Kind::ParenthesisMissing, opened);
            ++m_at;
            return true;
        }
        if (c == u'|') { // |…| is abs(…)
            const int opened = position();
            ++m_at;
            if (!deeper())
                return false;
            // While m_bars is above 0, startsFactor() refuses a bar, so the next one after an
            // operand closes. Where an operand is due, a bar still opens: "|2*|z||" is read, with
            // the inner pair first.
            ++m_bars;
            const bool read = expression();
            --m_bars;
            --m_depth;
            if (!read)
                return false;
            if (peek() != u'|')
                return fail(Fault::Kind::ParenthesisMissing, opened);
            ++m_at;
            m_program.push_back({Step::Kind::Abs});
            return true;
        }
        if (isDigit(c) || c == u'.')
            return number();
        if (const std::optional<double> fraction = fractionOf(c)) {
            ++m_at;
            m_program.push_back({Step::Kind::Constant, *fraction});
            return true;
        }
        // Must come before the test for letters: π is a letter too, but name() stops its run at π
        // and would be left with an empty one.
        if (c == QChar(0x03C0)) { // π
            ++m_at;
            m_program.push_back({Step::Kind::Constant, std::numbers::pi});
            return true;
        }
        if (c.isLetter())
            return name();
        return fail(Fault::Kind::Unexpected, position(), QString(c));
    }

    // Reads digits with a point or a comma as the decimal sign, then perhaps an exponent and a
    // vulgar fraction. m_at moves past a part only when that part is complete, so what is left
    // over is read as the next factor.
    bool number()
    {
        const qsizetype start = m_at;
        const auto digitsFrom = [&](qsizetype at) {
            while (at < m_text.size() && isDigit(m_text[at]))
                ++at;
            return at;
        };
        m_at = digitsFrom(m_at);
        // The decimal sign is taken only with a digit after it. "2." therefore reads 2, and the
        // point left behind begins a new factor, which fails as NumberExpected at the point.
        if (m_at < m_text.size() && (m_text[m_at] == u'.' || m_text[m_at] == u',') && m_at + 1 < m_text.size()
            && isDigit(m_text[m_at + 1]))
            m_at = digitsFrom(m_at + 1);
        QString digits = m_text.mid(start, m_at - start).toString();
        // An exponent: e or E, a sign perhaps, and digits ("1e3", "2,5e−3"); an e without them
        // is the constant ("3e").
        if (m_at < m_text.size() && (m_text[m_at] == u'e' || m_text[m_at] == u'E')) {
            // Looks ahead with a separate index, so that m_at stays on the e if no digits follow:
            // "3e-z" is 3·e - z.
            qsizetype at = m_at + 1;
            const bool negative = at < m_text.size() && isMinus(m_text[at]);
            if (at < m_text.size() && (negative || m_text[at] == u'+'))
                ++at;
            if (at < m_text.size() && isDigit(m_text[at])) {
                m_at = digitsFrom(at);
                // The sign is written anew as an ASCII hyphen, because U+2212 has no place in
                // Latin-1 and would not survive toLatin1().
                digits += (negative ? QStringLiteral("e-") : QStringLiteral("e")) + m_text.mid(at, m_at - at).toString();
            }
        }
        if (m_at == start) // (a point without digits)
            return fail(Fault::Kind::NumberExpected, int(start) + 1);
        digits.replace(u',', u'.');
        // (strtod reads the C locale's digits, which these are; it tells an overflow by ERANGE
        // and an infinite result, an underflow by a result near 0, which stands.)
        const QByteArray latin = digits.toLatin1();
        // strtod sets errno on a range error but does not clear it, so an ERANGE left from an
        // earlier call would refuse a good number above 1.
        errno = 0;
        const double value = std::strtod(latin.constData(), nullptr);
        if (!std::isfinite(value) || (errno == ERANGE && std::abs(value) > 1))
            return fail(Fault::Kind::NumberTooLarge, int(start) + 1);
        // A mixed number: 2½ is 2.5 (but 2,5½ and 1e3½ are products).
        double mixed = 0;
        // The fraction must follow at once: "2½" is 2.5, but "2 ½" with a space is the product 2·½
        // = 1.
        if (m_at < m_text.size() && !digits.contains(u'.') && !digits.contains(u'e'))
            if (const std::optional<double> fraction = fractionOf(m_text[m_at])) {
                mixed = *fraction;
                ++m_at;
            }
        m_program.push_back({Step::Kind::Constant, value + mixed});
        return true;
    }

    // Takes the whole run of letters first, so that "pi" or "sinh" is not split, and only then
    // tries single letters. Names are case-sensitive: "Z" is unknown.
    bool name()
    {
        // The names a formula knows, and the step each is: a value, or a function of what
        // follows in parentheses.
        using Kind = Step::Kind;
        static const std::pair<const char16_t *, Step> names[] = {
            {u"z", {Kind::Z}},       {u"t", {Kind::T}},       {u"i", {Kind::Constant, PlanePoint(0, 1)}},
            {u"e", {Kind::Constant, std::numbers::e}},        {u"pi", {Kind::Constant, std::numbers::pi}},
            {u"exp", {Kind::Exp}},   {u"log", {Kind::Log}},   {u"ln", {Kind::Log}},    {u"sqrt", {Kind::Sqrt}},
            {u"sin", {Kind::Sin}},
            {u"cos", {Kind::Cos}},   {u"tan", {Kind::Tan}},   {u"sinh", {Kind::Sinh}}, {u"cosh", {Kind::Cosh}},
            {u"tanh", {Kind::Tanh}}, {u"conj", {Kind::Conj}}, {u"re", {Kind::Re}},     {u"im", {Kind::Im}},
            {u"abs", {Kind::Abs}},   {u"arg", {Kind::Arg}},
        };
        const auto named = [&](QStringView text) -> const Step * {
            for (const auto &[name, step] : names)
                if (text == QStringView(name))
                    return &step;
            return nullptr;
        };
        const qsizetype start = m_at;
        qsizetype end = m_at;
        while (end < m_text.size() && m_text[end].isLetter() && m_text[end] != QChar(0x03C0)) // (π stands alone)
            ++end;
        const QStringView run = m_text.mid(start, end - start);
        // "z2" may mean z^2 or 2z: the reader does not guess.
        if (end < m_text.size() && isDigit(m_text[end])) {
            qsizetype digitsEnd = end;
            while (digitsEnd < m_text.size() && isDigit(m_text[digitsEnd]))
                ++digitsEnd;
            return fail(Fault::Kind::DigitsAfterName, int(start) + 1, run.toString(),
                        m_text.mid(end, digitsEnd - end).toString());
        }
        const Step *step = named(run);
        if (!step) {
            // A run such as "iz" or "ze": its letters one by one, each i, e, z or t.
            for (const QChar letter : run)
                if (letter != u'i' && letter != u'e' && letter != u'z' && letter != u't')
                    return fail(Fault::Kind::UnknownName, int(start) + 1, run.toString());
            // Takes one letter and leaves the others to term(), which multiplies them on. So
            // "iz^2" is i·z^2, the power belonging to z alone. The look-up succeeds, as the loop
            // above let through only letters that are in the table.
            step = named(run.first(1));
            end = start + 1;
        }
        m_at = end;
        const bool value = step->kind == Kind::Z || step->kind == Kind::T || step->kind == Kind::Constant;
        if (!value) {
            // A function: its argument in parentheses, or between bars (ln|z|).
            if (peek() != u'(' && peek() != u'|')
                return fail(Fault::Kind::ParenthesisMissing, position());
            // Reads just the bracketed argument, not a power after it, so "sin(z)^2" squares the
            // sine. For "ln|z|" primary() writes Abs itself, and Log follows below.
            if (!primary())
                return false;
        }
        m_program.push_back(*step);
        return true;
    }

    QStringView m_text;
    qsizetype m_at = 0;
    // The levels open at this moment, tested against Formula::maxDepth; not to be confused with
    // Formula's own m_depth, the number of rows.
    int m_depth = 0;
    int m_bars = 0; // how many |…| are open
    std::vector<Step> m_program;
    std::optional<Fault> m_fault;
};

std::variant<Formula, Formula::Fault> Formula::compiled(QStringView text)
{
    return FormulaReader(text).read();
}

QString faultText(const Formula::Fault &fault)
{
    using Kind = Formula::Fault::Kind;
    switch (fault.kind) {
    case Kind::Empty:
        return QStringLiteral("The formula is empty");
    case Kind::TooLong:
        return QStringLiteral("The formula is longer than %1 characters").arg(Formula::maxLength);
    case Kind::TooDeep:
        return QStringLiteral("The formula is nested deeper than %1 at position %2").arg(Formula::maxDepth).arg(fault.position);
    case Kind::UnknownName:
        return QStringLiteral("Unknown name '%1' at position %2").arg(fault.name).arg(fault.position);
    case Kind::NumberExpected:
        return QStringLiteral("Number expected at position %1").arg(fault.position);
    case Kind::ParenthesisMissing:
        return QStringLiteral("Parenthesis missing at position %1").arg(fault.position);
    case Kind::Unexpected:
        return QStringLiteral("Unexpected '%1' at position %2").arg(fault.name).arg(fault.position);
    case Kind::DigitsAfterName:
        // Name and digits go in by one call, which fills %1 and %2 together wherever they occur;
        // the next call then fills %3. For "z2" the text ends "did you mean z^2 or 2z?".
        return QStringLiteral("'%1%2' at position %3: did you mean %1^%2 or %2%1?")
            .arg(fault.name, fault.digits)
            .arg(fault.position);
    case Kind::NumberTooLarge:
        return QStringLiteral("Number too large at position %1").arg(fault.position);
    }
    // Reached only with a value outside the enumeration. With no default in the switch, compilers
    // can warn when a new kind lacks its text.
    return {};
}
