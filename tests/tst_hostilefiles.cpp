// SPDX-License-Identifier: GPL-3.0-or-later
#include "encodedjpeg.h"
#include "hostilefiles.h"
#include "libtifffile.h"
#include "pictures/loadprogress.h"
#include "pictures/picturefile.h"
#include "testsupport.h"

#include <QBuffer>
#include <QElapsedTimer>
#include <QImageWriter>
#include <QTemporaryDir>
#include <QTest>
#include <QtConcurrent/QtConcurrentRun>

#include <functional>

// PNG, GIF, WebP, TIFF and JPEG files made to hurt, written here byte for byte: every one ends,
// refused or decoded, within a second (a generous bound; the sanitizers' checks get more), and a
// cancel stops a load at once. Pictures keep to their own size: 16-bit samples become 8, what
// lies beside or after a picture costs what the picture costs, and the decoders check the size
// they will allocate. Photos show as the camera was held.
using namespace hostile;

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr qint64 aSecond = 4000; // (the sanitizers' checks slow decoding down some fourfold)
#else
constexpr qint64 aSecond = 1000;
#endif

// 100 x 100, red growing to the right, green downwards.
char gradient(int x, int y, int k)
{
    return char(k == 0 ? x * 2 : k == 1 ? y * 2 : 77);
}

bool showsTheGradient(const QImage &picture)
{
    return picture.size() == QSize(100, 100) && picture.pixel(30, 70) == qRgb(60, 140, 77)
        && picture.pixel(99, 0) == qRgb(198, 0, 77);
}

} // namespace

class TestHostileFiles : public QObject
{
    Q_OBJECT

    QTemporaryDir folder;

    QString write(const QString &name, const QByteArray &content) { return writeTestFile(folder, name, content); }

    // The picture of a file as the window loads it under "Alle Bilder", or its failure; and how
    // long that took.
    struct Loaded
    {
        QImage picture;
        QString failure;
        qint64 milliseconds;
    };
    Loaded load(const QString &path)
    {
        Loaded loaded;
        QElapsedTimer clock;
        clock.start();
        loaded.failure = failureOf([&] { loaded.picture = loadPictureFile(path, PictureFilter::AllPictures); });
        loaded.milliseconds = clock.elapsed();
        return loaded;
    }

private slots:
    void initTestCase() { QVERIFY(folder.isValid()); }

