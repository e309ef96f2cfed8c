// SPDX-License-Identifier: GPL-3.0-or-later
#include "sphere/typedvalues.h"
#include "sphere/mobius.h"
#include "sphere/mobiustype.h"
#include "sphere/motionplay.h"

#include <QTest>

#include <cmath>
#include <limits>
#include <numbers>

// Every Möbius map from its one motion, from three points, its type and its flow, against the
// definitions:
// - the motion's map is M(z) = sigma(R sigma^-1(F (z - t))), and a map is the motion's where
//   their normalised coefficients agree up to sign;
// - the type by tr^2 of the normalised coefficients, the fixed points solving M(z) = z, the
//   multiplier k = M'(z1);
// - the flow M^tau with (M^tau(z) - z1)/(M^tau(z) - z2) = e^(tau Log k) (z - z1)/(z - z2).
namespace {

using Complex = std::complex<double>;
constexpr double infinity = std::numeric_limits<double>::infinity();
const Complex oo {infinity, infinity};
const Complex i {0, 1};

Mobius normalised(Complex a, Complex b, Complex c, Complex d)
{
    const Complex root = std::sqrt(a * d - b * c);
    return {a / root, b / root, c / root, d / root};
}

// Whether two normalised maps are one: their coefficients equal up to a common sign.
bool sameMap(const Mobius &m, const Mobius &n, double tolerance = 1e-9)
{
    const auto apart = [&](double sign) {
        return std::max({std::abs(m.a - sign * n.a), std::abs(m.b - sign * n.b), std::abs(m.c - sign * n.c),
                         std::abs(m.d - sign * n.d)});
    };
    return std::min(apart(1), apart(-1)) <= tolerance;
}

bool nearPoint(Complex z, Complex w, double tolerance = 1e-9)
{
    return isInfinite(z) ? isInfinite(w) : !isInfinite(w) && std::abs(z - w) <= tolerance;
}

QString text(Complex z)
{
    return isInfinite(z) ? QStringLiteral("∞") : QStringLiteral("%1%2%3i").arg(z.real()).arg(z.imag() < 0 ? "" : "+").arg(z.imag());
}

struct TypeCase
{
    const char *name;
    Mobius map;
    MobiusKind kind;
    QList<Complex> fixedPoints; // z1 first
    std::optional<Complex> multiplier;
};

// The maps a lecturer types first, each with what a student works out by hand.
QList<TypeCase> typeCases()
{
    const double root2 = std::sqrt(2.0);
    return {
        {"identity", normalised(1, 0, 0, 1), MobiusKind::Identity, {}, {}},
        {"z + 1", normalised(1, 1, 0, 1), MobiusKind::Parabolic, {oo}, {}},
        {"2z", normalised(2, 0, 0, 1), MobiusKind::Hyperbolic, {0, oo}, 2.0},
        {"iz", normalised(i, 0, 0, 1), MobiusKind::Elliptic, {0, oo}, i},
        {"-iz: a quarter turn about infinity", normalised(-i, 0, 0, 1), MobiusKind::Elliptic, {oo, 0}, i},
        {"2iz", normalised(2.0 * i, 0, 0, 1), MobiusKind::Loxodromic, {0, oo}, 2.0 * i},
        {"-2z: tr^2 negative", normalised(-2, 0, 0, 1), MobiusKind::Loxodromic, {0, oo}, -2.0},
        {"1/z: a half-turn", normalised(0, 1, 1, 0), MobiusKind::Elliptic, {-1, 1}, -1.0},
        {"-z: a half-turn about 0", normalised(-1, 0, 0, 1), MobiusKind::Elliptic, {0, oo}, -1.0},
        {"(z - 1)/(z + 1)", normalised(1, -1, 1, 1), MobiusKind::Elliptic, {-i, i}, Complex(0, 1)},
        {"z/(z + 1): parabolic at 0", normalised(1, 0, 1, 1), MobiusKind::Parabolic, {0}, {}},
        {"(3z - 1)/(z + 1): parabolic at 1", normalised(3, -1, 1, 1), MobiusKind::Parabolic, {1}, {}},
        {"(z + 2)/(2z + 1): ad - bc = -3, tr^2 = -4/3", normalised(1, 2, 2, 1), MobiusKind::Loxodromic, {-1, 1}, -3.0},
        {"a turn by 45° about 1 + i", normalised(std::polar(1.0, std::numbers::pi / 4), Complex(1, 1) * (1.0 - std::polar(1.0, std::numbers::pi / 4)), 0, 1),
         MobiusKind::Elliptic, {Complex(1, 1), oo}, std::polar(1.0, std::numbers::pi / 4)},
        {"0.5 - 2i times z: z1 is the one that repels", normalised(Complex(0.5, -2), 0, 0, 1), MobiusKind::Loxodromic, {0, oo}, Complex(0.5, -2)},
        {"z/2 + 1 repels from infinity", normalised(0.5, 1, 0, 1), MobiusKind::Hyperbolic, {oo, 2}, 2.0},
        {"a tilt of 1/sqrt 2", normalised(root2, 0, 0, 1 / root2), MobiusKind::Hyperbolic, {0, oo}, 2.0},
    };
}

} // namespace

