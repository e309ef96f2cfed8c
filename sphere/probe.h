// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "sphere/overlays.h"

#include <QList>
#include <QColor>
#include <QSize>

#include <optional>

// The probe that links the pictures point by point: the point under the mouse, and the points a
// user pinned (P1, P2, ...), each marked in every picture where the maps of viewmaps.h put it.
// The points are the picture's own z, so that they follow the picture as it slides and the
// sphere as it moves. A point a picture cannot show where it is (on the sphere's far half,
// beyond a pane) is marked as such: a dashed mark where it would be seen through the sphere, or
// at the pane's edge nearest to it.

inline constexpr int maxPins = 5;
// Pins a point; beyond maxPins the oldest goes.
void addPin(QList<PlanePoint> &pins, PlanePoint z);

// Where a point is marked in a place: where it shows, or, hidden (drawn dashed), at the pane's
// edge nearest to it, or on the sphere where its far half lies behind the near one; none at
// infinity in a pane.
struct PointMark
{
    QPointF at;
    bool hidden;
};
std::optional<PointMark> pointMark(const ViewMaps &maps, Place place, PlanePoint z);

// The point under the mouse: a red ring with a cross.
void paintProbe(QPainter &painter, PlanePoint pointed, const ViewMaps &maps, Place place, OverlayLook look = {});
// A pin's mark: an orange diamond (reach from its point to each corner), dashed where hidden.
void paintPinMark(QPainter &painter, const PointMark &mark, double reach, OverlayLook look);
// The colour of the pins' names.
inline const QColor pinColour(255, 140, 0);

// What is known of a picture point z under a motion: its image w = M(z), the moved sphere's
// point that shows it, sigma^-1(w), and the picture's own pixel (column, row) under it, for a
// picture of pictureSize in the frame given; no pixel beyond the picture.
struct ProbeReading
{
    PlanePoint z;
    PlanePoint w;
    SpherePoint spherePoint;
    std::optional<QPoint> pixel;
};
ProbeReading readingOf(PlanePoint z, const ViewMaps &maps, QSize pictureSize);

// The picture's own pixel that the picture point z shows: its working pixel, then the pixel under
// that working pixel's centre, as the stretch takes it. None beyond the picture.
std::optional<QPoint> picturePixelOf(PlanePoint z, QSize pictureSize, const PictureFrame &frame = {});
