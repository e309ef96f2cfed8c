// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/errorbox.h"
#include "app/imageholder.h"
#include "app/numberfield.h"
#include "app/mathtext.h"
#include "app/panel.h"
#include "exactrule.h"
#include "sphere/placelayers.h"
#include "sphere/overlays.h"
#include "sphere/sphereprojector.h"
#include "windowtest.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QWheelEvent>

#include <memory>

// The overlays and the probe in the window: drawn over both panes where the maps put them,
// gone again when switched off; the probe marks in one pane the point under the mouse in the
// other, and tells its numbers.
namespace {

// A picture without any red, so that the probe's red mark is found by its colour.
QImage greyPicture()
{
    QImage picture(480, 360, QImage::Format_RGB32);
    for (int y = 0; y < 360; ++y)
        for (int x = 0; x < 480; ++x)
            picture.setPixel(x, y, qRgb(60 + x / 4, 60 + x / 4, 60 + y / 3));
    return picture;
}

bool isMarkRed(QRgb pixel)
{
    return qRed(pixel) > 180 && qGreen(pixel) < 90 && qBlue(pixel) < 90;
}

// The centre of the red mark in the part of the screen around near, if there is one.
std::optional<QPointF> redMarkNear(const QImage &screen, QPointF near)
{
    double sumX = 0, sumY = 0;
    int count = 0;
    for (int y = int(near.y()) - 20; y <= int(near.y()) + 20; ++y)
        for (int x = int(near.x()) - 20; x <= int(near.x()) + 20; ++x)
            if (screen.rect().contains(x, y) && isMarkRed(screen.pixel(x, y))) {
                sumX += x + 0.5;
                sumY += y + 0.5;
                ++count;
            }
    if (count < 10)
        return std::nullopt;
    return QPointF(sumX / count, sumY / count);
}

} // namespace

Q_DECLARE_METATYPE(PlanePoint)

class TestProbe : public WindowTest
{
    Q_OBJECT

public:
    TestProbe()
        : WindowTest(false)
    {}

private:
    // Window positions of the two panes' pictures.
    static QPointF sphereOrigin() { return {48, 88}; }
    static QPointF paneOrigin() { return {559, 128}; }

    void hover(PaintArea *pane, QPointF inPicture)
    {
        const QPointF at = inPicture + QPointF(pane->imagePosition());
        QMouseEvent move(QEvent::MouseMove, at, pane->mapToGlobal(at), Qt::NoButton, Qt::NoButton, {});
        QApplication::sendEvent(pane, &move);
    }

    void click(PaintArea *pane, QPointF inPicture, bool twice = false)
    {
        const QPointF at = inPicture + QPointF(pane->imagePosition());
        QMouseEvent press(QEvent::MouseButtonPress, at, pane->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton, {});
        QMouseEvent release(QEvent::MouseButtonRelease, at, pane->mapToGlobal(at), Qt::LeftButton, Qt::NoButton, {});
        QMouseEvent again(QEvent::MouseButtonDblClick, at, pane->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton, {});
        QApplication::sendEvent(pane, &press);
        QApplication::sendEvent(pane, &release);
        if (twice) {
            QApplication::sendEvent(pane, &again);
            QApplication::sendEvent(pane, &release);
        }
    }

    static int orangeNear(const QImage &screen, QPointF near)
    {
        int orange = 0;
        for (int y = int(near.y()) - 10; y <= int(near.y()) + 10; ++y)
            for (int x = int(near.x()) - 10; x <= int(near.x()) + 10; ++x)
                orange += qRed(screen.pixel(x, y)) > 200 && qGreen(screen.pixel(x, y)) > 100
                    && qGreen(screen.pixel(x, y)) < 170 && qBlue(screen.pixel(x, y)) < 60;
        return orange;
    }

