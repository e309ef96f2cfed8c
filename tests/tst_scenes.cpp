// SPDX-License-Identifier: GPL-3.0-or-later
// Scenes in the window: a view saved and drawn by velunor-render from the file, pixel for
// pixel; opened again, every control showing it and the same bytes saved; a picture file gone
// asked for, or the sample "Foto" shown and said; a bad file refused with nothing changed.
#include "pictures/picturefile.h"
#include "sphere/scenefile.h"
#include "sphere/viewdrawing.h"
#include "windowtest.h"

#include <QAction>
#include <QMenu>
#include <QMimeData>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>

// Drives the window through its dialogs, shortcuts and drops, and checks that a scene written to
// disk brings the same view back. Typically a test builds a view with setUpAView(), writes it with
// saveScene(), disturbs the window or the files, opens the scene again and compares
// window->view(), the controls or the bytes. The test functions share one temporary folder, which
// holds the settings, the picture from prepare() and the scenes, so what one test leaves on disk
// is there for the next. An answer for a dialog has to be set before the action that opens it.
class TestScenes : public WindowTest
{
    Q_OBJECT

public:
    // setPath() reaches only QSettings objects made after it, so it is called here, before a test
    // function runs; folder is a member and already exists when this body starts.
    TestScenes()
        : WindowTest(true)
    {
        // The scenes opened last are kept in this test's own folder: tests run side by side.
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, folder.path());
    }

private:
    QTemporaryDir folder;
    // Set by prepare(). Two tests remove or rename the file, so the path can outlive what it
    // names.
    QString pictureFile;

    void prepare() override
    {
        // a picture file beside the scenes, as a lecturer keeps a lesson's photos
        pictureFile = writeTestFile(folder, "kreis.jpg", readTestFile(testDataPath("jpeg/testimgari.jpg")));
        window->openDroppedFile(pictureFile);
    }

    // The view moved and marked in every way the window has.
    void setUpAView()
    {
        // The two numbers differ in size and sign, so fields swapped on loading would show. The
        // boxes below are clicked, not set: each click toggles, so a second call in the same test
        // would switch them off again.
        ui::spinedit1(*window)->setText("12");
        ui::spinedit2(*window)->setText("-7");
        window->turnSphere(Rotation::fromAngles(20, -35, 10));
        window->zoomSphere(1.25);
        ui::gridBox(*window)->click();
        ui::labelsBox(*window)->click();
        ui::highContrastBox(*window)->click();
        ui::fixedPointsBox(*window)->click();
        ui::keepAspectBox(*window)->click();
        ui::showPlane(*window)->click();
    }

    QString saveScene(const QString &name, bool embed = false)
    {
        const QString path = folder.filePath(name);
        // The lambda copies path and embed, so it does not depend on this function's locals once
        // the function has returned.
        ui::saveSceneDialog(*window)->setAnswer([=](SceneDialog &dialog) {
            dialog.selectFile(path);
            dialog.embedBox()->setChecked(embed);
            return true;
        });
        shortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S))->trigger();
        return path;
    }

    QAction *shortcut(const QKeySequence &keys)
    {
        const QList<QAction *> actions = window->actions();
        for (QAction *action : actions) {
            if (action->shortcut() == keys)
                return action;
        }
        // qFatal() ends the program, so callers can use the result without a null check.
        qFatal("no action for %s", qPrintable(keys.toString()));
    }

    void drop(const QString &fileName)
    {
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(fileName)});
        // Both events are sent synchronously, so data on the stack outlives them. The drop follows
        // only if the window accepted the enter event.
        QDragEnterEvent enter(QPoint(500, 300), Qt::CopyAction, &data, Qt::LeftButton, {});
        QApplication::sendEvent(window.get(), &enter);
        QVERIFY(enter.isAccepted());
        QDropEvent dropped(QPointF(500, 300), Qt::CopyAction, &data, Qt::LeftButton, {});
        QApplication::sendEvent(window.get(), &dropped);
    }

    QImage rendered(const QString &scene, const QStringList &viewOptions)
    {
        const QString output = folder.filePath("rendered.png");
        QProcess render;
        // The output path goes last, after the options: --scene, the scene, --view plane --size
        // 1024, then rendered.png.
        render.start(QStringLiteral(VELUNOR_RENDER), QStringList {"--scene", scene} + viewOptions + QStringList {output});
        render.waitForFinished(60000);
        if (render.exitCode() != 0)
            qWarning() << render.readAllStandardError();
        // A null image stands for a failed run, which the caller tests before comparing pixels.
        return render.exitCode() == 0 ? QImage(output) : QImage();
    }

