#include "sphere/viewmaps.h"

#include <cmath>

ViewMaps::ViewMaps(const SphereMotion &motion, double sphereSize, QSizeF paneSize)
    : m_motion(motion)
    , m_sphereSize(sphereSize)
    , m_turn(motion.rotation.matrix())
    , m_paneSize(paneSize)
    , m_shift(motion.h / double(workingSize), motion.v / double(workingSize))
{}

SpherePoint ViewMaps::turned(SpherePoint s) const
{
    const auto &r = m_turn;
    return {r[0][0] * s.x + r[0][1] * s.y + r[0][2] * s.z, r[1][0] * s.x + r[1][1] * s.y + r[1][2] * s.z,
            r[2][0] * s.x + r[2][1] * s.y + r[2][2] * s.z};
}

SpherePoint ViewMaps::turnedBack(SpherePoint s) const
{
    const auto &r = m_turn; // R^T undoes R
    return {r[0][0] * s.x + r[1][0] * s.y + r[2][0] * s.z, r[0][1] * s.x + r[1][1] * s.y + r[2][1] * s.z,
            r[0][2] * s.x + r[1][2] * s.y + r[2][2] * s.z};
}

PlanePoint ViewMaps::planeOfPicturePoint(PlanePoint p) const
{
    return m_motion.zoom * (p - m_shift);
}

PlanePoint ViewMaps::picturePointOfPlane(PlanePoint z) const
{
    return z / m_motion.zoom + m_shift;
}

SpherePoint ViewMaps::movedSpherePoint(PlanePoint z) const
{
    return turned(sphereOfPlane(z));
}

PlanePoint ViewMaps::planeOfMovedSpherePoint(SpherePoint s) const
{
    return planeOfSphere(turnedBack(s));
}

std::optional<QPointF> ViewMaps::onPicturePane(PlanePoint z) const
{
    const PlanePoint p = picturePointOfPlane(z);
    if (!std::isfinite(p.real()) || !std::isfinite(p.imag()))
        return std::nullopt;
    return QPointF((p.real() + 1) * m_paneSize.width() / 2, (p.imag() + 1) * m_paneSize.height() / 2);
}

std::optional<QPointF> ViewMaps::onSphere(PlanePoint z) const
{
    const SpherePoint s = movedSpherePoint(z);
    if (s.z > rimMargin)
        return std::nullopt;
    return viewPositionOfSphere(s, m_sphereSize);
}

std::optional<QPointF> ViewMaps::onPlaneView(PlanePoint z) const
{
    const PlanePoint w = planeOfSphere(movedSpherePoint(z));
    if (!std::isfinite(w.real()) || !std::isfinite(w.imag()))
        return std::nullopt;
    return QPointF((w.real() + 1) * m_paneSize.width() / 2, (w.imag() + 1) * m_paneSize.height() / 2);
}

PlanePoint ViewMaps::fromPicturePane(QPointF position) const
{
    return planeOfPicturePoint(
        {position.x() / (m_paneSize.width() / 2) - 1, position.y() / (m_paneSize.height() / 2) - 1});
}

PlanePoint ViewMaps::fromSphere(QPointF position) const
{
    return planeOfMovedSpherePoint(lowerHemisphereAt(position, m_sphereSize));
}

PlanePoint ViewMaps::fromPlaneView(QPointF position) const
{
    const PlanePoint w(position.x() / (m_paneSize.width() / 2) - 1, position.y() / (m_paneSize.height() / 2) - 1);
    return planeOfMovedSpherePoint(sphereOfPlane(w));
}

namespace {

// Row k of the turn as a form: that coordinate of the turned point.
ViewMaps::LinearForm turnedCoordinate(const std::array<std::array<double, 3>, 3> &turn, int k)
{
    return {turn[k][0], turn[k][1], turn[k][2], 0};
}

constexpr ViewMaps::LinearForm one {0, 0, 0, 1}, theX {1, 0, 0, 0}, theY {0, 1, 0, 0}, theZ {0, 0, 1, 0};

} // namespace

ViewMaps::Ratio ViewMaps::picturePaneRatio() const
{
    // position = (p + 1) W/2 with p = X / (F (1 - Z)) + shift, times 1 - Z.
    const double halfWidth = m_paneSize.width() / 2, halfHeight = m_paneSize.height() / 2;
    const LinearForm gap = one - theZ;
    return {halfWidth / m_motion.zoom * theX + halfWidth * (m_shift.real() + 1) * gap,
            halfHeight / m_motion.zoom * theY + halfHeight * (m_shift.imag() + 1) * gap, gap};
}

ViewMaps::Ratio ViewMaps::sphereRatio() const
{
    // position = r (1 + X', 1 + Y') of the turned point, r the view's radius.
    const double radius = m_sphereSize / 2;
    return {radius * (one + turnedCoordinate(m_turn, 0)), radius * (one + turnedCoordinate(m_turn, 1)), one};
}

ViewMaps::Ratio ViewMaps::planeViewRatio() const
{
    // position = (w + 1) W/2 with w = X' / (1 - Z') of the turned point, times 1 - Z'.
    const double halfWidth = m_paneSize.width() / 2, halfHeight = m_paneSize.height() / 2;
    const LinearForm gap = one - turnedCoordinate(m_turn, 2);
    return {halfWidth * (turnedCoordinate(m_turn, 0) + gap), halfHeight * (turnedCoordinate(m_turn, 1) + gap), gap};
}

ViewMaps::LinearForm ViewMaps::heightAfterTurn() const
{
    return turnedCoordinate(m_turn, 2);
}
