// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QString>

#include <algorithm>
#include <functional>
#include <vector>

#include <tiffio.h>

// A TIFF file written by libtiff itself, in any of the layouts it writes: width x height pixels
// of `samples` samples of `bits` each (1 to 16), side by side or in planes apart, in strips of
// rowsPerStrip rows (0: one strip) or in square tiles of `tile` pixels, compressed as asked.
// sample(x, y, k) gives sample k of pixel (x, y); a palette, where given, is the colour map
// (red, green and blue, 1 << bits entries each).
struct TiffLayout
{
    uint16_t photometric = PHOTOMETRIC_RGB;
    uint16_t bits = 8;
    uint16_t samples = 3;
    uint16_t planar = PLANARCONFIG_CONTIG;
    uint16_t compression = COMPRESSION_NONE;
    uint32_t rowsPerStrip = 0;
    uint32_t tile = 0;
    uint16_t extraSample = EXTRASAMPLE_UNSPECIFIED; // for a fourth (or second grey) sample
    QList<uint16_t> palette;
};

inline bool writeLibtiffFile(const QString &path, int width, int height, const TiffLayout &layout,
                             const std::function<unsigned(int x, int y, int k)> &sample)
{
    TIFF *tiff = TIFFOpen(QFile::encodeName(path).constData(), "w");
    if (!tiff)
        return false;
    TIFFSetField(tiff, TIFFTAG_IMAGEWIDTH, uint32_t(width));
    TIFFSetField(tiff, TIFFTAG_IMAGELENGTH, uint32_t(height));
    TIFFSetField(tiff, TIFFTAG_BITSPERSAMPLE, layout.bits);
    TIFFSetField(tiff, TIFFTAG_SAMPLESPERPIXEL, layout.samples);
    TIFFSetField(tiff, TIFFTAG_PHOTOMETRIC, layout.photometric);
    TIFFSetField(tiff, TIFFTAG_PLANARCONFIG, layout.planar);
    TIFFSetField(tiff, TIFFTAG_COMPRESSION, layout.compression);
    const int colours = layout.photometric == PHOTOMETRIC_RGB ? 3 : 1;
    if (layout.samples > colours) {
        const uint16_t extra = layout.extraSample;
        TIFFSetField(tiff, TIFFTAG_EXTRASAMPLES, 1, &extra);
    }
    if (!layout.palette.isEmpty()) {
        const int entries = 1 << layout.bits;
        TIFFSetField(tiff, TIFFTAG_COLORMAP, layout.palette.constData(), layout.palette.constData() + entries,
                     layout.palette.constData() + 2 * entries);
    }
    const bool apart = layout.planar == PLANARCONFIG_SEPARATE;
    const int perPixel = apart ? 1 : layout.samples;
    // Samples packed as TIFF packs them: several to a byte from the highest bit, 16 bits in the
    // byte order libtiff writes (the machine's), each row starting on a byte.
    const auto packed = [&](int fromX, int toX, int y, int plane) {
        const int count = (toX - fromX) * perPixel;
        std::vector<unsigned char> bytes(std::size_t((count * layout.bits + 7) / 8), 0);
        for (int n = 0; n < count; ++n) {
            const int x = fromX + n / perPixel, k = apart ? plane : n % perPixel;
            const unsigned value = x < width && y < height ? sample(x, y, k) : 0;
            if (layout.bits == 16)
                reinterpret_cast<uint16_t *>(bytes.data())[n] = uint16_t(value);
            else if (layout.bits == 8)
                bytes[std::size_t(n)] = uint8_t(value);
            else
                bytes[std::size_t(n * layout.bits / 8)] |= uint8_t(value << (8 - layout.bits - n * layout.bits % 8));
        }
        return bytes;
    };
    const int planes = apart ? layout.samples : 1;
    bool written = true;
    if (layout.tile > 0) {
        TIFFSetField(tiff, TIFFTAG_TILEWIDTH, layout.tile);
        TIFFSetField(tiff, TIFFTAG_TILELENGTH, layout.tile);
        const int edge = int(layout.tile);
        for (int plane = 0; plane < planes; ++plane)
            for (int top = 0; top < height; top += edge)
                for (int left = 0; left < width; left += edge) {
                    std::vector<unsigned char> tile;
                    for (int y = top; y < top + edge; ++y) {
                        const std::vector<unsigned char> row = packed(left, left + edge, y, plane);
                        tile.insert(tile.end(), row.begin(), row.end());
                    }
                    written &= TIFFWriteTile(tiff, tile.data(), uint32_t(left), uint32_t(top), 0, uint16_t(plane)) >= 0;
                }
    } else {
        TIFFSetField(tiff, TIFFTAG_ROWSPERSTRIP, layout.rowsPerStrip > 0 ? layout.rowsPerStrip : uint32_t(height));
        for (int plane = 0; plane < planes; ++plane)
            for (int y = 0; y < height; ++y) {
                std::vector<unsigned char> row = packed(0, width, y, plane);
                written &= TIFFWriteScanline(tiff, row.data(), uint32_t(y), uint16_t(plane)) >= 0;
            }
    }
    TIFFClose(tiff);
    return written;
}
