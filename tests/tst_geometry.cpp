#include "sphere/diskmap.h"
#include "sphere/geometry.h"

#include <QTest>

#include <cmath>

namespace {

double distance(SpherePoint a, SpherePoint b)
{
    return std::hypot(a.x - b.x, a.y - b.y, a.z - b.z);
}

bool nearlyWhole(double value)
{
    return std::abs(value - std::round(value)) < 1e-3;
}

} // namespace

class TestGeometry : public QObject
{
    Q_OBJECT

private slots:
    // Known points: 0 and the south pole, the unit circle and the equator, the real and the
    // imaginary axis, infinity and the north pole.
    void knownPointsOfThePlaneAndTheSphere_data()
    {
        QTest::addColumn<double>("x");
        QTest::addColumn<double>("y");
        QTest::addColumn<double>("X");
        QTest::addColumn<double>("Y");
        QTest::addColumn<double>("Z");
        QTest::newRow("0 is the south pole") << 0.0 << 0.0 << 0.0 << 0.0 << -1.0;
        QTest::newRow("1 is on the equator") << 1.0 << 0.0 << 1.0 << 0.0 << 0.0;
        QTest::newRow("i is on the equator") << 0.0 << 1.0 << 0.0 << 1.0 << 0.0;
        QTest::newRow("-1 is on the equator") << -1.0 << 0.0 << -1.0 << 0.0 << 0.0;
        QTest::newRow("2 is in the upper hemisphere") << 2.0 << 0.0 << 0.8 << 0.0 << 0.6;
        QTest::newRow("i/2 is in the lower hemisphere") << 0.0 << 0.5 << 0.0 << 0.8 << -0.6;
        QTest::newRow("infinity is the north pole") << qInf() << 0.0 << 0.0 << 0.0 << 1.0;
    }
    void knownPointsOfThePlaneAndTheSphere()
    {
        QFETCH(double, x);
        QFETCH(double, y);
        QFETCH(double, X);
        QFETCH(double, Y);
        QFETCH(double, Z);
        const SpherePoint s = sphereOfPlane({x, y});
        QVERIFY2(distance(s, {X, Y, Z}) < 1e-12, qPrintable(QString("%1 %2 %3").arg(s.x).arg(s.y).arg(s.z)));
        const PlanePoint back = planeOfSphere({X, Y, Z});
        if (std::isinf(x))
            QVERIFY(std::isinf(std::abs(back)));
        else
            QVERIFY(std::abs(back - PlanePoint(x, y)) < 1e-12);
    }

    void roundTrips()
    {
        for (double x = -7; x <= 7; x += 0.37)
            for (double y = -7; y <= 7; y += 0.41) {
                const SpherePoint s = sphereOfPlane({x, y});
                QVERIFY(std::abs(std::hypot(s.x, s.y, s.z) - 1) < 1e-12); // on the unit sphere
                QVERIFY(std::abs(planeOfSphere(s) - PlanePoint(x, y)) < 1e-9);
                QVERIFY(std::abs(planePointOfWorkingPosition(workingPositionOfPlanePoint({x, y}, 37, -12).x(),
                                                             workingPositionOfPlanePoint({x, y}, 37, -12).y(), 37, -12)
                                 - PlanePoint(x, y))
                        < 1e-12);
                if (s.z < 0) { // the lower hemisphere is what the view shows
                    for (double size : {480.0, 1024.0}) {
                        const SpherePoint seen = lowerHemisphereAt(viewPositionOfSphere(s, size), size);
                        QVERIFY(distance(seen, s) < 1e-9);
                    }
                }
            }
        // Outside the view's disk: the rim.
        const SpherePoint rim = lowerHemisphereAt({480, 240}, 480);
        QVERIFY(distance(rim, {1, 0, 0}) < 1e-12);
    }

    void workingPixelsStandForTheirPlanePoints()
    {
        QCOMPARE(planePointOfWorkingPosition(480, 480, 0, 0), PlanePoint(0, 0));
        QCOMPARE(planePointOfWorkingPosition(960, 0, 0, 0), PlanePoint(1, -1));
        QCOMPARE(planePointOfWorkingPosition(480 + 75, 480, 150, 0), PlanePoint(0, 0));
        QCOMPARE(planePointOfWorkingPosition(480, 480 - 30, 0, -60), PlanePoint(0, 0));
    }

    // The composed maps put every working pixel where the exact projection puts it: on the
    // pixel its view position lies in. Only where that position lies within a hair of a pixel
    // edge may the projection's float arithmetic land on the neighbour.
    void composedMapsAgreeWithTheExactProjection_data()
    {
        QTest::addColumn<int>("h");
        QTest::addColumn<int>("v");
        QTest::newRow("unshifted") << 0 << 0;
        QTest::newRow("shifted") << 150 << -70;
        QTest::newRow("odd shifts") << -37 << 89;
    }
    void composedMapsAgreeWithTheExactProjection()
    {
        QFETCH(int, h);
        QFETCH(int, v);
        const DiskMap map(h, v, 480, InstructionSet::Baseline);
        std::array<qint32, DiskMap::paddedWidth> targets;
        int compared = 0;
        for (int i = 0; i < 960; i += 3) {
            const DiskMap::Span span = map.span(i);
            if (span.empty())
                continue;
            map.targetsOfRow(i, span, targets.data());
            for (int j = span.first; j <= span.last; ++j) {
                const QPointF at = viewPositionOfSphere(sphereOfPlane(planePointOfWorkingPosition(j, i, h, v)), 480);
                if (nearlyWhole(at.x()) || nearlyWhole(at.y()))
                    continue;
                const int expected = int(at.y()) * 480 + int(at.x());
                if (targets[j] != expected)
                    QFAIL(qPrintable(QString("row %1, column %2: at (%3, %4), projected to (%5, %6)")
                                         .arg(i)
                                         .arg(j)
                                         .arg(at.x())
                                         .arg(at.y())
                                         .arg(targets[j] % 480)
                                         .arg(targets[j] / 480)));
                ++compared;
            }
        }
        QVERIFY(compared > 50000);
    }
};

QTEST_APPLESS_MAIN(TestGeometry)
#include "tst_geometry.moc"
