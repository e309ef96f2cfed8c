// SPDX-License-Identifier: GPL-3.0-or-later
#include "sphere/overlays.h"

#include "raster/picturesize.h"
#include "raster/strokes.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <bit>
#include <functional>
#include <cmath>
#include <cstring>
#include <numbers>
#include <utility>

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
    // Where the curve's neighbour in its family lies, from a point z of it: the curve ends
    // where that comes closer than a few pixels, as the grid's lines do towards infinity and
    // the rays towards 0 and infinity. None: it never ends so (the axes, the rays at right
    // angles).
    std::function<PlanePoint(PlanePoint)> neighbour = {};
};

// A quarter of an arc, in the half-angle parameter t = tan(φ / 2), φ the angle from its start:
// cos φ = (1 - t^2) / (1 + t^2), sin φ = 2t / (1 + t^2). A linear form of its points is then a
// quadratic in t over 1 + t^2, and a point's place costs no trigonometry: the tracer asks for
// thousands.
struct ArcQuarter
{
    SpherePoint centre;
    SpherePoint u;
    SpherePoint v;
    double end; // tan(sweep / 8)

    // On to the next quarter, turning u and v by the angle whose cosine and sine are given.
    void turn(double cosine, double sine)
    {
        const SpherePoint turnedU = cosine * u + sine * v;
        v = cosine * v - sine * u;
        u = turnedU;
    }
};

