// SPDX-License-Identifier: GPL-3.0-or-later
// A lesson kept in a file: every part of a view's state read back to the last bit, the same
// bytes when saved again, fields of a later program kept, and bad files refused with what is
// wrong.
#include "raster/failure.h"
#include "sphere/scenefile.h"
#include "testsupport.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <bit>
#include <cmath>
#include <limits>

namespace {

// The same double, bit for bit (0.1 + 0.2 is not 0.3, and must not come back as it).
bool same(double a, double b)
{
    // Comparing bits is stricter than ==, which takes 0.0 and -0.0 as equal, and QCOMPARE on
    // doubles allows a small relative difference.
    return std::bit_cast<quint64>(a) == std::bit_cast<quint64>(b);
}

bool same(PlanePoint a, PlanePoint b)
{
    return same(a.real(), b.real()) && same(a.imag(), b.imag());
}

// A state with every field away from its default, its numbers those a decimal writer rounds.
Scene awkwardScene()
{
    // Most tests start from this scene, and some rows of bad files search its written text for
    // exact numbers. Changing a value here can therefore break a test that does not mention it. A
    // field added to ViewState should get a value other than its default here, or a writer that
    // forgets it goes unnoticed.
    Scene scene;
    scene.title = QStringLiteral("Möbius: z ↦ 1/z");
    scene.note = QStringLiteral("Zeile 1\nZeile 2 \"zitiert\"");
    scene.picture = {.sample = QStringLiteral("puz74")};
    ViewState &state = scene.state;
    // The lowest shift the reader accepts, so the limit itself is shown to be allowed.
    state.motion.h = -150;
    state.motion.v = 37;
    // 0.1 + 0.2 is 0.30000000000000004, which takes 17 significant digits to write; -1/3 has no
    // finite decimal or binary form.
    state.motion.ownSlide = {0.1 + 0.2, -1.0 / 3};
    state.motion.rotation = Rotation::aboutAxis({1, 2, 3}, 100.0 / 7);
    // The next double after 1, written as 1.0000000000000002. The row "a number beyond a double"
    // replaces exactly that text, so the two must change together.
    state.motion.zoom = std::nextafter(1.0, 2.0);
    state.sphereHasMoved = true;
    state.keepAspect = true;
    state.overlays = Overlay::Grid | Overlay::Labels;
    state.look.highContrast = true;
    // A very small number, the smallest subnormal with a minus sign, two irrational values, and a
    // negative zero, which the reading test treats apart.
    state.pins = {{1e-300, -5e-324}, {std::sqrt(2.0), std::numbers::pi}, {-0.0, 0}};
    // The kinds use different sets of fields: the circle has a size and its flag set, the polar
    // grid a size and a count, while the other two rest on their points alone.
    state.curves = {{DrawnCurve::Kind::Circle, {{1.0 / 3, 0.1}}, std::sqrt(0.5), 0, true},
                    {DrawnCurve::Kind::Freehand, {{0, 0}, {0.1, 0.2}, {-0.3, 1e-9}, {0, 0}}},
                    {DrawnCurve::Kind::HalfPlane, {{-1, 0}, {1, 0}}},
                    {DrawnCurve::Kind::PolarGrid, {{0.5, -0.5}}, 0.75, 3}};
    state.fixedPointsShown = true;
    // The coefficients must make a real map, with a*d - b*c not 0, since the reader refuses a flow
    // where that is 0.
    state.flowing = Mobius {{std::exp(0.3), 0.7}, {1.0 / 9, 0}, {0, -2.0 / 3}, {0.5, 1e-17}};
    // Exactly 11 texts, the count the reader insists on. They are kept as typed, so the infinity
    // sign, the typographic minus and "inf" must come back as the same characters.
    state.typedMap = ViewState::TypedMap {ViewState::TypedMap::Way::ThreePoints,
                                          {"1", "0", "0", "1", "0", "1", "∞", "−i", "e^(iπ/3)", "inf", "(2z+1)/(z+1)"}};
    // The formula is held both as text and compiled, and the two strings must agree, since the
    // reading test compares the text and the values. std::get throws if the text does not compile,
    // so a mistake here shows up at once.
    state.function = ViewState::TypedFunction {QStringLiteral("z^3 − t/z"), std::get<Formula>(Formula::compiled(u"z^3 − t/z")),
                                               FunctionMode::PhaseWithContours, PhasePalette::ColourBlindSafe, 1.0 / 3,
                                               PictureRepeat::Mirrored};
    state.rightPane = Place::PlaneView;
    return scene;
}

// Wraps one scene in a lesson that is otherwise at its defaults, since files are written and read
// as whole lessons.
Lesson lessonOf(const Scene &scene)
{
    Lesson lesson;
    lesson.scenes << scene;
    return lesson;
}

// The file of a scene with one field set to value (a path "motion/lift" reaches into an object).
QByteArray withField(const QString &path, const QJsonValue &value)
{
    // Starting from a file that is known to read leaves the replaced field as the only possible
    // cause of a refusal.
    QJsonObject file = QJsonDocument::fromJson(writtenLesson(lessonOf(awkwardScene()))).object();
    QJsonArray scenes = file.value("scenes").toArray();
    QJsonObject scene = scenes[0].toObject();
    // Only the first two parts of the path are used, so a field can be reached at most one object
    // deep.
    const QStringList parts = path.split(u'/');
    if (parts.size() == 1) {
        scene.insert(parts[0], value);
    } else {
        // A missing parent gives an empty object here, so the path then creates it with this one
        // field.
        QJsonObject inner = scene.value(parts[0]).toObject();
        inner.insert(parts[1], value);
        scene.insert(parts[0], inner);
    }
    // Qt's JSON values are copies, not references into the file. The change has to be put back
    // level by level, inner object, scene, list, file, or it is lost.
    scenes[0] = scene;
    file.insert("scenes", scenes);
    return QJsonDocument(file).toJson();
}

// Runs the reader for its failure text alone. Only Failure is caught, so an exception of another
// type escapes and fails the test instead of passing for a refusal.
QString refusal(const QByteArray &content)
{
    try {
        readLesson(content);
    } catch (const Failure &failure) {
        return failure.message();
    }
    // An empty text means the file was accepted. Callers look for a non-empty phrase, so an
    // accepted file fails their check.
    return {};
}

} // namespace

