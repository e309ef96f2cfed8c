// SPDX-License-Identifier: GPL-3.0-or-later
#include "sphere/placelayers.h"

#include "sphere/curvelayers.h"
#include "sphere/mapmarks.h"
#include "sphere/probe.h"

#include <QLineF>
#include <QPainter>

#include "raster/picturesize.h"

#include <cmath>
#include <cstring>

namespace {

// A point's mark and its name (none: the mark alone), to be placed.
struct Marked
{
    enum Kind { Label, Pin, FixedPoint, Curve } kind;
    PointMark point;
    QRectF mark;
    QString text;
    QImage name;
    MarkedName placing;
    const LabelSprites::Shown *label = nullptr;
};

// The marks of a state in a place, and the boxes of their names (none where a name fits
// nowhere, or there is none).
struct LaidOut
{
    std::vector<LabelSprites::Shown> labels;
    std::vector<Marked> marked;
    std::vector<std::optional<QRectF>> boxes;
};

// Whether the layers take names from sprites: the labels', and the drawn curves'.
bool needsSprites(const ViewState &state)
{
    return state.overlays.testFlag(Overlay::Labels) || !state.curves.isEmpty();
}

QColor labelColour(OverlayLook look)
{
    return look.highContrast ? QColor(255, 255, 0) : QColor(255, 255, 255);
}

LaidOut laidOut(const ViewState &state, const ViewMaps &maps, Place place, const LabelSprites *sprites,
                const std::vector<PlacedCurve> &curves)
{
    const double scale = markScaleOf(maps, place), edge = 1.5 * scale;
    const QRectF area = areaOf(maps, place);
    LaidOut laid;
    // The fixed points that show, each with its name until a label takes it.
    struct Fixed
    {
        QPointF at;
        QString name;
    };
    std::vector<Fixed> fixed;
    if (state.fixedPointsShown) {
        const QList<PlanePoint> points = typeOf(state.markedMap()).fixedPoints;
        for (int k = 0; k < points.size(); ++k)
            if (const std::optional<QPointF> at = shownPosition(maps, place, points[k]))
                fixed.push_back({*at, QStringLiteral("z%1").arg(QChar(0x2081 + k))}); // z₁, z₂
    }
    if (state.overlays.testFlag(Overlay::Labels)) {
        laid.labels = sprites->shownIn(maps, place);
        for (const LabelSprites::Shown &label : laid.labels) {
            Marked marked {Marked::Label, {label.at, false}, label.placing.mark, label.text, *label.name, label.placing, &label};
            // A fixed point on a labelled point: one name for both, "1 = z₁".
            for (Fixed &point : fixed)
                if (!point.name.isEmpty() && QLineF(point.at, label.at).length() < 1.5 * scale) {
                    marked.text = QStringLiteral("%1 = %2").arg(label.text, std::exchange(point.name, QString()));
                    marked.name = nameImage(marked.text, qRound((state.look.highContrast ? 18 : 15) * scale),
                                            labelColour(state.look), state.look, edge);
                    marked.placing.size = marked.name.size();
                }
            laid.marked.push_back(std::move(marked));
        }
    }
    const double fixedReach = 5 * scale;
    for (const Fixed &point : fixed) {
        Marked marked {Marked::FixedPoint, {point.at, false},
                       QRectF(point.at - QPointF(fixedReach, fixedReach), QSizeF(2 * fixedReach, 2 * fixedReach)), point.name};
        if (!point.name.isEmpty())
            marked.name = nameImage(point.name, qRound(14 * scale), fixedPointColour(state.look), state.look, edge);
        // (on the left first, so that it clears the name of a label on a point beside it)
        marked.placing = {point.at, marked.mark, QSizeF(marked.name.size()), 1.6 * fixedReach, sidesLeftFirst()};
        laid.marked.push_back(std::move(marked));
    }
    const double pinReach = 6 * scale;
    for (int k = 0; k < state.pins.size(); ++k)
        if (const std::optional<PointMark> point = pointMark(maps, place, state.pins[k])) {
            Marked marked {Marked::Pin, *point,
                           QRectF(point->at - QPointF(pinReach, pinReach), QSizeF(2 * pinReach, 2 * pinReach)),
                           QStringLiteral("P%1").arg(k + 1)};
            marked.name = nameImage(marked.text, qRound(13 * scale),
                                    state.look.highContrast ? QColor(255, 255, 0) : pinColour, state.look, edge);
            marked.placing = {point->at, marked.mark, QSizeF(marked.name.size()), pinReach,
                              sidesBeside(point->at, area.center(), false)};
            laid.marked.push_back(std::move(marked));
        }
    // A curve's name beside a point of it within the place (a margin in): of its longest
    // stretch there, the middle first, then points spread either way from it, the first where
    // the name fits beside the names before it.
    const QRectF inside = area.adjusted(8 * scale, 8 * scale, -8 * scale, -8 * scale);
    std::vector<std::vector<QPointF>> curveAnchors;
    for (const PlacedCurve &curve : curves) {
        const QPolygonF *along = nullptr;
        qsizetype first = 0, last = 0;
        for (const QPolygonF &line : curve.lines)
            for (qsizetype from = 0, to = 0; from < line.size(); from = to + 1) {
                while (from < line.size() && !inside.contains(line[from]))
                    ++from;
                for (to = from; to < line.size() && inside.contains(line[to]);)
                    ++to;
                if (to - from > last - first) {
                    along = &line;
                    first = from;
                    last = to;
                }
            }
        if (!along)
            continue;
        std::vector<QPointF> anchors;
        const qsizetype middle = (first + last) / 2, count = last - first;
        for (const int k : {0, 1, -1, 2, -2, 3, -3, 4})
            anchors.push_back(along->at(std::clamp(middle + k * count / 8, first, last - 1)));
        Marked marked {Marked::Curve, {anchors[0], false}, QRectF(anchors[0], QSizeF(0, 0)),
                       curveName(curve, place, state.showsFunction())};
        marked.name = sprites->otherName(marked.text, QColor::fromRgb(curveColour(state.look)));
        laid.marked.push_back(std::move(marked));
        curveAnchors.push_back(std::move(anchors));
    }
    // The names in that order: labels, fixed points, pins, curves.
    std::vector<MarkedName> names;
    const std::size_t curvesFrom = laid.marked.size() - curveAnchors.size();
    for (std::size_t k = 0; k < curvesFrom; ++k)
        names.push_back(laid.marked[k].placing);
    for (std::size_t c = 0; c < curveAnchors.size(); ++c) {
        Marked &marked = laid.marked[curvesFrom + c];
        for (const QPointF at : curveAnchors[c]) {
            marked.point.at = at;
            marked.mark = QRectF(at, QSizeF(0, 0));
            marked.placing = {at, marked.mark, QSizeF(marked.name.size()), 4 * scale, sidesBeside(at, area.center(), true)};
            names.push_back(marked.placing);
            if (placeNames(names, area).back())
                break;
            names.pop_back();
        }
        if (names.size() < curvesFrom + c + 1)
            names.push_back(marked.placing); // (its name fits nowhere: placed as none)
    }
    laid.boxes = placeNames(names, area);
    for (std::size_t k = 0; k < laid.marked.size(); ++k)
        if (laid.marked[k].name.isNull())
            laid.boxes[k].reset();
    return laid;
}

} // namespace

