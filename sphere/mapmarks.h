// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "sphere/mobiustype.h"
#include "sphere/overlays.h"

#include <QList>
#include <QPolygonF>

// The marks of a map of its own, drawn over each of the three pictures where the maps of
// viewmaps.h put them (as the pins are):
// - its fixed points, a violet square each, named z₁ and z₂ beside it (z₁ first, see MobiusType);
// - its flow lines, the orbits of its flow M^tau (see flowOf): circles about the fixed points
//   where it turns (elliptic), circles through them where it stretches (hyperbolic), spirals
//   from one to the other (loxodromic), circles tangent at the one (parabolic). They start
//   evenly around the fixed points.

// The flow lines in a place's pixels, traced finely, broken where they leave what the place
// shows (the sphere's far half, infinity); shared out between the threads given, if any.
QList<QPolygonF> flowLines(const Mobius &map, const MobiusType &type, const ViewMaps &maps, Place place,
                           TwoThreads *threads = nullptr);

// The lines are drawn as the work says (the picture is the same either way).
void paintFlowLines(QPainter &painter, const QList<QPolygonF> &lines, const ViewMaps &maps, Place place,
                    OverlayLook look = {}, PixelWork work = {});
void paintFixedPoints(QPainter &painter, const MobiusType &type, const ViewMaps &maps, Place place,
                      OverlayLook look = {});
