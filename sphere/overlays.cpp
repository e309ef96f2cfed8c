#include "sphere/overlays.h"

#include "raster/strokes.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr double pi = std::numbers::pi;

SpherePoint operator+(SpherePoint a, SpherePoint b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
SpherePoint operator-(SpherePoint a, SpherePoint b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
SpherePoint operator*(double k, SpherePoint a) { return {k * a.x, k * a.y, k * a.z}; }
double dot(SpherePoint a, SpherePoint b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
SpherePoint cross(SpherePoint a, SpherePoint b)
{
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

// A curve of an overlay as it lies on the sphere, before the turn. sigma^-1 carries every line
// and circle of the plane to a circle of the sphere (a line to one through the north pole), so
// each curve is an arc of a circle there: centre + cos θ u + sin θ v, θ from 0 to sweep.
// Traced on the sphere, a curve has no infinite parameter, and its points near the north pole
// are as exact as any.
struct SphereArc
{
    SpherePoint centre;
    SpherePoint u;
    SpherePoint v; // u and v: perpendicular, each as long as the circle's radius
    double sweep;
    bool strong;
};

// A quarter of an arc, in the half-angle parameter t = tan(φ / 2), φ the angle from its start:
// cos φ = (1 - t^2) / (1 + t^2), sin φ = 2t / (1 + t^2). A point then costs no trigonometry,
// and the tracer asks for thousands.
struct ArcQuarter
{
    SpherePoint centre;
    SpherePoint u;
    SpherePoint v;
    double end; // tan(sweep / 8)

    SpherePoint at(double t) const
    {
        const double scale = 1 / (1 + t * t);
        return centre + ((1 - t * t) * scale) * u + (2 * t * scale) * v;
    }

    // On to the next quarter, turning u and v by the angle whose cosine and sine are given.
    void turn(double cosine, double sine)
    {
        const SpherePoint turnedU = cosine * u + sine * v;
        v = cosine * v - sine * u;
        u = turnedU;
    }
};

// The arc that starts at a and runs through b to c, or on round to a again when whole.
SphereArc arcThrough(PlanePoint a, PlanePoint b, PlanePoint c, bool whole, bool strong)
{
    const SpherePoint pa = sphereOfPlane(a), pb = sphereOfPlane(b), pc = sphereOfPlane(c);
    // The circle through three points: its centre is the triangle's circumcentre.
    const SpherePoint ea = pa - pc, eb = pb - pc, normal = cross(ea, eb);
    const SpherePoint centre
        = pc + (0.5 / dot(normal, normal)) * cross(dot(ea, ea) * eb - dot(eb, eb) * ea, normal);
    const SpherePoint u = pa - centre;
    SpherePoint v = (1 / std::sqrt(dot(normal, normal))) * cross(normal, u);
    if (whole)
        return {centre, u, v, 2 * pi, strong};
    const auto angleOf = [&](SpherePoint p) {
        const double angle = std::atan2(dot(p - centre, v), dot(p - centre, u));
        return angle < 0 ? angle + 2 * pi : angle;
    };
    double sweep = angleOf(pc);
    if (angleOf(pb) > sweep) { // round the other way, so that b comes before c
        v = -1 * v;
        sweep = 2 * pi - sweep;
    }
    return {centre, u, v, sweep, strong};
}

std::vector<SphereArc> arcsOf(Overlay overlay)
{
    std::vector<SphereArc> arcs;
    constexpr double infinite = std::numeric_limits<double>::infinity();
    const PlanePoint infinity(infinite, infinite), i(0, 1);
    if (overlay == Overlay::Grid) {
        // Lines, from the north pole round to it again.
        for (int k = -8; k <= 8; ++k) {
            const double at = k / 2.0;
            arcs.push_back(arcThrough(infinity, at, at + i, true, k == 0));
            arcs.push_back(arcThrough(infinity, at * i, at * i + 1.0, true, k == 0));
        }
    } else if (overlay == Overlay::Polar) {
        for (double r : {0.25, 0.5, 1.0, 2.0, 4.0})
            arcs.push_back(arcThrough(r, r * i, -r, true, r == 1.0));
        for (int k = 0; k < 12; ++k) // from 0 (the south pole) to infinity (the north pole)
            arcs.push_back(arcThrough(0.0, std::polar(1.0, k * pi / 6), infinity, false, false));
    }
    return arcs;
}

// Traces one arc into polylines of a place, refining where segments are long or bent, and
// finding the edge exactly where the curve stops showing.
class Tracer
{
public:
    Tracer(const ViewMaps &maps, Place place, QList<QPolygonF> &into)
        : m_maps(maps)
        , m_place(place)
        , m_into(into)
    {
        const QSizeF size = place == Place::Sphere ? QSizeF(maps.sphereSize(), maps.sphereSize()) : maps.paneSize();
        // Far outside, a polyline is ended: its points would only be clipped away. (By no round
        // figure: a grid line lying on the edge of reach would flicker in and out by rounding.)
        const double dx = size.width() * 0.917, dy = size.height() * 0.917;
        m_reach = QRectF(QPointF(0, 0), size).adjusted(-dx, -dy, dx, dy);
    }

    void trace(const SphereArc &arc)
    {
        // (Most arcs are whole circles, whose quarters need no trigonometry at all.)
        const bool whole = arc.sweep == 2 * pi;
        const double cosine = whole ? 0 : std::cos(arc.sweep / 4), sine = whole ? 1 : std::sin(arc.sweep / 4);
        ArcQuarter piece {arc.centre, arc.u, arc.v, whole ? 1 : std::tan(arc.sweep / 8)};
        m_piece = &piece;
        m_previous.reset();
        for (int quarter = 0; quarter < 4; ++quarter) {
            if (quarter > 0)
                piece.turn(cosine, sine);
            if (m_place == Place::Sphere)
                traceShownParts();
            else
                traceStretch(0, piece.end, m_previous);
        }
        end();
    }

private:
    // The steps a quarter is first cut into, before refining.
    static constexpr int steps = 12;

    // Traces the quarter from a to b, a's point already added if it shows (as `from`).
    void traceStretch(double a, double b, std::optional<QPointF> from)
    {
        const int count = std::max(1, int(std::ceil(steps * (b - a) / m_piece->end - 1e-9)));
        if (a == 0 && !m_previous) {
            from = at(a);
            if (from)
                begin(*from);
        }
        double previous = a;
        for (int k = 1; k <= count; ++k) {
            const double t = k == count ? b : a + (b - a) * k / count;
            const std::optional<QPointF> now = at(t);
            between(previous, from, t, now, 0);
            previous = t;
            from = now;
        }
        m_previous = from;
    }

    // On the sphere, what shows of the quarter is known beforehand: its points below the
    // equator of the turned sphere, Z <= 0, where Z along the quarter is a quadratic in t over
    // 1 + t^2. The parts that show are traced with their ends on the rim exactly, the hidden
    // ones not at all.
    void traceShownParts()
    {
        const ArcQuarter &q = *m_piece;
        // Z (1 + t^2) - margin (1 + t^2) = a t^2 + b t + c, the margin the one onSphere allows.
        constexpr double margin = 1e-12;
        const double centreZ = m_maps.turned(q.centre).z, uZ = m_maps.turned(q.u).z, vZ = m_maps.turned(q.v).z;
        const double a = centreZ - uZ - margin, b = 2 * vZ, c = centreZ + uZ - margin;
        std::vector<double> cuts {0};
        for (const double root : rootsOf(a, b, c))
            if (root > 0 && root < q.end)
                cuts.push_back(root);
        std::sort(cuts.begin() + 1, cuts.end());
        cuts.push_back(q.end);
        for (std::size_t k = 0; k + 1 < cuts.size(); ++k) {
            const double from = cuts[k], to = cuts[k + 1], middle = (from + to) / 2;
            if (to <= from) // (touching the rim at a single point)
                continue;
            if ((a * middle + b) * middle + c > 0) { // hidden
                end();
                m_previous.reset();
                continue;
            }
            m_shown = true;
            if (from > 0 || !m_previous) {
                m_previous = at(from);
                begin(*m_previous);
            }
            traceStretch(from, to, m_previous);
            m_shown = false;
        }
    }

    // The real roots of a t^2 + b t + c, computed without cancellation.
    static std::vector<double> rootsOf(double a, double b, double c)
    {
        if (a == 0)
            return b != 0 ? std::vector<double> {-c / b} : std::vector<double> {};
        const double discriminant = b * b - 4 * a * c;
        if (discriminant < 0)
            return {};
        const double half = -0.5 * (b + std::copysign(std::sqrt(discriminant), b));
        if (half == 0)
            return {0.0};
        return {half / a, c / half};
    }

    std::optional<QPointF> at(double t) const
    {
        const SpherePoint s = m_piece->at(t);
        std::optional<QPointF> position;
        switch (m_place) {
        case Place::PicturePane:
            position = m_maps.onPicturePane(s);
            break;
        case Place::Sphere:
            // (Where the part is known to show, its ends on the rim show too, however the
            // rounding of the turn puts them.)
            position = m_shown ? viewPositionOfSphere(m_maps.turned(s), m_maps.sphereSize()) : m_maps.onSphere(s);
            break;
        case Place::PlaneView:
            position = m_maps.onPlaneView(s);
            break;
        }
        if (!position || position->x() < m_reach.left() || position->x() > m_reach.right()
            || position->y() < m_reach.top() || position->y() > m_reach.bottom())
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
    // the curve's middle lies within a tenth of a pixel of it. Every curve here is a conic in
    // every place (a circle, a line, or an ellipse: a circle of the sphere seen from below), which
    // bends one way only, so the rest of it lies within a fifth of a pixel too: a polyline that
    // close shows no corner, and takes few points.
    void between(double a, std::optional<QPointF> atA, double b, std::optional<QPointF> atB, int depth)
    {
        constexpr int deepest = 18;
        const double middle = (a + b) / 2;
        if (atA && atB) {
            const QPointF chord = *atB - *atA;
            const double length = std::sqrt(QPointF::dotProduct(chord, chord));
            // Below half a pixel no corner can show, whatever the curve does in between (where
            // it grazes the rim, it may even dip out of view and back).
            if (length <= 0.5) {
                m_line.append(*atB);
                return;
            }
            const std::optional<QPointF> atMiddle = at(middle);
            const auto off = [&](QPointF p) {
                return std::abs(QPointF::dotProduct(p - *atA, QPointF(-chord.y(), chord.x()))) / length;
            };
            const bool fine = atMiddle && length <= 40 && off(*atMiddle) <= 0.1;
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
        // (22 halvings of a step of a twelfth of a quarter leave the edge within 10^-4 pixels
        // of where it is for a sphere 1000 pixels wide.)
        for (int k = 0; k < 22; ++k) {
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
    const ArcQuarter *m_piece = nullptr;
    std::optional<QPointF> m_previous; // the point the trace has come to, where it shows
    bool m_shown = false; // tracing a part of the sphere known to show
    QPolygonF m_line;
};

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
    for (const SphereArc &arc : arcsOf(overlay)) {
        Tracer tracer(maps, place, arc.strong ? traced.strong : traced.ordinary);
        tracer.trace(arc);
    }
    return traced;
}

QList<LabelledPoint> labelledPoints()
{
    constexpr double infinity = std::numeric_limits<double>::infinity();
    return {{QStringLiteral("0"), {0, 0}},   {QStringLiteral("1"), {1, 0}},   {QStringLiteral("i"), {0, 1}},
            {QStringLiteral("−1"), {-1, 0}}, {QStringLiteral("−i"), {0, -1}}, {QStringLiteral("∞"), {infinity, infinity}}};
}

LabelSprites::LabelSprites(OverlayLook look)
    : m_look(look)
{
    QFont font;
    font.setPixelSize(look.highContrast ? 17 : 14);
    font.setBold(true);
    const double ringEdge = look.highContrast ? 4 : 3;
    for (const LabelledPoint &point : labelledPoints()) {
        // The point sits at the centre of a pixel of the sprite, its ring around it and its
        // label above to the right.
        QPainterPath ring;
        ring.addEllipse(QPointF(0, 0), 3.5, 3.5);
        QPainterPath text;
        text.addText(QPointF(6, -6), font, point.label);
        const QRectF reach = ring.boundingRect().united(text.boundingRect()).adjusted(-3, -3, 3, 3);
        const QPoint origin(int(std::floor(reach.left())), int(std::floor(reach.top())));
        QImage image(int(std::ceil(reach.right())) - origin.x() + 1, int(std::ceil(reach.bottom())) - origin.y() + 1,
                     QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.translate(QPointF(0.5, 0.5) - origin);
        painter.strokePath(ring, QPen(Qt::black, ringEdge));
        painter.strokePath(ring, QPen(Qt::white, 1.5));
        painter.strokePath(text, QPen(QColor(0, 0, 0, look.highContrast ? 255 : 200), 3, Qt::SolidLine, Qt::RoundCap,
                                      Qt::RoundJoin));
        painter.fillPath(text, look.highContrast ? QColor(255, 255, 0) : QColor(255, 255, 255));
        m_sprites.push_back({point.z, image, QPointF(origin) - QPointF(0.5, 0.5)});
    }
}

void LabelSprites::paint(QPainter &painter, const ViewMaps &maps, Place place) const
{
    for (const Sprite &sprite : m_sprites)
        if (const std::optional<QPointF> at = positionIn(maps, place, sprite.z)) {
            // Laid on whole pixels: the ring's centre lies within half a pixel of the point.
            const QPointF corner = *at + sprite.offset;
            painter.drawImage(QPoint(qRound(corner.x()), qRound(corner.y())), sprite.image);
        }
}

QImage overlayLayer(Overlays overlays, const ViewMaps &maps, Place place, OverlayLook look, const LabelSprites *labels)
{
    const QSize size = place == Place::Sphere ? QSize(int(std::ceil(maps.sphereSize())), int(std::ceil(maps.sphereSize())))
                                              : maps.paneSize().toSize();
    // The curves are drawn into coverage masks (raster/strokes.h): a dark edge under every
    // line, then the light lines, into a layer that the painter lays over the picture at once.
    QImage layer(size, QImage::Format_ARGB32_Premultiplied);
    layer.fill(Qt::transparent);
    const double width = look.highContrast ? 2.0 : 1.2, strongWidth = look.highContrast ? 3.0 : 2.2;
    const double edge = look.highContrast ? 2.5 : 1.6;
    CoverageMask dark(size.width(), size.height()), light(size.width(), size.height()),
        polarLight(size.width(), size.height());
    const auto stroke = [&](Overlay overlay, CoverageMask &mask) {
        const TracedCurves curves = tracedCurves(overlay, maps, place);
        for (const QPolygonF &line : curves.ordinary)
            mask.stroke(line, width, dark, edge / 2);
        for (const QPolygonF &line : curves.strong)
            mask.stroke(line, strongWidth, dark, edge / 2);
    };
    if (overlays.testFlag(Overlay::Grid))
        stroke(Overlay::Grid, light);
    if (overlays.testFlag(Overlay::Polar))
        stroke(Overlay::Polar, polarLight);
    blendCoverage(rowsOf(layer),
                  {{&dark, look.highContrast ? qRgba(0, 0, 0, 255) : qRgba(0, 0, 0, 130)},
                   {&light, look.highContrast ? qRgba(255, 255, 255, 255) : qRgba(255, 255, 255, 220)},
                   {&polarLight, look.highContrast ? qRgba(255, 255, 0, 255) : qRgba(255, 225, 110, 230)}});
    if (overlays.testFlag(Overlay::Labels)) {
        QPainter painter(&layer);
        if (labels && labels->look() == look)
            labels->paint(painter, maps, place);
        else
            LabelSprites(look).paint(painter, maps, place);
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
        if (overlays.testFlag(Overlay::Labels) && (!m_labels || m_labels->look() != look))
            m_labels.emplace(look);
        m_layer = overlayLayer(overlays, maps, place, look, m_labels ? &*m_labels : nullptr);
        m_layer.setDevicePixelRatio(deviceRatio);
        m_key = key;
    }
    painter.drawImage(0, 0, m_layer);
}
