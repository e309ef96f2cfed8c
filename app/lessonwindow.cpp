// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/lessonwindow.h"

#include "app/guard.h"
#include "app/scenes.h"

#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>

// Shows the lesson that Scenes holds and passes the user's changes on to it. The controls call
// m_scenes; when it emits lessonChanged, follow() builds the list, the note and the buttons'
// states anew. m_following tells the widgets' signals caused by that rebuilding from the user's
// own. The connections keep guarded by reference, so it must outlive this window.
LessonWindow::LessonWindow(Scenes &scenes, const Guard &guarded, QWidget *parent)
    : QDialog(parent)
    , list(new QListWidget(this))
    , note(new QPlainTextEdit(this))
    , addButton(new QPushButton(tr("Ansicht &hinzufügen"), this))
    , upButton(new QPushButton(tr("Nach &oben"), this))
    , downButton(new QPushButton(tr("Nach &unten"), this))
    , removeButton(new QPushButton(tr("&Löschen"), this))
    , m_scenes(scenes)
{
    setObjectName(QStringLiteral("lessonWindow"));
    setWindowTitle(tr("Lektion"));
    list->setObjectName(QStringLiteral("scenes"));
    list->setAccessibleName(tr("Szenen der Lektion"));
    list->setEditTriggers(QAbstractItemView::EditKeyPressed | QAbstractItemView::DoubleClicked);
    note->setObjectName(QStringLiteral("note"));
    note->setAccessibleName(tr("Notiz zur Szene"));
    note->setMaximumHeight(90);
    addButton->setToolTip(tr("Die Ansicht, wie sie ist, als neue Szene nach der gezeigten aufnehmen"));
    auto *noteLabel = new QLabel(tr("&Notiz:"), this);
    noteLabel->setBuddy(note);
    auto *layout = new QGridLayout(this);
    layout->addWidget(list, 0, 0, 5, 1);
    layout->addWidget(addButton, 0, 1);
    layout->addWidget(upButton, 1, 1);
    layout->addWidget(downButton, 2, 1);
    layout->addWidget(removeButton, 3, 1);
    layout->addWidget(noteLabel, 5, 0, 1, 2);
    layout->addWidget(note, 6, 0, 1, 2);
    layout->setRowStretch(4, 1); // (what room there is goes to the list)
    resize(460, 380);

    connect(&scenes, &Scenes::lessonChanged, this, &LessonWindow::follow);
    connect(list, &QListWidget::currentRowChanged, this, [this, &guarded](int row) {
        if (!m_following)
            guarded([this, row] { m_scenes.goTo(row); });
    });
    connect(list, &QListWidget::itemChanged, this, [this](QListWidgetItem *item) {
        if (!m_following)
            m_scenes.renameScene(list->row(item), item->text());
    });
    connect(note, &QPlainTextEdit::textChanged, this, [this] {
        if (!m_following)
            m_scenes.setNote(m_scenes.current(), note->toPlainText());
    });
    connect(addButton, &QPushButton::clicked, this, [this, &guarded] { guarded([this] { m_scenes.addView(); }); });
    connect(upButton, &QPushButton::clicked, this, [this] { m_scenes.moveScene(m_scenes.current(), m_scenes.current() - 1); });
    connect(downButton, &QPushButton::clicked, this, [this] { m_scenes.moveScene(m_scenes.current(), m_scenes.current() + 1); });
    connect(removeButton, &QPushButton::clicked, this, [this, &guarded] { guarded([this] { m_scenes.removeScene(m_scenes.current()); }); });
    follow();
}

void LessonWindow::follow()
{
    // Filling the widgets emits the signals connected in the constructor: setCurrentRow(2) would
    // otherwise call goTo(2), setFlags() a rename, and setPlainText() a setNote().
    m_following = true;
    list->clear();
    const QList<Scene> &scenes = m_scenes.scenes();
    for (int k = 0; k < scenes.size(); ++k) {
        // An untitled scene gets a number counted from 1 (k = 0 shows "Szene 1"); it is shown, not
        // written into the scene.
        auto *item = new QListWidgetItem(scenes[k].title.isEmpty() ? tr("Szene %1").arg(k + 1) : scenes[k].title, list);
        item->setFlags(item->flags() | Qt::ItemIsEditable);
    }
    list->setCurrentRow(m_scenes.current());
    const int current = m_scenes.current();
    // With no current scene (−1) the note is emptied and disabled, so that nothing is typed for a
    // scene that is not there.
    note->setPlainText(current >= 0 ? scenes[current].note : QString());
    note->setEnabled(current >= 0);
    // These limits keep moveScene's target within the list: of three scenes, the first cannot go
    // to −1, nor the last (2 + 1 < 3 is false) to 3.
    upButton->setEnabled(current > 0);
    downButton->setEnabled(current >= 0 && current + 1 < scenes.size());
    removeButton->setEnabled(scenes.size() > 1);
    m_following = false;
}
