// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/descriptions.h"
#include "app/guard.h"
#include "app/motionplayer.h"
#include "app/panedrawing.h"
#include "app/paneprobe.h"
#include "app/spheremotions.h"
#include "pictures/loadprogress.h"
#include "sphere/sphereprojector.h"
#include "sphere/scenefile.h"
#include "sphere/view.h"

#include <QThreadPool>
#include <QWidget>

#include <functional>
#include <memory>

class AnimationDialog;
class Announcer;
class BackgroundDrawing;
class ControlStrip;
class FullScreen;
class FunctionCaption;
class FunctionDialog;
class HelpWindow;
class LessonWindow;
class MapLabel;
class MotionStrip;
class OpenPictureDialog;
class OverlayRow;
class Panel;
class PicturePanes;
class PresentationView;
class ProbeReadout;
class Scenes;
class CurveDrawing;
class PointChoice;
class Sharing;
class ViewHistory;

// The main window: a picture and its view on the Riemann sphere. It composes the window's parts
// and keeps the handlers the window was designed with:
// - the control strip (controlstrip.h) and the two panes (picturepanes.h), as designed;
// - the sphere's motions (spheremotions.h), the Möbius workbench and its strip (motionstrip.h),
//   the map under the sphere (maplabel.h) and the function's caption over it (functioncaption.h);
// - the overlays and the right pane's choice (overlayrow.h), the probe (paneprobe.h) and its
//   readout (probereadout.h), sharing (sharing.h), full screen (fullscreen.h), the function's
//   dialog (functiondialog.h).
// Every part reads the view (view.h) and changes it only through it; the window draws the panes
// when the view tells what changed. A handler that fails shows the failure in the error box
// (guard.h) and changes nothing more.
class Tkaform : public QWidget
{
    Q_OBJECT

public:
    explicit Tkaform(QWidget *parent = nullptr);
    ~Tkaform() override;

    // The full screen view, while it is shown.
    PresentationView *presentation() const;
    // Whether a view is being drawn in the background (a typed function's).
    bool drawing() const;
    // What plays motions and flows on the view (tests step its clock).
    MotionPlayer &player() { return m_player; }
    // The view's changes, to be undone and redone.
    ViewHistory &history() { return *m_history; }
    // What the views show now, and the object that holds it (which tells what changes).
    const ViewState &view() const { return m_view.state(); }
    const View &viewModel() const { return m_view; }
    // The point the probe is on, if any.
    std::optional<PlanePoint> pointed() const { return m_probe.pointed(); }

    // Stops the load that runs, if any, and waits for the threads pictures load on, at most
    // milliseconds: whether they are done. (A decoder that works without reading, as Qt's WebP
    // plugin does once it has read its file, cannot be stopped; the program then ends without
    // waiting for it.)
    bool stopLoads(int milliseconds);

public slots:
    // First activation: a random sample becomes the current picture (or the picture file the
    // program was started with, where it can be loaded; else the error box, and the sample).
    void FormActivate();
    // The picture file to open at the first activation, in place of a random sample.
    void setStartFile(const QString &fileName) { m_startFile = fileName; }
    // The sample chosen in the list becomes the current picture and is drawn in the picture pane.
    void ListeClick();
    // A picture file chosen by the user becomes the current picture and is drawn in the picture
    // pane; the sphere shows it at the next projection.
    void Button1Click();
    // Projects the current picture with the two shifts and draws it in the left pane.
    void B7Click();
    // Places the paint areas when the left pane changes size.
    void Panel51Resize();
    // Draws the current picture, stretched to 480 x 360, into the picture pane; or, where the
    // right pane is set to show it, the plane after the motion.
    void PB3Paint();

