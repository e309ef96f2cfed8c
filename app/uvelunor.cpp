// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/uvelunor.h"

#include "app/accessibility.h"
#include "app/backgroundload.h"
#include "app/errorbox.h"
#include "app/numberfield.h"
#include "app/paintarea.h"
#include "app/panel.h"
#include "app/presentationview.h"
#include "app/samplelist.h"
#include "app/saveviewdialog.h"
#include "app/spherepane.h"
#include "sphere/viewmaps.h"
#include "pictures/atomicwrite.h"
#include "pictures/embeddedpictures.h"
#include "raster/failure.h"
#include "app/imageholder.h"
#include "app/mathtext.h"
#include "app/openpicturedialog.h"
#include "pictures/picturefile.h"
#include "pictures/samplecatalogue.h"
#include "raster/stretch.h"
#include "sphere/viewdrawing.h"

#include <QAccessible>
#include <QBuffer>
#include <QCheckBox>
#include <QClipboard>
#include <QCursor>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QEvent>
#include <QGuiApplication>
#include <QImageReader>
#include <QImageWriter>
#include <QThreadPool>
#include <QMimeData>
#include <QPainter>
#include <QLocale>
#include <QShortcut>
#include <QTimer>
#include <QToolButton>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QRandomGenerator>
#include <QScreen>

#include <chrono>
#include <utility>

namespace {

// How far a step of the keyboard's probe goes in the picture's plane.
constexpr double keyboardProbeStep = 0.05;

const QColor white(Qt::white);
const QColor navy(0x00, 0x00, 0x80);
const QColor controlStrip(0xF0, 0xF0, 0xF0);

QFont verdana(int pixelSize, bool bold = false, bool italic = false)
{
    QFont font(QStringLiteral("Verdana"));
    font.setStyleHint(QFont::SansSerif); // where Verdana is missing, the system's sans-serif
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    font.setItalic(italic);
    return font;
}

void setTextColour(QWidget *widget, const QColor &colour)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, colour);
    palette.setColor(QPalette::Text, colour);
    widget->setPalette(palette);
}

QLabel *label(QWidget *parent, const QString &text, QPoint at)
{
    auto *label = new QLabel(text, parent);
    label->move(at);
    label->adjustSize();
    return label;
}

template <typename Control>
Control *named(Control *control, const char *name)
{
    control->setObjectName(QString::fromLatin1(name));
    return control;
}

} // namespace

Tkaform::Tkaform(QWidget *parent)
    : QWidget(parent,
              Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                  | Qt::WindowCloseButtonHint)
{
    installAccessibility();
    setObjectName(QStringLiteral("kaform"));
    setWindowTitle(tr("Projektion auf eine Riemannsche Kugel"));
    setFont(verdana(12));
    setFixedSize(1066, 730);

    Panel6 = named(new Panel(this, Panel::Align::Client, white), "Panel6");
    Panel6->setGeometry(0, 0, 1066, 730);
    kaleido = named(new Panel(Panel6, Panel::Align::Client, white), "kaleido");
    kaleido->setGeometry(0, 0, 1066, 730);
    buildControlStrip();
    buildPanes();
    buildMotionControls();
    buildOverlayControls();
    buildSharingControls();
    buildPresentationControls();
    LadenD = new OpenPictureDialog(this);
    // A cancelled load's thread ends at its decoder's next read; a few threads spare, so that a
    // new load never waits behind one that has not yet noticed.
    m_loaders.setMaxThreadCount(4);
    m_savers.setMaxThreadCount(1);
    describeControls();
    // Qt loads its image plugins the first time anything asks for one, a fifth of a second
    // here: the first progress dialog would freeze the window that long. So they are loaded
    // now, on another thread, while the window comes up.
    QThreadPool::globalInstance()->start([] { QImageReader::supportedImageFormats(); });
    connect(image1, &ImageHolder::pictureChanged, &m_view, &View::setPicture);
    connect(&m_view, &View::changed, this, &Tkaform::viewChanged);

    // Docking the panels runs Panel51Resize, which places the paint areas for good.
    connect(Panel4, &Panel::resized, this, &Tkaform::Panel51Resize);
    Panel6->setBounds(rect());

    connect(Liste, &SampleList::entryChosen, this, [this] { guarded(&Tkaform::ListeClick); });
    connect(Button1, &QPushButton::clicked, this, [this] { guarded(&Tkaform::Button1Click); });
    connect(Button2, &QPushButton::clicked, this, [this] { guarded(&Tkaform::B7Click); });
    // A change of a shift field's text goes into the state, which projects again (B7Click).
    for (NumberField *shift : {spinedit1, spinedit2})
        connect(shift, &QLineEdit::textChanged, this, [this] { m_view.setShift(spinedit1->value(), spinedit2->value()); });

    setTabOrder(Liste, Button1);
    setTabOrder(Button1, Button2);
    setTabOrder(Button2, spinedit1);
    setTabOrder(spinedit1, spinedit2);
    // the new controls after the original ones
    setTabOrder(spinedit2, pb8);
    setTabOrder(pb8, PBrechts);
    setTabOrder(PBrechts, restButton);
    setTabOrder(restButton, clearPinsButton);
    setTabOrder(clearPinsButton, saveButton);
    setTabOrder(saveButton, presentButton);
    setTabOrder(presentButton, keepAspectBox);
    setTabOrder(keepAspectBox, highContrastBox);
    setTabOrder(highContrastBox, gridBox);
    setTabOrder(gridBox, polarBox);
    setTabOrder(polarBox, labelsBox);
    setTabOrder(labelsBox, showPicture);
    setTabOrder(showPicture, showPlane);
    Liste->setFocus();
    placeOnScreen();
}

