// SPDX-License-Identifier: GPL-3.0-or-later
#include "nature.h"

#include <QLinearGradient>
#include <QRadialGradient>

#include <cmath>

namespace {

// Fills area with far at its top and near at its bottom.
void fillFromFarToNear(QPainter &painter, const QRectF &area, const QColor &far, const QColor &near)
{
    QLinearGradient gradient(0, area.top(), 0, area.bottom());
    gradient.setColorAt(0, far);
    gradient.setColorAt(1, near);
    painter.fillRect(area, gradient);
}

} // namespace

// The halfway colour sits at 65% of the height instead of 50%, so the zenith colour reaches far
// down and the haze gathers near the horizon. The fill runs one unit past the horizon, in plain
// haze, so that no gap shows where the land or water begins.
void paintSky(Canvas &canvas, double horizon, const QColor &zenith, const QColor &haze)
{
    QLinearGradient gradient(0, 0, 0, horizon);
    gradient.setColorAt(0, zenith);
    gradient.setColorAt(0.65,
                        QColor::fromRgbF((zenith.redF() + haze.redF()) / 2, (zenith.greenF() + haze.greenF()) / 2,
                                         (zenith.blueF() + haze.blueF()) / 2));
    gradient.setColorAt(1, haze);
    canvas.painter().fillRect(QRectF(0, 0, Canvas::width, horizon + 1), gradient);
}

void paintClouds(Canvas &canvas, const QRectF &band, int count, double size)
{
    QPainter &p = canvas.painter();
    // Without an outline the puffs melt into each other. Pen and brush stay changed after the
    // call, as nothing here saves the painter's state.
    p.setPen(Qt::NoPen);
    for (int c = 0; c < count; ++c) {
        const QPointF centre(canvas.uniform(band.left(), band.right()), canvas.uniform(band.top(), band.bottom()));
        const double scale = size * canvas.uniform(0.6, 1.3);
        const int puffs = canvas.integer(12, 20);
        // shadowed underside first, lit tops over it
        for (int pass = 0; pass < 2; ++pass) {
            // Seeding again for each pass gives both the same puffs, so every lit top lies over
            // its own shadow. The canvas's generator would give the second pass other places and
            // sizes.
            QRandomGenerator same(quint32(c * 977 + 13));
            for (int i = 0; i < puffs; ++i) {
                const double dx = (same.generateDouble() - 0.5) * 2.6 * scale;
                // dx stays within 1.3 times scale, so the last factor falls from 1 in the middle
                // to about 0.07 at the ends and never turns negative. The cloud is heaped up in
                // the middle and flat below.
                const double dy = -same.generateDouble() * 0.7 * scale * (1 - std::abs(dx) / (1.4 * scale));
                const double r = scale * (0.28 + 0.3 * same.generateDouble());
                // The shadow pass moves each puff down by 0.12 r and the lit pass moves it up by
                // 0.08 r, which leaves a grey rim along the underside.
                const QPointF at = centre + QPointF(dx, dy - (pass == 0 ? -0.12 * r : 0.08 * r));
                QRadialGradient puff(at + QPointF(-0.2 * r, -0.3 * r), r * 1.2);
                const QColor core = pass == 0 ? QColor(190, 198, 212, 150) : QColor(255, 255, 255, 170);
                QColor edge = core;
                // The edge keeps the core's colour and loses only its opacity, so the puff fades
                // out without a tint.
                edge.setAlpha(0);
                puff.setColorAt(0, core);
                puff.setColorAt(0.7, QColor(core.red(), core.green(), core.blue(), core.alpha() / 2));
                puff.setColorAt(1, edge);
                p.setBrush(puff);
                p.drawEllipse(at, r * 1.2, r * 0.9);
            }
        }
    }
}

