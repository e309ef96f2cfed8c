// SPDX-License-Identifier: GPL-3.0-or-later
#include "raster/instructionsets.h"
#include "sphere/diskmap.h"
#include "sphere/sphereprojector.h"
#include "exactrule.h"

#include <QRandomGenerator>
#include <QTest>

#include <array>
#include <atomic>
#include <bit>
#include <climits>
#include <cmath>
#include <thread>
#include <vector>

namespace {

constexpr quint32 white = 0xFFFFFFFFu;

quint32 &pixelAt(QImage &image, int column, int row)
{
    return reinterpret_cast<quint32 *>(image.scanLine(row))[column];
}

quint32 pixelAt(const QImage &image, int column, int row)
{
    return reinterpret_cast<const quint32 *>(image.constScanLine(row))[column];
}

// The whole run written out step by step, one pixel at a time, with nothing precomputed.
QImage referenceProjection(const QImage &picture, int h, int v)
{
    // The working square: the picture at 32 bits, each pixel taken from under its centre.
    QImage square(960, 960, QImage::Format_RGB32);
    if (picture.isNull()) {
        square.fill(white);
    } else {
        const QImage copy = picture.convertToFormat(QImage::Format_RGB32);
        for (int i = 0; i < 960; ++i)
            for (int j = 0; j < 960; ++j) {
                const int sx = int(std::floor((j + 0.5) * copy.width() / 960.0));
                const int sy = int(std::floor((i + 0.5) * copy.height() / 960.0));
                pixelAt(square, j, i) = pixelAt(copy, sx, sy);
            }
    }

    QImage sphere(480, 480, QImage::Format_RGB32);
    sphere.fill(white);
    for (int i = 0; i < 960; ++i)
        for (int j = 0; j < 960; ++j)
            if (const std::optional<QPoint> target = exactTarget(j, i, h, v)) {
                quint32 &pixel = pixelAt(sphere, target->x(), target->y());
                pixel = (pixel & 0xFF000000u) | (pixelAt(square, j, i) & 0x00FFFFFFu);
            }
    return sphere;
}

QImage noise(int width, int height, QImage::Format format)
{
    QRandomGenerator random(width * 7919 + height);
    QImage picture(width, height, format == QImage::Format_Indexed8 ? QImage::Format_Indexed8 : QImage::Format_RGB32);
    if (format == QImage::Format_Indexed8) {
        for (int g = 0; g < 236; ++g)
            picture.setColor(g, qRgb(g, g, g));
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                picture.scanLine(y)[x] = uchar(random.bounded(236));
        return picture;
    }
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            pixelAt(picture, x, y) = 0xFF000000u | (random.generate() & 0xFFFFFFu);
    return picture.convertToFormat(format);
}

// A 960 x 960 picture whose pixels tell where they stand: red and green hold the row, green and
// blue the column, ten bits each. White (row 1023) never occurs.
QImage numberedWorkingSquare()
{
    QImage picture(960, 960, QImage::Format_RGB32);
    for (int i = 0; i < 960; ++i)
        for (int j = 0; j < 960; ++j)
            pixelAt(picture, j, i) = 0xFF000000u | quint32(i) << 10 | quint32(j);
    return picture;
}

QPoint workingPixelShownAt(const QImage &sphere, int column, int row)
{
    const quint32 value = pixelAt(sphere, column, row) & 0xFFFFFFu;
    return {int(value & 1023), int(value >> 10)};
}

QString firstDifference(const QImage &actual, const QImage &expected)
{
    for (int row = 0; row < expected.height(); ++row)
        for (int column = 0; column < expected.width(); ++column)
            if (pixelAt(actual, column, row) != pixelAt(expected, column, row))
                return QString("column %1, row %2: %3 instead of %4")
                    .arg(column)
                    .arg(row)
                    .arg(pixelAt(actual, column, row), 8, 16)
                    .arg(pixelAt(expected, column, row), 8, 16);
    return {};
}

QImage sphereView(SphereProjector &projector, const QImage &picture, int h, int v)
{
    projector.setPicture(picture);
    projector.setShift(h, v);
    return projector.sphereView();
}

// Adds the rows of a test once for every instruction set this processor runs (the data's
// first column, "set").
template <typename AddRows>
void forEverySet(AddRows addRows)
{
    for (InstructionSet set : setsOfThisProcessor())
        addRows(set, qPrintable(nameOf(set)));
}

} // namespace