void Tkaform::buildControlStrip()
{
    Panel1 = named(new Panel(kaleido, Panel::Align::Bottom, controlStrip), "Panel1");
    Panel1->setGeometry(0, 617, 1066, 113);
    Panel1->setRaisedBevel(true);

    image1 = named(new ImageHolder(Panel1), "image1");
    image1->setGeometry(368, -256, 209, 345);

    Label1 = named(label(Panel1, tr("Beispielbilder"), {88, 16}), "Label1");
    Label1->setFont(verdana(12, true));
    setTextColour(Label1, navy);
    Label1->adjustSize();
    Label2 = named(label(Panel1, tr("waagerechte  Verschiebung"), {584, 22}), "Label2");
    Label3 = named(label(Panel1, tr("senkrechte  Verschiebung"), {598, 54}), "Label3");

    Button1 = named(new QPushButton(tr("Abbildung laden"), Panel1), "Button1");
    Button1->setGeometry(24, 40, 154, 25);

    Liste = named(new SampleList(Panel1, sampleCatalogue()), "Liste");
    Liste->setGeometry(192, 16, 201, 74);
    Liste->setFont(verdana(12));
    QPalette listColours = Liste->palette();
    listColours.setColor(QPalette::Base, controlStrip);
    listColours.setColor(QPalette::Text, Qt::black);
    Liste->setPalette(listColours);
    Liste->trimHeight(74);

    Button2 = named(new QPushButton(tr("Bild projizieren"), Panel1), "Button2");
    Button2->setGeometry(416, 16, 145, 25);

    spinedit1 = named(new NumberField(Panel1, -150, 150, 0), "spinedit1");
    spinedit1->setGeometry(776, 16, 75, 23);
    spinedit2 = named(new NumberField(Panel1, -150, 150, 0), "spinedit2");
    spinedit2->setGeometry(776, 48, 75, 23);
}

void Tkaform::buildPanes()
{
    Panel2 = named(new Panel(kaleido, Panel::Align::Client, white), "Panel2");
    Panel2->setGeometry(0, 0, 1066, 617);

    Panel3 = named(new Panel(Panel2, Panel::Align::Right, white), "Panel3");
    Panel3->setGeometry(576, 0, 490, 617);
    Panel7 = named(new Panel(Panel3, Panel::Align::Top, white), "Panel7");
    Panel7->setGeometry(0, 0, 490, 40);
    Panel7->setCaption(tr("Originalbild"));
    PBrechts = named(new PaintArea(Panel3), "PBrechts");
    PBrechts->setGeometry(5, 56, 480, 360);

    Panel4 = named(new Panel(Panel2, Panel::Align::Client, white), "Panel4");
    Panel4->setGeometry(0, 0, 576, 617);
    Panel5 = named(new Panel(Panel4, Panel::Align::Top, white), "Panel5");
    Panel5->setGeometry(0, 0, 576, 40);
    Panel5->setCaption(tr("Projektion auf eine Kugel"));
    pb2 = named(new PaintArea(Panel4), "pb2");
    pb2->setGeometry(8, 32, 320, 320);
    // The sphere pane keeps its stored bounds, reaching beyond the left pane, which clips
    // what is drawn on it; it takes no part in docking.
    pb8 = named(new SpherePane(Panel4), "pb8");
    pb8->setGeometry(0, 40, 576, 577);

    for (Panel *title : {Panel5, Panel7}) {
        title->setFont(verdana(16, true, true));
        setTextColour(title, navy);
    }
}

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
    keepAspectBox->setGeometry(416, 80, 300, 22);
    keepAspectBox->setToolTip(tr("Das Bild nicht ins Quadrat strecken, sondern unverzerrt und mittig "
                                             "in die Ebene legen: ein Kreis im Foto bleibt ein Kreis"));
    connect(keepAspectBox, &QCheckBox::toggled, &m_view, &View::setKeepAspect);

    // In the right pane, under the picture (which ends at 488).
    showPicture = named(new QRadioButton(tr("&Originalbild"), Panel3), "showPicture");
    showPicture->setGeometry(26, 500, 130, 22);
    showPicture->setChecked(true);
    showPicture->setToolTip(tr("Rechts das Bild selbst zeigen"));
    showPlane = named(new QRadioButton(tr("Bild nach der &Möbius-Abbildung"), Panel3), "showPlane");
    showPlane->setGeometry(170, 500, 300, 22);
    showPlane->setToolTip(tr("Rechts die Ebene zeigen, wie sie nach der Bewegung der Kugel aussieht"));
    for (QRadioButton *choice : {showPicture, showPlane})
        choice->setAutoFillBackground(false);
    connect(showPlane, &QRadioButton::toggled, this, [this] {
        Panel7->setCaption(showPlane->isChecked() ? tr("Bild nach der Möbius-Abbildung")
                                                  : tr("Originalbild"));
        guarded(&Tkaform::PB3Paint);
    });

    pb8->setToolTip(tr("Ziehen dreht die Kugel, das Mausrad hebt und senkt sie; ein Doppelklick hält "
                                   "einen Punkt fest; mit dem Fokus hier: Pfeiltasten drehen, + hebt, − senkt, "
                                   "0 setzt zurück"));
    connectSphere(pb8, [] { return double(sphereImageSize); });
}

