// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <vector>

#include <jpeglib.h>

// JPEG files written here with libjpeg, to test reading them.

struct JpegShape
{
    int width;
    int height;
    int components;
    J_COLOR_SPACE colorSpace;
    int quality = 95;
    bool adobeMarker = true;
    std::vector<jpeg_scan_info> scans = {}; // a progressive file with this scan script, where given
    bool progressive = false;               // libjpeg's own progressive script
};

// A file of that shape, each row's samples (width times components) filled by fillRow.
inline QByteArray encodeJpeg(const JpegShape &shape, const std::function<void(unsigned y, unsigned char *row)> &fillRow)
{
    jpeg_compress_struct cinfo {};
    jpeg_error_mgr errors {};
    cinfo.err = jpeg_std_error(&errors);
    jpeg_create_compress(&cinfo);
    unsigned char *buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&cinfo, &buffer, &size);
    cinfo.image_width = shape.width;
    cinfo.image_height = shape.height;
    cinfo.input_components = shape.components;
    cinfo.in_color_space = shape.colorSpace;
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, shape.quality, TRUE);
    cinfo.write_Adobe_marker = shape.adobeMarker;
    if (!shape.scans.empty()) {
        cinfo.scan_info = shape.scans.data();
        cinfo.num_scans = int(shape.scans.size());
    }
    if (shape.progressive)
        jpeg_simple_progression(&cinfo);
    jpeg_start_compress(&cinfo, TRUE);
    std::vector<unsigned char> row(std::size_t(shape.width) * shape.components);
    while (cinfo.next_scanline < cinfo.image_height) {
        fillRow(cinfo.next_scanline, row.data());
        JSAMPROW rows = row.data();
        jpeg_write_scanlines(&cinfo, &rows, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    QByteArray file(reinterpret_cast<const char *>(buffer), qsizetype(size));
    std::free(buffer);
    return file;
}
