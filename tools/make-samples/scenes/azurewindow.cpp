// SPDX-License-Identifier: GPL-3.0-or-later
// The Azure Window on Gozo: a natural arch of yellow limestone standing in deep blue sea.
#include "../nature.h"
#include "../scenes.h"

QImage drawAzureWindow()
{
    Canvas canvas(75);
    QPainter &p = canvas.painter();
    const double horizon = 196;

    paintSky(canvas, horizon, QColor(30, 90, 180), QColor(190, 214, 236));
    paintClouds(canvas, QRectF(20, 40, 200, 50), 3, 16);
    paintWater(canvas, QRectF(0, horizon, 480, 360 - horizon), QColor(28, 70, 140), QColor(8, 40, 110));

    // the arch: a heavy slab on a slim outer leg and the headland
    QPainterPath rock;
    rock.moveTo(138, 268);
    rock.cubicTo(146, 220, 140, 170, 146, 124);
    rock.cubicTo(150, 96, 176, 78, 214, 74);
    rock.cubicTo(290, 66, 380, 70, 430, 92);
    rock.cubicTo(470, 110, 490, 150, 490, 200);
    rock.lineTo(490, 278);
    rock.lineTo(332, 276);
    rock.cubicTo(336, 230, 330, 186, 300, 168);
    rock.cubicTo(270, 152, 236, 156, 218, 172);
    rock.cubicTo(198, 192, 196, 236, 200, 270);
    rock.closeSubpath();
    paintRock(canvas, rock, QColor(226, 190, 126), QColor(132, 98, 58), false, 1400);
    p.save();
    p.setClipPath(rock);
    // strata across the whole rock, and the shadowed inner face of the opening
    for (double y = 70; y < 280; y += canvas.uniform(4, 11)) {
        p.setPen(QPen(QColor(90, 60, 30, 60), canvas.uniform(0.4, 1.4)));
        p.drawLine(QPointF(130, y), QPointF(490, y + canvas.uniform(-3, 3)));
    }
    QRadialGradient inner(QPointF(266, 210), 90);
    inner.setColorAt(0, QColor(40, 26, 10, 120));
    inner.setColorAt(1, QColor(40, 26, 10, 0));
    p.fillRect(QRectF(180, 140, 180, 140), inner);
    p.restore();

    // white water where the sea meets the rock
    for (int i = 0; i < 260; ++i) {
        const double x = canvas.integer(0, 2) == 0 ? canvas.uniform(130, 206) : canvas.uniform(326, 490);
        const double y = canvas.uniform(266, 282);
        p.setPen(QPen(QColor(255, 255, 255, canvas.integer(60, 160)), canvas.uniform(0.6, 2)));
        p.drawLine(QPointF(x, y), QPointF(x + canvas.uniform(2, 8), y + canvas.uniform(-1, 1)));
    }

    // the flat rock shelf in front, with a pool
    QPainterPath shelf;
    shelf.moveTo(-10, 300);
    shelf.cubicTo(80, 290, 200, 306, 300, 332);
    shelf.cubicTo(340, 342, 380, 360, 390, 370);
    shelf.lineTo(-10, 370);
    shelf.closeSubpath();
    paintRock(canvas, shelf, QColor(210, 190, 150), QColor(120, 104, 80), false, 900);
    QPainterPath pool;
    pool.addEllipse(QPointF(120, 334), 40, 7);
    p.fillPath(pool, QColor(60, 120, 150, 200));
    return canvas.finish(4);
}