void Tkaform::buildOverlayControls()
{
    // Above the picture, in the right pane's white between its title and the picture.
    const struct
    {
        QCheckBox *&box;
        const char *name;
        QString text;
        QString tip;
        Overlay overlay;
        int left;
    } boxes[] = {
        {gridBox, "gridBox", tr("&Koordinatengitter"),
         tr("Die Geraden Re z = k/2 und Im z = k/2 zeigen, die Achsen kräftiger"), Overlay::Grid, 26},
        {polarBox, "polarBox", tr("&Polarkoordinaten"),
         tr("Die Kreise |z| = ¼, ½, 1, 2, 4 (der Einheitskreis ist der Äquator) und die Strahlen "
                        "arg z = k·30° zeigen"),
         Overlay::Polar, 190},
        {labelsBox, "labelsBox", tr("&Beschriftung"),
         tr("Die Punkte 0, 1, i, −1, −i und ∞ (den Nordpol) markieren"), Overlay::Labels, 354},
    };
    for (const auto &box : boxes) {
        box.box = named(new QCheckBox(box.text, Panel3), box.name);
        box.box->setGeometry(box.left, 96, 160, 22);
        box.box->setToolTip(box.tip);
        connect(box.box, &QCheckBox::toggled, this, [this, overlay = box.overlay](bool on) {
            m_view.setOverlay(overlay, on);
        });
    }

    // Under the choice of the right pane.
    probeLabel = named(new QLabel(Panel3), "probeLabel");
    probeLabel->setGeometry(26, 528, 480, 84);
    probeLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    probeLabel->setToolTip(tr("Der Punkt unter der Maus: z im Bild, sein Bild w = M(z), "
                                          "seine Lage auf der Kugel und im Bild; ein Doppelklick hält ihn fest"));
    probeLabel->hide();

    clearPinsButton = named(new QPushButton(tr("Punkte &löschen"), Panel1), "clearPinsButton");
    clearPinsButton->setGeometry(872, 48, 170, 25);
    clearPinsButton->setToolTip(tr("Die mit einem Doppelklick festgehaltenen Punkte P1, P2, … wieder entfernen"));
    clearPinsButton->setEnabled(false);
    connect(clearPinsButton, &QPushButton::clicked, this, [this] {
        m_view.clearPins();
    });

    // The overlays and the probe are painted over the panes, never into their pictures.
    pb8->setOverlay([this](QPainter &painter, const QImage &sphere) {
        paintGuarded(painter, sphere, [&] { paintSphere(painter, sphere, sphereImageSize, m_sphereOverlays); });
    });
    PBrechts->setOverlay([this](QPainter &painter, const QImage &picture) {
        paintGuarded(painter, picture, [&] { paintPane(painter, picture, QSizeF(480, 360), m_paneOverlays); });
    });
    PBrechts->setPointing(true);
    PBrechts->setFocusPolicy(Qt::StrongFocus); // (for the keyboard's probe)
    connectPane(PBrechts, [] { return QSizeF(480, 360); });
}

void Tkaform::connectSphere(SpherePane *pane, std::function<double()> size)
{
    connect(pane, &SpherePane::turnAsked, this, [this](const Rotation &turn) { guarded([&] { turnSphere(turn); }); });
    connect(pane, &SpherePane::zoomAsked, this, [this](double factor) { guarded([&] { zoomSphere(factor); }); });
    connect(pane, &SpherePane::restAsked, this, [this] { guarded(&Tkaform::restSphere); });
    connectProbe(pane, [this, size](QPointF at) { return pointOnSphere(at, size()); });
}

void Tkaform::connectPane(PaintArea *pane, std::function<QSizeF()> size)
{
    connectProbe(pane, [this, size](QPointF at) { return pointOnRightPane(at, size()); });
}

