// SPDX-License-Identifier: GPL-3.0-or-later
// The Taj Mahal in the afternoon: the white mausoleum with its great dome and four
// minarets, mirrored in the long pool between rows of cypresses.
#include "../architecture.h"
#include "../nature.h"
#include "../scenes.h"

namespace {

const QColor marble(246, 242, 234);
const QColor marbleShade(200, 196, 196);
// The line the buildings stand on and the lawn starts from. y grows downwards, so heights are
// taken off it: ground - 14 is the plinth's top at 190. The scene is laid out on 480 by 360 units,
// with x = 240 as the middle of building, pool and trees.
const double ground = 204;

// x is the shaft's middle, and the other parts hang from top: the shaft ends at top + 12, the
// slotted band sits on that end, and the spike over the dome reaches top - 9. The shaft narrows
// from 10 units at the foot to 7.2.
void paintMinaret(Canvas &canvas, double x, double top)
{
    QPainter &p = canvas.painter();
    QPainterPath shaft;
    shaft.moveTo(x - 5, ground - 6);
    shaft.lineTo(x - 3.6, top + 12);
    shaft.lineTo(x + 3.6, top + 12);
    shaft.lineTo(x + 5, ground - 6);
    shaft.closeSubpath();
    shadeAcross(p, shaft, marble, marbleShade);
    for (int i = 0; i < 3; ++i) { // balconies
        // With top = 70 the step is (204 - 70 - 30) / 3, about 34.7, so the balconies lie at 84,
        // 118.7 and 153.3.
        const double y = top + 14 + i * (ground - top - 30) / 3;
        p.fillRect(QRectF(x - 6.5, y, 13, 2.2), marbleShade.darker(110));
        p.fillRect(QRectF(x - 6.5, y - 0.8, 13, 1), marble);
    }
    p.fillRect(QRectF(x - 5, top + 6, 10, 6), marble);
    for (int i = 0; i < 4; ++i)
        p.fillRect(QRectF(x - 4.2 + i * 2.6, top + 7, 1.2, 5), marbleShade.darker(130));
    const QPainterPath cap = onionDome(x, top + 7, 10, 12);
    shadeAcross(p, cap, marble, marbleShade);
    p.setPen(QPen(QColor(200, 170, 90), 0.8));
    p.drawLine(QPointF(x, top - 5), QPointF(x, top - 9));
}

// base is the roof line the kiosk stands on; posts, eave and dome take their sizes from width. For
// width 17 the posts start 14/3 apart, from x - 7.5 to x + 6.5, and are 9.35 high.
void paintChhatri(QPainter &p, double x, double base, double width)
{
    p.fillRect(QRectF(x - width / 2, base - 2, width, 2.5), marbleShade);
    for (int i = 0; i < 4; ++i)
        p.fillRect(QRectF(x - width / 2 + 1 + i * (width - 3) / 3, base - width * 0.55, 1.1, width * 0.55), marble);
    p.fillRect(QRectF(x - width / 2 - 1, base - width * 0.62, width + 2, 2), marble);
    shadeAcross(p, onionDome(x, base - width * 0.62, width * 0.9, width * 1.05), marble, marbleShade);
}

// The mausoleum on its plinth, seen from the far end of the pool.
void paintMausoleum(Canvas &canvas)
{
    QPainter &p = canvas.painter();
    // plinth
    p.fillRect(QRectF(118, ground - 14, 244, 14), QColor(236, 230, 220));
    // At a pitch of 10.8 the arches run from 124 to 355.8, which leaves about 6 units of the
    // plinth bare at either end.
    for (int i = 0; i < 22; ++i)
        p.fillPath(pointedArch(QRectF(124 + i * 10.8, ground - 11, 5, 9), 2.5), QColor(170, 160, 160));

    // main block with chamfered corners
    QPainterPath block;
    block.addPolygon(
        QPolygonF {{166, ground - 14}, {166, 120}, {178, 110}, {302, 110}, {314, 120}, {314, ground - 14}});
    block.closeSubpath();
    shadeAcross(p, block, marble, QColor(222, 216, 214));
    p.fillRect(QRectF(166, 110, 12, ground - 124), QColor(214, 210, 210)); // chamfer in shade
    p.fillRect(QRectF(302, 110, 12, ground - 124), QColor(204, 200, 202));

    // the great iwan and the smaller arches in two storeys beside it
    p.fillRect(QRectF(214, 112, 52, ground - 126), QColor(236, 232, 226));
    // The recess gets its depth from the painting order: pale panel, grey arch, then a smaller and
    // darker arch inside it. Each height allows for the shape's own top, so the panel ends on the
    // plinth at 190 and the arches at 188 and 186.
    p.fillPath(pointedArch(QRectF(220, 118, 40, ground - 134), 16), QColor(150, 146, 156));
    p.fillPath(pointedArch(QRectF(226, 128, 28, ground - 146), 11), QColor(96, 92, 108));
    p.setPen(QPen(QColor(190, 170, 130), 0.6));
    p.drawPath(pointedArch(QRectF(218, 116, 44, ground - 130), 17));
    for (double x : {182.0, 284.0})
        for (double y : {120.0, 152.0}) {
            p.fillPath(pointedArch(QRectF(x, y, 14, 26), 6), QColor(168, 164, 172));
            p.fillPath(pointedArch(QRectF(x + 3, y + 6, 8, 18), 4), QColor(110, 104, 118));
        }
    p.fillRect(QRectF(166, 108, 148, 3), QColor(232, 226, 220)); // parapet

    // drum, the great dome and its finial, and the small domed kiosks
    p.fillRect(QRectF(212, 94, 56, 15), QColor(238, 234, 228));
    p.fillRect(QRectF(212, 94, 56, 2), marbleShade);
    // The dome starts at 97, a little below the drum's top edge at 94, and is painted after the
    // drum, so the two join without a gap.
    shadeAcross(p, onionDome(240, 97, 62, 76), marble, QColor(196, 194, 200));
    p.setPen(QPen(QColor(208, 178, 92), 1.2));
    p.drawLine(QPointF(240, 22), QPointF(240, 8));
    p.drawEllipse(QPointF(240, 12), 1.6, 1.6);
    paintChhatri(p, 190, 110, 17);
    paintChhatri(p, 290, 110, 17);

    paintMinaret(canvas, 128, 70);
    paintMinaret(canvas, 352, 70);
}

} // namespace

