#include "raster/strokes.h"

#include <QImage>
#include <QTest>

// Wide antialiased lines: a pixel is covered by the share of it within half the width of the
// line, worked out from the distance of its centre: width/2 + 1/2 - distance, within 0 to 1.
class TestStrokes : public QObject
{
    Q_OBJECT

private slots:
    void coverageFollowsTheDistance_data()
    {
        QTest::addColumn<QPoint>("pixel");
        QTest::addColumn<int>("coverage");
        // a line from (5, 10.5) to (25, 10.5), 2 wide: pixel centres at y + 0.5
        QTest::newRow("on the line") << QPoint(15, 10) << 255;
        QTest::newRow("a pixel off: half") << QPoint(15, 9) << 128;
        QTest::newRow("a pixel off, below") << QPoint(15, 11) << 128;
        QTest::newRow("two pixels off: none") << QPoint(15, 8) << 0;
        QTest::newRow("past the round end, a pixel") << QPoint(25, 10) << 255; // centre 0.5 beyond the end
        QTest::newRow("past the round end, two pixels") << QPoint(27, 10) << 0;
        QTest::newRow("far away") << QPoint(40, 30) << 0;
    }
    void coverageFollowsTheDistance()
    {
        QFETCH(QPoint, pixel);
        QFETCH(int, coverage);
        CoverageMask mask(50, 40);
        mask.stroke(QPolygonF {{5, 10.5}, {25, 10.5}}, 2);
        QCOMPARE(int(mask.at(pixel.x(), pixel.y())), coverage);
    }

    // Where lines cross, the larger coverage counts: no pixel is covered more than once over.
    void crossingsTakeTheLargerCoverage()
    {
        CoverageMask mask(40, 40);
        mask.stroke(QPolygonF {{0, 20.5}, {40, 20.5}}, 2);
        mask.stroke(QPolygonF {{20.5, 0}, {20.5, 40}}, 2);
        mask.stroke(QPolygonF {{0, 20.5}, {40, 20.5}}, 2);
        QCOMPARE(int(mask.at(20, 20)), 255);
        QCOMPARE(int(mask.at(19, 21)), 128);
        QVERIFY(!mask.isEmpty());
        QVERIFY(CoverageMask(40, 40).isEmpty());
    }

    // Blending: onto an opaque picture the colour mixes in by coverage times alpha; onto a
    // transparent layer it makes premultiplied pixels.
    void blendingMixesByCoverage()
    {
        CoverageMask mask(4, 1), none(4, 1);
        mask.stroke(QPolygonF {{0, 0.5}, {1, 0.5}}, 1); // pixel 0 whole, pixel 1 half
        QImage opaque(4, 1, QImage::Format_RGB32);
        opaque.fill(qRgb(0, 0, 0));
        blendCoverage(rowsOf(opaque), {{&mask, qRgba(255, 255, 255, 255)}, {&none, qRgba(255, 0, 0, 255)}});
        QCOMPARE(opaque.pixel(0, 0), qRgb(255, 255, 255));
        QCOMPARE(opaque.pixel(1, 0), qRgb(128, 128, 128));
        QCOMPARE(opaque.pixel(3, 0), qRgb(0, 0, 0));
        QImage layer(4, 1, QImage::Format_ARGB32_Premultiplied);
        layer.fill(Qt::transparent);
        blendCoverage(rowsOf(layer), {{&mask, qRgba(255, 0, 0, 128)}});
        const auto *raw = reinterpret_cast<const quint32 *>(layer.constScanLine(0));
        QCOMPARE(raw[0], 0x80800000u); // red at half, premultiplied: 128 of 128
        QCOMPARE(raw[1], 0x40400000u);
        QCOMPARE(raw[3], 0u);
    }
};

QTEST_APPLESS_MAIN(TestStrokes)
#include "tst_strokes.moc"
