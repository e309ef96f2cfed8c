// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/scenes.h"

#include "app/guard.h"
#include "app/scenedialog.h"
#include "app/windowstyle.h"
#include "pictures/atomicwrite.h"
#include "pictures/picturefile.h"
#include "pictures/scenepictures.h"
#include "raster/failure.h"
#include "sphere/view.h"

#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QPushButton>
#include <QSettings>

using namespace WindowStyle;

namespace {

// Keeps a lesson, a list of scenes, in step with the one view that shows a scene of it at a time.
// m_current is the index of that scene, -1 until a lesson is opened or the view is first stored.
// Before another scene is shown or the lesson is saved, storeView() writes the view back into its
// scene. Loading and showing go out through the functions in m_actions, and a loaded lesson comes
// back through opened(). The files used last are kept in the settings.
const QString recentKey = QStringLiteral("scenes/recent");

// The program's settings (~/.config/velunor/velunor.conf): the one thing it keeps from one run to
// the next is the scenes opened last.
QSettings settings()
{
    return QSettings(QStringLiteral("velunor"), QStringLiteral("velunor"));
}

} // namespace

Scenes::Scenes(const View &view, const Guard &guarded, QWidget *strip, QWidget *window, Actions actions)
    : QObject(window)
    , m_view(view)
    , m_actions(std::move(actions))
{
    sceneButton = named(new QPushButton(tr("Szene"), strip), "sceneButton");
    sceneButton->setGeometry(24, 80, 154, 25);
    sceneButton->setToolTip(tr("Den ganzen Zustand der Ansicht als Szene speichern (Strg+Umschalt+S) oder eine Szene "
                               "öffnen (Strg+O); die Szenen der Lektion (Strg+Umschalt+L); eine Animation als Video speichern "
                               "(Strg+Umschalt+A)"));
    sceneButton->setAccessibleDescription(sceneButton->toolTip());
    auto *menu = new QMenu(sceneButton);
    QAction *open = menu->addAction(tr("Szene &öffnen …"));
    open->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
    QAction *save = menu->addAction(tr("Szene &speichern …"));
    save->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S));
    recentMenu = menu->addMenu(tr("&Zuletzt geöffnet"));
    recentMenu->setObjectName(QStringLiteral("recentScenes"));
    QAction *lesson = menu->addAction(tr("&Lektion …"));
    lesson->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_L));
    menu->addSeparator();
    QAction *animation = menu->addAction(tr("&Animation speichern …"));
    animation->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_A));
    sceneButton->setMenu(menu);
    // The shortcuts work in the whole window, the menu closed.
    for (QAction *action : {open, save, lesson, animation}) {
        action->setShortcutContext(Qt::WindowShortcut);
        window->addAction(action);
    }
    // The guard is held by reference in these connections, as the view is in m_view, so both must
    // outlive this object.
    connect(open, &QAction::triggered, this, [this, &guarded] { guarded([this] { openScene(); }); });
    connect(save, &QAction::triggered, this, [this, &guarded] { guarded([this] { saveScene(); }); });
    connect(lesson, &QAction::triggered, this, [this, &guarded] { guarded(m_actions.showLesson); });
    connect(animation, &QAction::triggered, this, [this, &guarded] { guarded(m_actions.animate); });
    // The list is read from the settings each time the submenu opens, so it needs no update when
    // remember() changes it.
    connect(recentMenu, &QMenu::aboutToShow, this, &Scenes::fillRecentMenu);
    connect(recentMenu, &QMenu::triggered, this, [this, &guarded](QAction *action) {
        guarded([this, fileName = action->data().toString()] { m_actions.open(fileName); });
    });
    openDialog = new SceneDialog(SceneDialog::Purpose::Open, window);
    saveDialog = new SceneDialog(SceneDialog::Purpose::Save, window);
}

void Scenes::openScene()
{
    // The lesson is not touched here; it is replaced in opened().
    if (openDialog->execute())
        m_actions.open(openDialog->fileName());
}

Scene Scenes::viewScene(bool embed) const
{
    const ViewState &state = m_view.state();
    // A picture that is neither a sample nor embedded comes from a file, and only then is a file
    // read: for its hash, and with embed for its bytes too.
    const bool fromFile = state.pictureSample.isEmpty() && state.pictureEmbedded.isEmpty();
    const QByteArray embedded = fromFile && embed ? embeddedPictureBytes(state.pictureFile) : QByteArray();
    const QByteArray sha256 = fromFile ? sha256OfFile(state.pictureFile) : QByteArray();
    return sceneOf(state, {}, sha256, embedded);
}

void Scenes::storeView()
{
    // The scene is made before anything is changed, so a Failure from reading the picture file
    // leaves the lesson as it was.
    Scene scene = viewScene(false);
    // The named picture is put back only while the view still shows the fallback sample; once the
    // user has loaded another picture, that one is stored.
    if (m_standsInFor && m_view.state().pictureSample == fallbackSample)
        scene.picture = *m_standsInFor; // (nothing of the scene is lost while "Foto" stands in)
    if (m_current < 0) {
        m_lesson.scenes = {scene};
        m_current = 0;
        return;
    }
    // The view has no title or note, so these and kept are carried over from the scene replaced;
    // otherwise each change of scene would wipe them.
    const Scene &kept = m_lesson.scenes[m_current];
    scene.title = kept.title;
    scene.note = kept.note;
    scene.kept = kept.kept;
    m_lesson.scenes[m_current] = scene;
}

