// SPDX-License-Identifier: GPL-3.0-or-later
// Starts the real program on an X server (the test runs under xvfb-run), gives its window
// the focus as a desktop would, and looks at what it shows.

#include "pictures/embeddedpictures.h"
#include "pictures/samplecatalogue.h"
#include "testsupport.h"

#include <QGuiApplication>
#include <QProcess>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>

namespace {

QString xdotool(const QStringList &arguments)
{
    QProcess process;
    process.start(QStringLiteral("xdotool"), arguments);
    if (!process.waitForFinished(10000))
        return {};
    return QString::fromLatin1(process.readAllStandardOutput()).trimmed();
}

// The catalogue entry whose picture the pane shows pixel for pixel, or "".
QString sampleShownIn(const QImage &pane)
{
    for (const QString &item : sampleCatalogue())
        if (LoadJpegResource(sampleResourceName(item)).convertToFormat(QImage::Format_RGB32) == pane)
            return item;
    return {};
}

} // namespace

class TestRealWindow : public QObject
{
    Q_OBJECT

    QProcess velunor;
    QString window;

    // The first window of the process whose name matches, waited for; "" where none comes.
    static QString windowOf(const QProcess &process, const QString &name)
    {
        for (int tries = 0; tries < 200; ++tries, QTest::qWait(100))
            if (const QString found
                = xdotool({"search", "--all", "--pid", QString::number(process.processId()), "--name", name}).section('\n', 0, 0);
                !found.isEmpty())
                return found;
        return {};
    }

    QImage grab() const
    {
        return QGuiApplication::primaryScreen()
            ->grabWindow(window.toULongLong())
            .toImage()
            .convertToFormat(QImage::Format_RGB32);
    }

private slots:
    void initTestCase()
    {
        velunor.setProcessChannelMode(QProcess::ForwardedChannels);
        velunor.start(QStringLiteral(VELUNOR_PROGRAM), {});
        QVERIFY(velunor.waitForStarted());
        QTRY_VERIFY_WITH_TIMEOUT(
            !(window = xdotool({"search", "--name", "^Projektion auf eine Riemannsche Kugel$"}).section('\n', 0, 0))
                 .isEmpty(),
            20000);
        // A bare X server has no window manager to activate the window; focusing it is what
        // activates it on a desktop, and the first activation chooses the sample.
        xdotool({"windowfocus", "--sync", window});
    }

    void cleanupTestCase()
    {
        velunor.terminate();
        QVERIFY(velunor.waitForFinished(10000));
    }

    void startsShowsASampleAndAWhiteLeftPane()
    {
        QImage screen;
        QTRY_VERIFY_WITH_TIMEOUT(!sampleShownIn((screen = grab()).copy(559, 128, 480, 360)).isEmpty(), 20000);
        QCOMPARE(screen.size(), QSize(1066, 730));
        // (where the window reaches beyond the left of a narrow screen, that part is not shown)
        const int hidden = std::max(0, -xdotool({"getwindowgeometry", "--shell", window}).section("X=", 1).section('\n', 0, 0).toInt());
        QVERIFY(allWhite(screen.copy(hidden, 40, 533 - hidden, 577)));
        QCOMPARE(screen.pixel(hidden + 10, 727), qRgb(0xF0, 0xF0, 0xF0)); // (the strip, under its buttons)
        QCOMPARE(velunor.state(), QProcess::Running);
    }

    // On any screen, the window's right edge, where its title bar has the close button, is on
    // the screen (at 1024 x 768 the window is wider than the screen), and so is its top.
    void closeButtonIsOnTheScreen()
    {
        const QStringList geometry = xdotool({"getwindowgeometry", "--shell", window}).split('\n');
        const auto value = [&](const QString &key) { return geometry.filter(key + "=").value(0).section('=', 1).toInt(); };
        const QRect screen = QGuiApplication::primaryScreen()->geometry();
        QVERIFY2(value("X") + value("WIDTH") <= screen.width(), qPrintable(geometry.join(' ')));
        QVERIFY(value("Y") >= 0);
        QCOMPARE(value("WIDTH"), 1066);
    }

    // With the grid switched on (Alt+K), both panes show it; switched off, the window is pixel
    // for pixel as before.
    void gridShowsInBothPanesAndGoesAgain()
    {
        // "Bild projizieren" first, so that the sphere is drawn.
        xdotool({"mousemove", "--window", window, "488", "645", "click", "1"});
        QImage before;
        QTRY_VERIFY_WITH_TIMEOUT(!allWhite((before = grab()).copy(48 + 200, 88 + 200, 80, 80)), 10000);
        QTest::qWait(200);
        before = grab();

        xdotool({"key", "--window", window, "alt+k"});
        // the imaginary axis runs down the middle of the unshifted sphere and of the picture pane
        const auto changedDown = [&](const QImage &now, int x, int top, int bottom) {
            int changed = 0;
            for (int y = top; y < bottom; ++y)
                changed += now.pixel(x, y) != before.pixel(x, y);
            return changed;
        };
        QImage with;
        QTRY_VERIFY_WITH_TIMEOUT(changedDown((with = grab()), 48 + 240, 88 + 10, 88 + 470) > 400, 10000);
        QVERIFY2(changedDown(with, 559 + 240, 128, 488) > 300, qPrintable(QString::number(changedDown(with, 799, 128, 488))));

        xdotool({"key", "--window", window, "alt+k"});
        QTRY_COMPARE_WITH_TIMEOUT(grab(), before, 10000);
    }

