// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/errorbox.h"
#include "app/imageholder.h"
#include "app/openpicturedialog.h"
#include "app/samplelist.h"
#include "encodedjpeg.h"
#include "pictures/embeddedpictures.h"
#include "windowtest.h"

#include <QElapsedTimer>
#include <QImageWriter>
#include <QProgressDialog>
#include <QPushButton>
#include <QTemporaryDir>
#include <QThreadPool>
#include <QTimer>
#include <qpa/qwindowsysteminterface.h>

#include <memory>

// Loading never freezes the window: a 100-megapixel JPEG decodes on a thread of its own while
// the window goes on handling events, a progress dialog offers "Abbrechen" past half a second,
// cancelling keeps the old picture, and a second load while one runs replaces it cleanly.
namespace {

// A 10000 x 10000 photograph-sized JPEG of soft colour bands, made here with libjpeg.
QByteArray hundredMegapixels()
{
    // as a camera app or an editor may write it: progressive, slower to decode
    return encodeJpeg({.width = 10000,
                       .height = 10000,
                       .components = 3,
                       .colorSpace = JCS_RGB,
                       .quality = 90,
                       .adobeMarker = false,
                       .progressive = true},
                      [](unsigned y, unsigned char *row) {
                          for (unsigned x = 0; x < 10000; ++x) { // soft bands with a fine texture, as a photograph has
                              row[3 * x] = static_cast<unsigned char>(x / 40 + ((x * 7 + y * 13) & 15));
                              row[3 * x + 1] = static_cast<unsigned char>(y / 40 + ((x * 11 ^ y * 5) & 15));
                              row[3 * x + 2] = static_cast<unsigned char>(128 + ((x + y) & 31));
                          }
                      });
}

} // namespace

class TestLoading : public WindowTest
{
    Q_OBJECT

public:
    TestLoading()
        : WindowTest(true)
    {}

private:
    QTemporaryDir folder;
    QString large;
    QString largePng; // 6000 x 6000 pixels of noise, stored without compression: 108 MB to read

    void choose(const QString &file, int filter = 1)
    {
        ui::LadenD(*window)->setAnswer([file, filter](OpenPictureDialog &dialog) {
            dialog.selectNameFilter(dialog.nameFilters().at(filter - 1));
            dialog.selectFile(file);
            return true;
        });
    }

    // Presses "Abbrechen" once the progress dialog shows.
    void cancelOnceShown()
    {
        QTimer::singleShot(600, window.get(), [this] {
            auto *dialog = window->findChild<QProgressDialog *>("loadProgress");
            QVERIFY(dialog && dialog->isVisible());
            dialog->findChild<QPushButton *>()->click();
        });
    }

    void prepare() override
    {
        ui::image1(*window)->setPicture(LoadJpegResource("puz74"));
        // Drawn once, and settled (its image plugins loaded in the background), as a window on a
        // screen is before anyone loads a picture into it.
        screenOf(*window);
        QThreadPool::globalInstance()->waitForDone();
    }

private slots:
    void initTestCase()
    {
        QVERIFY(folder.isValid());
        large = writeTestFile(folder, "gross.jpg", hundredMegapixels());
        QImage noise(6000, 6000, QImage::Format_RGB32);
        for (int y = 0; y < noise.height(); ++y) {
            auto *row = reinterpret_cast<quint32 *>(noise.scanLine(y));
            for (int x = 0; x < noise.width(); ++x)
                row[x] = 0xFF000000u | (quint32(x * 2654435761u) ^ quint32(y * 40503u));
        }
        largePng = folder.filePath("gross.png");
        QImageWriter writer(largePng, "png");
        writer.setQuality(100); // (no compression)
        QVERIFY(writer.write(noise));
    }

    // The goal: never more than 50 ms at a time. The bound is generous, for a machine busy with
    // other tests (and more so under the sanitizers, whose checks slow the program's own code
    // down); decoding on the interface thread would hold it for seconds. The time is printed.
    void largePictureLoadsWithoutFreezing()
    {
#if defined(__SANITIZE_ADDRESS__)
        constexpr qint64 goal = 600;
#else
        constexpr qint64 goal = 300;
#endif
        int progressSeen = 0;
        QTimer watch;
        connect(&watch, &QTimer::timeout, [&] {
            if (auto *dialog = window->findChild<QProgressDialog *>("loadProgress"); dialog && dialog->isVisible())
                progressSeen = std::max(progressSeen, dialog->value());
        });
        watch.start(20);
        choose(large);
        const qint64 longest = longestBusyStretch([&] { QTest::mouseClick(ui::Button1(*window), Qt::LeftButton); });
        QVERIFY2(errors.isEmpty(), qPrintable(errors.join('\n')));
        QCOMPARE(ui::image1(*window)->picture().size(), QSize(10000, 10000));
        qInfo("the interface thread was busy for %lld ms at a time at most", longest);
        QVERIFY2(longest < goal, qPrintable(QString("%1 ms at a time").arg(longest)));
        QVERIFY2(progressSeen > 0, "the progress dialog never told how far it had come");
    }

