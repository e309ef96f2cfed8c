// SPDX-License-Identifier: GPL-3.0-or-later
#include "sphere/view.h"

#include "sphere/probe.h"

#include <utility>

// The setters here write their part of the one ViewState first and emit changed with its flag
// afterwards, so a slot that reads state() during the signal finds the new values. New values are
// not compared with old ones: setting the same value again still emits, and only markMoved can
// return without a signal. setTurn, setMotion, setLift and setSlide also raise sphereHasMoved,
// while setShift leaves it as it was.
void View::setState(const ViewState &state)
{
    m_state = state;
    emit changed(Change::Picture | Change::Motion | Change::Frame | Change::Overlays | Change::Pins | Change::Function
                 | Change::RightPane);
}

void View::setPicture(const QImage &picture)
{
    m_state.picture = picture;
    emit changed(Change::Picture);
}

void View::setShift(int h, int v)
{
    m_state.motion.h = h;
    m_state.motion.v = v;
    emit changed(Change::Motion);
}

void View::setTurn(const Rotation &rotation)
{
    m_state.motion.rotation = rotation;
    m_state.sphereHasMoved = true;
    emit changed(Change::Motion);
}

void View::setMotion(const SphereMotion &motion)
{
    m_state.motion = motion;
    m_state.sphereHasMoved = true;
    emit changed(Change::Motion);
}

void View::setLift(double zoom)
{
    m_state.motion.zoom = zoom;
    m_state.sphereHasMoved = true;
    emit changed(Change::Motion);
}

void View::setSlide(PlanePoint slide)
{
    m_state.motion.ownSlide = slide;
    m_state.sphereHasMoved = true;
    emit changed(Change::Motion);
}

// The shift h and v stays, and so does sphereHasMoved, so what is shown because the sphere has
// moved remains at rest.
void View::rest()
{
    m_state.motion.rotation = Rotation();
    m_state.motion.zoom = 1;
    m_state.motion.ownSlide = 0;
    emit changed(Change::Motion);
}

void View::markMoved()
{
    // exchange sets the flag and hands back its old value, so the signal goes out only when the
    // flag turns from false to true.
    if (std::exchange(m_state.sphereHasMoved, true))
        return;
    emit changed(Change::Motion);
}

void View::setKeepAspect(bool keep)
{
    m_state.keepAspect = keep;
    emit changed(Change::Frame);
}

void View::setOverlay(Overlay overlay, bool on)
{
    m_state.overlays.setFlag(overlay, on);
    emit changed(Change::Overlays);
}

void View::setOverlays(Overlays overlays)
{
    m_state.overlays = overlays;
    emit changed(Change::Overlays);
}

void View::setHighContrast(bool on)
{
    m_state.look.highContrast = on;
    emit changed(Change::Overlays);
}

void View::setFixedPointsShown(bool shown)
{
    m_state.fixedPointsShown = shown;
    emit changed(Change::Overlays);
}

void View::setCurves(const QList<DrawnCurve> &curves)
{
    m_state.curves = curves;
    emit changed(Change::Overlays);
}

void View::setFlowing(const std::optional<Mobius> &map)
{
    m_state.flowing = map;
    emit changed(Change::Overlays);
}

void View::setFunction(const std::optional<ViewState::TypedFunction> &function)
{
    m_state.function = function;
    emit changed(Change::Function);
}

// The leading :: is needed, as the bare name would find this method and not the free function that
// takes the list.
void View::addPin(PlanePoint z)
{
    ::addPin(m_state.pins, z);
    emit changed(Change::Pins);
}

void View::clearPins()
{
    m_state.pins.clear();
    emit changed(Change::Pins);
}

void View::setRightPane(Place place)
{
    m_state.rightPane = place;
    emit changed(Change::RightPane);
}