Q_DECLARE_METATYPE(Mobius)
Q_DECLARE_METATYPE(Complex)

class TestMobius : public QObject
{
    Q_OBJECT

private slots:
    // Every map is made by one motion: the motion found gives the map back, its lift is
    // positive and its turn a rotation; F and t are those of the closed form.
    void everyMapHasItsMotion_data()
    {
        QTest::addColumn<Mobius>("map");
        QTest::addColumn<int>("h");
        QTest::addColumn<int>("v");
        QTest::newRow("identity") << normalised(1, 0, 0, 1) << 0 << 0;
        QTest::newRow("z + 1") << normalised(1, 1, 0, 1) << 0 << 0;
        QTest::newRow("z + 1 with the shift fields at 40, -25") << normalised(1, 1, 0, 1) << 40 << -25;
        QTest::newRow("2z") << normalised(2, 0, 0, 1) << 0 << 0;
        QTest::newRow("iz") << normalised(i, 0, 0, 1) << 0 << 0;
        QTest::newRow("2iz") << normalised(2.0 * i, 0, 0, 1) << 0 << 0;
        QTest::newRow("1/z") << normalised(0, 1, 1, 0) << 0 << 0;
        QTest::newRow("(z - 1)/(z + 1)") << normalised(1, -1, 1, 1) << 0 << 0;
        QTest::newRow("a random one") << normalised(Complex(0.3, -1.7), Complex(2.2, 0.4), Complex(-0.9, 1.1), Complex(0.6, 0.25)) << 12 << 7;
        QTest::newRow("far away: z + 1000") << normalised(1, 1000, 0, 1) << 0 << 0;
    }
    void everyMapHasItsMotion()
    {
        QFETCH(Mobius, map);
        QFETCH(int, h);
        QFETCH(int, v);
        const SphereMotion motion = motionOf(map, h, v);
        QVERIFY(motion.zoom > 0);
        QCOMPARE(motion.h, h);
        QCOMPARE(motion.v, v);
        // The turn is a rotation: orthonormal rows, determinant 1.
        const auto r = motion.rotation.matrix();
        for (int row = 0; row < 3; ++row)
            for (int other = 0; other < 3; ++other) {
                const double dot = r[row][0] * r[other][0] + r[row][1] * r[other][1] + r[row][2] * r[other][2];
                QVERIFY(std::abs(dot - (row == other)) < 1e-12);
            }
        const double determinant = r[0][0] * (r[1][1] * r[2][2] - r[1][2] * r[2][1])
            - r[0][1] * (r[1][0] * r[2][2] - r[1][2] * r[2][0]) + r[0][2] * (r[1][0] * r[2][1] - r[1][1] * r[2][0]);
        QVERIFY(std::abs(determinant - 1) < 1e-12);
        // The closed form.
        QVERIFY(std::abs(motion.zoom - (std::norm(map.a) + std::norm(map.c))) < 1e-12);
        const Complex t = -(std::conj(map.a) * map.b + std::conj(map.c) * map.d) / motion.zoom;
        QVERIFY(std::abs(motion.slide() - t) < 1e-12);
        // The motion's map is the map, and it sends points where the map does.
        QVERIFY2(sameMap(mobiusOf(motion), map), "the motion makes another map");
        for (const Complex z : {Complex(0.3, 0.2), Complex(-2, 1), Complex(0, -0.5)})
            QVERIFY(nearPoint(mobiusOf(motion)(z), map(z)));
    }

