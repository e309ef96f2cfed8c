// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "raster/failure.h"

#include <QImage>
#include <QSize>
#include <QString>

#include <limits>

class LoadProgress;

// The one answer to every decoder's "may I go on?". A decoder counts its work as it goes, in
// its own measure (the bytes it reads, or for JPEG the blocks its scans decode), against the
// budget its picture allows; the load's cancel stops it as well. Checked at every read (and for
// JPEG at every row of blocks), a cancel ends any decoder within a row. Once stopped it stays
// stopped, and why becomes one Failure: "Cancelled", or the text its budget was set with.
class DecodeGuard
{
public:
    // progress: none, or the load's, which learns how far the decoder has come and may cancel.
    explicit DecodeGuard(LoadProgress *progress);

    // From now on at most work more; tooMuch is the failure when that is spent.
    void setBudget(double work, QString tooMuch);
    // Whether the decoder may go on to do work more: false when the load is cancelled or that
    // would go beyond the budget, then and ever after.
    bool mayGoOn(double work = 0);
    // Counts work done.
    void count(double work) { m_done += work; }
    bool stopped() const { return m_stop != Stop::None; }
    // Why it stopped, as the failure a decoder throws; only once stopped.
    Failure failure() const;

    // How far the decoder has come, from 0 to 1, for the load's progress.
    void setDone(double fraction);

private:
    enum class Stop { None, Cancelled, OverBudget };
    LoadProgress *m_progress;
    double m_done = 0;
    double m_budget = std::numeric_limits<double>::infinity();
    QString m_tooMuch;
    Stop m_stop = Stop::None;
};

// Sets every byte of the picture to 0, a row at a time, asking the guard between rows: touching
// a large picture's memory first takes a tenth of a second for 9 megapixels, which a cancel must
// not wait for. Throws the guard's failure when it says stop.
void clearRows(QImage &picture, DecodeGuard &guard);

// The failure of a file that reads more than its picture can hold: "PNG file is too large for
// its picture (W x H pixels)" for format "PNG"; before the size is known, for its header.
QString tooLargeForItsPicture(const QString &format, QSize size);
