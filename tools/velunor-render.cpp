// SPDX-License-Identifier: GPL-3.0-or-later
// velunor-render: the sphere view of a picture as an image file, for slides, worksheets and
// batch work. It loads and projects exactly as the window does and writes what the left
// pane would show.

#include "pictures/atomicwrite.h"
#include "pictures/embeddedpictures.h"
#include "pictures/filenames.h"
#include "pictures/picturefile.h"
#include "raster/failure.h"
#include "sphere/formula.h"
#include "sphere/functionview.h"
#include "sphere/mobiustype.h"
#include "sphere/motionplay.h"
#include "sphere/movedview.h"
#include "sphere/overlays.h"
#include "sphere/sphereprojector.h"
#include "sphere/typedvalues.h"
#include "sphere/view.h"
#include "sphere/viewdrawing.h"

#include <QBuffer>
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QFileInfo>
#include <QImageWriter>
#include <QRegularExpression>

#include <algorithm>
#include <cstring>
#include <memory>
#include <cmath>
#include <cstdio>
#include <optional>

#include <sys/stat.h>

namespace {

enum ExitStatus { Success = 0, Failed = 1, UsageError = 2 };

// The most frames one run writes: a minute of video at 60 frames a second.
constexpr int maxFrames = 3600;

const char *const usageLine = "Usage: velunor-render [-x H] [-y V] [--filter 1|2|3] [--rotate A,B,C] [--zoom F]\n"
                              "                      [--size S] [--view sphere|plane] [--overlay LIST] [--keep-aspect]\n"
                              "                      INPUT OUTPUT\n"
                              "       velunor-render --frames N --to A,B,C[,F] [options] INPUT OUTPUT-PATTERN\n"
                              "       velunor-render --map A,B,C,D | --points Z1,Z2,Z3:W1,W2,W3 | --map-formula EXPR [options] INPUT OUTPUT\n"
                              "       velunor-render --frames N --play | --flow (--map ... | --points ...) [options] INPUT OUTPUT-PATTERN\n"
                              "       velunor-render --function EXPR [--mode pullback|phase|contours] [--t T] [options] INPUT OUTPUT\n"
                              "       velunor-render [-x H] [-y V] [--rotate A,B,C] [--zoom F] [--map ... | --points ...]\n"
                              "                      --print-map | --print-motion\n"
                              "Try 'velunor-render --help' for more information.\n";

struct Request
{
    int h = 0;
    int v = 0;
    std::optional<PictureFilter> filter;
    Rotation rotation;
    double zoom = 1;
    int size = sphereImageSize;
    bool planeView = false;
    bool printMap = false;
    bool printMotion = false;
    // A typed function, drawn in place of the picture's views (--function), how, and at which t.
    std::optional<Formula> formula;
    QString functionText;
    FunctionMode functionMode = FunctionMode::PullBack;
    PhasePalette palette = PhasePalette::Hues;
    double parameter = 0;
    // A map given as such (--map, --points): the motion is its own.
    std::optional<Mobius> map;
    bool showFixedPoints = false;
    bool showFlowLines = false;
    bool keepAspect = false;
    Overlays overlays;
    // Frames: how many, the motion they end at (or the map's, played or flowing), and the
    // name's pattern split at its number.
    int frames = 0;
    enum class Frames { ToMotion, Play, Flow, Parameter } framesOf = Frames::ToMotion;
    Rotation targetRotation;
    double targetZoom = 1;
    QString namePrefix;
    QString nameSuffix;
    int numberWidth = 0;
    QString input;
    QString output;
    QByteArray outputFormat;

