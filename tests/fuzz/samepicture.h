// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "pictures/pictureheaders.h"

#include <QBuffer>
#include <QImage>
#include <QImageReader>

#include <algorithm>
#include <cstdlib>

// What the fuzz targets of the decoders that give a picture check alike.

// Whether Qt's reader, or the program's own reading of the header that comes first, finds
// more than two megapixels claimed: such pictures are only looked at, not decoded (their
// decoding takes its honest time, which is no finding). The program's reading counts what Qt's
// reader finds out only by decoding: a GIF's screen and its first frame's place on it.
inline bool claimsMoreThanTwoMegapixels(QByteArray &bytes, const char *format)
{
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    // (Qt's reader gives a bitmap stored top-down a negative height.)
    const auto pixels = [](QSize size) { return qAbs(qint64(size.width()) * size.height()); };
    const qint64 header = pixels(readPictureHeader(buffer, QByteArray(format)).size);
    return std::max(header, pixels(QImageReader(&buffer, format).size())) > 2'000'000;
}

// Decodes twice and aborts when the pictures differ: the same bytes must always give the same
// picture. The memory the first picture had is written over before the second decode, which
// may get it back. They are compared as the program shows them, in 32 bits: comparing two
// indexed pictures, Qt looks up pixels beyond a short colour table outside it.
template <typename Decode>
void requireTheSamePictureTwice(Decode decodedOrNull)
{
    QImage first = decodedOrNull();
    const QImage kept = first.convertToFormat(QImage::Format_ARGB32);
    if (!first.isNull())
        first.fill(0xA5);
    first = QImage();
    if (decodedOrNull().convertToFormat(QImage::Format_ARGB32) != kept)
        std::abort();
}
