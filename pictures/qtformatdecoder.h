// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QImage>

class LoadProgress;
class QIODevice;

// Decodes a GIF (its first frame) or WebP file through Qt's own image plugins ("gif", "webp"),
// which read it through a ReadGuard as they go: a cancel in progress stops them at their next
// read, and so does reading beyond budgetFor the picture. Before the plugin reads anything of
// size, the file's header (see pictureheaders.h) is checked: the size the plugin will allocate
// against checkPictureSize. An orientation the file gives (Exif's) is applied. Of an animated
// WebP the first frame is decoded as a still and placed on the animation's canvas, which is
// transparent elsewhere; where the two would hold more than the canvas and 300 MB together (a
// frame beside a canvas, both near the size limit) the file is refused: "WEBP file needs too
// much memory to decode (N MB for its W x H pixels)".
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
