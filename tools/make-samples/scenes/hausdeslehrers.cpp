// SPDX-License-Identifier: GPL-3.0-or-later
// The Haus des Lehrers in Berlin: a tall block of glass and white bands, wrapped above its
// base in a long, colourful mosaic frieze.
#include "../architecture.h"
#include "../nature.h"
#include "../scenes.h"

namespace {

// The frieze: a mosaic of small tiles in which broad figures of colour follow one another.
void paintFrieze(Canvas &canvas, const QRectF &band, double tile, double shade)
{
    QPainter &p = canvas.painter();
    const QList<QColor> palette {QColor(200, 50, 40),  QColor(236, 190, 40),  QColor(40, 90, 170), QColor(60, 140, 80),
                                 QColor(230, 120, 40), QColor(240, 236, 220), QColor(120, 60, 120)};
    // figures: overlapping rounded shapes of one colour each, drawn into a small map first
    QImage figures(int(band.width() / tile) + 1, int(band.height() / tile) + 1, QImage::Format_RGB32);
    figures.fill(QColor(216, 200, 170));
    QPainter sketch(&figures);
    sketch.setPen(Qt::NoPen);
    for (int i = 0; i < figures.width() * 2; ++i) {
        sketch.setBrush(palette.at(canvas.integer(0, int(palette.size()) - 1)));
        const QPointF at(canvas.uniform(0, figures.width()), canvas.uniform(0, figures.height()));
        if (canvas.integer(0, 1))
            sketch.drawEllipse(at, canvas.uniform(2, 6), canvas.uniform(3, 9));
        else
            sketch.drawRect(QRectF(at, QSizeF(canvas.uniform(2, 5), canvas.uniform(4, 14))));
    }
    sketch.end();
    for (int y = 0; y < figures.height(); ++y)
        for (int x = 0; x < figures.width(); ++x) {
            const QColor colour = canvas.vary(QColor(figures.pixel(x, y)), 14).darker(int(100 + shade));
            p.fillRect(QRectF(band.left() + x * tile + 0.1, band.top() + y * tile + 0.1, tile - 0.2, tile - 0.2),
                       colour);
        }
}

} // namespace

QImage drawHausDesLehrers()
{
    Canvas canvas(100);
    QPainter &p = canvas.painter();
    const double ground = 300;
    paintSky(canvas, ground, QColor(40, 100, 190), QColor(200, 218, 236));
    paintClouds(canvas, QRectF(10, 20, 140, 80), 3, 20);
    paintClouds(canvas, QRectF(380, 40, 100, 60), 2, 18);

    // the front and the side of the block, twelve storeys of glass between white bands
    const double front = 150, side = 330, edge = 384, top = 28;
    QLinearGradient glass(0, top, 0, ground);
    glass.setColorAt(0, QColor(120, 160, 200));
    glass.setColorAt(1, QColor(60, 90, 120));
    p.fillRect(QRectF(front, top, side - front, ground - top), glass);
    QPainterPath sideFace;
    sideFace.addPolygon(QPolygonF {{side, top}, {edge, top + 10}, {edge, ground}, {side, ground}});
    p.fillPath(sideFace, QColor(60, 80, 104));
    const int storeys = 12;
    const double storey = (ground - 84 - top) / storeys;
    for (int s = 0; s <= storeys; ++s) {
        const double y = top + s * storey;
        p.fillRect(QRectF(front, y, side - front, 3), QColor(236, 238, 240));
        QPainterPath band;
        band.addPolygon(QPolygonF {{side, y},
                                   {edge, y + 10 * (1 - (y - top) / (ground - top))},
                                   {edge, y + 2.4 + 10 * (1 - (y - top) / (ground - top))},
                                   {side, y + 2.6}});
        p.fillPath(band, QColor(180, 184, 190));
        if (s < storeys)
            for (double x = front; x < side; x += 7.5) { // mullions and reflections in the panes
                p.fillRect(QRectF(x, y + 3, 0.9, storey - 3), QColor(220, 226, 232));
                p.fillRect(QRectF(x + 1, y + 3, 6.4, storey - 3), QColor(255, 255, 255, canvas.integer(0, 50)));
            }
    }
    // the frieze around the third and fourth storeys, and the glazed ground floor
    paintFrieze(canvas, QRectF(front, ground - 84, side - front, 46), 1.6, 0);
    p.save();
    QTransform slant;
    slant.translate(side, ground - 84);
    slant.shear(0, 0.04);
    slant.scale((edge - side) / (side - front), 1);
    p.setTransform(slant, true);
    paintFrieze(canvas, QRectF(0, 0, side - front, 46), 1.6, 40);
    p.restore();
    p.fillRect(QRectF(front, ground - 38, edge - front, 38), QColor(40, 50, 60));
    paintWindows(canvas, QRectF(front + 4, ground - 34, edge - front - 8, 30), 16, 1, QSizeF(11, 30),
                 QColor(200, 204, 210), QColor(90, 110, 130));

    // a low pavilion on the left, trees, and the square
    p.fillRect(QRectF(20, 250, 110, 50), QColor(226, 228, 230));
    paintWindows(canvas, QRectF(26, 258, 98, 36), 8, 1, QSizeF(10, 36), QColor(210, 214, 220), QColor(70, 100, 130));
    QPainterPath trees;
    trees.addEllipse(QPointF(20, 270), 26, 34);
    trees.addEllipse(QPointF(430, 262), 40, 44);
    paintFoliage(canvas, trees, QColor(70, 110, 50), 3.5, 700);
    QPainterPath square;
    square.addRect(QRectF(0, ground, 480, 60));
    paintRock(canvas, square, QColor(190, 186, 180), QColor(120, 118, 114), false, 500);
    p.setPen(QPen(QColor(90, 90, 90, 120), 0.5));
    for (double y = ground + 3, gap = 3; y < 360; y += gap, gap *= 1.3)
        p.drawLine(QPointF(0, y), QPointF(480, y));
    return canvas.finish(4);
}
