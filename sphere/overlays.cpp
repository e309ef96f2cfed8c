#include "sphere/overlays.h"

#include "raster/strokes.h"

#include <QPainter>
#include <QPainterPath>

#include <cmath>
#include <numbers>

namespace {

// A curve of the plane: which family, and its number (a line's constant, a circle's radius, a
// ray's angle); the point at parameter t.
struct Curve
{
    enum Kind { VerticalLine, HorizontalLine, Circle, Ray } kind;
    double value;

    PlanePoint at(double t) const
    {
        switch (kind) {
        case VerticalLine:
            return {value, std::tan(t)};
        case HorizontalLine:
            return {std::tan(t), value};
        case Circle:
            return std::polar(value, t);
        case Ray:
            return std::polar(std::tan(t), value);
        }
        return {};
    }
};

constexpr double pi = std::numbers::pi;
// Lines and rays run to infinity: traced with z = tan(φ), stopping this short of it (the gap at
// the north pole is then far below a pixel).
constexpr double shortOfInfinity = 1e-7;

struct Traced
{
    Curve curve;
    double from;
    double to;
    bool strong;
};

std::vector<Traced> curvesOf(Overlay overlay)
{
    std::vector<Traced> curves;
    const double infinite = pi / 2 - shortOfInfinity;
    if (overlay == Overlay::Grid) {
        for (int k = -8; k <= 8; ++k) {
            curves.push_back({{Curve::VerticalLine, k / 2.0}, -infinite, infinite, k == 0});
            curves.push_back({{Curve::HorizontalLine, k / 2.0}, -infinite, infinite, k == 0});
        }
    } else if (overlay == Overlay::Polar) {
        for (double r : {0.25, 0.5, 1.0, 2.0, 4.0})
            curves.push_back({{Curve::Circle, r}, 0, 2 * pi, r == 1.0});
        for (int k = 0; k < 12; ++k)
            curves.push_back({{Curve::Ray, k * pi / 6}, 0, infinite, false});
    }
    return curves;
}

// Traces one curve into polylines, refining where segments are long or bent, and finding the
// edge exactly where the curve stops showing.
class Tracer
{
public:
    Tracer(const ViewMaps &maps, Place place, QList<QPolygonF> &into)
        : m_maps(maps)
        , m_place(place)
        , m_into(into)
    {
        const QSizeF size = place == Place::Sphere ? QSizeF(maps.sphereSize(), maps.sphereSize()) : maps.paneSize();
        // Far outside, a polyline is ended: its points would only be clipped away.
        m_reach = QRectF(QPointF(0, 0), size).adjusted(-size.width(), -size.height(), size.width(), size.height());
    }

    void trace(const Curve &curve, double from, double to)
    {
        m_curve = &curve;
        constexpr int steps = 48;
        double previous = from;
        std::optional<QPointF> previousAt = at(previous);
        if (previousAt)
            begin(*previousAt);
        for (int k = 1; k <= steps; ++k) {
            const double t = from + (to - from) * k / steps;
            const std::optional<QPointF> now = at(t);
            between(previous, previousAt, t, now, 0);
            previous = t;
            previousAt = now;
        }
        end();
    }

private:
    std::optional<QPointF> at(double t) const
    {
        const std::optional<QPointF> position = positionIn(m_maps, m_place, m_curve->at(t));
        if (!position || !m_reach.contains(*position))
            return std::nullopt;
        return position;
    }

    void begin(QPointF point)
    {
        end();
        m_line = QPolygonF {point};
    }

    void end()
    {
        if (m_line.size() > 1)
            m_into.append(m_line);
        m_line.clear();
    }

