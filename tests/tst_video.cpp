// SPDX-License-Identifier: GPL-3.0-or-later
// Animations as video: every frame there, in order, each decoded near the still it was made of
// (a GIF to within its one palette), and a cancel or a failure leaving no file.
#include "pictures/loadprogress.h"
#include "pictures/videofile.h"
#include "raster/failure.h"
#include "testsupport.h"

#include <QPainter>
#include <QSet>
#include <QTemporaryDir>

namespace {

// Frame k of a test animation: a smooth gradient on the left, white (more than half of it) on
// the right, as round a sphere; a disc that moves and a frame number drawn as bars, so that
// frames differ and their order shows.
QImage testFrame(int k, QSize size = {160, 120})
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width() * 2 / 5; ++x)
            image.setPixel(x, y, qRgb(x * 640 / size.width(), y * 255 / size.height(), 128));
    QPainter painter(&image);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(250, 240, 20));
    painter.drawEllipse(QPointF(20 + 8 * k, size.height() / 2.0), 18, 18);
    painter.setBrush(Qt::black);
    for (int bar = 0; bar <= k; ++bar)
        painter.drawRect(4 + 6 * bar, 4, 4, 12);
    return image;
}

} // namespace

class TestVideo : public QObject
{
    Q_OBJECT

    QTemporaryDir folder;

private slots:
    void everyFrameIsThereNearItsStill_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<double>("largestError");
        QTest::newRow("WebM, VP9") << "a.webm" << 3.0;
        QTest::newRow("MP4, H.264") << "a.mp4" << 3.0;
        QTest::newRow("GIF") << "a.gif" << 6.0; // (256 colours for a gradient of thousands)
    }

    void everyFrameIsThereNearItsStill()
    {
        QFETCH(QString, name);
        QFETCH(double, largestError);
        constexpr int count = 12;
        const QString path = folder.filePath(name);
        writeVideo(path, count, 25, [](int k) { return testFrame(k); });
        const QList<QImage> frames = decodedVideo(path);
        QCOMPARE(frames.size(), count);
        QSet<QRgb> colours;
        for (int k = 0; k < count; ++k) {
            QCOMPARE(frames[k].size(), QSize(160, 120));
            const double error = meanError(frames[k], testFrame(k));
            QVERIFY2(error < largestError, qPrintable(QString("frame %1: %2").arg(k).arg(error)));
            // (its own still, not a neighbour's)
            QVERIFY(error < meanError(frames[k], testFrame(k == 0 ? 1 : k - 1)));
            if (name.endsWith("gif"))
                for (int y = 0; y < 120; ++y)
                    for (int x = 0; x < 160; ++x)
                        colours.insert(frames[k].pixel(x, y));
        }
        if (!name.endsWith("gif"))
            return;
        // One palette for all of them, and each pixel the colour of it nearest to the still's
        // (to within the eighth of a channel's range the colours are counted in).
        QVERIFY2(colours.size() <= 256, qPrintable(QString::number(colours.size())));
        QVERIFY2(colours.size() > 200, qPrintable(QString::number(colours.size()))); // (all of it used)
        const auto distance = [](QRgb p, QRgb q) {
            return std::hypot(qRed(p) - qRed(q), qGreen(p) - qGreen(q), qBlue(p) - qBlue(q));
        };
        for (int k = 0; k < count; k += 5) {
            const QImage still = testFrame(k);
            for (int y = 0; y < 120; y += 7)
                for (int x = 0; x < 160; x += 7) {
                    const QRgb shown = frames[k].pixel(x, y), wanted = still.pixel(x, y);
                    double nearest = 1e9;
                    for (const QRgb colour : std::as_const(colours))
                        nearest = std::min(nearest, distance(colour, wanted));
                    QVERIFY2(distance(shown, wanted) <= nearest + 8, qPrintable(QString("(%1, %2)").arg(x).arg(y)));
                }
        }
    }

    void aCancelLeavesNoFileAndAnOldOneAsItWas()
    {
        const QString path = folder.filePath("cancelled.webm");
        const QString old = writeTestFile(folder, "old.mp4", "an older video");
        for (const QString &name : {path, old}) {
            LoadProgress progress;
            try {
                writeVideo(name, 30, 25, [&](int k) {
                    if (k == 10)
                        progress.cancel();
                    return testFrame(k);
                }, &progress);
                QFAIL("not cancelled");
            } catch (const Failure &failure) {
                QCOMPARE(failure.message(), "Cancelled");
            }
        }
        QVERIFY(!QFile::exists(path));
        QCOMPARE(readTestFile(old), QByteArray("an older video"));
        QCOMPARE(QDir(folder.path()).entryList(QDir::Hidden | QDir::Files).filter(".v").size(), 0);
    }

    void whatCannotBeEncodedIsRefused_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("said");
        QTest::newRow("an odd width for H.264") << "odd.mp4" << QSize(161, 120) << 3 << "even width and height";
        QTest::newRow("no video extension") << "a.avi" << QSize(160, 120) << 3 << ".webm, .mp4 or .gif";
        QTest::newRow("no frames") << "none.gif" << QSize(160, 120) << 0 << "1 to 3600 frames";
    }

    void whatCannotBeEncodedIsRefused()
    {
        QFETCH(QString, name);
        QFETCH(QSize, size);
        QFETCH(int, count);
        QFETCH(QString, said);
        try {
            writeVideo(folder.filePath(name), count, 25, [&](int k) { return testFrame(k, size); });
            QFAIL("written");
        } catch (const Failure &failure) {
            QVERIFY2(failure.message().contains(said), qPrintable(failure.message()));
        }
        QVERIFY(!QFile::exists(folder.filePath(name)));
        // (a GIF takes any size)
        writeVideo(folder.filePath("odd.gif"), 2, 25, [](int k) { return testFrame(k, {161, 121}); });
        QCOMPARE(decodedVideo(folder.filePath("odd.gif")).size(), 2);
    }
};

QTEST_GUILESS_MAIN(TestVideo)
#include "tst_video.moc"
