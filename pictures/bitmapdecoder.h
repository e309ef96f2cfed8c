// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArrayView>
#include <QImage>

class LoadProgress;
class QIODevice;

// Decodes a Windows bitmap (BMP) file held in memory with Qt's own BMP reader, keeping the
// file's pixel format (a palette stays a palette). An empty file is no error: it gives an
// empty picture. A file that does not begin with "BM", or that the reader refuses, throws a
// Failure "Bitmap image is not valid"; a header whose size is beyond checkPictureSize throws
// before anything of that size is allocated. Colour fields of more than eight bits are refused
// too (Qt's reader would make them black). Pixels the file does not give (it ends early, or its
// run-length data skips them) are the palette's first colour, or black: the same file always
// gives the same picture. The file is read from the device as the reader goes, through a
// ReadGuard: progress, when given, learns how far it has come, and a cancel there stops it with a
// Failure "Cancelled".
QImage decodeBitmap(QIODevice &file, LoadProgress *progress = nullptr);

// The same for a file held in memory.
QImage decodeBitmap(QByteArrayView file);
