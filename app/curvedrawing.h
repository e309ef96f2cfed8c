// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "sphere/curves.h"

#include <QObject>
#include <QPointer>
#include <QPointF>

#include <functional>
#include <optional>
#include <vector>

class PaintArea;
class QAction;
class QMenu;
class QPainter;
class QPushButton;
class QWidget;
class View;

// Drawing curves of z (see curves.h) on the panes with the mouse. The button "Kurven" chooses
// what to draw; the panes then take points where the left button is pressed (in place of
// turning the sphere or pinning a point), until the curve has its points:
// - a segment, a line, a half-plane (left of the way from the first point to the second), a
//   circle or disc (its centre, then a point of its edge), a grid (two corners) or a polar grid
//   (its centre and its outer radius): two points;
// - a circle through three points: three;
// - a polygon or polygonal region: its corners, ended by a double click or by clicking the
//   first corner again;
// - a freehand curve: drawn while the button is held, closed where it ends near its start.
// Pressed near a point of a curve already drawn (its handles, see handlesOf), the button drags
// that point instead, and the curve follows. Delete removes the curve last drawn or dragged,
// Escape ends drawing. A curve that cannot be drawn (a circle of three points on a line) is
// refused with a message, and nothing of it stays.
class CurveDrawing : public QObject
{
    Q_OBJECT

public:
    enum class Tool {
        Segment, Line, HalfPlane, Circle, CircleThroughThree, Disc, Polygon, PolygonalRegion, Freehand, Grid, PolarGrid
    };

    // The button goes on parent at its place.
    CurveDrawing(View &view, QWidget *parent, std::function<void(const QString &)> refuse,
                 std::function<void(const QString &)> announce);

    QPushButton *curvesButton;

    // The picture's point a position of a pane shows, where it has one a curve may go through;
    // and where a point shows on the pane.
    using PointAt = std::function<std::optional<PlanePoint>(QPointF position)>;
    using PositionOf = std::function<std::optional<QPointF>(PlanePoint z)>;
    void follow(PaintArea *pane, PointAt pointAt, PositionOf positionOf);

    void choose(std::optional<Tool> tool);
    std::optional<Tool> tool() const { return m_tool; }
    // The curve last drawn or dragged, which Delete removes (its index in the view's curves).
    std::optional<qsizetype> selected() const { return m_selected; }
    void deleteSelected();

    // Marks the points of the curve begun, and the handles of the curves, on a pane.
    void paintPending(QPainter &painter, const PositionOf &positionOf) const;

private:
    struct Followed
    {
        QPointer<PaintArea> pane;
        PointAt pointAt;
        PositionOf positionOf;
    };
    void pressed(const Followed &pane, QPointF at);
    void moved(const Followed &pane, QPointF at);
    void released(const Followed &pane, QPointF at);
    void finished();
    // Repaints the panes: the points of the curve begun, or the handles, changed.
    void updatePanes();
    // Whether the tool has all the points it takes (a polygon's are ended by the user).
    bool complete() const;
    void add(const DrawnCurve &curve);
    void refuse(CurveProblem problem);
    QString nameOf(Tool tool) const;

    View &m_view;
    std::function<void(const QString &)> m_refuse;
    std::function<void(const QString &)> m_announce;
    QMenu *m_menu;
    std::vector<std::pair<Tool, QAction *>> m_toolActions;
    QAction *m_deleteAction;
    QAction *m_clearAction;
    QAction *m_endAction;
    std::vector<Followed> m_panes;
    std::optional<Tool> m_tool;
    std::vector<PlanePoint> m_points; // of the curve begun
    bool m_sketching = false;         // a freehand curve being drawn
    QPointF m_lastSketched;
    // A handle being dragged: the curve, its handle, and the pane.
    struct Drag
    {
        qsizetype curve;
        std::size_t handle;
    };
    std::optional<Drag> m_drag;
    std::optional<qsizetype> m_selected;
};
