// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "sphere/geometry.h"

#include <QObject>
#include <QPointF>
#include <QPointer>

#include <functional>
#include <optional>

class PaintArea;
class View;

// The probe that links the panes point by point: the point under the mouse over any pane it
// follows, or, where it is on, the keyboard's probe (see PaintArea); and the points pinned with
// a double click or Enter. Points are the picture's own z, read anew from the pane's position
// whenever asked, as a motion brings another point under the mouse.
class PaneProbe : public QObject
{
    Q_OBJECT

public:
    using PointAt = std::function<std::optional<PlanePoint>(QPointF position)>;

    PaneProbe(View &view, QObject *parent = nullptr);

    // Follows the mouse and the keyboard over a pane; pointAt tells the picture point a
    // position of its picture shows, if any.
    void follow(PaintArea *pane, PointAt pointAt);

    // The point the probe is on: the keyboard's, else the one under the mouse; none.
    std::optional<PlanePoint> pointed() const;
    // The keyboard's probe's point, where it is on the pane given.
    std::optional<PlanePoint> keyboardPointOn(const QObject *pane) const;
    // Where the mouse points now, read from the cursor (after full screen ends).
    void readPointerAgain();

signals:
    // The probe moved, came or went; or a pane it was on went.
    void moved();
    // The keyboard's probe was switched or stepped (its pane's description follows it).
    void keyboardProbeMoved();

private:
    // A keyboard's step in the picture's plane.
    static constexpr double keyboardStep = 0.05;

    View &m_view;
    // Where the mouse is: the pane and the position in its picture, with what reads the point there.
    struct Pointer
    {
        QPointer<PaintArea> pane;
        QPointF position;
        PointAt pointAt;
    };
    std::optional<Pointer> m_pointer;
    struct KeyboardProbe
    {
        QPointer<PaintArea> pane;
        PlanePoint z;
    };
    std::optional<KeyboardProbe> m_keyboard;
    std::vector<std::pair<QPointer<PaintArea>, PointAt>> m_panes;
};
