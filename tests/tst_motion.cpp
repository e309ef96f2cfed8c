#include "raster/instructionsets.h"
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
// - z = x + iy; sigma^-1(z) = (2x, 2y, x^2 + y^2 - 1) / (1 + x^2 + y^2); sigma(X, Y, Z) = (X + iY) / (1 - Z).
// - R = Rz(C) Ry(B) Rx(A), each right-handed; a sphere point s moves to R s.
// - Zoom rule: the plane point z shows working pixel j = floor((960 x / F + 960 + h) / 2),
//   i = floor((960 y / F + 960 + v) / 2); outside the working square, light grey 0xE6E6E6.
// - Sphere view, S x S: pixel (u, w) at (X, Y) = ((u + 1/2 - S/2) / (S/2), ...); white outside the
//   unit disk; inside, q = (X, Y, -sqrt(1 - X^2 - Y^2)) shows sigma(R^T q).
// - Plane view, 480 x 360: pixel (u, w) at the plane point ((u + 1/2 - 240) / 240,
//   (w + 1/2 - 180) / 180) shows sigma(R^T sigma^-1 of it).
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
};

// The colour the sphere point s shows, through sigma and the zoom rule.
QRgb colourOf(const QImage &square, const Motion &m, const Vector &s)
{
    constexpr QRgb grey = 0xFFE6E6E6u;
    if (1 - s[2] <= 0)
        return grey;
    const Complex z = Complex(s[0], s[1]) / (1 - s[2]);
    const double j = std::floor((960 * z.real() / m.zoom + 960 + m.h) / 2);
    const double i = std::floor((960 * z.imag() / m.zoom + 960 + m.v) / 2);
    if (!(j >= 0 && j < 960 && i >= 0 && i < 960))
        return grey;
    return square.pixel(int(j), int(i)) | 0xFF000000u;
}

QImage referenceSphereView(const QImage &square, const Motion &m, int size)
{
    const Matrix r = rotationMatrix(m.a, m.b, m.c);
    QImage view(size, size, QImage::Format_RGB32);
    for (int w = 0; w < size; ++w)
        for (int u = 0; u < size; ++u) {
            const double x = (u + 0.5 - size / 2.0) / (size / 2.0), y = (w + 0.5 - size / 2.0) / (size / 2.0);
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
    QImage pane(480, 360, QImage::Format_RGB32);
    for (int w = 0; w < 360; ++w)
        for (int u = 0; u < 480; ++u)
            pane.setPixel(u, w,
                          colourOf(square, m, times(r, sphereOf({(u + 0.5 - 240) / 240, (w + 0.5 - 180) / 180}), true)));
    return pane;
}

// M(z) = sigma(R sigma^-1(F (z - t))), t = (h + iv) / 960.
Complex referenceMap(const Motion &m, Complex z)
{
    const Vector s = times(rotationMatrix(m.a, m.b, m.c), sphereOf(m.zoom * (z - Complex(m.h, m.v) / 960.0)), false);
    return Complex(s[0], s[1]) / (1 - s[2]);
}

QImage noise(int width, int height)
{
    QRandomGenerator random(width * 31 + height);
    QImage picture(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            picture.setPixel(x, y, 0xFF000000u | (random.generate() & 0xFFFFFFu));
    return picture;
}

// The share of pixels that differ, and where the first one is.
std::pair<double, QString> difference(const QImage &actual, const QImage &expected)
{
    int differing = 0;
    QString first;
    for (int y = 0; y < expected.height(); ++y)
        for (int x = 0; x < expected.width(); ++x)
            if (actual.pixel(x, y) != expected.pixel(x, y) && differing++ == 0)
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
        {"a tilt", {.a = 30, .b = -20}},
        {"a quarter turn about Y, the side view", {.b = 90}},
        {"the half-turn about X, w = 1/z", {.a = 180}},
        {"a spin about Z with a shift", {.c = 45, .h = 60, .v = -30}},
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
                const QImage view = size == 480 ? projector.sphereView() : projector.sphereViewAt(size);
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
        const Mobius map = mobiusOf({Rotation::fromAngles(motion.a, motion.b, motion.c), motion.zoom, motion.h, motion.v});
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

    // The classic cases, and how the window names them.
    void classicMaps_data()
    {
        QTest::addColumn<Motion>("motion");
        QTest::addColumn<Complex>("z");
        QTest::addColumn<Complex>("image");
        QTest::addColumn<QString>("described");
        const Complex z(0.4, -0.3);
        QTest::newRow("spin about Z by 90°") << Motion {.c = 90} << z << Complex(0, 1) * z
                                            << "w = i·z   (Drehung um 90°)";
        QTest::newRow("spin about Z by 30°") << Motion {.c = 30} << z << std::polar(1.0, 30 * degree) * z
                                            << "w = (0,866 + 0,5i)·z   (Drehung um 30°)";
        QTest::newRow("half-turn about X") << Motion {.a = 180} << z << 1.0 / z << "w = 1/z   (Kehrwert)";
        QTest::newRow("zoom by 2") << Motion {.zoom = 2} << z << 2.0 * z << "w = 2·z   (Streckung mit Faktor 2)";
        QTest::newRow("shift only") << Motion {.h = 96, .v = -48} << z << z - Complex(0.1, -0.05)
                                    << "w = z + (−0,1 + 0,05i)   (Verschiebung)";
        QTest::newRow("unmoved") << Motion {} << z << z << "w = z   (die Identität)";
        QTest::newRow("a tilt") << Motion {.a = 90} << z << referenceMap({.a = 90}, z)
                                << "w = (0,707·z + 0,707i) / (0,707i·z + 0,707)";
    }
    void classicMaps()
    {
        QFETCH(Motion, motion);
        QFETCH(Complex, z);
        QFETCH(Complex, image);
        QFETCH(QString, described);
        const Mobius map = mobiusOf({Rotation::fromAngles(motion.a, motion.b, motion.c), motion.zoom, motion.h, motion.v});
        QVERIFY(std::abs(map(z) - image) < 1e-12);
        QCOMPARE(describedMap(map), described);
    }

    // Unmoved, the view is the exact projection, not the inverse rendering.
    void unmovedViewIsTheExactProjection()
    {
        SphereProjector projector;
        projector.setPicture(picture);
        projector.setShift(37, -12);
        const QImage exact = projector.sphereView();
        projector.setRotation(Rotation::fromAngles(10, 0, 0));
        QVERIFY(projector.sphereView() != exact);
        projector.setRotation(Rotation());
        QCOMPARE(projector.sphereView(), exact);
        SphereProjector plain;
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
