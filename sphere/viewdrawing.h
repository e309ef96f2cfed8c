// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "sphere/sphereprojector.h"
#include "sphere/viewstate.h"

#include <QImage>

// The views of a state as the window shows them, drawn afresh at any size: a place's picture
// (placePicture), which the window's panes and full screen show with the layers over it (see
// placelayers.h), and the whole view, picture and layers (drawnView), which saves, copies,
// velunor-render and the benchmark write. The projector does the pixel work and keeps what it
// can from one view to the next; it is given the state's picture and motion.
//
// Sizes: the sphere is size x size pixels; the picture pane and the plane after the motion are
// size x size * 3/4 (the window's 480 x 360 at 480). The sphere at the window's own size, at
// rest, is the exact projection.

// Sets the projector to the state: its picture (kept where it is the same), frame and motion.
void setUpProjector(SphereProjector &projector, const ViewState &state);

// The picture of a place, without anything over it; size in device pixels, the picture marked
// with the screen's ratio of them to logical ones.
QImage placePicture(SphereProjector &projector, const ViewState &state, Place place, int size, qreal deviceRatio = 1);

// The same with the layers over it (see placelayers.h), drawn in proportion to its size.
QImage drawnView(SphereProjector &projector, const ViewState &state, Place place, int size);

// Both panes side by side as the window shows them, at the scale of a sphere of size pixels:
// the sphere, and beside it the right pane's place (the picture or the plane after the
// motion) level with the sphere's middle, on white, with the window's gap between them.
QImage drawnPanes(SphereProjector &projector, const ViewState &state, Place right, int size);
QSize panesSize(int size);

// The picture pane's picture of size: the picture stretched over it, or, keeping its aspect, at
// equal scales in the middle with light grey beside it (the plane beyond the picture).
QImage picturePaneImage(const QImage &picture, bool keepAspect, QSize size, InstructionSet set);
// Where that puts the picture on the pane.
QRect picturePaneRect(QSize pictureSize, bool keepAspect, QSize size);
