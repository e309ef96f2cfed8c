// SPDX-License-Identifier: GPL-3.0-or-later
#include "pictures/bitmapdecoder.h"
#include "pictures/decodeguard.h"
#include "pictures/readguard.h"
#include "raster/failure.h"
#include "pictures/jpegdecoder.h"
#include "pictures/picturefile.h"
#include "testsupport.h"

#include <QBuffer>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

namespace {

// Returns full paths sorted by name. entryList gives bare file names, so the loop puts the folder
// back in front. A folder that is missing or holds no bitmaps gives an empty list, not an error.
QStringList bmpFilesIn(const QString &folder)
{
    QStringList files = QDir(testDataPath(folder)).entryList({"*.bmp"}, QDir::Files, QDir::Name);
    for (QString &file : files)
        file = testDataPath(folder + "/" + file);
    return files;
}

} // namespace

// Tests of the picture loaders, from raw bytes up to files on disk. Each slot ending in _data
// fills a table, and the slot of the same name without that ending runs once for each row.
// Failures are compared as text: failureOf gives an empty string where the call went through.
// Files a test makes up go into one temporary folder that lives as long as the test object.
class TestPictureFiles : public QObject
{
    Q_OBJECT

    QTemporaryDir folder;

    QString write(const QString &name, const QByteArray &content) { return writeTestFile(folder, name, content); }

private slots:
    // The guarded device counts a byte fully once and a quarter each time again: a file read
    // twice costs 1.25 times its size, and one read again and again comes to its budget's end,
    // with the budget's text.
    void aByteReadAgainCostsAQuarter()
    {
        QByteArray bytes(1 << 20, 'x');
        QBuffer file(&bytes);
        QVERIFY(file.open(QIODevice::ReadOnly));
        DecodeGuard guard(nullptr);
        guard.setBudget(1.3 * bytes.size(), QStringLiteral("too much"));
        ReadGuard guarded(file, guard);
        QCOMPARE(guarded.readAll().size(), bytes.size());
        QVERIFY(guarded.seek(0));
        QCOMPARE(guarded.readAll().size(), bytes.size());
        // Asked before the third reading, so that a budget used up too early is told apart from
        // one that ends where it should.
        QVERIFY(!guard.stopped());
        int readings = 2;
        // A reading that comes back short ends the loop, and so does a failed seek. The bound of
        // 10 ends it too if the budget never ran out; the count below would then be 10 and the
        // comparison would fail.
        while (guarded.seek(0) && guarded.readAll().size() == bytes.size() && readings < 10)
            ++readings;
        QCOMPARE(readings, 2); // 1 + 0,25 fits 1,3; a third reading would come to 1,5
        QVERIFY(guard.stopped());
        QCOMPARE(guard.failure().message(), "too much");
    }

    // Qt Test calls a slot of this name before the other tests, wherever it stands in the class,
    // and runs none of them if it fails. Without the folder no made-up file could be written.
    void initTestCase() { QVERIFY(folder.isValid()); }