void Tkaform::connectProbe(PaintArea *pane, std::function<std::optional<PlanePoint>(QPointF)> pointAt)
{
    connect(pane, &PaintArea::pointedAt, this, [this, pane, pointAt](QPointF at) {
        m_pointer = Pointer {pane, at, pointAt};
        guarded(&Tkaform::refreshOverlays);
    });
    connect(pane, &PaintArea::pinAskedAt, this, [this, pointAt](QPointF at) {
        if (const std::optional<PlanePoint> point = pointAt(at))
            m_view.addPin(*point);
    });
    connect(pane, &PaintArea::pointingLeft, this, [this, pane] {
        if (m_pointer && m_pointer->pane == pane)
            m_pointer.reset();
        guarded(&Tkaform::refreshOverlays);
    });
    // The keyboard's probe starts where the pane's middle is, and steps a twentieth of a unit.
    connect(pane, &PaintArea::keyboardProbeSwitched, this, [this, pane, pointAt](bool on) {
        m_keyboardProbe.reset();
        if (on && !pane->image().isNull())
            if (const std::optional<PlanePoint> middle = pointAt(QRectF(QPointF(0, 0), pane->image().deviceIndependentSize()).center()))
                m_keyboardProbe = KeyboardProbe {pane, *middle};
        guarded([this] {
            refreshOverlays();
            describePanes();
        });
    });
    connect(pane, &PaintArea::keyboardProbeMoved, this, [this, pane](QPoint step) {
        if (!m_keyboardProbe || m_keyboardProbe->pane != pane)
            return;
        m_keyboardProbe->z += keyboardProbeStep * PlanePoint(step.x(), step.y());
        guarded([this] {
            refreshOverlays();
            describePanes();
        });
    });
    connect(pane, &PaintArea::keyboardPinAsked, this, [this, pane] {
        if (m_keyboardProbe && m_keyboardProbe->pane == pane)
            m_view.addPin(m_keyboardProbe->z);
    });
}

void Tkaform::paintSphere(QPainter &painter, const QImage &sphere, double size, OverlayCache &overlays)
{
    // The overlays at the picture's device pixels, the marks over them in logical ones.
    overlays.paint(painter, sphere, m_view.state().overlays, m_view.state().maps(size * sphere.devicePixelRatio()), Place::Sphere,
                   m_view.state().look, m_projector.work());
    const ViewMaps maps = m_view.state().maps(size);
    paintPins(painter, m_view.state().pins, maps, Place::Sphere, m_view.state().look);
    if (m_pointed)
        paintProbe(painter, *m_pointed, maps, Place::Sphere, m_view.state().look);
}

void Tkaform::paintPane(QPainter &painter, const QImage &picture, QSizeF size, OverlayCache &overlays)
{
    overlays.paint(painter, picture, m_view.state().overlays, m_view.state().maps(sphereImageSize, size * picture.devicePixelRatio()),
                   rightPlace(), m_view.state().look, m_projector.work());
    const ViewMaps maps = m_view.state().maps(sphereImageSize, size);
    paintPins(painter, m_view.state().pins, maps, rightPlace(), m_view.state().look);
    if (m_pointed)
        paintProbe(painter, *m_pointed, maps, rightPlace(), m_view.state().look);
}

void Tkaform::buildSharingControls()
{
    saveButton = named(new QPushButton(tr("Ansicht &speichern …"), Panel1), "saveButton");
    saveButton->setGeometry(872, 80, 170, 25);
    saveButton->setToolTip(tr("Die Kugel, die Ebene oder beide als PNG, JPEG oder BMP speichern (Strg+S)"));
    saveDialog = new SaveViewDialog(this);
    connect(saveButton, &QPushButton::clicked, this, [this] { guarded(&Tkaform::saveView); });
    auto *save = new QShortcut(QKeySequence::Save, this);
    connect(save, &QShortcut::activated, this, [this] { guarded(&Tkaform::saveView); });
    auto *copy = new QShortcut(QKeySequence::Copy, this);
    connect(copy, &QShortcut::activated, this, [this] { guarded(&Tkaform::copyView); });
    setAcceptDrops(true);
}

QImage Tkaform::shownSphere(int size)
{
    return viewDrawing(SaveViewDialog::Content::Sphere, size)();
}

std::function<QImage()> Tkaform::viewDrawing(SaveViewDialog::Content content, int size) const
{
    // (at 2048 pixels drawing the sphere takes tens of milliseconds: it is drawn with the saving,
    // by a projector of its own)
    return [view = m_view.state(), set = m_projector.instructionSet(), right = rightPlace(), content, size] {
        SphereProjector projector(set);
        switch (content) {
        case SaveViewDialog::Content::Sphere:
            return drawnView(projector, view, Place::Sphere, size);
        case SaveViewDialog::Content::Plane:
            return drawnView(projector, view, Place::PlaneView, size);
        case SaveViewDialog::Content::BothPanes:
            break;
        }
        return drawnPanes(projector, view, right, size);
    };
}

