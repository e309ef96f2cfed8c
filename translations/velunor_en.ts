<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="de">
<context>
    <name>FunctionDialog</name>
    <message>
        <source>Farben für &amp;Farbenblinde</source>
        <translation>Colours for colour-&amp;blind eyes</translation>
    </message>
    <message>
        <source>t &amp;abspielen</source>
        <translation>&amp;Animate t</translation>
    </message>
    <message>
        <source>Funktion f(z)</source>
        <translation>Function f(z)</translation>
    </message>
    <message>
        <source>Eine Funktion von z, etwa 2z, 3(z+1), z^2, exp(z), sqrt(z), sin(z); mit i, e, pi und dem Parameter t</source>
        <translation>A function of z, such as 2z, 3(z+1), z^2, exp(z), sqrt(z), sin(z); with i, e, pi and the parameter t</translation>
    </message>
    <message>
        <source>Bild zurückholen</source>
        <translation>Pull the picture back</translation>
    </message>
    <message>
        <source>Phasenporträt</source>
        <translation>Phase portrait</translation>
    </message>
    <message>
        <source>Phasenporträt mit Höhenlinien</source>
        <translation>Phase portrait with contours</translation>
    </message>
    <message>
        <source>f(&amp;z) =</source>
        <translation>f(&amp;z) =</translation>
    </message>
    <message>
        <source>&amp;Darstellung:</source>
        <translation>&amp;Drawn as:</translation>
    </message>
    <message>
        <source>&amp;Parameter t:</source>
        <translation>&amp;Parameter t:</translation>
    </message>
    <message>
        <source>Die Formel ist leer</source>
        <translation>The formula is empty</translation>
    </message>
    <message>
        <source>Die Formel ist länger als %1 Zeichen</source>
        <translation>The formula is longer than %1 characters</translation>
    </message>
    <message>
        <source>Zu tief geschachtelt an Stelle %1</source>
        <translation>Nested too deeply at position %1</translation>
    </message>
    <message>
        <source>Unbekannter Name ‚%1‘ an Stelle %2</source>
        <translation>Unknown name ‘%1’ at position %2</translation>
    </message>
    <message>
        <source>Zahl erwartet an Stelle %1</source>
        <translation>Number expected at position %1</translation>
    </message>
    <message>
        <source>Klammer fehlt an Stelle %1</source>
        <translation>Parenthesis missing at position %1</translation>
    </message>
    <message>
        <source>‚%1‘ unerwartet an Stelle %2</source>
        <translation>Unexpected ‘%1’ at position %2</translation>
    </message>
</context>
<context>
    <name>MathText</name>
    <message>
        <source>de_DE</source>
        <comment>the locale numbers are written in</comment>
        <translation>en_US</translation>
    </message>
    <message>
        <source>Kehrwert</source>
        <translation>reciprocal</translation>
    </message>
    <message>
        <source>die Identität</source>
        <translation>the identity</translation>
    </message>
    <message>
        <source>Drehung um %1°</source>
        <translation>rotation by %1°</translation>
    </message>
    <message>
        <source>Streckung mit Faktor %1</source>
        <translation>stretch by a factor of %1</translation>
    </message>
    <message>
        <source>Verschiebung um %1</source>
        <translation>translation by %1</translation>
    </message>
    <message>
        <source>a = %1, b = %2, c = %3, d = %4 (normiert: ad − bc = 1)</source>
        <translation>a = %1, b = %2, c = %3, d = %4 (normalised: ad − bc = 1)</translation>
    </message>
    <message>
        <source>Kugelpunkt σ⁻¹(w) = (%1; %2; %3)</source>
        <translation>Sphere point σ⁻¹(w) = (%1; %2; %3)</translation>
    </message>
    <message>
        <source>Bildpunkt: Spalte %1, Zeile %2</source>
        <translation>Picture pixel: column %1, row %2</translation>
    </message>
    <message>
        <source>Bildpunkt: außerhalb des Bildes</source>
        <translation>Picture pixel: outside the picture</translation>
    </message>
    <message>
        <source>parabolisch</source>
        <translation>parabolic</translation>
    </message>
    <message>
        <source>elliptisch</source>
        <translation>elliptic</translation>
    </message>
    <message>
        <source>hyperbolisch</source>
        <translation>hyperbolic</translation>
    </message>
    <message>
        <source>loxodromisch</source>
        <translation>loxodromic</translation>
    </message>
    <message>
        <source>%1, jeder Punkt bleibt fest</source>
        <translation>%1, every point stays fixed</translation>
    </message>
    <message>
        <source>%1, Fixpunkt %2</source>
        <translation>%1, fixed point %2</translation>
    </message>
    <message>
        <source>%1, Fixpunkte %2 und %3</source>
        <translation>%1, fixed points %2 and %3</translation>
    </message>
    <message>
        <source>, Multiplikator %1</source>
        <translation>, multiplier %1</translation>
    </message>
    <message>
        <source>Hebung um Faktor %1</source>
        <translation>lift by a factor of %1</translation>
    </message>
    <message>
        <source>Drehung um %1° um die Achse durch %2 und %3</source>
        <translation>rotation by %1° about the axis through %2 and %3</translation>
    </message>
    <message>
        <source>keine Bewegung</source>
        <translation>no motion</translation>
    </message>