    SphereMotion motion() const { return map ? motionOf(*map, h, v) : SphereMotion {rotation, zoom, h, v}; }
    Mobius mobius() const { return map.value_or(mobiusOf(motion())); }
};

// Text goes out as UTF-8, file names as the bytes they came in as (see filenames.h).
void printLine(FILE *stream, const QString &text)
{
    const QByteArray line = fileNameBytes(text) + '\n';
    std::fwrite(line.constData(), 1, std::size_t(line.size()), stream);
}

// What Qt and the libraries behind its plugins say (libtiff's "TIFFFetchDirectory: ...", Qt's
// own warnings) is held back: after a failure it is printed after the program's own message,
// so that the message is always the first line; after a success it is dropped. Qt's TIFF
// plugin calls every file "foo" to libtiff: the lines name the input instead.
struct HeldMessages
{
    QStringList lines;
    QString input;
};

HeldMessages &heldMessages()
{
    static HeldMessages held;
    return held;
}

void holdMessage(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (type == QtFatalMsg) { // the program ends right after this: nothing to hold it for
        printLine(stderr, message);
        return;
    }
    QString line = message;
    if (context.category && std::strstr(context.category, "tiff") && !heldMessages().input.isEmpty())
        line.replace(QRegularExpression(QStringLiteral("\\bfoo\\b")), heldMessages().input);
    heldMessages().lines << line;
}

void printHeldMessages()
{
    for (const QString &message : std::as_const(heldMessages().lines))
        printLine(stderr, message);
}

[[noreturn]] void usageError(const QString &problem)
{
    printLine(stderr, problem);
    std::fputs(usageLine, stderr);
    std::exit(UsageError);
}

int shiftValue(const QCommandLineParser &parser, const QCommandLineOption &option)
{
    bool ok = false;
    const int value = parser.value(option).toInt(&ok);
    if (!ok)
        usageError(QStringLiteral("The shift must be an integer from -2147483648 to 2147483647: %1")
                       .arg(parser.value(option)));
    return value;
}

// The arguments as given, each read by the bytes of its name (see filenames.h), so that a file
// name that is not valid UTF-8 still names its file.
QStringList argumentsOf(int argc, char *argv[])
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << fileNameFromBytes(QByteArray(argv[i]));
    return arguments;
}

// Splits OUTPUT-PATTERN at its one number, written in printf's way (%d, or %0Nd with N up to
// 9); "%%" stands for "%". Anything else with a "%" is a usage error: the pattern is never
// handed to printf itself.
void splitPattern(Request &request)
{
    const QString &pattern = request.output;
    bool found = false;
    QString *part = &request.namePrefix;
    for (qsizetype at = 0; at < pattern.size(); ++at) {
        if (pattern[at] != u'%') {
            part->append(pattern[at]);
            continue;
        }
        if (at + 1 < pattern.size() && pattern[at + 1] == u'%') {
            part->append(u'%');
            ++at;
            continue;
        }
        static const QRegularExpression number(QStringLiteral("^%(0[1-9])?d"));
        const QRegularExpressionMatch match = number.match(QStringView(pattern).mid(at));
        if (!match.hasMatch() || found)
            usageError(QStringLiteral("OUTPUT-PATTERN must hold one number, as %d or %03d: %1").arg(pattern));
        found = true;
        request.numberWidth = match.captured(1).isEmpty() ? 0 : match.captured(1).mid(1).toInt();
        at += match.capturedLength() - 1;
        part = &request.nameSuffix;
    }
    if (!found)
        usageError(QStringLiteral("OUTPUT-PATTERN must hold one number, as %d or %03d: %1").arg(pattern));
}

QString frameName(const Request &request, int number)
{
    return request.namePrefix + QStringLiteral("%1").arg(number, request.numberWidth, 10, QLatin1Char('0'))
        + request.nameSuffix;
}

// Input that is well-formed but names no map: refused as a failure (exit status 1).
[[noreturn]] void refuse(const QString &problem)
{
    printLine(stderr, problem);
    std::exit(Failed);
}

QString faultText(const Formula::Fault &fault);

// Why a typed number or map is refused, in words.
QString problemText(const TypedValueProblem &problem)
{
    using Kind = TypedValueProblem::Kind;
    switch (problem.kind) {
    case Kind::Unreadable:
        return faultText(problem.fault);
    case Kind::NotConstant:
        return QStringLiteral("not a number: it depends on z or t");
    case Kind::NotFinite:
        return QStringLiteral("not a finite number");
    case Kind::InfinityNotAllowed:
        return QStringLiteral("infinity is not allowed here: a coefficient is a number");
    case Kind::UsesT:
        return QStringLiteral("it depends on t: a map depends on z alone");
    case Kind::Constant:
        return QStringLiteral("a constant, which is no Möbius map");
    case Kind::NotMobius:
        return QStringLiteral("not a Möbius map: not of the form (az + b)/(cz + d)");
    }
    return {};
}

// A list split at its commas, but not at those within brackets.
QStringList splitAtCommas(const QString &list)
{
    QStringList parts {QString()};
    int depth = 0;
    for (const QChar c : list) {
        depth += c == u'(' ? 1 : c == u')' ? -1 : 0;
        if (c == u',' && depth == 0)
            parts << QString();
        else
            parts.last() += c;
    }
    return parts;
}

