// SPDX-License-Identifier: GPL-3.0-or-later
#include "sphere/names.h"

#include <algorithm>
#include <array>

namespace {

// Turns a side, a pair of signs, into the top-left corner of a name's box, y growing downwards:
// side (1, -1) of point (100, 50) with size 30 x 10 and gap 4 gives (104, 36). The single-name
// functions return the first corner whose box fits the area; placeNames also tests each box
// against those already taken, so earlier names have priority.
QPointF cornerOn(QPointF side, QPointF at, QSizeF size, double gap)
{
    return {side.x() > 0 ? at.x() + gap : at.x() - gap - size.width(),
            side.y() > 0 ? at.y() + gap : at.y() - gap - size.height()};
}

} // namespace

std::vector<QPointF> sidesBeside(QPointF at, QPointF centre, bool inwardFirst)
{
    const double inwardX = at.x() > centre.x() ? -1 : 1, inwardY = at.y() > centre.y() ? -1 : 1;
    // The fixed first side repeats one of the four after it, which costs only a second failing
    // try; erasing it leaves all four, inward first.
    std::vector<QPointF> sides {QPointF(1, -1), QPointF(inwardX, inwardY), QPointF(-inwardX, inwardY),
                                QPointF(inwardX, -inwardY), QPointF(-inwardX, -inwardY)};
    if (inwardFirst)
        sides.erase(sides.begin());
    return sides;
}

std::vector<QPointF> sidesLeftFirst()
{
    return {{-1, 1}, {-1, -1}, {1, 1}, {1, -1}};
}

std::optional<QPointF> placeOnSide(QPointF at, QSizeF size, double gap, const QRectF &area,
                                   std::span<const QPointF> sides)
{
    for (const QPointF side : sides) {
        const QPointF corner = cornerOn(side, at, size, gap);
        if (area.contains(QRectF(corner, size)))
            return corner;
    }
    return std::nullopt;
}

std::optional<QPointF> placeBeside(QPointF at, QSizeF size, double gap, const QRectF &area, QPointF centre,
                                   bool inwardFirst)
{
    return placeOnSide(at, size, gap, area, sidesBeside(at, centre, inwardFirst));
}

std::vector<std::optional<QRectF>> placeNames(const std::vector<MarkedName> &names, const QRectF &area)
{
    std::vector<QRectF> taken;
    // Every mark is entered before any name is placed, so an early name cannot cover a later
    // point's mark.
    for (const MarkedName &name : names)
        taken.push_back(name.mark);
    std::vector<std::optional<QRectF>> placed;
    for (const MarkedName &name : names) {
        std::optional<QRectF> box;
        // All sides are tried at the single gap before any at the double.
        for (const double gap : {name.gap, 2 * name.gap}) {
            for (const QPointF side : name.sides) {
                const QRectF candidate(cornerOn(side, name.at, name.size, gap), name.size);
                if (area.contains(candidate)
                    && std::none_of(taken.begin(), taken.end(), [&](const QRectF &other) { return other.intersects(candidate); })) {
                    box = candidate;
                    break;
                }
            }
            if (box)
                break;
        }
        if (box)
            taken.push_back(*box);
        // Pushed even when empty, so that results keep the indices of names, which
        // LabelSprites::paint relies on.
        placed.push_back(box);
    }
    return placed;
}
