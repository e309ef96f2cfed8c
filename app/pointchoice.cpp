// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/pointchoice.h"

#include "app/paintarea.h"
#include "sphere/view.h"

#include <QAction>
#include <QWidget>

#include <cmath>

namespace {

// A click is read to a hundredth: what a pane's pixels can tell, and what a teacher types.
PlanePoint toHundredths(PlanePoint z)
{
    // For example, 0.746 becomes 74.6, then 75, then 0.75.
    return {std::round(z.real() * 100) / 100, std::round(z.imag() * 100) / 100};
}

} // namespace

PointChoice::PointChoice(View &view, QWidget *window, std::function<void(const QString &)> announce, Chosen chosen)
    : QObject(window)
    , m_view(view)
    , m_announce(std::move(announce))
    , m_chosen(std::move(chosen))
{
    m_cancelAction = new QAction(this);
    m_cancelAction->setShortcut(Qt::Key_Escape);
    m_cancelAction->setShortcutContext(Qt::WindowShortcut);
    // Enabled only while points are taken, so that Escape keeps its other uses in the window the
    // rest of the time.
    m_cancelAction->setEnabled(false);
    connect(m_cancelAction, &QAction::triggered, this, &PointChoice::cancel);
    window->addAction(m_cancelAction);
}

void PointChoice::follow(PaintArea *pane, PointAt pictureAt, PointAt planeAt)
{
    m_panes.emplace_back(pane);
    // The connection lasts as long as the pane and this object, so m_active decides whether a
    // press counts. The two functions are copied into it.
    connect(pane, &PaintArea::drawPressed, this, [this, pictureAt, planeAt](QPointF at) {
        if (m_active)
            pressed(pictureAt, planeAt, at);
    });
}

void PointChoice::setPanesTaking(bool on)
{
    m_active = on;
    m_cancelAction->setEnabled(on);
    // A pane may be destroyed before this object; its pointer is then null and is skipped.
    for (const QPointer<PaintArea> &pane : m_panes)
        if (pane)
            pane->setDrawing(on);
}

void PointChoice::start()
{
    // Starting again during a choice drops the points taken and asks for z₁ anew.
    m_taken.clear();
    m_view.setRightPane(Place::PicturePane);
    setPanesTaking(true);
    askNext();
}

void PointChoice::cancel()
{
    // Without this, a call while nothing is being chosen would announce a cancellation.
    if (!m_active)
        return;
    setPanesTaking(false);
    m_announce(tr("Punkte wählen abgebrochen"));
}

void PointChoice::askNext()
{
    const std::size_t k = m_taken.size();
    // 0x2081 is the subscript 1, and the digits follow one another: with four points taken, 4 % 3
    // = 1 gives ₂, and the text asks for w₂.
    const QString index(QChar(0x2081 + int(k % 3)));
    m_announce(k < 3 ? tr("z%1 wählen: auf die Kugel oder ins Originalbild klicken").arg(index)
                     : tr("w%1 wählen: in die Ebene rechts klicken").arg(index));
}

void PointChoice::pressed(const PointAt &pictureAt, const PointAt &planeAt, QPointF at)
{
    // The first three clicks are read as points of the picture, the next three as points of the
    // plane. A click that shows no such point is ignored, and the same question stands.
    const std::optional<PlanePoint> point = m_taken.size() < 3 ? pictureAt(at) : planeAt(at);
    if (!point)
        return;
    m_taken.push_back(toHundredths(*point));
    if (m_taken.size() == 3)
        m_view.setRightPane(Place::PlaneView); // (where the images are taken)
    if (m_taken.size() < 6)
        return askNext();
    // The panes are released before the points are handed on, so isActive() is already false in
    // the callback, and a choice started there is not switched off again.
    setPanesTaking(false);
    m_chosen({m_taken[0], m_taken[1], m_taken[2]}, {m_taken[3], m_taken[4], m_taken[5]});
}
