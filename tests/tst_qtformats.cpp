// SPDX-License-Identifier: GPL-3.0-or-later
#include "pictures/picturefile.h"
#include "pictures/qtformatdecoder.h"
#include "raster/failure.h"
#include "testsupport.h"

#include <QBuffer>
#include <QElapsedTimer>
#include <QImageWriter>
#include <QTemporaryDir>
#include <QTest>

// PNG, GIF, WebP and TIFF through Qt's plugins, under "Alle Bilder" (filter 3): known pixels,
// sizes past the limit refused before anything is allocated, files cut short ending cleanly.
namespace {

// Four colours in a 4 x 2 picture: red, green, blue, white / black, red, green, blue.
QImage knownPixels()
{
    QImage picture(4, 2, QImage::Format_RGB32);
    const QRgb colours[] = {qRgb(255, 0, 0), qRgb(0, 255, 0), qRgb(0, 0, 255), qRgb(255, 255, 255),
                            qRgb(0, 0, 0),   qRgb(255, 0, 0), qRgb(0, 255, 0), qRgb(0, 0, 255)};
    for (int k = 0; k < 8; ++k)
        picture.setPixel(k % 4, k / 4, colours[k]);
    return picture;
}

QByteArray written(const QImage &picture, const char *format, int quality = -1)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    writer.setQuality(quality);
    if (!writer.write(picture))
        qFatal("cannot write %s: %s", format, qPrintable(writer.errorString()));
    return bytes;
}

// A GIF written by hand (Qt cannot write GIF): a global palette of four colours, the pixels as
// LZW codes of three bits with a clear code before every second one, so that the code width
// never grows.
QByteArray gif(int width, int height, const QList<int> &indices)
{
    QByteArray file("GIF89a");
    const auto word = [&](int value) {
        file += char(value & 0xFF);
        file += char(value >> 8);
    };
    word(width);
    word(height);
    file += char(0x81); // a global palette of 2^(1+1) colours
    file += '\0';
    file += '\0';
    file += QByteArray::fromHex("ff0000" "00ff00" "0000ff" "ffffff");
    file += ',';
    word(0);
    word(0);
    word(width);
    word(height);
    file += '\0';
    file += char(2); // the smallest code size
    QList<int> codes;
    for (int k = 0; k < indices.size(); ++k) {
        if (k % 2 == 0)
            codes << 4; // clear
        codes << indices[k];
    }
    codes << 5; // the end
    QByteArray data;
    quint32 bits = 0;
    int count = 0;
    for (int code : codes) {
        bits |= quint32(code) << count;
        count += 3;
        while (count >= 8) {
            data += char(bits & 0xFF);
            bits >>= 8;
            count -= 8;
        }
    }
    if (count > 0)
        data += char(bits & 0xFF);
    file += char(data.size());
    file += data;
    file += '\0';
    file += ';';
    return file;
}

} // namespace

class TestQtFormats : public QObject
{
    Q_OBJECT

    QTemporaryDir folder;

    QString write(const QString &name, const QByteArray &content) { return writeTestFile(folder, name, content); }

private slots:
    void initTestCase() { QVERIFY(folder.isValid()); }

