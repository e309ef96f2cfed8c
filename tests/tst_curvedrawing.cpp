// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/announcer.h"
#include "app/curvedrawing.h"
#include "app/functiondialog.h"
#include "app/mobiusdialog.h"
#include "app/motionplayer.h"
#include "sphere/mobius.h"
#include "windowtest.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>

// Points taken with the mouse on the panes: curves drawn, each tool taking its points where the
// view shows them, a handle dragging its curve, what makes no curve refused whole; and the
// workbench's three points and their images clicked.
class TestCurveDrawing : public WindowTest
{
    Q_OBJECT

public:
    TestCurveDrawing()
        : WindowTest(true)
    {}

private:
    QMenu *menu() const { return controlOf<QMenu>(*window, "curvesMenu"); }
    QAction *action(const QString &startingWith) const
    {
        for (QAction *action : menu()->actions())
            if (action->text().startsWith(startingWith))
                return action;
        qFatal("no menu entry %s", qPrintable(startingWith));
    }
    void choose(const QString &tool) { action(tool)->trigger(); }

    // The picture pane's position of z at rest (480 x 360, the picture stretched over it).
    static QPointF onPicture(PlanePoint z) { return {240 + 240 * z.real(), 180 - 180 * z.imag()}; }

    void send(PaintArea *pane, QEvent::Type type, QPointF inPicture, Qt::MouseButtons held)
    {
        const QPointF at = inPicture + QPointF(pane->imagePosition());
        QMouseEvent event(type, at, pane->mapToGlobal(at), type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                          held, {});
        QApplication::sendEvent(pane, &event);
    }
    void click(PaintArea *pane, QPointF at, bool twice = false)
    {
        send(pane, QEvent::MouseButtonPress, at, Qt::LeftButton);
        send(pane, QEvent::MouseButtonRelease, at, Qt::NoButton);
        if (twice) {
            send(pane, QEvent::MouseButtonDblClick, at, Qt::LeftButton);
            send(pane, QEvent::MouseButtonRelease, at, Qt::NoButton);
        }
    }
    void drag(PaintArea *pane, const QList<QPointF> &way)
    {
        send(pane, QEvent::MouseButtonPress, way.first(), Qt::LeftButton);
        for (const QPointF at : way.mid(1))
            send(pane, QEvent::MouseMove, at, Qt::LeftButton);
        send(pane, QEvent::MouseButtonRelease, way.last(), Qt::NoButton);
    }
    const QList<DrawnCurve> &curves() const { return window->view().curves; }

    static bool near(PlanePoint a, PlanePoint b) { return std::abs(a - b) < 0.01; }

private slots:
    void eachToolTakesItsPoints()
    {
        PaintArea *pane = ui::PBrechts(*window);
        choose("Strecke");
        click(pane, onPicture({-0.5, 0}));
        QVERIFY(curves().isEmpty()); // (one point of two)
        click(pane, onPicture({0.5, 0.5}));
        QCOMPARE(curves().size(), 1);
        QCOMPARE(curves()[0].kind, DrawnCurve::Kind::Segment);
        QVERIFY(near(curves()[0].points[0], {-0.5, 0}) && near(curves()[0].points[1], {0.5, 0.5}));

        choose("Kreis (");
        click(pane, onPicture({0, 0}));
        click(pane, onPicture({0, 0.5}));
        QCOMPARE(curves().size(), 2);
        QVERIFY(curves()[1].kind == DrawnCurve::Kind::Circle && near(curves()[1].points[0], 0)
                && std::abs(curves()[1].radius - 0.5) < 0.01 && !curves()[1].filled);

        choose("Vieleckiges Gebiet");
        for (const PlanePoint corner : {PlanePoint(-0.8, -0.8), PlanePoint(0.8, -0.8), PlanePoint(0.8, 0.8)})
            click(pane, onPicture(corner));
        click(pane, onPicture({-0.8, 0.8}), true); // the last corner, twice: ended
        QCOMPARE(curves().size(), 3);
        QVERIFY(curves()[2].kind == DrawnCurve::Kind::Polygon && curves()[2].points.size() == 4 && curves()[2].filled);

        // on the sphere at rest, the centre shows 0; a freehand loop ended near its start closes
        choose("Freihand");
        SpherePane *sphere = ui::pb8(*window);
        QList<QPointF> loop;
        for (int k = 0; k <= 40; ++k)
            loop << QPointF(240, 240) + 60 * QPointF(std::cos(k * 0.157), std::sin(k * 0.157));
        loop << QPointF(301, 241);
        drag(sphere, loop);
        QCOMPARE(curves().size(), 4);
        QVERIFY(curves()[3].kind == DrawnCurve::Kind::Freehand && curves()[3].isClosed() && curves()[3].filled);
        QVERIFY(curves()[3].contains(0));
        QVERIFY(window->view().motion.rotation.isIdentity()); // (drawing does not turn the sphere)
    }

