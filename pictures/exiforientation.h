// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArrayView>
#include <QImage>

// The orientation a camera records in a photo's Exif data (tag 0x0112 of the first directory):
// how the stored picture is to be turned to show as the photographer held the camera. 1 is as
// stored; 6, a phone held upright, is turned a quarter clockwise.
//
// exif is the TIFF structure that follows "Exif\0\0" in a JPEG file's APP1 segment. A broken
// or hostile one gives 1, never an error.
int exifOrientation(QByteArrayView exif);

// The picture as it is to be shown: orientation 2 mirrors it left to right, 3 turns it half
// round, 4 mirrors it top to bottom, 5 mirrors it along its main diagonal (row y becomes column
// y), 6 turns it a quarter clockwise, 7 mirrors it along the other diagonal, 8 turns it a
// quarter counter-clockwise; anything else leaves it as it is.
QImage orientedPicture(const QImage &picture, int orientation);
