// SPDX-License-Identifier: GPL-3.0-or-later
// Undo and redo: every kind of change of the view taken back and done again, a burst of changes
// (a held key, a played motion) one step, and the picture with it.
#include "app/viewhistory.h"
#include "sphere/scenefile.h"
#include "windowtest.h"

#include <QComboBox>

namespace {

// What the view shows, as a scene writes it, with its picture: two states that give the same
// are the same.
QByteArray fingerprint(const ViewState &state)
{
    Lesson lesson;
    lesson.scenes << sceneOf(state, "/", {}, {});
    // The cache key stands for the picture's data, not for how it looks: copies sharing the data
    // have one key, while an equal picture built anew has another. So undo and redo must bring
    // back the very picture, not a redrawn one.
    return writtenLesson(lesson) + QByteArray::number(state.picture.cacheKey());
}

} // namespace

class TestHistory : public WindowTest
{
    Q_OBJECT

    QKeySequence undoKeys {Qt::CTRL | Qt::Key_Z};
    QKeySequence redoKeys {Qt::CTRL | Qt::SHIFT | Qt::Key_Z};
    // The player's time, which stands still until a test adds to it. It is not set back between
    // tests, so it only grows.
    qint64 now = 0;

    void prepare() override
    {
        WindowTest::prepare();
        window->player().setClock([this] { return now; });
        // Closed first, then cleared: the steps counted later are to be the test's own, not those
        // of setting up the window.
        window->history().closeStep();
        window->history().steps().clear();
    }

    void press(const QKeySequence &keys)
    {
        // Away from any text field, which would take Ctrl+Z for its own undo.
        window->setFocus();
        QTest::keySequence(window.get(), keys);
    }

private slots:
    void everyChangeIsUndoneAndRedone_data()
    {
        // The rows are built before the test function runs, so each change is given the test
        // object and looks up its window only when called.
        QTest::addColumn<std::function<void(TestHistory &)>>("change");
        using Change = std::function<void(TestHistory &)>;
        // Wrapped in Change because QTest wants the column's exact type; a bare lambda has a type
        // of its own.
        QTest::newRow("a turn") << Change([](TestHistory &t) { t.window->turnSphere(Rotation::fromAngles(0, 30, 0)); });
        QTest::newRow("a lift") << Change([](TestHistory &t) { t.window->zoomSphere(2); });
        QTest::newRow("a shift field") << Change([](TestHistory &t) { ui::spinedit1(*t.window)->setText("42"); });
        QTest::newRow("an overlay") << Change([](TestHistory &t) { ui::polarBox(*t.window)->click(); });
        QTest::newRow("the right pane") << Change([](TestHistory &t) { ui::showPlane(*t.window)->click(); });
        QTest::newRow("a pin") << Change([](TestHistory &t) {
            // Four keys, yet the test asks for a single step.
            PaintArea *pane = ui::PBrechts(*t.window);
            pane->setFocus();
            QTest::keyClick(pane, Qt::Key_P);
            QTest::keyClick(pane, Qt::Key_Right, Qt::ShiftModifier);
            QTest::keyClick(pane, Qt::Key_Return);
            QTest::keyClick(pane, Qt::Key_P);
        });
        QTest::newRow("the function") << Change([](TestHistory &t) {
            ui::functionDialog(*t.window)->formulaField()->setEditText("z^2");
            QTRY_VERIFY(t.window->view().function);
        });
        QTest::newRow("a map played") << Change([](TestHistory &t) {
            // The answer has to be in place before the click below, since it fills in the dialog
            // instead of a user.
            ui::mobiusDialog(*t.window)->setAnswer([](MobiusDialog &dialog) {
                dialog.choose(MobiusDialog::Way::Coefficients);
                for (int k = 0; k < 4; ++k)
                    dialog.coefficientField(k)->setText(QStringList {"1", "−1", "1", "1"}[k]);
                return true;
            });
            ui::mobiusButton(*t.window)->click();
            for (int k = 0; k < 4; ++k) { // (each frame of it a change, all one step)
                // Time moves by whole steps of the player, whatever the machine's speed; the real
                // wait only lets the event loop run.
                t.now += MotionPlayer::stepMilliseconds;
                QTest::qWait(30);
            }
            QTRY_VERIFY(!t.window->player().playing());
        });
        QTest::newRow("the sphere reset") << Change([](TestHistory &t) {
            // Resetting a sphere at rest would change nothing to undo. With this turn made first,
            // undoing the reset must bring the 10 degrees back.
            t.window->turnSphere(Rotation::fromAngles(10, 0, 0));
            t.window->history().closeStep();
            t.window->history().steps().clear(); // (the reset alone is the step)
            ui::restButton(*t.window)->click();
        });
        QTest::newRow("a new picture") << Change([](TestHistory &t) {
            ui::Liste(*t.window)->selectSample("puz10");
            t.window->ListeClick();
            QTRY_VERIFY(t.window->view().pictureSample == "puz10");
        });
    }

