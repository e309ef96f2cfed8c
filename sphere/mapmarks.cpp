// SPDX-License-Identifier: GPL-3.0-or-later
#include "sphere/mapmarks.h"

#include "raster/picturesize.h"
#include "raster/strokes.h"

#include <QPainter>
#include <QPainterPath>

#include <cmath>
#include <cstring>
#include <algorithm>
#include <functional>
#include <optional>
#include <numbers>

namespace {

constexpr double pi = std::numbers::pi;

// The flow lines are chosen on the sphere as it is shown: where the motion is one of the map's
// flow (it plays the flow, or it is the map's own motion), its orbits as sets are the same in
// every frame, so lines chosen by their points w of the shown plane stand still while the
// picture flows along them. They keep a distance of their own (Jobard and Lefer's evenly
// spaced streamlines): a line is begun only at a seed far enough from every line drawn, and
// ends where it comes closer than the least spacing to another line or to its own earlier
// turn: a spiral that winds ever tighter, or lines that crowd towards a fixed point.
class SpacedLines
{
public:
    // Distances on the unit sphere: a pixel of the window's 480-pixel sphere is 1/240 of its
    // radius.
    static constexpr double leastSpacing = 20.0 / 240; // where a line ends, near another
    static constexpr double ownSpacing = 28.0 / 240;   // or near its own earlier turn
    static constexpr double seedSpacing = 44.0 / 240;  // how far a new line's seed keeps off
    // How many points all lines hold at most (a bound for maps whose lines run on and on).
    static constexpr int maximumPoints = 60000;

    explicit SpacedLines(double step)
        : m_step(step)
    {}

    // A line that may be drawn: the orbit s -> w = at(s), s in [from, to], begun at s = seed
    // (none: where it shows best); closed where its ends meet.
    struct Orbit
    {
        std::function<PlanePoint(double)> at;
        double from;
        double to;
        std::optional<double> seed;
        bool closed = false;
    };

    // Traces the orbits, those whose seeds show best (nearest the middle of the view, the
    // sphere's south pole) first: lines begin where they are seen, and those begun on the far
    // half end where they meet them.
    void traceAll(std::vector<Orbit> orbits)
    {
        std::vector<std::pair<double, std::size_t>> order;
        for (std::size_t k = 0; k < orbits.size(); ++k) {
            Orbit &orbit = orbits[k];
            if (!orbit.seed) {
                constexpr int samples = 48;
                double lowest = 2;
                for (int j = 0; j < samples; ++j) {
                    const double s = orbit.from + (orbit.to - orbit.from) * (j + 0.5) / samples;
                    const double height = sphereOfPlane(orbit.at(s)).z;
                    if (height < lowest) {
                        lowest = height;
                        orbit.seed = s;
                    }
                }
            }
            order.push_back({sphereOfPlane(orbit.at(*orbit.seed)).z, k});
        }
        std::stable_sort(order.begin(), order.end());
        for (const auto &[height, k] : order) {
            if (full())
                break;
            trace(orbits[k]);
        }
    }

    bool full() const { return m_count >= maximumPoints; }
    const std::vector<std::vector<PlanePoint>> &lines() const { return m_lines; }

private:
    // Traces an orbit from its seed both ways, if the seed keeps off the lines drawn; a closed
    // one once round where it can, else both ways until it meets others.
    void trace(const Orbit &orbit)
    {
        const double seed = *orbit.seed;
        const SpherePoint start = sphereOfPlane(orbit.at(seed));
        if (near(start, seedSpacing, -1, 0))
            return;
        const int line = int(m_lines.size());
        std::vector<PlanePoint> forward {orbit.at(seed)}, backward;
        add(start, line, 0);
        const double period = orbit.to - orbit.from;
        const double reached = traceOn(orbit, seed, orbit.closed ? seed + period : orbit.to, +1, line, forward);
        if (!orbit.closed)
            traceOn(orbit, seed, orbit.from, -1, line, backward);
        else if (reached < seed + period)
            traceOn(orbit, seed, reached - period, -1, line, backward);
        std::reverse(backward.begin(), backward.end());
        backward.insert(backward.end(), forward.begin(), forward.end());
        if (backward.size() > 1)
            m_lines.push_back(std::move(backward));
    }

private:
    struct Kept
    {
        SpherePoint at;
        int line;
        int index; // along its line, from the seed (negative backwards)
    };

