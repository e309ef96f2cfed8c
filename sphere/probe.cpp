// SPDX-License-Identifier: GPL-3.0-or-later
#include "sphere/probe.h"

#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace {

// Where a point is marked in a place, and whether it is seen there.
std::optional<std::pair<QPointF, bool>> markOf(const ViewMaps &maps, Place place, PlanePoint z)
{
    if (const std::optional<QPointF> at = positionIn(maps, place, z)) {
        const QRectF area = areaOf(maps, place);
        if (area.contains(*at))
            return std::pair(*at, false);
        // beyond the pane: at its edge, towards it
        return std::pair(QPointF(std::clamp(at->x(), 0.0, area.width() - 1), std::clamp(at->y(), 0.0, area.height() - 1)),
                         true);
    }
    if (place == Place::Sphere && !isInfinite(z)) // on the far half: where it lies behind the near one
        return std::pair(viewPositionOfSphere(maps.movedSpherePoint(z), maps.sphereSize()), true);
    return std::nullopt; // at infinity: nowhere in a pane
}

// The probe's mark: a red ring with a cross; dashed where the point cannot be seen where it is.
void paintPointedMark(QPainter &painter, QPointF at, bool hidden, double scale, const OverlayLook &look)
{
    const Qt::PenStyle style = hidden ? Qt::DashLine : Qt::SolidLine;
    const double radius = 6 * scale, arm = 3 * scale;
    QPainterPath mark;
    mark.addEllipse(at, radius, radius);
    if (!hidden)
        for (const QPointF direction : {QPointF(1, 0), QPointF(-1, 0), QPointF(0, 1), QPointF(0, -1)}) {
            mark.moveTo(at + (radius - arm) * direction);
            mark.lineTo(at + (radius + arm) * direction);
        }
    painter.strokePath(mark, QPen(Qt::black, (look.highContrast ? 5 : 4) * scale, style));
    painter.strokePath(mark, QPen(look.highContrast ? QColor(255, 255, 0) : QColor(230, 30, 30), 2 * scale, style));
}

// A pin: an orange diamond, unlike the labels' white rings, named P1, P2, ... beside it.
void paintPin(QPainter &painter, QPointF at, bool hidden, int number, double scale, const QRectF &area,
              const OverlayLook &look)
{
    const double reach = 6 * scale;
    const QPolygonF diamond {at + QPointF(0, -reach), at + QPointF(reach, 0), at + QPointF(0, reach),
                             at + QPointF(-reach, 0), at + QPointF(0, -reach)};
    const QColor orange(255, 140, 0);
    painter.setPen(QPen(Qt::black, (look.highContrast ? 2.5 : 1.5) * scale, hidden ? Qt::DashLine : Qt::SolidLine));
    painter.setBrush(hidden ? QBrush(Qt::NoBrush) : QBrush(orange));
    painter.drawPolygon(diamond);
    if (hidden) {
        painter.setPen(QPen(orange, 1.5 * scale, Qt::DashLine));
        painter.drawPolygon(diamond);
    }
    QFont font = painter.font();
    font.setPixelSize(std::max(1, qRound(13 * scale)));
    font.setBold(true);
    QPainterPath text;
    text.addText(QPointF(0, 0), font, QStringLiteral("P%1").arg(number));
    const double edge = 1.5 * scale;
    const QRectF box = text.boundingRect().adjusted(-edge, -edge, edge, edge);
    if (const std::optional<QPointF> corner = placeBeside(at, box.size(), reach, area, area.center(), false)) {
        text.translate(*corner - box.topLeft());
        painter.strokePath(text, QPen(Qt::black, 2 * edge, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.fillPath(text, look.highContrast ? QColor(255, 255, 0) : orange);
    }
}

} // namespace

void addPin(QList<PlanePoint> &pins, PlanePoint z)
{
    pins.append(z);
    while (pins.size() > maxPins)
        pins.removeFirst();
}

void paintProbe(QPainter &painter, PlanePoint pointed, const ViewMaps &maps, Place place, OverlayLook look)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    if (const auto mark = markOf(maps, place, pointed))
        paintPointedMark(painter, mark->first, mark->second, markScaleOf(maps, place), look);
    painter.restore();
}

void paintPins(QPainter &painter, const QList<PlanePoint> &pins, const ViewMaps &maps, Place place, OverlayLook look)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    for (int k = 0; k < pins.size(); ++k)
        if (const auto mark = markOf(maps, place, pins[k]))
            paintPin(painter, mark->first, mark->second, k + 1, markScaleOf(maps, place), areaOf(maps, place), look);
    painter.restore();
}

std::optional<QPoint> picturePixelOf(PlanePoint z, QSize pictureSize, const PictureFrame &frame)
{
    if (isInfinite(z) || pictureSize.isEmpty())
        return std::nullopt;
    const QPointF working = workingPositionOfPicturePoint(z);
    const double j = std::floor(working.x()) - frame.workingRect.left(), i = std::floor(working.y()) - frame.workingRect.top();
    const QSize span = frame.workingRect.size();
    if (!(j >= 0 && j < span.width() && i >= 0 && i < span.height()))
        return std::nullopt;
    return QPoint(int((2 * qint64(j) + 1) * pictureSize.width() / (2 * span.width())),
                  int((2 * qint64(i) + 1) * pictureSize.height() / (2 * span.height())));
}

ProbeReading readingOf(PlanePoint z, const ViewMaps &maps, QSize pictureSize)
{
    return {z, maps.map()(z), maps.movedSpherePoint(z), picturePixelOf(z, pictureSize, maps.frame())};
}
