#pragma once

#include "app/spherepane.h"
#include "app/uvelunor.h"
#include "testsupport.h"

#include <QApplication>
#include <QTest>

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
