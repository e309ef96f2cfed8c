// SPDX-License-Identifier: GPL-3.0-or-later
#include "sphere/scenefile.h"

#include "raster/failure.h"
#include "sphere/probe.h"

#include <QCryptographicHash>
#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

// Turns the JSON bytes of a scene file into a Lesson and back. Reading runs from readLesson
// through readScene to the readers of picture, motion, map and function, which take their fields
// through a FieldReader that checks type and range and throws a Failure saying where it went
// wrong. Writing runs from writtenLesson through sceneObject, using the same name lists in the
// other direction. The objects as read stay in kept, and writing lays the known fields over them,
// so unknown fields of the file, a scene, its picture, motion and function survive. sceneOf builds
// a new Scene from a view state.
const QString formatName = QStringLiteral("velunor-scene");

// The names of the choices in the file, in the order of their values.
const QStringList overlayNames {QStringLiteral("grid"), QStringLiteral("polar"), QStringLiteral("labels")};
// Runs parallel to overlayNames: entry k of one belongs to entry k of the other. Reading and
// writing both index this array by a position in the names, so a new overlay has to go into both
// at the same place.
constexpr Overlay overlayValues[] {Overlay::Grid, Overlay::Polar, Overlay::Labels};
// For this list and those down to curveKindNames, the index of a name is cast straight to the
// enumeration and back. Reordering a list, or putting a value into the middle of its enumeration,
// would change what existing files mean.
const QStringList wayNames {QStringLiteral("coefficients"), QStringLiteral("points"), QStringLiteral("formula")};
const QStringList modeNames {QStringLiteral("pull-back"), QStringLiteral("phase"), QStringLiteral("phase-contours")};
const QStringList paletteNames {QStringLiteral("hues"), QStringLiteral("colour-blind-safe")};
const QStringList repeatNames {QStringLiteral("once"), QStringLiteral("tile"), QStringLiteral("mirror")};
const QStringList curveKindNames {QStringLiteral("segment"), QStringLiteral("line"), QStringLiteral("circle"),
                                  QStringLiteral("polygon"), QStringLiteral("freehand"), QStringLiteral("half-plane"),
                                  QStringLiteral("grid"), QStringLiteral("polar-grid")};
const QStringList paneNames {QStringLiteral("picture"), QStringLiteral("plane")};
// Used for reading only, indexed by the position in paneNames; sceneObject picks the name by
// comparing with Place::PlaneView instead.
constexpr Place paneValues[] {Place::PicturePane, Place::PlaneView};

// Reads the fields of one object of the file, each refused with where it stands ("scene 2:
// motion: turn: …").
class FieldReader
{
public:
    // where is put directly before the key in messages, so it is either empty, as for the top of
    // the file, or ends in ": ".
    FieldReader(QJsonObject object, QString where)
        : m_object(std::move(object))
        , m_where(std::move(where))
    {
    }

    bool has(const QString &key) const { return m_object.contains(key); }

    // Does not return, which is what lets the readers below convert a value right after their
    // check without an else branch.
    [[noreturn]] void refuse(const QString &key, const QString &why) const
    {
        // The three texts go into one arg call, which fills all places at once; chained calls
        // would take a "%1" inside a key or a reason for another place to fill.
        throw Failure(QStringLiteral("Cannot read the scene file: %1%2: %3").arg(m_where, key, why));
    }

    QJsonValue value(const QString &key) const { return m_object.value(key); }
    const QString &where() const { return m_where; }

    // The reader for a nested object, with the key added to the place: "scene 2: " becomes "scene
    // 2: motion: ". A missing key is refused like a wrong type, so optional fields need has()
    // first; the same holds for the other typed readers here.
    FieldReader object(const QString &key) const
    {
        if (!value(key).isObject())
            refuse(key, QStringLiteral("not an object"));
        return FieldReader(value(key).toObject(), m_where + key + QStringLiteral(": "));
    }

