// SPDX-License-Identifier: GPL-3.0-or-later
// A lesson of three scenes made in the window, saved, opened again, stepped through in full
// screen with Bild↓ and Bild↑, and drawn by velunor-render scene by scene as the window drew it.
#include "app/lessonwindow.h"
#include "app/presentationview.h"
#include "sphere/scenefile.h"
#include "sphere/viewdrawing.h"
#include "windowtest.h"

#include <QAction>
#include <QComboBox>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProcess>
#include <QSettings>

class TestLesson : public WindowTest
{
    Q_OBJECT

public:
    // The scenes opened last are kept in this test's own folder: tests run side by side.
    TestLesson() { QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, folder.path()); }

private:
    QTemporaryDir folder;
    qint64 now = 0;

    void prepare() override
    {
        ui::Liste(*window)->selectSample("puz74");
        window->ListeClick();
        window->player().setClock([this] { return now; });
    }

    LessonWindow *lesson() const { return controlOf<LessonWindow>(*window, "lessonWindow"); }

    void trigger(const QKeySequence &keys)
    {
        const QList<QAction *> actions = window->actions();
        for (QAction *action : actions)
            if (action->shortcut() == keys)
                return action->trigger();
        QFAIL(qPrintable("no action for " + keys.toString()));
    }

    // The view, three scenes: turned; shifted with the grid; a phase portrait.
    void makeThreeScenes(QList<ViewState> &shown)
    {
        trigger(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_L));
        window->turnSphere(Rotation::fromAngles(0, 0, 45));
        shown = {window->view()};
        lesson()->addButton->click(); // (the first scene: the view)
        QCOMPARE(lesson()->list->count(), 1);
        lesson()->addButton->click();
        ui::spinedit1(*window)->setText("30");
        ui::gridBox(*window)->click();
        shown << window->view();
        lesson()->addButton->click();
        ui::functionDialog(*window)->formulaField()->setEditText("z^2 - 1");
        QTest::qWait(300); // (the formula taken once typing pauses)
        ui::functionDialog(*window)->modeChoice()->setCurrentIndex(1);
        shown << window->view();
    }

    QString save(const QString &name)
    {
        const QString path = folder.filePath(name);
        ui::saveSceneDialog(*window)->setAnswer([=](SceneDialog &dialog) {
            dialog.selectFile(path);
            return true;
        });
        trigger(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S));
        return path;
    }

private slots:
    void aLessonMadeSavedPresentedAndRendered()
    {
        QList<ViewState> shown;
        makeThreeScenes(shown);
        QVERIFY(shown[2].function && shown[2].function->mode == FunctionMode::Phase);
        QCOMPARE(lesson()->list->count(), 3);
        QCOMPARE(lesson()->list->currentRow(), 2);
        lesson()->list->item(0)->setText("Drehung");
        lesson()->list->setCurrentRow(0); // (the view goes to the first scene)
        QCOMPARE(window->view().motion.h, 0);
        QVERIFY(!window->view().function);
        lesson()->note->setPlainText("Eine Drehung um 45°");
        const QString file = save("stunde.velunor");
        QVERIFY2(errors.isEmpty(), qPrintable(errors.join('\n')));
        const Lesson written = readLesson(readTestFile(file));
        QCOMPARE(written.scenes.size(), 3);
        QCOMPARE(written.scenes[0].title, "Drehung");
        QCOMPARE(written.scenes[0].note, "Eine Drehung um 45°");
        QCOMPARE(written.scenes[1].title, "Szene 2");

        // opened again, and presented: Bild↓ goes on, Bild↑ back
        window->restSphere();
        window->openScene(file);
        window->togglePresentation();
        QVERIFY(window->presentation());
        QWidget *sphere = window->presentation()->sphere;
        QTest::keyClick(sphere, Qt::Key_PageDown);
        now += 10 * MotionPlayer::stepMilliseconds; // (the motion between them played)
        QTRY_VERIFY(!window->player().playing());
        QCOMPARE(window->view().motion.h, 30);
        QVERIFY(window->view().overlays.testFlag(Overlay::Grid));
        QTest::keyClick(sphere, Qt::Key_PageDown);
        QTRY_VERIFY(window->view().function && window->view().function->mode == FunctionMode::Phase);
        QTest::keyClick(sphere, Qt::Key_PageDown); // (the last: the sphere turns instead)
        QTest::keyClick(sphere, Qt::Key_PageUp);
        now += 10 * MotionPlayer::stepMilliseconds;
        QTRY_VERIFY(!window->player().playing());
        QVERIFY(!window->view().function);
        window->togglePresentation();

        // each scene drawn by velunor-render as the window drew it
        SphereProjector projector(chosenInstructionSet());
        for (int k = 0; k < 3; ++k) {
            const QString output = folder.filePath(QString("scene-%1.png").arg(k + 1));
            QProcess render;
            render.start(QStringLiteral(VELUNOR_RENDER), {"--scene", file, "--scene-number", QString::number(k + 1), output});
            QVERIFY(render.waitForFinished(60000));
            QCOMPARE(render.exitCode(), 0);
            QCOMPARE(asRgb32(QImage(output)), asRgb32(drawnView(projector, shown[k], Place::Sphere, 480)));
        }
        QVERIFY2(errors.isEmpty(), qPrintable(errors.join('\n')));
    }

    void scenesAreOrderedAndDeleted()
    {
        QList<ViewState> shown;
        makeThreeScenes(shown);
        lesson()->list->item(0)->setText("Eins");
        lesson()->list->setCurrentRow(0);
        lesson()->downButton->click(); // the first goes second, and stays shown
        QCOMPARE(lesson()->list->item(1)->text(), "Eins");
        QCOMPARE(lesson()->list->currentRow(), 1);
        lesson()->removeButton->click(); // the one shown goes; the view shows the one in its place
        QCOMPARE(lesson()->list->count(), 2);
        QVERIFY(window->view().function);
        lesson()->removeButton->click();
        QCOMPARE(lesson()->list->count(), 1);
        QVERIFY(!lesson()->removeButton->isEnabled()); // (never the last one)
    }
};

QTEST_MAIN(TestLesson)
#include "tst_lesson.moc"
