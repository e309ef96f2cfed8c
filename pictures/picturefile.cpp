// SPDX-License-Identifier: GPL-3.0-or-later
#include "pictures/picturefile.h"

#include "pictures/bitmapdecoder.h"
#include "pictures/filenames.h"
#include "pictures/jpegdecoder.h"
#include "pictures/pngdecoder.h"
#include "pictures/qtformatdecoder.h"
#include "pictures/tiffdecoder.h"
#include "raster/failure.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// What a loader makes of an extension: one of the program's own decoders, or the format of
// one of Qt's plugins (where the loader takes those).
struct Kind
{
    enum Decoder { Bitmap, Jpeg, Png, Tiff, QtPlugin } decoder;
    QByteArray format; // for QtPlugin
};

// The extensions a loader knows (letter case aside), each with its decoder, and whether only
// the loader of every picture (PictureFilter::AllPictures) takes it.
struct Extension
{
    const char16_t *name;
    Kind kind;
    bool allPicturesOnly;
};
const Extension extensions[] {
    {u"bmp", {Kind::Bitmap, {}}, false},         {u"jpg", {Kind::Jpeg, {}}, false},
    {u"jpeg", {Kind::Jpeg, {}}, false},          {u"png", {Kind::Png, {}}, true},
    {u"gif", {Kind::QtPlugin, "gif"}, true},     {u"webp", {Kind::QtPlugin, "webp"}, true},
    {u"tif", {Kind::Tiff, {}}, true},            {u"tiff", {Kind::Tiff, {}}, true},
};

const Extension *extensionOf(const QString &fileName)
{
    const QString kind = QFileInfo(fileName).suffix().toLower();
    for (const Extension &extension : extensions)
        if (kind == QStringView(extension.name))
            return &extension;
    return nullptr;
}

Kind kindOf(const QString &fileName, bool qtFormats)
{
    const Extension *known = extensionOf(fileName);
    if (known && (qtFormats || !known->allPicturesOnly))
        return known->kind;
    const QString extension = QFileInfo(fileName).suffix();
    const QString kind = extension.toLower();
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

namespace {

// The file decoded as its kind says; with reduceTowards above 0 reduced for a preview where the
// decoder can (JPEG, PNG, WebP), whole where not.
QImage decodeAs(const Kind &kind, QIODevice &file, const QString &fileName, LoadProgress *progress = nullptr,
                int reduceTowards = 0, QSize *fullSize = nullptr)
{
    QImage picture;
    switch (kind.decoder) {
    case Kind::Bitmap:
        picture = decodeBitmap(file, progress);
        break;
    case Kind::Tiff:
        picture = decodeTiff(file, progress, fileName);
        break;
    case Kind::Jpeg:
        return decodeJpeg(file, reduceTowards, fullSize, progress);
    case Kind::Png:
        return decodePng(file, reduceTowards, fullSize, progress);
    case Kind::QtPlugin:
        return decodeWithQt(file, kind.format, progress, reduceTowards, fullSize);
    }
    if (fullSize)
        *fullSize = picture.size();
    return picture;
}

QImage decodeAs(const Kind &kind, const QString &fileName, LoadProgress *progress = nullptr, int reduceTowards = 0,
                QSize *fullSize = nullptr)
{
    PictureFile file(fileName);
    return decodeAs(kind, file, fileName, progress, reduceTowards, fullSize);
}

Kind kindOf(const QString &fileName, PictureFilter filter)
{
    return filter == PictureFilter::Jpeg ? Kind {Kind::Jpeg, {}} : kindOf(fileName, filter == PictureFilter::AllPictures);
}

} // namespace

QImage LoadJpegFile(const QString &fileName)
{
    return decodeAs({Kind::Jpeg, {}}, fileName);
}

QImage loadPictureFile(const QString &fileName)
{
    return decodeAs(kindOf(fileName, false), fileName);
}

QImage loadAnyPictureFile(const QString &fileName)
{
    return decodeAs(kindOf(fileName, true), fileName);
}

QImage loadPictureFile(const QString &fileName, PictureFilter filter, LoadProgress *progress)
{
    return decodeAs(kindOf(fileName, filter), fileName, progress);
}

QImage loadPictureBytes(const QByteArray &bytes, const QString &fileName, LoadProgress *progress)
{
    QByteArray content = bytes; // (shared, not copied: the buffer only reads it)
    QBuffer file(&content);
    file.open(QIODevice::ReadOnly);
    return decodeAs(kindOf(fileName, true), file, fileName, progress);
}

QByteArray readWholeFile(const QString &fileName, qint64 limit)
{
    PictureFile file(fileName);
    if (file.size() > limit)
        throw Failure(QStringLiteral("File too large: %1 (the limit is %2 MB)").arg(fileName).arg(limit >> 20));
    QByteArray content = file.read(limit + 1);
    if (file.error() != QFileDevice::NoError)
        throw Failure(QStringLiteral("Cannot read file %1: %2").arg(fileName, file.errorString()));
    if (content.size() > limit) // (grown while being read)
        throw Failure(QStringLiteral("File too large: %1 (the limit is %2 MB)").arg(fileName).arg(limit >> 20));
    return content;
}

QByteArray sha256OfFile(const QString &fileName)
{
    PictureFile file(fileName);
    QCryptographicHash hash(QCryptographicHash::Sha256);
    if (!hash.addData(&file))
        throw Failure(QStringLiteral("Cannot read file %1").arg(fileName));
    return hash.result().toHex();
}

PictureFilter filterByExtension(const QString &fileName)
{
    const Extension *known = extensionOf(fileName);
    if (!known || known->kind.decoder == Kind::Jpeg)
        return PictureFilter::Jpeg;
    return known->allPicturesOnly ? PictureFilter::AllPictures : PictureFilter::Picture;
}

bool isSameFile(const QString &one, const QString &other)
{
    struct stat first, second;
    return ::stat(fileNameBytes(one).constData(), &first) == 0 && ::stat(fileNameBytes(other).constData(), &second) == 0
        && first.st_dev == second.st_dev && first.st_ino == second.st_ino;
}

QImage loadPicturePreview(const QString &fileName, PictureFilter filter, int edge, QSize *fullSize,
                          LoadProgress *progress)
{
    return decodeAs(kindOf(fileName, filter), fileName, progress, edge, fullSize);
}