    // Both bounds are inclusive, and equal bounds ask for an exact length, as the 4 and 4 of a
    // turn do. Only the length is checked; the caller has to check the items.
    QJsonArray array(const QString &key, qsizetype minimum, qsizetype maximum) const
    {
        if (!value(key).isArray())
            refuse(key, QStringLiteral("not a list"));
        const QJsonArray items = value(key).toArray();
        if (items.size() < minimum || items.size() > maximum)
            refuse(key, minimum == maximum ? QStringLiteral("not a list of %1").arg(minimum)
                                           : QStringLiteral("not a list of %1 to %2").arg(minimum).arg(maximum));
        return items;
    }

    // The length counts UTF-16 units, as QString does. An empty text passes, so a caller that
    // needs content checks for it, as readPicture does for the file name.
    QString text(const QString &key, int maximumLength) const
    {
        if (!value(key).isString())
            refuse(key, QStringLiteral("not a text"));
        const QString text = value(key).toString();
        if (text.size() > maximumLength)
            refuse(key, QStringLiteral("longer than %1 characters").arg(maximumLength));
        return text;
    }

    bool truth(const QString &key) const
    {
        if (!value(key).isBool())
            refuse(key, QStringLiteral("neither true nor false"));
        return value(key).toBool();
    }

    double number(const QString &key) const { return numberOf(value(key), key); }

    // Takes the value itself so that items of a list can be checked too; key then only names the
    // list in the message. A number in quotes is a text and is refused.
    double numberOf(const QJsonValue &value, const QString &key) const
    {
        // (JSON has no infinity; a number beyond a double's range the parser makes one)
        if (!value.isDouble() || !std::isfinite(value.toDouble()))
            refuse(key, QStringLiteral("not a finite number"));
        return value.toDouble();
    }

    int whole(const QString &key, int minimum, int maximum) const
    {
        const double number = this->number(key);
        // Checked while still a double, because converting one outside the range of int is
        // undefined. 2.0 passes as 2, while 2.5 differs from its floor and is refused.
        if (number != std::floor(number) || number < minimum || number > maximum)
            refuse(key, QStringLiteral("not a whole number from %1 to %2").arg(minimum).arg(maximum));
        return int(number);
    }

    // A complex number is a list of exactly two finite numbers, so [0, 1] is i; a bare 3 is
    // refused and has to be written [3, 0].
    PlanePoint pointOf(const QJsonValue &value, const QString &key) const
    {
        if (!value.isArray() || value.toArray().size() != 2)
            refuse(key, QStringLiteral("not a complex number [re, im]"));
        return {numberOf(value.toArray()[0], key), numberOf(value.toArray()[1], key)};
    }

    PlanePoint point(const QString &key) const { return pointOf(value(key), key); }

    // One of the names, as its index.
    int choice(const QString &key, const QStringList &names) const
    {
        // The match is exact, case included. As -1 is refused below, the result is a valid index
        // of names, which callers rely on when they cast it or index an array with it.
        const int index = int(names.indexOf(text(key, 100)));
        if (index < 0)
            refuse(key, QStringLiteral("not one of %1").arg(names.join(QStringLiteral(", "))));
        return index;
    }

private:
    QJsonObject m_object;
    QString m_where;
};

// A number as the file holds it. (JSON writes -0 as "-0", which reads back as the whole number
// 0: a -0 is written as 0 at once, so that a scene saved, opened and saved again keeps its bytes.)
QJsonValue numberValue(double x)
{
    // Adding +0.0 turns -0.0 into +0.0 and leaves other finite numbers as they are, so the sum is
    // not the idle step it looks like.
    return x + 0.0;
}

QJsonArray pointValue(PlanePoint z)
{
    return {numberValue(z.real()), numberValue(z.imag())};
}