    // Adds what lies after a (already added, where it shows) up to b. A segment is fine when
    // the curve's middle lies within a fifth of a pixel of it (and so does the middle of each
    // half): a polyline that close to the curve shows no corner, and takes few points.
    void between(double a, std::optional<QPointF> atA, double b, std::optional<QPointF> atB, int depth)
    {
        constexpr int deepest = 18;
        const double middle = (a + b) / 2;
        if (atA && atB) {
            const std::optional<QPointF> atMiddle = at(middle);
            const QPointF chord = *atB - *atA;
            const double length = std::hypot(chord.x(), chord.y());
            const auto off = [&](QPointF p) {
                return std::abs(QPointF::dotProduct(p - *atA, QPointF(-chord.y(), chord.x()))) / std::max(length, 1e-9);
            };
            const auto quarter = [&](double t) { return at(t); };
            bool fine = atMiddle && length <= 40 && off(*atMiddle) <= 0.2;
            if (fine) { // a curve may bend back and forth within a segment: its quarters too
                const std::optional<QPointF> first = quarter((a + middle) / 2), second = quarter((middle + b) / 2);
                fine = first && second && off(*first) <= 0.2 && off(*second) <= 0.2;
            }
            if (fine || depth >= deepest) {
                if (depth >= deepest && length > 8) // a jump through infinity: the line breaks
                    begin(*atB);
                else
                    m_line.append(*atB);
                return;
            }
            between(a, atA, middle, atMiddle, depth + 1);
            between(middle, atMiddle, b, atB, depth + 1);
            return;
        }
        if (!atA && !atB) {
            // Both hidden: a short piece may still show between them where the samples are far apart.
            if (depth < 2) {
                const std::optional<QPointF> atMiddle = at(middle);
                between(a, atA, middle, atMiddle, depth + 1);
                between(middle, atMiddle, b, atB, depth + 1);
            }
            return;
        }
        // One end shows: bisect for the edge, where the line ends or begins.
        double shown = atA ? a : b, hidden = atA ? b : a;
        QPointF edge = atA ? *atA : *atB;
        for (int k = 0; k < 30; ++k) {
            const double t = (shown + hidden) / 2;
            if (const std::optional<QPointF> p = at(t)) {
                shown = t;
                edge = *p;
            } else {
                hidden = t;
            }
        }
        if (atA) {
            between(a, atA, shown, edge, depth + 1);
            end();
        } else {
            begin(edge);
            between(shown, edge, b, atB, depth + 1);
        }
    }

    const ViewMaps &m_maps;
    Place m_place;
    QList<QPolygonF> &m_into;
    QRectF m_reach;
    const Curve *m_curve = nullptr;
    QPolygonF m_line;
};

void paintLabels(QPainter &painter, const ViewMaps &maps, Place place, const OverlayLook &look)
{
    QFont font = painter.font();
    font.setPixelSize(look.highContrast ? 17 : 14);
    font.setBold(true);
    for (const LabelledPoint &point : labelledPoints()) {
        const std::optional<QPointF> at = positionIn(maps, place, point.z);
        if (!at)
            continue;
        QPainterPath ring;
        ring.addEllipse(*at, 3.5, 3.5);
        painter.strokePath(ring, QPen(Qt::black, look.highContrast ? 4 : 3));
        painter.strokePath(ring, QPen(Qt::white, 1.5));
        QPainterPath text;
        text.addText(*at + QPointF(6, -6), font, point.label);
        painter.strokePath(text, QPen(QColor(0, 0, 0, look.highContrast ? 255 : 200), 3, Qt::SolidLine, Qt::RoundCap,
                                      Qt::RoundJoin));
        painter.fillPath(text, look.highContrast ? QColor(255, 255, 0) : QColor(255, 255, 255));
    }
}

} // namespace

std::optional<QPointF> positionIn(const ViewMaps &maps, Place place, PlanePoint z)
{
    switch (place) {
    case Place::PicturePane:
        return maps.onPicturePane(z);
    case Place::Sphere:
        return maps.onSphere(z);
    case Place::PlaneView:
        return maps.onPlaneView(z);
    }
    return std::nullopt;
}

TracedCurves tracedCurves(Overlay overlay, const ViewMaps &maps, Place place)
{
    TracedCurves traced;
    for (const Traced &curve : curvesOf(overlay)) {
        Tracer tracer(maps, place, curve.strong ? traced.strong : traced.ordinary);
        tracer.trace(curve.curve, curve.from, curve.to);
    }
    return traced;
}

