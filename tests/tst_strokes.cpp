// SPDX-License-Identifier: GPL-3.0-or-later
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
        CoverageMask mask(50, 40, 0, InstructionSet::Baseline);
        mask.stroke(QPolygonF {{5, 10.5}, {25, 10.5}}, 2);
        QCOMPARE(int(mask.at(pixel.x(), pixel.y())), coverage);
    }

    // Every pixel of a mask, for lines at every slant, against the rule worked out here for
    // each pixel by itself: no pixel within reach is passed over, none beyond it is touched.
    void everyPixelFollowsTheRule_data()
    {
        QTest::addColumn<QPolygonF>("line");
        QTest::addColumn<double>("width");
        QTest::addColumn<InstructionSet>("set");
        QPolygonF arc; // a curve as an overlay traces it: short steps, both ways round and up and down
        for (int k = 0; k <= 60; ++k)
            arc << QPointF(20.3 + 12.7 * std::cos(k * 0.1), 19.6 + 12.7 * std::sin(k * 0.1));
        const struct
        {
            const char *name;
            QPolygonF line;
            double width;
        } lines[] = {
            {"steep", {{10.3, 2.2}, {13.9, 37.1}}, 2.2},
            {"diagonal", {{3.7, 4.1}, {35.2, 36.6}}, 1.2},
            {"shallow", {{1.1, 20.4}, {38.8, 24.9}}, 3.0},
            {"bent, leaving the mask", {{-5.5, 10.5}, {20.2, 30.7}, {45.0, 3.3}}, 2.0},
            {"turning back", {{5.2, 5.9}, {30.4, 20.1}, {6.3, 12.6}, {7.1, 13.3}}, 2.0},
            {"a dot", {{20.2, 20.7}}, 4.0},
            {"from wholly outside, then in", {{-30.0, 5.0}, {-1.5, 30.0}, {10.5, 20.5}, {41.2, 9.0}}, 2.0},
            {"corner, its round side up", {{3.2, 10.4}, {30.6, 15.1}, {33.4, 37.0}}, 3.0},
            {"corner, its round side down", {{3.2, 30.4}, {30.6, 25.1}, {33.4, 3.0}}, 3.0},
            {"zigzag", {{5.0, 5.0}, {10.0, 30.0}, {15.0, 6.0}, {20.0, 33.0}, {25.0, 4.2}, {35.0, 4.0}}, 2.0},
            {"arc of short steps", arc, 2.2},
            {"level but for a hair", {{-30.5, 0.0}, {40.5, -1e-20}}, 2.0},
        };
        for (const InstructionSet set : setsOfThisProcessor())
            for (const auto &line : lines)
                QTest::addRow("%s, %s", line.name, qPrintable(nameOf(set))) << line.line << line.width << set;
    }
    void everyPixelFollowsTheRule()
    {
        QFETCH(QPolygonF, line);
        QFETCH(double, width);
        QFETCH(InstructionSet, set);
        const double edgeWidth = 0.8;
        CoverageMask mask(40, 40, 0, set), edge(40, 40, 0, set);
        mask.stroke(line, width, edge, edgeWidth);
        // Every instruction set draws the same pixels as the plain loops.
        CoverageMask plain(40, 40, 0, InstructionSet::Baseline), plainEdge(40, 40, 0, InstructionSet::Baseline);
        plain.stroke(line, width, plainEdge, edgeWidth);
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 40; ++x)
                if (mask.at(x, y) != plain.at(x, y) || edge.at(x, y) != plainEdge.at(x, y))
                    QFAIL(qPrintable(QString("pixel (%1, %2) unlike the plain loops'").arg(x).arg(y)));
        // The same lines drawn band by band: each band's rows come out as the whole mask's.
        for (const auto &[top, height] : {std::pair(0, 13), std::pair(13, 1), std::pair(14, 26)}) {
            CoverageMask band(40, height, top, set), bandEdge(40, height, top, set);
            band.stroke(line, width, bandEdge, edgeWidth);
            for (int y = top; y < top + height; ++y)
                for (int x = 0; x < 40; ++x)
                    if (band.at(x, y) != mask.at(x, y) || bandEdge.at(x, y) != edge.at(x, y))
                        QFAIL(qPrintable(QString("pixel (%1, %2) of the band from row %3").arg(x).arg(y).arg(top)));
        }
        const auto expected = [&](int x, int y, double halfWidth) {
            const QPointF centre(x + 0.5, y + 0.5);
            double nearest = QLineF(centre, line[0]).length();
            for (qsizetype k = 0; k + 1 < line.size(); ++k) {
                const QPointF a = line[k], d = line[k + 1] - a;
                const double t = std::clamp(QPointF::dotProduct(centre - a, d) / QPointF::dotProduct(d, d), 0.0, 1.0);
                nearest = std::min(nearest, QLineF(centre, a + t * d).length());
            }
            return int(std::lround(std::clamp(halfWidth + 0.5 - nearest, 0.0, 1.0) * 255));
        };
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 40; ++x) {
                const int line = expected(x, y, width / 2), rim = expected(x, y, width / 2 + edgeWidth);
                if (std::abs(mask.at(x, y) - line) > 1 || std::abs(edge.at(x, y) - rim) > 1)
                    QFAIL(qPrintable(QString("pixel (%1, %2): %3 and %4, not %5 and %6")
                                         .arg(x).arg(y).arg(mask.at(x, y)).arg(edge.at(x, y)).arg(line).arg(rim)));
            }
    }

    // Where lines cross, the larger coverage counts: no pixel is covered more than once over.
    void crossingsTakeTheLargerCoverage()
    {
        CoverageMask mask(40, 40, 0, InstructionSet::Baseline);
        mask.stroke(QPolygonF {{0, 20.5}, {40, 20.5}}, 2);
        mask.stroke(QPolygonF {{20.5, 0}, {20.5, 40}}, 2);
        mask.stroke(QPolygonF {{0, 20.5}, {40, 20.5}}, 2);
        QCOMPARE(int(mask.at(20, 20)), 255);
        QCOMPARE(int(mask.at(19, 21)), 128);
        QVERIFY(!mask.isEmpty());
        QVERIFY(CoverageMask(40, 40, 0, InstructionSet::Baseline).isEmpty());
    }

    // Blending: onto an opaque picture the colour mixes in by coverage times alpha; onto a
    // transparent layer it makes premultiplied pixels. The same with every instruction set.
    void blendingMixesByCoverage_data()
    {
        QTest::addColumn<InstructionSet>("set");
        for (const InstructionSet set : setsOfThisProcessor())
            QTest::newRow(qPrintable(nameOf(set))) << set;
    }
    void blendingMixesByCoverage()
    {
        QFETCH(InstructionSet, set);
        const auto maskOf = [&](int width, int height, int top = 0) { return CoverageMask(width, height, top, set); };
        CoverageMask mask = maskOf(4, 1), none = maskOf(4, 1);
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
        // A line's edge, drawn with it, blends by itself as well.
        CoverageMask line = maskOf(4, 1), rim = maskOf(4, 1);
        line.stroke(QPolygonF {{0, 0.5}, {1, 0.5}}, 1, rim, 1);
        QImage rimOnly(4, 1, QImage::Format_RGB32);
        rimOnly.fill(qRgb(0, 0, 0));
        blendCoverage(rowsOf(rimOnly), {{&rim, qRgb(255, 255, 255)}});
        QCOMPARE(rimOnly.pixel(1, 0), qRgb(255, 255, 255));

        // A band of rows blends into those rows of the picture alone.
        CoverageMask band = maskOf(4, 1, 1);
        band.stroke(QPolygonF {{0, 1.5}, {4, 1.5}}, 1);
        QImage three(4, 3, QImage::Format_RGB32);
        three.fill(qRgb(0, 0, 0));
        blendCoverage(rowsOf(three), {{&band, qRgb(255, 255, 255)}});
        for (int y = 0; y < 3; ++y)
            QCOMPARE(three.pixel(2, y), y == 1 ? qRgb(255, 255, 255) : qRgb(0, 0, 0));

        // A wide picture, whose rows the masks keep track of in groups wider than eight pixels:
        // the lines' pixels blend wherever they lie, up to the last of the row.
        CoverageMask right = maskOf(1000, 2), left = maskOf(1000, 2);
        right.stroke(QPolygonF {{950.5, 0.5}, {999.5, 0.5}}, 1);
        left.stroke(QPolygonF {{0.5, 1.5}, {5.5, 1.5}}, 1);
        QImage wide(1000, 2, QImage::Format_RGB32);
        wide.fill(qRgb(0, 0, 0));
        blendCoverage(rowsOf(wide), {{&left, qRgb(0, 0, 255)}, {&right, qRgb(255, 255, 255)}});
        for (int x = 0; x < 1000; ++x) {
            QCOMPARE(wide.pixel(x, 0), x >= 950 ? qRgb(255, 255, 255) : qRgb(0, 0, 0));
            QCOMPARE(wide.pixel(x, 1), x <= 5 ? qRgb(0, 0, 255) : qRgb(0, 0, 0));
        }

        // Any number of masks, in order: the last colour over the others.
        std::vector<CoverageMask> masks(6, maskOf(12, 1));
        for (int k = 0; k < 6; ++k)
            masks[k].stroke(QPolygonF {{k * 2 + 0.5, 0.5}, {11.5, 0.5}}, 1); // mask k covers pixels 2k to 11
        QImage row(12, 1, QImage::Format_RGB32);
        row.fill(qRgb(0, 0, 0));
        blendCoverage(rowsOf(row), {{&masks[0], qRgb(10, 0, 0)}, {&masks[1], qRgb(20, 0, 0)}, {&masks[2], qRgb(30, 0, 0)},
                                    {&masks[3], qRgb(40, 0, 0)}, {&masks[4], qRgb(50, 0, 0)}, {&masks[5], qRgb(60, 0, 0)}});
        for (int x = 0; x < 12; ++x)
            QCOMPARE(qRed(row.pixel(x, 0)), 10 * (x / 2 + 1));

        // Partial coverages over every shade, translucent pixels among them, come out as the
        // plain loops blend them.
        const auto blended = [](InstructionSet with) {
            QImage picture(64, 16, QImage::Format_ARGB32_Premultiplied);
            for (int y = 0; y < 16; ++y)
                for (int x = 0; x < 64; ++x)
                    picture.setPixel(x, y, qPremultiply(qRgba(x * 4, y * 16, (x * y) % 256, 100 + 2 * x)));
            CoverageMask light(64, 16, 0, with), dark(64, 16, 0, with);
            light.stroke(QPolygonF {{2.3, 3.1}, {30.7, 12.9}, {61.2, 1.4}}, 2.5, dark, 1.3);
            blendCoverage(rowsOf(picture), {{&dark, qRgba(0, 0, 0, 130)}, {&light, qRgba(255, 225, 110, 230)}});
            return picture;
        };
        QCOMPARE(blended(set), blended(InstructionSet::Baseline));
    }
};

QTEST_APPLESS_MAIN(TestStrokes)
#include "tst_strokes.moc"
