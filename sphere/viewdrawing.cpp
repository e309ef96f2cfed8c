// SPDX-License-Identifier: GPL-3.0-or-later
#include "sphere/viewdrawing.h"

#include "raster/stretch.h"
#include "sphere/movedview.h"
#include "sphere/placelayers.h"

#include <QPainter>

#include <algorithm>

namespace {

// Draws the views of a ViewState at a chosen size. drawnPanes asks drawnView for each pane,
// drawnView takes the picture from placePicture and puts the layers over it, and placePicture
// first brings the projector in line with the state through setUpProjector. The projector is
// passed along and changed by these calls, so it is left holding the last state drawn.
QSize paneSizeOf(int size)
{
    // The integer division rounds down: 480 gives 360, but 1 gives 0, which max lifts to 1 so that
    // the pane has a row.
    return QSize(size, std::max(1, size * 3 / 4));
}

} // namespace

void setUpProjector(SphereProjector &projector, const ViewState &state)
{
    // Copies of a QImage share their cacheKey and a modified one gets a new key, so an unchanged
    // picture is recognised without comparing pixels.
    if (projector.picture().cacheKey() != state.picture.cacheKey())
        projector.setPicture(state.picture);
    projector.setKeepAspect(state.keepAspect);
    projector.setShift(state.motion.h, state.motion.v);
    projector.setSlide(state.motion.ownSlide);
    projector.setRotation(state.motion.rotation);
    projector.setZoom(state.motion.zoom);
}

QRect picturePaneRect(QSize pictureSize, bool keepAspect, QSize size)
{
    const PictureFrame frame = PictureFrame::of(pictureSize, keepAspect);
    if (!frame.keepsAspect)
        return QRect(QPoint(0, 0), size);
    // The smaller scale makes the picture fit both ways. With x0 = 2 and y0 = 1 in 480 x 360 it is
    // min(120, 180) = 120, so the picture takes 480 x 240 at (0, 60).
    const double scale = std::min(size.width() / 2.0 / frame.x0(), size.height() / 2.0 / frame.y0());
    // A very thin picture would round to 0 pixels, hence the lower bound of 1. clamp needs its
    // bounds in order, so size must be at least 1 x 1.
    const QSize inside(std::clamp(qRound(2 * scale * frame.x0()), 1, size.width()),
                       std::clamp(qRound(2 * scale * frame.y0()), 1, size.height()));
    return QRect(QPoint((size.width() - inside.width()) / 2, (size.height() - inside.height()) / 2), inside);
}

QImage picturePaneImage(const QImage &picture, bool keepAspect, QSize size, InstructionSet set)
{
    if (picture.isNull())
        return {};
    if (!keepAspect)
        return stretchedCopy(picture, size.width(), size.height(), set);
    return framedCopy(picture, size, picturePaneRect(picture.size(), true, size), beyondThePicture, set);
}

QImage placePicture(SphereProjector &projector, const ViewState &state, Place place, int size, qreal deviceRatio)
{
    setUpProjector(projector, state);
    QImage picture;
    if (state.showsFunction() && place != Place::PicturePane) {
        const ViewState::TypedFunction &f = *state.function;
        picture = projector.functionView({&f.formula, f.t, f.mode, f.palette, nullptr, f.repeat}, place,
                                         place == Place::Sphere ? QSize(size, size) : paneSizeOf(size));
        picture.setDevicePixelRatio(deviceRatio);
        return picture;
    }
    switch (place) {
    case Place::Sphere:
        // At the window's size the exact projection while at rest (and the moved view else).
        if (size == sphereImageSize && deviceRatio == 1)
            return projector.sphereView();
        return projector.sphereViewAt(size, deviceRatio);
    case Place::PlaneView:
        return projector.planeViewAt(paneSizeOf(size), deviceRatio);
    case Place::PicturePane:
        picture = picturePaneImage(state.picture, state.keepAspect, paneSizeOf(size), projector.instructionSet());
        picture.setDevicePixelRatio(deviceRatio);
        return picture;
    }
    return picture;
}

QImage drawnView(SphereProjector &projector, const ViewState &state, Place place, int size)
{
    // A copy of the projector's view: the projector keeps its own for the next one.
    QImage view = placePicture(projector, state, place, size); // (drawn into, it leaves the projector its own)
    // No picture in the picture pane gives a null image, which a painter cannot draw on.
    if (view.isNull())
        return view;
    // The maps are made for the same pixel sizes as the view, whose device ratio is 1 here, so the
    // layers land on the pixels they belong to.
    drawLayers(view, state, state.maps(size, paneSizeOf(size)), place, projector.workFor(view.size()));
    return view;
}

QSize panesSize(int size)
{
    // The window's 16-pixel gap between the sphere and the right pane, in proportion.
    return QSize(2 * size + std::max(1, qRound(16.0 * size / sphereImageSize)), size);
}

QImage drawnPanes(SphereProjector &projector, const ViewState &state, Place right, int size)
{
    const QImage sphere = drawnView(projector, state, Place::Sphere, size);
    const QImage pane = drawnView(projector, state, right, size);
    QImage both(panesSize(size), QImage::Format_RGB32);
    // A new QImage has uninitialised pixels; the fill makes the gap and the bands above and below
    // the pane white.
    both.fill(Qt::white);
    QPainter painter(&both);
    painter.drawImage(0, 0, sphere);
    if (!pane.isNull())
        painter.drawImage(both.width() - size, (size - pane.height()) / 2, pane);
    return both;
}
