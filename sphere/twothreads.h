// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "raster/instructionsets.h"

#include <array>
#include <atomic>
#include <cstddef>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>

class SecondThread;

// A second thread kept for one owner's pixel loops: run() calls work on the calling thread
// and, at the same time, on the second thread, and returns once both calls have returned.
// work shares out what there is to do between the two calls (see share). The jobs of the pixel
// loops allocate as they go (a row's points, a band's coverage masks), so they may throw when
// memory runs out: share() carries the first failure to the caller. Work given to run()
// itself must not throw on the second thread; an exception on the calling one reaches the
// caller once the second call is over. Without a second processor, or while another caller has
// the second thread, work is called on the calling thread alone. The thread ends with its owner.
class TwoThreads
{
public:
    // threadCount 1 keeps to the calling thread (to compare with, in the benchmark).
    explicit TwoThreads(int threadCount = 2);
    ~TwoThreads();
    TwoThreads(const TwoThreads &) = delete;
    TwoThreads &operator=(const TwoThreads &) = delete;

    void run(const std::function<void()> &work);

    // Runs jobs on the calling thread and the second one, each job taken, in order, by
    // whichever is free first; returns when all are done. A job may throw (memory that runs
    // out, on either thread): no job is begun after that, and once both threads are done the
    // first exception is thrown here, on the calling thread.
    template <typename Job, std::size_t count>
    void share(const std::array<Job, count> &jobs)
    {
        std::atomic<std::size_t> next {0};
        std::mutex failureGuard;
        std::exception_ptr failure;
        run([&] {
            for (std::size_t job; (job = next++) < count;) {
                try {
                    jobs[job]();
                } catch (...) {
                    const std::lock_guard lock(failureGuard);
                    if (!failure)
                        failure = std::current_exception();
                    next = count;
                }
            }
        });
        if (failure)
            std::rethrow_exception(failure);
    }

private:
    std::unique_ptr<SecondThread> m_second;
};

// Runs the jobs shared out between the threads given, or, without, one after the other.
template <typename Job, std::size_t count>
void runAll(TwoThreads *threads, const std::array<Job, count> &jobs)
{
    if (threads)
        threads->share(jobs);
    else
        for (const Job &job : jobs)
            job();
}

// How a pixel job is done: compiled for which instruction set, and shared with which second
// thread (none: on the calling thread alone). The owner of a view (SphereProjector) lends its
// own; the set it was given where the program started (there is no default: a set is always
// the one chosen there, see chosenInstructionSet).
struct PixelWork
{
    InstructionSet set;
    TwoThreads *threads = nullptr;
};
