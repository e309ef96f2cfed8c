#pragma once

#include <array>
#include <atomic>
#include <cstddef>
#include <functional>

// Calls work on this thread and, at the same time, on a second thread kept for this purpose,
// and returns once both calls have returned. work shares out what there is to do between the
// two calls (see onTwoThreads). It must not throw on the second thread; an exception on this
// one reaches the caller once the second call is over. Without a second processor, or while
// another thread has the second one, work is called on this thread alone.
void runOnTwoThreads(const std::function<void()> &work);

// Runs jobs on this thread and the second one, each job taken, in order, by whichever is free
// first; returns when all are done. The jobs must not throw.
template <typename Job, std::size_t count>
void onTwoThreads(const std::array<Job, count> &jobs)
{
    std::atomic<std::size_t> next {0};
    runOnTwoThreads([&] {
        for (std::size_t job; (job = next++) < count;)
            jobs[job]();
    });
}
