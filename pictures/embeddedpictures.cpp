// SPDX-License-Identifier: GPL-3.0-or-later
#include "pictures/embeddedpictures.h"

#include "raster/failure.h"
#include "pictures/jpegdecoder.h"

#include <QDir>
#include <QFile>

namespace {

// Resources live under :/<TYPE>/<NAME>. Qt's resource names are case-sensitive; the
// program's lookup is not, so the folders are searched by name.
QString entryIgnoringCase(const QDir &folder, const QString &name, QDir::Filters kind)
{
    for (const QString &entry : folder.entryList(kind))
        if (entry.compare(name, Qt::CaseInsensitive) == 0)
            return folder.filePath(entry);
    return {};
}

} // namespace

QByteArray embeddedData(const QString &name, const QString &type)
{
    const QString typeFolder = entryIgnoringCase(QDir(QStringLiteral(":/")), type, QDir::Dirs);
    const QString path = typeFolder.isEmpty() ? QString() : entryIgnoringCase(QDir(typeFolder), name, QDir::Files);
    QFile resource(path);
    if (path.isEmpty() || !resource.open(QIODevice::ReadOnly))
        throw Failure(QStringLiteral("Resource %1 not found").arg(name));
    return resource.readAll();
}

QImage LoadJpegResource(const QString &name)
{
    return decodeJpeg(embeddedData(name, QStringLiteral("Jpeg")));
}