    // The sizes the suite's documentation gives; a top-down file (negative height) is as high.
    void goodBitmapsLoadAtTheirSize_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QSize>("size");
        // Only the files whose size differs from the usual 127 x 64 are listed; value() below
        // falls back to that size for the others.
        const QMap<QString, QSize> unusual {{"pal8nonsquare.bmp", {127, 32}},
                                            {"pal8w124.bmp", {124, 61}},
                                            {"pal8w125.bmp", {125, 62}},
                                            {"pal8w126.bmp", {126, 63}}};
        const QStringList files = bmpFilesIn("bmpsuite/g");
        // The rows come from what is on disk, so a missing file would just mean one row fewer. The
        // count makes an incomplete folder show; it has to change when files are added.
        QCOMPARE(files.size(), 27);
        for (const QString &file : files) {
            const QString name = QFileInfo(file).fileName();
            QTest::newRow(qPrintable(name)) << file << unusual.value(name, QSize(127, 64));
        }
    }
    void goodBitmapsLoadAtTheirSize()
    {
        QFETCH(QString, file);
        QFETCH(QSize, size);
        QCOMPARE(loadPictureFile(file, PictureFilter::Picture).size(), size);
    }

    void goodBitmapsMatchTheirReferenceRendering_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("reference");
        // The references decide which files are compared: a bitmap without a PNG gets no row here.
        // baseName() cuts at the first dot, so pal8.png is paired with g/pal8.bmp.
        for (const QString &reference : QDir(testDataPath("bmpsuite/reference")).entryList({"*.png"}))
            QTest::newRow(qPrintable(reference))
                << testDataPath("bmpsuite/g/" + QFileInfo(reference).baseName() + ".bmp")
                << testDataPath("bmpsuite/reference/" + reference);
    }
    void goodBitmapsMatchTheirReferenceRendering()
    {
        QFETCH(QString, file);
        QFETCH(QString, reference);
        // Both sides are brought to one format, so that a picture with a colour table and a
        // true-colour reference are compared by colour and not by how they are stored.
        const QImage picture = loadPictureFile(file).convertToFormat(QImage::Format_RGB32);
        const QImage expected = QImage(reference).convertToFormat(QImage::Format_RGB32);
        // This has to come before the loops: QCOMPARE leaves the function on a difference, so
        // pixel() is not asked for places outside the smaller image.
        QCOMPARE(picture.size(), expected.size());
        for (int y = 0; y < expected.height(); ++y)
            for (int x = 0; x < expected.width(); ++x)
                if (picture.pixel(x, y) != expected.pixel(x, y))
                    QFAIL(qPrintable(QString("line %1, column %2: %3 instead of %4")
                                         .arg(y)
                                         .arg(x)
                                         .arg(picture.pixel(x, y), 8, 16)
                                         .arg(expected.pixel(x, y), 8, 16)));
    }

    // Questionable and bad files load or end in one of the loader's own messages; none
    // crashes, hangs or takes long.
    void damagedBitmapsEndCleanly_data()
    {
        QTest::addColumn<QString>("file");
        // The loop variable hides the member of the same name. section('/', 1) keeps what follows
        // the slash, "q" or "b", so files of the same name in the two folders get different row
        // names.
        for (const char *folder : {"bmpsuite/q", "bmpsuite/b"})
            for (const QString &file : bmpFilesIn(folder))
                QTest::newRow(qPrintable(QString(folder).section('/', 1) + "/" + QFileInfo(file).fileName())) << file;
    }
    void damagedBitmapsEndCleanly()
    {
        QFETCH(QString, file);
        QElapsedTimer clock;
        clock.start();
        // Declared outside the lambda so that the result outlives it; it stays null if loading
        // fails before the assignment.
        QImage picture;
        const QString failure = failureOf([&] { picture = loadPictureFile(file); });
        QVERIFY2(clock.elapsed() < 5000, qPrintable(QString("%1 ms").arg(clock.elapsed())));
        if (failure.isEmpty()) {
            QVERIFY(!picture.isNull());
            // Widened before multiplying, because the product of two int sizes can overflow:
            // 3000000 x 2000000 is 6,000,000,000,000, far beyond 32 bits.
            QVERIFY(qint64(picture.width()) * picture.height() <= 100'000'000);
        } else {
            // The size message is matched by its beginning only, since the rest of it holds the
            // file's own numbers.
            QVERIFY2(failure == "Bitmap image is not valid" || failure.startsWith("Picture too large: "),
                     qPrintable(failure));
        }
    }

    // Qt's reader reports success for pixel data cut short and for run-length data that ends
    // early or skips pixels, and leaves the pixels it never reached as they were in memory.
    // Whatever was there before, the same file gives the same picture.
    void cutShortBitmapsAlwaysGiveTheSamePicture_data()
    {
        QTest::addColumn<QString>("file");
        for (const char *name : {"q/pal8rlecut.bmp", "q/pal4rlecut.bmp", "q/pal8rletrns.bmp", "q/pal4rletrns.bmp",
                                 "b/shortfile.bmp", "b/badrle.bmp"})
            QTest::newRow(name) << testDataPath(QString("bmpsuite/") + name);
    }
    void cutShortBitmapsAlwaysGiveTheSamePicture()
    {
        QFETCH(QString, file);
        // Memory of the picture's size, written over and given back, is what the next picture
        // of that size gets.
        const auto scribble = [](uchar byte) {
            // The three formats give blocks of different sizes. Lines are padded to four bytes, so
            // 127 x 64 pixels take 128 x 64 = 8192 bytes at 8 bits, 16 x 64 = 1024 at one bit and
            // 508 x 64 = 32512 at 32 bits.
            for (QImage::Format format : {QImage::Format_Indexed8, QImage::Format_Mono, QImage::Format_RGB32}) {
                QImage memory(127, 64, format);
                // fill() takes a pixel value, not a byte pattern: with 0xFF the indexed image is
                // all 0xFF bytes, the one-bit image has every bit set, and the RGB32 image becomes
                // pure blue.
                memory.fill(byte);
            }
        };
        scribble(0x00);
        const QImage first = loadPictureFile(file);
        scribble(0xFF);
        loadPictureFile(testDataPath("bmpsuite/g/pal8.bmp")); // a whole picture of the same size first
        const QImage second = loadPictureFile(file);
        QCOMPARE(second, first);
    }

    void hostileHeadersAreRefusedBeforeAllocating_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QString>("message");
        QTest::newRow("really big, from the suite")
            << readTestFile(testDataPath("bmpsuite/b/reallybig.bmp"))
            << "Picture too large: 3000000 x 2000000 pixels (the limit is 100 megapixels)";
        QTest::newRow("a million square")
            << bitmapClaiming(1000000, 1000000)
            << "Picture too large: 1000000 x 1000000 pixels (the limit is 100 megapixels)";
        // 20000 x 6000 is 120 million pixels. The sign of the height only tells the order of the
        // lines, so the message gives the height without it.
        QTest::newRow("top-down, over the limit")
            << bitmapClaiming(20000, -6000) << "Picture too large: 20000 x 6000 pixels (the limit is 100 megapixels)";
        QTest::newRow("zero width") << bitmapClaiming(0, 100) << "Bitmap image is not valid";
        QTest::newRow("zero height") << bitmapClaiming(100, 0) << "Bitmap image is not valid";
        QTest::newRow("pixels missing") << bitmapClaiming(100, 100) << "Bitmap image is not valid";
        // 30 bytes hold the 14-byte file header and the first 16 bytes of the information header:
        // width, height and depth are there, the compression field is not.
        QTest::newRow("header cut short") << bitmapClaiming(100, 100).left(30) << "Bitmap image is not valid";
    }
    void hostileHeadersAreRefusedBeforeAllocating()
    {
        QFETCH(QByteArray, file);
        QFETCH(QString, message);
        QCOMPARE(failureOf([&] { decodeBitmap(file); }), message);
    }

    // 16-bit bit-field bitmaps whose masks are not the usual runs of a few bits; every pixel
    // is 0xA5A5 (1010 0101 1010 0101). A field is read as Qt's reader reads it, (pixel & mask)
    // shifted down to its lowest bit and scaled by 256 / (2^n) for a mask spanning n bits;
    // fields of up to eight bits that are one run are widened to the full range.
    void unusualColourMasks_data()
    {
        QTest::addColumn<quint32>("red");
        QTest::addColumn<quint32>("green");
        QTest::addColumn<quint32>("blue");
        QTest::addColumn<QString>("failure");
        QTest::addColumn<QRgb>("colour");
        // The mask spans 32 bits where the pixel has 16. In rows that expect a failure the colour
        // is only a filler, as the test returns before using it.
        QTest::newRow("a mask wider than the pixel (a shift by 32 once)")
            << 0xFFFFFFFFu << 0x0000FFFFu << 0u << "Bitmap image is not valid" << QRgb(0);
        // red 0xA000: bits 101 = 5, times 256 / 6 = 42: 210; green 0x0550: 0x50 = 80, times
        // 256 / 86 = 2: 160; blue 0x000B: 0001 = 1, times 256 / 12 = 21: 21.
        QTest::newRow("masks that are not one run of bits") << 0xA000u << 0x0550u << 0x000Bu << "" << qRgb(210, 160, 21);
        // 0xA5A5 has bits 15, 10 and 0 set. Scaling alone would give 1 x 256 / 2 = 128; widening
        // to the full range makes it 255.
        QTest::newRow("one bit each, all set: white") << 0x8000u << 0x0400u << 0x0001u << "" << qRgb(255, 255, 255);
        // Bits 14, 9 and 1 are clear in 0xA5A5, so each field reads 0.
        QTest::newRow("one bit each, none set: black") << 0x4000u << 0x0200u << 0x0002u << "" << qRgb(0, 0, 0);
        // Qt's reader scales a field of more than eight bits to 0, a black picture that is not
        // what the file holds: such files are refused.
        QTest::newRow("overlapping sixteen-bit fields") << 0xFFFFu << 0xFFFFu << 0xFFFFu << "Bitmap image is not valid"
                                                        << QRgb(0);
        // Nine, two and five bits fill the sixteen without overlapping, so the width of the red
        // field is the only thing wrong with these masks.
        QTest::newRow("one field of nine bits") << 0xFF80u << 0x0060u << 0x001Fu << "Bitmap image is not valid"
                                                << QRgb(0);
    }
    void unusualColourMasks()
    {
        QFETCH(quint32, red);
        QFETCH(quint32, green);
        QFETCH(quint32, blue);
        QFETCH(QString, failure);
        QFETCH(QRgb, colour);
        QByteArray file = bitmapClaiming(4, 2, 16);
        auto *bytes = reinterpret_cast<uchar *>(file.data());
        qToLittleEndian<quint32>(3, bytes + 30); // bit fields
        file.append(12, '\0');
        // Fetched again because append() may have moved the array's memory, which would leave the
        // earlier pointer dangling.
        bytes = reinterpret_cast<uchar *>(file.data());
        qToLittleEndian<quint32>(red, bytes + 54);
        qToLittleEndian<quint32>(green, bytes + 58);
        qToLittleEndian<quint32>(blue, bytes + 62);
        // 54 bytes of headers and three masks of four bytes make 66.
        qToLittleEndian<quint32>(66, bytes + 10); // the pixels follow the masks
        // Two lines of four 2-byte pixels are 8 bytes each, already a multiple of four, so no
        // padding is needed. As all bytes are equal, neither byte order nor line order can affect
        // the result.
        file.append(QByteArray(2 * 8, char(0xA5)));
        QImage picture;
        QCOMPARE(failureOf([&] { picture = decodeBitmap(file); }), failure);
        if (!failure.isEmpty())
            return;
        QCOMPARE(picture.size(), QSize(4, 2));
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 4; ++x)
                QCOMPARE(picture.pixel(x, y) & 0xFFFFFFu, colour & 0xFFFFFFu);
    }

    // Damages one good JPEG in two ways, first by cutting it short, then by changing single bytes.
    // The decoder may make do with what is left or end in a numbered error; the decoded picture
    // itself is not examined.
    void damagedJpegDecodesOrFails()
    {
        const QByteArray whole = readTestFile(testDataPath("jpeg/testorig.jpg"));
        // cut is the number of bytes kept: 2, 99, 196 and so on. The shortest piece holds just the
        // marker that starts a JPEG.
        for (int cut = 2; cut < whole.size(); cut += 97) {
            const QString failure = failureOf([&] { decodeJpeg(whole.left(cut)); });
            QVERIFY2(failure.isEmpty() || failure.startsWith("JPEG error #"), qPrintable(failure));
        }
        for (int at = 20; at < whole.size(); at += 53) {
            // A fresh copy each time, so exactly one byte is wrong per attempt; writing to the
            // copy leaves the original as it was.
            QByteArray corrupted = whole;
            // Exclusive-or with a value other than zero always changes the byte: 0xFF becomes
            // 0xA5, for example.
            corrupted[at] = char(corrupted[at] ^ 0x5A);
            const QString failure = failureOf([&] { decodeJpeg(corrupted); });
            QVERIFY2(failure.isEmpty() || failure.startsWith("JPEG error #"), qPrintable(failure));
        }
    }

    void generalLoaderGoesByExtension_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("message"); // "" when it loads
        QTest::addColumn<QSize>("size");      // 0 x 0 when there is no picture
        // The same two good files serve under many names, some of them wrong, so the outcome shows
        // whether the name or the content chose the decoder.
        const QByteArray bitmap = readTestFile(testDataPath("bmpsuite/g/rgb24.bmp"));
        const QByteArray jpeg = readTestFile(testDataPath("jpeg/testorig.jpg"));
        QTest::newRow("bmp") << "a.bmp" << bitmap << "" << QSize(127, 64);
        QTest::newRow("BMP in capitals") << "B.BMP" << bitmap << "" << QSize(127, 64);
        QTest::newRow("jpg is decoded as JPEG") << "c.jpg" << jpeg << "" << QSize(227, 149);
        QTest::newRow("jpeg is decoded as JPEG") << "d.JPEG" << jpeg << "" << QSize(227, 149);
        QTest::newRow("jpg that is a bitmap") << "e.jpg" << bitmap << "JPEG error #53" << QSize(0, 0);
        QTest::newRow("bmp that is a JPEG") << "f.bmp" << jpeg << "Bitmap image is not valid" << QSize(0, 0);
        // An empty file under this extension counts as success with a null image, whereas the JPEG
        // loader reports an error for empty content.
        QTest::newRow("empty bmp is an empty picture") << "g.bmp" << QByteArray() << "" << QSize(0, 0);
        QTest::newRow("icon") << "h.ico" << bitmap << "Icons and metafiles cannot be projected (.ico)" << QSize(0, 0);
        QTest::newRow("metafile") << "i.Emf" << bitmap << "Icons and metafiles cannot be projected (.Emf)"
                                  << QSize(0, 0);
        QTest::newRow("windows metafile")
            << "j.wmf" << bitmap << "Icons and metafiles cannot be projected (.wmf)" << QSize(0, 0);
        QTest::newRow("png, extension as typed")
            << "k.PnG" << bitmap << "Unknown picture file extension (.PnG)" << QSize(0, 0);
        // With no extension to quote, the message shows only the dot.
        QTest::newRow("no extension") << "picture" << bitmap << "Unknown picture file extension (.)" << QSize(0, 0);
        QTest::newRow("spaces and umlauts") << "Bild mit Ümläuten ß €.bmp" << bitmap << "" << QSize(127, 64);
    }
    void generalLoaderGoesByExtension()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, content);
        QFETCH(QString, message);
        QFETCH(QSize, size);
        const QString file = write(name, content);
        QImage picture;
        QCOMPARE(failureOf([&] { picture = loadPictureFile(file, PictureFilter::Picture); }), message);
        QCOMPARE(picture.size(), size);
    }

    void jpegFilterIgnoresTheExtension()
    {
        const QByteArray jpeg = readTestFile(testDataPath("jpeg/testorig.jpg"));
        // By its extension this name would be refused as unknown; with the Jpeg filter the content
        // goes to the JPEG decoder all the same.
        QCOMPARE(loadPictureFile(write("photo.dat", jpeg), PictureFilter::Jpeg).size(), QSize(227, 149));
        QCOMPARE(loadPictureFile(write("Ärger über €.jpg", jpeg), PictureFilter::Jpeg).size(), QSize(227, 149));
        QCOMPARE(failureOf([&] { LoadJpegFile(testDataPath("bmpsuite/g/rgb24.bmp")); }), "JPEG error #53");
        QCOMPARE(failureOf([&] { LoadJpegFile(write("empty.jpg", {})); }), "JPEG error #42");
    }

    void filesThatCannotBeRead_data()
    {
        QTest::addColumn<QString>("file");
        QTest::newRow("missing") << folder.filePath("nowhere.bmp");
        // The folder and the link below carry a picture's extension, so that the name gives no
        // reason to refuse them and the message must come from opening the file.
        QDir(folder.path()).mkdir("folder.bmp");
        QTest::newRow("a folder") << folder.filePath("folder.bmp");
        QFile::link("/dev/zero", folder.filePath("endless.bmp"));
        QTest::newRow("a device that never ends") << folder.filePath("endless.bmp");
    }
    void filesThatCannotBeRead()
    {
        QFETCH(QString, file);
        // Both filters have to give the same message, with the path exactly as it was passed in.
        for (PictureFilter filter : {PictureFilter::Jpeg, PictureFilter::Picture})
            QCOMPARE(failureOf([&] { loadPictureFile(file, filter); }), QString("Cannot open file %1").arg(file));
    }

    // A file over 1 GB is refused before it is read (a sparse file: it takes no disk space).
    void fileOverTheSizeLimitIsRefused()
    {
        for (const QString name : {"riesig.jpg", "riesig.bmp"}) {
            QFile file(folder.filePath(name));
            QVERIFY(file.open(QIODevice::WriteOnly));
            // One byte over the limit is the smallest size that must be refused. Growing the file
            // this way writes no content.
            QVERIFY(file.resize(maxPictureFileBytes + 1));
            file.close();
            for (PictureFilter filter : {PictureFilter::Jpeg, PictureFilter::Picture})
                QCOMPARE(failureOf([&] { loadPictureFile(file.fileName(), filter); }),
                         QString("File too large: %1 (the limit is 1024 MB)").arg(file.fileName()));
        }
    }
};

// Runs the tests without creating an application object, which QImage and file access do not need.
// A test that uses widgets, pixmaps or an event loop would need a different main macro.
QTEST_APPLESS_MAIN(TestPictureFiles)
#include "tst_picturefiles.moc"
