// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>

// Hand-made progressive JPEG files of the kind written to keep a decoder busy: a large claimed
// size, many scans, and no entropy-coded data at all (the decoder then decodes every block of
// every scan from nothing). Each scan is the same: DC coefficients of all components, or AC
// coefficient 1 of the first component.
struct CraftedJpeg
{
    int width = 10000;
    int height = 10000;
    int components = 1;
    int scans = 999;
    bool arithmetic = true;
    bool dcScans = false;
};

namespace crafted {

inline void marker(QByteArray &file, quint8 code, const QByteArray &payload)
{
    const int length = int(payload.size()) + 2;
    file += char(0xFF);
    file += char(code);
    file += char(length >> 8);
    file += char(length & 0xFF);
    file += payload;
}

} // namespace crafted

inline QByteArray craftedJpeg(const CraftedJpeg &shape)
{
    using crafted::marker;
    QByteArray file("\xFF\xD8", 2); // start of image
    marker(file, 0xDB, QByteArray(1, '\0') + QByteArray(64, '\1')); // quantisation table 0: all ones
    QByteArray frame;
    frame += char(8); // bits per sample
    frame += char(shape.height >> 8);
    frame += char(shape.height & 0xFF);
    frame += char(shape.width >> 8);
    frame += char(shape.width & 0xFF);
    frame += char(shape.components);
    for (int c = 0; c < shape.components; ++c)
        frame += QByteArray::fromRawData("\x00\x11\x00", 3).replace(0, 1, QByteArray(1, char(c + 1)));
    marker(file, shape.arithmetic ? 0xCA : 0xC2, frame); // progressive, arithmetic or Huffman
    if (!shape.arithmetic) {
        // One code of one bit in each table: DC difference category 0, and AC end of band.
        QByteArray table(1 + 16 + 1, '\0');
        table[1] = 1;
        marker(file, 0xC4, table); // DC table 0
        table[0] = 0x10;
        marker(file, 0xC4, table); // AC table 0
    }
    for (int s = 0; s < shape.scans; ++s) {
        QByteArray scan;
        const int inScan = shape.dcScans ? shape.components : 1;
        scan += char(inScan);
        for (int c = 0; c < inScan; ++c) {
            scan += char(c + 1);
            scan += char(0x00); // tables 0
        }
        scan += char(shape.dcScans ? 0 : 1); // spectral selection start
        scan += char(shape.dcScans ? 0 : 1); // and end
        scan += char(0x00);                  // successive approximation: none
        marker(file, 0xDA, scan);
    }
    file += QByteArray("\xFF\xD9", 2); // end of image
    return file;
}
