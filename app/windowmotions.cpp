// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's sphere pane and its hand: the motions of the sphere, and the map of
// the motion under it.
#include "app/uvelunor.h"

#include "app/mathtext.h"
#include "app/panel.h"
#include "app/spherepane.h"
#include "app/windowstyle.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineF>
#include <QPushButton>
#include <QRadioButton>

using namespace WindowStyle;

void Tkaform::buildMotionControls()
{
    // Under the sphere, in the left pane's white below the sphere image (which ends at 568).
    mapLabel = named(new QLabel(Panel4), "mapLabel");
    mapLabel->setGeometry(4, 570, 525, 44);
    mapLabel->setFont(verdana(13));
    mapLabel->setAlignment(Qt::AlignCenter);
    mapLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
    setTextColour(mapLabel, navy);
    mapLabel->setToolTip(tr("Die Möbius-Abbildung, die die Bewegung der Kugel in der Ebene bewirkt"));
    mapLabel->hide();

    // In the control strip, right of the shift fields.
    restButton = named(new QPushButton(tr("Kugel &zurücksetzen"), Panel1), "restButton");
    restButton->setGeometry(872, 16, 170, 25);
    restButton->setToolTip(tr("Die Kugel ungedreht und ungehoben auf die Ebene zurücksetzen (Taste 0)"));
    connect(restButton, &QPushButton::clicked, this, [this] { guarded(&Tkaform::restSphere); });

    // In the control strip, under the shift fields' labels.
    keepAspectBox = named(new QCheckBox(tr("Seitenverhältnis beibeh&alten"), Panel1), "keepAspectBox");
    keepAspectBox->setGeometry(416, 80, 270, 22);
    keepAspectBox->setToolTip(tr("Das Bild nicht ins Quadrat strecken, sondern unverzerrt und mittig "
                                             "in die Ebene legen: ein Kreis im Foto bleibt ein Kreis"));
    connect(keepAspectBox, &QCheckBox::toggled, &m_view, &View::setKeepAspect);

    // In the right pane, under the picture (which ends at 488), in a row that Qt lays out.
    auto *choices = new QWidget(Panel3);
    choices->setGeometry(26, 500, Panel3->width() - 26, 22);
    auto *choicesLayout = new QHBoxLayout(choices);
    choicesLayout->setContentsMargins(0, 0, 0, 0);
    choicesLayout->setSpacing(24);
    showPicture = named(new QRadioButton(tr("&Originalbild"), choices), "showPicture");
    showPicture->setChecked(true);
    showPicture->setToolTip(tr("Rechts das Bild selbst zeigen"));
    showPlane = named(new QRadioButton(tr("Bild nach der &Möbius-Abbildung"), choices), "showPlane");
    showPlane->setToolTip(tr("Rechts die Ebene zeigen, wie sie nach der Bewegung der Kugel aussieht"));
    for (QRadioButton *choice : {showPicture, showPlane}) {
        choice->setAutoFillBackground(false);
        choicesLayout->addWidget(choice);
    }
    choicesLayout->addStretch();
    connect(showPlane, &QRadioButton::toggled, this, [this] {
        Panel7->setCaption(showPlane->isChecked() ? tr("Bild nach der Möbius-Abbildung")
                                                  : tr("Originalbild"));
        guarded(&Tkaform::PB3Paint);
    });

    pb8->setToolTip(tr("Ziehen dreht die Kugel, mit Umschalt verschiebt es sie, das Mausrad hebt und senkt sie; ein Doppelklick hält "
                                   "einen Punkt fest; mit dem Fokus hier: Pfeiltasten drehen, + hebt, − senkt, "
                                   "0 setzt zurück"));
    connectSphere(pb8, [] { return double(sphereImageSize); });
}

void Tkaform::connectSphere(SpherePane *pane, std::function<double()> size)
{
    connect(pane, &SpherePane::turnAsked, this, [this](const Rotation &turn) { guarded([&] { turnSphere(turn); }); });
    connect(pane, &SpherePane::zoomAsked, this, [this](double factor) { guarded([&] { zoomSphere(factor); }); });
    connect(pane, &SpherePane::restAsked, this, [this] { guarded(&Tkaform::restSphere); });
    connect(pane, &SpherePane::slideAsked, this,
            [this, size](QPointF from, QPointF to) { guarded([&] { slideSphere(from, to, size()); }); });
    connectProbe(pane, [this, size](QPointF at) { return pointOnSphere(at, size()); });
}

void Tkaform::turnSphere(const Rotation &turn)
{
    m_player.stop();
    m_sphereMoved = true;
    m_view.setTurn(turn.after(m_view.state().motion.rotation));
}

void Tkaform::zoomSphere(double factor)
{
    // Raised no higher than sixteen times, lowered no further than a sixteenth.
    m_player.stop();
    m_sphereMoved = true;
    m_view.setLift(std::clamp(m_view.state().motion.zoom * factor, 1.0 / 16, 16.0));
}

void Tkaform::restSphere()
{
    m_player.stop();
    m_view.rest();
}

void Tkaform::showMap()
{
    describePanes();
    if (!m_sphereMoved)
        return;
    // A long map goes on two lines: its words under it, or the fraction broken after its bar.
    const Mobius map = mobiusOf(m_view.state().motion);
    QString text = MathText::described(map);
    const auto tooWide = [this](const QString &line) { return mapLabel->fontMetrics().horizontalAdvance(line) > mapLabel->width(); };
    if (tooWide(text))
        text = tooWide(MathText::formula(map)) ? text.replace(QStringLiteral(")/("), QStringLiteral(")/\n("))
                                               : text.replace(QStringLiteral("   ("), QStringLiteral("\n("));
    mapLabel->setText(text);
    mapLabel->setToolTip(MathText::coefficients(map));
    mapLabel->setAccessibleDescription(MathText::coefficients(map));
    mapLabel->show();
    showWorkbench();
}

ViewMaps Tkaform::sphereMaps() const
{
    return m_view.state().maps(sphereImageSize);
}

std::optional<PlanePoint> Tkaform::pointOnSphere(QPointF position, double size) const
{
    const ViewMaps maps = m_view.state().maps(size);
    const double radius = maps.sphereSize() / 2;
    if (QLineF(position, QPointF(radius, radius)).length() > radius) // beyond the sphere
        return std::nullopt;
    const PlanePoint z = maps.fromSphere(position);
    if (isInfinite(z)) // the north pole
        return std::nullopt;
    return z;
}
