// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/errorbox.h"
#include "app/germantexts.h"
#include "app/numberfield.h"
#include "app/paintarea.h"
#include "pictures/embeddedpictures.h"
#include "app/imageholder.h"
#include "app/openpicturedialog.h"
#include "pictures/picturefile.h"
#include "app/picturepreview.h"
#include "projected.h"
#include "testsupport.h"
#include "windowtest.h"

#include <QAbstractItemView>
#include <QCompleter>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>

#include <memory>

namespace {

// What the dialog showed when it opened, and how the test answered it.
struct Opening
{
    // The filter selected when the dialog asks for its answer, taken before the test selects
    // anything itself, so it holds what the previous opening left behind.
    QString presetFilter;
    QStringList presetFiles;
};

} // namespace

// Drives the picture dialog through the main window without a user. A test first leaves an answer
// with the dialog, then clicks Button1 or calls its handler; the answer runs in the dialog's
// place, picks a filter and a file and returns true to confirm or false to cancel. The test then
// compares the window's picture, pane, sphere and collected error messages with values it works
// out from the same file. A click on Button2 is needed before the sphere follows a newly loaded
// picture.
class TestOpenDialog : public WindowTest
{
    Q_OBJECT

public:
    TestOpenDialog()
        : WindowTest(true)
    {}

private:
    // Shared by the tests of the run, so files written by one are still there for the next; names
    // must differ unless overwriting is meant. The directory goes when the test object is
    // destroyed.
    QTemporaryDir folder;
    QList<Opening> openings;

    QString copyOf(const QString &testFile, const QString &name)
    {
        const QString path = folder.filePath(name);
        // QFile::copy does not overwrite: with a file of that name already there it would fail,
        // and the older content would be tested instead.
        QFile::remove(path);
        QFile::copy(testDataPath(testFile), path);
        return path;
    }

    QString write(const QString &name, const QByteArray &content) { return writeTestFile(folder, name, content); }

    // The next click on "Abbildung laden" chooses file with filter (1 or 2), or cancels when
    // file is empty.
    void answer(const QString &file, int filter)
    {
        // The file and the filter are captured by value, because the answer runs only at the later
        // click, when this method has long returned.
        ui::LadenD(*window)->setAnswer([this, file, filter](OpenPictureDialog &dialog) {
            // Recorded before the selections below, since afterwards the dialog would report the
            // test's own choice and not its preset.
            openings << Opening {dialog.selectedNameFilter(), dialog.selectedFiles()};
            // Cancelling leaves before the filter is used, so the number passed along with an
            // empty file has no effect.
            if (file.isEmpty())
                return false;
            // Filters are counted from 1 here but from 0 in the list: 3 picks entry 2, "Alle
            // Bilder".
            dialog.selectNameFilter(dialog.nameFilters().at(filter - 1));
            dialog.selectFile(file);
            return true;
        });
    }

    // Callers check the window straight after this returns, so they rely on the click running the
    // whole opening, answer and loading included.
    void open(const QString &file, int filter)
    {
        answer(file, filter);
        QTest::mouseClick(ui::Button1(*window), Qt::LeftButton);
    }

    // The preview's caption once the dialog, with the file (and the filter) chosen in it, has
    // read it; the dialog is then cancelled.
    QString previewInTheDialog(const QString &file, int filter = 0)
    {
        QString caption;
        ui::LadenD(*window)->setAnswer([&](OpenPictureDialog &dialog) {
            // With 0 the dialog keeps the filter it already has.
            if (filter > 0)
                dialog.selectNameFilter(dialog.nameFilters().at(filter - 1));
            dialog.selectFile(file);
            // the preview reads the file on a thread of its own
            [[maybe_unused]] const bool read
                = QTest::qWaitFor([&] { return dialog.preview()->caption() != "Vorschau wird gelesen …"; });
            // If the wait runs out, this is still the "being read" text, and the caller's
            // comparison fails showing it.
            caption = dialog.preview()->caption();
            return false;
        });
        // The answer above captures the local caption by reference, which works because the
        // handler runs it before this call returns.
        window->Button1Click();
        return caption;
    }

    void prepare() override
    {
        // Tests count the openings and look at the first one, so entries from an earlier test or
        // data row must not remain.
        openings.clear();
        // a known sample, projected once, as the starting point
        WindowTest::prepare();
    }

private slots:
    void initTestCase()
    {
        // A failed check in initTestCase makes Qt Test skip the test functions, so none runs
        // without a usable folder or the German texts.
        QVERIFY(folder.isValid());
        QVERIFY(installGermanQtTexts(*qApp));
    }