    void cancellingKeepsTheOldPicture()
    {
        const QImage before = ui::image1(*window)->picture();
        QTimer::singleShot(700, window.get(), [this] { // once the dialog shows
            auto *dialog = window->findChild<QProgressDialog *>("loadProgress");
            QVERIFY(dialog && dialog->isVisible());
            dialog->findChild<QPushButton *>()->click();
        });
        choose(large);
        QElapsedTimer clock;
        clock.start();
        QTest::mouseClick(ui::Button1(*window), Qt::LeftButton);
        QVERIFY2(clock.elapsed() < 5000, qPrintable(QString("%1 ms").arg(clock.elapsed())));
        QCOMPARE(ui::image1(*window)->picture(), before);
        QVERIFY(errors.isEmpty());
    }

    // A load of any format ends at once when cancelled: a load after two cancelled ones does not
    // wait behind them.
    void cancelledLoadsNeverHoldUpTheNext()
    {
        for (int load = 0; load < 2; ++load) {
            cancelOnceShown();
            choose(largePng, 3);
            QElapsedTimer clock;
            clock.start();
            QTest::mouseClick(ui::Button1(*window), Qt::LeftButton);
            QVERIFY2(clock.elapsed() < 2000, qPrintable(QString("%1 ms").arg(clock.elapsed())));
        }
        QElapsedTimer clock;
        clock.start();
        ui::Liste(*window)->setCurrentRow(0);
        window->ListeClick();
        QVERIFY2(clock.elapsed() < 1000, qPrintable(QString("the sample took %1 ms").arg(clock.elapsed())));
        QCOMPARE(ui::image1(*window)->picture(), LoadJpegResource("puz93"));
        QVERIFY(errors.isEmpty());
    }

    // Closing the window while a load runs stops it, before and while the progress dialog
    // shows, by its close button as the window system sends it: the load's wait returns, and
    // the threads pictures load on are done soon after.
    void closingTheWindowStopsTheLoad_data()
    {
        QTest::addColumn<int>("after"); // ms
        QTest::newRow("before the dialog") << 300;
        QTest::newRow("while the dialog shows") << 900;
    }
    void closingTheWindowStopsTheLoad()
    {
        QFETCH(int, after);
        QElapsedTimer clock;
        qint64 closedAt = 0;
        bool dialogShown = false;
        QObject thisTest; // (what the timer reads ends with the test, and so does the timer)
        QTimer::singleShot(after, &thisTest, [&] {
            auto *dialog = window->findChild<QProgressDialog *>("loadProgress");
            dialogShown = dialog && dialog->isVisible();
            closedAt = clock.elapsed();
            QWindowSystemInterface::handleCloseEvent<QWindowSystemInterface::SynchronousDelivery>(window->windowHandle());
        });
        choose(large); // (seconds to decode, however quick the machine)
        clock.start();
        QTest::mouseClick(ui::Button1(*window), Qt::LeftButton);
        const qint64 returned = clock.elapsed() - closedAt;
        QVERIFY(closedAt > 0);
        QCOMPARE(dialogShown, after > 500);
        QVERIFY(!window->isVisible());
        // The goal is 100 ms each; the bounds are generous, for a machine busy with other tests.
        QVERIFY2(window->stopLoads(1000), "the loading thread went on");
        const qint64 done = clock.elapsed() - closedAt;
        qInfo("the wait returned %lld ms after the close, the threads were done after %lld ms", returned, done);
        QVERIFY2(returned < 1000 && done < 2000, qPrintable(QString("%1 ms, %2 ms").arg(returned).arg(done)));
        QVERIFY(errors.isEmpty());
    }

    // A sample chosen while a large file loads replaces it: the file's picture never arrives.
    void secondLoadReplacesTheFirst()
    {
        QTimer::singleShot(200, window.get(), [this] {
            ui::Liste(*window)->setCurrentRow(0); // Adam-Ries-Museum
            window->ListeClick();
        });
        choose(large);
        QTest::mouseClick(ui::Button1(*window), Qt::LeftButton);
        QCOMPARE(ui::image1(*window)->picture(), LoadJpegResource("puz93"));
        QTest::qWait(100);
        QCOMPARE(ui::image1(*window)->picture(), LoadJpegResource("puz93"));
        QVERIFY(errors.isEmpty());
    }
};

QTEST_MAIN(TestLoading)
#include "tst_loading.moc"
