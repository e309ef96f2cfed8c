// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/panel.h"

class PaintArea;
class SpherePane;

// The two panes above the control strip (Panel2), as the window was designed: on the left the
// sphere (Panel4, titled by Panel5, its paint areas pb2 and pb8, which also takes the hand that
// turns the sphere), on the right the picture (Panel3, titled by Panel7, its paint area PBrechts).
class PicturePanes : public Panel
{
    Q_OBJECT

public:
    explicit PicturePanes(QWidget *parent);

    // Places the paint areas for a control strip of the given width (the window's layout rule).
    void placePaintAreas(int stripWidth);

    // (named as designed, and so are their objects)
    Panel *Panel3; // right pane
    Panel *Panel7;
    PaintArea *PBrechts; // the picture pane
    Panel *Panel4;       // left pane
    Panel *Panel5;
    PaintArea *pb2;
    SpherePane *pb8; // the sphere pane
};
