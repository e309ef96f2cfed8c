// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/errorbox.h"
#include "app/mathtext.h"
#include "pictures/embeddedpictures.h"
#include "sphere/mobiustype.h"
#include "app/presentationview.h"
#include "raster/failure.h"
#include "windowtest.h"

#include <QComboBox>
#include <QEventLoop>
#include <QLineEdit>

#include <cmath>

// The Möbius workbench in the window, as a lecturer uses it: a map typed or set by three points
// is played as its motion and ends exactly at it; its type, fixed points and flow show; faults
// are named at their fields; Shift and a drag slide the sphere. And a typed f(z) in the picture's
// place.
namespace {

bool sameMotion(const SphereMotion &m, const SphereMotion &n)
{
    return m.zoom == n.zoom && m.ownSlide == n.ownSlide && m.h == n.h && m.v == n.v && m.rotation.w() == n.rotation.w()
        && m.rotation.x() == n.rotation.x() && m.rotation.y() == n.rotation.y() && m.rotation.z() == n.rotation.z();
}

const QColor violet(190, 90, 255);
const QColor flowColour(80, 230, 255);

// The pixel a pane shows at a position of its picture.
QColor shownAt(PaintArea *pane, QPointF at)
{
    return pane->grab().toImage().pixelColor((at + pane->imagePosition()).toPoint());
}

int pixelsOf(const QImage &image, const QColor &colour)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            count += image.pixelColor(x, y) == colour;
    return count;
}

} // namespace

class TestWorkbench : public WindowTest
{
    Q_OBJECT

public:
    TestWorkbench()
        : WindowTest(false)
    {}

private:
    // The next map the dialog gives: typed into its fields as a user would.
    void answer(const QStringList &texts, bool threePoints, bool stepwise = false)
    {
        ui::mobiusDialog(*window)->setAnswer([=](MobiusDialog &dialog) {
            dialog.choose(threePoints ? MobiusDialog::Way::ThreePoints : MobiusDialog::Way::Coefficients);
            for (int k = 0; k < texts.size(); ++k) {
                QLineEdit *field = threePoints ? (k < 3 ? dialog.pointField(k) : dialog.imageField(k - 3)) : dialog.coefficientField(k);
                field->setText(texts[k]);
            }
            dialog.stepwiseBox()->setChecked(stepwise);
            return true;
        });
    }

    SphereMotion motion() const { return window->view().motion; }

    // The players' clock, stepped by the tests: a played motion takes no real time.
    qint64 now = 0;
    void prepare() override
    {
        WindowTest::prepare();
        window->player().setClock([this] { return now; });
    }

private slots:
    // A typed map plays as its motion, in the three steps, and ends exactly at the map's; under
    // it its type and the motion's parts; the window had its own size until then.
    void aTypedMapPlaysToItsMotion()
    {
        QCOMPARE(window->size(), QSize(1066, 730));
        QVERIFY(ui::workbenchStrip(*window)->isHidden());
        answer({"1", "−1", "1", "1"}, false);
        ui::mobiusButton(*window)->click();
        const SphereMotion target = motionOf(*mobiusOf(1, -1, 1, 1));
        QVERIFY(!sameMotion(motion(), target)); // it plays, it does not jump
        now += MotionPlayer::stepMilliseconds;
        QTest::qWait(50);
        QVERIFY(window->player().playing() && !sameMotion(motion(), target));
        now += 2 * MotionPlayer::stepMilliseconds;
        QTRY_VERIFY(sameMotion(motion(), target));
        QVERIFY(!ui::stopButton(*window)->isEnabled());
        QTRY_COMPARE(ui::typeLabel(*window)->text(), "elliptisch, Fixpunkte −i und i, Multiplikator i");
        QTRY_COMPARE(ui::motionLabel(*window)->text(), "Drehung um 90° um die Achse durch −i und i");
        QVERIFY(!ui::workbenchStrip(*window)->isHidden());
        QCOMPARE(window->size(), QSize(1066, 794));
        QTRY_COMPARE(ui::mapLabel(*window)->text(), "w = (z − 1)/(z + 1)");
    }

