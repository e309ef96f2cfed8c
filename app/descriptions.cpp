// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/descriptions.h"

#include "app/controlstrip.h"
#include "app/formulatext.h"
#include "app/mathtext.h"
#include "app/numberfield.h"
#include "app/panehelp.h"
#include "app/paintarea.h"
#include "app/paneprobe.h"
#include "app/picturepanes.h"
#include "app/presentationview.h"
#include "app/probereadout.h"
#include "app/samplelist.h"
#include "app/spherepane.h"
#include "sphere/view.h"

#include <QLabel>
#include <QPushButton>
#include <QShortcut>
#include <QToolButton>

// Puts into words what the controls do and what the panes show, for screen readers and tooltips.
// The controls are described from fixed texts, and each run also creates their shortcuts, so it
// should happen once per strip: a second set would make the keys ambiguous. The strip must already
// be in its window, which owns the shortcuts. The panes are described anew from the view's state
// with each describePanes(), which sets the texts and returns the one change worth announcing. No
// state is kept here; the panes' own old descriptions serve for the comparison.
void Descriptions::describeOriginalControls(ControlStrip &strip, PicturePanes &panes)
{
    // Without a tip the control keeps the tooltip it has.
    const auto describe = [](QWidget *control, const QString &name, const QString &description, const QString &tip = {}) {
        control->setAccessibleName(name);
        control->setAccessibleDescription(description);
        if (!tip.isEmpty())
            control->setToolTip(tip);
    };
    describe(strip.Liste, tr("Beispielbilder"), tr("Die Liste der Beispielbilder; ein Eintrag lädt sein Bild"),
             tr("Ein Beispielbild wählen"));
    describe(strip.Button1, tr("Abbildung laden"), tr("Öffnet eine eigene Bilddatei"),
             tr("Eine eigene Bilddatei öffnen (JPEG, BMP, PNG, GIF, WebP, TIFF)"));
    describe(strip.Button2, tr("Bild projizieren"), tr("Zeichnet das Bild auf der Kugel"),
             tr("Das Bild auf die Kugel projizieren"));
    describe(strip.spinedit1, tr("waagerechte Verschiebung"),
             tr("Verschiebt das Bild waagerecht unter der Kugel, von −150 bis 150"),
             tr("Das Bild waagerecht verschieben (Pfeiltasten: in Schritten von 1)"));
    describe(strip.spinedit2, tr("senkrechte Verschiebung"),
             tr("Verschiebt das Bild senkrecht unter der Kugel, von −150 bis 150"),
             tr("Das Bild senkrecht verschieben (Pfeiltasten: in Schritten von 1)"));
    // Alt with a letter for each: kept out of their texts, which stand as they were designed (the
    // letters are named in the tooltips), and chosen apart from the window's other mnemonics.
    // A button's key clicks it, another control's focuses it.
    const auto addKey = [](QWidget *control, const QString &key) {
        // Owned by the window, so the key works wherever the focus is within it. The control is
        // the context of the connection, which ends with it.
        auto *shortcut = new QShortcut(QKeySequence(key), control->window());
        shortcut->setObjectName(QStringLiteral("key of ") + control->objectName());
        QObject::connect(shortcut, &QShortcut::activated, control, [control] {
            if (auto *button = qobject_cast<QAbstractButton *>(control))
                button->click();
            else
                control->setFocus(Qt::ShortcutFocusReason);
        });
        // Extends the tooltip already set, so describe() has to come first: "Ein Beispielbild
        // wählen" becomes "Ein Beispielbild wählen (Alt+I)", with the key written as the platform
        // does.
        control->setToolTip(tr("%1 (%2)").arg(control->toolTip(), shortcut->key().toString(QKeySequence::NativeText)));
    };
    // The keys pass through tr(), so a translation can choose other letters.
    addKey(strip.Liste, tr("Alt+I"));
    addKey(strip.Button1, tr("Alt+E"));
    addKey(strip.Button2, tr("Alt+R"));
    addKey(strip.spinedit1, tr("Alt+G"));
    addKey(strip.spinedit2, tr("Alt+C"));
    // Ties each label to its field, so that assistive technology can tell what the field is
    // labelled with.
    strip.Label2->setBuddy(strip.spinedit1);
    strip.Label3->setBuddy(strip.spinedit2);
    for (NumberField *field : {strip.spinedit1, strip.spinedit2}) {
        const QList<QToolButton *> arrows = field->findChildren<QToolButton *>();
        for (QToolButton *arrow : arrows) {
            // The buttons are told apart by their arrow alone; whatever does not point up is
            // described as lowering the value.
            const bool up = arrow->arrowType() == Qt::UpArrow;
            describe(arrow, up ? tr("Erhöhen") : tr("Verringern"),
                     up ? tr("Erhöht die Verschiebung um 1") : tr("Verringert die Verschiebung um 1"),
                     up ? tr("Um 1 erhöhen") : tr("Um 1 verringern"));
        }
    }
    // The panes' help behind a "?" in the right pane, under its title (the left pane stays white
    // until something is projected): no tooltip opens over a picture.
    addPaneHelp(panes.Panel3,
                tr("Die Kugel: Ziehen dreht sie, mit Umschalt verschiebt es sie, das Mausrad hebt und senkt sie; mit dem "
                   "Fokus dort: Pfeiltasten drehen, Bild auf und Bild ab drehen um die Achse durch die Pole, Umschalt und "
                   "Pfeiltasten verschieben, + hebt, − senkt, 0 setzt zurück.\n"
                   "Das Bild: die Maus zeigt den Punkt auch auf der Kugel; mit dem Fokus dort: P für die Sonde, Umschalt "
                   "und Pfeiltasten bewegen sie, Eingabe hält den Punkt fest.\n"
                   "In beiden hält ein Doppelklick einen Punkt fest."),
                "paneHelp");
    // (the panels are headings by their captions, or containers without a name; pb2 and image1
    // show nothing: see accessibility.h)
}

