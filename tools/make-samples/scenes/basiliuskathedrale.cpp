// SPDX-License-Identifier: GPL-3.0-or-later
// St Basil's Cathedral in Moscow: onion domes in twisted stripes, zigzags and facets on
// towers of red brick, around the tall tented spire.
#include "../architecture.h"
#include "../nature.h"
#include "../scenes.h"

#include <QRadialGradient>

namespace {

// Paints a brick cathedral from back to front, so that nearer shapes hide the edges of those
// behind. The scene function lays down sky and clouds, then the tented spire, the back pair of
// towers, the front four, and last the gallery and square that cover the tower feet. Each tower in
// the ring is a paintDrum shaft followed by a paintDome whose base lies 2 pixels below the drum's
// top. Both helpers work on the canvas's one painter, so a clip or brush set for one shape has to
// be undone before the next.
const QColor brick(168, 58, 40);
const QColor trim(238, 228, 206);

// paintDome tests for Twisted and Zigzag and draws everything else as facets, so a new value needs
// its own branch there.
enum class Pattern { Twisted, Zigzag, Facets };

// base is the y of the dome's foot and height is measured upwards from it: base 142 and height 56
// put the tip at 86 and the top of the cross at 76. first covers the whole dome, and second is
// only the pattern on it.
void paintDome(Canvas &canvas, double x, double base, double width, double height, Pattern pattern, const QColor &first,
               const QColor &second)
{
    QPainter &p = canvas.painter();
    const QPainterPath dome = onionDome(x, base, width, height);
    p.fillPath(dome, first);
    // The saved state covers the brush as well as the clip. paintDrum strokes its window frames
    // with drawPath, which also fills with the current brush, so a pattern brush left behind here
    // would fill the frames of later drums.
    p.save();
    p.setClipPath(dome);
    const QRectF bounds = dome.boundingRect();
    p.setPen(Qt::NoPen);
    p.setBrush(second);
    if (pattern == Pattern::Twisted) {
        // stripes that wind round the dome: bands bent like the dome's sides
        for (double offset = -width * 1.5; offset < width * 1.5; offset += width / 3) {
            // Offsets run from 1.5 widths left of the centre to 1.5 widths right of it. The curves
            // lean to the right as they rise, so stripes that start outside the dome on the left
            // still cross it; the clip cuts off the rest.
            QPainterPath stripe;
            stripe.moveTo(x + offset, base);
            stripe.cubicTo(x + offset + width * 0.5, base - height * 0.35, x + offset * 0.3 + width * 0.6,
                           base - height * 0.75, x, base - height);
            // The way back down ends a sixth of the width to the right of the start. That is half
            // the spacing of a third, so at the foot both colours are equally wide: for width 38,
            // about 6.3 each. Both edges meet at the tip, where the stripe narrows to nothing.
            stripe.cubicTo(x + offset * 0.3 + width * 0.75, base - height * 0.7, x + offset + width * 0.75,
                           base - height * 0.35, x + offset + width / 6, base);
            stripe.closeSubpath();
            p.drawPath(stripe);
        }
    } else if (pattern == Pattern::Zigzag) {
        const double step = height / 7;
        for (double y = bounds.top() + step / 2; y < base; y += step) {
            QPolygonF zigzag;
            for (double xx = bounds.left() - step; xx <= bounds.right() + step; xx += step * 0.8)
                zigzag << QPointF(xx, y + (int((xx - bounds.left()) / (step * 0.8)) % 2 ? step * 0.45 : 0));
            QPainterPath band;
            band.addPolygon(zigzag);
            // strokePath uses only the pen it is given, so neither the NoPen set above nor the
            // brush affects the open zigzag.
            p.strokePath(band, QPen(second, step * 0.4));
        }
    } else {
        // Every second row moves half a step sideways, so its diamonds sit between those above.
        // For width 44 the step is 8.8 and a diamond is about 7 wide and 7 high, which leaves a
        // gap of about 1.8 in which the first colour shows.
        const double step = width / 5;
        for (double y = bounds.top(); y < base; y += step * 0.8)
            for (double xx = bounds.left() + (int((y - bounds.top()) / (step * 0.8)) % 2) * step / 2;
                 xx < bounds.right(); xx += step) {
                QPainterPath facet;
                facet.addPolygon(QPolygonF {{xx, y},
                                            {xx + step * 0.4, y + step * 0.4},
                                            {xx, y + step * 0.8},
                                            {xx - step * 0.4, y + step * 0.4}});
                p.drawPath(facet);
            }
    }
    // round light and shade over the pattern
    QRadialGradient light(QPointF(x - width * 0.25, base - height * 0.55), width * 0.9);
    // The highlight sits left of the centre and fades out at half the radius, and from there the
    // shade deepens. For width 44 the radius is 39.6, so the right edge, 33 away at the
    // highlight's height, gets black at an alpha of about 73.
    light.setColorAt(0, QColor(255, 255, 255, 90));
    light.setColorAt(0.5, QColor(255, 255, 255, 0));
    light.setColorAt(1, QColor(0, 0, 0, 110));
    p.fillPath(dome, light);
    p.restore();
    // golden cross
    p.setPen(QPen(QColor(222, 180, 70), 1.2));
    // The cross stands above the tip, outside the dome's clip, so it can only be drawn after the
    // restore.
    p.drawLine(QPointF(x, base - height), QPointF(x, base - height - 10));
    p.drawLine(QPointF(x - 3, base - height - 7), QPointF(x + 3, base - height - 7));
}

// A round tower under a dome: brick with white arcading and a ring of arched windows.
void paintDrum(Canvas &canvas, double x, double top, double bottom, double width)
{
    QPainter &p = canvas.painter();
    QPainterPath body;
    body.addRect(QRectF(x - width / 2, top, width, bottom - top));
    shadeAcross(p, body, brick.lighter(118), brick.darker(150));
    p.fillRect(QRectF(x - width / 2 - 1, top, width + 2, 2.5), trim);
    // A storey takes 22 pixels: the window down to y + 10, the band at y + 14, then the next
    // window. A drum from 140 to 300 gets seven rows, at 148 to 280.
    for (double y = top + 8; y < bottom - 10; y += 22) {
        p.fillRect(QRectF(x - width / 2, y + 14, width, 1.6), trim);
        for (int i = 0; i < 3; ++i) {
            const double wx = x - width * 0.33 + i * width * 0.33;
            p.fillPath(roundArch(QRectF(wx - 2.4, y, 4.8, 10)), QColor(40, 30, 34));
            p.setPen(QPen(trim, 0.8));
            p.drawPath(roundArch(QRectF(wx - 3.4, y - 1, 6.8, 12)));
        }
    }
}

} // namespace

