// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/motionstrip.h"

#include "app/formulatext.h"
#include "app/guard.h"
#include "app/mathtext.h"
#include "app/mobiusdialog.h"
#include "app/motionplayer.h"
#include "app/windowstyle.h"
#include "sphere/view.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

using namespace WindowStyle;

// Joins the Möbius dialog, the motion player and the view. A map confirmed in the dialog is stored
// in the view as typed and handed to the player, which moves the sphere. The view's changed() then
// brings follow() to rewrite the two lines and open the strip, while the player's stateChanged()
// brings followPlayer() to set the buttons and the flow box. Both write to check boxes with their
// signals blocked, so that showing a state is not taken for a click.
MotionStrip::MotionStrip(View &view, MotionPlayer &player, const Guard &guarded, QWidget *stripParent,
                         QWidget *buttonParent)
    : Panel(stripParent, Panel::Align::Bottom, white)
    , m_view(view)
    , m_player(player)
{
    // In the control strip, under the shift fields.
    mobiusButton = named(new QPushButton(tr("Möbius-Abbil&dung …"), buttonParent), "mobiusButton");
    mobiusButton->setGeometry(696, 80, 166, 25);
    mobiusButton->setToolTip(tr("Eine Möbius-Abbildung eingeben oder durch drei Punkte festlegen, und die "
                                "Bewegung der Kugel abspielen, die sie bewirkt"));
    mobiusDialog = new MobiusDialog(buttonParent->window());
    // The lambdas here hold the guard by reference, so it must outlive these connections.
    connect(mobiusButton, &QPushButton::clicked, this, [this, &guarded] { guarded([this] { openMobiusDialog(); }); });

    // Between the panes and the control strip, shown once the map is (the window grows by it).
    named(this, "workbenchStrip");
    setGeometry(0, 617, 1066, stripHeight);
    // Hidden explicitly, because follow() takes isHidden() as the sign that the strip has not
    // opened yet. Unlike isVisible(), it does not depend on whether the window itself is on
    // screen.
    hide();
    typeLabel = named(new Readout(tr("Typ der Abbildung"), this), "typeLabel");
    motionLabel = named(new Readout(tr("Bewegung der Kugel"), this), "motionLabel");
    motionLabel->setWordWrap(true);
    for (QLabel *text : {typeLabel, motionLabel}) {
        text->setFont(verdana(13));
        setTextColour(text, navy);
    }
    typeLabel->setToolTip(tr("Der Typ der Möbius-Abbildung, ihre Fixpunkte z₁, z₂ und der Multiplikator M′(z₁)"));
    motionLabel->setToolTip(tr("Die Bewegung der Kugel, die die Abbildung bewirkt: Verschiebung, Hebung, Drehung"));
    fixedPointsBox = named(new QCheckBox(tr("Fi&xpunkte zeigen"), this), "fixedPointsBox");
    fixedPointsBox->setToolTip(tr("Die Fixpunkte der Abbildung in allen drei Bildern markieren"));
    connect(fixedPointsBox, &QCheckBox::toggled, &view, &View::setFixedPointsShown);
    flowBox = named(new QCheckBox(tr("&Fluss zeigen"), this), "flowBox");
    flowBox->setToolTip(tr("Die Abbildung als Fluss Mᵗ, t von 0 bis 1 und zurück, mit ihren Flusslinien"));
    connect(flowBox, &QCheckBox::toggled, this, [this, &guarded](bool on) {
        guarded([&] {
            // Compared with the player first, so that unticking the box stops a flow but leaves a
            // played motion alone. Ticking it during a played motion does start the flow, which
            // stops that motion.
            if (on && !m_player.flowing())
                m_player.flow();
            else if (!on && m_player.flowing())
                m_player.stop();
        });
    });
    nextStepButton = named(new QPushButton(tr("&Weiter"), this), "nextStepButton");
    nextStepButton->setToolTip(tr("Den nächsten Schritt der Bewegung abspielen: Verschiebung, Hebung, Drehung"));
    connect(nextStepButton, &QPushButton::clicked, &player, &MotionPlayer::next);
    stopButton = named(new QPushButton(tr("A&nhalten"), this), "stopButton");
    stopButton->setToolTip(tr("Die Bewegung oder den Fluss anhalten"));
    connect(stopButton, &QPushButton::clicked, this, [this, &guarded] { guarded([this] { m_player.stop(); }); });
    // Runs after the tooltips are set, as it copies them for screen readers; a tooltip changed
    // later does not reach the description.
    for (QWidget *control : std::initializer_list<QWidget *> {mobiusButton, typeLabel, motionLabel, fixedPointsBox,
                                                              flowBox, nextStepButton, stopButton})
        control->setAccessibleDescription(control->toolTip());
    // Laid out by Qt: the words on the left, taking what the controls leave them.
    auto *layout = new QGridLayout(this);
    layout->setContentsMargins(16, 4, 24, 4);
    layout->setVerticalSpacing(2);
    layout->addWidget(typeLabel, 0, 0);
    layout->addWidget(motionLabel, 1, 0);
    layout->addWidget(fixedPointsBox, 0, 1);
    layout->addWidget(flowBox, 1, 1);
    layout->addWidget(nextStepButton, 0, 2);
    layout->addWidget(stopButton, 1, 2);
    layout->setColumnStretch(0, 1);
    for (QPushButton *button : {nextStepButton, stopButton})
        button->setMinimumWidth(150);
    connect(&player, &MotionPlayer::stateChanged, this, &MotionStrip::followPlayer);
    connect(&view, &View::changed, this, &MotionStrip::follow);
    // The player has signalled nothing yet, so the first state is fetched here: while it is idle,
    // both buttons are disabled.
    followPlayer();
}