</context>
<context>
    <name>MobiusDialog</name>
    <message>
        <source>Möbius-Abbildung</source>
        <translation>Möbius map</translation>
    </message>
    <message>
        <source>Eine Möbius-Abbildung w = (az + b)/(cz + d), ad − bc ≠ 0, und die Bewegung der Kugel, die sie bewirkt.
Zahlen wie 2, −i, 0,5 − 2i oder 1+i; ∞ auch als inf.</source>
        <translation>A Möbius map w = (az + b)/(cz + d), ad − bc ≠ 0, and the motion of the sphere that makes it.
Numbers such as 2, −i, 0.5 − 2i or 1+i; ∞ also as inf.</translation>
    </message>
    <message>
        <source>durch die &amp;Koeffizienten</source>
        <translation>by its &amp;coefficients</translation>
    </message>
    <message>
        <source>durch drei &amp;Punkte und ihre Bilder</source>
        <translation>by three &amp;points and their images</translation>
    </message>
    <message>
        <source>&amp;Schrittweise: jeder Schritt der Bewegung auf „Weiter“</source>
        <translation>&amp;Step by step: each step of the motion on “Next”</translation>
    </message>
    <message>
        <source>keine Zahl und nicht ∞</source>
        <translation>not a number and not ∞</translation>
    </message>
    <message>
        <source>keine Zahl</source>
        <translation>not a number</translation>
    </message>
    <message>
        <source>ad − bc = 0: keine Möbius-Abbildung</source>
        <translation>ad − bc = 0: not a Möbius map</translation>
    </message>
    <message>
        <source>gleich z%1: die Punkte müssen verschieden sein</source>
        <translation>equal to z%1: the points must be distinct</translation>
    </message>
    <message>
        <source>gleich w%1: die Bilder müssen verschieden sein</source>
        <translation>equal to w%1: the images must be distinct</translation>
    </message>
</context>
<context>
    <name>OpenPictureDialog</name>
    <message>
        <source>JPEG Image File (*.jpg)</source>
        <translation>JPEG Image File (*.jpg)</translation>
    </message>
    <message>
        <source>Bitmaps (*.bmp)</source>
        <translation>Bitmaps (*.bmp)</translation>
    </message>
    <message>
        <source>Alle Bilder (*.jpg *.jpeg *.bmp *.png *.gif *.webp *.tif *.tiff)</source>
        <translation>All pictures (*.jpg *.jpeg *.bmp *.png *.gif *.webp *.tif *.tiff)</translation>
    </message>
</context>
<context>
    <name>PicturePreview</name>
    <message>
        <source>Keine Vorschau</source>
        <translation>No preview</translation>
    </message>
    <message>
        <source>Vorschau wird gelesen …</source>
        <translation>Reading the preview …</translation>
    </message>
    <message>
        <source>%1 × %2 Pixel</source>
        <translation>%1 × %2 pixels</translation>
    </message>
</context>
<context>
    <name>PresentationView</name>
    <message>
        <source>Velunor – Vollbild</source>
        <translation>Velunor – Full screen</translation>
    </message>