class SceneFileTest : public QObject
{
    Q_OBJECT

private slots:
    void everyPartReadsBackToTheLastBit()
    {
        const Scene written = awkwardScene();
        // Kept to the end of the test, where the lesson just read is written again and must give
        // these same bytes.
        const QByteArray bytes = writtenLesson(lessonOf(written));
        const Lesson lesson = readLesson(bytes);
        QCOMPARE(lesson.scenes.size(), 1);
        const Scene &read = lesson.scenes[0];
        QCOMPARE(read.title, written.title);
        QCOMPARE(read.note, written.note);
        QCOMPARE(read.picture, written.picture);
        const ViewState &a = written.state, &b = read.state;
        QCOMPARE(b.motion.h, a.motion.h);
        QCOMPARE(b.motion.v, a.motion.v);
        // Where the last bit matters the test uses same() in place of QCOMPARE, whose tolerance
        // for doubles would let a rounded value pass.
        QVERIFY(same(b.motion.ownSlide, a.motion.ownSlide));
        const Rotation &r = a.motion.rotation, &s = b.motion.rotation;
        // All four parts are compared bit by bit, so the reader must not disturb a quaternion that
        // is already of unit length by scaling it again.
        QVERIFY(same(r.w(), s.w()) && same(r.x(), s.x()) && same(r.y(), s.y()) && same(r.z(), s.z()));
        QVERIFY(same(b.motion.zoom, a.motion.zoom));
        QCOMPARE(b.sphereHasMoved, true);
        QCOMPARE(b.keepAspect, true);
        QCOMPARE(b.overlays, a.overlays);
        QCOMPARE(b.look, a.look);
        QCOMPARE(b.pins.size(), 3);
        // Stops before the third pin, whose negative zero does not survive the file and is checked
        // on its own below.
        for (int k = 0; k < 2; ++k)
            QVERIFY(same(b.pins[k], a.pins[k]));
        QVERIFY(same(b.pins[2], 0)); // (-0 is written as 0: JSON's "-0" reads back as the whole 0)
        QCOMPARE(b.curves, a.curves);
        QCOMPARE(b.fixedPointsShown, true);
        // A failed QVERIFY leaves the test function, so the lines below do not reach into an empty
        // optional.
        QVERIFY(b.flowing);
        QVERIFY(same(b.flowing->a, a.flowing->a) && same(b.flowing->b, a.flowing->b) && same(b.flowing->c, a.flowing->c)
                && same(b.flowing->d, a.flowing->d));
        QCOMPARE(b.typedMap, a.typedMap);
        QVERIFY(b.function);
        QCOMPARE(b.function->text, a.function->text);
        QCOMPARE(b.function->mode, a.function->mode);
        QCOMPARE(b.function->palette, a.function->palette);
        QCOMPARE(b.function->repeat, PictureRepeat::Mirrored);
        QVERIFY(same(b.function->t, a.function->t));
        // The formula is compared by what it computes, at z = 0.5 + 2i and t = 0.25. The point is
        // away from 0, where t/z has no value, and t differs from the stored 1/3, so the formula
        // must really use the t it is given.
        QCOMPARE(b.function->formula(PlanePoint(0.5, 2), 0.25), a.function->formula(PlanePoint(0.5, 2), 0.25));
        QCOMPARE(b.rightPane, Place::PlaneView);
        // and saved again, the same bytes
        QCOMPARE(writtenLesson(lesson), bytes);
    }

