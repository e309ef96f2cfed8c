// SPDX-License-Identifier: GPL-3.0-or-later
#include "sphere/probe.h"

#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace {

// The probe's mark: a red ring with a cross; dashed where the point cannot be seen where it is.
void paintPointedMark(QPainter &painter, QPointF at, bool hidden, double scale, const OverlayLook &look)
{
    // Hidden marks lose the cross as well as the solid line, so a dashed ring stands alone.
    const Qt::PenStyle style = hidden ? Qt::DashLine : Qt::SolidLine;
    const double radius = 6 * scale, arm = 3 * scale;
    QPainterPath mark;
    mark.addEllipse(at, radius, radius);
    if (!hidden)
        for (const QPointF direction : {QPointF(1, 0), QPointF(-1, 0), QPointF(0, 1), QPointF(0, -1)}) {
            // Each arm straddles the ring, from 3 to 9 times scale away from the point, which
            // leaves the middle of the mark clear.
            mark.moveTo(at + (radius - arm) * direction);
            mark.lineTo(at + (radius + arm) * direction);
        }
    // The wider black stroke has to come first: the coloured one, 2 * scale wide, then covers its
    // middle and leaves a dark rim that shows on a picture of any colour.
    painter.strokePath(mark, QPen(Qt::black, (look.highContrast ? 5 : 4) * scale, style));
    painter.strokePath(mark, QPen(look.highContrast ? QColor(255, 255, 0) : QColor(230, 30, 30), 2 * scale, style));
}

} // namespace

std::optional<PointMark> pointMark(const ViewMaps &maps, Place place, PlanePoint z)
{
    if (const std::optional<QPointF> at = positionIn(maps, place, z)) {
        // The clamp below works in coordinates that start at 0 and keeps a mark within the last
        // pixel: in an area 480 wide, x = 500 becomes 479 and x = -20 becomes 0.
        const QRectF area = areaOf(maps, place);
        if (area.contains(*at))
            return PointMark {*at, false};
        // beyond the pane: at its edge, towards it
        return PointMark {QPointF(std::clamp(at->x(), 0.0, area.width() - 1), std::clamp(at->y(), 0.0, area.height() - 1)),
                          true};
    }
    if (place == Place::Sphere && !isInfinite(z)) // on the far half: where it lies behind the near one
        return PointMark {viewPositionOfSphere(maps.movedSpherePoint(z), maps.sphereSize()), true};
    return std::nullopt; // at infinity: nowhere in a pane
}

void paintPinMark(QPainter &painter, const PointMark &mark, double reach, OverlayLook look)
{
    // An orange diamond, unlike the labels' white rings.
    const QPointF at = mark.at;
    const QPolygonF diamond {at + QPointF(0, -reach), at + QPointF(reach, 0), at + QPointF(0, reach),
                             at + QPointF(-reach, 0), at + QPointF(0, -reach)};
    // Pen widths follow the diamond's size: a reach of 6 gives scale 1, a reach of 12 doubles
    // every line.
    const double scale = reach / 6;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Qt::black, (look.highContrast ? 2.5 : 1.5) * scale, mark.hidden ? Qt::DashLine : Qt::SolidLine));
    painter.setBrush(mark.hidden ? QBrush(Qt::NoBrush) : QBrush(pinColour));
    painter.drawPolygon(diamond);
    // Without a fill, the outline is all that can carry the pin's colour, so it is drawn again in
    // it.
    if (mark.hidden) {
        painter.setPen(QPen(pinColour, 1.5 * scale, Qt::DashLine));
        painter.drawPolygon(diamond);
    }
    painter.restore();
}

void addPin(QList<PlanePoint> &pins, PlanePoint z)
{
    // A point pinned twice takes two places. Removing the first moves the others down by one, so
    // after a sixth pin the former second is at index 0.
    pins.append(z);
    while (pins.size() > maxPins)
        pins.removeFirst();
}

void paintProbe(QPainter &painter, PlanePoint pointed, const ViewMaps &maps, Place place, OverlayLook look)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    if (const std::optional<PointMark> mark = pointMark(maps, place, pointed))
        paintPointedMark(painter, mark->at, mark->hidden, markScaleOf(maps, place), look);
    painter.restore();
}

std::optional<QPoint> picturePixelOf(PlanePoint z, QSize pictureSize, const PictureFrame &frame)
{
    if (isInfinite(z) || pictureSize.isEmpty())
        return std::nullopt;
    const QPointF working = workingPositionOfPicturePoint(z);
    // The floors stay doubles until the range test has passed, since converting a huge value to
    // int is undefined; written as a negation, the test also turns NaN away.
    const double j = std::floor(working.x()) - frame.workingRect.left(), i = std::floor(working.y()) - frame.workingRect.top();
    const QSize span = frame.workingRect.size();
    if (!(j >= 0 && j < span.width() && i >= 0 && i < span.height()))
        return std::nullopt;
    // The centre j + 0.5 scaled by width / span, in whole numbers; qint64 keeps the product from
    // overflowing. With a span of 480 and a picture 1000 wide, j = 0 gives 1000 / 960 = 1 and j =
    // 479 gives 959000 / 960 = 998. The test above also rules out a span of zero.
    return QPoint(int((2 * qint64(j) + 1) * pictureSize.width() / (2 * span.width())),
                  int((2 * qint64(i) + 1) * pictureSize.height() / (2 * span.height())));
}

ProbeReading readingOf(PlanePoint z, const ViewMaps &maps, QSize pictureSize)
{
    // The values fill ProbeReading by position, so their order must match its fields.
    return {z, maps.map()(z), maps.movedSpherePoint(z), picturePixelOf(z, pictureSize, maps.frame())};
}