    void dialogIsSetUpForPictures()
    {
        OpenPictureDialog *dialog = ui::LadenD(*window);
        QCOMPARE(dialog->parent(), window.get());
        QCOMPARE(dialog->nameFilters(),
                 QStringList({"JPEG Image File (*.jpg)", "Bitmaps (*.bmp)",
                              "Alle Bilder (*.jpg *.jpeg *.bmp *.png *.gif *.webp *.tif *.tiff)"}));
        // Qt's own dialog is needed: a native one has no child widgets in which the tests below
        // could find the name field, the labels and the buttons.
        QVERIFY(dialog->testOption(QFileDialog::DontUseNativeDialog));
        // AnyFile accepts the name of a file that does not exist, so a missing file is reported
        // when it is loaded, as the "missing file" row below expects.
        QCOMPARE(dialog->fileMode(), QFileDialog::AnyFile);
        QCOMPARE(dialog->acceptMode(), QFileDialog::AcceptOpen);
        QVERIFY(dialog->isSizeGripEnabled());
        QCOMPARE(dialog->filterIndex(), 1);
        open({}, 1);
        QCOMPARE(openings.first().presetFilter, "JPEG Image File (*.jpg)");
        // The dialog is closed again by now, so isVisible() would be false; isVisibleTo() tells
        // whether the preview would show along with the dialog.
        QVERIFY(ui::LadenD(*window)->preview()->isVisibleTo(ui::LadenD(*window)));
    }

    // Qt's own texts in the dialog are German, as the program's are.
    void dialogSpeaksGerman()
    {
        OpenPictureDialog *dialog = ui::LadenD(*window);
        auto *buttons = dialog->findChild<QDialogButtonBox *>();
        QVERIFY(buttons);
        QCOMPARE(buttons->button(QDialogButtonBox::Cancel)->text(), "Abbrechen");
        // The texts are collected so that a failure lists the labels that were found.
        QStringList labels;
        for (const QLabel *label : dialog->findChildren<QLabel *>())
            labels << label->text();
        QVERIFY2(labels.contains("Suchen in:"), qPrintable(labels.join(" | ")));
    }

    // Enter confirms a typed name while the completer's list shows: the list goes with the dialog.
    void completerListClosesWithTheDialog()
    {
        OpenPictureDialog *dialog = ui::LadenD(*window);
        // This folder holds names beginning with "test", such as testorig.jpg, so the letters
        // typed below have something to complete.
        dialog->setDirectory(testDataPath("jpeg"));
        // open() returns at once, where exec() would block until the dialog closed, and the test
        // has to go on typing.
        dialog->open();
        auto *name = dialog->findChild<QLineEdit *>("fileNameEdit");
        QVERIFY(name && name->completer());
        QTest::keyClicks(name, "test");
        QAbstractItemView *list = name->completer()->popup();
        // The file list is filled in the background, so completion is asked for again at each
        // retry until there are entries to show. The extra parentheses keep the macro from taking
        // the comma as a separator between arguments.
        QTRY_VERIFY((name->completer()->complete(), list->isVisible()));
        dialog->done(QDialog::Accepted);
        QVERIFY(!dialog->isVisible());
        QVERIFY(!list->isVisible());
    }

    void cancelChangesNothing()
    {
        // QImage shares its data until one side is written to, so these copies keep the old pixels
        // even if the window paints over its own.
        const QImage picture = ui::image1(*window)->picture();
        const QImage sphere = ui::pb8(*window)->image();
        const QImage pane = ui::PBrechts(*window)->image();
        open({}, 1);
        QCOMPARE(openings.size(), 1);
        QCOMPARE(ui::image1(*window)->picture(), picture);
        QCOMPARE(ui::pb8(*window)->image(), sphere);
        QCOMPARE(ui::PBrechts(*window)->image(), pane);
        QCOMPARE(ui::spinedit1(*window)->text(), "0");
        QVERIFY(errors.isEmpty());
    }