    void prepare() override
    {
        ui::image1(*window)->setPicture(greyPicture());
        window->PB3Paint();
        window->B7Click();
    }

private slots:
    // Each overlay changes both panes, and switched off again leaves them pixel for pixel as
    // before; the panes' pictures themselves never change.
    void overlaysAreDrawnOverBothPanesAndGoAgain()
    {
        const QImage before = screenOf(*window);
        const QImage sphere = ui::pb8(*window)->image(), pane = ui::PBrechts(*window)->image();
        for (QCheckBox *box : {ui::gridBox(*window), ui::polarBox(*window), ui::labelsBox(*window)}) {
            box->click();
            const QImage with = screenOf(*window);
            QVERIFY2(with.copy(48, 88, 480, 480) != before.copy(48, 88, 480, 480), qPrintable(box->text()));
            QVERIFY2(with.copy(559, 128, 480, 360) != before.copy(559, 128, 480, 360), qPrintable(box->text()));
            QCOMPARE(ui::pb8(*window)->image(), sphere);
            QCOMPARE(ui::PBrechts(*window)->image(), pane);
            box->click();
            QCOMPARE(screenOf(*window), before);
        }
        // The grid's imaginary axis runs down the middle of both, the unshifted sphere's and
        // the picture pane's.
        ui::gridBox(*window)->click();
        const QImage with = screenOf(*window);
        QVERIFY(qGray(with.pixel(48 + 240, 88 + 100)) > qGray(before.pixel(48 + 240, 88 + 100)) + 30);
        QVERIFY(qGray(with.pixel(559 + 240, 128 + 100)) > qGray(before.pixel(559 + 240, 128 + 100)) + 30);
    }

    // The grid belongs to the picture: a shift slides it with the picture on the sphere. A new
    // picture under the same overlays shows them over it (drawn once more on a layer of their
    // own, then laid over each new picture: the same but for the rounding of the blends).
    void overlaysAreDrawnOverEachNewPicture()
    {
        const auto largestDifference = [](const QImage &shown, const QImage &expected) {
            int largest = 0;
            for (int y = 0; y < expected.height(); ++y)
                for (int x = 0; x < expected.width(); ++x) {
                    const QRgb p = shown.pixel(x, y), q = expected.pixel(x, y);
                    largest = std::max({largest, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                                        std::abs(qBlue(p) - qBlue(q))});
                }
            return largest;
        };
        ui::gridBox(*window)->click();
        screenOf(*window); // (drawn over the first picture)
        for (int shift : {60, -25}) {
            ui::spinedit1(*window)->setText(QString::number(shift));
            const QImage expected = withOverlays(ui::pb8(*window)->image(), Overlay::Grid,
                                                 ViewMaps(SphereMotion {.h = shift}, 480), Place::Sphere, {}, nullptr, {chosenInstructionSet()});
            const int largest = largestDifference(screenOf(*window).copy(48, 88, 480, 480), expected);
            QVERIFY2(largest <= 2, qPrintable(QString("shift %1: %2 off").arg(shift).arg(largest)));
        }
        for (int picture = 0; picture < 2; ++picture) {
            QImage other = greyPicture().mirrored(picture == 0, true);
            ui::image1(*window)->setPicture(other);
            window->PB3Paint();
            const QImage expected = withOverlays(ui::PBrechts(*window)->image(), Overlay::Grid,
                                                 ViewMaps(SphereMotion {}, 480), Place::PicturePane, {}, nullptr, {chosenInstructionSet()});
            const int largest = largestDifference(screenOf(*window).copy(559, 128, 480, 360), expected);
            QVERIFY2(largest <= 2, qPrintable(QString("picture %1: %2 off").arg(picture).arg(largest)));
        }
    }

