// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "sphere/mobiustype.h"
#include "sphere/motionplay.h"
#include "sphere/view.h"

#include <QObject>
#include <QTimer>

#include <functional>

// Plays motions on a view, frame by frame, as a lecturer shows them:
// - a map's motion, from where the sphere is, in three steps of a second each (the slide, the
//   lift, the turn; see motionplay.h), all at once or one step at each next();
// - a map's flow M^tau, tau from 0 to 1 and back, again and again, its flow lines drawn.
// Either can be stopped; a motion played ends exactly at the map's.
class Guard;

class MotionPlayer : public QObject
{
    Q_OBJECT

public:
    // Each frame is played through guarded: a failure stops what plays, and is shown once.
    MotionPlayer(View &view, const Guard &guarded, QObject *parent = nullptr);

    // The clock the frames are timed by, in milliseconds (by default the steady clock's): tests
    // step one of their own, so that a played motion takes no real time.
    using Clock = std::function<qint64()>;
    void setClock(Clock clock) { m_now = std::move(clock); }

    static constexpr int stepMilliseconds = 1000;
    static constexpr int flowMilliseconds = 2500; // one way

    void play(const SphereMotion &to, bool stepwise);
    // The next step of a motion played step by step.
    void next();
    // Shows the flow of the view's map, from its motion.
    void flow();
    // Stops what plays: a motion where it is, a flow back at its map.
    void stop();

    bool playing() const { return m_timer.isActive() || waitsForNext(); }
    bool waitsForNext() const { return m_stepwise && !m_timer.isActive() && m_progress > -1 && m_progress < ::playSteps; }
    bool flowing() const { return m_flow.has_value(); }

signals:
    // Something began, ended or waits: the controls follow.
    void stateChanged();

private:
    void frame();
    // Milliseconds since the play began.
    double elapsed() const { return double(m_now() - m_startedAt); }
    void startClock() { m_startedAt = m_now(); }

    View &m_view;
    const Guard &m_guarded;
    QTimer m_timer;
    Clock m_now;
    qint64 m_startedAt = 0;
    bool m_stepwise = false;
    // A motion played: from, to, the progress from 0 to 3 (-1: none), and where this run stops.
    SphereMotion m_from;
    SphereMotion m_to;
    double m_progress = -1;
    double m_progressAtStart = 0;
    double m_stopAt = 0;
    // A flow: its map and type, and the shift fields it keeps.
    struct Flow
    {
        Mobius map;
        MobiusType type;
        int h;
        int v;
    };
    std::optional<Flow> m_flow;
};