// The complex numbers of a list, each an exact value as the window's fields take it (1+2i, -i,
// 0.5, e^(i*pi/3), sqrt(3)/2) and, where allowed, inf.
QList<PlanePoint> complexNumbersOf(const QString &list, qsizetype count, const QString &what, bool infinityAllowed)
{
    const QStringList texts = splitAtCommas(list);
    if (texts.size() != count)
        refuse(QStringLiteral("%1 takes %2 complex numbers, comma-separated: %3").arg(what).arg(count).arg(list));
    QList<PlanePoint> numbers;
    for (const QString &text : texts) {
        const auto number = typedNumber(text, infinityAllowed);
        if (const auto *problem = std::get_if<TypedValueProblem>(&number))
            refuse(QStringLiteral("%1: %2: %3").arg(what, problemText(*problem), text));
        numbers << std::get<PlanePoint>(number);
    }
    return numbers;
}

Mobius mapOfCoefficients(const QString &list)
{
    const QList<PlanePoint> n = complexNumbersOf(list, 4, QStringLiteral("--map"), false);
    const std::optional<Mobius> map = mobiusOf(n[0], n[1], n[2], n[3]);
    if (!map)
        refuse(QStringLiteral("--map: ad - bc = 0, which is no Möbius map: %1").arg(list));
    return *map;
}

Mobius mapOfPoints(const QString &text)
{
    const QStringList sides = text.split(QLatin1Char(':'));
    if (sides.size() != 2)
        refuse(QStringLiteral("--points takes three points, a colon and their images, Z1,Z2,Z3:W1,W2,W3: %1").arg(text));
    const QList<PlanePoint> z = complexNumbersOf(sides[0], 3, QStringLiteral("--points"), true);
    const QList<PlanePoint> w = complexNumbersOf(sides[1], 3, QStringLiteral("--points"), true);
    const std::optional<Mobius> map = mobiusTaking({z[0], z[1], z[2]}, {w[0], w[1], w[2]});
    if (!map)
        refuse(QStringLiteral("--points: the three points, and the three images, must each be distinct: %1").arg(text));
    return *map;
}

Mobius mapOfFormula(const QString &text)
{
    const auto map = typedMap(text);
    if (const auto *problem = std::get_if<TypedValueProblem>(&map))
        refuse(QStringLiteral("--map-formula: %1: %2").arg(problemText(*problem), text));
    return std::get<Mobius>(map);
}

// What is wrong with a formula, in words.
QString faultText(const Formula::Fault &fault)
{
    using Kind = Formula::Fault::Kind;
    switch (fault.kind) {
    case Kind::Empty:
        return QStringLiteral("The formula is empty");
    case Kind::TooLong:
        return QStringLiteral("The formula is longer than %1 characters").arg(Formula::maxLength);
    case Kind::TooDeep:
        return QStringLiteral("The formula is nested deeper than %1 at position %2").arg(Formula::maxDepth).arg(fault.position);
    case Kind::UnknownName:
        return QStringLiteral("Unknown name '%1' at position %2").arg(fault.name).arg(fault.position);
    case Kind::NumberExpected:
        return QStringLiteral("Number expected at position %1").arg(fault.position);
    case Kind::ParenthesisMissing:
        return QStringLiteral("Parenthesis missing at position %1").arg(fault.position);
    case Kind::Unexpected:
        return QStringLiteral("Unexpected '%1' at position %2").arg(fault.name).arg(fault.position);
    case Kind::DigitsAfterName:
        return QStringLiteral("'%1%2' at position %3: did you mean %1^%2 or %2%1?")
            .arg(fault.name, fault.digits)
            .arg(fault.position);
    case Kind::NumberTooLarge:
        return QStringLiteral("Number too large at position %1").arg(fault.position);
    }
    return {};
}

// A number of the command line, or a usage error naming what it was to be.
double numberOf(const QString &text, const QString &what)
{
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(value))
        usageError(QStringLiteral("%1 must be a number: %2").arg(what, text));
    return value;
}

