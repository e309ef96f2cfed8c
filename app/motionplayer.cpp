// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/motionplayer.h"

#include "app/guard.h"

#include <chrono>
#include <cmath>

// Turns clock time into sphere motions set on the view. play() and flow() both begin with stop(),
// so one thing plays at a time, and then start the clock and the timer; a stepwise play leaves
// both to next(). Each tick runs frame(), which works the motion out afresh from the time since
// the start, so a late tick costs a frame but not the pace. Between ticks the state lies in
// m_progress, m_stopAt and m_flow, from which playing(), waitsForNext() and flowing() answer.
MotionPlayer::MotionPlayer(View &view, const Guard &guarded, QObject *parent)
    : QObject(parent)
    , m_view(view)
    , m_guarded(guarded)
    , m_now([] {
        return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
            .count();
    })
{
    m_timer.setInterval(15); // about a frame of the screen: each tick draws one
    connect(&m_timer, &QTimer::timeout, this, [this] { m_guarded([this] { frame(); }); });
    connect(&m_guarded, &Guard::failed, this, &MotionPlayer::stop);
}

void MotionPlayer::play(const SphereMotion &to, bool stepwise)
{
    // Before m_from is read: stopping a flow sets the view back to the flow's map, and the new
    // motion must start from there.
    stop();
    m_view.markMoved();
    m_from = m_view.state().motion;
    m_to = to;
    m_stepwise = stepwise;
    m_progress = 0;
    if (stepwise) {
        emit stateChanged(); // waits for the first step
        return;
    }
    m_progressAtStart = 0;
    m_stopAt = ::playSteps;
    startClock();
    m_timer.start();
    emit stateChanged();
}

void MotionPlayer::next()
{
    if (!waitsForNext())
        return;
    m_progressAtStart = m_progress;
    // While a step is awaited the progress is whole, so 1 gives a run from 1 to 2.
    m_stopAt = std::floor(m_progress) + 1;
    startClock();
    m_timer.start();
    emit stateChanged();
}

void MotionPlayer::flow()
{
    stop();
    const Mobius map = mobiusOf(m_view.state().motion);
    const SphereMotion &motion = m_view.state().motion;
    m_flow = Flow {map, typeOf(map), motion.h, motion.v};
    m_view.setFlowing(map);
    startClock();
    m_timer.start();
    emit stateChanged();
}

void MotionPlayer::stop()
{
    // Read first, since the lines below clear what both answers rest on.
    const bool wasBusy = playing() || flowing();
    m_timer.stop();
    m_progress = -1;
    if (m_flow) {
        const Flow flow = *m_flow;
        m_flow.reset();
        m_view.setFlowing(std::nullopt);
        m_view.setMotion(motionOf(flow.map, flow.h, flow.v));
    }
    if (wasBusy)
        emit stateChanged();
}

void MotionPlayer::frame()
{
    const double elapsed = this->elapsed(); // milliseconds
    // With 2500 ms one way, 3750 ms give phase 1.5 and so tau 0.5, on the way back.
    if (m_flow) {
        // tau goes 0 -> 1 -> 0 -> ..., at an even pace.
        const double phase = std::fmod(elapsed / flowMilliseconds, 2.0);
        const double tau = phase <= 1 ? phase : 2 - phase;
        m_view.setMotion(motionOf(flowOf(m_flow->map, m_flow->type, tau), m_flow->h, m_flow->v));
        return;
    }
    // The minimum keeps a late tick from overshooting: in the step from 1 to 2, 400 ms give 1.4,
    // and 1010 ms give exactly 2. The comparison below can therefore rely on m_stopAt being met
    // exactly.
    m_progress = std::min(m_stopAt, m_progressAtStart + elapsed / stepMilliseconds);
    m_view.setMotion(playedMotion(m_from, m_to, m_progress));
    if (m_progress < m_stopAt)
        return;
    m_timer.stop();
    if (m_progress >= ::playSteps)
        m_progress = -1; // played to its end
    emit stateChanged();
}
