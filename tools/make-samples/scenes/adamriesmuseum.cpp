// SPDX-License-Identifier: GPL-3.0-or-later
// The Adam-Ries-Haus in Annaberg-Buchholz: an old town house with rows of windows under a
// steep roof with dormers, on a cobbled street between its neighbours.
#include "../architecture.h"
#include "../nature.h"
#include "../scenes.h"

namespace {

// A gabled town house front with windows in rows, a steep roof, and dormers in it.
void paintHouse(Canvas &canvas, const QRectF &front, const QColor &plaster, int columns, int storeys, double roofHeight,
                int dormers)
{
    QPainter &p = canvas.painter();
    QPainterPath facade;
    facade.addRect(front);
    paintRock(canvas, facade, plaster.lighter(106), plaster.darker(112), false, int(front.width() * 2));
    p.fillRect(QRectF(front.left(), front.bottom() - 22, front.width(), 22), plaster.darker(125)); // base course
    for (int s = 1; s < storeys; ++s)
        p.fillRect(QRectF(front.left(), front.top() + s * (front.height() - 22) / storeys - 2, front.width(), 2),
                   plaster.darker(118));
    paintWindows(canvas, QRectF(front.left() + 12, front.top() + 10, front.width() - 24, front.height() - 62), columns,
                 storeys, QSizeF(std::min(13.0, front.width() / columns * 0.45), 20), QColor(245, 244, 240),
                 QColor(60, 80, 100));

    QPainterPath roof;
    roof.addPolygon(QPolygonF {{front.left() - 6, front.top()},
                               {front.left() + 26, front.top() - roofHeight},
                               {front.right() - 26, front.top() - roofHeight},
                               {front.right() + 6, front.top()}});
    roof.closeSubpath();
    paintTiles(canvas, roof, 2.2, {QColor(150, 60, 40), QColor(170, 74, 50), QColor(130, 50, 36)});
    p.fillRect(QRectF(front.left() - 6, front.top() - 2, front.width() + 12, 3), QColor(90, 50, 40));
    const double slot = (front.width() - 60) / std::max(1, dormers);
    for (int d = 0; d < dormers; ++d) {
        const double x = front.left() + 30 + slot * (d + 0.5);
        const double y = front.top() - roofHeight * 0.55;
        p.fillRect(QRectF(x - 8, y, 16, 14), plaster.lighter(104));
        paintWindows(canvas, QRectF(x - 4.5, y + 3, 9, 10), 1, 1, QSizeF(9, 10), QColor(245, 244, 240),
                     QColor(60, 80, 100));
        QPainterPath cap;
        cap.addPolygon(QPolygonF {{x - 10, y + 1}, {x, y - 8}, {x + 10, y + 1}});
        p.fillPath(cap, QColor(120, 50, 36));
    }
}

} // namespace

QImage drawAdamRiesMuseum()
{
    Canvas canvas(93);
    QPainter &p = canvas.painter();
    const double street = 318;
    paintSky(canvas, street, QColor(70, 130, 200), QColor(214, 226, 238));
    paintClouds(canvas, QRectF(20, 14, 440, 30), 4, 14);

    // neighbours on both sides, and the Adam-Ries-Haus in the middle
    paintHouse(canvas, QRectF(-40, 150, 130, street - 150), QColor(214, 160, 150), 3, 3, 70, 1);
    paintHouse(canvas, QRectF(392, 140, 130, street - 140), QColor(170, 190, 200), 3, 3, 80, 1);
    paintHouse(canvas, QRectF(104, 124, 276, street - 124), QColor(236, 204, 120), 8, 3, 96, 3);
    // the arched doorway with its stone frame
    p.fillPath(roundArch(QRectF(226, street - 50, 32, 50)), QColor(190, 176, 150));
    p.fillPath(roundArch(QRectF(230, street - 46, 24, 46)), QColor(90, 60, 40));
    p.setPen(QPen(QColor(60, 40, 26), 0.6));
    for (double x = 233; x < 254; x += 4)
        p.drawLine(QPointF(x, street - 40), QPointF(x, street));

    // cobbles in rows that widen towards us
    p.fillRect(QRectF(0, street, 480, 360 - street), QColor(120, 114, 108));
    p.setPen(Qt::NoPen);
    for (double y = street, size = 2.5; y < 362; y += size * 0.8, size *= 1.08)
        for (double x = -size + canvas.uniform(0, size); x < 480; x += size * 1.1) {
            p.setBrush(canvas.vary(QColor(150, 144, 136), 22));
            p.drawRoundedRect(QRectF(x, y, size, size * 0.7), size * 0.3, size * 0.3);
        }
    return canvas.finish(5);
}
