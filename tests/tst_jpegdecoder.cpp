// SPDX-License-Identifier: GPL-3.0-or-later
#include "craftedjpeg.h"
#include "encodedjpeg.h"
#include "pictures/jpegdecoder.h"
#include "pictures/jpegscans.h"
#include "raster/failure.h"
#include "testsupport.h"

#include <QBuffer>
#include <QElapsedTimer>

#include <QTest>

#include <cstdio>
#include <cstdlib>
#include <vector>

#include <jerror.h>
#include <jpeglib.h>

namespace {

// Encodes rows of interleaved samples with libjpeg's compressor, for pictures the test data
// does not have: greyscale and CMYK.
// Scan scripts: none (one baseline scan), libjpeg's own progressive script (what cjpeg
// -progressive writes), or the one given.
enum class Scans { Baseline, Progressive };

QByteArray encodeJpeg(const std::vector<unsigned char> &samples, int width, int height, int components,
                      J_COLOR_SPACE colorSpace, bool adobeMarker = true, const std::vector<jpeg_scan_info> &scans = {},
                      Scans script = Scans::Baseline)
{
    return ::encodeJpeg(JpegShape {.width = width,
                                   .height = height,
                                   .components = components,
                                   .colorSpace = colorSpace,
                                   .adobeMarker = adobeMarker,
                                   .scans = scans,
                                   .progressive = script == Scans::Progressive},
                        [&](unsigned y, unsigned char *row) {
                            std::copy_n(samples.data() + std::size_t(y) * width * components, width * components, row);
                        });
}

// The same picture, its coefficients untouched, written again with libjpeg's progressive
// script (as jpegtran -progressive does).
QByteArray progressiveCopy(const QByteArray &file)
{
    jpeg_decompress_struct in {};
    jpeg_error_mgr inErrors {};
    in.err = jpeg_std_error(&inErrors);
    jpeg_create_decompress(&in);
    jpeg_mem_src(&in, reinterpret_cast<const unsigned char *>(file.data()), file.size());
    jpeg_read_header(&in, TRUE);
    jvirt_barray_ptr *coefficients = jpeg_read_coefficients(&in);

    jpeg_compress_struct out {};
    jpeg_error_mgr outErrors {};
    out.err = jpeg_std_error(&outErrors);
    jpeg_create_compress(&out);
    unsigned char *buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&out, &buffer, &size);
    jpeg_copy_critical_parameters(&in, &out);
    jpeg_simple_progression(&out);
    jpeg_write_coefficients(&out, coefficients);
    jpeg_finish_compress(&out);
    jpeg_destroy_compress(&out);
    jpeg_finish_decompress(&in);
    jpeg_destroy_decompress(&in);
    QByteArray progressive(reinterpret_cast<const char *>(buffer), qsizetype(size));
    std::free(buffer);
    return progressive;
}

// The longest scan script libjpeg accepts for a colour picture: the DC coefficients in one
// scan, then every AC coefficient of every component in a band of its own, sent in eleven
// steps of successive approximation (first its bits from the tenth up, then one bit a scan).
std::vector<jpeg_scan_info> longestScanScript()
{
    std::vector<jpeg_scan_info> scans {{3, {0, 1, 2, 0}, 0, 0, 0, 0}};
    constexpr int topBit = 10;
    for (int component = 0; component < 3; ++component)
        for (int coefficient = 1; coefficient < 64; ++coefficient) {
            scans.push_back({1, {component, 0, 0, 0}, coefficient, coefficient, 0, topBit});
            for (int bit = topBit; bit > 0; --bit)
                scans.push_back({1, {component, 0, 0, 0}, coefficient, coefficient, bit, bit - 1});
        }
    return scans;
}

std::vector<unsigned char> colourNoise(int width, int height)
{
    std::vector<unsigned char> rgb(std::size_t(width) * height * 3);
    unsigned value = 12345;
    for (unsigned char &sample : rgb)
        sample = static_cast<unsigned char>((value = value * 1103515245u + 12345u) >> 24);
    return rgb;
}

QString jpegErrorText(int code)
{
    return QStringLiteral("JPEG error #%1").arg(code);
}

// The message of the Failure that decoding file throws, or "" when it decodes.
QString decodingFailureOf(const QByteArray &file)
{
    return failureOf([&] { decodeJpeg(file); });
}

// testorig.jpg with the size in its start-of-frame marker replaced.
QByteArray withClaimedSize(QByteArray file, int width, int height)
{
    const qsizetype sof = file.indexOf("\xFF\xC0");
    Q_ASSERT(sof > 0);
    // FF C0, length (2), precision (1), height (2), width (2)
    file[sof + 5] = char(height >> 8);
    file[sof + 6] = char(height);
    file[sof + 7] = char(width >> 8);
    file[sof + 8] = char(width);
    return file;
}

} // namespace