Request parseArguments(const QStringList &arguments)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(
        "Projects a picture onto the Riemann sphere and writes the 480 x 480 view that Velunor's\n"
        "left pane shows: the picture is stretched to a 960 x 960 square, shifted by H and V, and\n"
        "the disk inscribed in the square is carried by inverse stereographic projection onto the\n"
        "lower hemisphere, seen from below. The picture's point z = x + iy has y upward, 0 at its\n"
        "centre and +-1, +-i at the middle of its edges. The sphere can be turned and lifted\n"
        "(--rotate, --zoom): each such motion takes z to w = M(z) = sigma(R sigma^-1(F (z - t))),\n"
        "t = (H - iV) / 960 + s, a Moebius transformation, which --print-map gives. Every Moebius map\n"
        "is made by exactly one motion: --map and --points give the map, and the motion (with a slide s\n"
        "of the sphere's own) follows; --print-motion gives its parts and the map's type.\n"
        "\n"
        "Exit status: 0 on success; 1 when a map is refused (singular, points not distinct, a number\n"
        "malformed or not finite), the picture cannot be loaded or the output cannot be\n"
        "written (the message is the first line on standard error, and no output file is left\n"
        "behind); 2 for a usage error.");
    parser.addHelpOption();
    parser.addVersionOption();
    const QCommandLineOption horizontal({"x", "horizontal"},
                                        "Horizontal shift (an integer from -2147483648 to 2147483647, default 0).",
                                        "H", "0");
    const QCommandLineOption vertical({"y", "vertical"}, "Vertical shift (an integer, as H, default 0).", "V", "0");
    const QCommandLineOption filter(
        "filter",
        "How INPUT is read: 1 as JPEG whatever its extension, 2 by its extension (.bmp, .jpg, .jpeg), 3 by its "
        "extension with PNG, GIF, WebP and TIFF too (.png, .gif, .webp, .tif, .tiff). Without this option a name "
        "ending in .bmp is read with 2, one ending in .png, .gif, .webp, .tif or .tiff with 3, any other with 1.",
        "1|2|3");
    const QCommandLineOption rotate(
        "rotate",
        "Turns the sphere by A about the X axis, then B about Y, then C about Z (degrees, right-handed; "
        "X = Re and Y = Im, to the right and up, Z to the north pole; default 0,0,0). 0,0,90 turns the picture "
        "counter-clockwise by a quarter: w = iz; 180,0,0 gives w = 1/z.",
        "A,B,C", "0,0,0");
    const QCommandLineOption zoom("zoom",
                                  "Lifts the sphere by F > 0: the picture grows by F in the plane after the motion "
                                  "(w = F z; default 1).",
                                  "F", "1");
    const QCommandLineOption size("size", "The sphere view's width and height in pixels, 1 to 4096 (default 480).",
                                  "S", "480");
    const QCommandLineOption view("view",
                                  "sphere: the sphere seen from below (default); plane: the plane after the motion, "
                                  "S x 3S/4 at equal scales, 3S/8 pixels to a unit (480 x 360 by default).",
                                  "sphere|plane", "sphere");
    const QCommandLineOption printMap(
        "print-map",
        "Prints the Möbius map w = (a z + b) / (c z + d) of the motion, normalised to ad - bc = 1, as four lines "
        "\"a RE IM\", \"b RE IM\", \"c RE IM\", \"d RE IM\", and writes no picture; no INPUT or OUTPUT is needed.");
    const QCommandLineOption overlay("overlay",
                                     "Draws over the view: grid (the coordinate grid), polar (polar coordinates), "
                                     "labels (0, 1, i, -1, -i and infinity), fixed (the map's fixed points, z1 and "
                                     "z2), flow (the flow lines of the map); any of them, comma-separated. They are "
                                     "curves and points of the picture, drawn where the motion takes them, and grow "
                                     "with --size.",
                                     "LIST");
    const QCommandLineOption keepAspect("keep-aspect",
                                        "Keeps the picture's aspect: it is scaled to fit the square without being "
                                        "stretched, centred, with light grey around it (a 4:3 picture then spans y "
                                        "from -0.75 to 0.75).");
    const QCommandLineOption frames("frames",
                                    "Writes N frames (2 <= N <= 3600, a minute at 60 frames a second) from the motion of "
                                    "--rotate and --zoom to the one of --to, "
                                    "the turn along the shortest way and the zoom geometrically; OUTPUT is then a pattern "
                                    "with one number in printf's way (%d, %03d, ...), the frames numbered from 1.",
                                    "N");
    const QCommandLineOption to("to", "The motion the frames end at: angles as for --rotate, and a zoom (default 1).",
                                "A,B,C[,F]");
    const QCommandLineOption map("map",
                                 "The motion of the Möbius map w = (A z + B) / (C z + D), ad - bc not 0: complex "
                                 "numbers as exact values, 1+2i, -i, 0.5, e^(i*pi/3), sqrt(3)/2, 1e3. Every such map "
                                 "is made by exactly one motion: a slide t (of the shift and one of the sphere's own), "
                                 "a lift F and a turn R.",
                                 "A,B,C,D");
    const QCommandLineOption points("points",
                                    "The motion of the one Möbius map that takes Z1, Z2, Z3 to W1, W2, W3 (each three "
                                    "distinct, each a value as for --map; inf for infinity).",
                                    "Z1,Z2,Z3:W1,W2,W3");
    const QCommandLineOption mapFormula("map-formula",
                                        "The motion of the Möbius map typed whole as a formula in z, as \"(2z+1)/(z+1)\" "
                                        "or \"(z-i)/(z+i)\"; refused where it is not one.",
                                        "EXPR");
    const QCommandLineOption printMotion(
        "print-motion",
        "Prints the motion and the type of its map, one per line: \"slide RE IM\" (the whole t), \"lift F\", "
        "\"turn AXIS_X AXIS_Y AXIS_Z DEGREES\", \"type NAME\" (identity, parabolic, elliptic, hyperbolic or "
        "loxodromic), \"fixed RE IM\" for each fixed point (\"fixed inf\" for infinity; z1, the repelling one, "
        "first), and \"multiplier RE IM\" (M'(z1)) where there is one; writes no picture.");
    const QCommandLineOption function("function",
                                      "Draws a typed function f(z) in place of the picture's views: EXPR with + - * / ^, "
                                      "parentheses, implicit products (2z, 3(z+1), 2iz), the decimal comma or point, i, e, "
                                      "pi, the parameter t, and exp log sqrt sin cos tan sinh cosh tanh conj re im abs arg "
                                      "(principal branches). The sphere shows the domain sphere with the motion, the plane "
                                      "view the domain plane.",
                                      "EXPR");
    const QCommandLineOption mode("mode",
                                  "How --function is drawn: pullback (each point z shows the picture at f(z); default), "
                                  "phase (z coloured by arg f(z)), contours (the phase with contours of |f| at powers of 2 "
                                  "and of arg f at multiples of 30 degrees).",
                                  "pullback|phase|contours", "pullback");
    const QCommandLineOption palette("palette", "The phase's colours: hues (default), or colourblind (blue to yellow, "
                                                "dark to light).",
                                     "hues|colourblind", "hues");
    const QCommandLineOption parameter("t", "The parameter t of --function (default 0); with --frames, t goes from 0 to 1.",
                                       "T", "0");
    const QCommandLineOption play("play", "With --frames: the motion of the map played from rest in three steps, "
                                          "the slide, the lift and the turn.");
    const QCommandLineOption flow("flow", "With --frames: the map's flow M^tau from tau = 0 to 1, with its flow lines.");
    parser.addOptions({horizontal, vertical, filter, rotate, zoom, size, view, printMap, overlay, keepAspect, frames, to,
                       map, points, mapFormula, printMotion, play, flow, function, mode, palette, parameter});
    parser.addPositionalArgument("INPUT",
                                 "The picture: a JPEG, BMP, PNG, GIF (its first frame), WebP or TIFF (its first "
                                 "page) file, or one of the samples the program carries, named puz7, puz10, ... "
                                 "puz105 (any letter case).");
    parser.addPositionalArgument("OUTPUT",
                                 "The view to write, as PNG or BMP by its extension. An existing "
                                 "OUTPUT is replaced only when it is a regular file, and never when it is INPUT.");

    if (!parser.parse(arguments))
        usageError(parser.errorText());
    if (parser.isSet("help"))
        parser.showHelp(Success);

    Request request;
    request.h = shiftValue(parser, horizontal);
    request.v = shiftValue(parser, vertical);
    const QStringList angles = parser.value(rotate).split(QLatin1Char(','));
    if (angles.size() != 3)
        usageError(QStringLiteral("--rotate takes three angles, A,B,C: %1").arg(parser.value(rotate)));
    request.rotation = Rotation::fromAngles(numberOf(angles[0], "An angle"), numberOf(angles[1], "An angle"),
                                            numberOf(angles[2], "An angle"));
    request.zoom = numberOf(parser.value(zoom), "The zoom");
    if (!(request.zoom > 0))
        usageError(QStringLiteral("The zoom must be above 0: %1").arg(parser.value(zoom)));
    bool sizeOk = false;
    request.size = parser.value(size).toInt(&sizeOk);
    if (!sizeOk || request.size < 1 || request.size > maxViewSize)
        usageError(QStringLiteral("The size must be a whole number from 1 to 4096: %1").arg(parser.value(size)));
    if (parser.value(view) != u"sphere" && parser.value(view) != u"plane")
        usageError(QStringLiteral("The view must be sphere or plane: %1").arg(parser.value(view)));
    request.planeView = parser.value(view) == u"plane";
    request.printMap = parser.isSet(printMap);
    request.keepAspect = parser.isSet(keepAspect);
    if (parser.isSet(overlay))
        for (const QString &name : parser.value(overlay).split(QLatin1Char(','))) {
            if (name == u"grid")
                request.overlays |= Overlay::Grid;
            else if (name == u"polar")
                request.overlays |= Overlay::Polar;
            else if (name == u"labels")
                request.overlays |= Overlay::Labels;
            else if (name == u"fixed")
                request.showFixedPoints = true;
            else if (name == u"flow")
                request.showFlowLines = true;
            else
                usageError(QStringLiteral("An overlay is grid, polar, labels, fixed or flow: %1").arg(name));
        }
    if (parser.isSet(map) + parser.isSet(points) + parser.isSet(mapFormula) + (parser.isSet(rotate) || parser.isSet(zoom))
        > 1)
        usageError(QStringLiteral("--map, --points, --map-formula and --rotate or --zoom each give the motion: "
                                  "only one of them."));
    if (parser.isSet(map))
        request.map = mapOfCoefficients(parser.value(map));
    else if (parser.isSet(points))
        request.map = mapOfPoints(parser.value(points));
    else if (parser.isSet(mapFormula))
        request.map = mapOfFormula(parser.value(mapFormula));
    if (parser.isSet(function)) {
        auto compiled = Formula::compiled(parser.value(function));
        if (const auto *fault = std::get_if<Formula::Fault>(&compiled))
            usageError(QStringLiteral("--function: %1: %2").arg(faultText(*fault), parser.value(function)));
        request.formula = std::get<Formula>(std::move(compiled));
        request.functionText = parser.value(function);
        const QString how = parser.value(mode);
        if (how == u"pullback")
            request.functionMode = FunctionMode::PullBack;
        else if (how == u"phase")
            request.functionMode = FunctionMode::Phase;
        else if (how == u"contours")
            request.functionMode = FunctionMode::PhaseWithContours;
        else
            usageError(QStringLiteral("The mode must be pullback, phase or contours: %1").arg(how));
        if (parser.value(palette) != u"hues" && parser.value(palette) != u"colourblind")
            usageError(QStringLiteral("The palette must be hues or colourblind: %1").arg(parser.value(palette)));
        request.palette = parser.value(palette) == u"hues" ? PhasePalette::Hues : PhasePalette::ColourBlindSafe;
        request.parameter = numberOf(parser.value(parameter), "t");
    } else if (parser.isSet(mode) || parser.isSet(palette) || parser.isSet(parameter)) {
        usageError(QStringLiteral("--mode, --palette and --t belong to --function."));
    }
    request.printMotion = parser.isSet(printMotion);
    if (request.printMap || request.printMotion) {
        if (!parser.positionalArguments().isEmpty())
            usageError(QStringLiteral("--print-map and --print-motion write no picture: no INPUT or OUTPUT."));
        return request;
    }
    if (parser.positionalArguments().size() != 2)
        usageError(QStringLiteral("Expected INPUT and OUTPUT."));
    if (parser.isSet(filter)) {
        const QString value = parser.value(filter);
        if (value == u"1")
            request.filter = PictureFilter::Jpeg;
        else if (value == u"2")
            request.filter = PictureFilter::Picture;
        else if (value == u"3")
            request.filter = PictureFilter::AllPictures;
        else
            usageError(QStringLiteral("The filter must be 1, 2 or 3: %1").arg(value));
    }
    request.input = parser.positionalArguments().at(0);
    request.output = parser.positionalArguments().at(1);
    if (parser.isSet(frames)) {
        bool ok = false;
        request.frames = parser.value(frames).toInt(&ok);
        if (!ok || request.frames < 2 || request.frames > maxFrames)
            usageError(QStringLiteral("--frames takes a whole number from 2 to %1: %2").arg(maxFrames).arg(parser.value(frames)));
        if (parser.isSet(play) + parser.isSet(flow) + parser.isSet(to) + parser.isSet(function) != 1)
            usageError(QStringLiteral("--frames needs one of --to (the motion the frames end at), --play, --flow or --function."));
        if ((parser.isSet(play) || parser.isSet(flow)) && !request.map)
            usageError(QStringLiteral("--play and --flow need a map: --map or --points."));
        request.framesOf = parser.isSet(play)   ? Request::Frames::Play
            : parser.isSet(flow)                ? Request::Frames::Flow
            : parser.isSet(function)            ? Request::Frames::Parameter
                                                : Request::Frames::ToMotion;
        splitPattern(request);
    } else if (parser.isSet(to) || parser.isSet(play) || parser.isSet(flow)) {
        usageError(QStringLiteral("--to, --play and --flow belong to --frames."));
    }
    if (request.frames && request.framesOf == Request::Frames::ToMotion) {
        const QStringList target = parser.value(to).split(QLatin1Char(','));
        if (target.size() != 3 && target.size() != 4)
            usageError(QStringLiteral("--to takes three angles and a zoom, A,B,C[,F]: %1").arg(parser.value(to)));
        request.targetRotation = Rotation::fromAngles(numberOf(target[0], "An angle"), numberOf(target[1], "An angle"),
                                                      numberOf(target[2], "An angle"));
        request.targetZoom = target.size() == 4 ? numberOf(target[3], "The zoom") : 1;
        if (!(request.targetZoom > 0))
            usageError(QStringLiteral("The zoom must be above 0: %1").arg(target[3]));
    }
    request.outputFormat = QFileInfo(request.output).suffix().toLower().toLatin1();
    if (request.outputFormat != "png" && request.outputFormat != "bmp")
        usageError(QStringLiteral("OUTPUT must end in .png or .bmp: %1").arg(request.output));
    return request;
}

