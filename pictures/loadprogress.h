// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <atomic>

// How far the loading of a picture has come, and whether it is to stop: written by the
// thread that loads, read (and the stop asked for) by the one that waits for it.
class LoadProgress
{
public:
    // From 0 to 1; below 0 where the decoder cannot tell (it reads the file in one go).
    double done() const { return m_done.load(std::memory_order_relaxed); }
    void setDone(double fraction) { m_done.store(fraction, std::memory_order_relaxed); }

    void cancel() { m_cancelled.store(true, std::memory_order_relaxed); }
    bool cancelled() const { return m_cancelled.load(std::memory_order_relaxed); }

private:
    std::atomic<double> m_done {-1};
    std::atomic<bool> m_cancelled {false};
};
