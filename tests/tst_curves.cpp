// SPDX-License-Identifier: GPL-3.0-or-later
#include "sphere/curvelayers.h"
#include "sphere/placelayers.h"

#include "testsupport.h"

#include <QLineF>

#include <numbers>

namespace {

// Checks drawn curves from their definition to their pixels: images under Möbius maps, winding
// numbers, refused input, regions, and the names set beside them. The helpers below work out the
// expected geometry apart from the code under test, so a drawn polyline is measured against an
// exact circle or line. Each _data slot fills a table of rows, and the slot of the same name
// without the suffix runs once per row. Tolerances for drawings are in pixels and are turned into
// plane units through half the pane's height.
constexpr double pi = std::numbers::pi;

// A circle or a line of the plane: |w - centre| = radius, or (radius 0) the line through centre
// in the direction along.
struct Generalised
{
    PlanePoint centre;
    double radius;
    // Need not have length 1, since distance() divides by its magnitude; for a circle it is left
    // at zero and not read.
    PlanePoint along;

    double distance(PlanePoint w) const
    {
        if (radius > 0)
            return std::abs(std::abs(w - centre) - radius);
        // The imaginary part of (w - centre) times conj(along) is the cross product of the two, so
        // dividing by |along| leaves the perpendicular distance. With centre 0, along 2 and w = 3
        // + i the product is 6 + 2i, and 2 / 2 gives 1.
        return std::abs(((w - centre) * std::conj(along)).imag()) / std::abs(along);
    }
};

// The circle or line through three points.
Generalised through(PlanePoint a, PlanePoint b, PlanePoint c)
{
    // Working relative to a keeps the circumcentre formula short; a is added back at the end. The
    // points must be distinct, since u = 0 would lead to a division by zero.
    const PlanePoint u = b - a, v = c - a;
    const double twiceArea = 2 * (u.real() * v.imag() - u.imag() * v.real());
    // std::norm is the squared length, and both sides grow with the square of the triangle's
    // scale, so whether three points count as collinear does not depend on their size.
    if (std::abs(twiceArea) < 1e-12 * std::norm(u))
        return {a, 0, u};
    // The circumcentre. For 1, i, -1: u = -1 + i, v = -2, the denominator is 4, the numerator -4 +
    // 0i, so the centre is 1 - 1 = 0 and the radius 1.
    const PlanePoint centre
        = a + PlanePoint(v.imag() * std::norm(u) - u.imag() * std::norm(v), u.real() * std::norm(v) - v.real() * std::norm(u)) / twiceArea;
    return {centre, std::abs(a - centre), {}};
}

// The map in plain complex arithmetic. z must not be the pole, where c z + d is 0, so callers
// choose their points to miss it.
PlanePoint applied(const Mobius &m, PlanePoint z)
{
    return (m.a * z + m.b) / (m.c * z + m.d);
}

// The plane view's point at a position: W x H, H/2 pixels to a unit, 0 in the middle, i up.
PlanePoint planeViewPoint(QPointF at, QSizeF size)
{
    // Pixel rows count downwards, hence the swapped difference for the imaginary part. In a 480 x
    // 360 pane (420, 180) is 1 and (240, 0) is i.
    return PlanePoint(at.x() - size.width() / 2, size.height() / 2 - at.y()) / (size.height() / 2);
}

double distanceToLines(QPointF p, const QList<QPolygonF> &lines)
{
    // Stays infinite when there is no chord at all, so an empty drawing fails a distance check
    // instead of passing it.
    double nearest = std::numeric_limits<double>::infinity();
    for (const QPolygonF &line : lines)
        for (qsizetype k = 0; k + 1 < line.size(); ++k) {
            const QPointF a = line[k], d = line[k + 1] - a;
            const double length2 = QPointF::dotProduct(d, d);
            // The foot of the perpendicular as a fraction of the chord, held to its ends. From (0,
            // 0) to (4, 0), the point (6, 3) gives 24 / 16 = 1.5, cut to 1, so the distance is
            // taken to (4, 0). A chord of length 0 takes s = 0 to avoid dividing by zero.
            const double s = length2 > 0 ? std::clamp(QPointF::dotProduct(p - a, d) / length2, 0.0, 1.0) : 0;
            nearest = std::min(nearest, QLineF(p, a + s * d).length());
        }
    return nearest;
}

// Does not check the radius, so the rows for refused curves can build circles of radius 0 or -1
// with it.
DrawnCurve circle(PlanePoint centre, double radius)
{
    return {DrawnCurve::Kind::Circle, {centre}, radius};
}

// The text must be a formula that compiles: std::get throws std::bad_variant_access when the
// variant holds a fault.
ViewState stateWithFunction(const QString &text)
{
    ViewState state;
    state.function = ViewState::TypedFunction {text, std::get<Formula>(Formula::compiled(text))};
    return state;
}

} // namespace