    // Three points set the map; its fixed points are marked where the map puts them, in the
    // sphere and in the plane after the motion, once asked for.
    void threePointsAndTheFixedPointsMarked()
    {
        answer({"0", "1", "∞", "0,3", "2,3", "inf"}, true);
        ui::mobiusButton(*window)->click();
        now += 3 * MotionPlayer::stepMilliseconds;
        QTRY_VERIFY(sameMotion(motion(), motionOf(ui::mobiusDialog(*window)->map())));
        const Mobius map = mobiusOf(motion()), expected = *mobiusOf(2, 0.3, 0, 1);
        for (const PlanePoint z : {PlanePoint(0.2, -0.7), PlanePoint(-3, 1)})
            QVERIFY(std::abs(map(z) - expected(z)) < 1e-12);
        QTRY_COMPARE(ui::typeLabel(*window)->text(), "hyperbolisch, Fixpunkte −0,3 und ∞, Multiplikator 2");
        // 2z + 0,3 = 2(z + 0,15): slid by 0,15, then lifted
        QTRY_COMPARE(ui::motionLabel(*window)->text(), "Verschiebung um 0,15, Hebung um Faktor 2");
        const ViewMaps sphere = window->view().maps(sphereImageSize);
        const ViewMaps plane = window->view().maps(sphereImageSize, {480, 360});
        const QPointF onSphere = *sphere.onSphere(-0.3), onPlane = *plane.onPlaneView(-0.3);
        QVERIFY(onPlane.x() > 100 && onPlane.x() < 380);
        ui::showPlane(*window)->click();
        QVERIFY(shownAt(ui::pb8(*window), onSphere) != violet);
        QVERIFY(shownAt(ui::PBrechts(*window), onPlane) != violet);
        ui::fixedPointsBox(*window)->click();
        QCOMPARE(shownAt(ui::pb8(*window), onSphere), violet);
        QCOMPARE(shownAt(ui::PBrechts(*window), onPlane), violet);
    }

    // Step by step: each "Weiter" plays one part, the slide, then the lift, then the turn.
    void stepByStep()
    {
        answer({"2i", "1", "0", "1"}, false, true);
        ui::mobiusButton(*window)->click();
        const SphereMotion target = motionOf(*mobiusOf(PlanePoint(0, 2), 1, 0, 1));
        QVERIFY(motion().isUnmoved()); // waits for the first step
        QVERIFY(ui::nextStepButton(*window)->isEnabled());
        ui::nextStepButton(*window)->click();
        now += MotionPlayer::stepMilliseconds;
        QTRY_VERIFY(ui::nextStepButton(*window)->isEnabled());
        QVERIFY(std::abs(motion().slide() - target.slide()) < 1e-12);
        QCOMPARE(motion().zoom, 1.0);
        QVERIFY(motion().rotation.isIdentity());
        ui::nextStepButton(*window)->click();
        now += MotionPlayer::stepMilliseconds;
        QTRY_VERIFY(ui::nextStepButton(*window)->isEnabled());
        QVERIFY(std::abs(motion().zoom - target.zoom) < 1e-12);
        QVERIFY(motion().rotation.isIdentity());
        ui::nextStepButton(*window)->click();
        now += MotionPlayer::stepMilliseconds;
        QTRY_VERIFY(sameMotion(motion(), target));
        QVERIFY(!ui::nextStepButton(*window)->isEnabled());
        // "Anhalten" stops a motion where it is.
        answer({"1", "5", "0", "1"}, false);
        ui::mobiusButton(*window)->click();
        const SphereMotion started = motion();
        now += 300;
        QTRY_VERIFY(!sameMotion(motion(), started));
        ui::stopButton(*window)->click();
        const SphereMotion stopped = motion();
        now += 100;
        QTest::qWait(50);
        QVERIFY(sameMotion(motion(), stopped));
        QVERIFY(!sameMotion(stopped, motionOf(*mobiusOf(1, 5, 0, 1))));
    }