// A sample takes precedence: once that field is there, file, sha256 and embedded are not looked
// at. Otherwise file and sha256 are both required, and only the embedded bytes are optional.
ScenePicture readPicture(const FieldReader &picture)
{
    ScenePicture read;
    if (picture.has(QStringLiteral("sample"))) {
        read.sample = picture.text(QStringLiteral("sample"), 100);
        static const QRegularExpression sampleName(QStringLiteral("^puz[0-9]{1,4}$"));
        if (!sampleName.match(read.sample).hasMatch())
            picture.refuse(QStringLiteral("sample"), QStringLiteral("not the name of a sample"));
        return read;
    }
    if (!picture.has(QStringLiteral("file")))
        picture.refuse(QStringLiteral("file"), QStringLiteral("missing (a picture is a sample or a file)"));
    read.file = picture.text(QStringLiteral("file"), 4096);
    if (read.file.isEmpty())
        picture.refuse(QStringLiteral("file"), QStringLiteral("empty"));
    read.sha256 = picture.text(QStringLiteral("sha256"), 64).toLatin1();
    // Only lower-case digits are accepted, as sha256Of writes them; the hash is compared byte by
    // byte below, where "AB" and "ab" would differ.
    static const QRegularExpression hex(QStringLiteral("^[0-9a-f]{64}$"));
    if (!hex.match(QString::fromLatin1(read.sha256)).hasMatch())
        picture.refuse(QStringLiteral("sha256"), QStringLiteral("not 64 hexadecimal digits"));
    if (picture.has(QStringLiteral("embedded"))) {
        // The length limit is that of the whole file, which readLesson has already enforced.
        // Without the abort option the decoder would skip characters that are not Base64 and give
        // back other bytes instead of an error.
        const auto decoded = QByteArray::fromBase64Encoding(picture.text(QStringLiteral("embedded"), int(maxSceneFileBytes)).toLatin1(),
                                                            QByteArray::AbortOnBase64DecodingErrors);
        if (!decoded)
            picture.refuse(QStringLiteral("embedded"), QStringLiteral("not Base64"));
        read.embedded = *decoded;
        if (sha256Of(read.embedded) != read.sha256)
            picture.refuse(QStringLiteral("embedded"), QStringLiteral("the bytes do not match their SHA-256"));
    }
    return read;
}

// Each field is optional, and one that is left out keeps the value state came with.
void readMotion(const FieldReader &motion, ViewState &state)
{
    if (motion.has(QStringLiteral("shift"))) {
        const QJsonArray shift = motion.array(QStringLiteral("shift"), 2, 2);
        // The two items are wrapped into an object with names, so that whole() can check them and
        // a message can tell which one is wrong: [200, 0] is refused at h, as 200 is above 150.
        FieldReader parts(QJsonObject {{QStringLiteral("h"), shift[0]}, {QStringLiteral("v"), shift[1]}},
                          QStringLiteral("motion: shift: "));
        state.motion.h = parts.whole(QStringLiteral("h"), -150, 150);
        state.motion.v = parts.whole(QStringLiteral("v"), -150, 150);
    }
    if (motion.has(QStringLiteral("slide")))
        state.motion.ownSlide = motion.point(QStringLiteral("slide"));
    if (motion.has(QStringLiteral("turn"))) {
        const QJsonArray turn = motion.array(QStringLiteral("turn"), 4, 4);
        double q[4];
        for (int k = 0; k < 4; ++k)
            q[k] = motion.numberOf(turn[k], QStringLiteral("turn"));
        // Four zeros have length 0 and so no direction; normalising them would divide zero by
        // zero.
        if (q[0] == 0 && q[1] == 0 && q[2] == 0 && q[3] == 0)
            motion.refuse(QStringLiteral("turn"), QStringLiteral("no quaternion of a turn (all zero)"));
        // (one of parts far from 1 is scaled first, so that its length neither overflows nor
        // underflows: 1e308 or 1e-300 alone is the turn by 0)
        const double largest = std::max({std::abs(q[0]), std::abs(q[1]), std::abs(q[2]), std::abs(q[3])});
        // Within these bounds the squares stay in range: four parts of 1e150 sum to 4e300, below
        // the largest double of about 1.8e308, and 1e-150 squared is 1e-300, not yet zero. A unit
        // quaternion has a part of at least 0.5 in size, so it is not divided here and reaches
        // asStored with its bits unchanged.
        if (largest > 1e150 || largest < 1e-150)
            for (double &part : q)
                part /= largest;
        // A quaternion with w >= 0 and a length within a few last bits of 1 is kept exactly;
        // others are normalised, so [2, 0, 0, 0] becomes (1, 0, 0, 0).
        state.motion.rotation = Rotation::asStored(q[0], q[1], q[2], q[3]);
    }
    if (motion.has(QStringLiteral("lift"))) {
        state.motion.zoom = motion.number(QStringLiteral("lift"));
        if (!(state.motion.zoom > 0))
            motion.refuse(QStringLiteral("lift"), QStringLiteral("not above 0"));
    }
    if (motion.has(QStringLiteral("moved")))
        state.sphereHasMoved = motion.truth(QStringLiteral("moved"));
}

