// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/backgrounddrawing.h"

#include "app/paintarea.h"
#include "raster/failure.h"
#include "sphere/sphereprojector.h"
#include "sphere/viewdrawing.h"

#include <QLabel>

// Draws typed functions' pictures on a single pool thread and brings each back to its pane by a
// queued call. m_requests holds the newest request of each pane and is touched only on the
// window's side; the drawing thread shares just the stop flag with it. The request's number tells
// a late result from the current one.
BackgroundDrawing::BackgroundDrawing(InstructionSet set, QObject *parent)
    : QObject(parent)
    , m_set(set)
    , m_projector(std::make_unique<SphereProjector>(set, 1))
{
    // One projector, one request after the other, on one thread of low priority: on a machine of
    // two processors the other stays with the window.
    m_thread.setMaxThreadCount(1);
    m_thread.setThreadPriority(QThread::LowPriority);
}

BackgroundDrawing::~BackgroundDrawing()
{
    // All flags are set before the wait, so that waiting requests end at once instead of being
    // drawn in full.
    for (const Request &request : std::as_const(m_requests))
        request.stopped->store(true);
    // The jobs use this object and its projector, so none may outlive them.
    m_thread.waitForDone();
}

void BackgroundDrawing::cancel(PaintArea *pane)
{
    const auto found = m_requests.find(pane);
    if (found == m_requests.end())
        return;
    found->stopped->store(true);
    delete found->sign.data();
    m_requests.erase(found);
    if (m_requests.isEmpty())
        emit settled();
}

void BackgroundDrawing::draw(PaintArea *pane, QPoint at, const ViewState &state, Place place, QSizeF size)
{
    // An overtaking request takes over the sign already showing, so it does not flicker.
    QPointer<QLabel> sign;
    if (const auto found = m_requests.find(pane); found != m_requests.end()) {
        found->stopped->store(true); // overtaken
        sign = found->sign;
    }
    if (!sign) {
        // A quiet sign in the pane's corner while it draws.
        sign = new QLabel(tr("zeichnet …"), pane);
        sign->setObjectName(QStringLiteral("drawingSign"));
        QPalette grey = sign->palette();
        grey.setColor(QPalette::WindowText, QColor(0x70, 0x70, 0x70));
        sign->setPalette(grey);
        sign->move(at + QPoint(4, 2));
        sign->show();
    }
    const auto stopped = std::make_shared<std::atomic<bool>>(false);
    // Counts from 1, because looking up a pane without a request gives number 0, which must match
    // none.
    const quint64 number = ++m_next;
    m_requests.insert(pane, {stopped, number, sign});
    // Read here, since widgets may not be used on the drawing thread.
    const qreal ratio = pane->devicePixelRatioF();
    // Becomes null if the pane is destroyed meanwhile; the plain pointer then serves only as a
    // key.
    QPointer<PaintArea> target(pane);
    m_thread.start([this, target, pane, at, state, place, size, ratio, stopped, number] {
        if (stopped->load())
            return;
        QImage picture;
        QString failure;
        try {
            setUpProjector(*m_projector, state);
            const ViewState::TypedFunction &f = *state.function;
            // A size of 300 by 200 at a ratio of 1.5 is drawn as 450 by 300 pixels; the ratio set
            // on the picture makes it cover 300 by 200 again.
            const QSize pixels = QSizeF(size * ratio).toSize();
            picture = m_projector->functionView({&f.formula, f.t, f.mode, f.palette, stopped.get(), f.repeat}, place, pixels);
            picture.setDevicePixelRatio(ratio);
        } catch (...) {
            failure = messageOfCurrentException();
        }
        // A stopped drawing may have left its picture incomplete.
        if (stopped->load())
            return;
        QMetaObject::invokeMethod(this, [this, target, pane, at, picture, failure, number] {
            if (!failure.isEmpty())
                emit failed(failure);
            else if (target && m_requests.value(pane).number == number)
                target->drawImage(picture, at);
            finish(pane, number);
        }, Qt::QueuedConnection);
    });
}

void BackgroundDrawing::finish(PaintArea *pane, quint64 number)
{
    const auto found = m_requests.find(pane);
    // If request 8 has overtaken 7, the end of 7 must leave the entry and sign of 8 alone.
    if (found == m_requests.end() || found->number != number)
        return;
    delete found->sign.data();
    m_requests.erase(found);
    if (m_requests.isEmpty())
        emit settled();
}
