// SPDX-License-Identifier: GPL-3.0-or-later
// velunor-render: the sphere view of a picture as an image file, for slides, worksheets and
// batch work. It loads and projects exactly as the window does and writes what the left
// pane would show.

#include "pictures/atomicwrite.h"
#include "pictures/embeddedpictures.h"
#include "pictures/filenames.h"
#include "pictures/picturefile.h"
#include "pictures/scenepictures.h"
#include "pictures/videofile.h"
#include "raster/failure.h"
#include "sphere/animation.h"
#include "sphere/mobiustype.h"
#include "sphere/motionplay.h"
#include "sphere/scenefile.h"
#include "sphere/sphereprojector.h"
#include "sphere/view.h"
#include "sphere/viewdrawing.h"
#include "tools/renderoptions.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QGuiApplication>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>


namespace {

// What Qt and the image libraries say (libtiff's "TIFFFetchDirectory: ...", Qt's own warnings)
// is held back: after a failure it is printed after the program's own message, so that the
// message is always the first line; after a success it is dropped.
QStringList &heldMessages()
{
    static QStringList held;
    return held;
}

void holdMessage(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    if (type == QtFatalMsg) { // the program ends right after this: nothing to hold it for
        printLine(stderr, message);
        return;
    }
    heldMessages() << message;
}

void printHeldMessages()
{
    for (const QString &message : std::as_const(heldMessages()))
        printLine(stderr, message);
}

// The arguments as given, each read by the bytes of its name (see filenames.h), so that a file
// name that is not valid UTF-8 still names its file.
QStringList argumentsOf(int argc, char *argv[])
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << fileNameFromBytes(QByteArray(argv[i]));
    return arguments;
}

// A name such as puz74 (any letter case) names one of the sample pictures the program carries.
bool namesASample(const QString &input)
{
    static const QRegularExpression sampleName(QStringLiteral("^puz[0-9]+$"),
                                               QRegularExpression::CaseInsensitiveOption);
    return sampleName.match(input).hasMatch();
}

QImage loadInput(const RenderOptions &request)
{
    if (namesASample(request.input))
        return LoadJpegResource(request.input);
    return loadPictureFile(request.input, request.filter.value_or(filterByExtension(request.input)));
}

[[noreturn]] void cannotCreate(const QString &output, const QString &why)
{
    throw Failure(QStringLiteral("Cannot create file %1: %2").arg(output, why));
}

// An output may replace a file, but never the picture being read (the same file under another
// name or through a link included). (What is not a regular file the writer refuses.)
void checkOutput(const RenderOptions &request, const QString &output)
{
    if (!namesASample(request.input) && isSameFile(request.input, output))
        cannotCreate(output, QStringLiteral("it is the picture being read"));
}

void save(const QImage &image, const RenderOptions &request, const QString &output)
{
    writePictureFile(output, image, request.outputFormat);
}

void printNumber(const char *name, PlanePoint value)
{
    if (isInfinite(value))
        std::printf("%s inf\n", name);
    else
        std::printf("%s %.17g %.17g\n", name, value.real() + 0.0, value.imag() + 0.0); // (+ 0.0: no "-0")
}

// The motion's parts, and the type of its map, one to a line.
void printTheMotion(const RenderOptions &request)
{
    const SphereMotion motion = request.motion();
    printNumber("slide", motion.slide());
    std::printf("lift %.17g\n", motion.zoom);
    const SpherePoint axis = motion.rotation.axis();
    std::printf("turn %.17g %.17g %.17g %.17g\n", axis.x + 0.0, axis.y + 0.0, axis.z + 0.0, motion.rotation.angle());
    const MobiusType type = typeOf(request.mobius());
    const char *const names[] = {"identity", "parabolic", "elliptic", "hyperbolic", "loxodromic"};
    std::printf("type %s\n", names[int(type.kind)]);
    for (const PlanePoint z : type.fixedPoints)
        printNumber("fixed", z);
    if (type.multiplier)
        printNumber("multiplier", *type.multiplier);
}

// The four coefficients, one to a line, in full precision.
void printTheMap(const RenderOptions &request)
{
    const Mobius map = request.mobius();
    const std::pair<char, std::complex<double>> coefficients[] = {{'a', map.a}, {'b', map.b}, {'c', map.c}, {'d', map.d}};
    for (const auto &[name, value] : coefficients)
        std::printf("%c %.17g %.17g\n", name, value.real() + 0.0, value.imag() + 0.0); // (+ 0.0: no "-0")
}

