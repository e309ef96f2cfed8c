// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/curvedrawing.h"

#include "app/paintarea.h"
#include "sphere/curvelayers.h"
#include "sphere/view.h"

#include <QAction>
#include <QLineF>
#include <QMenu>
#include <QPainter>
#include <QPushButton>

namespace {

// How near (in a pane's pixels) a press must come to a handle to take it, or to a polygon's
// first corner to close it; and how far apart a freehand curve's points are taken.
constexpr double handleReach = 8;
// Measured from the last position that gave a point, so slow movement adds up: at 1 pixel per move
// event, every third event adds a point.
constexpr double sketchStep = 3;

} // namespace

// Builds the button and its menu, and ends with no tool chosen; panes are added later through
// follow(). The view is held by reference and must outlive this object. The parent must already
// stand in its window, because parent->window() is asked here for the widget that gets the Escape
// and Delete actions.
CurveDrawing::CurveDrawing(View &view, QWidget *parent, std::function<void(const QString &)> refuse,
                           std::function<void(const QString &)> announce)
    : QObject(parent)
    , m_view(view)
    , m_refuse(std::move(refuse))
    , m_announce(std::move(announce))
{
    curvesButton = new QPushButton(tr("Kurven"), parent);
    curvesButton->setObjectName(QStringLiteral("curvesButton"));
    curvesButton->setToolTip(tr("Strecken, Geraden, Kreise, Vielecke, Gebiete und Gitter in das Bild zeichnen: "
                                "jede Kurve zeigt sich in allen Ansichten dort, wohin die Abbildung sie bringt"));
    curvesButton->setAccessibleDescription(curvesButton->toolTip());
    m_menu = new QMenu(curvesButton);
    m_menu->setObjectName(QStringLiteral("curvesMenu"));
    for (const Tool tool : {Tool::Segment, Tool::Line, Tool::HalfPlane, Tool::Circle, Tool::CircleThroughThree, Tool::Disc,
                            Tool::Polygon, Tool::PolygonalRegion, Tool::Freehand, Tool::Grid, Tool::PolarGrid}) {
        QAction *action = m_menu->addAction(nameOf(tool));
        action->setCheckable(true);
        // triggered carries the state after the click, so choosing the checked tool again unchecks
        // it and ends drawing. setChecked() in choose() does not emit triggered, so the two do not
        // call each other in a circle.
        connect(action, &QAction::triggered, this, [this, tool](bool on) { choose(on ? std::optional(tool) : std::nullopt); });
        m_toolActions.emplace_back(tool, action);
    }
    m_menu->addSeparator();
    m_endAction = m_menu->addAction(tr("Zeichnen beenden"));
    m_endAction->setShortcut(Qt::Key_Escape);
    // Valid in the whole window, but only while the action is enabled: choose() disables it
    // without a tool, which leaves Escape free for other uses.
    m_endAction->setShortcutContext(Qt::WindowShortcut);
    connect(m_endAction, &QAction::triggered, this, [this] { choose(std::nullopt); });
    m_deleteAction = m_menu->addAction(tr("Gewählte Kurve löschen"));
    m_deleteAction->setShortcut(QKeySequence::Delete);
    m_deleteAction->setShortcutContext(Qt::WindowShortcut);
    connect(m_deleteAction, &QAction::triggered, this, &CurveDrawing::deleteSelected);
    m_clearAction = m_menu->addAction(tr("Alle Kurven löschen"));
    connect(m_clearAction, &QAction::triggered, this, [this] {
        // Dropped before the curves go, so that no index into the old list is left when the view
        // reports its change.
        m_selected.reset();
        m_view.setCurves({});
        m_announce(tr("Alle Kurven gelöscht"));
    });
    // (the keys work while drawing, the menu closed: its actions belong to the window too)
    parent->window()->addActions({m_endAction, m_deleteAction});
    curvesButton->setMenu(m_menu);
    // Keeps the actions right also when the curves change from elsewhere. The selection is an
    // index: with curve 2 selected and only two curves left (0 and 1), it points past the end and
    // is dropped.
    const auto follow = [this] {
        const bool any = !m_view.state().curves.isEmpty();
        m_clearAction->setEnabled(any);
        if (m_selected && *m_selected >= m_view.state().curves.size())
            m_selected.reset();
        // Delete needs a tool as well as a selection, so outside drawing the key removes nothing.
        m_deleteAction->setEnabled(m_tool && m_selected);
    };
    connect(&view, &View::changed, this, follow);
    follow();
    choose(std::nullopt);
}

