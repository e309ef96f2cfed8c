// SPDX-License-Identifier: GPL-3.0-or-later
// The Crown Gate of the Dresden Zwinger: the baroque gate pavilion with its copper onion
// roof and golden crown, between the long galleries, above the moat.
#include "../architecture.h"
#include "../nature.h"
#include "../scenes.h"

namespace {

// Draws a baroque gate between two galleries and mirrors it in the water below. paintGallery
// builds a wing from repeated bays and sets paintStatue figures along its rail; the scene function
// calls it for both sides, fills the space between with the gate, its upper storey, roof and
// crown, and ends with the moat. The galleries, the gate and the great arch all stand on the same
// waterline. The reflection takes up what is already painted above that line, so anything that
// should appear in it has to be drawn earlier.
const QColor sandstone(214, 196, 160);
const QColor weathered(120, 110, 96);

// A statue on the balustrade: a small figure, head and body.
void paintStatue(QPainter &p, double x, double base)
{
    // The pen and brush set here stay on the painter afterwards, so code that draws lines after a
    // statue has to set its own pen.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(200, 190, 170));
    p.drawRoundedRect(QRectF(x - 1.8, base - 9, 3.6, 9), 1, 1);
    p.drawEllipse(QPointF(x, base - 10.5), 1.6, 1.6);
    // The dark strip ends flush with the body's right edge at x + 1.8, which puts the light on the
    // left, as on the pilasters.
    p.setBrush(QColor(120, 110, 96));
    p.drawRect(QRectF(x + 0.4, base - 8.5, 1.4, 8));
}

// A one-storey gallery: arched windows between pilasters, balustrade and statues on top.
void paintGallery(Canvas &canvas, double left, double right, double top, double bottom)
{
    QPainter &p = canvas.painter();
    QPainterPath wall;
    wall.addRect(QRectF(left, top, right - left, bottom - top));
    // The number of streaks follows the width, so wide and narrow walls get the same density: 576
    // for a wing 192 wide.
    paintRock(canvas, wall, sandstone, sandstone.darker(125), true, int((right - left) * 3));
    // A bay is 19 wide, with the pilaster at 0 to 3 and the window at 5.5 to 15.5. A wing from -10
    // to 182 holds ten bays, the last starting at 165 with its window frame ending at 181.5, just
    // inside the wall.
    for (double x = left + 4; x + 14 < right; x += 19) {
        p.fillRect(QRectF(x, top + 2, 3, bottom - top - 2), sandstone.lighter(108));
        p.fillRect(QRectF(x + 2.4, top + 2, 0.8, bottom - top - 2), weathered);
        const QRectF arch(x + 5.5, top + 10, 10, bottom - top - 16);
        // The frame is the same arch, one pixel larger at the sides and top but not at the sill.
        // The glass painted over it leaves only that rim.
        p.fillPath(roundArch(arch.adjusted(-1, -1, 1, 0)), sandstone.lighter(112));
        QLinearGradient glass(arch.topLeft(), arch.bottomRight());
        glass.setColorAt(0, QColor(150, 170, 190));
        glass.setColorAt(0.4, QColor(70, 80, 96));
        glass.setColorAt(1, QColor(40, 46, 56));
        p.fillPath(roundArch(arch), glass);
        p.setPen(QPen(QColor(230, 224, 210), 0.5));
        p.drawLine(QPointF(arch.center().x(), arch.top()), QPointF(arch.center().x(), arch.bottom()));
        // The bars begin half a window width below the top, under the curved head. Higher up, a
        // bar over the full width would stick out beyond the arch.
        for (double y = arch.top() + arch.width() / 2; y < arch.bottom(); y += 5)
            p.drawLine(QPointF(arch.left(), y), QPointF(arch.right(), y));
    }
    p.fillRect(QRectF(left, top - 3, right - left, 4), sandstone.lighter(105));
    p.fillRect(QRectF(left, top, right - left, 1), weathered);
    // The balusters reach from top - 9 to the ledge at top - 3, and the rail drawn next covers
    // their upper ends.
    for (double x = left + 2; x < right; x += 3.2) // balusters
        p.fillRect(QRectF(x, top - 9, 1.4, 6), sandstone);
    p.fillRect(QRectF(left, top - 10, right - left, 1.6), sandstone.lighter(110));
    // 38 is two bays, so the statues keep their place above every second window; a change to the
    // bay width has to be made here too.
    for (double x = left + 14; x < right; x += 38)
        paintStatue(p, x, top - 10);
}

} // namespace