</context>
<context>
    <name>SaveViewDialog</name>
    <message>
        <source>Ansicht speichern</source>
        <translation>Save view</translation>
    </message>
    <message>
        <source>PNG-Bild (*.png)</source>
        <translation>PNG picture (*.png)</translation>
    </message>
    <message>
        <source>JPEG-Bild (*.jpg *.jpeg)</source>
        <translation>JPEG picture (*.jpg *.jpeg)</translation>
    </message>
    <message>
        <source>BMP-Bild (*.bmp)</source>
        <translation>BMP picture (*.bmp)</translation>
    </message>
    <message>
        <source>die Kugel</source>
        <translation>the sphere</translation>
    </message>
    <message>
        <source>die Ebene nach der Möbius-Abbildung</source>
        <translation>the plane after the Möbius map</translation>
    </message>
    <message>
        <source>beide Bereiche nebeneinander</source>
        <translation>both panes side by side</translation>
    </message>
    <message>
        <source>Was gespeichert wird, mit den eingeschalteten Überlagerungen</source>
        <translation>What is saved, with the overlays that are on</translation>
    </message>
    <message>
        <source>480 Pixel</source>
        <translation>480 pixels</translation>
    </message>
    <message>
        <source>1024 Pixel</source>
        <translation>1024 pixels</translation>
    </message>
    <message>
        <source>2048 Pixel</source>
        <translation>2048 pixels</translation>
    </message>
    <message>
        <source>Wie groß die Kugel neu gezeichnet wird, etwa für den Druck</source>
        <translation>How large the sphere is drawn afresh, for print say</translation>
    </message>
    <message>
        <source>&amp;Inhalt:</source>
        <translation>&amp;Content:</translation>
    </message>
    <message>
        <source>&amp;Größe der Kugel:</source>
        <translation>&amp;Size of the sphere:</translation>
    </message>
