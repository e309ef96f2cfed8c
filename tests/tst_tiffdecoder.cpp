// SPDX-License-Identifier: GPL-3.0-or-later
#include "libtifffile.h"
#include "pictures/picturefile.h"
#include "raster/failure.h"
#include "testsupport.h"

#include <QTemporaryDir>
#include <QTest>

// TIFF as libtiff writes it, decoded by the program's own reader: every layout (strips of one
// row or of all, tiles, planes apart, compressed or not) and every kind of sample gives the
// colours the file holds, 16-bit samples scaled to 8, a palette's colours, and transparency
// as the file's own colours beside their alpha.
namespace {

// The picture's colours, defined here once: red across, green down, blue of both.
QRgb colourAt(int x, int y)
{
    // For the 40 by 30 test picture red ends at 39 * 6 = 234 and green at 29 * 8 = 232, so neither
    // leaves 8 bits. Blue does and is masked: 39 * 29 = 1131 becomes 107.
    return qRgb(x * 6, y * 8, (x * y) & 0xFF);
}
int greyAt(int x, int y)
{
    // The mask wraps the ramp past 255: pixel (39, 29) gives 273 + 87 = 360, hence 104.
    return (x * 7 + y * 3) & 0xFF;
}

} // namespace

// A test column holds its values as QVariant, which needs the type declared as a metatype.
Q_DECLARE_METATYPE(TiffLayout)

class TestTiffDecoder : public QObject
{
    Q_OBJECT

    QTemporaryDir folder;

private slots:
    void initTestCase() { QVERIFY(folder.isValid()); }

