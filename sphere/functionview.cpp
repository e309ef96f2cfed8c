// SPDX-License-Identifier: GPL-3.0-or-later
#include "sphere/functionview.h"

#include "sphere/movedview.h"
#include "sphere/pixelpoints.h"

#include "sphere/mobius.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <limits>
#include <numbers>
#include <vector>

namespace {

constexpr double pi = std::numbers::pi;
constexpr quint32 white = 0xFFFFFFFFu;

// OKLab to an sRGB colour, each channel clamped into its range.
QRgb fromOklab(double lightness, double a, double b)
{
    const double l = std::pow(lightness + 0.3963377774 * a + 0.2158037573 * b, 3);
    const double m = std::pow(lightness - 0.1055613458 * a - 0.0638541728 * b, 3);
    const double s = std::pow(lightness - 0.0894841775 * a - 1.2914855480 * b, 3);
    const double linear[] = {4.0767416621 * l - 3.3077115913 * m + 0.2309699292 * s,
                             -1.2684380046 * l + 2.6097574011 * m - 0.3413193965 * s,
                             -0.0041960863 * l - 0.7034186147 * m + 1.7076147010 * s};
    int channel[3];
    for (int k = 0; k < 3; ++k) {
        const double c = std::clamp(linear[k], 0.0, 1.0);
        const double encoded = c <= 0.0031308 ? 12.92 * c : 1.055 * std::pow(c, 1 / 2.4) - 0.055;
        channel[k] = int(std::lround(255 * encoded));
    }
    return qRgb(channel[0], channel[1], channel[2]);
}

} // namespace

QRgb phaseColour(double angle, PhasePalette palette)
{
    if (palette == PhasePalette::ColourBlindSafe) // blue (arg pi) to yellow (arg 0), dark to light
        return fromOklab(0.62 + 0.2 * std::cos(angle), 0.0, 0.13 * std::cos(angle) - 0.04 * std::sin(angle));
    return fromOklab(0.72, 0.12 * std::cos(angle), 0.12 * std::sin(angle));
}

