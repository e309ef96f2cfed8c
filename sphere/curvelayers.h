// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "sphere/curves.h"
#include "sphere/viewstate.h"

#include <QImage>
#include <QList>
#include <QPolygonF>
#include <QString>

#include <optional>
#include <vector>

// The drawn curves of a view (see curves.h) in each place, where the view puts them. Each is a
// curve of z, which the places show as they show the picture's points:
// - the picture pane at z, the sphere moved and the plane after the motion at M(z) (see
//   viewmaps.h), so that a curve lies over the same part of the picture in every place;
// - where a function f shows, the sphere and the plane show its domain (see functionview.h):
//   the curve lies there at z, and its image f(γ) on the picture pane, whose points are the
//   values f takes (in the pull-back, the colours the domain shows are the picture's at f(z)).
//   A closed curve then tells how often f(γ) winds round 0.

// A curve in a place: its polylines, in the place's pixels, broken where it does not show.
struct PlacedCurve
{
    int number; // γ_number, from 1
    QList<QPolygonF> lines;
    bool isImage; // the image under f shows here, not the curve itself
    std::optional<Winding> winding; // where the curve itself shows under a function
};
// (Traced on the two threads given, every other curve on each.)
std::vector<PlacedCurve> placedCurves(const ViewState &state, const ViewMaps &maps, Place place,
                                      TwoThreads *threads = nullptr);

// The name of a curve in a place: "γ₁", its image "M(γ₁)" in the plane after the motion or
// "f(γ₁)" on the picture pane under a function; and where it winds, with the number ("γ₁:
// Umlaufzahl 2") or the zero or pole it passes through (in the program's language).
QString curveName(const PlacedCurve &curve, Place place, bool functionShown);

// Fills the regions among the curves translucently, over a picture of the place (in its own
// pixels, QImage::Format_RGB32 or Format_ARGB32_Premultiplied): every pixel whose point lies in
// the region; the image of a region under a function, the points its edge's image winds round.
void fillRegions(QImage &picture, const ViewState &state, const std::vector<PlacedCurve> &curves, const ViewMaps &maps,
                 Place place);

// The colours the curves are drawn in (light, on a dark edge, as the overlays' lines).
QRgb curveColour(OverlayLook look);
