// libFuzzer target, built once for each of Qt's formats the program reads that teachers
// download most (VELUNOR_FUZZ_FORMAT: "png", "gif"): the decoder on any bytes must decode or
// throw a Failure, nothing else, end quickly (CTest runs it with -timeout=2), and the same
// bytes must always give the same picture. Pictures of more than two megapixels are only looked
// at, not decoded (see fuzz_bitmap.cpp).
#include "pictures/qtformatdecoder.h"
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