    // Maps of one part: w = z + 1 is a slide by t = -1, no lift and no turn; w = 2z
    // is a lift by 2 alone; w = iz is a turn by 90° about the axis through 0 and infinity.
    void simpleMapsAreOnePart()
    {
        const SphereMotion slide = motionOf(normalised(1, 1, 0, 1));
        QVERIFY(std::abs(slide.slide() - Complex(-1, 0)) < 1e-12);
        QVERIFY(std::abs(slide.zoom - 1) < 1e-12 && slide.rotation.angle() < 1e-9);
        const SphereMotion lift = motionOf(normalised(2, 0, 0, 1));
        QVERIFY(std::abs(lift.zoom - 2) < 1e-12 && std::abs(lift.slide()) < 1e-12 && lift.rotation.angle() < 1e-9);
        const SphereMotion turn = motionOf(normalised(i, 0, 0, 1));
        QVERIFY(std::abs(turn.zoom - 1) < 1e-12 && std::abs(turn.slide()) < 1e-12);
        QVERIFY(std::abs(turn.rotation.angle() - 90) < 1e-9);
        QVERIFY(std::abs(std::abs(turn.rotation.z()) - std::sin(std::numbers::pi / 4)) < 1e-12);
    }

    // Three points and their images determine the map; infinity is a point and an image,
    // met exactly.
    void threePointsDetermineTheMap_data()
    {
        QTest::addColumn<QList<Complex>>("z");
        QTest::addColumn<QList<Complex>>("w");
        QTest::newRow("finite") << QList<Complex> {0, 1, i} << QList<Complex> {Complex(2, 1), -1.0, Complex(0.5, -3)};
        QTest::newRow("0, 1, ∞ to themselves") << QList<Complex> {0, 1, oo} << QList<Complex> {0, 1, oo};
        QTest::newRow("∞ first, to a finite image") << QList<Complex> {oo, 1, -1.0} << QList<Complex> {i, 0, 2};
        QTest::newRow("∞ second, as the image of 2") << QList<Complex> {0, 2, -i} << QList<Complex> {1, oo, 3};
        QTest::newRow("∞ to ∞ in different places") << QList<Complex> {oo, 0, 1} << QList<Complex> {2, -1.0, oo};
        QTest::newRow("1, i, -1 to 0, 1, ∞") << QList<Complex> {1, i, -1.0} << QList<Complex> {0, 1, oo};
    }
    void threePointsDetermineTheMap()
    {
        QFETCH(QList<Complex>, z);
        QFETCH(QList<Complex>, w);
        const std::optional<Mobius> map = mobiusTaking({z[0], z[1], z[2]}, {w[0], w[1], w[2]});
        QVERIFY(map);
        QVERIFY(std::abs(map->a * map->d - map->b * map->c - 1.0) < 1e-12);
        for (int k = 0; k < 3; ++k) {
            const Complex image = (*map)(z[k]);
            if (isInfinite(w[k]))
                QVERIFY2(isInfinite(image), qPrintable(text(z[k]) + " goes to " + text(image)));
            else
                QVERIFY2(nearPoint(image, w[k], 1e-12), qPrintable(text(z[k]) + " goes to " + text(image)));
        }
    }