QImage drawDresdenZwinger()
{
    Canvas canvas(105);
    QPainter &p = canvas.painter();
    const double water = 270;
    paintSky(canvas, water, QColor(50, 110, 196), QColor(206, 222, 238));
    paintClouds(canvas, QRectF(10, 20, 460, 60), 6, 22);
    paintFoliage(canvas, areaBelow(ridgeLine(canvas, 180, 186, 10), water), QColor(70, 100, 54), 3.5, 1200);

    // The wings run 10 pixels past the picture's edges, so their outer ends are not seen, and
    // their inner ends at 182 and 298 are the sides of the gate.
    paintGallery(canvas, -10, 182, 200, water);
    paintGallery(canvas, 298, 490, 200, water);

    // the gate pavilion: the great arch below, open arcades above
    QPainterPath gate;
    gate.addRect(QRectF(182, 150, 116, water - 150));
    paintRock(canvas, gate, sandstone.lighter(104), sandstone.darker(130), true, 600);
    // The pairs mirror each other about the gate's axis at 240: 186 to 192 matches 288 to 294, and
    // 206 to 212 matches 268 to 274. That leaves 6 pixels on both sides of the great arch.
    for (double x : {186.0, 206.0, 268.0, 288.0}) { // paired columns
        QPainterPath column;
        column.addRect(QRectF(x, 162, 6, water - 166));
        shadeAcross(p, column, sandstone.lighter(115), weathered);
    }
    p.fillPath(roundArch(QRectF(218, 190, 44, water - 190)), QColor(40, 36, 34));
    p.fillRect(QRectF(180, 154, 120, 6), sandstone.lighter(110));
    p.fillRect(QRectF(180, 159, 120, 1.2), weathered);
    QPainterPath upper;
    // The upper storey runs down to 156, over the cornice that starts at 154, so no sky shows
    // between the two.
    upper.addRect(QRectF(196, 104, 88, 52));
    paintRock(canvas, upper, sandstone.lighter(104), sandstone.darker(130), true, 300);
    for (int i = 0; i < 3; ++i)
        p.fillPath(roundArch(QRectF(206 + i * 24, 114, 14, 38)), QColor(60, 62, 70));
    p.fillRect(QRectF(192, 100, 96, 6), sandstone.lighter(110));
    for (double x : {196.0, 280.0})
        paintStatue(p, x + 2, 100);

    // the onion roof in green copper and the crown above it
    const QPainterPath roof = onionDome(240, 101, 80, 58);
    shadeAcross(p, roof, QColor(110, 170, 140), QColor(40, 90, 70));
    p.save();
    p.setClipPath(roof);
    p.setPen(QPen(QColor(30, 70, 56, 120), 0.6));
    // The ribs fan out from a point above the roof's tip, and the clip removes what falls outside
    // the roof's outline.
    for (double x = 196; x < 290; x += 6)
        p.drawLine(QPointF(240, 40), QPointF(x, 101));
    p.restore();
    QPainterPath crown;
    crown.addPolygon(
        QPolygonF {{226, 50}, {222, 34}, {230, 42}, {234, 28}, {240, 38}, {246, 28}, {250, 42}, {258, 34}, {254, 50}});
    crown.closeSubpath();
    // The gradient runs only across, over the crown's width from 222 to 258, in picture
    // coordinates. The ball painted with it at x = 240 therefore takes the middle gold, as (240 -
    // 222) / 36 = 0.5.
    QLinearGradient gold(222, 0, 258, 0);
    gold.setColorAt(0, QColor(255, 236, 150));
    gold.setColorAt(0.5, QColor(224, 176, 60));
    gold.setColorAt(1, QColor(150, 100, 20));
    p.fillPath(crown, gold);
    p.setPen(Qt::NoPen);
    p.setBrush(gold);
    p.drawEllipse(QPointF(240, 24), 4, 4);
    p.setBrush(QColor(210, 40, 40));
    p.drawEllipse(QPointF(240, 45), 2, 2);

    // the moat
    paintWater(canvas, QRectF(0, water, 480, 360 - water), QColor(90, 120, 100), QColor(40, 70, 60));
    // The water comes first because the reflection lets its colour show through, here with a share
    // of 0.4.
    reflect(canvas, water, 360 - water, 0.4);
    return canvas.finish(4);
}
