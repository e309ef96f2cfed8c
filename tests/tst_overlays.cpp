// SPDX-License-Identifier: GPL-3.0-or-later
#include "sphere/placelayers.h"
#include "sphere/viewstate.h"
#include "sphere/overlays.h"
#include "sphere/mapmarks.h"
#include "sphere/typedvalues.h"

#include <QLineF>
#include <QPainter>
#include <QTest>

#include <array>
#include <cmath>
#include <complex>
#include <map>
#include <numbers>

// The overlays against curve points computed here from the definitions, not from the drawing
// code: the curves are of the picture's plane z (y upward), drawn at z in the picture pane
// ((240 + 240 x, 180 - 180 y), or at equal scales where the picture keeps its aspect), at
// R sigma^-1(F (z - t)) on the sphere seen from below (X right, Y up), and at M(z) in the plane
// view ((240 + 180 Re w, 180 - 180 Im w)). Every pixel the overlay changes lies on a curve, and
// every point of a curve that the place shows is drawn, within a few pixels.
namespace {

using Complex = std::complex<double>;
constexpr double pi = std::numbers::pi;

struct Motion
{
    double a = 0, b = 0, c = 0, zoom = 1;
    int h = 0, v = 0;
    bool keepAspect = false; // of a 480 x 360 picture: it spans y from -0.75 to 0.75

