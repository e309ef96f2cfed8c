// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "sphere/curves.h"
#include "sphere/functionview.h"
#include "sphere/overlays.h"

#include <optional>

#include <QImage>
#include <QList>
#include <QStringList>

// Everything that decides what the views of a picture show: the picture, the motion of the
// sphere over it, whether it keeps its aspect, the overlays, the pinned points, the look, the
// map's own marks, and a typed function shown in the picture's place.
// A View (view.h) owns one and is the only way to change it; drawing (viewdrawing.h) takes it
// as it stands, or a copy of it to another thread.
struct ViewState
{
    QImage picture;
    QString pictureTitle; // a sample's title, or the file's name
    QString pictureFile;  // where the picture was read from; empty for a sample
    QString pictureSample; // a sample's resource name ("puz74"); empty for a file
    // The bytes of the picture's file where a scene carried them (the picture was embedded in
    // it), so that it is carried again when the scene is saved; pictureFile is then the name the
    // file had.
    QByteArray pictureEmbedded;
    SphereMotion motion;
    // Whether the sphere has been turned, lifted or slid since the start (the map of its motion
    // then shows, and stays shown when it rests again).
    bool sphereHasMoved = false;
    bool keepAspect = false;
    Overlays overlays;
    QList<PlanePoint> pins; // points of the picture, P1, P2, ...
    QList<DrawnCurve> curves; // curves of the picture's plane, γ1, γ2, ... (see curvelayers.h)
    OverlayLook look;
    // The map's own marks (see mapmarks.h): whether its fixed points show, and the map whose flow
    // plays (its flow lines drawn, the motion one of its flow's).
    bool fixedPointsShown = false;
    std::optional<Mobius> flowing;

    // A typed function shown in place of the picture's views on the sphere and in the plane
    // (the picture pane still shows the picture), as typed, and how.
    struct TypedFunction
    {
        QString text;
        Formula formula;
        FunctionMode mode = FunctionMode::PullBack;
        PhasePalette palette = PhasePalette::Hues;
        double t = 0;
        PictureRepeat repeat = PictureRepeat::Once; // (for the pull-back)
    };
    std::optional<TypedFunction> function;

    // The workbench's map as it was typed last, for its dialog to show again: the way it was
    // typed, and the texts of its fields (a, b, c, d; z1, z2, z3; w1, w2, w3; the formula).
    struct TypedMap
    {
        enum class Way { Coefficients, ThreePoints, Formula } way = Way::Coefficients;
        QStringList fields;
        static constexpr int fieldCount = 11;
        bool operator==(const TypedMap &) const = default;
    };
    std::optional<TypedMap> typedMap;

    // What the right pane shows: the picture (Place::PicturePane) or the plane after the motion
    // (Place::PlaneView).
    Place rightPane = Place::PicturePane;

    // Whether the views show a function: f(z) = z pulled back, the picture once, is the
    // picture's own views.
    bool showsFunction() const
    {
        return function
            && !(function->formula.isIdentity() && function->mode == FunctionMode::PullBack
                 && function->repeat == PictureRepeat::Once);
    }
    // The map the marks are of: the one that flows, else the motion's.
    Mobius markedMap() const { return flowing.value_or(mobiusOf(motion)); }

    PictureFrame frame() const { return PictureFrame::of(picture.size(), keepAspect); }
    // The maps of the views: a sphere of sphereSize pixels, panes of paneSize.
    ViewMaps maps(double sphereSize = sphereImageSize, QSizeF paneSize = {480, 360}) const
    {
        return ViewMaps(motion, sphereSize, paneSize, frame());
    }
};
