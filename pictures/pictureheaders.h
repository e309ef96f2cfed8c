// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QSize>
#include <QString>

class QIODevice;

// What the header of a GIF, WebP or TIFF file says, read by the program itself before Qt's
// plugin or libtiff decodes the file: the size of the picture that will be allocated, and how
// many bytes a pixel takes at the file's own sample depth. So the size limit and the reading
// budget hold before the decoder reads anything of size: Qt's GIF plugin allocates the screen a
// file declares, whatever its frame, and the WebP plugin reads a file whole before it looks at it.
//
// refusal names what the program refuses to decode at all, in the style of its other messages:
// a GIF file without its signature (Qt's plugin reads any bytes as a GIF), TIFF files of
// floating-point samples (libtiff has no colours for them), and TIFF files of JPEG data (it
// would escape the JPEG decoder's work budget).
// Where a header cannot be read, size is empty and the decoder says what is wrong.
struct PictureHeader
{
    QSize size;
    int bytesPerPixel = 4;
    QString refusal;
};

// Reads the header from the device's current position and goes back to it.
PictureHeader readPictureHeader(QIODevice &file, const QByteArray &format);
