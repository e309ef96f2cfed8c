// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "sphere/rotation.h"

#include <QObject>
#include <QPointF>

#include <functional>

class Guard;
class MotionPlayer;
class QPushButton;
class QWidget;
class SpherePane;
class View;

// The sphere's motions as the hand asks for them on a sphere pane (see SpherePane): each turns,
// lifts, slides or rests the sphere in the view, stopping what plays first.
class SphereMotions : public QObject
{
    Q_OBJECT

public:
    SphereMotions(View &view, MotionPlayer &player, QObject *parent = nullptr);

    // "Kugel zurücksetzen" in the control strip, which rests the sphere.
    QPushButton *addRestButton(QWidget *strip, const Guard &guarded);

    // Follows the hand on a pane whose sphere is size() logical pixels across.
    void follow(SpherePane *pane, std::function<double()> size, const Guard &guarded);

    void turn(const Rotation &turn);
    // Raised no higher than sixteen times, lowered no further than a sixteenth.
    void zoom(double factor);
    void rest();
    // Slides the sphere so that the point at from (in a sphere of size logical pixels) comes to to.
    void slide(QPointF from, QPointF to, double size);

private:
    View &m_view;
    MotionPlayer &m_player;
};
