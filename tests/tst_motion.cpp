// SPDX-License-Identifier: GPL-3.0-or-later
#include "raster/instructionsets.h"
#include "sphere/movedview.h"
#include "sphere/mobius.h"
#include "sphere/sphereprojector.h"
#include "testsupport.h"

#include <QRandomGenerator>
#include <QTest>

#include <array>
#include <cmath>
#include <complex>
#include <numbers>

// The moved views and the Möbius map against references written from their definitions, in
// double precision, one pixel at a time:
// - z = x + iy with y upward; working pixel (j, i) of the picture stands for
//   x = (2j - 960) / 960, y = (960 - 2i) / 960, so z shows working pixel
//   (floor((960 x + 960) / 2), floor((960 - 960 y) / 2)); beyond the square, light grey 0xE6E6E6.
// - sigma^-1(z) = (2x, 2y, |z|^2 - 1) / (1 + |z|^2); sigma(X, Y, Z) = (X + iY) / (1 - Z).
// - R = Rz(C) Ry(B) Rx(A), each right-handed in X = Re, Y = Im, Z to the north pole.
// - M(z) = sigma(R sigma^-1(F (z - t))), t = (h - iv) / 960 + s.
// - Sphere view, S x S: pixel (u, r) at (X, Y) = ((u + 1/2 - S/2) / (S/2), (S/2 - r - 1/2) / (S/2));
//   white outside the unit disk; inside, q = (X, Y, -sqrt(1 - X^2 - Y^2)) shows z = M^-1(sigma(q)).
// - Plane view, 480 x 360, equal scales: pixel (u, r) at w = ((u + 1/2 - 240) + i (180 - r - 1/2)) / 180
//   shows z = M^-1(w).
namespace {

using Complex = std::complex<double>;
using Matrix = std::array<std::array<double, 3>, 3>;
using Vector = std::array<double, 3>;

constexpr double degree = std::numbers::pi / 180;

Matrix product(const Matrix &p, const Matrix &q)
{
    Matrix r {};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            for (int k = 0; k < 3; ++k)
                r[i][j] += p[i][k] * q[k][j];
    return r;
}

Matrix rotationMatrix(double a, double b, double c)
{
    a *= degree, b *= degree, c *= degree;
    const Matrix rx {{{1, 0, 0}, {0, std::cos(a), -std::sin(a)}, {0, std::sin(a), std::cos(a)}}};
    const Matrix ry {{{std::cos(b), 0, std::sin(b)}, {0, 1, 0}, {-std::sin(b), 0, std::cos(b)}}};
    const Matrix rz {{{std::cos(c), -std::sin(c), 0}, {std::sin(c), std::cos(c), 0}, {0, 0, 1}}};
    return product(rz, product(ry, rx));
}

Vector times(const Matrix &m, const Vector &v, bool transposed)
{
    Vector r {};
    for (int i = 0; i < 3; ++i)
        for (int k = 0; k < 3; ++k)
            r[i] += (transposed ? m[k][i] : m[i][k]) * v[k];
    return r;
}

Vector sphereOf(Complex z)
{
    const double n = 1 + std::norm(z);
    return {2 * z.real() / n, 2 * z.imag() / n, (std::norm(z) - 1) / n};
}

struct Motion
{
    double a = 0, b = 0, c = 0, zoom = 1;
    int h = 0, v = 0;
    Complex s = 0; // the sphere's own slide, beyond the shift fields'
};

Complex slideOf(const Motion &m)
{
    return Complex(m.h, -m.v) / 960.0 + m.s;
}

// A reference pixel that may be either of two: its point lies on a working pixel's edge, where
// floor's choice turns on the last bit of the arithmetic (at rest the plane view's scale, 180
// pixels a unit against the square's 480, puts a third of its columns and rows exactly there).
constexpr QRgb onAnEdge = 0;

bool nearlyWhole(double value)
{
    return std::abs(value - std::round(value)) < 1e-4;
}

// The colour the sphere point s before the turn shows: z = sigma(s) / F + t, and its working pixel.
QRgb colourOf(const QImage &square, const Motion &m, const Vector &s)
{
    constexpr QRgb grey = 0xFFE6E6E6u;
    if (1 - s[2] <= 0)
        return grey;
    const Complex z = Complex(s[0], s[1]) / (1 - s[2]) / m.zoom + slideOf(m);
    const double column = (960 * z.real() + 960) / 2, row = (960 - 960 * z.imag()) / 2;
    if (nearlyWhole(column) || nearlyWhole(row))
        return onAnEdge;
    const double j = std::floor(column), i = std::floor(row);
    if (!(j >= 0 && j < 960 && i >= 0 && i < 960))
        return grey;
    return square.pixel(int(j), int(i)) | 0xFF000000u;
}

QImage referenceSphereView(const QImage &square, const Motion &m, int size)
{
    const Matrix r = rotationMatrix(m.a, m.b, m.c);
    QImage view(size, size, QImage::Format_ARGB32);
    for (int w = 0; w < size; ++w)
        for (int u = 0; u < size; ++u) {
            const double x = (u + 0.5 - size / 2.0) / (size / 2.0), y = (size / 2.0 - w - 0.5) / (size / 2.0);
            if (x * x + y * y >= 1) {
                view.setPixel(u, w, 0xFFFFFFFFu);
                continue;
            }
            view.setPixel(u, w, colourOf(square, m, times(r, {x, y, -std::sqrt(1 - x * x - y * y)}, true)));
        }
    return view;
}

QImage referencePlaneView(const QImage &square, const Motion &m)
{
    const Matrix r = rotationMatrix(m.a, m.b, m.c);
    QImage pane(480, 360, QImage::Format_ARGB32);
    for (int w = 0; w < 360; ++w)
        for (int u = 0; u < 480; ++u)
            pane.setPixel(u, w,
                          colourOf(square, m, times(r, sphereOf({(u + 0.5 - 240) / 180, (180 - w - 0.5) / 180}), true)));
    return pane;
}

Complex referenceMap(const Motion &m, Complex z)
{
    const Vector s = times(rotationMatrix(m.a, m.b, m.c), sphereOf(m.zoom * (z - slideOf(m))), false);
    return Complex(s[0], s[1]) / (1 - s[2]);
}

// The share of pixels that differ (of those not on an edge), and where the first one is.
std::pair<double, QString> difference(const QImage &actual, const QImage &expected)
{
    int differing = 0;
    QString first;
    for (int y = 0; y < expected.height(); ++y)
        for (int x = 0; x < expected.width(); ++x)
            if (expected.pixel(x, y) != onAnEdge && actual.pixel(x, y) != expected.pixel(x, y) && differing++ == 0)
                first = QString("first at (%1, %2): %3 instead of %4")
                            .arg(x)
                            .arg(y)
                            .arg(actual.pixel(x, y), 8, 16)
                            .arg(expected.pixel(x, y), 8, 16);
    return {double(differing) / (expected.width() * expected.height()), first};
}

void setMotion(SphereProjector &projector, const Motion &m)
{
    projector.setRotation(Rotation::fromAngles(m.a, m.b, m.c));
    projector.setZoom(m.zoom);
    projector.setShift(m.h, m.v);
    projector.setSlide(m.s);
}

// The motions that matter to a teacher, each also with a zoom.
void addMotions()
{
    QTest::addColumn<Motion>("motion");
    const struct
    {
        const char *name;
        Motion motion;
    } motions[] = {
        {"at rest", {}},
        {"at rest, shifted", {.h = 60, .v = 90}},
        {"a tilt", {.a = 30, .b = -20}},
        {"a quarter turn about Y, the side view", {.b = 90}},
        {"the half-turn about X, w = 1/z", {.a = 180}},
        {"a quarter spin about Z, w = iz", {.c = 90}},
        {"a spin about Z with a shift", {.c = 45, .h = 60, .v = -30}},
        {"slid far beyond the shift fields' range", {.h = 30, .s = Complex(-1.3, 0.6)}},
        {"slid and tilted", {.a = 20, .c = -60, .s = Complex(0.4, -0.25)}},
    };
    for (const auto &[name, motion] : motions) {
        QTest::addRow("%s", name) << motion;
        for (double zoom : {1.7, 0.45}) {
            Motion zoomed = motion;
            zoomed.zoom = zoom;
            QTest::addRow("%s, zoom %g", name, zoom) << zoomed;
        }
    }
}

} // namespace

