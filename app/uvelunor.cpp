// SPDX-License-Identifier: GPL-3.0-or-later
// The main window as it was designed: its controls and their layout, the sample list, loading
// a picture, projecting it, and the state of the view that everything else shows. The sphere's
// motions, the overlays and probe, sharing and the words for screen readers are in the files
// named window*.cpp.
#include "app/uvelunor.h"

#include "app/accessibility.h"
#include "app/backgroundload.h"
#include "app/errorbox.h"
#include "app/imageholder.h"
#include "app/numberfield.h"
#include "app/openpicturedialog.h"
#include "app/paintarea.h"
#include "app/panel.h"
#include "app/samplelist.h"
#include "app/spherepane.h"
#include "app/windowstyle.h"
#include "pictures/embeddedpictures.h"
#include "pictures/picturefile.h"
#include "pictures/samplecatalogue.h"
#include "raster/failure.h"
#include "sphere/viewdrawing.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QImageReader>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QRandomGenerator>
#include <QScreen>
#include <QTimer>

#include <chrono>
#include <utility>

using namespace WindowStyle;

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
    buildWorkbenchControls();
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
    setTabOrder(showPlane, functionButton);
    setTabOrder(functionButton, mobiusButton);
    setTabOrder(mobiusButton, fixedPointsBox);
    setTabOrder(fixedPointsBox, flowBox);
    setTabOrder(flowBox, nextStepButton);
    setTabOrder(nextStepButton, stopButton);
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
    showSmallScreenHint();
}

void Tkaform::showSmallScreenHint()
{
    if (const QScreen *screen = this->screen()) {
        const QSize available = screen->availableGeometry().size(), frame = frameGeometry().size();
        smallScreenHint->setVisible(frame.width() > available.width() || frame.height() > available.height());
    }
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
    setUpProjector(m_projector, m_view.state());
    return placePicture(m_projector, m_view.state(), rightPlace(), qRound(size.width() * deviceRatio), deviceRatio);
}

void Tkaform::viewChanged(View::Changes what)
{
    guarded([this, what] {
        if (what & View::Change::Frame)
            PB3Paint();
        if (what & (View::Change::Motion | View::Change::Frame | View::Change::Function)) {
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

void Tkaform::B7Click()
{
    // The sphere image is as large as pb2 (480 x 480) and drawn centred on the sphere pane's
    // stored width and height.
    const QPoint at((pb8->width() - sphereImageSize) / 2, (pb8->height() - sphereImageSize) / 2);
    setUpProjector(m_projector, m_view.state());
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
