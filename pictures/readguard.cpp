// SPDX-License-Identifier: GPL-3.0-or-later
#include "pictures/readguard.h"

#include "pictures/decodeguard.h"

#include <algorithm>

ReadGuard::ReadGuard(QIODevice &file, DecodeGuard &guard)
    : m_file(file)
    , m_guard(guard)
{
    // Unbuffered: what the decoder asks for is what is read from the file, and counted.
    open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    if (!m_file.isSequential())
        QIODevice::seek(m_file.pos());
}

bool ReadGuard::seek(qint64 position)
{
    return m_guard.mayGoOn() && m_file.seek(position) && QIODevice::seek(position);
}

double ReadGuard::costOf(qint64 from, qint64 length) const
{
    const qint64 fresh = std::clamp(from + length - m_furthest, qint64(0), length);
    return double(fresh) + double(length - fresh) / rereadShare;
}

qint64 ReadGuard::readData(char *data, qint64 maxSize)
{
    // (more than the budget leaves, asked at once or bit by bit, stops before it is read)
    if (!m_guard.mayGoOn(costOf(m_file.pos(), maxSize)))
        return -1;
    // A plugin may ask for all its pixels in one read (Qt's BMP reader does): read a piece at a
    // time, so that a cancel stops that read too.
    constexpr qint64 piece = 1 << 20;
    qint64 done = 0;
    while (done < maxSize) {
        if (done > 0 && !m_guard.mayGoOn())
            return -1;
        const qint64 from = m_file.pos();
        const qint64 read = m_file.read(data + done, std::min(piece, maxSize - done));
        if (read < 0)
            return done > 0 ? done : -1;
        m_read += read;
        m_guard.count(costOf(from, read));
        m_furthest = std::max(m_furthest, from + read);
        done += read;
        if (m_file.size() > 0 && !m_file.isSequential())
            m_guard.setDone(double(m_file.pos()) / double(m_file.size()));
        if (read == 0)
            break;
    }
    return done;
}

qint64 budgetFor(qint64 width, qint64 height, int bytesPerPixel)
{
    return 2 * width * height * bytesPerPixel + ReadGuard::headerBudget;
}
