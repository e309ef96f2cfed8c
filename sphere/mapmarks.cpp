// SPDX-License-Identifier: GPL-3.0-or-later
#include "sphere/mapmarks.h"

#include "raster/picturesize.h"
#include "raster/strokes.h"

#include <QPainter>
#include <QPainterPath>

#include <cmath>
#include <cstring>
#include <functional>
#include <numbers>

namespace {

constexpr double pi = std::numbers::pi;

// The point z = back(u), dividing by multiplying with the conjugate: the library's complex
// division guards against overflows that these values never come near, at ten times the cost.
PlanePoint applied(const Mobius &back, PlanePoint u)
{
    const PlanePoint numerator = back.a * u + back.b, denominator = back.c * u + back.d;
    const double size = std::norm(denominator);
    if (size == 0)
        return pointAtInfinity;
    return numerator * std::conj(denominator) / size;
}

// A curve's points u = curve(k), k from 0 to steps, through z = back(u), into the place's
// pixels: broken where a point does not show, or lies far beyond the picture. Points closer
// than a pixel to the one before are left out: a spiral winds ever tighter about its fixed
// point, and what it does within a pixel is not seen.
template <typename Curve>
void trace(QList<QPolygonF> &lines, Curve curve, int steps, const Mobius &back, const ViewMaps &maps, Place place)
{
    const QRectF area = areaOf(maps, place);
    const QRectF reach = area.marginsAdded(QMarginsF(1, 1, 1, 1) * (area.width() + 1));
    QPolygonF line;
    const auto end = [&] {
        if (line.size() > 1)
            lines.append(line);
        line.clear();
    };
    for (int k = 0; k <= steps; ++k) {
        const std::optional<QPointF> at = positionIn(maps, place, applied(back, curve(k)));
        if (!at || !reach.contains(*at))
            end();
        else if (line.isEmpty() || QPointF::dotProduct(*at - line.constLast(), *at - line.constLast()) >= 1)
            line.append(*at);
    }
    end();
}

// The points u0 f^k: each from the one before by one product (over a few thousand steps the
// rounding stays near 1e-13).
auto geometric(PlanePoint u0, PlanePoint f)
{
    return [u = u0, f](int) mutable {
        const PlanePoint now = u;
        u *= f;
        return now;
    };
}

} // namespace

QList<QPolygonF> flowLines(const Mobius &map, const MobiusType &type, const ViewMaps &maps, Place place,
                           TwoThreads *threads)
{
    // Each curve traced by itself, the curves shared out between the threads.
    std::vector<std::function<void(QList<QPolygonF> &)>> curves;
    if (type.kind == MobiusKind::Parabolic) {
        // With its fixed point p taken to infinity by u = 1 / (z - p), the flow slides along beta:
        // straight lines in u, parallel ones half a unit apart, which are circles tangent at p.
        const PlanePoint p = type.fixedPoints[0];
        const bool atInfinity = isInfinite(p);
        const PlanePoint beta = atInfinity ? map.b / map.d : 1.0 / (map(pointAtInfinity) - p);
        const PlanePoint along = beta / std::abs(beta), across = along * PlanePoint(0, 1);
        const Mobius back = atInfinity ? Mobius {} : takingApart(pointAtInfinity, p).inverse();
        const double spacing = atInfinity ? 0.25 : 0.5;
        for (int j = -6; j <= 6; ++j)
            curves.push_back([=, &maps](QList<QPolygonF> &lines) {
                const auto point = [&](int k) { return j * spacing * across + std::tan(pi * (k / 600.0 - 0.5) * 0.999) * along; };
                trace(lines, point, 600, back, maps, place);
            });
    } else if (type.kind != MobiusKind::Identity) {
        // u = 0 at z1 and infinity at z2, where the flow is u -> e^(tau l) u; z = back(u).
        const Mobius back = takingApart(type.fixedPoints[0], type.fixedPoints[1]).inverse();
        const PlanePoint l = std::log(*type.multiplier);
        if (type.kind == MobiusKind::Elliptic) {
            // Circles |u| = r about 0, which are circles about z1 (and z2).
            for (int j = -3; j <= 3; ++j)
                curves.push_back([=, &maps](QList<QPolygonF> &lines) {
                    trace(lines, geometric(std::exp(0.45 * j), std::polar(1.0, 2 * pi / 300)), 300, back, maps, place);
                });
        } else {
            // u e^(s l) from near z1 (u = 0) to near z2: rays where it stretches, spirals where it
            // turns too. Steps of 0.1 in s l at the window's 480 pixels, along the line's
            // log-radius and angle about z1 at once, smaller in proportion on larger pictures: a
            // chord of 0.1 rad strays from its arc by an eight-hundredth of the radius, a third
            // of a pixel on the window's sphere.
            const double reach = 7 / std::abs(l.real());
            const double step = std::clamp(0.1 / markScaleOf(maps, place), 0.01, 0.1);
            const int steps = std::clamp(int(2 * reach * std::abs(l) / step), 150, 16000);
            for (int j = 0; j < 8; ++j)
                curves.push_back([=, &maps](QList<QPolygonF> &lines) {
                    const PlanePoint start = std::polar(1.0, 2 * pi * j / 8);
                    trace(lines, geometric(start * std::exp(-reach * l), std::exp(2 * reach / steps * l)), steps, back,
                          maps, place);
                });
        }
    }
    std::array<QList<QPolygonF>, 2> traced;
    const auto half = [&](std::size_t h) {
        return [&, h] {
            for (std::size_t k = h; k < curves.size(); k += 2)
                curves[k](traced[h]);
        };
    };
    runAll(threads, std::array {half(0), half(1)});
    return traced[0] + traced[1];
}

