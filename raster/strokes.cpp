#include "raster/strokes.h"

#include <algorithm>
#include <cmath>
#include <cstring>

CoverageMask::CoverageMask(int width, int height)
    : m_width(width)
    , m_height(height)
    , m_coverage(std::size_t(width) * height)
{}

void CoverageMask::stroke(const QPolygonF &line, double width)
{
    for (qsizetype k = 0; k + 1 < line.size(); ++k)
        strokeSegment(line[k], line[k + 1], width / 2);
    if (line.size() == 1)
        strokeSegment(line[0], line[0], width / 2);
}

void CoverageMask::strokeSegment(QPointF from, QPointF to, double halfWidth)
{
    // A pixel is covered by the share of it within halfWidth of the segment, worked out as
    // halfWidth + 1/2 - distance from its centre, between 0 and 1. (Floats: a pixel's coverage
    // needs no more than a 255th.)
    const float reach = float(halfWidth) + 0.5f;
    const float ax = float(from.x()), ay = float(from.y());
    const float dx = float(to.x()) - ax, dy = float(to.y()) - ay;
    const float lengthSquared = dx * dx + dy * dy;
    const float inverseLength = lengthSquared > 0 ? 1.0f / lengthSquared : 0.0f;
    const int top = std::max(0, int(std::floor(std::min(ay, ay + dy) - reach)));
    const int bottom = std::min(m_height - 1, int(std::ceil(std::max(ay, ay + dy) + reach)));
    for (int y = top; y <= bottom; ++y) {
        const float py = float(y) + 0.5f - ay;
        // The pixels of this row within reach: between the leftmost and rightmost point of the
        // segment within reach of the row, widened by reach.
        float t0 = 0, t1 = 1;
        if (dy != 0) {
            t0 = std::clamp((py - reach) / dy, 0.0f, 1.0f);
            t1 = std::clamp((py + reach) / dy, 0.0f, 1.0f);
        }
        const float x0 = ax + std::min(t0, t1) * dx, x1 = ax + std::max(t0, t1) * dx;
        const int left = std::max(0, int(std::floor(std::min(x0, x1) - reach)));
        const int right = std::min(m_width - 1, int(std::ceil(std::max(x0, x1) + reach)));
        quint8 *row = m_coverage.data() + std::size_t(y) * m_width;
        for (int x = left; x <= right; ++x) {
            const float px = float(x) + 0.5f - ax;
            const float t = std::clamp((px * dx + py * dy) * inverseLength, 0.0f, 1.0f);
            const float ex = px - t * dx, ey = py - t * dy;
            const float cover = std::min(reach - std::sqrt(ex * ex + ey * ey), 1.0f);
            if (cover > 0) {
                row[x] = std::max(row[x], quint8(cover * 255.0f + 0.5f));
                m_empty = false;
            }
        }
    }
}

void blendCoverage(PixelRows image, std::initializer_list<Coloured> layers)
{
    std::vector<Coloured> used;
    for (const Coloured &layer : layers)
        if (!layer.mask->isEmpty())
            used.push_back(layer);
    if (used.empty())
        return;
    for (int y = 0; y < image.height; ++y) {
        quint32 *row = image.row(y);
        for (const Coloured &layer : used) {
            const quint8 *cover = layer.mask->row(y);
            const quint32 alpha = qAlpha(layer.colour);
            const quint32 red = qRed(layer.colour), green = qGreen(layer.colour), blue = qBlue(layer.colour);
            for (int x = 0; x < image.width; ++x) {
                // Most of a mask is empty: eight pixels at a time are passed over.
                if (x % 8 == 0 && x + 8 <= image.width) {
                    quint64 eight;
                    std::memcpy(&eight, cover + x, sizeof eight);
                    if (eight == 0) {
                        x += 7;
                        continue;
                    }
                }
                if (cover[x] == 0)
                    continue;
                const quint32 a = (cover[x] * alpha + 127) / 255; // the colour's share of the pixel
                const quint32 keep = 255 - a, pixel = row[x];
                const auto mix = [&](int shift, quint32 value) {
                    return ((((pixel >> shift) & 0xFF) * keep + value * a + 127) / 255) << shift;
                };
                row[x] = mix(24, 255) | mix(16, red) | mix(8, green) | mix(0, blue);
            }
        }
    }
}
