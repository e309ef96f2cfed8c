// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "raster/instructionsets.h"
#include "raster/pixelrows.h"
#include "sphere/mobius.h"

// The views of a moved sphere (see SphereMotion), drawn per output pixel from the working
// square: each pixel asks which point of the picture it shows, so any size can be drawn and
// every pixel is drawn once. The arithmetic is in 32-bit floats, vectorised for the given
// instruction set; where a point lies within a float's error of a working pixel's edge, the
// neighbouring pixel may be shown.
//
// square is the picture stretched to the working square (workingSize x workingSize, 32 bits).
// A view pixel shows the picture's point z = M^-1(w) of the plane point w it shows after the
// motion, that is working pixel j = floor((960 x + 960) / 2), i = floor((960 - 960 y) / 2) of
// z = x + iy (see geometry.h); light grey beyond the working square.

// The widest view drawn.
inline constexpr int maxViewSize = 4096;

// Light grey: the plane beyond the picture, so that the whole sphere stays visible as it turns.
inline constexpr quint32 beyondThePicture = 0xFFE6E6E6u;

// The sphere seen from below after the motion, view.width square: view pixel (u, r) has its
// centre at (X, Y) = ((u + 1/2 - S/2) / (S/2), (S/2 - r - 1/2) / (S/2)); outside the unit disk it
// is white, inside it shows the point q = (X, Y, -sqrt(1 - X^2 - Y^2)), which came from
// s = R^T q, that is w = sigma(q) and z = M^-1(w); light grey where s is the north pole. Draws
// rows firstRow to lastRow.
void drawMovedSphere(ConstPixelRows square, const SphereMotion &motion, PixelRows view, int firstRow, int lastRow,
                     InstructionSet set);

// The plane after the motion, at equal scales: pane pixel (u, r) of a W x H pane has its centre
// at w = ((u + 1/2 - W/2) + i (H/2 - r - 1/2)) / (H/2) and shows z = M^-1(w). A 480 x 360 pane at
// rest thus shows the square -1 <= x, y <= 1 in its middle 360 x 360 pixels.
void drawMovedPlane(ConstPixelRows square, const SphereMotion &motion, PixelRows pane, int firstRow, int lastRow,
                    InstructionSet set);