std::vector<PlacedName> placedNames(const ViewState &state, const ViewMaps &maps, Place place)
{
    std::optional<LabelSprites> sprites;
    if (needsSprites(state))
        sprites.emplace(state.look, markScaleOf(maps, place));
    const LaidOut laid = laidOut(state, maps, place, sprites ? &*sprites : nullptr, placedCurves(state, maps, place));
    std::vector<PlacedName> names;
    for (std::size_t k = 0; k < laid.marked.size(); ++k)
        if (laid.boxes[k])
            names.push_back({laid.marked[k].text, *laid.boxes[k]});
    return names;
}

void drawLayers(QImage &picture, const ViewState &state, const ViewMaps &maps, Place place, PixelWork work,
                const LabelSprites *sprites, const QImage *copiedFrom)
{
    const double scale = markScaleOf(maps, place);
    // (sprites only where there are labels: they need the fonts of a graphical program)
    std::optional<LabelSprites> own;
    if (needsSprites(state) && (!sprites || sprites->look() != state.look || sprites->scale() != scale))
        sprites = &own.emplace(state.look, scale);
    const std::vector<PlacedCurve> curves = placedCurves(state, maps, place, work.threads);
    const LaidOut laid = laidOut(state, maps, place, sprites, curves);
    // 0. The regions' fills, under the lines (the picture copied first where it is to be).
    if (std::any_of(state.curves.begin(), state.curves.end(), [](const DrawnCurve &curve) { return curve.isRegion(); })) {
        if (copiedFrom)
            picture = std::exchange(copiedFrom, nullptr)->copy();
        if (!blendable(picture))
            picture.convertTo(picture.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
        fillRegions(picture, state, curves, maps, place);
    }
    // 1. The lines, clear of the marks and names by a halo of two pixels.
    LinesBeside beside;
    for (const PlacedCurve &curve : curves)
        beside.curves.append(curve.lines);
    beside.curveColour = curveColour(state.look);
    if (state.flowing)
        beside.flow = flowLines(*state.flowing, typeOf(*state.flowing), maps, place);
    const double halo = 2 * scale;
    for (std::size_t k = 0; k < laid.marked.size(); ++k) {
        beside.keptClear.push_back(laid.marked[k].mark.adjusted(-halo, -halo, halo, halo).toAlignedRect());
        if (laid.boxes[k])
            beside.keptClear.push_back(laid.boxes[k]->adjusted(-halo, -halo, halo, halo).toAlignedRect());
    }
    drawLines(picture, state.overlays, beside, maps, place, state.look, work, copiedFrom);
    // 2. The marks, and 3. their names.
    const qreal deviceRatio = picture.devicePixelRatio();
    picture.setDevicePixelRatio(1);
    {
        QPainter painter(&picture);
        for (const Marked &marked : laid.marked)
            switch (marked.kind) {
            case Marked::Label:
                painter.drawImage(marked.label->ringCorner, *marked.label->ring);
                break;
            case Marked::Pin:
                paintPinMark(painter, marked.point, 6 * scale, state.look);
                break;
            case Marked::FixedPoint:
                paintFixedPointMark(painter, marked.point.at, 5 * scale, state.look);
                break;
            case Marked::Curve:
                break;
            }
        for (std::size_t k = 0; k < laid.marked.size(); ++k)
            if (laid.boxes[k])
                painter.drawImage(QPoint(int(std::floor(laid.boxes[k]->x())), int(std::floor(laid.boxes[k]->y()))),
                                  laid.marked[k].name);
    }
    picture.setDevicePixelRatio(deviceRatio);
}

namespace {

QSize sizeOf(const ViewMaps &maps, Place place)
{
    return areaOf(maps, place).size().toSize();
}

ViewState overlaysAlone(Overlays overlays, OverlayLook look)
{
    ViewState state;
    state.overlays = overlays;
    state.look = look;
    return state;
}

} // namespace

void drawOverlays(QImage &picture, Overlays overlays, const ViewMaps &maps, Place place, OverlayLook look,
                  const LabelSprites *labels, PixelWork work)
{
    if (!overlays)
        return;
    if (picture.size() != sizeOf(maps, place)) { // laid over its corner, as a painter would
        QImage layer = overlayLayer(overlays, maps, place, look, labels, work);
        layer.setDevicePixelRatio(picture.devicePixelRatio());
        QPainter(&picture).drawImage(0, 0, layer);
        return;
    }
    if (picture.format() != QImage::Format_RGB32 && picture.format() != QImage::Format_ARGB32_Premultiplied)
        picture.convertTo(picture.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
    drawLayers(picture, overlaysAlone(overlays, look), maps, place, work, labels);
}

QImage withOverlays(const QImage &picture, Overlays overlays, const ViewMaps &maps, Place place, OverlayLook look,
                    const LabelSprites *labels, PixelWork work, QImage reused)
{
    QImage drawn;
    if (reused.size() == picture.size() && reused.format() == picture.format() && reused.isDetached()) {
        drawn = std::move(reused);
        std::memcpy(drawn.bits(), picture.constBits(), std::size_t(picture.sizeInBytes()));
        drawn.setDevicePixelRatio(picture.devicePixelRatio());
    } else {
        drawn = picture.copy();
    }
    drawOverlays(drawn, overlays, maps, place, look, labels, work);
    return drawn;
}

QImage overlayLayer(Overlays overlays, const ViewMaps &maps, Place place, OverlayLook look, const LabelSprites *labels,
                    PixelWork work)
{
    const QSize size = sizeOf(maps, place);
    QImage layer = allocatedOrThrow(QImage(size, QImage::Format_ARGB32_Premultiplied), size.width(), size.height());
    layer.fill(Qt::transparent);
    drawLayers(layer, overlaysAlone(overlays, look), maps, place, work, labels);
    return layer;
}

// What the layers show, and the picture and maps they are drawn for.
struct LayeredPicture::Key
{
    qint64 picture;
    qreal deviceRatio;
    SphereMotion motion;
    double sphereSize;
    QSizeF paneSize;
    Place place;
    bool keepAspect;
    Overlays overlays;
    OverlayLook look;
    QList<PlanePoint> pins;
    bool fixedPointsShown;
    std::optional<Mobius> flowing;
    QList<DrawnCurve> curves;
    // (the function a curve's image is of, and whether it shows)
    QString function;
    double t;
    bool functionShown;

    bool operator==(const Key &other) const
    {
        const auto sameMap = [](const std::optional<Mobius> &m, const std::optional<Mobius> &n) {
            return m.has_value() == n.has_value() && (!m || (m->a == n->a && m->b == n->b && m->c == n->c && m->d == n->d));
        };
        const auto sameMotion = [](const SphereMotion &m, const SphereMotion &n) {
            return m.rotation.w() == n.rotation.w() && m.rotation.x() == n.rotation.x() && m.rotation.y() == n.rotation.y()
                && m.rotation.z() == n.rotation.z() && m.zoom == n.zoom && m.h == n.h && m.v == n.v
                && m.ownSlide == n.ownSlide;
        };
        return picture == other.picture && deviceRatio == other.deviceRatio && sameMotion(motion, other.motion)
            && sphereSize == other.sphereSize && paneSize == other.paneSize && place == other.place
            && keepAspect == other.keepAspect && overlays == other.overlays && look == other.look && pins == other.pins
            && fixedPointsShown == other.fixedPointsShown && sameMap(flowing, other.flowing) && curves == other.curves
            && function == other.function && t == other.t && functionShown == other.functionShown;
    }
};

const QImage &LayeredPicture::of(const QImage &picture, const ViewState &state, const ViewMaps &maps, Place place,
                                 PixelWork work)
{
    auto key = std::make_shared<const Key>(Key {picture.cacheKey(), picture.devicePixelRatio(), maps.motion(),
                                                maps.sphereSize(), maps.paneSize(), place, state.keepAspect, state.overlays,
                                                state.look, state.pins, state.fixedPointsShown, state.flowing,
                                                state.curves, state.function ? state.function->text : QString(),
                                                state.function ? state.function->t : 0, state.showsFunction()});
    if (!m_key || !(*m_key == *key)) {
        // Where lines blend into the picture's format, the picture is copied band by band as the
        // lines are drawn over each band, while its rows are in the cache; and the copy's memory
        // is kept from one drawing to the next (a fresh image of a full screen's size costs the
        // first touch of each of its pages, every frame).
        const bool copiedWithTheLines = blendable(picture);
        if (!copiedWithTheLines)
            m_drawn = picture.copy();
        else if (m_drawn.size() != picture.size() || m_drawn.format() != picture.format())
            m_drawn = QImage(picture.size(), picture.format());
        m_drawn.setDevicePixelRatio(picture.devicePixelRatio());
        const double scale = markScaleOf(maps, place);
        if (needsSprites(state) && (!m_sprites || m_sprites->look() != state.look || m_sprites->scale() != scale))
            m_sprites.emplace(state.look, scale);
        drawLayers(m_drawn, state, maps, place, work, m_sprites ? &*m_sprites : nullptr,
                   copiedWithTheLines ? &picture : nullptr);
        m_key = std::move(key);
    }
    return m_drawn;
}
