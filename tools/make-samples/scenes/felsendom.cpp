// SPDX-License-Identifier: GPL-3.0-or-later
// The Dome of the Rock in Jerusalem: the octagon with walls of blue tiles and marble under
// its golden dome, on the paved platform.
#include "../architecture.h"
#include "../nature.h"
#include "../scenes.h"

#include <QRadialGradient>

namespace {

const QList<QColor> tiles {QColor(30, 80, 160),  QColor(40, 110, 180),  QColor(20, 60, 130),
                           QColor(70, 150, 190), QColor(230, 236, 240), QColor(30, 130, 140)};

// One face of the octagon between x0 and x1, its brightness by how it faces the sun.
void paintFace(Canvas &canvas, double x0, double x1, double top, double bottom, int light)
{
    QPainter &p = canvas.painter();
    const double marbleTop = bottom - (bottom - top) * 0.36;
    QPainterPath upper;
    upper.addRect(QRectF(x0, top, x1 - x0, marbleTop - top));
    paintTiles(canvas, upper, 1.6, tiles);
    QPainterPath marble;
    marble.addRect(QRectF(x0, marbleTop, x1 - x0, bottom - marbleTop));
    paintRock(canvas, marble, QColor(240, 236, 226), QColor(200, 194, 184), true, 60);
    // five windows under pointed arches, and the frieze along the top
    const double slot = (x1 - x0) / 5;
    for (int i = 0; i < 5; ++i) {
        const QRectF arch(x0 + i * slot + slot * 0.25, top + 8, slot * 0.5, (marbleTop - top) - 14);
        p.fillPath(pointedArch(arch.adjusted(-1.2, -1.2, 1.2, 0), arch.width() * 0.6), QColor(236, 230, 210));
        p.fillPath(pointedArch(arch, arch.width() * 0.55), QColor(36, 40, 70));
        p.setPen(QPen(QColor(180, 170, 140), 0.4));
        for (double y = arch.top() + 4; y < arch.bottom(); y += 2.4)
            p.drawLine(QPointF(arch.left(), y), QPointF(arch.right(), y));
    }
    p.fillRect(QRectF(x0, top, x1 - x0, 3.5), QColor(20, 50, 110));
    p.fillRect(QRectF(x0, top + 1.2, x1 - x0, 1), QColor(220, 200, 120));
    p.fillRect(QRectF(x0, top, x1 - x0, bottom - top), QColor(0, 0, 20, light));
}

} // namespace

QImage drawFelsendom()
{
    Canvas canvas(62);
    QPainter &p = canvas.painter();
    const double ground = 268;
    paintSky(canvas, ground, QColor(40, 110, 200), QColor(200, 222, 240));
    paintClouds(canvas, QRectF(20, 30, 440, 40), 4, 16);
    const QPolygonF hills = ridgeLine(canvas, 236, 230, 12);
    paintMountains(canvas, hills, ground, QColor(170, 170, 150), QColor(140, 136, 110));
    paintFoliage(canvas, areaBelow(ridgeLine(canvas, 250, 246, 6), ground), QColor(80, 110, 60), 3, 600);

    // three faces of the octagon, the middle one square to us
    paintFace(canvas, 104, 160, 164, ground, 40);
    paintFace(canvas, 160, 320, 160, ground, 0);
    paintFace(canvas, 320, 376, 164, ground, 80);
    p.fillRect(QRectF(100, 156, 280, 6), QColor(210, 204, 190));

    // the drum, the golden dome with its sheen, and the crescent finial
    QPainterPath drum;
    drum.addRect(QRectF(184, 118, 112, 40));
    paintTiles(canvas, drum, 1.4, tiles);
    for (int i = 0; i < 8; ++i)
        p.fillPath(pointedArch(QRectF(190 + i * 13.5, 124, 6, 26), 4), QColor(36, 40, 70));
    QPainterPath dome;
    dome.moveTo(180, 120);
    dome.cubicTo(180, 70, 214, 48, 240, 44);
    dome.cubicTo(266, 48, 300, 70, 300, 120);
    dome.closeSubpath();
    QRadialGradient gold(QPointF(218, 70), 80);
    gold.setColorAt(0, QColor(255, 244, 170));
    gold.setColorAt(0.25, QColor(240, 196, 70));
    gold.setColorAt(0.7, QColor(196, 140, 30));
    gold.setColorAt(1, QColor(120, 80, 20));
    p.fillPath(dome, gold);
    p.save();
    p.setClipPath(dome);
    p.setPen(QPen(QColor(150, 100, 20, 90), 0.6));
    for (double x = 186; x < 300; x += 7) // the seams of the gilded plates
        p.drawLine(QPointF(240 + (x - 240) * 0.2, 44), QPointF(x, 120));
    p.restore();
    p.fillRect(QRectF(178, 118, 124, 3), QColor(210, 180, 90));
    p.setPen(QPen(QColor(214, 180, 80), 1.2));
    p.drawLine(QPointF(240, 44), QPointF(240, 28));
    p.drawArc(QRectF(236, 22, 8, 8), 200 * 16, 140 * 16);

    // the platform, paved in pale stone, with its arcade on the left and cypresses
    QPainterPath platform;
    platform.addRect(QRectF(0, ground, 480, 92));
    paintRock(canvas, platform, QColor(236, 226, 204), QColor(190, 176, 150), false, 300);
    p.setPen(QPen(QColor(150, 136, 110, 120), 0.6));
    for (double y = ground + 4, gap = 3; y < 360; y += gap, gap *= 1.25)
        p.drawLine(QPointF(0, y), QPointF(480, y));
    for (double x = -400; x < 880; x += 26)
        p.drawLine(QPointF(240 + (x - 240) * 0.12, ground), QPointF(x, 360));
    for (int i = 0; i < 4; ++i) {
        p.fillRect(QRectF(22 + i * 18, 226, 3, 42), QColor(226, 216, 196));
        if (i < 3)
            p.fillPath(
                roundArch(QRectF(25 + i * 18, 226, 15, 40)).subtracted(roundArch(QRectF(26 + i * 18, 230, 13, 40))),
                QColor(226, 216, 196));
    }
    for (double x : {414.0, 444.0}) {
        QPainterPath cypress;
        cypress.moveTo(x, 170);
        cypress.cubicTo(x + 12, 200, x + 10, 250, x, ground + 4);
        cypress.cubicTo(x - 10, 250, x - 12, 200, x, 170);
        paintFoliage(canvas, cypress, QColor(36, 70, 36), 2.4, 400);
    }
    return canvas.finish(4);
}