// The view of the state as the request asks for it, drawn as the window draws it.
QImage viewOf(SphereProjector &projector, const ViewState &state, const RenderOptions &request)
{
    return drawnView(projector, state, request.place, request.size);
}

// The animation the frames show (nextScene: the motion of the scene after the one --scene
// draws, where there is one).
Animation animationOf(const RenderOptions &request, const std::optional<SphereMotion> &nextScene)
{
    Animation animation;
    switch (request.framesOf) {
    case RenderOptions::Frames::ToNextScene:
        if (!nextScene)
            throw Failure(QStringLiteral("Scene %1 is the last of the scene file: there is no next one to move to")
                              .arg(request.sceneNumber));
        animation.target = *nextScene;
        break;
    case RenderOptions::Frames::ToMotion:
        animation.target = {request.targetRotation, request.targetZoom, request.h, request.v};
        break;
    case RenderOptions::Frames::Play:
        animation.kind = Animation::Kind::PlayedMap;
        animation.target = request.motion();
        break;
    case RenderOptions::Frames::Flow:
        animation.kind = Animation::Kind::Flow;
        animation.map = request.mobius();
        animation.flowTime = request.flowPeriod ? *flowPeriod(animation.map) : request.flowTime;
        break;
    case RenderOptions::Frames::Parameter:
        animation.kind = Animation::Kind::Parameter;
        break;
    case RenderOptions::Frames::Spin:
        animation.kind = Animation::Kind::FullTurn;
        animation.axis = *request.spinAxis;
        break;
    }
    return animation;
}

// Each frame is written as soon as it is made; a failure ends the run and leaves the frames
// written so far. A video is written whole or not at all.
void writeFrames(SphereProjector &projector, View &view, const RenderOptions &request,
                 const std::optional<SphereMotion> &nextScene)
{
    const Animation animation = animationOf(request, nextScene);
    const ViewState start = view.state();
    const auto frame = [&](int k) { return viewOf(projector, animation.frame(start, k, request.frames), request); };
    if (!request.video.isEmpty()) {
        checkOutput(request, request.video);
        writeVideo(request.video, request.frames, request.framesPerSecond, frame);
        return;
    }
    for (int k = 0; k < request.frames; ++k) {
        const QString output = request.frameName(k + 1);
        checkOutput(request, output);
        save(frame(k), request, output);
    }
}

// How often the function's image of each closed curve winds round 0, a line for each curve.
void printWindings(const RenderOptions &request)
{
    const auto f = [&](PlanePoint z) { return (*request.formula)(z, request.parameter); };
    for (qsizetype k = 0; k < request.curves.size(); ++k) {
        const std::optional<Winding> winding = windingOf(request.curves[k], f);
        const QString what = !winding                                      ? QStringLiteral("not closed")
            : winding->kind == Winding::Kind::ThroughZero ? QStringLiteral("passes through a zero")
            : winding->kind == Winding::Kind::ThroughPole ? QStringLiteral("passes through a pole")
                                                          : QString::number(winding->number);
        printLine(stdout, QStringLiteral("curve %1: %2").arg(k + 1).arg(what));
    }
}

// The state the options set, with the picture they name.
ViewState stateOf(const RenderOptions &request)
{
    View view;
    view.setPicture(loadInput(request));
    if (namesASample(request.input))
        view.setPictureSource({}, request.input.toLower(), {});
    else
        view.setPictureSource(QFileInfo(request.input).absoluteFilePath(), {}, {});
    view.setMotion(request.motion());
    view.setKeepAspect(request.keepAspect);
    view.setOverlays(request.overlays);
    view.setFixedPointsShown(request.showFixedPoints);
    view.setCurves(request.curves);
    if (request.formula)
        view.setFunction(ViewState::TypedFunction {request.functionText, *request.formula, request.functionMode,
                                                   request.palette, request.parameter, request.repeat});
    if (request.showFlowLines)
        view.setFlowing(request.mobius());
    return view.state();
}

// The scene of the options' state, written to the file --write-scene names.
void writeScene(const RenderOptions &request)
{
    const ViewState state = stateOf(request);
    const QString folder = QFileInfo(request.writtenScene).absolutePath();
    Lesson lesson;
    if (state.pictureSample.isEmpty()) {
        const QByteArray embedded = request.embedPicture ? embeddedPictureBytes(state.pictureFile) : QByteArray();
        lesson.scenes << sceneOf(state, folder, sha256OfFile(state.pictureFile), embedded);
    } else {
        lesson.scenes << sceneOf(state, folder, {}, {});
    }
    writeFileAtomically(request.writtenScene, writtenLesson(lesson));
}