void Tkaform::saveView()
{
    if (!saveDialog->execute())
        return;
    const QString name = saveDialog->fileName();
    const QString extension = QFileInfo(name).suffix().toLower();
    const QByteArray format = extension == u"jpeg" ? "jpg" : extension.toLatin1();
    if (format != "png" && format != "jpg" && format != "bmp")
        throw Failure(QStringLiteral("Unknown picture file extension (.%1)").arg(QFileInfo(name).suffix()));
    if (!m_pictureFile.isEmpty() && isSameFile(name, m_pictureFile))
        throw Failure(QStringLiteral("Cannot create file %1: it is the open picture").arg(name));
    const std::function<QImage()> view = viewDrawing(saveDialog->content(), saveDialog->sphereSize());
    // Drawn, encoded and written (see atomicwrite.h) on a thread of its own, as a large PNG
    // takes a good part of a second.
    runInBackground(m_savers, [&] { writePictureFile(name, view(), format); });
}

void Tkaform::copyView()
{
    QGuiApplication::clipboard()->setImage(shownSphere(sphereImageSize));
}

void Tkaform::dragEnterEvent(QDragEnterEvent *event)
{
    if (event->mimeData()->hasUrls() && event->mimeData()->urls().constFirst().isLocalFile())
        event->acceptProposedAction();
}

void Tkaform::dropEvent(QDropEvent *event)
{
    const QList<QUrl> urls = event->mimeData()->urls();
    if (urls.isEmpty() || !urls.constFirst().isLocalFile())
        return;
    event->acceptProposedAction();
    const QString fileName = urls.constFirst().toLocalFile();
    guarded([this, fileName] { openDroppedFile(fileName); });
}

void Tkaform::openDroppedFile(const QString &fileName)
{
    loadAndShow([fileName](LoadProgress &progress) { return loadPictureFile(fileName, PictureFilter::AllPictures, &progress); },
                fileName, QFileInfo(fileName).fileName());
}

void Tkaform::loadAndShow(std::function<QImage(LoadProgress &)> load, const QString &fileName, const QString &title)
{
    if (m_loading)
        m_loading->cancel(); // replaced by this one
    const auto progress = std::make_shared<LoadProgress>();
    m_loading = progress;
    const std::optional<QImage> picture = loadInBackground(this, m_loaders, std::move(load), progress);
    if (m_loading == progress)
        m_loading.reset();
    if (!picture)
        return; // cancelled: the current picture stays as it was
    m_pictureFile = fileName;
    m_view.setPictureTitle(title);
    image1->setPicture(*picture); // (which the state takes, and the panes show: see viewChanged)
}

ViewMaps Tkaform::sphereMaps() const
{
    return m_view.state().maps(sphereImageSize);
}

ViewMaps Tkaform::paneMaps() const
{
    return m_view.state().maps(sphereImageSize, QSizeF(480, 360));
}

