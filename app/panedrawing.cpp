// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/panedrawing.h"

#include "app/backgrounddrawing.h"
#include "app/paintarea.h"
#include "sphere/probe.h"
#include "sphere/viewdrawing.h"

#include <QPainter>

// Chooses how a pane's picture comes about and paints it with what lies over it. show() hands a
// typed function's view to the background drawing, except in the picture pane, and otherwise
// computes the picture at once; paint() then lays the layers and the probe's mark over a finished
// picture.
void PaneDrawing::show(PaintArea *pane, QPoint at, const ViewState &state, Place place, QSizeF size,
                       SphereProjector &projector, BackgroundDrawing &background)
{
    if (state.showsFunction() && place != Place::PicturePane) {
        background.draw(pane, at, state, place, size);
        return;
    }
    background.cancel(pane);
    pane->drawImage(pictureOf(projector, state, place, size, pane->devicePixelRatioF()), at);
}

QImage PaneDrawing::pictureOf(SphereProjector &projector, const ViewState &state, Place place, QSizeF size, qreal ratio)
{
    // Only the width is passed on, in device pixels: 480 logical pixels at a ratio of 1.5 give
    // 720.
    return placePicture(projector, state, place, qRound(size.width() * ratio), ratio);
}

ViewMaps PaneDrawing::mapsOf(const ViewState &state, Place place, QSizeF size, qreal ratio)
{
    return place == Place::Sphere ? state.maps(size.width() * ratio) : state.maps(sphereImageSize, size * ratio);
}

void PaneDrawing::paint(QPainter &painter, const QImage &picture, const ViewState &state, Place place, QSizeF size,
                        std::optional<PlanePoint> probe, PixelWork work)
{
    painter.drawImage(0, 0, m_layers.of(picture, state, mapsOf(state, place, size, picture.devicePixelRatio()), place, work));
    // These maps use the default ratio of 1, unlike those of the layers above: for a sphere 480
    // wide at a ratio of 2, the layers are mapped at 960 and the mark at 480.
    if (probe)
        paintProbe(painter, *probe, mapsOf(state, place, size), place, state.look);
}
