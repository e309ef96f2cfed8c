// SPDX-License-Identifier: GPL-3.0-or-later
#include "pictures/scenepictures.h"

#include "pictures/embeddedpictures.h"
#include "pictures/picturefile.h"
#include "raster/failure.h"

#include <QDir>
#include <QFileInfo>

namespace {

// A Failure counts as a mismatch, so that the search goes on to its next candidate instead of
// ending there.
bool hasBytes(const QString &fileName, const QByteArray &sha256)
{
    try {
        return sha256OfFile(fileName) == sha256;
    } catch (const Failure &) {
        return false; // not there, or not a file that can be read
    }
}

} // namespace

QString foundScenePicture(const QString &written, const QString &sceneFolder, const QByteArray &sha256)
{
    const QDir folder(sceneFolder);
    // For "pics/a.jpg" in /scenes these are /scenes/pics/a.jpg, then /scenes/a.jpg. An absolute
    // path stays as it is in the first.
    for (const QString &candidate : {folder.absoluteFilePath(written), folder.absoluteFilePath(QFileInfo(written).fileName())}) {
        if (hasBytes(candidate, sha256))
            return candidate;
    }
    return {};
}

QImage loadScenePicture(const QString &sample, const QByteArray &embedded, const QString &fileName, LoadProgress *progress)
{
    // A sample is loaded without progress, so a cancel there does not reach it.
    if (!sample.isEmpty())
        return LoadJpegResource(sample);
    if (!embedded.isEmpty())
        return loadPictureBytes(embedded, fileName, progress);
    return loadPictureFile(fileName, PictureFilter::AllPictures, progress);
}

QByteArray embeddedPictureBytes(const QString &fileName)
{
    // 48 MB become 64 MB in Base64, which writes 4 characters for 3 bytes.
    return readWholeFile(fileName, maxEmbeddedPictureBytes);
}
