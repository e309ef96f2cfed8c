#include "sphere/mobius.h"

#include <QLocale>

#include <cmath>
#include <limits>
#include <numbers>

QString germanNumber(double value)
{
    if (std::abs(value) < 5e-4)
        value = 0;
    return QLocale(QLocale::German).toString(value, 'g', 3).replace(QLatin1Char('-'), QStringLiteral("−"));
}

PlanePoint Mobius::operator()(PlanePoint z) const
{
    constexpr double infinity = std::numeric_limits<double>::infinity();
    if (std::isinf(std::abs(z)))
        return std::abs(c) == 0 ? PlanePoint(infinity, infinity) : a / c;
    const std::complex<double> denominator = c * z + d;
    if (std::abs(denominator) == 0)
        return {infinity, infinity};
    return (a * z + b) / denominator;
}

Mobius mobiusOf(const SphereMotion &motion)
{
    const Rotation &r = motion.rotation;
    // (w, x, y, z) of the quaternion are (cos θ/2, n sin θ/2).
    const std::complex<double> a(r.w(), r.z()), b(-r.y(), r.x());
    const std::complex<double> c = -std::conj(b), d = std::conj(a);
    const double zoom = motion.zoom;
    const std::complex<double> t(motion.h / double(workingSize), motion.v / double(workingSize));
    // [[a, b], [c, d]] times [[F, -F t], [0, 1]], divided by sqrt F to keep the determinant 1.
    const double scale = std::sqrt(zoom);
    return {a * zoom / scale, (b - a * zoom * t) / scale, c * zoom / scale, (d - c * zoom * t) / scale};
}

namespace {

bool near(double value, double target)
{
    return std::abs(value - target) < 5e-4;
}

QString number(double value)
{
    return germanNumber(value);
}

// A complex number as "x + yi", "x", "yi" or "-yi".
QString complexNumber(std::complex<double> value)
{
    const double re = std::abs(value.real()) < 5e-4 ? 0 : value.real();
    const double im = std::abs(value.imag()) < 5e-4 ? 0 : value.imag();
    if (im == 0)
        return number(re);
    const QString imaginary = (near(std::abs(im), 1) ? QString() : number(std::abs(im))) + QStringLiteral("i");
    if (re == 0)
        return (im < 0 ? QStringLiteral("−") : QString()) + imaginary;
    return QStringLiteral("(%1 %2 %3)").arg(number(re), im < 0 ? QStringLiteral("−") : QStringLiteral("+"),
                                             imaginary);
}

QString germanAngle(double degrees)
{
    return number(degrees) + QStringLiteral("°");
}

} // namespace

QString describedMap(const Mobius &map)
{
    // Written as w = (a' z + b') / d' with d' = 1 where c = 0: then it is similar to a plane
    // motion, a turn and stretch about a point, or a shift.
    if (std::abs(map.c) < 1e-9 && std::abs(map.d) > 1e-12) {
        const std::complex<double> factor = map.a / map.d, shift = map.b / map.d;
        const double stretch = std::abs(factor);
        const double turn = std::arg(factor) * 180 / std::numbers::pi;
        const bool noShift = std::abs(shift) < 5e-4, noTurn = near(turn, 0), noStretch = near(stretch, 1);
        if (noShift && noTurn && noStretch)
            return QStringLiteral("w = z   (die Identität)");
        if (noShift && noStretch)
            return QStringLiteral("w = %1·z   (Drehung um %2)").arg(complexNumber(factor), germanAngle(turn));
        if (noShift && noTurn)
            return QStringLiteral("w = %1·z   (Streckung mit Faktor %2)").arg(number(stretch), number(stretch));
        if (noTurn && noStretch)
            return QStringLiteral("w = z + %1   (Verschiebung)").arg(complexNumber(shift));
        return QStringLiteral("w = %1·z + %2").arg(complexNumber(factor), complexNumber(shift));
    }
    // w = b / (c z): a = d = 0.
    if (std::abs(map.a) < 1e-9 && std::abs(map.d) < 1e-9) {
        const std::complex<double> factor = map.b / map.c;
        if (std::abs(factor - 1.0) < 5e-4)
            return QStringLiteral("w = 1/z   (Kehrwert)");
        return QStringLiteral("w = %1/z").arg(complexNumber(factor));
    }
    return QStringLiteral("w = (%1·z + %2) / (%3·z + %4)")
        .arg(complexNumber(map.a), complexNumber(map.b), complexNumber(map.c), complexNumber(map.d));
}
