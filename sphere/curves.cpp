// SPDX-License-Identifier: GPL-3.0-or-later
#include "sphere/curves.h"

#include <QLineF>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

// Answers what a drawn curve is as geometry: whether its data make a valid curve, which points it
// encloses, and which segments, lines and arcs it consists of, each run through by a parameter s
// from 0 to 1. Tracing and winding both work on these pieces and halve steps of s until each is
// small enough, one to follow the curve's image as polylines, the other to add up the angle f
// turns round 0. Several functions read points by index without a check, so a curve should have
// passed problemOf before it reaches them.
constexpr double pi = std::numbers::pi;

bool finiteWithin(PlanePoint z)
{
    return std::isfinite(z.real()) && std::isfinite(z.imag()) && std::abs(z.real()) <= maximumCurveCoordinate
        && std::abs(z.imag()) <= maximumCurveCoordinate;
}

// The corners of a polygon, or the points of a closed freehand curve, once each.
std::vector<PlanePoint> cornersOf(const DrawnCurve &curve)
{
    std::vector<PlanePoint> corners = curve.points;
    // The last point repeats the first, and polygonWinding closes the ring itself by taking its
    // index modulo the size.
    if (curve.kind == DrawnCurve::Kind::Freehand && !corners.empty())
        corners.pop_back();
    return corners;
}

// How often the closed polygon winds round z (the crossings of the ray to the right counted
// with their direction).
int polygonWinding(const std::vector<PlanePoint> &corners, PlanePoint z)
{
    int winding = 0;
    for (std::size_t k = 0; k < corners.size(); ++k) {
        const PlanePoint a = corners[k] - z, b = corners[(k + 1) % corners.size()] - z;
        const double side = a.real() * b.imag() - a.imag() * b.real(); // > 0: z left of a -> b
        // One end counts as below when it lies on the ray, the other must be strictly above, so a
        // corner on the ray is not counted twice. For the square 0, 2, 2+2i, 2i and z = 1+i, only
        // the side from 2 to 2+2i counts: a = 1-i, b = 1+i, side = 2, so the winding is 1.
        if (a.imag() <= 0 && b.imag() > 0 && side > 0)
            ++winding;
        else if (a.imag() > 0 && b.imag() <= 0 && side < 0)
            --winding;
    }
    return winding;
}

} // namespace

bool DrawnCurve::isClosed() const
{
    switch (kind) {
    case Kind::Circle:
    case Kind::Polygon:
        return true;
    case Kind::Freehand:
        // Four points are three corners and the first repeated. The comparison is exact: an end
        // merely close to the start leaves the curve open.
        return points.size() >= 4 && points.front() == points.back();
    default:
        return false;
    }
}

bool DrawnCurve::contains(PlanePoint z) const
{
    // Infinity lies in no region, not even in a half plane.
    if (!isRegion() || !std::isfinite(z.real()) || !std::isfinite(z.imag()))
        return false;
    switch (kind) {
    case Kind::Circle:
        return std::abs(z - points[0]) < radius;
    case Kind::HalfPlane:
        // Dividing by the direction turns the line onto the real axis, so the region is what lies
        // left of the way from points[0] to points[1]: with 0 and 1, i is inside. The two points
        // must differ.
        return ((z - points[0]) / (points[1] - points[0])).imag() > 0;
    default:
        // Any winding but 0 counts, so corners given clockwise enclose their region too.
        return polygonWinding(cornersOf(*this), z) != 0;
    }
}

std::vector<PlanePoint> handlesOf(const DrawnCurve &curve)
{
    std::vector<PlanePoint> handles = curve.points;
    // The handle on the edge comes last, at index points.size(), which is how withHandleAt
    // recognises it.
    if (curve.kind == DrawnCurve::Kind::Circle || curve.kind == DrawnCurve::Kind::PolarGrid)
        handles.push_back(curve.points[0] + curve.radius);
    else if (curve.kind == DrawnCurve::Kind::Freehand && curve.isClosed())
        handles.pop_back(); // (its last point is its first)
    return handles;
}