    // Full screen goes on with a motion played step by step: Space, → and "Weiter" there.
    void stepByStepInFullScreen()
    {
        answer({"2i", "1", "0", "1"}, false, true);
        ui::mobiusButton(*window)->click();
        const SphereMotion target = motionOf(*mobiusOf(PlanePoint(0, 2), 1, 0, 1));
        window->togglePresentation();
        PresentationView *view = window->presentation();
        QVERIFY(view);
        QTRY_VERIFY(view->sphere->hasFocus());
        QVERIFY(view->nextStepButton->isVisible() && view->nextStepButton->isEnabled());
        QTRY_VERIFY(view->words->text().contains("Verschiebung") || view->words->text().contains("keine Bewegung"));
        QTest::keyClick(view->sphere, Qt::Key_Space);
        now += MotionPlayer::stepMilliseconds;
        QTRY_VERIFY(view->nextStepButton->isEnabled());
        QVERIFY(std::abs(motion().slide() - target.slide()) < 1e-12);
        QTest::keyClick(view->sphere, Qt::Key_Right); // (not a turn: the next step)
        now += MotionPlayer::stepMilliseconds;
        QTRY_VERIFY(view->nextStepButton->isEnabled());
        QVERIFY(std::abs(motion().zoom - target.zoom) < 1e-12);
        view->nextStepButton->click();
        now += MotionPlayer::stepMilliseconds;
        QTRY_VERIFY(sameMotion(motion(), target));
        QVERIFY(!view->nextStepButton->isEnabled());
    }

    void faultsAreNamedAtTheirFields_data()
    {
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<bool>("threePoints");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("fault");
        QTest::newRow("not a number") << QStringList {"1", "zwei", "0", "1"} << false << "b"
                                      << "Unbekannter Name ‚zwei‘ an Stelle 1";
        QTest::newRow("ad − bc = 0") << QStringList {"1", "2", "2", "4"} << false << "d" << "ad − bc = 0: keine Möbius-Abbildung";
        QTest::newRow("∞ as a coefficient") << QStringList {"∞", "0", "0", "1"} << false << "a"
                                            << "∞ ist hier nicht erlaubt: ein Koeffizient ist eine Zahl";
        QTest::newRow("z2") << QStringList {"z2", "0", "0", "1"} << false << "a" << "„z2“ an Stelle 1: Meinten Sie z^2 oder 2z?";
        QTest::newRow("z in a coefficient") << QStringList {"2z", "0", "0", "1"} << false << "a" << "keine Zahl: enthält z oder t";
        QTest::newRow("two points equal") << QStringList {"0", "1", "0", "1", "2", "3"} << true << "z₃"
                                          << "gleich z₁: die Punkte müssen verschieden sein";
        QTest::newRow("two images infinite") << QStringList {"0", "1", "2", "inf", "1", "∞"} << true << "w₃"
                                             << "gleich w₁: die Bilder müssen verschieden sein";
        QTest::newRow("an image not a number") << QStringList {"0", "1", "2", "1", "x", "3"} << true << "w₂"
                                               << "Unbekannter Name ‚x‘ an Stelle 1";
    }
    void faultsAreNamedAtTheirFields()
    {
        QFETCH(QStringList, texts);
        QFETCH(bool, threePoints);
        QFETCH(QString, field);
        QFETCH(QString, fault);
        answer(texts, threePoints);
        ui::mobiusButton(*window)->click();
        MobiusDialog *dialog = ui::mobiusDialog(*window);
        QCOMPARE(dialog->faultAt(dialog->findChild<QLineEdit *>(field)), fault);
        QVERIFY(motion().isUnmoved());
        QVERIFY(ui::workbenchStrip(*window)->isHidden());
    }

    // Shift and a drag slide the sphere: the point under the mouse stays under it; the reset
    // clears the slide too. A motion made by hand is classified.
    void shiftAndADragSlideTheSphere()
    {
        SpherePane *pane = ui::pb8(*window);
        const QPoint centre = pane->sphereBounds().center();
        const ViewMaps before = window->view().maps(sphereImageSize);
        const PlanePoint grabbed = before.fromSphere(QPointF(centre - pane->sphereBounds().topLeft()));
        QTest::mousePress(pane, Qt::LeftButton, Qt::ShiftModifier, centre);
        for (int step = 1; step <= 4; ++step) {
            QMouseEvent move(QEvent::MouseMove, QPointF(centre + QPoint(10 * step, 6 * step)), pane->mapToGlobal(QPointF(centre + QPoint(10 * step, 6 * step))),
                             Qt::NoButton, Qt::LeftButton, Qt::ShiftModifier);
            QApplication::sendEvent(pane, &move);
        }
        QTest::mouseRelease(pane, Qt::LeftButton, Qt::ShiftModifier, centre + QPoint(40, 24));
        QVERIFY(motion().ownSlide != PlanePoint(0));
        QVERIFY(motion().rotation.isIdentity() && motion().zoom == 1);
        const ViewMaps after = window->view().maps(sphereImageSize);
        QVERIFY(std::abs(after.fromSphere(QPointF(centre + QPoint(40, 24) - pane->sphereBounds().topLeft())) - grabbed) < 1e-9);
        QTRY_VERIFY(ui::typeLabel(*window)->text().startsWith("parabolisch, Fixpunkt ∞"));
        ui::restButton(*window)->click();
        QVERIFY(motion().isUnmoved());
    }

