// SPDX-License-Identifier: GPL-3.0-or-later
// Meteora: monasteries on the flat tops of tall sandstone pillars above a green valley.
#include "../architecture.h"
#include "../nature.h"
#include "../scenes.h"

namespace {

// A pillar of rock: steep, rounded at the top, a little irregular.
QPainterPath pillar(Canvas &canvas, double left, double right, double top, double bottom)
{
    // Most offsets scale with the width, so the outline reaches past left and right at the foot: a
    // pillar from 24 to 116 stands on a base from about 10 to 133.
    const double width = right - left;
    QPainterPath rock;
    rock.moveTo(left - width * 0.15, bottom);
    // The random shift touches control points only, so the sides vary while the joints with the
    // crown and the foot stay put.
    rock.cubicTo(left + canvas.uniform(-6, 6), bottom - (bottom - top) * 0.4, left - width * 0.05, top + width * 0.3,
                 left + width * 0.12, top + width * 0.08);
    rock.cubicTo(left + width * 0.35, top - width * 0.06, right - width * 0.3, top - width * 0.04, right - width * 0.1,
                 top + width * 0.1);
    rock.cubicTo(right + width * 0.05, top + width * 0.35, right + canvas.uniform(-6, 6),
                 bottom - (bottom - top) * 0.45, right + width * 0.18, bottom);
    rock.closeSubpath();
    return rock;
}

void paintRockPillar(Canvas &canvas, const QPainterPath &rock)
{
    paintRock(canvas, rock, QColor(214, 186, 146), QColor(104, 82, 62), true, 420);
    QPainter &p = canvas.painter();
    // bands of conglomerate across the pillar
    const QRectF bounds = rock.boundingRect();
    p.save();
    p.setClipPath(rock);
    for (double y = bounds.top() + 8; y < bounds.bottom(); y += canvas.uniform(6, 16)) {
        p.setPen(QPen(QColor(70, 50, 30, 46), canvas.uniform(0.5, 1.6)));
        QPainterPath band(QPointF(bounds.left(), y));
        band.cubicTo(bounds.left() + bounds.width() / 3, y + canvas.uniform(-3, 3),
                     bounds.left() + 2 * bounds.width() / 3, y + canvas.uniform(-3, 3), bounds.right(),
                     y + canvas.uniform(-2, 2));
        p.drawPath(band);
    }
    p.restore();
}

// A small monastery: whitewashed and stone walls under red tiled roofs.
void paintMonastery(Canvas &canvas, double left, double base, double width)
{
    QPainter &p = canvas.painter();
    double x = left;
    // Stopping 6 short of the end keeps every house wider than 6, so the window row below, w - 6
    // wide, never has a negative or zero width. The last house is cut to the space left.
    while (x < left + width - 6) {
        const double w = std::min(canvas.uniform(14, 30), left + width - x);
        const double h = canvas.uniform(10, 22);
        const bool stone = canvas.integer(0, 2) == 0;
        const QRectF wall(x, base - h, w, h);
        p.fillRect(wall, stone ? QColor(178, 150, 116) : QColor(238, 228, 206));
        p.fillRect(QRectF(x + w * 0.7, base - h, w * 0.3, h), QColor(0, 0, 0, 40));
        // One window for each 7 units of width, so a house 20 wide gets 2; the lower limit of 1
        // covers houses narrower than 7.
        paintWindows(canvas, QRectF(x + 3, base - h + 3, w - 6, 3.5), std::max(1, int(w / 7)), 1, QSizeF(1.6, 3),
                     QColor(90, 70, 50), QColor(40, 40, 50));
        QPainterPath roof;
        roof.addPolygon(QPolygonF {{x - 2, base - h}, {x + w * 0.5, base - h - w * 0.28}, {x + w + 2, base - h}});
        p.fillPath(roof, QColor(166, 66, 44));
        p.setPen(QPen(QColor(110, 40, 30), 0.4));
        // The tile lines fan out from the ridge to the eaves, which overhang the wall by 2 on both
        // sides; hence the w + 4.
        for (double t = 0.1; t < 1; t += 0.12)
            p.drawLine(QPointF(x + w * 0.5, base - h - w * 0.28), QPointF(x - 2 + t * (w + 4), base - h));
        // The next house may overlap this one by up to 3 or leave a gap of up to 1, which makes
        // the row look grown together.
        x += w + canvas.uniform(-3, 1);
    }
}

} // namespace

QImage drawMeteora()
{
    Canvas canvas(74);
    paintSky(canvas, 250, QColor(64, 118, 190), QColor(214, 224, 230));
    paintClouds(canvas, QRectF(60, 24, 380, 50), 4, 20);

    paintMountains(canvas, ridgeLine(canvas, 200, 186, 34), 300, QColor(150, 168, 190), QColor(110, 132, 150));
    paintMountains(canvas, ridgeLine(canvas, 236, 226, 20), 300, QColor(104, 126, 110), QColor(70, 96, 72));

    const QPainterPath left = pillar(canvas, 24, 116, 136, 330);
    const QPainterPath middle = pillar(canvas, 150, 262, 96, 340);
    const QPainterPath right = pillar(canvas, 300, 436, 62, 340);
    // The pillars must be painted before the monasteries, which stand on them.
    for (const QPainterPath &rock : {left, middle, right})
        paintRockPillar(canvas, rock);
    // The base lies 4 below the top value given to the pillar, 66 against 62, so the walls sink
    // slightly into the rounded crown instead of floating; the middle pillar uses 100 against 96.
    paintMonastery(canvas, 316, 66, 104);
    paintMonastery(canvas, 168, 100, 70);

    // the valley floor, wooded
    const QPolygonF valley = ridgeLine(canvas, 300, 306, 16);
    // Painted last so that the woods hide the flat lower ends of the pillars at 330 and 340.
    paintFoliage(canvas, areaBelow(valley, 365), QColor(58, 98, 44), 4, 1400);
    return canvas.finish(5);
}
