// libFuzzer target: the bitmap decoder on any bytes must decode or throw a Failure, nothing else.
#include "pictures/bitmapdecoder.h"
#include "raster/failure.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    try {
        decodeBitmap(QByteArrayView(data, qsizetype(size)));
    } catch (const Failure &) {}
    return 0;
}
