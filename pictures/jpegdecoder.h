// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArrayView>
#include <QImage>

class LoadProgress;
class QIODevice;

// Decodes a JPEG file with libjpeg's default settings:
// - three components give a 24-bit picture (QImage::Format_BGR888: blue, green, red);
// - four components (CMYK, or YCCK as Adobe writes it) are converted to the same 24 bits;
// - one component (greyscale) goes through libjpeg's colour quantiser, set to 236 colours,
//   into an 8-bit picture whose palette holds the quantiser's grey levels.
// A library error throws a Failure "JPEG error #<the library's message code>" (an empty file
// gives 42, a file without a start-of-image marker 53); so does a header whose size is beyond
// checkPictureSize, before the picture is allocated. Warnings, such as data that ends early,
// are ignored and the picture decodes as far as it goes.
//
// A file that asks for far more work than any photograph (see jpegdecoder.cpp: scans that
// read the picture's blocks more than sixteen times over) is refused before decoding with a
// Failure "JPEG file needs too much work to decode (<n> scans)", and a decode that goes beyond
// that budget all the same is stopped with it.
//
// The file is read from the device as the decoder goes, never held whole. With reduceTowards
// above 0 the picture is decoded at 1/2, 1/4 or 1/8 of its size (libjpeg's own scaling, for a
// preview): the smallest of these whose longer edge is still at least reduceTowards. fullSize,
// when given, receives the size of the whole picture.
//
// progress, when given, learns how far the decoding has come (from libjpeg's progress monitor),
// and a cancel there stops it with a Failure "Cancelled".
//
// The orientation of the file's Exif data is applied (see exiforientation.h): a photo taken
// with the phone held upright shows upright. A broken Exif segment is ignored.
QImage decodeJpeg(QIODevice &file, int reduceTowards = 0, QSize *fullSize = nullptr, LoadProgress *progress = nullptr);

// The same for a file held in memory.
QImage decodeJpeg(QByteArrayView file, int reduceTowards = 0, QSize *fullSize = nullptr);
