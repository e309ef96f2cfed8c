// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/mainwindow.h"

#include "app/accessibility.h"
#include "app/animationdialog.h"
#include "app/announcer.h"
#include "app/backgrounddrawing.h"
#include "app/backgroundload.h"
#include "app/controlstrip.h"
#include "app/curvedrawing.h"
#include "app/pointchoice.h"
#include "app/errorbox.h"
#include "app/fullscreen.h"
#include "app/functioncaption.h"
#include "app/functiondialog.h"
#include "app/guard.h"
#include "app/helpwindow.h"
#include "app/imageholder.h"
#include "app/lessonwindow.h"
#include "app/maplabel.h"
#include "app/mobiusdialog.h"
#include "app/motionstrip.h"
#include "app/numberfield.h"
#include "app/openpicturedialog.h"
#include "app/overlayrow.h"
#include "app/picturepanes.h"
#include "app/presentationview.h"
#include "app/probereadout.h"
#include "app/samplelist.h"
#include "app/scenes.h"
#include "app/sharing.h"
#include "app/spherepane.h"
#include "app/viewhistory.h"
#include "app/windowstyle.h"
#include "pictures/embeddedpictures.h"
#include "pictures/picturefile.h"
#include "pictures/samplecatalogue.h"
#include "pictures/scenepictures.h"
#include "pictures/videofile.h"
#include "raster/failure.h"
#include "sphere/viewdrawing.h"

#include <QCheckBox>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QImageReader>
#include <QLabel>
#include <QMimeData>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QRandomGenerator>
#include <QScreen>
#include <QShortcut>
#include <QToolButton>
#include <QTimer>

#include <chrono>
#include <utility>

using namespace WindowStyle;