// Builds one sentence from what is shown, the motion and the map. A typed function is asked for
// first, so it is described even before the first projection; without one, an unprojected sphere
// is "leer".
QString Descriptions::sphereDescription(const View &view, const SphereShows &sphereShows)
{
    QString shows;
    if (view.state().showsFunction()) {
        shows = tr("%1 auf der Kugel").arg(functionShown(view.state()));
    } else {
        if (!sphereShows.projected)
            return tr("leer");
        // The title is the one kept with the projection, not the view's current one, which may
        // already belong to a newer picture.
        shows = tr("%1 auf der Kugel").arg(sphereShows.title);
        // The cache keys tell whether the sphere was projected from the picture now loaded. If
        // another was loaded since, the words say that the previous one still shows.
        if (sphereShows.picture != view.state().picture.cacheKey())
            shows += tr(" (zeigt noch das vorige Bild)");
    }
    const SphereMotion &moved = view.state().motion;
    // Rounded to whole degrees: 44.6 is read as "um 45° gedreht". The factor is added only where
    // it differs from 1.
    QString motion = moved.rotation.isIdentity() ? tr("ungedreht") : tr("um %1° gedreht").arg(qRound(moved.rotation.angle()));
    if (moved.zoom != 1)
        motion += tr(", gehoben mit Faktor %1").arg(MathText::number(moved.zoom));
    // All three texts are filled in by one call, so a picture title that itself contains "%2" is
    // not taken for a placeholder.
    return tr("%1, von unten gesehen, %2; Möbius-Abbildung: %3").arg(shows, motion, MathText::described(mobiusOf(moved)));
}

// Needs a function in the state; the callers ask showsFunction() first. Only a pull-back names the
// picture too; in other modes the caption stands alone.
QString Descriptions::functionShown(const ViewState &state)
{
    const QString caption = FormulaText::caption(*state.function);
    return state.function->mode == FunctionMode::PullBack ? tr("%1 (%2)").arg(caption, state.pictureTitle) : caption;
}

QString Descriptions::rightPaneName(const View &view)
{
    // Any place other than the plane view counts as the original picture.
    return view.state().rightPane == Place::PlaneView ? tr("Bild nach der Möbius-Abbildung") : tr("Originalbild");
}

QString Descriptions::rightPaneDescription(const View &view)
{
    const ViewState &state = view.state();
    if (state.picture.isNull())
        return tr("leer");
    // Only this view names a typed function and the map; the original picture below is described
    // by its title and by whether its proportions are kept.
    if (state.rightPane == Place::PlaneView)
        return tr("%1 nach der Möbius-Abbildung %2")
            .arg(state.showsFunction() ? functionShown(state) : state.pictureTitle,
                 MathText::described(mobiusOf(state.motion)));
    return state.keepAspect ? tr("%1, unverzerrt").arg(state.pictureTitle)
                            : tr("%1, auf 480 × 360 Pixel gestreckt").arg(state.pictureTitle);
}

bool Descriptions::describe(PaintArea *pane, const QString &name, const QString &description)
{
    // Compared before the new text is set, since afterwards the old one is gone.
    const bool changed = pane->description() != description;
    if (pane->accessibleName() != name) // (Qt sends a change even where the name stays)
        pane->setAccessibleName(name);
    pane->setDescription(description);
    // A hidden pane gets its new text as well but is not reported, so nothing is announced that
    // cannot be seen.
    return changed && pane->isVisible();
}

// Each pane is described in turn, and its change noted in one of two places. If the sphere and the
// focused right pane both change, the right pane's text is returned; if neither changed pane has
// the focus, the first in the order of the calls; if nothing changed, an empty string.
QString Descriptions::describePanes(const View &view, const PaneProbe &probe, const SphereShows &sphereShows,
                                    PicturePanes &panes, PresentationView *fullScreen)
{
    QString focusedChange, firstChange;
    // Where the keyboard's probe is on a pane, its readout.
    const auto describeWithProbe = [&](PaintArea *pane, const QString &name, const QString &description) {
        // While the probe is on the pane, its readout replaces the description, so moving the
        // probe counts as a change and is announced.
        const std::optional<PlanePoint> z = probe.keyboardPointOn(pane);
        const QString shown = z ? ProbeReadout::textAt(view.state(), *z) : description;
        if (!describe(pane, name, shown))
            return;
        if (pane->hasFocus())
            focusedChange = shown;
        if (firstChange.isEmpty())
            firstChange = shown;
    };
    describeWithProbe(panes.pb8, tr("Kugel"), sphereDescription(view, sphereShows));
    describeWithProbe(panes.PBrechts, rightPaneName(view), rightPaneDescription(view));
    if (fullScreen) {
        // Full screen the sphere is drawn from the current picture at once.
        const QString shows = view.state().picture.isNull()
            ? tr("leer")
            : sphereDescription(view, {true, view.state().picture.cacheKey(), view.state().pictureTitle});
        // The sphere's entry is made from the current picture's own key, so the remark about the
        // previous picture cannot appear here.
        describeWithProbe(fullScreen->sphere, tr("Kugel"), shows);
        describeWithProbe(fullScreen->side, rightPaneName(view), rightPaneDescription(view));
    }
    return focusedChange.isEmpty() ? firstChange : focusedChange;
}