    void loadedFileIsShownAndProjectedNext_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<int>("filter");
        QTest::addColumn<QSize>("size");
        QTest::newRow("JPEG") << copyOf("jpeg/testorig.jpg", "photo.jpg") << 1 << QSize(227, 149);
        // Under filter 1 the content is read as JPEG whatever the extension; under filter 2, two
        // rows on, the .jpg extension leads to the JPEG reader.
        QTest::newRow("JPEG under another extension")
            << copyOf("jpeg/testimgint.jpg", "photo.dat") << 1 << QSize(227, 149);
        QTest::newRow("bitmap") << copyOf("bmpsuite/g/pal8.bmp", "palette.bmp") << 2 << QSize(127, 64);
        QTest::newRow("JPEG under the bitmap filter")
            << copyOf("jpeg/testorig.jpg", "Foto vom Ärmelkanal.jpg") << 2 << QSize(227, 149);
        QTest::newRow("a bitmap under all pictures") << copyOf("bmpsuite/g/rgb24.bmp", "alle.bmp") << 3 << QSize(127, 64);
        QTest::newRow("a PNG under all pictures") << copyOf("bmpsuite/reference/rgb24.png", "alle.png") << 3
                                                  << QSize(127, 64);
    }
    void loadedFileIsShownAndProjectedNext()
    {
        QFETCH(QString, file);
        QFETCH(int, filter);
        QFETCH(QSize, size);
        const QImage sphereBefore = ui::pb8(*window)->image();

        open(file, filter);
        QVERIFY2(errors.isEmpty(), qPrintable(errors.join('\n')));
        // The cast relies on PictureFilter being numbered like the dialog's filters, from 1.
        QCOMPARE(ui::image1(*window)->picture(), loadPictureFile(file, PictureFilter(filter)));
        QCOMPARE(ui::image1(*window)->size(), size);
        // the picture pane shows the new picture at once; the sphere waits for the projection
        const QImage pane = nearestStretch(loadPictureFile(file, PictureFilter(filter)), 480, 360);
        QCOMPARE(ui::PBrechts(*window)->image(), pane);
        QCOMPARE(ui::pb8(*window)->image(), sphereBefore);

        QTest::mouseClick(ui::Button2(*window), Qt::LeftButton);
        QCOMPARE(ui::pb8(*window)->image(), projected(loadPictureFile(file, PictureFilter(filter)), 0, 0));
        // Compares what the window really paints in the pane's rectangle, not just the image the
        // pane holds.
        QCOMPARE(screenOf(*window).copy(559, 128, 480, 360), pane);
    }

    void secondOpeningIsPresetWithTheFirstChoice()
    {
        const QString bitmap = copyOf("bmpsuite/g/rgb24.bmp", "first choice.bmp");
        open(bitmap, 2);
        open({}, 1); // cancelled: the preset stays that of the last confirmed choice
        open({}, 1);
        QCOMPARE(openings.size(), 3);
        // Opening 0 came before any choice was confirmed; 1 and 2 must both show the bitmap,
        // although a cancelled opening lies between them.
        for (int i : {1, 2}) {
            QCOMPARE(openings[i].presetFilter, "Bitmaps (*.bmp)");
            QCOMPARE(openings[i].presetFiles, QStringList {bitmap});
        }
        QCOMPARE(ui::LadenD(*window)->filterIndex(), 2);
        QCOMPARE(ui::LadenD(*window)->fileName(), bitmap);
    }

    void failuresShowTheErrorBoxAndKeepThePicture_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<int>("filter");
        QTest::addColumn<QString>("message");
        const QString missing = folder.filePath("gibt es nicht.jpg");
        QTest::newRow("missing file") << missing << 1 << QString("Cannot open file %1.").arg(missing);
        QTest::newRow("bitmap read as JPEG") << copyOf("bmpsuite/g/rgb24.bmp", "bild.bmp") << 1 << "JPEG error #53.";
        QTest::newRow("empty JPEG") << write("leer.jpg", {}) << 1 << "JPEG error #42.";
        QTest::newRow("12-bit JPEG") << copyOf("jpeg/monkey12.jpg", "monkey.jpg") << 1 << "JPEG error #15.";
        QTest::newRow("unknown extension: no full stop after the parenthesis")
            << copyOf("bmpsuite/g/rgb24.bmp", "bild.PNG") << 2 << "Unknown picture file extension (.PNG)";
        QTest::newRow("bitmap without BM")
            << write("falsch.bmp", "not a bitmap at all") << 2 << "Bitmap image is not valid.";
        QTest::newRow("damaged bitmap") << copyOf("bmpsuite/b/badbitcount.bmp", "kaputt.bmp") << 2
                                        << "Bitmap image is not valid.";
        // The header alone asks for 3000000 x 2000000 pixels, which is 6 million megapixels
        // against a limit of 100.
        QTest::newRow("enormous bitmap") << copyOf("bmpsuite/b/reallybig.bmp", "riesig.bmp") << 2
                                         << "Picture too large: 3000000 x 2000000 pixels (the limit is 100 megapixels)";
        // The content is a valid bitmap; the extension alone gets it refused.
        QTest::newRow("icon under the bitmap filter")
            << copyOf("bmpsuite/g/rgb24.bmp", "symbol.ico") << 2 << "Icons and metafiles cannot be projected (.ico)";
    }
    void failuresShowTheErrorBoxAndKeepThePicture()
    {
        QFETCH(QString, file);
        QFETCH(int, filter);
        QFETCH(QString, message);
        const QImage picture = ui::image1(*window)->picture();
        const QSize size = ui::image1(*window)->size();
        open(file, filter);
        // Comparing the whole list also fails if a second message appears.
        QCOMPARE(errors, QStringList {message});
        QCOMPARE(ui::image1(*window)->picture(), picture);
        QCOMPARE(ui::image1(*window)->size(), size);
    }

    // Whatever a handler throws ends in the error box, never in Qt's event dispatch.
    void otherExceptionsReachTheErrorBox_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("message");
        QTest::newRow("out of memory") << 0 << "Out of memory.";
        // The thrown text has no full stop; the box adds it.
        QTest::newRow("a standard exception") << 1 << "Etwas ging schief.";
    }
    void otherExceptionsReachTheErrorBox()
    {
        QFETCH(int, kind);
        QFETCH(QString, message);
        const QImage picture = ui::image1(*window)->picture();
        // The exception starts inside the answer, so it has to pass through the dialog and the
        // button's handler before it is caught.
        ui::LadenD(*window)->setAnswer([kind](OpenPictureDialog &) -> bool {
            if (kind == 0)
                throw std::bad_alloc();
            throw std::runtime_error("Etwas ging schief");
        });
        QTest::mouseClick(ui::Button1(*window), Qt::LeftButton);
        QCOMPARE(errors, QStringList {message});
        QCOMPARE(ui::image1(*window)->picture(), picture);
    }

    void emptyBitmapGivesAnEmptyPictureAndAWhiteSphere()
    {
        // An empty .bmp loads as a null picture without an error, unlike the empty .jpg above,
        // which gives a message.
        open(write("leer.bmp", {}), 2);
        QVERIFY(errors.isEmpty());
        QVERIFY(ui::image1(*window)->picture().isNull());
        QCOMPARE(ui::image1(*window)->size(), QSize(480, 360)); // keeps the sample's size
        QTest::mouseClick(ui::Button2(*window), Qt::LeftButton);
        QVERIFY(allWhite(ui::pb8(*window)->image()));
    }

    void picturesFarFromTheWorkingSizeAreProjected_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::newRow("much larger") << QSize(3001, 2203);
        QTest::newRow("much smaller") << QSize(9, 5);
    }
    void picturesFarFromTheWorkingSizeAreProjected()
    {
        QFETCH(QSize, size);
        QImage picture(size, QImage::Format_RGB888);
        // Red grows across and green grows down, while blue mixes both coordinates, so a shifted,
        // mirrored or swapped picture would not compare equal. In the picture 9 pixels wide, red
        // at x = 8 is 8 * 255 / 9 = 226.
        for (int y = 0; y < size.height(); ++y)
            for (int x = 0; x < size.width(); ++x)
                picture.setPixel(x, y, qRgb(x * 255 / size.width(), y * 255 / size.height(), (x ^ y) & 0xFF));
        const QString file = folder.filePath("gross und klein.bmp");
        QVERIFY(picture.save(file, "BMP"));

        open(file, 2);
        QTest::mouseClick(ui::Button2(*window), Qt::LeftButton);
        QVERIFY(errors.isEmpty());
        QCOMPARE(ui::pb8(*window)->image(), projected(loadPictureFile(file), 0, 0));
        // Two blank spheres would pass the comparison above, so a patch inside the sphere must
        // show some colour.
        QVERIFY(!allWhite(ui::pb8(*window)->image().copy(200, 200, 80, 80)));
    }

    void previewFollowsTheChosenFile()
    {
        QCOMPARE(previewInTheDialog(testDataPath("jpeg/testorig.jpg")), "227 × 149 Pixel");
    }

    // The preview reads a file as the chosen filter would load it: a JPEG named .png is a JPEG
    // under "JPEG Image File", and no PNG under "Alle Bilder".
    void previewReadsAsTheFilterSays()
    {
        const QString named = folder.filePath("eigentlich-jpeg.png");
        QFile::copy(testDataPath("jpeg/testorig.jpg"), named);
        PicturePreview preview(nullptr);
        preview.showFile(named, PictureFilter::Jpeg);
        QTRY_COMPARE(preview.caption(), "227 × 149 Pixel");
        preview.showFile(named, PictureFilter::AllPictures);
        // The caption still held the JPEG's size before this call, so waiting for a different text
        // shows that the second reading took effect.
        QTRY_COMPARE(preview.caption(), "Keine Vorschau");
        QVERIFY(preview.shownPicture().isNull());
        // and in the dialog, the filter chosen there
        QCOMPARE(previewInTheDialog(named, 1), "227 × 149 Pixel");
    }

    // The file chosen is decoded once: the preview stops reading it before the window loads it.
    void theChosenFileIsNeverDecodedTwiceAtOnce()
    {
        // Large enough that its decoding should still be under way when the answer looks at the
        // preview.
        QImage large(1600, 1200, QImage::Format_RGB32);
        large.fill(qRgb(20, 40, 200));
        const QString file = folder.filePath("einmal.png");
        QVERIFY(large.save(file, "PNG"));
        bool wasReading = false;
        ui::LadenD(*window)->setAnswer([&](OpenPictureDialog &dialog) {
            // Entry 2 is "Alle Bilder", the filter whose list includes .png.
            dialog.selectNameFilter(dialog.nameFilters().at(2));
            dialog.selectFile(file);
            wasReading = dialog.preview()->isReading();
            return true;
        });
        window->Button1Click();
        // Without a reading in progress at the moment of confirming, the next check would prove
        // nothing.
        QVERIFY(wasReading);
        QVERIFY(!ui::LadenD(*window)->preview()->isReading());
        QCOMPARE(ui::image1(*window)->picture().size(), QSize(1600, 1200));
    }

    void previewShowsThePictureAndItsSize()
    {
        // The preview reads the file on a thread of its own, and shows it when it is read.
        PicturePreview preview(nullptr);
        preview.showFile(testDataPath("jpeg/testorig.jpg"), PictureFilter::AllPictures);
        QTRY_COMPARE(preview.caption(), "227 × 149 Pixel");
        // The width is brought to 200 and the height follows: 149 * 200 / 227 = 131.3, so 131.
        QCOMPARE(preview.shownPicture().size(), QSize(200, 131)); // scaled down to fit
        // choosing another file while one is read: the last one shows
        preview.showFile(testDataPath("jpeg/testimgint.jpg"), PictureFilter::AllPictures);
        preview.showFile(testDataPath("bmpsuite/g/pal1.bmp"), PictureFilter::AllPictures);
        QTRY_COMPARE(preview.caption(), "127 × 64 Pixel");
        // This one already fits, so it keeps its size and is not enlarged.
        QCOMPARE(preview.shownPicture().size(), QSize(127, 64));
        // A large JPEG is decoded at a reduced size for the preview; the caption gives its own.
        QImage large(1600, 1200, QImage::Format_RGB32);
        large.fill(qRgb(200, 40, 10));
        const QString largeFile = folder.filePath("gross.jpg");
        QVERIFY(large.save(largeFile, "JPG"));
        preview.showFile(largeFile, PictureFilter::AllPictures);
        QTRY_COMPARE(preview.caption(), "1600 × 1200 Pixel");
        // 1200 * 200 / 1600 = 150; the caption gives the file's size, not that of the reduced
        // picture.
        QCOMPARE(preview.shownPicture().size(), QSize(200, 150));
        // a PNG and a WebP are decoded reduced too
        for (const char *format : {"png", "webp"}) {
            const QString file = folder.filePath(QString("gross.") + format);
            QVERIFY(large.save(file, format));
            preview.showFile(file, PictureFilter::AllPictures);
            QTRY_COMPARE(preview.caption(), "1600 × 1200 Pixel");
            QCOMPARE(preview.shownPicture().size(), QSize(200, 150));
        }
        // A damaged bitmap, a 12-bit JPEG, a text file and a folder: each ends in the same
        // caption, with no error box involved.
        for (const QString &unreadable : {testDataPath("bmpsuite/b/badbitcount.bmp"), testDataPath("jpeg/monkey12.jpg"),
                                          testDataPath("README.md"), testDataPath("bmpsuite")}) {
            preview.showFile(unreadable, PictureFilter::AllPictures);
            QTRY_COMPARE(preview.caption(), "Keine Vorschau");
            // The picture shown before must be gone too, not left standing beside the new caption.
            QVERIFY(preview.shownPicture().isNull());
        }
    }
};

QTEST_MAIN(TestOpenDialog)
#include "tst_opendialog.moc"
