// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/renderoptions.h"

#include "pictures/filenames.h"
#include "pictures/videofile.h"
#include "sphere/animation.h"
#include "sphere/movedview.h"
#include "sphere/scenefile.h"
#include "sphere/typedvalues.h"

#include <QCommandLineParser>
#include <QFileInfo>
#include <QRegularExpression>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <vector>

namespace {

// The most frames one run writes: a minute of video at 60 frames a second.
constexpr int maxFrames = 3600;

const char *const usageLine = "Usage: velunor-render [-x H] [-y V] [--filter 1|2|3] [--rotate A,B,C] [--zoom F]\n"
                              "                      [--size S] [--view sphere|plane|picture] [--overlay LIST] [--keep-aspect]\n"
                              "                      INPUT OUTPUT\n"
                              "       velunor-render --frames N --to A,B,C[,F] [options] INPUT OUTPUT-PATTERN\n"
                              "       velunor-render --map A,B,C,D | --points Z1,Z2,Z3:W1,W2,W3 | --map-formula EXPR [options] INPUT OUTPUT\n"
                              "       velunor-render --frames N --play | --flow (--map ... | --points ...) [options] INPUT OUTPUT-PATTERN\n"
                              "       velunor-render --function EXPR [--mode pullback|phase|contours] [--t T] [options] INPUT OUTPUT\n"
                              "       velunor-render [-x H] [-y V] [--rotate A,B,C] [--zoom F] [--map ... | --points ...]\n"
                              "                      --print-map | --print-motion\n"
                              "Try 'velunor-render --help' for more information.\n";

} // namespace

// The bytes go out by length through fwrite, not as a format, so a "%" typed by the user and
// quoted in a message is printed as it stands. The function lies outside the unnamed namespaces
// and so has external linkage.
void printLine(FILE *stream, const QString &text)
{
    const QByteArray line = fileNameBytes(text) + '\n';
    std::fwrite(line.constData(), 1, std::size_t(line.size()), stream);
}

