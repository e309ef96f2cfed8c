<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="de">
<context>
    <name>AnimationDialog</name>
    <message>
        <source>Animation speichern</source>
        <translation>Save animation</translation>
    </message>
    <message>
        <source>die Bewegung der Abbildung, abgespielt</source>
        <translation>the map&apos;s motion, played</translation>
    </message>
    <message>
        <source>der Fluss der Abbildung</source>
        <translation>the map&apos;s flow</translation>
    </message>
    <message>
        <source>der Parameter t von 0 bis 1</source>
        <translation>the parameter t from 0 to 1</translation>
    </message>
    <message>
        <source>eine volle Drehung der Kugel</source>
        <translation>a whole turn of the sphere</translation>
    </message>
    <message>
        <source>um die Achse durch die Pole (0 und ∞)</source>
        <translation>about the axis through the poles (0 and ∞)</translation>
    </message>
    <message>
        <source>um die Achse durch 1 und −1</source>
        <translation>about the axis through 1 and −1</translation>
    </message>
    <message>
        <source>um die Achse durch i und −i</source>
        <translation>about the axis through i and −i</translation>
    </message>
    <message>
        <source>480 Pixel</source>
        <translation>480 pixels</translation>
    </message>
    <message>
        <source>720 Pixel</source>
        <translation>720 pixels</translation>
    </message>
    <message>
        <source>1080 Pixel</source>
        <translation>1080 pixels</translation>
    </message>
    <message>
        <source> s</source>
        <translation> s</translation>
    </message>
    <message>
        <source>&amp;Was:</source>
        <translation>&amp;What:</translation>
    </message>
    <message>
        <source>&amp;Achse:</source>
        <translation>A&amp;xis:</translation>
    </message>
    <message>
        <source>&amp;Größe der Kugel:</source>
        <translation>Si&amp;ze of the sphere:</translation>
    </message>
    <message>
        <source>&amp;Bilder je Sekunde:</source>
        <translation>&amp;Frames a second:</translation>
    </message>
    <message>
        <source>&amp;Länge:</source>
        <translation>&amp;Length:</translation>
    </message>
    <message>
        <source>WebM-Video (*.webm)</source>
        <translation>WebM video (*.webm)</translation>
    </message>
    <message>
        <source>MP4-Video (*.mp4)</source>
        <translation>MP4 video (*.mp4)</translation>
    </message>
    <message>
        <source>GIF-Animation (*.gif)</source>
        <translation>GIF animation (*.gif)</translation>
    </message>
    <message>
        <source>einmal &amp;herum, so dass sie sich schließt</source>
        <translation>once &amp;round, so that it closes</translation>
    </message>
    <message>
        <source>die Bewegung zur nächsten Szene der Lektion</source>
        <translation>the motion to the lesson&apos;s next scene</translation>
    </message>
    <message>
        <source>Der Fluss einer elliptischen Abbildung kehrt nach einer Periode an den Anfang zurück: das Video läuft dann ohne Sprung in einer Schleife</source>
        <translation>The flow of an elliptic map comes back to its start after a period: the video then loops without a jump</translation>
    </message>
    <message>
        <source>Der Fluss Mᵗ von t = 0 bis zu dieser Zeit (1: bis zur Abbildung selbst)</source>
        <translation>The flow Mᵗ from t = 0 to this time (1: to the map itself)</translation>
    </message>
    <message>
        <source>Der &amp;Fluss:</source>
        <translation>The fl&amp;ow:</translation>
    </message>
    <message>
        <source>bis zur &amp;Zeit:</source>
        <translation>up to the &amp;time:</translation>
    </message>
</context>
<context>
    <name>BackgroundDrawing</name>
    <message>
        <source>zeichnet …</source>
        <translation>drawing …</translation>
    </message>
</context>
<context>
    <name>ControlStrip</name>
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
</context>
<context>
    <name>CurveDrawing</name>
    <message>
        <source>Kurven</source>
        <translation>Curves</translation>
    </message>
    <message>
        <source>Strecken, Geraden, Kreise, Vielecke, Gebiete und Gitter in das Bild zeichnen: jede Kurve zeigt sich in allen Ansichten dort, wohin die Abbildung sie bringt</source>
        <translation>Draw segments, lines, circles, polygons, regions and grids on the picture: each curve shows in every view where the map takes it</translation>
    </message>
    <message>
        <source>Zeichnen beenden</source>
        <translation>Stop drawing</translation>
    </message>
    <message>
        <source>Gewählte Kurve löschen</source>
        <translation>Delete the chosen curve</translation>
    </message>
    <message>
        <source>Alle Kurven löschen</source>
        <translation>Delete all curves</translation>
    </message>
    <message>
        <source>Alle Kurven gelöscht</source>
        <translation>All curves deleted</translation>
    </message>
    <message>
        <source>Strecke</source>
        <translation>Segment</translation>
    </message>
    <message>
        <source>Gerade</source>
        <translation>Line</translation>
    </message>
    <message>
        <source>Halbebene (links der Geraden vom ersten zum zweiten Punkt)</source>
        <translation>Half-plane (left of the line from the first point to the second)</translation>
    </message>
    <message>
        <source>Kreis (Mittelpunkt, Randpunkt)</source>
        <translation>Circle (centre, point of its edge)</translation>
    </message>
    <message>
        <source>Kreis durch drei Punkte</source>
        <translation>Circle through three points</translation>
    </message>
    <message>
        <source>Kreisscheibe (Mittelpunkt, Randpunkt)</source>
        <translation>Disc (centre, point of its edge)</translation>
    </message>
    <message>
        <source>Vieleck (Doppelklick beendet)</source>
        <translation>Polygon (a double click ends it)</translation>
    </message>
    <message>
        <source>Vieleckiges Gebiet (Doppelklick beendet)</source>
        <translation>Polygonal region (a double click ends it)</translation>
    </message>
    <message>
        <source>Freihand</source>
        <translation>Freehand</translation>
    </message>
    <message>
        <source>Gitter (zwei Ecken)</source>
        <translation>Grid (two corners)</translation>
    </message>
    <message>
        <source>Polargitter (Mittelpunkt, Radius)</source>
        <translation>Polar grid (centre, radius)</translation>
    </message>
    <message>
        <source>Zeichnen: %1</source>
        <translation>Drawing: %1</translation>
    </message>
    <message>
        <source>γ%1 verschoben</source>
        <translation>γ%1 moved</translation>
    </message>
    <message>
        <source>Es sind schon 100 Kurven gezeichnet: erst eine löschen</source>
        <translation>100 curves are drawn already: delete one first</translation>
    </message>
    <message>
        <source>γ%1 gezeichnet: %2</source>
        <translation>γ%1 drawn: %2</translation>
    </message>
    <message>
        <source>Zu wenige Punkte: ein Vieleck braucht drei Ecken, die nicht auf einer Geraden liegen</source>
        <translation>Too few points: a polygon needs three corners that do not lie on one line</translation>
    </message>
    <message>
        <source>Zu viele Punkte: eine Kurve hat höchstens %1</source>
        <translation>Too many points: a curve has at most %1</translation>
    </message>
    <message>
        <source>Ein Punkt liegt zu weit draußen oder im Unendlichen</source>
        <translation>A point lies too far out, or at infinity</translation>
    </message>
    <message>
        <source>Die beiden Punkte sind gleich: sie bestimmen keine Strecke und keine Gerade</source>
        <translation>The two points are the same: they make no segment and no line</translation>
    </message>
    <message>
        <source>Diese Punkte bestimmen keinen Kreis: sie fallen zusammen oder liegen auf einer Geraden</source>
        <translation>These points make no circle: they coincide or lie on one line</translation>
    </message>
    <message>
        <source>Ein Gitter braucht ein Rechteck mit Breite und Höhe</source>
        <translation>A grid needs a rectangle of some width and height</translation>
    </message>
    <message>
        <source>γ%1 gelöscht</source>
        <translation>γ%1 deleted</translation>
    </message>