// A name such as puz74 (any letter case) names one of the sample pictures the program carries.
bool namesASample(const QString &input)
{
    static const QRegularExpression sampleName(QStringLiteral("^puz[0-9]+$"),
                                               QRegularExpression::CaseInsensitiveOption);
    return sampleName.match(input).hasMatch();
}

PictureFilter filterByName(const QString &input)
{
    const QString extension = QFileInfo(input).suffix().toLower();
    if (extension == u"bmp")
        return PictureFilter::Picture;
    static const QStringList qtFormats {"png", "gif", "webp", "tif", "tiff"};
    return qtFormats.contains(extension) ? PictureFilter::AllPictures : PictureFilter::Jpeg;
}

QImage loadInput(const Request &request)
{
    if (namesASample(request.input))
        return LoadJpegResource(request.input);
    return loadPictureFile(request.input, request.filter.value_or(filterByName(request.input)));
}

[[noreturn]] void cannotCreate(const QString &output, const QString &why)
{
    throw Failure(QStringLiteral("Cannot create file %1: %2").arg(output, why));
}

// An output may replace a regular file, but never the picture being read (the same file under
// another name or through a link included), nor a device or a pipe, which a replacement would
// turn into a regular file.
void checkOutput(const Request &request, const QString &output)
{
    struct stat status;
    if (::stat(fileNameBytes(output).constData(), &status) != 0)
        return; // not there yet
    if (!S_ISREG(status.st_mode))
        cannotCreate(output, QStringLiteral("it is not a regular file"));
    if (!namesASample(request.input) && isSameFile(request.input, output))
        cannotCreate(output, QStringLiteral("it is the picture being read"));
}

