// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/errorbox.h"
#include "app/functiondialog.h"
#include "app/imageholder.h"
#include "app/paintarea.h"
#include "app/presentationview.h"
#include "pictures/embeddedpictures.h"
#include "sphere/sphereprojector.h"
#include "sphere/viewdrawing.h"
#include "projected.h"
#include "windowtest.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>

#include <memory>

// The full screen view and the panes at device pixels, on the screen CTest gives this run
// (QT_QPA_PLATFORM=offscreen:configfile=...): a projector at 1024 x 768, a full HD screen, a
// laptop of two device pixels to a logical one.
class TestPresentation : public WindowTest
{
    Q_OBJECT

public:
    TestPresentation()
        : WindowTest(false)
    {}

private:
    const QImage picture = LoadJpegResource("puz74");

    qreal ratio() const { return window->screen()->devicePixelRatio(); }

    // The sphere drawn at size device pixels, shown at the screen's ratio of them.
    QImage expectedSphere(int size, const Rotation &rotation = {}) const
    {
        SphereProjector projector(chosenInstructionSet());
        projector.setPicture(picture);
        projector.setRotation(rotation);
        QImage view = projector.sphereViewAt(size);
        view.setDevicePixelRatio(ratio());
        return view;
    }

    void prepare() override
    {
        ui::image1(*window)->setPicture(picture);
        window->PB3Paint();
        window->B7Click();
    }

private slots:
    // At one device pixel to a logical one the window is what it always was; at two, its panes
    // hold twice the pixels, drawn afresh, not enlarged.
    void panesAtDevicePixels()
    {
        QCOMPARE(window->size(), QSize(1066, 730));
        const QImage sphere = ui::pb8(*window)->image(), pane = ui::PBrechts(*window)->image();
        if (ratio() == 1) {
            QCOMPARE(sphere, projected(picture, 0, 0));
            QCOMPARE(pane, asRgb32(picture));
            return;
        }
        QCOMPARE(sphere.size(), QSize(960, 960));
        QCOMPARE(sphere.devicePixelRatio(), 2.0);
        QCOMPARE(sphere, expectedSphere(960));
        QCOMPARE(pane.size(), QSize(960, 720));
        QCOMPARE(pane.deviceIndependentSize(), QSizeF(480, 360));
        // Frame after frame, the panes show the projector's own images, their ratio set before they
        // are handed out: no frame copies its image (a copy would be the pane's alone, where the
        // projector's shares its pixels with the projector, which keeps it for the next frame).
        ui::showPlane(*window)->click();
        for (int frame = 0; frame < 4; ++frame) {
            window->turnSphere(Rotation::aboutAxis({0, 1, 0}, 3));
            QVERIFY(!ui::pb8(*window)->image().isDetached());
            QVERIFY(!ui::PBrechts(*window)->image().isDetached());
        }
    }

    // F11 shows the sphere full screen, at the screen's resolution, the right pane beside it
    // where the screen is wide, the map in large type; it follows the keys; Esc returns to the
    // window as it was.
    void fullScreenAndBack()
    {
        const QImage before = screenOf(*window);
        QTest::keyClick(window.get(), Qt::Key_F11);
        PresentationView *view = window->presentation();
        QVERIFY(view);
        QVERIFY(QTest::qWaitForWindowExposed(view));
        QTRY_VERIFY(view->isFullScreen());
        const QRect screen = window->screen()->geometry();
        QTRY_COMPARE(view->geometry(), screen);

        const int size = view->sphereSize();
        QVERIFY2(size > screen.height() * 2 / 3, qPrintable(QString::number(size)));
        const QImage sphere = view->sphere->image();
        QCOMPARE(sphere.size(), QSize(qRound(size * ratio()), qRound(size * ratio())));
        QCOMPARE(sphere, expectedSphere(sphere.width()));
        const bool wide = screen.width() >= screen.height() * 16 / 10;
        QCOMPARE(view->side->isVisible(), wide);
        QTRY_COMPARE(view->map->text(), "w = z   (die Identität)");
        QVERIFY(view->map->font().pixelSize() >= 24);
        QVERIFY(!view->words->isVisible() && !view->nextStepButton->isVisible()); // (no motion, no words)

        QTRY_VERIFY(view->sphere->hasFocus());
        QTest::keyClick(view->sphere, Qt::Key_Right);
        const Rotation right = Rotation::aboutAxis({0, 1, 0}, -5);
        QCOMPARE(view->sphere->image(), expectedSphere(sphere.width(), right));
        QTRY_VERIFY(view->map->text().startsWith("w = "));
        QVERIFY(view->words->isVisible() && view->nextStepButton->isVisible());

        QTest::keyClick(view, Qt::Key_Escape);
        QVERIFY(!window->presentation());
        QTRY_VERIFY(window->isActiveWindow());
        // the window as it was, but for the turn, which it shows too (with the map's type in a
        // strip of its own above the control strip)
        window->restSphere();
        const int r = qRound(before.devicePixelRatio());
        QCOMPARE(screenOf(*window).copy(0, ui::Panel1(*window)->y() * r, 1066 * r, 113 * r), before.copy(0, 617 * r, 1066 * r, 113 * r));
        QCOMPARE(screenOf(*window).copy(48, 88, 480, 480), before.copy(48, 88, 480, 480));
    }

