#pragma once

#include "pictures/pixelrows.h"

// Stretches source onto all of target without blending: each target pixel takes the source
// pixel under its centre (nearest neighbour), so rows and columns are repeated or dropped, and
// a source of the target's size is copied unchanged. Both must hold at least one pixel.
void stretchNearest(ConstPixelRows source, PixelRows target);

// The picture converted to 32 bits per pixel and stretched to width x height as above. Throws
// a Failure when memory runs out; an empty picture gives an empty result.
QImage stretchedCopy(const QImage &picture, int width, int height);