class TestProjection : public QObject
{
    Q_OBJECT

private slots:
    void matchesTheStepByStepRun_data()
    {
        QTest::addColumn<InstructionSet>("set");
        QTest::addColumn<QImage>("picture");
        QTest::addColumn<int>("h");
        QTest::addColumn<int>("v");

        const struct
        {
            const char *name;
            QImage picture;
        } pictures[] = {
            {"sample size 480x360", noise(480, 360, QImage::Format_RGB32)},
            {"working size 960x960", noise(960, 960, QImage::Format_RGB32)},
            {"larger, odd 1001x1777, 24-bit", noise(1001, 1777, QImage::Format_BGR888)},
            {"small, odd 7x5, grey palette", noise(7, 5, QImage::Format_Indexed8)},
            {"one pixel", noise(1, 1, QImage::Format_RGB32)},
            {"narrow 3x1000", noise(3, 1000, QImage::Format_RGB32)},
            {"empty", QImage()},
        };
        const QPoint shifts[]
            = {{0, 0},    {150, 0},     {0, 150},         {-150, -150},       {150, -150},       {-150, 150},
               {1, 0},    {0, -1},      {-1, -1},         {73, -91},          {-37, 88},         {149, 150},
               {2, -2},   {-150, 1},    {999, 0},         {0, -999},          {-960, 0},         {960, 960},
               {1919, 5}, {-100000, 0}, {100000, 100000}, {INT_MAX, INT_MIN}, {INT_MIN, INT_MAX},
               {3, 0},    {-45, 46},    {958, -959}};
        forEverySet([&](InstructionSet set, const char *setName) {
            for (const auto &picture : pictures)
                for (QPoint shift : shifts)
                    QTest::addRow("%s, %s, (%d, %d)", setName, picture.name, shift.x(), shift.y())
                        << set << picture.picture << shift.x() << shift.y();
        });
    }
    void matchesTheStepByStepRun()
    {
        QFETCH(InstructionSet, set);
        QFETCH(QImage, picture);
        QFETCH(int, h);
        QFETCH(int, v);
        SphereProjector projector(set);
        const QImage sphere = sphereView(projector, picture, h, v);
        QCOMPARE(sphere.size(), QSize(480, 480));
        QCOMPARE(sphere.format(), QImage::Format_RGB32);
        const QString difference = firstDifference(sphere, referenceProjection(picture, h, v));
        QVERIFY2(difference.isEmpty(), qPrintable(difference));
    }

    // Where a pixel lands depends only on its plane coordinates (2j - cx, 2i - cy). With the
    // shifts 0 and -1 on both axes, every lattice point of the disk occurs, even and odd, so
    // comparing these four runs pixel by pixel, before any write can hide another, covers every
    // pixel of every run with any shifts.
    void everyPixelLandsWhereTheExactRuleSays_data()
    {
        QTest::addColumn<InstructionSet>("set");
        QTest::addColumn<int>("h");
        QTest::addColumn<int>("v");
        forEverySet([&](InstructionSet set, const char *setName) {
            for (int h : {0, -1})
                for (int v : {0, -1})
                    QTest::addRow("%s, (%d, %d)", setName, h, v) << set << h << v;
            QTest::addRow("%s, (150, -150), disk beyond the square", setName) << set << 150 << -150;
            QTest::addRow("%s, (-999, 7), disk mostly beyond the square", setName) << set << -999 << 7;
        });
    }
    void everyPixelLandsWhereTheExactRuleSays()
    {
        QFETCH(InstructionSet, set);
        QFETCH(int, h);
        QFETCH(int, v);
        const DiskMap map(h, v, 480, set);
        std::array<qint32, DiskMap::paddedWidth> targets;
        for (int i = 0; i < 960; ++i) {
            int first = 960, last = -1;
            for (int j = 0; j < 960; ++j)
                if (exactTarget(j, i, h, v)) {
                    first = std::min(first, j);
                    last = std::max(last, j);
                }
            const DiskMap::Span span = map.span(i);
            if (last < 0) {
                QVERIFY2(span.empty(), qPrintable(QString("row %1").arg(i)));
                continue;
            }
            QCOMPARE(span.first, first);
            QCOMPARE(span.last, last);
            map.targetsOfRow(i, span, targets.data());
            for (int j = first; j <= last; ++j) {
                const QPoint expected = *exactTarget(j, i, h, v);
                if (targets[j] != expected.y() * 480 + expected.x())
                    QFAIL(qPrintable(QString("row %1, column %2: (%3, %4) instead of (%5, %6)")
                                         .arg(i)
                                         .arg(j)
                                         .arg(targets[j] % 480)
                                         .arg(targets[j] / 480)
                                         .arg(expected.x())
                                         .arg(expected.y())));
            }
        }
    }

