#pragma once

#include "pictures/pixelrows.h"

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
    // picture must hold at least one pixel, and so must the target.
    RowStretcher(const QImage &picture, int targetWidth, int targetHeight);

    // The picture's row that target row y shows; rows of an enlarged picture repeat.
    int sourceRowOf(int y) const;
    // Fills targetWidth pixels of target from the picture's row sourceRow.
    void stretchRow(int sourceRow, quint32 *target) const;

private:
    QImage m_picture; // converted beforehand where the format is a rare one
    int m_targetHeight;
    std::vector<int> m_sourceColumn;
    int m_safeColumns; // target columns before the picture's last column (see stretchRow)
    std::array<quint32, 256> m_palette;
};

// The picture converted to 32 bits per pixel and stretched to width x height. Throws a Failure
// when memory runs out; an empty picture gives an empty result.
QImage stretchedCopy(const QImage &picture, int width, int height);