</context>
<context>
    <name>CurveNames</name>
    <message>
        <source>%1: Umlaufzahl %2</source>
        <translation>%1: winding number %2</translation>
    </message>
    <message>
        <source>%1 geht durch eine Nullstelle</source>
        <translation>%1 passes through a zero</translation>
    </message>
    <message>
        <source>%1 geht durch eine Polstelle</source>
        <translation>%1 passes through a pole</translation>
    </message>
</context>
<context>
    <name>Descriptions</name>
    <message>
        <source>Beispielbilder</source>
        <translation>Sample pictures</translation>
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
        <source>Abbildung laden</source>
        <translation>Load picture</translation>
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
        <source>Bild projizieren</source>
        <translation>Project picture</translation>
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
        <translation>not rotated</translation>
    </message>
    <message>
        <source>um %1° gedreht</source>
        <translation>rotated by %1°</translation>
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
        <source>Bild nach der Möbius-Abbildung</source>
        <translation>Picture after the Möbius map</translation>
    </message>
    <message>
        <source>Originalbild</source>
        <translation>Original picture</translation>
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
        <source>%1 (%2)</source>
        <translation>%1 (%2)</translation>
    </message>
    <message>
        <source>Alt+I</source>
        <translation>Alt+E</translation>
    </message>
    <message>
        <source>Alt+E</source>
        <translation>Alt+D</translation>
    </message>
    <message>
        <source>Alt+R</source>
        <translation>Alt+J</translation>
    </message>
    <message>
        <source>Alt+G</source>
        <translation>Alt+Z</translation>
    </message>
    <message>
        <source>Alt+C</source>
        <translation>Alt+V</translation>
    </message>
    <message>
        <source>Die Kugel: Ziehen dreht sie, mit Umschalt verschiebt es sie, das Mausrad hebt und senkt sie; mit dem Fokus dort: Pfeiltasten drehen, Bild auf und Bild ab drehen um die Achse durch die Pole, Umschalt und Pfeiltasten verschieben, + hebt, − senkt, 0 setzt zurück.
Das Bild: die Maus zeigt den Punkt auch auf der Kugel; mit dem Fokus dort: P für die Sonde, Umschalt und Pfeiltasten bewegen sie, Eingabe hält den Punkt fest.
In beiden hält ein Doppelklick einen Punkt fest.</source>
        <translation>The sphere: dragging rotates it, with Shift held it slides it, the mouse wheel raises and lowers it; with the focus there: the arrow keys rotate it, Page Up and Page Down rotate it about the axis through the poles, Shift with the arrow keys slides it, + raises it, − lowers it, 0 returns it to rest.
The picture: the mouse shows its point on the sphere too; with the focus there: P switches the probe on, Shift with the arrow keys moves it, Enter pins its point.
In both, a double click pins a point.</translation>
    </message>
</context>
<context>
    <name>FormulaText</name>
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
    <message>
        <source>„%1%2“ an Stelle %3: Meinten Sie %1^%2 oder %2%1?</source>
        <translation>“%1%2” at position %3: did you mean %1^%2 or %2%1?</translation>
    </message>
    <message>
        <source>Zahl zu groß an Stelle %1</source>
        <translation>Number too large at position %1</translation>
    </message>
    <message>
        <source>Bild zurückgeholt</source>
        <translation>picture pulled back</translation>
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
        <source>keine Zahl: enthält z oder t</source>
        <translation>not a number: it contains z or t</translation>
    </message>
    <message>
        <source>keine endliche Zahl</source>
        <translation>not a finite number</translation>
    </message>
    <message>
        <source>∞ ist hier nicht erlaubt: ein Koeffizient ist eine Zahl</source>
        <translation>∞ is not allowed here: a coefficient is a number</translation>
    </message>
    <message>
        <source>enthält t: eine Abbildung hängt nur von z ab</source>
        <translation>contains t: a map depends on z alone</translation>
    </message>
    <message>
        <source>konstant: keine Möbius-Abbildung</source>
        <translation>constant: not a Möbius transformation</translation>
    </message>
    <message>
        <source>keine Möbius-Abbildung: nicht von der Form (az + b)/(cz + d)</source>
        <translation>not a Möbius transformation: not of the form (az + b)/(cz + d)</translation>
    </message>
