// SPDX-License-Identifier: GPL-3.0-or-later
#include "sphere/formula.h"

#include <algorithm>
#include <cmath>
#include <span>
#include <vector>

// A compiled formula run over rows of points: each step of the program over a whole row at a
// time, the points held as real and imaginary parts, so that the arithmetic steps are plain
// loops over doubles, which the compiler turns into vector instructions of each set.

namespace {

using Step = Formula::Step;

// Points taken at once: the rows a program holds then stay in the first-level cache.
constexpr std::size_t chunk = 256;

// (x + iy)(u + iv) and (x + iy)/(u + iv) into x + iy, by the textbook formulas, without guards
// against overflow and infinities: a value that overflows or divides by zero comes out as not
// finite either way, and shows as such, and the guards would cost a quotient ten times as much.
[[gnu::always_inline]] inline void multiply(double &x, double &y, double u, double v)
{
    const double re = x * u - y * v;
    y = x * v + y * u;
    x = re;
}
[[gnu::always_inline]] inline void divide(double &x, double &y, double u, double v)
{
    const double size = u * u + v * v;
    const double re = (x * u + y * v) / size;
    y = (y * u - x * v) / size;
    x = re;
}

// The stack of rows the program runs on: held values 0 .. depth - 1, then one more for whole
// powers. Each row is chunk real parts, then chunk imaginary parts.
struct Stack
{
    double *memory;
    std::size_t depth;