    void threePointsThatAreNotThree()
    {
        const Complex nan = std::numeric_limits<double>::quiet_NaN();
        QVERIFY(!mobiusTaking({0, 1, 1}, {0, 1, 2}));
        QVERIFY(!mobiusTaking({0, 1, 2}, {oo, 1, Complex(infinity, 0)}));
        QVERIFY(!mobiusTaking({0, 1, nan}, {0, 1, 2}));
        QVERIFY(!mobiusOf(1, 2, 2, 4)); // ad - bc = 0
        QVERIFY(!mobiusOf(1, nan, 0, 1));
        QVERIFY(!mobiusOf(1, infinity, 0, 1));
    }

    // Maps judged by their size, not by the doubles' range: a map's coefficients and points may be
    // as large or as small as doubles go, and still give the map they mean.
    void mapsAreJudgedByTheirSize_data()
    {
        QTest::addColumn<QList<Complex>>("coefficients"); // a, b, c, d; or empty
        QTest::addColumn<QList<Complex>>("points");       // z1, z2, z3, w1, w2, w3; or empty
        QTest::addColumn<bool>("isAMap");
        QTest::addColumn<Complex>("z");
        QTest::addColumn<Complex>("w"); // where the map takes z, if it is one
        QTest::newRow("1e308 z / 1e308") << QList<Complex> {1e308, 0, 0, 1e308} << QList<Complex> {} << true
                                         << Complex(0.3, 0.2) << Complex(0.3, 0.2);
        QTest::newRow("1e-200 z / 1e-200") << QList<Complex> {1e-200, 0, 0, 1e-200} << QList<Complex> {} << true
                                           << Complex(0.3, 0.2) << Complex(0.3, 0.2);
        QTest::newRow("1e154 (z + 1)/(-z + 1)") << QList<Complex> {1e154, 1e154, -1e154, 1e154} << QList<Complex> {}
                                                << true << Complex(0.5) << Complex(3);
        QTest::newRow("1e300 z / 1e-300 is 1e600 z, beyond doubles") << QList<Complex> {1e300, 0, 0, 1e-300}
                                                                      << QList<Complex> {} << false << Complex() << Complex();
        QTest::newRow("ad = bc to rounding: (0,1z + 0,3)/(0,2z + 0,6)") << QList<Complex> {0.1, 0.3, 0.2, 0.6}
                                                                          << QList<Complex> {} << false << Complex() << Complex();
        QTest::newRow("ad = bc at 1e-300") << QList<Complex> {1e-300, 2e-300, 2e-300, 4e-300} << QList<Complex> {}
                                           << false << Complex() << Complex();
        QTest::newRow("0, 1e300, -1e300 to 0, 1, 2") << QList<Complex> {} << QList<Complex> {0, 1e300, -1e300, 0, 1, 2}
                                                     << true << Complex(1e300) << Complex(1);
        QTest::newRow("0, 1e-300, 2e-300 to 0, 1, 2") << QList<Complex> {}
                                                      << QList<Complex> {0, 1e-300, 2e-300, 0, 1, 2} << true
                                                      << Complex(3e-300) << Complex(3);
        QTest::newRow("1 and 1 + 1e-16 are one point") << QList<Complex> {} << QList<Complex> {0, 1, 1 + 1e-16, 0, 1, 2}
                                                       << false << Complex() << Complex();
    }
    void mapsAreJudgedByTheirSize()
    {
        QFETCH(QList<Complex>, coefficients);
        QFETCH(QList<Complex>, points);
        QFETCH(bool, isAMap);
        QFETCH(Complex, z);
        QFETCH(Complex, w);
        const std::optional<Mobius> map = coefficients.isEmpty()
            ? mobiusTaking({points[0], points[1], points[2]}, {points[3], points[4], points[5]})
            : mobiusOf(coefficients[0], coefficients[1], coefficients[2], coefficients[3]);
        QCOMPARE(map.has_value(), isAMap);
        if (!map)
            return;
        QVERIFY(std::abs(map->a * map->d - map->b * map->c - 1.0) < 1e-12);
        QVERIFY2(std::abs((*map)(z) - w) <= 1e-12 * std::abs(w),
                 qPrintable(QString("%1 %2").arg((*map)(z).real()).arg((*map)(z).imag())));
    }