</context>
<context>
    <name>FullScreen</name>
    <message>
        <source>Der Bildschirm ist kleiner als das Fenster: F11 zeigt die Kugel im Vollbild.</source>
        <translation>The screen is smaller than the window: F11 shows the sphere full screen.</translation>
    </message>
    <message>
        <source>Hinweis zum Vollbild</source>
        <translation>Hint about full screen</translation>
    </message>
    <message>
        <source>Vollbild: F11; zurück mit Esc oder F11</source>
        <translation>Full screen: F11; Esc or F11 returns</translation>
    </message>
</context>
<context>
    <name>FunctionCaption</name>
    <message>
        <source>Gezeigte Funktion</source>
        <translation>Function shown</translation>
    </message>
    <message>
        <source>Funk&amp;tion aus</source>
        <translation>Funct&amp;ion off</translation>
    </message>
    <message>
        <source>Die Funktion nicht mehr zeigen: die Kugel und die Ebene zeigen wieder das Bild</source>
        <translation>Stop showing the function: the sphere and the plane show the picture again</translation>
    </message>
</context>
<context>
    <name>FunctionDialog</name>
    <message>
        <source>Farben für &amp;Farbenblinde</source>
        <translation>&amp;Colour-blind-safe palette</translation>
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
        <source>&amp;Wiederholen: hin und zurück bis „Anhalten“</source>
        <translation>&amp;Repeat: back and forth until “Stop”</translation>
    </message>
    <message>
        <source>A&amp;nhalten</source>
        <translation>S&amp;top</translation>
    </message>
    <message>
        <source>gelesen als f(z) = %1</source>
        <translation>read as f(z) = %1</translation>
    </message>
    <message>
        <source>einmal</source>
        <translation>once</translation>
    </message>
    <message>
        <source>wiederholt</source>
        <translation>repeated</translation>
    </message>
    <message>
        <source>gespiegelt</source>
        <translation>mirrored</translation>
    </message>
    <message>
        <source>Beim Zurückholen: das Bild nur einmal (grau außerhalb), wiederholt wie Kacheln oder an seinen Rändern gespiegelt, so dass es die ganze Ebene ohne Naht bedeckt</source>
        <translation>When pulling back: the picture once (grey beyond it), repeated as tiles, or mirrored at its edges so that it covers the whole plane without a seam</translation>
    </message>
    <message>
        <source>&amp;Bild:</source>
        <translation>P&amp;icture:</translation>
    </message>
