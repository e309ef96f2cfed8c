// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "sphere/names.h"
#include "sphere/twothreads.h"
#include "sphere/viewmaps.h"

#include <QFlags>
#include <QList>
#include <QPolygonF>
#include <QColor>
#include <QImage>
#include <QRect>
#include <QString>

#include <array>
#include <map>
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

// Other lines and circles of the plane traced as the overlays' are: each the arc from a through
// b to c, or the whole circle through them (a line: one through infinity).
struct ArcThrough
{
    PlanePoint a, b, c;
    bool whole;
};
QList<QPolygonF> tracedArcs(std::span<const ArcThrough> arcs, const ViewMaps &maps, Place place);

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
// How overlays look: a light line with a dark edge, visible on any photograph; stronger in the
// high-contrast variant.
struct OverlayLook
{
    bool highContrast = false;
    bool operator==(const OverlayLook &) const = default;
};

// A name as a picture: the text, bold, of the given pixel size, in fill with a dark edge, as
// large as it is with its edge.
QImage nameImage(const QString &text, int pixelSize, QColor fill, OverlayLook look, double edge);

// The labels' rings and names, drawn once for a look and a scale: turning a text into outlines
// takes far longer than laying down an image, and the labels are laid anew with every turn of
// the sphere.
class LabelSprites
{
public:
    LabelSprites(OverlayLook look, double scale);
    OverlayLook look() const { return m_look; }
    double scale() const { return m_scale; }

    // A label whose point shows in a place: where, the corner of its ring's sprite there (the
    // point at the centre of one of its pixels), its ring and its name (in the plane after the
    // motion the name of an image, M(1), so that it cannot be read as a point of that plane),
    // and how its name is to be placed beside it: above to the right first, towards the centre
    // on the sphere's outer part.
    struct Shown
    {
        PlanePoint z;
        QString text; // the name's
        QPointF at;
        QPoint ringCorner;
        const QImage *ring;
        const QImage *name;
        MarkedName placing;
    };
    std::vector<Shown> shownIn(const ViewMaps &maps, Place place) const;
    // Lays each label whose point shows in the place over it, in the place's pixels: a ring on
    // the point and its name beside it, wholly inside the picture and clear of the others (see
    // placeNames). A point beyond the picture or on the sphere's far half gets none.
    void paint(QPainter &painter, const ViewMaps &maps, Place place) const;

    // The picture of another name of the same look and scale (a drawn curve's), drawn the first
    // time it is asked for and kept: names change seldom, and are laid anew with every frame.
    // (Kept in the sprites, which one drawing uses at a time.)
    const QImage &otherName(const QString &text, QColor fill) const;

private:
    struct Label
    {
        PlanePoint z;
        QImage ring;
        QPoint ringOffset; // from the point's pixel to the ring's corner
        QString text;
        QImage name;
        QString imageText;
        QImage imageName;
    };
    OverlayLook m_look;
    double m_scale;
    std::vector<Label> m_labels;
    mutable std::map<std::pair<QString, QRgb>, QImage> m_otherNames;
};

// What is drawn with the overlays' lines besides them: the flow lines (see mapmarks.h) and the
// drawn curves, each in their own colour, and the ground no line crosses (around names and
// marks, in the picture's pixels).
struct LinesBeside
{
    QList<QPolygonF> flow;
    QList<QPolygonF> curves; // drawn curves and their images (see curvelayers.h)
    QRgb curveColour = 0;
    std::vector<QRect> keptClear;
};
// The overlays' lines and those beside them, drawn straight into a picture of the place's size
// (in its own pixels), as drawOverlays draws them. Where copiedFrom is given (of the picture's
// size and a blendable format), the picture's rows are copied from it first, band by band.
void drawLines(QImage &picture, Overlays overlays, const LinesBeside &beside, const ViewMaps &maps, Place place,
               OverlayLook look, PixelWork work, const QImage *copiedFrom = nullptr);
// Whether lines blend straight into a picture of this format (QImage::Format_RGB32 or
// Format_ARGB32_Premultiplied); others are converted first.
bool blendable(const QImage &picture);