Q_DECLARE_METATYPE(Motion)

class TestMotion : public QObject
{
    Q_OBJECT

    const QImage picture = noise(480, 360);
    const QImage square = nearestStretch(picture, 960, 960);

private slots:
    // At sampling edges, where a point lies within a float's error of a working pixel's edge,
    // the view may show the neighbouring pixel: a few pixels in ten thousand, not more.
    void movedSphereMatchesTheDefinition_data() { addMotions(); }
    void movedSphereMatchesTheDefinition()
    {
        QFETCH(Motion, motion);
        for (InstructionSet set : setsOfThisProcessor())
            for (int size : {480, 1024}) {
                SphereProjector projector(set);
                projector.setPicture(picture);
                setMotion(projector, motion);
                // (at rest the window's size is the exact projection, tested on its own)
                const QImage view
                    = size == 480 && !projector.motion().isUnmoved() ? projector.sphereView() : projector.sphereViewAt(size);
                QCOMPARE(view.size(), QSize(size, size));
                const auto [share, first] = difference(view, referenceSphereView(square, motion, size));
                QVERIFY2(share < 0.001, qPrintable(QString("%1 at %2: %3 differ, %4")
                                                      .arg(nameOf(set))
                                                      .arg(size)
                                                      .arg(share)
                                                      .arg(first)));
            }
    }

