// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>
#include <QtGlobal>

// The pixels of a 32-bit picture, reached row by row: the form all pixel code here works on.
// A pixel is one 32-bit word holding blue, green and red in its three low bytes (in memory:
// blue, green, red, then a fourth byte), which is QImage::Format_RGB32 on every machine.
template <typename Pixel>
struct Rows
{
    Pixel *first;
    qsizetype bytesPerLine;
    int width;
    int height;

    Pixel *row(int y) const
    {
        using Byte = std::conditional_t<std::is_const_v<Pixel>, const uchar, uchar>;
        return reinterpret_cast<Pixel *>(reinterpret_cast<Byte *>(first) + y * bytesPerLine);
    }
};

using PixelRows = Rows<quint32>;
using ConstPixelRows = Rows<const quint32>;

inline PixelRows rowsOf(QImage &image)
{
    Q_ASSERT(image.depth() == 32);
    return {reinterpret_cast<quint32 *>(image.bits()), image.bytesPerLine(), image.width(), image.height()};
}

inline ConstPixelRows rowsOf(const QImage &image)
{
    Q_ASSERT(image.depth() == 32);
    return {reinterpret_cast<const quint32 *>(image.constBits()), image.bytesPerLine(), image.width(), image.height()};
}
