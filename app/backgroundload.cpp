// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/backgroundload.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QFutureWatcher>
#include <QProgressDialog>
#include <QTimer>
#include <QtConcurrent/QtConcurrentRun>

#include <chrono>
#if defined(__GLIBC__)
#include <malloc.h>
#endif
#include <exception>

namespace {

using namespace std::chrono_literals;

constexpr auto quietWait = 500ms; // before the progress dialog shows

// What the loading thread leaves behind; it may outlive the wait, when that was cancelled.
struct Outcome
{
    QImage picture;
    std::exception_ptr failure;
};

} // namespace

std::optional<QImage> loadInBackground(QWidget *parent, QThreadPool &pool, std::function<QImage(LoadProgress &)> load,
                                       std::shared_ptr<LoadProgress> progress)
{
    auto outcome = std::make_shared<Outcome>();
    QFutureWatcher<void> watcher;
    QEventLoop loop;
    QObject::connect(&watcher, &QFutureWatcher<void>::finished, &loop, &QEventLoop::quit);
    watcher.setFuture(QtConcurrent::run(&pool, [outcome, progress, load = std::move(load)] {
        try {
            outcome->picture = load(*progress);
        } catch (...) {
            outcome->failure = std::current_exception();
        }
#if defined(__GLIBC__)
        // What the decoder freed goes back to the system: without this, the allocator keeps the
        // memory of the thread's decoding (hundreds of megabytes after a large picture).
        malloc_trim(0);
#endif
    }));

    if (!watcher.isFinished()) {
        QTimer::singleShot(quietWait, &loop, &QEventLoop::quit);
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    }
    if (!watcher.isFinished() && !progress->cancelled()) {
        QProgressDialog dialog(QCoreApplication::translate("loadInBackground", "Das Bild wird geladen …"),
                               QCoreApplication::translate("loadInBackground", "Abbrechen"), 0, 100, parent);
        dialog.setObjectName(QStringLiteral("loadProgress"));
        dialog.setWindowTitle(QStringLiteral("Velunor"));
        dialog.setWindowModality(Qt::WindowModal);
        dialog.setMinimumDuration(0);
        dialog.setAutoClose(false);
        dialog.setAutoReset(false);
        QTimer tick;
        QObject::connect(&tick, &QTimer::timeout, &dialog, [&] {
            const double done = progress->done();
            if (done < 0)
                dialog.setRange(0, 0); // the decoder cannot tell: it only shows that it goes on
            else
                dialog.setValue(int(done * 100));
            if (progress->cancelled())
                loop.quit();
        });
        QObject::connect(&dialog, &QProgressDialog::canceled, &loop, [&] {
            progress->cancel();
            loop.quit();
        });
        tick.start(50ms);
        dialog.show();
        while (!watcher.isFinished() && !progress->cancelled())
            loop.exec();
    }
    // A cancelled load's thread ends on its own, at its decoder's next read or row (see
    // DecodeGuard); what it leaves is dropped.
    if (progress->cancelled())
        return std::nullopt;
    watcher.waitForFinished();
    if (outcome->failure)
        std::rethrow_exception(outcome->failure);
    return outcome->picture;
}

void runInBackground(QThreadPool &pool, const std::function<void()> &job)
{
    std::exception_ptr failure;
    QFutureWatcher<void> watcher;
    QEventLoop loop;
    QObject::connect(&watcher, &QFutureWatcher<void>::finished, &loop, &QEventLoop::quit);
    watcher.setFuture(QtConcurrent::run(&pool, [&] {
        try {
            job();
        } catch (...) {
            failure = std::current_exception();
        }
    }));
    if (!watcher.isFinished())
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    watcher.waitForFinished();
    if (failure)
        std::rethrow_exception(failure);
}
