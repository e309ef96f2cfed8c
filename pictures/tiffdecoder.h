// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>

class LoadProgress;
class QIODevice;

// Decodes the first page of a TIFF file with libtiff, which reads it through a ReadGuard, into a
// 32-bit picture (QImage::Format_ARGB32 where the file has alpha, else Format_RGB32) turned as
// the file's orientation says. libtiff turns every kind of sample it knows into colours; the
// program asks the guard between rows, so that a cancel stops a strip of any size within a row:
// - strips of samples side by side (all but subsampled YCbCr) are decoded a row at a time;
// - tiles, planes stored apart and subsampled YCbCr a strip or a row of tiles at a time.
//
// Before that the header is checked as for the other formats (see pictureheaders.h): the size,
// float samples and JPEG data. Then what libtiff holds beside the picture while it decodes (the
// compressed strip or tile it reads whole, and what it decodes more than a row at a time into)
// must stay within 300 MB, or the file is refused before decoding: "TIFF file needs too much
// memory to decode (N MB for its W x H pixels)", the picture counted in.
//
// Failures: the header's, "TIFF image is not valid (<libtiff's last error>)", "TIFF file is too
// large for its picture (W x H pixels)" for one that reads beyond its budget, and "Cancelled".
// libtiff's messages name the file by fileName.
QImage decodeTiff(QIODevice &file, LoadProgress *progress = nullptr, const QString &fileName = {});
