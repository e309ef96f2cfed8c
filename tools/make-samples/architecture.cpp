// SPDX-License-Identifier: GPL-3.0-or-later
#include "architecture.h"

#include <QLinearGradient>

#include <cmath>

// Builds outlines for arches and domes, and paints shaded bodies, windows and tiles. The outline
// functions only return closed paths; the painting functions draw at once through the painter they
// are given or the canvas's own. Windows and tiles take their random variation from the canvas, so
// an added or dropped random call changes what is drawn later. In these coordinates y grows
// downwards, so a top has the smaller y.
QPainterPath roundArch(const QRectF &r)
{
    const double radius = r.width() / 2;
    QPainterPath arch;
    arch.moveTo(r.bottomLeft());
    arch.lineTo(r.left(), r.top() + radius);
    arch.arcTo(QRectF(r.left(), r.top(), r.width(), r.width()), 180, -180);
    arch.lineTo(r.bottomRight());
    arch.closeSubpath();
    return arch;
}

// Two mirrored curves leave the sides vertically at the springing line and meet at the top at an
// angle, since their last control points lie below it. A rise greater than the height of r would
// put the springing line below the base.
QPainterPath pointedArch(const QRectF &r, double rise)
{
    const double spring = r.top() + rise;
    QPainterPath arch;
    arch.moveTo(r.bottomLeft());
    arch.lineTo(r.left(), spring);
    arch.cubicTo(r.left(), spring - rise * 0.55, r.center().x() - r.width() * 0.12, r.top() + rise * 0.15,
                 r.center().x(), r.top());
    arch.cubicTo(r.center().x() + r.width() * 0.12, r.top() + rise * 0.15, r.right(), spring - rise * 0.55, r.right(),
                 spring);
    arch.lineTo(r.bottomRight());
    arch.closeSubpath();
    return arch;
}

QPainterPath onionDome(double centreX, double baseY, double width, double height)
{
    const double half = width / 2;
    // These are control points, which the curve doesn't reach: for a half width of 10 they lie up
    // to 13.6 from the centre, while the dome swells to about 11.7.
    const double bulge = half * 1.18;
    QPainterPath dome;
    dome.moveTo(centreX - half, baseY);
    dome.cubicTo(centreX - bulge * 1.15, baseY - height * 0.30, centreX - bulge, baseY - height * 0.62,
                 centreX - half * 0.35, baseY - height * 0.80);
    dome.quadTo(centreX - half * 0.05, baseY - height * 0.88, centreX, baseY - height);
    dome.quadTo(centreX + half * 0.05, baseY - height * 0.88, centreX + half * 0.35, baseY - height * 0.80);
    dome.cubicTo(centreX + bulge, baseY - height * 0.62, centreX + bulge * 1.15, baseY - height * 0.30, centreX + half,
                 baseY);
    dome.closeSubpath();
    return dome;
}

void shadeAcross(QPainter &painter, const QPainterPath &shape, const QColor &lit, const QColor &shadow)
{
    const QRectF bounds = shape.boundingRect();
    // Both ends have y 0, so the shade depends on x alone. The brightest line lies 30% in, with
    // the left edge slightly darker, which makes the body look round.
    QLinearGradient gradient(bounds.left(), 0, bounds.right(), 0);
    gradient.setColorAt(0, lit.darker(108));
    gradient.setColorAt(0.3, lit);
    gradient.setColorAt(1, shadow);
    painter.fillPath(shape, gradient);
}

void paintWindows(Canvas &canvas, const QRectF &area, int columns, int rows, const QSizeF &size, const QColor &frame,
                  const QColor &glass)
{
    QPainter &p = canvas.painter();
    // The outer windows touch the edges of area: 4 columns of width 10 in a width of 100 start at
    // 0, 30, 60 and 90. A single column or row stays at the left or top, without a division by
    // zero.
    const double dx = columns > 1 ? (area.width() - size.width()) / (columns - 1) : 0;
    const double dy = rows > 1 ? (area.height() - size.height()) / (rows - 1) : 0;
    for (int row = 0; row < rows; ++row)
        for (int column = 0; column < columns; ++column) {
            const QRectF window(area.left() + column * dx, area.top() + row * dy, size.width(), size.height());
            p.fillRect(window.adjusted(-0.6, -0.6, 0.6, 0.6), frame);
            QLinearGradient pane(window.topLeft(), window.bottomRight());
            const QColor tint = canvas.vary(glass, 16);
            pane.setColorAt(0, tint.lighter(150));
            pane.setColorAt(0.45, tint);
            pane.setColorAt(1, tint.darker(140));
            p.fillRect(window.adjusted(0.5, 0.5, -0.5, -0.5), pane);
            p.setPen(QPen(frame, 0.5));
            p.drawLine(QPointF(window.center().x(), window.top()), QPointF(window.center().x(), window.bottom()));
            p.drawLine(QPointF(window.left(), window.top() + window.height() * 0.4),
                       QPointF(window.right(), window.top() + window.height() * 0.4));
        }
}

void paintTiles(Canvas &canvas, const QPainterPath &area, double tile, const QList<QColor> &colours)
{
    QPainter &p = canvas.painter();
    const QRectF bounds = area.boundingRect();
    p.save();
    p.setClipPath(area);
    p.setPen(Qt::NoPen);
    for (double y = bounds.top(); y < bounds.bottom(); y += tile)
        for (double x = bounds.left(); x < bounds.right(); x += tile) {
            // Needs at least one colour in the list, and a tile size above zero for the loops to
            // advance.
            p.setBrush(canvas.vary(colours.at(canvas.integer(0, int(colours.size()) - 1)), 10));
            // The 0.3 left free between neighbours shows what was painted before, which becomes
            // the grout.
            p.drawRect(QRectF(x + 0.15, y + 0.15, tile - 0.3, tile - 0.3));
        }
    p.restore();
}
