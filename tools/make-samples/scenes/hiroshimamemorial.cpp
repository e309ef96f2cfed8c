// SPDX-License-Identifier: GPL-3.0-or-later
// The Hiroshima Peace Memorial: the ruined hall with the bare iron skeleton of its dome,
// beside the Motoyasu river.
#include "../architecture.h"
#include "../nature.h"
#include "../scenes.h"

namespace {

// Paints the ruin from back to front: sky and trees, two side walls, the taller middle wall over
// their inner ends, the open ribs and rings of the dome, and then the embankment and river. The
// walls share one routine and these two colours, and the darker one also forms the base ring of
// the dome. Water and reflect come last because the mirror image needs the finished building.
const QColor wall(170, 150, 126);
const QColor scorched(90, 78, 66);

// A ruined wall: its top edge broken, its windows empty.
void paintRuinedWall(Canvas &canvas, double left, double right, double top, double bottom, int storeys)
{
    QPainter &p = canvas.painter();
    QPainterPath body;
    body.moveTo(left, bottom);
    body.lineTo(left, top + canvas.uniform(0, 6));
    // The broken edge advances in uneven steps and dips up to 10 below top but rises at most 2
    // above it, so the wall looks worn away.
    for (double x = left + 6; x < right; x += canvas.uniform(5, 14))
        body.lineTo(x, top + canvas.uniform(-2, 10));
    body.lineTo(right, top + canvas.uniform(0, 6));
    body.lineTo(right, bottom);
    body.closeSubpath();
    paintRock(canvas, body, wall, scorched, true, int((right - left) * 4));
    const double storey = (bottom - top) / storeys;
    p.save();
    // The ledges and windows sit on a regular grid that ignores the broken edge; the clip stops
    // those of the top storey from showing above it.
    p.setClipPath(body);
    for (int s = 0; s < storeys; ++s) {
        p.fillRect(QRectF(left, top + s * storey + storey - 3, right - left, 2), wall.lighter(110));
        // A window is drawn only if its full width of 8 ends before the right edge. From 116 to
        // 210 they start at 122, 138, 154, 170 and 186; one at 202 would touch the edge and is
        // left out.
        for (double x = left + 6; x + 8 < right; x += 16)
            p.fillPath(roundArch(QRectF(x, top + s * storey + 6, 8, storey - 12)), QColor(40, 36, 34));
    }
    p.restore();
}

} // namespace

QImage drawHiroshimaMemorial()
{
    Canvas canvas(70);
    QPainter &p = canvas.painter();
    const double river = 292;
    paintSky(canvas, river, QColor(96, 140, 196), QColor(226, 230, 232));
    paintClouds(canvas, QRectF(10, 24, 460, 70), 6, 22);
    paintFoliage(canvas, areaBelow(ridgeLine(canvas, 230, 236, 10), river), QColor(60, 100, 56), 3.5, 1600);

    paintRuinedWall(canvas, 116, 210, 172, 276, 3);
    paintRuinedWall(canvas, 270, 372, 180, 276, 3);
    paintRuinedWall(canvas, 204, 276, 126, 276, 4);

    // the dome's iron skeleton: meridians and rings over the open sky
    const QPointF centre(240, 128);
    const double rx = 40, ry = 50;
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(54, 50, 48), 1.4));
    // f runs from -1 to 1 in 13 steps. At -1 the rib starts at x 200 on the base and ends at 236.8
    // near the crown; at 0 it is a straight vertical line.
    for (int i = 0; i <= 12; ++i) {
        const double f = -1 + i / 6.0;
        QPainterPath meridian(QPointF(centre.x() + f * rx, centre.y()));
        meridian.quadTo(centre.x() + f * rx * 1.05, centre.y() - ry * 0.8, centre.x() + f * rx * 0.08, centre.y() - ry);
        p.drawPath(meridian);
    }
    for (int ring = 1; ring <= 4; ++ring) {
        const double t = ring / 5.0;
        // The ellipse equation gives the half width at height t, so the rings meet the outline:
        // ring 3 has t = 0.6 and half = 40 * 0.8 = 32.
        const double half = rx * std::sqrt(1 - t * t);
        // Qt counts arc angles in sixteenths of a degree, anticlockwise; starting at 180 degrees
        // this draws the lower half, the near side of the ring.
        p.drawArc(QRectF(centre.x() - half, centre.y() - ry * t - half * 0.12, 2 * half, half * 0.24), 180 * 16,
                  180 * 16);
    }
    p.drawEllipse(QPointF(centre.x(), centre.y() - ry + 1), 3, 1.2);
    p.fillRect(QRectF(centre.x() - rx - 2, centre.y() - 2, 2 * rx + 4, 4), scorched);

    // the embankment and the river
    QPainterPath bank;
    bank.addRect(QRectF(0, 276, 480, 16));
    paintRock(canvas, bank, QColor(170, 166, 156), QColor(110, 106, 100), false, 300);
    paintWater(canvas, QRectF(0, river, 480, 360 - river), QColor(100, 130, 140), QColor(50, 80, 90));
    reflect(canvas, river, 360 - river, 0.42);
    return canvas.finish(5);
}