    double *re(std::size_t k) const { return memory + 2 * k * chunk; }
    double *im(std::size_t k) const { return memory + (2 * k + 1) * chunk; }
};

// The program over count (at most chunk) points.
[[gnu::always_inline]] inline void runChunk(std::span<const Step> program, ConstSplitRow z, double t, std::size_t count,
                                            Stack stack, SplitRow out)
{
    std::size_t top = 0; // rows in use
    // A row of one value on top.
    const auto pushConstant = [&](PlanePoint value) {
        std::fill_n(stack.re(top), count, value.real());
        std::fill_n(stack.im(top), count, value.imag());
        ++top;
    };
    // An operation on each point of the top row, in place: x + iy to what f makes it.
    const auto eachPoint = [&](auto f) {
        double *x = stack.re(top - 1), *y = stack.im(top - 1);
        for (std::size_t k = 0; k < count; ++k)
            f(x[k], y[k]);
    };
    // The two top rows to one: x + iy (below) with u + iv (on top).
    const auto eachPair = [&](auto f) {
        double *x = stack.re(top - 2), *y = stack.im(top - 2);
        const double *u = stack.re(top - 1), *v = stack.im(top - 1);
        for (std::size_t k = 0; k < count; ++k)
            f(x[k], y[k], u[k], v[k]);
        --top;
    };
    // A function of the standard library's, a point at a time.
    const auto library = [&](auto f) {
        eachPoint([&](double &x, double &y) {
            const PlanePoint value = f(PlanePoint(x, y));
            x = value.real();
            y = value.imag();
        });
    };
    using Kind = Step::Kind;
    for (const Step &step : program) {
        switch (step.kind) {
        case Kind::Z:
            std::copy_n(z.re, count, stack.re(top));
            std::copy_n(z.im, count, stack.im(top));
            ++top;
            break;
        case Kind::T:
            pushConstant(t);
            break;
        case Kind::Constant:
            pushConstant(step.constant);
            break;
        case Kind::Add:
            eachPair([](double &x, double &y, double u, double v) {
                x += u;
                y += v;
            });
            break;
        case Kind::Subtract:
            eachPair([](double &x, double &y, double u, double v) {
                x -= u;
                y -= v;
            });
            break;
        case Kind::Multiply:
            eachPair(multiply);
            break;
        case Kind::Divide:
            eachPair(divide);
            break;
        case Kind::Power:
            eachPair([](double &x, double &y, double u, double v) {
                const PlanePoint value = std::pow(PlanePoint(x, y), PlanePoint(u, v));
                x = value.real();
                y = value.imag();
            });
            break;
        case Kind::Negate:
            // 0 - a, not -a: -4 is then -4 + 0i, on the upper side of the branch cut as C reads
            // a negative number (sqrt(-4) = 2i, log(-1) = pi i), not -4 - 0i.
            eachPoint([](double &x, double &y) {
                x = 0.0 - x;
                y = 0.0 - y;
            });
            break;
        case Kind::WholePower: {
            // z^n by products alone, squaring and multiplying, so that a large n costs a few
            // steps: the product in the first spare row, z's squares in place.
            double *x = stack.re(top - 1), *y = stack.im(top - 1);
            double *px = stack.re(stack.depth), *py = stack.im(stack.depth);
            std::fill_n(px, count, 1.0);
            std::fill_n(py, count, 0.0);
            for (unsigned n = unsigned(std::abs(step.exponent)); n != 0; n >>= 1) {
                if (n & 1)
                    for (std::size_t k = 0; k < count; ++k)
                        multiply(px[k], py[k], x[k], y[k]);
                for (std::size_t k = 0; k < count; ++k)
                    multiply(x[k], y[k], x[k], y[k]);
            }
            if (step.exponent >= 0) {
                std::copy_n(px, count, x);
                std::copy_n(py, count, y);
                break;
            }
            for (std::size_t k = 0; k < count; ++k) {
                x[k] = 1;
                y[k] = 0;
                divide(x[k], y[k], px[k], py[k]);
            }
            break;
        }
        case Kind::Exp:
            library([](PlanePoint a) { return std::exp(a); });
            break;
        case Kind::Log:
            library([](PlanePoint a) { return std::log(a); });
            break;
        case Kind::Sqrt:
            library([](PlanePoint a) { return std::sqrt(a); });
            break;
        case Kind::Sin:
            library([](PlanePoint a) { return std::sin(a); });
            break;
        case Kind::Cos:
            library([](PlanePoint a) { return std::cos(a); });
            break;
        case Kind::Tan:
            library([](PlanePoint a) { return std::tan(a); });
            break;
        case Kind::Sinh:
            library([](PlanePoint a) { return std::sinh(a); });
            break;
        case Kind::Cosh:
            library([](PlanePoint a) { return std::cosh(a); });
            break;
        case Kind::Tanh:
            library([](PlanePoint a) { return std::tanh(a); });
            break;
        case Kind::Conj:
            eachPoint([](double &, double &y) { y = -y; });
            break;
        case Kind::Re:
            eachPoint([](double &, double &y) { y = 0; });
            break;
        case Kind::Im:
            eachPoint([](double &x, double &y) {
                x = y;
                y = 0;
            });
            break;
        case Kind::Abs:
            library([](PlanePoint a) { return PlanePoint(std::abs(a)); });
            break;
        case Kind::Arg:
            library([](PlanePoint a) { return PlanePoint(std::arg(a)); });
            break;
        }
    }
    std::copy_n(stack.re(0), count, out.re);
    std::copy_n(stack.im(0), count, out.im);
}

// The runs compiled once for each instruction set.
void runChunkBaseline(std::span<const Step> program, ConstSplitRow z, double t, std::size_t count, Stack stack,
                      SplitRow out)
{
    runChunk(program, z, t, count, stack, out);
}
#if defined(__x86_64__)
VELUNOR_TARGET_AVX2 void runChunkAvx2(std::span<const Step> program, ConstSplitRow z, double t, std::size_t count,
                                      Stack stack, SplitRow out)
{
    runChunk(program, z, t, count, stack, out);
}
VELUNOR_TARGET_AVX512 void runChunkAvx512(std::span<const Step> program, ConstSplitRow z, double t, std::size_t count,
                                          Stack stack, SplitRow out)
{
    runChunk(program, z, t, count, stack, out);
}
#endif

} // namespace

void Formula::evaluate(ConstSplitRow z, double t, SplitRow out, std::size_t count, InstructionSet set) const
{
    const auto depth = std::size_t(std::max(m_depth, 1));
    std::vector<double> memory(2 * (depth + 1) * chunk);
    const Stack stack {memory.data(), depth};
    const auto run = VELUNOR_PER_SET(runChunk).of(set);
    for (std::size_t start = 0; start < count; start += chunk)
        run(m_program, {z.re + start, z.im + start}, t, std::min(chunk, count - start), stack,
            {out.re + start, out.im + start});
}

PlanePoint Formula::operator()(PlanePoint z, double t) const
{
    const double zRe = z.real(), zIm = z.imag();
    double re, im;
    evaluate({&zRe, &zIm}, t, {&re, &im}, 1, InstructionSet::Baseline);
    return {re, im};
}