// These texts serve the menu and the announcements. add() cuts them at the first " (", so "Kreis
// (Mittelpunkt, Randpunkt)" is announced as "Kreis"; a hint meant for the menu alone has to follow
// a space and an opening parenthesis, in translations too.
QString CurveDrawing::nameOf(Tool tool) const
{
    switch (tool) {
    case Tool::Segment:
        return tr("Strecke");
    case Tool::Line:
        return tr("Gerade");
    case Tool::HalfPlane:
        return tr("Halbebene (links der Geraden vom ersten zum zweiten Punkt)");
    case Tool::Circle:
        return tr("Kreis (Mittelpunkt, Randpunkt)");
    case Tool::CircleThroughThree:
        return tr("Kreis durch drei Punkte");
    case Tool::Disc:
        return tr("Kreisscheibe (Mittelpunkt, Randpunkt)");
    case Tool::Polygon:
        return tr("Vieleck (Doppelklick beendet)");
    case Tool::PolygonalRegion:
        return tr("Vieleckiges Gebiet (Doppelklick beendet)");
    case Tool::Freehand:
        return tr("Freihand");
    case Tool::Grid:
        return tr("Gitter (zwei Ecken)");
    case Tool::PolarGrid:
        return tr("Polargitter (Mittelpunkt, Radius)");
    }
    return {};
}

// Registers a pane with its two conversions between pixels and points of z. The points themselves
// are kept in z, so a curve begun on one pane can be continued on another.
void CurveDrawing::follow(PaintArea *pane, PointAt pointAt, PositionOf positionOf)
{
    m_panes.push_back({pane, std::move(pointAt), std::move(positionOf)});
    const std::size_t index = m_panes.size() - 1;
    // A pane added while a tool is chosen takes points at once.
    pane->setDrawing(m_tool.has_value());
    // The handlers capture the index, not a reference: a later push_back may move the entries in
    // memory. This holds as long as entries are neither removed nor reordered.
    connect(pane, &PaintArea::drawPressed, this, [this, index](QPointF at) { pressed(m_panes[index], at); });
    connect(pane, &PaintArea::drawMoved, this, [this, index](QPointF at) { moved(m_panes[index], at); });
    connect(pane, &PaintArea::drawReleased, this, [this, index](QPointF at) { released(m_panes[index], at); });
    connect(pane, &PaintArea::drawFinished, this, &CurveDrawing::finished);
}

// The one place where the tool changes. It drops the points of a curve begun, a sketch and a drag,
// and brings the menu, the keys and the panes into line. What a drag has moved so far stays, since
// moved() writes each step into the view. The selection stays too.
void CurveDrawing::choose(std::optional<Tool> tool)
{
    m_tool = tool;
    m_points.clear();
    m_sketching = false;
    m_drag.reset();
    // An empty optional equals no tool, so ending drawing unchecks every entry.
    for (const auto &[each, action] : m_toolActions)
        action->setChecked(tool == each);
    m_endAction->setEnabled(tool.has_value());
    for (const Followed &followed : m_panes)
        if (followed.pane) {
            followed.pane->setDrawing(tool.has_value());
            followed.pane->update();
        }
    // A curve selected earlier can be deleted as soon as a tool is chosen again.
    m_deleteAction->setEnabled(tool && m_selected);
    if (tool)
        m_announce(tr("Zeichnen: %1").arg(nameOf(*tool)));
}

// Needed because the points of a curve begun are kept here and not in the view: adding one does
// not by itself make the view report a change. A pane deleted meanwhile has become a null QPointer
// and is skipped.
void CurveDrawing::updatePanes()
{
    for (const Followed &followed : m_panes)
        if (followed.pane)
            followed.pane->update();
}