    void unshiftedDiskIsFilledAtFullScale()
    {
        SphereProjector projector(chosenInstructionSet());
        const QImage sphere = sphereView(projector, numberedWorkingSquare(), 0, 0);
        QCOMPARE(workingPixelShownAt(sphere, 240, 240), QPoint(481, 481));
        QCOMPARE(workingPixelShownAt(sphere, 240, 0), QPoint(481, 41));
        // Near the centre one working pixel maps to one sphere pixel.
        QCOMPARE(workingPixelShownAt(sphere, 250, 230), QPoint(491, 470));
        QCOMPARE(workingPixelShownAt(sphere, 251, 229), QPoint(492, 469));

        for (int row = 0; row < 480; ++row)
            for (int column = 0; column < 480; ++column) {
                const int dx = column - 240, dy = row - 240;
                if (dx * dx + dy * dy < 240 * 240)
                    QVERIFY2((pixelAt(sphere, column, row) & 0xFFFFFFu) != 0xFFFFFFu,
                             qPrintable(QString("column %1, row %2 stayed white").arg(column).arg(row)));
            }
    }

    // With the picture shifted by 150 the working square ends (x = 808/960) before the disk.
    void shiftedDiskLeavesAWhiteCrescent()
    {
        SphereProjector projector(chosenInstructionSet());
        const QImage sphere = sphereView(projector, numberedWorkingSquare(), 150, 0);
        QCOMPARE(workingPixelShownAt(sphere, 240, 240), QPoint(481 + 75, 481));
        int rightmost = 0;
        for (int row = 0; row < 480; ++row)
            for (int column = 0; column < 480; ++column)
                if ((pixelAt(sphere, column, row) & 0xFFFFFFu) != 0xFFFFFFu)
                    rightmost = std::max(rightmost, column);
        QCOMPARE(rightmost, 476);
        QCOMPARE(pixelAt(sphere, 478, 240), white); // inside the disk, beyond the square
    }

    // The projector keeps its buffers for the next run; results still held must not change.
    void earlierResultsStayAsTheyWere()
    {
        SphereProjector projector(chosenInstructionSet());
        const QImage picture = noise(480, 360, QImage::Format_BGR888);
        const QImage first = sphereView(projector, picture, 0, 0);
        const QImage second = sphereView(projector, picture, 100, 0);
        const QImage third = sphereView(projector, QImage(), 0, 0);
        const QImage fourth = sphereView(projector, noise(7, 5, QImage::Format_Indexed8), -100, 20);
        QCOMPARE(first, referenceProjection(picture, 0, 0));
        QCOMPARE(second, referenceProjection(picture, 100, 0));
        QCOMPARE(third, referenceProjection(QImage(), 0, 0));
        QCOMPARE(fourth, referenceProjection(noise(7, 5, QImage::Format_Indexed8), -100, 20));
        QVERIFY(first != second);
    }

    // Projectors on several threads at once, each with its own buffers and second thread.
    void projectorsOnSeveralThreadsAtOnce()
    {
        const QImage pictures[]
            = {noise(480, 360, QImage::Format_BGR888), noise(7, 5, QImage::Format_Indexed8), QImage()};
        const QPoint shifts[] = {{0, 0}, {-150, 40}, {90, 150}};
        QImage expected[3][3];
        for (int p = 0; p < 3; ++p)
            for (int s = 0; s < 3; ++s)
                expected[p][s] = referenceProjection(pictures[p], shifts[s].x(), shifts[s].y());
        std::atomic<int> wrong {0};
        std::vector<std::thread> callers;
        for (int caller = 0; caller < 3; ++caller)
            callers.emplace_back([&, caller] {
                SphereProjector projector(chosenInstructionSet());
                for (int round = 0; round < 20; ++round) {
                    const int p = (caller + round) % 3, s = (caller + 2 * round) % 3;
                    wrong += sphereView(projector, pictures[p], shifts[s].x(), shifts[s].y()) != expected[p][s];
                }
            });
        for (std::thread &caller : callers)
            caller.join();
        QCOMPARE(wrong.load(), 0);
    }

    // A picture is held as it came and as its working square, whatever its size and format: a
    // large picture in a rare format is not kept converted to 32 bits (144 MB here). Once
    // another picture comes, the memory goes with the old one.
    void memoryOfTheLastPictureIsLetGo()
    {
        SphereProjector projector(chosenInstructionSet());
        sphereView(projector, noise(480, 360, QImage::Format_BGR888), 0, 0);
        const qint64 small = projector.heldBytes();
        QVERIFY(small < 16'000'000); // two sphere images, the picture, the working square, the maps

        QImage large(6000, 6000, QImage::Format_Mono); // 4.5 MB, 144 MB at 32 bits
        large.fill(1);
        sphereView(projector, large, 0, 0);
        QVERIFY2(projector.heldBytes() < small + large.sizeInBytes(), qPrintable(QString::number(projector.heldBytes())));

        large = QImage();
        sphereView(projector, noise(480, 360, QImage::Format_BGR888), 0, 0);
        QCOMPARE(projector.heldBytes(), small);
    }
};

QTEST_APPLESS_MAIN(TestProjection)
#include "tst_projection.moc"
