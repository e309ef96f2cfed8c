// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's Möbius workbench: a map typed or set by three points, its motion played on
// the sphere, and under the map its type, the motion's parts, its fixed points and its flow.
#include "app/uvelunor.h"

#include "app/functiondialog.h"
#include "app/mathtext.h"
#include "app/mobiusdialog.h"
#include "app/panel.h"
#include "app/spherepane.h"
#include "app/windowstyle.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>

using namespace WindowStyle;

namespace {

// The strip under the panes that the workbench opens, once the sphere has moved.
constexpr int stripHeight = 64;

} // namespace

void Tkaform::buildWorkbenchControls()
{
    // In the control strip, under the shift fields.
    mobiusButton = named(new QPushButton(tr("Möbius-Abbil&dung …"), Panel1), "mobiusButton");
    mobiusButton->setGeometry(696, 80, 166, 25);
    mobiusButton->setToolTip(tr("Eine Möbius-Abbildung eingeben oder durch drei Punkte festlegen, und die "
                                "Bewegung der Kugel abspielen, die sie bewirkt"));
    mobiusDialog = new MobiusDialog(this);

    // Above the picture, in the row of "Hoher Kontrast" and "Vollbild", before the latter.
    auto *row = static_cast<QBoxLayout *>(presentButton->parentWidget()->layout());
    functionButton = named(new QPushButton(tr("F&unktion f(z) …"), presentButton->parentWidget()), "functionButton");
    functionButton->setMinimumWidth(150);
    row->insertWidget(row->indexOf(presentButton), functionButton);
    functionButton->setToolTip(tr("Eine Funktion f(z) eingeben: das Bild durch f zurückgeholt, oder ihr Phasenporträt, "
                                  "auf der Kugel und in der Ebene"));
    functionDialog = new FunctionDialog(m_view, this);
    connect(functionButton, &QPushButton::clicked, this, [this] {
        functionDialog->show();
        functionDialog->raise();
    });
    connect(mobiusButton, &QPushButton::clicked, this, [this] { guarded(&Tkaform::openMobiusDialog); });

    // Between the panes and the control strip, shown once the map is (the window grows by it).
    workbenchStrip = named(new Panel(kaleido, Panel::Align::Bottom, white), "workbenchStrip");
    workbenchStrip->setGeometry(0, 617, 1066, stripHeight);
    workbenchStrip->hide();
    typeLabel = named(new QLabel(workbenchStrip), "typeLabel");
    motionLabel = named(new QLabel(workbenchStrip), "motionLabel");
    motionLabel->setWordWrap(true);
    for (QLabel *text : {typeLabel, motionLabel}) {
        text->setFont(verdana(13));
        text->setTextInteractionFlags(Qt::TextSelectableByMouse);
        setTextColour(text, navy);
    }
    typeLabel->setToolTip(tr("Der Typ der Möbius-Abbildung, ihre Fixpunkte z₁, z₂ und der Multiplikator M′(z₁)"));
    motionLabel->setToolTip(tr("Die Bewegung der Kugel, die die Abbildung bewirkt: Verschiebung, Hebung, Drehung"));
    fixedPointsBox = named(new QCheckBox(tr("Fi&xpunkte zeigen"), workbenchStrip), "fixedPointsBox");
    fixedPointsBox->setToolTip(tr("Die Fixpunkte der Abbildung in allen drei Bildern markieren"));
    connect(fixedPointsBox, &QCheckBox::toggled, &m_view, &View::setFixedPointsShown);
    flowBox = named(new QCheckBox(tr("&Fluss zeigen"), workbenchStrip), "flowBox");
    flowBox->setToolTip(tr("Die Abbildung als Fluss Mᵗ, t von 0 bis 1 und zurück, mit ihren Flusslinien"));
    connect(flowBox, &QCheckBox::toggled, this, [this](bool on) {
        guarded([&] {
            if (on && !m_player.flowing())
                m_player.flow();
            else if (!on && m_player.flowing())
                m_player.stop();
        });
    });
    nextStepButton = named(new QPushButton(tr("&Weiter"), workbenchStrip), "nextStepButton");
    nextStepButton->setToolTip(tr("Den nächsten Schritt der Bewegung abspielen: Verschiebung, Hebung, Drehung"));
    connect(nextStepButton, &QPushButton::clicked, &m_player, &MotionPlayer::next);
    stopButton = named(new QPushButton(tr("A&nhalten"), workbenchStrip), "stopButton");
    stopButton->setToolTip(tr("Die Bewegung oder den Fluss anhalten"));
    connect(stopButton, &QPushButton::clicked, this, [this] { guarded([this] { m_player.stop(); }); });
    // Laid out by Qt: the words on the left, taking what the controls leave them.
    auto *layout = new QGridLayout(workbenchStrip);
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
    connect(&m_player, &MotionPlayer::stateChanged, this, &Tkaform::followPlayer);
    followPlayer();
}

void Tkaform::openMobiusDialog()
{
    if (!mobiusDialog->execute())
        return;
    m_sphereMoved = true;
    const SphereMotion &now = m_view.state().motion;
    m_player.play(motionOf(mobiusDialog->map(), now.h, now.v), mobiusDialog->stepwise());
    showMap();
}

void Tkaform::followPlayer()
{
    nextStepButton->setEnabled(m_player.waitsForNext());
    stopButton->setEnabled(m_player.playing() || m_player.flowing());
    const QSignalBlocker quiet(flowBox);
    flowBox->setChecked(m_player.flowing());
}

void Tkaform::slideSphere(QPointF from, QPointF to, double size)
{
    // The point under the mouse stays under it: t grows by what lay under from less what lies
    // under to now.
    const ViewMaps maps = m_view.state().maps(size);
    const PlanePoint grabbed = maps.fromSphere(from), under = maps.fromSphere(to);
    if (isInfinite(grabbed) || isInfinite(under))
        return;
    m_player.stop();
    m_sphereMoved = true;
    m_view.setSlide(m_view.state().motion.ownSlide + grabbed - under);
}

void Tkaform::showWorkbench()
{
    const ViewState &state = m_view.state();
    typeLabel->setText(MathText::type(typeOf(state.markedMap())));
    motionLabel->setText(MathText::motion(state.motion));
    if (!workbenchStrip->isHidden())
        return;
    // The window grows downwards where it stands (it does not jump under the user's hand), moved
    // up only as far as it must to stay on the screen.
    workbenchStrip->show();
    setFixedSize(1066, 730 + stripHeight);
    Panel6->setBounds(rect());
    if (const QScreen *screen = this->screen()) {
        const QRect available = screen->availableGeometry();
        const int beyond = frameGeometry().bottom() - available.bottom();
        if (beyond > 0)
            move(x(), std::max(available.top(), y() - beyond));
    }
    showSmallScreenHint();
}