namespace {

// atan2(y, x) to within 4e-8 radians, by a polynomial (Abramowitz and Stegun 4.4.49 for the
// arc tangent of the smaller over the larger coordinate) and the octant's symmetries: a loop of
// these becomes vector instructions, the library's call does not, and the wheel's steps are
// 6e-3 radians wide.
[[gnu::always_inline]] inline double angleOf(double x, double y)
{
    const double across = std::abs(x), up = std::abs(y);
    const double larger = std::max(across, up), smaller = std::min(across, up);
    const double ratio = larger > 0 ? smaller / larger : 0, square = ratio * ratio;
    // (Written out: a loop over the coefficients keeps GCC from vectorising the caller's loop.)
    double angle = -0.0040540580;
    angle = angle * square + 0.0218612288;
    angle = angle * square - 0.0559098861;
    angle = angle * square + 0.0964200441;
    angle = angle * square - 0.1390853351;
    angle = angle * square + 0.1994653599;
    angle = angle * square - 0.3332985605;
    angle = angle * square + 0.9999993329;
    angle *= ratio;
    angle = up > across ? pi / 2 - angle : angle;
    angle = x < 0 ? pi - angle : angle;
    return std::copysign(angle, y);
}

// log2 of a positive v to within 1e-10, for the same reason: the exponent read off its bits
// (as a double, by the 2^52 trick, which needs no conversion of 64-bit integers), the mantissa
// m in [sqrt(1/2), sqrt(2)) by the series of log m = 2 artanh((m - 1)/(m + 1)). (0 and numbers
// below the normal range give some finite number.)
[[gnu::always_inline]] inline double log2Of(double v)
{
    const auto bits = std::bit_cast<quint64>(v);
    double exponent = std::bit_cast<double>((bits >> 52) | 0x4330000000000000u) - 4503599627370496.0 - 1023;
    double mantissa = std::bit_cast<double>((bits & 0x000FFFFFFFFFFFFFu) | 0x3FF0000000000000u);
    const bool high = mantissa > std::numbers::sqrt2;
    mantissa = high ? mantissa / 2 : mantissa;
    exponent = high ? exponent + 1 : exponent;
    const double s = (mantissa - 1) / (mantissa + 1), s2 = s * s;
    const double log = 2 * s * (1 + s2 * (1.0 / 3 + s2 * (1.0 / 5 + s2 * (1.0 / 7 + s2 * (1.0 / 9 + s2 / 11)))));
    return exponent + log * std::numbers::log2e;
}

// v - floor(v) for |v| < 2^31, through a conversion to a 32-bit integer, which every set
// vectorises (the baseline has no instruction for the floor).
[[gnu::always_inline]] inline double fractionOf(double v)
{
    const double truncated = double(qint32(v));
    return v - (truncated > v ? truncated - 1 : truncated);
}

// What a row of the view needs besides its points: the wheel's colours, from angle -pi up, then
// the light grey of values that are not finite, then the white of points beyond the sphere.
constexpr int wheelSize = 1024, notFinite = wheelSize, notShown = wheelSize + 1;
struct RowColours
{
    FunctionMode mode;
    const QRgb *colours; // wheelSize + 2
    ConstPixelRows workingSquare;
    PictureRepeat repeat;
};

// A coordinate of f(z) folded into the picture's [-1, 1] as the repetition takes it (see
// PictureRepeat); not finite, it stays so.
inline double folded(double x, PictureRepeat repeat)
{
    if (repeat == PictureRepeat::Tiled)
        return x - 2 * std::floor((x + 1) / 2);
    const double m = (x + 1) - 4 * std::floor((x + 1) / 4); // in [0, 4)
    return (m < 2 ? m : 4 - m) - 1;
}

// The colours of a row: f's values (re, im) at its points, white where shown is 0. A phase
// portrait's in three plain loops over the row: the first finds each point's colour on the
// wheel and its shade, the second fetches the colours, the third shades them. The compiler
// vectorises the first and the third; with the fetches in them, it vectorises neither (GCC
// does not gather for the processors it tunes for). The pull-back's loop is not vectorised.
[[gnu::always_inline]] inline void colourRow(const RowColours &c, const double *re, const double *im,
                                             const quint8 *shown, int width, quint32 *out)
{
    if (c.mode == FunctionMode::PullBack && c.repeat != PictureRepeat::Once) {
        for (int u = 0; u < width; ++u) {
            // (the folded point's working pixel; the edge at 1 the last column or row)
            const double x = folded(re[u], c.repeat), y = folded(im[u], c.repeat);
            const double column = std::min((x * workingSize + workingSize) / 2, workingSize - 1.0),
                         row = std::min((workingSize - y * workingSize) / 2, workingSize - 1.0);
            const bool finite = column >= 0 && row >= 0;
            const quint32 colour = finite ? c.workingSquare.row(int(row))[int(column)] | 0xFF000000u : beyondThePicture;
            out[u] = shown[u] ? colour : c.colours[notShown];
        }
        return;
    }
    if (c.mode == FunctionMode::PullBack) {
        for (int u = 0; u < width; ++u) {
            // The working pixel of f(z), as the moved views take a point's.
            const double column = (re[u] * workingSize + workingSize) / 2,
                         row = (workingSize - im[u] * workingSize) / 2;
            const bool inside = column >= 0 && column < workingSize && row >= 0 && row < workingSize;
            const quint32 colour = inside ? c.workingSquare.row(int(row))[int(column)] | 0xFF000000u : beyondThePicture;
            out[u] = shown[u] ? colour : c.colours[notShown];
        }
        return;
    }
    constexpr double largest = std::numeric_limits<double>::max();
    const bool contours = c.mode == FunctionMode::PhaseWithContours;
    std::array<qint32, maxViewSize> steps;
    std::array<float, maxViewSize> shades;
    for (int u = 0; u < width; ++u) {
        // (A value that is not finite is worked with as 1, whose colour is not shown, so that
        // every number converted to an integer is in range.)
        const double across = std::abs(re[u]), up = std::abs(im[u]);
        const bool finite = (across <= largest) & (up <= largest); // (& keeps the loop free of branches)
        const double x = finite ? re[u] : 1, y = finite ? im[u] : 0;
        const double angle = angleOf(x, y);
        const int step = std::clamp(int((angle + pi) / (2 * pi) * wheelSize), 0, wheelSize - 1);
        steps[std::size_t(u)] = !shown[u] ? notShown : finite ? step : notFinite;
        // Each step of log2 |f| and of arg f / 30° shades from dark at its start to full at its
        // end. (|f|^2 beyond the doubles gives some shade: no contour is seen there.)
        const double size = log2Of(x * x + y * y) / 2, turn = angle / (pi / 6);
        const double shade = 0.7 + 0.15 * fractionOf(size) + 0.15 * fractionOf(turn);
        shades[std::size_t(u)] = (contours & finite & (shown[u] != 0)) ? float(shade) : 1.0f;
    }
    for (int u = 0; u < width; ++u)
        out[u] = c.colours[steps[std::size_t(u)]];
    for (int u = 0; u < width; ++u) {
        const quint32 colour = out[u];
        const float shade = shades[std::size_t(u)];
        out[u] = qRgb(int(float(qRed(colour)) * shade), int(float(qGreen(colour)) * shade),
                      int(float(qBlue(colour)) * shade));
    }
}

// The colour loop compiled once for each instruction set.
void colourRowBaseline(const RowColours &c, const double *re, const double *im, const quint8 *shown, int width,
                       quint32 *out)
{
    colourRow(c, re, im, shown, width, out);
}
#if defined(__x86_64__)
VELUNOR_TARGET_AVX2 void colourRowAvx2(const RowColours &c, const double *re, const double *im, const quint8 *shown,
                                       int width, quint32 *out)
{
    colourRow(c, re, im, shown, width, out);
}
VELUNOR_TARGET_AVX512 void colourRowAvx512(const RowColours &c, const double *re, const double *im, const quint8 *shown,
                                           int width, quint32 *out)
{
    colourRow(c, re, im, shown, width, out);
}
#endif

} // namespace

