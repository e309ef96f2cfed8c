// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QCoreApplication>
#include <QString>

class ControlStrip;
class PaintArea;
class PaneProbe;
class PicturePanes;
class PresentationView;
class QWidget;
class View;
struct ViewState;

// What the window's original controls and its panes are, in words: their names, descriptions
// and tooltips for screen readers and the mouse (see accessibility.h; the new controls' parts
// describe their own). A pane's description says what it shows: the picture and its motion and
// map, or, where the keyboard's probe is on it, the probe's readout; what changed is told, for
// the window to announce.
class Descriptions
{
    Q_DECLARE_TR_FUNCTIONS(Descriptions)

public:
    static void describeOriginalControls(ControlStrip &strip, PicturePanes &panes);

    // What the sphere pane shows: nothing before the first projection, then the picture it was
    // projected from (which may no longer be the current one, at rest).
    struct SphereShows
    {
        bool projected = false;
        qint64 picture = 0;
        QString title;
    };
    // Names and describes the panes of the window, and of full screen where it shows; returns the
    // new description worth announcing, if any: the focused pane's where it changed, else the
    // first changed one's.
    static QString describePanes(const View &view, const PaneProbe &probe, const SphereShows &sphereShows,
                              PicturePanes &panes, PresentationView *fullScreen);

private:
    static QString sphereDescription(const View &view, const SphereShows &shows);
    // A typed function as the views show it: its caption (formula, mode and t), and the picture
    // it pulls back.
    static QString functionShown(const ViewState &state);
    static QString rightPaneName(const View &view);
    static QString rightPaneDescription(const View &view);
    // Whether the description changed.
    static bool describe(PaintArea *pane, const QString &name, const QString &description);
};
