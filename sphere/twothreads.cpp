// SPDX-License-Identifier: GPL-3.0-or-later
#include "sphere/twothreads.h"

#include <chrono>
#include <cstdint>
#include <memory>
#include <mutex>
#include <system_error>
#include <thread>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#endif

namespace {

// Waking a sleeping thread takes tens of microseconds on some machines, a tenth of a
// projection. So the caller waits awake for the second thread's part, which ends about when
// its own does, and the second thread waits awake for a millisecond for the next run before
// it sleeps: runs one right after the other (pictures projected in a row) never sleep, while
// the runs of a window, each on a change of a shift field, pay one wake-up each, or do
// without the second thread where it wakes too late (see SecondThread).
constexpr auto awakeWait = std::chrono::milliseconds(1);

void pause()
{
#if defined(__x86_64__) || defined(__i386__)
    _mm_pause(); // tells the processor this is a wait, and spares the other thread on its core
#endif
}

// Waits while value is old and returns the new value: awake for awakeWait, then asleep.
std::uint64_t waitWhile(const std::atomic<std::uint64_t> &value, std::uint64_t old)
{
    const auto until = std::chrono::steady_clock::now() + awakeWait;
    for (unsigned spins = 1;; ++spins) {
        const std::uint64_t now = value.load(std::memory_order_acquire);
        if (now != old)
            return now;
        if (spins % 64 == 0 && std::chrono::steady_clock::now() > until)
            break;
        pause();
    }
    for (;;) { // the value may be back to old by the time this thread is awake
        value.wait(old, std::memory_order_acquire);
        if (const std::uint64_t now = value.load(std::memory_order_acquire); now != old)
            return now;
    }
}

} // namespace

// The caller offers each run to the second thread, which takes the offer when it is free. A
// caller that is done before the offer was taken takes it back and returns: a second thread
// that is slow to wake is then of no help, but no hindrance either.
class SecondThread
{
public:
    SecondThread()
        : m_thread([this] { serve(); })
    {}

    ~SecondThread()
    {
        m_offered.store(stopping, std::memory_order_release);
        m_offered.notify_one();
        m_thread.join();
    }

    void run(const std::function<void()> &work)
    {
        const std::unique_lock mine(m_inUse, std::try_to_lock);
        if (!mine.owns_lock()) {
            work();
            return;
        }
        m_work = &work; // published by the release below
        const std::uint64_t run = ++m_runs;
        m_offered.store(run, std::memory_order_release);
        m_offered.notify_one(); // costs nothing while the second thread is awake
        const auto finish = [&] {
            std::uint64_t offer = run;
            if (m_offered.compare_exchange_strong(offer, none, std::memory_order_acq_rel))
                return; // taken back: the second thread never calls work
            for (std::uint64_t finished = m_finished.load(std::memory_order_acquire); finished != run;)
                finished = waitWhile(m_finished, finished);
        };
        try {
            work();
        } catch (...) {
            finish(); // work lives on until both calls are over
            throw;
        }
        finish();
    }

private:
    static constexpr std::uint64_t none = 0;
    static constexpr std::uint64_t stopping = ~std::uint64_t(0);

    void serve()
    {
        for (std::uint64_t offer = none;;) {
            offer = waitWhile(m_offered, none);
            if (offer == stopping)
                return;
            if (!m_offered.compare_exchange_strong(offer, none, std::memory_order_acq_rel))
                continue; // taken back, or already the next one
            (*m_work)();
            m_finished.store(offer, std::memory_order_release);
            m_finished.notify_one();
        }
    }

    std::mutex m_inUse;
    const std::function<void()> *m_work = nullptr;
    std::uint64_t m_runs = 0;                  // runs offered so far, counted under m_inUse
    std::atomic<std::uint64_t> m_offered {0};  // the run on offer, or none, or stopping
    std::atomic<std::uint64_t> m_finished {0}; // the last run the second thread has done its part of
    std::thread m_thread;                      // last: it starts once the members it uses are there
};

namespace {

std::unique_ptr<SecondThread> startSecondThread()
{
    if (std::thread::hardware_concurrency() < 2)
        return nullptr;
    try {
        return std::make_unique<SecondThread>();
    } catch (const std::system_error &) { // no thread to be had: one will do
        return nullptr;
    }
}

} // namespace

TwoThreads::TwoThreads(int threadCount)
    : m_second(threadCount >= 2 ? startSecondThread() : nullptr)
{}

TwoThreads::~TwoThreads() = default;

void TwoThreads::run(const std::function<void()> &work)
{
    if (m_second)
        m_second->run(work);
    else
        work();
}