// Midpoint displacement: each level puts a new point between every two neighbours, at their mean
// height plus a random shift, and then shrinks the shift. Eight levels turn the 2 end points into
// 257, and the ends keep exactly leftY and rightY. With roughness 40 and persistence 0.5 the first
// shift is up to 40 and the last up to about 0.3.
QPolygonF ridgeLine(Canvas &canvas, double leftY, double rightY, double roughness, double persistence)
{
    std::vector<double> heights {leftY, rightY};
    double displacement = roughness;
    for (int level = 0; level < 8; ++level) {
        std::vector<double> finer;
        for (size_t i = 0; i + 1 < heights.size(); ++i) {
            finer.push_back(heights[i]);
            finer.push_back((heights[i] + heights[i + 1]) / 2 + canvas.uniform(-displacement, displacement));
        }
        finer.push_back(heights.back());
        heights = std::move(finer);
        displacement *= persistence;
    }
    QPolygonF ridge;
    // The ridge runs from x = -10 to 490, past both sides of the 480 wide picture, so its ends
    // stay out of view.
    const double step = 500.0 / double(heights.size() - 1);
    for (size_t i = 0; i < heights.size(); ++i)
        ridge << QPointF(-10 + step * double(i), heights[i]);
    return ridge;
}

// The ridge must have at least one point, as its first and last give the two lower corners.
QPainterPath areaBelow(const QPolygonF &ridge, double bottom)
{
    QPainterPath area;
    area.moveTo(ridge.first().x(), bottom);
    for (const QPointF &point : ridge)
        area.lineTo(point);
    area.lineTo(ridge.last().x(), bottom);
    area.closeSubpath();
    return area;
}

void paintMountains(Canvas &canvas, const QPolygonF &ridge, double bottom, const QColor &top, const QColor &foot)
{
    QPainter &p = canvas.painter();
    const QPainterPath area = areaBelow(ridge, bottom);
    double highest = bottom;
    for (const QPointF &point : ridge)
        highest = std::min(highest, point.y());
    QLinearGradient gradient(0, highest, 0, bottom);
    gradient.setColorAt(0, top);
    gradient.setColorAt(1, foot);
    p.fillPath(area, gradient);

    p.save();
    p.setClipPath(area);
    p.setPen(Qt::NoPen);
    // The sun stands to the left: slopes that rise to the right face it, the others lie in
    // shadow. Each stretch of the ridge casts its light or shade some way down the face.
    for (qsizetype i = 0; i + 1 < ridge.size(); ++i) {
        const QPointF a = ridge.at(i), b = ridge.at(i + 1);
        // As y grows downwards, a negative slope rises to the right and gets the light. The points
        // must differ in x, which ridgeLine ensures. A slope of -0.5 gives light of opacity 30,
        // one of 0.5 shade of opacity 45; the caps of 60 and 80 keep steep stretches from covering
        // the base colour.
        const double slope = (b.y() - a.y()) / (b.x() - a.x());
        // Higher stretches of the ridge cast their light or shade further down.
        const double reach = 30 + 0.5 * (bottom - std::min(a.y(), b.y()));
        const QColor shade = slope < 0 ? QColor(255, 250, 235, int(std::min(60.0, -slope * 60)))
                                       : QColor(10, 20, 45, int(std::min(80.0, slope * 90)));
        QLinearGradient fade(0, std::min(a.y(), b.y()), 0, std::min(a.y(), b.y()) + reach);
        fade.setColorAt(0, shade);
        fade.setColorAt(1, QColor(shade.red(), shade.green(), shade.blue(), 0));
        p.setBrush(fade);
        // Light leans down to the left and shade to the right, so neighbouring strips overlap or
        // part like the faces of spurs.
        const double lean = slope < 0 ? -0.25 : 0.25;
        p.drawPolygon(QPolygonF {a, b, b + QPointF(lean * reach, reach), a + QPointF(lean * reach, reach)});
    }
    // gullies running down and out from the ridge
    for (int i = 0; i < 140; ++i) {
        const QPointF start = ridge.at(canvas.integer(0, int(ridge.size()) - 1)) + QPointF(0, canvas.uniform(2, 10));
        const double length = canvas.uniform(6, (bottom - start.y()) * 0.5 + 6);
        const double lean = canvas.uniform(0.3, 1.0) * (canvas.integer(0, 1) ? 1 : -1);
        // One gully in three is light, the others dark.
        const bool lit = canvas.integer(0, 2) == 0;
        p.setPen(QPen(lit ? QColor(255, 255, 255, 22) : QColor(0, 0, 20, 26), canvas.uniform(0.5, 1.8)));
        p.drawLine(start, start + QPointF(lean * length, length));
    }
    p.restore();
}

