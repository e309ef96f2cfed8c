// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/paneprobe.h"

#include "app/paintarea.h"
#include "sphere/view.h"

#include <QCursor>

// Gathers what the followed panes tell into one mouse pointer and one keyboard probe, and pins
// points in the view. follow() wires a pane's signals; when either probe changes, moved() goes out
// and listeners ask pointed(), which prefers the keyboard. The pointer keeps a position and is
// turned into a point on each question, while the keyboard's probe keeps the point itself.
PaneProbe::PaneProbe(View &view, QObject *parent)
    : QObject(parent)
    , m_view(view)
{}

void PaneProbe::follow(PaintArea *pane, PointAt pointAt)
{
    m_panes.emplace_back(pane, pointAt);
    connect(pane, &PaintArea::pointedAt, this, [this, pane, pointAt](QPointF at) {
        m_pointer = Pointer {pane, at, pointAt};
        emit moved();
    });
    connect(pane, &PaintArea::pinAskedAt, this, [this, pointAt](QPointF at) {
        if (const std::optional<PlanePoint> point = pointAt(at))
            m_view.addPin(*point);
    });
    connect(pane, &PaintArea::pointingLeft, this, [this, pane] {
        // Only the pane that holds the pointer may clear it; otherwise one pane's signal would
        // wipe out a position told by another.
        if (m_pointer && m_pointer->pane == pane)
            m_pointer.reset();
        emit moved();
    });
    // The keyboard's probe starts where the pane's middle is.
    connect(pane, &PaintArea::keyboardProbeSwitched, this, [this, pane, pointAt](bool on) {
        // Cleared for both on and off: if the picture is missing or its middle shows no point, the
        // pane's switch is on but there is no probe here. For a picture of 480 by 480 the middle
        // is (240, 240).
        m_keyboard.reset();
        if (on && !pane->image().isNull())
            if (const std::optional<PlanePoint> middle
                = pointAt(QRectF(QPointF(0, 0), pane->image().deviceIndependentSize()).center()))
                m_keyboard = KeyboardProbe {pane, *middle};
        emit moved();
        emit keyboardProbeMoved();
    });
    connect(pane, &PaintArea::keyboardProbeMoved, this, [this, pane](QPoint step) {
        if (!m_keyboard || m_keyboard->pane != pane)
            return;
        // The step is scaled in the plane, not in pixels: Shift with Up sends (0, 1) and adds (0,
        // 0.05) to the point.
        m_keyboard->z += keyboardStep * PlanePoint(step.x(), step.y());
        emit moved();
        emit keyboardProbeMoved();
    });
    connect(pane, &PaintArea::keyboardPinAsked, this, [this, pane] {
        if (m_keyboard && m_keyboard->pane == pane)
            m_view.addPin(m_keyboard->z);
    });
    connect(pane, &QObject::destroyed, this, [this] {
        // (its pane went: full screen ended.) QWidget sends this before its children go and
        // QObject clears the guards, so the pane is only a QWidget now; it is dropped once its
        // guard is cleared, and the pointer and keyboard probes test their own guards.
        QMetaObject::invokeMethod(this, [this] {
            std::erase_if(m_panes, [](const auto &followed) { return followed.first.isNull(); });
            emit moved();
        }, Qt::QueuedConnection);
    });
}

std::optional<PlanePoint> PaneProbe::pointed() const
{
    if (m_keyboard && !m_keyboard->pane.isNull())
        return m_keyboard->z;
    if (m_pointer && !m_pointer->pane.isNull())
        return m_pointer->pointAt(m_pointer->position);
    return std::nullopt;
}

std::optional<PlanePoint> PaneProbe::keyboardPointOn(const QObject *pane) const
{
    if (m_keyboard && m_keyboard->pane == pane)
        return m_keyboard->z;
    return std::nullopt;
}

void PaneProbe::readPointerAgain()
{
    // Cleared first, so that a cursor over no picture leaves no pointer behind.
    m_pointer.reset();
    for (const auto &[pane, pointAt] : m_panes) {
        // The guard is tested first because a pane may be gone while its entry still waits for the
        // queued removal.
        if (!pane || !pane->isVisible() || pane->image().isNull())
            continue;
        const QPointF at = pane->pictureAt(pane->mapFromGlobal(QCursor::pos()));
        // The loop does not stop at a hit: if several visible panes contain the cursor, the one
        // followed last wins.
        if (QRectF(QPointF(0, 0), pane->image().deviceIndependentSize()).contains(at))
            m_pointer = Pointer {pane, at, pointAt};
    }
    emit moved();
}
