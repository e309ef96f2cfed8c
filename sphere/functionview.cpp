// SPDX-License-Identifier: GPL-3.0-or-later
#include "sphere/functionview.h"

#include "sphere/movedview.h"

#include <algorithm>
#include <array>
#include <cmath>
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

// The domain point of each pixel of a row of the place, or none (infinity: white on the sphere
// beyond its disk, as the sphere views are).
void domainOfRow(int r, const ViewMaps &maps, Place place, int width, int height, std::vector<PlanePoint> &z,
                 std::vector<bool> &shown)
{
    const bool atRest = maps.motion().isUnmoved() && maps.motion().slide() == PlanePoint(0);
    for (int u = 0; u < width; ++u) {
        if (place == Place::PlaneView) {
            // w as the definition writes it, and z = M^-1(w) only where there is a motion (at
            // rest z is w to the last bit, not rounded through a map).
            const double half = height / 2.0;
            const PlanePoint w((u + 0.5 - width / 2.0) / half, (half - r - 0.5) / half);
            z[std::size_t(u)] = atRest ? w : maps.map().inverse()(w);
            shown[std::size_t(u)] = true;
            continue;
        }
        const double half = width / 2.0, x = (u + 0.5 - half) / half, y = (half - r - 0.5) / half;
        const double outside = 1 - x * x - y * y;
        shown[std::size_t(u)] = outside >= 0;
        if (outside >= 0)
            z[std::size_t(u)] = maps.picturePointOfMovedSpherePoint({x, y, -std::sqrt(outside)});
    }
}

} // namespace

QRgb phaseColour(double angle, PhasePalette palette)
{
    if (palette == PhasePalette::ColourBlindSafe) // blue (arg pi) to yellow (arg 0), dark to light
        return fromOklab(0.62 + 0.2 * std::cos(angle), 0.0, 0.13 * std::cos(angle) - 0.04 * std::sin(angle));
    return fromOklab(0.72, 0.12 * std::cos(angle), 0.12 * std::sin(angle));
}

namespace {

// The wheel's colours at 1024 angles, worked out once a view: the wheel's own colour takes
// powers and cube roots, many times what a pixel's value takes.
class PhaseWheel
{
public:
    explicit PhaseWheel(PhasePalette palette)
    {
        for (std::size_t k = 0; k < m_colours.size(); ++k)
            m_colours[k] = phaseColour(2 * pi * (double(k) + 0.5) / double(m_colours.size()) - pi, palette);
    }
    QRgb at(double angle) const // (-pi to pi)
    {
        const auto k = std::size_t((angle + pi) / (2 * pi) * double(m_colours.size()));
        return m_colours[std::min(k, m_colours.size() - 1)];
    }

private:
    std::array<QRgb, 1024> m_colours;
};

QRgb colourOfValue(PlanePoint value, FunctionMode mode, const PhaseWheel &wheel)
{
    if (!std::isfinite(value.real()) || !std::isfinite(value.imag()))
        return beyondThePicture;
    const double angle = std::arg(value);
    const QRgb colour = wheel.at(angle);
    if (mode != FunctionMode::PhaseWithContours)
        return colour;
    // Each step of log2 |f| and of arg f / 30° shades from dark at its start to full at its end.
    const double size = std::log2(std::abs(value)), turn = angle / (pi / 6);
    const double shade = 0.7 + 0.15 * (size - std::floor(size)) + 0.15 * (turn - std::floor(turn));
    return qRgb(int(qRed(colour) * shade), int(qGreen(colour) * shade), int(qBlue(colour) * shade));
}

} // namespace

void drawFunctionView(PixelRows rows, const FunctionView &view, const ViewMaps &maps, Place place,
                      ConstPixelRows workingSquare, TwoThreads *threads)
{
    const int width = rows.width, height = rows.height;
    const PhaseWheel wheel(view.palette);
    // Rows in bands, taken by the threads as they come free; each band evaluates a row at a time.
    constexpr int bands = 16;
    const auto band = [&](int k) {
        return [&, k] {
            const auto count = static_cast<std::size_t>(width);
            std::vector<PlanePoint> z(count), w(count);
            std::vector<bool> shown(count);
            for (int r = height * k / bands; r < height * (k + 1) / bands; ++r) {
                domainOfRow(r, maps, place, width, height, z, shown);
                for (int u = 0; u < width; ++u)
                    if (!shown[std::size_t(u)])
                        z[std::size_t(u)] = 0; // (a value that any formula takes)
                view.formula->evaluate(z, view.t, w);
                quint32 *out = rows.row(r);
                for (int u = 0; u < width; ++u) {
                    const PlanePoint value = w[std::size_t(u)];
                    if (!shown[std::size_t(u)]) {
                        out[u] = white;
                    } else if (view.mode != FunctionMode::PullBack) {
                        out[u] = colourOfValue(value, view.mode, wheel);
                    } else {
                        // The working pixel of f(z), as the moved views take a point's.
                        const double column = (value.real() * workingSize + workingSize) / 2,
                                     row = (workingSize - value.imag() * workingSize) / 2;
                        const bool inside = column >= 0 && column < workingSize && row >= 0 && row < workingSize;
                        out[u] = inside ? workingSquare.row(int(row))[int(column)] | 0xFF000000u : beyondThePicture;
                    }
                }
            }
        };
    };
    runAll(threads, [&]<std::size_t... k>(std::index_sequence<k...>) {
        return std::array {band(int(k))...};
    }(std::make_index_sequence<bands>()));
}
