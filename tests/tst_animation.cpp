// SPDX-License-Identifier: GPL-3.0-or-later
// "Animation speichern": what the view has is offered, the video has the frames asked for and
// starts from the view as it is, a whole turn comes round, and a cancel leaves no file.
#include "app/animationdialog.h"
#include "pictures/videofile.h"
#include "sphere/viewdrawing.h"
#include "windowtest.h"

#include <QAction>
#include <QComboBox>
#include <QProgressDialog>
#include <QSpinBox>
#include <QStandardItemModel>
#include <QTemporaryDir>

// Saves animations through the window's own shortcut and checks what comes out. Each test first
// gives the dialog an answer, a callback that fills its fields and returns whether to go on, and
// then calls saveAnimation(), which runs that callback. The written video is decoded and single
// frames are compared with views drawn directly for the same moment, or, after a cancel, the
// folder is searched for leftovers. The tests that decode a video share one temporary folder, so
// their file names differ.
class TestAnimation : public WindowTest
{
    Q_OBJECT

    QTemporaryDir folder;

    AnimationDialog *dialog() const { return controlOf<AnimationDialog>(*window, "animationDialog"); }

    // Finds the action by its shortcut, so the shortcut is tested too. QFAIL leaves only this
    // helper: the test is marked as failed, but its caller runs on.
    void saveAnimation()
    {
        const QList<QAction *> actions = window->actions();
        for (QAction *action : actions)
            if (action->shortcut() == QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_A))
                return action->trigger();
        QFAIL("no Strg+Umschalt+A");
    }

    // Reads the enabled flag of the entry's item in the combo box's model; kind is the row and
    // must exist there.
    bool offered(int kind) const
    {
        return qobject_cast<QStandardItemModel *>(dialog()->kindChoice()->model())->item(kind)->isEnabled();
    }