    void aStateAtItsDefaultsReadsBackSo()
    {
        Scene plain;
        // Sixty-four hexadecimal digits have the form of a SHA-256 and are enough here: no bytes
        // are embedded, so the reader has nothing to hold them against.
        plain.picture = {.file = QStringLiteral("bilder/kreis.png"), .sha256 = QByteArray(64, 'a')};
        const Lesson lesson = readLesson(writtenLesson(lessonOf(plain)));
        const ViewState &read = lesson.scenes[0].state;
        QCOMPARE(lesson.scenes[0].picture, plain.picture);
        QVERIFY(read.motion.isUnmoved() && read.motion.h == 0 && !read.sphereHasMoved);
        // Optional parts have to come back as absent, not as present with default contents,
        // because a view tells the two apart.
        QVERIFY(!read.flowing && !read.function && !read.typedMap && read.pins.isEmpty() && !read.overlays);
        QCOMPARE(read.rightPane, Place::PicturePane);
    }

    void embeddedBytesComeBackAndAreChecked()
    {
        Scene scene = awkwardScene();
        // The length is given because the data contains a zero byte; built from the bare literal,
        // the array would end after 3 bytes.
        const QByteArray bytes("\xff\xd8\xff\x00 any bytes \x01\x02", 18);
        // The checksum has to be that of the embedded bytes, since the reader recomputes it.
        scene.picture = {.file = QStringLiteral("foto.jpg"), .sha256 = sha256Of(bytes), .embedded = bytes};
        QCOMPARE(readLesson(writtenLesson(lessonOf(scene))).scenes[0].picture, scene.picture);
        // a byte changed in the file: refused, not shown as another picture
        scene.picture.sha256 = sha256Of("other");
        // Writing does not compare checksum and bytes, so the mismatched pair reaches the file and
        // it is the reader that turns it down.
        QVERIFY(refusal(writtenLesson(lessonOf(scene))).contains("do not match their SHA-256"));
    }

    void severalScenesInOrder()
    {
        Lesson lesson;
        // The scenes differ in their titles alone, so the titles show whether the order was kept.
        for (const char *title : {"Eins", "Zwei", "Drei"}) {
            Scene scene = awkwardScene();
            scene.title = title;
            lesson.scenes << scene;
        }
        const Lesson read = readLesson(writtenLesson(lesson));
        QCOMPARE(read.scenes.size(), 3);
        QCOMPARE(read.scenes[1].title, "Zwei");
        QCOMPARE(read.scenes[2].title, "Drei");
    }

    // A turn's quaternion of any length but zero is the turn it names, however far from 1 its
    // parts are, and is written back as a unit quaternion.
    void aTurnOfAnyLengthIsItsTurn()
    {
        // The square of 1e308 overflows to infinity and that of 1e-300 underflows to 0, so a
        // length taken from plain squares would fail for both. 3.0 is the ordinary case of a
        // quaternion that is merely not of unit length.
        for (const double scale : {1e308, 1e-300, 3.0}) {
            // The parts are listed with w first. With w = 0 and only z set, this is a half turn
            // about the z axis whatever the scale.
            const QByteArray file = withField("motion/turn", QJsonArray {0.0, 0.0, 0.0, -scale});
            const Rotation read = readLesson(file).scenes[0].state.motion.rotation;
            QCOMPARE(read.angle(), 180.0); // (about the poles' axis)
            // A half turn about z and one about -z are the same turn, so the sign of the axis is
            // left open.
            QCOMPARE(std::abs(read.axis().z), 1.0);
            const QByteArray written = writtenLesson(readLesson(file));
            // The first writing may change the numbers, as it brings the quaternion to unit
            // length. From then on the text must stay the same, or a lesson would drift with
            // repeated saving.
            QCOMPARE(writtenLesson(readLesson(written)), written);
        }
    }

