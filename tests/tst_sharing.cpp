// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/errorbox.h"
#include "app/imageholder.h"
#include "app/numberfield.h"
#include "app/saveviewdialog.h"
#include "pictures/embeddedpictures.h"
#include "pictures/picturefile.h"
#include "sphere/placelayers.h"
#include "sphere/overlays.h"
#include "sphere/sphereprojector.h"
#include "windowtest.h"

#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QMimeData>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>

#include <csignal>
#include <memory>

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

// Keeping and sharing a view: saving (each format, each content, each size), copying, and
// dropping picture files onto the window.
class TestSharing : public WindowTest
{
    Q_OBJECT

public:
    TestSharing()
        : WindowTest(true)
    {}

private:
    QTemporaryDir folder;
    const QImage picture = LoadJpegResource("puz74");

    // The next save chooses this name, content and size.
    void answerSave(const QString &name, int content, int size)
    {
        ui::saveDialog(*window)->setAnswer([=](SaveViewDialog &dialog) {
            dialog.selectFile(name);
            dialog.contentChoice()->setCurrentIndex(content);
            dialog.sizeChoice()->setCurrentIndex(size);
            return true;
        });
    }

    // The sphere view with the grid over it, drawn here by a projector of its own.
    QImage expectedSphere(int size, const Rotation &rotation) const
    {
        SphereProjector projector(chosenInstructionSet());
        projector.setPicture(picture);
        projector.setRotation(rotation);
        QImage view = size == 480 ? projector.sphereView() : projector.sphereViewAt(size);
        drawOverlays(view, Overlay::Grid, ViewMaps(projector.motion(), size), Place::Sphere, {}, nullptr, {chosenInstructionSet()});
        return view;
    }

    void drop(const QList<QUrl> &urls)
    {
        QMimeData data;
        data.setUrls(urls);
        QDragEnterEvent enter(QPoint(500, 300), Qt::CopyAction, &data, Qt::LeftButton, {});
        QApplication::sendEvent(window.get(), &enter);
        QVERIFY(enter.isAccepted());
        QDropEvent dropped(QPointF(500, 300), Qt::CopyAction, &data, Qt::LeftButton, {});
        QApplication::sendEvent(window.get(), &dropped);
    }

    void prepare() override
    {
        ui::image1(*window)->setPicture(picture);
        window->PB3Paint();
        ui::gridBox(*window)->click();
        window->B7Click();
    }

private slots:
    void initTestCase() { QVERIFY(folder.isValid()); }

