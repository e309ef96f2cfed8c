// SPDX-License-Identifier: GPL-3.0-or-later
#include "sphere/viewmaps.h"

#include <algorithm>
#include <cmath>

// Carries points between the picture's plane and positions in the three pictures of it. Forwards,
// a point is slid, scaled by the zoom, lifted onto the sphere and turned, and then laid out by
// onSphere or onPlaneView; fromSphere and fromPlaneView undo these steps in reverse order. The
// picture pane needs only its scale, not the motion. The Ratio methods express the same layouts as
// linear forms, so a change to one layout has to be made in its ratio too.
ViewMaps::ViewMaps(const SphereMotion &motion, double sphereSize, QSizeF paneSize, PictureFrame frame)
    : m_motion(motion)
    , m_map(mobiusOf(motion))
    , m_sphereSize(sphereSize)
    , m_turn(motion.rotation.matrix())
    , m_paneSize(paneSize)
    , m_frame(frame)
    , m_slide(motion.slide())
{}

SpherePoint ViewMaps::turned(SpherePoint s) const
{
    const auto &r = m_turn;
    return {r[0][0] * s.x + r[0][1] * s.y + r[0][2] * s.z, r[1][0] * s.x + r[1][1] * s.y + r[1][2] * s.z,
            r[2][0] * s.x + r[2][1] * s.y + r[2][2] * s.z};
}

SpherePoint ViewMaps::turnedBack(SpherePoint s) const
{
    // The transpose is the inverse only because the matrix is a rotation; a matrix that also
    // scaled would not be undone here.
    const auto &r = m_turn; // R^T undoes R
    return {r[0][0] * s.x + r[1][0] * s.y + r[2][0] * s.z, r[0][1] * s.x + r[1][1] * s.y + r[2][1] * s.z,
            r[0][2] * s.x + r[1][2] * s.y + r[2][2] * s.z};
}

QPointF ViewMaps::picturePaneScale() const
{
    const double across = m_paneSize.width() / 2, down = m_paneSize.height() / 2;
    if (!m_frame.keepsAspect)
        return {across, down};
    // picturePaneRect works out the same scale before it rounds to pixels, and the two have to
    // agree for marks to fall on the picture.
    const double equal = std::min(across / m_frame.x0(), down / m_frame.y0());
    return {equal, equal};
}

SpherePoint ViewMaps::sphereBeforeTurn(PlanePoint z) const
{
    // Infinity goes through unscaled, since complex arithmetic on it could give NaN instead of the
    // north pole.
    return sphereOfPlane(isInfinite(z) ? z : m_motion.zoom * (z - m_slide));
}

SpherePoint ViewMaps::movedSpherePoint(PlanePoint z) const
{
    return turned(sphereBeforeTurn(z));
}

PlanePoint ViewMaps::picturePointOfMovedSpherePoint(SpherePoint q) const
{
    const PlanePoint lifted = planeOfSphere(turnedBack(q));
    // Undoes sphereBeforeTurn, so the zoom must not be 0. With zoom 2 and slide 1, z = 3 went to 2
    // (3 - 1) = 4, and 4 / 2 + 1 gives 3 again.
    return isInfinite(lifted) ? lifted : lifted / m_motion.zoom + m_slide;
}

std::optional<QPointF> ViewMaps::onPicturePane(PlanePoint z) const
{
    if (isInfinite(z))
        return std::nullopt;
    const QPointF scale = picturePaneScale();
    // The imaginary part is subtracted because positions run downwards: stretched over 480 x 360,
    // z = i shows at (240, 0).
    return QPointF(m_paneSize.width() / 2 + scale.x() * z.real(), m_paneSize.height() / 2 - scale.y() * z.imag());
}

std::optional<QPointF> ViewMaps::onSphere(PlanePoint z) const
{
    const SpherePoint s = movedSpherePoint(z);
    // Rounding in the turn can leave a rim point slightly above 0; the margin keeps it from
    // vanishing.
    if (s.z > rimMargin)
        return std::nullopt;
    return viewPositionOfSphere(s, m_sphereSize);
}

std::optional<QPointF> ViewMaps::onPlaneView(PlanePoint z) const
{
    const PlanePoint w = planeOfSphere(movedSpherePoint(z));
    if (isInfinite(w))
        return std::nullopt;
    // Half the height serves both axes, so circles stay round: in 480 x 360, w = 1 shows at (240 +
    // 180, 180) = (420, 180).
    const double unit = m_paneSize.height() / 2;
    return QPointF(m_paneSize.width() / 2 + unit * w.real(), m_paneSize.height() / 2 - unit * w.imag());
}

PlanePoint ViewMaps::fromPicturePane(QPointF position) const
{
    const QPointF scale = picturePaneScale();
    return {(position.x() - m_paneSize.width() / 2) / scale.x(), (m_paneSize.height() / 2 - position.y()) / scale.y()};
}

PlanePoint ViewMaps::fromSphere(QPointF position) const
{
    return picturePointOfMovedSpherePoint(lowerHemisphereAt(position, m_sphereSize));
}

PlanePoint ViewMaps::imageAtPlaneView(QPointF position) const
{
    const double unit = m_paneSize.height() / 2;
    return {(position.x() - m_paneSize.width() / 2) / unit, (m_paneSize.height() / 2 - position.y()) / unit};
}

PlanePoint ViewMaps::fromPlaneView(QPointF position) const
{
    return picturePointOfMovedSpherePoint(sphereOfPlane(imageAtPlaneView(position)));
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
    // z = X / (F (1 - Z)) + t; position = (W/2 + sx Re z, H/2 - sy Im z), times 1 - Z.
    const QPointF scale = picturePaneScale();
    // Multiplying through by 1 - Z removes the division, and the gap is 0 only at the north pole,
    // where z is infinite. With zoom 2, slide 1 and sx = W/2 = 240, the point (1, 0, 0) gives 120
    // + 480 = 600 over 1, which is where onPicturePane puts z = 1.5.
    const LinearForm gap = one - theZ;
    const double zoom = m_motion.zoom;
    return {scale.x() / zoom * theX + (m_paneSize.width() / 2 + scale.x() * m_slide.real()) * gap,
            -scale.y() / zoom * theY + (m_paneSize.height() / 2 - scale.y() * m_slide.imag()) * gap, gap};
}

ViewMaps::Ratio ViewMaps::sphereRatio() const
{
    // position = r (1 + X', 1 - Y') of the turned point, r the view's radius.
    const double radius = m_sphereSize / 2;
    // The divisor is the constant one, so it cannot tell the near half from the far one;
    // heightAfterTurn is needed for that.
    return {radius * (one + turnedCoordinate(m_turn, 0)), radius * (one - turnedCoordinate(m_turn, 1)), one};
}

ViewMaps::Ratio ViewMaps::planeViewRatio() const
{
    // w = (X' + iY') / (1 - Z') of the turned point; position = (W/2 + u Re w, H/2 - u Im w),
    // u = H/2; times 1 - Z'.
    const double unit = m_paneSize.height() / 2;
    // Zoom and slide do not appear, as they are already in the sphere point before the turn. The
    // gap uses the turned height, so it is 0 where w is infinite.
    const LinearForm gap = one - turnedCoordinate(m_turn, 2);
    return {unit * turnedCoordinate(m_turn, 0) + m_paneSize.width() / 2 * gap,
            -unit * turnedCoordinate(m_turn, 1) + m_paneSize.height() / 2 * gap, gap};
}

ViewMaps::LinearForm ViewMaps::heightAfterTurn() const
{
    return turnedCoordinate(m_turn, 2);
}