Place Tkaform::rightPlace() const
{
    return showPlane->isChecked() ? Place::PlaneView : Place::PicturePane;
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

std::optional<PlanePoint> Tkaform::pointOnRightPane(QPointF position, QSizeF size) const
{
    const ViewMaps maps = m_view.state().maps(sphereImageSize, size);
    const PlanePoint z = showPlane->isChecked() ? maps.fromPlaneView(position) : maps.fromPicturePane(position);
    if (isInfinite(z))
        return std::nullopt;
    return z;
}

void Tkaform::refreshOverlays()
{
    if (m_pointer && !m_pointer->pane)
        m_pointer.reset(); // (its pane went: full screen ended)
    if (m_keyboardProbe && !m_keyboardProbe->pane)
        m_keyboardProbe.reset();
    m_pointed = m_keyboardProbe ? std::optional(m_keyboardProbe->z)
        : m_pointer             ? m_pointer->pointAt(m_pointer->position)
                                : std::nullopt;
    const QString readout
        = m_pointed ? MathText::readout(readingOf(*m_pointed, sphereMaps(), m_view.state().picture.size())) : QString();
    probeLabel->setText(readout);
    probeLabel->setVisible(!readout.isEmpty());
    clearPinsButton->setEnabled(!m_view.state().pins.isEmpty());
    pb8->update();
    PBrechts->update();
    if (m_presentation) {
        m_presentation->sphere->update();
        m_presentation->side->update();
        m_presentation->readout->setText(readout);
    }
}

void Tkaform::readPointerAgain()
{
    m_pointer.reset();
    const auto over = [this](PaintArea *pane, std::function<std::optional<PlanePoint>(QPointF)> pointAt) {
        const QPointF at = pane->pictureAt(pane->mapFromGlobal(QCursor::pos()));
        if (pane->isVisible() && !pane->image().isNull() && QRectF(QPointF(0, 0), pane->image().deviceIndependentSize()).contains(at))
            m_pointer = Pointer {pane, at, std::move(pointAt)};
    };
    over(pb8, [this](QPointF at) { return pointOnSphere(at); });
    over(PBrechts, [this](QPointF at) { return pointOnRightPane(at); });
    refreshOverlays();
}

void Tkaform::buildPresentationControls()
{
    // Above the picture, over the overlays' row.
    highContrastBox = named(new QCheckBox(tr("&Hoher Kontrast"), Panel3), "highContrastBox");
    highContrastBox->setGeometry(26, 66, 160, 22);
    highContrastBox->setToolTip(tr("Überlagerungen und Markierungen kräftiger zeichnen"));
    connect(highContrastBox, &QCheckBox::toggled, &m_view, &View::setHighContrast);
    presentButton = named(new QPushButton(tr("&Vollbild (F11)"), Panel3), "presentButton");
    presentButton->setGeometry(354, 64, 152, 25);
    presentButton->setToolTip(tr("Die Kugel bildschirmfüllend zeigen, für die Klasse; Esc oder F11 zurück"));
    connect(presentButton, &QPushButton::clicked, this, [this] { guarded(&Tkaform::togglePresentation); });
    auto *f11 = new QShortcut(QKeySequence(Qt::Key_F11), this);
    connect(f11, &QShortcut::activated, this, [this] { guarded(&Tkaform::togglePresentation); });
    smallScreenHint = named(new QLabel(tr("Der Bildschirm ist kleiner als das Fenster: "
                                                      "F11 zeigt die Kugel im Vollbild."),
                                       Panel3),
                            "smallScreenHint");
    smallScreenHint->setGeometry(26, 44, 480, 18);
    setTextColour(smallScreenHint, navy);
    smallScreenHint->hide();
}

void Tkaform::describeControls()
{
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
    Label2->setBuddy(spinedit1);
    Label3->setBuddy(spinedit2);
    for (NumberField *field : {spinedit1, spinedit2}) {
        const QList<QToolButton *> arrows = field->findChildren<QToolButton *>();
        for (QToolButton *arrow : arrows) {
            const bool up = arrow->arrowType() == Qt::UpArrow;
            describe(arrow, up ? tr("Erhöhen") : tr("Verringern"),
                     up ? tr("Erhöht die Verschiebung um 1") : tr("Verringert die Verschiebung um 1"),
                     up ? tr("Um 1 erhöhen") : tr("Um 1 verringern"));
        }
    }
    PBrechts->setToolTip(tr("Das Bild; die Maus zeigt den Punkt auch auf der Kugel, ein Doppelklick hält ihn "
                                        "fest; mit dem Fokus hier: P für die Sonde, Umschalt und Pfeiltasten bewegen sie, "
                                        "Eingabe hält den Punkt fest"));
    // (the panels are headings by their captions, or containers without a name; pb2 and image1
    // show nothing: see accessibility.h)
    mapLabel->setAccessibleName(tr("Möbius-Abbildung"));
    probeLabel->setAccessibleName(tr("Punkt unter der Maus"));
    smallScreenHint->setAccessibleName(tr("Hinweis zum Vollbild"));
    for (QWidget *control : std::initializer_list<QWidget *> {restButton, clearPinsButton, saveButton, presentButton,
                                                              keepAspectBox, highContrastBox, gridBox, polarBox, labelsBox, showPicture,
                                                              showPlane, mapLabel, probeLabel, smallScreenHint})
        control->setAccessibleDescription(control->toolTip());
    describePanes();
}

QString Tkaform::sphereDescription() const
{
    if (!m_sphereShows.projected)
        return tr("leer");
    QString shows = tr("%1 auf der Kugel").arg(m_sphereShows.title);
    if (m_sphereShows.picture != m_view.state().picture.cacheKey())
        shows += tr(" (zeigt noch das vorige Bild)");
    const SphereMotion &moved = m_view.state().motion;
    QString motion = moved.rotation.isIdentity() ? tr("ungedreht")
                                                 : tr("um %1° gedreht").arg(qRound(moved.rotation.angle()));
    if (moved.zoom != 1)
        motion += tr(", gehoben mit Faktor %1").arg(MathText::number(moved.zoom));
    return tr("%1, von unten gesehen, %2; Möbius-Abbildung: %3")
        .arg(shows, motion, MathText::described(mobiusOf(moved)));
}

QString Tkaform::rightPaneName() const
{
    return showPlane->isChecked() ? tr("Bild nach der Möbius-Abbildung") : tr("Originalbild");
}

QString Tkaform::rightPaneDescription() const
{
    if (m_view.state().picture.isNull())
        return tr("leer");
    if (showPlane->isChecked())
        return tr("%1 nach der Möbius-Abbildung %2")
            .arg(m_view.state().pictureTitle, MathText::described(mobiusOf(m_view.state().motion)));
    return m_view.state().keepAspect ? tr("%1, unverzerrt").arg(m_view.state().pictureTitle)
                             : tr("%1, auf 480 × 360 Pixel gestreckt").arg(m_view.state().pictureTitle);
}

void Tkaform::describePanes()
{
    const auto describe = [this](QWidget *pane, const QString &name, QString description) {
        if (!pane)
            return;
        if (m_keyboardProbe && m_keyboardProbe->pane == pane) // the keyboard's probe: its readout
            description = MathText::readout(readingOf(m_keyboardProbe->z, sphereMaps(), m_view.state().picture.size()));
        const bool changed = pane->accessibleName() != name || pane->accessibleDescription() != description;
        pane->setAccessibleName(name);
        pane->setAccessibleDescription(description);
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
        describe(m_presentation->side, rightPaneName(), rightPaneDescription());
    }
}

void Tkaform::togglePresentation()
{
    if (m_presentation) {
        // (it deletes itself once the events are through: a quick second F11 finds none)
        std::exchange(m_presentation, nullptr)->close();
        activateWindow();
        return;
    }
    // Started for a class (--present) where no window manager ever activates the window, the
    // start-up sample is chosen here.
    if (!m_activated) {
        m_activated = true;
        FormActivate();
    }
    m_presentation = new PresentationView();
    connectSphere(m_presentation->sphere, [this] { return double(m_presentation->sphereSize()); });
    connectPane(m_presentation->side, [this] { return QSizeF(m_presentation->sideSize()); });
    m_presentation->sphere->setOverlay([this](QPainter &painter, const QImage &sphere) {
        paintGuarded(painter, sphere,
                     [&] { paintSphere(painter, sphere, m_presentation->sphereSize(), m_presentationSphereOverlays); });
    });
    m_presentation->side->setOverlay([this](QPainter &painter, const QImage &picture) {
        paintGuarded(painter, picture,
                     [&] { paintPane(painter, picture, m_presentation->sideSize(), m_presentationPaneOverlays); });
    });
    connect(m_presentation, &PresentationView::leaveAsked, this, [this] { guarded(&Tkaform::togglePresentation); });
    // (queued: while the view is destroyed, it is no view any more)
    connect(m_presentation, &QObject::destroyed, this, [this] { readPointerAgain(); }, Qt::QueuedConnection);
    connect(m_presentation, &PresentationView::laidOut, this, [this] { guarded(&Tkaform::drawPresentation); });
    m_presentation->setGeometry(screen()->geometry());
    m_presentation->showFullScreen();
    m_presentation->sphere->setFocus();
    drawPresentation();
}

void Tkaform::drawPresentation()
{
    if (!m_presentation)
        return;
    setUpProjector();
    const qreal ratio = m_presentation->devicePixelRatioF();
    // The sphere drawn per pixel at the screen's resolution, moved or not: the exact view at
    // 480 pixels cannot be enlarged sharply.
    m_presentation->sphere->drawImage(m_projector.sphereViewAt(qRound(m_presentation->sphereSize() * ratio), ratio), {0, 0});
    if (!m_presentation->sideSize().isEmpty())
        m_presentation->side->drawImage(rightPaneImage(m_presentation->sideSize(), ratio), {0, 0});
    m_presentation->map->setText(MathText::described(mobiusOf(m_view.state().motion)));
    m_presentation->map->setToolTip(MathText::coefficients(mobiusOf(m_view.state().motion)));
    describePanes();
}

void Tkaform::placeOnScreen()
{
    const QScreen *screen = this->screen();
    if (!screen)
        return;
    const QRect available = screen->availableGeometry();
    const QSize frame = frameGeometry().size();
    // Centred, never with its left or top edge off the screen; but on a screen narrower than
    // the window (a projector at 1024 x 768), its right edge goes to the screen's, so that the
    // title bar's close button stays on the screen, and the full screen view is offered.
    const int left = frame.width() > available.width() ? available.right() + 1 - frame.width()
                                                       : available.left() + (available.width() - frame.width()) / 2;
    move(left, std::max(available.top(), available.top() + (available.height() - frame.height()) / 2));
    smallScreenHint->setVisible(frame.width() > available.width() || frame.height() > available.height());
}

void Tkaform::paintGuarded(QPainter &painter, const QImage &picture, const std::function<void()> &paint)
{
    try {
        paint();
    } catch (...) {
        // The picture alone, and the failure told once the paint is over (a box cannot open
        // inside a paint event).
        painter.drawImage(0, 0, picture);
        QTimer::singleShot(0, this, [this, message = messageOfCurrentException()] { ErrorBox::show(this, message); });
    }
}

void Tkaform::guarded(void (Tkaform::*handler)())
{
    guarded([this, handler] { (this->*handler)(); });
}

void Tkaform::guarded(const std::function<void()> &action)
{
    try {
        action();
    } catch (...) {
        ErrorBox::show(this, messageOfCurrentException());
    }
}

void Tkaform::closeEvent(QCloseEvent *event)
{
    if (m_loading)
        m_loading->cancel(); // (the wait for it returns at once, and the window closes)
    if (m_presentation)
        m_presentation->close();
    QWidget::closeEvent(event);
}

bool Tkaform::stopLoads(int milliseconds)
{
    if (m_loading)
        m_loading->cancel();
    return m_loaders.waitForDone(milliseconds);
}

void Tkaform::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && !m_activated) {
        m_activated = true;
        guarded(&Tkaform::FormActivate);
    }
}