// Makes the types known to Qt's meta-type system, through which the test tables check the type of
// a column.
Q_DECLARE_METATYPE(Mobius)
Q_DECLARE_METATYPE(DrawnCurve)
Q_DECLARE_METATYPE(Winding)

class CurvesTest : public QObject
{
    Q_OBJECT

private slots:
    void theImageOfACircleUnderAMobiusMapLiesOnTheCircleItGoesTo_data()
    {
        QTest::addColumn<Mobius>("map");
        QTest::addColumn<DrawnCurve>("curve");
        QTest::addColumn<int>("size");
        // Each of the three maps has a determinant ad - bc other than 0, as a Möbius map must: 2i
        // here, then 1, then 0.36 + 0.64 + 0.09 = 1.09.
        const Mobius cayley = *mobiusOf(1, {0, -1}, 1, {0, 1}); // (z - i) / (z + i)
        const Mobius lifted = *mobiusOf(2, 1, 1, 1);            // (2z + 1) / (z + 1)
        const Mobius turned = *mobiusOf({0.6, 0.8}, 0.3, -0.3, {0.6, -0.8});
        // The tolerance is half a pixel at both sizes, so the larger pane asks for more: a unit is
        // 180 pixels at size 480 and 1536 at size 4096, about 8.5 times finer in the plane.
        for (const int size : {480, 4096}) {
            const QByteArray at = QByteArray::number(size);
            QTest::newRow("Cayley, |z - 0.3 - 0.2i| = 0.4 " + at) << cayley << circle({0.3, 0.2}, 0.4) << size;
            QTest::newRow("Cayley, |z| = 1 through its pole: a line " + at) << cayley << circle(0, 1) << size;
            QTest::newRow("(2z+1)/(z+1), |z| = 0.5 " + at) << lifted << circle(0, 0.5) << size;
            // Since (2z + 1) / (z + 1) = 2 - 1 / (z + 1), the image is the circle |w - 2| = 1 /
            // 0.8 = 1.25. It reaches in to 0.75, while the pane ends at 4/3, so just a part of it
            // shows.
            QTest::newRow("(2z+1)/(z+1), |z + 1| = 0.8 about its pole " + at) << lifted << circle(-1.0, 0.8) << size;
            QTest::newRow("a turn, |z - 1| = 2 " + at) << turned << circle(1.0, 2) << size;
        }
    }