Tkaform::Tkaform(QWidget *parent)
    : QWidget(parent,
              Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                  | Qt::WindowCloseButtonHint)
    , m_background(new BackgroundDrawing(m_projector.instructionSet(), this))
{
    installAccessibility();
    setObjectName(QStringLiteral("kaform"));
    setWindowTitle(tr("Projektion auf eine Riemannsche Kugel"));
    setFont(verdana(12));
    setFixedSize(1066, 730);
    const Guard &guarded = m_guarded;
    connect(m_background, &BackgroundDrawing::failed, &m_guarded, &Guard::later);

    // The window as it was designed.
    Panel6 = named(new Panel(this, Panel::Align::Client, white), "Panel6");
    Panel6->setGeometry(0, 0, 1066, 730);
    kaleido = named(new Panel(Panel6, Panel::Align::Client, white), "kaleido");
    kaleido->setGeometry(0, 0, 1066, 730);
    Panel1 = new ControlStrip(m_view, kaleido);
    Panel2 = new PicturePanes(kaleido);
    LadenD = new OpenPictureDialog(this);

    // What it has beyond that, each where nothing was.
    m_mapLabel = new MapLabel(m_view, Panel2->Panel4);
    m_functionCaption = new FunctionCaption(m_view, Panel2->Panel4);
    QPushButton *restButton = m_motions.addRestButton(Panel1, guarded);
    m_motions.follow(Panel2->pb8, [] { return double(sphereImageSize); }, guarded);
    m_overlays = new OverlayRow(m_view, Panel2->Panel3, Panel1);
    m_readout = new ProbeReadout(m_view, m_probe, Panel2->Panel3, Panel1);
    m_sharing = new Sharing(m_view, m_projector.instructionSet(), guarded, Panel1, this);
    m_scenes = new Scenes(m_view, guarded, Panel1, this,
                          {[this](const QString &fileName) { openScene(fileName); },
                           [this](const Scene &scene, const QString &folder, bool play) { showScene(scene, folder, play); },
                           [this] { showWindow(m_lessonWindow); },
                           [this] { saveAnimation(); }});
    m_lessonWindow = new LessonWindow(*m_scenes, guarded, this);
    m_animationDialog = new AnimationDialog(this);
    m_history = new ViewHistory(m_view, m_player, this, [this] { showDialogsOfTheView(); });
    m_workbench = new MotionStrip(m_view, m_player, guarded, kaleido, Panel1);
    m_fullScreen = new FullScreen(m_view, m_projector, *m_background, m_player, m_motions, m_probe, guarded, Panel2->Panel3);
    m_fullScreen->setSceneStep([this](int step) { return m_scenes->step(step); });
    m_functionDialog = new FunctionDialog(m_view, m_guarded, this);
    m_announcer = new Announcer(this);
    m_curveDrawing = new CurveDrawing(
        m_view, Panel2->Panel3, [this](const QString &message) { ErrorBox::show(this, message); },
        [this](const QString &text) { m_announcer->announce(text, QStringLiteral("curves")); });
    m_curveDrawing->curvesButton->setGeometry(364, 498, 120, 25); // (right of the pane's choice)
    m_pointChoice = new PointChoice(
        m_view, this, [this](const QString &text) { m_announcer->announce(text, QStringLiteral("points")); },
        [this](const std::array<PlanePoint, 3> &z, const std::array<PlanePoint, 3> &w) {
            m_workbench->mobiusDialog->showChosenPoints(z, w);
            // (after the click that took the last point is over)
            QTimer::singleShot(0, this, [this] { m_guarded([this] { m_workbench->openMobiusDialog(); }); });
        });
    connect(m_workbench, &MotionStrip::pointsChoiceAsked, this, [this] {
        m_curveDrawing->choose(std::nullopt);
        m_pointChoice->start();
    });

    // The panes: the sphere's hand and the probe, their layers and the probe's mark painted
    // over their pictures.
    m_probe.follow(Panel2->pb8, [this](QPointF at) -> std::optional<PlanePoint> {
        const ViewMaps maps = m_view.state().maps();
        if (QLineF(at, QPointF(sphereImageSize, sphereImageSize) / 2).length() > sphereImageSize / 2.0)
            return std::nullopt; // beyond the sphere
        const PlanePoint z = maps.fromSphere(at);
        return isInfinite(z) ? std::nullopt : std::optional(z); // (the north pole)
    });
    m_probe.follow(Panel2->PBrechts, [this](QPointF at) -> std::optional<PlanePoint> {
        const ViewMaps maps = PaneDrawing::mapsOf(m_view.state(), Place::PicturePane, QSizeF(480, 360));
        const PlanePoint z = m_view.state().rightPane == Place::PlaneView ? maps.fromPlaneView(at) : maps.fromPicturePane(at);
        return isInfinite(z) ? std::nullopt : std::optional(z);
    });
    // Curves are drawn on the sphere, and on the right pane where it shows points of z: the
    // picture, or the plane; not the picture under a function, whose points are its values.
    const auto rightPaneMaps = [this] { return PaneDrawing::mapsOf(m_view.state(), Place::PicturePane, QSizeF(480, 360)); };
    const auto drawsOnTheRight = [this] {
        return m_view.state().rightPane == Place::PlaneView || !m_view.state().showsFunction();
    };
    m_curveDrawing->follow(
        Panel2->pb8,
        [this](QPointF at) -> std::optional<PlanePoint> {
            if (QLineF(at, QPointF(sphereImageSize, sphereImageSize) / 2).length() > sphereImageSize / 2.0)
                return std::nullopt;
            const PlanePoint z = m_view.state().maps().fromSphere(at);
            return isInfinite(z) ? std::nullopt : std::optional(z);
        },
        [this](PlanePoint z) { return shownPosition(m_view.state().maps(), Place::Sphere, z); });
    m_curveDrawing->follow(
        Panel2->PBrechts,
        [this, rightPaneMaps, drawsOnTheRight](QPointF at) -> std::optional<PlanePoint> {
            if (!drawsOnTheRight())
                return std::nullopt;
            const ViewMaps maps = rightPaneMaps();
            const PlanePoint z = m_view.state().rightPane == Place::PlaneView ? maps.fromPlaneView(at) : maps.fromPicturePane(at);
            return isInfinite(z) ? std::nullopt : std::optional(z);
        },
        [this, rightPaneMaps, drawsOnTheRight](PlanePoint z) -> std::optional<QPointF> {
            if (!drawsOnTheRight())
                return std::nullopt;
            return shownPosition(rightPaneMaps(), m_view.state().rightPane, z);
        });
    const auto sphereAt = [this](QPointF at) -> std::optional<PlanePoint> {
        if (QLineF(at, QPointF(sphereImageSize, sphereImageSize) / 2).length() > sphereImageSize / 2.0)
            return std::nullopt;
        const PlanePoint z = m_view.state().maps().fromSphere(at);
        return isInfinite(z) ? std::nullopt : std::optional(z);
    };
    m_pointChoice->follow(Panel2->pb8, sphereAt, [](QPointF) { return std::nullopt; });
    m_pointChoice->follow(
        Panel2->PBrechts,
        [this, rightPaneMaps](QPointF at) -> std::optional<PlanePoint> {
            if (m_view.state().rightPane != Place::PicturePane || m_view.state().showsFunction())
                return std::nullopt;
            return rightPaneMaps().fromPicturePane(at);
        },
        [this, rightPaneMaps](QPointF at) -> std::optional<PlanePoint> {
            if (m_view.state().rightPane != Place::PlaneView)
                return std::nullopt;
            return rightPaneMaps().imageAtPlaneView(at);
        });
    Panel2->PBrechts->setPointing(true);
    Panel2->PBrechts->setFocusPolicy(Qt::StrongFocus); // (for the keyboard's probe)
    Panel2->pb8->setOverlay([this](QPainter &painter, const QImage &sphere) {
        try {
            m_sphereDrawing.paint(painter, sphere, m_view.state(), Place::Sphere, QSizeF(sphereImageSize, sphereImageSize),
                                  m_probe.pointed(), m_projector.workFor(sphere.size()));
            m_curveDrawing->paintPending(painter, [this](PlanePoint z) {
                return shownPosition(m_view.state().maps(), Place::Sphere, z);
            });
        } catch (...) {
            painter.drawImage(0, 0, sphere); // the picture alone, and the failure told afterwards
            m_guarded.later(messageOfCurrentException());
        }
    });
    Panel2->PBrechts->setOverlay([this](QPainter &painter, const QImage &picture) {
        try {
            m_paneDrawing.paint(painter, picture, m_view.state(), m_view.state().rightPane, QSizeF(480, 360),
                                m_probe.pointed(), m_projector.workFor(picture.size()));
            const ViewState &state = m_view.state();
            if (state.rightPane == Place::PlaneView || !state.showsFunction())
                m_curveDrawing->paintPending(painter, [&](PlanePoint z) {
                    return shownPosition(PaneDrawing::mapsOf(state, Place::PicturePane, QSizeF(480, 360)), state.rightPane, z);
                });
        } catch (...) {
            painter.drawImage(0, 0, picture);
            m_guarded.later(messageOfCurrentException());
        }
    });
    connect(&m_probe, &PaneProbe::moved, this, [this] { m_guarded([this] { refresh(); }); });
    connect(&m_probe, &PaneProbe::keyboardProbeMoved, this, [this] { m_guarded([this] { describePanes(); }); });

    connect(m_overlays, &OverlayRow::functionAsked, this, [this] {
        m_functionDialog->show();
        m_functionDialog->raise();
    });
    connect(m_overlays, &OverlayRow::fullScreenAsked, this, [this] { m_guarded([this] { togglePresentation(); }); });
    m_helpWindow = new HelpWindow(this, m_projector.instructionSet());
    auto *f1 = new QShortcut(QKeySequence(Qt::Key_F1), this);
    connect(f1, &QShortcut::activated, this, [this] { showWindow(m_helpWindow); });
    auto *f11 = new QShortcut(QKeySequence(Qt::Key_F11), this);
    connect(f11, &QShortcut::activated, this, [this] { m_guarded([this] { togglePresentation(); }); });
    connect(m_fullScreen, &FullScreen::ended, this, [this] {
        activateWindow();
        // (queued: while the view is destroyed, it is no view any more)
        QTimer::singleShot(0, &m_probe, &PaneProbe::readPointerAgain);
    });
    connect(m_fullScreen, &FullScreen::started, this, &Tkaform::describePanes);
    connect(m_workbench, &MotionStrip::opened, this, &Tkaform::growByStrip);
    setAcceptDrops(true); // (a picture dropped on the window opens)

    // A cancelled load's thread ends at its decoder's next read or row; a few threads spare, so
    // that a new load never waits behind one that has not yet noticed.
    m_loaders.setMaxThreadCount(4);
    Descriptions::describeOriginalControls(*Panel1, *Panel2);
    // Qt loads its image plugins the first time anything asks for one, a fifth of a second
    // here: the first progress dialog would freeze the window that long. So they are loaded
    // now, on another thread, while the window comes up.
    QThreadPool::globalInstance()->start([] { QImageReader::supportedImageFormats(); });
    connect(&m_view, &View::changed, this, &Tkaform::viewChanged);

    // Docking the panels runs Panel51Resize, which places the paint areas for good.
    connect(Panel2->Panel4, &Panel::resized, this, &Tkaform::Panel51Resize);
    Panel6->setBounds(rect());

    connect(Panel1->Liste, &SampleList::entryChosen, this, [this] { m_guarded([this] { ListeClick(); }); });
    connect(Panel1->Button1, &QPushButton::clicked, this, [this] { m_guarded([this] { Button1Click(); }); });
    connect(Panel1->Button2, &QPushButton::clicked, this, [this] { m_guarded([this] { B7Click(); }); });

    // The original controls first, as they were, then the rest of the control strip; then the
    // panes in reading order, the left one (top to bottom) before the right one, and the strip
    // under them. (Hidden ones are passed over.)
    setTabOrder({Panel1->Liste, Panel1->Button1, Panel1->Button2, Panel1->spinedit1, Panel1->spinedit2, restButton,
                 m_readout->clearPinsButton, m_scenes->sceneButton, m_overlays->keepAspectBox, m_workbench->mobiusButton, m_sharing->saveButton,
                 m_functionCaption, m_functionCaption->offButton, Panel2->pb8, m_mapLabel,
                 Panel2->Panel3->findChild<QToolButton *>(QStringLiteral("paneHelp")), m_fullScreen->smallScreenHint,
                 m_overlays->highContrastBox, m_overlays->functionButton, m_overlays->presentButton, m_overlays->gridBox,
                 m_overlays->polarBox, m_overlays->labelsBox, Panel2->PBrechts, m_overlays->showPicture,
                 m_overlays->showPlane, m_curveDrawing->curvesButton, m_readout->probeLabel, m_workbench->typeLabel, m_workbench->fixedPointsBox,
                 m_workbench->nextStepButton, m_workbench->motionLabel, m_workbench->flowBox, m_workbench->stopButton});
    Panel1->Liste->setFocus();
    describePanes();
    placeOnScreen();
}