    void fieldsOfALaterProgramAreKept()
    {
        QJsonObject file = QJsonDocument::fromJson(writtenLesson(lessonOf(awkwardScene()))).object();
        // A higher minor version is still read, and must be written back as 3 and not lowered to
        // this program's own. A higher major version is refused, as a row further down shows.
        file.insert("minor-version", 3);
        file.insert("author", "Frau Weber");
        QJsonArray scenes = file.value("scenes").toArray();
        QJsonObject scene = scenes[0].toObject();
        // Unknown fields are placed at four levels, the file, the scene, the motion and the
        // function, because an object that drops its extras would lose them only at its own level.
        scene.insert("sketches", QJsonArray {QJsonObject {{"circle", QJsonArray {0, 1}}}});
        QJsonObject motion = scene.value("motion").toObject();
        motion.insert("speed", 2.5);
        scene.insert("motion", motion);
        QJsonObject function = scene.value("function").toObject();
        function.insert("domain-colouring", "new");
        scene.insert("function", function);
        scenes[0] = scene;
        file.insert("scenes", scenes);

        Lesson lesson = readLesson(QJsonDocument(file).toJson());
        QCOMPARE(lesson.minorVersion, 3);
        // Changing a known field shows that the saved file merges new state with the kept fields.
        // Handing back the old text would preserve the unknown fields too, but h would not become
        // 5.
        lesson.scenes[0].state.motion.h = 5; // a change of this program's
        const QJsonObject saved = QJsonDocument::fromJson(writtenLesson(lesson)).object();
        QCOMPARE(saved.value("author").toString(), "Frau Weber");
        QCOMPARE(saved.value("minor-version").toInt(), 3);
        const QJsonObject savedScene = saved.value("scenes").toArray()[0].toObject();
        QCOMPARE(savedScene.value("sketches"), scene.value("sketches"));
        QCOMPARE(savedScene.value("motion").toObject().value("speed").toDouble(), 2.5);
        // The shift is a list with h first, so entry 0 carries the change made above.
        QCOMPARE(savedScene.value("motion").toObject().value("shift").toArray()[0].toInt(), 5);
        QCOMPARE(savedScene.value("function").toObject().value("domain-colouring").toString(), "new");

        // a field this program writes no more of goes when its state is gone
        lesson.scenes[0].state.function.reset();
        const QJsonObject without = QJsonDocument::fromJson(writtenLesson(lesson)).object();
        // The unknown "domain-colouring" inside the function must go with it; kept alone, it would
        // leave a function object without a text.
        QVERIFY(!without.value("scenes").toArray()[0].toObject().contains("function"));
    }

