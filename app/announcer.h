// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QTimer>
#include <QWidget>

#include <utility>

// Speaks a change to a screen reader, whatever has the focus.
//
// Qt 6.4 sends a changed name or description over AT-SPI with the object in place of the new
// text, and Orca 43 can speak neither: a notification that shows, though, it speaks with its
// name. So the announcer is a notification (one pixel in a corner of its window, drawing
// nothing, taking no mouse and no focus) that shows with each new text, and stays hidden until
// the first.
//
// A text is spoken once the changes have settled, settleTime after the last one: a drag, a held
// key or a playing flow speaks its end, once, not every step. Texts are of a subject (a pane, the
// type line, a fault): a new text replaces the one of its subject not yet spoken, and those of
// other subjects are spoken with it, in the order they came.
class Announcer : public QWidget
{
    Q_OBJECT

public:
    explicit Announcer(QWidget *window);

    // The text to speak once the changes settle, in place of any of its subject not yet spoken.
    void announce(const QString &text, const QString &subject = {});
    // The last text spoken (the notification's name).
    const QString &spoken() const { return m_spoken; }

    static constexpr int settleTime = 350; // milliseconds

private:
    void speak();

    QList<std::pair<QString, QString>> m_pending; // subject and text, in the order they came
    QString m_spoken;
    QTimer m_settling;
};
