// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "raster/instructionsets.h"
#include "raster/pixelrows.h"

#include <QImage>

#include <array>
#include <vector>

// Nearest-neighbour stretching without blending: each target pixel takes the picture's pixel
// under its centre, so rows and columns are repeated or dropped, and a picture of the
// target's size is copied unchanged. The pixels are converted to 32 bits on the way, exactly
// as QImage::convertToFormat(QImage::Format_RGB32) converts them: the usual formats pixel by
// pixel as they are taken, which spares converting what the stretch drops, the rarer ones by
// Qt beforehand.
class RowStretcher
{
public:
    // picture must hold at least one pixel, and so must the target. The byte shuffle below is
    // used only with InstructionSet::Avx512Vbmi.
    RowStretcher(const QImage &picture, int targetWidth, int targetHeight, InstructionSet set);

    // The picture's row that target row y shows; rows of an enlarged picture repeat.
    int sourceRowOf(int y) const;
    // Fills targetWidth pixels of target from the picture's row sourceRow.
    void stretchRow(int sourceRow, quint32 *target) const;

private:
    QImage m_picture; // converted beforehand where the format is a rare one
    bool m_converted;
    int m_targetHeight;
    std::vector<int> m_sourceColumn;
    int m_safeColumns; // target columns before the picture's last column (see stretchRow)
    std::array<quint32, 256> m_palette;

    // The quick way for pixels of three or four bytes: sixteen target pixels at a time, picked
    // by one byte shuffle from the at most 64 bytes of the row their sources lie in. Used where
    // the shuffle may be used (see the constructor) and every group of sixteen finds its
    // sources within 64 bytes, as when a picture is enlarged, or made a little smaller.
    struct ShuffledGroup
    {
        int firstByte;
        quint64 bytes;                // which of the 64 bytes from firstByte to read
        std::array<quint8, 64> order; // of the bytes read, the ones each target byte takes
    };
    std::vector<ShuffledGroup> m_shuffledGroups; // none where the quick way is not taken
    quint32 m_fourthByte = 0; // given to each pixel the quick way makes (0: the source's own)
};

// The picture converted to 32 bits per pixel and stretched to width x height. Throws a Failure
// when memory runs out; an empty picture gives an empty result.
QImage stretchedCopy(const QImage &picture, int width, int height, InstructionSet set);

// A picture of the given size, the colour around all over but for rect, which holds the
// picture stretched onto it as stretchedCopy stretches it; rect lies within the size. Throws a
// Failure when memory runs out.
QImage framedCopy(const QImage &picture, QSize size, const QRect &rect, quint32 around, InstructionSet set);