    void everyChangeIsUndoneAndRedone()
    {
        QFETCH(std::function<void(TestHistory &)>, change);
        change(*this);
        // Ends the burst at once, without waiting for the pause that aHeldKeyIsOneStep sits
        // through.
        window->history().closeStep();
        const QByteArray after = fingerprint(window->view());
        QCOMPARE(window->history().steps().count(), 1);
        // The earlier state is read after a direct undo(); the keys then have to go forward to the
        // later state and back to this one.
        const QByteArray before = [&] {
            window->history().undo();
            return fingerprint(window->view());
        }();
        // Without this, a change that did nothing would pass all the comparisons below.
        QVERIFY(before != after);
        press(redoKeys);
        QCOMPARE(fingerprint(window->view()), after);
        press(undoKeys);
        QCOMPARE(fingerprint(window->view()), before);
        // and what shows it follows: the shift fields, the boxes, the function's field
        QCOMPARE(ui::spinedit1(*window)->value(), window->view().motion.h);
        QCOMPARE(ui::polarBox(*window)->isChecked(), window->view().overlays.testFlag(Overlay::Polar));
        QCOMPARE(ui::functionDialog(*window)->formulaField()->currentText(),
                 window->view().function ? window->view().function->text : QString("z"));
    }

    void aHeldKeyIsOneStep()
    {
        const SphereMotion before = window->view().motion;
        SpherePane *sphere = ui::pb8(*window);
        sphere->setFocus();
        for (int k = 0; k < 20; ++k) // (auto-repeat, a few tens of milliseconds apart)
            QTest::keyClick(sphere, Qt::Key_Left, Qt::NoModifier, 20);
        // Makes sure the keys did turn the sphere, or the undo below would prove nothing.
        QVERIFY(!window->view().motion.rotation.isIdentity());
        // No closeStep() here: the step has to end by itself once the pause is over, with 100 ms
        // to spare.
        QTest::qWait(ViewHistory::pauseMilliseconds + 100); // (the key let go)
        QCOMPARE(window->history().steps().count(), 1);
        window->history().undo();
        QVERIFY(window->view().motion.rotation.isIdentity() && window->view().motion.zoom == before.zoom);
    }

    void theHistoryHoldsAtMostTwoPictures()
    {
        // A step without a new picture, older than the last one: it has to be dropped too for the
        // count to come out as 1.
        window->turnSphere(Rotation::fromAngles(0, 0, 40));
        for (const char *sample : {"puz10", "puz62", "puz7"}) {
            ui::Liste(*window)->selectSample(sample);
            window->ListeClick();
            window->history().closeStep();
        }
        // What is left is the step from puz62 to puz7, so one undo gives puz62 and puz10 is out of
        // reach.
        QCOMPARE(window->history().steps().count(), 1);
        window->history().undo();
        QCOMPARE(window->view().pictureSample, "puz62");
        QVERIFY(!window->history().steps().canUndo());
    }
};

// Widgets, key events and timed waits need an application object and its event loop, so the
// appless main will not do.
QTEST_MAIN(TestHistory)
#include "tst_history.moc"