    SphereMotion sphereMotion() const { return {Rotation::fromAngles(a, b, c), zoom, h, v}; }
    ViewMaps maps(double sphereSize = 480, QSizeF paneSize = {480, 360}) const
    {
        return ViewMaps(sphereMotion(), sphereSize, paneSize, PictureFrame::of({480, 360}, keepAspect));
    }
};

using Matrix = std::array<std::array<double, 3>, 3>;

Matrix rotationMatrix(const Motion &m)
{
    const double a = m.a * pi / 180, b = m.b * pi / 180, c = m.c * pi / 180;
    const Matrix rx {{{1, 0, 0}, {0, std::cos(a), -std::sin(a)}, {0, std::sin(a), std::cos(a)}}};
    const Matrix ry {{{std::cos(b), 0, std::sin(b)}, {0, 1, 0}, {-std::sin(b), 0, std::cos(b)}}};
    const Matrix rz {{{std::cos(c), -std::sin(c), 0}, {std::sin(c), std::cos(c), 0}, {0, 0, 1}}};
    Matrix ryx {}, r {};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            for (int k = 0; k < 3; ++k)
                ryx[i][j] += ry[i][k] * rx[k][j];
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            for (int k = 0; k < 3; ++k)
                r[i][j] += rz[i][k] * ryx[k][j];
    return r;
}

// Where the picture's point z shows in each place, by the definitions; false where it does not.
bool shownAt(const Motion &m, Place place, Complex z, QPointF *at)
{
    if (place == Place::PicturePane) {
        const double down = m.keepAspect ? 240 : 180; // across it is 240 either way
        *at = QPointF(240 + 240 * z.real(), 180 - down * z.imag());
        return true;
    }
    const Complex lifted = m.zoom * (z - Complex(m.h, -m.v) / 960.0);
    const double n = 1 + std::norm(lifted);
    const std::array<double, 3> s {2 * lifted.real() / n, 2 * lifted.imag() / n, (std::norm(lifted) - 1) / n};
    const Matrix r = rotationMatrix(m);
    std::array<double, 3> moved {};
    for (int i = 0; i < 3; ++i)
        for (int k = 0; k < 3; ++k)
            moved[i] += r[i][k] * s[k];
    if (place == Place::Sphere) {
        if (moved[2] > 1e-9)
            return false; // the far half (the rim, Z = 0 but for rounding, shows)
        *at = QPointF(240 * (1 + moved[0]), 240 * (1 - moved[1]));
        return true;
    }
    if (moved[2] >= 1 - 1e-12)
        return false;
    const Complex w = Complex(moved[0], moved[1]) / (1 - moved[2]);
    *at = QPointF(240 + 180 * w.real(), 180 - 180 * w.imag());
    return true;
}

// Dense points of the curves of an overlay: lines and rays to infinity by z = tan(φ); each with
// the nearest point of its neighbour in the family where the curve ends as that comes near
// (the grid thins towards infinity: the lines of odd halves first, then of odd wholes, ...;
// the rays between the right angles towards 0 and infinity).
struct CurvePoint
{
    Complex z;
    std::optional<Complex> neighbour = std::nullopt;
};

std::vector<CurvePoint> curvePoints(Overlay overlay)
{
    std::vector<CurvePoint> points;
    const int steps = 20000;
    for (int k = 0; k <= steps; ++k) {
        const double phi = -pi / 2 + pi * (k + 0.5) / (steps + 1), t = std::tan(phi);
        if (overlay == Overlay::Grid) {
            for (int line = -8; line <= 8; ++line) {
                int level = 0; // how often 2 divides the line's number
                while (line != 0 && (line >> level) % 2 == 0)
                    ++level;
                const double apart = 0.5 * (1 << level);
                const Complex across(line / 2.0, t), along(t, line / 2.0);
                points.push_back({across, line ? std::optional(across + apart) : std::nullopt});
                points.push_back({along, line ? std::optional(along + Complex(0, apart)) : std::nullopt});
            }
        } else {
            for (double r : {0.25, 0.5, 1.0, 2.0, 4.0})
                points.push_back({std::polar(r, 2 * phi)});
            if (t >= 0)
                for (int ray = 0; ray < 12; ++ray) {
                    const Complex z = std::polar(t, ray * pi / 6);
                    points.push_back({z, ray % 3 ? std::optional(z * std::polar(1.0, pi / 6)) : std::nullopt});
                }
        }
    }
    return points;
}

// Whether a curve ends at z in a place, its neighbour within 7 pixels (the overlays end them at
// 6, scaled with the picture), or lying where that cannot be told (infinity).
bool thinnedAt(const Motion &m, Place place, const CurvePoint &point, double scale)
{
    QPointF at, neighbourAt;
    if (!point.neighbour)
        return false;
    if (!shownAt(m, place, point.z, &at) || !shownAt(m, place, *point.neighbour, &neighbourAt))
        return true;
    return QLineF(at, neighbourAt).length() < 7 * scale;
}

QImage background(QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(QColor(128, 128, 128)); // a middle grey: both the light line and its dark edge change it
    return image;
}

// WCAG's contrast ratio of two colours: of their relative luminances, each plus 0,05.
double luminance(QRgb colour)
{
    const auto linear = [](int channel) {
        const double c = channel / 255.0;
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(qRed(colour)) + 0.7152 * linear(qGreen(colour)) + 0.0722 * linear(qBlue(colour));
}

double contrast(double luminance1, double luminance2)
{
    return (std::max(luminance1, luminance2) + 0.05) / (std::min(luminance1, luminance2) + 0.05);
}

// The pictures lines must read on: plain white, black and grey, noise, and a photograph.
QImage pictureToDrawOn(const QString &name)
{
    QImage picture(480, 480, QImage::Format_RGB32);
    if (name == "noise") {
        quint32 state = 12345; // (the same noise every run)
        for (int y = 0; y < 480; ++y)
            for (int x = 0; x < 480; ++x) {
                state = state * 1664525 + 1013904223;
                picture.setPixel(x, y, qRgb(state >> 24, (state >> 16) & 0xFF, (state >> 8) & 0xFF));
            }
    } else if (name == "photo") {
        picture = QImage(QStringLiteral(VELUNOR_TESTDATA_DIR "/jpeg/testorig.jpg"))
                      .scaled(480, 480)
                      .convertToFormat(QImage::Format_RGB32);
    } else {
        picture.fill(QColor(name));
    }
    return picture;
}

// Where lines were drawn over a picture: for every block of 8 x 8 pixels they pass through,
// the best contrast of a drawn pixel (the light line or its dark edge) against the picture
// beneath the block (its mean luminance).
std::vector<double> lineContrasts(const QImage &picture, const QImage &drawn)
{
    std::vector<double> contrasts;
    for (int top = 0; top + 8 <= picture.height(); top += 8)
        for (int left = 0; left + 8 <= picture.width(); left += 8) {
            double beneath = 0, best = 0;
            int changed = 0;
            for (int y = top; y < top + 8; ++y)
                for (int x = left; x < left + 8; ++x)
                    beneath += luminance(picture.pixel(x, y)) / 64;
            for (int y = top; y < top + 8; ++y)
                for (int x = left; x < left + 8; ++x) {
                    const QRgb was = picture.pixel(x, y), is = drawn.pixel(x, y);
                    if (std::max({std::abs(qRed(was) - qRed(is)), std::abs(qGreen(was) - qGreen(is)),
                                  std::abs(qBlue(was) - qBlue(is))})
                        > 24) {
                        ++changed;
                        best = std::max(best, contrast(luminance(is), beneath));
                    }
                }
            if (changed >= 6) // (a line's fringe alone grazing a block is not the line)
                contrasts.push_back(best);
        }
    return contrasts;
}

} // namespace

Q_DECLARE_METATYPE(Motion)

class TestOverlays : public QObject
{
    Q_OBJECT

