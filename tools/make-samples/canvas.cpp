// SPDX-License-Identifier: GPL-3.0-or-later
#include "canvas.h"

// Holds the double-size image and its painter from a white start to the finished picture. Drawing
// goes on until finish, which ends the painter, so it comes last.
Canvas::Canvas(quint32 seed)
    : m_image(2 * width, 2 * height, QImage::Format_RGB32)
    , m_random(seed)
{
    m_image.fill(Qt::white);
    begin();
}

void Canvas::begin()
{
    // Beginning anew resets the painter, so smoothing and scale must be set again; a pen, brush or
    // clip set earlier is lost.
    m_painter.begin(&m_image);
    m_painter.setRenderHint(QPainter::Antialiasing);
    m_painter.scale(2, 2);
}

QColor Canvas::vary(const QColor &colour, int amount)
{
    const auto channel = [&](int value) { return std::clamp(value + integer(-amount, amount), 0, 255); };
    return QColor(channel(colour.red()), channel(colour.green()), channel(colour.blue()), colour.alpha());
}

QImage Canvas::finish(int grain)
{
    m_painter.end();
    for (int y = 0; y < m_image.height(); ++y) {
        auto *row = reinterpret_cast<QRgb *>(m_image.scanLine(y));
        for (int x = 0; x < m_image.width(); ++x) {
            // One shift for all three channels changes brightness and hardly the hue.
            const int shift = integer(-grain, grain);
            const auto channel = [shift](int value) { return std::clamp(value + shift, 0, 255); };
            row[x] = qRgb(channel(qRed(row[x])), channel(qGreen(row[x])), channel(qBlue(row[x])));
        }
    }
    return m_image.scaled(width, height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}
