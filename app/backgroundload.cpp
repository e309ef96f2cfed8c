// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/backgroundload.h"

#include <QApplication>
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

// While the progress dialog shows, the window takes no input but its close. (A window-modal
// dialog would hold it back as well, and Qt drops the close of a window a modal dialog blocks:
// the close button would do nothing until the load is done.)
class InputHeldBack : public QObject
{
public:
    explicit InputHeldBack(const QWidget *window)
        : m_window(window)
    {
        qApp->installEventFilter(this);
    }
    ~InputHeldBack() override { qApp->removeEventFilter(this); }

    bool eventFilter(QObject *receiver, QEvent *event) override
    {
        const auto *widget = qobject_cast<const QWidget *>(receiver);
        if (!widget || widget->window() != m_window)
            return false;
        switch (event->type()) {
        case QEvent::ShortcutOverride: // accepted: no shortcut of the window's goes off
            event->accept();
            return true;
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::Wheel:
        case QEvent::ContextMenu:
        case QEvent::DragEnter:
        case QEvent::DragMove:
        case QEvent::Drop:
        case QEvent::TouchBegin:
        case QEvent::TouchUpdate:
        case QEvent::TouchEnd:
            return true;
        default:
            return false;
        }
    }

private:
    const QWidget *m_window;
};

} // namespace

std::optional<QImage> loadInBackground(QWidget *parent, QThreadPool &pool, std::function<QImage(LoadProgress &)> load,
                                       std::shared_ptr<LoadProgress> progress, const QString &whatGoesOn)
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

    // A cancel (a newer load, or the window closed) ends the wait within a tick, shown or not.
    QTimer cancelled;
    QObject::connect(&cancelled, &QTimer::timeout, &loop, [&] {
        if (progress->cancelled())
            loop.quit();
    });
    cancelled.start(20ms);
    if (!watcher.isFinished()) {
        QTimer::singleShot(quietWait, &loop, &QEventLoop::quit);
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    }
    if (!watcher.isFinished() && !progress->cancelled()) {
        QProgressDialog dialog(whatGoesOn.isEmpty() ? QCoreApplication::translate("loadInBackground", "Das Bild wird geladen …")
                                                    : whatGoesOn,
                               QCoreApplication::translate("loadInBackground", "Abbrechen"), 0, 100, parent);
        dialog.setObjectName(QStringLiteral("loadProgress"));
        dialog.setWindowTitle(QStringLiteral("Velunor"));
        const InputHeldBack heldBack(parent->window());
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
