// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "sphere/geometry.h"

#include <QObject>
#include <QPointer>

#include <array>
#include <functional>
#include <optional>
#include <vector>

class PaintArea;
class QAction;
class QWidget;
class View;

// "Punkte wählen" of the Möbius workbench: the three points z₁, z₂, z₃ taken by clicks on the
// sphere or the picture, then their images w₁, w₂, w₃ by clicks on the plane (the right pane
// turns to it), each asked for in turn; Escape gives up. The six then go to the workbench's
// fields, to be confirmed, corrected or mixed with typed ones there.
class PointChoice : public QObject
{
    Q_OBJECT

public:
    using Chosen = std::function<void(const std::array<PlanePoint, 3> &z, const std::array<PlanePoint, 3> &w)>;
    PointChoice(View &view, QWidget *window, std::function<void(const QString &)> announce, Chosen chosen);

    // A pane clicks are taken on: the point z a position shows, where it shows one (a point of
    // the picture), and the point w of the plane after the motion, where it shows that.
    using PointAt = std::function<std::optional<PlanePoint>(QPointF position)>;
    void follow(PaintArea *pane, PointAt pictureAt, PointAt planeAt);

    void start();
    void cancel();
    bool isActive() const { return m_active; }
    // The points taken so far: the z's, then the w's.
    const std::vector<PlanePoint> &taken() const { return m_taken; }

private:
    void pressed(const PointAt &pictureAt, const PointAt &planeAt, QPointF at);
    void setPanesTaking(bool on);
    void askNext();

    View &m_view;
    std::function<void(const QString &)> m_announce;
    Chosen m_chosen;
    QAction *m_cancelAction;
    std::vector<QPointer<PaintArea>> m_panes;
    bool m_active = false;
    std::vector<PlanePoint> m_taken;
};
