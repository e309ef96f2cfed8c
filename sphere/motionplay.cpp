// SPDX-License-Identifier: GPL-3.0-or-later
#include "sphere/motionplay.h"

#include <algorithm>
#include <cmath>

SphereMotion playedMotion(const SphereMotion &from, const SphereMotion &to, double progress)
{
    if (progress >= playSteps)
        return to;
    const double slide = std::clamp(progress, 0.0, 1.0), lift = std::clamp(progress - 1, 0.0, 1.0),
                 turn = std::clamp(progress - 2, 0.0, 1.0);
    SphereMotion motion = to;
    motion.ownSlide = from.slide() + slide * (to.slide() - from.slide()) - (to.slide() - to.ownSlide);
    motion.zoom = from.zoom * std::pow(to.zoom / from.zoom, lift);
    motion.rotation = from.rotation.towards(to.rotation, turn);
    return motion;
}