Tkaform::~Tkaform()
{
    // The parts go first, while the view they read and the players they use are still there (a
    // dialog's field that loses the focus as it goes still writes into the view); what those
    // tell no longer reaches anyone.
    for (QObject *told : std::initializer_list<QObject *> {&m_view, &m_probe, &m_player, &m_guarded})
        told->disconnect();
    const QList<QObject *> parts = children();
    for (QObject *part : parts)
        delete part;
}

PresentationView *Tkaform::presentation() const
{
    return m_fullScreen->view();
}

bool Tkaform::drawing() const
{
    return m_background->drawing();
}

void Tkaform::setTabOrder(std::initializer_list<QWidget *> order)
{
    for (auto at = order.begin(); at + 1 != order.end(); ++at)
        QWidget::setTabOrder(*at, *(at + 1));
}

std::optional<QImage> Tkaform::loadPicture(std::function<QImage(LoadProgress &)> load)
{
    if (m_loading)
        m_loading->cancel(); // replaced by this one
    const auto progress = std::make_shared<LoadProgress>();
    m_loading = progress;
    std::optional<QImage> picture = loadInBackground(this, m_loaders, std::move(load), progress);
    if (m_loading == progress)
        m_loading.reset();
    return picture;
}

void Tkaform::loadAndShow(std::function<QImage(LoadProgress &)> load, const QString &fileName, const QString &title,
                          const QString &sample)
{
    const std::optional<QImage> picture = loadPicture(std::move(load));
    if (!picture)
        return; // cancelled: the current picture stays as it was
    m_view.setPictureSource(fileName, sample, {});
    m_view.setPictureTitle(title);
    Panel1->image1->setPicture(*picture); // (which the state takes, and the panes show: see viewChanged)
}

