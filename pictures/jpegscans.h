// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <vector>

class QIODevice;

// The scans of a JPEG file, read from its markers without decoding anything: for each scan,
// the ids of the components it carries. A progressive file decodes every block of these
// components once per scan, so this is what tells, before the work starts, how much work the
// file asks for. The walk follows the markers as libjpeg does (bytes between markers are
// skipped, and so is the entropy-coded data after each scan's header, up to the next marker
// that is not a restart marker); it stops at the end of the image or of the file. The device
// is read from its start and left where it was.
//
// The same walk finds the photo's orientation: in the first APP1 segment that holds Exif data
// (see exiforientation.h), 1 where there is none.
using JpegScanComponents = std::vector<int>;
struct JpegMarkers
{
    std::vector<JpegScanComponents> scans;
    int orientation = 1;
};
JpegMarkers markersOf(QIODevice &file);
