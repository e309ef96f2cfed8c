// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/picturepanes.h"

#include "app/paintarea.h"
#include "app/spherepane.h"
#include "app/windowstyle.h"

using namespace WindowStyle;

// Builds the left and right panes from docked panels and places the paint areas in them. The
// constructor gives starting bounds; placePaintAreas() sets the working layout from the control
// strip's width and the panes' current sizes, so it has to be called again when those change.
PicturePanes::PicturePanes(QWidget *parent)
    : Panel(parent, Panel::Align::Client, white)
{
    named(this, "Panel2");
    setGeometry(0, 0, 1066, 617);

    Panel3 = named(new Panel(this, Panel::Align::Right, white), "Panel3");
    Panel3->setGeometry(576, 0, 490, 617);
    Panel7 = named(new Panel(Panel3, Panel::Align::Top, white), "Panel7");
    Panel7->setGeometry(0, 0, 490, 40);
    Panel7->setCaption(tr("Originalbild"));
    PBrechts = named(new PaintArea(Panel3), "PBrechts");
    PBrechts->setGeometry(5, 56, 480, 360);

    Panel4 = named(new Panel(this, Panel::Align::Client, white), "Panel4");
    Panel4->setGeometry(0, 0, 576, 617);
    Panel5 = named(new Panel(Panel4, Panel::Align::Top, white), "Panel5");
    Panel5->setGeometry(0, 0, 576, 40);
    Panel5->setCaption(tr("Projektion auf eine Kugel"));
    pb2 = named(new PaintArea(Panel4), "pb2");
    pb2->setGeometry(8, 32, 320, 320);
    // The sphere pane keeps its stored bounds, reaching beyond the left pane, which clips
    // what is drawn on it; it takes no part in docking.
    pb8 = named(new SpherePane(Panel4), "pb8");
    pb8->setGeometry(0, 40, 576, 577);

    for (Panel *title : {Panel5, Panel7}) {
        title->setFont(verdana(16, true, true));
        setTextColour(title, navy);
    }
}

void PicturePanes::placePaintAreas(int stripWidth)
{
    // This comes first because setWidth() docks Panel4 into the remaining width at once, and the
    // lines below read both widths. A strip of 1066 gives 533; below 1040 the pane stays at 520,
    // which leaves 20 px on either side of the 480 px picture.
    Panel3->setWidth(stripWidth < 1040 ? 520 : stripWidth / 2);
    // Centres the height of 360: in a pane 617 high, y is 128 by integer division.
    PBrechts->move(PBrechts->x(), (height() - 360) / 2);
    PBrechts->move((Panel3->width() - 480) / 2, PBrechts->y());
    // Centred with the coming size of 480, not the current one, so it does not matter that the
    // resize follows.
    pb2->move((Panel4->width() - 480) / 2, pb2->y());
    pb2->move(pb2->x(), (Panel4->height() - 480) / 2);
    pb2->resize(480, 480);
}