void save(const QImage &image, const Request &request, const QString &output)
{
    writePictureFile(output, image, request.outputFormat);
}

void printNumber(const char *name, PlanePoint value)
{
    if (isInfinite(value))
        std::printf("%s inf\n", name);
    else
        std::printf("%s %.17g %.17g\n", name, value.real() + 0.0, value.imag() + 0.0); // (+ 0.0: no "-0")
}

// The motion's parts, and the type of its map, one to a line.
void printTheMotion(const Request &request)
{
    const SphereMotion motion = request.motion();
    printNumber("slide", motion.slide());
    std::printf("lift %.17g\n", motion.zoom);
    const SpherePoint axis = motion.rotation.axis();
    std::printf("turn %.17g %.17g %.17g %.17g\n", axis.x + 0.0, axis.y + 0.0, axis.z + 0.0, motion.rotation.angle());
    const MobiusType type = typeOf(request.mobius());
    const char *const names[] = {"identity", "parabolic", "elliptic", "hyperbolic", "loxodromic"};
    std::printf("type %s\n", names[int(type.kind)]);
    for (const PlanePoint z : type.fixedPoints)
        printNumber("fixed", z);
    if (type.multiplier)
        printNumber("multiplier", *type.multiplier);
}

// The four coefficients, one to a line, in full precision.
void printTheMap(const Request &request)
{
    const Mobius map = request.mobius();
    const std::pair<char, std::complex<double>> coefficients[] = {{'a', map.a}, {'b', map.b}, {'c', map.c}, {'d', map.d}};
    for (const auto &[name, value] : coefficients)
        std::printf("%c %.17g %.17g\n", name, value.real() + 0.0, value.imag() + 0.0); // (+ 0.0: no "-0")
}