DrawnCurve withHandleAt(const DrawnCurve &curve, std::size_t k, PlanePoint z)
{
    DrawnCurve moved = curve;
    // Only the distance from the centre is kept, so handlesOf puts this handle back to the right
    // of the centre wherever it was dragged. On the centre itself the radius becomes 0, which
    // problemOf refuses.
    if (k == curve.points.size()) // the edge's handle
        moved.radius = std::abs(z - curve.points[0]);
    else
        moved.points[k] = z;
    // The first handle stands for both ends of a closed freehand curve. Moving one alone would
    // open it, as isClosed wants them equal.
    if (curve.kind == DrawnCurve::Kind::Freehand && curve.isClosed() && k == 0)
        moved.points.back() = z;
    return moved;
}

std::optional<CurveProblem> problemOf(const DrawnCurve &curve)
{
    using Kind = DrawnCurve::Kind;
    const std::size_t count = curve.points.size();
    if (count > std::size_t(maximumCurvePoints))
        return CurveProblem::TooManyPoints;
    const std::size_t needed = curve.kind == Kind::Circle || curve.kind == Kind::PolarGrid ? 1
        : curve.kind == Kind::Polygon                                                      ? 3
                                                                                           : 2;
    const bool exactCount = curve.kind != Kind::Polygon && curve.kind != Kind::Freehand;
    // Must come before the switch below, which reads points[0] and points[1] without looking at
    // the count.
    if (count < needed || (exactCount && count != needed))
        return CurveProblem::TooFewPoints;
    if (!std::all_of(curve.points.begin(), curve.points.end(), finiteWithin))
        return CurveProblem::NotFinite;
    switch (curve.kind) {
    case Kind::Segment:
    case Kind::Line:
    case Kind::HalfPlane:
        if (curve.points[0] == curve.points[1])
            return CurveProblem::SamePoints;
        break;
    case Kind::Circle:
        // Put as a negation so that a radius that is NaN, for which both comparisons are false, is
        // refused as well.
        if (!(curve.radius > 0 && curve.radius <= maximumCurveCoordinate))
            return CurveProblem::DegenerateCircle;
        break;
    case Kind::Polygon: {
        // Corners that make no area, all on one line, are no polygon.
        const PlanePoint first = curve.points[0];
        // The imaginary part is twice the area of the triangle first, z, w, measured against the
        // squared distance of z so that the polygon's scale does not matter. With first = 0, z = 2
        // and w = 1+i it is 2, far above 4e-12, so w is off the line.
        const auto offLine = [&](PlanePoint z) {
            return std::any_of(curve.points.begin(), curve.points.end(), [&](PlanePoint w) {
                return std::abs(((w - first) * std::conj(z - first)).imag()) > 1e-12 * std::norm(z - first);
            });
        };
        if (std::none_of(curve.points.begin() + 1, curve.points.end(), [&](PlanePoint z) { return z != first && offLine(z); }))
            return CurveProblem::TooFewPoints;
        break;
    }
    case Kind::Grid:
        if (!(curve.points[1].real() > curve.points[0].real() && curve.points[1].imag() > curve.points[0].imag())
            || curve.lines < 1 || curve.lines > maximumGridLines)
            return CurveProblem::EmptyGrid;
        break;
    case Kind::PolarGrid:
        if (!(curve.radius > 0 && curve.radius <= maximumCurveCoordinate) || curve.lines < 1
            || curve.lines > maximumGridLines)
            return CurveProblem::EmptyGrid;
        break;
    case Kind::Freehand:
        break;
    }
    return std::nullopt;
}

std::variant<DrawnCurve, CurveProblem> circleThrough(PlanePoint a, PlanePoint b, PlanePoint c)
{
    if (!finiteWithin(a) || !finiteWithin(b) || !finiteWithin(c))
        return CurveProblem::NotFinite;
    // The centre is where the perpendicular bisectors of ab and ac meet.
    const PlanePoint u = b - a, v = c - a;
    const double twiceArea = 2 * (u.real() * v.imag() - u.imag() * v.real());
    // The bound grows with the squared sides, so points nearly on one line are refused at any
    // scale, before the division below.
    if (std::abs(twiceArea) <= 1e-12 * std::max(std::norm(u), std::norm(v)) || twiceArea == 0)
        return CurveProblem::DegenerateCircle;
    // For a = 0, b = 2, c = 2i: twiceArea is 8 and the centre (8 + 8i) / 8 = 1+i, as far from all
    // three points.
    const PlanePoint centre
        = a + PlanePoint(v.imag() * std::norm(u) - u.imag() * std::norm(v), u.real() * std::norm(v) - v.real() * std::norm(u)) / twiceArea;
    DrawnCurve circle {DrawnCurve::Kind::Circle, {centre}, std::abs(a - centre)};
    // Three points almost on a line can still give a centre or a radius beyond
    // maximumCurveCoordinate.
    if (const std::optional<CurveProblem> problem = problemOf(circle))
        return *problem;
    return circle;
}