QList<LabelledPoint> labelledPoints()
{
    constexpr double infinity = std::numeric_limits<double>::infinity();
    return {{QStringLiteral("0"), {0, 0}},   {QStringLiteral("1"), {1, 0}},   {QStringLiteral("i"), {0, 1}},
            {QStringLiteral("−1"), {-1, 0}}, {QStringLiteral("−i"), {0, -1}}, {QStringLiteral("∞"), {infinity, infinity}}};
}

QImage overlayLayer(Overlays overlays, const ViewMaps &maps, Place place, OverlayLook look)
{
    const QSize size = place == Place::Sphere ? QSize(int(std::ceil(maps.sphereSize())), int(std::ceil(maps.sphereSize())))
                                              : maps.paneSize().toSize();
    // The curves are drawn into coverage masks (raster/strokes.h): a dark edge under every
    // line, then the light lines, into a layer that the painter lays over the picture at once.
    QImage layer(size, QImage::Format_ARGB32_Premultiplied);
    layer.fill(Qt::transparent);
    const double width = look.highContrast ? 2.0 : 1.2, strongWidth = look.highContrast ? 3.0 : 2.2;
    const double edge = look.highContrast ? 2.5 : 1.6;
    CoverageMask dark(size.width(), size.height()), light(size.width(), size.height());
    const auto stroke = [&](const TracedCurves &curves, CoverageMask &mask, double extra) {
        for (const QPolygonF &line : curves.ordinary)
            mask.stroke(line, width + extra);
        for (const QPolygonF &line : curves.strong)
            mask.stroke(line, strongWidth + extra);
    };
    const TracedCurves grid = overlays.testFlag(Overlay::Grid) ? tracedCurves(Overlay::Grid, maps, place) : TracedCurves {};
    const TracedCurves polar
        = overlays.testFlag(Overlay::Polar) ? tracedCurves(Overlay::Polar, maps, place) : TracedCurves {};
    CoverageMask polarLight(size.width(), size.height());
    stroke(grid, dark, edge);
    stroke(polar, dark, edge);
    stroke(grid, light, 0);
    stroke(polar, polarLight, 0);
    blendCoverage(rowsOf(layer),
                  {{&dark, look.highContrast ? qRgba(0, 0, 0, 255) : qRgba(0, 0, 0, 130)},
                   {&light, look.highContrast ? qRgba(255, 255, 255, 255) : qRgba(255, 255, 255, 220)},
                   {&polarLight, look.highContrast ? qRgba(255, 255, 0, 255) : qRgba(255, 225, 110, 230)}});
    if (overlays.testFlag(Overlay::Labels)) {
        QPainter labels(&layer);
        labels.setRenderHint(QPainter::Antialiasing);
        paintLabels(labels, maps, place, look);
    }
    return layer;
}

void paintOverlays(QPainter &painter, Overlays overlays, const ViewMaps &maps, Place place, OverlayLook look)
{
    if (overlays)
        painter.drawImage(0, 0, overlayLayer(overlays, maps, place, look));
}

void OverlayCache::paint(QPainter &painter, Overlays overlays, const ViewMaps &maps, Place place, OverlayLook look,
                         qreal deviceRatio)
{
    if (!overlays)
        return;
    const SphereMotion &m = maps.motion();
    // The grid stands in the plane of the sphere: only over the picture does it move with the
    // shift and the zoom.
    const bool overPicture = place == Place::PicturePane;
    const Key key {{m.rotation.w(), m.rotation.x(), m.rotation.y(), m.rotation.z(), overPicture ? m.zoom : 1,
                    overPicture ? double(m.h) : 0, overPicture ? double(m.v) : 0,
                    maps.sphereSize(), maps.paneSize().width() * 1e5 + maps.paneSize().height()},
                   int(overlays),
                   int(place),
                   look.highContrast,
                   deviceRatio};
    if (m_key != key) {
        m_layer = overlayLayer(overlays, maps, place, look);
        m_layer.setDevicePixelRatio(deviceRatio);
        m_key = key;
    }
    painter.drawImage(0, 0, m_layer);
}
