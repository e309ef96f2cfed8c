// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>
#include <QtGlobal>

// The largest picture the program takes on. A picture is held once as decoded and once more
// at 32 bits per pixel while it is projected, so 100 megapixels (a 10000 x 10000 scan, far
// beyond any camera a classroom has) costs up to 700 MB; a header that claims more is refused
// before anything of that size is allocated.
inline constexpr qint64 maxPicturePixels = 100'000'000;

// The allocation guard of Qt's image readers, set as high as the pixel limit at four bytes a
// pixel and no higher, so that the limit, not the reader, decides which pictures are too large.
inline constexpr int readerAllocationLimitMB = int(maxPicturePixels * 4 / (1024 * 1024)) + 1;

// Throws a Failure naming the size when a picture of width x height pixels is larger than
// the program takes on. Zero or negative sizes are not this function's business.
void checkPictureSize(qint64 width, qint64 height);

// QImage returns a null image when memory runs out; this turns that into a Failure naming
// the size that was asked for, and otherwise passes the image on.
QImage allocatedOrThrow(QImage image, int width, int height);
