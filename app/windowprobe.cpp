// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's overlays and probe: the overlay boxes above the picture, the point
// under the mouse or the keyboard's probe read out under the right pane, and the pinned points.
#include "app/uvelunor.h"

#include "app/mathtext.h"
#include "app/shownnumbers.h"
#include "app/paintarea.h"
#include "app/panel.h"
#include "app/presentationview.h"
#include "app/spherepane.h"
#include "app/windowstyle.h"
#include "sphere/viewdrawing.h"

#include <QCheckBox>
#include <QCursor>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>

using namespace WindowStyle;

namespace {

// How far a step of the keyboard's probe goes in the picture's plane.
constexpr double keyboardProbeStep = 0.05;

} // namespace

void Tkaform::buildOverlayControls()
{
    // Above the picture, in the right pane's white between its title and the picture: a row
    // that Qt lays out, so that each box takes what its text needs in either language.
    auto *row = new QWidget(Panel3);
    row->setGeometry(26, 96, Panel3->width() - 26, 22);
    auto *rowLayout = new QHBoxLayout(row);
    rowLayout->setContentsMargins(0, 0, 0, 0);
    rowLayout->setSpacing(24);
    const struct
    {
        QCheckBox *&box;
        const char *name;
        QString text;
        QString tip;
        Overlay overlay;
    } boxes[] = {
        {gridBox, "gridBox", tr("&Koordinatengitter"),
         tr("Die Geraden Re z = k/2 und Im z = k/2 zeigen, die Achsen kräftiger"), Overlay::Grid},
        {polarBox, "polarBox", tr("&Polarkoordinaten"),
         tr("Die Kreise |z| = ¼, ½, 1, 2, 4 (der Einheitskreis ist der Äquator) und die Strahlen "
                        "arg z = k·30° zeigen"),
         Overlay::Polar},
        {labelsBox, "labelsBox", tr("&Beschriftung"),
         tr("Die Punkte 0, 1, i, −1, −i und ∞ (den Nordpol) markieren"), Overlay::Labels},
    };
    for (const auto &box : boxes) {
        box.box = named(new QCheckBox(box.text, row), box.name);
        rowLayout->addWidget(box.box);
        box.box->setToolTip(box.tip);
        connect(box.box, &QCheckBox::toggled, this, [this, overlay = box.overlay](bool on) {
            m_view.setOverlay(overlay, on);
        });
    }
    rowLayout->addStretch();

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
        paintGuarded(painter, sphere, [&] { paintSphere(painter, sphere, sphereImageSize, m_sphereLayers); });
    });
    PBrechts->setOverlay([this](QPainter &painter, const QImage &picture) {
        paintGuarded(painter, picture, [&] { paintPane(painter, picture, QSizeF(480, 360), m_paneLayers); });
    });
    PBrechts->setPointing(true);
    PBrechts->setFocusPolicy(Qt::StrongFocus); // (for the keyboard's probe)
    connectPane(PBrechts, [] { return QSizeF(480, 360); });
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

void Tkaform::paintSphere(QPainter &painter, const QImage &sphere, double size, LayeredPicture &layers)
{
    // The layers at the picture's device pixels, the probe over them in logical ones.
    const ViewState &state = m_view.state();
    painter.drawImage(0, 0, layers.of(sphere, state, state.maps(size * sphere.devicePixelRatio()), Place::Sphere,
                                      m_projector.workFor(sphere.size())));
    if (m_pointed)
        paintProbe(painter, *m_pointed, state.maps(size), Place::Sphere, state.look);
}

void Tkaform::paintPane(QPainter &painter, const QImage &picture, QSizeF size, LayeredPicture &layers)
{
    const ViewState &state = m_view.state();
    painter.drawImage(0, 0, layers.of(picture, state, state.maps(sphereImageSize, size * picture.devicePixelRatio()),
                                      rightPlace(), m_projector.workFor(picture.size())));
    if (m_pointed)
        paintProbe(painter, *m_pointed, state.maps(sphereImageSize, size), rightPlace(), state.look);
}

ViewMaps Tkaform::paneMaps() const
{
    return m_view.state().maps(sphereImageSize, QSizeF(480, 360));
}

Place Tkaform::rightPlace() const
{
    return showPlane->isChecked() ? Place::PlaneView : Place::PicturePane;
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
    const QString readout = m_pointed ? probeReadout(*m_pointed) : QString();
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

QString Tkaform::probeReadout(PlanePoint z) const
{
    // Read at z as it is shown, so that the shown z, put into the shown formula, gives the shown
    // w; where a typed function is shown, its value there too.
    const PlanePoint shown = ShownNumbers::asShown(z);
    const ViewState &state = m_view.state();
    std::optional<PlanePoint> functionValue;
    if (state.showsFunction())
        functionValue = state.function->formula(shown, state.function->t);
    ProbeReading reading = readingOf(shown, sphereMaps(), state.picture.size());
    reading.pixel = picturePixelOf(z, state.picture.size(), sphereMaps().frame()); // (the pixel under it, as it is)
    return MathText::readout(reading, functionValue);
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
