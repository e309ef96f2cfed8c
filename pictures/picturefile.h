// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>
#include <QString>

class LoadProgress;

// How the open-picture dialog's filter index says a file is to be read.
enum class PictureFilter {
    Jpeg = 1,       // "JPEG Image File (*.jpg)": read as JPEG whatever the extension
    Picture = 2,    // "Bitmaps (*.bmp)": the general picture loader, by extension
    AllPictures = 3 // "Alle Bilder (...)": by extension, the formats of Qt's plugins too
};

// The largest file taken on; no picture within the pixel limit needs more.
inline constexpr qint64 maxPictureFileBytes = qint64(1) << 30;

// Files are read as the decoders go, never held whole, so memory follows the picture, not the
// file. Each loader throws "Cannot open file <name>" for a file that cannot be opened (a folder
// or a device included: only regular files are read), or a Failure when it is larger than
// maxPictureFileBytes, and the decoder's Failure for what it cannot decode.

// Decodes the named file as JPEG, whatever its extension (see decodeJpeg).
QImage LoadJpegFile(const QString &fileName);

// The general picture loader. The extension, without regard to letter case, says what the
// file is: "bmp" a Windows bitmap (see decodeBitmap), "jpg" and "jpeg" a JPEG (read like
// LoadJpegFile). Icons ("ico") and metafiles ("emf", "wmf") cannot be projected and are
// refused; any other extension fails with "Unknown picture file extension (.<as typed>)".
QImage loadPictureFile(const QString &fileName);

// Every picture the program reads, by the extension (without regard to letter case): what the
// general loader reads, PNG (.png, see decodePng), and GIF (.gif, its first frame), WebP (.webp)
// and TIFF (.tif, .tiff, the first page) through Qt's image plugins (see decodeWithQt). JPEG,
// bitmaps and PNG go through the program's own decoders.
QImage loadAnyPictureFile(const QString &fileName);

// LoadJpegFile, loadPictureFile or loadAnyPictureFile, as the filter says. progress, when given,
// learns how far the decoding has come, and a cancel there stops it with a Failure "Cancelled".
QImage loadPictureFile(const QString &fileName, PictureFilter filter, LoadProgress *progress = nullptr);

// A file's bytes held in memory (a picture a scene carries), decoded as loadAnyPictureFile
// decodes the file of that name.
QImage loadPictureBytes(const QByteArray &bytes, const QString &fileName, LoadProgress *progress = nullptr);
// The named file's bytes, read as the loaders read a file (see above), where it holds at most
// limit of them; else a Failure "File too large: <name> (the limit is N MB)".
QByteArray readWholeFile(const QString &fileName, qint64 limit);
// The SHA-256 of the named file's bytes, in hex, read as the loaders read it (see above).
QByteArray sha256OfFile(const QString &fileName);

// The filter that reads a file by its name: Picture for a bitmap, AllPictures for PNG, GIF,
// WebP and TIFF, Jpeg for any other name (velunor-render's reading without --filter).
PictureFilter filterByExtension(const QString &fileName);
// Whether two names name the same file (the same file under two names or through a link
// included); false where either is not there.
bool isSameFile(const QString &one, const QString &other);

// The named file as loadPictureFile reads it under the filter, for a preview: a JPEG, a PNG or a
// WebP is decoded at a reduced size whose longer edge is still at least edge (see decodeJpeg,
// decodePng, decodeWithQt), the others whole. The size of the whole picture goes to fullSize.
QImage loadPicturePreview(const QString &fileName, PictureFilter filter, int edge, QSize *fullSize,
                          LoadProgress *progress = nullptr);
