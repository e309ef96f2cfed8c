// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/errorbox.h"
#include "app/numberfield.h"
#include "app/samplelist.h"
#include "app/panel.h"
#include "pictures/embeddedpictures.h"
#include "app/imageholder.h"
#include "app/mathtext.h"
#include "sphere/mobius.h"
#include "sphere/sphereprojector.h"
#include "windowtest.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QWheelEvent>

#include <memory>

// Turning, lifting and resting the sphere in the window: with the mouse, the wheel, the keys
// and the button, each changes the view as the definitions say (tst_motion checks the views
// themselves), and the map under the sphere and the plane in the right pane follow.
class TestSphereTurning : public WindowTest
{
    Q_OBJECT

public:
    TestSphereTurning()
        : WindowTest(false)
    {}

private:
    const QImage picture = LoadJpegResource("puz74");

    // The view a projector of its own draws for the picture with this motion.
    QImage expectedView(const Rotation &rotation, double zoom, int h = 0, int v = 0) const
    {
        SphereProjector projector(chosenInstructionSet());
        projector.setPicture(picture);
        projector.setShift(h, v);
        projector.setRotation(rotation);
        projector.setZoom(zoom);
        return projector.sphereView();
    }

    static QImage expectedViewOf(const QImage &picture)
    {
        SphereProjector projector(chosenInstructionSet());
        projector.setPicture(picture);
        return projector.sphereView();
    }

    // The map as the label shows it (a long one broken before its words, or after the fraction's bar).
    QString expectedMap(const Rotation &rotation, double zoom, int h = 0, int v = 0) const
    {
        return MathText::described(mobiusOf({rotation, zoom, h, v}));
    }
    static QString shown(QString text) { return text.replace("\n(", "   (").replace(")/   (", ")/("); }

    QPoint paneAt(double x, double y) const
    {
        // a point of the sphere's disk in pane coordinates, x and y from -1 to 1
        const QRect bounds = ui::pb8(*window)->sphereBounds();
        return QPoint(bounds.left() + int((1 + x) * bounds.width() / 2), bounds.top() + int((1 + y) * bounds.height() / 2));
    }

    void prepare() override
    {
        ui::image1(*window)->setPicture(picture);
        window->B7Click();
    }

private slots:
    void restingWindowShowsNoMap()
    {
        QVERIFY(!ui::mapLabel(*window)->isVisible());
        QVERIFY(ui::showPicture(*window)->isChecked());
        QCOMPARE(ui::pb8(*window)->image(), expectedView(Rotation(), 1));
    }

    // The point under the mouse follows it.
    void draggingTurnsTheSphere()
    {
        const QPoint from = paneAt(0.1, -0.2), to = paneAt(0.45, 0.1);
        const SpherePoint grabbed = ui::pb8(*window)->spherePointAt(from),
                          released = ui::pb8(*window)->spherePointAt(to);
        QTest::mousePress(ui::pb8(*window), Qt::LeftButton, {}, from);
        QMouseEvent move(QEvent::MouseMove, QPointF(to), ui::pb8(*window)->mapToGlobal(QPointF(to)), Qt::NoButton,
                         Qt::LeftButton, {});
        QApplication::sendEvent(ui::pb8(*window), &move);
        QTest::mouseRelease(ui::pb8(*window), Qt::LeftButton, {}, to);

        const Rotation turn = Rotation::taking(grabbed, released);
        const SpherePoint moved = turn.apply(grabbed);
        QVERIFY(std::abs(moved.x - released.x) < 1e-9 && std::abs(moved.y - released.y) < 1e-9);
        QCOMPARE(ui::pb8(*window)->image(), expectedView(turn, 1));
        QVERIFY(ui::mapLabel(*window)->isVisible());
        QTRY_COMPARE(shown(ui::mapLabel(*window)->text()), expectedMap(turn, 1));
    }

    void wheelLiftsAndLowers()
    {
        const QPoint centre = paneAt(0, 0);
        QWheelEvent up(QPointF(centre), ui::pb8(*window)->mapToGlobal(QPointF(centre)), {}, QPoint(0, 240),
                       Qt::NoButton, {}, Qt::NoScrollPhase, false);
        QApplication::sendEvent(ui::pb8(*window), &up); // two notches: closer, by 1.1 twice
        QCOMPARE(ui::pb8(*window)->image(), expectedView(Rotation(), 1.1 * 1.1));
        QTRY_COMPARE(ui::mapLabel(*window)->text(), "w = 1,21·z   (Streckung mit Faktor 1,21)");
    }