    // Each size is drawn afresh, and the saved file is the view drawn at that size, overlays
    // included; a name without an extension becomes a PNG.
    void savesTheSphereAtEachSize_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("size");
        QTest::newRow("PNG, 480, unmoved: the exact projection") << "kugel.png" << 480;
        QTest::newRow("BMP, 1024") << "kugel.bmp" << 1024;
        QTest::newRow("no extension: PNG, 2048") << "kugel" << 2048;
    }
    void savesTheSphereAtEachSize()
    {
        QFETCH(QString, name);
        QFETCH(int, size);
        answerSave(folder.filePath(name), 0, size == 480 ? 0 : size == 1024 ? 1 : 2);
        QTest::mouseClick(ui::saveButton(*window), Qt::LeftButton);
        QVERIFY2(errors.isEmpty(), qPrintable(errors.join('\n')));
        const QString written = folder.filePath(name.contains('.') ? name : name + ".png");
        QCOMPARE(QImage(written).convertToFormat(QImage::Format_RGB32), expectedSphere(size, Rotation()));
        // the dialog opens where the file went, the next time
        QCOMPARE(QFileInfo(ui::saveDialog(*window)->directory().absolutePath()).canonicalFilePath(),
                 QFileInfo(folder.path()).canonicalFilePath());
    }

    // A large PNG takes a good part of a second to encode, and the view tens of milliseconds
    // to draw (more where fresh memory is slow to come by): the window goes on repainting
    // meanwhile. (What is left on the interface thread takes a few milliseconds: the bound leaves
    // room for a busy machine, and catches the drawing or the encoding.)
    void savingDoesNotFreezeTheWindow()
    {
#if defined(__SANITIZE_ADDRESS__)
        constexpr qint64 goal = 600; // the sanitizers' checks slow the program's own code down
#else
        constexpr qint64 goal = 300;
#endif
        window->turnSphere(Rotation::aboutAxis({1, 0, 0}, 30));
        ui::polarBox(*window)->click(); // the grid is on already
        ui::labelsBox(*window)->click();
        answerSave(folder.filePath("gross.png"), 0, 2);
        const qint64 longest = longestBusyStretch([&] { QTest::mouseClick(ui::saveButton(*window), Qt::LeftButton); });
        QVERIFY2(errors.isEmpty(), qPrintable(errors.join('\n')));
        QCOMPARE(QImage(folder.filePath("gross.png")).size(), QSize(2048, 2048));
        qInfo("the interface thread was busy for %lld ms at a time at most", longest);
        QVERIFY2(longest < goal, qPrintable(QString("%1 ms at a time").arg(longest)));
    }

    void savesThePlaneAndBothPanesAsJpeg()
    {
        window->turnSphere(Rotation::aboutAxis({1, 0, 0}, 60));
        answerSave(folder.filePath("ebene.jpg"), 1, 0);
        QTest::mouseClick(ui::saveButton(*window), Qt::LeftButton);
        QCOMPARE(QImage(folder.filePath("ebene.jpg")).size(), QSize(480, 360));
        answerSave(folder.filePath("beide.jpeg"), 2, 0);
        QTest::mouseClick(ui::saveButton(*window), Qt::LeftButton);
        const QImage both = QImage(folder.filePath("beide.jpeg")).convertToFormat(QImage::Format_RGB32);
        QCOMPARE(both.size(), QSize(976, 480));
        // the sphere on the left, close to the view (JPEG is not exact)
        const QImage sphere = expectedSphere(480, Rotation::aboutAxis({1, 0, 0}, 60));
        qint64 difference = 0;
        for (int y = 0; y < 480; y += 4)
            for (int x = 0; x < 480; x += 4)
                difference += qAbs(qGray(both.pixel(x, y)) - qGray(sphere.pixel(x, y)));
        QVERIFY2(difference / (120 * 120) < 8, qPrintable(QString::number(difference / (120 * 120))));
        QVERIFY(errors.isEmpty());
    }

    // Every content honours the size chosen: the plane as wide as the sphere is high, both panes
    // side by side at the sphere's scale, with the window's gap grown alike.
    void everyContentHonoursTheSize_data()
    {
        QTest::addColumn<int>("content");
        QTest::addColumn<int>("size");
        QTest::addColumn<QSize>("expected");
        QTest::newRow("the plane at 1024") << 1 << 1 << QSize(1024, 768);
        QTest::newRow("both panes at 1024") << 2 << 1 << QSize(2048 + 34, 1024);
        QTest::newRow("both panes at 2048") << 2 << 2 << QSize(4096 + 68, 2048);
    }
    void everyContentHonoursTheSize()
    {
        QFETCH(int, content);
        QFETCH(int, size);
        QFETCH(QSize, expected);
        window->turnSphere(Rotation::aboutAxis({1, 0, 0}, 30));
        answerSave(folder.filePath("gross.png"), content, size);
        QTest::mouseClick(ui::saveButton(*window), Qt::LeftButton);
        QVERIFY2(errors.isEmpty(), qPrintable(errors.join('\n')));
        const QImage saved(folder.filePath("gross.png"));
        QCOMPARE(saved.size(), expected);
        if (content == 2) // the sphere, drawn afresh at that size, on the left
            QCOMPARE(saved.copy(0, 0, saved.height(), saved.height()).convertToFormat(QImage::Format_RGB32),
                     expectedSphere(saved.height(), Rotation::aboutAxis({1, 0, 0}, 30)));
    }

    // Saves and copies hold what the panes show, the pins included: an orange diamond where the
    // point lies, at the scale of the size saved.
    void savesAndCopiesHoldThePins()
    {
        const auto orangeNear = [](const QImage &image, QPointF near, double reach) {
            int orange = 0;
            for (int y = int(near.y() - reach); y <= int(near.y() + reach); ++y)
                for (int x = int(near.x() - reach); x <= int(near.x() + reach); ++x) {
                    const QRgb p = image.pixel(x, y);
                    orange += qRed(p) > 200 && qGreen(p) > 100 && qGreen(p) < 170 && qBlue(p) < 60;
                }
            return orange;
        };
        ui::gridBox(*window)->click(); // (off: the pins alone)
        const QPointF inPicture(48 + 300, 48 + 150);
        QMouseEvent press(QEvent::MouseButtonPress, inPicture, ui::pb8(*window)->mapToGlobal(inPicture), Qt::LeftButton,
                          Qt::LeftButton, {});
        QMouseEvent release(QEvent::MouseButtonRelease, inPicture, ui::pb8(*window)->mapToGlobal(inPicture),
                            Qt::LeftButton, Qt::NoButton, {});
        QMouseEvent twice(QEvent::MouseButtonDblClick, inPicture, ui::pb8(*window)->mapToGlobal(inPicture),
                          Qt::LeftButton, Qt::LeftButton, {});
        for (QMouseEvent *event : {&press, &release, &twice, &release})
            QApplication::sendEvent(ui::pb8(*window), event);
        QCOMPARE(window->view().pins.size(), 1);
        answerSave(folder.filePath("punkte.png"), 0, 2);
        QTest::mouseClick(ui::saveButton(*window), Qt::LeftButton);
        const QImage saved = QImage(folder.filePath("punkte.png")).convertToFormat(QImage::Format_RGB32);
        const QPointF at = QPointF(300, 150) * (2048.0 / 480);
        QVERIFY2(orangeNear(saved, at, 30) > 16 * 10, qPrintable(QString::number(orangeNear(saved, at, 30))));
        QVERIFY(orangeNear(saved, QPointF(1024, 1024), 30) == 0);
        QGuiApplication::clipboard()->clear();
        QTest::keyClick(window.get(), Qt::Key_C, Qt::ControlModifier);
        QVERIFY(orangeNear(QGuiApplication::clipboard()->image().convertToFormat(QImage::Format_RGB32), QPointF(300, 150), 8) > 10);
    }

    // The disk fills up half-way: the error box, and the old file as it was.
    void failedSaveLeavesTheOldFile()
    {
        const QString name = writeTestFile(folder, "alt.png", "alt");
        answerSave(name, 0, 0);
        rlimit before;
        ::getrlimit(RLIMIT_FSIZE, &before);
        const rlimit small {2000, before.rlim_max}; // the soft limit only, so that it can be raised again
        const auto previous = std::signal(SIGXFSZ, SIG_IGN); // a write beyond the limit then fails
        ::setrlimit(RLIMIT_FSIZE, &small);
        QTest::mouseClick(ui::saveButton(*window), Qt::LeftButton);
        ::setrlimit(RLIMIT_FSIZE, &before);
        std::signal(SIGXFSZ, previous);
        QCOMPARE(errors, QStringList {QString("Cannot create file %1: File too large.").arg(name)});
        QCOMPARE(readTestFile(name), QByteArray("alt"));
    }

    void openPictureIsNeverOverwritten()
    {
        const QString open = folder.filePath("offen.png");
        QVERIFY(picture.save(open));
        drop({QUrl::fromLocalFile(open)});
        const QByteArray before = readTestFile(open);
        // under its own name, and under another one, through a link
        QFile::link(open, folder.filePath("verweis.png"));
        for (const QString &name : {open, folder.filePath("verweis.png")}) {
            errors.clear();
            answerSave(name, 0, 0);
            QTest::mouseClick(ui::saveButton(*window), Qt::LeftButton);
            QCOMPARE(errors, QStringList {QString("Cannot create file %1: it is the open picture.").arg(name)});
            QCOMPARE(readTestFile(open), before);
        }
    }

    // Only a regular file is replaced, after "Ja" to the question as before: a pipe, or a pipe
    // reached through a link, is refused with the reason and stays what it was.
    void whatIsNoRegularFileIsNeverReplaced()
    {
        const QString pipe = folder.filePath("rohr.png"), link = folder.filePath("zum-rohr.png");
        QVERIFY(::mkfifo(QFile::encodeName(pipe).constData(), 0600) == 0);
        QVERIFY(QFile::link(pipe, link));
        for (const QString &name : {pipe, link}) {
            errors.clear();
            answerSave(name, 0, 0);
            QTest::mouseClick(ui::saveButton(*window), Qt::LeftButton);
            QCOMPARE(errors, QStringList {QString("Cannot create file %1: it is not a regular file.").arg(name)});
        }
        struct stat status;
        QVERIFY(::stat(QFile::encodeName(pipe).constData(), &status) == 0 && S_ISFIFO(status.st_mode));
        QVERIFY(QFileInfo(link).isSymLink());
    }

    // Saving over a file keeps its owner and its mode: root saving over a user's file gives it
    // back to the user (the test runs as root; run otherwise, the file is the user's own).
    void aReplacedFileKeepsItsOwner()
    {
        const QString name = writeTestFile(folder, "eigen.png", "alt");
        const QByteArray path = QFile::encodeName(name);
        const uid_t owner = ::geteuid() == 0 ? 65534 : ::geteuid();
        const gid_t group = ::geteuid() == 0 ? 65534 : ::getegid();
        QVERIFY(::chown(path.constData(), owner, group) == 0 && ::chmod(path.constData(), 0640) == 0);
        answerSave(name, 0, 0);
        QTest::mouseClick(ui::saveButton(*window), Qt::LeftButton);
        QVERIFY2(errors.isEmpty(), qPrintable(errors.join('\n')));
        struct stat status;
        QVERIFY(::stat(path.constData(), &status) == 0);
        QCOMPARE(status.st_uid, owner);
        QCOMPARE(status.st_gid, group);
        QCOMPARE(status.st_mode & 07777, mode_t(0640));
        QCOMPARE(QImage(name).size(), QSize(480, 480));
    }

    void unknownFormatIsRefused()
    {
        answerSave(folder.filePath("kugel.gif"), 0, 0);
        QTest::mouseClick(ui::saveButton(*window), Qt::LeftButton);
        QCOMPARE(errors, QStringList {"Unknown picture file extension (.gif)"});
        QVERIFY(!QFile::exists(folder.filePath("kugel.gif")));
    }

    void copyPutsTheShownSphereOnTheClipboard()
    {
        QGuiApplication::clipboard()->clear();
        QTest::keyClick(window.get(), Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QGuiApplication::clipboard()->image().convertToFormat(QImage::Format_RGB32),
                 expectedSphere(480, Rotation()));
    }

    // A dropped file loads as "Abbildung laden" loads it by its extension, and shows at once.
    void dropLoadsTheFirstFile()
    {
        const QString png = folder.filePath("fallen.png"), jpeg = folder.filePath("fallen.jpg");
        QImage other(200, 100, QImage::Format_RGB32);
        other.fill(qRgb(10, 120, 200));
        QVERIFY(other.save(png) && QFile::copy(testDataPath("jpeg/testorig.jpg"), jpeg));
        drop({QUrl::fromLocalFile(png), QUrl::fromLocalFile(jpeg)});
        QVERIFY(errors.isEmpty());
        QCOMPARE(ui::image1(*window)->picture().convertToFormat(QImage::Format_RGB32), other);
        QCOMPARE(ui::PBrechts(*window)->image(), nearestStretch(other, 480, 360));
        drop({QUrl::fromLocalFile(jpeg)});
        QCOMPARE(ui::image1(*window)->picture(), loadPictureFile(jpeg, PictureFilter::Jpeg));
    }

    void droppedNonPicturesShowTheErrorBox_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("message");
        QTest::newRow("a folder") << folder.path() + "/ordner.png" << QString("Cannot open file %1/ordner.png.").arg(folder.path());
        QTest::newRow("a text file") << folder.filePath("notiz.txt") << "Unknown picture file extension (.txt)";
        QTest::newRow("a damaged picture") << folder.filePath("kaputt.png") << "PNG image is not valid (Unable to read image data).";
    }
    void droppedNonPicturesShowTheErrorBox()
    {
        QFETCH(QString, file);
        QFETCH(QString, message);
        QDir(folder.path()).mkdir("ordner.png");
        writeTestFile(folder, "notiz.txt", "Hallo");
        writeTestFile(folder, "kaputt.png", "\x89PNG\r\n\x1a\nnothing more");
        const QImage before = ui::image1(*window)->picture();
        drop({QUrl::fromLocalFile(file)});
        QCOMPARE(errors.size(), 1);
        QVERIFY2(errors[0].startsWith(message.left(16)), qPrintable(errors[0]));
        QCOMPARE(ui::image1(*window)->picture(), before);
    }
};

QTEST_MAIN(TestSharing)
#include "tst_sharing.moc"
