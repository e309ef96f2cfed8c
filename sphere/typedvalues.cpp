// SPDX-License-Identifier: GPL-3.0-or-later
#include "sphere/typedvalues.h"

#include <QString>

#include <cmath>

namespace {

// Turns typed text into a number or a Möbius map, or into a problem that says why it is neither.
// Both readers compile the text as a formula and refuse variables that have no place in it. A
// number is then evaluated once; a map is recovered from its values alone, three finite ones to
// fix it and further points to check it by distance on the sphere, where infinity is an ordinary
// point.
bool finite(PlanePoint z)
{
    return std::isfinite(z.real()) && std::isfinite(z.imag());
}

// The distance of two points on the Riemann sphere of diameter 1 (infinity included).
double chordalDistance(PlanePoint z, PlanePoint w)
{
    // Infinite points are dealt with first, as the general formula would divide infinity by
    // infinity. Distances reach at most 1, as between 0 and infinity, or 1 and -1.
    if (isInfinite(z) && isInfinite(w))
        return 0;
    if (isInfinite(z))
        return 1 / std::sqrt(1 + std::norm(w));
    if (isInfinite(w))
        return 1 / std::sqrt(1 + std::norm(z));
    return std::abs(z - w) / std::sqrt((1 + std::norm(z)) * (1 + std::norm(w)));
}

} // namespace

std::variant<PlanePoint, TypedValueProblem> typedNumber(QStringView text, bool infinityAllowed)
{
    const QStringView plain = text.trimmed();
    if (plain == u"∞" || plain.compare(u"inf", Qt::CaseInsensitive) == 0) {
        if (infinityAllowed)
            return pointAtInfinity;
        return TypedValueProblem {TypedValueProblem::Kind::InfinityNotAllowed};
    }
    auto compiled = Formula::compiled(text);
    if (const auto *fault = std::get_if<Formula::Fault>(&compiled))
        return TypedValueProblem {TypedValueProblem::Kind::Unreadable, *fault};
    const Formula &formula = std::get<Formula>(compiled);
    if (formula.usesZ() || formula.usesT())
        return TypedValueProblem {TypedValueProblem::Kind::NotConstant};
    const PlanePoint value = formula(0);
    // A formula that computes to infinity is refused even where infinityAllowed is set: only the
    // sign or the word above stands for it.
    if (!finite(value))
        return TypedValueProblem {TypedValueProblem::Kind::NotFinite};
    return value + PlanePoint(0.0, 0.0); // (no −0)
}

std::variant<Mobius, TypedValueProblem> typedMap(QStringView text)
{
    auto compiled = Formula::compiled(text);
    if (const auto *fault = std::get_if<Formula::Fault>(&compiled))
        return TypedValueProblem {TypedValueProblem::Kind::Unreadable, *fault};
    const Formula &f = std::get<Formula>(compiled);
    // Asked before usesZ(), so that a text with t but no z is reported for its t and not as a
    // constant.
    if (f.usesT())
        return TypedValueProblem {TypedValueProblem::Kind::UsesT};
    if (!f.usesZ())
        return TypedValueProblem {TypedValueProblem::Kind::Constant};
    // Three points where f is finite, whole ones first; the rest to check it at.
    const PlanePoint i(0, 1);
    // 1/z has no finite value at 0, so it is fixed by 1, -1 and i instead.
    const PlanePoint found[] {0, 1, -1, i, -i, 2, 0.5, PlanePoint(1, 1), PlanePoint(-2, 3)};
    const PlanePoint checked[] {PlanePoint(0.3, 0.7), PlanePoint(-1.3, 0.2), PlanePoint(2.1, -1.7),
                                PlanePoint(0.05, -0.4), PlanePoint(-0.6, -0.9), PlanePoint(1.7, 2.3)};
    std::array<PlanePoint, 3> z, w;
    std::size_t count = 0;
    for (const PlanePoint point : found) {
        const PlanePoint value = f(point);
        if (count < 3 && finite(value)) {
            z[count] = point;
            w[count++] = value;
        }
    }
    if (count < 3)
        return TypedValueProblem {TypedValueProblem::Kind::NotMobius};
    const std::optional<Mobius> map = mobiusTaking(z, w);
    if (!map) {
        // Two equal images: a constant, or no Möbius map.
        bool constant = true;
        for (const PlanePoint point : checked)
            constant = constant && chordalDistance(f(point), w[0]) <= 1e-9;
        return TypedValueProblem {constant ? TypedValueProblem::Kind::Constant : TypedValueProblem::Kind::NotMobius};
    }
    // Three values fit some map even when f is none: z^3 takes 0, 1 and -1 to themselves, like the
    // identity, but 0.3 + 0.7i to about -0.414 - 0.154i, and is refused here.
    int agreed = 0;
    for (const PlanePoint point : checked) {
        const PlanePoint value = f(point);
        // An undefined value counts neither way; without this skip the next test would take it for
        // infinity.
        if (std::isnan(value.real()) || std::isnan(value.imag()))
            continue;
        if (chordalDistance((*map)(point), finite(value) ? value : pointAtInfinity) > 1e-9)
            return TypedValueProblem {TypedValueProblem::Kind::NotMobius};
        ++agreed;
    }
    if (agreed < 3)
        return TypedValueProblem {TypedValueProblem::Kind::NotMobius};
    return *map;
}
