// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/panel.h"
#include "app/readout.h"
#include "sphere/viewstate.h"

class Guard;
class MobiusDialog;
class MotionPlayer;
class QCheckBox;
class QPushButton;
class View;

// The Möbius workbench: "Möbius-Abbildung …" in the control strip, whose dialog takes a map and
// plays its motion from where the sphere is; and the strip under the panes (workbenchStrip),
// shown once the sphere has moved: the map's type with its fixed points and multiplier, the
// motion's parts, "Fixpunkte zeigen", "Fluss zeigen", and "Weiter" and "Anhalten" for what
// plays. Where a typed function is shown, the strip's first line names it, and the motion's
// words stand on the second only once the sphere has moved. On a low screen the strip folds
// over the panes' titles instead (see foldOverTheTitles).
class MotionStrip : public Panel
{
    Q_OBJECT

public:
    // The strip docked at the bottom of stripParent, the button in the control strip.
    MotionStrip(View &view, MotionPlayer &player, const Guard &guarded, QWidget *stripParent, QWidget *buttonParent);

    // Shows the dialog, and plays the map confirmed there.
    void openMobiusDialog();

    // The strip's two lines for a state: the map's type and the motion's parts, or, where a
    // typed function is shown, its caption and then the motion; the motion's words only once
    // the sphere has moved.
    static QStringList linesOf(const ViewState &state);

    static constexpr int stripHeight = 64;
    // Folded over the panes' titles, on a screen too low for the window to grow by the strip (a
    // projector's 1024 x 768): as high as the titles and a row of checkboxes, its words and
    // controls in two rows side by side, the words hiddenLeft further right, where a window
    // wider than the screen has its left edge beyond it.
    static constexpr int foldedHeight = 42;
    void foldOverTheTitles(int hiddenLeft);

    QPushButton *mobiusButton;
    MobiusDialog *mobiusDialog;
    Readout *typeLabel;
    Readout *motionLabel;
    QCheckBox *fixedPointsBox;
    QCheckBox *flowBox;
    QPushButton *nextStepButton;
    QPushButton *stopButton;

signals:
    // The strip opened (the window grows by it).
    void opened();
    // The workbench was left to click its points on the panes.
    void pointsChoiceAsked();

private:
    // The words and the buttons as the view and the player have them.
    void follow();
    void followPlayer();

    View &m_view;
    MotionPlayer &m_player;
};
