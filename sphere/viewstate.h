// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "sphere/overlays.h"

#include <QImage>
#include <QList>

// Everything that decides what the views of a picture show: the picture, the motion of the
// sphere over it, whether it keeps its aspect, the overlays, the pinned points and the look.
// A View (view.h) owns one and is the only way to change it; drawing (viewdrawing.h) takes it
// as it stands, or a copy of it to another thread.
struct ViewState
{
    QImage picture;
    QString pictureTitle; // a sample's title, or the file's name
    SphereMotion motion;
    bool keepAspect = false;
    Overlays overlays;
    QList<PlanePoint> pins; // points of the picture, P1, P2, ...
    OverlayLook look;

    PictureFrame frame() const { return PictureFrame::of(picture.size(), keepAspect); }
    // The maps of the views: a sphere of sphereSize pixels, panes of paneSize.
    ViewMaps maps(double sphereSize = sphereImageSize, QSizeF paneSize = {480, 360}) const
    {
        return ViewMaps(motion, sphereSize, paneSize, frame());
    }
};
