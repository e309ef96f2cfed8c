// SPDX-License-Identifier: GPL-3.0-or-later
#include "raster/picturesize.h"

#include "raster/failure.h"

// Turns oversized dimensions and null images into a Failure whose message gives the size.
void checkPictureSize(qint64 width, qint64 height)
{
    // Dividing the limit avoids overflow in width * height, and testing height first avoids
    // division by zero; at height 10000, width 10000 passes and 10001 throws.
    if (width > 0 && height > 0 && width > maxPicturePixels / height)
        throw Failure(QStringLiteral("Picture too large: %1 x %2 pixels (the limit is %3 megapixels)")
                          .arg(width)
                          .arg(height)
                          .arg(maxPicturePixels / 1'000'000));
}

QImage allocatedOrThrow(QImage image, int width, int height)
{
    if (image.isNull())
        throw Failure(QStringLiteral("Not enough memory for a picture of %1 x %2 pixels").arg(width).arg(height));
    return image;
}