// The view of the state as the request asks for it, drawn as the window draws it.
QImage viewOf(SphereProjector &projector, const ViewState &state, const Request &request)
{
    return drawnView(projector, state, request.planeView ? Place::PlaneView : Place::Sphere, request.size);
}

// Each frame is written as soon as it is made; a failure ends the run and leaves the frames
// written so far.
void writeFrames(SphereProjector &projector, View &view, const Request &request)
{
    SphereMotion rest; // (the shift fields' slide, no more)
    rest.h = request.h;
    rest.v = request.v;
    const MobiusType type = typeOf(request.mobius());
    if (request.framesOf == Request::Frames::Flow)
        view.setFlowing(request.mobius());
    for (int k = 0; k < request.frames; ++k) {
        const double t = double(k) / (request.frames - 1);
        switch (request.framesOf) {
        case Request::Frames::ToMotion:
            view.setTurn(request.rotation.towards(request.targetRotation, t));
            view.setLift(request.zoom * std::pow(request.targetZoom / request.zoom, t));
            break;
        case Request::Frames::Play:
            view.setMotion(playedMotion(rest, request.motion(), playSteps * t));
            break;
        case Request::Frames::Flow:
            view.setMotion(motionOf(flowOf(request.mobius(), type, t), request.h, request.v));
            break;
        case Request::Frames::Parameter:
            break;
        }
        const QString output = frameName(request, k + 1);
        checkOutput(request, output);
        if (request.framesOf == Request::Frames::Parameter) {
            ViewState::TypedFunction function = *view.state().function;
            function.t = t;
            view.setFunction(function);
        }
        save(viewOf(projector, view.state(), request), request, output);
    }
}

