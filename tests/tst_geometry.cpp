// SPDX-License-Identifier: GPL-3.0-or-later
#include "sphere/diskmap.h"
#include "sphere/geometry.h"
#include "sphere/viewmaps.h"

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
                const QPointF working = workingPositionOfPicturePoint({x, y});
                QVERIFY(std::abs(picturePointOfWorkingPosition(working.x(), working.y()) - PlanePoint(x, y)) < 1e-12);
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

    // z = x + iy with y upward: x = (2j - 960) / 960, y = (960 - 2i) / 960; and the view shows
    // the sphere with Y upward too.
    void workingPixelsStandForTheirPicturePoints()
    {
        QCOMPARE(picturePointOfWorkingPosition(480, 480), PlanePoint(0, 0));
        QCOMPARE(picturePointOfWorkingPosition(960, 0), PlanePoint(1, 1)); // the top right corner
        QCOMPARE(picturePointOfWorkingPosition(0, 960), PlanePoint(-1, -1));
        QCOMPARE(picturePointOfWorkingPosition(480, 0), PlanePoint(0, 1)); // i: the middle of the top edge
        QCOMPARE(viewPositionOfSphere(sphereOfPlane({0, 0.5}), 480), QPointF(240, 240 - 0.8 * 240)); // above the centre
    }

    // Keeping the aspect, the longer side fills the square and the shorter one is centred in it.
    void picturesKeepTheirAspectInTheSquare_data()
    {
        QTest::addColumn<QSize>("picture");
        QTest::addColumn<bool>("keep");
        QTest::addColumn<QRect>("rect");
        QTest::addColumn<double>("x0");
        QTest::addColumn<double>("y0");
        QTest::newRow("stretched") << QSize(480, 360) << false << QRect(0, 0, 960, 960) << 1.0 << 1.0;
        QTest::newRow("4:3") << QSize(480, 360) << true << QRect(0, 120, 960, 720) << 1.0 << 0.75;
        QTest::newRow("3:4") << QSize(300, 400) << true << QRect(120, 0, 720, 960) << 0.75 << 1.0;
        QTest::newRow("square") << QSize(50, 50) << true << QRect(0, 0, 960, 960) << 1.0 << 1.0;
        QTest::newRow("3:1, rounded to whole even pixels") << QSize(999, 333) << true << QRect(0, 320, 960, 320)
                                                           << 1.0 << 1 / 3.0;
        QTest::newRow("a line of pixels") << QSize(10000, 1) << true << QRect(0, 479, 960, 2) << 1.0 << 2 / 960.0;
    }
    void picturesKeepTheirAspectInTheSquare()
    {
        QFETCH(QSize, picture);
        QFETCH(bool, keep);
        QFETCH(QRect, rect);
        QFETCH(double, x0);
        QFETCH(double, y0);
        const PictureFrame frame = PictureFrame::of(picture, keep);
        QCOMPARE(frame.workingRect, rect);
        QVERIFY(std::abs(frame.x0() - x0) < 1e-12 && std::abs(frame.y0() - y0) < 1e-12);
        QCOMPARE(frame.keepsAspect, keep);
        // the rectangle's edges are the picture's: +-x0 and +-y0
        QCOMPARE(picturePointOfWorkingPosition(rect.left(), rect.top()), PlanePoint(-frame.x0(), frame.y0()));
    }

    // The composed maps put every working pixel where the exact projection puts it: on the
    // pixel its view position lies in, the picture slid by t = (h - iv) / 960 under the sphere at
    // rest. Only where that position lies within a hair of a pixel edge may the projection's
    // float arithmetic land on the neighbour.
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
        const ViewMaps maps(SphereMotion {.h = h, .v = v}, 480);
        std::array<qint32, DiskMap::paddedWidth> targets;
        int compared = 0;
        for (int i = 0; i < 960; i += 3) {
            const DiskMap::Span span = map.span(i);
            if (span.empty())
                continue;
            map.targetsOfRow(i, span, targets.data());
            for (int j = span.first; j <= span.last; ++j) {
                const QPointF at = *maps.onSphere(picturePointOfWorkingPosition(j, i));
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