// The four coefficients are all required. They are read in the order a, b, c, d, so the first bad
// one is the one reported.
Mobius readMap(const FieldReader &map)
{
    const Mobius read {map.point(QStringLiteral("a")), map.point(QStringLiteral("b")), map.point(QStringLiteral("c")),
                       map.point(QStringLiteral("d"))};
    // mobiusOf serves only as a test here and its result is dropped. The refusal names d, though
    // it depends on all four coefficients together.
    if (!mobiusOf(read.a, read.b, read.c, read.d))
        map.refuse(QStringLiteral("d"), QStringLiteral("ad - bc is 0: not a Möbius map"));
    return read; // (as written, so that it reads back to the last bit)
}

// Only the text is required; mode, palette, t and repeat keep the defaults of TypedFunction when
// they are left out.
ViewState::TypedFunction readFunction(const FieldReader &function)
{
    ViewState::TypedFunction read;
    read.text = function.text(QStringLiteral("text"), Formula::maxLength);
    // The text is compiled while reading, so a formula with a fault stops the whole file with the
    // fault's own text. As refuse throws, the std::get below is reached only when there is no
    // Fault.
    auto compiled = Formula::compiled(read.text);
    if (const auto *fault = std::get_if<Formula::Fault>(&compiled))
        function.refuse(QStringLiteral("text"), faultText(*fault));
    read.formula = std::get<Formula>(std::move(compiled));
    if (function.has(QStringLiteral("mode")))
        read.mode = FunctionMode(function.choice(QStringLiteral("mode"), modeNames));
    if (function.has(QStringLiteral("palette")))
        read.palette = PhasePalette(function.choice(QStringLiteral("palette"), paletteNames));
    if (function.has(QStringLiteral("t")))
        read.t = function.number(QStringLiteral("t"));
    if (function.has(QStringLiteral("repeat")))
        read.repeat = PictureRepeat(function.choice(QStringLiteral("repeat"), repeatNames));
    return read;
}