    // Compares both ways. Points of the drawing near the image would not reveal a missing piece,
    // and image points near the drawing would not reveal a stray one.
    void theImageOfACircleUnderAMobiusMapLiesOnTheCircleItGoesTo()
    {
        QFETCH(Mobius, map);
        QFETCH(DrawnCurve, curve);
        QFETCH(int, size);
        const QSizeF pane(size, size * 3 / 4);
        const ViewMaps maps(motionOf(map), size, pane);
        ViewState state;
        state.curves = {curve};
        const std::vector<PlacedCurve> placed = placedCurves(state, maps, Place::PlaneView);
        QCOMPARE(placed.size(), std::size_t(1));
        const QList<QPolygonF> &lines = placed[0].lines;
        QVERIFY(!lines.isEmpty());
        const PlanePoint c = curve.points[0];
        const double r = curve.radius;
        // Three points fix the image, and they miss the poles of the rows. For the Cayley map on
        // |z| = 1, whose pole is -i, the points 1, i, -1 go to -i, 0, i, which through()
        // recognises as the imaginary axis.
        const Generalised image = through(applied(map, c + r), applied(map, c + PlanePoint(0, r)), applied(map, c - r));
        const double unit = pane.height() / 2;
        // Every point of the polylines, the middles of their chords too, within half a pixel of it
        for (const QPolygonF &line : lines)
            for (qsizetype k = 0; k < line.size(); ++k) {
                // The middle of the chord that starts at k, where a chord strays far from its arc;
                // the last point has no chord after it and stands for itself.
                const QPointF p = k + 1 < line.size() ? (line[k] + line[k + 1]) / 2 : line[k];
                for (const QPointF q : {line[k], p})
                    QVERIFY2(image.distance(planeViewPoint(q, pane)) * unit <= 0.5,
                             qPrintable(QStringLiteral("%1 px off").arg(image.distance(planeViewPoint(q, pane)) * unit)));
            }
        // and every point of the image that shows, within half a pixel of the polylines.
        const QRectF area(QPointF(1, 1), pane - QSizeF(2, 2));
        int shown = 0;
        for (int k = 0; k < 2000; ++k) {
            // The half step keeps samples off the quarter points of the circle. The angle of -i,
            // the Cayley pole on |z| = 1, would need k + 0.5 = 1500, which no whole k gives.
            const PlanePoint w = applied(map, c + std::polar(r, 2 * pi * (k + 0.5) / 2000));
            // The inverse of planeViewPoint, from the plane back to pixels.
            const QPointF at(pane.width() / 2 + w.real() * unit, pane.height() / 2 - w.imag() * unit);
            if (!area.contains(at))
                continue;
            ++shown;
            QVERIFY2(distanceToLines(at, lines) <= 0.5, qPrintable(QStringLiteral("%1 px from the lines").arg(distanceToLines(at, lines))));
        }
        // Without this an image that misses the pane would pass, as each of its samples would have
        // been skipped above.
        QVERIFY(shown > 100);
    }

    void onTheSphereALineClosesThroughTheNorthPole()
    {
        // The sphere turned so that its north pole, infinity, faces the viewer's side.
        SphereMotion motion;
        motion.rotation = Rotation::fromAngles(120, 0, 0);
        const ViewMaps maps(motion, 480);
        const std::optional<QPointF> pole = positionIn(maps, Place::Sphere, pointAtInfinity);
        QVERIFY(pole && QRectF(0, 0, 480, 480).contains(*pole));
        // The line Im z = 0.5, given by two of its points. It runs out to infinity both ways, and
        // on the sphere both ends meet at the pole.
        const QList<QPolygonF> lines = tracedImage({DrawnCurve::Kind::Line, {{0, 0.5}, {1, 0.5}}}, [&](PlanePoint z) {
            return positionIn(maps, Place::Sphere, z);
        });
        // one line runs on through the pole: it passes within half a pixel, and not at an end
        bool passes = false;
        // k runs from 2 to size - 3, so the two points at either end of a polyline do not count.
        // Two pieces that merely stop at the pole therefore fail, and so does a polyline of fewer
        // than five points.
        for (const QPolygonF &line : lines)
            for (qsizetype k = 2; k + 2 < line.size(); ++k)
                passes |= QLineF(line[k], *pole).length() <= 0.5;
        QVERIFY(passes);
    }