PlanePoint CurvePiece::at(double s) const
{
    switch (shape) {
    case Shape::Segment:
        return a + (b - a) * s;
    case Shape::Line:
        if (s <= 0 || s >= 1)
            return pointAtInfinity;
        // The tangent takes s between 0 and 1 to the whole line: 0.5 gives a, 0.25 gives a - b and
        // 0.75 gives a + b. Both ends are the one point at infinity.
        return a + b * std::tan(pi * (s - 0.5));
    case Shape::Arc:
        return a + std::polar(radius, from + sweep * s);
    }
    return pointAtInfinity;
}

std::vector<CurvePiece> piecesOf(const DrawnCurve &curve)
{
    using Kind = DrawnCurve::Kind;
    using Shape = CurvePiece::Shape;
    std::vector<CurvePiece> pieces;
    const auto segment = [&](PlanePoint a, PlanePoint b) { pieces.push_back({Shape::Segment, a, b}); };
    const std::vector<PlanePoint> &p = curve.points;
    switch (curve.kind) {
    case Kind::Segment:
        segment(p[0], p[1]);
        break;
    case Kind::Line:
    case Kind::HalfPlane:
        // The middle and half the difference, so that s = 0.25 and s = 0.75 fall on the two given
        // points.
        pieces.push_back({Shape::Line, (p[0] + p[1]) / 2.0, (p[1] - p[0]) / 2.0});
        break;
    case Kind::Circle:
        pieces.push_back({Shape::Arc, p[0], {}, curve.radius, 0, 2 * pi});
        break;
    case Kind::Polygon:
        for (std::size_t k = 0; k < p.size(); ++k)
            segment(p[k], p[(k + 1) % p.size()]);
        break;
    case Kind::Freehand:
        // No side is added from the last point to the first: a closed freehand curve already holds
        // its first point again at the end.
        for (std::size_t k = 0; k + 1 < p.size(); ++k)
            segment(p[k], p[k + 1]);
        break;
    case Kind::Grid:
        // lines counts the cells, so there is one line more each way: 4 cells from 0 to 2 have
        // lines at 0, 0.5, 1, 1.5 and 2.
        for (int k = 0; k <= curve.lines; ++k) {
            const double x = p[0].real() + (p[1].real() - p[0].real()) * k / curve.lines,
                         y = p[0].imag() + (p[1].imag() - p[0].imag()) * k / curve.lines;
            segment({x, p[0].imag()}, {x, p[1].imag()});
            segment({p[0].real(), y}, {p[1].real(), y});
        }
        break;
    case Kind::PolarGrid:
        // Starts at 1, since the circle for 0 would be a point. The outermost has the full radius.
        for (int k = 1; k <= curve.lines; ++k)
            pieces.push_back({Shape::Arc, p[0], {}, curve.radius * k / curve.lines, 0, 2 * pi});
        for (int k = 0; k < 12; ++k)
            segment(p[0], p[0] + std::polar(curve.radius, k * pi / 6));
        break;
    }
    return pieces;
}

namespace {

// Follows one piece's image, adding to the polylines.
class ImageTracer
{
public:
    // where and into are kept by reference and must outlive the tracer.
    ImageTracer(const ImagePosition &where, double tolerance, QList<QPolygonF> &into)
        : m_where(where), m_tolerance(tolerance), m_into(into)
    {
    }