void drawFunctionView(PixelRows rows, const FunctionView &view, const ViewMaps &maps, Place place,
                      ConstPixelRows workingSquare, InstructionSet set, TwoThreads *threads)
{
    const int width = rows.width, height = rows.height;
    Q_ASSERT(width <= maxViewSize);
    // The wheel's colours, worked out once a view: a colour of its own takes powers and cube
    // roots, many times what a pixel's value takes.
    std::array<QRgb, wheelSize + 2> wheel;
    for (int k = 0; k < wheelSize; ++k)
        wheel[std::size_t(k)] = phaseColour(2 * pi * (k + 0.5) / wheelSize - pi, view.palette);
    wheel[notFinite] = beyondThePicture;
    wheel[notShown] = white;
    const RowColours colours {view.mode, wheel.data(), workingSquare, view.repeat};
    const PixelPoints pixelPoints = PixelPoints::of(maps.motion());
    const auto colourRowOf = VELUNOR_PER_SET(colourRow).of(set);
    // Rows in bands, taken by the threads as they come free; each band evaluates a row at a time.
    constexpr int bands = 16;
    const auto band = [&](int k) {
        return [&, k] {
            const auto count = std::size_t(width);
            std::vector<double> points(4 * count);
            double *zRe = points.data(), *zIm = zRe + count, *fRe = zIm + count, *fIm = fRe + count;
            std::vector<quint8> shown(count);
            for (int r = height * k / bands; r < height * (k + 1) / bands; ++r) {
                if (view.stopped && view.stopped->load(std::memory_order_relaxed))
                    return;
                pictureRow(pixelPoints, place, r, width, height, zRe, zIm, shown.data(), set);
                view.formula->evaluate({zRe, zIm}, view.t, {fRe, fIm}, count, set);
                colourRowOf(colours, fRe, fIm, shown.data(), width, rows.row(r));
            }
        };
    };
    runAll(
        threads, [&]<std::size_t... k>(std::index_sequence<k...>) {
            return std::array {band(int(k))...};
        }(std::make_index_sequence<bands>()));
}
