// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "sphere/twothreads.h"
#include "sphere/viewmaps.h"

#include <QFlags>
#include <QList>
#include <QPolygonF>
#include <QImage>
#include <QString>

#include <array>
#include <optional>
#include <span>
#include <vector>

class QPainter;

// What a teacher draws on the picture to show where its points go: curves and points of the
// picture's plane z, drawn over each of the three pictures of it exactly where the maps of
// viewmaps.h put them (at z on the picture pane, fixed to the picture; on the moved sphere; at
// M(z) in the plane after the motion):
// - the coordinate grid: the lines Re z = k/2 and Im z = k/2, k from -8 to 8, the axes stronger;
// - polar coordinates: the circles |z| = 1/4, 1/2, 1 (stronger), 2, 4, and the rays arg z = k 30°;
// - labels: the points 0, 1, i, -1, -i and infinity.
// Lines, labels and marks grow with the size a picture is drawn at, in proportion to the
// window's 480-pixel sphere.
enum class Overlay { Grid = 1, Polar = 2, Labels = 4 };
Q_DECLARE_FLAGS(Overlays, Overlay)
Q_DECLARE_OPERATORS_FOR_FLAGS(Overlays)

// The three pictures of the plane (see ViewMaps).
enum class Place { PicturePane, Sphere, PlaneView };

// The curves of an overlay in a place, traced from the exact maps finely enough that no corner
// shows (every point of a curve within a fifth of a pixel of its polyline), broken where the
// curve leaves what the place shows.
struct TracedCurves
{
    QList<QPolygonF> ordinary;
    QList<QPolygonF> strong; // the axes, the unit circle
};
TracedCurves tracedCurves(Overlay overlay, const ViewMaps &maps, Place place);

// A labelled point.
struct LabelledPoint
{
    QString label;
    PlanePoint z;
};
QList<LabelledPoint> labelledPoints();
// A point's name in a place: its own, or in the plane after the motion that of its image, M(1).
QString labelText(const LabelledPoint &point, Place place);
// Where z shows in a place (see ViewMaps); none where it does not.
std::optional<QPointF> positionIn(const ViewMaps &maps, Place place, PlanePoint z);
// The same, only where it lies within the place's picture (its edges and the sphere's rim
// included).
std::optional<QPointF> shownPosition(const ViewMaps &maps, Place place, PlanePoint z);
// The place's picture, in its pixels.
QRectF areaOf(const ViewMaps &maps, Place place);
// How much larger than in the window's 480-pixel sphere lines and marks are drawn in a place.
double markScaleOf(const ViewMaps &maps, Place place);
// The corner of a name of the given size put beside the point at, gap away, so that it lies
// wholly within area: above to the right where it fits, else on a side that fits, those facing
// centre first (and only, with inwardFirst, after them the rest). None where it fits nowhere.
std::optional<QPointF> placeBeside(QPointF at, QSizeF size, double gap, const QRectF &area, QPointF centre,
                                   bool inwardFirst);
// The same on the first of the sides given that fits ((1, -1): above to the right).
std::optional<QPointF> placeOnSide(QPointF at, QSizeF size, double gap, const QRectF &area,
                                   std::span<const QPointF> sides);

// How overlays look: a light line with a dark edge, visible on any photograph; stronger in the
// high-contrast variant.
struct OverlayLook
{
    bool highContrast = false;
    bool operator==(const OverlayLook &) const = default;
};

// The labels' rings and names, drawn once for a look and a scale: turning a text into outlines
// takes far longer than laying down an image, and the labels are laid anew with every turn of
// the sphere.
class LabelSprites
{
public:
    LabelSprites(OverlayLook look, double scale);
    OverlayLook look() const { return m_look; }
    double scale() const { return m_scale; }
    // Lays each label whose point shows in the place over it, in the place's pixels: a ring on
    // the point and its name beside it, wholly inside the picture (see placeBeside). A point
    // beyond the picture or on the sphere's far half gets none. In the plane after the motion
    // the names are of images: M(0), M(1), ..., M(∞).
    void paint(QPainter &painter, const ViewMaps &maps, Place place) const;

private:
    struct Label
    {
        PlanePoint z;
        QImage ring;
        QPoint ringOffset; // from the point's pixel to the ring's corner
        QImage name;
        QImage imageName;
    };
    OverlayLook m_look;
    double m_scale;
    std::vector<Label> m_labels;
};

// Draws the overlays of a place straight over a picture of it (of the place's size; a picture
// of another size gets them laid over its corner): the lines blended into its pixels, then the
// labels, from the sprites given or from sprites drawn for this picture alone. The work says
// which instruction set draws the strokes, and with a second thread the curves are shared out
// between the two (the projector's, lent right after a projection, is still awake); the picture
// comes out the same either way. A picture in a format other than
// QImage::Format_RGB32 or Format_ARGB32_Premultiplied is converted to one of them first.
void drawOverlays(QImage &picture, Overlays overlays, const ViewMaps &maps, Place place, OverlayLook look = {},
                  const LabelSprites *labels = nullptr, PixelWork work = {});

// The same over a copy of the picture, which stays as it is. The memory of reused, where it is
// an image of the picture's size and format that nothing else shares, serves for the copy: a
// fresh image costs a page fault for every few pixels on some machines.
QImage withOverlays(const QImage &picture, Overlays overlays, const ViewMaps &maps, Place place,
                    OverlayLook look = {}, const LabelSprites *labels = nullptr, PixelWork work = {},
                    QImage reused = {});

// The overlays of a place, drawn on a transparent layer of the place's size
// (QImage::Format_ARGB32_Premultiplied), to be laid over its picture; the labels from the
// sprites given, or from sprites drawn for this layer alone, the work as for drawOverlays.
QImage overlayLayer(Overlays overlays, const ViewMaps &maps, Place place, OverlayLook look = {},
                    const LabelSprites *labels = nullptr, PixelWork work = {});

// Paints a picture with its overlays, and keeps what it drew: a pane repaints far more often
// (the probe's mark follows the mouse) than the sphere moves. Overlays that show something new
// are drawn into a copy of the picture, which is painted in its place; a new picture under the
// same overlays (a new sample under the picture pane's grid) gets them on a layer, drawn once
// and laid over it and every picture after it.
class OverlayCache
{
public:
    // maps in the picture's own pixels (its device pixels); painted at the painter's origin.
    void paint(QPainter &painter, const QImage &picture, Overlays overlays, const ViewMaps &maps, Place place,
               OverlayLook look = {}, PixelWork work = {});

private:
    // What the overlays show.
    struct Key
    {
        std::array<double, 13> motion; // the turn's quaternion, the zoom, the shifts, the sizes, the frame
        int overlays;
        int place;
        bool highContrast;
        bool operator==(const Key &) const = default;
    };
    std::optional<Key> m_key;
    qint64 m_picture = 0; // the cache key of the picture they were last painted over
    QImage m_drawn;       // that picture with them, or none where the layer is laid over it
    QImage m_layer;
    std::optional<LabelSprites> m_labels;
};
