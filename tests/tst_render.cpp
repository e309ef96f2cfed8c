#include "pictures/embeddedpictures.h"
#include "pictures/picturefile.h"
#include "projected.h"
#include "testsupport.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace {

struct Run
{
    int exitCode;
    QString standardError;
};

Run render(const QStringList &arguments)
{
    QProcess process;
    process.start(QStringLiteral(VELUNOR_RENDER), arguments);
    if (!process.waitForFinished(60000))
        qFatal("velunor-render did not finish");
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            QString::fromUtf8(process.readAllStandardError())};
}

QString firstLine(const QString &text)
{
    return text.section(QLatin1Char('\n'), 0, 0);
}

} // namespace

class TestRender : public QObject
{
    Q_OBJECT

    QTemporaryDir folder;

    QString temporary(const QString &name) const { return folder.filePath(name); }

private slots:
    void initTestCase() { QVERIFY(folder.isValid()); }

    void writesTheSphereView_data()
    {
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<int>("h");
        QTest::addColumn<int>("v");
        QTest::addColumn<QString>("output");
        QTest::addColumn<QString>("input");
        QTest::addColumn<int>("filter"); // how the expected picture is read
        const QString jpeg = testDataPath("jpeg/testorig.jpg");
        const QString bitmap = testDataPath("bmpsuite/g/pal8.bmp");
        QTest::newRow("no shift, PNG") << QStringList() << 0 << 0 << "plain.png" << jpeg << 1;
        QTest::newRow("short options, BMP")
            << QStringList {"-x", "150", "-y", "-30"} << 150 << -30 << "shifted.bmp" << jpeg << 1;
        QTest::newRow("long options, beyond the fields' range")
            << QStringList {"--horizontal=-999", "--vertical", "400"} << -999 << 400 << "far.PNG" << jpeg << 1;
        QTest::newRow("filter 1 given") << QStringList {"--filter", "1"} << 0 << 0 << "filter1.png" << jpeg << 1;
        QTest::newRow("a bitmap by its extension")
            << QStringList {"-x", "20"} << 20 << 0 << "bitmap.png" << bitmap << 2;
        QTest::newRow("filter 2 given, JPEG") << QStringList {"--filter", "2"} << 0 << 0 << "filter2.png" << jpeg << 2;
    }
    void writesTheSphereView()
    {
        QFETCH(QStringList, options);
        QFETCH(int, h);
        QFETCH(int, v);
        QFETCH(QString, output);
        QFETCH(QString, input);
        QFETCH(int, filter);

        const Run run = render(options + QStringList {input, temporary(output)});
        QCOMPARE(run.standardError, QString());
        QCOMPARE(run.exitCode, 0);

        const QImage written(temporary(output));
        const QImage expected = projected(loadPictureFile(input, PictureFilter(filter)), h, v);
        QCOMPARE(written.size(), QSize(480, 480));
        QCOMPARE(written.convertToFormat(QImage::Format_RGB32), expected);
    }

    void rendersAnEmbeddedSample_data()
    {
        QTest::addColumn<QString>("input");
        QTest::newRow("lower case") << "puz74";
        QTest::newRow("upper case") << "PUZ74";
    }
    void rendersAnEmbeddedSample()
    {
        QFETCH(QString, input);
        const QString output = temporary("sample.png");
        const Run run = render({"-y", "40", input, output});
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(QImage(output).convertToFormat(QImage::Format_RGB32),
                 projected(LoadJpegResource("puz74"), 0, 40));
    }

    void failureIsReportedAndLeavesNoFile_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("message");
        const QString bitmap = testDataPath("bmpsuite/g/rgb24.bmp");
        const QString missing = temporary("no such picture.jpg");
        QTest::newRow("bitmap read as JPEG") << QStringList {"--filter", "1", bitmap} << "JPEG error #53.";
        QTest::newRow("missing file") << QStringList {missing} << QString("Cannot open file %1.").arg(missing);
        QTest::newRow("folder") << QStringList {folder.path()} << QString("Cannot open file %1.").arg(folder.path());
        QTest::newRow("12-bit JPEG") << QStringList {testDataPath("jpeg/monkey12.jpg")} << "JPEG error #15.";
        QTest::newRow("no such sample") << QStringList {"puz8"} << "Resource puz8 not found.";
        QTest::newRow("filter 2, unknown extension")
            << QStringList {"--filter", "2", testDataPath("README.md")} << "Unknown picture file extension (.md)";
        QTest::newRow("filter 2, not a bitmap")
            << QStringList {testDataPath("bmpsuite/b/badbitcount.bmp")} << "Bitmap image is not valid.";
    }
    void failureIsReportedAndLeavesNoFile()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, message);
        const QString output = temporary("failed.png");

        const Run run = render(arguments << output);
        QCOMPARE(run.exitCode, 1);
        QCOMPARE(firstLine(run.standardError), message);
        QVERIFY(!QFile::exists(output));
        QCOMPARE(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden).filter("failed"), QStringList());
    }

    void unwritableOutputFails()
    {
        const QString output = temporary("no folder/view.png");
        const Run run = render({testDataPath("jpeg/testorig.jpg"), output});
        QCOMPARE(run.exitCode, 1);
        QCOMPARE(firstLine(run.standardError), QString("Cannot create file %1.").arg(output));
    }

    void usageErrors_data()
    {
        QTest::addColumn<QStringList>("arguments");
        const QString input = testDataPath("jpeg/testorig.jpg");
        QTest::newRow("nothing") << QStringList();
        QTest::newRow("no output") << QStringList {input};
        QTest::newRow("three names") << QStringList {input, "a.png", "b.png"};
        QTest::newRow("shift not an integer") << QStringList {"-x", "1.5", input, temporary("u.png")};
        QTest::newRow("shift beyond an integer") << QStringList {"-y", "99999999999", input, temporary("u.png")};
        QTest::newRow("filter 3") << QStringList {"--filter", "3", input, temporary("u.png")};
        QTest::newRow("unknown option") << QStringList {"--zoom", "2", input, temporary("u.png")};
        QTest::newRow("output neither PNG nor BMP") << QStringList {input, temporary("u.jpg")};
    }
    void usageErrors()
    {
        QFETCH(QStringList, arguments);
        const Run run = render(arguments);
        QCOMPARE(run.exitCode, 2);
        QVERIFY2(run.standardError.contains("Usage: velunor-render"), qPrintable(run.standardError));
        QVERIFY(!QFile::exists(temporary("u.png")));
    }

    void helpDescribesTheTool()
    {
        QProcess process;
        process.start(QStringLiteral(VELUNOR_RENDER), {"--help"});
        QVERIFY(process.waitForFinished(60000));
        QCOMPARE(process.exitCode(), 0);
        const QString help = QString::fromUtf8(process.readAllStandardOutput());
        for (const char *part : {"--horizontal", "--vertical", "--filter", "INPUT", "OUTPUT", "Exit status"})
            QVERIFY2(help.contains(part), part);
    }
};

QTEST_GUILESS_MAIN(TestRender)
#include "tst_render.moc"
