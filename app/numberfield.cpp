// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/numberfield.h"

#include <QAccessible>
#include <QApplication>
#include <QKeyEvent>
#include <QLocale>
#include <QRegularExpression>
#include <QToolButton>

#include <optional>

namespace {

// Keeps a line edit's text and a number in step without rewriting what is being typed. Keys pass
// through keyPressEvent(), which steps, refuses or hands them on to QLineEdit; the arrow buttons
// go straight to stepBy(). The number is not stored but read from the text by value() each time,
// so the text is the only state. The range is applied when stepping and when the focus leaves, not
// while typing.
constexpr int arrowWidth = 15;

// The text as a decimal integer: an optional sign and digits, nothing else, within int.
std::optional<int> decimalInteger(const QString &text)
{
    // Checked before toInt(), which would also accept surrounding spaces. Digits beyond the range
    // of int pass the pattern, but leave ok false and so give none.
    static const QRegularExpression integer(QStringLiteral("^[+-]?[0-9]+$"));
    bool ok = false;
    const int value = integer.match(text).hasMatch() ? text.toInt(&ok, 10) : 0;
    return ok ? std::optional<int>(value) : std::nullopt;
}

QToolButton *arrowButton(QWidget *parent, Qt::ArrowType arrow)
{
    auto *button = new QToolButton(parent);
    button->setArrowType(arrow);
    // A click on an arrow leaves the focus in the field, so focusOutEvent() does not run between
    // steps.
    button->setFocusPolicy(Qt::NoFocus);
    button->setCursor(Qt::ArrowCursor);
    button->setAutoRepeat(true);
    button->setAutoRepeatDelay(400);
    button->setAutoRepeatInterval(100);
    return button;
}

} // namespace

NumberField::NumberField(QWidget *parent, int minimum, int maximum, int value)
    : QLineEdit(QString::number(value), parent)
    , m_minimum(minimum)
    , m_maximum(maximum)
    , m_up(arrowButton(this, Qt::UpArrow))
    , m_down(arrowButton(this, Qt::DownArrow))
{
    // Keeps the text and the cursor clear of the buttons, which lie inside the field.
    setTextMargins(0, 0, arrowWidth, 0);
    connect(m_up, &QToolButton::clicked, this, [this] { stepBy(1); });
    connect(m_down, &QToolButton::clicked, this, [this] { stepBy(-1); });
    // A screen reader speaks the value of a focused spin box when it is told of a new one.
    connect(this, &QLineEdit::textChanged, this, [this] {
        QAccessibleValueChangeEvent changed(this, this->value());
        QAccessible::updateAccessibility(&changed);
    });
}

int NumberField::value() const
{
    return decimalInteger(text()).value_or(m_minimum);
}

void NumberField::stepBy(int steps)
{
    // Widened so that a step from the edge of int cannot overflow before the clamp. In a field
    // from 0 to 100 holding "150", a step down gives 149 and then 100.
    const qint64 stepped = qint64(value()) + steps;
    setTextIfChanged(QString::number(std::clamp<qint64>(stepped, m_minimum, m_maximum)));
}

void NumberField::setTextIfChanged(const QString &newText)
{
    // Even with the same text, setText() would move the cursor and clear the selection and the
    // undo history.
    if (newText != text())
        setText(newText);
}

bool NumberField::admits(QChar typed) const
{
    if (typed >= u'0' && typed <= u'9')
        return true;
    if (typed == u'+' || typed == u'-' || typed == QLocale().decimalPoint().front())
        return true;
    // Control characters such as Backspace have to reach QLineEdit to do their work.
    return typed < u' ' && typed != u'\r';
}

void NumberField::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Up || event->key() == Qt::Key_Down) {
        stepBy(event->key() == Qt::Key_Up ? 1 : -1);
        return;
    }
    const QString typed = event->text();
    // Keys without text, such as Left or Home, pass. A refused key ends here, so Enter does not
    // travel on to a dialog's default button.
    if (!typed.isEmpty() && !admits(typed.front())) {
        QApplication::beep();
        emit refused();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void NumberField::focusOutEvent(QFocusEvent *event)
{
    if (const std::optional<int> typed = decimalInteger(text()); typed && (*typed < m_minimum || *typed > m_maximum))
        setText(QString::number(std::clamp(*typed, m_minimum, m_maximum)));
    QLineEdit::focusOutEvent(event);
}

void NumberField::resizeEvent(QResizeEvent *event)
{
    QLineEdit::resizeEvent(event);
    const int half = height() / 2;
    // At height 22 half is 11: the upper button covers rows 1 to 10 and the lower one 11 to 20,
    // which leaves a pixel of the frame free at each edge. An odd height gives its extra row to
    // the lower button.
    m_up->setGeometry(width() - arrowWidth - 1, 1, arrowWidth, half - 1);
    m_down->setGeometry(width() - arrowWidth - 1, half, arrowWidth, height() - half - 1);
}
