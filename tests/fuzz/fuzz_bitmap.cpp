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

#include <QBuffer>
#include <QImageReader>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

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
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    const QSize claimed = QImageReader(&buffer, "bmp").size();
    if (qAbs(qint64(claimed.width()) * claimed.height()) > 2'000'000)
        return 0;
    QImage first = decodedOrNull(data, size);
    const QImage kept = first.copy();
    if (!first.isNull())
        first.fill(0xA5); // the memory the next decode may be given
    first = QImage();
    const QImage second = decodedOrNull(data, size);
    if (second != kept)
        std::abort();
    return 0;
}