// What is wrong with a formula, in words.
namespace {

// Ends the program, so callers go on after it without a return or an else: what follows a failed
// test may rely on the test having passed. The readers below depend on this when they store a
// value first and check it afterwards.
[[noreturn]] void usageError(const QString &problem)
{
    printLine(stderr, problem);
    std::fputs(usageLine, stderr);
    std::exit(UsageError);
}

// Input that is well-formed but names no map: refused as a failure (exit status 1).
[[noreturn]] void refuse(const QString &problem)
{
    // Unlike usageError this leaves out the usage lines, and the exit status differs, so choosing
    // between the two functions decides what a calling script sees.
    printLine(stderr, problem);
    std::exit(Failed);
}

// Why a typed number or map is refused, in words.
QString problemText(const TypedValueProblem &problem)
{
    using Kind = TypedValueProblem::Kind;
    // There is no default branch, so a compiler that checks switches over enumerations can point
    // out a new Kind without a text. Such a value would otherwise fall through to the empty string
    // at the end and give a message without a reason.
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

// A number of the command line, or a usage error naming what it was to be.
double numberOf(const QString &text, const QString &what)
{
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(value))
        usageError(QStringLiteral("%1 must be a number: %2").arg(what, text));
    return value;
}

// toInt gives 0 for text it cannot read and for a value beyond 32 bits, so only ok tells a real 0
// from a failure: 2147483647 is taken, 2147483648 is refused and not wrapped round.
int shiftOf(const QString &text)
{
    bool ok = false;
    const int value = text.toInt(&ok);
    if (!ok)
        usageError(QStringLiteral("The shift must be an integer from -2147483648 to 2147483647: %1").arg(text));
    return value;
}

// Three angles, A,B,C: the turn by A about X, then B about Y, then C about Z.
Rotation turnOf(const QStringList &angles)
{
    // The list is indexed unchecked: callers make sure it has at least three entries, and a
    // fourth, the zoom of --to, is left alone. C++ does not fix the order in which these arguments
    // are evaluated, so with two bad angles either one may be the one reported.
    return Rotation::fromAngles(numberOf(angles[0], "An angle"), numberOf(angles[1], "An angle"),
                                numberOf(angles[2], "An angle"));
}

double zoomOf(const QString &text)
{
    const double zoom = numberOf(text, "The zoom");
    // numberOf has already turned away infinities and NaN, so this leaves out just zero and the
    // negative numbers.
    if (!(zoom > 0))
        usageError(QStringLiteral("The zoom must be above 0: %1").arg(text));
    return zoom;
}

// The complex numbers of a list, each an exact value as the window's fields take it (1+2i, -i,
// 0.5, e^(i*pi/3), sqrt(3)/2) and, where allowed, inf; split at the commas that are not within
// brackets.
QList<PlanePoint> complexNumbersOf(const QString &list, qsizetype count, const QString &what, bool infinityAllowed)
{
    // The list of texts starts with one empty entry that characters are added to, and a comma
    // outside brackets opens the next. "1,(2,3),4" gives "1", "(2,3)" and "4"; "1,,2" gives three
    // entries with an empty one in the middle, so a missing number still takes its place in the
    // count.
    QStringList texts {QString()};
    int depth = 0;
    for (const QChar c : list) {
        depth += c == u'(' ? 1 : c == u')' ? -1 : 0;
        if (c == u',' && depth == 0)
            texts << QString();
        else
            texts.last() += c;
    }
    // Callers index the result up to count - 1 without looking at its size, and this check is what
    // allows it. In the message the user's text is filled in last, because a chained arg() would
    // otherwise take a "%2" typed by the user for a marker of its own.
    if (texts.size() != count)
        refuse(QStringLiteral("%1 takes %2 complex numbers, comma-separated: %3").arg(what).arg(count).arg(list));
    QList<PlanePoint> numbers;
    for (const QString &text : std::as_const(texts)) {
        const auto number = typedNumber(text, infinityAllowed);
        // The result holds either a problem or a point. refuse does not return, so the std::get
        // below is reached only when there was no problem. Here arg() gets its three texts in one
        // call and fills them in a single pass, so markers within them are left alone.
        if (const auto *problem = std::get_if<TypedValueProblem>(&number))
            refuse(QStringLiteral("%1: %2: %3").arg(what, problemText(*problem), text));
        numbers << std::get<PlanePoint>(number);
    }
    return numbers;
}

// Why a curve is refused, in words.
QString curveProblemText(CurveProblem problem)
{
    // Written without a default for the same reason as problemText. The limits are filled in from
    // the constants, so these texts follow when a limit changes.
    switch (problem) {
    case CurveProblem::TooFewPoints:
        return QStringLiteral("too few points (a polygon needs three corners not on one line)");
    case CurveProblem::TooManyPoints:
        return QStringLiteral("more than %1 points").arg(maximumCurvePoints);
    case CurveProblem::NotFinite:
        return QStringLiteral("a point at infinity or beyond %1 from 0, where a finite point is needed").arg(maximumCurveCoordinate);
    case CurveProblem::SamePoints:
        return QStringLiteral("its two points are the same");
    case CurveProblem::DegenerateCircle:
        return QStringLiteral("a circle needs a radius above 0 and at most %1").arg(maximumCurveCoordinate);
    case CurveProblem::EmptyGrid:
        return QStringLiteral("a grid needs X0 < X1, Y0 < Y1 and N from 1 to %1").arg(maximumGridLines);
    }
    return {};
}

// A curve of --curve: its kind's name and its numbers, separated by spaces.
DrawnCurve curveOf(const QString &text)
{
    using Kind = DrawnCurve::Kind;
    static const QRegularExpression spaces(QStringLiteral("\\s+"));
    // Skipping empty parts makes leading, trailing and repeated blanks harmless. Text of blanks
    // alone leaves no words at all, which is caught before takeFirst is called on the list.
    QStringList words = text.split(spaces, Qt::SkipEmptyParts);
    const QString form = QStringLiteral("--curve takes segment Z1 Z2, line Z1 Z2, circle C R, polygon Z1 Z2 Z3 ..., "
                                        "halfplane Z1 Z2 or grid X0 X1 Y0 Y1 N (circle and polygon may end in "
                                        "\"region\"): %1");
    if (words.isEmpty())
        usageError(form.arg(text));
    // The position of a name here picks the entry at the same position in the array of kinds
    // below: "polygon" is at index 3 and gives Kind::Polygon. A new kind has to go into both at
    // the same place. The contains test keeps indexOf from giving -1 as an array index.
    const QStringList kinds {"segment", "line", "circle", "polygon", "halfplane", "grid"};
    const QString kind = words.takeFirst();
    if (!kinds.contains(kind))
        usageError(form.arg(text));
    DrawnCurve curve;
    curve.kind = std::array {Kind::Segment, Kind::Line, Kind::Circle, Kind::Polygon, Kind::HalfPlane, Kind::Grid}[kinds.indexOf(kind)];
    // The word is taken off before the numbers are counted, so "circle 0 1 region" still has the
    // two words a circle needs. For the other kinds it stays in the list: "segment 0 1 region" has
    // three words and fails the count.
    if ((curve.kind == Kind::Circle || curve.kind == Kind::Polygon) && !words.isEmpty() && words.last() == u"region") {
        curve.filled = true;
        words.removeLast();
    }
    // (the count checked before any number is read: thousands of them are refused at once)
    if (words.size() > maximumCurvePoints)
        refuse(QStringLiteral("--curve: %1").arg(curveProblemText(CurveProblem::TooManyPoints)));
    // Infinity is let through at this point; whether the finished curve is acceptable is left to
    // problemOf at the end. The lambda reads words by reference and does not check k, so it may be
    // called only after the count for the kind has been tested.
    const auto complexAt = [&](qsizetype k) {
        const auto number = typedNumber(words[k], true);
        if (const auto *problem = std::get_if<TypedValueProblem>(&number))
            refuse(QStringLiteral("--curve: %1: %2").arg(problemText(*problem), words[k]));
        return std::get<PlanePoint>(number);
    };
    const qsizetype count = words.size();
    switch (curve.kind) {
    case Kind::Circle:
        if (count != 2)
            usageError(form.arg(text));
        // points holds the centre alone, and the radius has its own field. The two are read
        // differently: the centre may be an exact expression and is refused when malformed, while
        // the radius must be a plain decimal number and a malformed one is a usage error.
        curve.points = {complexAt(0)};
        curve.radius = numberOf(words[1], QStringLiteral("The radius R"));
        break;
    // "grid -1 1 -2 2 4" becomes the corners (-1, -2) and (1, 2) with lines = 4: the words come as
    // X0 X1 Y0 Y1 but are stored corner by corner. Neither the order of the bounds nor the range
    // of N is tested in this branch. The braces are needed because a switch may not jump past
    // initialised variables into a later case.
    case Kind::Grid: {
        if (count != 5)
            usageError(form.arg(text));
        const double x0 = numberOf(words[0], "X0"), x1 = numberOf(words[1], "X1"), y0 = numberOf(words[2], "Y0"),
                     y1 = numberOf(words[3], "Y1");
        bool whole = false;
        curve.lines = words[4].toInt(&whole);
        if (!whole)
            usageError(QStringLiteral("N must be a whole number: %1").arg(words[4]));
        curve.points = {{x0, y0}, {x1, y1}};
        break;
    }
    case Kind::Polygon:
        // A polygon has no fixed number of words, so too few corners is treated as a refused value
        // and not as a wrong form. With two words left, no corner is read at all.
        if (count < 3)
            refuse(QStringLiteral("--curve: %1: %2").arg(curveProblemText(CurveProblem::TooFewPoints), text));
        for (qsizetype k = 0; k < count; ++k)
            curve.points.push_back(complexAt(k));
        break;
    // Segment, line and half-plane come here, each given by two points. Their order is kept as
    // typed, which matters for the half-plane: it is the side to the left when going from the
    // first point to the second.
    default:
        if (count != 2)
            usageError(form.arg(text));
        curve.points = {complexAt(0), complexAt(1)};
        break;
    }
    // The last check looks at the curve as a whole, after its parts have been read one by one. A
    // curve is returned, and so reaches the options, only if problemOf finds nothing.
    if (const std::optional<CurveProblem> problem = problemOf(curve))
        refuse(QStringLiteral("--curve: %1: %2").arg(curveProblemText(*problem), text));
    return curve;
}

// Splits OUTPUT-PATTERN at its one number, written in printf's way (%d, or %0Nd with N up to
// 9); "%%" stands for "%". Anything else with a "%" is a usage error: the pattern is never
// handed to printf itself.
void splitPattern(RenderOptions &request)
{
    // Text before the number goes to namePrefix and text after it to nameSuffix, with part
    // pointing at the one being filled. "a%%_%03d.png" gives the prefix "a%_", the width 3 and the
    // suffix ".png". Both strings are appended to, so they must be empty when this starts.
    const QString &pattern = request.output;
    bool found = false;
    QString *part = &request.namePrefix;
    for (qsizetype at = 0; at < pattern.size(); ++at) {
        if (pattern[at] != u'%') {
            part->append(pattern[at]);
            continue;
        }
        // The doubled sign is tested before the number. The extra step skips the second "%", which
        // would otherwise be read as the start of a new sequence. A single "%" at the very end
        // fails both tests and ends in the usage error.
        if (at + 1 < pattern.size() && pattern[at + 1] == u'%') {
            part->append(u'%');
            ++at;
            continue;
        }
        static const QRegularExpression number(QStringLiteral("^%(0[1-9])?d"));
        const QRegularExpressionMatch match = number.match(QStringView(pattern).mid(at));
        // found is tested here too, so a second number such as in "%d-%d.png" is refused although
        // it is well-formed by itself.
        if (!match.hasMatch() || found)
            usageError(QStringLiteral("OUTPUT-PATTERN must hold one number, as %d or %03d: %1").arg(pattern));
        found = true;
        // For "%03d" the captured text is "03", and dropping its zero leaves the width 3; "%d"
        // captures nothing and gives 0, which means no padding. The index then moves by one less
        // than the match, because the loop adds the last step itself.
        request.numberWidth = match.captured(1).isEmpty() ? 0 : match.captured(1).mid(1).toInt();
        at += match.capturedLength() - 1;
        part = &request.nameSuffix;
    }
    if (!found)
        usageError(QStringLiteral("OUTPUT-PATTERN must hold one number, as %d or %03d: %1").arg(pattern));
}

// An option and what reads it into the options, where it is given.
struct Reader
{
    // read is called once for each value given, in the order typed, and with an empty string for
    // an option that takes no value. It may end the program through usageError or refuse, so it
    // has no result to report.
    QCommandLineOption option;
    std::function<void(RenderOptions &options, const QString &value)> read;
};

// The options, each with its help and its reader.
std::vector<Reader> readers()
{
    using Options = RenderOptions;
    // The defaults written into the options here do not reach RenderOptions: a reader runs only
    // for an option that was given. An option left out keeps what a fresh RenderOptions holds, so
    // a changed default has to be changed there, in the help text and here.
    Reader horizontal {QCommandLineOption({"x", "horizontal"},
                                        "Horizontal shift (an integer from -2147483648 to 2147483647, default 0).",
                                        "H", "0"),
         [](Options &o, const QString &value) { o.h = shiftOf(value); }};
    Reader vertical {QCommandLineOption({"y", "vertical"}, "Vertical shift (an integer, as H, default 0).", "V", "0"),
         [](Options &o, const QString &value) { o.v = shiftOf(value); }};
    Reader filter {QCommandLineOption(
        "filter",
        "How INPUT is read: 1 as JPEG whatever its extension, 2 by its extension (.bmp, .jpg, .jpeg), 3 by its "
        "extension with PNG, GIF, WebP and TIFF too (.png, .gif, .webp, .tif, .tiff). Without this option a name "
        "ending in .bmp is read with 2, one ending in .png, .gif, .webp, .tif or .tiff with 3, any other with 1.",
        "1|2|3"),
         [](Options &o, const QString &value) {
             // The text itself is compared, so "01" is refused. The number is then cast straight
             // to PictureFilter, whose values must therefore stay in step with 1, 2 and 3.
             if (value != u"1" && value != u"2" && value != u"3")
                 usageError(QStringLiteral("The filter must be 1, 2 or 3: %1").arg(value));
             o.filter = PictureFilter(value.toInt());
         }};
    Reader rotate {QCommandLineOption(
        "rotate",
        "Turns the sphere by A about the X axis, then B about Y, then C about Z (degrees, right-handed; "
        "X = Re and Y = Im, to the right and up, Z to the north pole; default 0,0,0). 0,0,90 turns the picture "
        "counter-clockwise by a quarter: w = iz; 180,0,0 gives w = 1/z.",
        "A,B,C", "0,0,0"),
         [](Options &o, const QString &value) {
             const QStringList angles = value.split(u',');
             if (angles.size() != 3)
                 usageError(QStringLiteral("--rotate takes three angles, A,B,C: %1").arg(value));
             o.rotation = turnOf(angles);
             // The flag records that the option was given, whatever its value: "--rotate 0,0,0"
             // beside --map is still a conflict in checkTogether. --zoom sets the same flag, so
             // the two together count as one source of the motion.
             o.motionGiven = true;
         }};
    Reader zoom {QCommandLineOption("zoom",
                                  "Lifts the sphere by F > 0: the picture grows by F in the plane after the motion "
                                  "(w = F z; default 1).",
                                  "F", "1"),
         [](Options &o, const QString &value) {
             o.zoom = zoomOf(value);
             o.motionGiven = true;
         }};
    Reader size {QCommandLineOption("size", "The sphere view's width and height in pixels, 1 to 4096 (default 480).",
                                  "S", "480"),
         [](Options &o, const QString &value) {
             bool ok = false;
             // The value is stored before it is tested, which does no harm as a bad one ends the
             // program. The help and the message spell out 4096 while the test uses maxViewSize,
             // so the three have to be changed together.
             o.size = value.toInt(&ok);
             if (!ok || o.size < 1 || o.size > maxViewSize)
                 usageError(QStringLiteral("The size must be a whole number from 1 to 4096: %1").arg(value));
         }};
    Reader view {QCommandLineOption("view",
                                  "sphere: the sphere seen from below (default); plane: the plane after the motion, "
                                  "S x 3S/4 at equal scales, 3S/8 pixels to a unit (480 x 360 by default); picture: "
                                  "the picture stretched over S x 3S/4, as the window's right pane shows it (with "
                                  "--function, where the images of --curve's curves under the function lie).",
                                  "sphere|plane|picture", "sphere"),
         [](Options &o, const QString &value) {
             // Names and places are paired by position: "picture" at index 1 gives
             // Place::PicturePane. This order is not the one of the help text, so entries must be
             // moved in both lists or in neither.
             const QStringList names {"sphere", "picture", "plane"};
             if (!names.contains(value))
                 usageError(QStringLiteral("The view must be sphere, plane or picture: %1").arg(value));
             o.place = std::array {Place::Sphere, Place::PicturePane, Place::PlaneView}[names.indexOf(value)];
         }};
    Reader printMap {QCommandLineOption(
        "print-map",
        "Prints the Möbius map w = (a z + b) / (c z + d) of the motion, normalised to ad - bc = 1, as four lines "
        "\"a RE IM\", \"b RE IM\", \"c RE IM\", \"d RE IM\", and writes no picture; no INPUT or OUTPUT is needed."),
         [](Options &o, const QString &) { o.printMap = true; }};
    Reader overlay {QCommandLineOption("overlay",
                                     "Draws over the view: grid (the coordinate grid), polar (polar coordinates), "
                                     "labels (0, 1, i, -1, -i and infinity), fixed (the map's fixed points, z1 and "
                                     "z2), flow (the flow lines of the map); any of them, comma-separated. They are "
                                     "curves and points of the picture, drawn where the motion takes them, and grow "
                                     "with --size.",
                                     "LIST"),
         [](Options &o, const QString &value) {
             // Names add up: "grid,polar" sets both, a repeated name changes nothing, and a second
             // --overlay adds to the first and does not replace it. An empty name, as after the
             // comma in "grid,", is a usage error. The fixed points and flow lines have flags of
             // their own and are not part of overlays.
             for (const QString &name : value.split(u',')) {
                 if (name == u"grid")
                     o.overlays |= Overlay::Grid;
                 else if (name == u"polar")
                     o.overlays |= Overlay::Polar;
                 else if (name == u"labels")
                     o.overlays |= Overlay::Labels;
                 else if (name == u"fixed")
                     o.showFixedPoints = true;
                 else if (name == u"flow")
                     o.showFlowLines = true;
                 else
                     usageError(QStringLiteral("An overlay is grid, polar, labels, fixed or flow: %1").arg(name));
             }
         }};
    Reader keepAspect {QCommandLineOption("keep-aspect",
                                        "Keeps the picture's aspect: it is scaled to fit the square without being "
                                        "stretched, centred, with light grey around it (a 4:3 picture then spans y "
                                        "from -0.75 to 0.75)."),
         [](Options &o, const QString &) { o.keepAspect = true; }};
    Reader frames {QCommandLineOption("frames",
                                    "Writes N frames (2 <= N <= 3600, a minute at 60 frames a second) from the motion of "
                                    "--rotate and --zoom to the one of --to, "
                                    "the turn along the shortest way and the zoom geometrically; OUTPUT is then a pattern "
                                    "with one number in printf's way (%d, %03d, ...), the frames numbered from 1.",
                                    "N"),
         [](Options &o, const QString &value) {
             bool ok = false;
             o.frames = value.toInt(&ok);
             // Since 0 and 1 are turned away, checkTogether can take a nonzero frames to mean that
             // the option was given. The help text has 3600 written out and must follow when
             // maxFrames changes.
             if (!ok || o.frames < 2 || o.frames > maxFrames)
                 usageError(QStringLiteral("--frames takes a whole number from 2 to %1: %2").arg(maxFrames).arg(value));
         }};
    Reader to {QCommandLineOption("to", "The motion the frames end at: angles as for --rotate, and a zoom (default 1).",
                                "A,B,C[,F]"),
         [](Options &o, const QString &value) {
             const QStringList target = value.split(u',');
             if (target.size() != 3 && target.size() != 4)
                 usageError(QStringLiteral("--to takes three angles and a zoom, A,B,C[,F]: %1").arg(value));
             o.targetRotation = turnOf(target);
             // The zoom is set to 1 outright when it is left out. Otherwise "--to 0,0,0,2 --to
             // 0,0,90" would keep the zoom 2 of the first, although the last option is meant to
             // count alone.
             o.targetZoom = target.size() == 4 ? zoomOf(target[3]) : 1;
             o.targetGiven = true;
         }};
    Reader map {QCommandLineOption("map",
                                 "The motion of the Möbius map w = (A z + B) / (C z + D), ad - bc not 0: complex "
                                 "numbers as exact values, 1+2i, -i, 0.5, e^(i*pi/3), sqrt(3)/2, 1e3. Every such map "
                                 "is made by exactly one motion: a slide t (of the shift and one of the sphere's own), "
                                 "a lift F and a turn R.",
                                 "A,B,C,D"),
         [](Options &o, const QString &value) {
             // Infinity is not allowed among the coefficients. The map is empty when the
             // determinant vanishes, as for 1,2,2,4 where 1*4 - 2*2 = 0, and that is refused here
             // so that later code sees a map or none.
             const QList<PlanePoint> n = complexNumbersOf(value, 4, QStringLiteral("--map"), false);
             o.map = mobiusOf(n[0], n[1], n[2], n[3]);
             if (!o.map)
                 refuse(QStringLiteral("--map: ad - bc = 0, which is no Möbius map: %1").arg(value));
             // A count and not a flag: --map beside --points, or --map given twice, makes 2, and
             // checkTogether refuses both. For these options the last one does not simply win.
             ++o.mapsGiven;
         }};
    Reader points {QCommandLineOption("points",
                                    "The motion of the one Möbius map that takes Z1, Z2, Z3 to W1, W2, W3 (each three "
                                    "distinct, each a value as for --map; inf for infinity).",
                                    "Z1,Z2,Z3:W1,W2,W3"),
         [](Options &o, const QString &value) {
             const QStringList sides = value.split(u':');
             if (sides.size() != 2)
                 refuse(QStringLiteral("--points takes three points, a colon and their images, Z1,Z2,Z3:W1,W2,W3: %1").arg(value));
             // Both sides must give exactly three points, and inf is allowed here:
             // "0,1,inf:1,2,inf" is the map w = z + 1.
             const QList<PlanePoint> z = complexNumbersOf(sides[0], 3, QStringLiteral("--points"), true);
             const QList<PlanePoint> w = complexNumbersOf(sides[1], 3, QStringLiteral("--points"), true);
             o.map = mobiusTaking({z[0], z[1], z[2]}, {w[0], w[1], w[2]});
             if (!o.map)
                 refuse(QStringLiteral("--points: the three points, and the three images, must each be distinct: %1").arg(value));
             ++o.mapsGiven;
         }};
    Reader mapFormula {QCommandLineOption("map-formula",
                                        "The motion of the Möbius map typed whole as a formula in z, as \"(2z+1)/(z+1)\" "
                                        "or \"(z-i)/(z+i)\"; refused where it is not one.",
                                        "EXPR"),
         [](Options &o, const QString &value) {
             const auto map = typedMap(value);
             if (const auto *problem = std::get_if<TypedValueProblem>(&map))
                 refuse(QStringLiteral("--map-formula: %1: %2").arg(problemText(*problem), value));
             o.map = std::get<Mobius>(map);
             ++o.mapsGiven;
         }};
    Reader printMotion {QCommandLineOption(
        "print-motion",
        "Prints the motion and the type of its map, one per line: \"slide RE IM\" (the whole t), \"lift F\", "
        "\"turn AXIS_X AXIS_Y AXIS_Z DEGREES\", \"type NAME\" (identity, parabolic, elliptic, hyperbolic or "
        "loxodromic), \"fixed RE IM\" for each fixed point (\"fixed inf\" for infinity; z1, the repelling one, "
        "first), and \"multiplier RE IM\" (M'(z1)) where there is one; writes no picture."),
         [](Options &o, const QString &) { o.printMotion = true; }};
    Reader function {QCommandLineOption("function",
                                      "Draws a typed function f(z) in place of the picture's views: EXPR with + - * / ^, "
                                      "parentheses, implicit products (2z, 3(z+1), 2iz), the decimal comma or point, i, e, "
                                      "pi, the parameter t, and exp log sqrt sin cos tan sinh cosh tanh conj re im abs arg "
                                      "(principal branches). The sphere shows the domain sphere with the motion, the plane "
                                      "view the domain plane.",
                                      "EXPR"),
         [](Options &o, const QString &value) {
             // A formula that does not compile is a usage error here, while a bad --map-formula is
             // refused with the other exit status. The text is kept beside the compiled formula as
             // it was typed.
             auto compiled = Formula::compiled(value);
             if (const auto *fault = std::get_if<Formula::Fault>(&compiled))
                 usageError(QStringLiteral("--function: %1: %2").arg(faultText(*fault), value));
             o.formula = std::get<Formula>(std::move(compiled));
             o.functionText = value;
         }};
    Reader mode {QCommandLineOption("mode",
                                  "How --function is drawn: pullback (each point z shows the picture at f(z); default), "
                                  "phase (z coloured by arg f(z)), contours (the phase with contours of |f| at powers of 2 "
                                  "and of arg f at multiples of 30 degrees).",
                                  "pullback|phase|contours", "pullback"),
         [](Options &o, const QString &value) {
             if (value == u"pullback")
                 o.functionMode = FunctionMode::PullBack;
             else if (value == u"phase")
                 o.functionMode = FunctionMode::Phase;
             else if (value == u"contours")
                 o.functionMode = FunctionMode::PhaseWithContours;
             else
                 usageError(QStringLiteral("The mode must be pullback, phase or contours: %1").arg(value));
             // Set even when the value is the default, so that --mode without --function is
             // reported by checkTogether and not silently ignored. The readers of --palette,
             // --repeat and --t set the same flag.
             o.functionLook = true;
         }};
    Reader palette {QCommandLineOption("palette", "The phase's colours: hues (default), or colourblind (blue to yellow, "
                                                "dark to light).",
                                     "hues|colourblind", "hues"),
         [](Options &o, const QString &value) {
             if (value != u"hues" && value != u"colourblind")
                 usageError(QStringLiteral("The palette must be hues or colourblind: %1").arg(value));
             o.palette = value == u"hues" ? PhasePalette::Hues : PhasePalette::ColourBlindSafe;
             o.functionLook = true;
         }};
    Reader repeat {QCommandLineOption("repeat",
                                    "How --function's pull-back takes the picture beyond its square: once (light grey "
                                    "there; default), tile (repeated), mirror (mirrored at its edges, without a seam).",
                                    "once|tile|mirror", "once"),
         [](Options &o, const QString &value) {
             const QStringList names {"once", "tile", "mirror"};
             if (!names.contains(value))
                 usageError(QStringLiteral("The repetition must be once, tile or mirror: %1").arg(value));
             // The index is cast straight to PictureRepeat, so the names must stand in the order
             // of its enumerators. The test before it keeps out the -1 that indexOf gives for an
             // unknown name.
             o.repeat = PictureRepeat(names.indexOf(value));
             o.functionLook = true;
         }};
    Reader curve {QCommandLineOption("curve",
                                   "A curve drawn on the picture, and its image in every view (may be given more "
                                   "than once): segment Z1 Z2, line Z1 Z2, circle C R, polygon Z1 Z2 Z3 ... (at most "
                                   "1000 corners), halfplane Z1 Z2 (the points left of the line from Z1 to Z2), or "
                                   "grid X0 X1 Y0 Y1 N (N + 1 lines x = const and as many y = const). A circle or "
                                   "polygon ending in \"region\" is filled. Points are complex numbers without "
                                   "spaces, as for --points; with --function the curve lies in the sphere's and the "
                                   "plane's domain, and its image under the function shows on the picture.",
                                   "CURVE"),
         [](Options &o, const QString &value) { o.curves << curveOf(value); }};
    Reader printWinding {QCommandLineOption("print-winding",
                                          "Prints, for each closed curve of --curve, how often the image of it under "
                                          "--function winds round 0 (the zeros inside less the poles), or that it "
                                          "passes through a zero or a pole; one line each."),
         [](Options &o, const QString &) { o.printWinding = true; }};
    Reader parameter {QCommandLineOption("t", "The parameter t of --function (default 0); with --frames, t goes from 0 to 1.",
                                       "T", "0"),
         [](Options &o, const QString &value) {
             o.parameter = numberOf(value, "t");
             o.functionLook = true;
         }};
    Reader play {QCommandLineOption("play", "With --frames: the motion of the map played from rest in three steps, "
                                          "the slide, the lift and the turn."),
         [](Options &o, const QString &) { o.play = true; }};
    Reader flow {QCommandLineOption("flow", "With --frames: the map's flow M^tau from tau = 0 to 1, with its flow lines."),
         [](Options &o, const QString &) { o.flow = true; }};
    Reader scene {QCommandLineOption("scene",
                                   "Draws the scene kept in FILE (a .velunor file the window saves, or --write-scene "
                                   "writes) in place of INPUT and the options that set what the views show; --size and "
                                   "--view still choose the view. Only OUTPUT is then given.",
                                   "FILE"),
         [](Options &o, const QString &value) { o.sceneFile = value; }};
    Reader sceneNumber {QCommandLineOption("scene-number",
                                         "Which scene of a lesson --scene draws, from 1 (default 1); with --frames, the "
                                         "motion from it to the next.",
                                         "N", "1"),
         [](Options &o, const QString &value) {
             bool ok = false;
             o.sceneNumber = value.toInt(&ok);
             if (!ok || o.sceneNumber < 1 || o.sceneNumber > maxScenes)
                 usageError(QStringLiteral("--scene-number takes a whole number from 1 to %1: %2").arg(maxScenes).arg(value));
         }};
    Reader writeScene {QCommandLineOption("write-scene",
                                        "Writes the scene the options set, with INPUT as its picture, to FILE (a .velunor "
                                        "file the window opens) in place of a view; no OUTPUT is given.",
                                        "FILE"),
         [](Options &o, const QString &value) { o.writtenScene = value; }};
    Reader embed {QCommandLineOption("embed", "With --write-scene: the picture file's bytes go into the scene, which then "
                                            "needs no other file."),
         [](Options &o, const QString &) { o.embedPicture = true; }};
    Reader flowTime {QCommandLineOption("flow-time",
                                      "With --flow: tau goes from 0 to T (default 1), or over one period of an elliptic "
                                      "map's flow (period), which loops.",
                                      "T|period", "1"),
         [](Options &o, const QString &value) {
             // Writing the flag each time lets the last value decide: a number after "period"
             // clears it again. With "period" flowTime is left untouched, so the flag has to be
             // looked at before the time is used.
             o.flowPeriod = value == u"period";
             if (!o.flowPeriod)
                 o.flowTime = numberOf(value, "--flow-time");
             o.flowTimeGiven = true;
         }};
    Reader spin {QCommandLineOption("spin",
                                  "With --frames: a whole turn of the sphere about the axis (X,Y,Z) (0,0,1 through the "
                                  "poles, 1,0,0 through 1 and -1), from the motion of the other options; it loops.",
                                  "X,Y,Z"),
         [](Options &o, const QString &value) {
             const QStringList parts = value.split(u',');
             if (parts.size() != 3)
                 usageError(QStringLiteral("--spin takes an axis, X,Y,Z: %1").arg(value));
             // The axis need not have length 1: "0,0,2" is accepted and stored as typed, and only
             // the zero vector, which has no direction, is turned away. Within braces the three
             // numbers are read from left to right, so the first bad one is the one reported.
             const SpherePoint axis {numberOf(parts[0], "An axis"), numberOf(parts[1], "An axis"), numberOf(parts[2], "An axis")};
             if (axis.x == 0 && axis.y == 0 && axis.z == 0)
                 usageError(QStringLiteral("--spin needs an axis that is not 0,0,0"));
             o.spinAxis = axis;
         }};
    Reader video {QCommandLineOption("video",
                                   "With --frames: writes the frames as one video, VIDEO, in place of OUTPUT-PATTERN: "
                                   "WebM (VP9), MP4 (H.264) or an animated GIF of one palette, by its extension (.webm, "
                                   ".mp4, .gif); WebM and MP4 need an even --size.",
                                   "VIDEO"),
         [](Options &o, const QString &value) { o.video = value; }};
    Reader fps {QCommandLineOption("fps", "With --video: frames a second, 1 to 60 (default 30).", "F", "30"),
         [](Options &o, const QString &value) {
             bool ok = false;
             o.framesPerSecond = value.toInt(&ok);
             if (!ok || o.framesPerSecond < 1 || o.framesPerSecond > maxFramesPerSecond)
                 usageError(QStringLiteral("--fps takes a whole number from 1 to %1: %2").arg(maxFramesPerSecond).arg(value));
         }};
    // A reader missing from this list is unknown to the parser. The order here is also the order
    // in which readRenderOptions runs the readers, so with two bad values it decides which is
    // reported, not the order on the command line.
    return {horizontal, vertical, filter, rotate, zoom, size, view, printMap, overlay, keepAspect, frames, to, map, points, mapFormula, printMotion, function, mode, palette, parameter, play, flow, scene, sceneNumber, writeScene, embed, video, fps, flowTime, spin, repeat, curve, printWinding};
}

// What the options given ask for together, and what they cannot ask for together.
void checkTogether(RenderOptions &o)
{
    // motionGiven counts as 0 or 1 in the sum: --rotate with --zoom gives 1 and passes, --map with
    // --zoom gives 2 and is refused.
    if (o.mapsGiven + o.motionGiven > 1)
        usageError(QStringLiteral("--map, --points, --map-formula and --rotate or --zoom each give the motion: only one of them."));
    if (!o.formula && o.functionLook)
        usageError(QStringLiteral("--mode, --palette, --t and --repeat belong to --function."));
    // The printing modes return early, since the checks further down concern an output file they
    // do not have. What is tested below these returns therefore does not hold for options that
    // leave by them.
    if (o.printWinding) {
        if (!o.formula || o.curves.isEmpty())
            usageError(QStringLiteral("--print-winding needs --function and --curve."));
        if (!o.input.isEmpty())
            usageError(QStringLiteral("--print-winding writes no picture: no INPUT or OUTPUT."));
        return;
    }
    if (o.printMap || o.printMotion) {
        if (!o.input.isEmpty())
            usageError(QStringLiteral("--print-map and --print-motion write no picture: no INPUT or OUTPUT."));
        return;
    }
    if (o.flowTimeGiven && !o.flow)
        usageError(QStringLiteral("--flow-time belongs to --flow."));
    if (o.embedPicture && o.writtenScene.isEmpty())
        usageError(QStringLiteral("--embed belongs to --write-scene."));
    if (!o.writtenScene.isEmpty()) {
        // A nonempty output means that two files were given. This branch returns before the
        // extension check at the end, which would refuse the empty output.
        if (o.input.isEmpty() || !o.output.isEmpty() || o.frames || o.targetGiven || o.play || o.flow || !o.sceneFile.isEmpty())
            usageError(QStringLiteral("--write-scene takes INPUT and the options that set a state: no OUTPUT, --frames or --scene."));
        return;
    }
    // The shifts are judged by value, not by whether they were given, so "-x 0" beside --scene
    // passes. Without a scene the branch below requires INPUT; this is where a command line with
    // no files at all is caught.
    if (!o.sceneFile.isEmpty()) {
        // (a scene sets all that the views show: only the view and its size are chosen here)
        if (!o.input.isEmpty() || o.h || o.v || o.filter || o.motionGiven || o.mapsGiven || o.formula || o.functionLook
            || o.overlays || o.showFixedPoints || o.showFlowLines || o.keepAspect || o.targetGiven || o.play || o.flow
            || o.spinAxis || !o.curves.isEmpty())
            usageError(QStringLiteral("--scene takes only OUTPUT, --scene-number, --size and --view, and --frames (the "
                                      "motion to the next scene)."));
        o.input.clear();
    } else if (o.input.isEmpty()) {
        usageError(QStringLiteral("Expected INPUT and OUTPUT."));
    }
    if (o.frames) {
        // Exactly one thing may drive the frames, so the flags are added up. A formula counts only
        // without --spin: --function with --spin gives 1 and the sphere turns while showing the
        // function, but --function with --to gives 2 and is refused. A scene needs none of them,
        // as its frames lead to the next scene.
        if (o.sceneFile.isEmpty() && o.play + o.flow + o.targetGiven + bool(o.spinAxis) + bool(o.formula && !o.spinAxis) != 1)
            usageError(QStringLiteral("--frames needs one of --to (the motion the frames end at), --play, --flow, --spin or --function."));
        if ((o.play || o.flow) && !o.map)
            usageError(QStringLiteral("--play and --flow need a map: --map or --points."));
        // Reading *o.map relies on the checks before it: flowPeriod is set only by --flow-time,
        // which was refused without --flow, and --flow was refused without a map. Moving this test
        // up would break that.
        if (o.flowPeriod && !flowPeriod(*o.map))
            refuse(QStringLiteral("--flow-time period: only an elliptic map's flow comes back to where it started"));
        // Spin comes before the formula because both may be given together, and then the spin
        // drives the frames. The last case is left for --to alone.
        o.framesOf = !o.sceneFile.isEmpty() ? RenderOptions::Frames::ToNextScene
            : o.play        ? RenderOptions::Frames::Play
            : o.flow        ? RenderOptions::Frames::Flow
            : o.spinAxis    ? RenderOptions::Frames::Spin
            : o.formula     ? RenderOptions::Frames::Parameter
                            : RenderOptions::Frames::ToMotion;
        if (!o.video.isEmpty()) {
            if (!o.output.isEmpty())
                usageError(QStringLiteral("--video names the file the frames go to: no OUTPUT-PATTERN."));
            if (!videoFormatOf(o.video))
                usageError(QStringLiteral("VIDEO must end in .webm, .mp4 or .gif: %1").arg(o.video));
            // The size can be tested against the format only here, once both options have been
            // read: "--size 481" is accepted for a .gif and refused for .webm and .mp4. The return
            // then skips the splitting of a pattern and the extension check, as output is empty.
            if (videoFormatOf(o.video) != VideoFormat::Gif && o.size % 2)
                usageError(QStringLiteral("A WebM or MP4 video needs an even --size: %1").arg(o.size));
            return;
        }
        // Only frames treat the output as a pattern; for a single picture a "%" in the name is an
        // ordinary character.
        splitPattern(o);
    } else if (o.targetGiven || o.play || o.flow || o.spinAxis || !o.video.isEmpty()) {
        usageError(QStringLiteral("--to, --play, --flow, --spin and --video belong to --frames."));
    }
    // The extension is lowered first, so "OUT.PNG" counts as png. For frames this looks at the
    // whole pattern: "f%03d.png" passes, while "f.%d" has the suffix "%d" and is refused.
    o.outputFormat = QFileInfo(o.output).suffix().toLower().toLatin1();
    if (o.outputFormat != "png" && o.outputFormat != "bmp")
        usageError(QStringLiteral("OUTPUT must end in .png or .bmp: %1").arg(o.output));
}

} // namespace