    // Type, fixed points (z1 first) and multiplier, as a student works them out.
    void typesAndFixedPoints_data()
    {
        QTest::addColumn<int>("index");
        const QList<TypeCase> cases = typeCases();
        for (int k = 0; k < cases.size(); ++k)
            QTest::addRow("%s", cases[k].name) << k;
    }
    void typesAndFixedPoints()
    {
        QFETCH(int, index);
        const TypeCase expected = typeCases()[index];
        const MobiusType type = typeOf(expected.map);
        QCOMPARE(int(type.kind), int(expected.kind));
        QCOMPARE(type.fixedPoints.size(), expected.fixedPoints.size());
        for (int k = 0; k < type.fixedPoints.size(); ++k) {
            QVERIFY2(nearPoint(type.fixedPoints[k], expected.fixedPoints[k]),
                     qPrintable(QStringLiteral("fixed point %1 is %2").arg(k + 1).arg(text(type.fixedPoints[k]))));
            QVERIFY(nearPoint(expected.map(type.fixedPoints[k]), type.fixedPoints[k]));
        }
        QCOMPARE(type.multiplier.has_value(), expected.multiplier.has_value());
        if (expected.multiplier)
            QVERIFY2(nearPoint(*type.multiplier, *expected.multiplier), qPrintable(text(*type.multiplier)));
    }

    // The flow is a group through M that keeps its fixed points: M at tau = 1, M^½ twice is M,
    // the identity at 0; it follows the definition by the multiplier; an elliptic map's flow
    // line stays on its circle.
    void flowIsTheGroupThroughTheMap_data() { typesAndFixedPoints_data(); }
    void flowIsTheGroupThroughTheMap()
    {
        QFETCH(int, index);
        const Mobius map = typeCases()[index].map;
        const MobiusType type = typeOf(map);
        QVERIFY(sameMap(flowOf(map, type, 1), map));
        QVERIFY(sameMap(flowOf(map, type, 0), Mobius {}));
        const Mobius half = flowOf(map, type, 0.5);
        const Mobius twice {half.a * half.a + half.b * half.c, half.a * half.b + half.b * half.d,
                            half.c * half.a + half.d * half.c, half.c * half.b + half.d * half.d};
        QVERIFY(sameMap(twice, map));
        for (const Complex fixed : type.fixedPoints)
            QVERIFY(nearPoint(flowOf(map, type, 0.3)(fixed), fixed));
        if (type.fixedPoints.size() == 2) {
            const Complex z1 = type.fixedPoints[0], z2 = type.fixedPoints[1];
            const auto ratio = [&](Complex z) {
                return isInfinite(z1) ? 1.0 / (z - z2) : isInfinite(z2) ? z - z1 : (z - z1) / (z - z2);
            };
            Complex l = std::log(*type.multiplier);
            if (l.imag() <= -std::numbers::pi)
                l.imag(std::numbers::pi);
            const Complex z(0.37, -0.81);
            QVERIFY(std::abs(ratio(flowOf(map, type, 0.3)(z)) - std::exp(0.3 * l) * ratio(z)) < 1e-9);
        }
    }

    void aHalfTurnFlowsCounterClockwiseAboutZ1AndMinus2zSpirals()
    {
        // 1/z turns about z1 = -1 counter-clockwise: a point just right of -1 goes up first.
        const Mobius inversion = normalised(0, 1, 1, 0);
        const Complex moved = flowOf(inversion, typeOf(inversion), 0.01)(Complex(-0.9, 0));
        QVERIFY(moved.imag() > 0);
        // w = -2z flows as 2^tau e^(i pi tau) z.
        const Mobius m = normalised(-2, 0, 0, 1);
        for (const double tau : {0.25, 0.5, 0.8}) {
            const Complex z(0.4, 0.3);
            QVERIFY(std::abs(flowOf(m, typeOf(m), tau)(z) - std::pow(2.0, tau) * std::polar(1.0, std::numbers::pi * tau) * z) < 1e-12);
        }
        // An elliptic flow line keeps its distance ratio to the fixed points: (z - 1)/(z + 1)
        // turns about ±i on Apollonian circles.
        const Mobius elliptic = normalised(1, -1, 1, 1);
        const Complex start(0.7, 0.2);
        const double onCircle = std::abs((start - i) / (start + i));
        for (double tau = 0; tau <= 4; tau += 0.125) {
            const Complex z = flowOf(elliptic, typeOf(elliptic), tau)(start);
            QVERIFY(std::abs(std::abs((z - i) / (z + i)) - onCircle) < 1e-12);
        }
    }

