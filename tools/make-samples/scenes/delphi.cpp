// SPDX-License-Identifier: GPL-3.0-or-later
// Delphi: the Doric columns still standing on the temple's platform, below the grey-green
// slopes of Parnassus.
#include "../architecture.h"
#include "../nature.h"
#include "../scenes.h"

namespace {

// Builds a ruined temple in layers from far to near: sky, a mountain slope with scrub, a stepped
// platform, columns with a piece of architrave, then grass, fallen blocks and a tree. paintColumn
// draws one column, whole or broken, from its foot upwards, and the scene function calls it for
// each entry of a small table. The layers are joined by fixed coordinates: the columns stand at
// 258 where the platform begins, the architrave rests on two of their capitals, and the grass
// starts at 279 where the lowest step ends.
const QColor limestone(222, 206, 176);
const QColor limestoneShade(140, 122, 98);

// A fluted Doric column from its foot up to height, capital included; broken columns end
// in a jagged top without one.
void paintColumn(Canvas &canvas, double x, double foot, double height, double width, bool broken)
{
    // A whole shaft stops 7 pixels below top to leave room for the capital, while a broken one
    // runs up to top itself. Either way it tapers from the full width at the foot to 0.84 of it.
    QPainter &p = canvas.painter();
    const double top = foot - height;
    QPainterPath shaft;
    shaft.moveTo(x - width / 2, foot);
    shaft.lineTo(x - width * 0.42, top + (broken ? 0 : 7));
    if (broken) {
        // These four points lie 0.21 of the width apart and vary from 4 above top to 5 below it.
        // For width 20 they are at -4.2, 0, 4.2 and 8.4 from the axis, so the last is already on
        // the right edge and the next line only steps up or down there.
        for (int i = 1; i < 5; ++i)
            shaft.lineTo(x - width * 0.42 + i * width * 0.21, top + canvas.uniform(-4, 5));
    }
    shaft.lineTo(x + width * 0.42, top + (broken ? canvas.uniform(0, 6) : 7));
    shaft.lineTo(x + width / 2, foot);
    shaft.closeSubpath();
    shadeAcross(p, shaft, limestone, limestoneShade);
    p.save();
    p.setClipPath(shaft);
    for (int i = 1; i < 10; ++i) { // flutes
        // f runs from -0.4 to 0.4 of the width, and the alpha rises with it from about 36 to about
        // 84, so the flutes darken towards the right. The factor 0.84 narrows them at the same
        // rate as the shaft's sides.
        const double f = -0.5 + i * 0.1;
        p.setPen(QPen(QColor(80, 60, 40, 60 + int(60 * f)), 0.6));
        p.drawLine(QPointF(x + f * width, foot), QPointF(x + f * width * 0.84, top));
    }
    // The joints are drawn twice as wide as the shaft and trimmed by the clip, so they meet both
    // sides whatever the taper. Their uneven spacing must stay above zero for the loop to end.
    for (double y = foot - 18; y > top; y -= canvas.uniform(14, 22)) { // drums of the shaft
        p.setPen(QPen(QColor(70, 50, 30, 90), 0.6));
        p.drawLine(QPointF(x - width, y), QPointF(x + width, y + canvas.uniform(-0.6, 0.6)));
    }
    p.restore();
    if (!broken) {
        QPainterPath echinus;
        // The capital fills the 7 pixels left free: the echinus swells from the shaft at top + 7
        // to its widest at top + 2, and the abacus lies on it from there to top - 2.
        echinus.moveTo(x - width * 0.42, top + 7);
        echinus.cubicTo(x - width * 0.7, top + 5, x - width * 0.72, top + 3, x - width * 0.7, top + 2);
        echinus.lineTo(x + width * 0.7, top + 2);
        echinus.cubicTo(x + width * 0.72, top + 3, x + width * 0.7, top + 5, x + width * 0.42, top + 7);
        echinus.closeSubpath();
        shadeAcross(p, echinus, limestone, limestoneShade);
        QPainterPath abacus;
        abacus.addRect(QRectF(x - width * 0.75, top - 2, width * 1.5, 4));
        shadeAcross(p, abacus, limestone.lighter(105), limestoneShade);
    }
}

} // namespace

