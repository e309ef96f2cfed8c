// SPDX-License-Identifier: GPL-3.0-or-later
#include "pictures/embeddedpictures.h"
#include "raster/failure.h"
#include "testsupport.h"
#include "pictures/samplecatalogue.h"

#include <QDir>
#include <QSet>
#include <QTest>

#include <cstdio>

#include <jpeglib.h>

namespace {

// What the JPEG header of an embedded picture says, read with libjpeg itself.
struct JpegHeader
{
    int width, height, components, precision;
    bool progressive, arithmetic, jfif;
    // Indexed by component, then 0 for the horizontal and 1 for the vertical factor. Rows for
    // components the file lacks stay 0.
    int sampling[3][2];
};

JpegHeader headerOf(const QByteArray &file)
{
    jpeg_decompress_struct cinfo {};
    jpeg_error_mgr errors {};
    // The error manager has to be in place before jpeg_create_decompress, which already reports
    // its own failures through it.
    cinfo.err = jpeg_std_error(&errors); // a broken file ends the test program, which fails it
    jpeg_create_decompress(&cinfo);
    // libjpeg reads straight from the byte array's memory, so file must stay alive and unchanged
    // until the decompressor is destroyed.
    jpeg_mem_src(&cinfo, reinterpret_cast<const unsigned char *>(file.data()), file.size());
    // Only the header is parsed and no pixels are decoded. TRUE makes a stream that holds tables
    // but no image an error.
    jpeg_read_header(&cinfo, TRUE);
    JpegHeader header {
        int(cinfo.image_width),       int(cinfo.image_height), cinfo.num_components,        cinfo.data_precision,
        bool(cinfo.progressive_mode), bool(cinfo.arith_code),  bool(cinfo.saw_JFIF_marker), {}};
    // The bound keeps a four-component file from writing past sampling, and a greyscale one from
    // reading component entries it does not have.
    for (int c = 0; c < std::min(3, cinfo.num_components); ++c) {
        header.sampling[c][0] = cinfo.comp_info[c].h_samp_factor;
        header.sampling[c][1] = cinfo.comp_info[c].v_samp_factor;
    }
    // Frees what libjpeg allocated, comp_info included, which is why the factors were copied into
    // header first.
    jpeg_destroy_decompress(&cinfo);
    return header;
}

QString lookupFailureOf(const QString &name)
{
    return failureOf([&] { LoadJpegResource(name); });
}

} // namespace

// The catalogue drives most of these tests: an entry such as "Meteora\t74" is turned into the
// resource name puz74 by sampleResourceName, and that name is then looked up as raw bytes or as a
// decoded image.
class TestSamples : public QObject
{
    Q_OBJECT

private slots:
    void catalogueAndEmbeddedPicturesMatchOneToOne()
    {
        QSet<QString> named;
        for (const QString &item : sampleCatalogue()) {
            // Exactly one tab splits title from number; the row names further down take the part
            // before it.
            QCOMPARE(item.count('\t'), 1);
            // The resources are stored in upper case and the set comparison below is
            // case-sensitive, so the names are folded first.
            const QString name = sampleResourceName(item).toUpper();
            // A set swallows duplicates silently, so a repeated name has to be caught before it is
            // inserted.
            QVERIFY2(!named.contains(name), qPrintable("two entries name " + name));
            named.insert(name);
        }
        // Pins the number of samples, so removing an entry together with its picture still fails.
        // Adding a sample means raising this number.
        QCOMPARE(named.size(), 14);
        const QStringList embedded = QDir(":/JPEG").entryList(QDir::Files);
        // Comparing as sets ignores the listing order and fails in both directions: an entry
        // without a picture, or a picture without an entry.
        QCOMPARE(QSet<QString>(embedded.begin(), embedded.end()), named);
    }

    void catalogueIsSortedWithNumbersAfterTheTab()
    {
        QStringList sorted = sampleCatalogue();
        // The sort key is the whole entry, tab and number included, with case ignored; the
        // comparison that follows is exact.
        sorted.sort(Qt::CaseInsensitive);
        QCOMPARE(sampleCatalogue(), sorted);
        QCOMPARE(sampleCatalogue().first(), "Adam-Ries-Museum\t93");
        QVERIFY(sampleCatalogue().contains("Meteora\t74"));
    }

