// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/motionplayer.h"
#include "app/presentationview.h"
#include "app/saveviewdialog.h"
#include "pictures/loadprogress.h"
#include "sphere/overlays.h"
#include "sphere/placelayers.h"
#include "sphere/probe.h"
#include "sphere/sphereprojector.h"
#include "sphere/view.h"

#include <QPointer>
#include <QThreadPool>
#include <QWidget>

#include <functional>

class FunctionDialog;
class ImageHolder;
class MobiusDialog;
class NumberField;
class OpenPictureDialog;
class PaintArea;
class Panel;
class QCheckBox;
class QLabel;
class QPushButton;
class QRadioButton;
class SampleList;

class SpherePane;

// The main window: a picture and its view on the Riemann sphere.
//
// Left pane: the sphere view. Right pane: the picture itself. Control strip at the bottom:
// the sample list, "Abbildung laden", "Bild projizieren" and the two shift fields. The
// handlers read the controls, call the picture and sphere code, and hand the result to a
// pane; a handler that fails shows the failure in the error box and changes nothing more.
class Tkaform : public QWidget
{
    Q_OBJECT

public:
    explicit Tkaform(QWidget *parent = nullptr);

    // The full screen view, while it is shown.
    PresentationView *presentation() const { return m_presentation; }
    // What the views show now.
    const ViewState &view() const { return m_view.state(); }

    // Stops the load that runs, if any, and waits for the threads pictures load on, at most
    // milliseconds: whether they are done. (A decoder that works without reading, as Qt's WebP
    // plugin does once it has read its file, cannot be stopped; the program then ends without
    // waiting for it.)
    bool stopLoads(int milliseconds);
    // The point under the mouse, if any.
    std::optional<PlanePoint> pointed() const { return m_pointed; }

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

    // Writes the view the user chooses in saveDialog to the file chosen there.
    void saveView();
    // Puts the sphere view, as it is shown, on the clipboard.
    void copyView();
    // Makes the picture file the current picture, as "Abbildung laden" does by its extension.
    void openDroppedFile(const QString &fileName);
    // Loads a picture in the background (see backgroundload.h) and makes it the current one,
    // from fileName (none: a sample), drawn in the picture pane; a newer load cancels this one.
    void loadAndShow(std::function<QImage(LoadProgress &)> load, const QString &fileName, const QString &title);

public slots:
    // Shows the sphere full screen, or ends that view.
    void togglePresentation();

public:

