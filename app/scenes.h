// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "sphere/scenefile.h"

#include <QObject>

#include <functional>

class Guard;
class QMenu;
class QPushButton;
class SceneDialog;
class View;

// Scenes kept in files: the button "Szene" in the control strip, with "Szene öffnen …"
// (Strg+O), "Szene speichern …" (Strg+Umschalt+S), the scenes opened last and "Animation
// speichern …", and the lesson
// the window has open (see scenefile.h). Saving writes the view's state into the lesson's
// scene, with whatever the file held that this program does not know, through the program's
// one writer (see atomicwrite.h). Opening is the window's (it loads the picture), through the
// function given.
class Scenes : public QObject
{
    Q_OBJECT

public:
    using Opener = std::function<void(const QString &fileName)>;
    // (animate saves an animation of the view: "Animation speichern …", Strg+Umschalt+A, in the
    // same menu)
    Scenes(const View &view, const Guard &guarded, QWidget *strip, QWidget *window, Opener open,
           std::function<void()> animate);

    // Asks for a scene file and opens it.
    void openScene();
    // Asks for a name and saves the view's state as a scene there.
    void saveScene();
    // The lesson of the file now open, and which of its scenes the view shows: what a save
    // keeps. (Told by the window once a scene is open.)
    void opened(const QString &fileName, const Lesson &lesson, int sceneIndex);
    // The scene files opened or saved last, the latest first.
    QStringList recentFiles() const;

    QPushButton *sceneButton;
    SceneDialog *openDialog;
    SceneDialog *saveDialog;
    QMenu *recentMenu;

    static constexpr int recentCount = 8;

private:
    void remember(const QString &fileName);
    void fillRecentMenu();

    const View &m_view;
    Opener m_open;
    Lesson m_lesson;
    int m_sceneIndex = 0;
};
