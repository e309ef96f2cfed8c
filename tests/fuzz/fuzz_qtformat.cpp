// libFuzzer target, built once for each of Qt's formats the program reads that teachers
// download most (VELUNOR_FUZZ_FORMAT: "png", "gif"): the decoder on any bytes must decode or
// throw a Failure, nothing else, end quickly (CTest runs it with -timeout=2), and the same
// bytes must always give the same picture. Pictures of more than two megapixels are only looked
// at, not decoded (see fuzz_bitmap.cpp).
#include "pictures/qtformatdecoder.h"
#include "raster/failure.h"

#include <QBuffer>
#include <QImageReader>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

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
    {
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::ReadOnly);
        const QSize claimed = QImageReader(&buffer, VELUNOR_FUZZ_FORMAT).size();
        if (qint64(claimed.width()) * claimed.height() > 2'000'000)
            return 0;
    }
    QImage first = decodedOrNull(bytes);
    const QImage kept = first.copy();
    if (!first.isNull())
        first.fill(0xA5); // the memory the next decode may be given
    first = QImage();
    if (decodedOrNull(bytes) != kept)
        std::abort();
    return 0;
}