void paintWater(Canvas &canvas, const QRectF &area, const QColor &far, const QColor &near)
{
    QPainter &p = canvas.painter();
    fillFromFarToNear(p, area, far, near);
    p.save();
    p.setClipRect(area);
    // One ripple for every 60 square units keeps the density the same for any size: 480 x 100
    // gives 800.
    const int ripples = int(area.width() * area.height() / 60);
    for (int i = 0; i < ripples; ++i) {
        const double depth = canvas.uniform(0, 1);
        // Squaring crowds the ripples towards the far edge: a depth of 0.5 lands a quarter of the
        // way down. Length and thickness grow with the same depth, which gives the perspective.
        const double y = area.top() + area.height() * depth * depth;
        const double x = canvas.uniform(area.left() - 20, area.right());
        const double length = 3 + 28 * depth * canvas.uniform(0.3, 1.0);
        const bool light = canvas.integer(0, 1) == 0;
        p.setPen(QPen(light ? QColor(255, 255, 255, 40) : QColor(0, 10, 30, 34), 0.4 + 1.3 * depth));
        p.drawLine(QPointF(x, y), QPointF(x + length, y));
    }
    p.restore();
}

// Mirrors what is already painted above the waterline into the rows below it, mixed with the water
// already there. So scenery and water must both be painted first. The painter is restarted on the
// way, which drops any pen, brush or clip the caller has set.
void reflect(Canvas &canvas, double waterline, double depth, double mix)
{
    const double phase = canvas.uniform(0, 6.28);
    canvas.editPixels([&](QImage &image) {
        // The pixels are at double size, so coordinates are doubled here. The rows are cut off at
        // the bottom of the image.
        const int line = int(2 * waterline);
        const int rows = std::min(int(2 * depth), image.height() - line);
        for (int r = 0; r < rows; ++r) {
            // With a waterline of 200, row 400 copies row 399 and row 410 copies row 389. Sources
            // lie above the line and targets on or below it, so no row is read after being
            // overwritten.
            const int source = line - 1 - r;
            if (source < 0)
                break;
            const double distance = double(r) / rows;
            // Two waves of different length shift each row sideways, by about a pixel at the
            // waterline and up to 8 at the far end, so the mirror image breaks up with distance.
            const int sway = int(std::lround(std::sin(r * 0.45 + phase) * (1 + 5 * distance)
                                             + std::sin(r * 0.13 + 2 * phase) * 2 * distance));
            // The share of water colour grows downwards: a mix of 0.3 starts at 0.3 and nears
            // 0.65, so the reflection fades away from the shore.
            const double water = std::min(1.0, mix + 0.35 * distance);
            const auto *from = reinterpret_cast<const QRgb *>(image.constScanLine(source));
            auto *to = reinterpret_cast<QRgb *>(image.scanLine(line + r));
            for (int x = 0; x < image.width(); ++x) {
                // Where the sway points outside the image, the edge column is repeated.
                const QRgb mirrored = from[std::clamp(x + sway, 0, image.width() - 1)];
                const auto blend = [&](int a, int b) { return int(a * (1 - water) + b * water); };
                to[x] = qRgb(blend(qRed(mirrored), qRed(to[x])), blend(qGreen(mirrored), qGreen(to[x])),
                             blend(qBlue(mirrored), qBlue(to[x])));
            }
        }
    });
}

void paintFoliage(Canvas &canvas, const QPainterPath &area, const QColor &base, double crownSize, int count)
{
    QPainter &p = canvas.painter();
    const QRectF bounds = area.boundingRect();
    p.save();
    p.setClipPath(area);
    // This dark ground shows between the crowns as the depth of the foliage.
    p.fillPath(area, base.darker(170));
    p.setPen(Qt::NoPen);
    for (int i = 0; i < count; ++i) {
        const QPointF at(canvas.uniform(bounds.left(), bounds.right()), canvas.uniform(bounds.top(), bounds.bottom()));
        const double r = crownSize * canvas.uniform(0.5, 1.2);
        const QColor colour = canvas.vary(base, 16);
        // The highlight sits up and to the left, and the gradient reaches far enough beyond the
        // crown to darken its lower right side.
        QRadialGradient crown(at + QPointF(-0.35 * r, -0.45 * r), 1.5 * r);
        crown.setColorAt(0, colour.lighter(118));
        crown.setColorAt(0.6, colour);
        crown.setColorAt(1, colour.darker(135));
        p.setBrush(crown);
        p.drawEllipse(at, r, r * 0.9);
    }
    p.restore();
}

