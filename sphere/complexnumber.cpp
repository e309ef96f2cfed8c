// SPDX-License-Identifier: GPL-3.0-or-later
#include "sphere/complexnumber.h"

#include <QLocale>
#include <QRegularExpression>

#include <cmath>

// Reads a complex number by bringing the text to one plain spelling and then matching signed terms
// from left to right, each anchored where the one before ended. Each term is added to the real or
// the imaginary part, and whatever fits no term, or a part given twice, yields none.
std::optional<PlanePoint> complexNumberOf(QStringView text, bool infinityAllowed)
{
    QString plain = text.toString();
    plain.remove(QRegularExpression(QStringLiteral("\\s")));
    plain.replace(QChar(0x2212), QLatin1Char('-')); // the minus sign
    plain.replace(QLatin1Char(','), QLatin1Char('.'));
    if (infinityAllowed && (plain == QStringLiteral("∞") || plain.compare(QLatin1String("inf"), Qt::CaseInsensitive) == 0))
        return pointAtInfinity;
    // One or two signed terms, each a number, a number times i, or i alone.
    static const QRegularExpression term(QStringLiteral("([+-]?)((?:\\d+\\.?\\d*|\\.\\d+)(?:[eE][+-]?\\d+)?)?(i?)"));
    PlanePoint number;
    bool hasReal = false, hasImaginary = false;
    qsizetype at = 0;
    for (int terms = 0; at < plain.size(); ++terms) {
        const QRegularExpressionMatch match = term.match(plain, at, QRegularExpression::NormalMatch,
                                                         QRegularExpression::AnchorAtOffsetMatchOption);
        const bool signed_ = !match.captured(1).isEmpty(), imaginary = !match.captured(3).isEmpty();
        const QString digits = match.captured(2);
        // An empty match would leave the loop at the same place for good. "i/2" ends here at its
        // slash, and "2i3" at the 3, which has no sign.
        if (match.capturedLength() == 0 || (digits.isEmpty() && !imaginary) || (terms > 0 && !signed_) || terms > 1)
            return std::nullopt;
        bool ok = true;
        // Without digits the term is i alone, of size 1, so "-i" gives -1 for the imaginary part.
        const double size = digits.isEmpty() ? 1 : QLocale::c().toDouble(digits, &ok);
        const double value = match.captured(1) == QLatin1String("-") ? -size : size;
        if (!ok || !std::isfinite(value) || (imaginary ? hasImaginary : hasReal))
            return std::nullopt;
        (imaginary ? hasImaginary : hasReal) = true;
        number += imaginary ? PlanePoint(0, value) : PlanePoint(value, 0);
        at += match.capturedLength();
    }
    // Empty text never enters the loop; it is none, not 0.
    if (!hasReal && !hasImaginary)
        return std::nullopt;
    return number;
}