    // Readable from the back of a room: the labels' type, the map's and the readout's at least
    // 2.5% of the screen's height. The label "0" is measured where it is drawn, over a black
    // picture (its white glyph stands out; a digit is about seven tenths of its type's size).
    void readableFromTheBackOfTheRoom()
    {
        QImage black(480, 360, QImage::Format_RGB32);
        black.fill(Qt::black);
        ui::image1(*window)->setPicture(black);
        ui::labelsBox(*window)->click();
        QTest::keyClick(window.get(), Qt::Key_F11);
        PresentationView *view = window->presentation();
        QVERIFY(view);
        QTRY_VERIFY(view->isFullScreen());
        QTRY_COMPARE(view->geometry(), window->screen()->geometry());
        const double least = 0.025 * view->height();
        QVERIFY(view->map->font().pixelSize() >= least);
        QCOMPARE(view->readout->isVisible(), view->side->isVisible());
        QVERIFY(view->readout->font().pixelSize() >= least);
        view->sphere->clearFocus(); // (its focus mark is the pane's, not the view's)
        const QImage shown = view->sphere->grab().toImage().convertToFormat(QImage::Format_RGB32);
        const QPoint centre(shown.width() / 2, shown.height() / 2);
        int top = shown.height(), bottom = -1;
        for (int y = centre.y() - shown.height() / 8; y < centre.y(); ++y)
            for (int x = centre.x() + shown.width() / 50; x < centre.x() + shown.width() / 8; ++x) // (beyond the ring)
                if (qGray(shown.pixel(x, y)) > 200) {
                    top = std::min(top, y);
                    bottom = std::max(bottom, y);
                }
        const double glyph = (bottom - top + 1) / shown.devicePixelRatio();
        qInfo("the label 0 is %g pixels high, the type at least %g", glyph, least);
        QVERIFY2(glyph >= 0.7 * least, qPrintable(QString("the label is %1 pixels high").arg(glyph)));
        // the probe's readout shows there too, where the screen is wide
        const QPointF at(view->sphereSize() * 0.6, view->sphereSize() * 0.4);
        QMouseEvent move(QEvent::MouseMove, at, view->sphere->mapToGlobal(at), Qt::NoButton, Qt::NoButton, {});
        QApplication::sendEvent(view->sphere, &move);
        QTRY_VERIFY(view->readout->text().startsWith("z = "));
        QTest::keyClick(view, Qt::Key_Escape);
        QVERIFY(!window->presentation());
        QTRY_VERIFY(window->isActiveWindow());
    }

