#pragma once

#include <QImage>
#include <QString>

// How the open-picture dialog's filter index says a file is to be read.
enum class PictureFilter {
    Jpeg = 1,   // "JPEG Image File (*.jpg)": read as JPEG whatever the extension
    Picture = 2 // "Bitmaps (*.bmp)": the general picture loader, by extension
};

// The largest file read into memory; no picture within the pixel limit needs more.
inline constexpr qint64 maxPictureFileBytes = qint64(1) << 30;

// The whole content of a regular file. Throws "Cannot open file <name>" when it cannot be
// opened or read (a folder or a device included), or a Failure when it is larger than
// maxPictureFileBytes.
QByteArray readPictureFile(const QString &fileName);

// Decodes the named file as JPEG, whatever its extension (see decodeJpeg).
QImage LoadJpegFile(const QString &fileName);

// The general picture loader. The extension, without regard to letter case, says what the
// file is: "bmp" a Windows bitmap (see decodeBitmap), "jpg" and "jpeg" a JPEG (read like
// LoadJpegFile). Icons ("ico") and metafiles ("emf", "wmf") cannot be projected and are
// refused; any other extension fails with "Unknown picture file extension (.<as typed>)".
QImage loadPictureFile(const QString &fileName);

// LoadJpegFile or loadPictureFile, as the filter says.
QImage loadPictureFile(const QString &fileName, PictureFilter filter);
