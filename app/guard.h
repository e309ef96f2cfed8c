// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>

#include <functional>

class QWidget;

// Runs the window's handlers so that a failure goes to the error box (see errorbox.h) instead
// of into Qt's event dispatch. Before the box opens, what plays is stopped (a motion, a flow,
// t): a box for each tick of a timer would open one inside the other.
class Guard : public QObject
{
    Q_OBJECT

public:
    explicit Guard(QWidget *window);

    void operator()(const std::function<void()> &action) const;
    // The failure of a paint, told once the paint is over (no box can open inside one).
    void later(const QString &message) const;

signals:
    // Something failed: whatever plays stops.
    void failed() const;

private:
    QWidget *m_window;
};