// number counts from 1 and serves only for messages. The picture is the one required field; the
// others are asked for with has() and otherwise leave the defaults of Scene and ViewState.
Scene readScene(const QJsonObject &object, int number)
{
    const FieldReader scene(object, QStringLiteral("scene %1: ").arg(number));
    Scene read;
    // The whole object is kept, known fields included; sceneObject later replaces those and
    // carries the rest along.
    read.kept = object;
    if (scene.has(QStringLiteral("title")))
        read.title = scene.text(QStringLiteral("title"), maxSceneTextLength);
    if (scene.has(QStringLiteral("note")))
        read.note = scene.text(QStringLiteral("note"), maxSceneTextLength);
    read.picture = readPicture(scene.object(QStringLiteral("picture")));
    ViewState &state = read.state;
    if (scene.has(QStringLiteral("motion")))
        readMotion(scene.object(QStringLiteral("motion")), state);
    if (scene.has(QStringLiteral("keep-aspect")))
        state.keepAspect = scene.truth(QStringLiteral("keep-aspect"));
    if (scene.has(QStringLiteral("overlays"))) {
        for (const QJsonValue name : scene.array(QStringLiteral("overlays"), 0, overlayNames.size())) {
            // An item that is not a text becomes an empty one, which is not among the names, and
            // so is refused too. A repeated name is harmless, since setting the same flag twice
            // changes nothing.
            const int index = int(overlayNames.indexOf(name.toString()));
            if (index < 0)
                scene.refuse(QStringLiteral("overlays"), QStringLiteral("not of %1").arg(overlayNames.join(QStringLiteral(", "))));
            state.overlays |= overlayValues[index];
        }
    }
    if (scene.has(QStringLiteral("high-contrast")))
        state.look.highContrast = scene.truth(QStringLiteral("high-contrast"));
    if (scene.has(QStringLiteral("pins"))) {
        for (const QJsonValue pin : scene.array(QStringLiteral("pins"), 0, maxPins))
            state.pins << scene.pointOf(pin, QStringLiteral("pins"));
    }
    if (scene.has(QStringLiteral("curves"))) {
        const QJsonArray curves = scene.array(QStringLiteral("curves"), 0, maxSceneCurves);
        for (qsizetype k = 0; k < curves.size(); ++k) {
            // Counted from 1 like the scenes, so the first curve is reported as "scene 2:
            // curves[1]: ".
            const QString name = QStringLiteral("curves[%1]").arg(k + 1);
            if (!curves[k].isObject())
                scene.refuse(name, QStringLiteral("not an object"));
            // Built by hand because object() looks a field up by its key, while a curve is an item
            // of a list.
            const FieldReader fields(curves[k].toObject(), scene.where() + name + QStringLiteral(": "));
            DrawnCurve curve;
            curve.kind = DrawnCurve::Kind(fields.choice(QStringLiteral("kind"), curveKindNames));
            // One point is enough at this stage, as the number needed depends on the kind;
            // problemOf judges that below.
            for (const QJsonValue point : fields.array(QStringLiteral("points"), 1, maximumCurvePoints))
                curve.points.push_back(fields.pointOf(point, QStringLiteral("points")));
            if (fields.has(QStringLiteral("radius")))
                curve.radius = fields.number(QStringLiteral("radius"));
            if (fields.has(QStringLiteral("lines")))
                curve.lines = fields.whole(QStringLiteral("lines"), 0, maximumGridLines);
            if (fields.has(QStringLiteral("filled")))
                curve.filled = fields.truth(QStringLiteral("filled"));
            // Has to come after all the fields are read, since it judges the curve as a whole: its
            // kind together with its points and the rest.
            if (problemOf(curve))
                scene.refuse(name, QStringLiteral("not a curve that can be drawn (too few points, or points that "
                                                  "make no segment, circle, polygon or grid)"));
            state.curves << curve;
        }
    }
    if (scene.has(QStringLiteral("fixed-points")))
        state.fixedPointsShown = scene.truth(QStringLiteral("fixed-points"));
    if (scene.has(QStringLiteral("flow")))
        state.flowing = readMap(scene.object(QStringLiteral("flow")));
    if (scene.has(QStringLiteral("typed-map"))) {
        const FieldReader typed = scene.object(QStringLiteral("typed-map"));
        ViewState::TypedMap map;
        map.way = ViewState::TypedMap::Way(typed.choice(QStringLiteral("way"), wayNames));
        // Both bounds are fieldCount, so the list must have exactly that many texts, whatever the
        // way.
        const QJsonArray fields = typed.array(QStringLiteral("fields"), ViewState::TypedMap::fieldCount,
                                              ViewState::TypedMap::fieldCount);
        for (const QJsonValue field : fields) {
            // Only type and length are checked. Unlike the text of a function, these are not
            // compiled here, so a field that makes no formula is still read and kept as typed.
            if (!field.isString() || field.toString().size() > Formula::maxLength)
                typed.refuse(QStringLiteral("fields"),
                             QStringLiteral("not texts of at most %1 characters").arg(Formula::maxLength));
            map.fields << field.toString();
        }
        state.typedMap = map;
    }
    if (scene.has(QStringLiteral("function")))
        state.function = readFunction(scene.object(QStringLiteral("function")));
    if (scene.has(QStringLiteral("right-pane")))
        state.rightPane = paneValues[scene.choice(QStringLiteral("right-pane"), paneNames)];
    return read;
}