    TwoThreads twoThreads;

private slots:
    void curvesLieWhereTheDefinitionsPutThem_data()
    {
        QTest::addColumn<int>("overlay");
        QTest::addColumn<int>("place");
        QTest::addColumn<Motion>("motion");
        const struct
        {
            const char *name;
            Place place;
            Motion motion;
        } cases[] = {
            {"sphere, unmoved", Place::Sphere, {}},
            {"sphere, shifted", Place::Sphere, {.h = 150, .v = -60}},
            {"sphere, turned and lifted", Place::Sphere, {.a = -60, .b = 20, .zoom = 0.7}},
            {"sphere, the north pole in view", Place::Sphere, {.a = 180}},
            {"picture pane, shifted and lifted: the grid stays on the picture", Place::PicturePane, {.zoom = 1.5, .h = 90}},
            {"picture pane, aspect kept", Place::PicturePane, {.keepAspect = true}},
            {"plane at rest", Place::PlaneView, {}},
            {"plane after a tilt", Place::PlaneView, {.a = 60, .c = 30}},
            {"plane after a slide and a lift", Place::PlaneView, {.zoom = 1.3, .h = -100, .v = 50}},
        };
        for (Overlay overlay : {Overlay::Grid, Overlay::Polar})
            for (const auto &c : cases)
                QTest::addRow("%s, %s", overlay == Overlay::Grid ? "grid" : "polar", c.name)
                    << int(overlay) << int(c.place) << c.motion;
    }
    void curvesLieWhereTheDefinitionsPutThem()
    {
        QFETCH(int, overlay);
        QFETCH(int, place);
        QFETCH(Motion, motion);
        const Place where = Place(place);
        const QSize size = where == Place::Sphere ? QSize(480, 480) : QSize(480, 360);
        QImage drawn = background(size);
        // (shared out between two threads, as in the window)
        drawOverlays(drawn, Overlays(Overlay(overlay)), motion.maps(), where, {}, nullptr, {chosenInstructionSet(), &twoThreads});

        // The curves' points, and the pixels near them.
        QImage near(size, QImage::Format_Grayscale8);
        near.fill(0);
        std::vector<QPoint> shown;
        for (const CurvePoint &point : curvePoints(Overlay(overlay))) {
            QPointF at;
            // (a curve just beyond the edge still draws its width inside)
            if (!shownAt(motion, where, point.z, &at) || !QRectF(QPointF(0, 0), size).adjusted(-4, -4, 4, 4).contains(at))
                continue;
            const QPoint pixel(int(std::floor(at.x())), int(std::floor(at.y())));
            if (QRect(QPoint(0, 0), size).contains(pixel) && !thinnedAt(motion, where, point, 1))
                shown.push_back(pixel);
            for (int dy = -3; dy <= 3; ++dy)
                for (int dx = -3; dx <= 3; ++dx)
                    if (QRect(QPoint(0, 0), size).contains(pixel + QPoint(dx, dy)))
                        near.scanLine(pixel.y() + dy)[pixel.x() + dx] = 1;
        }
        QVERIFY(shown.size() > 1000);

        // Every changed pixel lies on a curve...
        const QImage plain = background(size);
        int changed = 0;
        for (int y = 0; y < size.height(); ++y)
            for (int x = 0; x < size.width(); ++x)
                if (drawn.pixel(x, y) != plain.pixel(x, y)) {
                    ++changed;
                    if (!near.scanLine(y)[x])
                        QFAIL(qPrintable(QString("(%1, %2) is drawn, but on no curve").arg(x).arg(y)));
                }
        QVERIFY(changed > 500);
        // ...and every point a curve shows is drawn, but where the curve ends as its neighbour comes
    // within a few pixels.
        for (QPoint at : shown) {
            bool drawnNear = false;
            for (int dy = -2; dy <= 2 && !drawnNear; ++dy)
                for (int dx = -2; dx <= 2 && !drawnNear; ++dx) {
                    const QPoint p = at + QPoint(dx, dy);
                    drawnNear = QRect(QPoint(0, 0), size).contains(p) && drawn.pixel(p) != plain.pixel(p);
                }
            if (!drawnNear)
                QFAIL(qPrintable(QString("the curve at (%1, %2) is not drawn").arg(at.x()).arg(at.y())));
        }
    }

