// libFuzzer target: the JPEG decoder on any bytes must decode or throw a Failure, nothing else.
#include "raster/failure.h"
#include "pictures/jpegdecoder.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    try {
        decodeJpeg(QByteArrayView(data, qsizetype(size)));
    } catch (const Failure &) {}
    return 0;
}
