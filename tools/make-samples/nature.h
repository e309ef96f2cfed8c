// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "canvas.h"

// Landscape pieces the sample pictures share.

// Sky from the zenith colour at the top to haze at the horizon, with the sun's glow at sun.
void paintSky(Canvas &canvas, double horizon, const QColor &zenith, const QColor &haze);

// Soft heaped clouds, lit from above, inside band.
void paintClouds(Canvas &canvas, const QRectF &band, int count, double size);

// A ridge line across the picture (x from -10 to 490) by midpoint displacement: the outline of
// hills, mountains and cliff tops. roughness is the first displacement in pixels.
QPolygonF ridgeLine(Canvas &canvas, double leftY, double rightY, double roughness, double persistence = 0.55);

// The area between a ridge line and the horizontal line at bottom.
QPainterPath areaBelow(const QPolygonF &ridge, double bottom);

// A mountain range in aerial perspective: hazy at its top, darker and streaked below.
void paintMountains(Canvas &canvas, const QPolygonF &ridge, double bottom, const QColor &top, const QColor &foot);

// Open water with ripples that grow and spread towards the viewer.
void paintWater(Canvas &canvas, const QRectF &area, const QColor &far, const QColor &near);

// Mirrors what lies above the waterline into the water below it, with a wavering that grows
// towards the viewer; mix is how much of the water's own colour shows through.
void reflect(Canvas &canvas, double waterline, double depth, double mix);

// Woods or bushes: many overlapping round crowns in varied shades of base inside area.
void paintFoliage(Canvas &canvas, const QPainterPath &area, const QColor &base, double crownSize, int count);

// Rock: a shaded fill with streaks along its grain (vertical cracks or horizontal strata).
void paintRock(Canvas &canvas, const QPainterPath &area, const QColor &light, const QColor &dark, bool vertical,
               int streaks);

// Grass or meadow: a gradient with many short blades.
void paintGrass(Canvas &canvas, const QRectF &area, const QColor &far, const QColor &near);
