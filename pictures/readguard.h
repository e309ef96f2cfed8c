// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QIODevice>

class DecodeGuard;

// A picture file as a decoder reads it: the bytes come from the file, but every read is counted
// as work by the decoder's guard, and fails at once when the guard says stop (the load is
// cancelled, or more is read than the budget allows). A byte counts fully the first time it is
// read and a quarter each time again: Qt's GIF plugin reads a file twice, which must not halve
// its budget, while a plugin that kept reading the same bytes would still come to its end. The decoders (libpng's and Qt's plugins
// alike) then end as they end for a file that breaks off. Where the file's size is known, the
// guard learns how far the reading has come.
//
// The budget bounds the work a file can ask for by the picture it holds: a decoder reads a
// file once, or a little more where it seeks, and a picture's data is never much larger than
// its raw pixels (see budgetFor). Before a decoder knows the picture's size the budget is that
// of a header.
class ReadGuard : public QIODevice
{
public:
    ReadGuard(QIODevice &file, DecodeGuard &guard);

    static constexpr qint64 headerBudget = 16 << 20;
    qint64 bytesRead() const { return m_read; }

    bool isSequential() const override { return m_file.isSequential(); }
    qint64 size() const override { return m_file.size(); }
    bool seek(qint64 position) override;

protected:
    qint64 readData(char *data, qint64 maxSize) override;
    qint64 writeData(const char *, qint64) override { return -1; }

private:
    static constexpr double rereadShare = 4; // a byte read again costs a quarter
    // The work of reading length bytes from from: the new ones, and a share of those read before.
    double costOf(qint64 from, qint64 length) const;

    QIODevice &m_file;
    DecodeGuard &m_guard;
    qint64 m_read = 0;
    qint64 m_furthest = 0; // the file's bytes up to here have been read (from the start of the reading)
};

// The budget of a picture of width x height pixels, stored with bytesPerPixel (at the file's
// own sample depth, up to 8 for 16-bit RGBA): what its decoders may read, at most. Measured: a
// PNG of noise (the worst a compressor meets) holds 1.001 times its raw pixels, a photograph as
// PNG 0.4 to 0.7, a screenshot far less; an uncompressed TIFF or a GIF of noise (LZW's worst,
// 12 bits for 8) at most 1.5. Twice the raw pixels and 16 MB for what lies beside them (a colour
// profile, Exif, a thumbnail) leave any real picture room.
qint64 budgetFor(qint64 width, qint64 height, int bytesPerPixel);