// kept with the fields of known replaced: those known has, and those it leaves out removed.
QJsonObject merged(QJsonObject kept, const QStringList &names, const QJsonObject &known)
{
    // Removing comes first, so that a field left out of known really goes. With kept {title, x},
    // names {title} and an empty known, the result is {x}; inserting alone would bring back a
    // title that has since been cleared.
    for (const QString &name : names)
        kept.remove(name);
    for (auto field = known.begin(); field != known.end(); ++field)
        kept.insert(field.key(), field.value());
    return kept;
}

// All four names are given to merged whichever kind of picture it is, so a scene that went from a
// file to a sample loses its old file, sha256 and embedded fields.
QJsonObject pictureObject(const ScenePicture &picture, const QJsonObject &kept)
{
    QJsonObject known;
    if (!picture.sample.isEmpty()) {
        known.insert(QStringLiteral("sample"), picture.sample);
    } else {
        known.insert(QStringLiteral("file"), picture.file);
        known.insert(QStringLiteral("sha256"), QString::fromLatin1(picture.sha256));
        if (!picture.embedded.isEmpty())
            known.insert(QStringLiteral("embedded"), QString::fromLatin1(picture.embedded.toBase64()));
    }
    return merged(kept, {QStringLiteral("sample"), QStringLiteral("file"), QStringLiteral("sha256"), QStringLiteral("embedded")},
                  known);
}

// The counterpart of readMap. The object is built anew and not merged, so it holds the four
// coefficients and nothing else.
QJsonObject mapObject(const Mobius &map)
{
    return {{QStringLiteral("a"), pointValue(map.a)},
            {QStringLiteral("b"), pointValue(map.b)},
            {QStringLiteral("c"), pointValue(map.c)},
            {QStringLiteral("d"), pointValue(map.d)}};
}