    void planeAfterTheMotionMatchesTheDefinition_data() { addMotions(); }
    void planeAfterTheMotionMatchesTheDefinition()
    {
        QFETCH(Motion, motion);
        for (InstructionSet set : setsOfThisProcessor()) {
            SphereProjector projector(set);
            projector.setPicture(picture);
            setMotion(projector, motion);
            const auto [share, first] = difference(projector.planeView(), referencePlaneView(square, motion));
            QVERIFY2(share < 0.001, qPrintable(QString("%1: %2 differ, %3").arg(nameOf(set)).arg(share).arg(first)));
        }
    }

    // The closed form of the map against the images of three points, worked out from the
    // definition; and ad - bc = 1.
    void mapMatchesThePointImages_data() { addMotions(); }
    void mapMatchesThePointImages()
    {
        QFETCH(Motion, motion);
        const Mobius map = mobiusOf({Rotation::fromAngles(motion.a, motion.b, motion.c), motion.zoom, motion.h, motion.v, motion.s});
        QVERIFY(std::abs(map.a * map.d - map.b * map.c - 1.0) < 1e-12);
        for (Complex z : {Complex(0.3, 0.2), Complex(0, -0.5), Complex(1.2, 0)}) {
            const Complex expected = referenceMap(motion, z);
            QVERIFY2(std::abs(map(z) - expected) < 1e-9 * std::max(1.0, std::abs(expected)),
                     qPrintable(QString("at %1%2i: %3%4i instead of %5%6i")
                                    .arg(z.real())
                                    .arg(z.imag(), 0, 'g', 3, QChar('+'))
                                    .arg(map(z).real())
                                    .arg(map(z).imag())
                                    .arg(expected.real())
                                    .arg(expected.imag())));
        }
    }

    // The classic cases: a positive spin about Z turns the plane counter-clockwise, the half-turn
    // about X is the reciprocal, a lift F > 1 enlarges, a slide moves the picture's point t to 0.
    void classicMaps_data()
    {
        QTest::addColumn<Motion>("motion");
        QTest::addColumn<Complex>("z");
        QTest::addColumn<Complex>("image");
        const Complex z(0.4, -0.3);
        QTest::newRow("spin about Z by 90°: w = iz") << Motion {.c = 90} << z << Complex(0, 1) * z;
        QTest::newRow("spin about Z by 30°") << Motion {.c = 30} << z << std::polar(1.0, 30 * degree) * z;
        QTest::newRow("half-turn about X: w = 1/z") << Motion {.a = 180} << z << 1.0 / z;
        QTest::newRow("lift by 2: w = 2z") << Motion {.zoom = 2} << z << 2.0 * z;
        QTest::newRow("shift 96, -48: w = z - (0.1 + 0.05i)") << Motion {.h = 96, .v = -48} << z << z - Complex(0.1, 0.05);
        QTest::newRow("a slide of its own by 2 - i: w = z - (2 - i)") << Motion {.s = Complex(2, -1)} << z << z - Complex(2, -1);
        QTest::newRow("at rest") << Motion {} << z << z;
    }
    void classicMaps()
    {
        QFETCH(Motion, motion);
        QFETCH(Complex, z);
        QFETCH(Complex, image);
        const Mobius map = mobiusOf({Rotation::fromAngles(motion.a, motion.b, motion.c), motion.zoom, motion.h, motion.v, motion.s});
        QVERIFY(std::abs(map(z) - image) < 1e-12);
        QVERIFY(std::abs(map.inverse()(image) - z) < 1e-12);
    }

