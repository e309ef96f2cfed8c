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
// square is the picture stretched to the working square (workingSize x workingSize, 32 bits),
// whose working pixel (j, i) the plane point z shows through the zoom rule
// j = floor((960 x / F + 960 + h) / 2), i = floor((960 y / F + 960 + v) / 2).

// The widest view drawn.
inline constexpr int maxViewSize = 4096;

// Light grey: the plane beyond the picture, so that the whole sphere stays visible as it turns.
inline constexpr quint32 beyondThePicture = 0xFFE6E6E6u;

// The sphere seen from below after the motion, view.width square: view pixel (u, w) has its
// centre at (X, Y) = ((u + 1/2 - S/2) / (S/2), (w + 1/2 - S/2) / (S/2)); outside the unit disk it
// is white, inside it shows the point q = (X, Y, -sqrt(1 - X^2 - Y^2)), which came from
// s = R^T q, that is the plane point sigma(s). Draws rows firstRow to lastRow.
void drawMovedSphere(ConstPixelRows square, const SphereMotion &motion, PixelRows view, int firstRow, int lastRow,
                     InstructionSet set);

// The plane after the motion, the part x, y in [-1, 1] of it stretched over the pane as the
// picture pane shows the picture: pane pixel (u, w) has its centre at the plane point
// ((u + 1/2 - W/2) / (W/2), (w + 1/2 - H/2) / (H/2)) and shows sigma(R^T sigma^-1 of it).
void drawMovedPlane(ConstPixelRows square, const SphereMotion &motion, PixelRows pane, int firstRow, int lastRow,
                    InstructionSet set);
