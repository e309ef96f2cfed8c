// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/viewhistory.h"

#include "app/motionplayer.h"
#include "sphere/view.h"

#include <QAction>
#include <QKeySequence>
#include <QWidget>

// Bundles the view's change signals into undo steps: a signal restarts a timer, and when it runs
// out closeStep pushes the committed state and the current one as a pair. Undo and redo hand one
// of the pair to restore, which writes it into the view while m_restoring keeps the resulting
// signals from opening a new step. m_committed links the steps, so both pushing and restoring must
// update it.
class ViewHistory::Step : public QUndoCommand
{
public:
    Step(ViewHistory &history, ViewState before, ViewState after)
        : m_history(history)
        , m_before(std::move(before))
        , m_after(std::move(after))
    {
    }

    void undo() override { m_history.restore(m_before); }
    void redo() override
    {
        // QUndoStack::push calls redo at once, when the view already shows the after state, so the
        // first call only sets m_done.
        if (!std::exchange(m_done, true))
            return; // (pushed once it has happened)
        m_history.restore(m_after);
    }

private:
    ViewHistory &m_history;
    ViewState m_before;
    ViewState m_after;
    bool m_done = false;
};

ViewHistory::ViewHistory(View &view, MotionPlayer &player, QWidget *window, std::function<void()> restored)
    : QObject(window)
    , m_view(view)
    , m_player(player)
    , m_restored(std::move(restored))
    , m_committed(view.state())
{
    m_pause.setSingleShot(true);
    m_pause.setInterval(pauseMilliseconds);
    connect(&m_pause, &QTimer::timeout, this, &ViewHistory::closeStep);
    connect(&view, &View::changed, this, &ViewHistory::changed);
    auto *undoAction = new QAction(this);
    undoAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
    auto *redoAction = new QAction(this);
    redoAction->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z));
    for (QAction *action : {undoAction, redoAction}) {
        action->setShortcutContext(Qt::WindowShortcut);
        window->addAction(action);
    }
    connect(undoAction, &QAction::triggered, this, &ViewHistory::undo);
    connect(redoAction, &QAction::triggered, this, &ViewHistory::redo);
}

void ViewHistory::changed()
{
    if (m_restoring)
        return;
    m_open = true;
    m_pause.start();
}

void ViewHistory::closeStep()
{
    m_pause.stop();
    if (!m_open)
        return;
    m_open = false;
    const ViewState &now = m_view.state();
    const bool newPicture = now.picture.cacheKey() != m_committed.picture.cacheKey();
    if (m_committed.picture.isNull()) { // (the first picture: nothing to go back to)
        m_committed = now;
        return;
    }
    // Clearing has to come before the push, or the step across the change of picture would go too.
    if (newPicture)
        m_steps.clear();
    m_steps.push(new Step(*this, std::exchange(m_committed, now), now));
}

void ViewHistory::undo()
{
    closeStep();
    m_steps.undo();
}

void ViewHistory::redo()
{
    // If a burst was open, closing it pushes a step, which discards the undone ones, and the redo
    // below then does nothing.
    closeStep();
    m_steps.redo();
}

void ViewHistory::restore(const ViewState &state)
{
    m_restoring = true;
    m_player.stop(); // (which may change the view: before it is put back)
    m_view.setState(state);
    m_restored();
    m_restoring = false;
    m_committed = state;
}
