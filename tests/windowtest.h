// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/spherepane.h"
#include "app/uvelunor.h"
#include "testsupport.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTest>
#include <QTimer>

#include <algorithm>

#include <memory>

// Helpers for tests of the main window.

inline QImage asRgb32(const QImage &image)
{
    return image.convertToFormat(QImage::Format_RGB32);
}

// The window as the user sees it: every control painted into one image of its client area.
inline QImage screenOf(Tkaform &window)
{
    return asRgb32(window.grab().toImage());
}

// A new window, shown and active, as the user finds it; null (and the test told) where it
// does not become active.
inline std::unique_ptr<Tkaform> activeWindow()
{
    auto window = std::make_unique<Tkaform>();
    window->show();
    window->activateWindow();
    if (!QTest::qWaitForWindowActive(window.get()))
        return nullptr;
    return window;
}

// The longest stretch the interface thread spends without coming back to its event loop,
// measured by a timer that asks to run every 5 ms while what the function does goes on.
template <typename Action>
qint64 longestBusyStretch(Action action)
{
    QElapsedTimer clock;
    clock.start();
    qint64 last = 0, longest = 0;
    QTimer tick;
    QObject::connect(&tick, &QTimer::timeout, [&] {
        longest = std::max(longest, clock.elapsed() - last);
        last = clock.elapsed();
    });
    tick.start(5);
    action();
    longest = std::max(longest, clock.elapsed() - last);
    return longest;
}