int run(const Request &request)
{
    heldMessages().input = request.input;
    try {
        if (request.printMap || request.printMotion) {
            if (request.printMap)
                printTheMap(request);
            if (request.printMotion)
                printTheMotion(request);
            return Success;
        }
        if (!request.frames)
            checkOutput(request, request.output);
        View view;
        view.setPicture(loadInput(request));
        view.setMotion(request.motion());
        view.setKeepAspect(request.keepAspect);
        view.setOverlays(request.overlays);
        view.setFixedPointsShown(request.showFixedPoints);
        if (request.formula)
            view.setFunction(ViewState::TypedFunction {request.functionText, *request.formula, request.functionMode,
                                                       request.palette, request.parameter});
        if (request.showFlowLines)
            view.setFlowing(request.mobius());
        SphereProjector projector(chosenInstructionSet());
        if (request.frames)
            writeFrames(projector, view, request);
        else
            save(viewOf(projector, view.state(), request), request, request.output);
        return Success;
    } catch (...) {
        printLine(stderr, shownErrorText(messageOfCurrentException()));
    }
    return Failed;
}

} // namespace

int main(int argc, char *argv[])
{
    qInstallMessageHandler(holdMessage); // before Qt has anything to say
    // The labels of the overlays need fonts, and so a GUI application; it never shows a window,
    // so it draws off screen whatever the environment says, and Qt is given none of the command
    // line (it takes no -platform or other GUI argument). Without overlays or flow lines a plain
    // application does.
    const QStringList arguments = argumentsOf(argc, argv);
    int qtArgumentCount = 1;
    std::unique_ptr<QCoreApplication> app;
    const auto draws = [](const char *argument) {
        return std::strncmp(argument, "--overlay", 9) == 0 || std::strcmp(argument, "--flow") == 0;
    };
    if (std::any_of(argv + 1, argv + argc, draws)) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        app = std::make_unique<QGuiApplication>(qtArgumentCount, argv);
    } else {
        app = std::make_unique<QCoreApplication>(qtArgumentCount, argv);
    }
    QCoreApplication::setApplicationName("velunor-render");
    QCoreApplication::setApplicationVersion(QStringLiteral(VELUNOR_VERSION));

    const Request request = parseArguments(arguments);
    const int status = run(request);
    if (status != Success)
        printHeldMessages();
    return status;
}