    // The arrows move the front of the sphere, the point the view shows at its centre, their way.
    void keysTurnZoomAndRest()
    {
        ui::pb8(*window)->setFocus();
        QTRY_VERIFY(ui::pb8(*window)->hasFocus());
        const auto front = [this] { return window->view().motion.rotation.apply({0, 0, -1}); };
        QTest::keyClick(ui::pb8(*window), Qt::Key_Left);
        QVERIFY(front().x < -0.08 && std::abs(front().y) < 1e-12);
        QTest::keyClick(ui::pb8(*window), Qt::Key_Left);
        const Rotation left = Rotation::aboutAxis({0, 1, 0}, 10);
        QCOMPARE(ui::pb8(*window)->image(), expectedView(left, 1));
        QTest::keyClick(ui::pb8(*window), Qt::Key_Up);
        QVERIFY(front().y > 0.08); // up the view: Y grows upward
        QTest::keyClick(ui::pb8(*window), Qt::Key_Down);
        QTest::keyClick(ui::pb8(*window), Qt::Key_Down);
        QVERIFY(front().y < -0.08);
        const Rotation down = Rotation::aboutAxis({1, 0, 0}, -5).after(left);
        QCOMPARE(ui::pb8(*window)->image(), expectedView(down, 1));
        QTest::keyClick(ui::pb8(*window), Qt::Key_Plus);
        QCOMPARE(ui::pb8(*window)->image(), expectedView(down, 1.25));
        QTRY_COMPARE(shown(ui::mapLabel(*window)->text()), expectedMap(down, 1.25)); // (see Readout::setText)
        QTest::keyClick(ui::pb8(*window), Qt::Key_0);
        QCOMPARE(ui::pb8(*window)->image(), expectedView(Rotation(), 1));
        QTRY_COMPARE(ui::mapLabel(*window)->text(), "w = z   (die Identität)");
    }

    // Page Up and Page Down turn it about the poles' axis (counter-clockwise in the plane for Page
    // Up: w = e^(i·5°)·z); Shift with an arrow slides it, the point at its middle going that way by
    // a fortieth of its size, and back again.
    void keysTurnAboutThePolesAndSlide()
    {
        ui::pb8(*window)->setFocus();
        QTRY_VERIFY(ui::pb8(*window)->hasFocus());
        const auto mapped = [this](PlanePoint z) { return mobiusOf(window->view().motion)(z); };
        QTest::keyClick(ui::pb8(*window), Qt::Key_PageUp);
        QVERIFY(std::abs(mapped(1) - std::polar(1.0, 5 * M_PI / 180)) < 1e-12);
        QTRY_COMPARE(ui::mapLabel(*window)->text(), "w = (0,9962 + 0,0872i)·z   (Drehung um 5°)");
        QTest::keyClick(ui::pb8(*window), Qt::Key_PageDown);
        QVERIFY(std::abs(mapped(PlanePoint(0.3, -0.7)) - (PlanePoint(0.3, -0.7))) < 1e-12);

        const double size = sphereImageSize, step = size / 40;
        const auto shownAt = [this](QPointF at) { return window->view().maps().fromSphere(at); };
        const QPointF middle(size / 2, size / 2);
        const std::pair<Qt::Key, QPointF> ways[] {{Qt::Key_Right, {step, 0}}, {Qt::Key_Up, {0, -step}}};
        for (const auto &[key, way] : ways) {
            const PlanePoint before = shownAt(middle);
            QTest::keyClick(ui::pb8(*window), key, Qt::ShiftModifier);
            QVERIFY2(std::abs(shownAt(middle + way) - before) < 1e-9, qPrintable(QString::number(key)));
            QVERIFY(std::abs(shownAt(middle) - before) > 1e-3);
        }
        QTest::keyClick(ui::pb8(*window), Qt::Key_Down, Qt::ShiftModifier);
        QTest::keyClick(ui::pb8(*window), Qt::Key_Left, Qt::ShiftModifier);
        QVERIFY(std::abs(mapped(PlanePoint(0.3, -0.7)) - (PlanePoint(0.3, -0.7))) < 1e-9);
    }

