// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/spheremotions.h"

#include "app/guard.h"
#include "app/motionplayer.h"
#include "app/spherepane.h"
#include "app/windowstyle.h"
#include "sphere/view.h"

#include <QPushButton>

#include <algorithm>

using namespace WindowStyle;

// Carries what the hand asks for on a sphere pane, or with the rest button, into the view's
// motion. Each request runs inside the caller's guard and sets the new motion in the view; none of
// it is kept here. The view and the player are held by reference and must outlive this object.
SphereMotions::SphereMotions(View &view, MotionPlayer &player, QObject *parent)
    : QObject(parent)
    , m_view(view)
    , m_player(player)
{}

QPushButton *SphereMotions::addRestButton(QWidget *strip, const Guard &guarded)
{
    // Right of the shift fields.
    auto *button = named(new QPushButton(tr("Kugel &zurücksetzen"), strip), "restButton");
    button->setGeometry(872, 16, 170, 25);
    button->setToolTip(tr("Die Kugel ungedreht und ungehoben auf die Ebene zurücksetzen (Taste 0)"));
    button->setAccessibleDescription(button->toolTip());
    // The guard is captured by reference, here and in follow, so it must outlive these
    // connections.
    connect(button, &QPushButton::clicked, this, [this, &guarded] { guarded([this] { rest(); }); });
    return button;
}

void SphereMotions::follow(SpherePane *pane, std::function<double()> size, const Guard &guarded)
{
    connect(pane, &SpherePane::turnAsked, this, [this, &guarded](const Rotation &by) { guarded([&] { turn(by); }); });
    connect(pane, &SpherePane::zoomAsked, this, [this, &guarded](double factor) { guarded([&] { zoom(factor); }); });
    connect(pane, &SpherePane::restAsked, this, [this, &guarded] { guarded([this] { rest(); }); });
    // size is called at each slide, so a resized pane counts at its present size.
    connect(pane, &SpherePane::slideAsked, this,
            [this, size, &guarded](QPointF from, QPointF to) { guarded([&] { slide(from, to, size()); }); });
}

void SphereMotions::turn(const Rotation &by)
{
    m_player.stop();
    m_view.setTurn(by.after(m_view.state().motion.rotation));
}

void SphereMotions::zoom(double factor)
{
    m_player.stop();
    // From 15, a factor of 1.25 would give 18.75 and is held at 16.
    m_view.setLift(std::clamp(m_view.state().motion.zoom * factor, 1.0 / 16, 16.0));
}

void SphereMotions::rest()
{
    m_player.stop();
    m_view.rest();
}

void SphereMotions::slide(QPointF from, QPointF to, double size)
{
    // The point under the mouse stays under it: t grows by what lay under from less what lies
    // under to now.
    const ViewMaps maps = m_view.state().maps(size);
    const PlanePoint grabbed = maps.fromSphere(from), under = maps.fromSphere(to);
    // Infinity gives no difference to slide by; returning before the stop leaves what plays
    // running.
    if (isInfinite(grabbed) || isInfinite(under))
        return;
    m_player.stop();
    // With a slide of 2, 5 grabbed and 3 now under the mouse, the slide becomes 4.
    m_view.setSlide(m_view.state().motion.ownSlide + grabbed - under);
}