    // The polylines are fine enough to show no corner: every point of a curve that the place
    // shows lies within a fifth of a pixel of them, near the north pole too (as far as the curve
    // goes before its neighbour comes within a few pixels).
    void tracedCurvesHugTheCurves_data() { curvesLieWhereTheDefinitionsPutThem_data(); }
    void tracedCurvesHugTheCurves()
    {
        QFETCH(int, overlay);
        QFETCH(int, place);
        QFETCH(Motion, motion);
        const Place where = Place(place);
        const QRectF area = where == Place::Sphere ? QRectF(0, 0, 480, 480) : QRectF(0, 0, 480, 360);
        const TracedCurves traced = tracedCurves(Overlay(overlay), motion.maps(), where);
        // The segments, filed by the 8-pixel cells they pass through.
        constexpr int cell = 8;
        std::map<std::pair<int, int>, std::vector<QLineF>> cells;
        for (const QList<QPolygonF> *lines : {&traced.ordinary, &traced.strong})
            for (const QPolygonF &line : *lines)
                for (qsizetype k = 0; k + 1 < line.size(); ++k) {
                    const QRectF bounds = QRectF(line[k], line[k + 1]).normalized();
                    for (int cy = int(std::floor(bounds.top() / cell)); cy <= int(std::floor(bounds.bottom() / cell)); ++cy)
                        for (int cx = int(std::floor(bounds.left() / cell)); cx <= int(std::floor(bounds.right() / cell)); ++cx)
                            cells[{cx, cy}].push_back(QLineF(line[k], line[k + 1]));
                }
        const auto distanceToSegment = [](QPointF p, const QLineF &segment) {
            const QPointF d = segment.p2() - segment.p1();
            const double length = QPointF::dotProduct(d, d);
            const double t = length > 0 ? std::clamp(QPointF::dotProduct(p - segment.p1(), d) / length, 0.0, 1.0) : 0;
            return QLineF(p, segment.p1() + t * d).length();
        };
        int checked = 0;
        for (const CurvePoint &point : curvePoints(Overlay(overlay))) {
            QPointF at;
            // (points right on the sphere's rim too: where a curve leaves view is found exactly)
            if (!shownAt(motion, where, point.z, &at) || !area.contains(at) || thinnedAt(motion, where, point, 1))
                continue;
            double nearest = 1e9;
            const int cx = int(std::floor(at.x() / cell)), cy = int(std::floor(at.y() / cell));
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx)
                    if (const auto found = cells.find({cx + dx, cy + dy}); found != cells.end())
                        for (const QLineF &segment : found->second)
                            nearest = std::min(nearest, distanceToSegment(at, segment));
            if (nearest > 0.2)
                QFAIL(qPrintable(QString("the curve at (%1, %2) is %3 pixels off the polyline")
                                     .arg(at.x()).arg(at.y()).arg(nearest)));
            ++checked;
        }
        QVERIFY(checked > 1000);
    }

    // The tracer finds where curves leave a picture from each picture's position as a ratio of
    // linear forms of the sphere point: they put every point where the definitions do, and the
    // sphere view's height form tells the near half from the far one.
    void ratiosPutPointsWhereTheDefinitionsDo()
    {
        const Motion motions[] = {{}, {.zoom = 1.5, .h = 90, .v = -40}, {.a = 60, .c = 30},
                                  {.a = -60, .b = 20, .zoom = 0.7, .keepAspect = true}};
        for (const Motion &motion : motions) {
            const ViewMaps maps = motion.maps();
            const ViewMaps::LinearForm height = maps.heightAfterTurn();
            for (double x = -3; x <= 3; x += 0.29)
                for (double y = -3; y <= 3; y += 0.31) {
                    const Complex z(x, y);
                    const SpherePoint s = maps.sphereBeforeTurn(z);
                    for (const auto &[place, ratio] : {std::pair {Place::PicturePane, maps.picturePaneRatio()},
                                                       std::pair {Place::Sphere, maps.sphereRatio()},
                                                       std::pair {Place::PlaneView, maps.planeViewRatio()}}) {
                        QPointF expected;
                        const bool shown = shownAt(motion, place, z, &expected);
                        if (place == Place::Sphere)
                            QCOMPARE(height.of(s) <= 1e-9, shown);
                        if (!shown)
                            continue;
                        const double w = ratio.w.of(s);
                        QVERIFY(w > 0);
                        const QPointF at(ratio.x.of(s) / w, ratio.y.of(s) / w);
                        if (QLineF(at, expected).length() > 1e-9 * (1 + std::hypot(expected.x(), expected.y())))
                            QFAIL(qPrintable(QString("z = %1 + %2i: (%3, %4), not (%5, %6)")
                                                 .arg(x).arg(y).arg(at.x()).arg(at.y()).arg(expected.x()).arg(expected.y())));
                    }
                }
        }
    }

