// SPDX-License-Identifier: GPL-3.0-or-later
#include "sphere/animation.h"

#include "sphere/mobiustype.h"
#include "sphere/motionplay.h"

#include <cmath>
#include <numbers>

// Works out the view's state at one frame from the start state and the frame's number. The number
// becomes a share t of the way, which depends on whether the animation closes on itself, and kind
// then decides which part of a copy of the start state t changes.
bool Animation::loops() const
{
    if (kind == Kind::FullTurn)
        return true;
    const std::optional<double> period = kind == Kind::Flow ? flowPeriod(map) : std::nullopt;
    // flowTime must be a whole number of periods, to within 1e-9. Zero would pass as no periods at
    // all, so it is ruled out.
    return period && std::abs(flowTime / *period - std::round(flowTime / *period)) < 1e-9 && flowTime != 0;
}

ViewState Animation::frame(const ViewState &start, int k, int count) const
{
    // Of 5 frames, a loop's stand at 0, 0.2 up to 0.8, as t = 1 would show the first again; the
    // others' at 0, 0.25 up to 1. A single frame stands at 0.
    const double t = loops() ? double(k) / count : count > 1 ? double(k) / (count - 1) : 0;
    ViewState state = start;
    const SphereMotion &from = start.motion;
    switch (kind) {
    case Kind::ToMotion:
        state.motion = motionBetween(from, target, t);
        break;
    case Kind::PlayedMap: {
        SphereMotion rest; // (the shift fields' slide, no more)
        rest.h = target.h;
        rest.v = target.v;
        state.motion = playedMotion(rest, target, playSteps * t);
        break;
    }
    case Kind::Flow:
        state.flowing = map;
        state.motion = motionOf(flowOf(map, typeOf(map), flowTime * t), from.h, from.v);
        break;
    case Kind::Parameter:
        if (state.function)
            state.function->t = t;
        // Leaves before sphereHasMoved is set: the motion is still the start's.
        return state;
    case Kind::FullTurn:
        state.motion.rotation = Rotation::aboutAxis(axis, 360 * t).after(from.rotation);
        break;
    }
    state.sphereHasMoved = true;
    return state;
}

std::optional<double> flowPeriod(const Mobius &map)
{
    const MobiusType type = typeOf(map);
    if (type.kind != MobiusKind::Elliptic || !type.multiplier)
        return std::nullopt;
    // A multiplier i has the argument pi / 2, which gives a period of 4.
    return 2 * std::numbers::pi / std::abs(std::arg(*type.multiplier));
}
