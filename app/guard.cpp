// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/guard.h"

#include "app/errorbox.h"
#include "raster/failure.h"

#include <QTimer>
#include <QWidget>

// Runs actions inside a catch-all. Both ways emit failed() before a box opens: a caught failure is
// shown at once, later() posts its box, dropped if the window goes first.
Guard::Guard(QWidget *window)
    : m_window(window)
{}

void Guard::operator()(const std::function<void()> &action) const
{
    try {
        action();
    } catch (...) {
        const QString message = messageOfCurrentException();
        emit failed();
        ErrorBox::show(m_window, message);
    }
}

void Guard::later(const QString &message) const
{
    emit failed();
    QTimer::singleShot(0, m_window, [window = m_window, message] { ErrorBox::show(window, message); });
}