    // Compressed data that inflates to gigabytes, beside or behind a small picture: a PNG
    // costs what its picture costs. (libpng on its own inflates all of it, a gigabyte a second.)
    void inflationEndsWithThePicture_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<bool>("decodes"); // else: refused as too large for its picture
        const QByteArray rows = pngRows(100, 100, 3, gradient);
        const QByteArray header = pngHeader(100, 100, 8, 2);
        // 64 MB of zeros, deflated after a full flush: a piece that may be repeated in a stream.
        ZlibPieces pieces;
        QByteArray bomb = pieces.piece(rows);
        const QByteArray zeros = pieces.piece(QByteArray(64 << 20, '\0'));
        for (int k = 0; k < 60; ++k) // 3.8 GB behind the picture, in 18 MB
            bomb += zeros;
        bomb += pieces.finish();
        QTest::newRow("gigabytes behind the picture, in its stream") << pngFile({header, pngChunk("IDAT", bomb)}) << true;
        QTest::newRow("the same in chunks of 64 KB") << [&] {
            QList<QByteArray> chunks {header};
            for (qsizetype at = 0; at < bomb.size(); at += 1 << 16)
                chunks << pngChunk("IDAT", bomb.mid(at, 1 << 16));
            return pngFile(chunks);
        }() << true;
        // 300 compressed comments of 7.9 MB each, 2.3 MB on disk
        const QByteArray comment = pngChunk("zTXt", QByteArray("Comment\0\0", 9) + zlibCompressed(QByteArray(7900000, ' ')));
        QList<QByteArray> commented {header};
        for (int k = 0; k < 300; ++k)
            commented << comment;
        commented << pngChunk("IDAT", zlibCompressed(rows));
        QTest::newRow("300 compressed comments before the picture") << pngFile(commented) << true;
        QTest::newRow("a colour profile of 500 MB") << pngFile({header, pngChunk("iCCP", QByteArray("icc\0\0", 5)
                                                                                       + zlibCompressed(QByteArray(500 << 20, 'x'))),
                                                                pngChunk("IDAT", zlibCompressed(rows))})
                                                    << true;
        // 1.5 MB of empty stored blocks (five bytes each, no output) in the middle of the rows
        ZlibPieces others;
        QByteArray padded = others.piece(rows.left(rows.size() / 2));
        for (int k = 0; k < 300000; ++k)
            padded += QByteArray::fromHex("000000ffff");
        padded += others.piece(rows.mid(rows.size() / 2));
        padded += others.finish();
        QTest::newRow("a row that reads megabytes") << pngFile({header, pngChunk("IDAT", padded)}) << false;
    }
    void inflationEndsWithThePicture()
    {
        QFETCH(QByteArray, file);
        QFETCH(bool, decodes);
        const Loaded loaded = load(write("bombe.png", file));
        qInfo("%lld ms", loaded.milliseconds);
        QVERIFY2(loaded.milliseconds < aSecond, qPrintable(QString("%1 ms").arg(loaded.milliseconds)));
        if (decodes) {
            QVERIFY2(loaded.failure.isEmpty(), qPrintable(loaded.failure));
            QVERIFY(showsTheGradient(loaded.picture));
        } else {
            QCOMPARE(loaded.failure, "PNG file is too large for its picture (100 x 100 pixels)");
        }
    }

    // 16-bit samples become 8 as they are read (v / 257, rounded), so a 16-bit picture costs no
    // more than an 8-bit one; every kind of PNG becomes 32 bits a pixel; interlaced or not, the
    // same picture.
    void everyPngBecomesThirtyTwoBits()
    {
        const auto sixteen = [](int x, int y, int k) { // big-endian 16-bit samples
            const quint16 value = quint16(x * 650 + y * 7 + k * 9000);
            return [value](bool high) { return char(high ? value >> 8 : value & 0xFF); };
        };
        const QByteArray rgb16 = pngRows(100, 10, 6, [&](int x, int y, int k) { return sixteen(x, y, k / 2)(k % 2 == 0); });
        const QImage wide = load(write("sechzehn.png", pngFile({pngHeader(100, 10, 16, 2), pngChunk("IDAT", zlibCompressed(rgb16))})))
                                .picture;
        QCOMPARE(wide.format(), QImage::Format_RGB32);
        for (int y = 0; y < 10; ++y)
            for (int x = 0; x < 100; ++x) {
                const QRgb pixel = wide.pixel(x, y);
                const int samples[] = {qRed(pixel), qGreen(pixel), qBlue(pixel)};
                for (int k = 0; k < 3; ++k) {
                    const double exact = (x * 650 + y * 7 + k * 9000) % 65536 / 257.0;
                    QVERIFY2(std::abs(samples[k] - exact) <= 0.5 + 1e-9,
                             qPrintable(QString("(%1, %2): %3 for %4").arg(x).arg(y).arg(samples[k]).arg(exact)));
                }
            }
        // grey with alpha at 16 bits: 32-bit colour with its alpha
        const QByteArray greyAlpha = pngRows(4, 1, 4, [](int x, int, int k) { return char(k == 0 ? x * 60 : k == 2 ? 255 - x * 60 : 0); });
        const QImage alpha = load(write("grau.png", pngFile({pngHeader(4, 1, 16, 4), pngChunk("IDAT", zlibCompressed(greyAlpha))})))
                                 .picture;
        QCOMPARE(alpha.format(), QImage::Format_ARGB32);
        QCOMPARE(alpha.pixel(2, 0), qRgba(120, 120, 120, 134)); // 120 * 256 / 257 = 119.5, 135 * 256 / 257 = 134.5
        // interlaced (Adam7, written here pass by pass) gives the same picture as not interlaced
        const QByteArray plain = pngFile({pngHeader(100, 100, 8, 2), pngChunk("IDAT", zlibCompressed(pngRows(100, 100, 3, gradient)))});
        QByteArray passes;
        const int startX[] = {0, 4, 0, 2, 0, 1, 0}, startY[] = {0, 0, 4, 0, 2, 0, 1};
        const int stepX[] = {8, 8, 4, 4, 2, 2, 1}, stepY[] = {8, 8, 8, 4, 4, 2, 2};
        for (int pass = 0; pass < 7; ++pass)
            for (int y = startY[pass]; y < 100; y += stepY[pass]) {
                passes += '\0';
                for (int x = startX[pass]; x < 100; x += stepX[pass])
                    for (int k = 0; k < 3; ++k)
                        passes += gradient(x, y, k);
            }
        const QImage interlaced
            = load(write("zeilensprung.png", pngFile({pngHeader(100, 100, 8, 2, true), pngChunk("IDAT", zlibCompressed(passes))})))
                  .picture;
        QVERIFY(showsTheGradient(interlaced));
        QCOMPARE(interlaced, load(write("glatt.png", plain)).picture);
    }

    // What a decoder will allocate is checked before it reads: the GIF's screen (Qt's plugin
    // allocates it whatever the frame), its first frame, a TIFF's directory; what libtiff would
    // hold beside a TIFF's picture.
    void sizesAreCheckedBeforeThePluginReads_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QString>("failure");
        const auto gif = [](int screenWidth, int screenHeight, int frameLeft, int frameWidth, int frameHeight) {
            return QByteArray("GIF89a") + littleEndian16(quint16(screenWidth)) + littleEndian16(quint16(screenHeight))
                + QByteArray::fromHex("800000" "000000" "ffffff") + QByteArray::fromHex("21f9040000000000") + ','
                + littleEndian16(quint16(frameLeft)) + littleEndian16(0) + littleEndian16(quint16(frameWidth))
                + littleEndian16(quint16(frameHeight)) + QByteArray::fromHex("0002024c01003b");
        };
        QTest::newRow("a GIF screen of 20000 x 20000 around one pixel")
            << "schirm.gif" << gif(20000, 20000, 0, 1, 1) << "Picture too large: 20000 x 20000 pixels (the limit is 100 megapixels)";
        QTest::newRow("a frame of 20000 x 20000 on a screen of one pixel")
            << "rahmen.gif" << gif(1, 1, 0, 20000, 20000) << "Picture too large: 20000 x 20000 pixels (the limit is 100 megapixels)";
        QTest::newRow("a frame of 9000 x 9000 placed 9000 pixels right on an empty screen")
            << "versetzt.gif" << gif(0, 0, 9000, 9000, 9000) << "Picture too large: 18000 x 9000 pixels (the limit is 100 megapixels)";
        // Qt's plugin would take its bytes 6 to 9 as a screen of 1273 x 65535 and fill it.
        QTest::newRow("a .gif without the GIF signature")
            << "falsch.gif" << gif(1, 1, 0, 1, 1).replace(0, 10, QByteArray::fromHex("4701 00ff 21fe f904 ffff"))
            << "GIF image is not valid (it does not begin with GIF87a or GIF89a)";
        QTest::newRow("a TIFF of 32-bit float samples")
            << "gleitkomma.tif"
            << tiffFile({{256, 4, 4}, {257, 4, 4}, {258, 3, 32}, {259, 3, 1}, {262, 3, 1}, {277, 3, 1}, {278, 4, 4}, {339, 3, 3}},
                        QByteArray(64, '\0'))
            << "TIFF file uses 32-bit float samples, which are not supported";
        QTest::newRow("a TIFF of JPEG data")
            << "jpeg.tif"
            << tiffFile({{256, 4, 4}, {257, 4, 4}, {258, 3, 8}, {259, 3, 7}, {262, 3, 6}, {277, 3, 3}, {278, 4, 4}},
                        encodeJpeg({.width = 4, .height = 4, .components = 3, .colorSpace = JCS_RGB},
                                   [](unsigned, unsigned char *row) { std::fill_n(row, 12, 100); }))
            << "TIFF file uses JPEG compression, which is not supported";
        // The decisive tags hold however they are typed, as libtiff takes them: BYTE, SHORT or
        // LONG, inline or where the field points, in a TIFF or a BigTIFF, the first of two.
        const QString floats = "TIFF file uses 32-bit float samples, which are not supported";
        // (16-bit planes stored apart, decoded a strip at a time: three strips of 120 MB)
        const QString wide = "TIFF file needs too much memory to decode (572 MB for its 10000 x 6000 pixels)";
        const QString jpeg = "TIFF file uses JPEG compression, which is not supported";
        const auto small = [](QList<TiffField> more, bool big = false) {
            return tiffFile(QList<TiffField> {{256, 4, 4}, {257, 4, 4}, {259, 3, 1}, {262, 3, 1}, {277, 3, 1}, {278, 4, 4}} + more,
                            QByteArray(64, '\0'), big);
        };
        const auto large = [](QList<TiffField> more) {
            return tiffFile(QList<TiffField> {{256, 4, 10000}, {257, 4, 6000}, {259, 3, 1}, {262, 3, 2}, {277, 3, 3}, {278, 4, 6000}, {284, 3, 2}} + more,
                            QByteArray(64, '\0'));
        };
        for (const quint16 type : {1, 3, 4}) {
            const char *name = type == 1 ? "BYTE" : type == 3 ? "SHORT" : "LONG";
            QTest::addRow("float samples, the format as %s", name)
                << "gleitkomma.tif" << small({{258, 3, 32}, {339, type, 3}}) << floats;
            QTest::addRow("float samples, the format as three %ss", name)
                << "gleitkomma.tif" << small({{258, 3, 32}, {339, type, 3, 3}}) << floats;
            QTest::addRow("16-bit samples, their bits as three %ss", name)
                << "breit.tif" << large({{258, type, 16, 3}}) << wide;
            QTest::addRow("JPEG data, the compression as %s", name)
                << "jpeg.tif" << tiffFile({{256, 4, 4}, {257, 4, 4}, {258, 3, 8}, {259, type, 7}, {262, 3, 6}, {277, 3, 3}, {278, 4, 4}},
                                          QByteArray(64, '\0'))
                << jpeg;
        }
        QTest::newRow("float samples in a BigTIFF") << "gross.tif" << small({{258, 3, 32}, {339, 3, 3}}, true) << floats;
        QTest::newRow("float samples, the format as LONG8 in a BigTIFF")
            << "gross.tif" << small({{258, 16, 32}, {339, 16, 3}}, true) << floats;
        QTest::newRow("float samples, the format given again as unsigned")
            << "zweimal.tif" << small({{258, 3, 32}, {339, 3, 3}, {339, 3, 1}}) << floats;
    }
    void sizesAreCheckedBeforeThePluginReads()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, file);
        QFETCH(QString, failure);
        const Loaded loaded = load(write(name, file));
        QCOMPARE(loaded.failure, failure);
    }

    // A small picture padded with hundreds of megabytes (a sparse file: the disk holds none of
    // them): a WebP's padding is never read, so the picture loads at once (Qt's plugin, which
    // holds a file whole, gets only the chunks of the picture); padding inside the picture's own
    // data is refused after reading a few.
    void paddedPicturesCostTheirPicture()
    {
        QImage small(64, 48, QImage::Format_RGB32);
        small.fill(qRgb(10, 200, 30));
        QByteArray webp;
        {
            QBuffer buffer(&webp);
            buffer.open(QIODevice::WriteOnly);
            QImageWriter(&buffer, "webp").write(small);
        }
        constexpr quint32 padding = 900u << 20;
        QByteArray padded = webp;
        qToLittleEndian(quint32(webp.size() - 8 + 8 + padding), padded.data() + 4);
        QString path = write("gepolstert.webp", padded + QByteArray("PADD") + littleEndian32(padding));
        QVERIFY(QFile::resize(path, webp.size() + 8 + padding));
        Loaded loaded = load(path);
        qInfo("%lld ms", loaded.milliseconds);
        QCOMPARE(loaded.failure, QString());
        QCOMPARE(loaded.picture, load(write("schlank.webp", webp)).picture); // (as the same file unpadded)
        QCOMPARE(loaded.picture.size(), QSize(64, 48));
        QVERIFY2(loaded.milliseconds < aSecond, qPrintable(QString("%1 ms").arg(loaded.milliseconds)));
        // an animation of two frames, the second padded: its first frame loads
        const QByteArray frameData = webp.mid(12); // the picture's chunk
        const auto chunk = [](const char *type, const QByteArray &data) {
            return QByteArray(type, 4) + littleEndian32(quint32(data.size())) + data + QByteArray(data.size() & 1, '\0');
        };
        const auto frame = [&](const QByteArray &data) {
            return chunk("ANMF", QByteArray(6, '\0') + QByteArray::fromHex("3f00002f0000") + QByteArray::fromHex("640000") + '\0'
                                     + data);
        };
        QByteArray animation = chunk("VP8X", QByteArray::fromHex("02000000" "3f0000" "2f0000"))
            + chunk("ANIM", QByteArray(6, '\0')) + frame(frameData);
        const QByteArray second = frame(frameData);
        QByteArray secondPadded = second;
        qToLittleEndian(quint32(second.size() - 8 + padding), secondPadded.data() + 4);
        animation = QByteArray("RIFF") + littleEndian32(quint32(4 + animation.size() + second.size() + padding)) + "WEBP"
            + animation + secondPadded;
        path = write("bewegt.webp", animation);
        QVERIFY(QFile::resize(path, animation.size() + padding));
        loaded = load(path);
        QCOMPARE(loaded.failure, QString());
        QCOMPARE(loaded.picture.size(), QSize(64, 48));
        QVERIFY2(loaded.milliseconds < aSecond, qPrintable(QString("%1 ms").arg(loaded.milliseconds)));
        // the picture's own chunk (the first, at 12) said to hold the padding
        padded = webp;
        qToLittleEndian(quint32(webp.size() - 8 + padding), padded.data() + 4);
        qToLittleEndian(qFromLittleEndian<quint32>(webp.constData() + 16) + padding, padded.data() + 16);
        path = write("innen-gepolstert.webp", padded);
        QVERIFY(QFile::resize(path, webp.size() + padding));
        loaded = load(path);
        QCOMPARE(loaded.failure, "WEBP file is too large for its picture (64 x 48 pixels)");
        QVERIFY2(loaded.milliseconds < aSecond, qPrintable(QString("%1 ms").arg(loaded.milliseconds)));
    }

    // A load stops at once when it is cancelled: at the decoder's next read, or row.
    void aCancelStopsTheLoadAtOnce_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("file");
        // files that take a good part of a second or more to decode
        QImage noise(3000, 3000, QImage::Format_RGB32);
        for (int y = 0; y < noise.height(); ++y) {
            auto *row = reinterpret_cast<quint32 *>(noise.scanLine(y));
            for (int x = 0; x < noise.width(); ++x)
                row[x] = 0xFF000000u | (quint32(x * 2654435761u) ^ quint32(y * 40503u));
        }
        const auto written = [&](const char *format) {
            QByteArray bytes;
            QBuffer buffer(&bytes);
            buffer.open(QIODevice::WriteOnly);
            QImageWriter writer(&buffer, format);
            writer.setCompression(0);
            writer.setQuality(100);
            writer.write(noise);
            return bytes;
        };
        QTest::newRow("PNG") << "gross.png" << written("png");
        QTest::newRow("TIFF") << "gross.tif" << written("tiff");
        // one strip, which libtiff would decode in one go
        const QString oneStrip = folder.filePath("ein-streifen.tif");
        TiffLayout deflate;
        deflate.compression = COMPRESSION_ADOBE_DEFLATE;
        QVERIFY(writeLibtiffFile(oneStrip, noise.width(), noise.height(), deflate,
                                 [&](int x, int y, int k) { return unsigned(noise.pixel(x, y) >> (8 * (2 - k))) & 0xFF; }));
        QFile stripFile(oneStrip);
        QVERIFY(stripFile.open(QIODevice::ReadOnly));
        QTest::newRow("TIFF of one Deflate strip") << "ein-streifen.tif" << stripFile.readAll();
        QTest::newRow("JPEG") << "gross.jpg" << written("jpg");
        QTest::newRow("GIF") << "gross.gif"
                             << gifFile(noise.width(), noise.height(), {gifFrame(noise.width(), noise.height(), [&](int x, int y) {
                                            return quint8(noise.pixel(x, y));
                                        })});
        QTest::newRow("BMP") << "gross.bmp" << written("bmp");
    }
    void aCancelStopsTheLoadAtOnce()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, file);
        const QString path = write(name, file);
        LoadProgress progress;
        QElapsedTimer clock;
        clock.start();
        QFuture<QString> loading = QtConcurrent::run([&] {
            return failureOf([&] { loadPictureFile(path, PictureFilter::AllPictures, &progress); });
        });
        QTest::qWait(30);
        QVERIFY2(!loading.isFinished(), "decoded before the cancel: the test's file is too small");
        const qint64 cancelledAt = clock.elapsed();
        progress.cancel();
        loading.waitForFinished();
        const qint64 after = clock.elapsed() - cancelledAt;
        qInfo("%lld ms after the cancel", after);
        QCOMPARE(loading.result(), "Cancelled");
        // The goal is a tenth of a second; the bound is generous, for a machine busy with
        // other tests (the time is printed above).
        QVERIFY2(after < aSecond / 2, qPrintable(QString("%1 ms after the cancel").arg(after)));
    }

    // A photo's Exif orientation is applied: all eight, as the Exif standard defines them, to a
    // picture of four coloured quarters; a broken Exif segment is ignored.
    void photosShowAsTheCameraWasHeld_data()
    {
        QTest::addColumn<QByteArray>("exif");
        QTest::addColumn<int>("orientation");
        const auto exifOf = [](int orientation, bool bigEndian = false) {
            QByteArray tiff = bigEndian ? QByteArray("MM\0*\0\0\0\x08\0\x01\x01\x12\0\x03\0\0\0\x01", 18)
                                        : QByteArray("II*\0\x08\0\0\0\x01\0\x12\x01\x03\0\x01\0\0\0", 18);
            tiff += bigEndian ? QByteArray(1, '\0') + char(orientation) + QByteArray(2, '\0')
                              : QByteArray(1, char(orientation)) + QByteArray(3, '\0');
            return QByteArray("Exif\0\0", 6) + tiff + QByteArray(4, '\0');
        };
        for (int orientation = 1; orientation <= 8; ++orientation)
            QTest::addRow("orientation %d", orientation) << exifOf(orientation) << orientation;
        QTest::newRow("orientation 6, big-endian") << exifOf(6, true) << 6;
        QTest::newRow("orientation 9: none") << exifOf(9) << 1;
        QTest::newRow("a directory beyond the segment") << QByteArray("Exif\0\0II*\0\xff\xff\0\0", 14) << 1;
        QTest::newRow("a count beyond the segment") << QByteArray("Exif\0\0II*\0\x08\0\0\0\xff\xff\x12\x01", 18) << 1;
        QTest::newRow("a segment cut short") << exifOf(6).left(12) << 1;
    }
    void photosShowAsTheCameraWasHeld()
    {
        QFETCH(QByteArray, exif);
        QFETCH(int, orientation);
        // 64 x 32, quarters red, green / blue, white, as stored
        const QRgb quarters[2][2] = {{qRgb(255, 0, 0), qRgb(0, 255, 0)}, {qRgb(0, 0, 255), qRgb(255, 255, 255)}};
        QByteArray jpeg = encodeJpeg({.width = 64, .height = 32, .components = 3, .colorSpace = JCS_RGB},
                                     [&](unsigned y, unsigned char *row) {
                                         for (int x = 0; x < 64; ++x) {
                                             const QRgb c = quarters[y / 16][x / 32];
                                             row[3 * x] = qRed(c), row[3 * x + 1] = qGreen(c), row[3 * x + 2] = qBlue(c);
                                         }
                                     });
        const int length = int(exif.size()) + 2;
        jpeg.insert(2, QByteArray("\xFF\xE1", 2) + char(length >> 8) + char(length & 0xFF) + exif);
        const QImage shown = load(write("foto.jpg", jpeg)).picture.convertToFormat(QImage::Format_RGB32);
        // Where the stored pixel (x, y) of a W x H picture shows, by the Exif standard.
        const auto shownAt = [&](int x, int y) {
            const int w = 64, h = 32;
            switch (orientation) {
            case 2: return QPoint(w - 1 - x, y);
            case 3: return QPoint(w - 1 - x, h - 1 - y);
            case 4: return QPoint(x, h - 1 - y);
            case 5: return QPoint(y, x);
            case 6: return QPoint(h - 1 - y, x);
            case 7: return QPoint(h - 1 - y, w - 1 - x);
            case 8: return QPoint(y, w - 1 - x);
            default: return QPoint(x, y);
            }
        };
        QCOMPARE(shown.size(), orientation >= 5 ? QSize(32, 64) : QSize(64, 32));
        for (int y : {4, 27})
            for (int x : {5, 58}) {
                const QRgb pixel = shown.pixel(shownAt(x, y)), expected = quarters[y / 16][x / 32];
                QVERIFY2(std::abs(qRed(pixel) - qRed(expected)) < 40 && std::abs(qGreen(pixel) - qGreen(expected)) < 40
                             && std::abs(qBlue(pixel) - qBlue(expected)) < 40,
                         qPrintable(QString("stored (%1, %2)").arg(x).arg(y)));
            }
        // the preview's size is the size as shown
        QSize fullSize;
        loadPicturePreview(folder.filePath("foto.jpg"), PictureFilter::Jpeg, 16, &fullSize);
        QCOMPARE(fullSize, shown.size());
    }

    // A GIF is read whole once and a little (Qt's plugin reads it twice), however many frames it
    // has: an animation of 100 frames of 480 x 360, each of noise, holds 19 MB, more than its
    // first frame's budget, and loads that frame.
    void gifsOfManyFramesLoad()
    {
        QList<QByteArray> frames;
        for (int k = 0; k < 100; ++k)
            frames << gifFrame(480, 360, [k](int x, int y) { return quint8((x * 7 + y * 13 + k * 31) ^ (x * y)); });
        const QByteArray gif = gifFile(480, 360, frames);
        QVERIFY(gif.size() > 19'000'000);
        const Loaded loaded = load(write("hundert.gif", gif));
        QCOMPARE(loaded.failure, QString());
        QCOMPARE(loaded.picture.size(), QSize(480, 360));
        QCOMPARE(qGray(loaded.picture.pixel(5, 3)), (5 * 7 + 3 * 13) ^ 15);
    }

    // An animated WebP shows its first frame where it lies on the canvas, transparent elsewhere,
    // whether the frame is lossless or lossy with alpha beside; one whose frame is large and
    // off its canvas is refused by the memory the two would take together.
    void theFirstFrameLiesOnItsCanvas_data()
    {
        QTest::addColumn<bool>("lossy");
        QTest::newRow("lossless") << false;
        QTest::newRow("lossy, with alpha") << true;
    }
    void theFirstFrameLiesOnItsCanvas()
    {
        QFETCH(bool, lossy);
        QImage frame(64, 48, lossy ? QImage::Format_ARGB32 : QImage::Format_RGB32);
        for (int y = 0; y < frame.height(); ++y)
            for (int x = 0; x < frame.width(); ++x)
                frame.setPixel(x, y, qRgba(x * 4, y * 5, 90, lossy && x < 32 ? 128 : 255));
        QByteArray still;
        QBuffer buffer(&still);
        buffer.open(QIODevice::WriteOnly);
        QImageWriter writer(&buffer, "webp");
        writer.setQuality(lossy ? 90 : 100); // (100: lossless)
        QVERIFY(writer.write(frame));
        QCOMPARE(still.mid(12, 4), lossy ? QByteArray("VP8X") : QByteArray("VP8L"));
        const QPoint at(20, 10);
        const Loaded loaded = load(write("bewegt.webp", webpAnimation(QSize(200, 100), at, frame.size(), still)));
        QCOMPARE(loaded.failure, QString());
        QCOMPARE(loaded.picture.size(), QSize(200, 100));
        const QImage shown = loaded.picture.convertToFormat(QImage::Format_ARGB32);
        const int slack = lossy ? 12 : 0;
        for (int y = 0; y < 100; ++y)
            for (int x = 0; x < 200; ++x) {
                const QRgb got = shown.pixel(x, y);
                if (!QRect(at, frame.size()).contains(x, y)) {
                    QVERIFY2(qAlpha(got) == 0, qPrintable(QString("(%1, %2) is not transparent").arg(x).arg(y)));
                    continue;
                }
                const QRgb want = frame.pixel(x - at.x(), y - at.y());
                QVERIFY2(qAlpha(got) == qAlpha(want) && std::abs(qRed(got) - qRed(want)) <= slack
                             && std::abs(qGreen(got) - qGreen(want)) <= slack && std::abs(qBlue(got) - qBlue(want)) <= slack,
                         qPrintable(QString("(%1, %2): %3 for %4").arg(x).arg(y).arg(got, 8, 16).arg(want, 8, 16)));
            }

        // a frame of 9000 x 9000 two pixels off a canvas of 10000 x 10000: 309 MB and 381 MB
        if (lossy)
            return;
        // (a lossless header of that size, which is all that is read before the refusal)
        const QByteArray header = '\x2f' + littleEndian32(8999u | 8999u << 14);
        const QByteArray large = webpAnimation(QSize(10000, 10000), QPoint(2, 0), QSize(9000, 9000),
                                               QByteArray("RIFF") + littleEndian32(4 + 8 + 6) + "WEBP" + "VP8L"
                                                   + littleEndian32(6) + header + '\0');
        const Loaded refused = load(write("gross-bewegt.webp", large));
        QCOMPARE(refused.failure, "WEBP file needs too much memory to decode (690 MB for its 10000 x 10000 pixels)");
    }

    // Real pictures of several frames or pages load their first: an animated GIF, a TIFF of
    // two pages.
    void theFirstFrameOrPageLoads()
    {
        // two frames of 2 x 1, the first of palette index 0 (red), the second of 1 (green); each
        // pixel an LZW code of 2 bits after a clear code (4), then the end (5): three bits each
        const auto frame = [](char index) {
            const quint32 codes = 4u | quint32(index) << 3 | quint32(index) << 6 | 5u << 9;
            return QByteArray::fromHex("2c00000000020001000002") + char(2) + char(codes & 0xFF) + char(codes >> 8) + '\0';
        };
        const QByteArray gif = QByteArray("GIF89a") + littleEndian16(2) + littleEndian16(1)
            + QByteArray::fromHex("810000" "ff0000" "00ff00" "0000ff" "ffffff") + frame(0)
            + QByteArray::fromHex("21f9040000000000") + frame(1) + ';';
        const QImage animated = load(write("bewegt.gif", gif)).picture.convertToFormat(QImage::Format_RGB32);
        QCOMPARE(animated.size(), QSize(2, 1));
        QCOMPARE(animated.pixel(0, 0), qRgb(255, 0, 0));
        // a second page (green) after the first (red): the first directory's "next" points to it
        QByteArray tiff = tiffFile({{256, 4, 2}, {257, 4, 1}, {258, 3, 8}, {259, 3, 1}, {262, 3, 2}, {277, 3, 3}, {278, 4, 1}},
                                   QByteArray::fromHex("ff0000ff0000"));
        const QByteArray second = tiffFile({{256, 4, 2}, {257, 4, 1}, {258, 3, 8}, {259, 3, 1}, {262, 3, 2}, {277, 3, 3},
                                            {278, 4, 1}},
                                           QByteArray::fromHex("00ff0000ff00"));
        // the second file's directory and strip, moved behind the first file (offsets shifted)
        const quint32 shift = quint32(tiff.size()) - 8;
        QByteArray page = second.mid(8);
        const int fields = qFromLittleEndian<quint16>(page.constData());
        for (int k = 0; k < fields; ++k) {
            char *entry = page.data() + 2 + 12 * k;
            if (qFromLittleEndian<quint16>(entry) == 273) // the strip's offset
                qToLittleEndian(qFromLittleEndian<quint32>(entry + 8) + shift, entry + 8);
        }
        const int nextAt = 8 + 2 + 12 * qFromLittleEndian<quint16>(tiff.constData() + 8);
        qToLittleEndian(quint32(tiff.size()), tiff.data() + nextAt);
        tiff += page;
        const QImage pages = load(write("seiten.tif", tiff)).picture.convertToFormat(QImage::Format_RGB32);
        QCOMPARE(pages.size(), QSize(2, 1));
        QCOMPARE(pages.pixel(1, 0), qRgb(255, 0, 0));
    }

    // TIFF's own orientation, through Qt's plugin: 6 turns it a quarter clockwise.
    void tiffOrientationIsApplied()
    {
        // 3 x 2: red, green, blue / white, black, grey
        const QByteArray strip = QByteArray::fromHex("ff0000" "00ff00" "0000ff" "ffffff" "000000" "808080");
        const QImage shown = load(write("gedreht.tif", tiffFile({{256, 4, 3}, {257, 4, 2}, {258, 3, 8}, {259, 3, 1},
                                                                   {262, 3, 2}, {274, 3, 6}, {277, 3, 3}, {278, 4, 2}},
                                                                  strip)))
                                 .picture.convertToFormat(QImage::Format_RGB32);
        QCOMPARE(shown.size(), QSize(2, 3));
        // stored (x, y) shows at (1 - y, x)
        QCOMPARE(shown.pixel(1, 0), qRgb(255, 0, 0));
        QCOMPARE(shown.pixel(1, 2), qRgb(0, 0, 255));
        QCOMPARE(shown.pixel(0, 0), qRgb(255, 255, 255));
        QCOMPARE(shown.pixel(0, 2), qRgb(128, 128, 128));
    }
};

QTEST_MAIN(TestHostileFiles)
#include "tst_hostilefiles.moc"
