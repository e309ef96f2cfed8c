#include "pictures/picturefile.h"

#include "pictures/bitmapdecoder.h"
#include "raster/failure.h"
#include "pictures/jpegdecoder.h"

#include <QFile>
#include <QFileInfo>

QByteArray readPictureFile(const QString &fileName)
{
    const auto cannotOpen = [&] { return Failure(QStringLiteral("Cannot open file %1").arg(fileName)); };

    // Only regular files: a folder cannot be read, and a device or a pipe may never end.
    if (!QFileInfo(fileName).isFile())
        throw cannotOpen();
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        throw cannotOpen();
    if (file.size() > maxPictureFileBytes)
        throw Failure(
            QStringLiteral("File too large: %1 (the limit is %2 MB)").arg(fileName).arg(maxPictureFileBytes >> 20));
    QByteArray content = file.readAll();
    if (file.error() != QFileDevice::NoError)
        throw cannotOpen();
    return content;
}

QImage LoadJpegFile(const QString &fileName)
{
    return decodeJpeg(readPictureFile(fileName));
}

QImage loadPictureFile(const QString &fileName)
{
    const QString extension = QFileInfo(fileName).suffix();
    const QString kind = extension.toLower();
    if (kind == u"bmp")
        return decodeBitmap(readPictureFile(fileName));
    if (kind == u"jpg" || kind == u"jpeg")
        return LoadJpegFile(fileName);
    if (kind == u"ico" || kind == u"emf" || kind == u"wmf")
        throw Failure(QStringLiteral("Icons and metafiles cannot be projected (.%1)").arg(extension));
    throw Failure(QStringLiteral("Unknown picture file extension (.%1)").arg(extension));
}

QImage loadPictureFile(const QString &fileName, PictureFilter filter)
{
    return filter == PictureFilter::Jpeg ? LoadJpegFile(fileName) : loadPictureFile(fileName);
}
