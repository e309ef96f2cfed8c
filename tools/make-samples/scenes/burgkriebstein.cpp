// SPDX-License-Identifier: GPL-3.0-or-later
// Kriebstein Castle in Saxony: the tall keep and its wings on a rock above the river
// Zschopau, between wooded hills.
#include "../architecture.h"
#include "../nature.h"
#include "../scenes.h"

namespace {

const QColor plaster(236, 228, 210);
const QColor slate(64, 66, 78);

// A steep roof over a wall from left to right, its ridge at top.
void paintRoof(Canvas &canvas, double left, double right, double eaves, double top, const QColor &colour)
{
    QPainter &p = canvas.painter();
    QPainterPath roof;
    roof.addPolygon(QPolygonF {{left - 2, eaves},
                               {left + (right - left) * 0.25, top},
                               {right - (right - left) * 0.25, top},
                               {right + 2, eaves}});
    roof.closeSubpath();
    shadeAcross(p, roof, colour.lighter(125), colour.darker(130));
    p.save();
    p.setClipPath(roof);
    p.setPen(QPen(colour.darker(160), 0.35));
    for (double y = top + 1.5; y < eaves; y += 1.6)
        p.drawLine(QPointF(left - 4, y), QPointF(right + 4, y));
    p.restore();
}

// A round corner turret with a pointed cap.
void paintTurret(Canvas &canvas, double x, double bottom, double top, double width)
{
    QPainter &p = canvas.painter();
    QPainterPath body;
    body.addRect(QRectF(x - width / 2, top, width, bottom - top));
    shadeAcross(p, body, plaster, plaster.darker(135));
    paintWindows(canvas, QRectF(x - 1.2, top + 4, 2.4, bottom - top - 10), 1, 2, QSizeF(2.4, 4), QColor(120, 110, 90),
                 QColor(50, 60, 80));
    QPainterPath cap;
    cap.addPolygon(QPolygonF {{x - width / 2 - 1.5, top}, {x, top - width * 2.2}, {x + width / 2 + 1.5, top}});
    shadeAcross(p, cap, slate.lighter(140), slate.darker(120));
}

} // namespace

QImage drawBurgKriebstein()
{
    Canvas canvas(91);
    QPainter &p = canvas.painter();
    const double river = 282;
    paintSky(canvas, 200, QColor(70, 120, 190), QColor(214, 226, 234));
    paintClouds(canvas, QRectF(10, 20, 460, 60), 5, 22);

    // wooded hills on both sides of the valley
    const QPolygonF far = ridgeLine(canvas, 150, 160, 24);
    paintMountains(canvas, far, river, QColor(92, 120, 90), QColor(50, 80, 50));
    paintFoliage(canvas, areaBelow(far, river), QColor(52, 90, 48), 3.2, 3000);

    // the rock, grey with cracks, and trees clinging to it
    QPainterPath rock;
    rock.moveTo(130, river + 4);
    rock.cubicTo(150, 250, 160, 200, 190, 184);
    rock.lineTo(320, 180);
    rock.cubicTo(336, 200, 350, 250, 372, river + 4);
    rock.closeSubpath();
    paintRock(canvas, rock, QColor(170, 164, 156), QColor(80, 76, 72), true, 700);
    QPainterPath trees;
    trees.addEllipse(QPointF(156, 262), 30, 22);
    trees.addEllipse(QPointF(352, 258), 28, 26);
    paintFoliage(canvas, trees, QColor(60, 100, 46), 3.5, 500);

    // the wings: long, lower, with red-brown roofs
    p.fillRect(QRectF(178, 140, 60, 46), plaster);
    paintWindows(canvas, QRectF(184, 148, 48, 30), 5, 3, QSizeF(3.2, 5), QColor(130, 120, 100), QColor(50, 60, 80));
    paintRoof(canvas, 178, 238, 140, 112, QColor(150, 70, 50));
    p.fillRect(QRectF(276, 134, 58, 52), plaster.darker(108));
    paintWindows(canvas, QRectF(282, 142, 46, 36), 4, 3, QSizeF(3.2, 5), QColor(130, 120, 100), QColor(50, 60, 80));
    paintRoof(canvas, 276, 334, 134, 104, QColor(150, 70, 50));

    // the keep, tall and narrow, with its steep slate roof and corner turrets
    QPainterPath keep;
    keep.addRect(QRectF(226, 70, 56, 116));
    shadeAcross(p, keep, plaster, plaster.darker(125));
    paintWindows(canvas, QRectF(234, 84, 40, 90), 3, 6, QSizeF(3.4, 6), QColor(120, 110, 90), QColor(44, 54, 74));
    paintRoof(canvas, 226, 282, 70, 20, slate);
    paintTurret(canvas, 226, 100, 64, 12);
    paintTurret(canvas, 282, 100, 64, 12);
    paintTurret(canvas, 254, 72, 40, 8);

    // the river with the castle mirrored in it
    paintWater(canvas, QRectF(0, river, 480, 360 - river), QColor(80, 110, 110), QColor(40, 64, 60));
    reflect(canvas, river, 360 - river, 0.45);
    return canvas.finish(5);
}