class TestJpegDecoder : public QObject
{
    Q_OBJECT

private slots:
    // The same picture stored baseline, progressive and arithmetic-coded.
    void colourCodings_data()
    {
        QTest::addColumn<QByteArray>("file");
        const QByteArray baseline = readTestFile(testDataPath("jpeg/testorig.jpg"));
        QTest::newRow("baseline") << baseline;
        QTest::newRow("integer DCT") << readTestFile(testDataPath("jpeg/testimgint.jpg"));
        QTest::newRow("arithmetic") << readTestFile(testDataPath("jpeg/testimgari.jpg"));
        QTest::newRow("progressive, the same coefficients") << progressiveCopy(baseline);
    }
    void colourCodings()
    {
        QFETCH(QByteArray, file);
        const QImage picture = decodeJpeg(file);
        QCOMPARE(picture.format(), QImage::Format_BGR888);
        QCOMPARE(picture.size(), QSize(227, 149));

        // The codings differ in how the coefficients are stored, not in the picture: every
        // pixel is close to the baseline file's.
        const QImage baseline = decodeJpeg(readTestFile(testDataPath("jpeg/testorig.jpg")));
        qint64 difference = 0;
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x) {
                const QRgb a = picture.pixel(x, y), b = baseline.pixel(x, y);
                difference += qAbs(qRed(a) - qRed(b)) + qAbs(qGreen(a) - qGreen(b)) + qAbs(qBlue(a) - qBlue(b));
            }
        QVERIFY2(difference < 227 * 149 * 3 * 3, qPrintable(QString("summed difference %1").arg(difference)));

