#include "pictures/stretch.h"

#include "pictures/picturesize.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

// The source index under the centre of target index t: floor((t + 1/2) * source / target),
// in integers so that it is exact for every size.
int sourceIndexUnderCentre(int t, int sourceLength, int targetLength)
{
    return static_cast<int>((2 * qint64(t) + 1) * sourceLength / (2 * qint64(targetLength)));
}

} // namespace

void stretchNearest(ConstPixelRows source, PixelRows target)
{
    std::vector<int> sourceColumn(target.width);
    for (int x = 0; x < target.width; ++x)
        sourceColumn[x] = sourceIndexUnderCentre(x, source.width, target.width);

    int previousSourceRow = -1;
    for (int y = 0; y < target.height; ++y) {
        quint32 *to = target.row(y);
        const int sourceRow = sourceIndexUnderCentre(y, source.height, target.height);
        if (sourceRow == previousSourceRow) {
            // An enlarged picture repeats rows: copy the row just made.
            std::memcpy(to, target.row(y - 1), target.width * sizeof(quint32));
            continue;
        }
        const quint32 *from = source.row(sourceRow);
        std::transform(sourceColumn.begin(), sourceColumn.end(), to, [from](int x) { return from[x]; });
        previousSourceRow = sourceRow;
    }
}

QImage stretchedCopy(const QImage &picture, int width, int height)
{
    if (picture.isNull())
        return {};
    const QImage copy = allocatedOrThrow(picture.convertToFormat(QImage::Format_RGB32), picture.width(), picture.height());
    QImage stretched = allocatedOrThrow(QImage(width, height, QImage::Format_RGB32), width, height);
    stretchNearest(rowsOf(copy), rowsOf(stretched));
    return stretched;
}
