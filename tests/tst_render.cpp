// SPDX-License-Identifier: GPL-3.0-or-later
#include "pictures/embeddedpictures.h"
#include "sphere/placelayers.h"
#include "sphere/mobius.h"
#include "sphere/overlays.h"
#include "sphere/scenefile.h"
#include "pictures/picturefile.h"
#include "hostilefiles.h"
#include "libtifffile.h"
#include "projected.h"
#include "pictures/videofile.h"
#include "testsupport.h"

#include <QBuffer>
#include <QDir>
#include <QElapsedTimer>
#include <QImageWriter>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <csignal>

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace hostile;

namespace {

struct Run
{
    int exitCode;
    QString standardError;
    QString standardOutput = {};
};

// Limits the child is started under, where a test needs the disk or the memory to run out.
struct Limits
{
    rlim_t fileBytes = RLIM_INFINITY;
    rlim_t memoryBytes = RLIM_INFINITY;
};

Run runProcess(const QString &program, const QStringList &arguments, Limits limits = {},
               const QProcessEnvironment &environment = QProcessEnvironment::systemEnvironment())
{
    QProcess process;
    process.setProcessEnvironment(environment);
    process.setChildProcessModifier([limits] {
        const rlimit file {limits.fileBytes, limits.fileBytes}, memory {limits.memoryBytes, limits.memoryBytes};
        ::setrlimit(RLIMIT_FSIZE, &file);
        ::setrlimit(RLIMIT_AS, &memory);
        ::signal(SIGXFSZ, SIG_IGN); // a write beyond the limit then fails instead of ending the process
    });
    process.start(program, arguments);
    if (!process.waitForFinished(60000))
        qFatal("velunor-render did not finish");
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            QString::fromUtf8(process.readAllStandardError()), QString::fromUtf8(process.readAllStandardOutput())};
}

