// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/panedrawing.h"

#include <QObject>
#include <QPointer>

#include <functional>

class BackgroundDrawing;
class Guard;
class MotionPlayer;
class PaneProbe;
class PresentationView;
class QLabel;
class SphereMotions;
class SphereProjector;
class View;

// The sphere full screen for a class (F11, "Vollbild", --present): it shows what the window
// shows, drawn at the screen's size through the same drawing: the sphere (or the typed function
// on it) and the right pane's picture with their layers and the probe, the map, the strip's
// words, and "Weiter" (also Space and →) while a motion played step by step waits. The sphere
// takes the hand as in the window. Where the screen is smaller than the window, a hint in the
// window says that full screen shows all.
class FullScreen : public QObject
{
    Q_OBJECT

public:
    FullScreen(View &view, SphereProjector &projector, BackgroundDrawing &background, MotionPlayer &player,
               SphereMotions &motions, PaneProbe &probe, const Guard &guarded, QWidget *hintParent);
    // Ends the view with the window.
    ~FullScreen() override;

    // The view, while it is shown.
    PresentationView *view() const { return m_view; }
    // Shows it on the window's screen, or ends it.
    void toggle(const QWidget *window);
    // Its panes drawn anew (what they show changed), and its texts.
    void draw();
    // Its panes painted again (the probe moved), and its texts.
    void refresh();
    // What Bild↓ and Bild↑ do in it before they turn the sphere: go through a lesson's scenes
    // (the step, +1 or -1; true where there was a scene that way).
    void setSceneStep(std::function<bool(int step)> step) { m_sceneStep = std::move(step); }
    // The hint, where the window's frame is larger than its screen.
    void showSmallScreenHint(const QWidget *window);

    QLabel *smallScreenHint;

signals:
    void started();
    void ended();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void followTexts();

    View &m_state;
    SphereProjector &m_projector;
    BackgroundDrawing &m_background;
    MotionPlayer &m_player;
    SphereMotions &m_motions;
    PaneProbe &m_probe;
    const Guard &m_guarded;
    QPointer<PresentationView> m_view;
    PaneDrawing m_sphereDrawing;
    PaneDrawing m_sideDrawing;
    std::function<bool(int step)> m_sceneStep;
};