QImage drawTajMahal()
{
    Canvas canvas(37);
    QPainter &p = canvas.painter();

    paintSky(canvas, ground, QColor(78, 132, 196), QColor(236, 218, 196));
    paintClouds(canvas, QRectF(10, 26, 460, 50), 5, 18);
    // trees of the garden behind the walls
    const QPolygonF treeline = ridgeLine(canvas, 178, 182, 8);
    paintFoliage(canvas, areaBelow(treeline, ground), QColor(58, 88, 48), 2.5, 1400);
    paintMausoleum(canvas);

    // garden: lawns, sandstone walks, the pool, and cypresses in perspective
    paintGrass(canvas, QRectF(0, ground, 480, 360 - ground), QColor(96, 130, 62), QColor(54, 96, 34));
    QPainterPath walk;
    walk.addPolygon(QPolygonF {{214, ground}, {266, ground}, {420, 360}, {60, 360}});
    p.fillPath(walk, QColor(176, 92, 70));
    QPainterPath pool;
    pool.addPolygon(QPolygonF {{229, ground + 2}, {251, ground + 2}, {330, 360}, {150, 360}});
    p.fillPath(pool, QColor(120, 150, 178));

    // the mausoleum mirrored in the pool
    p.save();
    p.setClipPath(pool);
    // A point at y lands at 412 - y, so the mirror line is 206, the pool's far edge: the plinth's
    // foot at 204 shows at 208. The clip is set before the flip and so keeps the pool's upright
    // shape. The opacity lets the pool's own colour through, and restore() takes back clip, flip
    // and opacity together.
    p.translate(0, 2 * ground + 4);
    p.scale(1, -1);
    p.setOpacity(0.55);
    paintSky(canvas, ground, QColor(78, 132, 196), QColor(236, 218, 196));
    paintMausoleum(canvas);
    p.restore();
    p.setPen(QPen(QColor(236, 226, 214), 1.2));
    p.drawLine(QPointF(229, ground + 2), QPointF(150, 360));
    p.drawLine(QPointF(251, ground + 2), QPointF(330, 360));

    // cypresses converging on the far end
    for (int i = 0; i < 9; ++i) {
        const double t = double(i) / 8;
        // Squaring t bunches the far trees and spreads the near ones: for i = 0, 4 and 8 the foot
        // lies at y = 208, 245.5 and 358, with size 6, 16 and 46. Going from far to near lets a
        // nearer tree cover the one behind it.
        const double depth = t * t;
        const double y = ground + 4 + depth * 150;
        const double size = 6 + depth * 40;
        for (int side : {-1, 1}) {
            const double x = 240 + side * (34 + depth * 170);
            QPainterPath cypress;
            cypress.moveTo(x, y - size * 2.4);
            cypress.cubicTo(x + size * 0.45, y - size * 1.6, x + size * 0.42, y - size * 0.3, x, y);
            cypress.cubicTo(x - size * 0.42, y - size * 0.3, x - size * 0.45, y - size * 1.6, x, y - size * 2.4);
            paintFoliage(canvas, cypress, QColor(30, 62, 34), 0.8 + size * 0.06, int(40 + size * 14));
        }
    }
    return canvas.finish(4);
}