Run render(const QStringList &arguments, Limits limits = {})
{
    return runProcess(QStringLiteral(VELUNOR_RENDER), arguments, limits);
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

    // Without a motion the output is byte for byte what it is without the motion options.
    void noMotionIsTheExactProjection()
    {
        const QString plain = temporary("ohne.png"), unmoved = temporary("unbewegt.png");
        QCOMPARE(render({"-x", "30", "puz74", plain}).exitCode, 0);
        QCOMPARE(render({"-x", "30", "--rotate", "0,0,0", "--zoom", "1", "--size", "480", "--view", "sphere", "puz74",
                         unmoved})
                     .exitCode,
                 0);
        QCOMPARE(readTestFile(unmoved), readTestFile(plain));
        QCOMPARE(QImage(plain).convertToFormat(QImage::Format_RGB32), projected(LoadJpegResource("puz74"), 30, 0));
    }

    // The moved views, as the projector draws them (tst_motion checks those against the
    // definitions).
    void writesTheMovedViews_data()
    {
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<QList<double>>("angles");
        QTest::addColumn<double>("zoom");
        QTest::addColumn<int>("h");
        QTest::addColumn<int>("size"); // 0: the plane after the motion
        QTest::newRow("turned") << QStringList {"--rotate=-60,30,0"} << QList<double> {-60, 30, 0} << 1.0 << 0 << 480;
        QTest::newRow("turned, lifted and shifted, 1024")
            << QStringList {"--rotate", "20,0,45", "--zoom", "0.5", "-x", "40", "--size", "1024"}
            << QList<double> {20, 0, 45} << 0.5 << 40 << 1024;
        QTest::newRow("unmoved at 700: drawn per pixel")
            << QStringList {"--size", "700"} << QList<double> {0, 0, 0} << 1.0 << 0 << 700;
        QTest::newRow("the plane after a half-turn")
            << QStringList {"--rotate", "180,0,0", "--view", "plane"} << QList<double> {180, 0, 0} << 1.0 << 0 << 0;
    }
    void writesTheMovedViews()
    {
        QFETCH(QStringList, options);
        QFETCH(QList<double>, angles);
        QFETCH(double, zoom);
        QFETCH(int, h);
        QFETCH(int, size);
        const QString output = temporary("bewegt.png");
        const Run run = render(options + QStringList {"puz74", output});
        QCOMPARE(run.standardError, QString());
        QCOMPARE(run.exitCode, 0);

        SphereProjector projector(chosenInstructionSet());
        projector.setPicture(LoadJpegResource("puz74"));
        projector.setRotation(Rotation::fromAngles(angles[0], angles[1], angles[2]));
        projector.setZoom(zoom);
        projector.setShift(h, 0);
        const QImage expected = size == 0 ? projector.planeView() : projector.sphereViewAt(size);
        QCOMPARE(QImage(output).convertToFormat(QImage::Format_RGB32), expected);
    }

    // The overlays are drawn into the output, over the view as the projector draws it.
    void drawsTheOverlays_data()
    {
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<int>("overlays");
        QTest::addColumn<bool>("plane");
        QTest::newRow("all three on the unmoved sphere")
            << QStringList {"--overlay", "grid,polar,labels"} << int(Overlay::Grid | Overlay::Polar | Overlay::Labels)
            << false;
        QTest::newRow("the grid on the plane after a half-turn")
            << QStringList {"--overlay=grid", "--rotate", "180,0,0", "--view", "plane"} << int(Overlay::Grid) << true;
    }
    void drawsTheOverlays()
    {
        QFETCH(QStringList, options);
        QFETCH(int, overlays);
        QFETCH(bool, plane);
        const QString output = temporary("gitter.png");
        const Run run = render(options + QStringList {"puz74", output});
        QCOMPARE(run.exitCode, 0);
        SphereProjector projector(chosenInstructionSet());
        projector.setPicture(LoadJpegResource("puz74"));
        if (plane)
            projector.setRotation(Rotation::fromAngles(180, 0, 0));
        QImage expected = plane ? projector.planeView() : projector.sphereView();
        const QImage bare = expected.copy();
        drawOverlays(expected, Overlays::fromInt(overlays), ViewMaps(projector.motion(), 480),
                     plane ? Place::PlaneView : Place::Sphere, {}, nullptr, {chosenInstructionSet()});
        const QImage written = QImage(output).convertToFormat(QImage::Format_RGB32);
        QCOMPARE(written, expected);
        QVERIFY(written != bare);
    }

    // Without --filter, PNG, GIF, WebP and TIFF are read by the third filter.
    void readsQtFormatsByTheirExtension()
    {
        const QImage picture = LoadJpegResource("puz74");
        const QString png = temporary("meteora.png"), tiff = temporary("meteora.TIFF");
        QVERIFY(picture.save(png) && picture.save(tiff, "tiff"));
        for (const QString &input : {png, tiff}) {
            const QString output = temporary("aus-png.png");
            QCOMPARE(render({input, output}).exitCode, 0);
            QCOMPARE(QImage(output).convertToFormat(QImage::Format_RGB32), projected(picture, 0, 0));
        }
        QCOMPARE(render({"--filter", "1", png, temporary("x.png")}).exitCode, 1); // as JPEG: no
    }

    // Frames from one motion to another: named by the pattern from 1, the first the start's
    // view, the last the target's, and the turn in between along the shortest way.
    void writesFrames()
    {
        const QString pattern = temporary("dreh-%03d%%.png");
        const Run run = render({"--frames", "5", "--rotate", "0,0,0", "--to", "90,0,0,2", "--overlay", "grid", "puz74",
                                pattern});
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(QDir(folder.path()).entryList({"dreh-*"}),
                 QStringList({"dreh-001%.png", "dreh-002%.png", "dreh-003%.png", "dreh-004%.png", "dreh-005%.png"}));
        const auto withGrid = [](SphereProjector &projector) {
            QImage view = projector.sphereView();
            drawOverlays(view, Overlay::Grid, ViewMaps(projector.motion(), 480), Place::Sphere, {}, nullptr, {chosenInstructionSet()});
            return view;
        };
        SphereProjector projector(chosenInstructionSet());
        projector.setPicture(LoadJpegResource("puz74"));
        const auto frame = [&](int number) {
            return QImage(temporary(QString("dreh-%1%.png").arg(number, 3, 10, QChar('0'))))
                .convertToFormat(QImage::Format_RGB32);
        };
        QCOMPARE(frame(1), withGrid(projector));
        projector.setRotation(Rotation::aboutAxis({1, 0, 0}, 45));
        projector.setZoom(std::sqrt(2.0));
        QCOMPARE(frame(3), withGrid(projector)); // halfway: 45° and the zoom's geometric middle
        projector.setRotation(Rotation::fromAngles(90, 0, 0));
        projector.setZoom(2);
        QCOMPARE(frame(5), withGrid(projector));
    }

    // A frame that cannot be written ends the run with the message; the frames before it stay.
    void failedFrameLeavesTheOnesBefore()
    {
        QDir(folder.path()).mkdir("bild-3.png"); // the third frame's name is taken by a folder
        const Run run = render({"--frames", "4", "--to", "0,0,90", "puz74", temporary("bild-%d.png")});
        QCOMPARE(run.exitCode, 1);
        QCOMPARE(firstLine(run.standardError),
                 QString("Cannot create file %1: it is not a regular file.").arg(temporary("bild-3.png")));
        QVERIFY(QFileInfo(temporary("bild-1.png")).isFile() && QFileInfo(temporary("bild-2.png")).isFile());
        QVERIFY(!QFile::exists(temporary("bild-4.png")));
    }

    void printsTheMap()
    {
        QProcess process;
        process.start(VELUNOR_RENDER, {"--rotate", "30,-20,70", "--zoom", "1.5", "-x", "96", "-y", "-48", "--print-map"});
        QVERIFY(process.waitForFinished(60000));
        QCOMPARE(process.exitCode(), 0);
        const QStringList lines = QString::fromUtf8(process.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
        QCOMPARE(lines.size(), 4);
        const Mobius map = mobiusOf({Rotation::fromAngles(30, -20, 70), 1.5, 96, -48});
        const std::complex<double> coefficients[] = {map.a, map.b, map.c, map.d};
        for (int k = 0; k < 4; ++k) {
            const QStringList parts = lines[k].split(' ');
            QCOMPARE(parts.size(), 3);
            QCOMPARE(parts[0], QString(QChar("abcd"[k])));
            QCOMPARE(parts[1].toDouble(), coefficients[k].real());
            QCOMPARE(parts[2].toDouble(), coefficients[k].imag());
        }
    }

    // A map's motion, its parts and its type, one per line: w = 2iz is a lift by 2 and a
    // quarter turn about the axis through 0 and infinity, loxodromic with multiplier 2i at 0.
    // With the shift fields the slide is the whole t.
    void printsTheMotionOfAMap()
    {
        const auto printed = [](const QStringList &arguments) {
            QProcess process;
            process.start(VELUNOR_RENDER, arguments);
            process.waitForFinished(60000);
            QMap<QString, QList<QStringList>> lines;
            for (const QString &line : QString::fromUtf8(process.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts))
                lines[line.section(' ', 0, 0)] << line.split(' ').mid(1);
            return lines;
        };
        const auto near = [](const QStringList &numbers, std::initializer_list<double> expected) {
            if (numbers.size() != qsizetype(expected.size()))
                return false;
            qsizetype k = 0;
            for (const double value : expected)
                if (std::abs(numbers[k++].toDouble() - value) > 1e-12)
                    return false;
            return true;
        };
        auto motion = printed({"--map", "2i,0,0,1", "--print-motion"});
        QVERIFY(near(motion["slide"].value(0), {0, 0}));
        QVERIFY(near(motion["lift"].value(0), {2}));
        QVERIFY(near(motion["turn"].value(0), {0, 0, 1, 90}));
        QCOMPARE(motion["type"].value(0), QStringList {"loxodromic"});
        QCOMPARE(motion["fixed"].size(), 2);
        QVERIFY(near(motion["fixed"][0], {0, 0}));
        QCOMPARE(motion["fixed"][1], QStringList {"inf"});
        QVERIFY(near(motion["multiplier"].value(0), {0, 2}));

        // w = z + 1 is a slide by t = -1 with the shift fields at 96: their 0.1 and 1.1 of its own.
        motion = printed({"-x", "96", "--map", "1,1,0,1", "--print-motion"});
        QVERIFY(near(motion["slide"].value(0), {-1, 0}));
        QCOMPARE(motion["type"].value(0), QStringList {"parabolic"});
        QCOMPARE(motion["fixed"], QList<QStringList> {{"inf"}});
        QVERIFY(motion["multiplier"].isEmpty());
        QCOMPARE(printed({"--print-motion"})["type"].value(0), QStringList {"identity"});
        QVERIFY(printed({"--print-motion"})["fixed"].isEmpty());

        // The map through three points takes them to their images, infinity too.
        const auto map = printed({"--points", "0,1,inf:1,i,-1", "--print-map"});
        QCOMPARE(map.size(), 4);
        const auto coefficient = [&](const char *name) {
            return std::complex<double>(map[name][0][0].toDouble(), map[name][0][1].toDouble());
        };
        const Mobius m {coefficient("a"), coefficient("b"), coefficient("c"), coefficient("d")};
        QVERIFY(std::abs(m(0) - 1.0) < 1e-12 && std::abs(m(1) - std::complex<double>(0, 1)) < 1e-12);
        QVERIFY(std::abs(m(PlanePoint(INFINITY, INFINITY)) + 1.0) < 1e-12);
    }

    // A map that is none, or numbers that are none, are refused: exit 1, the cause first, no file.
    // The answers the help and the man page offer: each ends the program at once, well.
    void answersItsHelpAndVersion_data()
    {
        QTest::addColumn<QString>("option");
        QTest::addColumn<QString>("answer");
        QTest::newRow("--version") << "--version" << "velunor-render 1.0";
        QTest::newRow("-v") << "-v" << "velunor-render 1.0";
        QTest::newRow("--help") << "--help" << "Usage: ";
        QTest::newRow("--help-all") << "--help-all" << "Usage: ";
    }
    void answersItsHelpAndVersion()
    {
        QFETCH(QString, option);
        QFETCH(QString, answer);
        const Run run = render({option});
        QCOMPARE(run.exitCode, 0);
        QVERIFY2(run.standardOutput.startsWith(answer), qPrintable(run.standardOutput));
        QVERIFY(run.standardError.isEmpty());
    }

    void refusesWhatIsNoMap_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("message");
        QTest::newRow("singular") << QStringList {"--map", "1,2,2,4"} << "--map: ad - bc = 0, which is no Möbius map: 1,2,2,4";
        QTest::newRow("equal points") << QStringList {"--points", "0,1,1:0,1,2"}
                                      << "--points: the three points, and the three images, must each be distinct: 0,1,1:0,1,2";
        QTest::newRow("equal images, both infinite") << QStringList {"--points", "0,1,2:inf,1,inf"}
                                                     << "--points: the three points, and the three images, must each be distinct: 0,1,2:inf,1,inf";
        QTest::newRow("malformed") << QStringList {"--map", "1,2x,0,1"} << "--map: Unknown name 'x' at position 2: 2x";
        QTest::newRow("z in a coefficient") << QStringList {"--map", "1,2z,0,1"} << "--map: not a number: it depends on z or t: 2z";
        QTest::newRow("NaN") << QStringList {"--map", "1,nan,0,1"} << "--map: Unknown name 'nan' at position 1: nan";
        QTest::newRow("infinite part") << QStringList {"--map", "1e999,0,0,1"} << "--map: Number too large at position 1: 1e999";
        QTest::newRow("1/0") << QStringList {"--map", "1/0,0,0,1"} << "--map: not a finite number: 1/0";
        QTest::newRow("infinity as a coefficient")
            << QStringList {"--map", "inf,0,0,1"} << "--map: infinity is not allowed here: a coefficient is a number: inf";
        QTest::newRow("no Möbius map") << QStringList {"--map-formula", "z^2"}
                                       << "--map-formula: not a Möbius map: not of the form (az + b)/(cz + d): z^2";
        QTest::newRow("three numbers") << QStringList {"--map", "1,0,1"} << "--map takes 4 complex numbers, comma-separated: 1,0,1";
        QTest::newRow("a circle of radius 0") << QStringList {"--curve", "circle 0 0"}
                                              << "--curve: a circle needs a radius above 0 and at most 1e+06: circle 0 0";
        QTest::newRow("a polygon of two corners") << QStringList {"--curve", "polygon 0 1"}
                                                  << "--curve: too few points (a polygon needs three corners not on one line): polygon 0 1";
        QTest::newRow("a segment to infinity")
            << QStringList {"--curve", "segment 1 inf"}
            << "--curve: a point at infinity or beyond 1e+06 from 0, where a finite point is needed: segment 1 inf";
        QTest::newRow("a polygon of 5000 corners")
            << QStringList {"--curve", "polygon " + QStringList(5000, "1+i").join(' ')} << "--curve: more than 1000 points";
        QTest::newRow("a curve point that is no number") << QStringList {"--curve", "segment 0 1+x"}
                                                         << "--curve: Unknown name 'x' at position 3: 1+x";
        QTest::newRow("no colon") << QStringList {"--points", "0,1,2"}
                                  << "--points takes three points, a colon and their images, Z1,Z2,Z3:W1,W2,W3: 0,1,2";
    }
    void refusesWhatIsNoMap()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, message);
        const Run run = render(arguments + QStringList {"puz74", temporary("u.png")});
        QCOMPARE(run.exitCode, 1);
        QCOMPARE(firstLine(run.standardError), message);
        QVERIFY(!QFile::exists(temporary("u.png")));
    }

    // --play writes the motion from rest in three steps and ends at the map's view; --flow
    // writes M^tau from the identity to the map, with the map's flow lines.
    void playsAndFlows()
    {
        const QStringList map {"--map", "1,-1,1,1"};
        QCOMPARE(render({"puz74", temporary("rest.png")}).exitCode, 0);
        QCOMPARE(render(map + QStringList {"puz74", temporary("map.png")}).exitCode, 0);
        QCOMPARE(render(map + QStringList {"--overlay", "flow", "puz74", temporary("flowing.png")}).exitCode, 0);
        QCOMPARE(render(map + QStringList {"--frames", "7", "--play", "puz74", temporary("play-%d.png")}).exitCode, 0);
        QCOMPARE(render(map + QStringList {"--frames", "3", "--flow", "puz74", temporary("flow-%d.png")}).exitCode, 0);
        const auto read = [&](const QString &name) { return QImage(temporary(name)).convertToFormat(QImage::Format_RGB32); };
        QCOMPARE(read("play-1.png"), read("rest.png"));
        QCOMPARE(read("play-7.png"), read("map.png"));
        QVERIFY(read("play-4.png") != read("rest.png") && read("play-4.png") != read("map.png"));
        QCOMPARE(read("flow-3.png"), read("flowing.png"));
        QVERIFY(read("flow-2.png") != read("flowing.png"));
        QVERIFY(read("flowing.png") != read("map.png"));
        QVERIFY(!QFile::exists(temporary("play-8.png")) && !QFile::exists(temporary("flow-4.png")));
    }

    // A typed function: z pulled back is the picture's own view; 2z in the plane shows the
    // picture at half its size; a formula that is none is a usage error naming its place; the
    // frames go through t from 0 to 1.
    void drawsATypedFunction()
    {
        const auto read = [&](const QString &name) { return QImage(temporary(name)).convertToFormat(QImage::Format_RGB32); };
        QCOMPARE(render({"--view", "plane", "puz74", temporary("plane.png")}).exitCode, 0);
        QCOMPARE(render({"--function", "z", "--view", "plane", "puz74", temporary("z.png")}).exitCode, 0);
        QCOMPARE(read("z.png"), read("plane.png"));
        QCOMPARE(render({"puz74", temporary("sphere.png")}).exitCode, 0);
        QCOMPARE(render({"--function", "z", "puz74", temporary("zsphere.png")}).exitCode, 0);
        QCOMPARE(read("zsphere.png"), read("sphere.png"));
        QCOMPARE(render({"--function", "2z", "--view", "plane", "puz74", temporary("half.png")}).exitCode, 0);
        // f(z) = 2z: the picture's square |Re f|, |Im f| <= 1 is |Re z|, |Im z| <= 1/2, the
        // pixels from 150 to 330 across and 90 to 270 down; light grey beyond.
        const QImage half = read("half.png");
        for (const QPoint inside : {QPoint(152, 92), QPoint(327, 92), QPoint(152, 267), QPoint(327, 267), QPoint(240, 180)})
            QVERIFY(half.pixel(inside) != 0xFFE6E6E6u);
        for (const QPoint outside : {QPoint(147, 180), QPoint(332, 180), QPoint(240, 87), QPoint(240, 272)})
            QCOMPARE(half.pixel(outside), 0xFFE6E6E6u);

        const Run wrong = render({"--function", "2*sinn(z)", "puz74", temporary("u.png")});
        QCOMPARE(wrong.exitCode, 2);
        QCOMPARE(firstLine(wrong.standardError), "--function: Unknown name 'sinn' at position 3: 2*sinn(z)");
        QVERIFY(!QFile::exists(temporary("u.png")));

        QCOMPARE(render({"--function", "z^2 + t", "--mode", "contours", "--frames", "3", "puz74", temporary("t-%d.png")}).exitCode, 0);
        QVERIFY(read("t-1.png") != read("t-3.png"));
        QVERIFY(QFile::exists(temporary("t-2.png")) && !QFile::exists(temporary("t-4.png")));
    }

    // Curves drawn over the views and kept in a scene; the function's image of each closed one
    // winds round 0 as often as its zeros inside less its poles.
    void drawsCurvesAndPrintsWindings()
    {
        const Run windings = render({"--function", "(z-1)/(z^2+z+1)", "--curve", "circle 0 2", "--curve", "circle 0 0.5",
                                     "--curve", "circle 1 0.5", "--curve", "circle -1 1", "--curve", "segment 0 1",
                                     "--print-winding"});
        QCOMPARE(windings.exitCode, 0);
        QCOMPARE(windings.standardOutput, "curve 1: -1\ncurve 2: 0\ncurve 3: 1\ncurve 4: passes through a pole\n"
                                          "curve 5: not closed\n");
        const auto read = [&](const QString &name) { return QImage(temporary(name)).convertToFormat(QImage::Format_RGB32); };
        const QStringList curves {"--curve", "halfplane -1 1", "--curve", "circle 0.5i 0.25 region", "--curve",
                                  "grid -1 1 -1 1 4", "--map-formula", "(z-i)/(z+i)"};
        for (const QString view : {"sphere", "plane", "picture"}) {
            QCOMPARE(render({"--view", view, "--map-formula", "(z-i)/(z+i)", "puz74", temporary("bare.png")}).exitCode, 0);
            QCOMPARE(render(curves + QStringList {"--view", view, "puz74", temporary("curves.png")}).exitCode, 0);
            QCOMPARE(read("curves.png").size(), view == u"sphere" ? QSize(480, 480) : QSize(480, 360));
            QVERIFY(read("curves.png") != read("bare.png"));
            QCOMPARE(render(curves + QStringList {"--write-scene", temporary("curves.velunor"), "puz74"}).exitCode, 0);
            QCOMPARE(render({"--scene", temporary("curves.velunor"), "--view", view, temporary("scene.png")}).exitCode, 0);
            QCOMPARE(read("scene.png"), read("curves.png"));
        }
    }

    // --rotate 0,0,90 turns the picture a quarter counter-clockwise on the screen, in the sphere
    // view and in the plane view, and --print-map gives w = iz for it. The picture is white with
    // its top right quarter red.
    void aQuarterSpinTurnsCounterClockwise()
    {
        const QString input = temporary("viertel.png");
        QVERIFY(redQuarterPicture().save(input));
        const auto red = isRedAt;
        QCOMPARE(render({"--rotate", "0,0,90", "--overlay", "labels", input, temporary("kugel.png")}).exitCode, 0);
        const QImage sphere = QImage(temporary("kugel.png")).convertToFormat(QImage::Format_RGB32);
        QVERIFY(red(sphere, 140, 160) && !red(sphere, 340, 140) && !red(sphere, 140, 340) && !red(sphere, 340, 340));
        QCOMPARE(render({"--rotate", "0,0,90", "--view", "plane", input, temporary("ebene.png")}).exitCode, 0);
        const QImage plane = QImage(temporary("ebene.png")).convertToFormat(QImage::Format_RGB32);
        QVERIFY(red(plane, 180, 120) && !red(plane, 300, 120) && !red(plane, 180, 240) && !red(plane, 300, 240));

        QProcess process;
        process.start(VELUNOR_RENDER, {"--rotate", "0,0,90", "--print-map"});
        QVERIFY(process.waitForFinished(60000));
        const QStringList lines = QString::fromUtf8(process.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
        QCOMPARE(lines.size(), 4);
        const auto coefficient = [&](int k) {
            return std::complex<double>(lines[k].section(' ', 1, 1).toDouble(), lines[k].section(' ', 2, 2).toDouble());
        };
        QVERIFY(std::abs(coefficient(1)) < 1e-15 && std::abs(coefficient(2)) < 1e-15);
        QVERIFY(std::abs(coefficient(0) / coefficient(3) - std::complex<double>(0, 1)) < 1e-15);
    }

    // --keep-aspect lays the picture unstretched into the square, with grey around it: the view
    // of a 4:3 picture is that of the framed square.
    void keepsTheAspect()
    {
        const QImage picture = LoadJpegResource("puz74");
        const QImage framed = framedFourByThree(picture);
        for (const QStringList &motion : {QStringList {}, QStringList {"--rotate", "20,30,0"}}) {
            const QString output = temporary("seiten.png");
            QCOMPARE(render(motion + QStringList {"--keep-aspect", "puz74", output}).exitCode, 0);
            SphereProjector projector(chosenInstructionSet());
            projector.setPicture(framed);
            if (!motion.isEmpty())
                projector.setRotation(Rotation::fromAngles(20, 30, 0));
            QCOMPARE(QImage(output).convertToFormat(QImage::Format_RGB32), projector.sphereView());
        }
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

    // What the plugins' libraries say comes after the program's message, naming the input, never
    // "foo" (Qt's TIFF plugin's name for every file); a success prints nothing.
    void librariesSpeakAfterTheMessage()
    {
        // a directory of two fields, neither of them a picture's
        const QByteArray tiff = QByteArray("II*\0\x08\0\0\0\x02\0\x00\x01\x04\0\x01\0\0\0\x10\0\0\0", 22) + QByteArray(30, '\xff');
        const QString input = writeTestFile(folder, "kaputt.tif", tiff);
        const Run run = render({input, temporary("kaputt.png")});
        QCOMPARE(run.exitCode, 1);
        QVERIFY2(firstLine(run.standardError).startsWith("TIFF image is not valid"), qPrintable(run.standardError));
        QVERIFY2(!run.standardError.contains("foo"), qPrintable(run.standardError));
        const QString png = writeTestFile(folder, "kaputt.png", QByteArray("\x89PNG\r\n\x1a\n", 8) + QByteArray(40, 'x'));
        const Run broken = render({png, temporary("aus.png")});
        QCOMPARE(broken.exitCode, 1);
        QVERIFY2(firstLine(broken.standardError).startsWith("PNG image is not valid"), qPrintable(broken.standardError));
    }

    void unwritableOutputFails()
    {
        const QString output = temporary("no folder/view.png");
        const Run run = render({testDataPath("jpeg/testorig.jpg"), output});
        QCOMPARE(run.exitCode, 1);
        QCOMPARE(firstLine(run.standardError), QString("Cannot create file %1: No such file or directory.").arg(output));
    }

    // OUTPUT never replaces the picture being read, nor anything that is not a regular file.
    void outputThatMustNotBeReplaced_data()
    {
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("output");
        QTest::addColumn<QString>("why");
        const QString input = temporary("eingabe.bmp");
        QFile::copy(testDataPath("bmpsuite/g/rgb24.bmp"), input);
        QTest::newRow("the input itself") << input << input << "it is the picture being read";
        QFile::link(input, temporary("verweis.bmp"));
        QTest::newRow("a link to the input") << input << temporary("verweis.bmp") << "it is the picture being read";
        QTest::newRow("the input through another path")
            << input << folder.path() + "/./eingabe.bmp" << "it is the picture being read";
        ::mkfifo(qPrintable(temporary("rohr.png")), 0600);
        QTest::newRow("a pipe") << input << temporary("rohr.png") << "it is not a regular file";
        QDir(folder.path()).mkdir("ordner.png");
        QTest::newRow("a folder") << input << temporary("ordner.png") << "it is not a regular file";
    }
    void outputThatMustNotBeReplaced()
    {
        QFETCH(QString, input);
        QFETCH(QString, output);
        QFETCH(QString, why);
        const QByteArray before = readTestFile(input);
        const Run run = render({"--filter", "2", input, output});
        QCOMPARE(run.exitCode, 1);
        QCOMPARE(firstLine(run.standardError), QString("Cannot create file %1: %2.").arg(output, why));
        QCOMPARE(readTestFile(input), before);
        QVERIFY(!QFileInfo(output).isFile() || QFileInfo(output).isSymLink() || output.endsWith("eingabe.bmp"));
    }

    // A run of frames ended by a signal while it writes one leaves no temporary file behind:
    // the frames before it stay, the one being written is not there, and the signal ends the
    // program as it would have.
    void aSignalLeavesNoTemporaryFile_data()
    {
        QTest::addColumn<int>("signal");
        QTest::newRow("SIGTERM") << int(SIGTERM);
        QTest::newRow("SIGINT") << int(SIGINT);
        QTest::newRow("SIGHUP") << int(SIGHUP);
    }
    void aSignalLeavesNoTemporaryFile()
    {
        QFETCH(int, signal);
        QTemporaryDir frames;
        QVERIFY(frames.isValid());
        QProcess process;
        process.start(QStringLiteral(VELUNOR_RENDER), {"--size", "4096", "--frames", "30", "--to", "0,0,90", "puz74",
                                                       frames.filePath("bild-%02d.bmp")});
        QVERIFY(process.waitForStarted());
        const auto temporaries = [&] { return QDir(frames.path()).entryList({".v*"}, QDir::Files | QDir::Hidden); };
        QElapsedTimer clock;
        clock.start();
        while (temporaries().isEmpty() && process.state() == QProcess::Running && clock.elapsed() < 60000)
            QThread::usleep(200);
        QVERIFY2(!temporaries().isEmpty(), "no frame was being written");
        ::kill(pid_t(process.processId()), signal);
        QVERIFY(process.waitForFinished(10000));
        QCOMPARE(process.exitStatus(), QProcess::CrashExit); // (ended by the signal, as before)
        QCOMPARE(temporaries(), QStringList());
    }

    // A disk that fills up half-way: the program's message comes first, whatever the libraries
    // say, and neither the new file nor a temporary one is left behind; an old file stays.
    void fullDiskLeavesTheOldFileAsItWas()
    {
        const QString output = temporary("voll.png");
        QFile old(output);
        QVERIFY(old.open(QIODevice::WriteOnly) && old.write("alt") == 3);
        old.close();
        const Run run = render({"puz74", output}, {.fileBytes = 10000});
        QCOMPARE(run.exitCode, 1);
        QCOMPARE(firstLine(run.standardError), QString("Cannot create file %1: File too large.").arg(output));
        QCOMPARE(readTestFile(output), QByteArray("alt"));
        QCOMPARE(QDir(folder.path()).entryList({"voll.png*"}, QDir::Files | QDir::Hidden), QStringList {"voll.png"});
    }

    // As its owner means it: an output the user may not write, or in a folder the user may not
    // write, is refused with the system's reason (the test runs the tool as "nobody" where it
    // runs as root, who may write anything); a link is followed and its target written; a
    // replaced file keeps its permissions, and a hard link is split; the longest name the system
    // allows is written.
    void outputsAreWrittenAsTheirOwnerMeans()
    {
        const QString input = testDataPath("jpeg/testorig.jpg");
        QTemporaryDir shared;
        QVERIFY(shared.isValid());
        ::chmod(QFile::encodeName(shared.path()).constData(), 0777);
        const auto asTheUser = [&](const QStringList &arguments) {
            QProcess process;
            process.setChildProcessModifier([] {
                if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0))
                    ::_exit(99);
            });
            process.start(QStringLiteral(VELUNOR_RENDER), arguments);
            process.waitForFinished(60000);
            return Run {process.exitCode(), QString::fromUtf8(process.readAllStandardError())};
        };
        QVERIFY(writeTestFile(shared, "nur-lesen.png", "alt") == shared.filePath("nur-lesen.png"));
        ::chmod(QFile::encodeName(shared.filePath("nur-lesen.png")).constData(), 0444);
        Run run = asTheUser({input, shared.filePath("nur-lesen.png")});
        QCOMPARE(run.exitCode, 1);
        QCOMPARE(firstLine(run.standardError),
                 QString("Cannot create file %1: Permission denied.").arg(shared.filePath("nur-lesen.png")));
        QCOMPARE(readTestFile(shared.filePath("nur-lesen.png")), QByteArray("alt"));
        QDir(shared.path()).mkdir("zu");
        ::chmod(QFile::encodeName(shared.filePath("zu")).constData(), 0555);
        run = asTheUser({input, shared.filePath("zu/neu.png")});
        QCOMPARE(firstLine(run.standardError),
                 QString("Cannot create file %1: Permission denied.").arg(shared.filePath("zu/neu.png")));

        // a link is followed: the target is written, the link stays a link
        const QString target = writeTestFile(folder, "ziel.png", "alt");
        ::chmod(QFile::encodeName(target).constData(), 0640);
        QFile::link(target, temporary("verweis-ziel.png"));
        QCOMPARE(render({input, temporary("verweis-ziel.png")}).exitCode, 0);
        QVERIFY(QFileInfo(temporary("verweis-ziel.png")).isSymLink());
        QCOMPARE(QImage(target).size(), QSize(480, 480));
        QCOMPARE(QFile::permissions(target), QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadUser
                                                 | QFile::WriteUser);
        // a hard link is split: the other name keeps the old content
        const QString linked = writeTestFile(folder, "hart.png", "alt");
        QVERIFY(::link(QFile::encodeName(linked).constData(), QFile::encodeName(temporary("hart2.png")).constData()) == 0);
        QCOMPARE(render({input, linked}).exitCode, 0);
        QCOMPARE(readTestFile(temporary("hart2.png")), QByteArray("alt"));
        QCOMPARE(QImage(linked).size(), QSize(480, 480));
        // a name of 255 bytes, the longest a name may be
        const QString longest = temporary(QString(251, 'n') + ".png");
        run = render({input, longest});
        QCOMPARE(run.standardError, QString());
        QCOMPARE(QImage(longest).size(), QSize(480, 480));
    }

    // The renderer draws off screen whatever the environment says, and takes no GUI argument:
    // no display, a platform that cannot start, no runtime folder.
    void overlaysNeedNoDisplay()
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("QT_QPA_PLATFORM", "xcb");
        environment.remove("DISPLAY");
        environment.remove("WAYLAND_DISPLAY");
        environment.remove("XDG_RUNTIME_DIR");
        const QString output = temporary("ohne-bildschirm.png");
        Run run = runProcess(QStringLiteral(VELUNOR_RENDER), {"--overlay", "labels", "puz74", output}, {}, environment);
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(run.standardError, QString());
        environment.insert("QT_QPA_PLATFORM", "wayland");
        run = runProcess(QStringLiteral(VELUNOR_RENDER), {"--overlay", "grid", "puz74", output}, {}, environment);
        QCOMPARE(run.exitCode, 0);
        run = runProcess(QStringLiteral(VELUNOR_RENDER), {"-platform", "nonsense", "--overlay", "grid", "puz74", output},
                         {}, environment);
        QCOMPARE(run.exitCode, 2);
        QVERIFY2(firstLine(run.standardError).startsWith("Unknown option"), qPrintable(run.standardError));
        run = runProcess(QStringLiteral(VELUNOR_RENDER), {"--overlay", "grid", "--size", "0", "puz74", output}, {},
                         environment);
        QCOMPARE(run.exitCode, 2);
        QCOMPARE(firstLine(run.standardError), "The size must be a whole number from 1 to 4096: 0");
    }

    // The largest picture allowed, with 16-bit samples, loads within its 32-bit picture and
    // 300 MB: a 10000 x 10000 PNG of 16-bit RGB (600 MB of samples), or of RGBA (800 MB), a TIFF
    // of 16-bit RGB in one Deflate strip (which libtiff would decode whole), and an animated
    // WebP's small first frame on its canvas (which Qt's plugin would hold twice) peak below 700 MB.
    void largestPicturesKeepToTheirMemory_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("channels");
        QTest::newRow("PNG, RGB") << "hundert.png" << 3;
        QTest::newRow("PNG, RGBA") << "hundert.png" << 4;
        QTest::newRow("TIFF, RGB in one strip") << "hundert.tif" << 3;
        QTest::newRow("WebP, an animation's small frame on its canvas") << "hundert.webp" << 4;
    }
    void largestPicturesKeepToTheirMemory()
    {
        QFETCH(QString, name);
        QFETCH(int, channels);
        const auto sample = [](int x, int k) { return k % 2 == 0 ? x * 255 / 10000 : 0x80; }; // (a byte of 16 bits)
        const QString input = folder.filePath(name);
        if (name.endsWith(".webp")) {
            QImage frame(64, 48, QImage::Format_RGB32);
            frame.fill(qRgb(10, 200, 30));
            QByteArray still;
            QBuffer buffer(&still);
            buffer.open(QIODevice::WriteOnly);
            QVERIFY(QImageWriter(&buffer, "webp").write(frame));
            writeTestFile(folder, name, webpAnimation(QSize(10000, 10000), QPoint(500, 300), frame.size(), still));
        } else if (name.endsWith(".tif")) {
            TiffLayout layout;
            layout.bits = 16;
            layout.compression = COMPRESSION_ADOBE_DEFLATE;
            QVERIFY(writeLibtiffFile(input, 10000, 10000, layout,
                                     [&](int x, int, int) { return unsigned(sample(x, 0) << 8 | sample(x, 1)); }));
        } else {
            ZlibPieces pieces;
            QByteArray row(1 + 10000 * 2 * channels, '\0');
            for (int x = 0; x < 10000; ++x)
                for (int k = 0; k < 2 * channels; ++k)
                    row[1 + 2 * channels * x + k] = char(sample(x, k));
            QByteArray stream;
            for (int y = 0; y < 10000; ++y)
                stream += pieces.piece(row, Z_NO_FLUSH);
            stream += pieces.finish();
            writeTestFile(folder, name,
                          pngFile({pngHeader(10000, 10000, 16, channels == 4 ? 6 : 2), pngChunk("IDAT", stream)}));
        }
        const Run run = render({input, temporary("hundert-kugel.png")});
        QCOMPARE(run.standardError, QString());
        QCOMPARE(run.exitCode, 0);
        rusage children;
        ::getrusage(RUSAGE_CHILDREN, &children);
        const qint64 peakMB = children.ru_maxrss / 1024;
        qInfo("the largest velunor-render so far peaked at %lld MB", peakMB);
#if !defined(__SANITIZE_ADDRESS__) // (the sanitizer keeps freed memory aside, and its own shadow)
        QVERIFY2(peakMB < 700, qPrintable(QString("%1 MB").arg(peakMB)));
#endif
        ::unlink(QFile::encodeName(input).constData());
    }

    // Memory that runs out while a picture is read ends like every other failure.
    void memoryRunningOutEndsWithTheMessage()
    {
        // A bitmap header claiming 12000 x 8000 pixels (384 MB at 32 bits), and nothing more.
        const QString input = writeTestFile(folder, "gross.bmp", bitmapClaiming(12000, 8000));
        const QString output = temporary("gross.png");
#if defined(__SANITIZE_ADDRESS__)
        // AddressSanitizer reserves more address space than any limit would leave; its own
        // allocation limit makes the allocation fail instead.
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("ASAN_OPTIONS", "allocator_may_return_null=1:max_allocation_size_mb=200");
        Run run = runProcess(QStringLiteral(VELUNOR_RENDER), {input, output}, {}, environment);
        // (its own warning about the failed allocation comes first, and is not the program's)
        run.standardError.remove(QRegularExpression("^==[0-9]+==WARNING: AddressSanitizer failed to allocate[^\n]*\n"));
#else
        const Run run = render({input, output}, {.memoryBytes = rlim_t(300) << 20});
#endif
        QCOMPARE(run.exitCode, 1);
        QCOMPARE(firstLine(run.standardError), "Not enough memory for a picture of 12000 x 8000 pixels.");
        QVERIFY(!QFile::exists(output));
    }

    // A name whose bytes are not UTF-8 names the same file when read and written, and shows in
    // messages with its bytes as they were.
    void fileNamesThatAreNotUtf8KeepTheirBytes()
    {
        const QByteArray folderBytes = QFile::encodeName(folder.path());
        const QByteArray input = folderBytes + "/bild-\xFF.bmp", output = folderBytes + "/kugel-\xFE.png";
        QVERIFY(QFile::copy(testDataPath("bmpsuite/g/rgb24.bmp"), folder.filePath("ascii.bmp")));
        QVERIFY(::rename(qPrintable(folder.filePath("ascii.bmp")), input.constData()) == 0);
        // Through the shell, which hands the bytes on as they are.
        const QString script = "exec \"$0\" \"$(printf '%s/bild-\\377.bmp' \"$1\")\" \"$(printf \"%s/$2\" \"$1\")\"";
        const auto renderWithRawNames = [&](const QString &outputName) {
            QProcess process;
            process.start("/bin/sh", {"-c", script, VELUNOR_RENDER, folder.path(), outputName});
            process.waitForFinished(60000);
            return std::pair(process.exitCode(), process.readAllStandardError());
        };
        const auto [status, errors] = renderWithRawNames("kugel-\\376.png");
        QCOMPARE(errors, QByteArray());
        QCOMPARE(status, 0);
        struct stat written;
        QVERIFY(::stat(output.constData(), &written) == 0 && written.st_size > 0);

        ::unlink(input.constData());
        ::unlink(output.constData()); // Qt's own removal of the folder would not find them
        const auto [missingStatus, message] = renderWithRawNames("x.png");
        QCOMPARE(missingStatus, 1);
        QCOMPARE(message.left(message.indexOf('\n')), "Cannot open file " + input + ".");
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
        QTest::newRow("filter 4") << QStringList {"--filter", "4", input, temporary("u.png")};
        QTest::newRow("frames without --to") << QStringList {"--frames", "3", input, temporary("u-%d.png")};
        QTest::newRow("--play without a map") << QStringList {"--frames", "3", "--play", input, temporary("u-%d.png")};
        QTest::newRow("--play and --to") << QStringList {"--frames", "3", "--play", "--to", "0,0,9", "--map", "1,1,0,1", input, temporary("u-%d.png")};
        QTest::newRow("--flow without --frames") << QStringList {"--flow", "--map", "1,1,0,1", input, temporary("u.png")};
        QTest::newRow("--map and --rotate") << QStringList {"--map", "1,1,0,1", "--rotate", "0,0,9", input, temporary("u.png")};
        QTest::newRow("one frame") << QStringList {"--frames", "1", "--to", "0,0,0", input, temporary("u-%d.png")};
        QTest::newRow("frames beyond a minute at 60 a second")
            << QStringList {"--frames", "3601", "--to", "0,0,0", input, temporary("u-%d.png")};
        QTest::newRow("a pattern without a number")
            << QStringList {"--frames", "3", "--to", "90,0,0", input, temporary("u.png")};
        QTest::newRow("a pattern with two numbers")
            << QStringList {"--frames", "3", "--to", "90,0,0", input, temporary("u-%d-%d.png")};
        QTest::newRow("a pattern with a string") << QStringList {"--frames", "3", "--to", "90,0,0", input,
                                                                 temporary("u-%s.png")};
        QTest::newRow("--to without --frames") << QStringList {"--to", "90,0,0", input, temporary("u.png")};
        QTest::newRow("unknown option") << QStringList {"--spin", "2", input, temporary("u.png")};
        QTest::newRow("two angles") << QStringList {"--rotate", "10,20", input, temporary("u.png")};
        QTest::newRow("an angle that is no number") << QStringList {"--rotate", "10,x,0", input, temporary("u.png")};
        QTest::newRow("zoom 0") << QStringList {"--zoom", "0", input, temporary("u.png")};
        QTest::newRow("size beyond 4096") << QStringList {"--size", "5000", input, temporary("u.png")};
        QTest::newRow("a view of the cube") << QStringList {"--view", "cube", input, temporary("u.png")};
        QTest::newRow("the map and a picture") << QStringList {"--print-map", input, temporary("u.png")};
        QTest::newRow("an unknown overlay") << QStringList {"--overlay", "grid,stars", input, temporary("u.png")};
        QTest::newRow("output neither PNG nor BMP") << QStringList {input, temporary("u.jpg")};
        QTest::newRow("a scene and a picture") << QStringList {"--scene", temporary("s.velunor"), input, temporary("u.png")};
        QTest::newRow("a scene and a motion") << QStringList {"--scene", temporary("s.velunor"), "--rotate", "0,0,9",
                                                              temporary("u.png")};
        QTest::newRow("a scene and an overlay") << QStringList {"--scene", temporary("s.velunor"), "--overlay", "grid",
                                                                temporary("u.png")};
        QTest::newRow("scene number 0") << QStringList {"--scene", temporary("s.velunor"), "--scene-number", "0", temporary("u.png")};
        QTest::newRow("a scene written and a view") << QStringList {input, "--write-scene", temporary("s.velunor"), temporary("u.png")};
        QTest::newRow("a scene written without a picture") << QStringList {"--write-scene", temporary("s.velunor")};
        QTest::newRow("--embed without --write-scene") << QStringList {"--embed", input, temporary("u.png")};
        QTest::newRow("a video without frames") << QStringList {"--video", temporary("u.webm"), input};
        QTest::newRow("a repetition of no kind") << QStringList {"--function", "z", "--repeat", "spiral", input, temporary("u.png")};
        QTest::newRow("a repetition without a function") << QStringList {"--repeat", "tile", input, temporary("u.png")};
        QTest::newRow("a curve of no kind") << QStringList {"--curve", "spiral 0 1", input, temporary("u.png")};
        QTest::newRow("a circle of three numbers") << QStringList {"--curve", "circle 0 1 2", input, temporary("u.png")};
        QTest::newRow("a grid of N not whole") << QStringList {"--curve", "grid 0 1 0 1 2.5", input, temporary("u.png")};
        QTest::newRow("windings without a function") << QStringList {"--curve", "circle 0 1", "--print-winding"};
        QTest::newRow("a scene and a curve") << QStringList {"--scene", temporary("s.velunor"), "--curve", "circle 0 1",
                                                             temporary("u.png")};
        QTest::newRow("a video of no known kind") << QStringList {"--frames", "3", "--to", "0,0,9", "--video", temporary("u.avi"), input};
        QTest::newRow("an H.264 video of an odd size")
            << QStringList {"--frames", "3", "--to", "0,0,9", "--size", "481", "--video", temporary("u.mp4"), input};
        QTest::newRow("a video and a pattern")
            << QStringList {"--frames", "3", "--to", "0,0,9", "--video", temporary("u.mp4"), input, temporary("u-%d.png")};
        QTest::newRow("61 frames a second") << QStringList {"--frames", "3", "--to", "0,0,9", "--fps", "61", "--video",
                                                            temporary("u.gif"), input};
    }
    void usageErrors()
    {
        QFETCH(QStringList, arguments);
        const Run run = render(arguments);
        QCOMPARE(run.exitCode, 2);
        QVERIFY2(run.standardError.contains("Usage: velunor-render"), qPrintable(run.standardError));
        QVERIFY(!QFile::exists(temporary("u.png")));
    }

    // The frames as one video: as many as asked for, each near its still (the frames written as
    // pictures), in order.
    void writesFramesAsVideo_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<double>("largestError");
        // (a photo's detail and thin lines at 160 pixels, colours shared by 2 x 2 pixels, or a
        // GIF's 256 colours for all frames)
        QTest::newRow("WebM") << "turn.webm" << 5.0;
        QTest::newRow("MP4") << "turn.mp4" << 5.0;
        QTest::newRow("GIF") << "turn.gif" << 12.0;
    }

    void writesFramesAsVideo()
    {
        QFETCH(QString, name);
        QFETCH(double, largestError);
        const QStringList frames {"--frames", "6", "--to", "0,0,90", "--size", "160", "--overlay", "grid", "puz74"};
        QCOMPARE(render(frames + QStringList {"--video", temporary(name), "--fps", "12"}).exitCode, 0);
        QCOMPARE(render(frames + QStringList {temporary("still-%d.png")}).exitCode, 0);
        const QList<QImage> decoded = decodedVideo(temporary(name));
        QCOMPARE(decoded.size(), 6);
        const auto still = [&](int k) { return QImage(temporary(QString("still-%1.png").arg(k + 1))); };
        for (int k = 0; k < 6; ++k) {
            const double error = meanError(decoded[k], still(k));
            QVERIFY2(error < largestError, qPrintable(QString("frame %1: %2").arg(k + 1).arg(error)));
            QVERIFY(error < meanError(decoded[k], still(k == 0 ? 1 : k - 1))); // (in order)
        }
    }

    // Animations that loop end a step before their start: four frames of a whole turn about the
    // poles are the picture turned by 0°, 90°, 180° and 270°; six of the flow of w = e^(iπ/3) z
    // over its period (tau from 0 to 6) are its powers M^0 ... M^5.
    void loopingAnimationsEndAStepBeforeTheirStart()
    {
        QCOMPARE(render({"--frames", "4", "--spin", "0,0,1", "--size", "120", "puz74", temporary("spin-%d.png")}).exitCode, 0);
        for (int k = 0; k < 4; ++k) {
            const QString angle = QString::number(90 * k);
            QCOMPARE(render({"--rotate", "0,0," + angle, "--size", "120", "puz74", temporary("turned.png")}).exitCode, 0);
            QVERIFY2(sameWithin(QImage(temporary(QString("spin-%1.png").arg(k + 1))), QImage(temporary("turned.png")), 1),
                     qPrintable(angle));
        }
        QCOMPARE(render({"--frames", "6", "--flow", "--flow-time", "period", "--map", "e^(i*pi/3),0,0,1", "--size", "120",
                         "puz74", temporary("flow-%d.png")})
                     .exitCode,
                 0);
        QCOMPARE(render({"--map", "e^(2i*pi/3),0,0,1", "--overlay", "flow", "--size", "120", "puz74", temporary("power.png")})
                     .exitCode,
                 0);
        QVERIFY(sameWithin(QImage(temporary("flow-3.png")), QImage(temporary("power.png")), 1)); // M^2
        // a map whose flow never comes back has no period
        const Run refused = render({"--frames", "6", "--flow", "--flow-time", "period", "--map", "2,0,0,1", "puz74",
                                    temporary("flow-%d.png")});
        QCOMPARE(refused.exitCode, 1);
        QVERIFY(refused.standardError.contains("only an elliptic map"));
    }

    // A scene written from the options is drawn as the options draw, with its picture a sample,
    // a file found beside the scene when it has moved, or carried in the scene.
    void scenesWrittenAndDrawn()
    {
        const QString picture = temporary("kreis.jpg");
        QFile::remove(picture);
        QVERIFY(QFile::copy(testDataPath("jpeg/testimgari.jpg"), picture));
        const QStringList state {"--map-formula", "(z-i)/(z+i)", "--overlay", "grid,labels,fixed", "--function", "z^2+t",
                                 "--t", "0.5", "--keep-aspect"};
        for (const QString &input : {QString("puz74"), picture}) {
            QCOMPARE(render(state + QStringList {input, "--write-scene", temporary("s.velunor")}).exitCode, 0);
            for (const char *view : {"sphere", "plane"}) {
                QCOMPARE(render(state + QStringList {"--view", view, input, temporary("direct.png")}).exitCode, 0);
                const Run run = render({"--scene", temporary("s.velunor"), "--view", view, temporary("scene.png")});
                QCOMPARE(run.exitCode, 0);
                QCOMPARE(QImage(temporary("scene.png")), QImage(temporary("direct.png")));
            }
        }
        // carried: the picture file may go
        QCOMPARE(render(state + QStringList {picture, "--embed", "--write-scene", temporary("e.velunor")}).exitCode, 0);
        QVERIFY(QFile::remove(picture));
        QCOMPARE(render({"--scene", temporary("e.velunor"), temporary("scene.png")}).exitCode, 0);
        QCOMPARE(render(state + QStringList {testDataPath("jpeg/testimgari.jpg"), temporary("direct.png")}).exitCode, 0);
        QCOMPARE(QImage(temporary("scene.png")), QImage(temporary("direct.png")));
        // named, and gone: "Foto", and a note
        const Run gone = render({"--scene", temporary("s.velunor"), temporary("scene.png")});
        QCOMPARE(gone.exitCode, 0);
        QVERIFY2(gone.standardError.contains("kreis.jpg is not there as the scene knew it; the sample Foto is shown"),
                 qPrintable(gone.standardError));
        // a bad scene: its fault, and no output
        QFile::remove(temporary("scene.png"));
        QFile bad(temporary("bad.velunor"));
        QVERIFY(bad.open(QIODevice::WriteOnly));
        bad.write(R"({"format": "velunor-scene", "version": 1, "scenes": [{"picture": {"sample": "puz74"}, "pins": 3}]})");
        bad.close();
        const Run refused = render({"--scene", temporary("bad.velunor"), temporary("scene.png")});
        QCOMPARE(refused.exitCode, 1);
        QCOMPARE(firstLine(refused.standardError), "Cannot read the scene file: scene 1: pins: not a list.");
        QVERIFY(!QFile::exists(temporary("scene.png")));
    }

    // A picture carried in a scene passes the loaders' guards as a file does: a PNG that says it
    // is 100000 pixels square is refused before anything is made of it, and nothing written.
    void aPictureInASceneMeetsTheLoadersGuards()
    {
        const QByteArray huge = pngFile({pngHeader(100000, 100000, 8, 2), pngChunk("IDAT", zlibCompressed("x"))});
        const QJsonObject picture {{"file", "riesig.png"}, {"sha256", QString::fromLatin1(sha256Of(huge))},
                                   {"embedded", QString::fromLatin1(huge.toBase64())}};
        const QJsonObject scene {{"format", "velunor-scene"}, {"version", 1},
                                 {"scenes", QJsonArray {QJsonObject {{"picture", picture}}}}};
        writeTestFile(folder, "riesig.velunor", QJsonDocument(scene).toJson());
        QFile::remove(temporary("riesig.png"));
        const Run run = render({"--scene", temporary("riesig.velunor"), temporary("riesig-view.png")});
        QCOMPARE(run.exitCode, 1);
        const Run direct = render({writeTestFile(folder, "riesig.png", huge), temporary("riesig-direct.png")});
        QCOMPARE(firstLine(run.standardError), firstLine(direct.standardError)); // (the same refusal)
        QVERIFY2(firstLine(run.standardError).startsWith("Picture too large: 100000 x 100000 pixels"), qPrintable(run.standardError));
        QVERIFY(!QFile::exists(temporary("riesig-view.png")));
    }

    // With --frames, a scene moves to the next scene of its lesson: the first frame is the
    // scene, the last its motion at the next one's (the rest of it the first's).
    void framesFromASceneToTheNext()
    {
        QCOMPARE(render({"--rotate", "0,0,30", "--overlay", "grid", "puz74", "--write-scene", temporary("one.velunor")}).exitCode, 0);
        QCOMPARE(render({"--rotate", "40,0,0", "puz74", "--write-scene", temporary("two.velunor")}).exitCode, 0);
        QJsonObject lesson = QJsonDocument::fromJson(readTestFile(temporary("one.velunor"))).object();
        QJsonArray scenes = lesson.value("scenes").toArray();
        scenes << QJsonDocument::fromJson(readTestFile(temporary("two.velunor"))).object().value("scenes").toArray()[0];
        lesson.insert("scenes", scenes);
        writeTestFile(folder, "lesson.velunor", QJsonDocument(lesson).toJson());
        QCOMPARE(render({"--scene", temporary("lesson.velunor"), "--frames", "3", "--size", "120", temporary("move-%d.png")}).exitCode,
                 0);
        QCOMPARE(render({"--rotate", "0,0,30", "--overlay", "grid", "--size", "120", "puz74", temporary("first.png")}).exitCode, 0);
        QCOMPARE(render({"--rotate", "40,0,0", "--overlay", "grid", "--size", "120", "puz74", temporary("last.png")}).exitCode, 0);
        QCOMPARE(QImage(temporary("move-1.png")), QImage(temporary("first.png")));
        QVERIFY(sameWithin(QImage(temporary("move-3.png")), QImage(temporary("last.png")), 1));
        // the last scene has no next one
        const Run last = render({"--scene", temporary("lesson.velunor"), "--scene-number", "2", "--frames", "3",
                                 temporary("move-%d.png")});
        QCOMPARE(last.exitCode, 1);
        QVERIFY(last.standardError.startsWith("Scene 2 is the last of the scene file"));
    }

    void helpDescribesTheTool()
    {
        QProcess process;
        process.start(QStringLiteral(VELUNOR_RENDER), {"--help"});
        QVERIFY(process.waitForFinished(60000));
        QCOMPARE(process.exitCode(), 0);
        const QString help = QString::fromUtf8(process.readAllStandardOutput());
        for (const char *part : {"--horizontal", "--vertical", "--filter", "--rotate", "--zoom", "--size", "--view",
                                 "--print-map", "--map", "--points", "--print-motion", "--play", "--flow", "INPUT",
                                 "OUTPUT", "Exit status"})
            QVERIFY2(help.contains(part), part);
    }
};

QTEST_MAIN(TestRender) // (the overlays' labels need fonts)
#include "tst_render.moc"
