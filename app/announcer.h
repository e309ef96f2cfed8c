// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QTimer>
#include <QWidget>

// Speaks a change to a screen reader, whatever has the focus.
//
// Qt 6.4 sends a changed name or description over AT-SPI with the object in place of the new
// text, and Orca 43 can speak neither: a notification that shows, though, it speaks with its
// name. So the announcer is a notification (one pixel in a corner of its window, drawing
// nothing, taking no mouse and no focus) that shows with each new text, and stays hidden until
// the first.
//
// A text is spoken once the changes have settled, settleTime after the last one: a drag, a held
// key or a playing flow speaks its end, once, not every step.
class Announcer : public QWidget
{
    Q_OBJECT

public:
    explicit Announcer(QWidget *window);

    // The text to speak once the changes settle, in place of any not yet spoken.
    void announce(const QString &text);
    // The last text spoken (the notification's name).
    const QString &spoken() const { return m_spoken; }

    static constexpr int settleTime = 350; // milliseconds

private:
    void speak();

    QString m_pending;
    QString m_spoken;
    QTimer m_settling;
};