    // Hovering a picture-pane pixel marks the sphere pixel the exact projection sends it to.
    void pointOfThePictureIsMarkedOnTheSphere_data()
    {
        QTest::addColumn<QPoint>("panePixel");
        QTest::addColumn<int>("h");
        QTest::newRow("near the centre") << QPoint(260, 170) << 0;
        QTest::newRow("towards the rim") << QPoint(400, 60) << 0;
        QTest::newRow("shifted") << QPoint(150, 250) << 70;
    }
    void pointOfThePictureIsMarkedOnTheSphere()
    {
        QFETCH(QPoint, panePixel);
        QFETCH(int, h);
        ui::spinedit1(*window)->setText(QString::number(h));
        hover(ui::PBrechts(*window), QPointF(panePixel) + QPointF(0.5, 0.5));
        // The pane pixel shows the picture's working pixel under its centre...
        const int j = int((panePixel.x() + 0.5) * 2), i = int((panePixel.y() + 0.5) * 8 / 3);
        // ...which the exact projection sends here.
        const std::optional<QPoint> target = exactTarget(j, i, h, 0);
        QVERIFY(target);
        const QPointF expected = sphereOrigin() + QPointF(*target) + QPointF(0.5, 0.5);
        const std::optional<QPointF> mark = redMarkNear(screenOf(*window), expected);
        QVERIFY2(mark, "no mark on the sphere");
        QVERIFY2(QLineF(*mark, expected).length() < 2,
                 qPrintable(QString("mark at (%1, %2)").arg(mark->x()).arg(mark->y())));
        // and the picture pane marks where the mouse is
        QVERIFY(redMarkNear(screenOf(*window), paneOrigin() + QPointF(panePixel)));
    }

    // And the reverse: hovering the sphere marks the point on the picture pane.
    void pointOfTheSphereIsMarkedOnThePicture()
    {
        const QPoint panePixel(320, 90);
        const QPoint target = *exactTarget(int((panePixel.x() + 0.5) * 2), int((panePixel.y() + 0.5) * 8 / 3), 0, 0);
        hover(ui::pb8(*window), QPointF(target) + QPointF(0.5, 0.5));
        const QPointF expected = paneOrigin() + QPointF(panePixel) + QPointF(0.5, 0.5);
        const std::optional<QPointF> mark = redMarkNear(screenOf(*window), expected);
        QVERIFY2(mark, "no mark on the picture");
        QVERIFY2(QLineF(*mark, expected).length() < 2,
                 qPrintable(QString("mark at (%1, %2)").arg(mark->x()).arg(mark->y())));
        // leaving the pane takes the mark and the readout away
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(ui::pb8(*window), &leave);
        QVERIFY(!redMarkNear(screenOf(*window), expected));
        QVERIFY(!ui::probeLabel(*window)->isVisible());
    }

    void readoutTellsTheNumbers_data()
    {
        QTest::addColumn<QPointF>("onSphere");
        QTest::addColumn<QString>("readout");
        QTest::newRow("the centre is 0") << QPointF(240, 240)
                                         << "z = 0     |z| = 0\nw = M(z) = 0\nKugelpunkt σ⁻¹(w) = (0; 0; −1)\n"
                                            "Bildpunkt: Spalte 240, Zeile 180";
        QTest::newRow("the rim is the unit circle") << QPointF(479.99999, 240)
                                                    << "z = 1 + 0i     |z| = 1     arg z = 0°\nw = M(z) = 1 + 0i\n"
                                                       "Kugelpunkt σ⁻¹(w) = (1; 0; 0)\n"
                                                       "Bildpunkt: Spalte 479, Zeile 180";
        // (sphere point (0.6, 0.6, -0.53), Y up: z = (0.6 + 0.6i) / 1.53, above and to the right of 0;
        // read as shown, z = 0,392 + 0,392i, whose |z| is 0,5544 and whose sphere point is
        // (0,5996; 0,5996; −0,5298))
        QTest::newRow("up and to the right")
            << QPointF(240 + 0.6 * 240, 240 - 0.6 * 240)
            << "z = 0,392 + 0,392i     |z| = 0,554     arg z = 45°\nw = M(z) = 0,392 + 0,392i\n"
               "Kugelpunkt σ⁻¹(w) = (0,6; 0,6; −0,53)\nBildpunkt: Spalte 334, Zeile 109";
    }
    void readoutTellsTheNumbers()
    {
        QFETCH(QPointF, onSphere);
        QFETCH(QString, readout);
        hover(ui::pb8(*window), onSphere);
        QVERIFY(ui::probeLabel(*window)->isVisible());
        QTRY_COMPARE(ui::probeLabel(*window)->text(), readout);
    }

