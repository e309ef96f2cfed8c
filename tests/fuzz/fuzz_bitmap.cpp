// SPDX-License-Identifier: GPL-3.0-or-later
// libFuzzer target: the bitmap decoder on any bytes must decode or throw a Failure, nothing
// else, end quickly (CTest runs it with -timeout=2), and the same bytes must always give the
// same picture (Qt's reader leaves pixels alone that a file cut short never gives; the decoder
// fills them). The memory the first picture had is written over before the second decode,
// which may get it back.
//
// Pictures of more than two megapixels are only looked at, not decoded: their decoding takes
// its honest time, two passes over up to 400 MB here, which is no finding.
#include "pictures/bitmapdecoder.h"
#include "raster/failure.h"
#include "samepicture.h"

#include <cstddef>
#include <cstdint>

namespace {

QImage decodedOrNull(const uint8_t *data, size_t size)
{
    try {
        return decodeBitmap(QByteArrayView(data, qsizetype(size)));
    } catch (const Failure &) {
        return {};
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));
    if (!claimsMoreThanTwoMegapixels(bytes, "bmp"))
        requireTheSamePictureTwice([&] { return decodedOrNull(data, size); });
    return 0;
}
