// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/readout.h"

#include <QWidget>

class PaintArea;
class QPushButton;
class SpherePane;

// The sphere full screen, for a class: the sphere as large as the screen allows, drawn at the
// screen's own resolution; beside it, where the screen is wide enough, the right pane's picture
// (the picture, or the plane after the motion) and under that the probe's readout; under the
// sphere the Möbius map, and under that what the window's strip says, with "Weiter" for a
// motion played step by step. The type grows with the screen, to be read from the back of a
// room. The sphere takes the hand as in the window (dragging, the wheel, the keys), and Esc or
// F11 ends the view. The full screen part (fullscreen.h) fills it; this only holds its parts,
// in its layout (presentationlayout.h).
class PresentationView : public QWidget
{
    Q_OBJECT

public:
    explicit PresentationView(QWidget *parent = nullptr);

    SpherePane *sphere;
    PaintArea *side;  // hidden where the screen is not wide enough
    Readout *readout;  // hidden with it
    Readout *map;
    Readout *words;    // hidden where there are none
    QPushButton *nextStepButton;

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
