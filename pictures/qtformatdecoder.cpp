#include "pictures/qtformatdecoder.h"

#include "raster/failure.h"
#include "raster/picturesize.h"

#include <QImageReader>

QImage decodeWithQt(QIODevice &file, const QByteArray &format)
{
    const QString name = QString::fromLatin1(format).toUpper();
    const auto notValid = [&](const QString &reason) {
        return Failure(QStringLiteral("%1 image is not valid (%2)").arg(name, reason));
    };
    QImageReader reader(&file, format);
    reader.setDecideFormatFromContent(false);
    reader.setAllocationLimit(readerAllocationLimitMB);
    const QSize size = reader.size();
    if (!size.isValid() || size.isEmpty())
        throw notValid(reader.canRead() ? QStringLiteral("no size in its header") : reader.errorString());
    checkPictureSize(size.width(), size.height());

    // Made here, of the size and form the reader will make, and filled beforehand: where a
    // plugin stops early and leaves pixels alone, they are black, not whatever was in memory.
    QImage picture;
    const QImage::Format form = reader.imageFormat();
    if (form != QImage::Format_Invalid) {
        picture = allocatedOrThrow(QImage(size, form), size.width(), size.height());
        picture.fill(0);
    }
    if (!reader.read(&picture))
        throw notValid(reader.errorString());
    return picture;
}