QImage drawBasiliusKathedrale()
{
    Canvas canvas(65);
    QPainter &p = canvas.painter();
    paintSky(canvas, 332, QColor(40, 100, 190), QColor(190, 212, 236));
    paintClouds(canvas, QRectF(10, 40, 460, 90), 6, 24);

    // the central tent tower
    QPainterPath tent;
    // The tent's foot at 112 is also the top of the central drum, so the two values move together.
    tent.addPolygon(QPolygonF {{222, 112}, {240, 22}, {258, 112}});
    shadeAcross(p, tent, QColor(236, 226, 200), QColor(170, 150, 120));
    p.save();
    p.setClipPath(tent);
    // int(y / 7) goes up by one per row, since the rows are 7 apart, and odd rows shift by 3, half
    // the spacing of 6: y = 30 gives 4 and no shift, y = 37 gives 5 and a shift.
    for (double y = 30; y < 112; y += 7)
        for (double x = 200; x < 280; x += 6)
            p.fillRect(QRectF(x + (int(y / 7) % 2) * 3, y, 2.4, 2.4), QColor(60, 120, 80));
    p.restore();
    paintDrum(canvas, 240, 112, 300, 40);
    // This small dome covers the tent's point at 22. Its tip is at 10 and its cross ends at 0, the
    // upper edge of the picture, so there is no room to raise the spire.
    paintDome(canvas, 240, 24, 12, 14, Pattern::Facets, QColor(220, 180, 70), QColor(180, 140, 40));

    // the ring of chapels, back row first
    paintDrum(canvas, 150, 140, 300, 30);
    paintDrum(canvas, 330, 140, 300, 30);
    paintDome(canvas, 150, 142, 38, 56, Pattern::Twisted, QColor(40, 140, 80), QColor(236, 210, 60));
    paintDome(canvas, 330, 142, 38, 56, Pattern::Zigzag, QColor(30, 90, 170), QColor(240, 240, 240));
    paintDrum(canvas, 90, 196, 320, 34);
    paintDrum(canvas, 196, 180, 320, 34);
    paintDrum(canvas, 286, 180, 320, 34);
    paintDrum(canvas, 392, 196, 320, 34);
    paintDome(canvas, 90, 198, 44, 60, Pattern::Facets, QColor(236, 200, 60), QColor(50, 130, 70));
    paintDome(canvas, 196, 182, 44, 62, Pattern::Twisted, QColor(200, 40, 40), QColor(245, 240, 230));
    paintDome(canvas, 286, 182, 44, 62, Pattern::Twisted, QColor(30, 130, 90), QColor(240, 150, 40));
    paintDome(canvas, 392, 198, 44, 60, Pattern::Zigzag, QColor(200, 60, 40), QColor(60, 150, 80));

    // the gallery at the foot, with arches, and the square in front
    p.fillRect(QRectF(0, 292, 480, 40), brick);
    p.fillRect(QRectF(0, 292, 480, 3), trim);
    for (double x = 4; x < 470; x += 20) {
        p.fillPath(roundArch(QRectF(x, 302, 10, 22)), QColor(50, 30, 30));
        p.setPen(QPen(trim, 1));
        p.drawPath(roundArch(QRectF(x - 1.5, 300, 13, 25)));
    }
    QPainterPath square;
    // The square reaches 362, past the picture's 360, so no strip stays bare at the bottom.
    square.addRect(QRectF(0, 332, 480, 30));
    paintRock(canvas, square, QColor(150, 140, 134), QColor(96, 90, 88), false, 500);
    return canvas.finish(4);
}
