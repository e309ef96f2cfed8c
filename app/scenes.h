// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "sphere/scenefile.h"

#include <QObject>

#include <functional>
#include <optional>

class Guard;
class QMenu;
class QPushButton;
class SceneDialog;
class View;

// Scenes kept in files, and the lesson the window has open (see scenefile.h): the button "Szene"
// in the control strip, with "Szene öffnen …" (Strg+O), "Szene speichern …" (Strg+Umschalt+S),
// the scenes opened last, "Lektion …" (Strg+Umschalt+L, the lesson's scenes in order) and
// "Animation speichern …" (Strg+Umschalt+A).
//
// The lesson holds its scenes with their picture files by whole paths; a save names them
// relative to the file where they lie within its folder. The view shows one scene of it: going
// to another keeps what the view shows in the one it leaves. Saving writes the view into its
// scene, with whatever the file held that this program does not know, through the program's
// one writer (see atomicwrite.h). Opening and showing a scene is the window's (it loads the
// picture), through the functions given.
class Scenes : public QObject
{
    Q_OBJECT

public:
    struct Actions
    {
        std::function<void(const QString &fileName)> open; // opens a scene file
        // shows a scene of the lesson (its picture files found from the lesson's folder); with
        // play, its motion played from the view's where the picture stays
        std::function<void(const Scene &scene, const QString &lessonFolder, bool play)> show;
        std::function<void()> showLesson; // "Lektion …"
        std::function<void()> animate;    // "Animation speichern …"
    };
    Scenes(const View &view, const Guard &guarded, QWidget *strip, QWidget *window, Actions actions);

    // Asks for a scene file and opens it.
    void openScene();
    // Asks for a name and saves the lesson there, the view in its scene.
    void saveScene();
    // A lesson read from its file, its picture files' paths made whole; the view shows its
    // first scene.
    void opened(const QString &fileName, Lesson lesson);

    // The lesson's scenes, and the one the view shows (none before a lesson is open or saved).
    const QList<Scene> &scenes() const { return m_lesson.scenes; }
    int current() const { return m_current; }
    // The view goes to another scene (its motion played where the picture stays, with play);
    // false where there is none that way.
    bool step(int by);
    void goTo(int index, bool play = false);
    // The view as a scene after the one it shows, and shown.
    void addView();
    void moveScene(int from, int to);
    void renameScene(int index, const QString &title);
    void setNote(int index, const QString &note);
    // (never the last one)
    void removeScene(int index);

    // The picture of the scene shown stands in for the one it names, which is not there (the
    // sample "Foto"): the scene keeps naming its own while the view shows the stand-in.
    void pictureStandsIn(const ScenePicture &named) { m_standsInFor = named; }

    // The scene files opened or saved last, the latest first.
    QStringList recentFiles() const;

    QPushButton *sceneButton;
    SceneDialog *openDialog;
    SceneDialog *saveDialog;
    QMenu *recentMenu;

    static constexpr int recentCount = 8;

signals:
    // The lesson's scenes, their order, titles or notes, or the one shown changed.
    void lessonChanged();

private:
    // The view as a scene, its picture file by its whole path; with embed, the file's bytes.
    Scene viewScene(bool embed) const;
    // What the view shows, kept in its scene (a lesson of one made where there is none).
    void storeView();
    void show(bool play);
    void remember(const QString &fileName);
    void fillRecentMenu();

    const View &m_view;
    Actions m_actions;
    Lesson m_lesson;
    int m_current = -1;
    QString m_lessonFile;
    std::optional<ScenePicture> m_standsInFor;
};