    // A typed function shows in the plane after the motion once the typing pauses, drawn in the
    // background; a formula with a fault is named at the field and the views keep the last valid
    // one; "z" pulled back is the picture.
    void aTypedFunctionShowsAndAFaultKeepsTheLast()
    {
        ui::showPlane(*window)->click();
        const QImage plain = ui::PBrechts(*window)->image();
        ui::functionButton(*window)->click();
        FunctionDialog *dialog = ui::functionDialog(*window);
        QVERIFY(dialog->isVisible());
        dialog->formulaField()->setEditText("2z");
        QTRY_VERIFY(window->view().function && window->view().function->text == "2z");
        QTRY_VERIFY(!window->drawing());
        // f(z) = 2z: the picture at half its size, light grey beyond (|Re z|, |Im z| > 1/2)
        const QImage half = ui::PBrechts(*window)->image();
        QCOMPARE(half.pixel(10, 10), 0xFFE6E6E6u);
        QVERIFY(half.pixel(240, 180) != 0xFFE6E6E6u);
        QVERIFY(half != plain);
        // The probe reads z and f(z): at rest the plane's position (300, 120) is z = (60 + 60i)/180.
        const QPointF at(300, 120);
        const QPointF inWidget = at + QPointF(ui::PBrechts(*window)->imagePosition());
        QMouseEvent move(QEvent::MouseMove, inWidget, ui::PBrechts(*window)->mapToGlobal(inWidget), Qt::NoButton,
                         Qt::NoButton, {});
        QApplication::sendEvent(ui::PBrechts(*window), &move);
        QVERIFY(window->pointed());
        const PlanePoint z = *window->pointed();
        QVERIFY(std::abs(z - PlanePoint(60, 60) / 180.0) < 1e-9);
        // (read at z as shown, 0,333 + 0,333i, which the formula 2z takes to 0,666 + 0,666i)
        QTRY_VERIFY2(ui::probeLabel(*window)->text().contains("f(z) = 0,666 + 0,666i"),
                 qPrintable(ui::probeLabel(*window)->text()));
        dialog->formulaField()->setEditText("sinn(z)");
        QTRY_COMPARE(dialog->faultLabel()->text(), "Unbekannter Name ‚sinn‘ an Stelle 1");
        QCOMPARE(window->view().function->text, "2z");
        QCOMPARE(ui::PBrechts(*window)->image(), half);
        dialog->formulaField()->setEditText("z");
        QTRY_VERIFY(dialog->faultLabel()->text().isEmpty());
        QTRY_COMPARE(ui::PBrechts(*window)->image(), plain);
        dialog->modeChoice()->setCurrentIndex(1);
        QCOMPARE(int(window->view().function->mode), int(FunctionMode::Phase));
        QTRY_VERIFY(!window->drawing());
        QVERIFY(ui::PBrechts(*window)->image() != plain);
    }

