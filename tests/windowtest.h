#pragma once

#include "app/spherepane.h"
#include "app/uvelunor.h"
#include "testsupport.h"

#include <QApplication>
#include <QTest>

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
