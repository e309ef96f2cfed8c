// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/scenes.h"

#include "app/guard.h"
#include "app/scenedialog.h"
#include "app/windowstyle.h"
#include "pictures/atomicwrite.h"
#include "pictures/picturefile.h"
#include "pictures/scenepictures.h"
#include "sphere/view.h"

#include <QFileInfo>
#include <QMenu>
#include <QPushButton>
#include <QSettings>

using namespace WindowStyle;

namespace {

const QString recentKey = QStringLiteral("scenes/recent");

// The program's settings (~/.config/velunor/velunor.conf): the one thing it keeps from one run to
// the next is the scenes opened last.
QSettings settings()
{
    return QSettings(QStringLiteral("velunor"), QStringLiteral("velunor"));
}

} // namespace

Scenes::Scenes(const View &view, const Guard &guarded, QWidget *strip, QWidget *window, Opener opener,
               std::function<void()> animate)
    : QObject(window)
    , m_view(view)
    , m_open(std::move(opener))
{
    sceneButton = named(new QPushButton(tr("Szene"), strip), "sceneButton");
    sceneButton->setGeometry(24, 80, 154, 25);
    sceneButton->setToolTip(tr("Den ganzen Zustand der Ansicht als Szene speichern (Strg+Umschalt+S) oder eine Szene "
                               "öffnen (Strg+O); eine Animation als Video speichern (Strg+Umschalt+A)"));
    sceneButton->setAccessibleDescription(sceneButton->toolTip());
    auto *menu = new QMenu(sceneButton);
    QAction *open = menu->addAction(tr("Szene &öffnen …"));
    open->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
    QAction *save = menu->addAction(tr("Szene &speichern …"));
    save->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S));
    recentMenu = menu->addMenu(tr("&Zuletzt geöffnet"));
    recentMenu->setObjectName(QStringLiteral("recentScenes"));
    menu->addSeparator();
    QAction *animation = menu->addAction(tr("&Animation speichern …"));
    animation->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_A));
    sceneButton->setMenu(menu);
    // The shortcuts work in the whole window, the menu closed.
    for (QAction *action : {open, save, animation}) {
        action->setShortcutContext(Qt::WindowShortcut);
        window->addAction(action);
    }
    connect(open, &QAction::triggered, this, [this, &guarded] { guarded([this] { openScene(); }); });
    connect(save, &QAction::triggered, this, [this, &guarded] { guarded([this] { saveScene(); }); });
    connect(animation, &QAction::triggered, this, [&guarded, animate = std::move(animate)] { guarded(animate); });
    connect(recentMenu, &QMenu::aboutToShow, this, &Scenes::fillRecentMenu);
    connect(recentMenu, &QMenu::triggered, this, [this, &guarded](QAction *action) {
        guarded([this, fileName = action->data().toString()] { m_open(fileName); });
    });
    openDialog = new SceneDialog(SceneDialog::Purpose::Open, window);
    saveDialog = new SceneDialog(SceneDialog::Purpose::Save, window);
}

void Scenes::openScene()
{
    if (openDialog->execute())
        m_open(openDialog->fileName());
}

void Scenes::saveScene()
{
    if (!saveDialog->execute())
        return;
    const QString fileName = saveDialog->fileName();
    const ViewState &state = m_view.state();
    const bool fromFile = state.pictureSample.isEmpty() && state.pictureEmbedded.isEmpty();
    const QByteArray embedded = fromFile && saveDialog->embedPicture() ? embeddedPictureBytes(state.pictureFile) : QByteArray();
    const QByteArray sha256 = fromFile ? sha256OfFile(state.pictureFile) : QByteArray();
    Scene scene = sceneOf(state, QFileInfo(fileName).absolutePath(), sha256, embedded);
    Lesson lesson = m_lesson;
    if (m_sceneIndex < lesson.scenes.size()) {
        const Scene &kept = lesson.scenes[m_sceneIndex];
        scene.title = kept.title;
        scene.note = kept.note;
        scene.kept = kept.kept;
        lesson.scenes[m_sceneIndex] = scene;
    } else {
        lesson.scenes = {scene};
        m_sceneIndex = 0;
    }
    writeFileAtomically(fileName, writtenLesson(lesson));
    m_lesson = lesson;
    remember(fileName);
}

void Scenes::opened(const QString &fileName, const Lesson &lesson, int sceneIndex)
{
    m_lesson = lesson;
    m_sceneIndex = sceneIndex;
    remember(fileName);
}

QStringList Scenes::recentFiles() const
{
    return settings().value(recentKey).toStringList();
}

void Scenes::remember(const QString &fileName)
{
    QStringList recent = recentFiles();
    const QString path = QFileInfo(fileName).absoluteFilePath();
    recent.removeAll(path);
    recent.prepend(path);
    settings().setValue(recentKey, recent.mid(0, recentCount));
}

void Scenes::fillRecentMenu()
{
    recentMenu->clear();
    const QStringList recent = recentFiles();
    for (const QString &path : recent) {
        QAction *action = recentMenu->addAction(QFileInfo(path).fileName());
        action->setData(path);
        action->setToolTip(path);
    }
    if (recent.isEmpty())
        recentMenu->addAction(tr("(keine)"))->setEnabled(false);
}