// The state of the scene --scene names, with its picture; a picture file that is no longer there
// as the scene knew it gives way to the sample "Foto", with a note on standard error. (And the
// next scene's motion, where there is one.)
ViewState sceneState(const RenderOptions &request, std::optional<SphereMotion> &nextScene)
{
    const Lesson lesson = readLesson(readWholeFile(request.sceneFile, maxSceneFileBytes));
    if (request.sceneNumber > lesson.scenes.size())
        throw Failure(QStringLiteral("The scene file holds %1 scenes, not %2").arg(lesson.scenes.size()).arg(request.sceneNumber));
    if (lesson.minorVersion > Lesson::formatMinorVersion)
        printLine(stderr, QStringLiteral("Note: the scene file was written by a later Velunor; what this one does not know is left out."));
    const Scene &scene = lesson.scenes[request.sceneNumber - 1];
    if (request.sceneNumber < lesson.scenes.size())
        nextScene = lesson.scenes[request.sceneNumber].state.motion;
    ViewState state = scene.state;
    const ScenePicture &picture = scene.picture;
    QString fileName = picture.file;
    if (picture.sample.isEmpty() && picture.embedded.isEmpty()) {
        fileName = foundScenePicture(picture.file, QFileInfo(request.sceneFile).absolutePath(), picture.sha256);
        if (fileName.isEmpty()) {
            printLine(stderr, QStringLiteral("Note: the picture file %1 is not there as the scene knew it; the sample Foto is shown.")
                                  .arg(picture.file));
            state.picture = LoadJpegResource(fallbackSample);
            return state;
        }
    }
    state.picture = loadScenePicture(picture.sample, picture.embedded, fileName);
    return state;
}

int run(const RenderOptions &request)
{
    try {
        if (request.printWinding) {
            printWindings(request);
            return Success;
        }
        if (request.printMap || request.printMotion) {
            if (request.printMap)
                printTheMap(request);
            if (request.printMotion)
                printTheMotion(request);
            return Success;
        }
        if (!request.writtenScene.isEmpty()) {
            writeScene(request);
            return Success;
        }
        if (!request.frames)
            checkOutput(request, request.output);
        View view;
        std::optional<SphereMotion> nextScene;
        view.setState(request.sceneFile.isEmpty() ? stateOf(request) : sceneState(request, nextScene));
        SphereProjector projector(chosenInstructionSet());
        if (request.frames)
            writeFrames(projector, view, request, nextScene);
        else
            save(viewOf(projector, view.state(), request), request, request.output);
        return Success;
    } catch (...) {
        printLine(stderr, shownErrorText(messageOfCurrentException()));
    }
    return Failed;
}

} // namespace

int main(int argc, char *argv[])
{
    qInstallMessageHandler(holdMessage); // before Qt has anything to say
    removeTemporaryFilesOnSignals();
    // The labels of the overlays need fonts, and so a GUI application; it never shows a window,
    // so it draws off screen whatever the environment says, and Qt is given none of the command
    // line (it takes no -platform or other GUI argument). Without overlays, flow lines or curves
    // (which a scene may hold) a plain application does.
    const QStringList arguments = argumentsOf(argc, argv);
    int qtArgumentCount = 1;
    std::unique_ptr<QCoreApplication> app;
    const auto draws = [](const char *argument) {
        return std::strncmp(argument, "--overlay", 9) == 0 || std::strcmp(argument, "--flow") == 0
            || std::strncmp(argument, "--scene", 7) == 0 || std::strcmp(argument, "--curve") == 0;
    };
    if (std::any_of(argv + 1, argv + argc, draws)) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        app = std::make_unique<QGuiApplication>(qtArgumentCount, argv);
    } else {
        app = std::make_unique<QCoreApplication>(qtArgumentCount, argv);
    }
    QCoreApplication::setApplicationName("velunor-render");
    QCoreApplication::setApplicationVersion(QStringLiteral(VELUNOR_VERSION));

    const RenderOptions request = readRenderOptions(arguments);
    const int status = run(request);
    if (status != Success)
        printHeldMessages();
    return status;
}
