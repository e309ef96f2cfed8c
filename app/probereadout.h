// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/readout.h"
#include "sphere/viewstate.h"

#include <QObject>

class PaneProbe;
class QPushButton;
class QWidget;
class View;

// What the probe reads, under the right pane's choice: z, |z| and arg z, w = M(z) (f(z) too
// where a typed function is shown), the sphere point and the picture's pixel; and "Punkte
// löschen" in the control strip, which takes the pinned points away.
class ProbeReadout : public QObject
{
    Q_OBJECT

public:
    ProbeReadout(View &view, const PaneProbe &probe, QWidget *readoutParent, QWidget *buttonParent);

    // The readout of the point z: read at z as it is shown (see ShownNumbers::asShown), so that
    // the shown z, put into the shown formula, gives the shown w; the picture's pixel the one
    // under z itself.
    static QString textAt(const ViewState &state, PlanePoint z);

    // The readout of the probe's point, if any.
    static QString textOf(const ViewState &state, const PaneProbe &probe);

    // The readout as it is now, shown or hidden.
    void follow();

    Readout *probeLabel;
    QPushButton *clearPinsButton;

private:
    View &m_view;
    const PaneProbe &m_probe;
};
