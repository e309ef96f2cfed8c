// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QRandomGenerator>

// A sample picture being drawn. It is painted at twice its final size and scaled down at the
// end, which gives smooth edges and fine detail; all coordinates are in the final picture's
// 480 x 360 pixels. The random generator is seeded per picture, so every run draws the same.
class Canvas
{
public:
    static constexpr int width = 480;
    static constexpr int height = 360;

    explicit Canvas(quint32 seed);

    QPainter &painter() { return m_painter; }

    double uniform(double from, double to) { return from + (to - from) * m_random.generateDouble(); }
    int integer(int from, int to) { return from + int(m_random.bounded(to - from + 1)); }
    // colour with each channel moved by up to +-amount
    QColor vary(const QColor &colour, int amount);

    // Runs edit on the pixels at double size (960 x 720), with the painter paused.
    template <typename Edit>
    void editPixels(Edit edit)
    {
        m_painter.end();
        edit(m_image);
        begin();
    }

    // Film grain over everything, then the picture at its final size.
    QImage finish(int grain);

private:
    void begin();

    QImage m_image;
    QPainter m_painter;
    QRandomGenerator m_random;
};