</context>
<context>
    <name>Tkaform</name>
    <message>
        <source>Projektion auf eine Riemannsche Kugel</source>
        <translation>Projection onto a Riemann sphere</translation>
    </message>
    <message>
        <source>Beispielbilder</source>
        <translation>Sample pictures</translation>
    </message>
    <message>
        <source>waagerechte  Verschiebung</source>
        <translation>horizontal  shift</translation>
    </message>
    <message>
        <source>senkrechte  Verschiebung</source>
        <translation>vertical  shift</translation>
    </message>
    <message>
        <source>Abbildung laden</source>
        <translation>Load picture</translation>
    </message>
    <message>
        <source>Bild projizieren</source>
        <translation>Project picture</translation>
    </message>
    <message>
        <source>Originalbild</source>
        <translation>Original picture</translation>
    </message>
    <message>
        <source>Projektion auf eine Kugel</source>
        <translation>Projection onto a sphere</translation>
    </message>
    <message>
        <source>Die Möbius-Abbildung, die die Bewegung der Kugel in der Ebene bewirkt</source>
        <translation>The Möbius map that the sphere&apos;s motion makes in the plane</translation>
    </message>
    <message>
        <source>Kugel &amp;zurücksetzen</source>
        <translation>Re&amp;set sphere</translation>
    </message>
    <message>
        <source>Die Kugel ungedreht und ungehoben auf die Ebene zurücksetzen (Taste 0)</source>
        <translation>Put the sphere back on the plane, unturned and unlifted (key 0)</translation>
    </message>
    <message>
        <source>Seitenverhältnis beibeh&amp;alten</source>
        <translation>Keep &amp;aspect ratio</translation>
    </message>
    <message>
        <source>Das Bild nicht ins Quadrat strecken, sondern unverzerrt und mittig in die Ebene legen: ein Kreis im Foto bleibt ein Kreis</source>
        <translation>Do not stretch the picture into the square, but lay it undistorted in the middle of the plane: a circle in the photo stays a circle</translation>
    </message>
    <message>
        <source>&amp;Originalbild</source>
        <translation>&amp;Original picture</translation>
    </message>
    <message>
        <source>Rechts das Bild selbst zeigen</source>
        <translation>Show the picture itself on the right</translation>
    </message>
    <message>
        <source>Bild nach der &amp;Möbius-Abbildung</source>
        <translation>Picture after the &amp;Möbius map</translation>
    </message>
    <message>
        <source>Rechts die Ebene zeigen, wie sie nach der Bewegung der Kugel aussieht</source>
        <translation>Show on the right the plane as it looks after the sphere&apos;s motion</translation>
    </message>
    <message>
        <source>Bild nach der Möbius-Abbildung</source>
        <translation>Picture after the Möbius map</translation>
    </message>
    <message>
        <source>&amp;Koordinatengitter</source>
        <translation>Coordinate &amp;grid</translation>
    </message>
    <message>
        <source>Die Geraden Re z = k/2 und Im z = k/2 zeigen, die Achsen kräftiger</source>
        <translation>Show the lines Re z = k/2 and Im z = k/2, the axes stronger</translation>
    </message>
    <message>
        <source>&amp;Polarkoordinaten</source>
        <translation>&amp;Polar coordinates</translation>
    </message>
    <message>
        <source>Die Kreise |z| = ¼, ½, 1, 2, 4 (der Einheitskreis ist der Äquator) und die Strahlen arg z = k·30° zeigen</source>
        <translation>Show the circles |z| = ¼, ½, 1, 2, 4 (the unit circle is the equator) and the rays arg z = k·30°</translation>
    </message>
    <message>
        <source>&amp;Beschriftung</source>
        <translation>&amp;Labels</translation>
    </message>
    <message>
        <source>Die Punkte 0, 1, i, −1, −i und ∞ (den Nordpol) markieren</source>
        <translation>Mark the points 0, 1, i, −1, −i and ∞ (the north pole)</translation>
    </message>
    <message>
        <source>Der Punkt unter der Maus: z im Bild, sein Bild w = M(z), seine Lage auf der Kugel und im Bild; ein Doppelklick hält ihn fest</source>
        <translation>The point under the mouse: z in the picture, its image w = M(z), where it lies on the sphere and in the picture; a double click pins it</translation>
    </message>
    <message>
        <source>Punkte &amp;löschen</source>
        <translation>&amp;Clear points</translation>
    </message>
    <message>
        <source>Die mit einem Doppelklick festgehaltenen Punkte P1, P2, … wieder entfernen</source>
        <translation>Remove the points P1, P2, … pinned with a double click</translation>
    </message>
    <message>
        <source>Ansicht &amp;speichern …</source>
        <translation>Sa&amp;ve view …</translation>
    </message>
    <message>
        <source>Die Kugel, die Ebene oder beide als PNG, JPEG oder BMP speichern (Strg+S)</source>
        <translation>Save the sphere, the plane or both as PNG, JPEG or BMP (Ctrl+S)</translation>
    </message>
    <message>
        <source>&amp;Hoher Kontrast</source>
        <translation>&amp;High contrast</translation>
    </message>
    <message>
        <source>Überlagerungen und Markierungen kräftiger zeichnen</source>
        <translation>Draw the overlays and marks stronger</translation>
    </message>
    <message>
        <source>&amp;Vollbild (F11)</source>
        <translation>&amp;Full screen (F11)</translation>
    </message>
    <message>
        <source>Die Kugel bildschirmfüllend zeigen, für die Klasse; Esc oder F11 zurück</source>
        <translation>Show the sphere full screen, for the class; Esc or F11 returns</translation>
    </message>
    <message>
        <source>Der Bildschirm ist kleiner als das Fenster: F11 zeigt die Kugel im Vollbild.</source>
        <translation>The screen is smaller than the window: F11 shows the sphere full screen.</translation>
    </message>
    <message>
        <source>Die Liste der Beispielbilder; ein Eintrag lädt sein Bild</source>
        <translation>The list of sample pictures; an entry loads its picture</translation>
    </message>
    <message>
        <source>Ein Beispielbild wählen</source>
        <translation>Choose a sample picture</translation>
    </message>
    <message>
        <source>Öffnet eine eigene Bilddatei</source>
        <translation>Opens a picture file of your own</translation>
    </message>
    <message>
        <source>Eine eigene Bilddatei öffnen (JPEG, BMP, PNG, GIF, WebP, TIFF)</source>
        <translation>Open a picture file of your own (JPEG, BMP, PNG, GIF, WebP, TIFF)</translation>
    </message>
    <message>
        <source>Zeichnet das Bild auf der Kugel</source>
        <translation>Draws the picture on the sphere</translation>
    </message>
    <message>
        <source>Das Bild auf die Kugel projizieren</source>
        <translation>Project the picture onto the sphere</translation>
    </message>
    <message>
        <source>waagerechte Verschiebung</source>
        <translation>horizontal shift</translation>
    </message>
    <message>
        <source>Verschiebt das Bild waagerecht unter der Kugel, von −150 bis 150</source>
        <translation>Shifts the picture horizontally under the sphere, from −150 to 150</translation>
    </message>
    <message>
        <source>Das Bild waagerecht verschieben (Pfeiltasten: in Schritten von 1)</source>
        <translation>Shift the picture horizontally (arrow keys: in steps of 1)</translation>
    </message>
    <message>
        <source>senkrechte Verschiebung</source>
        <translation>vertical shift</translation>
    </message>
    <message>
        <source>Verschiebt das Bild senkrecht unter der Kugel, von −150 bis 150</source>
        <translation>Shifts the picture vertically under the sphere, from −150 to 150</translation>
    </message>
    <message>
        <source>Das Bild senkrecht verschieben (Pfeiltasten: in Schritten von 1)</source>
        <translation>Shift the picture vertically (arrow keys: in steps of 1)</translation>
    </message>
    <message>
        <source>Erhöhen</source>
        <translation>Increase</translation>
    </message>
    <message>
        <source>Verringern</source>
        <translation>Decrease</translation>
    </message>
    <message>
        <source>Erhöht die Verschiebung um 1</source>
        <translation>Increases the shift by 1</translation>
    </message>
    <message>
        <source>Verringert die Verschiebung um 1</source>
        <translation>Decreases the shift by 1</translation>
    </message>
    <message>
        <source>Um 1 erhöhen</source>
        <translation>Increase by 1</translation>
    </message>
    <message>
        <source>Um 1 verringern</source>
        <translation>Decrease by 1</translation>
    </message>
    <message>
        <source>Das Bild; die Maus zeigt den Punkt auch auf der Kugel, ein Doppelklick hält ihn fest; mit dem Fokus hier: P für die Sonde, Umschalt und Pfeiltasten bewegen sie, Eingabe hält den Punkt fest</source>
        <translation>The picture; the mouse shows the point on the sphere too, a double click pins it; with the focus here: P for the probe, Shift and the arrow keys move it, Enter pins the point</translation>
    </message>
    <message>
        <source>Möbius-Abbildung</source>
        <translation>Möbius map</translation>
    </message>
    <message>
        <source>Punkt unter der Maus</source>
        <translation>Point under the mouse</translation>
    </message>
    <message>
        <source>Hinweis zum Vollbild</source>
        <translation>Hint about full screen</translation>
    </message>
    <message>
        <source>leer</source>
        <translation>empty</translation>
    </message>
    <message>
        <source>%1 auf der Kugel</source>
        <translation>%1 on the sphere</translation>
    </message>
    <message>
        <source> (zeigt noch das vorige Bild)</source>
        <translation> (still shows the previous picture)</translation>
    </message>
    <message>
        <source>ungedreht</source>
        <translation>unturned</translation>
    </message>
    <message>
        <source>um %1° gedreht</source>
        <translation>turned by %1°</translation>
    </message>
    <message>
        <source>, gehoben mit Faktor %1</source>
        <translation>, lifted by a factor of %1</translation>
    </message>
    <message>
        <source>%1, von unten gesehen, %2; Möbius-Abbildung: %3</source>
        <translation>%1, seen from below, %2; Möbius map: %3</translation>
    </message>
    <message>
        <source>%1 nach der Möbius-Abbildung %2</source>
        <translation>%1 after the Möbius map %2</translation>
    </message>
    <message>
        <source>%1, unverzerrt</source>
        <translation>%1, undistorted</translation>
    </message>
    <message>
        <source>%1, auf 480 × 360 Pixel gestreckt</source>
        <translation>%1, stretched to 480 × 360 pixels</translation>
    </message>
    <message>
        <source>Kugel</source>
        <translation>Sphere</translation>
    </message>
    <message>
        <source>Ziehen dreht die Kugel, mit Umschalt verschiebt es sie, das Mausrad hebt und senkt sie; ein Doppelklick hält einen Punkt fest; mit dem Fokus hier: Pfeiltasten drehen, + hebt, − senkt, 0 setzt zurück</source>
        <translation>Dragging turns the sphere, with Shift it slides it, the mouse wheel raises and lowers it; a double click pins a point; with the focus here: the arrow keys turn, + raises, − lowers, 0 resets</translation>
    </message>
    <message>
        <source>Möbius-Abbil&amp;dung …</source>
        <translation>Möbius &amp;map …</translation>
    </message>
    <message>
        <source>Eine Möbius-Abbildung eingeben oder durch drei Punkte festlegen, und die Bewegung der Kugel abspielen, die sie bewirkt</source>
        <translation>Type a Möbius map or set it by three points, and play the motion of the sphere that makes it</translation>
    </message>
    <message>
        <source>Der Typ der Möbius-Abbildung, ihre Fixpunkte z₁, z₂ und der Multiplikator M′(z₁)</source>
        <translation>The type of the Möbius map, its fixed points z₁, z₂ and the multiplier M′(z₁)</translation>
    </message>
    <message>
        <source>Die Bewegung der Kugel, die die Abbildung bewirkt: Verschiebung, Hebung, Drehung</source>
        <translation>The motion of the sphere that makes the map: slide, lift, rotation</translation>
    </message>
    <message>
        <source>Fi&amp;xpunkte zeigen</source>
        <translation>Show fi&amp;xed points</translation>
    </message>
    <message>
        <source>Die Fixpunkte der Abbildung in allen drei Bildern markieren</source>
        <translation>Mark the map&apos;s fixed points in all three pictures</translation>
    </message>
    <message>
        <source>&amp;Fluss zeigen</source>
        <translation>Show &amp;flow</translation>
    </message>
    <message>
        <source>Die Abbildung als Fluss Mᵗ, t von 0 bis 1 und zurück, mit ihren Flusslinien</source>
        <translation>The map as a flow Mᵗ, t from 0 to 1 and back, with its flow lines</translation>
    </message>
    <message>
        <source>&amp;Weiter</source>
        <translation>&amp;Next</translation>
    </message>
    <message>
        <source>Den nächsten Schritt der Bewegung abspielen: Verschiebung, Hebung, Drehung</source>
        <translation>Play the next step of the motion: slide, lift, rotation</translation>
    </message>
    <message>
        <source>A&amp;nhalten</source>
        <translation>S&amp;top</translation>
    </message>
    <message>
        <source>Die Bewegung oder den Fluss anhalten</source>
        <translation>Stop the motion or the flow</translation>
    </message>
    <message>
        <source>Typ der Abbildung</source>
        <translation>Type of the map</translation>
    </message>
    <message>
        <source>Bewegung der Kugel</source>
        <translation>Motion of the sphere</translation>
    </message>
    <message>
        <source>F&amp;unktion f(z) …</source>
        <translation>F&amp;unction f(z) …</translation>
    </message>
    <message>
        <source>Eine Funktion f(z) eingeben: das Bild durch f zurückgeholt, oder ihr Phasenporträt, auf der Kugel und in der Ebene</source>
        <translation>Type a function f(z): the picture pulled back through f, or its phase portrait, on the sphere and in the plane</translation>
    </message>