    // The motion plays in three steps from where the sphere is: the slide, then the lift
    // (each half of the way by the same factor), then the turn along the shortest arc; it ends
    // exactly at the map's motion.
    void aMotionPlaysSlideThenLiftThenTurn()
    {
        SphereMotion from;
        from.rotation = Rotation::fromAngles(10, 0, 0);
        from.h = 30;
        const SphereMotion to = motionOf(normalised(Complex(0.3, -1.7), Complex(2.2, 0.4), Complex(-0.9, 1.1), Complex(0.6, 0.25)), 30, 0);
        const auto sameSlide = [](const SphereMotion &m, Complex t) { return std::abs(m.slide() - t) < 1e-12; };
        const auto sameTurn = [](const Rotation &r, const Rotation &q) { return r.inverse().after(q).angle() < 1e-9; };
        QVERIFY(sameMap(mobiusOf(playedMotion(from, to, 0)), mobiusOf(from)));
        const SphereMotion halfSlid = playedMotion(from, to, 0.5);
        QVERIFY(sameSlide(halfSlid, (from.slide() + to.slide()) / 2.0));
        QVERIFY(halfSlid.zoom == from.zoom && sameTurn(halfSlid.rotation, from.rotation));
        QCOMPARE(halfSlid.h, to.h);
        const SphereMotion halfLifted = playedMotion(from, to, 1.5);
        QVERIFY(sameSlide(halfLifted, to.slide()));
        QVERIFY(std::abs(halfLifted.zoom - std::sqrt(to.zoom)) < 1e-12 && sameTurn(halfLifted.rotation, from.rotation));
        const SphereMotion halfTurned = playedMotion(from, to, 2.5);
        QVERIFY(halfTurned.zoom == to.zoom && sameSlide(halfTurned, to.slide()));
        const double whole = from.rotation.inverse().after(to.rotation).angle();
        QVERIFY(whole <= 180);
        QVERIFY(std::abs(from.rotation.inverse().after(halfTurned.rotation).angle() - whole / 2) < 1e-9);
        const SphereMotion end = playedMotion(from, to, playSteps);
        QVERIFY(end.zoom == to.zoom && end.ownSlide == to.ownSlide && end.h == to.h && end.v == to.v);
        QVERIFY(sameMap(mobiusOf(end), mobiusOf(to), 0));
    }

