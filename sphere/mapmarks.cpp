// SPDX-License-Identifier: GPL-3.0-or-later
#include "sphere/mapmarks.h"

#include <QPainter>
#include <QPainterPath>

#include <cmath>
#include <functional>
#include <limits>
#include <numbers>

namespace {

constexpr double pi = std::numbers::pi;

// The map that takes z1 to 0 and z2 to infinity, back: u -> z. The flow is u -> e^(tau l) u there.
Mobius fromApart(PlanePoint z1, PlanePoint z2)
{
    if (isInfinite(z2))
        return {1, z1, 0, 1};
    if (isInfinite(z1))
        return {z2, 1, 1, 0};
    return {-z2, z1, -1, 1}; // the adjugate of [[1, -z1], [1, -z2]]
}

// A curve u(s), s from first to last in steps, through z = back(u), into the place's pixels:
// broken where a point does not show, or lies far beyond the picture.
void trace(QList<QPolygonF> &lines, const std::function<PlanePoint(double)> &curve, double first, double last,
           int steps, const Mobius &back, const ViewMaps &maps, Place place)
{
    const QRectF reach = areaOf(maps, place).adjusted(-1, -1, 1, 1).marginsAdded(
        QMarginsF(1, 1, 1, 1) * areaOf(maps, place).width());
    QPolygonF line;
    const auto end = [&] {
        if (line.size() > 1)
            lines.append(line);
        line.clear();
    };
    for (int k = 0; k <= steps; ++k) {
        const PlanePoint z = back(curve(first + (last - first) * k / steps));
        const std::optional<QPointF> at = positionIn(maps, place, z);
        if (at && reach.contains(*at))
            line.append(*at);
        else
            end();
    }
    end();
}

} // namespace

QList<QPolygonF> flowLines(const Mobius &map, const MobiusType &type, const ViewMaps &maps, Place place)
{
    QList<QPolygonF> lines;
    if (type.kind == MobiusKind::Identity)
        return lines;
    if (type.kind == MobiusKind::Parabolic) {
        // With its fixed point p taken to infinity by u = 1 / (z - p), the flow slides along beta:
        // straight lines in u, parallel ones half a unit apart, which are circles tangent at p.
        const PlanePoint p = type.fixedPoints[0];
        const bool atInfinity = isInfinite(p);
        const PlanePoint beta = atInfinity ? map.b / map.d : 1.0 / (map(PlanePoint(std::numeric_limits<double>::infinity(), std::numeric_limits<double>::infinity())) - p);
        const PlanePoint along = beta / std::abs(beta), across = along * PlanePoint(0, 1);
        const Mobius back = atInfinity ? Mobius {} : Mobius {p, 1, 1, 0};
        const double spacing = atInfinity ? 0.25 : 0.5;
        for (int j = -6; j <= 6; ++j)
            trace(lines, [&](double s) { return j * spacing * across + std::tan(s) * along; }, -pi / 2 + 1e-3,
                  pi / 2 - 1e-3, 1200, back, maps, place);
        return lines;
    }
    const Mobius back = fromApart(type.fixedPoints[0], type.fixedPoints[1]);
    PlanePoint l = std::log(*type.multiplier);
    if (type.kind == MobiusKind::Elliptic) {
        // Circles |u| = r about 0, which are circles about z1 (and z2).
        for (int j = -3; j <= 3; ++j) {
            const double radius = std::exp(0.45 * j);
            trace(lines, [&](double s) { return std::polar(radius, s); }, 0, 2 * pi, 720, back, maps, place);
        }
        return lines;
    }
    // u e^(s l) from near z1 (u = 0) to near z2: rays where it stretches, spirals where it turns too.
    const double reach = 7 / std::abs(l.real());
    const int steps = std::clamp(int(2 * reach * std::abs(l.imag()) / 0.01) + 1200, 1200, 40000);
    for (int j = 0; j < 8; ++j) {
        const PlanePoint start = std::polar(1.0, 2 * pi * j / 8);
        trace(lines, [&](double s) { return start * std::exp(s * l); }, -reach, reach, steps, back, maps, place);
    }
    return lines;
}

void paintFlowLines(QPainter &painter, const QList<QPolygonF> &lines, const ViewMaps &maps, Place place,
                    OverlayLook look)
{
    const double scale = markScaleOf(maps, place);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(Qt::NoBrush);
    // A light line with a dark edge, as the overlays', in a colour of its own.
    for (const auto &[colour, width] : {std::pair(QColor(Qt::black), look.highContrast ? 4.5 : 3.5),
                                        std::pair(QColor(80, 230, 255), look.highContrast ? 2.5 : 1.8)}) {
        painter.setPen(QPen(colour, width * scale, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        for (const QPolygonF &line : lines)
            painter.drawPolyline(line);
    }
    painter.restore();
}

void paintFixedPoints(QPainter &painter, const MobiusType &type, const ViewMaps &maps, Place place, OverlayLook look)
{
    const double scale = markScaleOf(maps, place);
    const QRectF area = areaOf(maps, place);
    const QColor violet(190, 90, 255);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    for (int k = 0; k < type.fixedPoints.size(); ++k) {
        const std::optional<QPointF> at = shownPosition(maps, place, type.fixedPoints[k]);
        if (!at)
            continue;
        const double reach = 5 * scale;
        painter.setPen(QPen(Qt::black, (look.highContrast ? 2.5 : 1.5) * scale));
        painter.setBrush(look.highContrast ? QColor(255, 255, 0) : violet);
        painter.drawRect(QRectF(*at - QPointF(reach, reach), QSizeF(2 * reach, 2 * reach)));
        // Its name in the labels' way: dark-edged, beside it and wholly inside the picture.
        QFont font = painter.font();
        font.setPixelSize(qMax(1, qRound(14 * scale)));
        font.setBold(true);
        QPainterPath name;
        name.addText(QPointF(0, 0), font, QStringLiteral("z%1").arg(QChar(0x2081 + k))); // z₁, z₂
        const double edge = 1.5 * scale;
        const QRectF box = name.boundingRect().adjusted(-edge, -edge, edge, edge);
        if (const std::optional<QPointF> corner = placeBeside(*at, box.size(), 1.6 * reach, area, area.center(), false)) {
            name.translate(*corner - box.topLeft());
            painter.strokePath(name, QPen(Qt::black, 2 * edge, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            painter.fillPath(name, look.highContrast ? QColor(255, 255, 0) : violet);
        }
    }
    painter.restore();
}