</context>
<context>
    <name>HelpWindow</name>
    <message>
        <source>Hilfe zu Velunor</source>
        <translation>Velunor help</translation>
    </message>
    <message>
        <source>&lt;p&gt;Velunor zeigt ein Bild und daneben, wie es auf der Riemannschen Kugel liegt: das Bild wird in ein Quadrat gestreckt, und die Kreisscheibe darin wird durch die inverse stereographische Projektion auf die untere Halbkugel getragen. Die Kugel wird von unten gesehen.&lt;/p&gt;</source>
        <translation>&lt;p&gt;Velunor shows a picture and beside it how it lies on the Riemann sphere: the picture is stretched into a square, and the disc inscribed in it is carried by inverse stereographic projection onto the lower hemisphere. The sphere is seen from below.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>Was z, M(z) und f(z) bedeuten</source>
        <translation>What z, M(z) and f(z) mean</translation>
    </message>
    <message>
        <source>&lt;ul&gt;&lt;li&gt;&lt;b&gt;z = x + iy&lt;/b&gt; ist ein Punkt des Bildes: y nach oben, 0 in der Mitte, ±1 und ±i in der Mitte der Ränder. Das Koordinatengitter zeigt Re z = k/2 und Im z = k/2, die Beschriftung 0, 1, i, −1, −i und ∞ (den Nordpol).&lt;/li&gt;&lt;li&gt;Eine &lt;b&gt;Bewegung&lt;/b&gt; der Kugel (eine Verschiebung t, eine Hebung F, eine Drehung R) nimmt z nach &lt;b&gt;w = M(z) = σ(R σ⁻¹(F (z − t)))&lt;/b&gt; mit, eine Möbius-Abbildung; sie steht unter der Kugel. Eine Drehung um einen positiven Winkel dreht gegen den Uhrzeigersinn.&lt;/li&gt;&lt;li&gt;&lt;b&gt;f(z)&lt;/b&gt; ist eine eingegebene Funktion: Punkt z zeigt die Farbe, die das Bild bei f(z) hat (das Bild zurückgeholt), oder arg f(z) als Farbe (das Phasenporträt).&lt;/li&gt;&lt;/ul&gt;&lt;p&gt;Oben: die Kugel mit Gitter; die Ebene nach der Cayley-Abbildung w = (z − i)/(z + i), die die obere Halbebene auf die Einheitskreisscheibe legt; das Phasenporträt von (z² − 1)/(z² + 1) mit Höhenlinien, Nullstellen bei ±1 und Polen bei ±i.&lt;/p&gt;</source>
        <translation>&lt;ul&gt;&lt;li&gt;&lt;b&gt;z = x + iy&lt;/b&gt; is a point of the picture: y upward, 0 in the middle, ±1 and ±i in the middle of the edges. The coordinate grid shows Re z = k/2 and Im z = k/2, the labels 0, 1, i, −1, −i and ∞ (the north pole).&lt;/li&gt;&lt;li&gt;A &lt;b&gt;motion&lt;/b&gt; of the sphere (a slide t, a lift F, a turn R) takes z to &lt;b&gt;w = M(z) = σ(R σ⁻¹(F (z − t)))&lt;/b&gt;, a Möbius transformation; it stands under the sphere. A turn by a positive angle turns counter-clockwise.&lt;/li&gt;&lt;li&gt;&lt;b&gt;f(z)&lt;/b&gt; is a typed function: the point z shows the colour the picture has at f(z) (the picture pulled back), or arg f(z) as a colour (the phase portrait).&lt;/li&gt;&lt;/ul&gt;&lt;p&gt;Above: the sphere with its grid; the plane after the Cayley map w = (z − i)/(z + i), which lays the upper half-plane onto the unit disc; the phase portrait of (z² − 1)/(z² + 1) with contours, zeros at ±1 and poles at ±i.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>Tasten</source>
        <translation>Keys</translation>
    </message>
    <message>
        <source>Alt+I, Alt+E, Alt+R</source>
        <translation>Alt+E, Alt+D, Alt+J</translation>
    </message>
    <message>
        <source>die Liste der Beispielbilder, „Abbildung laden“, „Bild projizieren“</source>
        <translation>the list of sample pictures, “Load picture”, “Project picture”</translation>
    </message>
    <message>
        <source>Alt+G, Alt+C</source>
        <translation>Alt+Z, Alt+V</translation>
    </message>
    <message>
        <source>die waagerechte und die senkrechte Verschiebung (Pfeiltasten: in Schritten von 1)</source>
        <translation>the horizontal and the vertical shift (arrow keys: in steps of 1)</translation>
    </message>
    <message>
        <source>Alt+Z</source>
        <translation>Alt+R</translation>
    </message>
    <message>
        <source>„Kugel zurücksetzen“</source>
        <translation>“Reset sphere”</translation>
    </message>
    <message>
        <source>Alt+L</source>
        <translation>Alt+C</translation>
    </message>
    <message>
        <source>„Punkte löschen“: die festgehaltenen Punkte P1, P2, … entfernen</source>
        <translation>“Clear points”: remove the pinned points P1, P2, …</translation>
    </message>
    <message>
        <source>Alt+K, Alt+P, Alt+B</source>
        <translation>Alt+G, Alt+P, Alt+L</translation>
    </message>
    <message>
        <source>Koordinatengitter, Polarkoordinaten und Beschriftung ein und aus</source>
        <translation>the coordinate grid, polar coordinates and labels on and off</translation>
    </message>
    <message>
        <source>Alt+H</source>
        <translation>Alt+H</translation>
    </message>
    <message>
        <source>„Hoher Kontrast“: Überlagerungen und Markierungen kräftiger</source>
        <translation>“High contrast”: the overlays and marks stronger</translation>
    </message>
    <message>
        <source>Alt+O, Alt+M</source>
        <translation>Alt+O, Alt+M</translation>
    </message>
    <message>
        <source>rechts das Originalbild oder das Bild nach der Möbius-Abbildung</source>
        <translation>on the right the original picture, or the picture after the Möbius map</translation>
    </message>
    <message>
        <source>Alt+A</source>
        <translation>Alt+A</translation>
    </message>
    <message>
        <source>„Seitenverhältnis beibehalten“</source>
        <translation>“Keep aspect ratio”</translation>
    </message>
    <message>
        <source>Alt+D</source>
        <translation>Alt+B</translation>
    </message>
    <message>
        <source>„Möbius-Abbildung …“: eine Abbildung eingeben und ihre Bewegung abspielen</source>
        <translation>“Möbius transformation …”: type a map and play its motion</translation>
    </message>
    <message>
        <source>Alt+W, Alt+N</source>
        <translation>Alt+N, Alt+T</translation>
    </message>
    <message>
        <source>„Weiter“ zum nächsten Schritt der Bewegung, „Anhalten“</source>
        <translation>“Next” to the motion&apos;s next step, “Stop”</translation>
    </message>
    <message>
        <source>Alt+X, Alt+F</source>
        <translation>Alt+X, Alt+W</translation>
    </message>
    <message>
        <source>„Fixpunkte zeigen“, „Fluss zeigen“</source>
        <translation>“Show fixed points”, “Show flow”</translation>
    </message>
    <message>
        <source>Alt+U, Alt+T</source>
        <translation>Alt+U, Alt+I</translation>
    </message>
    <message>
        <source>„Funktion f(z) …“, „Funktion aus“</source>
        <translation>“Function f(z) …”, “Function off”</translation>
    </message>
    <message>
        <source>F11, Alt+V</source>
        <translation>F11, Alt+F</translation>
    </message>
    <message>
        <source>Vollbild für die Klasse; Esc oder F11 zurück</source>
        <translation>full screen for the class; Esc or F11 returns</translation>
    </message>
    <message>
        <source>Strg+S, Alt+S</source>
        <translation>Ctrl+S, Alt+S</translation>
    </message>
    <message>
        <source>„Ansicht speichern …“: die Kugel, die Ebene oder beide als PNG, JPEG oder BMP</source>
        <translation>“Save view …”: the sphere, the plane or both as PNG, JPEG or BMP</translation>
    </message>
    <message>
        <source>Strg+C</source>
        <translation>Ctrl+C</translation>
    </message>
    <message>
        <source>die Kugel in die Zwischenablage kopieren</source>
        <translation>copy the sphere to the clipboard</translation>
    </message>
    <message>
        <source>Strg+O, Strg+Umschalt+S</source>
        <translation>Ctrl+O, Ctrl+Shift+S</translation>
    </message>
    <message>
        <source>„Szene öffnen …“, „Szene speichern …“</source>
        <translation>“Open scene …”, “Save scene …”</translation>
    </message>
    <message>
        <source>Strg+Umschalt+A</source>
        <translation>Ctrl+Shift+A</translation>
    </message>
    <message>
        <source>„Animation speichern …“ als WebM, MP4 oder GIF</source>
        <translation>“Save animation …” as WebM, MP4 or GIF</translation>
    </message>
    <message>
        <source>Strg+Z, Strg+Umschalt+Z</source>
        <translation>Ctrl+Z, Ctrl+Shift+Z</translation>
    </message>
    <message>
        <source>die letzte Änderung der Ansicht rückgängig machen, wiederherstellen</source>
        <translation>undo the last change of the view, redo it</translation>
    </message>
    <message>
        <source>F1</source>
        <translation>F1</translation>
    </message>
    <message>
        <source>diese Hilfe</source>
        <translation>this help</translation>
    </message>
    <message>
        <source>Maus und Tasten auf der Kugel und im Bild</source>
        <translation>The mouse and the keys on the sphere and in the picture</translation>
    </message>
    <message>
        <source>Ziehen</source>
        <translation>Dragging</translation>
    </message>
    <message>
        <source>dreht die Kugel; mit Umschalt verschiebt es sie</source>
        <translation>turns the sphere; with Shift held it slides it</translation>
    </message>
    <message>
        <source>Mausrad</source>
        <translation>Mouse wheel</translation>
    </message>
    <message>
        <source>hebt und senkt die Kugel</source>
        <translation>raises and lowers the sphere</translation>
    </message>
    <message>
        <source>Doppelklick</source>
        <translation>Double click</translation>
    </message>
    <message>
        <source>hält einen Punkt fest (P1, P2, …)</source>
        <translation>pins a point (P1, P2, …)</translation>
    </message>
    <message>
        <source>Pfeiltasten, Bild↑, Bild↓</source>
        <translation>Arrow keys, Page Up, Page Down</translation>
    </message>
    <message>
        <source>drehen die Kugel (Bild↑ und Bild↓ um die Achse durch die Pole)</source>
        <translation>turn the sphere (Page Up and Page Down about the axis through the poles)</translation>
    </message>
    <message>
        <source>+, −, 0</source>
        <translation>+, −, 0</translation>
    </message>
    <message>
        <source>heben, senken, setzen zurück</source>
        <translation>raise, lower, return to rest</translation>
    </message>
    <message>
        <source>P, Umschalt+Pfeiltasten, Eingabe</source>
        <translation>P, Shift+arrow keys, Enter</translation>
    </message>
    <message>
        <source>im Bild: die Sonde, sie bewegen, ihren Punkt festhalten</source>
        <translation>in the picture: the probe, moving it, pinning its point</translation>
    </message>
    <message>
        <source>Die Möbius-Werkbank</source>
        <translation>The Möbius workbench</translation>
    </message>
    <message>
        <source>Funktionen f(z)</source>
        <translation>Functions f(z)</translation>
    </message>
    <message>
        <source>&lt;p&gt;Zahlen mit Komma oder Punkt, z, der Parameter t, i, e und pi (π); + − * / ^ und Klammern; ein Faktor direkt hinter einem anderen multipliziert (2z, 3(z+1), (z−1)(z+1)); Hochzahlen auch als z², |…| für den Betrag; die Funktionen exp, log (ln), sqrt, sin, cos, tan, sinh, cosh, tanh, conj, re, im, abs, arg mit ihren Hauptzweigen. „t abspielen“ lässt t von 0 bis 1 laufen.&lt;/p&gt;</source>
        <translation>&lt;p&gt;Numbers with a decimal point or comma, z, the parameter t, i, e and pi (π); + − * / ^ and parentheses; a factor right after another multiplies it (2z, 3(z+1), (z−1)(z+1)); powers also as z², |…| for the absolute value; the functions exp, log (ln), sqrt, sin, cos, tan, sinh, cosh, tanh, conj, re, im, abs, arg with their principal branches. “Animate t” runs t from 0 to 1.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>Szenen, Rückgängig und Video</source>
        <translation>Scenes, undo and video</translation>
    </message>
    <message>
        <source>Strg+Umschalt+L</source>
        <translation>Ctrl+Shift+L</translation>
    </message>
    <message>
        <source>„Lektion …“: die Szenen der Lektion in ihrer Reihenfolge; im Vollbild gehen Bild↓ und Bild↑ (auch die Tasten einer Präsentationsfernbedienung) zur nächsten und vorigen Szene</source>
        <translation>“Lesson …”: the lesson&apos;s scenes in their order; in full screen Page Down and Page Up (a presenter&apos;s remote&apos;s keys too) go to the next and the previous scene</translation>
    </message>
    <message>
        <source>Esc, Entf (Del)</source>
        <translation>Esc, Del</translation>
    </message>
    <message>
        <source>beim Zeichnen von Kurven: das Zeichnen beenden, die gewählte Kurve löschen</source>
        <translation>while drawing curves: stop drawing, delete the chosen curve</translation>
    </message>
    <message>
        <source>Kurven und Gebiete</source>
        <translation>Curves and regions</translation>
    </message>
    <message>
        <source>&lt;p&gt;„Kurven“ zeichnet in die Kugel oder das rechte Bild: Strecken, Geraden, Kreise (Mittelpunkt und Randpunkt, oder durch drei Punkte), Vielecke (ein Doppelklick oder ein Klick auf die erste Ecke beendet sie), Freihandkurven, Gebiete (Kreisscheibe, Vieleck, Halbebene links der Geraden vom ersten zum zweiten Punkt) und eigene Gitter. Jede Kurve γ₁, γ₂, … ist eine Kurve von z und zeigt sich in jeder Ansicht dort, wohin die Abbildung sie bringt: auf der Kugel und in der Ebene nach der Möbius-Abbildung als M(γ₁), ein Kreis wieder als Kreis. Ist eine Funktion f eingeschaltet, liegt die Kurve auf der Kugel und in der Ebene, ihr Bild f(γ₁) im Originalbild, und neben einer geschlossenen Kurve steht, wie oft f(γ₁) um 0 läuft: die Umlaufzahl, die Nullstellen innerhalb weniger die Pole. Die Punkte einer Kurve lassen sich beim Zeichnen mit der Maus verschieben.&lt;/p&gt;</source>
        <translation>&lt;p&gt;“Curves” draws on the sphere or the right-hand picture: segments, lines, circles (centre and a point of the edge, or through three points), polygons (a double click or a click on the first corner ends them), freehand curves, regions (disc, polygon, the half-plane left of the line from the first point to the second) and grids of one&apos;s own. Each curve γ₁, γ₂, … is a curve of z and shows in every view where the map takes it: on the sphere and in the plane after the Möbius map as M(γ₁), a circle again as a circle. With a function f on, the curve lies on the sphere and in the plane, its image f(γ₁) on the picture, and beside a closed curve stands how often f(γ₁) winds round 0: the winding number, the zeros inside less the poles. While drawing, a curve&apos;s points can be moved with the mouse.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>&lt;p&gt;„Szene“ speichert den ganzen Zustand der Ansicht in einer Datei (.velunor): das Bild, die Bewegung, die Überlagerungen, die Punkte, die Kurven, die Abbildung und die Funktion; „Bild einbetten“ nimmt die Bilddatei mit auf. Eine geöffnete Szene zeigt alles wieder, genau wie gespeichert. Strg+Z macht jede Änderung der Ansicht rückgängig; ein Ziehen oder eine gespielte Bewegung ist ein Schritt. „Animation speichern …“ schreibt die gespielte Bewegung, den Fluss, t oder eine volle Drehung als Video.&lt;/p&gt;</source>
        <translation>&lt;p&gt;“Scene” saves the whole state of the view in a file (.velunor): the picture, the motion, the overlays, the points, the curves, the map and the function; “Embed the picture” puts the picture file in too. A scene opened again shows all of it, exactly as saved. Ctrl+Z undoes every change of the view; a drag or a played motion is one step. “Save animation …” writes the played motion, the flow, t or a whole turn as a video.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>&lt;p&gt;„Möbius-Abbildung …“ nimmt eine Abbildung w = (az + b)/(cz + d) als ihre Koeffizienten, als drei Punkte z₁, z₂, z₃ und ihre Bilder w₁, w₂, w₃ (∞ als „∞“ oder „inf“) oder als Formel in z, jede Zahl exakt, wie man sie schreibt: „2“, „−i“, „0,5 − 2i“, „e^(iπ/3)“, „sqrt(3)/2“. Jede Möbius-Abbildung entsteht durch genau eine Bewegung der Kugel; sie wird in drei Schritten gespielt: Verschiebung, Hebung, Drehung. Unter der Kugel stehen ihr Typ (parabolisch, elliptisch, hyperbolisch, loxodromisch), ihre Fixpunkte und ihr Multiplikator. „Punkte wählen“ nimmt z₁, z₂, z₃ mit Klicks auf die Kugel oder ins Originalbild und dann w₁, w₂, w₃ mit Klicks in die Ebene; die Felder zeigen sie zum Bestätigen oder Verbessern, Esc bricht ab.&lt;/p&gt;</source>
        <translation>&lt;p&gt;“Möbius transformation …” takes a map w = (az + b)/(cz + d) as its coefficients, as three points z₁, z₂, z₃ and their images w₁, w₂, w₃ (∞ as “∞” or “inf”), or as a formula in z, each number exact as one writes it: “2”, “−i”, “0.5 − 2i”, “e^(iπ/3)”, “sqrt(3)/2”. Every Möbius transformation comes from exactly one motion of the sphere; it is played in three steps: slide, lift, turn. Under the sphere stand its type (parabolic, elliptic, hyperbolic, loxodromic), its fixed points and its multiplier. “Choose points” takes z₁, z₂, z₃ by clicks on the sphere or the original picture, then w₁, w₂, w₃ by clicks in the plane; the fields show them to confirm or correct, Esc gives up.&lt;/p&gt;</translation>
    </message>
