// SPDX-License-Identifier: GPL-3.0-or-later
#include "raster/instructionsets.h"
#include "raster/stretch.h"
#include "sphere/functionview.h"
#include "sphere/sphereprojector.h"
#include "testsupport.h"

#include <QTest>

#include <cmath>
#include <complex>
#include <functional>
#include <numbers>
#include <optional>

// The views of a typed function against references written from their definitions, in double
// precision, one pixel at a time:
// - the plane view, W x H: pixel (u, r) is z = ((u + 1/2 - W/2) + i (H/2 - r - 1/2)) / (H/2);
// - the sphere view, S x S: pixel (u, r) at (X, Y) = ((u + 1/2 - S/2)/(S/2), (S/2 - r - 1/2)/(S/2)),
//   white outside the unit disk; inside, q = (X, Y, -sqrt(1 - X^2 - Y^2)) shows z = M^-1(sigma(q)),
//   sigma(X, Y, Z) = (X + iY)/(1 - Z);
// - the pull-back: the point z shows the picture's working pixel of f(z),
//   (floor((960 x + 960)/2), floor((960 - 960 y)/2)) for f(z) = x + iy, or light grey 0xE6E6E6
//   beyond the working square or where f(z) is not finite.
namespace {

using Complex = std::complex<double>;

struct Case
{
    const char *text;
    std::function<Complex(Complex)> f;
};

const Case cases[] = {
    {"z", [](Complex z) { return z; }},
    {"2z", [](Complex z) { return 2.0 * z; }},
    {"1/z", [](Complex z) { return 1.0 / z; }},
    {"z^2", [](Complex z) { return z * z; }},
    {"exp(z)", [](Complex z) { return std::exp(z); }},
    {"sqrt(z)", [](Complex z) { return std::sqrt(z); }},
};

quint32 pulledBack(const QImage &square, Complex w)
{
    const double column = std::floor((960 * w.real() + 960) / 2), row = std::floor((960 - 960 * w.imag()) / 2);
    if (!(column >= 0 && column < 960 && row >= 0 && row < 960))
        return 0xFFE6E6E6u;
    return square.pixel(int(column), int(row)) | 0xFF000000u;
}

// The picture repeated over the plane (as tiles, or mirrored at its edges): the point of the
// square [-1, 1]^2 a coordinate shows.
double tiled(double x)
{
    return x - 2 * std::floor((x + 1) / 2);
}
double mirrored(double x)
{
    const double m = std::fmod(std::fmod(x + 1, 4) + 4, 4);
    return m <= 2 ? m - 1 : 3 - m;
}

// The winding of the phase along a circle about c in the plane view, read back from the colours:
// each colour's nearest angle on the wheel, and the turns they add up to.
int windingOf(const QImage &plane, QPointF c, double radius)
{
    std::vector<std::pair<QRgb, double>> wheel;
    for (int k = 0; k < 720; ++k) {
        const double angle = -std::numbers::pi + k * std::numbers::pi / 360;
        wheel.emplace_back(phaseColour(angle, PhasePalette::Hues), angle);
    }
    const auto angleOf = [&](QRgb colour) {
        const auto distance = [&](QRgb other) {
            return std::pow(qRed(colour) - qRed(other), 2) + std::pow(qGreen(colour) - qGreen(other), 2)
                + std::pow(qBlue(colour) - qBlue(other), 2);
        };
        return std::min_element(wheel.begin(), wheel.end(), [&](const auto &a, const auto &b) {
                   return distance(a.first) < distance(b.first);
               })->second;
    };
    double total = 0, last = 0;
    constexpr int steps = 96;
    for (int k = 0; k <= steps; ++k) {
        const QPointF at = c + radius * QPointF(std::cos(2 * std::numbers::pi * k / steps), -std::sin(2 * std::numbers::pi * k / steps));
        const double angle = angleOf(plane.pixel(at.toPoint()));
        if (k > 0)
            total += std::remainder(angle - last, 2 * std::numbers::pi);
        last = angle;
    }
    return int(std::lround(total / (2 * std::numbers::pi)));
}

} // namespace