    // A pinned point stays marked and follows the sphere: a quarter turn about Y takes the
    // sphere point of z = 1/2, (0.8, 0, -0.6), to (-0.6, 0, -0.8).
    void pinnedPointFollowsAQuarterTurn()
    {
        QVERIFY(!ui::clearPinsButton(*window)->isEnabled());
        click(ui::pb8(*window), QPointF(240 + 0.8 * 240, 240), true);
        QVERIFY(ui::clearPinsButton(*window)->isEnabled());
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(ui::pb8(*window), &leave);
        window->turnSphere(Rotation::aboutAxis({0, 1, 0}, 90));
        // pins are orange diamonds: look for them where the turn put the point
        const QPointF expected = sphereOrigin() + QPointF(240 - 0.6 * 240, 240);
        QVERIFY2(orangeNear(screenOf(*window), expected) > 10, qPrintable(QString::number(orangeNear(screenOf(*window), expected))));

        QTest::mouseClick(ui::clearPinsButton(*window), Qt::LeftButton);
        QVERIFY(!ui::clearPinsButton(*window)->isEnabled());
        QCOMPARE(screenOf(*window).copy(48, 88, 480, 480), ui::pb8(*window)->image());
    }

    // The marks lie where the definitions put the probe's z, whatever the motion: at z on the
    // picture pane ((240 + 240 x, 180 - 180 y)), at R sigma^-1(F (z - t)) on the sphere
    // ((240 (1 + X), 240 (1 - Y))), at w = M(z) in the plane view ((240 + 180 Re w, 180 - 180 Im w)).
    void marksLieWhereTheDefinitionsPutThem_data()
    {
        QTest::addColumn<double>("turnAboutX");
        QTest::addColumn<double>("turnAboutZ");
        QTest::addColumn<double>("zoom");
        QTest::addColumn<int>("h");
        QTest::addColumn<PlanePoint>("z");
        QTest::newRow("lifted by 1.33") << 0.0 << 0.0 << 1.33 << 0 << PlanePoint(0.5, 0.2);
        QTest::newRow("a quarter turn, shifted") << 0.0 << -90.0 << 1.0 << 96 << PlanePoint(-0.3, 0.4);
        QTest::newRow("tilted and lowered") << 35.0 << 20.0 << 0.8 << -40 << PlanePoint(0.2, -0.35);
    }
    void marksLieWhereTheDefinitionsPutThem()
    {
        QFETCH(double, turnAboutX);
        QFETCH(double, turnAboutZ);
        QFETCH(double, zoom);
        QFETCH(int, h);
        QFETCH(PlanePoint, z);
        ui::spinedit1(*window)->setText(QString::number(h));
        const Rotation turn = Rotation::fromAngles(turnAboutX, 0, turnAboutZ);
        window->turnSphere(turn);
        window->zoomSphere(zoom);
        // by the definitions
        const PlanePoint lifted = zoom * (z - PlanePoint(h, 0) / 960.0);
        const double n = 1 + std::norm(lifted);
        const SpherePoint s = turn.apply({2 * lifted.real() / n, 2 * lifted.imag() / n, (std::norm(lifted) - 1) / n});
        const PlanePoint w = PlanePoint(s.x, s.y) / (1 - s.z);
        const QPointF onPane(240 + 240 * z.real(), 180 - 180 * z.imag()), onSphere(240 * (1 + s.x), 240 * (1 - s.y)),
            onPlane(240 + 180 * w.real(), 180 - 180 * w.imag());
        QVERIFY(s.z < -0.1); // (on the near half)

        hover(ui::PBrechts(*window), onPane);
        QVERIFY(std::abs(*window->pointed() - z) < 1e-9);
        std::optional<QPointF> mark = redMarkNear(screenOf(*window), sphereOrigin() + onSphere);
        QVERIFY2(mark && QLineF(*mark, sphereOrigin() + onSphere).length() < 1.5, "the sphere's mark is not at the point");

        ui::showPlane(*window)->click();
        hover(ui::pb8(*window), onSphere);
        QVERIFY(std::abs(*window->pointed() - z) < 1e-9);
        QTRY_VERIFY(ui::probeLabel(*window)->text().contains("w = M(z) = " + MathText::point(w)));
        mark = redMarkNear(screenOf(*window), paneOrigin() + onPlane);
        QVERIFY2(mark && QLineF(*mark, paneOrigin() + onPlane).length() < 1.5, "the plane's mark is not at M(z)");
        hover(ui::PBrechts(*window), onPlane);
        QVERIFY(std::abs(*window->pointed() - z) < 1e-9);
    }