</context>
<context>
    <name>LessonWindow</name>
    <message>
        <source>Ansicht &amp;hinzufügen</source>
        <translation>&amp;Add the view</translation>
    </message>
    <message>
        <source>Nach &amp;oben</source>
        <translation>Move &amp;up</translation>
    </message>
    <message>
        <source>Nach &amp;unten</source>
        <translation>Move &amp;down</translation>
    </message>
    <message>
        <source>&amp;Löschen</source>
        <translation>D&amp;elete</translation>
    </message>
    <message>
        <source>Lektion</source>
        <translation>Lesson</translation>
    </message>
    <message>
        <source>Szenen der Lektion</source>
        <translation>The lesson&apos;s scenes</translation>
    </message>
    <message>
        <source>Notiz zur Szene</source>
        <translation>Note on the scene</translation>
    </message>
    <message>
        <source>Die Ansicht, wie sie ist, als neue Szene nach der gezeigten aufnehmen</source>
        <translation>Add the view as it is as a new scene after the one shown</translation>
    </message>
    <message>
        <source>&amp;Notiz:</source>
        <translation>&amp;Note:</translation>
    </message>
    <message>
        <source>Szene %1</source>
        <translation>Scene %1</translation>
    </message>
</context>
<context>
    <name>MapLabel</name>
    <message>
        <source>Möbius-Abbildung</source>
        <translation>Möbius map</translation>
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
    <message>
        <source>Drehstreckung um %1° mit Faktor %2</source>
        <translation>spiral similarity: rotation by %1° and dilation by a factor of %2</translation>
    </message>
    <message>
        <source> (Betrag %1)</source>
        <translation> (modulus %1)</translation>
    </message>
    <message>
        <source> (Winkel %1°)</source>
        <translation> (angle %1°)</translation>
    </message>
