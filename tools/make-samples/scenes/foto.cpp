// SPDX-License-Identifier: GPL-3.0-or-later
// A mountain lake on a summer morning: snow-capped peaks, wooded shores, and the whole
// range mirrored in still water.
#include "../nature.h"
#include "../scenes.h"

// Paints a 480 by 360 lake scene in layers from back to front, each covering part of the one
// before: sky and clouds, far peaks with their snow, wooded hills and a bank, then the water. The
// call to reflect has to come after the water and after everything that stands above the shore
// line, since it can only mirror what is already painted. The grassy point and its boulders follow
// it, so they stay out of the mirror image.
QImage drawFoto()
{
    Canvas canvas(10);
    QPainter &p = canvas.painter();
    const double shore = 228;

    paintSky(canvas, shore, QColor(52, 104, 178), QColor(206, 222, 236));
    paintClouds(canvas, QRectF(20, 30, 440, 70), 6, 26);

    // The far range, with snow where it is highest.
    const QPolygonF peaks = ridgeLine(canvas, 120, 104, 100, 0.5);
    paintMountains(canvas, peaks, shore, QColor(128, 146, 178), QColor(70, 92, 120));
    // The y axis points down, so the highest peak has the smallest y; the search starts from the
    // bottom edge of the picture.
    double summit = 360;
    for (const QPointF &point : peaks)
        summit = std::min(summit, point.y());
    const double snowHeight = summit + 34;
    QPolygonF snowLine;
    // Ridge points above snowHeight get a snow edge below them, deeper the higher they rise. With
    // a summit at 60, snowHeight is 94 and the edge there lies at 100 - 13.6 = 86.4 before the
    // jitter. Lower points keep their own y, so the snow has no depth there.
    for (const QPointF &point : peaks)
        snowLine << QPointF(point.x(),
                            point.y() < snowHeight
                                ? snowHeight + 6 + canvas.uniform(-5, 5) - 0.4 * (snowHeight - point.y())
                                : point.y());
    // Closing the second area at 0, the top of the picture, makes it the part above the snow line;
    // the intersection leaves just the strip between ridge and snow edge.
    const QPainterPath snow = areaBelow(peaks, shore).intersected(areaBelow(snowLine, 0));
    paintRock(canvas, snow, QColor(252, 253, 255), QColor(176, 190, 214), true, 220);

    // Nearer wooded hills and the shore.
    const QPolygonF hills = ridgeLine(canvas, 190, 176, 26);
    paintMountains(canvas, hills, shore + 2, QColor(58, 92, 70), QColor(28, 58, 40));
    paintFoliage(canvas, areaBelow(hills, shore + 2), QColor(36, 78, 46), 2.6, 2600);
    QPolygonF bank;
    for (int x = -10; x <= 490; x += 10)
        bank << QPointF(x, shore - 3 + canvas.uniform(-2, 2));
    paintFoliage(canvas, areaBelow(bank, shore + 1), QColor(44, 90, 40), 2, 500);

    paintWater(canvas, QRectF(0, shore, 480, 360 - shore), QColor(120, 150, 180), QColor(36, 70, 96));
    reflect(canvas, shore, 360 - shore, 0.32);

    // Foreground: a grassy point with boulders on the left.
    QPainterPath point;
    point.moveTo(-5, 290);
    point.cubicTo(60, 282, 120, 300, 170, 330);
    point.cubicTo(190, 345, 200, 360, 200, 365);
    point.lineTo(-5, 365);
    point.closeSubpath();
    // The clip trims the grass rectangle to the curved outline, and it is lifted again before the
    // boulders are painted.
    p.save();
    p.setClipPath(point);
    paintGrass(canvas, QRectF(0, 280, 210, 85), QColor(92, 128, 52), QColor(60, 96, 34));
    p.restore();
    for (int i = 0; i < 5; ++i) {
        const QPointF at(canvas.uniform(30, 170), canvas.uniform(316, 350));
        QPainterPath boulder;
        boulder.addEllipse(at, canvas.uniform(8, 16), canvas.uniform(5, 9));
        paintRock(canvas, boulder, QColor(170, 164, 150), QColor(74, 70, 64), false, 30);
    }
    return canvas.finish(5);
}