void Tkaform::openScene(const QString &fileName)
{
    const Lesson lesson = readLesson(readWholeFile(fileName, maxSceneFileBytes));
    m_scenes->opened(fileName, lesson); // (the scenes' picture files by their whole paths)
    showScene(m_scenes->scenes().constFirst(), QFileInfo(fileName).absolutePath(), false);
    if (lesson.minorVersion > Lesson::formatMinorVersion)
        ErrorBox::note(this, tr("Die Szene stammt aus einer neueren Version von Velunor. Was diese Version nicht kennt, "
                                "zeigt sie nicht; beim Speichern bleibt es erhalten."));
}

void Tkaform::showScene(const Scene &scene, const QString &lessonFolder, bool play)
{
    const ScenePicture &named = scene.picture;
    // The picture: the sample, the bytes the scene carries, or its file where it is found; a
    // file moved or changed is asked for, and where none is given the sample "Foto" shows.
    QString sample = named.sample, file = named.file;
    if (sample.isEmpty() && named.embedded.isEmpty()) {
        file = foundScenePicture(named.file, lessonFolder, named.sha256);
        if (file.isEmpty())
            file = askForMovedPicture(QFileInfo(named.file).fileName());
        if (file.isEmpty())
            sample = fallbackSample;
    }
    const QByteArray embedded = named.embedded;
    const ViewState &now = m_view.state();
    const bool samePicture = !now.picture.isNull() && now.pictureSample == sample && now.pictureEmbedded == embedded
        && (!sample.isEmpty() || now.pictureFile == file);
    std::optional<QImage> picture = now.picture;
    if (!samePicture) {
        picture = loadPicture([sample, embedded, file](LoadProgress &progress) {
            return loadScenePicture(sample, embedded, file, &progress);
        });
        if (!picture)
            return; // cancelled: the view stays as it was
    }
    ViewState state = scene.state;
    state.picture = *picture;
    state.pictureSample = sample;
    state.pictureFile = sample.isEmpty() ? file : QString();
    state.pictureEmbedded = sample.isEmpty() ? embedded : QByteArray();
    state.pictureTitle = sample.isEmpty() ? QFileInfo(file).fileName() : Panel1->Liste->selectSample(sample);
    m_player.stop();
    // From one scene of a lesson to the next on the same picture, its motion plays as the
    // workbench plays a map.
    const SphereMotion target = state.motion;
    if (play && samePicture)
        state.motion = now.motion;
    m_view.setState(state); // (the sphere projected at once, at rest too: see viewChanged)
    if (play && samePicture)
        m_player.play(target, false);
    showDialogsOfTheView();
    if (sample != named.sample) {
        m_scenes->pictureStandsIn(named);
        ErrorBox::note(this, tr("Die Bilddatei „%1“ der Szene ist nicht mehr so da, wie die Szene sie kannte. "
                                "Die Szene zeigt stattdessen das Beispielbild „Foto“.")
                                 .arg(QFileInfo(named.file).fileName()));
    }
}

