// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/probereadout.h"

#include "app/mathtext.h"
#include "app/paneprobe.h"
#include "app/readout.h"
#include "app/shownnumbers.h"
#include "app/windowstyle.h"
#include "sphere/probe.h"
#include "sphere/view.h"

#include <QLabel>
#include <QPushButton>

using namespace WindowStyle;

// Keeps the probe's text and the button for the pinned points in step with the view. follow()
// refreshes both: it takes the view's state and the probe's point, and textOf() and textAt() turn
// them into text. Nothing here listens for changes, so follow() must be called after the probe
// moves or the state changes. The view and the probe are held by reference and must outlive this
// object, which belongs to the readout's parent.
ProbeReadout::ProbeReadout(View &view, const PaneProbe &probe, QWidget *readoutParent, QWidget *buttonParent)
    : QObject(readoutParent)
    , m_view(view)
    , m_probe(probe)
{
    // Under the choice of the right pane.
    probeLabel = named(new Readout(tr("Punkt unter der Maus"), readoutParent), "probeLabel");
    probeLabel->setGeometry(26, 528, 480, 84);
    probeLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    probeLabel->setToolTip(tr("Der Punkt unter der Maus: z im Bild, sein Bild w = M(z), "
                              "seine Lage auf der Kugel und im Bild; ein Doppelklick hält ihn fest"));
    probeLabel->hide();

    clearPinsButton = named(new QPushButton(tr("Punkte &löschen"), buttonParent), "clearPinsButton");
    clearPinsButton->setGeometry(872, 48, 170, 25);
    clearPinsButton->setToolTip(tr("Die mit einem Doppelklick festgehaltenen Punkte P1, P2, … wieder entfernen"));
    clearPinsButton->setAccessibleDescription(clearPinsButton->toolTip());
    clearPinsButton->setEnabled(false);
    connect(clearPinsButton, &QPushButton::clicked, &view, &View::clearPins);
}

QString ProbeReadout::textAt(const ViewState &state, PlanePoint z)
{
    const PlanePoint shown = ShownNumbers::asShown(z);
    // Stays empty unless a function is shown; state.function is used only in that case.
    std::optional<PlanePoint> functionValue;
    if (state.showsFunction())
        functionValue = state.function->formula(shown, state.function->t);
    const ViewMaps maps = state.maps();
    ProbeReading reading = readingOf(shown, maps, state.picture.size());
    // Taken from z itself, since the shown z may differ a little and fall on the neighbouring
    // pixel.
    reading.pixel = picturePixelOf(z, state.picture.size(), maps.frame());
    return MathText::readout(reading, functionValue);
}

QString ProbeReadout::textOf(const ViewState &state, const PaneProbe &probe)
{
    const std::optional<PlanePoint> pointed = probe.pointed();
    // No point under the probe gives an empty text, which follow() takes as the sign to hide the
    // label.
    return pointed ? textAt(state, *pointed) : QString();
}

void ProbeReadout::follow()
{
    const QString readout = textOf(m_view.state(), m_probe);
    probeLabel->setText(readout);
    // Decided by the new text, not by the label's: Readout::setText() may hold a change back for
    // up to half a second, so the label can still contain the old one.
    probeLabel->setVisible(!readout.isEmpty());
    clearPinsButton->setEnabled(!m_view.state().pins.isEmpty());
}