        // And it is a photograph, not a flat fill.
        QVERIFY(picture.pixel(10, 10) != picture.pixel(200, 120));
    }

    void bytesOfAPixelAreBlueGreenRed()
    {
        std::vector<unsigned char> rgb;
        for (int i = 0; i < 16 * 16; ++i)
            rgb.insert(rgb.end(), {230, 120, 20});
        const QImage picture = decodeJpeg(encodeJpeg(rgb, 16, 16, 3, JCS_RGB));
        const uchar *pixel = picture.constScanLine(8) + 8 * 3;
        QVERIFY2(qAbs(pixel[0] - 20) <= 3 && qAbs(pixel[1] - 120) <= 3 && qAbs(pixel[2] - 230) <= 3,
                 qPrintable(QString("bytes %1 %2 %3").arg(pixel[0]).arg(pixel[1]).arg(pixel[2])));
    }

    void greyscaleBecomesEightBitWithGreyPalette()
    {
        const int width = 256, height = 32;
        std::vector<unsigned char> grey;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                grey.push_back(static_cast<unsigned char>(x));
        const QImage picture = decodeJpeg(encodeJpeg(grey, width, height, 1, JCS_GRAYSCALE));

        QCOMPARE(picture.format(), QImage::Format_Indexed8);
        QCOMPARE(picture.size(), QSize(width, height));
        QCOMPARE(picture.colorCount(), 236);
        for (QRgb level : picture.colorTable())
            QVERIFY(qRed(level) == qGreen(level) && qGreen(level) == qBlue(level));
        QCOMPARE(qRed(picture.colorTable().first()), 0);
        QCOMPARE(qRed(picture.colorTable().last()), 255);
        // Dithered, but a row still runs from black to white.
        for (int x : {4, 100, 200, 250})
            QVERIFY2(qAbs(qGray(picture.pixel(x, 16)) - x) <= 4, qPrintable(QString("column %1").arg(x)));
    }

    // Ink amounts of a red picture: none of cyan and black, all of magenta and yellow.
    // Adobe's files store them inverted and say so in their APP14 marker.
    void cmykIsConvertedToRgb_data()
    {
        QTest::addColumn<bool>("adobe");
        QTest::newRow("Adobe, inverted") << true;
        QTest::newRow("plain") << false;
    }
    void cmykIsConvertedToRgb()
    {
        QFETCH(bool, adobe);
        const unsigned char none = adobe ? 255 : 0, full = adobe ? 0 : 255;
        const unsigned char halfBlack = 128;
        std::vector<unsigned char> cmyk;
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x)
                // left half red, right half grey (half black, no colour ink)
                if (x < 8)
                    cmyk.insert(cmyk.end(), {none, full, full, none});
                else
                    cmyk.insert(cmyk.end(), {none, none, none, adobe ? halfBlack : uchar(255 - halfBlack)});
        const QImage picture = decodeJpeg(encodeJpeg(cmyk, 16, 16, 4, JCS_CMYK, adobe));

        QCOMPARE(picture.format(), QImage::Format_BGR888);
        const QRgb red = picture.pixel(3, 8), grey = picture.pixel(12, 8);
        QVERIFY2(qRed(red) >= 250 && qGreen(red) <= 5 && qBlue(red) <= 5, qPrintable(QString::number(red, 16)));
        QVERIFY2(qAbs(qRed(grey) - 128) <= 4 && qAbs(qGreen(grey) - 128) <= 4 && qAbs(qBlue(grey) - 128) <= 4,
                 qPrintable(QString::number(grey, 16)));
    }

    void truncatedFileDecodesAsFarAsItGoes()
    {
        const QByteArray whole = readTestFile(testDataPath("jpeg/testorig.jpg"));
        const QImage full = decodeJpeg(whole);
        const QImage truncated = decodeJpeg(whole.left(whole.size() * 6 / 10));

        QCOMPARE(truncated.size(), full.size());
        QCOMPARE(truncated.format(), full.format());
        for (int y = 0; y < 16; ++y)
            QVERIFY2(memcmp(truncated.constScanLine(y), full.constScanLine(y), full.width() * 3) == 0,
                     qPrintable(QString("row %1 differs").arg(y)));
        const int last = full.height() - 1;
        QVERIFY(memcmp(truncated.constScanLine(last), full.constScanLine(last), full.width() * 3) != 0);
    }

    void libraryErrorsCarryTheMessageCode_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QString>("message");
        // The codes users see with Debian's libjpeg-turbo.
        QTest::newRow("empty") << QByteArray() << "JPEG error #42";
        QTest::newRow("a bitmap: no start-of-image marker")
            << readTestFile(testDataPath("bmpsuite/g/rgb24.bmp")) << "JPEG error #53";
        QTest::newRow("12-bit samples") << readTestFile(testDataPath("jpeg/monkey12.jpg"))
                                        << jpegErrorText(JERR_BAD_PRECISION);
        QTest::newRow("only the start-of-image marker") << QByteArray("\xFF\xD8", 2) << jpegErrorText(JERR_NO_IMAGE);
        QTest::newRow("zero width") << withClaimedSize(readTestFile(testDataPath("jpeg/testorig.jpg")), 0, 149)
                                    << jpegErrorText(JERR_EMPTY_IMAGE);
    }
    void libraryErrorsCarryTheMessageCode()
    {
        QFETCH(QByteArray, file);
        QFETCH(QString, message);
        QCOMPARE(decodingFailureOf(file), message);
    }

    // A progressive file decodes the blocks a scan carries once per scan. Files that ask for
    // far more than any photograph are refused before decoding, at once.
    void workBombsAreRefusedAtOnce_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<int>("scans");
        QTest::newRow("999 empty arithmetic-coded scans of 10000 x 10000") << craftedJpeg({}) << 999;
        QTest::newRow("999 DC scans of a colour picture")
            << craftedJpeg({.components = 3, .arithmetic = false, .dcScans = true}) << 999;
        QTest::newRow("100 arithmetic-coded scans in 1.5 KB") << craftedJpeg({.scans = 100}) << 100;
        QTest::newRow("1001 scans") << craftedJpeg({.scans = 1001, .arithmetic = false}) << 1001;
        QTest::newRow("17 scans of a small greyscale picture")
            << craftedJpeg({.width = 64, .height = 64, .scans = 17}) << 17;
        const std::vector<jpeg_scan_info> longest = longestScanScript();
        QTest::newRow("the longest script libjpeg writes, 32 x 32")
            << encodeJpeg(colourNoise(32, 32), 32, 32, 3, JCS_RGB, false, longest) << int(longest.size());
    }
    void workBombsAreRefusedAtOnce()
    {
        QFETCH(QByteArray, file);
        QFETCH(int, scans);
        QElapsedTimer clock;
        clock.start();
        QCOMPARE(decodingFailureOf(file), QString("JPEG file needs too much work to decode (%1 scans)").arg(scans));
        QVERIFY2(clock.elapsed() < 1000, qPrintable(QString("%1 ms").arg(clock.elapsed())));
    }

    // A file of several scans holds its coefficients while it decodes: beyond the 32-bit
    // picture and 300 MB with the picture, it is refused before anything of that size is made;
    // within it, it decodes.
    void progressiveFilesStayWithinTheirMemory_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QString>("failure");
        // (3 · 1250² blocks · 128 bytes + 3 · 10⁸ bytes of picture) / 2²⁰ = 858,3, beyond 4 · 10⁸ + 300 · 2²⁰
        QTest::newRow("colour at full resolution, 10000 x 10000")
            << craftedJpeg({.components = 3, .scans = 3, .arithmetic = false})
            << "JPEG file needs too much memory to decode (858 MB for its 10000 x 10000 pixels)";
        // (3 · 1000² · 128 + 3 · 8000²) / 2²⁰ = 549,3, just beyond (4 · 8000² + 300 · 2²⁰) / 2²⁰ = 544,1
        QTest::newRow("colour at full resolution, 8000 x 8000")
            << craftedJpeg({.width = 8000, .height = 8000, .components = 3, .scans = 3, .arithmetic = false})
            << "JPEG file needs too much memory to decode (549 MB for its 8000 x 8000 pixels)";
        QTest::newRow("greyscale, 640 x 480") << craftedJpeg({.width = 640, .height = 480, .scans = 3}) << QString();
    }
    void progressiveFilesStayWithinTheirMemory()
    {
        QFETCH(QByteArray, file);
        QFETCH(QString, failure);
        QElapsedTimer clock;
        clock.start();
        QCOMPARE(decodingFailureOf(file), failure);
        QVERIFY2(clock.elapsed() < 1000, qPrintable(QString("%1 ms").arg(clock.elapsed())));
    }

    // What real encoders write stays within the budget whatever the picture's size, as the
    // budget counts passes over the picture's blocks: libjpeg's progressive script (cjpeg
    // -progressive) for colour, greyscale and CMYK, and sixteen full passes exactly.
    void realProgressiveFilesDecode_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<int>("scans");
        const int width = 400, height = 300;
        std::vector<unsigned char> grey(std::size_t(width) * height), cmyk(std::size_t(width) * height * 4, 40);
        for (std::size_t i = 0; i < grey.size(); ++i)
            grey[i] = static_cast<unsigned char>(i * 7);
        QTest::newRow("libjpeg-turbo's test picture made progressive")
            << progressiveCopy(readTestFile(testDataPath("jpeg/testorig.jpg"))) << 10;
        QTest::newRow("colour") << encodeJpeg(colourNoise(width, height), width, height, 3, JCS_RGB, false, {},
                                              Scans::Progressive)
                                << 10;
        QTest::newRow("greyscale") << encodeJpeg(grey, width, height, 1, JCS_GRAYSCALE, false, {}, Scans::Progressive)
                                   << 6;
        QTest::newRow("CMYK") << encodeJpeg(cmyk, width, height, 4, JCS_CMYK, true, {}, Scans::Progressive) << 18;
        QTest::newRow("sixteen empty scans") << craftedJpeg({.width = 64, .height = 64, .scans = 16}) << 16;
    }
    void realProgressiveFilesDecode()
    {
        QFETCH(QByteArray, file);
        QFETCH(int, scans);
        QBuffer buffer(&file);
        QVERIFY(buffer.open(QIODevice::ReadOnly));
        QCOMPARE(int(markersOf(buffer).scans.size()), scans);
        QCOMPARE(decodingFailureOf(file), QString());
    }

    // For a preview, libjpeg decodes at 1/2, 1/4 or 1/8 of the size: the smallest that still
    // covers the preview.
    void reducedDecodingForPreviews_data()
    {
        QTest::addColumn<int>("towards");
        QTest::addColumn<QSize>("size");
        QTest::newRow("an eighth") << 200 << QSize(200, 150);
        QTest::newRow("a quarter") << 201 << QSize(400, 300);
        QTest::newRow("a half") << 700 << QSize(800, 600);
        QTest::newRow("the whole picture") << 1000 << QSize(1600, 1200);
        QTest::newRow("no reduction asked for") << 0 << QSize(1600, 1200);
    }
    void reducedDecodingForPreviews()
    {
        QFETCH(int, towards);
        QFETCH(QSize, size);
        const QByteArray file = encodeJpeg(colourNoise(1600, 1200), 1600, 1200, 3, JCS_RGB, false);
        QSize fullSize;
        const QImage picture = decodeJpeg(file, towards, &fullSize);
        QCOMPARE(picture.size(), size);
        QCOMPARE(fullSize, QSize(1600, 1200));
    }

    // The header's size is checked before the picture is allocated: 4.2 gigapixels would need
    // 12 GB, and just over the limit would still pass any memory check.
    void oversizedHeaderIsRefused_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::newRow("largest JPEG") << 65000 << 65000;
        QTest::newRow("just over 100 megapixels") << 10001 << 10000;
    }
    void oversizedHeaderIsRefused()
    {
        QFETCH(int, width);
        QFETCH(int, height);
        const QByteArray file = withClaimedSize(readTestFile(testDataPath("jpeg/testorig.jpg")), width, height);
        QCOMPARE(decodingFailureOf(file),
                 QString("Picture too large: %1 x %2 pixels (the limit is 100 megapixels)").arg(width).arg(height));
    }
};

QTEST_APPLESS_MAIN(TestJpegDecoder)
#include "tst_jpegdecoder.moc"
