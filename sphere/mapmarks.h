// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "sphere/mobiustype.h"
#include "sphere/overlays.h"

#include <QList>
#include <QPolygonF>

#include <vector>

// The marks of a map of its own, drawn over each of the three pictures where the maps of
// viewmaps.h put them (as the pins are):
// - its fixed points, a violet square each, named z₁ and z₂ beside it (z₁ first, see MobiusType);
// - its flow lines, the orbits of its flow M^tau (see flowOf): circles about the fixed points
//   where it turns (elliptic), circles through them where it stretches (hyperbolic), spirals
//   from one to the other (loxodromic), circles tangent at the one (parabolic). They keep a
//   spacing on the shown sphere (see flowOrbits), so that they never bury the picture.

// The flow lines as points w of the shown plane (where the motion is one of the map's flow,
// the orbits as sets are the same in every frame): evenly spaced on the sphere as it is shown,
// begun only 44 pixels of the window's sphere from every other, each ended where it comes
// closer than 20 such pixels to another, or 28 to its own earlier turn, so that they change at
// most about an eighth of the sphere's pixels whatever the map. Points about two pixels apart
// when shown at scale times the window's sphere.
std::vector<std::vector<PlanePoint>> flowOrbits(const Mobius &map, const MobiusType &type, double scale);

// The flow lines in a place's pixels, broken where they leave what the place shows (the
// sphere's far half, infinity).
QList<QPolygonF> flowLines(const Mobius &map, const MobiusType &type, const ViewMaps &maps, Place place);

// The lines are drawn as the work says (the picture is the same either way), as the overlays'
// lines are.
void paintFlowLines(QPainter &painter, const QList<QPolygonF> &lines, const ViewMaps &maps, Place place,
                    OverlayLook look, PixelWork work);
// A fixed point's mark: a violet square (yellow in high contrast) of half-side reach.
void paintFixedPointMark(QPainter &painter, QPointF at, double reach, OverlayLook look);
// The colour of its mark and name.
QColor fixedPointColour(OverlayLook look);
