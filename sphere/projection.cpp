#include "sphere/projection.h"

#include "pictures/picturesize.h"
#include "pictures/stretch.h"

#include <bit>

namespace {

// 1/960 as a 32-bit float (bit pattern 0x3A888889).
const float scale = std::bit_cast<float>(0x3A888889u);

// The plane coordinate of working index k with shift centre s, stored as a 32-bit float.
// Both factors fit the 53 bits of a double, so the product is exact (for every shift that
// keeps a pixel near the disk) and is rounded once, to float.
float planeCoordinate(int k, qint64 shiftCentre)
{
    return static_cast<float>(static_cast<double>(2 * qint64(k) - shiftCentre) * scale);
}

} // namespace

QImage makeWorkingSquare(const QImage &picture)
{
    if (picture.isNull()) {
        QImage white = allocatedOrThrow(QImage(workingSize, workingSize, QImage::Format_RGB32), workingSize, workingSize);
        white.fill(Qt::white);
        return white;
    }
    return stretchedCopy(picture, workingSize, workingSize);
}

void projectWorkingSquare(ConstPixelRows square, PixelRows sphere, int h, int v)
{
    Q_ASSERT(square.width == workingSize && square.height == workingSize);
    Q_ASSERT(sphere.width == sphereImageSize && sphere.height == sphereImageSize);
    const qint64 cx = qint64(h) + workingSize;
    const qint64 cy = qint64(v) + workingSize;
    const double hx = sphere.width / 2;
    const double hy = sphere.height / 2;

    for (int i = 0; i < workingSize; ++i) {
        const float y = planeCoordinate(i, cy);
        const quint32 *from = square.row(i);
        for (int j = 0; j < workingSize; ++j) {
            const float x = planeCoordinate(j, cx);
            const double xx = double(x) * x;
            const double yy = double(y) * y;
            const float r2 = static_cast<float>(xx + yy);
            if (r2 >= 1.0f)
                continue;
            const float n = static_cast<float>((xx + 1.0) + yy);
            // In the disk |480 y / n| < 240, so both lie in 0 ... 479.
            const int e = static_cast<int>(480.0 * y / n + hy);
            const int f = static_cast<int>(480.0 * x / n + hx);
            quint32 &to = sphere.row(e)[f];
            to = (to & 0xFF000000u) | (from[j] & 0x00FFFFFFu);
        }
    }
}

QImage projectOntoSphere(const QImage &picture, int h, int v)
{
    const QImage square = makeWorkingSquare(picture);
    QImage sphere = allocatedOrThrow(QImage(sphereImageSize, sphereImageSize, QImage::Format_RGB32), sphereImageSize,
                                     sphereImageSize);
    sphere.fill(Qt::white);
    projectWorkingSquare(rowsOf(square), rowsOf(sphere), h, v);
    return sphere;
}
