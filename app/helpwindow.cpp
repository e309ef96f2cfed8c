// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/helpwindow.h"

#include "pictures/embeddedpictures.h"
#include "sphere/formula.h"
#include "sphere/sphereprojector.h"
#include "sphere/typedvalues.h"
#include "sphere/viewdrawing.h"

#include <QTextBrowser>
#include <QVBoxLayout>

namespace {

// A row of the keys' table: the keys, and what they do.
QString row(const QString &keys, const QString &what)
{
    // Both texts go in with one arg() call, so a "%2" inside the keys is not taken for a place to
    // fill. They are inserted as HTML: a literal "<" must come escaped.
    return QStringLiteral("<tr><td style=\"padding-right: 12px\"><b>%1</b></td><td>%2</td></tr>").arg(keys, what);
}

// The pictures of the page, drawn by the program from the sample "Meteora".
QImage helpPicture(const char *name, InstructionSet set)
{
    constexpr int size = 200;
    SphereProjector projector(set);
    ViewState state;
    state.picture = LoadJpegResource(QStringLiteral("puz74"));
    state.overlays = Overlay::Grid | Overlay::Labels;
    const QByteArray which(name);
    // QByteArray compares the characters; two plain char pointers would be compared by address.
    if (which == "sphere")
        return drawnView(projector, state, Place::Sphere, size);
    // Points to check the picture by: i goes to 0, 0 to −1, 1 to −i and ∞ to 1, so the real axis
    // becomes the unit circle. The formula must stay a valid Möbius map, or std::get throws.
    if (which == "plane") {
        // the Cayley map w = (z − i)/(z + i): the upper half-plane onto the unit disc
        state.motion = motionOf(std::get<Mobius>(typedMap(u"(z − i)/(z + i)")));
        state.sphereHasMoved = true;
        return drawnView(projector, state, Place::PlaneView, size);
    }
    // Reached for any name but the two above, so "phase" is not compared. The grid and labels set
    // at the top are taken off again.
    state.overlays = {};
    // The text and the compiled formula are two separate literals and must be changed together. At
    // z = ±1 the numerator is 1 − 1 = 0 (zeros), at ±i the denominator is −1 + 1 = 0 (poles), as
    // the page's text says.
    state.function = ViewState::TypedFunction {QStringLiteral("(z^2 − 1)/(z^2 + 1)"),
                                               std::get<Formula>(Formula::compiled(u"(z^2 − 1)/(z^2 + 1)")),
                                               FunctionMode::PhaseWithContours, PhasePalette::Hues, 0,
                                               PictureRepeat::Once};
    return drawnView(projector, state, Place::PlaneView, size);
}

} // namespace

// The browser stays empty here: the main window builds this dialog as it starts, and drawing three
// pictures then would delay it. page() fills it.
HelpWindow::HelpWindow(QWidget *parent, InstructionSet set)
    : QDialog(parent)
    , m_page(new QTextBrowser(this))
    , m_set(set)
{
    setObjectName(QStringLiteral("helpWindow"));
    setWindowTitle(tr("Hilfe zu Velunor"));
    m_page->setObjectName(QStringLiteral("helpPage"));
    m_page->setOpenExternalLinks(false);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_page);
    resize(760, 680);
}

// The first call draws on the calling thread and returns when the page is complete; later calls
// return the same browser with nothing drawn again.
QTextBrowser *HelpWindow::page()
{
    if (!m_drawn) {
        m_drawn = true;
        // Each name serves twice: it picks the drawing in helpPicture, and it makes the address
        // that html() uses in its img tags ("plane" gives velunor:plane.png). A change here has to
        // be made in both.
        for (const char *name : {"sphere", "plane", "phase"})
            m_page->document()->addResource(QTextDocument::ImageResource,
                                            QUrl(QStringLiteral("velunor:%1.png").arg(QLatin1String(name))),
                                            helpPicture(name, m_set));
        // Set after the pictures are in the document, so that the img tags find them when the text
        // is laid out.
        m_page->setHtml(html());
    }
    return m_page;
}

