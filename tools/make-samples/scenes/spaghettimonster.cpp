// SPDX-License-Identifier: GPL-3.0-or-later
// The Flying Spaghetti Monster: a tangle of noodles with two meatballs and two eyes on
// stalks, floating in the sky.
#include "../nature.h"
#include "../scenes.h"

#include <QRadialGradient>

#include <cmath>

namespace {

// Builds the figure purely by painting order: hanging strands first, a heap of short loops over
// their upper ends, then the eye stalks, the eyes and the meatballs. Strands, loops and stalks all
// go through paintNoodle and share these two colours. The helpers leave their pen and brush set on
// the common painter, so each one sets both before it draws.
const QColor noodle(242, 214, 132);
const QColor noodleEdge(176, 136, 60);

// One noodle along path: a darker edge under a lighter body and a glint.
void paintNoodle(QPainter &p, const QPainterPath &path, double thickness)
{
    // Without this, a brush left over from an earlier shape would fill the area enclosed by the
    // curve.
    p.setBrush(Qt::NoBrush);
    // The edge is 1.1 wider than the body, so 0.55 of it stays visible on either side once the
    // body is drawn on top.
    p.setPen(QPen(noodleEdge, thickness + 1.1, Qt::SolidLine, Qt::RoundCap));
    p.drawPath(path);
    p.setPen(QPen(noodle, thickness, Qt::SolidLine, Qt::RoundCap));
    p.drawPath(path);
    // The glint is shifted up and to the left, matching the light on the meatballs and eyes; for a
    // thickness of 3.2 it is 0.96 wide and moved by 0.64.
    p.setPen(QPen(QColor(255, 248, 220, 160), thickness * 0.3, Qt::SolidLine, Qt::RoundCap));
    p.drawPath(path.translated(-thickness * 0.2, -thickness * 0.2));
}

void paintMeatball(Canvas &canvas, const QPointF &centre, double radius)
{
    QPainter &p = canvas.painter();
    // The bright centre sits up and to the left. The opposite rim is about 1.53 radii away from
    // it, beyond the gradient's 1.3, and so takes the darkest colour.
    QRadialGradient shade(centre + QPointF(-radius * 0.35, -radius * 0.4), radius * 1.3);
    shade.setColorAt(0, QColor(170, 96, 60));
    shade.setColorAt(0.6, QColor(110, 56, 32));
    shade.setColorAt(1, QColor(50, 24, 14));
    p.setPen(Qt::NoPen);
    p.setBrush(shade);
    p.drawEllipse(centre, radius, radius);
    for (int i = 0; i < 260; ++i) { // the crumbly surface
        // The square root spreads the crumbs evenly over the disc instead of crowding them in the
        // middle. The limit of 0.92 keeps their centres within about 0.96 of the radius.
        const double angle = canvas.uniform(0, 6.283), distance = radius * std::sqrt(canvas.uniform(0, 0.92));
        const QPointF at = centre + QPointF(std::cos(angle), std::sin(angle)) * distance;
        p.setBrush(canvas.integer(0, 1) ? QColor(60, 30, 16, 120) : QColor(200, 130, 90, 90));
        p.drawEllipse(at, canvas.uniform(0.6, 2.2), canvas.uniform(0.6, 1.8));
    }
}

void paintEye(Canvas &canvas, const QPointF &centre, double radius, const QPointF &look)
{
    QPainter &p = canvas.painter();
    QRadialGradient white(centre + QPointF(-radius * 0.3, -radius * 0.3), radius * 1.4);
    white.setColorAt(0, Qt::white);
    white.setColorAt(1, QColor(190, 190, 200));
    p.setPen(QPen(QColor(90, 80, 70), 0.8));
    p.setBrush(white);
    p.drawEllipse(centre, radius, radius);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(30, 24, 20));
    // look gives the direction of the gaze and should be no longer than 1: the pupil then reaches
    // at most 0.35 + 0.45 = 0.8 of the radius and stays inside the eye. For radius 15 and (0.6,
    // 0.5) it moves 3.15 right and about 2.6 down.
    p.drawEllipse(centre + look * radius * 0.35, radius * 0.45, radius * 0.45);
    p.setBrush(Qt::white);
    p.drawEllipse(centre + look * radius * 0.35 + QPointF(-radius * 0.15, -radius * 0.18), radius * 0.12,
                  radius * 0.12);
}

} // namespace

QImage drawSpaghettimonster()
{
    Canvas canvas(7);
    QPainter &p = canvas.painter();
    paintSky(canvas, 360, QColor(60, 120, 200), QColor(210, 226, 240));
    paintClouds(canvas, QRectF(0, 250, 480, 100), 7, 30);
    paintClouds(canvas, QRectF(0, 20, 120, 60), 2, 18);

    const QPointF body(240, 200);
    // dangling noodle appendages first, the knotted body over them
    for (int i = 0; i < 14; ++i) {
        // The angles run from 0.2 to about pi - 0.2, where the sine is positive; with y pointing
        // down, all strands start on the lower side of the body.
        const double angle = 0.2 + i * (3.14159 - 0.4) / 13;
        const QPointF start = body + QPointF(std::cos(angle) * 60, std::sin(angle) * 20);
        const double reach = canvas.uniform(80, 150);
        QPainterPath strand(start);
        strand.cubicTo(start + QPointF(canvas.uniform(-50, 50), reach * 0.4),
                       start + QPointF(canvas.uniform(-70, 70), reach * 0.7),
                       start + QPointF(std::cos(angle) * 80 + canvas.uniform(-30, 30), reach));
        paintNoodle(p, strand, 3.2);
    }
    for (int i = 0; i < 260; ++i) {
        // points inside an ellipse around the body, denser towards its middle
        const auto near = [&](double spread) {
            const double angle = canvas.uniform(0, 6.283), distance = spread * canvas.uniform(0, 1);
            return body + QPointF(std::cos(angle) * distance, std::sin(angle) * distance * 0.5);
        };
        // The ends lie within 80 by 40 of the body's centre, while the control points may go out
        // to 110 by 55, so loops can bulge past their ends but not beyond that larger ellipse.
        QPainterPath loop(near(80));
        loop.cubicTo(near(110), near(110), near(80));
        paintNoodle(p, loop, 3.0);
    }

    // the eyes on their stalks, then the meatballs
    const QPointF leftEye(196, 62), rightEye(286, 52);
    for (const QPointF &eye : {leftEye, rightEye}) {
        // The stalk leaves the body on the side of its eye, for the left one at x 240 - 13.2 =
        // 226.8, and ends at the eye's centre, where the eye painted later covers the tip.
        QPainterPath stalk(body + QPointF((eye.x() - 240) * 0.3, -20));
        stalk.cubicTo(body + QPointF((eye.x() - 240) * 0.2, -80), eye + QPointF((240 - eye.x()) * 0.4, 40), eye);
        paintNoodle(p, stalk, 3.6);
    }
    paintEye(canvas, leftEye, 15, QPointF(0.6, 0.5));
    paintEye(canvas, rightEye, 16, QPointF(-0.5, 0.6));
    paintMeatball(canvas, QPointF(196, 186), 30);
    paintMeatball(canvas, QPointF(290, 180), 33);
    return canvas.finish(4);
}