    // Drawn straight into a picture, or over a copy of it, the overlays come out as their layer
    // laid over it by a painter, but for the rounding of the blends; in whatever format the
    // picture comes, and over the corner of a larger picture, leaving the rest as it was.
    void drawingIntoAPictureLaysTheLayerOverIt()
    {
        const ViewMaps maps(SphereMotion {Rotation::fromAngles(30, -20, 10), 0.9, 20, -10}, 480);
        const Overlays all = Overlay::Grid | Overlay::Polar | Overlay::Labels;
        QImage photo(600, 500, QImage::Format_RGB32); // every shade under the lines
        for (int y = 0; y < photo.height(); ++y)
            for (int x = 0; x < photo.width(); ++x)
                photo.setPixel(x, y, qRgb(x * 255 / 599, y * 255 / 499, (x * y) % 256));
        QImage laidOver = photo.copy(0, 0, 480, 480);
        {
            QPainter painter(&laidOver);
            painter.drawImage(0, 0, overlayLayer(all, maps, Place::Sphere, {}, nullptr, {chosenInstructionSet()}));
        }
        const auto largestDifference = [](const QImage &a, const QImage &b) {
            int largest = 0;
            for (int y = 0; y < a.height(); ++y)
                for (int x = 0; x < a.width(); ++x) {
                    const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
                    largest = std::max({largest, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                                        std::abs(qBlue(p) - qBlue(q))});
                }
            return largest;
        };
        QVERIFY(largestDifference(laidOver, photo.copy(0, 0, 480, 480)) > 100);
        for (const QImage::Format format : {QImage::Format_RGB32, QImage::Format_ARGB32, QImage::Format_RGB888}) {
            QImage drawn = photo.copy(0, 0, 480, 480).convertToFormat(format);
            drawOverlays(drawn, all, maps, Place::Sphere, {}, nullptr, {chosenInstructionSet(), &twoThreads});
            QCOMPARE(drawn.size(), QSize(480, 480));
            const int difference = largestDifference(drawn, laidOver);
            QVERIFY2(difference <= 2, qPrintable(QString::number(difference)));
            // Over a copy, the same; the picture stays as it was.
            const QImage before = photo.copy(0, 0, 480, 480).convertToFormat(format), picture = before.copy();
            QCOMPARE(withOverlays(picture, all, maps, Place::Sphere, {}, nullptr, {chosenInstructionSet(), &twoThreads})
                         .convertToFormat(drawn.format()),
                     drawn);
            QCOMPARE(picture, before);
        }
        QImage larger = photo;
        drawOverlays(larger, all, maps, Place::Sphere, {}, nullptr, {chosenInstructionSet()});
        QCOMPARE(larger.copy(0, 0, 480, 480), laidOver);
        QCOMPARE(larger.copy(480, 0, 120, 500), photo.copy(480, 0, 120, 500));
        QCOMPARE(larger.copy(0, 480, 600, 20), photo.copy(0, 480, 600, 20));
    }

    // A pane's kept picture with its layers is the layers drawn over a copy of the picture: with
    // lines or without (pins alone), in a format lines blend into or not, drawn again over another
    // picture into the memory it keeps; the picture itself stays as it was.
    void keptLayersAreTheLayersOverACopy()
    {
        const ViewMaps maps(SphereMotion {Rotation::fromAngles(30, -20, 10), 0.9, 20, -10}, 480);
        ViewState pinsAlone;
        pinsAlone.pins = {{0.5, 0.25}, {-0.3, -0.6}};
        ViewState everything = pinsAlone;
        everything.overlays = Overlay::Grid | Overlay::Polar | Overlay::Labels;
        const auto shades = [](int seed, QImage::Format format) {
            QImage picture(480, 480, QImage::Format_RGB32);
            for (int y = 0; y < picture.height(); ++y)
                for (int x = 0; x < picture.width(); ++x)
                    picture.setPixel(x, y, qRgb((x + seed) % 256, (y * 3 + seed) % 256, (x * y + seed) % 256));
            return picture.convertToFormat(format);
        };
        const PixelWork work {chosenInstructionSet(), &twoThreads};
        for (const QImage::Format format : {QImage::Format_RGB32, QImage::Format_ARGB32_Premultiplied, QImage::Format_RGB888})
            for (const ViewState &state : {pinsAlone, everything}) {
                LayeredPicture layers;
                for (const int seed : {0, 77}) {
                    const QImage picture = shades(seed, format), before = picture.copy();
                    QImage expected = picture.copy();
                    drawLayers(expected, state, maps, Place::Sphere, work);
                    QCOMPARE(layers.of(picture, state, maps, Place::Sphere, work).convertToFormat(expected.format()), expected);
                    QCOMPARE(picture, before);
                }
            }
    }