Q_DECLARE_METATYPE(Place)

class TestFunctionView : public QObject
{
    Q_OBJECT

    const QImage picture = noise(480, 360);
    const QImage square = nearestStretch(picture, 960, 960);

private slots:
    void pullBackInThePlane_data()
    {
        QTest::addColumn<int>("index");
        for (int k = 0; k < int(std::size(cases)); ++k)
            QTest::addRow("%s", cases[k].text) << k;
    }
    void pullBackInThePlane()
    {
        QFETCH(int, index);
        const Case &c = cases[index];
        const Formula f = std::get<Formula>(Formula::compiled(QString::fromLatin1(c.text)));
        SphereProjector projector(chosenInstructionSet());
        projector.setPicture(picture);
        const QImage view = projector.functionView({&f, 0, FunctionMode::PullBack}, Place::PlaneView, QSize(480, 360));
        int differing = 0;
        for (int r = 0; r < 360; ++r)
            for (int u = 0; u < 480; ++u) {
                const Complex z((u + 0.5 - 240) / 180, (180 - r - 0.5) / 180);
                differing += view.pixel(u, r) != pulledBack(square, c.f(z));
            }
        QVERIFY2(differing <= 480 * 360 / 200, qPrintable(QString::number(differing)));
    }

    // The picture repeated for the pull-back: each point of z + 1/z shows the picture where its
    // value lies, folded into the square as tiles or as mirror images; on the sphere no point
    // is grey but where the value is infinite.
    void pullBackOfThePictureRepeated_data()
    {
        QTest::addColumn<int>("repeat");
        QTest::newRow("tiles") << int(PictureRepeat::Tiled);
        QTest::newRow("mirrored") << int(PictureRepeat::Mirrored);
    }
    void pullBackOfThePictureRepeated()
    {
        QFETCH(int, repeat);
        const auto fold = repeat == int(PictureRepeat::Tiled) ? tiled : mirrored;
        const Formula f = std::get<Formula>(Formula::compiled(u"z + 1/z"));
        SphereProjector projector(chosenInstructionSet());
        projector.setPicture(picture);
        const QImage view = projector.functionView({&f, 0, FunctionMode::PullBack, PhasePalette::Hues, nullptr,
                                                    PictureRepeat(repeat)},
                                                   Place::PlaneView, QSize(480, 360));
        int differing = 0;
        for (int r = 0; r < 360; ++r)
            for (int u = 0; u < 480; ++u) {
                const Complex z((u + 0.5 - 240) / 180, (180 - r - 0.5) / 180), w = z + 1.0 / z;
                const Complex inSquare(std::min(fold(w.real()), 1.0 - 1e-12), std::min(fold(w.imag()), 1.0 - 1e-12));
                differing += view.pixel(u, r) != pulledBack(square, inSquare);
            }
        QVERIFY2(differing <= 480 * 360 / 200, qPrintable(QString::number(differing)));
        const QImage sphere = projector.functionView({&f, 0, FunctionMode::PullBack, PhasePalette::Hues, nullptr,
                                                      PictureRepeat(repeat)},
                                                     Place::Sphere, QSize(240, 240));
        int grey = 0;
        for (int r = 0; r < 240; ++r)
            for (int u = 0; u < 240; ++u)
                grey += sphere.pixel(u, r) == 0xFFE6E6E6u;
        QVERIFY2(grey < 20, qPrintable(QString::number(grey))); // (about 0 and infinity only)
    }