    // A row pairs a file with a phrase its refusal must contain. Most rows alter one thing in a
    // good file, so the check named in the phrase is the one that is reached.
    void badFilesAreRefusedWithWhatIsWrong_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("said");
        const QByteArray good = writtenLesson(lessonOf(awkwardScene()));
        // Cut in the middle, the text has unclosed braces and fails in the JSON parser, before any
        // field is looked at.
        QTest::newRow("not JSON") << good.left(good.size() / 2) << "not JSON";
        QTest::newRow("a list") << QByteArray("[1, 2]") << "not a Velunor scene";
        // replace() works in place, so the rows that use it edit a fresh copy and leave good
        // intact for the rest.
        QTest::newRow("another format") << QByteArray(good).replace("velunor-scene", "velunor-scena") << "not a Velunor scene";
        // The search text needs the writer's exact spacing, or nothing is replaced and the file is
        // accepted. Its opening quote keeps it from matching inside "minor-version".
        QTest::newRow("a later major version")
            << QByteArray(good).replace("\"version\": 1", "\"version\": 2") << "version 2, written by a later Velunor";
        QTest::newRow("a version not whole")
            << QByteArray(good).replace("\"version\": 1", "\"version\": 1.5") << "version: not a whole number";
        QTest::newRow("no scenes") << QByteArray(R"({"format": "velunor-scene", "version": 1, "scenes": []})")
                                   << "scenes: not a list of 1 to 1000";
        QTest::newRow("a scene not an object")
            << QByteArray(R"({"format": "velunor-scene", "version": 1, "scenes": [3]})") << "scene 1 is not an object";
        // A default QJsonValue is null, so the field stays in the file with an unusable value and
        // is not removed.
        QTest::newRow("no picture") << withField("picture", QJsonValue()) << "scene 1: picture: not an object";
        QTest::newRow("a sample of another name") << withField("picture", QJsonObject {{"sample", "../../etc/passwd"}})
                                                 << "not the name of a sample";
        QTest::newRow("a file without its checksum")
            << withField("picture", QJsonObject {{"file", "a.jpg"}}) << "picture: sha256: not a text";
        // The checksum is well formed, so that the reader gets past it to the embedded text.
        QTest::newRow("embedded, not Base64")
            << withField("picture", QJsonObject {{"file", "a.jpg"}, {"sha256", QString(64, u'0')}, {"embedded", "@@@"}})
            << "embedded: not Base64";
        // One beyond the limit of 150, while the scene's own -150 is accepted.
        QTest::newRow("a shift beyond the fields") << withField("motion/shift", QJsonArray {151, 0})
                                                   << "shift: h: not a whole number from -150 to 150";
        QTest::newRow("a lift of 0") << withField("motion/lift", 0) << "motion: lift: not above 0";
        // A double ends near 1.8e308, so the JSON parser itself refuses 1e400 and the phrase is
        // the parser's wording. The text replaced is the zoom from awkwardScene.
        QTest::newRow("a number beyond a double")
            << QByteArray(good).replace("\"lift\": 1.0000000000000002", "\"lift\": 1e400") << "illegal number";
        // Any other length can be scaled to a unit quaternion, but zero has no direction and names
        // no turn.
        QTest::newRow("a turn of no quaternion") << withField("motion/turn", QJsonArray {0, 0, 0, 0}) << "all zero";
        QTest::newRow("a turn of three") << withField("motion/turn", QJsonArray {1, 0, 0}) << "turn: not a list of 4";
        QTest::newRow("six pins") << withField("pins", QJsonArray {QJsonArray {0, 0}, QJsonArray {0, 0}, QJsonArray {0, 0},
                                                                   QJsonArray {0, 0}, QJsonArray {0, 0}, QJsonArray {0, 0}})
                                  << "pins: not a list of 0 to 5";
        QTest::newRow("a pin of text") << withField("pins", QJsonArray {QJsonArray {"1", 0}}) << "pins: not a finite number";
        // Curves are counted from 1 in messages, as scenes are, so the first and only curve is
        // curves[1].
        QTest::newRow("a curve of an unknown kind")
            << withField("curves", QJsonArray {QJsonObject {{"kind", "spiral"}, {"points", QJsonArray {QJsonArray {0, 0}}}}})
            << "curves[1]: kind: not one of segment";
        QTest::newRow("a circle of radius 0")
            << withField("curves", QJsonArray {QJsonObject {{"kind", "circle"}, {"points", QJsonArray {QJsonArray {0, 0}}},
                                                            {"radius", 0}}})
            << "curves[1]: not a curve that can be drawn";
        QTest::newRow("a polygon of two corners")
            << withField("curves", QJsonArray {QJsonObject {{"kind", "polygon"},
                                                            {"points", QJsonArray {QJsonArray {0, 0}, QJsonArray {1, 0}}}}})
            << "curves[1]: not a curve that can be drawn";
        // One point over the limit. fromVariantList turns the nested lists into JSON arrays,
        // giving 1001 points at 0, 0.
        QTest::newRow("a curve of 1001 points")
            << withField("curves", QJsonArray {QJsonObject {{"kind", "freehand"},
                                                            {"points", QJsonArray::fromVariantList(QVariantList(1001, QVariantList {0, 0}))}}})
            << "points: not a list of 1 to 1000";
        QTest::newRow("an unknown overlay") << withField("overlays", QJsonArray {"grid", "stars"}) << "overlays: not of grid";
        // Here a*d - b*c = 1*2 - 2*1 = 0: (z + 2) / (z + 2) is the constant 1, which cannot be
        // undone and so is no Möbius map.
        QTest::newRow("a flow of no map")
            << withField("flow", QJsonObject {{"a", QJsonArray {1, 0}}, {"b", QJsonArray {2, 0}}, {"c", QJsonArray {1, 0}},
                                              {"d", QJsonArray {2, 0}}})
            << "not a Möbius map";
        QTest::newRow("a formula beyond the reader's limits")
            << withField("function", QJsonObject {{"text", QString(Formula::maxLength + 1, u'z')}}) << "longer than 1000";
        // 150 brackets on either side and one z make 301 characters, well below the length limit,
        // so the depth alone is refused.
        QTest::newRow("a formula nested too deep")
            << withField("function", QJsonObject {{"text", QString(150, u'(') + "z" + QString(150, u')')}})
            << "nested deeper than 100";
        QTest::newRow("an unknown name") << withField("function", QJsonObject {{"text", "zeta(z)"}})
                                         << "Unknown name 'zeta'";
        QTest::newRow("an unknown mode") << withField("function", QJsonObject {{"text", "z"}, {"mode", "3d"}})
                                         << "mode: not one of pull-back, phase, phase-contours";
        QTest::newRow("an unknown repetition") << withField("function", QJsonObject {{"text", "z"}, {"repeat", "spiral"}})
                                               << "repeat: not one of once, tile, mirror";
        // One field short of the 11 that awkwardScene supplies.
        QTest::newRow("typed map of ten fields")
            << withField("typed-map", QJsonObject {{"way", "points"}, {"fields", QJsonArray::fromStringList(QStringList(10, "1"))}})
            << "fields: not a list of 11";
        QTest::newRow("a title too long") << withField("title", QString(maxSceneTextLength + 1, u'x')) << "title: longer than";
        // Blanks alone are not JSON either, so this phrase appears only if the size is checked
        // before the text is parsed.
        QTest::newRow("too large")
            << QByteArray(maxSceneFileBytes + 1, ' ') << "larger than 64 MB";
    }

    void badFilesAreRefusedWithWhatIsWrong()
    {
        QFETCH(QByteArray, content);
        QFETCH(QString, said);
        const QString message = refusal(content);
        // The message is printed on failure; an empty one means that the file was accepted.
        QVERIFY2(message.contains(said), qPrintable(message));
        // The prefix is checked for all rows, so that a refusal says what was being attempted
        // whichever check raised it.
        QVERIFY(message.startsWith("Cannot read the scene file: "));
    }

    void aPictureFileIsNamedRelativeToTheSceneWhereItLiesWithin()
    {
        ViewState state;
        state.pictureFile = QStringLiteral("/home/lehrer/stunde/bilder/kreis.png");
        const QByteArray sha = sha256Of("kreis");
        // The scene's folder is cut from the front of the path, so a lesson folder can be moved as
        // a whole and still find its picture.
        QCOMPARE(sceneOf(state, "/home/lehrer/stunde", sha, {}).picture.file, "bilder/kreis.png");
        QCOMPARE(sceneOf(state, "/home/lehrer/stunde/bilder", sha, {}).picture.file, "kreis.png");
        // beyond the scene's folder, where a move of the lesson would lose it: the whole path
        QCOMPARE(sceneOf(state, "/home/lehrer/andere", sha, {}).picture.file, state.pictureFile);
        // The checksum handed in is recorded for a picture outside the folder as well, so it does
        // not depend on how the path is written.
        QCOMPARE(sceneOf(state, "/home/lehrer/andere", sha, {}).picture.sha256, sha);
        // a sample by its name
        state.pictureSample = QStringLiteral("puz74");
        // pictureFile is still set here, yet the expected picture has a sample name and nothing
        // else: the sample takes precedence over the file.
        QCOMPARE(sceneOf(state, "/tmp", {}, {}).picture, ScenePicture {.sample = "puz74"});
        // a picture that came embedded is carried again
        state.pictureSample.clear();
        // Set without a checksum from the caller, who passes an empty one below.
        state.pictureEmbedded = "bytes";
        const ScenePicture carried = sceneOf(state, "/tmp", {}, {}).picture;
        QCOMPARE(carried.embedded, QByteArray("bytes"));
        // The checksum is worked out from the carried bytes, which the reader needs in order to
        // accept them when the lesson is opened again.
        QCOMPARE(carried.sha256, sha256Of("bytes"));
    }
};

// Runs with a core application and no GUI, so the test needs no display.
QTEST_GUILESS_MAIN(SceneFileTest)
#include "tst_scenefile.moc"