    // Steps in s from s towards end so that points lie about a step apart on the sphere, until
    // the line comes too near another (or, not closed, its own earlier turn): where it ended.
    double traceOn(const Orbit &orbit, double s, double end, int direction, int line, std::vector<PlanePoint> &into)
    {
        double ds = 1e-3 * std::max(1.0, std::abs(end - s));
        SpherePoint at = sphereOfPlane(orbit.at(s));
        for (int index = direction; !full() && direction * (end - s) > 0; index += direction) {
            double next = 0;
            PlanePoint w;
            SpherePoint there {};
            for (int tries = 0; tries < 60; ++tries) {
                next = direction > 0 ? std::min(end, s + ds) : std::max(end, s - ds);
                w = orbit.at(next);
                there = sphereOfPlane(w);
                const double chord = distance(at, there);
                if (chord > 1.5 * m_step && ds > 1e-12)
                    ds /= 2;
                else if (chord < 0.5 * m_step && next != end && ds < 1e6)
                    ds *= 2;
                else
                    break;
            }
            // (its own earlier turn counts once it lies more than a few spacings back: a spiral
            // whose turns lie closer than the lines begun apart would lie ends after a turn)
            if (near(there, leastSpacing, orbit.closed ? line : -1, index, line)
                || (!orbit.closed && nearItself(there, index, line)))
                return s;
            // (every third point is enough to keep lines a spacing apart, ten points to a spacing)
            if (index % 3 == 0)
                add(there, line, index);
            into.push_back(w);
            s = next;
            at = there;
        }
        return s;
    }

    // The distance of two points as the sphere is shown: seen from below, two points of the
    // near half lie as far apart as their places in the view (the orthographic projection
    // draws lines together towards the rim); any other two by the straight line between them,
    // which is never less.
    static double squaredDistance(SpherePoint p, SpherePoint q)
    {
        const double across = (p.x - q.x) * (p.x - q.x) + (p.y - q.y) * (p.y - q.y);
        return p.z <= 0 && q.z <= 0 ? across : across + (p.z - q.z) * (p.z - q.z);
    }

    static double distance(SpherePoint p, SpherePoint q)
    {
        return std::sqrt(squaredDistance(p, q));
    }

    // Cells of the view's plane (x, y) from -1 to 1, a spacing wide: points within a spacing
    // lie in neighbouring cells by either distance.
    static constexpr int cellsAcross = int(2 / leastSpacing) + 1;

    static int cellOf(double coordinate)
    {
        return std::clamp(int(std::floor((coordinate + 1) / leastSpacing)), 0, cellsAcross - 1);
    }

    void add(SpherePoint p, int line, int index)
    {
        m_grid[std::size_t(cellOf(p.y) * cellsAcross + cellOf(p.x))].push_back({p, line, index});
        ++m_count;
    }

    // Whether a point kept lies within reach of p: on another line, or on the line given more
    // than a few spacings back along it from index (none given: any line).
    bool near(SpherePoint p, double reach, int ownLine, int index, int line = -1) const
    {
        const int back = int(std::ceil(3 * leastSpacing / m_step));
        return anyKept(p, reach, [&](const Kept &kept) {
            return kept.line != line || (line != ownLine && std::abs(kept.index - index) > back);
        });
    }

    // Whether a point of the line lies within ownSpacing of p, more than a few spacings back.
    bool nearItself(SpherePoint p, int index, int line) const
    {
        const int back = int(std::ceil(3 * ownSpacing / m_step));
        return anyKept(p, ownSpacing,
                       [&](const Kept &kept) { return kept.line == line && std::abs(kept.index - index) > back; });
    }

    // Whether a point kept that counts lies within reach of p.
    template <typename Counts>
    bool anyKept(SpherePoint p, double reach, Counts counts) const
    {
        const int cells = int(std::ceil(reach / leastSpacing));
        const int x = cellOf(p.x), y = cellOf(p.y);
        for (int j = std::max(0, y - cells); j <= std::min(cellsAcross - 1, y + cells); ++j)
            for (int i = std::max(0, x - cells); i <= std::min(cellsAcross - 1, x + cells); ++i)
                for (const Kept &kept : m_grid[std::size_t(j * cellsAcross + i)])
                    if (squaredDistance(kept.at, p) < reach * reach && counts(kept))
                        return true;
        return false;
    }

    double m_step;
    std::vector<std::vector<Kept>> m_grid = std::vector<std::vector<Kept>>(cellsAcross * cellsAcross);
    int m_count = 0;
    std::vector<std::vector<PlanePoint>> m_lines;
};

// 0, 1, -1, 2, -2, ...: candidates from the middle outwards.
int fromTheMiddle(int k)
{
    return k % 2 == 1 ? (k + 1) / 2 : -k / 2;
}

// 0, 1/2, 1/4, 3/4, 1/8, ...: candidates evenly spread, at every count.
double spreadEvenly(int k)
{
    double value = 0, part = 0.5;
    for (; k > 0; k >>= 1, part /= 2)
        if (k & 1)
            value += part;
    return value;
}

// The point back(u), dividing by multiplying with the conjugate: the library's complex division
// guards against overflows that these values never come near, at ten times the cost.
PlanePoint applied(const Mobius &back, PlanePoint u)
{
    if (isInfinite(u))
        return back(u);
    const PlanePoint numerator = back.a * u + back.b, denominator = back.c * u + back.d;
    const double size = std::norm(denominator);
    if (size == 0)
        return pointAtInfinity;
    return numerator * std::conj(denominator) / size;
}

} // namespace

