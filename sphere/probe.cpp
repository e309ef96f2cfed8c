#include "sphere/probe.h"

#include <QLocale>
#include <QPainter>
#include <QPainterPath>

#include <cmath>
#include <numbers>

namespace {

QString number(double value)
{
    return germanNumber(value);
}

QString complexNumber(PlanePoint z)
{
    if (std::isinf(std::abs(z)))
        return QStringLiteral("∞");
    const double y = std::abs(z.imag()) < 5e-4 ? 0 : z.imag();
    return QStringLiteral("%1 %2 %3i").arg(number(z.real()), y < 0 ? QStringLiteral("−") : QStringLiteral("+"),
                                           number(std::abs(y)));
}

// A ring, crossed for the point under the mouse, numbered for a pinned one; dashed where the
// point cannot be seen where it is.
void paintMarker(QPainter &painter, QPointF at, bool hidden, const QString &number, const OverlayLook &look)
{
    const QColor colour = number.isEmpty() ? QColor(230, 30, 30) : QColor(255, 140, 0);
    const Qt::PenStyle style = hidden ? Qt::DashLine : Qt::SolidLine;
    const double radius = 6;
    QPainterPath mark;
    mark.addEllipse(at, radius, radius);
    if (number.isEmpty() && !hidden) {
        mark.moveTo(at - QPointF(radius + 3, 0));
        mark.lineTo(at - QPointF(radius - 3, 0));
        mark.moveTo(at + QPointF(radius - 3, 0));
        mark.lineTo(at + QPointF(radius + 3, 0));
        mark.moveTo(at - QPointF(0, radius + 3));
        mark.lineTo(at - QPointF(0, radius - 3));
        mark.moveTo(at + QPointF(0, radius - 3));
        mark.lineTo(at + QPointF(0, radius + 3));
    }
    painter.strokePath(mark, QPen(Qt::black, look.highContrast ? 5 : 4, style));
    painter.strokePath(mark, QPen(look.highContrast ? QColor(255, 255, 0) : colour, 2, style));
    if (!number.isEmpty()) {
        QFont font = painter.font();
        font.setPixelSize(13);
        font.setBold(true);
        QPainterPath text;
        text.addText(at + QPointF(radius + 2, radius + 10), font, number);
        painter.strokePath(text, QPen(Qt::black, 3));
        painter.fillPath(text, Qt::white);
    }
}

// Where a point is marked in a place, and whether it is seen there.
std::optional<std::pair<QPointF, bool>> markOf(const ViewMaps &maps, Place place, PlanePoint z)
{
    if (const std::optional<QPointF> at = positionIn(maps, place, z)) {
        const QSizeF size = place == Place::Sphere ? QSizeF(maps.sphereSize(), maps.sphereSize()) : maps.paneSize();
        if (QRectF(QPointF(0, 0), size).contains(*at))
            return std::pair(*at, false);
        // beyond the pane: at its edge, towards it
        return std::pair(QPointF(std::clamp(at->x(), 0.0, size.width() - 1), std::clamp(at->y(), 0.0, size.height() - 1)),
                         true);
    }
    if (place == Place::Sphere) // on the far half: where it lies behind the near one
        return std::pair(viewPositionOfSphere(maps.movedSpherePoint(z), maps.sphereSize()), true);
    return std::nullopt; // at infinity: nowhere in a pane
}

} // namespace

void Probe::pin(PlanePoint picturePoint)
{
    m_pins.append(picturePoint);
    while (m_pins.size() > maxPins)
        m_pins.removeFirst();
}

std::optional<QPoint> picturePixelOf(PlanePoint p, QSize pictureSize)
{
    // The working pixel of p (unshifted, unzoomed: the picture's own plane), then the picture's
    // pixel under that working pixel's centre, as the stretch takes it.
    const double j = std::floor((p.real() + 1) * workingSize / 2), i = std::floor((p.imag() + 1) * workingSize / 2);
    if (!(j >= 0 && j < workingSize && i >= 0 && i < workingSize) || pictureSize.isEmpty())
        return std::nullopt;
    return QPoint(int((2 * qint64(j) + 1) * pictureSize.width() / (2 * workingSize)),
                  int((2 * qint64(i) + 1) * pictureSize.height() / (2 * workingSize)));
}

QString Probe::readout(const ViewMaps &maps, QSize pictureSize) const
{
    if (!m_pointed)
        return {};
    const PlanePoint z = maps.planeOfPicturePoint(*m_pointed);
    const SpherePoint s = sphereOfPlane(z);
    QString line = QStringLiteral("z = %1     |z| = %2").arg(complexNumber(z), number(std::abs(z)));
    if (std::abs(z) > 5e-4 && !std::isinf(std::abs(z)))
        line += QStringLiteral("     arg z = %1°").arg(number(std::arg(z) * 180 / std::numbers::pi));
    QString text = line + QStringLiteral("\nKugelpunkt σ⁻¹(z) = (%1; %2; %3)").arg(number(s.x), number(s.y), number(s.z));
    if (const std::optional<QPoint> pixel = picturePixelOf(*m_pointed, pictureSize))
        text += QStringLiteral("\nBildpunkt: Spalte %1, Zeile %2").arg(pixel->x()).arg(pixel->y());
    else
        text += QStringLiteral("\nBildpunkt: außerhalb des Bildes");
    return text;
}

void Probe::paint(QPainter &painter, const ViewMaps &maps, Place place, OverlayLook look) const
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    for (int k = 0; k < m_pins.size(); ++k)
        if (const auto mark = markOf(maps, place, maps.planeOfPicturePoint(m_pins[k])))
            paintMarker(painter, mark->first, mark->second, QString::number(k + 1), look);
    if (m_pointed)
        if (const auto mark = markOf(maps, place, maps.planeOfPicturePoint(*m_pointed)))
            paintMarker(painter, mark->first, mark->second, {}, look);
    painter.restore();
}