    // Makes the picture file the current picture, as "Abbildung laden" does by its extension; a
    // scene file (.velunor) opens as a scene.
    void openDroppedFile(const QString &fileName);
    // Loads a picture in the background (see backgroundload.h) and makes it the current one,
    // from fileName (none: a sample), drawn in the picture pane; a newer load cancels this one.
    // (A sample is named by its resource name, "puz74".)
    void loadAndShow(std::function<QImage(LoadProgress &)> load, const QString &fileName, const QString &title,
                     const QString &sample = {});
    // Saves an animation of the view as a video, as the user chooses it ("Animation speichern").
    void saveAnimation();
    // Opens the scene file: the view shows its (first) scene, and its picture; a picture file no
    // longer there as the scene knew it is asked for, else the sample "Foto" shows, and the
    // user is told. A file that cannot be read changes nothing.
    void openScene(const QString &fileName);
    // Shows a scene of the lesson (see openScene; its picture files found from lessonFolder), its
    // motion played from the view's where its picture is the view's and play is asked for.
    void showScene(const Scene &scene, const QString &lessonFolder, bool play);
    // Shows the sphere full screen, or ends that view.
    void togglePresentation();

public:
    // The motions of the sphere, as the hand asks for them (see SphereMotions).
    void turnSphere(const Rotation &turn) { m_motions.turn(turn); }
    void zoomSphere(double factor) { m_motions.zoom(factor); }
    void restSphere() { m_motions.rest(); }

protected:
    void changeEvent(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void moveEvent(QMoveEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    // What changed in the state is shown: the sphere projected again, the right pane drawn
    // again, or the layers and the readout.
    void viewChanged(View::Changes what);
    // The panes painted again (the probe moved, or their layers changed), and the readout.
    void refresh();
    // The panes described as they are now, and what changed announced.
    void describePanes();
    // The window grows by the workbench's strip where it stands, moved up only as far as it
    // must to stay on the screen; on a screen too low for that, the strip folds over the
    // panes' titles and the window keeps its size.
    void growByStrip();
    void placeOnScreen();
    // Loads a picture in the background: none where the load was cancelled.
    std::optional<QImage> loadPicture(std::function<QImage(LoadProgress &)> load);
    // A window of the program's own (the help, the lesson) shown, in front, with the keyboard.
    void showWindow(QWidget *window);
    // The dialogs that hold parts of the view's state (the function, the map as typed) show
    // them as they are now.
    void showDialogsOfTheView();
    // The picture file a scene names, as the user finds it again (none: not found).
    QString askForMovedPicture(const QString &name);
    void setTabOrder(std::initializer_list<QWidget *> order);

    View m_view; // the picture, motion, frame, overlays, pins and look
    // The current picture's view on the sphere, its pixel loops compiled for the instruction set
    // chosen once, here, where the window starts.
    SphereProjector m_projector {chosenInstructionSet()};
    Guard m_guarded {this};
    MotionPlayer m_player {m_view, m_guarded};
    BackgroundDrawing *m_background; // views that take long: a typed function's
    SphereMotions m_motions {m_view, m_player};
    PaneProbe m_probe {m_view};

    Panel *Panel6;
    Panel *kaleido;
    ControlStrip *Panel1; // the control strip, with the original controls
    PicturePanes *Panel2; // the two panes
    OpenPictureDialog *LadenD;
    MapLabel *m_mapLabel;
    FunctionCaption *m_functionCaption;
    OverlayRow *m_overlays;
    ProbeReadout *m_readout;
    MotionStrip *m_workbench;
    Sharing *m_sharing;
    Scenes *m_scenes;
    CurveDrawing *m_curveDrawing;
    PointChoice *m_pointChoice;
    ViewHistory *m_history; // undo and redo
    AnimationDialog *m_animationDialog;
    HelpWindow *m_helpWindow; // F1
    LessonWindow *m_lessonWindow;
    FullScreen *m_fullScreen;
    FunctionDialog *m_functionDialog;
    Announcer *m_announcer; // speaks the panes' changes to a screen reader
    PaneDrawing m_sphereDrawing;
    PaneDrawing m_paneDrawing;

    bool m_activated = false;
    bool m_placed = false;
    QSize m_placedFrame; // the frame the window was last placed with
    Descriptions::SphereShows m_sphereShows;
    QString m_announcedTypeLine;
    QString m_startFile; // the picture file to open first, if any
    std::shared_ptr<LoadProgress> m_loading; // the load running now, if any
    QThreadPool m_loaders; // the threads pictures load on (see backgroundload.h)
};