void Tkaform::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Placed again once shown, when the frame the window system gives it is known.
    if (!m_placed) {
        m_placed = true;
        placeOnScreen();
    }
}

void Tkaform::resizeEvent(QResizeEvent *)
{
    Panel6->setBounds(rect());
}

void Tkaform::FormActivate()
{
    if (!m_startFile.isEmpty()) {
        const QString file = std::exchange(m_startFile, QString());
        try {
            openDroppedFile(file); // as "Abbildung laden" under "Alle Bilder"
            if (!m_view.state().picture.isNull())
                return;
        } catch (const Failure &failure) {
            ErrorBox::show(this, failure.message());
        }
    }
    QRandomGenerator random(quint64(std::chrono::steady_clock::now().time_since_epoch().count()));
    Liste->selectRow(int(random.bounded(quint32(Liste->count()))));
    ListeClick();
}

void Tkaform::ListeClick()
{
    const QString name = sampleResourceName(Liste->currentItem()->text());
    loadAndShow([name](LoadProgress &) { return LoadJpegResource(name); }, {},
                Liste->currentItem()->text().section(QLatin1Char('\t'), 0, 0));
}

void Tkaform::Button1Click()
{
    if (!LadenD->execute())
        return;
    // The picture pane shows the new picture at once, as it shows a sample; the sphere shows it
    // at the next projection.
    const int filter = LadenD->filterIndex();
    if (filter < int(PictureFilter::Jpeg) || filter > int(PictureFilter::AllPictures))
        return;
    const QString fileName = LadenD->fileName();
    loadAndShow([fileName, filter](LoadProgress &progress) {
        return loadPictureFile(fileName, PictureFilter(filter), &progress);
    }, fileName, QFileInfo(fileName).fileName());
}

