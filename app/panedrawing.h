// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "sphere/placelayers.h"
#include "sphere/sphereprojector.h"

#include <QImage>

#include <optional>

class QPainter;

class BackgroundDrawing;
class PaintArea;

// Draws and paints a pane as the window and full screen draw and paint theirs: its picture (the
// projection, the plane, the picture, or a typed function's view, which is drawn in the
// background: see backgrounddrawing.h), and, whenever it paints, the state's layers over it,
// drawn at the picture's device pixels and kept while nothing under them changes, and the
// probe's mark over them, in logical pixels.
class PaneDrawing
{
public:
    // Draws the pane's picture of a place into it at a position, its size in logical pixels:
    // at once, or a typed function's view in the background.
    static void show(PaintArea *pane, QPoint at, const ViewState &state, Place place, QSizeF size,
                     SphereProjector &projector, BackgroundDrawing &background);

    // size: the pane's picture in logical pixels (a sphere's square, or a pane of 4:3).
    void paint(QPainter &painter, const QImage &picture, const ViewState &state, Place place, QSizeF size,
               std::optional<PlanePoint> probe, PixelWork work);

    // The picture of a pane of a place and a logical size, at the screen's ratio of device pixels
    // to logical ones (see placePicture).
    static QImage pictureOf(SphereProjector &projector, const ViewState &state, Place place, QSizeF size, qreal ratio);
    // The maps of a pane of a place and a logical size, at a ratio of device pixels.
    static ViewMaps mapsOf(const ViewState &state, Place place, QSizeF size, qreal ratio = 1);

private:
    LayeredPicture m_layers;
};