    void everyPictureIsABaselineJfifOfTheSampleSize_data()
    {
        QTest::addColumn<QString>("item");
        // One row per entry, labelled with the title before the tab, so a failure names the
        // picture concerned.
        for (const QString &item : sampleCatalogue())
            QTest::newRow(qPrintable(item.section('\t', 0, 0))) << item;
    }
    void everyPictureIsABaselineJfifOfTheSampleSize()
    {
        QFETCH(QString, item);
        const QString name = sampleResourceName(item);
        // The raw bytes are checked apart from the decoded image below, since decoding would hide
        // how the file was encoded.
        const QByteArray file = embeddedData(name, "Jpeg");
        const JpegHeader header = headerOf(file);
        QCOMPARE(header.width, 480);
        QCOMPARE(header.height, 360);
        QCOMPARE(header.components, 3);
        QCOMPARE(header.precision, 8);
        QVERIFY(header.jfif);
        QVERIFY(!header.progressive);
        QVERIFY(!header.arithmetic);
        // Brightness is sampled 2x2 against 1x1 for both colour components, so colour is stored at
        // half the resolution each way: 240 x 180 for a 480 x 360 picture.
        QCOMPARE(header.sampling[0][0], 2);
        QCOMPARE(header.sampling[0][1], 2);
        for (int c : {1, 2}) {
            QCOMPARE(header.sampling[c][0], 1);
            QCOMPARE(header.sampling[c][1], 1);
        }
        // detailed pictures, not flat fills, at a quality that keeps the detail
        QVERIFY2(file.size() > 20000 && file.size() < 80000, qPrintable(QString::number(file.size())));

        const QImage picture = LoadJpegResource(name);
        QCOMPARE(picture.size(), QSize(480, 360));
        // The pixel layout is part of what the loader promises: three bytes per pixel, blue first.
        QCOMPARE(picture.format(), QImage::Format_BGR888);
    }

    void numbersOfOneTwoAndThreeDigits_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("name");
        QTest::newRow("one digit") << "Spaghettimonster\t7"
                                   << "puz7";
        QTest::newRow("two digits") << "Foto\t10"
                                    << "puz10";
        // The digits after the tab go into the name unpadded, so 105 gives puz105 and 7 gives
        // puz7.
        QTest::newRow("three digits") << "Dresden-Zwinger\t105"
                                      << "puz105";
    }
    void numbersOfOneTwoAndThreeDigits()
    {
        QFETCH(QString, item);
        QFETCH(QString, name);
        QCOMPARE(sampleResourceName(item), name);
        QCOMPARE(LoadJpegResource(name).size(), QSize(480, 360));
    }

    void lookupIgnoresLetterCase_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("type");
        QTest::newRow("as the list asks") << "puz74"
                                          << "Jpeg";
        QTest::newRow("as stored") << "PUZ74"
                                   << "JPEG";
        QTest::newRow("mixed") << "Puz74"
                               << "jPEG";
    }
    void lookupIgnoresLetterCase()
    {
        QFETCH(QString, name);
        QFETCH(QString, type);
        // All rows are held against the stored spelling, so name and type must both be matched
        // without regard to case.
        QCOMPARE(embeddedData(name, type), embeddedData("PUZ74", "JPEG"));
    }

    void missingResourceIsNamedAsLookedUp_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("unknown number") << "puz8";
        // Names are matched as text and not as numbers: puz74 exists, yet puz074 must not find it.
        QTest::newRow("number with a leading zero") << "puz074";
        // Joined to the folder :/JPEG, this path would lead back to an existing picture, so it
        // shows that a name is not followed as a path.
        QTest::newRow("path outside the samples") << "../JPEG/PUZ74";
    }
    void missingResourceIsNamedAsLookedUp()
    {
        QFETCH(QString, name);
        // The message repeats the name as the caller spelled it, not the upper-case form that is
        // stored.
        QCOMPARE(lookupFailureOf(name), QString("Resource %1 not found").arg(name));
        QCOMPARE(shownErrorText(lookupFailureOf(name)), QString("Resource %1 not found.").arg(name));
    }

    // puz74 exists as a Jpeg, so the type alone makes this lookup fail.
    void wrongTypeIsNotFound() { QVERIFY_THROWS_EXCEPTION(Failure, embeddedData("puz74", "Bitmap")); }

    // Each picture must be told apart from every other at a glance, even as a thumbnail.
    void picturesDifferEvenAsThumbnails()
    {
        // Kept in catalogue order, so that an index here also finds the entry to name in the
        // failure message.
        QList<QImage> thumbnails;
        for (const QString &item : sampleCatalogue())
            thumbnails << LoadJpegResource(sampleResourceName(item))
                              .scaled(24, 18, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                              .convertToFormat(QImage::Format_RGB32);
        // Starting b after a compares a pair once and a picture never with itself: 14 pictures
        // make 91 pairs.
        for (int a = 0; a < thumbnails.size(); ++a)
            for (int b = a + 1; b < thumbnails.size(); ++b) {
                double difference = 0;
                for (int y = 0; y < 18; ++y)
                    for (int x = 0; x < 24; ++x) {
                        const QRgb p = thumbnails[a].pixel(x, y), q = thumbnails[b].pixel(x, y);
                        difference += qAbs(qRed(p) - qRed(q)) + qAbs(qGreen(p) - qGreen(q)) + qAbs(qBlue(p) - qBlue(q));
                    }
                // Turns the sum into a mean per channel on the scale 0 to 255. With 24 * 18 * 3 =
                // 1296 values, the limit of 12 asks for a sum above 15552.
                difference /= 24 * 18 * 3;
                QVERIFY2(difference > 12,
                         qPrintable(QString("%1 and %2 differ by only %3 per channel")
                                        .arg(sampleCatalogue()[a], sampleCatalogue()[b])
                                        .arg(difference)));
            }
    }
};

// No application object is created; loading and scaling a QImage does not need one.
QTEST_APPLESS_MAIN(TestSamples)
#include "tst_samples.moc"
