#pragma once

#include <QByteArray>
#include <QImage>

class QIODevice;

// Decodes a PNG, GIF (its first frame), WebP or TIFF file through Qt's own image plugins
// ("png", "gif", "webp", "tiff"), read from the device as the plugin goes. The size the file's
// header gives is checked against checkPictureSize before anything of that size is allocated.
// A file the plugin cannot read throws a Failure "<FORMAT> image is not valid (<the plugin's
// reason>)".
QImage decodeWithQt(QIODevice &file, const QByteArray &format);