void paintFlowLines(QPainter &painter, const QList<QPolygonF> &lines, const ViewMaps &maps, Place place,
                    OverlayLook look, PixelWork work)
{
    // A light line with a dark edge, as the overlays', in a colour of their own; drawn as they
    // are (raster/strokes.h: Qt's painter takes tens of milliseconds for a wide antialiased
    // spiral), on a layer laid over the picture, its upper and lower half on the two threads.
    const double scale = markScaleOf(maps, place);
    const double width = (look.highContrast ? 2.5 : 1.8) * scale, edge = (look.highContrast ? 2.0 : 1.6) * scale;
    const double reach = width / 2 + edge / 2 + 1;
    const QSize size = areaOf(maps, place).size().toSize();
    QImage layer = allocatedOrThrow(QImage(size, QImage::Format_ARGB32_Premultiplied), size.width(), size.height());
    std::vector<QRectF> bounds;
    for (const QPolygonF &line : lines)
        bounds.push_back(line.boundingRect());
    const PixelRows rows = rowsOf(layer);
    const auto band = [&](int k) {
        return [&, k] {
            const int top = size.height() * k / 2, height = size.height() * (k + 1) / 2 - top;
            CoverageMask dark(size.width(), height, top, work.set), light(size.width(), height, top, work.set);
            for (qsizetype j = 0; j < lines.size(); ++j)
                if (bounds[std::size_t(j)].bottom() + reach >= top && bounds[std::size_t(j)].top() - reach <= top + height)
                    light.stroke(lines[j], width, dark, edge / 2);
            for (int y = top; y < top + height; ++y)
                std::memset(rows.row(y), 0, std::size_t(size.width()) * sizeof(quint32));
            blendCoverage(rows, {{&dark, look.highContrast ? qRgba(0, 0, 0, 255) : qRgba(0, 0, 0, 160)},
                                 {&light, look.highContrast ? qRgba(0, 255, 255, 255) : qRgba(80, 230, 255, 255)}});
        };
    };
    runAll(work.threads, std::array {band(0), band(1)});
    painter.drawImage(QPointF(0, 0), layer);
}

void paintFixedPoints(QPainter &painter, const MobiusType &type, const ViewMaps &maps, Place place, OverlayLook look)
{
    const double scale = markScaleOf(maps, place);
    const QRectF area = areaOf(maps, place);
    const QColor violet(190, 90, 255);
    const QPointF leftFirst[] {{-1, 1}, {-1, -1}, {1, 1}, {1, -1}};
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
        // Its name in the labels' way: dark-edged, beside it and wholly inside the picture; on
        // its left first, so that it clears the name of a label on the same point (theirs is on
        // the right where it fits: above, or at the picture's top edge below).
        QFont font = painter.font();
        font.setPixelSize(qMax(1, qRound(14 * scale)));
        font.setBold(true);
        QPainterPath name;
        name.addText(QPointF(0, 0), font, QStringLiteral("z%1").arg(QChar(0x2081 + k))); // z₁, z₂
        const double edge = 1.5 * scale;
        const QRectF box = name.boundingRect().adjusted(-edge, -edge, edge, edge);
        if (const std::optional<QPointF> corner = placeOnSide(*at, box.size(), 1.6 * reach, area, leftFirst)) {
            name.translate(*corner - box.topLeft());
            painter.strokePath(name, QPen(Qt::black, 2 * edge, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            painter.fillPath(name, look.highContrast ? QColor(255, 255, 0) : violet);
        }
    }
    painter.restore();
}