void Tkaform::saveAnimation()
{
    const int next = m_scenes->current() + 1;
    const std::optional<SphereMotion> nextScene = next > 0 && next < m_scenes->scenes().size()
        ? std::optional(m_scenes->scenes()[next].state.motion)
        : std::nullopt;
    if (!m_animationDialog->execute(m_view.state(), nextScene))
        return;
    // Drawn and encoded on a thread of its own, each frame by a projector of its own, from the
    // state as it is now; the window repaints meanwhile, and "Abbrechen" stops it, leaving no
    // file.
    const QString fileName = m_animationDialog->fileName();
    const QString &pictureFile = m_view.state().pictureFile;
    if (!pictureFile.isEmpty() && isSameFile(fileName, pictureFile))
        throw Failure(QStringLiteral("Cannot create file %1: it is the open picture").arg(fileName));
    const int count = m_animationDialog->frameCount(), rate = m_animationDialog->framesPerSecond();
    const int size = m_animationDialog->size();
    loadInBackground(
        this, m_loaders,
        [start = m_view.state(), animation = m_animationDialog->animation(), set = m_projector.instructionSet(), fileName,
         count, rate, size](LoadProgress &progress) {
            SphereProjector projector(set);
            writeVideo(fileName, count, rate,
                       [&](int k) { return drawnView(projector, animation.frame(start, k, count), Place::Sphere, size); },
                       &progress);
            return QImage();
        },
        std::make_shared<LoadProgress>(), tr("Die Animation wird gespeichert …"));
}