</context>
<context>
    <name>Velunor</name>
    <message>
        <source>Zeigt die Kugel gleich bildschirmfüllend, für die Klasse.</source>
        <translation>Shows the sphere full screen at once, for the class.</translation>
    </message>
    <message>
        <source>Die Sprache der Texte: de (Deutsch, die Vorgabe) oder en (Englisch).</source>
        <translation>The language of the texts: de (German, the default) or en (English).</translation>
    </message>
    <message>
        <source>Projektion auf eine Riemannsche Kugel</source>
        <translation>Projection onto a Riemann sphere</translation>
    </message>
    <message>
        <source>DATEI</source>
        <translation>FILE</translation>
    </message>
    <message>
        <source>Ein Bild, das beim Start geöffnet wird (JPEG, BMP, PNG, GIF, WebP, TIFF), statt eines Beispielbilds.</source>
        <translation>A picture to open at start (JPEG, BMP, PNG, GIF, WebP, TIFF), in place of a sample.</translation>
    </message>
    <message>
        <source>[DATEI]</source>
        <translation>[FILE]</translation>
    </message>
</context>
<context>
    <name>loadInBackground</name>
    <message>
        <source>Das Bild wird geladen …</source>
        <translation>Loading the picture …</translation>
    </message>
    <message>
        <source>Abbrechen</source>
        <translation>Cancel</translation>
    </message>
</context>
</TS>