    // velunor --present, where no window manager ever activates a window (a bare X server, as a
    // classroom display started from a script): the full screen view shows the start-up sample
    // on the sphere from its first frames.
    void presentingShowsThePictureFromTheStart()
    {
        QProcess presenting;
        presenting.setProcessChannelMode(QProcess::ForwardedChannels);
        presenting.start(QStringLiteral(VELUNOR_PROGRAM), {"--present"});
        QVERIFY(presenting.waitForStarted());
        QString shown;
        QTRY_VERIFY_WITH_TIMEOUT(!(shown = xdotool({"search", "--name", "Vollbild$"}).section('\n', 0, 0)).isEmpty(), 20000);
        // Along the middle row of the sphere (16 pixels from the top, as high as the screen allows
        // above the map), the picture: neither the white around the sphere nor the grey of an
        // empty one.
        const auto pictured = [&] {
            const QImage screen = QGuiApplication::primaryScreen()->grabWindow(shown.toULongLong()).toImage();
            const int size = screen.height() - 3 * std::max(24, int(std::ceil(0.03 * screen.height()))) - 32;
            int count = 0;
            for (int x = 0; x < screen.width(); ++x) {
                const QRgb pixel = screen.pixel(x, 16 + size / 2) & 0xFFFFFF;
                count += pixel != 0xFFFFFF && pixel != 0xE6E6E6;
            }
            return count;
        };
        QTRY_VERIFY_WITH_TIMEOUT(pictured() > 400, 20000);
        presenting.terminate();
        QVERIFY(presenting.waitForFinished(10000));
    }

    // velunor FILE opens that picture at start, as "Abbildung laden" does under "Alle Bilder"; a
    // file it cannot read shows the error box, and a sample then.
    void openingAFileAtStart()
    {
        QTemporaryDir folder;
        QImage picture(200, 100, QImage::Format_RGB32);
        for (int y = 0; y < 100; ++y)
            for (int x = 0; x < 200; ++x)
                picture.setPixel(x, y, qRgb(x, y * 2, 90));
        const QString good = folder.filePath("eigenes bild.png"), bad = folder.filePath("kaputt.png");
        QVERIFY(picture.save(good));
        QFile broken(bad);
        QVERIFY(broken.open(QIODevice::WriteOnly) && broken.write("\x89PNG\r\n\x1a\nnothing more") > 0);
        broken.close();

        // The window of a program started with the file, focused as a desktop would.
        const auto started = [&](const QString &file, QProcess &process) {
            process.setProcessChannelMode(QProcess::ForwardedChannels);
            process.start(QStringLiteral(VELUNOR_PROGRAM), {file});
            const QString found = windowOf(process, "^Projektion auf eine Riemannsche Kugel$");
            if (!found.isEmpty())
                xdotool({"windowfocus", "--sync", found});
            return found;
        };
        QProcess opening;
        const QString shown = started(good, opening);
        QVERIFY(!shown.isEmpty());
        const QImage expected = nearestStretch(picture, 480, 360);
        QTRY_VERIFY_WITH_TIMEOUT(QGuiApplication::primaryScreen()->grabWindow(shown.toULongLong()).toImage()
                                         .convertToFormat(QImage::Format_RGB32).copy(559, 128, 480, 360)
                                     == expected,
                                 20000);
        opening.terminate();
        QVERIFY(opening.waitForFinished(10000));

        QProcess failing;
        const QString fallback = started(bad, failing);
        QVERIFY(!fallback.isEmpty());
        const QString box = windowOf(failing, "^Velunor$"); // the error box
        QVERIFY(!box.isEmpty());
        xdotool({"key", "--window", box, "Return"});
        QTRY_VERIFY_WITH_TIMEOUT(!sampleShownIn(QGuiApplication::primaryScreen()
                                                    ->grabWindow(fallback.toULongLong())
                                                    .toImage()
                                                    .convertToFormat(QImage::Format_RGB32)
                                                    .copy(559, 128, 480, 360))
                                      .isEmpty(),
                                 20000);
        failing.terminate();
        QVERIFY(failing.waitForFinished(10000));
    }

    // --help and --version need no display.
    void helpNeedsNoDisplay()
    {
        for (const char *option : {"--help", "--version"}) {
            QProcess asking;
            QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
            environment.remove("DISPLAY");
            environment.remove("QT_QPA_PLATFORM");
            environment.remove("WAYLAND_DISPLAY");
            asking.setProcessEnvironment(environment);
            asking.start(QStringLiteral(VELUNOR_PROGRAM), {option});
            QVERIFY(asking.waitForFinished(20000));
            QCOMPARE(asking.exitStatus(), QProcess::NormalExit);
            QCOMPARE(asking.exitCode(), 0);
            const QString said = QString::fromUtf8(asking.readAllStandardOutput());
            QVERIFY2(said.contains(QString::fromLatin1(option) == "--help" ? "--present" : "Velunor 1.0"), qPrintable(said));
        }
    }
};

QTEST_MAIN(TestRealWindow)
#include "tst_realwindow.moc"
