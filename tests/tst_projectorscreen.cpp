// SPDX-License-Identifier: GPL-3.0-or-later
// The window on a school's projector: an X server of 1024 x 768 (the test runs under xvfb-run)
// with a window manager, whose title bar takes part of the height. After a motion, which opens
// the workbench's strip, every control is on the screen (the window loses the 42 pixels by
// which it is wider than the screen, at the left), the strip's words and controls wholly, and
// its type line uncut, in German and in English.

#include "app/motionstrip.h"
#include "app/readout.h"
#include "sphere/rotation.h"
#include "windowtest.h"

#include <QAbstractButton>
#include <QProcess>
#include <QScreen>
#include <QTranslator>

class TestProjectorScreen : public QObject
{
    Q_OBJECT

    QProcess windowManager;

private slots:
    void initTestCase()
    {
        windowManager.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        windowManager.start(QStringLiteral(VELUNOR_WINDOW_MANAGER), {});
        QVERIFY(windowManager.waitForStarted());
        QTest::qWait(1000); // (until it manages new windows)
        ErrorBox::setPresenter([](const QString &text) { QFAIL(qPrintable("error box: " + text)); });
    }

    void cleanupTestCase()
    {
        windowManager.terminate();
        windowManager.waitForFinished(5000);
    }

    void everyControlIsOnTheScreenAfterAMotion_data()
    {
        QTest::addColumn<QString>("language");
        QTest::newRow("German") << QString();
        QTest::newRow("English") << QStringLiteral("en");
    }
    void everyControlIsOnTheScreenAfterAMotion()
    {
        QFETCH(QString, language);
        QTranslator translation;
        if (!language.isEmpty()) {
            QVERIFY(translation.load(QStringLiteral(":/i18n/velunor_%1.qm").arg(language)));
            QCoreApplication::installTranslator(&translation);
        }
        const auto english = qScopeGuard([&] { QCoreApplication::removeTranslator(&translation); });
        const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
        QCOMPARE(QGuiApplication::primaryScreen()->geometry().size(), QSize(1024, 768));

        auto window = activeWindow();
        QVERIFY(window);
        ui::image1(*window)->setPicture(LoadJpegResource("puz74"));
        window->B7Click();
        // (two steps right and one about the poles: a map on one line as long as the label)
        window->turnSphere(Rotation::aboutAxis({0, 0, 1}, 5).after(Rotation::aboutAxis({0, 1, 0}, -10)));
        auto *strip = window->findChild<MotionStrip *>("workbenchStrip");
        QVERIFY(strip);
        QTRY_VERIFY(strip->isVisible());
        QTRY_VERIFY(!strip->typeLabel->text().isEmpty());
        QTest::qWait(500); // (the window manager places the window anew, if it does)
        QVERIFY2(screen.contains(window->frameGeometry().adjusted(std::max(0, window->frameGeometry().width() - screen.width()), 0, 0, 0)),
                 qPrintable(QString("frame %1,%2 %3x%4").arg(window->frameGeometry().x()).arg(window->frameGeometry().y())
                                .arg(window->frameGeometry().width()).arg(window->frameGeometry().height())));

        const auto onScreen = [](const QWidget *widget) {
            return QRect(widget->mapToGlobal(QPoint(0, 0)), widget->size());
        };
        const auto where = [&](const QWidget *widget) {
            const QRect at = onScreen(widget);
            return qPrintable(QString("%1 at %2,%3 %4x%5").arg(widget->objectName()).arg(at.x()).arg(at.y()).arg(at.width()).arg(at.height()));
        };
        // Every control: on the screen from top to bottom and at the right, and at the left
        // but for what the window loses there.
        const int lost = std::max(0, window->frameGeometry().width() - screen.width());
        int controls = 0;
        for (QWidget *widget : window->findChildren<QWidget *>()) {
            const bool control = qobject_cast<QAbstractButton *>(widget) || qobject_cast<Readout *>(widget)
                || widget->focusPolicy() != Qt::NoFocus;
            if (!control || !widget->isVisible() || widget->window() != window.get())
                continue;
            ++controls;
            const QRect at = onScreen(widget);
            QVERIFY2(at.top() >= screen.top() && at.bottom() <= screen.bottom() && at.right() <= screen.right(), where(widget));
            QVERIFY2(at.right() - std::max(at.left(), screen.left()) >= at.width() - lost, where(widget));
        }
        QVERIFY(controls > 30);
        // The strip's words and controls wholly, its words uncut.
        for (QWidget *part : std::initializer_list<QWidget *> {strip->typeLabel, strip->motionLabel, strip->fixedPointsBox,
                                                               strip->flowBox, strip->nextStepButton, strip->stopButton})
            QVERIFY2(screen.contains(onScreen(part)), where(part));
        for (QLabel *line : {static_cast<QLabel *>(strip->typeLabel), static_cast<QLabel *>(strip->motionLabel)})
            QVERIFY2(line->fontMetrics().horizontalAdvance(line->text()) <= line->contentsRect().width(),
                     qPrintable(line->text()));
        // the map under the sphere, whole in what the screen shows of it
        const QLabel *map = ui::mapLabel(*window);
        QTRY_VERIFY(map->isVisible());
        const QRect text = map->contentsRect();
        for (const QString &line : map->text().split('\n')) {
            const int advance = map->fontMetrics().horizontalAdvance(line);
            const int left = map->mapToGlobal(text.topLeft()).x() + (text.width() - advance) / 2; // (centred)
            qInfo("%s at %d", qPrintable(line), left);
            QVERIFY2(left >= screen.left() && advance <= text.width(), qPrintable(QString("%1 at %2").arg(line).arg(left)));
        }
        // and the original controls where they were, in the window
        QCOMPARE(ui::Button1(*window)->mapTo(window.get(), QPoint(0, 0)), QPoint(24, 657));
        QCOMPARE(ui::spinedit2(*window)->mapTo(window.get(), QPoint(0, 0)), QPoint(776, 665));
    }
};

QTEST_MAIN(TestProjectorScreen)
#include "tst_projectorscreen.moc"
