// SPDX-License-Identifier: GPL-3.0-or-later
// libFuzzer target: the JPEG decoder on any bytes must decode or throw a Failure, nothing else,
// and end quickly (CTest runs it with -timeout=2, so that a work bomb is a finding).
//
// The scan walk, which decides before decoding whether a file asks for too much work, runs on
// every input. The whole decode runs for pictures of up to two megapixels: a larger one takes
// its honest time (a real 100-megapixel picture takes seconds), which is no finding.
#include "pictures/jpegdecoder.h"
#include "pictures/jpegscans.h"
#include "raster/failure.h"

#include <QBuffer>
#include <QImageReader>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    markersOf(buffer);
    const QSize claimed = QImageReader(&buffer, "jpeg").size();
    if (qint64(claimed.width()) * claimed.height() > 2'000'000)
        return 0;
    try {
        decodeJpeg(QByteArrayView(data, qsizetype(size)));
    } catch (const Failure &) {
    }
    return 0;
}