    // Every field reads a number as the formula reader does: exact values go in.
    void numbersAsATeacherWritesThem_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<Complex>("number");
        const double pi = std::numbers::pi;
        QTest::newRow("2") << "2" << true << Complex(2, 0);
        QTest::newRow("−i") << "−i" << true << Complex(0, -1);
        QTest::newRow("0,5 − 2i") << "0,5 − 2i" << true << Complex(0.5, -2);
        QTest::newRow("1+i") << "1+i" << true << Complex(1, 1);
        QTest::newRow("-0.25i") << "-0.25i" << true << Complex(0, -0.25);
        QTest::newRow("2i + 3") << "2i + 3" << true << Complex(3, 2);
        QTest::newRow("1e3") << "1e3" << true << Complex(1000, 0);
        QTest::newRow("2,5e−3") << "2,5e−3" << true << Complex(0.0025, 0);
        QTest::newRow("e^(iπ/3)") << "e^(iπ/3)" << true << std::polar(1.0, pi / 3);
        QTest::newRow("sqrt(3)/2") << "sqrt(3)/2" << true << Complex(std::sqrt(3.0) / 2, 0);
        QTest::newRow("i·pi") << "i·pi" << true << Complex(0, pi);
        QTest::newRow("1/2") << "1/2" << true << Complex(0.5, 0);
        QTest::newRow("1 + 2") << "1 + 2" << true << Complex(3, 0);
        QTest::newRow("∞") << "∞" << true << oo;
        QTest::newRow("inf") << " inf " << true << oo;
        QTest::newRow("empty") << "" << false << Complex();
        QTest::newRow("a word") << "zwei" << false << Complex();
        QTest::newRow("i2") << "i2" << false << Complex();
        QTest::newRow("1,2,3") << "1,2,3" << false << Complex();
        QTest::newRow("1e999") << "1e999" << false << Complex();
        QTest::newRow("nan") << "nan" << false << Complex();
        QTest::newRow("a sign alone") << "-" << false << Complex();
        QTest::newRow("z is no number") << "2z" << false << Complex();
        QTest::newRow("1/0") << "1/0" << false << Complex();
    }
    void numbersAsATeacherWritesThem()
    {
        QFETCH(QString, text);
        QFETCH(bool, valid);
        QFETCH(Complex, number);
        const auto read = typedNumber(text, true);
        QCOMPARE(std::holds_alternative<Complex>(read), valid);
        if (valid)
            QVERIFY(nearPoint(std::get<Complex>(read), number, 1e-15));
        QVERIFY(std::holds_alternative<TypedValueProblem>(typedNumber(u"∞")));
    }

    // A map typed whole: taken where it is a Möbius map, with its exact coefficients where they
    // are whole numbers; refused with its reason where it is not.
    void mapsTypedWhole_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("problem"); // -1: none
        QTest::addColumn<Mobius>("map");
        const Complex i(0, 1);
        using Kind = TypedValueProblem::Kind;
        QTest::newRow("(2z+1)/(z+1)") << "(2z+1)/(z+1)" << -1 << *mobiusOf(2, 1, 1, 1);
        QTest::newRow("Cayley") << "(z − i)/(z + i)" << -1 << *mobiusOf(1, -i, 1, i);
        QTest::newRow("1/z") << "1/z" << -1 << *mobiusOf(0, 1, 1, 0);
        QTest::newRow("a turn by 60°") << "e^(iπ/3)z" << -1 << *mobiusOf(std::polar(1.0, std::numbers::pi / 3), 0, 0, 1);
        QTest::newRow("z(z−1)/z, 0/0 at 0") << "z(z−1)/z" << -1 << *mobiusOf(1, -1, 0, 1);
        QTest::newRow("z²") << "z²" << int(Kind::NotMobius) << Mobius {};
        QTest::newRow("conj(z)") << "conj(z)" << int(Kind::NotMobius) << Mobius {};
        QTest::newRow("z + 1/z") << "z + 1/z" << int(Kind::NotMobius) << Mobius {};
        QTest::newRow("a constant") << "3 + i" << int(Kind::Constant) << Mobius {};
        QTest::newRow("a constant in z") << "z − z + 2" << int(Kind::Constant) << Mobius {};
        QTest::newRow("t") << "z + t" << int(Kind::UsesT) << Mobius {};
        QTest::newRow("unreadable") << "(z + 1" << int(Kind::Unreadable) << Mobius {};
    }
    void mapsTypedWhole()
    {
        QFETCH(QString, text);
        QFETCH(int, problem);
        QFETCH(Mobius, map);
        const auto read = typedMap(text);
        if (problem >= 0) {
            QVERIFY(std::holds_alternative<TypedValueProblem>(read));
            QCOMPARE(int(std::get<TypedValueProblem>(read).kind), problem);
            return;
        }
        QVERIFY(std::holds_alternative<Mobius>(read));
        QVERIFY(sameMap(std::get<Mobius>(read), map, 1e-14));
    }
};

QTEST_APPLESS_MAIN(TestMobius)
#include "tst_mobius.moc"
