#include "pictures/picturefile.h"

#include "pictures/bitmapdecoder.h"
#include "pictures/filenames.h"
#include "pictures/jpegdecoder.h"
#include "raster/failure.h"

#include <QFile>
#include <QFileInfo>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// What the general loader makes of an extension.
enum class Kind { Bitmap, Jpeg };

Kind kindOf(const QString &fileName)
{
    const QString extension = QFileInfo(fileName).suffix();
    const QString kind = extension.toLower();
    if (kind == u"bmp")
        return Kind::Bitmap;
    if (kind == u"jpg" || kind == u"jpeg")
        return Kind::Jpeg;
    if (kind == u"ico" || kind == u"emf" || kind == u"wmf")
        throw Failure(QStringLiteral("Icons and metafiles cannot be projected (.%1)").arg(extension));
    throw Failure(QStringLiteral("Unknown picture file extension (.%1)").arg(extension));
}

// The named file, opened for reading; see the header for what is refused. It is opened by the
// bytes of its name (see filenames.h), so that any name the system has can be read.
class PictureFile : public QFile
{
public:
    explicit PictureFile(const QString &fileName)
    {
        const auto cannotOpen = [&] { return Failure(QStringLiteral("Cannot open file %1").arg(fileName)); };
        const QByteArray path = fileNameBytes(fileName);
        // Only regular files: a folder cannot be read, and a device or a pipe may never end.
        struct stat status;
        if (::stat(path.constData(), &status) != 0 || !S_ISREG(status.st_mode))
            throw cannotOpen();
        const int descriptor = ::open(path.constData(), O_RDONLY | O_CLOEXEC);
        if (descriptor < 0)
            throw cannotOpen();
        if (!open(descriptor, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
            ::close(descriptor);
            throw cannotOpen();
        }
        if (size() > maxPictureFileBytes)
            throw Failure(QStringLiteral("File too large: %1 (the limit is %2 MB)")
                              .arg(fileName)
                              .arg(maxPictureFileBytes >> 20));
    }
};

} // namespace

QImage LoadJpegFile(const QString &fileName)
{
    PictureFile file(fileName);
    return decodeJpeg(file);
}

QImage loadPictureFile(const QString &fileName)
{
    if (kindOf(fileName) == Kind::Bitmap) {
        PictureFile file(fileName);
        return decodeBitmap(file);
    }
    return LoadJpegFile(fileName);
}

QImage loadPictureFile(const QString &fileName, PictureFilter filter)
{
    return filter == PictureFilter::Jpeg ? LoadJpegFile(fileName) : loadPictureFile(fileName);
}

QImage loadPicturePreview(const QString &fileName, int edge, QSize *fullSize)
{
    const Kind kind = kindOf(fileName);
    PictureFile file(fileName);
    if (kind == Kind::Jpeg)
        return decodeJpeg(file, edge, fullSize);
    QImage picture = decodeBitmap(file);
    *fullSize = picture.size();
    return picture;
}
