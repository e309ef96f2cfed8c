// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "pictures/picturefile.h"
#include "sphere/curves.h"
#include "sphere/formula.h"
#include "sphere/functionview.h"
#include "sphere/mobius.h"
#include "sphere/overlays.h"

#include <QString>
#include <QStringList>

#include <cstdio>
#include <optional>

// What velunor-render is asked for, as read from its command line, one small reader to an
// option (see renderoptions.cpp for the options and their help).

enum ExitStatus { Success = 0, Failed = 1, UsageError = 2 };

struct RenderOptions
{
    int h = 0;
    int v = 0;
    std::optional<PictureFilter> filter;
    Rotation rotation;
    double zoom = 1;
    bool motionGiven = false; // --rotate or --zoom
    int size = sphereImageSize;
    Place place = Place::Sphere; // which view is drawn
    bool printMap = false;
    bool printMotion = false;
    // A typed function, drawn in place of the picture's views (--function), how, and at which t.
    std::optional<Formula> formula;
    QString functionText;
    FunctionMode functionMode = FunctionMode::PullBack;
    PhasePalette palette = PhasePalette::Hues;
    double parameter = 0;
    PictureRepeat repeat = PictureRepeat::Once;
    bool functionLook = false; // --mode, --palette, --t or --repeat given
    // A map given as such (--map, --points, --map-formula): the motion is its own.
    std::optional<Mobius> map;
    int mapsGiven = 0;
    bool showFixedPoints = false;
    bool showFlowLines = false;
    bool keepAspect = false;
    Overlays overlays;
    // Curves drawn on the picture (--curve), and whether to print how often the function's image
    // of each closed one winds round 0 (--print-winding).
    QList<DrawnCurve> curves;
    bool printWinding = false;
    // Frames: how many, the motion they end at (or the map's, played or flowing, or t), and the
    // name's pattern split at its number.
    int frames = 0;
    enum class Frames { ToMotion, Play, Flow, Parameter, Spin, ToNextScene } framesOf = Frames::ToMotion;
    bool targetGiven = false;
    Rotation targetRotation;
    double targetZoom = 1;
    bool play = false;
    bool flow = false;
    // How long the flow goes (tau from 0 to this), or one period of an elliptic map's flow.
    double flowTime = 1;
    bool flowPeriod = false;
    bool flowTimeGiven = false;
    // A whole turn of the sphere about this axis (--spin).
    std::optional<SpherePoint> spinAxis;
    // Or the frames as one video (--video), shown framesPerSecond a second.
    QString video;
    int framesPerSecond = 30;
    QString namePrefix;
    QString nameSuffix;
    int numberWidth = 0;
    // A scene to draw in place of the options that set a state (--scene), which of its scenes;
    // or a scene to write of them (--write-scene), the picture file's bytes in it or not.
    QString sceneFile;
    int sceneNumber = 1;
    QString writtenScene;
    bool embedPicture = false;
    QString input;
    QString output;
    QByteArray outputFormat;

    SphereMotion motion() const { return map ? motionOf(*map, h, v) : SphereMotion {rotation, zoom, h, v}; }
    Mobius mobius() const { return map.value_or(mobiusOf(motion())); }
    // The file name of a frame, numbered from 1.
    QString frameName(int number) const;
};

// Reads the command line (the program's name first). A usage error ends the program with
// status 2 and the usage on standard error, a well-formed map that is none (a singular one,
// points not distinct, a number not finite) with status 1; --help, --help-all and --version
// answer and end it.
RenderOptions readRenderOptions(const QStringList &arguments);

// Text goes out as UTF-8, file names as the bytes they came in as (see filenames.h).
void printLine(FILE *stream, const QString &text);
