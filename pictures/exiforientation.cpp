// SPDX-License-Identifier: GPL-3.0-or-later
#include "pictures/exiforientation.h"

#include <QTransform>
#include <QtEndian>

// Walks the first directory of a TIFF structure to find the orientation, and turns a picture by
// such a value. Both functions fall back to no change: a bad header, a missing entry or a value
// outside 1 to 8 gives 1, which orientedPicture returns untouched.
int exifOrientation(QByteArrayView exif)
{
    if (exif.size() < 8 || !(exif.startsWith("II*\0") || exif.startsWith(QByteArrayView("MM\0*", 4))))
        return 1;
    const bool little = exif[0] == 'I';
    const auto number = [&](qsizetype at, int width) -> quint32 {
        // Reading past the data gives 0, so a directory offset beyond the end yields no entries
        // and the result is 1.
        if (at < 0 || at + width > exif.size())
            return 0;
        const char *p = exif.data() + at;
        if (width == 2)
            return little ? qFromLittleEndian<quint16>(p) : qFromBigEndian<quint16>(p);
        return little ? qFromLittleEndian<quint32>(p) : qFromBigEndian<quint32>(p);
    };
    const qsizetype directory = number(4, 4);
    const quint32 entries = number(directory, 2);
    // The count comes from the file, up to 65535, so the loop also ends at the last 12-byte entry
    // that fits.
    for (quint32 k = 0; k < entries && directory + 2 + 12 * qsizetype(k + 1) <= exif.size(); ++k) {
        const qsizetype entry = directory + 2 + 12 * qsizetype(k);
        if (number(entry, 2) == 0x0112 && number(entry + 2, 2) == 3 && number(entry + 4, 4) == 1) {
            // A 16-bit value fills the first two bytes of its four-byte field: big-endian 00 06 00
            // 00 is 6, but 393216 if read whole.
            const quint32 orientation = number(entry + 8, 2);
            return orientation >= 1 && orientation <= 8 ? int(orientation) : 1;
        }
    }
    return 1;
}

QImage orientedPicture(const QImage &picture, int orientation)
{
    switch (orientation) {
    case 2:
        return picture.mirrored(true, false);
    case 3:
        return picture.transformed(QTransform().rotate(180));
    case 4:
        return picture.mirrored(false, true);
    case 5:
        // The turn takes (x, y) to (height - 1 - y, x), and the mirroring then gives (y, x).
        return picture.transformed(QTransform().rotate(90)).mirrored(true, false);
    case 6:
        return picture.transformed(QTransform().rotate(90));
    case 7:
        return picture.transformed(QTransform().rotate(270)).mirrored(true, false);
    case 8:
        return picture.transformed(QTransform().rotate(270));
    default:
        return picture;
    }
}