// A press is tried in a fixed order: as a grip on a handle, as the start of a freehand curve, as
// the click that closes a polygon, and last as a further point.
void CurveDrawing::pressed(const Followed &pane, QPointF at)
{
    if (!m_tool)
        return; // (the panes take points for another: see pointchoice.h)
    // A handle of a curve near the press: dragged.
    const QList<DrawnCurve> &curves = m_view.state().curves;
    // Handles are looked for only before the first point; otherwise a corner set close to an
    // existing curve would start a drag. The search runs from the newest curve back, so where
    // handles overlap the newest is taken.
    if (m_points.empty())
        for (qsizetype k = curves.size() - 1; k >= 0; --k) {
            const std::vector<PlanePoint> handles = handlesOf(curves[k]);
            for (std::size_t h = 0; h < handles.size(); ++h) {
                // Empty where the handle does not show on this pane; it cannot be taken there.
                // Otherwise the distance counts in pixels: a press 5 across and 6 down is about
                // 7.8 away and takes it, 6 and 6 is about 8.5 and does not.
                const std::optional<QPointF> shown = pane.positionOf(handles[h]);
                if (shown && QLineF(*shown, at).length() <= handleReach) {
                    m_drag = Drag {k, h};
                    m_selected = k;
                    // Set directly, since taking a handle changes nothing in the view yet.
                    m_deleteAction->setEnabled(true);
                    return;
                }
            }
        }
    // A press where the pane has no usable point is ignored, and the points set so far remain.
    const std::optional<PlanePoint> z = pane.pointAt(at);
    if (!z)
        return;
    if (m_tool == Tool::Freehand) {
        m_points = {*z};
        m_sketching = true;
        // Kept in pixels, because moved() spaces the points by what is seen on the pane and not by
        // their distance in z.
        m_lastSketched = at;
        return;
    }
    // A polygon closed by its first corner clicked again.
    if ((m_tool == Tool::Polygon || m_tool == Tool::PolygonalRegion) && m_points.size() >= 3)
        if (const std::optional<QPointF> first = pane.positionOf(m_points.front());
            first && QLineF(*first, at).length() <= handleReach)
            return finished();
    m_points.push_back(*z);
    if (complete())
        finished();
    else
        updatePanes();
}

// Either drags a handle or extends a freehand curve; for the other tools, a move without a drag
// does nothing.
void CurveDrawing::moved(const Followed &pane, QPointF at)
{
    if (!m_tool)
        return;
    if (m_drag) {
        const std::optional<PlanePoint> z = pane.pointAt(at);
        QList<DrawnCurve> curves = m_view.state().curves;
        // Skipped where the mouse is over no usable point, or where the list has become shorter
        // than the dragged index.
        if (!z || m_drag->curve >= curves.size())
            return;
        const DrawnCurve moved = withHandleAt(curves[m_drag->curve], m_drag->handle, *z);
        if (problemOf(moved))
            return; // (held where it was last whole)
        curves[m_drag->curve] = moved;
        // Written at every accepted step, so the curve is seen to follow while the button is still
        // held.
        m_view.setCurves(curves);
        return;
    }
    // Where the position has no point, m_lastSketched stays as it was, so the next move tries
    // again at once.
    if (m_sketching && QLineF(m_lastSketched, at).length() >= sketchStep)
        if (const std::optional<PlanePoint> z = pane.pointAt(at)) {
            m_points.push_back(*z);
            m_lastSketched = at;
            updatePanes();
        }
}

void CurveDrawing::released(const Followed &pane, QPointF at)
{
    if (!m_tool)
        return;
    if (m_drag) {
        m_drag.reset();
        m_announce(tr("γ%1 verschoben").arg(*m_selected + 1));
        return;
    }
    if (!m_sketching)
        return;
    // Of the curves being drawn, only a freehand one ends with the release; the other tools took
    // their points at the press.
    m_sketching = false;
    // Ended near its start: closed.
    if (m_points.size() >= 3)
        if (const std::optional<QPointF> start = pane.positionOf(m_points.front());
            start && QLineF(*start, at).length() <= handleReach)
            m_points.push_back(m_points.front());
    finished();
}