// The counterpart of readScene. What is empty or unset among title, note, curves, flow, typed-map
// and function is left out of known, and the merge at the end then removes it from the kept object
// too.
QJsonObject sceneObject(const Scene &scene)
{
    const ViewState &state = scene.state;
    const SphereMotion &motion = state.motion;
    QJsonObject known;
    if (!scene.title.isEmpty())
        known.insert(QStringLiteral("title"), scene.title);
    if (!scene.note.isEmpty())
        known.insert(QStringLiteral("note"), scene.note);
    // A scene that was not read from a file has nothing kept; the missing value turns into an
    // empty object, and the merge gives just the known fields. The same goes for motion and
    // function below.
    known.insert(QStringLiteral("picture"), pictureObject(scene.picture, scene.kept.value(QStringLiteral("picture")).toObject()));
    const Rotation &turn = motion.rotation;
    known.insert(QStringLiteral("motion"),
                 merged(scene.kept.value(QStringLiteral("motion")).toObject(),
                        {QStringLiteral("shift"), QStringLiteral("slide"), QStringLiteral("turn"), QStringLiteral("lift"),
                         QStringLiteral("moved")},
                        {{QStringLiteral("shift"), QJsonArray {motion.h, motion.v}},
                         {QStringLiteral("slide"), pointValue(motion.ownSlide)},
                         {QStringLiteral("turn"), QJsonArray {numberValue(turn.w()), numberValue(turn.x()), numberValue(turn.y()), numberValue(turn.z())}},
                         {QStringLiteral("lift"), numberValue(motion.zoom)},
                         {QStringLiteral("moved"), state.sphereHasMoved}}));
    known.insert(QStringLiteral("keep-aspect"), state.keepAspect);
    QJsonArray overlays;
    // Written in the order of overlayNames, whatever order the file had, so the same set of
    // overlays gives the same list.
    for (int k = 0; k < overlayNames.size(); ++k) {
        if (state.overlays.testFlag(overlayValues[k]))
            overlays << overlayNames[k];
    }
    known.insert(QStringLiteral("overlays"), overlays);
    known.insert(QStringLiteral("high-contrast"), state.look.highContrast);
    QJsonArray pins;
    for (const PlanePoint pin : state.pins)
        pins << pointValue(pin);
    known.insert(QStringLiteral("pins"), pins);
    known.insert(QStringLiteral("fixed-points"), state.fixedPointsShown);
    if (!state.curves.isEmpty()) {
        QJsonArray curves;
        for (const DrawnCurve &curve : state.curves) {
            QJsonArray points;
            for (const PlanePoint z : curve.points)
                points << pointValue(z);
            // A curve is built from its own fields without merging. Radius and lines are written
            // only for the kinds named below and filled only when true; reading gives the defaults
            // for the rest.
            QJsonObject object {{QStringLiteral("kind"), curveKindNames[int(curve.kind)]}, {QStringLiteral("points"), points}};
            if (curve.kind == DrawnCurve::Kind::Circle || curve.kind == DrawnCurve::Kind::PolarGrid)
                object.insert(QStringLiteral("radius"), numberValue(curve.radius));
            if (curve.kind == DrawnCurve::Kind::Grid || curve.kind == DrawnCurve::Kind::PolarGrid)
                object.insert(QStringLiteral("lines"), curve.lines);
            if (curve.filled)
                object.insert(QStringLiteral("filled"), true);
            curves << object;
        }
        known.insert(QStringLiteral("curves"), curves);
    }
    if (state.flowing)
        known.insert(QStringLiteral("flow"), mapObject(*state.flowing));
    if (state.typedMap)
        known.insert(QStringLiteral("typed-map"), QJsonObject {{QStringLiteral("way"), wayNames[int(state.typedMap->way)]},
                                                               {QStringLiteral("fields"), QJsonArray::fromStringList(state.typedMap->fields)}});
    // The text goes out as it was typed and is compiled again on reading; the compiled formula is
    // not stored.
    if (state.function) {
        const ViewState::TypedFunction &function = *state.function;
        known.insert(QStringLiteral("function"),
                     merged(scene.kept.value(QStringLiteral("function")).toObject(),
                            {QStringLiteral("text"), QStringLiteral("mode"), QStringLiteral("palette"), QStringLiteral("t"),
                             QStringLiteral("repeat")},
                            {{QStringLiteral("text"), function.text},
                             {QStringLiteral("mode"), modeNames[int(function.mode)]},
                             {QStringLiteral("palette"), paletteNames[int(function.palette)]},
                             {QStringLiteral("t"), numberValue(function.t)},
                             {QStringLiteral("repeat"), repeatNames[int(function.repeat)]}}));
    }
    // Any place other than Place::PlaneView is written as "picture".
    known.insert(QStringLiteral("right-pane"), paneNames[state.rightPane == Place::PlaneView ? 1 : 0]);
    // The list has to name each key that may be inserted into known above. A new optional field
    // missing from it would be written well enough, but once unset its old value would come back
    // from kept.
    return merged(scene.kept,
                  {QStringLiteral("title"), QStringLiteral("note"), QStringLiteral("picture"), QStringLiteral("motion"),
                   QStringLiteral("keep-aspect"), QStringLiteral("overlays"), QStringLiteral("high-contrast"),
                   QStringLiteral("pins"), QStringLiteral("curves"), QStringLiteral("fixed-points"), QStringLiteral("flow"), QStringLiteral("typed-map"),
                   QStringLiteral("function"), QStringLiteral("right-pane")},
                  known);
}

} // namespace

