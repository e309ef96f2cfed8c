// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>

class Guard;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class Scenes;

// The window "Lektion": the lesson's scenes in order, the one the view shows selected; a scene
// chosen is shown; "Ansicht hinzufügen" adds the view as a scene after it; its title is edited
// in the list (F2 or a double click), its short note under it; "Nach oben", "Nach unten" and
// "Löschen" order and remove. In full screen, Bild↓ and Bild↑ go through the scenes.
class LessonWindow : public QDialog
{
    Q_OBJECT

public:
    LessonWindow(Scenes &scenes, const Guard &guarded, QWidget *parent);

    QListWidget *list;
    QPlainTextEdit *note;
    QPushButton *addButton;
    QPushButton *upButton;
    QPushButton *downButton;
    QPushButton *removeButton;

private:
    // The list as the lesson has it.
    void follow();

    Scenes &m_scenes;
    bool m_following = false;
};
