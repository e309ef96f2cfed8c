// SPDX-License-Identifier: GPL-3.0-or-later
// What the main window's controls and panes are, in words: their names, descriptions and
// tooltips for screen readers and the mouse (see accessibility.h).
#include "app/uvelunor.h"

#include "app/mathtext.h"
#include "app/numberfield.h"
#include "app/paintarea.h"
#include "app/presentationview.h"
#include "app/samplelist.h"
#include "app/spherepane.h"

#include <QAccessible>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

// Gives the controls fixed texts once, and the sphere and right pane texts that are composed anew
// from the view's state whenever describePanes runs. The controls must already exist and carry
// their tooltips here, since many descriptions are copied from them. The sphere's text comes from
// what was last projected together with the current motion, the right pane's from the current
// picture and the chosen radio button. A keyboard probe in a pane replaces that pane's description
// with its readout.
void Tkaform::describeControls()
{
    // An empty tip leaves the control's present tooltip alone instead of erasing it.
    const auto describe = [](QWidget *control, const QString &name, const QString &description,
                             const QString &tip = {}) {
        control->setAccessibleName(name);
        control->setAccessibleDescription(description);
        if (!tip.isEmpty())
            control->setToolTip(tip);
    };
    describe(Liste, tr("Beispielbilder"), tr("Die Liste der Beispielbilder; ein Eintrag lädt sein Bild"),
             tr("Ein Beispielbild wählen"));
    describe(Button1, tr("Abbildung laden"), tr("Öffnet eine eigene Bilddatei"),
             tr("Eine eigene Bilddatei öffnen (JPEG, BMP, PNG, GIF, WebP, TIFF)"));
    describe(Button2, tr("Bild projizieren"), tr("Zeichnet das Bild auf der Kugel"),
             tr("Das Bild auf die Kugel projizieren"));
    describe(spinedit1, tr("waagerechte Verschiebung"),
             tr("Verschiebt das Bild waagerecht unter der Kugel, von −150 bis 150"),
             tr("Das Bild waagerecht verschieben (Pfeiltasten: in Schritten von 1)"));
    describe(spinedit2, tr("senkrechte Verschiebung"),
             tr("Verschiebt das Bild senkrecht unter der Kugel, von −150 bis 150"),
             tr("Das Bild senkrecht verschieben (Pfeiltasten: in Schritten von 1)"));
    // As buddies, the fields take the focus when a shortcut letter in their label is pressed.
    Label2->setBuddy(spinedit1);
    Label3->setBuddy(spinedit2);
    for (NumberField *field : {spinedit1, spinedit2}) {
        const QList<QToolButton *> arrows = field->findChildren<QToolButton *>();
        for (QToolButton *arrow : arrows) {
            // The arrow's direction is all that tells the two buttons apart: whatever does not
            // point up is described as lowering the value.
            const bool up = arrow->arrowType() == Qt::UpArrow;
            describe(arrow, up ? tr("Erhöhen") : tr("Verringern"),
                     up ? tr("Erhöht die Verschiebung um 1") : tr("Verringert die Verschiebung um 1"),
                     up ? tr("Um 1 erhöhen") : tr("Um 1 verringern"));
        }
    }
    // Only the tooltip is set here; name and description depend on the picture and the choice
    // beside it, so describePanes sets them.
    PBrechts->setToolTip(tr("Das Bild; die Maus zeigt den Punkt auch auf der Kugel, ein Doppelklick hält ihn "
                                        "fest; mit dem Fokus hier: P für die Sonde, Umschalt und Pfeiltasten bewegen sie, "
                                        "Eingabe hält den Punkt fest"));
    // (the panels are headings by their captions, or containers without a name; pb2 and image1
    // show nothing: see accessibility.h)
    mapLabel->setAccessibleName(tr("Möbius-Abbildung"));
    probeLabel->setAccessibleName(tr("Punkt unter der Maus"));
    smallScreenHint->setAccessibleName(tr("Hinweis zum Vollbild"));
    typeLabel->setAccessibleName(tr("Typ der Abbildung"));
    motionLabel->setAccessibleName(tr("Bewegung der Kugel"));
    // The tooltips are copied as they are now, so one changed later does not carry over by itself;
    // showMap therefore sets both texts of mapLabel when the map changes.
    for (QWidget *control : std::initializer_list<QWidget *> {restButton, clearPinsButton, saveButton, presentButton,
                                                              keepAspectBox, highContrastBox, gridBox, polarBox, labelsBox, showPicture,
                                                              showPlane, mapLabel, probeLabel, smallScreenHint, functionButton, mobiusButton,
                                                              typeLabel, motionLabel, fixedPointsBox, flowBox, nextStepButton,
                                                              stopButton})
        control->setAccessibleDescription(control->toolTip());
    describePanes();
}

