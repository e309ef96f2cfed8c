// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QLineEdit>

class QToolButton;

// A number field with up and down arrow buttons, for whole numbers between a minimum and a
// maximum. It keeps the text as typed:
// - value() is the text read as a decimal integer; text that is not one (empty, a lone "-")
//   counts as the minimum.
// - A typed number outside the range is used as typed until the field loses the focus, and
//   is then replaced by the nearer bound. Text that is not a number stays as it is.
// - Typing admits digits, "+", "-", the locale's decimal separator and control keys other
//   than Enter; any other key, Enter included, is refused with a beep. Pasted text is not
//   filtered.
// - The arrow buttons and the Up and Down keys step by 1 within the range; holding a button
//   steps after 400 ms and then every 100 ms.
// textChanged() is emitted once for every actual change of the text, typed or stepped, and
// never when a step leaves the text as it was or when the text is set in code to what it is.
class NumberField : public QLineEdit
{
    Q_OBJECT

public:
    NumberField(QWidget *parent, int minimum, int maximum, int value);

    int value() const;
    int minimum() const { return m_minimum; }
    int maximum() const { return m_maximum; }
    void stepBy(int steps);

signals:
    // A key was refused (after the beep).
    void refused();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    bool admits(QChar typed) const;
    void setTextIfChanged(const QString &text);

    int m_minimum;
    int m_maximum;
    QToolButton *m_up;
    QToolButton *m_down;
};
