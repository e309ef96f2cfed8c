#include "sphere/sphereprojector.h"

#include "raster/picturesize.h"
#include "raster/stretch.h"
#include "sphere/diskmap.h"

#include <algorithm>
#include <array>

namespace {

// The run is split in two halves by the sign of y, the working rows above the centre and
// those on it or below. Pixels above the centre land above the sphere image's middle row, the
// others on it or below, so the halves never write the same sphere pixel, and each, walked
// row by row and left to right, gives what the single walk over the whole square gives. Each
// half is made by one thread from start to end, so the memory it writes stays in that
// thread's cache: handing it from one to the other would cost more than the writing.
// (Quarters, split by the sign of x as well, would let a faster thread take three of four;
// measured, each thread then spent a fifth longer on the same pixels, with half rows, and the
// two threads together were slower than with halves, also with other programs busy.)
struct Half
{
    int top; // working rows
    int bottom;
    int sphereTop; // the sphere image's rows it writes, sphereTop up to before sphereBottom
    int sphereBottom;
};

std::array<Half, 2> halvesOf(const DiskMap &map)
{
    const int middleRow = map.firstRowBelowCentre();
    return {Half {0, middleRow - 1, 0, sphereImageSize / 2},
            Half {middleRow, workingSize - 1, sphereImageSize / 2, sphereImageSize}};
}

int strideOf(PixelRows sphere)
{
    return int(sphere.bytesPerLine / qsizetype(sizeof(quint32)));
}

// Writes blue, green and red of each working pixel in columns to its target, visiting them
// left to right, onto a white sphere image: every fourth byte there is 0xFF, so a whole pixel
// is stored, and the target is never read, which would make each write wait for the last.
void writeRow(const quint32 *from, DiskMap::Span columns, const qint32 *targets, quint32 *sphere,
              [[maybe_unused]] const Half &half, [[maybe_unused]] int stride)
{
#pragma GCC unroll 8
    for (int j = columns.first; j <= columns.last; ++j) {
        Q_ASSERT(targets[j] >= half.sphereTop * stride && targets[j] < half.sphereBottom * stride);
        sphere[targets[j]] = from[j] | 0xFF000000u;
    }
}

} // namespace

SphereProjector::SphereProjector(InstructionSet set, int threadCount)
    : m_set(set)
    , m_threads(threadCount)
{}

SphereProjector::~SphereProjector() = default;

void SphereProjector::setPicture(const QImage &picture)
{
    m_stretcher.reset(); // before the new picture is held: a rare format's conversion may be large
    m_picture = picture;
}

void SphereProjector::setShift(int h, int v)
{
    m_h = h;
    m_v = v;
}

QImage &SphereProjector::unusedSphereImage()
{
    const auto unused = std::find_if(m_sphereImages.begin(), m_sphereImages.end(),
                                     [](const QImage &image) { return !image.isNull() && image.isDetached(); });
    if (unused != m_sphereImages.end()) {
        m_newestSphereImage = std::size_t(unused - m_sphereImages.begin());
    } else {
        m_newestSphereImage = (m_newestSphereImage + 1) % m_sphereImages.size();
        m_sphereImages[m_newestSphereImage] = allocatedOrThrow(
            QImage(sphereImageSize, sphereImageSize, QImage::Format_RGB32), sphereImageSize, sphereImageSize);
    }
    return m_sphereImages[m_newestSphereImage];
}

const RowStretcher *SphereProjector::stretcher()
{
    if (m_picture.isNull())
        return nullptr;
    if (!m_stretcher)
        m_stretcher = std::make_unique<RowStretcher>(m_picture, workingSize, workingSize, m_set);
    return m_stretcher.get();
}

QImage SphereProjector::sphereView()
{
    QImage &sphere = unusedSphereImage();
    const PixelRows sphereRows = rowsOf(sphere);
    const int stride = strideOf(sphereRows);
    const DiskMap map(m_h, m_v, stride, m_set);
    const RowStretcher *stretcher = this->stretcher();
    const auto job = [&](const Half &half) {
        return [&] {
            for (int row = half.sphereTop; row < half.sphereBottom; ++row)
                std::fill_n(sphereRows.row(row), sphereRows.width, 0xFFFFFFFFu);
            // The working square is never made whole: each working row is stretched when it
            // is needed, into one row kept here, and a repeated row is stretched only once.
            std::array<quint32, workingSize> workingRow;
            if (!stretcher)
                workingRow.fill(0xFFFFFFFFu); // no picture: white all over
            int stretchedRow = -1;            // the picture's row in workingRow
            std::array<qint32, DiskMap::paddedWidth> targets;
            for (int i = half.top; i <= half.bottom; ++i) {
                const DiskMap::Span span = map.span(i);
                if (span.empty())
                    continue;
                if (stretcher && stretcher->sourceRowOf(i) != stretchedRow) {
                    stretchedRow = stretcher->sourceRowOf(i);
                    stretcher->stretchRow(stretchedRow, workingRow.data());
                }
                map.targetsOfRow(i, span, targets.data());
                writeRow(workingRow.data(), span, targets.data(), sphereRows.first, half, stride);
            }
        };
    };
    const auto halves = halvesOf(map);
    m_threads.share(std::array {job(halves[0]), job(halves[1])});
    return sphere;
}

qint64 SphereProjector::heldBytes() const
{
    qint64 bytes = m_picture.sizeInBytes();
    for (const QImage &image : m_sphereImages)
        bytes += image.sizeInBytes();
    if (m_stretcher)
        bytes += m_stretcher->heldBytes();
    return bytes;
}