// The parts are joined and not used as a format, so a "%" that came from "%%" stays as it is. The
// width is a minimum: with width 3, frame 7 gives "007" and frame 1000 gives "1000"; with width 0
// there is no padding.
QString RenderOptions::frameName(int number) const
{
    return namePrefix + QStringLiteral("%1").arg(number, numberWidth, 10, QLatin1Char('0')) + nameSuffix;
}

// Parses the arguments, answers help and version, runs the reader of each option given, sorts the
// file names into INPUT and OUTPUT, and last has checkTogether test the combination. It returns
// only for a command line that passed; otherwise the program has ended.
RenderOptions readRenderOptions(const QStringList &arguments)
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
    const QCommandLineOption help = parser.addHelpOption();
    const QCommandLineOption version = parser.addVersionOption();
    const std::vector<Reader> options = readers();
    for (const Reader &reader : options)
        parser.addOption(reader.option);
    parser.addPositionalArgument("INPUT",
                                 "The picture: a JPEG, BMP, PNG, GIF (its first frame), WebP or TIFF (its first "
                                 "page) file, or one of the samples the program carries, named puz7, puz10, ... "
                                 "puz105 (any letter case).");
    parser.addPositionalArgument("OUTPUT",
                                 "The view to write, as PNG or BMP by its extension. An existing "
                                 "OUTPUT is replaced only when it is a regular file, and never when it is INPUT.");

    // parse and not process: process would end the program with its own message and status on an
    // error, while here usageError does that. In exchange, help and version have to be answered by
    // hand below. An unknown option beside --help is therefore still an error.
    if (!parser.parse(arguments))
        usageError(parser.errorText());
    // addHelpOption also defines --help-all but returns only the help option, so the other is
    // asked for by name. showHelp and showVersion end the program, so neither needs any files to
    // be given.
    if (parser.isSet(help) || parser.isSet(QStringLiteral("help-all")))
        parser.showHelp(Success);
    if (parser.isSet(version))
        parser.showVersion();

    RenderOptions read;
    // (each value of an option given more than once, in order: the last counts, or, for --curve,
    // every one)
    for (const Reader &reader : options)
        if (parser.isSet(reader.option)) {
            // For an option without a value the parser has no values to list, so the loop below
            // would not call its reader at all; it is called once by hand.
            if (reader.option.valueName().isEmpty())
                reader.read(read, {});
            else
                for (const QString &value : parser.values(reader.option))
                    reader.read(read, value);
        }
    QStringList files = parser.positionalArguments();
    // Empty names keep the places fixed, with files[0] as INPUT and files[1] as OUTPUT. "--video V
    // IN" becomes IN and an empty output; "--scene F OUT" becomes an empty input and OUT. With
    // both options no file is expected, and the list stays empty.
    if (!read.video.isEmpty() && files.size() == 1)
        files << QString(); // (the video in place of OUTPUT-PATTERN)
    if (!read.sceneFile.isEmpty() && files.size() == 1)
        files.prepend(QString()); // (the scene in place of INPUT)
    // A single file passes for --write-scene, which needs just INPUT, and for the printing
    // options, so that checkTogether can give its more exact message. No files at all pass as well
    // and are judged there.
    if (files.size() > 2
        || (files.size() == 1 && !read.printMap && !read.printMotion && !read.printWinding && read.writtenScene.isEmpty()))
        usageError(QStringLiteral("Expected INPUT and OUTPUT."));
    if (files.size() >= 1)
        read.input = files[0];
    if (files.size() == 2)
        read.output = files[1];
    // Must come after all readers and the file names, because it compares options with each other
    // and with the files. It also fills in fields that depend on several options: framesOf, the
    // parts of the pattern and outputFormat.
    checkTogether(read);
    return read;
}
