// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/overlayrow.h"

#include "app/radiochoice.h"
#include "app/windowstyle.h"
#include "sphere/view.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QPushButton>

using namespace WindowStyle;

namespace {

// A row of controls at a place of the right pane, laid out by Qt.
QHBoxLayout *rowAt(QWidget *pane, QRect bounds, int spacing)
{
    // The pane owns the row and the row its layout. Controls added to the layout become children
    // of the row, which is why the callers can create them without a parent.
    auto *row = new QWidget(pane);
    row->setGeometry(bounds);
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(spacing);
    return layout;
}

} // namespace

// Builds the controls and wires each to the view or to a signal of this class. Nothing is
// remembered here: a click calls a setter of the view, and follow() reads the view's state back
// into the buttons. The widths of the rows are taken from the pane once, so the pane must have its
// final width by now; one 500 wide gives a top row from 26 to 490. As a child of the pane, this
// object is deleted with it.
OverlayRow::OverlayRow(View &view, QWidget *rightPane, QWidget *strip)
    : QObject(rightPane)
    , m_view(view)
{
    // Above the overlays' row: the look, the function, full screen.
    QHBoxLayout *top = rowAt(rightPane, QRect(26, 64, rightPane->width() - 26 - 10, 25), 10);
    highContrastBox = named(new QCheckBox(tr("&Hoher Kontrast")), "highContrastBox");
    highContrastBox->setToolTip(tr("Überlagerungen und Markierungen kräftiger zeichnen"));
    functionButton = named(new QPushButton(tr("F&unktion f(z) …")), "functionButton");
    functionButton->setMinimumWidth(150);
    functionButton->setToolTip(tr("Eine Funktion f(z) eingeben: das Bild durch f zurückgeholt, oder ihr Phasenporträt, "
                                  "auf der Kugel und in der Ebene"));
    presentButton = named(new QPushButton(tr("&Vollbild (F11)")), "presentButton");
    presentButton->setMinimumWidth(150);
    presentButton->setToolTip(tr("Die Kugel bildschirmfüllend zeigen, für die Klasse; Esc oder F11 zurück"));
    top->addWidget(highContrastBox);
    // The stretch takes the spare width, so the box stays at the left and the two buttons move to
    // the right edge.
    top->addStretch();
    top->addWidget(functionButton);
    top->addWidget(presentButton);
    connect(highContrastBox, &QCheckBox::toggled, &view, &View::setHighContrast);
    // These two buttons only announce the wish; whoever is connected to the signals opens the
    // function's input or the full screen.
    connect(functionButton, &QPushButton::clicked, this, &OverlayRow::functionAsked);
    connect(presentButton, &QPushButton::clicked, this, &OverlayRow::fullScreenAsked);

    // Between the pane's title and the picture: the overlays.
    QHBoxLayout *overlays = rowAt(rightPane, QRect(26, 96, rightPane->width() - 26, 22), 24);
    const struct
    {
        // A reference to the member pointer, so that the loop below fills gridBox, polarBox and
        // labelsBox themselves. The members hold no usable box until it has run.
        QCheckBox *&box;
        const char *name;
        QString text;
        QString tip;
        Overlay overlay;
    } boxes[] = {
        {gridBox, "gridBox", tr("&Koordinatengitter"), tr("Die Geraden Re z = k/2 und Im z = k/2 zeigen, die Achsen kräftiger"),
         Overlay::Grid},
        {polarBox, "polarBox", tr("&Polarkoordinaten"),
         tr("Die Kreise |z| = ¼, ½, 1, 2, 4 (der Einheitskreis ist der Äquator) und die Strahlen arg z = k·30° zeigen"),
         Overlay::Polar},
        {labelsBox, "labelsBox", tr("&Beschriftung"), tr("Die Punkte 0, 1, i, −1, −i und ∞ (den Nordpol) markieren"),
         Overlay::Labels},
    };
    for (const auto &box : boxes) {
        box.box = named(new QCheckBox(box.text), box.name);
        overlays->addWidget(box.box);
        box.box->setToolTip(box.tip);
        // The overlay is copied into the lambda, because the table is local and gone by the time a
        // box is clicked. Each box switches its own flag, so the overlays combine freely.
        connect(box.box, &QCheckBox::toggled, this, [this, overlay = box.overlay](bool on) { m_view.setOverlay(overlay, on); });
    }
    overlays->addStretch();

    // Under the picture (which ends at 488): what the pane shows.
    QHBoxLayout *choices = rowAt(rightPane, QRect(26, 500, rightPane->width() - 26, 22), 24);
    showPicture = named(new RadioChoice(tr("&Originalbild")), "showPicture");
    // Set before the connection below is made, so that the initial choice does not call the view.
    showPicture->setChecked(true);
    showPicture->setToolTip(tr("Rechts das Bild selbst zeigen"));
    showPlane = named(new RadioChoice(tr("Bild nach der &Möbius-Abbildung")), "showPlane");
    showPlane->setToolTip(tr("Rechts die Ebene zeigen, wie sie nach der Bewegung der Kugel aussieht"));
    for (QRadioButton *choice : {showPicture, showPlane}) {
        choice->setAutoFillBackground(false);
        choices->addWidget(choice);
    }
    choices->addStretch();
    // One connection serves both buttons, as radio buttons in one parent exclude each other:
    // choosing the picture switches showPlane off, and that arrives here as false. Connecting
    // showPicture as well would set the pane twice for one click.
    connect(showPlane, &QRadioButton::toggled, this,
            [this](bool plane) { m_view.setRightPane(plane ? Place::PlaneView : Place::PicturePane); });

    // In the control strip, under the shift fields' labels.
    keepAspectBox = named(new QCheckBox(tr("Seitenverhältnis beibeh&alten"), strip), "keepAspectBox");
    // Placed by hand, as the control strip is not one of the rows above: 416 + 270 = 686 ends ten
    // pixels before the x = 696 at which MotionStrip places its button.
    keepAspectBox->setGeometry(416, 80, 270, 22);
    keepAspectBox->setToolTip(tr("Das Bild nicht ins Quadrat strecken, sondern unverzerrt und mittig "
                                 "in die Ebene legen: ein Kreis im Foto bleibt ein Kreis"));
    connect(keepAspectBox, &QCheckBox::toggled, &view, &View::setKeepAspect);

    // The descriptions are copies of the tooltips, so this has to follow the last setToolTip(). A
    // control added to the class needs an entry here too, or a screen reader gets no description
    // of it.
    for (QWidget *control : std::initializer_list<QWidget *> {highContrastBox, functionButton, presentButton, gridBox,
                                                              polarBox, labelsBox, showPicture, showPlane, keepAspectBox})
        control->setAccessibleDescription(control->toolTip());
    connect(&view, &View::changed, this, &OverlayRow::follow);
}

// Runs at each change of the view, whoever made it, and sets only the buttons that differ. For the
// two radio buttons one comparison decides: showPicture stands for every place other than the
// plane view, so one of the two always applies.
void OverlayRow::follow()
{
    const ViewState &state = m_view.state();
    const auto set = [](QAbstractButton *button, bool on) {
        if (button->isChecked() != on) {
            // Blocks this button's own toggled(), which would send the state just read back to the
            // view as if the user had clicked. The block ends with the scope, so later clicks are
            // heard again.
            const QSignalBlocker quiet(button);
            button->setChecked(on);
        }
    };
    set(highContrastBox, state.look.highContrast);
    set(gridBox, state.overlays.testFlag(Overlay::Grid));
    set(polarBox, state.overlays.testFlag(Overlay::Polar));
    set(labelsBox, state.overlays.testFlag(Overlay::Labels));
    set(showPlane, state.rightPane == Place::PlaneView);
    set(showPicture, state.rightPane != Place::PlaneView);
    set(keepAspectBox, state.keepAspect);
}
