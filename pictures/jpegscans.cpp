// SPDX-License-Identifier: GPL-3.0-or-later
#include "pictures/jpegscans.h"

#include "pictures/exiforientation.h"

#include <QIODevice>

#include <array>

namespace {

// Reads a device byte by byte, in chunks.
class ByteReader
{
public:
    explicit ByteReader(QIODevice &device)
        : m_device(device)
    {}

    // The next byte, or -1 at the end.
    int next()
    {
        if (m_at == m_end) {
            const qint64 read = m_device.read(m_buffer.data(), qint64(m_buffer.size()));
            if (read <= 0)
                return -1;
            m_at = 0;
            m_end = read;
        }
        return static_cast<unsigned char>(m_buffer[std::size_t(m_at++)]);
    }

    // Skips count bytes; false at the end.
    bool skip(qint64 count)
    {
        const qint64 buffered = m_end - m_at;
        if (count <= buffered) {
            m_at += count;
            return true;
        }
        count -= buffered;
        m_at = m_end;
        if (m_device.isSequential()) {
            for (; count > 0; --count)
                if (next() < 0)
                    return false;
            return true;
        }
        const qint64 target = m_device.pos() + count;
        return target <= m_device.size() && m_device.seek(target);
    }

private:
    QIODevice &m_device;
    std::array<char, 1 << 16> m_buffer;
    qint64 m_at = 0;
    qint64 m_end = 0;
};

constexpr int startOfImage = 0xD8, endOfImage = 0xD9, startOfScan = 0xDA, application1 = 0xE1;

bool isStandalone(int marker)
{
    return marker == startOfImage || (marker >= 0xD0 && marker <= 0xD7) || marker == 0x01;
}

// The code of the next marker, skipping what is not one; -1 at the end.
int nextMarker(ByteReader &bytes)
{
    for (;;) {
        int byte;
        while ((byte = bytes.next()) != 0xFF)
            if (byte < 0)
                return -1;
        while ((byte = bytes.next()) == 0xFF) {}
        if (byte != 0) // FF 00 outside entropy-coded data is garbage, and skipped
            return byte;
    }
}

// Reads a segment's length; -1 at the end.
int segmentLength(ByteReader &bytes)
{
    const int high = bytes.next(), low = bytes.next();
    return high < 0 || low < 0 ? -1 : high << 8 | low;
}

// Skips entropy-coded data: up to the first marker that is neither a stuffed FF 00 nor a
// restart marker, whose code it returns; -1 at the end.
int markerAfterEntropyCodedData(ByteReader &bytes)
{
    int marker;
    do
        marker = nextMarker(bytes);
    while (marker >= 0xD0 && marker <= 0xD7);
    return marker;
}

} // namespace

JpegMarkers markersOf(QIODevice &file)
{
    JpegMarkers markers;
    std::vector<JpegScanComponents> &scans = markers.scans;
    bool exifSeen = false;
    const qint64 start = file.pos();
    if (file.isSequential() || !file.seek(0))
        return markers;
    ByteReader bytes(file);
    if (bytes.next() != 0xFF || bytes.next() != startOfImage) {
        file.seek(start);
        return markers;
    }
    for (int marker = nextMarker(bytes); marker >= 0 && marker != endOfImage;) {
        if (isStandalone(marker)) {
            marker = nextMarker(bytes);
            continue;
        }
        const int length = segmentLength(bytes);
        if (length < 2)
            break;
        if (marker == application1 && !exifSeen) {
            QByteArray segment;
            for (int k = 0, byte; k < length - 2 && (byte = bytes.next()) >= 0; ++k)
                segment += char(byte);
            if (segment.startsWith(QByteArrayView("Exif\0\0", 6))) {
                exifSeen = true;
                markers.orientation = exifOrientation(QByteArrayView(segment).sliced(6));
            }
            marker = nextMarker(bytes);
            continue;
        }
        if (marker != startOfScan) {
            if (!bytes.skip(length - 2))
                break;
            marker = nextMarker(bytes);
            continue;
        }
        const int count = bytes.next();
        if (count < 0 || length < 3 + 2 * count)
            break;
        JpegScanComponents components;
        for (int c = 0; c < count; ++c) {
            components.push_back(bytes.next());
            bytes.next(); // its tables
        }
        scans.push_back(std::move(components));
        if (!bytes.skip(length - 3 - 2 * count))
            break;
        marker = markerAfterEntropyCodedData(bytes);
    }
    file.seek(start);
    return markers;
}