// Needs a chosen tool. pressed() asks after each single point, so a test for equality is enough: a
// circle through three points goes on at 2 and ends at 3. Polygons answer false at any count and
// are ended by the user.
bool CurveDrawing::complete() const
{
    switch (*m_tool) {
    case Tool::CircleThroughThree:
        return m_points.size() == 3;
    case Tool::Polygon:
    case Tool::PolygonalRegion:
    case Tool::Freehand:
        return false;
    default:
        return m_points.size() == 2;
    }
}

// Turns the points into a curve, has it checked, and adds or refuses it. It is reached from the
// last point, the closing click, the release of a sketch and the pane's drawFinished, so it may
// come when nothing is begun; then it does nothing.
void CurveDrawing::finished()
{
    if (!m_tool || m_points.empty())
        return;
    using Kind = DrawnCurve::Kind;
    // Taken out before anything else, so that after a refusal as well as after a success the next
    // press begins a new curve.
    const std::vector<PlanePoint> points = std::exchange(m_points, {});
    DrawnCurve curve;
    switch (*m_tool) {
    case Tool::Segment:
        curve = {Kind::Segment, points};
        break;
    case Tool::Line:
        curve = {Kind::Line, points};
        break;
    case Tool::HalfPlane:
        curve = {Kind::HalfPlane, points};
        break;
    case Tool::Circle:
    case Tool::Disc:
        // Kept as centre and radius: centre 1+i and edge point 4+5i give |3+4i| = 5. Ended after
        // the centre alone, the radius is 0 and problemOf() below decides. The last value tells
        // the disc from the circle.
        curve = {Kind::Circle, {points[0]}, points.size() == 2 ? std::abs(points[1] - points[0]) : 0, 0, *m_tool == Tool::Disc};
        break;
    case Tool::CircleThroughThree: {
        // circleThrough() gives either the circle or the reason there is none; ending too early is
        // put into the same form, so one test below serves both.
        const auto circle = points.size() == 3 ? circleThrough(points[0], points[1], points[2])
                                               : std::variant<DrawnCurve, CurveProblem>(CurveProblem::TooFewPoints);
        if (const auto *problem = std::get_if<CurveProblem>(&circle))
            return refuse(*problem);
        curve = std::get<DrawnCurve>(circle);
        break;
    }
    case Tool::Polygon:
    case Tool::PolygonalRegion:
        curve = {Kind::Polygon, points, 0, 0, *m_tool == Tool::PolygonalRegion};
        break;
    case Tool::Freehand:
        // released() closes a sketch by appending an exact copy of its first point, so comparing
        // with == is reliable here. It does so from three points on, hence at least four with the
        // copy.
        curve = {Kind::Freehand, points, 0, 0, points.size() >= 4 && points.front() == points.back()};
        break;
    case Tool::Grid:
        curve = {Kind::Grid,
                 {{std::min(points[0].real(), points[1].real()), std::min(points[0].imag(), points[1].imag())},
                  {std::max(points[0].real(), points[1].real()), std::max(points[0].imag(), points[1].imag())}},
                 0, 4};
        break;
    case Tool::PolarGrid:
        curve = {Kind::PolarGrid, {points[0]}, std::abs(points[1] - points[0]), 4};
        break;
    }
    // The common check for whatever was built above; only a curve without a problem reaches the
    // view.
    if (const std::optional<CurveProblem> problem = problemOf(curve))
        return refuse(*problem);
    add(curve);
}

// Appends the curve, selects it and announces it. With 99 curves the hundredth is still taken;
// with 100 the new one is refused. A tool must be chosen, since its name is announced.
void CurveDrawing::add(const DrawnCurve &curve)
{
    QList<DrawnCurve> curves = m_view.state().curves;
    if (curves.size() >= 100) {
        m_refuse(tr("Es sind schon 100 Kurven gezeichnet: erst eine löschen"));
        return;
    }
    curves << curve;
    // Set before setCurves(), so that the handler of View::changed finds the selection and enables
    // Delete.
    m_selected = curves.size() - 1;
    m_view.setCurves(curves);
    QString said = tr("γ%1 gezeichnet: %2").arg(curves.size()).arg(nameOf(*m_tool).section(QStringLiteral(" ("), 0, 0));
    // (under a function, what the picture shows beside a closed curve: how often its image winds)
    const ViewState &state = m_view.state();
    // Worked out once, for the value t has now. Where windingOf() gives nothing, the announcement
    // ends with the tool's name.
    if (state.showsFunction())
        if (const std::optional<Winding> winding
            = windingOf(curve, [&](PlanePoint z) { return state.function->formula(z, state.function->t); }))
            said += QStringLiteral(". ") + curveName({int(curves.size()), {}, false, winding}, Place::Sphere, true);
    m_announce(said);
    updatePanes();
}

