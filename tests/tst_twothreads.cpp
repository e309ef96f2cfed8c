// SPDX-License-Identifier: GPL-3.0-or-later
#include "sphere/placelayers.h"
#include "sphere/overlays.h"
#include "sphere/twothreads.h"

#include <QTest>

#include <array>
#include <cstdlib>
#include <new>
#include <atomic>
#include <chrono>
#include <mutex>
#include <set>
#include <stdexcept>
#include <thread>
#include <vector>

// Memory that runs out on the second thread: while armed, every allocation off the test's own
// thread fails, as it would where the system has no more to give.
namespace {

std::atomic<bool> failAllocationsOffTheMainThread {false};
std::atomic<int> failedAllocations {0};
const std::thread::id mainThread = std::this_thread::get_id();

} // namespace

void *operator new(std::size_t size)
{
    if (failAllocationsOffTheMainThread && std::this_thread::get_id() != mainThread) {
        ++failedAllocations;
        throw std::bad_alloc();
    }
    if (void *memory = std::malloc(size ? size : 1))
        return memory;
    throw std::bad_alloc();
}

void operator delete(void *memory) noexcept
{
    std::free(memory);
}

void operator delete(void *memory, std::size_t) noexcept
{
    std::free(memory);
}

class TestTwoThreads : public QObject
{
    Q_OBJECT

    TwoThreads twoThreads;

private slots:
    // Job 0 waits until a job has run on a thread other than its own: that only ends if the
    // jobs really run on two threads at once.
    void jobsRunOnTwoThreadsAtOnce()
    {
        if (std::thread::hardware_concurrency() < 2)
            QSKIP("one processor: the jobs run on the calling thread alone");
        std::mutex mutex;
        std::set<std::thread::id> threads;
        std::atomic<bool> otherThreadSeen {false};
        std::array<std::atomic<int>, 4> runs {};
        const auto job = [&](int number) {
            return [&, number] {
                const std::thread::id me = std::this_thread::get_id();
                {
                    const std::scoped_lock lock(mutex);
                    threads.insert(me);
                    if (threads.size() > 1)
                        otherThreadSeen = true;
                }
                const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
                while (number == 0 && !otherThreadSeen && std::chrono::steady_clock::now() < giveUp)
                    std::this_thread::sleep_for(std::chrono::microseconds(100));
                ++runs[number];
            };
        };
        twoThreads.share(std::array {job(0), job(1), job(2), job(3)});
        QVERIFY(otherThreadSeen);
        for (const auto &count : runs) // and all of them were done before it returned
            QCOMPARE(count.load(), 1);
    }

    // The overlays' curves, shared out between the threads band by band, come out as drawn on
    // one thread, in every place (and, under ThreadSanitizer, without a race).
    void overlaysComeOutTheSameOnTwoThreads()
    {
        const ViewMaps maps(SphereMotion {Rotation::fromAngles(30, -20, 10), 0.8, 40, -25}, 480, QSizeF(480, 360));
        for (const Place place : {Place::Sphere, Place::PicturePane, Place::PlaneView}) {
            const QImage alone = overlayLayer(Overlay::Grid | Overlay::Polar, maps, place, {}, nullptr, {chosenInstructionSet()});
            int drawn = 0;
            for (int y = 0; y < alone.height(); ++y)
                for (int x = 0; x < alone.width(); ++x)
                    drawn += qAlpha(alone.pixel(x, y)) > 0;
            QVERIFY(drawn > 5000);
            for (int run = 0; run < 3; ++run) // (bands taken in another order each time)
                QCOMPARE(overlayLayer(Overlay::Grid | Overlay::Polar, maps, place, {}, nullptr, {chosenInstructionSet(), &twoThreads}), alone);
        }
    }

    // Callers on several threads at once share one second thread; whoever finds it busy does
    // its jobs alone. Every job still runs exactly once, and each call returns only when its
    // own jobs are done.
    void callersOnSeveralThreadsAtOnce()
    {
        constexpr int callers = 4;
        constexpr int calls = 200;
        std::vector<std::thread> threads;
        std::array<std::array<std::atomic<int>, 8>, callers> runs {};
        std::atomic<int> incomplete {0};
        for (int caller = 0; caller < callers; ++caller)
            threads.emplace_back([&, caller] {
                for (int call = 0; call < calls; ++call) {
                    std::array<std::atomic<bool>, 8> done {};
                    const auto job = [&](int number) {
                        return [&, number] {
                            ++runs[caller][number];
                            done[number] = true;
                        };
                    };
                    twoThreads.share(std::array {job(0), job(1), job(2), job(3), job(4), job(5), job(6), job(7)});
                    for (const auto &flag : done)
                        incomplete += !flag;
                }
            });
        for (std::thread &thread : threads)
            thread.join();
        QCOMPARE(incomplete.load(), 0);
        for (const auto &ofCaller : runs)
            for (const auto &count : ofCaller)
                QCOMPARE(count.load(), calls);
    }