    // The motions of the sphere: each turns, lifts or rests it and draws it again.
    void turnSphere(const Rotation &turn);
    void zoomSphere(double factor);
    void restSphere();
    // Slides the sphere so that the point at from (in a sphere of size logical pixels) comes to to.
    void slideSphere(QPointF from, QPointF to, double size);

protected:
    void changeEvent(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    // The window's controls, named as the window was designed (and so are their objects: see
    // windowstyle.h).
    Panel *Panel6;
    Panel *kaleido;
    Panel *Panel1;       // control strip
    ImageHolder *image1; // the current picture
    QLabel *Label1;
    QLabel *Label2;
    QLabel *Label3;
    QPushButton *Button1;
    SampleList *Liste;
    QPushButton *Button2;
    NumberField *spinedit1; // horizontal shift
    NumberField *spinedit2; // vertical shift
    Panel *Panel2;
    Panel *Panel3; // right pane
    Panel *Panel7;
    PaintArea *PBrechts; // the picture pane
    Panel *Panel4;       // left pane
    Panel *Panel5;
    PaintArea *pb2;
    SpherePane *pb8; // the sphere pane, which also takes the hand that turns the sphere
    OpenPictureDialog *LadenD;

    // What the window has beyond its original controls, each where nothing was.
    QLabel *mapLabel;             // the Möbius map of the motion, under the sphere once it has moved
    QPushButton *restButton;      // "Kugel zurücksetzen", in the control strip
    QRadioButton *showPicture;    // the right pane shows the picture ("Originalbild")...
    QRadioButton *showPlane;      // ...or the plane after the motion
    QCheckBox *gridBox;           // overlays, above the picture: "Koordinatengitter",
    QCheckBox *polarBox;          // "Polarkoordinaten",
    QCheckBox *labelsBox;         // "Beschriftung"
    QLabel *probeLabel;           // what is known of the point under the mouse, under the right pane's choice
    QPushButton *clearPinsButton; // "Punkte löschen", in the control strip
    QPushButton *saveButton;      // "Ansicht speichern …", in the control strip
    SaveViewDialog *saveDialog;
    QPushButton *presentButton;   // "Vollbild (F11)", above the picture
    QCheckBox *highContrastBox;   // "Hoher Kontrast": the overlays and marks stronger
    QCheckBox *keepAspectBox;     // "Seitenverhältnis beibehalten", in the control strip
    QLabel *smallScreenHint;      // shown where the screen is smaller than the window
    QPushButton *functionButton;  // "Funktion f(z) …", above the picture
    FunctionDialog *functionDialog;
    QPushButton *mobiusButton;    // "Möbius-Abbildung …", in the control strip
    MobiusDialog *mobiusDialog;
    Panel *workbenchStrip;        // under the panes, once the map shows: its type, the motion's parts,
    QLabel *typeLabel;
    QLabel *motionLabel;
    QCheckBox *fixedPointsBox;    // "Fixpunkte zeigen",
    QCheckBox *flowBox;           // "Fluss zeigen",
    QPushButton *nextStepButton;  // "Weiter" (the next step of a motion played step by step),
    QPushButton *stopButton;      // "Anhalten"

    void buildControlStrip();
    void buildPanes();
    void buildMotionControls();
    void buildOverlayControls();
    void buildSharingControls();
    void buildPresentationControls();
    void buildWorkbenchControls();
    // Names, descriptions and tooltips of every control, for screen readers and the mouse.
    void describeControls();
    // What the panes show, in words, as their names and descriptions (see accessibility.h): the
    // picture, the motion and its map, or, where the keyboard's probe is on, its readout. A
    // change is announced.
    void describePanes();
    QString sphereDescription() const;
    QString rightPaneName() const;
    QString rightPaneDescription() const;
    // Draws the full screen view again, if it is shown.
    void drawPresentation();
    // A sphere of size (logical pixels), and a pane's picture, each with the overlays and the probe over it.
    void paintSphere(QPainter &painter, const QImage &sphere, double size, LayeredPicture &layers);
    void paintPane(QPainter &painter, const QImage &picture, QSizeF size, LayeredPicture &layers);
    // The pictures of the panes at device pixels: the right pane's, at a size.
    QImage rightPaneImage(QSize size, qreal deviceRatio);
    // What changed in the state is shown: the sphere projected again, the right pane drawn
    // again, or the overlays and marks.
    void viewChanged(View::Changes what);
    // Connects a sphere pane's hand and a pane's pointing to the window.
    void connectSphere(SpherePane *pane, std::function<double()> size);
    void connectPane(PaintArea *pane, std::function<QSizeF()> size);
    // The probe follows the mouse over a pane, and a double click pins a point: pointAt tells
    // the picture point a position of the pane shows, if any.
    void connectProbe(PaintArea *pane, std::function<std::optional<PlanePoint>(QPointF)> pointAt);
    // The views as they are shown, overlays included: the sphere (drawn afresh at size), the
    // plane after the motion, both panes side by side.
    QImage shownSphere(int size);
    // What draws a saved view at size as it is now, overlays and pins included: a function that
    // needs nothing of the window (it projects with a projector of its own), so that a save can
    // run it on another thread.
    std::function<QImage()> viewDrawing(SaveViewDialog::Content content, int size) const;
    // The maps of the two panes as they are drawn now.
    ViewMaps sphereMaps() const;
    ViewMaps paneMaps() const;
    Place rightPlace() const;
    // The picture point a pane position shows, if any.
    std::optional<PlanePoint> pointOnSphere(QPointF position, double size = sphereImageSize) const;
    std::optional<PlanePoint> pointOnRightPane(QPointF position, QSizeF size = {480, 360}) const;
    // Draws the overlays and the probe again, and its readout; the point under the mouse is
    // read again, as a motion brings another one under it.
    void refreshOverlays();
    // The probe's readout of the point z.
    QString probeReadout(PlanePoint z) const;
    // Where the mouse points now, read from the cursor: after full screen ends.
    void readPointerAgain();
    // Shows the map of the motion under the sphere, once the sphere has been moved, and its type
    // and motion in the workbench's strip.
    void showMap();
    void showWorkbench();
    // A map from the dialog "Möbius-Abbildung": its motion played from where the sphere is.
    void openMobiusDialog();
    // The workbench's buttons follow what plays.
    void followPlayer();
    void placeOnScreen();
    // The hint that full screen shows all, where the screen is smaller than the window.
    void showSmallScreenHint();
    // Paints a pane; a failure paints the picture alone, and goes to the error box afterwards.
    void paintGuarded(QPainter &painter, const QImage &picture, const std::function<void()> &paint);
    // Runs a handler; a failure goes to the error box instead of into Qt's event dispatch.
    void guarded(void (Tkaform::*handler)());
    void guarded(const std::function<void()> &action);

    bool m_activated = false;
    bool m_placed = false;
    bool m_sphereMoved = false; // the sphere has been turned or lifted since the start
    View m_view;                // the picture, motion, frame, overlays, pins and look
    LayeredPicture m_sphereLayers;
    LayeredPicture m_paneLayers;
    LayeredPicture m_presentationSphereLayers;
    LayeredPicture m_presentationPaneLayers;
    QPointer<PresentationView> m_presentation;
    // The point under the mouse, and where the mouse is: the pane and the position in its picture,
    // with what reads the point there.
    std::optional<PlanePoint> m_pointed;
    struct Pointer
    {
        QPointer<PaintArea> pane;
        QPointF position;
        std::function<std::optional<PlanePoint>(QPointF)> pointAt;
    };
    std::optional<Pointer> m_pointer;
    // The keyboard's probe, where it is on: its pane and its point.
    struct KeyboardProbe
    {
        QPointer<PaintArea> pane;
        PlanePoint z;
    };
    std::optional<KeyboardProbe> m_keyboardProbe;
    // What the sphere shows: nothing before the first projection, then the picture it was
    // projected from (which may no longer be the current one, at rest).
    struct SphereShows
    {
        bool projected = false;
        qint64 picture = 0;
        QString title;
    };
    SphereShows m_sphereShows;
    QString m_pictureFile; // where the current picture was read from; empty for a sample
    QString m_startFile;   // the picture file to open first, if any
    std::shared_ptr<LoadProgress> m_loading; // the load running now, if any
    QThreadPool m_loaders; // the threads pictures load on (see backgroundload.h)
    QThreadPool m_savers;  // and the one views are saved on, never behind a load
    // The current picture's view on the sphere, its pixel loops compiled for the instruction set
    // chosen once, here, where the window starts.
    SphereProjector m_projector {chosenInstructionSet()};
    // Plays a map's motion, or its flow, on the view.
    MotionPlayer m_player {m_view};
};