    // A formula that takes seconds to draw never freezes the window: it is drawn in the
    // background, typing it draws no prefix, and a newer formula overtakes it at once. A latency
    // probe on the event loop measures how long the window goes without answering.
    void aHeavyFormulaNeverFreezesTheWindow()
    {
#if defined(__SANITIZE_ADDRESS__)
        constexpr qint64 goal = 300; // the sanitizers' checks slow the program's own code down
#else
        constexpr qint64 goal = 100;
#endif
        ui::showPlane(*window)->click();
        ui::functionButton(*window)->click();
        FunctionDialog *dialog = ui::functionDialog(*window);
        QStringList terms;
        for (int k = 0; k < 110; ++k)
            terms << "sin(z)^z";
        const QString heavy = terms.join("+"); // (989 characters, seconds to draw)
        // 105 of its terms, then the last five typed at 40 ms a key, then a second of drawing
        const QString typed = heavy.right(5 * QString("+sin(z)^z").size());
        dialog->formulaField()->setEditText(heavy.chopped(typed.size()));
        QTRY_VERIFY(window->drawing());
        // (the keys come from a timer in the window's own event loop: QTest's waits sleep)
        const qint64 longest = longestBusyStretch([&] {
            QEventLoop loop;
            QTimer keys;
            qsizetype next = 0;
            QObject::connect(&keys, &QTimer::timeout, &loop, [&] {
                if (next == typed.size()) {
                    keys.stop();
                    QTimer::singleShot(1000, &loop, &QEventLoop::quit);
                    return;
                }
                QTest::keyClick(dialog->formulaField()->lineEdit(), typed[next++].toLatin1());
            });
            keys.start(40);
            loop.exec();
        });
        qInfo("the interface thread was busy for %lld ms at a time at most", longest);
        QVERIFY2(longest < goal, qPrintable(QString("%1 ms at a time").arg(longest)));
        QTRY_COMPARE(window->view().function->text, heavy);
        // A light formula overtakes the heavy one at once (long before it could be done).
        QElapsedTimer clock;
        clock.start();
        dialog->formulaField()->setEditText("z^2");
        QTRY_VERIFY_WITH_TIMEOUT(!window->drawing(), 5000);
        QVERIFY2(clock.elapsed() < 2000, qPrintable(QString("%1 ms").arg(clock.elapsed())));
        QCOMPARE(window->view().function->text, "z^2");
    }

    // A failure while a motion or t plays opens one error box, and stops what plays.
    void aFailureWhilePlayingStopsIt()
    {
        const auto failing = [this] {
            return connect(&window->viewModel(), &View::changed, this,
                           [] { throw Failure(QStringLiteral("No memory left for the view")); });
        };
        answer({"1", "−1", "1", "1"}, false);
        ui::mobiusButton(*window)->click();
        QVERIFY(window->player().playing());
        QMetaObject::Connection failure = failing();
        now += 100;
        QTRY_VERIFY(!window->player().playing());
        disconnect(failure);
        now += 5000;
        QTest::qWait(100);
        QCOMPARE(errors, QStringList {"No memory left for the view."});
        errors.clear();

        ui::functionButton(*window)->click();
        FunctionDialog *dialog = ui::functionDialog(*window);
        dialog->formulaField()->setEditText("z + t");
        QTRY_VERIFY(window->view().function && window->view().function->text == "z + t");
        dialog->repeatBox()->setChecked(true);
        dialog->playButton()->click();
        QVERIFY(dialog->playing());
        QCOMPARE(dialog->playButton()->text(), "A&nhalten");
        failure = failing();
        QTRY_VERIFY(!dialog->playing());
        disconnect(failure);
        QTest::qWait(100);
        QCOMPARE(errors, QStringList {"No memory left for the view."});
        errors.clear();
        QCOMPARE(dialog->playButton()->text(), "t &abspielen");
    }

    // "Fluss zeigen" plays M^tau back and forth with its flow lines; unchecked, the sphere is
    // back at the map.
    void theFlowPlaysWithItsLines()
    {
        window->turnSphere(Rotation::fromAngles(0, 0, 60)); // w = e^(i 60°) z, by hand
        QTRY_COMPARE(ui::typeLabel(*window)->text(), "elliptisch, Fixpunkte 0 und ∞, Multiplikator 0,5 + 0,866i");
        const SphereMotion map = motion();
        QCOMPARE(pixelsOf(ui::pb8(*window)->grab().toImage(), flowColour), 0);
        ui::flowBox(*window)->click();
        QVERIFY(window->view().flowing);
        now += MotionPlayer::flowMilliseconds / 2;
        QTRY_VERIFY(!sameMotion(motion(), map) && motion().rotation.angle() > 1);
        QVERIFY(motion().rotation.angle() < 60 + 1e-9);
        QVERIFY(pixelsOf(ui::pb8(*window)->grab().toImage(), flowColour) > 500);
        ui::flowBox(*window)->click();
        QVERIFY(!window->view().flowing);
        QVERIFY(std::abs(motion().rotation.angle() - 60) < 1e-9);
    }
};

QTEST_MAIN(TestWorkbench)
#include "tst_workbench.moc"
