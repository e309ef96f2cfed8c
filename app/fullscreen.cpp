// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/fullscreen.h"

#include "app/guard.h"
#include "app/mathtext.h"
#include "app/motionplayer.h"
#include "app/motionstrip.h"
#include "app/paneprobe.h"
#include "app/presentationview.h"
#include "app/probereadout.h"
#include "app/readout.h"
#include "app/spheremotions.h"
#include "app/spherepane.h"
#include "app/windowstyle.h"
#include "sphere/view.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QPainter>
#include <QPushButton>
#include <QScreen>

using namespace WindowStyle;

// Mirrors the window's state in a separate full-screen view. toggle() builds that view and
// attaches dragging, the probe, overlays and keys to it, or closes it. draw() renders both
// pictures anew, refresh() only repaints what lies over them, and followTexts() fills in the
// words; all three do nothing while no view is shown. State, player, motions, probe and guard are
// held by reference and shared with the window, so they must outlive this object.
FullScreen::FullScreen(View &view, SphereProjector &projector, BackgroundDrawing &background, MotionPlayer &player,
                       SphereMotions &motions, PaneProbe &probe, const Guard &guarded, QWidget *hintParent)
    : QObject(hintParent)
    , m_state(view)
    , m_projector(projector)
    , m_background(background)
    , m_player(player)
    , m_motions(motions)
    , m_probe(probe)
    , m_guarded(guarded)
{
    smallScreenHint = named(new Readout(tr("Hinweis zum Vollbild"), hintParent), "smallScreenHint");
    smallScreenHint->setText(tr("Der Bildschirm ist kleiner als das Fenster: F11 zeigt die Kugel im Vollbild."));
    smallScreenHint->setToolTip(tr("Vollbild: F11; zurück mit Esc oder F11"));
    smallScreenHint->setGeometry(26, 44, 460, 18);
    setTextColour(smallScreenHint, navy);
    smallScreenHint->hide();
    // The player changes state without a redraw, so the words and the button need this connection
    // of their own.
    connect(&player, &MotionPlayer::stateChanged, this, &FullScreen::followTexts);
}

FullScreen::~FullScreen()
{
    // The view is created without a parent, so nothing else would delete it if it is still open.
    // The pointer is null if the view is already gone, and deleting null does nothing.
    delete m_view.data();
}

void FullScreen::toggle(const QWidget *window)
{
    if (m_view) {
        // (it deletes itself once the events are through: a quick second F11 finds none)
        std::exchange(m_view, nullptr)->close();
        // The pointer is cleared before this signal, so whoever receives it already gets null from
        // view().
        emit ended();
        return;
    }
    m_view = new PresentationView();
    // The callbacks below capture this pointer instead of reading m_view, which is already null
    // while a closed view waits for its deletion.
    PresentationView *shown = m_view;
    m_motions.follow(shown->sphere, [shown] { return double(shown->sphereSize()); }, m_guarded);
    m_probe.follow(shown->sphere, [this, shown](QPointF at) -> std::optional<PlanePoint> {
        const ViewMaps maps = m_state.state().maps(shown->sphereSize());
        const double radius = maps.sphereSize() / 2;
        // The pane is square but the sphere is a disc. With a radius of 400, the corner (0, 0) is
        // about 566 from the centre, so it has no point of the plane.
        if (QLineF(at, QPointF(radius, radius)).length() > radius)
            return std::nullopt;
        const PlanePoint z = maps.fromSphere(at);
        return isInfinite(z) ? std::nullopt : std::optional(z);
    });
    m_probe.follow(shown->side, [this, shown](QPointF at) -> std::optional<PlanePoint> {
        const ViewMaps maps = PaneDrawing::mapsOf(m_state.state(), Place::PicturePane, QSizeF(shown->sideSize()));
        // Asked at each call, because the right pane can change between the plane view and a
        // picture while full screen is shown.
        const PlanePoint z = m_state.state().rightPane == Place::PlaneView ? maps.fromPlaneView(at) : maps.fromPicturePane(at);
        return isInfinite(z) ? std::nullopt : std::optional(z);
    });
    // Runs at each paint and reads state and probe at that moment, which is why refresh() gets by
    // with update().
    shown->sphere->setOverlay([this, shown](QPainter &painter, const QImage &sphere) {
        m_sphereDrawing.paint(painter, sphere, m_state.state(), Place::Sphere, QSizeF(shown->sphereSize(), shown->sphereSize()),
                              m_probe.pointed(), m_projector.workFor(sphere.size()));
    });
    shown->side->setOverlay([this, shown](QPainter &painter, const QImage &picture) {
        m_sideDrawing.paint(painter, picture, m_state.state(), m_state.state().rightPane, QSizeF(shown->sideSize()),
                            m_probe.pointed(), m_projector.workFor(picture.size()));
    });
    connect(shown->nextStepButton, &QPushButton::clicked, &m_player, &MotionPlayer::next);
    // By the time this fires m_view is set, so toggle() takes its closing branch. The window
    // pointer is kept for as long as the view can ask to leave.
    connect(shown, &PresentationView::leaveAsked, this, [this, window] { m_guarded([this, window] { toggle(window); }); });
    // The pictures are rendered for definite pane sizes, so each new layout needs a fresh drawing.
    connect(shown, &PresentationView::laidOut, this, [this] { m_guarded([this] { draw(); }); });
    // Only the sphere is filtered. It is given the focus below, so the keys that eventFilter()
    // handles arrive there.
    shown->sphere->installEventFilter(this);
    // Placed on the window's screen first, because going full screen uses the screen the view is
    // on.
    if (const QScreen *screen = window->screen())
        shown->setGeometry(screen->geometry());
    shown->showFullScreen();
    shown->sphere->setFocus();
    draw();
    emit started();
}

