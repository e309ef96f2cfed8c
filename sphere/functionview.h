// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "raster/pixelrows.h"
#include "sphere/formula.h"
#include "sphere/twothreads.h"
#include "sphere/overlays.h"

#include <atomic>

// The views of a typed function f(z), pixel by pixel: each pixel's domain point z, then f(z),
// coloured by the mode. The domain points:
// - the plane view, W x H: pixel (u, r) is w = ((u + 1/2 - W/2) + i (H/2 - r - 1/2)) / (H/2)
//   (480 x 360: 180 pixels to a unit), and shows z = M^-1(w), the plane after the motion as its
//   own view shows it (at rest, z = w);
// - the sphere view, S x S: pixel (u, r) shows z = M^-1(sigma(q)) for the visible point q under
//   its centre, with the motion of the maps (white outside the disk).
enum class FunctionMode {
    // The point z shows the colour the picture has at f(z): its working pixel, as the views
    // take it, or light grey (0xE6E6E6) where f(z) lies beyond the working square or is not
    // finite. f(z) = z shows the picture, 2z shrinks it by half, 1/z turns it inside out.
    PullBack,
    // z coloured by arg f(z) on a wheel of even lightness and chroma in OKLab: zeros and poles
    // are where all colours meet, the colours going round them in opposite ways.
    Phase,
    // The same, darker towards each step up of |f| by a factor of 2 and of arg f by 30°: the
    // contours of an enhanced phase portrait.
    PhaseWithContours,
};

// How the pull-back takes the picture beyond its square [-1, 1]^2: not at all (light grey, as
// above), repeated as tiles (x + iy shows the picture at x' + iy', x' = x - 2 floor((x + 1)/2) and
// likewise y'), or mirrored at its edges so that neighbouring tiles meet without a seam (x' the
// triangle wave of period 4 through -1 at x = -1 and 1 at x = 1).
enum class PictureRepeat { Once, Tiled, Mirrored };

// Colours of the phase wheel: hues all round at one lightness, or, for colour-blind eyes, a
// wheel that goes from blue to yellow and back through light and dark, which every kind of
// colour vision tells apart.
enum class PhasePalette { Hues, ColourBlindSafe };

struct FunctionView
{
    const Formula *formula;
    double t = 0;
    FunctionMode mode = FunctionMode::PullBack;
    PhasePalette palette = PhasePalette::Hues;
    // Set (from another thread) where the view is no longer wanted: the drawing stops at its
    // next row, and what it drew is of no use.
    const std::atomic<bool> *stopped = nullptr;
    PictureRepeat repeat = PictureRepeat::Once;
};

// Draws the place's view (Place::Sphere or Place::PlaneView; the picture pane shows the picture)
// into rows of the place's size, the picture's working square read for the pull-back; its rows
// shared out between the threads given, if any. Every instruction set draws the same pixels.
void drawFunctionView(PixelRows rows, const FunctionView &view, const ViewMaps &maps, Place place,
                      ConstPixelRows workingSquare, InstructionSet set, TwoThreads *threads = nullptr);

// The phase wheel's colour for an angle (radians).
QRgb phaseColour(double angle, PhasePalette palette);
