#pragma once

#include "sphere/overlays.h"

#include <QList>
#include <QSize>
#include <QString>

#include <optional>

// The probe that links the pictures point by point: the point under the mouse, and the points a
// click pinned, each marked in every picture where the maps of viewmaps.h put it. The points
// are kept as points of the picture (its own plane, [-1, 1]^2 the picture), so that they follow
// the picture as it slides and the sphere as it turns. A point a picture cannot show where it
// is (on the sphere's far half, beyond the picture pane) is marked as such: a dashed ring where
// it would be seen through the sphere, or at the pane's edge nearest to it.
class Probe
{
public:
    static constexpr int maxPins = 5;

    void setPointed(std::optional<PlanePoint> picturePoint) { m_pointed = picturePoint; }
    std::optional<PlanePoint> pointed() const { return m_pointed; }

    // Pins a point; beyond maxPins the oldest goes.
    void pin(PlanePoint picturePoint);
    void clearPins() { m_pins.clear(); }
    const QList<PlanePoint> &pins() const { return m_pins; }

    // What is known of the pointed point: z = x + iy, |z| and arg z in degrees, its sphere
    // point sigma^-1(z) = (X; Y; Z), and the picture's own pixel (column, row) for a picture of
    // pictureSize; three significant digits and German decimal commas. Empty without a point.
    QString readout(const ViewMaps &maps, QSize pictureSize) const;

    void paint(QPainter &painter, const ViewMaps &maps, Place place, OverlayLook look = {}) const;

private:
    std::optional<PlanePoint> m_pointed;
    QList<PlanePoint> m_pins;
};

// The picture's own pixel (column, row) that the picture point p shows, for a picture of
// pictureSize stretched over the working square; none beyond the picture.
std::optional<QPoint> picturePixelOf(PlanePoint p, QSize pictureSize);