</context>
<context>
    <name>MobiusDialog</name>
    <message>
        <source>Möbius-Abbildung</source>
        <translation>Möbius map</translation>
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
    <message>
        <source>Eine Möbius-Abbildung w = (az + b)/(cz + d), ad − bc ≠ 0, und die Bewegung der Kugel, die sie bewirkt.
Zahlen wie 2, −i, 0,5 − 2i, e^(iπ/3) oder sqrt(3)/2; ∞ auch als inf.</source>
        <translation>A Möbius transformation w = (az + b)/(cz + d), ad − bc ≠ 0, and the motion of the sphere that induces it.
Numbers such as 2, −i, 0.5 − 2i, e^(iπ/3) or sqrt(3)/2; write ∞ or inf for infinity.</translation>
    </message>
    <message>
        <source>als &amp;Formel in z</source>
        <translation>as a &amp;formula in z</translation>
    </message>
    <message>
        <source>Formel der Abbildung</source>
        <translation>Formula of the map</translation>
    </message>
    <message>
        <source>gelesen als w = %1</source>
        <translation>read as w = %1</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>Punkte wählen</source>
        <translation>Choose points</translation>
    </message>
    <message>
        <source>z₁, z₂, z₃ auf der Kugel oder im Originalbild anklicken, dann w₁, w₂, w₃ in der Ebene</source>
        <translation>Click z₁, z₂, z₃ on the sphere or the original picture, then w₁, w₂, w₃ in the plane</translation>
    </message>