    // A caller that is done before the second thread has woken takes its offer back: the second
    // thread never calls work once run() has returned. (work is kept alive here, so
    // that such a late call would be seen rather than be undefined.)
    void workIsNeverCalledAfterTheCallReturned()
    {
        std::atomic<bool> returned {false};
        std::atomic<bool> calledLate {false};
        const std::function<void()> work = [&] {
            if (returned)
                calledLate = true;
        };
        for (int round = 0; round < 20; ++round) {
            std::this_thread::sleep_for(std::chrono::milliseconds(3)); // long enough to fall asleep
            returned = false;
            twoThreads.run(work);
            returned = true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        QVERIFY(!calledLate);
    }

    // A job that throws on the second thread stops the sharing, and what it threw reaches the
    // caller on its own thread, once both are done: the program is not ended. Every job on the
    // calling thread waits until the second thread has thrown (whichever job it took first), so
    // that the calling thread looks for its next job only after the failure.
    void aJobThatThrowsOnTheSecondThreadReachesTheCaller()
    {
        if (std::thread::hardware_concurrency() < 2)
            QSKIP("one processor: the jobs run on the calling thread alone");
        const std::thread::id caller = std::this_thread::get_id();
        std::atomic<bool> thrownThere {false};
        std::atomic<int> begun {0};
        const auto job = [&] {
            return [&] {
                ++begun;
                if (std::this_thread::get_id() != caller) {
                    thrownThere = true;
                    throw std::bad_alloc();
                }
                const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
                while (!thrownThere && std::chrono::steady_clock::now() < giveUp)
                    std::this_thread::sleep_for(std::chrono::microseconds(100));
                // The failure is recorded once the exception has left the job, which under
                // ThreadSanitizer or an emulator takes a while: ample time before the next job.
                std::this_thread::sleep_for(std::chrono::milliseconds(300));
            };
        };
        bool caught = false;
        try {
            twoThreads.share(std::array {job(), job(), job(), job(), job(), job()});
        } catch (const std::bad_alloc &) {
            caught = true;
        }
        QVERIFY(thrownThere);
        QVERIFY(caught);
        QVERIFY(begun < 6); // no job was begun once one had failed
    }

    // The overlays drawn while memory runs out on the second thread end in std::bad_alloc on
    // the calling thread (which the window shows as "Out of memory"), not in an abort.
    void overlaysUnderFailingMemoryEndWithTheFailure()
    {
        if (std::thread::hardware_concurrency() < 2)
            QSKIP("one processor: the jobs run on the calling thread alone");
        const ViewMaps maps(SphereMotion {Rotation::fromAngles(30, -20, 10)}, 480);
        QImage picture(480, 480, QImage::Format_RGB32);
        picture.fill(Qt::gray);
        bool caught = false;
        // (run after run keeps the second thread awake, and it takes its share of one of them)
        for (int run = 0; run < 500 && !caught; ++run) {
            failedAllocations = 0;
            failAllocationsOffTheMainThread = true;
            try {
                drawOverlays(picture, Overlay::Grid | Overlay::Polar, maps, Place::Sphere, {}, nullptr, {chosenInstructionSet(), &twoThreads});
            } catch (const std::bad_alloc &) {
                caught = true;
            }
            failAllocationsOffTheMainThread = false;
            QVERIFY(caught || failedAllocations == 0);
        }
        QVERIFY(caught);
    }

    // An exception from work on the calling thread reaches the caller only after the second
    // thread has finished its call of work, which lives on the caller's stack.
    void exceptionReachesTheCaller()
    {
        if (std::thread::hardware_concurrency() < 2)
            QSKIP("one processor: work runs on the calling thread alone");
        const std::thread::id caller = std::this_thread::get_id();
        std::atomic<bool> secondStarted {false};
        std::atomic<bool> secondFinished {false};
        bool thrown = false;
        try {
            twoThreads.run([&] {
                if (std::this_thread::get_id() != caller) {
                    secondStarted = true;
                    std::this_thread::sleep_for(std::chrono::milliseconds(20));
                    secondFinished = true;
                    return;
                }
                // Once the second thread is in, its call must be waited for.
                const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
                while (!secondStarted && std::chrono::steady_clock::now() < giveUp)
                    std::this_thread::sleep_for(std::chrono::microseconds(100));
                throw std::runtime_error("job failed");
            });
        } catch (const std::runtime_error &error) {
            thrown = QByteArray(error.what()) == "job failed";
            QVERIFY(secondStarted);
            QVERIFY(secondFinished);
        }
        QVERIFY(thrown);
    }
};

QTEST_APPLESS_MAIN(TestTwoThreads)
#include "tst_twothreads.moc"