void Tkaform::showWindow(QWidget *window)
{
    window->show();
    window->raise();
    window->activateWindow(); // (so that it has the keyboard, and a screen reader says it opened)
}

void Tkaform::showDialogsOfTheView()
{
    m_functionDialog->showFunction();
    if (m_view.state().typedMap)
        m_workbench->mobiusDialog->showTyped(*m_view.state().typedMap);
}

QString Tkaform::askForMovedPicture(const QString &name)
{
    const QString title = LadenD->windowTitle();
    LadenD->setWindowTitle(tr("Wo ist das Bild „%1“ der Szene?").arg(name));
    const bool chosen = LadenD->execute();
    LadenD->setWindowTitle(title);
    return chosen ? LadenD->fileName() : QString();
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
    m_placedFrame = frame;
    // The map under the sphere centred in what the screen shows of it, where that costs it at
    // most an eighth of its width (a projector's 1024 pixels hide 38 of its 525); on a screen
    // narrower still, which shows little of the sphere, it stays as it is.
    const int hidden = std::max(0, frame.width() - available.width() - m_mapLabel->x());
    m_mapLabel->setContentsMargins(hidden <= m_mapLabel->width() / 8 ? hidden : 0, 0, 0, 0);
    m_fullScreen->showSmallScreenHint(this);
}

void Tkaform::growByStrip()
{
    const QScreen *screen = this->screen();
    const QRect available = screen ? screen->availableGeometry() : QRect();
    if (screen && frameGeometry().height() + MotionStrip::stripHeight > available.height()) {
        m_workbench->foldOverTheTitles(std::max(0, frameGeometry().width() - available.width()));
        return;
    }
    setFixedSize(1066, 730 + MotionStrip::stripHeight);
    Panel6->setBounds(rect());
    if (const int beyond = frameGeometry().bottom() - available.bottom(); screen && beyond > 0)
        move(x(), std::max(available.top(), y() - beyond));
    m_fullScreen->showSmallScreenHint(this);
}

void Tkaform::closeEvent(QCloseEvent *event)
{
    if (m_loading)
        m_loading->cancel(); // (the wait for it returns at once, and the window closes)
    if (presentation())
        presentation()->close();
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
        m_guarded([this] { FormActivate(); });
    }
}

void Tkaform::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Placed again once shown, when the frame the window system gives it is known.
    if (!m_placed) {
        m_placed = true;
        placeOnScreen();
        // (without a window manager nobody else gives it the keyboard)
        activateWindow();
    }
}

void Tkaform::moveEvent(QMoveEvent *event)
{
    QWidget::moveEvent(event);
    // A window manager puts its frame round the window after it is shown, and moves it: placed
    // again once, for the frame it really has (a title bar's height more, a border's width).
    if (m_placed && frameGeometry().size() != m_placedFrame)
        placeOnScreen();
}

void Tkaform::resizeEvent(QResizeEvent *)
{
    Panel6->setBounds(rect());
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
    m_guarded([this, fileName] { openDroppedFile(fileName); });
}