    // The labels sit on their points: 0 at the centre of the unmoved sphere, i at its top,
    // infinity nowhere until the sphere turns its north pole into view; in the plane after the
    // motion they name images.
    void labelsMarkTheirPoints()
    {
        const ViewMaps unmoved(SphereMotion {}, 480);
        QCOMPARE(*positionIn(unmoved, Place::Sphere, 0.0), QPointF(240, 240));
        QCOMPARE(*positionIn(unmoved, Place::Sphere, Complex(0, 1)), QPointF(240, 0)); // i on the rim, at the top
        QCOMPARE(*positionIn(unmoved, Place::PicturePane, Complex(0, 1)), QPointF(240, 0));
        const Complex infinity(qInf(), qInf());
        QVERIFY(!positionIn(unmoved, Place::Sphere, infinity));
        QVERIFY(!positionIn(unmoved, Place::PicturePane, infinity));
        const ViewMaps flipped(SphereMotion {Rotation::fromAngles(180, 0, 0)}, 480);
        QCOMPARE(*positionIn(flipped, Place::Sphere, infinity), QPointF(240, 240));
        QVERIFY(!positionIn(flipped, Place::Sphere, 0.0)); // 0 went to the north pole, out of view
        QCOMPARE(labelledPoints().size(), 6);
        QCOMPARE(labelText(labelledPoints()[1], Place::Sphere), QStringLiteral("1"));
        QCOMPARE(labelText(labelledPoints()[1], Place::PlaneView), QStringLiteral("M(1)"));
        QCOMPARE(labelText(labelledPoints()[5], Place::PlaneView), QStringLiteral("M(∞)"));

        QImage drawn = background({480, 480});
        drawOverlays(drawn, Overlay::Labels, flipped, Place::Sphere, {}, nullptr, {chosenInstructionSet()});
        QVERIFY(drawn.pixel(240 + 3, 240) != background({480, 480}).pixel(243, 240)); // the ring at infinity
    }

    // A label lies wholly inside its picture, beside its point, whole: drawn without a clip, nothing
    // of it reaches beyond the picture but the ring of a point on the edge. A point beyond the
    // picture gets no label; one on its edge or on the sphere's rim does.
    void labelsLieWhollyInsideTheirPicture_data()
    {
        QTest::addColumn<int>("place");
        QTest::addColumn<Motion>("motion");
        QTest::addColumn<int>("size");
        QTest::addColumn<QString>("shown"); // the labelled points that get a label
        QTest::newRow("picture pane: +-1 and +-i on its edges") << int(Place::PicturePane) << Motion {} << 480
                                                                << "0 1 i −1 −i";
        QTest::newRow("sphere at rest: +-1 and +-i on the rim") << int(Place::Sphere) << Motion {} << 480 << "0 1 i −1 −i";
        QTest::newRow("sphere at 1920 pixels") << int(Place::Sphere) << Motion {} << 1920 << "0 1 i −1 −i";
        QTest::newRow("sphere turned over: infinity in view") << int(Place::Sphere) << Motion {.a = 180} << 480
                                                              << "1 i −1 −i ∞";
        // M(-1) = -1 - 0.34375 lies just beyond the plane view's left edge; M(i) on its top edge.
        QTest::newRow("plane view: M(-1) just beyond the left edge") << int(Place::PlaneView) << Motion {.h = 330}
                                                                      << 480 << "0 1 i −i";
        QTest::newRow("plane view, turned and lowered") << int(Place::PlaneView) << Motion {.c = 20, .zoom = 0.5}
                                                       << 480 << "0 1 i −1 −i";
    }
    void labelsLieWhollyInsideTheirPicture()
    {
        QFETCH(int, place);
        QFETCH(Motion, motion);
        QFETCH(int, size);
        QFETCH(QString, shown);
        const Place where = Place(place);
        const ViewMaps maps = motion.maps(size, QSizeF(size, size * 3 / 4));
        const QRectF area = areaOf(maps, where);
        const double scale = markScaleOf(maps, where);
        // drawn on a larger picture, the place's own in its middle, with no clip
        const int margin = 200;
        QImage drawn(area.size().toSize() + QSize(2 * margin, 2 * margin), QImage::Format_ARGB32_Premultiplied);
        drawn.fill(Qt::transparent);
        {
            QPainter painter(&drawn);
            painter.translate(margin, margin);
            LabelSprites({}, scale).paint(painter, maps, where);
        }
        const auto drawnNear = [&](QPointF at, double reach) {
            int count = 0;
            for (int y = int(at.y() - reach); y <= int(at.y() + reach); ++y)
                for (int x = int(at.x() - reach); x <= int(at.x() + reach); ++x)
                    if (drawn.rect().contains(x + margin, y + margin) && qAlpha(drawn.pixel(x + margin, y + margin)))
                        ++count;
            return count;
        };
        std::vector<QPointF> onTheEdge;
        for (const LabelledPoint &point : labelledPoints()) {
            const std::optional<QPointF> at = positionIn(maps, where, point.z);
            const bool expected = shown.split(' ').contains(point.label);
            QVERIFY2(expected == shownPosition(maps, where, point.z).has_value(), qPrintable(point.label));
            if (expected) {
                QVERIFY2(drawnNear(*at, 40 * scale) > 40 * scale * scale, qPrintable(point.label + " has no label"));
                if (!area.adjusted(1, 1, -1, -1).contains(*at))
                    onTheEdge.push_back(*at);
            } else if (at) {
                QVERIFY2(drawnNear(*at, 10 * scale) == 0, qPrintable(point.label + " is drawn beyond the picture"));
            }
        }
        for (int y = 0; y < drawn.height(); ++y)
            for (int x = 0; x < drawn.width(); ++x) {
                const QPointF p(x - margin + 0.5, y - margin + 0.5);
                if (!qAlpha(drawn.pixel(x, y)) || area.contains(p))
                    continue;
                const bool ofARing = std::any_of(onTheEdge.begin(), onTheEdge.end(),
                                                 [&](QPointF at) { return QLineF(p, at).length() < 7 * scale; });
                if (!ofARing)
                    QFAIL(qPrintable(QString("(%1, %2) is drawn beyond the picture").arg(p.x()).arg(p.y())));
            }
    }