// The arc that starts at pa and runs through pb to pc, or on round to pa again when whole.
SphereArc arcThrough(SpherePoint pa, SpherePoint pb, SpherePoint pc, bool whole, bool strong)
{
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

// The curves of an overlay, curves of the picture's plane, as the arcs the motion's slide and
// lift carry them to on the sphere before the turn: lines and circles stay lines and circles
// under z -> F (z - t).
std::vector<SphereArc> arcsOf(Overlay overlay, const ViewMaps &maps)
{
    std::vector<SphereArc> arcs;
    constexpr double infinite = std::numeric_limits<double>::infinity();
    const PlanePoint infinity(infinite, infinite), i(0, 1);
    const auto arc = [&](PlanePoint a, PlanePoint b, PlanePoint c, bool whole, bool strong,
                         std::function<PlanePoint(PlanePoint)> neighbour = {}) {
        SphereArc traced
            = arcThrough(maps.sphereBeforeTurn(a), maps.sphereBeforeTurn(b), maps.sphereBeforeTurn(c), whole, strong);
        traced.neighbour = std::move(neighbour);
        arcs.push_back(std::move(traced));
    };
    if (overlay == Overlay::Grid) {
        // Lines, from the north pole round to it again. They thin towards it: the lines of odd
        // halves end where the next half's line comes within a few pixels, then those of odd
        // wholes where the next whole's does, and so on; the axes go on.
        for (int k = -8; k <= 8; ++k) {
            const double at = k / 2.0;
            const double apart = k == 0 ? 0 : 0.5 * (1 << std::countr_zero(unsigned(std::abs(k))));
            const auto beside = [apart](PlanePoint direction) -> std::function<PlanePoint(PlanePoint)> {
                if (apart == 0)
                    return {};
                return [=](PlanePoint z) { return z + apart * direction; };
            };
            arc(infinity, at, at + i, true, k == 0, beside(1));
            arc(infinity, at * i, at * i + 1.0, true, k == 0, beside(i));
        }
    } else if (overlay == Overlay::Polar) {
        for (double r : {0.25, 0.5, 1.0, 2.0, 4.0})
            arc(r, r * i, -r, true, r == 1.0);
        // Rays from 0 to infinity (the north pole); those between the right angles end where
        // the next ray comes within a few pixels, towards 0 and towards infinity.
        const PlanePoint turn = std::polar(1.0, pi / 6);
        for (int k = 0; k < 12; ++k)
            arc(0.0, std::polar(1.0, k * pi / 6), infinity, false, false,
                k % 3 == 0 ? std::function<PlanePoint(PlanePoint)> {} : [turn](PlanePoint z) { return z * turn; });
    }
    return arcs;
}

// Traces one arc into polylines of a place, refining where segments are long or bent. What
// shows of it is known beforehand: a place shows the points inside its reach, a rectangle whose
// four sides are planes of space (see ViewMaps::Ratio), and the sphere view the near half too,
// a fifth plane. Along a quarter of an arc each plane's form is a quadratic in t over 1 + t^2,
// so the parts that show lie between its roots: they are traced with their ends exactly on
// their edges, and what does not show costs nothing.
class Tracer
{
public:
    Tracer(const ViewMaps &maps, Place place, QList<QPolygonF> &into)
        : m_into(into)
        , m_maps(maps)
        , m_place(place)
        , m_crowded(crowdedWithin * markScaleOf(maps, place))
    {
        const QSizeF size = place == Place::Sphere ? QSizeF(maps.sphereSize(), maps.sphereSize()) : maps.paneSize();
        m_ratio = place == Place::Sphere     ? maps.sphereRatio()
                  : place == Place::PlaneView ? maps.planeViewRatio()
                                              : maps.picturePaneRatio();
        // Beyond the edge by more than a line's width, a polyline is ended: its points would
        // only be clipped away.
        constexpr double margin = 8.5;
        const QRectF reach = QRectF(QPointF(0, 0), size).adjusted(-margin, -margin, margin, margin);
        // Each form is 0 or more where the point shows (w > 0 wherever a point can show).
        const ViewMaps::LinearForm &x = m_ratio.x, &y = m_ratio.y, &w = m_ratio.w;
        m_shows = {x - reach.left() * w, reach.right() * w - x, y - reach.top() * w, reach.bottom() * w - y};
        m_showCount = 4;
        if (place == Place::Sphere) // the near half: Z' <= the margin onSphere allows
            m_shows[m_showCount++] = ViewMaps::LinearForm {0, 0, 0, ViewMaps::rimMargin} - maps.heightAfterTurn();
    }

    void trace(const SphereArc &arc)
    {
        m_arc = &arc;
        // (Most arcs are whole circles, whose quarters need no trigonometry at all.)
        const bool whole = arc.sweep == 2 * pi;
        const double cosine = whole ? 0 : std::cos(arc.sweep / 4), sine = whole ? 1 : std::sin(arc.sweep / 4);
        ArcQuarter piece {arc.centre, arc.u, arc.v, whole ? 1 : std::tan(arc.sweep / 8)};
        m_piece = &piece;
        m_previous.reset();
        for (int quarter = 0; quarter < 4; ++quarter) {
            if (quarter > 0)
                piece.turn(cosine, sine);
            traceShownParts();
        }
        end();
    }

private:
    // A form along the quarter, times 1 + t^2: a t^2 + b t + c.
    struct Quadratic
    {
        double a, b, c;
        double at(double t) const { return (a * t + b) * t + c; }
    };

    void traceShownParts()
    {
        const ArcQuarter &q = *m_piece;
        const auto along = [&](const ViewMaps::LinearForm &form) {
            const double centre = form.of(q.centre), u = form.ofVector(q.u), v = form.ofVector(q.v);
            return Quadratic {centre - u, 2 * v, centre + u};
        };
        m_x = along(m_ratio.x);
        m_y = along(m_ratio.y);
        m_w = along(m_ratio.w);
        std::array<Quadratic, maximumShows> shows;
        // The quarter's start, the roots within it in order, its end.
        std::array<double, 2 * maximumShows + 2> cuts {0};
        int cutCount = 1;
        for (int k = 0; k < m_showCount; ++k) {
            shows[k] = along(m_shows[k]);
            for (const double root : rootsOf(shows[k]))
                if (root > 0 && root < q.end) {
                    int at = cutCount++;
                    for (; cuts[at - 1] > root; --at)
                        cuts[at] = cuts[at - 1];
                    cuts[at] = root;
                }
        }
        cuts[cutCount++] = q.end;
        for (int k = 0; k + 1 < cutCount; ++k) {
            const double from = cuts[k], to = cuts[k + 1], middle = (from + to) / 2;
            // A plane touched at a single point, or a sliver that rounding leaves between two
            // roots that are one: an arc through the north pole ends where every form of a pane
            // is 0, and there the signs of the forms are rounding's alone. (A part that shows is
            // never that short: a pane shows a bounded part of the plane, away from the pole, and
            // on the sphere a billionth of a quarter is far below a pixel.)
            if (to - from <= 1e-9 * q.end)
                continue;
            if (!std::all_of(shows.begin(), shows.begin() + m_showCount,
                             [&](const Quadratic &f) { return f.at(middle) >= 0; })) {
                end();
                continue;
            }
            m_crowdedHere = crowded(from);
            if ((from > 0 || !m_previous) && !m_crowdedHere)
                if (const std::optional<QPointF> start = at(from))
                    begin(*start);
            traceStretch(from, to);
        }
    }

    // The real roots of a t^2 + b t + c (none, or two, the same where they coincide), computed
    // without cancellation.
    static std::array<double, 2> rootsOf(const Quadratic &f)
    {
        constexpr double nowhere = -1; // (no root lies before the quarter's start)
        if (f.a == 0)
            return {f.b != 0 ? -f.c / f.b : nowhere, nowhere};
        const double discriminant = f.b * f.b - 4 * f.a * f.c;
        if (discriminant < 0)
            return {nowhere, nowhere};
        const double half = -0.5 * (f.b + std::copysign(std::sqrt(discriminant), f.b));
        if (half == 0)
            return {0.0, nowhere};
        return {half / f.a, f.c / half};
    }

    // Traces the part from a to b that shows, a's point already added: in steps of a twelfth of
    // a quarter at most, each refined.
    void traceStretch(double a, double b)
    {
        constexpr int steps = 12;
        const int count = std::max(1, int(std::ceil(steps * (b - a) / m_piece->end - 1e-9)));
        double previous = a;
        for (int k = 1; k <= count; ++k) {
            const double t = k == count ? b : a + (b - a) * k / count;
            const bool crowdedNow = crowded(t);
            if (crowdedNow != m_crowdedHere) {
                // Where the line comes into the crowd or out of it, to within a tenth of a step.
                double inside = m_crowdedHere ? previous : t, outside = m_crowdedHere ? t : previous;
                for (int halving = 0; halving < 4; ++halving) {
                    const double middle = (inside + outside) / 2;
                    (crowded(middle) ? inside : outside) = middle;
                }
                if (crowdedNow) {
                    between(previous, m_previous, outside, at(outside), 0);
                    end();
                } else if (const std::optional<QPointF> start = at(outside)) {
                    begin(*start);
                }
                previous = outside;
                m_crowdedHere = crowdedNow;
            }
            if (m_crowdedHere) {
                previous = t;
                continue;
            }
            const std::optional<QPointF> now = at(t);
            between(previous, m_previous, t, now, 0);
            previous = t;
            m_previous = now;
        }
    }

    // Whether the arc's neighbour lies within a few pixels at t, where it has one.
    bool crowded(double t) const
    {
        if (!m_arc->neighbour)
            return false;
        const ArcQuarter &q = *m_piece;
        const double n = 1 + t * t;
        const SpherePoint s = q.centre + ((1 - t * t) / n) * q.u + (2 * t / n) * q.v;
        const PlanePoint lifted = planeOfSphere(s);
        if (isInfinite(lifted))
            return true;
        const PlanePoint z = lifted / m_maps.motion().zoom + m_maps.motion().slide();
        const std::optional<QPointF> here = positionIn(m_maps, m_place, z),
                                     there = positionIn(m_maps, m_place, m_arc->neighbour(z));
        return here && there && QLineF(*here, *there).length() < m_crowded;
    }

    // Where the point at t shows: the ratio of the place's forms along the quarter, whose
    // common factor 1 / (1 + t^2) cancels. (Asked only of parts that show; at their ends, the
    // rounding of the turn may put a point of the sphere's rim a hair beyond it: it shows all
    // the same.)
    std::optional<QPointF> at(double t) const
    {
        const double w = m_w.at(t);
        if (!(w > 0)) // (only rounding's safety: the north pole shows in no pane)
            return std::nullopt;
        return QPointF(m_x.at(t) / w, m_y.at(t) / w);
    }

    void begin(QPointF point)
    {
        end();
        m_line = QPolygonF {point};
        m_previous = point;
    }

    void end()
    {
        if (m_line.size() > 1)
            m_into.append(m_line);
        m_line.clear();
        m_previous.reset();
    }

    // Adds what lies after a (already added) up to b. A segment is fine when the curve's middle
    // lies within a tenth of a pixel of it. Every curve here is a conic in every place (a
    // circle, a line, or an ellipse: a circle of the sphere seen from below), which bends one
    // way only, so the rest of it lies within a fifth of a pixel too: a polyline that close
    // shows no corner, and takes few points.
    void between(double a, std::optional<QPointF> atA, double b, std::optional<QPointF> atB, int depth)
    {
        constexpr int deepest = 18;
        if (!atA || !atB) { // (no point at infinity is asked for: this is only rounding's safety)
            end();
            if (atB)
                begin(*atB);
            return;
        }
        const QPointF chord = *atB - *atA;
        const double length = std::sqrt(QPointF::dotProduct(chord, chord));
        // Below half a pixel no corner can show, whatever the curve does in between.
        if (length <= 0.5 || depth >= deepest) {
            m_line.append(*atB);
            return;
        }
        const double middle = (a + b) / 2;
        const std::optional<QPointF> atMiddle = at(middle);
        const auto off = [&](QPointF p) {
            return std::abs(QPointF::dotProduct(p - *atA, QPointF(-chord.y(), chord.x()))) / length;
        };
        if (atMiddle && length <= 40 && off(*atMiddle) <= 0.1) {
            m_line.append(*atB);
            return;
        }
        between(a, atA, middle, atMiddle, depth + 1);
        between(middle, atMiddle, b, atB, depth + 1);
    }

    // How near, in pixels of the window's sphere, a curve's neighbour may come before the curve
    // ends (see SphereArc::neighbour).
    static constexpr double crowdedWithin = 6;

    QList<QPolygonF> &m_into;
    const ViewMaps &m_maps;
    Place m_place;
    double m_crowded;
    const SphereArc *m_arc = nullptr;
    bool m_crowdedHere = false;
    ViewMaps::Ratio m_ratio; // the place's position
    static constexpr int maximumShows = 5;
    std::array<ViewMaps::LinearForm, maximumShows> m_shows; // each 0 or more where a point shows
    int m_showCount = 0;
    const ArcQuarter *m_piece = nullptr;
    Quadratic m_x, m_y, m_w; // the place's position along the quarter, times 1 + t^2
    std::optional<QPointF> m_previous; // the point the trace has come to, where it shows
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

namespace {

// Traces the arcs from the first on, every step-th of them (so that two threads can share them).
void traceArcs(const std::vector<SphereArc> &arcs, std::size_t first, std::size_t step, const ViewMaps &maps,
               Place place, TracedCurves &into)
{
    for (std::size_t k = first; k < arcs.size(); k += step) {
        Tracer tracer(maps, place, arcs[k].strong ? into.strong : into.ordinary);
        tracer.trace(arcs[k]);
    }
}

} // namespace

TracedCurves tracedCurves(Overlay overlay, const ViewMaps &maps, Place place)
{
    TracedCurves traced;
    traceArcs(arcsOf(overlay, maps), 0, 1, maps, place, traced);
    return traced;
}

QList<QPolygonF> tracedArcs(std::span<const ArcThrough> arcs, const ViewMaps &maps, Place place)
{
    QList<QPolygonF> lines;
    Tracer tracer(maps, place, lines);
    for (const ArcThrough &arc : arcs)
        tracer.trace(arcThrough(maps.sphereBeforeTurn(arc.a), maps.sphereBeforeTurn(arc.b), maps.sphereBeforeTurn(arc.c),
                                arc.whole, false));
    return lines;
}

QList<LabelledPoint> labelledPoints()
{
    constexpr double infinity = std::numeric_limits<double>::infinity();
    return {{QStringLiteral("0"), {0, 0}},   {QStringLiteral("1"), {1, 0}},   {QStringLiteral("i"), {0, 1}},
            {QStringLiteral("−1"), {-1, 0}}, {QStringLiteral("−i"), {0, -1}}, {QStringLiteral("∞"), {infinity, infinity}}};
}

QString labelText(const LabelledPoint &point, Place place)
{
    return place == Place::PlaneView ? QStringLiteral("M(%1)").arg(point.label) : point.label;
}

double markScaleOf(const ViewMaps &maps, Place place)
{
    return (place == Place::Sphere ? maps.sphereSize() : maps.paneSize().width()) / sphereImageSize;
}

QRectF areaOf(const ViewMaps &maps, Place place)
{
    return place == Place::Sphere ? QRectF(0, 0, maps.sphereSize(), maps.sphereSize())
                                  : QRectF(QPointF(0, 0), maps.paneSize());
}

std::optional<QPointF> shownPosition(const ViewMaps &maps, Place place, PlanePoint z)
{
    const std::optional<QPointF> at = positionIn(maps, place, z);
    // (a point on the edge, as +-1 and +-i are on the picture pane's at rest, counts as shown)
    constexpr double hair = 1e-6;
    if (!at || !areaOf(maps, place).adjusted(-hair, -hair, hair, hair).contains(*at))
        return std::nullopt;
    return at;
}

QImage nameImage(const QString &text, int pixelSize, QColor fill, OverlayLook look, double edge)
{
    QFont font;
    font.setPixelSize(std::max(1, pixelSize));
    font.setBold(true);
    QPainterPath outline;
    outline.addText(QPointF(0, 0), font, text);
    const QRectF reach = outline.boundingRect().adjusted(-edge, -edge, edge, edge);
    QImage image(int(std::ceil(reach.width())) + 1, int(std::ceil(reach.height())) + 1,
                 QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(-reach.topLeft() + QPointF(0.5, 0.5));
    painter.strokePath(outline, QPen(QColor(0, 0, 0, look.highContrast ? 255 : 200), 2 * edge, Qt::SolidLine,
                                     Qt::RoundCap, Qt::RoundJoin));
    painter.fillPath(outline, fill);
    return image;
}

LabelSprites::LabelSprites(OverlayLook look, double scale)
    : m_look(look)
    , m_scale(scale)
{
    const int fontSize = qRound((look.highContrast ? 18 : 15) * scale);
    const QColor fill = look.highContrast ? QColor(255, 255, 0) : QColor(255, 255, 255);
    const double ringEdge = (look.highContrast ? 4 : 3) * scale, ringRadius = 3.5 * scale;
    for (const LabelledPoint &point : labelledPoints()) {
        // The point sits at the centre of a pixel of the ring's sprite.
        const int half = int(std::ceil(ringRadius + ringEdge / 2 + 1));
        QImage ring(2 * half + 1, 2 * half + 1, QImage::Format_ARGB32_Premultiplied);
        ring.fill(Qt::transparent);
        {
            QPainter painter(&ring);
            painter.setRenderHint(QPainter::Antialiasing);
            painter.translate(half + 0.5, half + 0.5);
            QPainterPath circle;
            circle.addEllipse(QPointF(0, 0), ringRadius, ringRadius);
            painter.strokePath(circle, QPen(Qt::black, ringEdge));
            painter.strokePath(circle, QPen(Qt::white, 1.5 * scale));
        }
        const double textEdge = 1.5 * scale;
        const QString text = labelText(point, Place::Sphere), imageText = labelText(point, Place::PlaneView);
        m_labels.push_back({point.z, ring, QPoint(-half, -half), text, nameImage(text, fontSize, fill, look, textEdge),
                            imageText, nameImage(imageText, fontSize, fill, look, textEdge)});
    }
}

const QImage &LabelSprites::otherName(const QString &text, QColor fill) const
{
    auto [at, fresh] = m_otherNames.try_emplace({text, fill.rgba()});
    if (fresh)
        at->second = nameImage(text, qRound(14 * m_scale), fill, m_look, 1.5 * m_scale);
    return at->second;
}

std::vector<LabelSprites::Shown> LabelSprites::shownIn(const ViewMaps &maps, Place place) const
{
    const QRectF area = areaOf(maps, place);
    std::vector<Shown> shown;
    for (const Label &label : m_labels) {
        const std::optional<QPointF> at = shownPosition(maps, place, label.z);
        if (!at)
            continue;
        // Laid on whole pixels: the ring's centre lies within half a pixel of the point.
        const QPoint corner = QPoint(int(std::floor(at->x())), int(std::floor(at->y()))) + label.ringOffset;
        const bool ofAnImage = place == Place::PlaneView;
        const QImage &name = ofAnImage ? label.imageName : label.name;
        const bool nearTheRim = place == Place::Sphere && QLineF(*at, area.center()).length() > 0.75 * area.width() / 2;
        shown.push_back({label.z, ofAnImage ? label.imageText : label.text, *at, corner, &label.ring, &name,
                         {*at, QRectF(corner, label.ring.size()), QSizeF(name.size()), 4 * m_scale,
                          sidesBeside(*at, area.center(), nearTheRim)}});
    }
    return shown;
}

void LabelSprites::paint(QPainter &painter, const ViewMaps &maps, Place place) const
{
    const std::vector<Shown> shown = shownIn(maps, place);
    std::vector<MarkedName> names;
    for (const Shown &label : shown) {
        painter.drawImage(label.ringCorner, *label.ring);
        names.push_back(label.placing);
    }
    const std::vector<std::optional<QRectF>> boxes = placeNames(names, areaOf(maps, place));
    for (std::size_t k = 0; k < shown.size(); ++k)
        if (boxes[k])
            painter.drawImage(QPoint(int(std::floor(boxes[k]->x())), int(std::floor(boxes[k]->y()))), *shown[k].name);
}

namespace {

// A traced curve with the look it is drawn in.
struct Stroke
{
    QPolygonF line;
    double width;
    enum Kind { Grid, Polar, Flow, Curve } kind;
    double top, bottom; // the rows it reaches, before its width
};

QSize sizeOf(const ViewMaps &maps, Place place)
{
    return place == Place::Sphere ? QSize(int(std::ceil(maps.sphereSize())), int(std::ceil(maps.sphereSize())))
                                  : maps.paneSize().toSize();
}

// Draws the overlays' lines and those beside them into the rows of a picture; where from is
// given, each band's rows are copied from it first.
void drawLines(PixelRows rows, Overlays overlays, const LinesBeside &beside, const ViewMaps &maps,
               Place place, OverlayLook look, PixelWork work, const ConstPixelRows *from)
{
    // Widths grow with the picture, in proportion to the window's 480-pixel sphere.
    const double scale = markScaleOf(maps, place);
    const double width = (look.highContrast ? 2.0 : 1.5) * scale, strongWidth = (look.highContrast ? 3.0 : 2.2) * scale;
    const double edge = (look.highContrast ? 2.5 : 1.6) * scale;
    const double flowWidth = (look.highContrast ? 2.5 : 1.8) * scale, flowEdge = (look.highContrast ? 2.0 : 1.6) * scale;
    const double reach = std::max(strongWidth / 2 + edge / 2, flowWidth / 2 + flowEdge / 2) + 1;
    // The arcs are traced on both threads, every other one on each: the grid has twice as
    // many as the polar coordinates.
    const std::array<std::vector<SphereArc>, 2> arcs {
        overlays.testFlag(Overlay::Grid) ? arcsOf(Overlay::Grid, maps) : std::vector<SphereArc> {},
        overlays.testFlag(Overlay::Polar) ? arcsOf(Overlay::Polar, maps) : std::vector<SphereArc> {}};
    std::array<std::vector<Stroke>, 2> strokes; // by half
    const auto addStroke = [](std::vector<Stroke> &into, const QPolygonF &line, double lineWidth, Stroke::Kind kind) {
        const auto [top, bottom]
            = std::minmax_element(line.begin(), line.end(), [](QPointF a, QPointF b) { return a.y() < b.y(); });
        into.push_back({line, lineWidth, kind, top->y(), bottom->y()});
    };
    const auto trace = [&](std::size_t half) {
        return [&, half] {
            for (const bool polar : {false, true}) {
                TracedCurves traced;
                traceArcs(arcs[polar], half, 2, maps, place, traced);
                for (const bool strong : {false, true})
                    for (const QPolygonF &line : strong ? traced.strong : traced.ordinary)
                        addStroke(strokes[half], line, strong ? strongWidth : width, polar ? Stroke::Polar : Stroke::Grid);
            }
            for (qsizetype k = qsizetype(half); k < beside.flow.size(); k += 2)
                addStroke(strokes[half], beside.flow[k], flowWidth, Stroke::Flow);
            for (qsizetype k = qsizetype(half); k < beside.curves.size(); k += 2)
                addStroke(strokes[half], beside.curves[k], strongWidth, Stroke::Curve);
        };
    };
    runAll(work.threads, std::array {trace(0), trace(1)});

    // The curves are drawn into coverage masks (raster/strokes.h): a dark edge under every
    // line, then the light lines, blended into the picture; the ground kept clear around names
    // and marks uncovered. Band by band, each band's masks drawn and blended while they are in
    // the cache, the bands shared out between the threads.
    constexpr int bandCount = 8;
    const InstructionSet set = work.set;
    const auto band = [&](int k) {
        return [&, k] {
            const int top = rows.height * k / bandCount, height = rows.height * (k + 1) / bandCount - top;
            if (from)
                for (int row = top; row < top + height; ++row)
                    std::memcpy(rows.row(row), from->row(row), std::size_t(rows.width) * sizeof(quint32));
            CoverageMask dark(rows.width, height, top, set), light(rows.width, height, top, set),
                polarLight(rows.width, height, top, set), flowDark(rows.width, height, top, set),
                flowLight(rows.width, height, top, set), curveLight(rows.width, height, top, set);
            for (const std::vector<Stroke> &half : strokes)
                for (const Stroke &stroke : half)
                    if (stroke.bottom + reach >= top && stroke.top - reach <= top + height) {
                        if (stroke.kind == Stroke::Flow)
                            flowLight.stroke(stroke.line, stroke.width, flowDark, flowEdge / 2);
                        else if (stroke.kind == Stroke::Curve)
                            curveLight.stroke(stroke.line, stroke.width, flowDark, flowEdge / 2);
                        else
                            (stroke.kind == Stroke::Polar ? polarLight : light).stroke(stroke.line, stroke.width, dark, edge / 2);
                    }
            for (const QRect &clear : beside.keptClear)
                for (CoverageMask *mask : {&dark, &light, &polarLight, &flowDark, &flowLight, &curveLight})
                    mask->clear(clear);
            const Coloured layers[] {
                {&dark, qRgba(0, 0, 0, 255)},
                {&light, qRgba(255, 255, 255, 255)},
                {&polarLight, look.highContrast ? qRgba(255, 255, 0, 255) : qRgba(255, 225, 110, 255)},
                {&flowDark, qRgba(0, 0, 0, 255)},
                {&flowLight, look.highContrast ? qRgba(0, 255, 255, 255) : qRgba(80, 230, 255, 255)},
                {&curveLight, beside.curveColour}};
            blendCoverage(rows, layers);
        };
    };
    runAll(work.threads, [&]<std::size_t... k>(std::index_sequence<k...>) {
        return std::array {band(k)...};
    }(std::make_index_sequence<bandCount>()));
}

} // namespace

bool blendable(const QImage &picture)
{
    return picture.format() == QImage::Format_RGB32 || picture.format() == QImage::Format_ARGB32_Premultiplied;
}

void drawLines(QImage &picture, Overlays overlays, const LinesBeside &beside, const ViewMaps &maps, Place place,
               OverlayLook look, PixelWork work, const QImage *copiedFrom)
{
    Q_ASSERT(picture.size() == sizeOf(maps, place));
    if (copiedFrom) {
        Q_ASSERT(copiedFrom->size() == picture.size() && copiedFrom->format() == picture.format() && blendable(picture));
        const ConstPixelRows from = rowsOf(*copiedFrom);
        drawLines(rowsOf(picture), overlays, beside, maps, place, look, work, &from);
        return;
    }
    if (!overlays.testAnyFlags(Overlay::Grid | Overlay::Polar) && beside.flow.isEmpty() && beside.curves.isEmpty())
        return;
    if (!blendable(picture))
        picture.convertTo(picture.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
    const qreal deviceRatio = picture.devicePixelRatio();
    picture.setDevicePixelRatio(1);
    drawLines(rowsOf(picture), overlays, beside, maps, place, look, work, nullptr);
    picture.setDevicePixelRatio(deviceRatio);
}