void CurveDrawing::refuse(CurveProblem problem)
{
    // The points were already taken out by finished(); the repaint removes their marks from the
    // panes.
    updatePanes();
    switch (problem) {
    case CurveProblem::TooFewPoints:
        return m_refuse(tr("Zu wenige Punkte: ein Vieleck braucht drei Ecken, die nicht auf einer Geraden liegen"));
    case CurveProblem::TooManyPoints:
        return m_refuse(tr("Zu viele Punkte: eine Kurve hat höchstens %1").arg(maximumCurvePoints));
    case CurveProblem::NotFinite:
        return m_refuse(tr("Ein Punkt liegt zu weit draußen oder im Unendlichen"));
    case CurveProblem::SamePoints:
        return m_refuse(tr("Die beiden Punkte sind gleich: sie bestimmen keine Strecke und keine Gerade"));
    case CurveProblem::DegenerateCircle:
        return m_refuse(tr("Diese Punkte bestimmen keinen Kreis: sie fallen zusammen oder liegen auf einer Geraden"));
    case CurveProblem::EmptyGrid:
        return m_refuse(tr("Ein Gitter braucht ein Rechteck mit Breite und Höhe"));
    }
}

void CurveDrawing::deleteSelected()
{
    QList<DrawnCurve> curves = m_view.state().curves;
    if (!m_selected || *m_selected >= curves.size())
        return;
    // The selection is cleared before the view changes, and no neighbour takes its place: pressing
    // Delete again removes nothing until another curve is drawn or dragged. Later curves move up,
    // so after deleting γ2 of three, the former γ3 is γ2.
    const qsizetype gone = *std::exchange(m_selected, std::nullopt);
    curves.removeAt(gone);
    m_view.setCurves(curves);
    m_announce(tr("γ%1 gelöscht").arg(gone + 1));
}

// Draws in the coordinates of the pane whose positionOf is passed, and only while a tool is
// chosen. The painter's settings are saved and restored for what the caller draws afterwards.
void CurveDrawing::paintPending(QPainter &painter, const PositionOf &positionOf) const
{
    if (!m_tool)
        return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    // The handles of the curves, small rings; the points of the curve begun, filled, joined.
    const auto ring = [&](QPointF at, bool filled) {
        // A black ring 3 wide under a pink one 1.5 wide leaves a dark edge of 0.75, so the mark
        // stands out on light and dark pictures alike.
        painter.setPen(QPen(Qt::black, 3));
        painter.setBrush(Qt::NoBrush);
        painter.drawEllipse(at, 4, 4);
        painter.setPen(QPen(QColor(255, 120, 215), 1.5));
        painter.setBrush(filled ? QBrush(QColor(255, 120, 215)) : QBrush());
        painter.drawEllipse(at, 4, 4);
    };
    for (const DrawnCurve &curve : m_view.state().curves)
        for (const PlanePoint z : handlesOf(curve))
            if (const std::optional<QPointF> at = positionOf(z))
                ring(*at, false);
    // Points that do not show on this pane are left out, and the line joins their neighbours
    // directly.
    QPolygonF begun;
    for (const PlanePoint z : m_points)
        if (const std::optional<QPointF> at = positionOf(z))
            begun << *at;
    // Set after the handles, because ring() changes the pen. The line comes before its own points,
    // so that their marks lie on top of it.
    painter.setPen(QPen(QColor(255, 120, 215), 1.5, Qt::DashLine));
    painter.drawPolyline(begun);
    for (const QPointF at : begun)
        ring(at, true);
    painter.restore();
}