    // The overlays grow with the picture: at 1920 pixels they change about the share of the view
    // that they change at 480.
    void overlaysGrowWithThePicture()
    {
        const Motion tilt {.a = 20, .b = -30, .zoom = 0.8};
        const Overlays all = Overlay::Grid | Overlay::Polar | Overlay::Labels;
        std::vector<double> shares;
        for (int size : {480, 1920}) {
            QImage drawn = background({size, size});
            drawOverlays(drawn, all, tilt.maps(size), Place::Sphere, {}, nullptr, {chosenInstructionSet(), &twoThreads});
            const QImage plain = background({size, size});
            qint64 changed = 0;
            for (int y = 0; y < size; ++y)
                for (int x = 0; x < size; ++x)
                    changed += drawn.pixel(x, y) != plain.pixel(x, y);
            shares.push_back(double(changed) / (qint64(size) * size));
        }
        QVERIFY2(shares[1] > 0.8 * shares[0] && shares[1] < 1.25 * shares[0],
                 qPrintable(QString("%1 at 480, %2 at 1920").arg(shares[0]).arg(shares[1])));
    }

    // No two names meet, in any place, at any size: labels, fixed points and pins crowded on
    // and near each other; and where a fixed point lies on a labelled point, one name names both.
    void namesNeverMeet_data()
    {
        QTest::addColumn<QString>("map");
        QTest::addColumn<int>("size");
        for (const char *map : {"1/z", "z", "(1 + i)z + 0,5", "(z − 1)/(z + 1)", "z/(z + 1)", "e^(iπ/36)z"})
            for (int size : {120, 480, 1920})
                QTest::newRow(qPrintable(QStringLiteral("%1 at %2").arg(QString::fromUtf8(map)).arg(size)))
                    << QString::fromUtf8(map) << size;
    }
    void namesNeverMeet()
    {
        QFETCH(QString, map);
        QFETCH(int, size);
        ViewState state;
        state.overlays = Overlay::Labels | Overlay::Grid;
        state.fixedPointsShown = true;
        state.motion = motionOf(std::get<Mobius>(typedMap(map)));
        state.pins = {{0.02, 0.01}, {1.01, 0}, {0, 1.03}, {-0.99, 0.02}, {0.5, 0.5}};
        for (const Place place : {Place::Sphere, Place::PicturePane, Place::PlaneView}) {
            const ViewMaps maps = state.maps(size, QSizeF(size, size * 3 / 4));
            const std::vector<PlacedName> names = placedNames(state, maps, place);
            QVERIFY(!names.empty());
            for (std::size_t k = 0; k < names.size(); ++k) {
                QVERIFY2(areaOf(maps, place).contains(names[k].box), qPrintable(names[k].text + " beyond the picture"));
                for (std::size_t j = 0; j < k; ++j)
                    QVERIFY2(!names[k].box.intersects(names[j].box),
                             qPrintable(QString("%1 meets %2 in place %3").arg(names[k].text, names[j].text).arg(int(place))));
            }
            if (map == "1/z" && place == Place::Sphere && size >= 480) {
                QStringList texts;
                for (const PlacedName &name : names)
                    texts << name.text;
                QVERIFY2(texts.contains("1 = z₂") && texts.contains("−1 = z₁") && !texts.contains("z₁"), qPrintable(texts.join(", ")));
            }
        }
    }

