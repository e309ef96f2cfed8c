// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "sphere/viewstate.h"

#include <QImage>
#include <QRectF>
#include <QString>

#include <memory>
#include <optional>
#include <vector>

// Everything drawn over a place's picture, in one order, for every caller alike (the window's
// panes, full screen, saves, copies, velunor-render and the benchmark):
// 1. the lines: the grid, the polar coordinates and the flow lines (see overlays.h, mapmarks.h),
//    leaving clear ground around every mark and name;
// 2. the marks: the labels' rings, the pins' diamonds, the fixed points' squares;
// 3. their names, each beside its point, wholly inside the picture and clear of every mark and
//    of every other name (see names.h); where a fixed point lies on a labelled point, one name
//    names both ("1 = z₁");
// and, last, where the caller asks for it, the probe's mark (see probe.h), which moves with the
// mouse and is painted over the rest.
// Marks and lines grow with the size drawn, in proportion to the window's 480-pixel sphere.

// A name as drawn in a place: its text and its box, in the place's pixels.
struct PlacedName
{
    QString text;
    QRectF box;
};
// The names of a state in a place, where drawLayers puts them.
std::vector<PlacedName> placedNames(const ViewState &state, const ViewMaps &maps, Place place);

// Draws the layers of the state over a picture of the place (of the place's size in its own
// pixels, whatever its device pixel ratio; maps in those pixels). The work says which
// instruction set draws the lines, and with a second thread the curves are shared out between
// the two; the picture comes out the same either way. The labels from the sprites given, where
// they are of the state's look and the place's scale, else from sprites drawn for this alone.
// Where copiedFrom is given (of the picture's size and format, one that lines blend into), the
// picture's pixels are copied from it first, band by band as the lines are drawn over them.
void drawLayers(QImage &picture, const ViewState &state, const ViewMaps &maps, Place place, PixelWork work,
                const LabelSprites *sprites = nullptr, const QImage *copiedFrom = nullptr);

// The overlays alone (the state's other layers off), as drawLayers draws them: straight over a
// picture of the place (of the place's size; a picture of another size gets them laid over its
// corner), the labels from the sprites given or from sprites drawn for this picture alone, the
// work as for drawLayers. A picture in a format other than QImage::Format_RGB32 or
// Format_ARGB32_Premultiplied is converted to one of them first.
void drawOverlays(QImage &picture, Overlays overlays, const ViewMaps &maps, Place place, OverlayLook look,
                  const LabelSprites *labels, PixelWork work);

// The same over a copy of the picture, which stays as it is. The memory of reused, where it is
// an image of the picture's size and format that nothing else shares, serves for the copy: a
// fresh image costs a page fault for every few pixels on some machines.
QImage withOverlays(const QImage &picture, Overlays overlays, const ViewMaps &maps, Place place,
                    OverlayLook look, const LabelSprites *labels, PixelWork work, QImage reused = {});

// The overlays of a place, drawn on a transparent layer of the place's size
// (QImage::Format_ARGB32_Premultiplied), to be laid over its picture; the labels from the
// sprites given, or from sprites drawn for this layer alone, the work as for drawOverlays.
QImage overlayLayer(Overlays overlays, const ViewMaps &maps, Place place, OverlayLook look,
                    const LabelSprites *labels, PixelWork work);

// A place's picture with the layers over it, kept: a pane repaints far more often (the probe
// follows the mouse) than anything under the probe changes.
class LayeredPicture
{
public:
    // The picture with the state's layers over it: drawn anew where the picture, anything the
    // layers show, or the maps changed.
    const QImage &of(const QImage &picture, const ViewState &state, const ViewMaps &maps, Place place, PixelWork work);

private:
    struct Key;
    std::shared_ptr<const Key> m_key;
    QImage m_drawn;
    std::optional<LabelSprites> m_sprites;
};