// With vertical set, the shading runs from light at the left to dark at the right and the cracks
// run downwards, as on a cliff; otherwise it runs from top to bottom and the strata lie flat.
// There are as many patches as streaks, and half as many lines.
void paintRock(Canvas &canvas, const QPainterPath &area, const QColor &light, const QColor &dark, bool vertical,
               int streaks)
{
    QPainter &p = canvas.painter();
    const QRectF bounds = area.boundingRect();
    QLinearGradient gradient(bounds.topLeft(), vertical ? bounds.topRight() : bounds.bottomLeft());
    gradient.setColorAt(0, light);
    gradient.setColorAt(0.55,
                        QColor::fromRgbF((light.redF() + dark.redF()) / 2, (light.greenF() + dark.greenF()) / 2,
                                         (light.blueF() + dark.blueF()) / 2));
    gradient.setColorAt(1, dark);
    p.fillPath(area, gradient);
    p.save();
    p.setClipPath(area);
    // mottling: patches a little lighter or darker than their surroundings
    p.setPen(Qt::NoPen);
    for (int i = 0; i < streaks; ++i) {
        const QPointF at(canvas.uniform(bounds.left(), bounds.right()), canvas.uniform(bounds.top(), bounds.bottom()));
        const double r = canvas.uniform(1, 7);
        p.setBrush(canvas.integer(0, 1) ? QColor(255, 250, 235, canvas.integer(10, 34))
                                        : QColor(30, 20, 10, canvas.integer(10, 40)));
        p.drawEllipse(at, r * canvas.uniform(0.6, 1.6), r * canvas.uniform(0.5, 1.0));
    }
    // cracks and strata along the grain
    for (int i = 0; i < streaks / 2; ++i) {
        const QPointF start(canvas.uniform(bounds.left(), bounds.right()),
                            canvas.uniform(bounds.top(), bounds.bottom()));
        const double length = canvas.uniform(3, vertical ? bounds.height() * 0.25 : bounds.width() * 0.12);
        // The component along the grain is 1, so length is the extent in that direction, and the
        // small random part only tilts the line.
        const QPointF direction
            = vertical ? QPointF(canvas.uniform(-0.25, 0.25), 1) : QPointF(1, canvas.uniform(-0.12, 0.12));
        const bool crack = canvas.integer(0, 2) == 0;
        const QColor colour = crack ? QColor(20, 10, 0, 80) : QColor(255, 255, 240, 40);
        p.setPen(QPen(colour, canvas.uniform(0.4, crack ? 1.0 : 1.8), Qt::SolidLine, Qt::RoundCap));
        QPainterPath streak(start);
        // The middle control point is moved by up to 2 units each way, which bends the line
        // slightly.
        streak.quadTo(start + direction * length / 2 + QPointF(canvas.uniform(-2, 2), canvas.uniform(-2, 2)),
                      start + direction * length);
        p.drawPath(streak);
    }
    p.restore();
}

void paintGrass(Canvas &canvas, const QRectF &area, const QColor &far, const QColor &near)
{
    QPainter &p = canvas.painter();
    fillFromFarToNear(p, area, far, near);
    p.save();
    // Blades grow upwards from their foot, so without the clip those at the top would stick out
    // over the area.
    p.setClipRect(area);
    // One blade for every 5 square units: 480 x 60 gives 5760.
    const int blades = int(area.width() * area.height() / 5);
    for (int i = 0; i < blades; ++i) {
        const double depth = canvas.uniform(0, 1);
        const QPointF foot(canvas.uniform(area.left(), area.right()), area.top() + depth * area.height());
        const double length = 0.8 + 5 * depth * depth;
        // A factor below 100 darkens, so blades range from 80% to 140% of the near colour's
        // brightness before each channel is varied.
        const QColor colour = canvas.vary(near.lighter(canvas.integer(80, 140)), 14);
        p.setPen(QPen(QColor(colour.red(), colour.green(), colour.blue(), 110), 0.3 + 0.6 * depth));
        p.drawLine(foot, foot + QPointF(canvas.uniform(-1.5, 1.5), -length));
    }
    p.restore();
}
