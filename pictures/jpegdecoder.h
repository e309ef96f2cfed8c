#pragma once

#include <QByteArrayView>
#include <QImage>

// Decodes a whole JPEG file held in memory at full size, with libjpeg's default settings:
// - three components give a 24-bit picture (QImage::Format_BGR888: blue, green, red);
// - four components (CMYK, or YCCK as Adobe writes it) are converted to the same 24 bits;
// - one component (greyscale) goes through libjpeg's colour quantiser, set to 236 colours,
//   into an 8-bit picture whose palette holds the quantiser's grey levels.
// A library error throws a Failure "JPEG error #<the library's message code>" (an empty file
// gives 42, a file without a start-of-image marker 53); so does a header whose size is beyond
// checkPictureSize, before the picture is allocated. Warnings, such as data that ends early,
// are ignored and the picture decodes as far as it goes.
QImage decodeJpeg(QByteArrayView file);
