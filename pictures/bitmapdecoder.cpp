#include "pictures/bitmapdecoder.h"

#include "pictures/failure.h"
#include "pictures/picturesize.h"

#include <QBuffer>
#include <QImageReader>

namespace {

// The reader's own allocation guard, set as high as our pixel limit at four bytes a pixel
// and no higher, so that the limit, not the reader, decides which pictures are too large.
constexpr int readerAllocationLimitMB = int(maxPicturePixels * 4 / (1024 * 1024)) + 1;

[[noreturn]] void notValid()
{
    throw Failure(QStringLiteral("Bitmap image is not valid"));
}

} // namespace

QImage decodeBitmap(QByteArrayView file)
{
    if (file.isEmpty())
        return {};
    if (!file.startsWith("BM"))
        notValid();

    QByteArray bytes = QByteArray::fromRawData(file.data(), file.size());
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "bmp");
    reader.setDecideFormatFromContent(false);
    reader.setAllocationLimit(readerAllocationLimitMB);

    const QSize claimed = reader.size();
    if (claimed.isValid())
        checkPictureSize(claimed.width(), claimed.height());

    QImage picture;
    if (!reader.read(&picture))
        notValid();
    return picture;
}
