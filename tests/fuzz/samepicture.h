// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QBuffer>
#include <QImage>
#include <QImageReader>

#include <cstdlib>

// What the fuzz targets of the decoders that give a picture check alike.

// Whether Qt's reader finds more than two megapixels claimed in the header: such pictures are
// only looked at, not decoded (their decoding takes its honest time, which is no finding).
inline bool claimsMoreThanTwoMegapixels(QByteArray &bytes, const char *format)
{
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QSize claimed = QImageReader(&buffer, format).size();
    // (Qt's reader finds out a GIF's size only by decoding, and the decoder takes its whole
    // screen at once: the screen's size is in the header, which is where it is read from. The
    // decoder, called here directly, takes any file that begins with "GIF" whatever its version
    // says; the program refuses one without "87a" or "89a" before it gets there.)
    if (bytes.startsWith("GIF") && bytes.size() >= 10) {
        const auto at = [&](int k) { return int(uchar(bytes[k])); };
        claimed = claimed.expandedTo(QSize(at(6) | at(7) << 8, at(8) | at(9) << 8));
    }
    return qAbs(qint64(claimed.width()) * claimed.height()) > 2'000'000;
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