    // The button rests the sphere, and the shift fields still slide the picture under it.
    void restButtonAndShiftFields()
    {
        window->zoomSphere(0.5);
        window->turnSphere(Rotation::aboutAxis({0, 0, 1}, 90));
        ui::spinedit1(*window)->setText("60");
        const Rotation spin = Rotation::aboutAxis({0, 0, 1}, 90);
        QCOMPARE(ui::pb8(*window)->image(), expectedView(spin, 0.5, 60, 0));
        QTRY_COMPARE(shown(ui::mapLabel(*window)->text()), expectedMap(spin, 0.5, 60, 0));
        QTest::mouseClick(ui::restButton(*window), Qt::LeftButton);
        QCOMPARE(ui::pb8(*window)->image(), expectedView(Rotation(), 1, 60, 0));
    }

    // A new picture while the sphere is moved is projected at once: the sphere and the plane
    // follow. At rest the sphere keeps the window's rule: it shows it at the next projection.
    void aNewPictureWhileMovedIsProjectedAtOnce()
    {
        const QImage other = LoadJpegResource("puz7");
        const QImage atRest = ui::pb8(*window)->image();
        ui::image1(*window)->setPicture(other);
        window->PB3Paint();
        QCOMPARE(ui::pb8(*window)->image(), atRest);
        ui::showPlane(*window)->click();
        window->turnSphere(Rotation::aboutAxis({0, 0, 1}, 40));
        ui::Liste(*window)->selectRow(0);
        window->ListeClick();
        const QImage chosen = ui::image1(*window)->picture();
        QVERIFY(chosen.cacheKey() != other.cacheKey());
        SphereProjector projector(chosenInstructionSet());
        projector.setPicture(chosen);
        projector.setRotation(Rotation::aboutAxis({0, 0, 1}, 40));
        QCOMPARE(ui::pb8(*window)->image(), projector.sphereView());
        QCOMPARE(ui::PBrechts(*window)->image(), projector.planeView());
    }

    // Keeping the picture's aspect: a square picture lies unstretched in the middle of the
    // picture pane with grey beside it, and the sphere shows it framed in grey.
    void keepingThePicturesAspect()
    {
        QImage square(100, 100, QImage::Format_RGB32);
        for (int y = 0; y < 100; ++y)
            for (int x = 0; x < 100; ++x)
                square.setPixel(x, y, qRgb(x * 2, y * 2, 100));
        ui::image1(*window)->setPicture(square);
        window->PB3Paint();
        ui::keepAspectBox(*window)->click();
        const QImage pane = ui::PBrechts(*window)->image();
        QCOMPARE(pane.copy(60, 0, 360, 360), nearestStretch(square, 360, 360));
        QCOMPARE(pane.pixel(30, 100), 0xFFE6E6E6u);
        QCOMPARE(pane.pixel(450, 100), 0xFFE6E6E6u);
        SphereProjector projector(chosenInstructionSet());
        projector.setPicture(square);
        projector.setKeepAspect(true);
        QCOMPARE(ui::pb8(*window)->image(), projector.sphereView());
        ui::keepAspectBox(*window)->click();
        QCOMPARE(ui::PBrechts(*window)->image(), nearestStretch(square, 480, 360));
        QCOMPARE(ui::pb8(*window)->image(), expectedViewOf(square));
    }

    // The right pane shows the picture, or the plane after the motion, following it.
    void rightPaneShowsThePlaneAfterTheMotion()
    {
        const QImage picturePane = ui::PBrechts(*window)->image();
        ui::showPlane(*window)->click();
        QCOMPARE(ui::Panel7(*window)->caption(), "Bild nach der Möbius-Abbildung");
        const Rotation flip = Rotation::aboutAxis({1, 0, 0}, 180);
        window->turnSphere(flip);
        SphereProjector projector(chosenInstructionSet());
        projector.setPicture(picture);
        projector.setRotation(flip);
        QCOMPARE(ui::PBrechts(*window)->image(), projector.planeView());
        QCOMPARE(screenOf(*window).copy(559, 128, 480, 360), projector.planeView());
        ui::showPicture(*window)->click();
        QCOMPARE(ui::Panel7(*window)->caption(), "Originalbild");
        QCOMPARE(ui::PBrechts(*window)->image(), asRgb32(picture));
    }
};

QTEST_MAIN(TestSphereTurning)
#include "tst_sphereturning.moc"
