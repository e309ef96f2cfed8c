// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "sphere/viewstate.h"

#include <QFlags>
#include <QObject>

// The state of the views of a picture, owned in one place: everything that decides what they
// show (see ViewState), changed only through this object, which tells whoever shows it what
// changed. The window holds one, and its controls write into it; velunor-render fills one from
// its options. Drawing takes a copy of the state (see viewdrawing.h), which a save can carry to
// another thread.
class View : public QObject
{
    Q_OBJECT

public:
    enum class Change {
        Picture = 1,
        Motion = 2,   // the shift, the turn or the lift
        Frame = 4,    // whether the picture keeps its aspect
        Overlays = 8, // which overlays show, and how they look; the map's own marks; the drawn curves
        Pins = 16,
        Function = 32, // the typed function, its mode or its t
        RightPane = 64, // what the right pane shows
    };
    Q_DECLARE_FLAGS(Changes, Change)

    const ViewState &state() const { return m_state; }

    // All of the state at once, as a scene gives it (every part told that all has changed).
    void setState(const ViewState &state);
    void setPicture(const QImage &picture);
    // The title of the picture that comes next, or is there (a sample's title, a file's name):
    // for what is said of it, so it tells nothing of its own.
    void setPictureTitle(const QString &title) { m_state.pictureTitle = title; }
    // And where it is read from: a file, or a sample (by its resource name, "puz74"); with the
    // file's bytes where a scene carried them.
    void setPictureFile(const QString &fileName) { setPictureSource(fileName, {}, {}); }
    void setPictureSource(const QString &fileName, const QString &sample, const QByteArray &embedded)
    {
        m_state.pictureFile = fileName;
        m_state.pictureSample = sample;
        m_state.pictureEmbedded = embedded;
    }
    // (told even where the values stay: a shift field's text changed, and the window projects)
    void setShift(int h, int v);
    // The sphere's own motions (each marks it as moved, see ViewState::sphereHasMoved):
    void setTurn(const Rotation &rotation);
    // All of the motion at once: shift, slide, turn and lift.
    void setMotion(const SphereMotion &motion);
    void setLift(double zoom);
    // The motion's own slide (see SphereMotion).
    void setSlide(PlanePoint slide);
    // No turn, no lift, no slide of the sphere's own.
    void rest();
    // The sphere counts as moved from now on (a motion begins to play).
    void markMoved();
    void setKeepAspect(bool keep);
    void setOverlay(Overlay overlay, bool on);
    void setOverlays(Overlays overlays);
    void setHighContrast(bool on);
    void setFixedPointsShown(bool shown);
    // The map whose flow plays, or none.
    void setFlowing(const std::optional<Mobius> &map);
    void setFunction(const std::optional<ViewState::TypedFunction> &function);
    void addPin(PlanePoint z);
    void clearPins();
    // The drawn curves, all of them (each one that problemOf finds nothing wrong with).
    void setCurves(const QList<DrawnCurve> &curves);
    void setRightPane(Place place);
    // The workbench's map as typed (nothing drawn changes with it, and nothing is told).
    void setTypedMap(const std::optional<ViewState::TypedMap> &typed) { m_state.typedMap = typed; }

signals:
    void changed(View::Changes what);

private:
    ViewState m_state;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(View::Changes)