private slots:
    void whatTheViewHasIsOffered()
    {
        QList<bool> seen;
        // The answer writes to seen by reference and stays set, so the second saveAnimation()
        // below overwrites the first result.
        dialog()->setAnswer([&](AnimationDialog &) {
            seen = {offered(0), offered(1), offered(2), offered(3), offered(4)};
            return false;
        });
        saveAnimation();
        QCOMPARE(seen, (QList<bool> {false, false, false, true, false})); // (at rest, no function, no lesson: a turn)
        window->turnSphere(Rotation::fromAngles(0, 0, 60));
        ui::functionDialog(*window)->formulaField()->setEditText("z + t");
        // The typed formula takes effect with a delay; without this wait the dialog could open
        // before the view has its function.
        QTRY_VERIFY(window->view().function);
        saveAnimation();
        QCOMPARE(seen, (QList<bool> {true, true, true, true, false}));
    }

    void aWholeTurnStartsFromTheViewAndComesRound()
    {
        window->turnSphere(Rotation::fromAngles(30, 0, 0));
        const QString name = folder.filePath("drehung.webm");
        dialog()->setAnswer([&](AnimationDialog &d) {
            d.kindChoice()->setCurrentIndex(3);
            d.axisChoice()->setCurrentIndex(0); // (through the poles)
            d.sizeChoice()->setCurrentIndex(0);
            d.rateField()->setValue(10);
            d.lengthField()->setValue(1);
            d.fileDialog()->selectFile(name);
            return true;
        });
        saveAnimation();
        QVERIFY2(errors.isEmpty(), qPrintable(errors.join('\n')));
        const QList<QImage> frames = decodedVideo(name);
        QCOMPARE(frames.size(), 10);
        SphereProjector projector(chosenInstructionSet());
        ViewState halfWay = window->view();
        // The half-turn is composed with the view's own tilt, not put in its place. With 10 frames
        // for 360°, each step is 36°, so frame 5 stands at 180°.
        halfWay.motion.rotation = Rotation::aboutAxis({0, 0, 1}, 180).after(window->view().motion.rotation);
        const QImage start = drawnView(projector, window->view(), Place::Sphere, 480);
        const QImage half = drawnView(projector, halfWay, Place::Sphere, 480);
        QVERIFY(sameWithin(frames[0], start, 24));
        QVERIFY(sameWithin(frames[5], half, 24));
        // Guards the tolerance: if 24 also let the start pass for frame 5, the two checks above
        // would prove little.
        QVERIFY(!sameWithin(frames[5], start, 24));
    }

    // The flow of w = e^(iπ/3) z once round is M^tau for tau from 0 to 6: ten frames a second for
    // a second, frame 5 at tau = 3, the half-turn; for a time of 1 instead, frame 5 is M^(5/9).
    void theFlowGoesOnceRoundOrForTheTimeGiven()
    {
        window->turnSphere(Rotation::aboutAxis({0, 0, 1}, 60));
        const ViewState start = window->view();
        for (const bool onceRound : {true, false}) {
            const QString name = folder.filePath(onceRound ? "rund.webm" : "zeit.webm");
            dialog()->setAnswer([&](AnimationDialog &d) {
                d.kindChoice()->setCurrentIndex(1);
                if (!(d.periodBox()->isEnabled() && d.periodBox()->isChecked())) // (elliptic: offered, and chosen)
                    return false;
                d.periodBox()->setChecked(onceRound);
                // Set in both passes, so that the box alone decides which length of flow is used.
                d.flowTimeField()->setValue(1);
                d.sizeChoice()->setCurrentIndex(0);
                d.rateField()->setValue(10);
                d.lengthField()->setValue(1);
                d.fileDialog()->selectFile(name);
                return true;
            });
            saveAnimation();
            const QList<QImage> frames = decodedVideo(name);
            QCOMPARE(frames.size(), 10);
            ViewState expected = start;
            expected.flowing = mobiusOf(start.motion);
            // Once round, the end equals the start and is left out: 10 steps of 36°, so frame 5 is
            // at 180°. For a given time the last frame is the end itself: 9 steps, so frame 5 is
            // at 60° · 5/9, about 33.3°.
            expected.motion.rotation = Rotation::aboutAxis({0, 0, 1}, onceRound ? 180 : 60.0 * 5 / 9);
            SphereProjector projector(chosenInstructionSet());
            const QImage wanted = drawnView(projector, expected, Place::Sphere, 480);
            expected.motion.rotation = Rotation::aboutAxis({0, 0, 1}, onceRound ? 60.0 * 5 / 9 : 180); // (the other)
            const QImage other = drawnView(projector, expected, Place::Sphere, 480);
            const double error = meanError(frames[5], wanted);
            // An error of 3 passes only if the other candidate's is above 6, so a blurred frame
            // that resembles both fails.
            QVERIFY2(error < 4 && error < meanError(frames[5], other) / 2, qPrintable(QString::number(error)));
        }
    }

    void aCancelLeavesNoFile()
    {
        // A folder of its own, so that the count at the end, hidden files included, sees nothing
        // from other tests.
        const QTemporaryDir empty;
        const QString name = empty.filePath("lang.mp4");
        dialog()->setAnswer([&](AnimationDialog &d) {
            d.kindChoice()->setCurrentIndex(3);
            d.sizeChoice()->setCurrentIndex(2);
            d.rateField()->setValue(60);
            // 60 frames a second for 20 seconds are 1200 frames, long enough for the cancel to
            // arrive before the end.
            d.lengthField()->setValue(20);
            d.fileDialog()->selectFile(name);
            return true;
        });
        QTimer cancel;
        connect(&cancel, &QTimer::timeout, this, [&] {
            if (auto *progress = window->findChild<QProgressDialog *>("loadProgress"))
                emit progress->canceled(); // (as its button "Abbrechen" does)
        });
        // Started before the save, because the cancel must come from the event loop while the save
        // runs. The timer repeats, so ticks before the progress dialog exists do nothing.
        cancel.start(50);
        saveAnimation();
        QVERIFY(errors.isEmpty());
        QTest::qWait(500); // (the thread stops at its next frame)
        QVERIFY(!QFile::exists(name));
        QCOMPARE(QDir(empty.path()).entryList(QDir::Hidden | QDir::Files).size(), 0);
    }
};

QTEST_MAIN(TestAnimation)
#include "tst_animation.moc"
