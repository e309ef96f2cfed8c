// SPDX-License-Identifier: GPL-3.0-or-later
#include "sphere/motionplay.h"

#include <algorithm>
#include <cmath>

namespace {

// Each part of the way from one motion to another by its own fraction.
SphereMotion partly(const SphereMotion &from, const SphereMotion &to, double slide, double lift, double turn)
{
    SphereMotion motion = to;
    // The shift fields are already those of to, so their share is taken off again: the whole slide
    // runs evenly, not just ownSlide.
    motion.ownSlide = from.slide() + slide * (to.slide() - from.slide()) - (to.slide() - to.ownSlide);
    // By equal ratios: from 1 to 4, half-way is 2. Both zooms must be above 0.
    motion.zoom = from.zoom * std::pow(to.zoom / from.zoom, lift);
    motion.rotation = from.rotation.towards(to.rotation, turn);
    return motion;
}

} // namespace

SphereMotion playedMotion(const SphereMotion &from, const SphereMotion &to, double progress)
{
    if (progress >= playSteps)
        return to;
    // One part after another: at 1.5 the slide is done, the lift half-way, the turn not begun.
    return partly(from, to, std::clamp(progress, 0.0, 1.0), std::clamp(progress - 1, 0.0, 1.0),
                  std::clamp(progress - 2, 0.0, 1.0));
}

SphereMotion motionBetween(const SphereMotion &from, const SphereMotion &to, double fraction)
{
    // Ends on to exactly, without the rounding of partly.
    if (fraction >= 1)
        return to;
    return partly(from, to, fraction, fraction, fraction);
}