QString Tkaform::sphereDescription() const
{
    // m_sphereShows holds what was projected, which can lag behind the view's picture; hence its
    // own title is used below.
    if (!m_sphereShows.projected)
        return tr("leer");
    QString shows = tr("%1 auf der Kugel").arg(m_sphereShows.title);
    // The cache keys differ once another picture is loaded but not yet projected, even if both
    // have the same title.
    if (m_sphereShows.picture != m_view.state().picture.cacheKey())
        shows += tr(" (zeigt noch das vorige Bild)");
    const SphereMotion &moved = m_view.state().motion;
    // The angle is rounded to whole degrees: 29.6 is read as 30°.
    QString motion = moved.rotation.isIdentity() ? tr("ungedreht")
                                                 : tr("um %1° gedreht").arg(qRound(moved.rotation.angle()));
    // A zoom of exactly 1 is left unsaid; with 2 and a quarter turn the text runs "um 90° gedreht,
    // gehoben mit Faktor 2".
    if (moved.zoom != 1)
        motion += tr(", gehoben mit Faktor %1").arg(MathText::number(moved.zoom));
    // All three texts go into one arg call, which fills the places at once; in chained calls a
    // title containing "%2" would be taken for a place itself.
    return tr("%1, von unten gesehen, %2; Möbius-Abbildung: %3")
        .arg(shows, motion, MathText::described(mobiusOf(moved)));
}

// The same two wordings serve as the caption of Panel7, so a change here belongs there as well.
QString Tkaform::rightPaneName() const
{
    return showPlane->isChecked() ? tr("Bild nach der Möbius-Abbildung") : tr("Originalbild");
}

QString Tkaform::rightPaneDescription() const
{
    // Asked before the radio button, so that without a picture the pane counts as empty in either
    // mode.
    if (m_view.state().picture.isNull())
        return tr("leer");
    if (showPlane->isChecked())
        return tr("%1 nach der Möbius-Abbildung %2")
            .arg(m_view.state().pictureTitle, MathText::described(mobiusOf(m_view.state().motion)));
    return m_view.state().keepAspect ? tr("%1, unverzerrt").arg(m_view.state().pictureTitle)
                             : tr("%1, auf 480 × 360 Pixel gestreckt").arg(m_view.state().pictureTitle);
}

// Runs again after each change that these texts depend on, such as a moved sphere or a step of the
// keyboard's probe; unchanged texts raise no event of its own.
void Tkaform::describePanes()
{
    // The description is taken by value because the probe's readout may replace it.
    const auto describe = [this](QWidget *pane, const QString &name, QString description) {
        if (!pane)
            return;
        // Only the pane that holds the probe gets the readout; the others keep their usual
        // description.
        if (m_keyboardProbe && m_keyboardProbe->pane == pane) // the keyboard's probe: its readout
            description = probeReadout(m_keyboardProbe->z);
        // Compared before the setters run, as afterwards old and new would always be equal.
        const bool changed = pane->accessibleName() != name || pane->accessibleDescription() != description;
        pane->setAccessibleName(name);
        pane->setAccessibleDescription(description);
        // A hidden pane still gets its new texts, but this announcement is left out for it.
        if (changed && pane->isVisible()) {
            QAccessibleEvent event(pane, QAccessible::DescriptionChanged); // (a screen reader speaks it)
            QAccessible::updateAccessibility(&event);
        }
    };
    describe(pb8, tr("Kugel"), sphereDescription());
    describe(PBrechts, rightPaneName(), rightPaneDescription());
    if (m_presentation) {
        // Full screen the sphere is drawn from the current picture at once.
        const QString shows = m_view.state().picture.isNull() ? tr("leer") : sphereDescription();
        describe(m_presentation->sphere, tr("Kugel"), shows);
        // The side pane shares its texts with PBrechts, since both follow the same radio button.
        describe(m_presentation->side, rightPaneName(), rightPaneDescription());
    }
}