QImage drawDelphi()
{
    Canvas canvas(72);
    QPainter &p = canvas.painter();
    paintSky(canvas, 200, QColor(60, 120, 200), QColor(220, 230, 236));
    paintClouds(canvas, QRectF(10, 20, 200, 40), 3, 16);

    // Parnassus: a steep slope rising to the right, rocky above and scrubby below
    QPolygonF slope = ridgeLine(canvas, 170, 20, 30, 0.5);
    paintMountains(canvas, slope, 300, QColor(176, 170, 150), QColor(110, 112, 86));
    paintRock(canvas, areaBelow(slope, 300), QColor(190, 184, 164, 0), QColor(90, 90, 70, 0), true, 500);
    QPolygonF scrubLine;
    // The scrub follows the ridge 32 to 48 pixels lower, which leaves a bare rocky band along the
    // top.
    for (const QPointF &point : slope)
        scrubLine << point + QPointF(0, 40 + canvas.uniform(-8, 8));
    p.save();
    // The opacity would apply to everything painted later, so it is kept between save and restore.
    p.setOpacity(0.8);
    paintFoliage(canvas, areaBelow(scrubLine, 300), QColor(92, 110, 60), 1.8, 2600);
    p.restore();

    // the temple platform in three steps
    for (int step = 0; step < 3; ++step) {
        QPainterPath layer;
        // Each step is 8 pixels wider on both sides and 7 lower than the one above: the first
        // spans 50 to 430 at y 258, the last 34 to 446 at y 272.
        layer.addRect(QRectF(50 - step * 8, 258 + step * 7, 380 + step * 16, 7));
        paintRock(canvas, layer, QColor(214, 198, 168), QColor(150, 134, 108), false, 60);
        p.fillRect(QRectF(50 - step * 8, 258 + step * 7, 380 + step * 16, 1), QColor(250, 240, 220));
    }
    // six columns standing, two of them broken off
    const struct
    {
        double x, height;
        bool broken;
    } columns[]
        = {{86, 132, false}, {146, 136, false}, {206, 84, true}, {266, 136, false}, {326, 136, false}, {386, 60, true}};
    for (const auto &column : columns)
        paintColumn(canvas, column.x, 258, column.height, 20, column.broken);
    QPainterPath architrave;
    // It spans the columns at 266 and 326. With height 136 their tops are at 122 and their abaci
    // at 120 to 124, so a beam from 112 to 122 rests on them without a gap. Changing either height
    // means moving the beam.
    architrave.addRect(QRectF(266 - 16, 112, 60 + 32, 10));
    shadeAcross(p, architrave, limestone, limestoneShade);

    // the slope in front: dry grass, fallen blocks, an olive tree
    paintGrass(canvas, QRectF(0, 279, 480, 81), QColor(186, 170, 110), QColor(140, 124, 70));
    for (int i = 0; i < 7; ++i) {
        QPainterPath block;
        // The ranges keep each block inside the picture: at most 440 + 34 = 474 across and 340 +
        // 14 = 354 down.
        const QRectF r(canvas.uniform(10, 440), canvas.uniform(292, 340), canvas.uniform(18, 34),
                       canvas.uniform(8, 14));
        block.addRoundedRect(r, 2, 2);
        paintRock(canvas, block, QColor(220, 206, 178), QColor(130, 114, 90), false, 40);
    }
    QPainterPath trunk;
    trunk.moveTo(432, 330);
    trunk.cubicTo(436, 300, 428, 290, 440, 262);
    trunk.lineTo(446, 264);
    trunk.cubicTo(438, 292, 446, 306, 444, 330);
    trunk.closeSubpath();
    p.fillPath(trunk, QColor(80, 70, 56));
    QPainterPath crown;
    // The crown reaches down to 274 and is painted after the trunk, so it hides the trunk's cut
    // end at 262.
    crown.addEllipse(QPointF(440, 248), 40, 26);
    paintFoliage(canvas, crown, QColor(120, 134, 100), 3, 500);
    return canvas.finish(5);
}
