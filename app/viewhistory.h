// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "sphere/viewstate.h"

#include <QObject>
#include <QTimer>
#include <QUndoStack>

#include <functional>

class MotionPlayer;
class View;

// Undo and redo of the view's changes (Strg+Z, Strg+Umschalt+Z, through Qt's undo stack): the
// motions, the shift fields, the pins, the overlays, the workbench's map, the function and its
// t, and the picture. A burst of changes less than a pause apart (a drag, a held arrow key, a
// played motion, a typed formula) is one step, which holds the states before and after it.
//
// A step's states share their pictures with the view; so that the history never holds more
// than two pictures, a new picture starts it afresh, with the one step back to the picture
// before.
class ViewHistory : public QObject
{
    Q_OBJECT

public:
    // restored is called once a state has been put back (for what shows it beyond the view);
    // what plays stops first.
    ViewHistory(View &view, MotionPlayer &player, QWidget *window, std::function<void()> restored);

    QUndoStack &steps() { return m_steps; }
    // The changes since the last step become one now (before an undo, and for tests).
    void closeStep();
    void undo();
    void redo();

    static constexpr int pauseMilliseconds = 400;

private:
    class Step;
    void changed();
    void restore(const ViewState &state);

    View &m_view;
    MotionPlayer &m_player;
    std::function<void()> m_restored;
    QUndoStack m_steps;
    QTimer m_pause;
    ViewState m_committed; // the state after the last step
    bool m_open = false;   // changes since then
    bool m_restoring = false;
};