// The order of the checks decides which message appears: size before parsing, then the format,
// then the version before any other field, so that a file of a later version is reported as such
// and not as one with a bad scene.
Lesson readLesson(const QByteArray &content)
{
    // The shift by 20 divides by 1048576 and rounds down, giving whole megabytes for the message.
    if (content.size() > maxSceneFileBytes)
        throw Failure(QStringLiteral("Cannot read the scene file: it is larger than %1 MB").arg(maxSceneFileBytes >> 20));
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(content, &error);
    if (error.error != QJsonParseError::NoError)
        throw Failure(QStringLiteral("Cannot read the scene file: not JSON (%1 at byte %2)").arg(error.errorString()).arg(error.offset));
    // A missing format field differs from the name as well, so any other JSON object is turned
    // away here.
    if (!document.isObject() || document.object().value(QStringLiteral("format")) != formatName)
        throw Failure(QStringLiteral("Cannot read the scene file: it is not a Velunor scene"));
    const FieldReader file(document.object(), {});
    // The upper bound, 1073741824, only keeps the number within an int. Versions from 1 up to
    // formatVersion are all read in the same way.
    const int version = file.whole(QStringLiteral("version"), 1, 1 << 30);
    if (version > Lesson::formatVersion)
        throw Failure(QStringLiteral("Cannot read the scene file: it is of version %1, written by a later Velunor; this one reads version %2")
                          .arg(version)
                          .arg(Lesson::formatVersion));
    Lesson lesson;
    lesson.kept = document.object();
    // The minor version is not compared with anything: a higher one does not stop the reading and
    // is written back by writtenLesson.
    if (file.has(QStringLiteral("minor-version")))
        lesson.minorVersion = file.whole(QStringLiteral("minor-version"), 0, 1 << 30);
    const QJsonArray scenes = file.array(QStringLiteral("scenes"), 1, maxScenes);
    for (qsizetype k = 0; k < scenes.size(); ++k) {
        if (!scenes[k].isObject())
            file.refuse(QStringLiteral("scenes"), QStringLiteral("scene %1 is not an object").arg(k + 1));
        lesson.scenes << readScene(scenes[k].toObject(), int(k + 1));
    }
    return lesson;
}

// Starts from the object as read, so unknown fields at the top of the file stay; each insert
// replaces the field of the same name. The version becomes the one this code writes, even if the
// file was of an earlier one.
QByteArray writtenLesson(const Lesson &lesson)
{
    QJsonArray scenes;
    for (const Scene &scene : lesson.scenes)
        scenes << sceneObject(scene);
    QJsonObject file = lesson.kept;
    file.insert(QStringLiteral("format"), formatName);
    file.insert(QStringLiteral("version"), Lesson::formatVersion);
    // Zero inserts nothing, and whatever kept holds under this name then stays.
    if (lesson.minorVersion != 0)
        file.insert(QStringLiteral("minor-version"), lesson.minorVersion);
    file.insert(QStringLiteral("scenes"), scenes);
    return QJsonDocument(file).toJson(QJsonDocument::Indented);
}

// For a sample the folder, hash and bytes are all ignored. The kept object stays empty, so a
// caller that wants the unknown fields of an earlier scene has to set it.
Scene sceneOf(const ViewState &state, const QString &sceneFolder, const QByteArray &sha256, const QByteArray &embedded)
{
    Scene scene;
    scene.state = state;
    // The scene describes its picture in scene.picture instead of holding the image itself. The
    // lines below read from the parameter state, which this does not touch.
    scene.state.picture = {};
    if (!state.pictureSample.isEmpty()) {
        scene.picture.sample = state.pictureSample;
    } else {
        scene.picture.file = pathInScene(state.pictureFile, sceneFolder);
        // Bytes passed in win over those the state already carries. When there are any, the hash
        // is taken from them and the sha256 argument is not used, so the pair passes the
        // comparison in readPicture.
        scene.picture.embedded = embedded.isEmpty() ? state.pictureEmbedded : embedded;
        scene.picture.sha256 = scene.picture.embedded.isEmpty() ? sha256 : sha256Of(scene.picture.embedded);
    }
    return scene;
}

QString pathInScene(const QString &fileName, const QString &sceneFolder)
{
    if (sceneFolder.isEmpty())
        return fileName;
    const QString relative = QDir(sceneFolder).relativeFilePath(fileName);
    // Only files below the folder get a relative path: with the folder /a/s, /a/s/img/x.png
    // becomes img/x.png, while /a/x.png would be ../x.png and keeps its full name. The absolute
    // case arises on Windows, where no relative path leads to another drive.
    return relative.startsWith(QStringLiteral("..")) || QDir::isAbsolutePath(relative) ? fileName : relative;
}

// Gives 64 lower-case hexadecimal digits for the 32 bytes of the hash, the form readPicture
// demands.
QByteArray sha256Of(const QByteArray &bytes)
{
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex();
}