    // What a student sees: a quarter spin about Z turns the picture counter-clockwise on the
    // screen, in the sphere view and in the plane view alike, and the point 1 goes from 3
    // o'clock to 12. The picture is white with its top right quarter red.
    void aQuarterSpinTurnsThePictureCounterClockwise()
    {
        const QImage quarter = redQuarterPicture();
        const auto red = isRedAt;
        SphereProjector projector(chosenInstructionSet());
        projector.setPicture(quarter);
        projector.setRotation(Rotation::fromAngles(0, 0, 1e-9)); // moved, but not yet turned
        QVERIFY(red(projector.sphereView(), 340, 140) && !red(projector.sphereView(), 140, 140));
        QVERIFY(red(projector.planeView(), 300, 120) && !red(projector.planeView(), 180, 120));
        projector.setRotation(Rotation::fromAngles(0, 0, 90));
        const QImage sphere = projector.sphereView(), plane = projector.planeView();
        QVERIFY(red(sphere, 140, 140) && !red(sphere, 340, 140) && !red(sphere, 140, 340) && !red(sphere, 340, 340));
        QVERIFY(red(plane, 180, 120) && !red(plane, 300, 120) && !red(plane, 180, 240) && !red(plane, 300, 240));
        // (M(1) = i: the top of the sphere view, and one unit above the plane view's centre)
        const Mobius map = projector.mobius();
        QVERIFY(std::abs(map(1.0) - Complex(0, 1)) < 1e-12);
    }

    // At rest and unshifted the plane view shows the picture as it lies in the plane: the
    // square -1 <= x, y <= 1 in its middle 360 x 360 pixels, grey beside it.
    void planeViewAtRestShowsThePictureSquare()
    {
        SphereProjector projector(chosenInstructionSet());
        projector.setPicture(picture);
        const QImage plane = projector.planeView();
        for (int r = 0; r < 360; ++r)
            for (int u : {0, 59, 420, 479})
                QCOMPARE(plane.pixel(u, r), 0xFFE6E6E6u);
        // the square's corners in the corners of the middle
        QCOMPARE(plane.pixel(60, 0), square.pixel(1, 1));
        QCOMPARE(plane.pixel(419, 359), square.pixel(958, 958));
    }

    // With the picture's aspect kept, the working square holds it unstretched with grey around:
    // the views show a 4:3 picture between y = -0.75 and 0.75, in the exact projection as in
    // the moved views.
    void keptAspectFramesThePictureInGrey()
    {
        const QImage framed = framedFourByThree(picture);
        const Motion tilt {.a = 30, .b = -20, .zoom = 0.8};
        for (InstructionSet set : setsOfThisProcessor()) {
            SphereProjector projector(set);
            projector.setPicture(picture);
            projector.setKeepAspect(true);
            QCOMPARE(projector.frame().workingRect, QRect(0, 120, 960, 720));
            setMotion(projector, tilt);
            const auto [share, first] = difference(projector.sphereView(), referenceSphereView(framed, tilt, 480));
            QVERIFY2(share < 0.001, qPrintable(QString("%1: %2 differ, %3").arg(nameOf(set)).arg(share).arg(first)));
            // at rest, the exact projection of the framed square
            setMotion(projector, {});
            SphereProjector ofTheSquare(set);
            ofTheSquare.setPicture(framed);
            QCOMPARE(projector.sphereView(), ofTheSquare.sphereView());
        }
    }

    // Unmoved, the view is the exact projection, not the inverse rendering.
    void unmovedViewIsTheExactProjection()
    {
        SphereProjector projector(chosenInstructionSet());
        projector.setPicture(picture);
        projector.setShift(37, -12);
        const QImage exact = projector.sphereView();
        projector.setRotation(Rotation::fromAngles(10, 0, 0));
        QVERIFY(projector.sphereView() != exact);
        projector.setRotation(Rotation());
        QCOMPARE(projector.sphereView(), exact);
        SphereProjector plain(chosenInstructionSet());
        plain.setPicture(picture);
        plain.setShift(37, -12);
        QCOMPARE(exact, plain.sphereView());
    }

    // Turning is what the angles say, in the sphere's own coordinates.
    void rotationsComposeAndConvert()
    {
        const Matrix expected = rotationMatrix(25, -40, 70);
        const Rotation r = Rotation::fromAngles(25, -40, 70);
        const auto m = r.matrix();
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j)
                QVERIFY(std::abs(m[i][j] - expected[i][j]) < 1e-12);
        const auto angles = r.angles();
        QVERIFY(std::abs(angles[0] - 25) < 1e-9 && std::abs(angles[1] + 40) < 1e-9 && std::abs(angles[2] - 70) < 1e-9);
        const SpherePoint from {0, 0, -1}, to {0.6, 0, -0.8};
        const SpherePoint taken = Rotation::taking(from, to).apply(from);
        QVERIFY(std::abs(taken.x - to.x) < 1e-12 && std::abs(taken.z - to.z) < 1e-12);
        // halfway along the shortest way from no turn to a quarter turn is an eighth turn
        const Rotation half = Rotation().towards(Rotation::aboutAxis({0, 1, 0}, 90), 0.5);
        QVERIFY(std::abs(half.angle() - 45) < 1e-9);
    }
};

QTEST_APPLESS_MAIN(TestMotion)
#include "tst_motion.moc"