void MotionStrip::foldOverTheTitles(int hiddenLeft)
{
    setAlign(Panel::Align::None);
    setGeometry(0, 0, parentWidget()->width(), foldedHeight);
    // The strip now overlaps the titles instead of standing below the panes, so it has to lie
    // above its siblings.
    raise();
    // The buttons beside each other, each as high as it is, between the two rows.
    auto *grid = static_cast<QGridLayout *>(layout());
    // Margins of 1 above and below leave 40 of the 42 pixels, or 20 for each row of words.
    grid->setContentsMargins(16 + hiddenLeft, 1, 24, 1);
    grid->setVerticalSpacing(0);
    for (QPushButton *button : {nextStepButton, stopButton}) {
        // Takes the button out of its old cell only; it stays a child of the strip and is added
        // again below.
        grid->removeWidget(button);
        button->setMinimumWidth(110);
    }
    // Each button spans both rows in a column of its own, so its height need not fit into a single
    // row.
    grid->addWidget(nextStepButton, 0, 2, 2, 1, Qt::AlignVCenter);
    grid->addWidget(stopButton, 0, 3, 2, 1, Qt::AlignVCenter);
}

void MotionStrip::openMobiusDialog()
{
    // False covers both a cancelled dialog and one left to click points on the panes;
    // pointsAsked() tells them apart. Either way the map and whatever plays are left alone.
    if (!mobiusDialog->execute()) {
        if (mobiusDialog->pointsAsked())
            emit pointsChoiceAsked();
        return;
    }
    m_view.setTypedMap(mobiusDialog->typed());
    // Read only after the dialog has closed, as the player's timer can go on moving the sphere
    // while it is open. The shift fields h and v are carried over into the new motion.
    const SphereMotion &now = m_view.state().motion;
    m_player.play(motionOf(mobiusDialog->map(), now.h, now.v), mobiusDialog->stepwise());
}

QStringList MotionStrip::linesOf(const ViewState &state)
{
    QStringList lines;
    if (state.showsFunction())
        lines << FormulaText::caption(*state.function);
    // At most two lines result: without a function the type and the motion, with one its caption
    // and then both in a single line. A sphere not yet moved adds nothing, so the list can also be
    // empty.
    if (state.sphereHasMoved) {
        const QString type = MathText::type(typeOf(state.markedMap())), motion = MathText::motion(state.motion);
        if (state.showsFunction())
            lines << tr("Bewegung: %1; %2").arg(motion, type);
        else
            lines << type << motion;
    }
    return lines;
}

void MotionStrip::follow()
{
    const ViewState &state = m_view.state();
    if (fixedPointsBox->isChecked() != state.fixedPointsShown) {
        // Otherwise setChecked() would emit toggled() and hand the view back the value just read
        // from it.
        const QSignalBlocker quiet(fixedPointsBox);
        fixedPointsBox->setChecked(state.fixedPointsShown);
    }
    if (!state.sphereHasMoved)
        return;
    const QStringList lines = linesOf(state);
    // value() gives an empty string past the end of the list, so a missing line clears its label.
    typeLabel->setText(lines.value(0));
    motionLabel->setText(lines.value(1));
    // Only the change from hidden to shown emits opened(); the window grows by the strip then, and
    // must not do so at each later change.
    if (isHidden()) {
        show();
        emit opened();
    }
}

void MotionStrip::followPlayer()
{
    nextStepButton->setEnabled(m_player.waitsForNext());
    stopButton->setEnabled(m_player.playing() || m_player.flowing());
    // The box also clears by this route when the stop button or a newly played map has ended the
    // flow.
    const QSignalBlocker quiet(flowBox);
    flowBox->setChecked(m_player.flowing());
}
