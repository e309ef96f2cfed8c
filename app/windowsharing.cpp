// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's ways of sharing a view: saving it, copying it, dropping a picture on
// the window, and showing the sphere full screen for a class.
#include "app/uvelunor.h"

#include "app/backgroundload.h"
#include "app/mathtext.h"
#include "app/panel.h"
#include "app/presentationview.h"
#include "app/spherepane.h"
#include "app/windowstyle.h"
#include "pictures/atomicwrite.h"
#include "pictures/picturefile.h"
#include "raster/failure.h"
#include "sphere/viewdrawing.h"

#include <QCheckBox>
#include <QClipboard>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMimeData>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>

using namespace WindowStyle;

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

void Tkaform::buildPresentationControls()
{
    // Above the picture, over the overlays' row, in a row that Qt lays out (the workbench puts
    // its function button before "Vollbild").
    auto *row = new QWidget(Panel3);
    row->setGeometry(26, 64, Panel3->width() - 26 - 10, 25);
    auto *rowLayout = new QHBoxLayout(row);
    rowLayout->setContentsMargins(0, 0, 0, 0);
    rowLayout->setSpacing(10);
    highContrastBox = named(new QCheckBox(tr("&Hoher Kontrast"), row), "highContrastBox");
    highContrastBox->setToolTip(tr("Überlagerungen und Markierungen kräftiger zeichnen"));
    connect(highContrastBox, &QCheckBox::toggled, &m_view, &View::setHighContrast);
    presentButton = named(new QPushButton(tr("&Vollbild (F11)"), row), "presentButton");
    presentButton->setMinimumWidth(150);
    rowLayout->addWidget(highContrastBox);
    rowLayout->addStretch();
    rowLayout->addWidget(presentButton);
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
                     [&] { paintSphere(painter, sphere, m_presentation->sphereSize(), m_presentationSphereLayers); });
    });
    m_presentation->side->setOverlay([this](QPainter &painter, const QImage &picture) {
        paintGuarded(painter, picture,
                     [&] { paintPane(painter, picture, m_presentation->sideSize(), m_presentationPaneLayers); });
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
    setUpProjector(m_projector, m_view.state());
    const qreal ratio = m_presentation->devicePixelRatioF();
    // The sphere drawn per pixel at the screen's resolution, moved or not (the exact view at 480
    // pixels cannot be enlarged sharply), or the typed function shown.
    m_presentation->sphere->drawImage(
        placePicture(m_projector, m_view.state(), Place::Sphere, qRound(m_presentation->sphereSize() * ratio), ratio), {0, 0});
    if (!m_presentation->sideSize().isEmpty())
        m_presentation->side->drawImage(rightPaneImage(m_presentation->sideSize(), ratio), {0, 0});
    m_presentation->map->setText(MathText::described(mobiusOf(m_view.state().motion)));
    m_presentation->map->setToolTip(MathText::coefficients(mobiusOf(m_view.state().motion)));
    describePanes();
}