    // Expected values follow the argument principle: zeros less poles inside, each counted with
    // its multiplicity, with the sign reversed for a clockwise curve.
    void theWindingNumberIsTheZerosInsideLessThePoles_data()
    {
        QTest::addColumn<QString>("function");
        QTest::addColumn<DrawnCurve>("curve");
        QTest::addColumn<Winding>("winding");
        using Kind = Winding::Kind;
        QTest::newRow("z^3 on |z| = 1") << "z^3" << circle(0, 1) << Winding {Kind::Number, 3};
        QTest::newRow("1/z on |z| = 1") << "1/z" << circle(0, 1) << Winding {Kind::Number, -1};
        // The zero 1 and both roots of z^2 + z + 1, which have modulus 1, lie inside: 1 - 2 = -1.
        QTest::newRow("(z-1)/(z^2+z+1) on |z| = 2") << "(z-1)/(z^2+z+1)" << circle(0, 2) << Winding {Kind::Number, -1};
        QTest::newRow("z^2-2 on |z-3| = 1") << "z^2-2" << circle(3.0, 1) << Winding {Kind::Number, 0};
        QTest::newRow("z^2-2 on |z-1.4| = 0.1, √2 within")
            << "z^2-2" << circle(1.4, 0.1) << Winding {Kind::Number, 1};
        // The argument of exp(z) is Im z, which swings between -5 and 5 along the circle. That is
        // more than half a turn each way, yet it sums to 0.
        QTest::newRow("exp(z) on |z| = 5") << "exp(z)" << circle(0, 5) << Winding {Kind::Number, 0};
        QTest::newRow("z on a square about 0, clockwise")
            << "z" << DrawnCurve {DrawnCurve::Kind::Polygon, {{-1, -1}, {-1, 1}, {1, 1}, {1, -1}}} << Winding {Kind::Number, -1};
        // The first point is repeated at the end, which closes a freehand curve; a polygon needs
        // no such repeat. z counts once and (z - 1)^2 twice, so 3.
        QTest::newRow("z(z-1)^2 on a closed freehand curve about both")
            << "z*(z-1)^2" << DrawnCurve {DrawnCurve::Kind::Freehand, {{-0.5, -0.5}, {1.5, -0.5}, {1.5, 0.5}, {-0.5, 0.5}, {-0.5, -0.5}}}
            << Winding {Kind::Number, 3};
        QTest::newRow("z on |z - 1| = 1, through 0") << "z" << circle(1.0, 1) << Winding {Kind::ThroughZero};
        // The rounded root puts the zeros on the circle only to within rounding, and they must
        // still be recognised as lying on it.
        QTest::newRow("z^2-2 on |z| = √2, through ±√2") << "z^2-2" << circle(0, std::sqrt(2.0)) << Winding {Kind::ThroughZero};
        QTest::newRow("1/(z-1) on |z| = 1, through its pole") << "1/(z-1)" << circle(0, 1) << Winding {Kind::ThroughPole};
        // The points ±i are the middles of two sides, not corners, so testing the corners alone
        // would miss the poles.
        QTest::newRow("1/(z^2+1) on a square through ±i")
            << "1/(z^2+1)" << DrawnCurve {DrawnCurve::Kind::Polygon, {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}}} << Winding {Kind::ThroughPole};
    }

    void theWindingNumberIsTheZerosInsideLessThePoles()
    {
        QFETCH(QString, function);
        QFETCH(DrawnCurve, curve);
        QFETCH(Winding, winding);
        const Formula f = std::get<Formula>(Formula::compiled(function));
        const std::optional<Winding> found = windingOf(curve, [&](PlanePoint z) { return f(z); });
        QVERIFY(found);
        QCOMPARE(found->kind, winding.kind);
        // For the ThroughZero and ThroughPole rows no number is given, so this checks that the
        // result leaves it at its default.
        QCOMPARE(found->number, winding.number);
    }

    void onlyAClosedCurveWinds()
    {
        const auto z = [](PlanePoint w) { return w; };
        QVERIFY(!windingOf({DrawnCurve::Kind::Segment, {{-1, 0}, {1, 0}}}, z));
        // Open because the last point differs from the first.
        QVERIFY(!windingOf({DrawnCurve::Kind::Freehand, {{-1, 0}, {1, 0}, {0, 1}}}, z));
        QVERIFY(!windingOf({DrawnCurve::Kind::HalfPlane, {{-1, 0}, {1, 0}}}, z));
    }

    void badCurvesAreRefusedWithWhy_data()
    {
        QTest::addColumn<DrawnCurve>("curve");
        QTest::addColumn<int>("problem"); // -1: none
        using Kind = DrawnCurve::Kind;
        const double inf = std::numeric_limits<double>::infinity();
        QTest::newRow("a circle") << circle({0.5, 0.5}, 0.25) << -1;
        QTest::newRow("a circle of radius 0") << circle(0, 0) << int(CurveProblem::DegenerateCircle);
        QTest::newRow("a circle of radius -1") << circle(0, -1) << int(CurveProblem::DegenerateCircle);
        QTest::newRow("a circle about infinity") << circle({inf, 0}, 1) << int(CurveProblem::NotFinite);
        QTest::newRow("a segment of one point") << DrawnCurve {Kind::Segment, {{1, 1}, {1, 1}}} << int(CurveProblem::SamePoints);
        QTest::newRow("a segment to infinity") << DrawnCurve {Kind::Segment, {{1, 1}, {inf, inf}}} << int(CurveProblem::NotFinite);
        // The coordinate is a finite number, but beyond maximumCurveCoordinate it is reported
        // under the same problem as infinity.
        QTest::newRow("a segment beyond the limit")
            << DrawnCurve {Kind::Segment, {{0, 0}, {2 * maximumCurveCoordinate, 0}}} << int(CurveProblem::NotFinite);
        QTest::newRow("a polygon of two corners") << DrawnCurve {Kind::Polygon, {{0, 0}, {1, 0}}} << int(CurveProblem::TooFewPoints);
        // Four points are given, but the last repeats the first and the others are collinear, so
        // they enclose nothing and count as too few.
        QTest::newRow("a polygon on one line")
            << DrawnCurve {Kind::Polygon, {{0, 0}, {1, 1}, {2, 2}, {0, 0}}} << int(CurveProblem::TooFewPoints);
        QTest::newRow("a triangle") << DrawnCurve {Kind::Polygon, {{0, 0}, {1, 0}, {0, 1}}} << -1;
        // The corners also coincide, so this row fixes which problem is reported first: the count.
        QTest::newRow("a polygon of 1001 corners")
            << DrawnCurve {Kind::Polygon, std::vector<PlanePoint>(maximumCurvePoints + 1, PlanePoint(0))}
            << int(CurveProblem::TooManyPoints);
        QTest::newRow("a half-plane of one point")
            << DrawnCurve {Kind::HalfPlane, {{0, 0}, {0, 0}}} << int(CurveProblem::SamePoints);
        // The corners share the real part 1, so the width is 0. The 0 after the points is the
        // radius, the 4 the number of lines.
        QTest::newRow("a grid of no width") << DrawnCurve {Kind::Grid, {{1, 0}, {1, 1}}, 0, 4} << int(CurveProblem::EmptyGrid);
        QTest::newRow("a grid of 0 lines") << DrawnCurve {Kind::Grid, {{0, 0}, {1, 1}}, 0, 0} << int(CurveProblem::EmptyGrid);
        QTest::newRow("a grid") << DrawnCurve {Kind::Grid, {{0, 0}, {1, 1}}, 0, 4} << -1;
    }

    void badCurvesAreRefusedWithWhy()
    {
        QFETCH(DrawnCurve, curve);
        QFETCH(int, problem);
        const std::optional<CurveProblem> found = problemOf(curve);
        QCOMPARE(found ? int(*found) : -1, problem);
    }

    void aCircleThroughThreePoints()
    {
        const auto found = circleThrough({1, 0}, {0, 1}, {-1, 0});
        QVERIFY(std::holds_alternative<DrawnCurve>(found));
        const DrawnCurve &unit = std::get<DrawnCurve>(found);
        QVERIFY(std::abs(unit.points[0]) < 1e-15 && std::abs(unit.radius - 1) < 1e-15);
        // Collinear points have no circle of finite radius, and a repeated point leaves the circle
        // undetermined; both come back as the same problem.
        QCOMPARE(std::get<CurveProblem>(circleThrough({0, 0}, {1, 1}, {2, 2})), CurveProblem::DegenerateCircle);
        QCOMPARE(std::get<CurveProblem>(circleThrough({0, 0}, {0, 0}, {2, 2})), CurveProblem::DegenerateCircle);
    }

    void aRegionHoldsWhatLiesInside()
    {
        // The region lies to the left of the direction from the first point to the second, here
        // above the real axis. The line extends past both points, as 5 shows, and does not itself
        // belong to the region.
        const DrawnCurve upper {DrawnCurve::Kind::HalfPlane, {{-1, 0}, {1, 0}}};
        QVERIFY(upper.contains({5, 1e-9}) && !upper.contains({5, -1e-9}) && !upper.contains({0, 0}));
        QVERIFY(!upper.contains(pointAtInfinity));
        DrawnCurve disc = circle({1, 1}, 0.5);
        QVERIFY(!disc.contains({1, 1})); // (not filled: no region)
        disc.filled = true;
        QVERIFY(disc.contains({1, 1}) && disc.contains({1.49, 1}) && !disc.contains({1.51, 1}));
        // a polygon wound twice about its middle, a closed freehand curve
        const DrawnCurve star {DrawnCurve::Kind::Polygon, {{1, 0}, {-0.8, 0.6}, {0.3, -0.95}, {0.3, 0.95}, {-0.8, -0.6}}, 0, 0, true};
        // The outline winds twice about 0 and once about the tip at 0.8. Both must count as
        // inside, whereas an even-odd rule would leave a hole in the middle.
        QVERIFY(star.contains(0) && star.contains({0.8, 0}) && !star.contains({1.2, 0}));
        const DrawnCurve loop {DrawnCurve::Kind::Freehand, {{0, 0}, {1, 0}, {1, 1}, {0, 0}}, 0, 0, true};
        QVERIFY(loop.contains({0.7, 0.3}) && !loop.contains({0.3, 0.7}));
    }

    void aRegionAndItsImageAreFilledAndNamed()
    {
        // The upper half-plane under the Cayley map: the unit disc of the plane view.
        ViewState state;
        state.curves = {{DrawnCurve::Kind::HalfPlane, {{-1, 0}, {1, 0}}}};
        state.motion = motionOf(*mobiusOf(1, {0, -1}, 1, {0, 1}));
        const ViewMaps maps = state.maps();
        QImage plane(480, 360, QImage::Format_RGB32);
        // A uniform grey to compare with: a pixel that differs from it afterwards has been drawn
        // on.
        plane.fill(qRgb(128, 128, 128));
        drawLayers(plane, state, maps, Place::PlaneView, {InstructionSet::Baseline});
        const auto tinted = [&](double re, double im) { // the pixel of w
            // Pane coordinates at 180 pixels to a unit with 0 at (240, 180): w = 0.9 + 0.3i is the
            // pixel (402, 126).
            return plane.pixel(int(240 + re * 180), int(180 - im * 180)) != qRgb(128, 128, 128);
        };
        QVERIFY(tinted(0, 0) && tinted(0.9, 0.3) && tinted(-0.5, -0.7));
        // 0.75 + 0.75i has modulus about 1.06, so it tells the disc from a square around it.
        QVERIFY(!tinted(1.1, 0) && !tinted(-1.2, 0.5) && !tinted(0.75, 0.75));
        QVERIFY(tinted(0, 1)); // (its edge, drawn)
        std::vector<QString> names;
        for (const PlacedName &name : placedNames(state, maps, Place::PlaneView))
            names.push_back(name.text);
        QCOMPARE(names, std::vector<QString> {"M(γ₁)"});
    }

    void underAFunctionTheCurveIsNamedWithItsWindingAndItsImageOnThePicture()
    {
        ViewState state = stateWithFunction("z^3");
        // The first circle goes round the triple zero at 0, hence 3; the second has centre and
        // radius 0.5 and so passes through 0, where no winding number exists.
        state.curves = {circle(0, 0.5), circle(0.5, 0.5)};
        const ViewMaps maps = state.maps();
        const auto namesIn = [&](Place place) {
            QStringList names;
            for (const PlacedName &name : placedNames(state, maps, place))
                names << name.text;
            // Sorted so that the comparison does not depend on the order in which the names are
            // placed.
            names.sort();
            return names;
        };
        // The labels are German: "Umlaufzahl" is the winding number, and "geht durch eine
        // Nullstelle" says that the curve passes through a zero.
        QCOMPARE(namesIn(Place::Sphere), QStringList({"γ₁: Umlaufzahl 3", "γ₂ geht durch eine Nullstelle"}));
        QCOMPARE(namesIn(Place::PlaneView), QStringList({"γ₁: Umlaufzahl 3", "γ₂ geht durch eine Nullstelle"}));
        QCOMPARE(namesIn(Place::PicturePane), QStringList({"f(γ₁)", "f(γ₂)"}));
        // f(γ1) on the picture pane is the circle |w| = 1/8, three times round
        const std::vector<PlacedCurve> placed = placedCurves(state, maps, Place::PicturePane);
        // |z| = 0.5 gives |w| = 0.5^3 = 0.125. The bound of 1e-9 holds only if the points keep
        // fractions of a pixel.
        for (const QPolygonF &line : placed[0].lines)
            for (const QPointF p : line)
                QVERIFY(std::abs(std::abs(maps.fromPicturePane(p)) - 0.125) < 1e-9);
    }
};

// QTEST_MAIN creates the application object before the slots run. The moc include follows because
// the Q_OBJECT class is defined in this .cpp.
QTEST_MAIN(CurvesTest)
#include "tst_curves.moc"