    // Flow lines never bury the picture: for maps near every kind, a spiral that barely
    // tightens among them, they change at most 15 % of the sphere's pixels, counted on the
    // drawn view, and still show (at least 2 %).
    // Every line reads on any picture: over white, black, grey, noise and a photograph, in the
    // ordinary look and the strong one, the grid, the polar coordinates and the flow lines
    // keep a contrast of at least 3:1 against the picture beneath them, wherever they pass (in
    // at least 98 % of their blocks of 8 x 8 pixels: the rest is where only a line's soft fringe
    // enters a block, or two lines cross).
    void linesReadOnAnyPicture_data()
    {
        QTest::addColumn<QString>("picture");
        QTest::addColumn<bool>("strong");
        for (const char *picture : {"white", "black", "grey", "noise", "photo"})
            for (const bool strong : {false, true})
                QTest::newRow(qPrintable(QString("%1, %2").arg(picture, strong ? "strong" : "ordinary")))
                    << QString(picture) << strong;
    }
    void linesReadOnAnyPicture()
    {
        QFETCH(QString, picture);
        QFETCH(bool, strong);
        const QImage beneath = pictureToDrawOn(picture);
        QVERIFY(!beneath.isNull());
        const Mobius map = std::get<Mobius>(typedMap(u"(z − i)/(z + i)"));
        const ViewMaps maps(SphereMotion {Rotation::fromAngles(30, -20, 10), 0.9, 20, -10}, 480);
        QImage lines = beneath.copy();
        drawOverlays(lines, Overlay::Grid | Overlay::Polar, maps, Place::Sphere, {strong}, nullptr, {chosenInstructionSet()});
        QImage flow = beneath.copy();
        {
            QPainter painter(&flow);
            paintFlowLines(painter, flowLines(map, typeOf(map), maps, Place::Sphere), maps, Place::Sphere, {strong},
                           {chosenInstructionSet()});
        }
        for (const auto &[what, drawn] : {std::pair("lines", lines), std::pair("flow", flow)}) {
            std::vector<double> contrasts = lineContrasts(beneath, drawn);
            QVERIFY(contrasts.size() > 100);
            const auto weak = std::count_if(contrasts.begin(), contrasts.end(), [](double c) { return c < 3; });
            std::nth_element(contrasts.begin(), contrasts.begin() + contrasts.size() / 2, contrasts.end());
            qInfo("%s: %zu blocks, %.1f %% under 3:1, median %.1f", what, contrasts.size(), 100.0 * weak / contrasts.size(),
                  contrasts[contrasts.size() / 2]);
            QVERIFY2(weak <= qsizetype(contrasts.size()) / 50,
                     qPrintable(QString("%1: %2 of %3 blocks under 3:1").arg(what).arg(weak).arg(contrasts.size())));
        }
    }

    void flowLinesNeverBuryThePicture_data()
    {
        QTest::addColumn<QString>("map");
        for (const char *r : {"0.9", "0.93", "0.95", "0.97", "0.98", "0.99", "0.999", "0.9999"})
            QTest::newRow(qPrintable(QString("%1 e^(iπ/3) z").arg(r))) << QString("%1e^(iπ/3)z").arg(r);
        QTest::newRow("a turn about 0, typed") << "e^(iπ/3)z";
        QTest::newRow("elliptic, the Cayley map") << "(z − i)/(z + i)";
        QTest::newRow("elliptic, about ±i") << "(z − 1)/(z + 1)";
        QTest::newRow("loxodromic") << "(1 + i)z + 0,5";
        QTest::newRow("hyperbolic") << "2z";
        QTest::newRow("hyperbolic, barely") << "1,01z";
        QTest::newRow("parabolic, a slide") << "z + 1";
        QTest::newRow("parabolic at 0") << "z/(z + 1)";
    }
    void flowLinesNeverBuryThePicture()
    {
        QFETCH(QString, map);
        const Mobius mobius = std::get<Mobius>(typedMap(map));
        const MobiusType type = typeOf(mobius);
        const ViewMaps maps(motionOf(mobius), 480);
        QImage drawn = background({480, 480});
        {
            QPainter painter(&drawn);
            paintFlowLines(painter, flowLines(mobius, type, maps, Place::Sphere), maps, Place::Sphere, {}, {chosenInstructionSet()});
        }
        const QImage plain = background({480, 480});
        qint64 changed = 0, sphere = 0;
        for (int y = 0; y < 480; ++y)
            for (int x = 0; x < 480; ++x)
                if (QLineF(QPointF(x + 0.5, y + 0.5), QPointF(240, 240)).length() < 240) {
                    ++sphere;
                    changed += drawn.pixel(x, y) != plain.pixel(x, y);
                }
        const double share = double(changed) / sphere;
        qInfo("%s: %.1f %%", qPrintable(map), 100 * share);
        QVERIFY2(share <= 0.15 && share >= 0.02, qPrintable(QString("%1 % of the sphere").arg(100 * share)));
    }
};

QTEST_MAIN(TestOverlays)
#include "tst_overlays.moc"