    // After a motion: on the turned and lifted sphere, where the pixel's visible point q shows
    // z = M^-1(sigma(q)), and in the plane after the motion, where its w shows z = M^-1(w).
    void pullBackAfterAMotion_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<Place>("place");
        for (int k = 0; k < int(std::size(cases)); ++k) {
            QTest::addRow("%s on the sphere", cases[k].text) << k << Place::Sphere;
            QTest::addRow("%s in the plane", cases[k].text) << k << Place::PlaneView;
        }
    }
    void pullBackAfterAMotion()
    {
        QFETCH(int, index);
        QFETCH(Place, place);
        const Case &c = cases[index];
        const Formula f = std::get<Formula>(Formula::compiled(QString::fromLatin1(c.text)));
        SphereProjector projector(chosenInstructionSet());
        projector.setPicture(picture);
        projector.setRotation(Rotation::fromAngles(40, -25, 15));
        projector.setZoom(1.3);
        const QSize size = place == Place::Sphere ? QSize(480, 480) : QSize(480, 360);
        const QImage view = projector.functionView({&f, 0, FunctionMode::PullBack}, place, size);
        const Mobius back = mobiusOf(projector.motion()).inverse();
        // The plane point a pixel shows: sigma(q) on the sphere (none beyond its disk), w in the plane.
        const auto shownAt = [&](int u, int r) -> std::optional<Complex> {
            const double unit = size.height() / 2.0;
            const double x = (u + 0.5 - size.width() / 2.0) / unit, y = (unit - r - 0.5) / unit;
            if (place == Place::PlaneView)
                return Complex(x, y);
            const double rest = 1 - x * x - y * y;
            return rest < 0 ? std::nullopt : std::optional(Complex(x, y) / (1 + std::sqrt(rest)));
        };
        int differing = 0;
        for (int r = 0; r < size.height(); ++r)
            for (int u = 0; u < size.width(); ++u) {
                const std::optional<Complex> w = shownAt(u, r);
                const quint32 expected = w ? pulledBack(square, c.f(back(*w))) : 0xFFFFFFFFu;
                differing += view.pixel(u, r) != expected;
            }
        QVERIFY2(differing <= size.width() * size.height() / 200, qPrintable(QString::number(differing)));
    }

    // A function's sphere and the moved sphere take one disk: the same pixels are white, at
    // even and odd sizes.
    void theFunctionAndThePictureShareTheDisk()
    {
        const Formula f = std::get<Formula>(Formula::compiled(u"z"));
        SphereProjector projector(chosenInstructionSet());
        projector.setPicture(picture);
        projector.setRotation(Rotation::fromAngles(10, 20, 30));
        for (int size : {7, 100, 481, 1024}) {
            const QImage function = projector.functionView({&f, 0, FunctionMode::Phase}, Place::Sphere, QSize(size, size));
            const QImage moved = projector.sphereViewAt(size);
            QCOMPARE(moved.size(), function.size());
            int whiteInOne = 0;
            for (int r = 0; r < size; ++r)
                for (int u = 0; u < size; ++u)
                    whiteInOne += (function.pixel(u, r) == 0xFFFFFFFFu) != (moved.pixel(u, r) == 0xFFFFFFFFu);
            QVERIFY2(whiteInOne == 0, qPrintable(QStringLiteral("%1 pixels at %2").arg(whiteInOne).arg(size)));
        }
    }

    // The phase portrait against its definition, at rest in the plane: the wheel's colour of
    // arg f(z), and with contours that colour times 0.7 + 0.15 frac(log2 |f|) + 0.15 frac(arg f
    // / 30°). Pixels next to a contour, where the fraction jumps from 1 to 0, or where the wheel
    // turns to its next colour may differ.
    void thePhaseAndItsContoursAsDefined()
    {
        const auto fraction = [](double v) { return v - std::floor(v); };
        const Complex pole(0.4, 0.3);
        const auto f = [&](Complex z) { return (z * z - 1.0) / (z - pole); };
        const Formula typed = std::get<Formula>(Formula::compiled(u"(z^2 - 1)/(z - 0,4 - 0,3i)"));
        SphereProjector projector(chosenInstructionSet());
        for (const bool contours : {false, true}) {
            const QImage view = projector.functionView(
                {&typed, 0, contours ? FunctionMode::PhaseWithContours : FunctionMode::Phase}, Place::PlaneView,
                QSize(480, 360));
            int differing = 0;
            for (int r = 0; r < 360; ++r)
                for (int u = 0; u < 480; ++u) {
                    const Complex value = f(Complex((u + 0.5 - 240) / 180, (180 - r - 0.5) / 180));
                    const QRgb colour = phaseColour(std::arg(value), PhasePalette::Hues);
                    const double shade = contours ? 0.7 + 0.15 * fraction(std::log2(std::abs(value)))
                            + 0.15 * fraction(std::arg(value) / (std::numbers::pi / 6))
                                                  : 1.0;
                    const QRgb shown = view.pixel(u, r);
                    differing += std::abs(qRed(shown) - qRed(colour) * shade) > 2.5
                        || std::abs(qGreen(shown) - qGreen(colour) * shade) > 2.5
                        || std::abs(qBlue(shown) - qBlue(colour) * shade) > 2.5;
                }
            QVERIFY2(differing <= 480 * 360 / 200, qPrintable(QString::number(differing)));
        }
    }

    // Every instruction set draws the same pixels, in every mode, on the turned sphere and in
    // the moved plane.
    void everyInstructionSetDrawsTheSame()
    {
        const Formula f = std::get<Formula>(Formula::compiled(u"(z^2 − 1)(z − 2 − i)^2 / (z^2 + 2 + 2i) + exp(t z)"));
        const auto drawn = [&](InstructionSet set, FunctionMode mode, PictureRepeat repeat, Place place) {
            SphereProjector projector(set);
            projector.setPicture(picture);
            projector.setRotation(Rotation::fromAngles(40, -25, 15));
            projector.setZoom(0.8);
            return projector.functionView({&f, 0.5, mode, PhasePalette::Hues, nullptr, repeat}, place,
                                          QSize(300, place == Place::Sphere ? 300 : 225));
        };
        const std::pair<FunctionMode, PictureRepeat> looks[] {
            {FunctionMode::PullBack, PictureRepeat::Once},     {FunctionMode::PullBack, PictureRepeat::Tiled},
            {FunctionMode::PullBack, PictureRepeat::Mirrored}, {FunctionMode::Phase, PictureRepeat::Once},
            {FunctionMode::PhaseWithContours, PictureRepeat::Once}};
        for (const auto &[mode, repeat] : looks)
            for (const Place place : {Place::Sphere, Place::PlaneView}) {
                const QImage plain = drawn(InstructionSet::Baseline, mode, repeat, place);
                for (const InstructionSet set : setsOfThisProcessor())
                    QVERIFY2(drawn(set, mode, repeat, place) == plain,
                             qPrintable(QStringLiteral("%1, mode %2, repeat %3, place %4")
                                            .arg(nameOf(set))
                                            .arg(int(mode))
                                            .arg(int(repeat))
                                            .arg(int(place))));
            }
    }

    // The phase winds once around a simple zero, twice around a double one, and the other way
    // around a pole; f(z) = z shows the picture unchanged in the plane.
    void thePhaseWindsAsTheOrder()
    {
        SphereProjector projector(chosenInstructionSet());
        const auto plane = [&](const char *text) {
            const Formula f = std::get<Formula>(Formula::compiled(QString::fromLatin1(text)));
            return projector.functionView({&f, 0, FunctionMode::Phase}, Place::PlaneView, QSize(480, 360));
        };
        QCOMPARE(windingOf(plane("z"), QPointF(240, 180), 60), 1);
        QCOMPARE(windingOf(plane("z^2"), QPointF(240, 180), 60), 2);
        QCOMPARE(windingOf(plane("1/z"), QPointF(240, 180), 60), -1);
        // (z - 1)/(z + 1): a zero at 1 (pixel 420), a pole at -1 (pixel 60)
        QCOMPARE(windingOf(plane("(z-1)/(z+1)"), QPointF(420, 180), 40), 1);
        QCOMPARE(windingOf(plane("(z-1)/(z+1)"), QPointF(60, 180), 40), -1);
    }
};

QTEST_APPLESS_MAIN(TestFunctionView)
#include "tst_functionview.moc"
