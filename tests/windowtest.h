#pragma once

#include "app/uvelunor.h"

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

inline bool allWhite(const QImage &image)
{
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if ((image.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF)
                return false;
    return true;
}
