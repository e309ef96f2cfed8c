#pragma once

#include <QByteArrayView>
#include <QImage>

// Decodes a Windows bitmap (BMP) file held in memory with Qt's own BMP reader, keeping the
// file's pixel format (a palette stays a palette). An empty file is no error: it gives an
// empty picture. A file that does not begin with "BM", or that the reader refuses, throws a
// Failure "Bitmap image is not valid"; a header whose size is beyond checkPictureSize throws
// before anything of that size is allocated.
QImage decodeBitmap(QByteArrayView file);