std::vector<std::vector<PlanePoint>> flowOrbits(const Mobius &map, const MobiusType &type, double scale)
{
    using Orbit = SpacedLines::Orbit;
    std::vector<Orbit> orbits;
    if (type.kind == MobiusKind::Parabolic) {
        // With its fixed point p taken to infinity by u = 1 / (w - p), the flow slides along beta:
        // straight lines in u, parallel, which are circles tangent at p; t = tan(pi x) along them.
        const PlanePoint p = type.fixedPoints[0];
        const bool atInfinity = isInfinite(p);
        const PlanePoint beta = atInfinity ? map.b / map.d : 1.0 / (map(pointAtInfinity) - p);
        const PlanePoint along = beta / std::abs(beta), across = along * PlanePoint(0, 1);
        const Mobius back = atInfinity ? Mobius {} : takingApart(pointAtInfinity, p).inverse();
        const double gap = atInfinity ? 0.05 : 0.1;
        for (int k = 0; k < 401; ++k) {
            const PlanePoint offset = fromTheMiddle(k) * gap * across;
            // (seeded across from p, t = 0: where they show best would be p itself, which all share)
            orbits.push_back({[=](double x) { return applied(back, offset + std::tan(pi * x) * along); }, -0.4999, 0.4999,
                              0.0});
        }
    } else if (type.kind != MobiusKind::Identity) {
        // u = 0 at z1 and infinity at z2, where the flow is u -> e^(tau l) u; w = back(u).
        const Mobius back = takingApart(type.fixedPoints[0], type.fixedPoints[1]).inverse();
        const PlanePoint l = std::log(*type.multiplier);
        if (type.kind == MobiusKind::Elliptic) {
            // Circles |u| = r about 0, which are circles about z1 (and z2), closed.
            for (int k = 0; k < 161; ++k) {
                const double radius = std::exp(0.05 * fromTheMiddle(k));
                orbits.push_back({[=](double phi) { return applied(back, std::polar(radius, phi)); }, 0, 2 * pi,
                                  std::nullopt, true});
            }
        } else {
            // u0 e^(s l / |l|): rays where it stretches, spirals where it turns too, seeded on
            // circles |u| = r (a spiral that barely tightens is ended after about a turn, and
            // the next begins on another circle).
            const PlanePoint direction = l / std::abs(l);
            const double reach = std::min(1e4, 40 / std::abs(direction.real()));
            for (int m = 0; m < 31; ++m)
                for (int k = 0; k < 12; ++k) {
                    const PlanePoint start = std::polar(std::exp(0.13 * fromTheMiddle(m)), 2 * pi * spreadEvenly(k));
                    orbits.push_back({[=](double s) { return applied(back, start * std::exp(s * direction)); }, -reach,
                                      reach, 0.0});
                }
        }
    }
    // Points about two pixels apart where shown at scale times the window's sphere.
    SpacedLines spaced(std::min(0.01, 2.0 / (240 * scale)));
    spaced.traceAll(std::move(orbits));
    return spaced.lines();
}

QList<QPolygonF> flowLines(const Mobius &map, const MobiusType &type, const ViewMaps &maps, Place place)
{
    // The lines' points w of the shown plane, as points of the picture: z = M^-1(w).
    const Mobius back = maps.map().inverse();
    const QRectF area = areaOf(maps, place);
    const QRectF reach = area.marginsAdded(QMarginsF(1, 1, 1, 1) * (area.width() + 1));
    QList<QPolygonF> lines;
    QPolygonF line;
    const auto end = [&] {
        if (line.size() > 1)
            lines.append(line);
        line.clear();
    };
    // Broken where a point does not show, or lies far beyond the picture; points closer than
    // a pixel to the one before are left out.
    for (const std::vector<PlanePoint> &orbit : flowOrbits(map, type, markScaleOf(maps, place))) {
        for (const PlanePoint w : orbit) {
            const std::optional<QPointF> at = positionIn(maps, place, back(w));
            if (!at || !reach.contains(*at))
                end();
            else if (line.isEmpty() || QPointF::dotProduct(*at - line.constLast(), *at - line.constLast()) >= 1)
                line.append(*at);
        }
        end();
    }
    return lines;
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
            blendCoverage(rows, {{&dark, qRgba(0, 0, 0, 255)},
                                 {&light, look.highContrast ? qRgba(0, 255, 255, 255) : qRgba(80, 230, 255, 255)}});
        };
    };
    runAll(work.threads, std::array {band(0), band(1)});
    painter.drawImage(QPointF(0, 0), layer);
}

QColor fixedPointColour(OverlayLook look)
{
    return look.highContrast ? QColor(255, 255, 0) : QColor(190, 90, 255);
}

void paintFixedPointMark(QPainter &painter, QPointF at, double reach, OverlayLook look)
{
    const double scale = reach / 5;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Qt::black, (look.highContrast ? 2.5 : 1.5) * scale));
    painter.setBrush(fixedPointColour(look));
    painter.drawRect(QRectF(at - QPointF(reach, reach), QSizeF(2 * reach, 2 * reach)));
    painter.restore();
}
