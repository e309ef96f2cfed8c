// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QImage>

class LoadProgress;
class QIODevice;

// Decodes a GIF (its first frame), WebP or TIFF (its first page) file through Qt's own image
// plugins ("gif", "webp", "tiff"), which read it through a ReadGuard as they go: a cancel in
// progress stops them at their next read, and so does reading beyond budgetFor the picture.
// Before the plugin reads anything of size, the file's header (see pictureheaders.h) is checked:
// the size the plugin will allocate against checkPictureSize, and for 16-bit samples, which the
// plugin decodes at 8 bytes a pixel, against the lower limit maxWidePicturePixels. An
// orientation the file gives (TIFF's, Exif's) is applied.
//
// Failures: "<FORMAT> image is not valid (<the plugin's reason>)" for what the plugin cannot
// read, "<FORMAT> file is too large for its picture (<width> x <height> pixels)" for one that
// reads beyond its budget (a small picture padded with hundreds of megabytes), the header's
// refusal, and "Cancelled".
//
// With reduceTowards above 0 (a preview), a plugin that can scale as it decodes (WebP's) gives
// the picture at a size whose longer edge is still at least reduceTowards; fullSize, when given,
// receives the size of the whole picture.
QImage decodeWithQt(QIODevice &file, const QByteArray &format, LoadProgress *progress = nullptr, int reduceTowards = 0,
                    QSize *fullSize = nullptr);

// Pictures of 16-bit samples decoded by a plugin: 8 bytes a pixel, and 4 more for the 32-bit
// picture made of them, within the 32-bit picture and 300 MB at most.
inline constexpr qint64 maxWidePicturePixels = 37'000'000;