    // Pins are deliberate: a click that only focuses a pane, or ends a drag, pins nothing; a
    // double click pins, on either pane.
    void onlyADoubleClickPins()
    {
        click(ui::pb8(*window), QPointF(300, 200));
        QTest::mousePress(ui::pb8(*window), Qt::LeftButton, {}, QPoint(48 + 200, 48 + 200));
        QMouseEvent move(QEvent::MouseMove, QPointF(48 + 260, 48 + 230),
                         ui::pb8(*window)->mapToGlobal(QPointF(48 + 260, 48 + 230)), Qt::NoButton, Qt::LeftButton, {});
        QApplication::sendEvent(ui::pb8(*window), &move);
        QTest::mouseRelease(ui::pb8(*window), Qt::LeftButton, {}, QPoint(48 + 260, 48 + 230));
        click(ui::PBrechts(*window), QPointF(100, 100));
        QVERIFY(window->view().pins.isEmpty());
        QVERIFY(!ui::clearPinsButton(*window)->isEnabled());
        click(ui::PBrechts(*window), QPointF(120, 90), true);
        QCOMPARE(window->view().pins.size(), 1);
        // the picture pane's point (120, 90): x = (120 - 240) / 240, y = (180 - 90) / 180
        QVERIFY(std::abs(window->view().pins[0] - PlanePoint(-0.5, 0.5)) < 1e-12);
        QVERIFY(orangeNear(screenOf(*window), paneOrigin() + QPointF(120, 90)) > 10);
    }

    // The point under the mouse is read again after every motion that the mouse did not make:
    // the mark stays under the mouse, and the readout and the other marks follow at once.
    void probeFollowsEveryMotion()
    {
        const QPointF at(300, 180);
        hover(ui::pb8(*window), at);
        const PlanePoint before = *window->pointed();
        QWheelEvent up(at + QPointF(48, 48), ui::pb8(*window)->mapToGlobal(at + QPointF(48, 48)), {}, QPoint(0, 120),
                       Qt::NoButton, {}, Qt::NoScrollPhase, false);
        QApplication::sendEvent(ui::pb8(*window), &up);
        const PlanePoint after = *window->pointed();
        QVERIFY(std::abs(after - before) > 0.01);
        QVERIFY(std::abs(after - window->view().maps(480).fromSphere(at)) < 1e-12);
        ui::pb8(*window)->setFocus();
        QTest::keyClick(ui::pb8(*window), Qt::Key_Left);
        QVERIFY(std::abs(*window->pointed() - window->view().maps(480).fromSphere(at)) < 1e-12);
        QVERIFY(redMarkNear(screenOf(*window), sphereOrigin() + at));
        QTRY_VERIFY(ui::probeLabel(*window)->text().startsWith("z = " + MathText::point(*window->pointed())));
    }
};

QTEST_MAIN(TestProbe)
#include "tst_probe.moc"
