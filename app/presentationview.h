// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>

class PaintArea;
class QLabel;
class SpherePane;

// The sphere full screen, for a class: the sphere as large as the screen allows, drawn at the
// screen's own resolution; beside it, where the screen is wide enough, the right pane's picture
// (the picture, or the plane after the motion) and under that the probe's readout; under the
// sphere the Möbius map. The type grows with the screen, to be read from the back of a room.
// The sphere takes the hand as in the window (dragging, the wheel, the keys), and Esc or F11
// ends the view. The window fills the panes; this only holds them, in its layout
// (presentationlayout.h).
class PresentationView : public QWidget
{
    Q_OBJECT

public:
    explicit PresentationView(QWidget *parent = nullptr);

    SpherePane *sphere;
    PaintArea *side;  // hidden where the screen is not wide enough
    QLabel *readout;  // hidden with it
    QLabel *map;

    // The square the sphere is drawn into, and the rectangle of the side pane (in their own
    // widgets, at logical pixels).
    int sphereSize() const;
    QSize sideSize() const;

signals:
    void leaveAsked();
    void laidOut();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
};
