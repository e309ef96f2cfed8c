// SPDX-License-Identifier: GPL-3.0-or-later
#include "pictures/readguard.h"

#include "pictures/loadprogress.h"

ReadGuard::ReadGuard(QIODevice &file, LoadProgress *progress)
    : m_file(file)
    , m_progress(progress)
{
    // Unbuffered: what the decoder asks for is what is read from the file, and counted.
    open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    if (!m_file.isSequential())
        QIODevice::seek(m_file.pos());
}

bool ReadGuard::cancelled() const
{
    return m_progress && m_progress->cancelled();
}

bool ReadGuard::seek(qint64 position)
{
    return !cancelled() && m_file.seek(position) && QIODevice::seek(position);
}

qint64 ReadGuard::readData(char *data, qint64 maxSize)
{
    if (cancelled())
        return -1;
    if (maxSize > m_budget - m_read) { // (more than the budget leaves, asked at once or bit by bit)
        m_overBudget = true;
        return -1;
    }
    const qint64 read = m_file.read(data, maxSize);
    if (read > 0) {
        m_read += read;
        if (m_progress && m_file.size() > 0 && !m_file.isSequential())
            m_progress->setDone(double(m_file.pos()) / double(m_file.size()));
    }
    return read;
}

qint64 budgetFor(qint64 width, qint64 height, int bytesPerPixel)
{
    return 2 * width * height * bytesPerPixel + ReadGuard::headerBudget;
}