    void knownPixelsDecode_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("file");
        QTest::newRow("PNG") << "bild.png" << written(knownPixels(), "png");
        QTest::newRow("WebP, lossless") << "bild.webp" << written(knownPixels(), "webp", 100);
        QTest::newRow("TIFF") << "bild.tif" << written(knownPixels(), "tiff");
        QTest::newRow("TIFF, long extension, capitals") << "BILD.TIFF" << written(knownPixels(), "tiff");
        // palette indices: red green blue white / (white for black, the palette has none) red green blue
        QTest::newRow("GIF") << "bild.gif" << gif(4, 2, {0, 1, 2, 3, 3, 0, 1, 2});
    }
    void knownPixelsDecode()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, file);
        const QImage picture = loadPictureFile(write(name, file), PictureFilter::AllPictures);
        QImage expected = knownPixels();
        if (name.endsWith("gif"))
            expected.setPixel(0, 1, qRgb(255, 255, 255));
        QCOMPARE(picture.size(), QSize(4, 2));
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 4; ++x)
                QCOMPARE(picture.pixel(x, y) | 0xFF000000u, expected.pixel(x, y));
    }

    // The other filters keep what they read: a PNG is no bitmap, nor a JPEG.
    void otherFiltersKeepTheirFormats()
    {
        const QString png = write("nur.png", written(knownPixels(), "png"));
        QCOMPARE(failureOf([&] { loadPictureFile(png, PictureFilter::Picture); }),
                 "Unknown picture file extension (.png)");
        QCOMPARE(failureOf([&] { loadPictureFile(png, PictureFilter::Jpeg); }), "JPEG error #53");
        // and JPEG and bitmaps keep their own decoders under the third filter
        QCOMPARE(loadPictureFile(write("foto.jpg", readTestFile(testDataPath("jpeg/testorig.jpg"))),
                                 PictureFilter::AllPictures),
                 loadPictureFile(testDataPath("jpeg/testorig.jpg"), PictureFilter::Jpeg));
        QCOMPARE(failureOf([&] { loadPictureFile(write("bild.xcf", "x"), PictureFilter::AllPictures); }),
                 "Unknown picture file extension (.xcf)");
    }

    // A header claiming a size past the limit is refused before anything of that size is
    // allocated; the claims are made by hand.
    void sizesPastTheLimitAreRefused()
    {
        QByteArray png = written(knownPixels(), "png");
        // IHDR's width and height (at 16 and 20), and its checksum over type and data
        const auto put32 = [](QByteArray &bytes, int at, quint32 value) {
            for (int k = 0; k < 4; ++k)
                bytes[at + k] = char(value >> (24 - 8 * k));
        };
        put32(png, 16, 20000);
        put32(png, 20, 20000);
        quint32 crc = 0xFFFFFFFFu;
        for (int k = 12; k < 29; ++k) {
            crc ^= quint8(png[k]);
            for (int bit = 0; bit < 8; ++bit)
                crc = crc & 1 ? (crc >> 1) ^ 0xEDB88320u : crc >> 1;
        }
        put32(png, 29, ~crc);
        QCOMPARE(failureOf([&] { loadAnyPictureFile(write("riesig.png", png)); }),
                 "Picture too large: 20000 x 20000 pixels (the limit is 100 megapixels)");
        QCOMPARE(failureOf([&] { loadAnyPictureFile(write("riesig.gif", gif(65535, 65535, {0, 1}))); }),
                 "Picture too large: 65535 x 65535 pixels (the limit is 100 megapixels)");
    }

    // Cut short anywhere, a file ends quickly in a picture or in the format's message, and
    // the same bytes always give the same picture.
    void cutShortFilesEndCleanly_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("file");
        QImage large(300, 200, QImage::Format_RGB32);
        for (int y = 0; y < 200; ++y)
            for (int x = 0; x < 300; ++x)
                large.setPixel(x, y, qRgb(x % 256, y, (x * y) % 256));
        QTest::newRow("PNG") << "kurz.png" << written(large, "png");
        QTest::newRow("WebP") << "kurz.webp" << written(large, "webp", 80);
        QTest::newRow("TIFF") << "kurz.tif" << written(large, "tiff");
        QList<int> indices;
        for (int k = 0; k < 300 * 200; ++k)
            indices << (k * 7 / 300) % 4;
        QTest::newRow("GIF") << "kurz.gif" << gif(300, 200, indices);
    }
    void cutShortFilesEndCleanly()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, file);
        const QString format = name.section('.', 1).toUpper().replace("TIF", "TIFF");
        for (int cut : {8, 20, 40, int(file.size() / 3), int(file.size() / 2), int(file.size()) - 10}) {
            const QString path = write(name, file.left(cut));
            QElapsedTimer clock;
            clock.start();
            QImage first;
            const QString failure = failureOf([&] { first = loadAnyPictureFile(path); });
            QVERIFY2(clock.elapsed() < 2000, qPrintable(QString("%1 ms").arg(clock.elapsed())));
            if (!failure.isEmpty()) {
                QVERIFY2(failure.startsWith(format + " image is not valid"), qPrintable(failure));
                continue;
            }
            QImage scribble(first.size(), first.format());
            scribble.fill(0xA5);
            scribble = QImage();
            QCOMPARE(loadAnyPictureFile(path), first);
        }
    }
};

QTEST_MAIN(TestQtFormats)
#include "tst_qtformats.moc"