</context>
<context>
    <name>MotionStrip</name>
    <message>
        <source>Möbius-Abbil&amp;dung …</source>
        <translation>Mö&amp;bius transformation …</translation>
    </message>
    <message>
        <source>Eine Möbius-Abbildung eingeben oder durch drei Punkte festlegen, und die Bewegung der Kugel abspielen, die sie bewirkt</source>
        <translation>Enter a Möbius transformation, or fix it by three points and their images, and play the motion of the sphere that induces it</translation>
    </message>
    <message>
        <source>Der Typ der Möbius-Abbildung, ihre Fixpunkte z₁, z₂ und der Multiplikator M′(z₁)</source>
        <translation>The type of the Möbius map, its fixed points z₁, z₂ and the multiplier M′(z₁)</translation>
    </message>
    <message>
        <source>Die Bewegung der Kugel, die die Abbildung bewirkt: Verschiebung, Hebung, Drehung</source>
        <translation>The motion of the sphere that induces the map: translation, lift, rotation</translation>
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
        <source>Fi&amp;xpunkte zeigen</source>
        <translation>Show fi&amp;xed points</translation>
    </message>
    <message>
        <source>Die Fixpunkte der Abbildung in allen drei Bildern markieren</source>
        <translation>Mark the map&apos;s fixed points in all three pictures</translation>
    </message>
    <message>
        <source>&amp;Fluss zeigen</source>
        <translation>Show flo&amp;w</translation>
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
        <translation>Play the next step of the motion: translation, lift, rotation</translation>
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
        <source>Bewegung: %1; %2</source>
        <translation>Motion: %1; %2</translation>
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
    <name>OverlayRow</name>
    <message>
        <source>&amp;Hoher Kontrast</source>
        <translation>&amp;High contrast</translation>
    </message>
    <message>
        <source>Überlagerungen und Markierungen kräftiger zeichnen</source>
        <translation>Draw the overlays and marks in stronger colours</translation>
    </message>
    <message>
        <source>F&amp;unktion f(z) …</source>
        <translation>F&amp;unction f(z) …</translation>
    </message>
    <message>
        <source>Eine Funktion f(z) eingeben: das Bild durch f zurückgeholt, oder ihr Phasenporträt, auf der Kugel und in der Ebene</source>
        <translation>Type a function f(z): the picture pulled back through f, or its phase portrait, on the sphere and in the plane</translation>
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
        <source>Seitenverhältnis beibeh&amp;alten</source>
        <translation>Keep &amp;aspect ratio</translation>
    </message>
    <message>
        <source>Das Bild nicht ins Quadrat strecken, sondern unverzerrt und mittig in die Ebene legen: ein Kreis im Foto bleibt ein Kreis</source>
        <translation>Do not stretch the picture into the square, but lay it undistorted in the middle of the plane: a circle in the photo stays a circle</translation>
    </message>
</context>
<context>
    <name>PaneHelp</name>
    <message>
        <source>Hilfe</source>
        <translation>Help</translation>
    </message>
    <message>
        <source>Was man hier mit Maus und Tasten tun kann</source>
        <translation>What the mouse and the keys do here</translation>
    </message>
</context>
<context>
    <name>PicturePanes</name>
    <message>
        <source>Originalbild</source>
        <translation>Original picture</translation>
    </message>
    <message>
        <source>Projektion auf eine Kugel</source>
        <translation>Projection onto a sphere</translation>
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
    <name>PointChoice</name>
    <message>
        <source>Punkte wählen abgebrochen</source>
        <translation>Choosing points given up</translation>
    </message>
    <message>
        <source>z%1 wählen: auf die Kugel oder ins Originalbild klicken</source>
        <translation>Choose z%1: click on the sphere or the original picture</translation>
    </message>
    <message>
        <source>w%1 wählen: in die Ebene rechts klicken</source>
        <translation>Choose w%1: click in the plane on the right</translation>
    </message>
</context>
<context>
    <name>PresentationView</name>
    <message>
        <source>Velunor – Vollbild</source>
        <translation>Velunor – Full screen</translation>
    </message>
    <message>
        <source>&amp;Weiter</source>
        <translation>&amp;Next</translation>
    </message>
    <message>
        <source>Punkt unter der Maus</source>
        <translation>Point under the mouse</translation>
    </message>
    <message>
        <source>Möbius-Abbildung</source>
        <translation>Möbius map</translation>
    </message>
    <message>
        <source>Typ und Bewegung</source>
        <translation>Type and motion</translation>
    </message>
</context>
<context>
    <name>ProbeReadout</name>
    <message>
        <source>Der Punkt unter der Maus: z im Bild, sein Bild w = M(z), seine Lage auf der Kugel und im Bild; ein Doppelklick hält ihn fest</source>
        <translation>The point under the mouse: z in the picture, its image w = M(z), where it lies on the sphere and in the picture; a double click pins it</translation>
    </message>
    <message>
        <source>Punkt unter der Maus</source>
        <translation>Point under the mouse</translation>
    </message>
    <message>
        <source>Punkte &amp;löschen</source>
        <translation>&amp;Clear points</translation>
    </message>
    <message>
        <source>Die mit einem Doppelklick festgehaltenen Punkte P1, P2, … wieder entfernen</source>
        <translation>Remove the points P1, P2, … pinned with a double click</translation>
    </message>
