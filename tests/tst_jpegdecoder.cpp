#include "raster/failure.h"
#include "pictures/jpegdecoder.h"
#include "testsupport.h"

#include <QTest>

#include <cstdio>
#include <cstdlib>
#include <vector>

#include <jerror.h>
#include <jpeglib.h>

namespace {

// Encodes rows of interleaved samples with libjpeg's compressor, for pictures the test data
// does not have: greyscale and CMYK.
QByteArray encodeJpeg(const std::vector<unsigned char> &samples, int width, int height, int components,
                      J_COLOR_SPACE colorSpace, bool adobeMarker = true,
                      const std::vector<jpeg_scan_info> &scans = {})
{
    jpeg_compress_struct cinfo {};
    jpeg_error_mgr errors {};
    cinfo.err = jpeg_std_error(&errors);
    jpeg_create_compress(&cinfo);
    unsigned char *buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&cinfo, &buffer, &size);
    cinfo.image_width = width;
    cinfo.image_height = height;
    cinfo.input_components = components;
    cinfo.in_color_space = colorSpace;
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, 95, TRUE);
    cinfo.write_Adobe_marker = adobeMarker;
    if (!scans.empty()) { // a progressive file with this scan script
        cinfo.scan_info = scans.data();
        cinfo.num_scans = int(scans.size());
    }
    jpeg_start_compress(&cinfo, TRUE);
    while (cinfo.next_scanline < cinfo.image_height) {
        auto row = const_cast<JSAMPROW>(samples.data() + cinfo.next_scanline * width * components);
        jpeg_write_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    QByteArray file(reinterpret_cast<const char *>(buffer), qsizetype(size));
    std::free(buffer);
    return file;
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
        QTest::addColumn<QString>("file");
        QTest::newRow("baseline") << "jpeg/testorig.jpg";
        QTest::newRow("progressive") << "jpeg/testimgint.jpg";
        QTest::newRow("arithmetic") << "jpeg/testimgari.jpg";
    }
    void colourCodings()
    {
        QFETCH(QString, file);
        const QImage picture = decodeJpeg(readTestFile(testDataPath(file)));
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

    // A progressive file decodes the whole picture once per scan; real ones have about ten.
    void fileWithThousandsOfScansIsRefused()
    {
        const std::vector<jpeg_scan_info> scans = longestScanScript();
        QCOMPARE(scans.size(), std::size_t(1 + 3 * 63 * 11));
        const QByteArray file = encodeJpeg(colourNoise(32, 32), 32, 32, 3, JCS_RGB, false, scans);
        QCOMPARE(decodingFailureOf(file), "JPEG file has too many scans (more than 1000)");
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
