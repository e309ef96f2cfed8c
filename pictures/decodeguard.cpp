// SPDX-License-Identifier: GPL-3.0-or-later
#include "pictures/decodeguard.h"

#include "pictures/loadprogress.h"

#include <cstring>

// Decides whether a decode may go on: the first refusal, for a cancel or for work beyond the
// budget, is kept, so failure() can still name the reason after a reader has returned.
DecodeGuard::DecodeGuard(LoadProgress *progress)
    : m_progress(progress)
{
}

void DecodeGuard::setBudget(double work, QString tooMuch)
{
    // Counted from the work already done: with 100 done, a budget of 50 ends at 150.
    m_budget = m_done + work;
    m_tooMuch = std::move(tooMuch);
}

bool DecodeGuard::mayGoOn(double work)
{
    if (m_stop != Stop::None)
        return false;
    // A cancel is looked for first, so it wins when the budget is exceeded too.
    if (m_progress && m_progress->cancelled())
        m_stop = Stop::Cancelled;
    else if (m_done + work > m_budget)
        m_stop = Stop::OverBudget;
    return m_stop == Stop::None;
}

Failure DecodeGuard::failure() const
{
    return Failure(m_stop == Stop::Cancelled ? QStringLiteral("Cancelled") : m_tooMuch);
}

void DecodeGuard::setDone(double fraction)
{
    if (m_progress)
        m_progress->setDone(fraction);
}

void clearRows(QImage &picture, DecodeGuard &guard)
{
    for (int y = 0; y < picture.height(); ++y) {
        if (!guard.mayGoOn())
            throw guard.failure();
        std::memset(picture.scanLine(y), 0, std::size_t(picture.bytesPerLine()));
    }
}

QString tooLargeForItsPicture(const QString &format, QSize size)
{
    // Also true for a default QSize, which is -1 x -1.
    if (size.isEmpty())
        return QStringLiteral("%1 file is too large for its header").arg(format);
    return QStringLiteral("%1 file is too large for its picture (%2 x %3 pixels)")
        .arg(format)
        .arg(size.width())
        .arg(size.height());
}
