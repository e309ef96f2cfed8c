// SPDX-License-Identifier: GPL-3.0-or-later
#include "sphere/curvelayers.h"

#include <QCoreApplication>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace {

// A curve's number as a subscript: γ₁₂.
QString subscript(int number)
{
    QString digits = QString::number(number);
    for (QChar &digit : digits)
        digit = QChar(0x2080 + digit.digitValue());
    return digits;
}

// Where z shows in the place, or none; points far beyond the picture count as not shown, so
// that an image going out to infinity is broken off there, not drawn to the ends of the plane.
std::optional<QPointF> nearPosition(const ViewMaps &maps, Place place, PlanePoint z)
{
    const std::optional<QPointF> at = positionIn(maps, place, z);
    const QRectF area = areaOf(maps, place);
    if (!at || !area.adjusted(-area.width(), -area.height(), area.width(), area.height()).contains(*at))
        return std::nullopt;
    return at;
}

} // namespace

std::vector<PlacedCurve> placedCurves(const ViewState &state, const ViewMaps &maps, Place place)
{
    std::vector<PlacedCurve> placed;
    if (state.curves.isEmpty())
        return placed;
    const bool functionShown = state.showsFunction();
    const auto f = [&](PlanePoint z) { return state.function->formula(z, state.function->t); };
    const bool isImage = functionShown && place == Place::PicturePane;
    ImagePosition where;
    if (isImage)
        where = [&](PlanePoint z) { return nearPosition(maps, place, f(z)); };
    else
        where = [&](PlanePoint z) { return nearPosition(maps, place, z); };
    // A pixel's fifth, as the overlays' lines are traced.
    for (qsizetype k = 0; k < state.curves.size(); ++k) {
        PlacedCurve curve {int(k + 1), tracedImage(state.curves[k], where, 0.2), isImage, std::nullopt};
        if (functionShown && !isImage)
            curve.winding = windingOf(state.curves[k], f);
        placed.push_back(std::move(curve));
    }
    return placed;
}

QString curveName(const PlacedCurve &curve, Place place, bool functionShown)
{
    const QString own = QStringLiteral("γ") + subscript(curve.number);
    if (curve.isImage)
        return QStringLiteral("f(%1)").arg(own);
    const QString name = place == Place::PlaneView && !functionShown ? QStringLiteral("M(%1)").arg(own) : own;
    if (!curve.winding)
        return name;
    switch (curve.winding->kind) {
    case Winding::Kind::Number:
        return QCoreApplication::translate("CurveNames", "%1: Umlaufzahl %2").arg(name).arg(curve.winding->number);
    case Winding::Kind::ThroughZero:
        return QCoreApplication::translate("CurveNames", "%1 geht durch eine Nullstelle").arg(name);
    case Winding::Kind::ThroughPole:
        return QCoreApplication::translate("CurveNames", "%1 geht durch eine Polstelle").arg(name);
    }
    return name;
}

QRgb curveColour(OverlayLook look)
{
    return look.highContrast ? qRgb(255, 64, 255) : qRgb(255, 120, 215);
}

void fillRegions(QImage &picture, const ViewState &state, const std::vector<PlacedCurve> &curves, const ViewMaps &maps,
                 Place place)
{
    const QRgb colour = curveColour(state.look);
    constexpr int alpha = 70; // of 255
    for (const PlacedCurve &placed : curves) {
        const DrawnCurve &curve = state.curves[placed.number - 1];
        if (!curve.isRegion())
            continue;
        if (placed.isImage) {
            // f(R) is where f(∂R) winds round a point (for f without poles in R, by the
            // argument principle): the traced edge's lines filled by their winding.
            if (curve.kind == DrawnCurve::Kind::HalfPlane || placed.lines.size() != 1)
                continue; // (an edge broken in this place has no inside to fill)
            QPainterPath path;
            path.setFillRule(Qt::WindingFill);
            path.addPolygon(placed.lines.front());
            path.closeSubpath();
            QPainter painter(&picture);
            painter.setRenderHint(QPainter::Antialiasing);
            painter.fillPath(path, QColor(qRed(colour), qGreen(colour), qBlue(colour), alpha));
            continue;
        }
        // Every pixel whose point lies in the region; on the sphere, only those of its disk.
        const double half = maps.sphereSize() / 2;
        for (int row = 0; row < picture.height(); ++row) {
            auto *pixels = reinterpret_cast<QRgb *>(picture.scanLine(row));
            for (int column = 0; column < picture.width(); ++column) {
                const QPointF at(column + 0.5, row + 0.5);
                PlanePoint z;
                switch (place) {
                case Place::PicturePane:
                    z = maps.fromPicturePane(at);
                    break;
                case Place::Sphere:
                    if (std::hypot(at.x() - half, at.y() - half) > half)
                        continue;
                    z = maps.fromSphere(at);
                    break;
                case Place::PlaneView:
                    z = maps.fromPlaneView(at);
                    break;
                }
                if (!curve.contains(z))
                    continue;
                // Premultiplied "source over": the colour at alpha over what is there.
                const QRgb under = pixels[column];
                const auto mixed = [&](int c, int u) { return (c * alpha + u * (255 - alpha) + 127) / 255; };
                pixels[column] = qRgba(mixed(qRed(colour), qRed(under)), mixed(qGreen(colour), qGreen(under)),
                                       mixed(qBlue(colour), qBlue(under)), mixed(255, qAlpha(under)));
            }
        }
    }
}
