// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "canvas.h"

// Building pieces the sample pictures share.

// An arch filling r: straight sides up to the springing line, closed by a half circle.
QPainterPath roundArch(const QRectF &r);

// An arch filling r with a pointed top: two arcs meeting at the top, as in Islamic and
// Gothic buildings; rise is the height of the pointed part.
QPainterPath pointedArch(const QRectF &r, double rise);

// An onion dome standing on (centreX, baseY): it swells beyond its base, draws in and ends
// in a point at height above the base.
QPainterPath onionDome(double centreX, double baseY, double width, double height);

// Fills shape with light from the left falling off to the right, as on a round or angled body.
void shadeAcross(QPainter &painter, const QPainterPath &shape, const QColor &lit, const QColor &shadow);

// Windows in rows and columns within area, each with a frame, panes and a lit upper corner.
void paintWindows(Canvas &canvas, const QRectF &area, int columns, int rows, const QSizeF &size, const QColor &frame,
                  const QColor &glass);

// A surface of small tiles, in the colours given at random, with thin grout lines.
void paintTiles(Canvas &canvas, const QPainterPath &area, double tile, const QList<QColor> &colours);