    void everyLayoutGivesItsColours_data()
    {
        QTest::addColumn<TiffLayout>("layout");
        QTest::addColumn<int>("kind"); // 0: colour, 1: grey, 2: black and white, 3: palette
        const TiffLayout rgb;
        // Takes a copy of the base layout, lets the row change it and returns it, so no row's
        // changes reach another.
        const auto with = [&](auto change) {
            TiffLayout layout = rgb;
            change(layout);
            return layout;
        };
        QTest::newRow("RGB, a strip a row") << with([](TiffLayout &l) { l.rowsPerStrip = 1; }) << 0;
        QTest::newRow("RGB, one Deflate strip") << with([](TiffLayout &l) { l.compression = COMPRESSION_ADOBE_DEFLATE; }) << 0;
        // The 30 rows do not divide by 7: four whole strips, then one of 2 rows.
        QTest::newRow("RGB, 16 bits, LZW strips of 7 rows")
            << with([](TiffLayout &l) { l.bits = 16, l.compression = COMPRESSION_LZW, l.rowsPerStrip = 7; }) << 0;
        QTest::newRow("RGB, planes apart") << with([](TiffLayout &l) { l.planar = PLANARCONFIG_SEPARATE; }) << 0;
        QTest::newRow("RGB, PackBits tiles of 16") << with([](TiffLayout &l) { l.tile = 16, l.compression = COMPRESSION_PACKBITS; }) << 0;
        // Each channel has tiles of its own here: 3 across by 2 down for each of 3 planes, 18 in
        // all.
        QTest::newRow("RGB, tiles of 16, planes apart")
            << with([](TiffLayout &l) { l.tile = 16, l.planar = PLANARCONFIG_SEPARATE; }) << 0;
        QTest::newRow("RGBA, unassociated alpha")
            << with([](TiffLayout &l) { l.samples = 4, l.extraSample = EXTRASAMPLE_UNASSALPHA; }) << 0;
        QTest::newRow("RGBA, associated alpha, planes apart")
            << with([](TiffLayout &l) { l.samples = 4, l.extraSample = EXTRASAMPLE_ASSOCALPHA, l.planar = PLANARCONFIG_SEPARATE; })
            << 0;
        const auto grey = [&](uint16_t bits, uint16_t compression) {
            return with([&](TiffLayout &l) { l.photometric = PHOTOMETRIC_MINISBLACK, l.samples = 1, l.bits = bits, l.compression = compression; });
        };
        QTest::newRow("grey, 8 bits") << grey(8, COMPRESSION_NONE) << 1;
        QTest::newRow("grey, 16 bits, one Deflate strip") << grey(16, COMPRESSION_ADOBE_DEFLATE) << 1;
        QTest::newRow("white is zero, 1 bit")
            << with([](TiffLayout &l) { l.photometric = PHOTOMETRIC_MINISWHITE, l.samples = 1, l.bits = 1; }) << 2;
        QTest::newRow("palette, 4 bits") << with([](TiffLayout &l) {
            l.photometric = PHOTOMETRIC_PALETTE, l.samples = 1, l.bits = 4;
            for (int channel = 0; channel < 3; ++channel)
                for (int index = 0; index < 16; ++index)
                    l.palette << uint16_t(257 * (channel == 0 ? index * 17 : channel == 1 ? 255 - index * 17 : (index * 50) & 0xFF));
        }) << 3;
    }
    void everyLayoutGivesItsColours()
    {
        QFETCH(TiffLayout, layout);
        QFETCH(int, kind);
        constexpr int width = 40, height = 30; // (tiles of 16 cut at both edges)
        // Alpha stays within 128 to 255. Colours multiplied by it keep at least half their range,
        // which bounds what dividing it out again can lose.
        const auto alphaAt = [](int x, int y) { return 128 + (x * 3 + y) % 128; };
        const bool alpha = layout.samples == 4;
        const bool associated = layout.extraSample == EXTRASAMPLE_ASSOCALPHA;
        // 257 repeats the byte in both halves of the sample (0x12 becomes 0x1212), so scaling back
        // to 8 bits can be compared exactly.
        const unsigned scale = layout.bits == 16 ? 257 : 1;
        const QString path = folder.filePath(QTest::currentDataTag() + QStringLiteral(".tif"));
        // The callback gives sample k of pixel (x, y) as the file stores it; the kinds with a
        // single sample ignore k.
        QVERIFY(writeLibtiffFile(path, width, height, layout, [&](int x, int y, int k) -> unsigned {
            switch (kind) {
            case 1:
                return unsigned(greyAt(x, y)) * scale;
            // In the layout where white is zero, a set bit is black; the expected colours below
            // follow the same condition.
            case 2:
                return (x + y) % 3 == 0; // black
            case 3:
                return unsigned(x + y) % 16;
            }
            if (k == 3)
                return unsigned(alphaAt(x, y));
            const QRgb colour = colourAt(x, y);
            const int value = k == 0 ? qRed(colour) : k == 1 ? qGreen(colour) : qBlue(colour);
            // Associated alpha stores the colour already multiplied, rounded down: 234 at alpha
            // 245 is stored as 224, which divides back to about 233. That rounding loses less than
            // 255 / 128, just under 2.
            return unsigned(alpha && associated ? value * alphaAt(x, y) / 255 : value) * scale;
        }));
        QImage picture;
        QCOMPARE(failureOf([&] { picture = loadPictureFile(path, PictureFilter::AllPictures, nullptr); }), QString());
        QCOMPARE(picture.format(), alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
        // QCOMPARE leaves the test on a mismatch, so the loop below never asks for a pixel outside
        // the picture.
        QCOMPARE(picture.size(), QSize(width, height));
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                QRgb expected = colourAt(x, y);
                if (kind == 1)
                    expected = qRgb(greyAt(x, y), greyAt(x, y), greyAt(x, y));
                else if (kind == 2)
                    expected = (x + y) % 3 == 0 ? qRgb(0, 0, 0) : qRgb(255, 255, 255);
                else if (kind == 3) {
                    // The same index as the callback wrote: at (10, 9) it is 3, hence the colour
                    // (51, 204, 150).
                    const int index = (x + y) % 16;
                    expected = qRgb(index * 17, 255 - index * 17, (index * 50) & 0xFF);
                }
                const QRgb got = picture.pixel(x, y);
                // Transparent colours pass through premultiplied 8 bits: within 2 of their value.
                const int slack = alpha ? 2 : 0;
                // Only the colours get the slack. Alpha must match exactly, and be 255 where the
                // file has none.
                const bool near = std::abs(qRed(got) - qRed(expected)) <= slack
                    && std::abs(qGreen(got) - qGreen(expected)) <= slack && std::abs(qBlue(got) - qBlue(expected)) <= slack
                    && qAlpha(got) == (alpha ? alphaAt(x, y) : 255);
                if (!near)
                    QFAIL(qPrintable(QString("(%1, %2): %3, expected %4")
                                         .arg(x)
                                         .arg(y)
                                         .arg(got, 8, 16, QChar('0'))
                                         .arg(expected | (alpha ? quint32(alphaAt(x, y)) << 24 : 0xFF000000u), 8, 16, QChar('0'))));
            }
    }
};

QTEST_GUILESS_MAIN(TestTiffDecoder)
#include "tst_tiffdecoder.moc"
