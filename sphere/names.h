// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPointF>
#include <QRectF>
#include <QSizeF>

#include <optional>
#include <span>
#include <vector>

// Where the names of marked points go in a picture, so that every one can be read: beside its
// point, wholly inside the picture, clear of every mark and of every name placed before it.

// The four corners beside a point, above to the right first (a teacher's way of writing a
// point's name), then, or first where asked, those facing the centre: the sides placeBeside
// tries, as (±1, ±1).
std::vector<QPointF> sidesBeside(QPointF at, QPointF centre, bool inwardFirst);
// The corners on the left first, so that a name clears another's on the same point (which is
// on the right where it fits).
std::vector<QPointF> sidesLeftFirst();

// The corner of a name of the given size put beside the point at, gap away, on the first of the
// sides given where it lies wholly within area. None where it fits nowhere.
std::optional<QPointF> placeOnSide(QPointF at, QSizeF size, double gap, const QRectF &area,
                                   std::span<const QPointF> sides);
// The same on the sides of sidesBeside.
std::optional<QPointF> placeBeside(QPointF at, QSizeF size, double gap, const QRectF &area, QPointF centre,
                                   bool inwardFirst);

// A point's mark and its name, to be placed.
struct MarkedName
{
    QPointF at;                 // where the point shows
    QRectF mark;                // the mark's box around it
    QSizeF size;                // the name's, with its edge
    double gap;                 // from the point to the name's nearest corner
    std::vector<QPointF> sides; // in order of preference (see sidesBeside)
};

// The boxes of the names, in order: each on the first of its sides, at its gap or at twice it,
// where it lies wholly within area and meets no mark and no name placed before it; none where
// it fits nowhere (its mark still shows). No two boxes given meet.
std::vector<std::optional<QRectF>> placeNames(const std::vector<MarkedName> &names, const QRectF &area);
