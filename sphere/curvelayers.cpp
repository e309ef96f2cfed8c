// SPDX-License-Identifier: GPL-3.0-or-later
#include "sphere/curvelayers.h"

#include <QCoreApplication>
#include <QPainter>
#include <QPainterPath>

#include <cmath>
#include <numbers>

namespace {

// A curve's number as a subscript: γ₁₂.
QString subscript(int number)
{
    QString digits = QString::number(number);
    for (QChar &digit : digits)
        digit = QChar(0x2080 + digit.digitValue());
    return digits;
}

// Where z shows in the place, or none; points far beyond the picture (its area, grown by its
// size on every side) count as not shown, so that an image going out to infinity is broken off
// there, not drawn to the ends of the plane.
std::optional<QPointF> nearPosition(const ViewMaps &maps, Place place, const QRectF &grownArea, PlanePoint z)
{
    const std::optional<QPointF> at = positionIn(maps, place, z);
    if (!at || !grownArea.contains(*at))
        return std::nullopt;
    return at;
}

// A curve's pieces as the arcs of lines and circles they are, to be traced as the overlays' are.
std::vector<ArcThrough> arcsOf(const DrawnCurve &curve)
{
    std::vector<ArcThrough> arcs;
    for (const CurvePiece &piece : piecesOf(curve))
        switch (piece.shape) {
        case CurvePiece::Shape::Segment:
            arcs.push_back({piece.a, (piece.a + piece.b) / 2.0, piece.b, false});
            break;
        case CurvePiece::Shape::Line:
            arcs.push_back({pointAtInfinity, piece.a, piece.a + piece.b, true});
            break;
        case CurvePiece::Shape::Arc:
            arcs.push_back({piece.at(0), piece.at(0.5), piece.at(1), piece.sweep >= 2 * std::numbers::pi});
            if (arcs.back().whole) // (a whole circle: three points of it spread round)
                arcs.back() = {piece.at(0), piece.at(1.0 / 3), piece.at(2.0 / 3), true};
            break;
        }
    return arcs;
}

} // namespace

std::vector<PlacedCurve> placedCurves(const ViewState &state, const ViewMaps &maps, Place place, TwoThreads *threads)
{
    std::vector<PlacedCurve> placed;
    if (state.curves.isEmpty())
        return placed;
    const bool functionShown = state.showsFunction();
    const auto f = [&](PlanePoint z) { return state.function->formula(z, state.function->t); };
    const bool isImage = functionShown && place == Place::PicturePane;
    const QRectF area = areaOf(maps, place);
    const QRectF grown = area.adjusted(-area.width(), -area.height(), area.width(), area.height());
    ImagePosition where;
    if (isImage)
        where = [&](PlanePoint z) { return nearPosition(maps, place, grown, f(z)); };
    else
        where = [&](PlanePoint z) { return nearPosition(maps, place, grown, z); };
    placed.resize(std::size_t(state.curves.size()));
    const auto trace = [&](qsizetype first) {
        return [&, first] {
            for (qsizetype k = first; k < state.curves.size(); k += 2) {
                // (a pixel's fifth, as the overlays' lines are traced)
                PlacedCurve &curve = placed[std::size_t(k)];
                // The curve itself, under the motion's map: its lines and circles stay lines and
                // circles, traced as the overlays' are where they are long; the short pieces of
                // a freehand curve, and the image under a function, followed point by point.
                const DrawnCurve &drawn = state.curves[k];
                const bool asArcs = !isImage && drawn.kind != DrawnCurve::Kind::Freehand;
                curve = {int(k + 1), asArcs ? tracedArcs(arcsOf(drawn), maps, place) : tracedImage(drawn, where, 0.2),
                         isImage, std::nullopt};
                if (functionShown && !isImage)
                    curve.winding = windingOf(state.curves[k], f);
            }
        };
    };
    runAll(threads, std::array {trace(0), trace(1)});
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
        // (a minus sign, as the other numbers on screen have)
        return QCoreApplication::translate("CurveNames", "%1: Umlaufzahl %2")
            .arg(name, QString::number(curve.winding->number).replace(u'-', QChar(0x2212)));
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
