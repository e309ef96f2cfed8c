// SPDX-License-Identifier: GPL-3.0-or-later
// Chalk cliffs on the Baltic coast: white crags with beech woods on top, falling to a
// blue-green sea.
#include "../nature.h"
#include "../scenes.h"

QImage drawKreidefelsen()
{
    Canvas canvas(78);
    QPainter &p = canvas.painter();
    const double horizon = 150;

    paintSky(canvas, horizon, QColor(70, 130, 200), QColor(220, 232, 240));
    paintClouds(canvas, QRectF(200, 24, 270, 60), 5, 20);
    paintWater(canvas, QRectF(0, horizon, 480, 360 - horizon), QColor(86, 150, 170), QColor(40, 150, 140));

    // the cliff face: jagged pinnacles from the wooded top down to the shore
    QPainterPath cliff;
    cliff.moveTo(-10, 330);
    cliff.lineTo(-10, 96);
    const QPointF crest[] = {{40, 104},  {70, 112},  {96, 100},  {118, 130}, {140, 92},  {160, 126},
                             {180, 110}, {204, 150}, {226, 140}, {248, 180}, {262, 232}, {270, 290}};
    for (const QPointF &point : crest)
        cliff.lineTo(point);
    cliff.cubicTo(272, 305, 280, 318, 300, 330);
    cliff.closeSubpath();
    paintRock(canvas, cliff, QColor(250, 250, 244), QColor(196, 198, 192), true, 900);
    p.save();
    p.setClipPath(cliff);
    // shadowed gullies between the pinnacles, and flint bands
    for (int i = 0; i + 1 < int(std::size(crest)); ++i) {
        if (crest[i + 1].y() < crest[i].y())
            continue;
        QLinearGradient shade(crest[i].x(), 0, crest[i + 1].x() + 10, 0);
        shade.setColorAt(0, QColor(90, 100, 110, 0));
        shade.setColorAt(1, QColor(90, 100, 110, 70));
        QPainterPath gully;
        gully.addPolygon(
            QPolygonF {crest[i], crest[i + 1], crest[i + 1] + QPointF(14, 200), crest[i] + QPointF(6, 200)});
        p.fillPath(gully, shade);
    }
    for (double y = 130; y < 320; y += canvas.uniform(9, 16)) {
        p.setPen(QPen(QColor(60, 60, 64, 60), 0.7, Qt::DotLine));
        p.drawLine(QPointF(-10, y), QPointF(300, y + canvas.uniform(-6, 6)));
    }
    p.restore();

    // beech woods on the cliff top, spilling over the edge
    QPainterPath woods;
    woods.moveTo(-10, 40);
    woods.cubicTo(60, 34, 130, 46, 200, 70);
    woods.cubicTo(230, 82, 250, 100, 256, 118);
    QPolygonF crestLine {{-10, 98}};
    for (const QPointF &point : crest)
        crestLine << point + QPointF(0, point.y() < 135 ? 8 : 2);
    for (qsizetype i = crestLine.size() - 1; i >= 0; --i)
        if (crestLine.at(i).x() < 256)
            woods.lineTo(crestLine.at(i) + QPointF(0, -4));
    woods.closeSubpath();
    paintFoliage(canvas, woods, QColor(70, 122, 44), 4.5, 2200);

    // shingle beach at the foot and foam along the water's edge
    QPainterPath beach;
    beach.moveTo(-10, 326);
    beach.cubicTo(120, 318, 240, 324, 310, 334);
    beach.cubicTo(260, 350, 120, 352, -10, 348);
    beach.closeSubpath();
    paintRock(canvas, beach, QColor(214, 206, 190), QColor(150, 140, 124), false, 400);
    QPainterPath foam(QPointF(-10, 349));
    foam.cubicTo(120, 353, 260, 351, 320, 334);
    p.setPen(QPen(QColor(255, 255, 255, 190), 1.6));
    p.setBrush(Qt::NoBrush);
    p.drawPath(foam);
    return canvas.finish(4);
}