private slots:
    void aSavedSceneIsDrawnByTheCommandLineAsTheWindowDrawsIt_data()
    {
        QTest::addColumn<QString>("view");
        QTest::addColumn<int>("size");
        QTest::newRow("sphere 480") << "sphere" << 480;
        QTest::newRow("sphere 1024") << "sphere" << 1024;
        QTest::newRow("plane 480") << "plane" << 480;
        QTest::newRow("plane 1024") << "plane" << 1024;
    }

    void aSavedSceneIsDrawnByTheCommandLineAsTheWindowDrawsIt()
    {
        QFETCH(QString, view);
        QFETCH(int, size);
        setUpAView();
        const QString scene = saveScene("stunde.velunor");
        QVERIFY(errors.isEmpty());
        SphereProjector projector(chosenInstructionSet());
        // Drawn from the window's live view, not from the file, so anything the scene loses on
        // saving shows up as a difference.
        const QImage drawn = drawnView(projector, window->view(), view == "plane" ? Place::PlaneView : Place::Sphere, size);
        const QImage fromFile = rendered(scene, {"--view", view, "--size", QString::number(size)});
        QVERIFY(!fromFile.isNull());
        // Both sides are brought to one pixel format, so that only the pixels decide.
        QCOMPARE(asRgb32(fromFile), asRgb32(drawn));
    }

    void anOpenedSceneShowsEverywhereAndSavesToTheSameBytes()
    {
        // The count of two recent scenes below needs an empty list to start from.
        QSettings("velunor", "velunor").clear(); // (what the tests before opened)
        setUpAView();
        const QString first = saveScene("stunde.velunor");
        const QImage sphereBefore = screenOf(*window);
        // everything changed back
        window->restSphere();
        ui::spinedit1(*window)->setText("0");
        ui::gridBox(*window)->click();
        ui::showPicture(*window)->click();
        ui::openSceneDialog(*window)->setAnswer([&](SceneDialog &dialog) {
            dialog.selectFile(first);
            return true;
        });
        shortcut(QKeySequence(Qt::CTRL | Qt::Key_O))->trigger();
        QVERIFY(errors.isEmpty());
        QCOMPARE(ui::spinedit1(*window)->text(), "12");
        QCOMPARE(ui::spinedit2(*window)->text(), "-7");
        QVERIFY(ui::gridBox(*window)->isChecked() && ui::labelsBox(*window)->isChecked());
        QVERIFY(ui::highContrastBox(*window)->isChecked() && ui::keepAspectBox(*window)->isChecked());
        QVERIFY(ui::fixedPointsBox(*window)->isChecked() && ui::showPlane(*window)->isChecked());
        QCOMPARE(window->view().pictureFile, pictureFile);
        QCOMPARE(screenOf(*window), sphereBefore);
        const QString second = saveScene("nochmal.velunor");
        // The two files have different names, so equal bytes also show that a scene does not
        // contain its own name.
        QCOMPARE(readTestFile(second), readTestFile(first));
        // and both are among the scenes opened last, the latest first
        QMenu *recent = window->findChild<QMenu *>("recentScenes");
        // Qt emits this just before a menu pops up; the menu is never shown here, so it is sent by
        // hand.
        emit recent->aboutToShow();
        // One scene was saved and opened, the other saved: three events but two entries, so a
        // scene used again is not listed twice.
        QCOMPARE(recent->actions().size(), 2);
        QCOMPARE(recent->actions()[0]->data().toString(), QFileInfo(second).absoluteFilePath());
        QCOMPARE(recent->actions()[1]->text(), "stunde.velunor");
    }

    void aSceneFileDroppedOrGivenOpens()
    {
        setUpAView();
        const QString scene = saveScene("stunde.velunor");
        const ViewState saved = window->view();
        window->restSphere();
        drop(scene);
        QVERIFY(errors.isEmpty());
        QCOMPARE(window->view().motion.h, saved.motion.h);
        QCOMPARE(window->view().motion.zoom, saved.motion.zoom);
        QCOMPARE(window->view().motion.rotation.w(), saved.motion.rotation.w());
    }

    void aPictureCarriedInTheSceneNeedsNoFile()
    {
        const QString scene = saveScene("mitbild.velunor", true);
        const QImage picture = window->view().picture;
        QVERIFY(QFile::remove(pictureFile));
        // Another picture is shown first; otherwise the comparison would pass even if opening the
        // scene left the picture alone.
        ui::image1(*window)->setPicture(LoadJpegResource("puz74"));
        window->openScene(scene);
        QVERIFY(errors.isEmpty());
        QCOMPARE(window->view().picture, picture);
        // saved again, it carries the picture still
        const QString again = saveScene("nochmal.velunor");
        // saveScene() leaves the embed box unchecked this time, yet the picture is carried on, as
        // the JPEG file's own bytes and not encoded anew.
        QCOMPARE(readLesson(readTestFile(again)).scenes[0].picture.embedded, readTestFile(testDataPath("jpeg/testimgari.jpg")));
    }

    void aPictureFileGoneIsAskedForElseFotoIsShownAndSaid()
    {
        setUpAView();
        const QString scene = saveScene("stunde.velunor");
        // Both the folder and the name change, so the picture can't be found beside the scene or
        // by its old name.
        const QString moved = folder.filePath("woanders/kreis2.jpg");
        QDir(folder.path()).mkdir("woanders");
        QVERIFY(QFile::rename(pictureFile, moved));
        // found by the user
        QString asked;
        ui::LadenD(*window)->setAnswer([&](OpenPictureDialog &dialog) {
            asked = dialog.windowTitle();
            dialog.selectFile(moved);
            return true;
        });
        window->openScene(scene);
        QVERIFY(asked.contains("kreis.jpg"));
        QVERIFY(errors.isEmpty());
        QCOMPARE(window->view().pictureFile, moved);
        QCOMPARE(window->view().motion.h, 12);
        // not found: the sample "Foto", and the user told
        ui::LadenD(*window)->setAnswer([](OpenPictureDialog &) { return false; });
        // The scene on disk still names kreis.jpg, so the file chosen a moment ago does not help
        // and the question comes again.
        window->openScene(scene);
        QCOMPARE(errors.size(), 1);
        QVERIFY(errors[0].contains("kreis.jpg") && errors[0].contains("Foto"));
        QCOMPARE(window->view().pictureSample, "puz10");
        QCOMPARE(window->view().picture, LoadJpegResource("puz10"));
        QCOMPARE(window->view().motion.h, 12); // the rest of the scene as it was
        QVERIFY(window->view().overlays.testFlag(Overlay::Grid));
        // and saved again, the scene still names its own picture, not the stand-in
        const Lesson again = readLesson(readTestFile(saveScene("wieder.velunor")));
        // Only the file name is stored, without the folder, although the view was showing the
        // sample when it was saved.
        QCOMPARE(again.scenes[0].picture.file, "kreis.jpg");
        QVERIFY(again.scenes[0].picture.sample.isEmpty());
    }

    void aBadSceneChangesNothing()
    {
        setUpAView();
        const ViewState before = window->view();
        // Well-formed JSON with the right format name, so it is the version number that gets it
        // refused.
        const QString bad = writeTestFile(folder, "kaputt.velunor", R"({"format": "velunor-scene", "version": 7, "scenes": []})");
        drop(bad);
        QCOMPARE(errors.size(), 1);
        QVERIFY(errors[0].contains("version 7"));
        QCOMPARE(window->view().motion.h, before.motion.h);
        // The picture is compared as well as the motion, so a scene applied in part would be
        // noticed.
        QCOMPARE(window->view().picture, before.picture);
        QCOMPARE(ui::spinedit1(*window)->text(), "12");
    }
};

QTEST_MAIN(TestScenes)
#include "tst_scenes.moc"