    // starts: how many evenly spaced points the piece is begun at, so that no turn of its image
    // between them is missed.
    void trace(const CurvePiece &piece, int starts)
    {
        m_piece = &piece;
        std::optional<QPointF> previous = positionAt(0);
        start(previous);
        for (int k = 1; k <= starts; ++k) {
            const double s0 = double(k - 1) / starts, s1 = double(k) / starts;
            const std::optional<QPointF> next = positionAt(s1);
            refine(s0, previous, s1, next, 0);
            previous = next;
        }
        finish();
    }

    void finish()
    {
        // A single point makes no line and is dropped.
        if (m_line.size() >= 2)
            m_into.append(m_line);
        m_line.clear();
    }

private:
    std::optional<QPointF> positionAt(double s) const { return m_where(m_piece->at(s)); }

    void start(std::optional<QPointF> at)
    {
        finish();
        if (at)
            m_line.append(*at);
    }

    // The image from s0 on to s1, the line having come to s0.
    void refine(double s0, std::optional<QPointF> p0, double s1, std::optional<QPointF> p1, int depth)
    {
        constexpr int deepest = 24;
        const double s = (s0 + s1) / 2;
        const std::optional<QPointF> middle = positionAt(s);
        if (p0 && p1 && middle) {
            // Besides the middle's distance from the chord, the chord's length is bounded: with a
            // tolerance of 0.2, one over 51.2 long is halved again even if its middle fits.
            const QPointF chordMiddle = (*p0 + *p1) / 2;
            // (a piece's image is an arc of a circle, or of a conic where the sphere is seen, with
            // no turn of its own: where its middle lies near the chord, all of it does)
            const bool flat = QLineF(chordMiddle, *middle).length() <= m_tolerance
                && QLineF(*p0, *p1).length() <= 256 * m_tolerance;
            if (flat) {
                m_line.append(*p1);
                return;
            }
            if (depth >= deepest) { // it jumps here: through infinity, or a pole
                // After 24 halvings the two ends should have met. With a tolerance of 0.2, a gap
                // over 1 breaks the line, and a smaller one is bridged.
                if (QLineF(*p0, *p1).length() > std::max(4 * m_tolerance, 1.0))
                    start(p1);
                else
                    m_line.append(*p1);
                return;
            }
        } else if (!p0 && !p1 && !middle && depth >= 4) {
            // Given up only at a sixteenth of the starting step, so that a short visible part
            // between unseen ends still has a chance to be found.
            return; // (an unseen stretch, looked into a little)
        } else if (depth >= deepest) {
            // Some of the three points show and some do not: the halvings have closed in on the
            // border. The line ends here, and a new one begins at p1 if that shows.
            start(p1);
            return;
        }
        // The first half goes before the second, because points are appended in the order the
        // curve runs.
        refine(s0, p0, s, middle, depth + 1);
        refine(s, middle, s1, p1, depth + 1);
    }

    const ImagePosition &m_where;
    double m_tolerance;
    QList<QPolygonF> &m_into;
    const CurvePiece *m_piece = nullptr;
    QPolygonF m_line;
};

} // namespace

QList<QPolygonF> tracedImage(const DrawnCurve &curve, const ImagePosition &where, double tolerance)
{
    QList<QPolygonF> lines;
    ImageTracer tracer(where, tolerance, lines);
    const std::vector<CurvePiece> pieces = piecesOf(curve);
    // The pieces share about 64 starting steps: a circle gets 64, each side of a pentagon 12, and
    // each piece of a long freehand curve 1.
    for (const CurvePiece &piece : pieces)
        tracer.trace(piece, std::clamp(64 / int(pieces.size()), 1, 64));
    // A closed curve's image, or a line's on the sphere (closing through infinity), runs on from
    // its last piece into its first: joined there, so that no end shows at the seam.
    if (lines.size() >= 2 && lines.front().first() == lines.back().last()) {
        QPolygonF joined = lines.takeLast();
        joined.append(lines.takeFirst().mid(1));
        lines.prepend(joined);
    }
    return lines;
}

namespace {

// Adds up the turning of f(z) round 0 along pieces.
class WindingCounter
{
public:
    explicit WindingCounter(const std::function<PlanePoint(PlanePoint)> &f) : m_f(f) {}