void Tkaform::openDroppedFile(const QString &fileName)
{
    if (QFileInfo(fileName).suffix().compare(QStringLiteral("velunor"), Qt::CaseInsensitive) == 0) {
        openScene(fileName);
        return;
    }
    loadAndShow([fileName](LoadProgress &progress) { return loadPictureFile(fileName, PictureFilter::AllPictures, &progress); },
                fileName, QFileInfo(fileName).fileName());
}

void Tkaform::togglePresentation()
{
    // Started for a class (--present) where no window manager ever activates the window, the
    // start-up sample is chosen here.
    if (!m_activated && !presentation()) {
        m_activated = true;
        FormActivate();
    }
    m_fullScreen->toggle(this);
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
    Panel1->Liste->selectRow(int(random.bounded(quint32(Panel1->Liste->count()))));
    ListeClick();
}

void Tkaform::ListeClick()
{
    const QString name = sampleResourceName(Panel1->Liste->currentItem()->text());
    loadAndShow([name](LoadProgress &) { return LoadJpegResource(name); }, {},
                Panel1->Liste->currentItem()->text().section(QLatin1Char('\t'), 0, 0), name);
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
    loadAndShow([fileName, filter](LoadProgress &progress) { return loadPictureFile(fileName, PictureFilter(filter), &progress); },
                fileName, QFileInfo(fileName).fileName());
}

void Tkaform::PB3Paint()
{
    // At device pixels, so that a screen of more of them than logical ones shows it sharp; at
    // one to one, the picture pane is the picture stretched to 480 x 360 as ever.
    PaneDrawing::show(Panel2->PBrechts, {0, 0}, m_view.state(), m_view.state().rightPane, QSizeF(480, 360), m_projector,
                      *m_background);
    m_fullScreen->draw();
    describePanes();
}

void Tkaform::viewChanged(View::Changes what)
{
    m_guarded([this, what] {
        if (what & View::Change::RightPane)
            Panel2->Panel7->setCaption(m_view.state().rightPane == Place::PlaneView ? tr("Bild nach der Möbius-Abbildung")
                                                                                    : tr("Originalbild"));
        if (what & (View::Change::Frame | View::Change::RightPane))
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
            refresh();
        }
    });
}

void Tkaform::B7Click()
{
    // The sphere image is as large as pb2 (480 x 480) and drawn centred on the sphere pane's
    // stored width and height; at one device pixel to a logical one, the exact projection while
    // the sphere rests, on a screen of more the sphere drawn per pixel at its device pixels.
    SpherePane *pane = Panel2->pb8;
    const QPoint at((pane->width() - sphereImageSize) / 2, (pane->height() - sphereImageSize) / 2);
    PaneDrawing::show(pane, at, m_view.state(), Place::Sphere, QSizeF(sphereImageSize, sphereImageSize), m_projector,
                      *m_background);
    m_sphereShows = {true, m_view.state().picture.cacheKey(), m_view.state().pictureTitle};
    if (m_view.state().rightPane == Place::PlaneView)
        PB3Paint();
    else
        m_fullScreen->draw();
    describePanes();
    refresh();
}

void Tkaform::refresh()
{
    m_readout->follow();
    Panel2->pb8->update();
    Panel2->PBrechts->update();
    m_fullScreen->refresh();
}

void Tkaform::describePanes()
{
    const QString paneChange = Descriptions::describePanes(m_view, m_probe, m_sphereShows, *Panel2, presentation());
    if (!paneChange.isEmpty())
        m_announcer->announce(paneChange, QStringLiteral("panes"));
    // The type line, where the panes' words do not hold it.
    const QString typeLine = MotionStrip::linesOf(m_view.state()).value(0);
    if (typeLine != m_announcedTypeLine) {
        m_announcedTypeLine = typeLine;
        if (!paneChange.contains(typeLine))
            m_announcer->announce(typeLine, QStringLiteral("type line"));
    }
}

void Tkaform::Panel51Resize()
{
    Panel2->placePaintAreas(Panel1->width());
}