    // Presenting from the start (velunor --present) shows a picture even where no window manager
    // ever activates the window: the start-up sample is chosen for it.
    void presentingUnactivatedChoosesTheSample()
    {
        Tkaform fresh;
        fresh.togglePresentation();
        PresentationView *view = fresh.presentation();
        QVERIFY(view);
        QVERIFY(!ui::image1(fresh)->picture().isNull());
        const QImage sphere = view->sphere->image().convertToFormat(QImage::Format_RGB32);
        const QRgb centre = sphere.pixel(sphere.width() / 2, sphere.height() / 2);
        QVERIFY(centre != qRgb(255, 255, 255) && centre != qRgb(0xE6, 0xE6, 0xE6));
        if (view->side->isVisible())
            QVERIFY(!view->side->image().isNull());
        fresh.togglePresentation();
    }

    // F11 pressed three times quickly, before the events are through: the third opens a new
    // view (the closing one is no longer taken for it).
    void quickF11OpensAgain()
    {
        window->togglePresentation();
        QPointer<PresentationView> first = window->presentation();
        window->togglePresentation();
        QVERIFY(!window->presentation());
        window->togglePresentation();
        QVERIFY(window->presentation());
        QVERIFY(window->presentation() != first);
        QTRY_VERIFY(!first); // the first one goes
        QVERIFY(window->presentation()->isVisible());
        window->togglePresentation();
    }

    void presentButtonOpensItToo()
    {
        QTest::mouseClick(ui::presentButton(*window), Qt::LeftButton);
        QVERIFY(window->presentation());
        QTest::keyClick(window->presentation(), Qt::Key_F11);
        QTRY_VERIFY(!window->presentation());
    }

    // Full screen shows exactly what the window's one drawing draws at its size: for a picture
    // at rest and moved, a typed function in each mode, a flow, pins and overlays, its sphere
    // equals drawnView at that size, pixel for pixel.
    void fullScreenIsTheDrawnView_data()
    {
        QTest::addColumn<QString>("state");
        for (const char *state : {"at rest", "moved", "pull-back", "phase", "phase with contours", "flowing",
                                  "pins and overlays"})
            QTest::newRow(state) << QString(state);
    }
    void fullScreenIsTheDrawnView()
    {
        QFETCH(QString, state);
        window->player().setClock([] { return qint64(0); }); // (a flow stays at its start)
        if (state != "at rest")
            window->turnSphere(Rotation::fromAngles(20, -35, 10));
        const QStringList modes {"pull-back", "phase", "phase with contours"};
        if (modes.contains(state)) {
            ui::functionButton(*window)->click();
            FunctionDialog *dialog = ui::functionDialog(*window);
            dialog->modeChoice()->setCurrentIndex(int(modes.indexOf(state)));
            dialog->formulaField()->setEditText("(z^2 − 1)/(z − i)");
            QTRY_VERIFY(window->view().function && window->view().function->text == "(z^2 − 1)/(z − i)");
            dialog->hide();
        }
        if (state == "flowing") {
            ui::fixedPointsBox(*window)->click();
            ui::flowBox(*window)->click();
            QVERIFY(window->view().flowing);
        }
        if (state == "pins and overlays") {
            for (QCheckBox *box : {ui::gridBox(*window), ui::polarBox(*window), ui::labelsBox(*window)})
                box->click();
            const QPoint centre = ui::pb8(*window)->sphereBounds().center();
            QTest::mouseDClick(ui::pb8(*window), Qt::LeftButton, {}, centre + QPoint(30, -40));
        }
        window->togglePresentation();
        PresentationView *view = window->presentation();
        QVERIFY(view);
        QTRY_COMPARE(view->geometry(), window->screen()->geometry());
        QTRY_VERIFY(!window->drawing());
        const int size = qRound(view->sphereSize() * ratio());
        SphereProjector projector(chosenInstructionSet());
        const QImage expected = drawnView(projector, window->view(), Place::Sphere, size).convertToFormat(QImage::Format_RGB32);
        view->sphere->clearFocus(); // (its focus mark is the pane's, not the view's)
        const QImage shown = view->sphere->grab().toImage().convertToFormat(QImage::Format_RGB32);
        QCOMPARE(shown.size(), expected.size());
        int differing = 0;
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x)
                differing += shown.pixel(x, y) != expected.pixel(x, y);
        QVERIFY2(differing == 0, qPrintable(QString("%1 pixels differ").arg(differing)));
    }
};

QTEST_MAIN(TestPresentation)
#include "tst_presentation.moc"
