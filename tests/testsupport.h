// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "raster/failure.h"

#include <QDir>
#include <QImage>
#include <QRandomGenerator>
#include <QString>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

#include <algorithm>
#include <cmath>

// Helpers shared by the tests.

// A test picture from tests/data (see its README). A missing one is a failure, never a skip.
inline QString testDataPath(const QString &relative)
{
    return QDir(QStringLiteral(VELUNOR_TESTDATA_DIR)).filePath(relative);
}

inline QByteArray readTestFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        qFatal("cannot read test file %s", qPrintable(path));
    return file.readAll();
}

// Writes content to a file of that name in folder and returns its path.
inline QString writeTestFile(const QTemporaryDir &folder, const QString &name, const QByteArray &content)
{
    QFile file(folder.filePath(name));
    if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size())
        qFatal("cannot write test file %s", qPrintable(file.fileName()));
    return file.fileName();
}

// A bitmap header with the given size and nothing after it.
inline QByteArray bitmapClaiming(qint32 width, qint32 height, quint16 bitsPerPixel = 24)
{
    QByteArray file(54, '\0');
    auto *bytes = reinterpret_cast<uchar *>(file.data());
    bytes[0] = 'B';
    bytes[1] = 'M';
    qToLittleEndian<quint32>(54, bytes + 10);
    qToLittleEndian<quint32>(40, bytes + 14);
    qToLittleEndian<qint32>(width, bytes + 18);
    qToLittleEndian<qint32>(height, bytes + 22);
    qToLittleEndian<quint16>(1, bytes + 26);
    qToLittleEndian<quint16>(bitsPerPixel, bytes + 28);
    return file;
}

// The message of the Failure that action throws, or "" when it throws none.
template <typename Action>
QString failureOf(Action action)
{
    try {
        action();
    } catch (const Failure &failure) {
        return failure.message();
    }
    return {};
}

// Whether every pixel of image is white (the fourth byte aside).
inline bool allWhite(const QImage &image)
{
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < rgb.height(); ++y)
        for (int x = 0; x < rgb.width(); ++x)
            if ((rgb.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF)
                return false;
    return true;
}

// A picture of noise, the same for the same size: every working pixel tells where it came from.
inline QImage noise(int width, int height)
{
    QRandomGenerator random(quint32(width * 31 + height));
    QImage picture(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            picture.setPixel(x, y, 0xFF000000u | (random.generate() & 0xFFFFFFu));
    return picture;
}

// The picture stretched to width x height by nearest neighbour, written out from the rule: each
// target pixel shows the picture's pixel under its centre.
inline QImage nearestStretch(const QImage &picture, int width, int height)
{
    const QImage converted = picture.convertToFormat(QImage::Format_RGB32);
    QImage stretched(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            stretched.setPixel(x, y,
                               converted.pixel(int(std::floor((x + 0.5) * converted.width() / width)),
                                               int(std::floor((y + 0.5) * converted.height() / height))));
    return stretched;
}

// A 480 x 360 picture, white with its top right quarter red: where a turn takes the quarter
// shows which way the picture turned.
inline QImage redQuarterPicture()
{
    QImage quarter(480, 360, QImage::Format_RGB32);
    quarter.fill(Qt::white);
    for (int y = 0; y < 180; ++y)
        for (int x = 240; x < 480; ++x)
            quarter.setPixel(x, y, qRgb(255, 0, 0));
    return quarter;
}

inline bool isRedAt(const QImage &view, int u, int r)
{
    return view.pixel(u, r) == qRgb(255, 0, 0);
}

// A 4:3 picture laid into the 960 x 960 working square with its aspect kept, written out from
// the rule: stretched to 960 x 720, rows 120 to 839, light grey above and below.
inline QImage framedFourByThree(const QImage &picture)
{
    QImage framed(960, 960, QImage::Format_RGB32);
    framed.fill(0xFFE6E6E6u);
    const QImage inner = nearestStretch(picture, 960, 720);
    for (int y = 0; y < 720; ++y)
        for (int x = 0; x < 960; ++x)
            framed.setPixel(x, y + 120, inner.pixel(x, y));
    return framed;
}

// Whether two pictures of one size show the same: all but a two-hundredth of their pixels within
// tolerance in every channel (two turns that agree to the last bits of a double may take a
// pixel on an edge from its neighbour).
inline bool sameWithin(const QImage &a, const QImage &b, int tolerance)
{
    if (a.size() != b.size() || a.isNull())
        return false;
    qint64 apart = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            apart += std::max({std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)), std::abs(qBlue(p) - qBlue(q))})
                > tolerance;
        }
    return apart * 200 <= qint64(a.width()) * a.height();
}

// The mean difference of two pictures of one size over the channels of all their pixels (0 to
// 255): how near a decoded video's frame is to its still.
inline double meanError(const QImage &a, const QImage &b)
{
    double sum = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            sum += std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) + std::abs(qBlue(p) - qBlue(q));
        }
    return sum / (3.0 * a.width() * a.height());
}