</context>
<context>
    <name>SampleTitles</name>
    <message>
        <source>Adam-Ries-Museum</source>
        <translation>Adam Ries Museum</translation>
    </message>
    <message>
        <source>Azure-Window</source>
        <translation>Azure Window</translation>
    </message>
    <message>
        <source>Basilius-Kathedrale</source>
        <translation>St Basil&apos;s Cathedral</translation>
    </message>
    <message>
        <source>Burg Kriebstein</source>
        <translation>Kriebstein Castle</translation>
    </message>
    <message>
        <source>Delphi</source>
        <translation>Delphi</translation>
    </message>
    <message>
        <source>Dresden-Zwinger</source>
        <translation>Zwinger, Dresden</translation>
    </message>
    <message>
        <source>Felsendom</source>
        <translation>Dome of the Rock</translation>
    </message>
    <message>
        <source>Foto</source>
        <translation>Photo</translation>
    </message>
    <message>
        <source>Haus des Lehrers</source>
        <translation>House of the Teacher</translation>
    </message>
    <message>
        <source>Hiroshima-Memorial</source>
        <translation>Hiroshima Peace Memorial</translation>
    </message>
    <message>
        <source>Kreidefelsen</source>
        <translation>Chalk Cliffs</translation>
    </message>
    <message>
        <source>Meteora</source>
        <translation>Meteora</translation>
    </message>
    <message>
        <source>Spaghettimonster</source>
        <translation>Spaghetti Monster</translation>
    </message>
    <message>
        <source>Taj Mahal</source>
        <translation>Taj Mahal</translation>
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
        <translation>The size at which the sphere is drawn afresh, for printing</translation>
    </message>
    <message>
        <source>&amp;Inhalt:</source>
        <translation>&amp;Content:</translation>
    </message>
    <message>
        <source>&amp;Größe der Kugel:</source>
        <translation>Si&amp;ze of the sphere:</translation>
    </message>
</context>
<context>
    <name>SceneDialog</name>
    <message>
        <source>Szene speichern</source>
        <translation>Save scene</translation>
    </message>
    <message>
        <source>Szene öffnen</source>
        <translation>Open scene</translation>
    </message>
    <message>
        <source>Velunor-Szene (*.velunor)</source>
        <translation>Velunor scene (*.velunor)</translation>
    </message>
    <message>
        <source>Bild &amp;einbetten</source>
        <translation>&amp;Embed the picture</translation>
    </message>
    <message>
        <source>Die Bilddatei in die Szene aufnehmen, so dass die Szene ohne sie auskommt</source>
        <translation>Put the picture file into the scene, so that the scene needs no other file</translation>
    </message>
</context>
<context>
    <name>Scenes</name>
    <message>
        <source>Szene</source>
        <translation>Scene</translation>
    </message>
    <message>
        <source>Szene &amp;öffnen …</source>
        <translation>&amp;Open scene …</translation>
    </message>
    <message>
        <source>Szene &amp;speichern …</source>
        <translation>&amp;Save scene …</translation>
    </message>
    <message>
        <source>&amp;Zuletzt geöffnet</source>
        <translation>&amp;Recent scenes</translation>
    </message>
    <message>
        <source>(keine)</source>
        <translation>(none)</translation>
    </message>
    <message>
        <source>&amp;Animation speichern …</source>
        <translation>Save &amp;animation …</translation>
    </message>
    <message>
        <source>&amp;Lektion …</source>
        <translation>&amp;Lesson …</translation>
    </message>
    <message>
        <source>Szene %1</source>
        <translation>Scene %1</translation>
    </message>
    <message>
        <source>Den ganzen Zustand der Ansicht als Szene speichern (Strg+Umschalt+S) oder eine Szene öffnen (Strg+O); die Szenen der Lektion (Strg+Umschalt+L); eine Animation als Video speichern (Strg+Umschalt+A)</source>
        <translation>Save the whole state of the view as a scene (Ctrl+Shift+S) or open a scene (Ctrl+O); the lesson&apos;s scenes (Ctrl+Shift+L); save an animation as a video (Ctrl+Shift+A)</translation>
    </message>
</context>
<context>
    <name>Sharing</name>
    <message>
        <source>Ansicht &amp;speichern …</source>
        <translation>&amp;Save view …</translation>
    </message>
    <message>
        <source>Die Kugel, die Ebene oder beide als PNG, JPEG oder BMP speichern (Strg+S)</source>
        <translation>Save the sphere, the plane or both as PNG, JPEG or BMP (Ctrl+S)</translation>
    </message>
</context>
<context>
    <name>SphereMotions</name>
    <message>
        <source>Kugel &amp;zurücksetzen</source>
        <translation>&amp;Reset sphere</translation>
    </message>
    <message>
        <source>Die Kugel ungedreht und ungehoben auf die Ebene zurücksetzen (Taste 0)</source>
        <translation>Return the sphere to rest on the plane, neither rotated nor lifted (key 0)</translation>
    </message>
</context>
<context>
    <name>Tkaform</name>
    <message>
        <source>Projektion auf eine Riemannsche Kugel</source>
        <translation>Projection onto a Riemann sphere</translation>
    </message>
    <message>
        <source>Originalbild</source>
        <translation>Original picture</translation>
    </message>
    <message>
        <source>Bild nach der Möbius-Abbildung</source>
        <translation>Picture after the Möbius map</translation>
    </message>
    <message>
        <source>Die Bilddatei „%1“ der Szene ist nicht mehr so da, wie die Szene sie kannte. Die Szene zeigt stattdessen das Beispielbild „Foto“.</source>
        <translation>The scene’s picture file “%1” is no longer there as the scene knew it. The scene shows the sample “Photo” instead.</translation>
    </message>
    <message>
        <source>Die Szene stammt aus einer neueren Version von Velunor. Was diese Version nicht kennt, zeigt sie nicht; beim Speichern bleibt es erhalten.</source>
        <translation>The scene was written by a newer version of Velunor. What this version does not know it does not show; saving keeps it.</translation>
    </message>
    <message>
        <source>Wo ist das Bild „%1“ der Szene?</source>
        <translation>Where is the scene’s picture “%1”?</translation>
    </message>
    <message>
        <source>Die Animation wird gespeichert …</source>
        <translation>Saving the animation …</translation>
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