void Tkaform::PB3Paint()
{
    PBrechts->drawImage(rightPaneImage(QSize(480, 360), PBrechts->devicePixelRatioF()), {0, 0});
    drawPresentation();
    describePanes();
}

QImage Tkaform::rightPaneImage(QSize size, qreal deviceRatio)
{
    // At device pixels, so that a screen of more of them than logical ones shows it sharp; at
    // one to one, the picture pane is the picture stretched to 480 x 360 as ever.
    setUpProjector();
    return placePicture(m_projector, m_view.state(), rightPlace(), qRound(size.width() * deviceRatio), deviceRatio);
}

void Tkaform::setUpProjector()
{
    const ViewState &state = m_view.state();
    if (m_projector.picture().cacheKey() != state.picture.cacheKey())
        m_projector.setPicture(state.picture);
    m_projector.setKeepAspect(state.keepAspect);
    m_projector.setShift(state.motion.h, state.motion.v);
    m_projector.setRotation(state.motion.rotation);
    m_projector.setZoom(state.motion.zoom);
}

void Tkaform::viewChanged(View::Changes what)
{
    guarded([this, what] {
        if (what & View::Change::Frame)
            PB3Paint();
        if (what & (View::Change::Motion | View::Change::Frame)) {
            B7Click();
        } else if (what & View::Change::Picture) {
            // The picture pane shows a new picture at once, and so does a moved sphere; at rest
            // the sphere shows it at the next projection, as it always has.
            PB3Paint();
            if (!m_view.state().motion.isUnmoved())
                B7Click();
        } else {
            refreshOverlays();
        }
    });
}

void Tkaform::turnSphere(const Rotation &turn)
{
    m_sphereMoved = true;
    m_view.setTurn(turn.after(m_view.state().motion.rotation));
}

void Tkaform::zoomSphere(double factor)
{
    // Raised no higher than sixteen times, lowered no further than a sixteenth.
    m_sphereMoved = true;
    m_view.setLift(std::clamp(m_view.state().motion.zoom * factor, 1.0 / 16, 16.0));
}

void Tkaform::restSphere()
{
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
}

void Tkaform::B7Click()
{
    // The sphere image is as large as pb2 (480 x 480) and drawn centred on the sphere pane's
    // stored width and height.
    const QPoint at((pb8->width() - sphereImageSize) / 2, (pb8->height() - sphereImageSize) / 2);
    setUpProjector();
    // At one device pixel to a logical one, the exact projection while the sphere rests; on a
    // screen of more, the sphere drawn per pixel at its device pixels, sharp.
    const qreal ratio = pb8->devicePixelRatioF();
    pb8->drawImage(placePicture(m_projector, m_view.state(), Place::Sphere, qRound(sphereImageSize * ratio), ratio), at);
    m_sphereShows = {true, m_view.state().picture.cacheKey(), m_view.state().pictureTitle};
    showMap();
    if (showPlane->isChecked())
        PB3Paint();
    else
        drawPresentation();
    refreshOverlays();
}

void Tkaform::Panel51Resize()
{
    Panel3->setWidth(Panel1->width() < 1040 ? 520 : Panel1->width() / 2);
    PBrechts->move(PBrechts->x(), (Panel2->height() - 360) / 2);
    PBrechts->move((Panel3->width() - 480) / 2, PBrechts->y());
    pb2->move((Panel4->width() - 480) / 2, pb2->y());
    pb2->move(pb2->x(), (Panel4->height() - 480) / 2);
    pb2->resize(480, 480);
}