    // False where the curve passes through a zero or a pole (then in m_through).
    bool count(const std::vector<CurvePiece> &pieces)
    {
        // At least 4 steps for each piece, however many there are. pieces must not be empty.
        const int starts = std::max(4, 256 / int(pieces.size()));
        std::vector<std::vector<PlanePoint>> values;
        std::vector<double> moduli;
        for (const CurvePiece &piece : pieces) {
            std::vector<PlanePoint> &v = values.emplace_back();
            for (int k = 0; k <= starts; ++k) {
                v.push_back(m_f(piece.at(double(k) / starts)));
                moduli.push_back(std::abs(v.back()));
            }
        }
        // The median modulus is the yardstick by which refine tells a zero from a pole where its
        // steps never become small.
        std::nth_element(moduli.begin(), moduli.begin() + std::ptrdiff_t(moduli.size() / 2), moduli.end());
        m_typical = moduli[moduli.size() / 2];
        // The values sampled above are used again here, so f is worked out anew only where a step
        // has to be halved.
        for (std::size_t p = 0; p < pieces.size(); ++p) {
            m_piece = &pieces[p];
            for (int k = 1; k <= starts; ++k)
                if (!refine(double(k - 1) / starts, values[p][std::size_t(k - 1)], double(k) / starts,
                            values[p][std::size_t(k)], 0))
                    return false;
        }
        return true;
    }

    double turns() const { return m_angle / (2 * pi); }
    Winding::Kind through() const { return m_through; }

private:
    bool passes(PlanePoint w)
    {
        if (w == PlanePoint(0)) {
            m_through = Winding::Kind::ThroughZero;
            return true;
        }
        if (!std::isfinite(w.real()) || !std::isfinite(w.imag())) {
            m_through = Winding::Kind::ThroughPole;
            return true;
        }
        return false;
    }

    bool refine(double s0, PlanePoint w0, double s1, PlanePoint w1, int depth)
    {
        // Comes before the division below, which needs w0 to be neither 0 nor infinite.
        if (passes(w0) || passes(w1))
            return false;
        const double turn = std::arg(w1 / w0), ratio = std::abs(w1) / std::abs(w0);
        // Small steps of angle and of modulus: near a zero or a pole, where the angle turns
        // fast, the modulus changes fast too, so steps shrink as the curve comes near one.
        if (std::abs(turn) <= pi / 8 && ratio < 1.5 && ratio > 1 / 1.5) {
            // std::arg gives a turn between -pi and pi, so a larger one would be misread; steps of
            // at most pi / 8 keep clear of that. For f = z² on the unit circle, 256 steps of pi /
            // 64 add up to 4 pi, which turns() gives as 2.
            m_angle += turn;
            return true;
        }
        constexpr int deepest = 48;
        if (depth >= deepest) {
            // The step is tiny and the value still changes much, so a zero or a pole lies on the
            // curve or next to it: values below the typical modulus speak for a zero, others for a
            // pole.
            m_through = std::max(std::abs(w0), std::abs(w1)) < m_typical ? Winding::Kind::ThroughZero
                                                                           : Winding::Kind::ThroughPole;
            return false;
        }
        const double s = (s0 + s1) / 2;
        const PlanePoint w = m_f(m_piece->at(s));
        // The second half is skipped once the first has failed, so m_through keeps the first zero
        // or pole met along the curve.
        return refine(s0, w0, s, w, depth + 1) && refine(s, w, s1, w1, depth + 1);
    }

    const std::function<PlanePoint(PlanePoint)> &m_f;
    const CurvePiece *m_piece = nullptr;
    double m_angle = 0;
    double m_typical = 1;
    Winding::Kind m_through = Winding::Kind::Number;
};

} // namespace

std::optional<Winding> windingOf(const DrawnCurve &curve, const std::function<PlanePoint(PlanePoint)> &f)
{
    if (!curve.isClosed())
        return std::nullopt;
    WindingCounter counter(f);
    if (!counter.count(piecesOf(curve)))
        return Winding {counter.through()};
    // The curve ends where it began, so the sum is a whole number of turns but for rounding
    // errors, which lround removes.
    return Winding {Winding::Kind::Number, int(std::lround(counter.turns()))};
}