    void aHandleDragsItsCurveAndDeleteRemovesIt()
    {
        PaintArea *pane = ui::PBrechts(*window);
        choose("Kreis (");
        click(pane, onPicture({0.2, 0}));
        click(pane, onPicture({0.2, 0.4}));
        QCOMPARE(curves().size(), 1);
        // the edge's handle, at angle 0 (0.6), dragged to 0.8: the radius follows
        drag(pane, {onPicture({0.6, 0}), onPicture({0.7, 0}), onPicture({0.8, 0})});
        QCOMPARE(curves().size(), 1);
        QVERIFY(std::abs(curves()[0].radius - 0.6) < 0.01 && near(curves()[0].points[0], {0.2, 0}));
        // the centre, dragged: the circle moves
        drag(pane, {onPicture({0.2, 0}), onPicture({-0.2, 0.1})});
        QVERIFY(near(curves()[0].points[0], {-0.2, 0.1}));
        QTest::qWait(500); // (a change after a pause is a step of its own)
        QTest::keyClick(window.get(), Qt::Key_Delete);
        QVERIFY(curves().isEmpty());
        // and undone, the circle is back where it was dragged to
        QTest::keyClick(window.get(), Qt::Key_Z, Qt::ControlModifier);
        QTRY_COMPARE(curves().size(), 1);
        QVERIFY(near(curves()[0].points[0], {-0.2, 0.1}));
        QTest::keyClick(window.get(), Qt::Key_Escape);
        QVERIFY(!window->findChild<CurveDrawing *>()->tool());
        QVERIFY(!pane->drawing());
    }

    void whatMakesNoCurveIsRefusedWhole()
    {
        PaintArea *pane = ui::PBrechts(*window);
        choose("Kreis durch drei");
        for (const PlanePoint z : {PlanePoint(0, 0), PlanePoint(0.25, 0.25), PlanePoint(0.5, 0.5)})
            click(pane, onPicture(z));
        QVERIFY(curves().isEmpty());
        QCOMPARE(errors, QStringList {"Diese Punkte bestimmen keinen Kreis: sie fallen zusammen oder liegen auf einer Geraden."});
        errors.clear();
        choose("Vieleck (");
        click(pane, onPicture({0, 0}));
        click(pane, onPicture({0.5, 0}), true);
        QVERIFY(curves().isEmpty());
        QCOMPARE(errors.size(), 1);
        QVERIFY(errors[0].startsWith("Zu wenige Punkte"));
        // and the next curve starts afresh
        errors.clear();
        choose("Strecke");
        click(pane, onPicture({0, 0}));
        click(pane, onPicture({0.5, 0}));
        QCOMPARE(curves().size(), 1);
    }

    void underAFunctionThePictureTakesNoPointsButTheSphereDoes()
    {
        ui::functionDialog(*window)->formulaField()->setEditText("z^2");
        QTRY_VERIFY(window->view().showsFunction());
        choose("Strecke");
        click(ui::PBrechts(*window), onPicture({0, 0}));
        click(ui::PBrechts(*window), onPicture({0.5, 0}));
        QVERIFY(curves().isEmpty());
        click(ui::pb8(*window), {240, 240});
        click(ui::pb8(*window), {300, 240});
        QCOMPARE(curves().size(), 1);
        QVERIFY(near(curves()[0].points[0], 0));
        // a closed curve about the double zero of z²: said with its winding number
        choose("Kreis (");
        click(ui::pb8(*window), {180, 240});
        click(ui::pb8(*window), {300, 240});
        QTRY_VERIFY(window->findChild<Announcer *>()->spoken().endsWith("γ2 gezeichnet: Kreis. γ₂: Umlaufzahl 2"));
    }

    void theWorkbenchsPointsAreClickedOnThePanes()
    {
        MobiusDialog *dialog = ui::mobiusDialog(*window);
        QStringList fields;
        dialog->setAnswer([&](MobiusDialog &shown) {
            shown.choosePointsButton()->click();
            dialog->setAnswer([&](MobiusDialog &again) { // (shown again, the six points in its fields)
                for (int k = 0; k < 3; ++k)
                    fields << again.pointField(k)->text() << again.imageField(k)->text();
                return true;
            });
            return false;
        });
        ui::mobiusButton(*window)->click();
        // z: 0 and 0,5 on the picture, 0,5i on the sphere at rest; then w on the plane, 180 px a unit
        PaintArea *right = ui::PBrechts(*window);
        click(right, onPicture(0));
        click(right, onPicture(0.5));
        click(ui::pb8(*window), {240, 240 * (1 - 0.8)}); // σ⁻¹(0,5i) = (0, 0,8, −0,6), seen from below
        QCOMPARE(window->view().rightPane, Place::PlaneView);
        for (const PlanePoint w : {PlanePoint(0), PlanePoint(1), PlanePoint(0, 0.5)})
            click(right, {240 + 180 * w.real(), 180 - 180 * w.imag()});
        QTRY_COMPARE(fields, (QStringList {"0", "0", "0,5", "1", "0,5i", "0,5i"}));
        window->player().setClock([] { return qint64(1) << 40; }); // (the motion played to its end)
        QTRY_VERIFY(!window->player().playing());
        const Mobius map = mobiusOf(window->view().motion);
        QVERIFY(std::abs(map(0)) < 1e-9 && std::abs(map(0.5) - 1.0) < 1e-9 && std::abs(map({0, 0.5}) - PlanePoint(0, 0.5)) < 1e-9);
    }
};

QTEST_MAIN(TestCurveDrawing)
#include "tst_curvedrawing.moc"
