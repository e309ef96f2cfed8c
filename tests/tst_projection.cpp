#include "sphere/diskmap.h"
#include "sphere/projection.h"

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

// The run written out the way its steps read, one pixel at a time, with nothing precomputed.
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
    const float c = std::bit_cast<float>(0x3A888889u);
    const long long cx = (long long)h + 960, cy = (long long)v + 960;
    const int hx = 480 / 2, hy = 480 / 2;
    for (int i = 0; i < 960; ++i) {
        const float y = float(2 * i - cy) * c;
        for (int j = 0; j < 960; ++j) {
            const float x = float(2 * j - cx) * c;
            const float r2 = (double)x * x + (double)y * y;
            if (r2 >= 1.0f)
                continue;
            const float n = ((double)x * x + 1.0) + (double)y * y;
            const int e = std::trunc(480.0 * y / n + hy);
            const int f = std::trunc(480.0 * x / n + hx);
            quint32 &target = pixelAt(sphere, f, e);
            target = (target & 0xFF000000u) | (pixelAt(square, j, i) & 0x00FFFFFFu);
        }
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

} // namespace

class TestProjection : public QObject
{
    Q_OBJECT

private slots:
    void matchesTheStepByStepRun_data()
    {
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
               {1919, 5}, {-100000, 0}, {100000, 100000}, {INT_MAX, INT_MIN}, {INT_MIN, INT_MAX}};
        for (const auto &picture : pictures)
            for (QPoint shift : shifts)
                QTest::addRow("%s, (%d, %d)", picture.name, shift.x(), shift.y())
                    << picture.picture << shift.x() << shift.y();
    }
    void matchesTheStepByStepRun()
    {
        QFETCH(QImage, picture);
        QFETCH(int, h);
        QFETCH(int, v);
        const QImage sphere = projectOntoSphere(picture, h, v);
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
        QTest::addColumn<int>("h");
        QTest::addColumn<int>("v");
        for (int h : {0, -1})
            for (int v : {0, -1})
                QTest::addRow("(%d, %d)", h, v) << h << v;
        QTest::newRow("(150, -150), disk beyond the square") << 150 << -150;
        QTest::newRow("(-999, 7), disk mostly beyond the square") << -999 << 7;
    }
    void everyPixelLandsWhereTheExactRuleSays()
    {
        QFETCH(int, h);
        QFETCH(int, v);
        const float c = std::bit_cast<float>(0x3A888889u);
        const DiskMap map(h, v, 480);
        std::array<qint32, DiskMap::paddedWidth> targets;
        int inside = 0;
        for (int i = 0; i < 960; ++i) {
            const float y = float(2 * i - (v + 960)) * c;
            int first = 960, last = -1;
            for (int j = 0; j < 960; ++j) {
                const float x = float(2 * j - (h + 960)) * c;
                if (float((double)x * x + (double)y * y) < 1.0f) {
                    first = std::min(first, j);
                    last = std::max(last, j);
                }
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
                const float x = float(2 * j - (h + 960)) * c;
                const float n = ((double)x * x + 1.0) + (double)y * y;
                const int e = std::trunc(480.0 * y / n + 240);
                const int f = std::trunc(480.0 * x / n + 240);
                if (targets[j] != e * 480 + f)
                    QFAIL(qPrintable(QString("row %1, column %2: (%3, %4) instead of (%5, %6)")
                                         .arg(i)
                                         .arg(j)
                                         .arg(targets[j] % 480)
                                         .arg(targets[j] / 480)
                                         .arg(f)
                                         .arg(e)));
                ++inside;
            }
        }
        if (h == 0 && v == 0)
            QCOMPARE(inside, 723737); // the lattice points of the open disk of radius 960
    }

    void workingSquare()
    {
        const QImage exact = noise(960, 960, QImage::Format_RGB32);
        QCOMPARE(makeWorkingSquare(exact), exact);

        // A sample is scaled by 2 across and by 8/3 down.
        const QImage sample = noise(480, 360, QImage::Format_RGB32);
        const QImage square = makeWorkingSquare(sample);
        QCOMPARE(square.size(), QSize(960, 960));
        QCOMPARE(pixelAt(square, 959, 959), pixelAt(sample, 479, 359));
        QCOMPARE(pixelAt(square, 2 * 123 + 1, 8), pixelAt(sample, 123, 3));

        const QImage white = makeWorkingSquare(QImage());
        QCOMPARE(white.size(), QSize(960, 960));
        QVERIFY(std::all_of(reinterpret_cast<const quint32 *>(white.constBits()),
                            reinterpret_cast<const quint32 *>(white.constBits()) + 960 * 960,
                            [](quint32 p) { return (p & 0xFFFFFFu) == 0xFFFFFFu; }));
    }

    void unshiftedDiskIsFilledAtFullScale()
    {
        const QImage sphere = projectOntoSphere(numberedWorkingSquare(), 0, 0);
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
        const QImage sphere = projectOntoSphere(numberedWorkingSquare(), 150, 0);
        QCOMPARE(workingPixelShownAt(sphere, 240, 240), QPoint(481 + 75, 481));
        int rightmost = 0;
        for (int row = 0; row < 480; ++row)
            for (int column = 0; column < 480; ++column)
                if ((pixelAt(sphere, column, row) & 0xFFFFFFu) != 0xFFFFFFu)
                    rightmost = std::max(rightmost, column);
        QCOMPARE(rightmost, 476);
        QCOMPARE(pixelAt(sphere, 478, 240), white); // inside the disk, beyond the square
    }

    // The run keeps its buffers for the next run; results still held must not change.
    void earlierResultsStayAsTheyWere()
    {
        const QImage picture = noise(480, 360, QImage::Format_BGR888);
        const QImage first = projectOntoSphere(picture, 0, 0);
        const QImage second = projectOntoSphere(picture, 100, 0);
        const QImage third = projectOntoSphere(QImage(), 0, 0);
        const QImage fourth = projectOntoSphere(noise(7, 5, QImage::Format_Indexed8), -100, 20);
        QCOMPARE(first, referenceProjection(picture, 0, 0));
        QCOMPARE(second, referenceProjection(picture, 100, 0));
        QCOMPARE(third, referenceProjection(QImage(), 0, 0));
        QCOMPARE(fourth, referenceProjection(noise(7, 5, QImage::Format_Indexed8), -100, 20));
        QVERIFY(first != second);
    }

    // Projections on several threads at once: each caller keeps its own buffers, and they share
    // the second thread, or do without it while another caller has it.
    void projectionsOnSeveralThreadsAtOnce()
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
                for (int round = 0; round < 20; ++round) {
                    const int p = (caller + round) % 3, s = (caller + 2 * round) % 3;
                    wrong += projectOntoSphere(pictures[p], shifts[s].x(), shifts[s].y()) != expected[p][s];
                }
            });
        for (std::thread &caller : callers)
            caller.join();
        QCOMPARE(wrong.load(), 0);
    }

    void fourthByteOfTheSphereImageIsKept()
    {
        QImage square = noise(960, 960, QImage::Format_RGB32);
        for (int i = 0; i < 960; ++i)
            for (int j = 0; j < 960; ++j)
                pixelAt(square, j, i) = (pixelAt(square, j, i) & 0xFFFFFFu) | 0xAB000000u;
        QImage sphere(480, 480, QImage::Format_RGB32);
        std::fill_n(reinterpret_cast<quint32 *>(sphere.bits()), 480 * 480, 0x12FFFFFFu);

        projectWorkingSquare(rowsOf(std::as_const(square)), rowsOf(sphere), 20, -30);
        // one pixel whose fourth byte differs: whole pixels may no longer be stored
        QImage mixed(480, 480, QImage::Format_RGB32);
        std::fill_n(reinterpret_cast<quint32 *>(mixed.bits()), 480 * 480, 0x12FFFFFFu);
        pixelAt(mixed, 250, 250) = 0x34FFFFFFu;
        projectWorkingSquare(rowsOf(std::as_const(square)), rowsOf(mixed), 20, -30);
        QCOMPARE(pixelAt(mixed, 250, 250) >> 24, 0x34u);
        QCOMPARE(pixelAt(mixed, 250, 250) & 0xFFFFFFu, pixelAt(sphere, 250, 250) & 0xFFFFFFu);

        int projected = 0;
        for (int row = 0; row < 480; ++row)
            for (int column = 0; column < 480; ++column) {
                QCOMPARE(pixelAt(sphere, column, row) >> 24, 0x12u);
                if (column != 250 || row != 250)
                    QCOMPARE(pixelAt(mixed, column, row), pixelAt(sphere, column, row));
                projected += (pixelAt(sphere, column, row) & 0xFFFFFFu) != 0xFFFFFFu;
            }
        QVERIFY(projected > 170000); // most of the disk's 180956 pixels
    }
};

QTEST_APPLESS_MAIN(TestProjection)
#include "tst_projection.moc"
