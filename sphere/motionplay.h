// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "sphere/mobius.h"

// A motion played from one to another in three steps, one part each, as a lecturer shows that
// every map comes from a motion: first the slide, then the lift, then the turn.
inline constexpr int playSteps = 3;

// The motion at progress p, from 0 (from) to playSteps (to): from 0 to 1 the slide t goes in a
// straight line, from 1 to 2 the lift F geometrically (each part of the way raises by the same
// factor), from 2 to 3 the turn along the shortest arc. The shift fields are to's all the way
// (the motion's own slide makes up t), and at playSteps it is to exactly.
SphereMotion playedMotion(const SphereMotion &from, const SphereMotion &to, double progress);

// The motion a fraction of the way from one to another, all three parts at once, each as the
// played motion takes it (the slide in a straight line, the lift geometrically, the turn along
// the shortest arc).
SphereMotion motionBetween(const SphereMotion &from, const SphereMotion &to, double fraction);
