// Starts the real program on an X server (the test runs under xvfb-run), gives its window
// the focus as a desktop would, and looks at what it shows.

#include "pictures/embeddedpictures.h"
#include "pictures/samplecatalogue.h"
#include "testsupport.h"

#include <QGuiApplication>
#include <QProcess>
#include <QScreen>
#include <QTest>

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

private slots:
    void startsShowsASampleAndAWhiteLeftPane()
    {
        QProcess velunor;
        velunor.setProcessChannelMode(QProcess::ForwardedChannels);
        velunor.start(QStringLiteral(VELUNOR_PROGRAM), {});
        QVERIFY(velunor.waitForStarted());

        QString window;
        QTRY_VERIFY_WITH_TIMEOUT(
            !(window = xdotool({"search", "--name", "^Projektion auf eine Riemannsche Kugel$"}).section('\n', 0, 0))
                 .isEmpty(),
            20000);
        // A bare X server has no window manager to activate the window; focusing it is what
        // activates it on a desktop, and the first activation chooses the sample.
        xdotool({"windowfocus", "--sync", window});

        QImage screen;
        const auto grab = [&] {
            screen = QGuiApplication::primaryScreen()
                         ->grabWindow(window.toULongLong())
                         .toImage()
                         .convertToFormat(QImage::Format_RGB32);
            return screen;
        };
        QTRY_VERIFY_WITH_TIMEOUT(!sampleShownIn(grab().copy(559, 128, 480, 360)).isEmpty(), 20000);
        QCOMPARE(screen.size(), QSize(1066, 730));
        QVERIFY(allWhite(screen.copy(0, 40, 533, 577)));
        QCOMPARE(screen.pixel(10, 720), qRgb(0xF0, 0xF0, 0xF0));
        QCOMPARE(velunor.state(), QProcess::Running);

        velunor.terminate();
        QVERIFY(velunor.waitForFinished(10000));
    }
};

QTEST_MAIN(TestRealWindow)
#include "tst_realwindow.moc"
