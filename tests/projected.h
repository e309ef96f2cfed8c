// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "sphere/sphereprojector.h"

// The exact sphere view of picture with shifts (h, v), from a projector of its own.
inline QImage projected(const QImage &picture, int h, int v)
{
    SphereProjector projector(chosenInstructionSet());
    projector.setPicture(picture);
    projector.setShift(h, v);
    return projector.sphereView();
}
