// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "sphere/viewstate.h"

#include <optional>

// An animation of a view: how its state changes from frame to frame, for frames written as
// pictures or as a video, by the window and by velunor-render alike.
struct Animation
{
    enum class Kind {
        ToMotion,  // from the start's motion to target, all parts at once
        PlayedMap, // the motion of map played from rest in three steps (see motionplay.h)
        Flow,      // the map's flow M^tau, tau from 0 to flowTime, with its flow lines
        Parameter, // the function's t from 0 to 1
        FullTurn,  // a whole turn of the sphere about axis, from the start's motion
    };
    Kind kind = Kind::ToMotion;
    SphereMotion target;
    Mobius map;
    double flowTime = 1;
    SpherePoint axis {0, 0, 1};

    // Whether the last frame leads into the first without a jump (a whole turn, the flow of an
    // elliptic map over its period): then frame k of n is at k/n of the way, else at k/(n - 1).
    bool loops() const;
    // The state of frame k of count (k from 0).
    ViewState frame(const ViewState &start, int k, int count) const;
};

// The period of an elliptic map's flow, the tau at which M^tau is the identity again: 2 pi /
// |arg k| for its multiplier k; none for a map of another type.
std::optional<double> flowPeriod(const Mobius &map);
