// SPDX-License-Identifier: GPL-3.0-or-later
// libFuzzer target, built once for each format the program reads besides JPEG and bitmaps
// (VELUNOR_FUZZ_FORMAT: "png" and "tiff" through the program's own decoders, "gif", "webp"
// through Qt's plugins behind the program's read guard): the decoder on any bytes must decode or throw
// a Failure, nothing else, end quickly (CTest runs it with -timeout=2), and the same bytes must
// always give the same picture. Pictures of more than two megapixels are only looked at, not
// decoded (see fuzz_bitmap.cpp).
#include "pictures/pngdecoder.h"
#include "pictures/qtformatdecoder.h"
#include "pictures/tiffdecoder.h"
#include "raster/failure.h"
#include "samepicture.h"

#include <QBuffer>

#include <cstddef>
#include <cstdint>

namespace {

QImage decodedOrNull(QByteArray &bytes)
{
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    try {
        if (QByteArrayView(VELUNOR_FUZZ_FORMAT) == "png")
            return decodePng(buffer);
        if (QByteArrayView(VELUNOR_FUZZ_FORMAT) == "tiff")
            return decodeTiff(buffer);
        return decodeWithQt(buffer, VELUNOR_FUZZ_FORMAT);
    } catch (const Failure &) {
        return {};
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));
    if (!claimsMoreThanTwoMegapixels(bytes, VELUNOR_FUZZ_FORMAT))
        requireTheSamePictureTwice([&] { return decodedOrNull(bytes); });
    return 0;
}