void FullScreen::draw()
{
    if (!m_view)
        return;
    // The sphere drawn per pixel at the screen's resolution, moved or not (the exact view at 480
    // pixels cannot be enlarged sharply), or the typed function shown.
    const int size = m_view->sphereSize();
    PaneDrawing::show(m_view->sphere, {0, 0}, m_state.state(), Place::Sphere, QSizeF(size, size), m_projector, m_background);
    if (!m_view->sideSize().isEmpty())
        PaneDrawing::show(m_view->side, {0, 0}, m_state.state(), m_state.state().rightPane, QSizeF(m_view->sideSize()),
                          m_projector, m_background);
    const Mobius map = mobiusOf(m_state.state().motion);
    m_view->map->setText(MathText::described(map));
    m_view->map->setToolTip(MathText::coefficients(map));
    followTexts();
}

void FullScreen::refresh()
{
    if (!m_view)
        return;
    m_view->sphere->update();
    m_view->side->update();
    followTexts();
}

void FullScreen::followTexts()
{
    if (!m_view)
        return;
    m_view->readout->setText(ProbeReadout::textOf(m_state.state(), m_probe));
    const QStringList lines = MotionStrip::linesOf(m_state.state());
    m_view->words->setText(lines.join(u'\n'));
    const bool wordsShown = !lines.isEmpty() || m_player.playing();
    // Equal values mean that the visibility is wrong: hidden although there are words, or shown
    // although there are none. Otherwise the layout is left alone, which matters as this runs at
    // each probe movement.
    if (m_view->words->isHidden() == wordsShown) {
        m_view->words->setVisible(wordsShown);
        m_view->nextStepButton->setVisible(wordsShown);
        // Lays the view out at once instead of waiting for the event loop, since showing or hiding
        // the words changes the room for the rest.
        m_view->layout()->setGeometry(m_view->rect());
    }
    // While a motion is running the button stays visible but disabled; it is enabled only when the
    // player waits.
    m_view->nextStepButton->setEnabled(m_player.waitsForNext());
}

bool FullScreen::eventFilter(QObject *watched, QEvent *event)
{
    // A lesson goes on with Bild↓ and back with Bild↑ (what a presenter's remote sends).
    if (event->type() == QEvent::KeyPress && m_sceneStep) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if ((key == Qt::Key_PageDown || key == Qt::Key_PageUp) && static_cast<QKeyEvent *>(event)->modifiers() == Qt::NoModifier) {
            bool stepped = false;
            // Stays false if there is no scene that way or the step does not complete; the key
            // then goes on to the sphere.
            m_guarded([&] { stepped = m_sceneStep(key == Qt::Key_PageDown ? 1 : -1); });
            if (stepped)
                return true;
        }
    }
    // A motion played step by step goes on with Space or →, as with "Weiter".
    if (event->type() == QEvent::KeyPress && m_player.waitsForNext()) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Space || key == Qt::Key_Right) {
            m_player.next();
            // The key is used up here, so the sphere does not act on it as well.
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

void FullScreen::showSmallScreenHint(const QWidget *window)
{
    if (const QScreen *screen = window->screen()) {
        const QSize available = screen->availableGeometry().size(), frame = window->frameGeometry().size();
        // The frame includes the title bar and the available area leaves out task bars. A frame of
        // 1300 × 800 on an available 1366 × 728 fits in width but not in height, so the hint
        // appears.
        smallScreenHint->setVisible(frame.width() > available.width() || frame.height() > available.height());
    }
}