void Scenes::saveScene()
{
    if (!saveDialog->execute())
        return;
    const QString fileName = saveDialog->fileName();
    storeView();
    if (saveDialog->embedPicture()) // (the view's picture, and every scene's, carried)
        m_lesson.scenes[m_current].picture = viewScene(true).picture;
    // Relative paths go into a copy only. The open lesson keeps whole paths, which still hold when
    // it is next saved to another folder.
    Lesson written = m_lesson;
    const QString folder = QFileInfo(fileName).absolutePath();
    // (a scene's picture file that is gone or changed stays named as it was)
    const auto unchanged = [](const ScenePicture &picture) {
        // A file that cannot be read counts as changed, so one lost picture does not stop the
        // whole save.
        try {
            return sha256OfFile(picture.file) == picture.sha256;
        } catch (const Failure &) {
            return false;
        }
    };
    for (Scene &scene : written.scenes) {
        ScenePicture &picture = scene.picture;
        // The hash must match the one stored with the scene, so that a file since replaced by
        // another picture is not embedded in its place.
        if (saveDialog->embedPicture() && picture.sample.isEmpty() && picture.embedded.isEmpty() && unchanged(picture))
            picture.embedded = embeddedPictureBytes(picture.file);
        if (picture.sample.isEmpty())
            picture.file = pathInScene(picture.file, folder);
    }
    // Written first: if this throws, the lesson keeps its former file name and the recent list is
    // unchanged.
    writeFileAtomically(fileName, writtenLesson(written));
    m_lessonFile = fileName;
    remember(fileName);
}

void Scenes::opened(const QString &fileName, Lesson lesson)
{
    // A relative path is taken from the lesson's folder: "bilder/a.png" in /home/x/stunde.velunor
    // becomes /home/x/bilder/a.png. An absolute path stays as it is.
    const QDir folder = QFileInfo(fileName).absoluteDir();
    for (Scene &scene : lesson.scenes) {
        if (scene.picture.sample.isEmpty())
            scene.picture.file = folder.absoluteFilePath(scene.picture.file);
    }
    // The lesson must hold at least one scene, as m_current becomes 0 and is used as an index
    // without a further check.
    m_lesson = std::move(lesson);
    m_standsInFor.reset();
    m_current = 0;
    m_lessonFile = fileName;
    remember(fileName);
    emit lessonChanged();
}

void Scenes::show(bool play)
{
    m_actions.show(m_lesson.scenes[m_current], QFileInfo(m_lessonFile).absolutePath(), play);
    emit lessonChanged();
}

bool Scenes::step(int by)
{
    // With three scenes and the last one shown, step(1) gives 2 + 1 = 3, which is no index, so
    // nothing moves.
    if (m_lesson.scenes.size() < 2 || m_current + by < 0 || m_current + by >= m_lesson.scenes.size())
        return false;
    goTo(m_current + by, true);
    return true;
}

void Scenes::goTo(int index, bool play)
{
    if (index == m_current || index < 0 || index >= m_lesson.scenes.size())
        return;
    storeView();
    m_standsInFor.reset();
    m_current = index;
    show(play);
}

void Scenes::addView()
{
    if (m_current < 0) { // (no lesson yet: the view is its first scene)
        storeView();
        emit lessonChanged();
        return;
    }
    storeView();
    Scene scene = viewScene(false);
    // The number is the new count and not the position: with three scenes and the first one shown,
    // "Szene 4" goes in at index 1.
    scene.title = tr("Szene %1").arg(m_lesson.scenes.size() + 1);
    m_lesson.scenes.insert(m_current + 1, scene);
    ++m_current;
    emit lessonChanged();
}

void Scenes::moveScene(int from, int to)
{
    if (from < 0 || to < 0 || from >= m_lesson.scenes.size() || to >= m_lesson.scenes.size() || from == to)
        return;
    m_lesson.scenes.move(from, to);
    // The index follows the shown scene, so the view need not be drawn again. With scene 2 shown,
    // moving 0 to 3 makes it scene 1, and moving 3 to 1 makes it scene 3.
    if (m_current == from)
        m_current = to;
    else if (from < m_current && to >= m_current)
        --m_current;
    else if (from > m_current && to <= m_current)
        ++m_current;
    emit lessonChanged();
}

void Scenes::renameScene(int index, const QString &title)
{
    // An index out of range is ignored, and a longer title is cut to the limit, as a note is
    // below.
    if (index >= 0 && index < m_lesson.scenes.size())
        m_lesson.scenes[index].title = title.left(maxSceneTextLength);
}

void Scenes::setNote(int index, const QString &note)
{
    if (index >= 0 && index < m_lesson.scenes.size())
        m_lesson.scenes[index].note = note.left(maxSceneTextLength);
}

void Scenes::removeScene(int index)
{
    if (m_lesson.scenes.size() < 2 || index < 0 || index >= m_lesson.scenes.size())
        return;
    m_lesson.scenes.removeAt(index);
    if (index < m_current || m_current == m_lesson.scenes.size()) {
        --m_current;
    } else if (index == m_current) {
        // m_current now points to the scene that followed: with 1 of four removed, the former 2 is
        // at 1. show() emits lessonChanged() itself, hence the return.
        show(false); // (the view shows the scene that took its place)
        return;
    }
    emit lessonChanged();
}

QStringList Scenes::recentFiles() const
{
    return settings().value(recentKey).toStringList();
}

void Scenes::remember(const QString &fileName)
{
    QStringList recent = recentFiles();
    const QString path = QFileInfo(fileName).absoluteFilePath();
    // Removing the path before it is put in front keeps each file in the list once. It is made
    // absolute first, so that two ways of naming a file from different folders match.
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
    // The entry is disabled, so it cannot be triggered and open an empty path.
    if (recent.isEmpty())
        recentMenu->addAction(tr("(keine)"))->setEnabled(false);
}