void HelpWindow::showEvent(QShowEvent *event)
{
    // Before the base class, so that the dialog comes up with its page filled. Shown again, it
    // costs a look at m_drawn.
    page();
    QDialog::showEvent(event);
}

// Needs no window and draws nothing, so the text can be had alone. The tr() calls use the
// translator installed at that moment, and page() keeps the first result: the language has to be
// set before.
QString HelpWindow::html()
{
    QString page;
    page += QStringLiteral("<h2>%1</h2>").arg(tr("Hilfe zu Velunor"));
    // The tags are part of the translated text here, so a translation has to carry them over; the
    // headings keep theirs outside tr().
    page += tr("<p>Velunor zeigt ein Bild und daneben, wie es auf der Riemannschen Kugel liegt: das Bild wird "
               "in ein Quadrat gestreckt, und die Kreisscheibe darin wird durch die inverse stereographische "
               "Projektion auf die untere Halbkugel getragen. Die Kugel wird von unten gesehen.</p>");

    page += QStringLiteral("<h3>%1</h3>").arg(tr("Was z, M(z) und f(z) bedeuten"));
    // Left to right in the order in which the paragraph "Oben: …" below explains them. The
    // addresses are kept out of tr(), since they must match those page() registers.
    page += QStringLiteral("<p><img src=\"velunor:sphere.png\"> <img src=\"velunor:plane.png\"> "
                           "<img src=\"velunor:phase.png\"></p>");
    // M(z) is read from the inside: shift, lift, then the rotation between σ⁻¹ and σ. With t = 1,
    // F = 2 and no rotation, z = 3 goes to 2 · (3 − 1) = 4. The last paragraph describes
    // helpPicture's drawings and changes with them.
    page += tr("<ul>"
               "<li><b>z = x + iy</b> ist ein Punkt des Bildes: y nach oben, 0 in der Mitte, ±1 und ±i in der "
               "Mitte der Ränder. Das Koordinatengitter zeigt Re z = k/2 und Im z = k/2, die Beschriftung 0, 1, i, "
               "−1, −i und ∞ (den Nordpol).</li>"
               "<li>Eine <b>Bewegung</b> der Kugel (eine Verschiebung t, eine Hebung F, eine Drehung R) nimmt z nach "
               "<b>w = M(z) = σ(R σ⁻¹(F (z − t)))</b> mit, eine Möbius-Abbildung; sie steht unter der Kugel. Eine "
               "Drehung um einen positiven Winkel dreht gegen den Uhrzeigersinn.</li>"
               "<li><b>f(z)</b> ist eine eingegebene Funktion: Punkt z zeigt die Farbe, die das Bild bei f(z) hat "
               "(das Bild zurückgeholt), oder arg f(z) als Farbe (das Phasenporträt).</li>"
               "</ul>"
               "<p>Oben: die Kugel mit Gitter; die Ebene nach der Cayley-Abbildung w = (z − i)/(z + i), die die "
               "obere Halbebene auf die Einheitskreisscheibe legt; das Phasenporträt von (z² − 1)/(z² + 1) mit "
               "Höhenlinien, Nullstellen bei ±1 und Polen bei ±i.</p>");

    // The table opened here is closed after the last row. A row is text and binds no key: F1 and
    // F11, for instance, are bound in Tkaform's constructor, and a change there must be repeated
    // here.
    page += QStringLiteral("<h3>%1</h3><table>").arg(tr("Tasten"));
    page += row(tr("Alt+I, Alt+E, Alt+R"), tr("die Liste der Beispielbilder, „Abbildung laden“, „Bild projizieren“"));
    page += row(tr("Alt+G, Alt+C"), tr("die waagerechte und die senkrechte Verschiebung (Pfeiltasten: in Schritten von 1)"));
    page += row(tr("Alt+Z"), tr("„Kugel zurücksetzen“"));
    page += row(tr("Alt+L"), tr("„Punkte löschen“: die festgehaltenen Punkte P1, P2, … entfernen"));
    page += row(tr("Alt+K, Alt+P, Alt+B"), tr("Koordinatengitter, Polarkoordinaten und Beschriftung ein und aus"));
    page += row(tr("Alt+H"), tr("„Hoher Kontrast“: Überlagerungen und Markierungen kräftiger"));
    page += row(tr("Alt+O, Alt+M"), tr("rechts das Originalbild oder das Bild nach der Möbius-Abbildung"));
    page += row(tr("Alt+A"), tr("„Seitenverhältnis beibehalten“"));
    page += row(tr("Alt+D"), tr("„Möbius-Abbildung …“: eine Abbildung eingeben und ihre Bewegung abspielen"));
    page += row(tr("Alt+W, Alt+N"), tr("„Weiter“ zum nächsten Schritt der Bewegung, „Anhalten“"));
    page += row(tr("Alt+X, Alt+F"), tr("„Fixpunkte zeigen“, „Fluss zeigen“"));
    page += row(tr("Alt+U, Alt+T"), tr("„Funktion f(z) …“, „Funktion aus“"));
    page += row(tr("F11, Alt+V"), tr("Vollbild für die Klasse; Esc oder F11 zurück"));
    page += row(tr("Strg+S, Alt+S"), tr("„Ansicht speichern …“: die Kugel, die Ebene oder beide als PNG, JPEG oder BMP"));
    page += row(tr("Strg+C"), tr("die Kugel in die Zwischenablage kopieren"));
    page += row(tr("Strg+O, Strg+Umschalt+S"), tr("„Szene öffnen …“, „Szene speichern …“"));
    page += row(tr("Strg+Umschalt+L"), tr("„Lektion …“: die Szenen der Lektion in ihrer Reihenfolge; im Vollbild gehen Bild↓ "
                                          "und Bild↑ (auch die Tasten einer Präsentationsfernbedienung) zur nächsten und "
                                          "vorigen Szene"));
    page += row(tr("Strg+Umschalt+A"), tr("„Animation speichern …“ als WebM, MP4 oder GIF"));
    page += row(tr("Strg+Z, Strg+Umschalt+Z"), tr("die letzte Änderung der Ansicht rückgängig machen, wiederherstellen"));
    page += row(tr("Esc, Entf (Del)"), tr("beim Zeichnen von Kurven: das Zeichnen beenden, die gewählte Kurve löschen"));
    page += row(tr("F1"), tr("diese Hilfe"));
    page += QStringLiteral("</table>");

    page += QStringLiteral("<h3>%1</h3><table>").arg(tr("Maus und Tasten auf der Kugel und im Bild"));
    page += row(tr("Ziehen"), tr("dreht die Kugel; mit Umschalt verschiebt es sie"));
    page += row(tr("Mausrad"), tr("hebt und senkt die Kugel"));
    page += row(tr("Doppelklick"), tr("hält einen Punkt fest (P1, P2, …)"));
    page += row(tr("Pfeiltasten, Bild↑, Bild↓"), tr("drehen die Kugel (Bild↑ und Bild↓ um die Achse durch die Pole)"));
    page += row(tr("+, −, 0"), tr("heben, senken, setzen zurück"));
    page += row(tr("P, Umschalt+Pfeiltasten, Eingabe"), tr("im Bild: die Sonde, sie bewegen, ihren Punkt festhalten"));
    page += QStringLiteral("</table>");

    page += QStringLiteral("<h3>%1</h3>").arg(tr("Die Möbius-Werkbank"));
    // Three pairs fix a Möbius map: 0, i, ∞ with the images −1, 0, 1 give the Cayley map of the
    // second picture.
    page += tr("<p>„Möbius-Abbildung …“ nimmt eine Abbildung w = (az + b)/(cz + d) als ihre Koeffizienten, als drei "
               "Punkte z₁, z₂, z₃ und ihre Bilder w₁, w₂, w₃ (∞ als „∞“ oder „inf“) oder als Formel in z, jede Zahl "
               "exakt, wie man sie schreibt: „2“, „−i“, „0,5 − 2i“, „e^(iπ/3)“, „sqrt(3)/2“. Jede Möbius-Abbildung "
               "entsteht durch genau eine Bewegung der Kugel; sie wird in drei Schritten gespielt: Verschiebung, "
               "Hebung, Drehung. Unter der Kugel stehen ihr Typ (parabolisch, elliptisch, hyperbolisch, "
               "loxodromisch), ihre Fixpunkte und ihr Multiplikator. „Punkte wählen“ nimmt z₁, z₂, z₃ mit Klicks "
               "auf die Kugel oder ins Originalbild und dann w₁, w₂, w₃ mit Klicks in die Ebene; die Felder zeigen "
               "sie zum Bestätigen oder Verbessern, Esc bricht ab.</p>");

    page += QStringLiteral("<h3>%1</h3>").arg(tr("Funktionen f(z)"));
    page += tr("<p>Zahlen mit Komma oder Punkt, z, der Parameter t, i, e und pi (π); + − * / ^ und Klammern; ein "
               "Faktor direkt hinter einem anderen multipliziert (2z, 3(z+1), (z−1)(z+1)); Hochzahlen auch als z², "
               "|…| für den Betrag; die Funktionen exp, log (ln), sqrt, sin, cos, tan, sinh, cosh, tanh, conj, re, "
               "im, abs, arg mit ihren Hauptzweigen. „t abspielen“ lässt t von 0 bis 1 laufen.</p>");

    page += QStringLiteral("<h3>%1</h3>").arg(tr("Kurven und Gebiete"));
    // With the f of the third picture, a circle of radius 1/2 round 1, run counter-clockwise,
    // holds one zero and gives 1; round i it holds one pole and gives −1; a circle of radius 2
    // round 0 holds two of each and gives 0.
    page += tr("<p>„Kurven“ zeichnet in die Kugel oder das rechte Bild: Strecken, Geraden, Kreise (Mittelpunkt und "
               "Randpunkt, oder durch drei Punkte), Vielecke (ein Doppelklick oder ein Klick auf die erste Ecke "
               "beendet sie), Freihandkurven, Gebiete (Kreisscheibe, Vieleck, Halbebene links der Geraden vom ersten "
               "zum zweiten Punkt) und eigene Gitter. Jede Kurve γ₁, γ₂, … ist eine Kurve von z und zeigt sich in "
               "jeder Ansicht dort, wohin die Abbildung sie bringt: auf der Kugel und in der Ebene nach der "
               "Möbius-Abbildung als M(γ₁), ein Kreis wieder als Kreis. Ist eine Funktion f eingeschaltet, liegt die "
               "Kurve auf der Kugel und in der Ebene, ihr Bild f(γ₁) im Originalbild, und neben einer geschlossenen "
               "Kurve steht, wie oft f(γ₁) um 0 läuft: die Umlaufzahl, die Nullstellen innerhalb weniger die Pole. "
               "Die Punkte einer Kurve lassen sich beim Zeichnen mit der Maus verschieben.</p>");

    page += QStringLiteral("<h3>%1</h3>").arg(tr("Szenen, Rückgängig und Video"));
    // Without the embedded picture, Tkaform::showScene looks for the file, then asks for it, and
    // last falls back on the sample "Foto".
    page += tr("<p>„Szene“ speichert den ganzen Zustand der Ansicht in einer Datei (.velunor): das Bild, die "
               "Bewegung, die Überlagerungen, die Punkte, die Kurven, die Abbildung und die Funktion; „Bild einbetten“ nimmt "
               "die Bilddatei mit auf. Eine geöffnete Szene zeigt alles wieder, genau wie gespeichert. Strg+Z macht "
               "jede Änderung der Ansicht rückgängig; ein Ziehen oder eine gespielte Bewegung ist ein Schritt. "
               "„Animation speichern …“ schreibt die gespielte Bewegung, den Fluss, t oder eine volle Drehung als "
               "Video.</p>");
    return page;
}
