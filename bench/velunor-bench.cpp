// SPDX-License-Identifier: GPL-3.0-or-later
// The cost of each view, measured against what a user would pick instead, OpenCV's remap (see
// peerremap.h), and against the cheapest thing that touches the same memory: one copy of the
// working square.
// Run:  build/release/bench/velunor-bench
// Each benchmark is repeated, the repetitions of all of them interleaved; the summary at the end
// gives medians as ratios to the peer's cases of the same size and to the copy, which hold up on
// a noisy machine where the absolute times do not. The views run once for every instruction set
// this processor has.

#include "bench/peerremap.h"
#include "sphere/functionview.h"
#include "sphere/mapmarks.h"
#include "sphere/motionplay.h"
#include "sphere/overlays.h"
#include "sphere/placelayers.h"
#include "sphere/probe.h"
#include "sphere/sphereprojector.h"

#include <QGuiApplication>
#include <QPainter>
#include <QRandomGenerator>

#include <benchmark/benchmark.h>

#include <array>
#include <atomic>
#include <chrono>
#include <cstring>
#include <map>
#include <string>
#include <thread>
#include <vector>

namespace {

QImage noisePicture(int width, int height, QImage::Format format)
{
    QImage picture(width, height, QImage::Format_RGB32);
    QRandomGenerator random(74);
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            picture.setPixel(x, y, random.generate());
    return picture.convertToFormat(format);
}

void copy_working_square(benchmark::State &state)
{
    std::vector<quint32> from(workingSize * workingSize, 0x00336699u), to(workingSize * workingSize);
    for (auto _ : state) {
        std::memcpy(to.data(), from.data(), from.size() * sizeof(quint32));
        benchmark::DoNotOptimize(to.data());
        benchmark::ClobberMemory();
    }
}

// One projection after another, as when pictures are projected in a row.
void projectRepeatedly(benchmark::State &state, InstructionSet set, int threads, const QImage &picture, QPoint shift)
{
    SphereProjector projector(set, threads);
    projector.setPicture(picture);
    projector.setShift(shift.x(), shift.y());
    for (auto _ : state) {
        QImage sphere = projector.sphereView();
        benchmark::DoNotOptimize(sphere.bits());
    }
}

// As in the window, where runs come tens of milliseconds apart: the second thread has gone
// to sleep in between, and the caches have cooled.
void projectAfterPause(benchmark::State &state, InstructionSet set, int threads, const QImage &picture)
{
    SphereProjector projector(set, threads);
    projector.setPicture(picture);
    for (auto _ : state) {
        state.PauseTiming();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        state.ResumeTiming();
        QImage sphere = projector.sphereView();
        benchmark::DoNotOptimize(sphere.bits());
    }
}

// Where the second thread pays: a view of the sample as in the window, 5 ms after the last (the
// second thread gone to sleep), at rest (the exact 480-pixel projection) or moved at a size;
// with the other processor kept busy or not. The projector splits as the program's does, or
// always, or never.
enum class Split { AsTheProgram, Always, Never };
void viewAfterPause(benchmark::State &state, InstructionSet set, const QImage &picture, int size, Split split, bool underLoad)
{
    SphereProjector projector(set, split == Split::Never ? 1 : 2,
                              split == Split::Always ? 0 : SphereProjector::twoThreadsFromPixels);
    projector.setPicture(picture);
    if (size != 0) {
        projector.setRotation(Rotation::fromAngles(30, -20, 10));
        projector.sphereViewAt(size); // the working square, made once a picture
    }
    std::atomic<bool> done {false};
    std::thread load;
    if (underLoad)
        load = std::thread([&] {
            while (!done.load(std::memory_order_relaxed)) {
            }
        });
    for (auto _ : state) {
        state.PauseTiming();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        state.ResumeTiming();
        QImage view = size == 0 ? projector.sphereView() : projector.sphereViewAt(size);
        benchmark::DoNotOptimize(view.bits());
    }
    done = true;
    if (load.joinable())
        load.join();
}

// A moved view of the sample at a size, one after another, as while the mouse drags the sphere.
void moveRepeatedly(benchmark::State &state, InstructionSet set, const QImage &picture, int size)
{
    SphereProjector projector(set);
    projector.setPicture(picture);
    projector.setRotation(Rotation::fromAngles(30, -20, 10));
    projector.setZoom(0.8);
    projector.sphereViewAt(size); // the working square, made once a picture
    for (auto _ : state) {
        QImage view = size == 0 ? projector.planeView() : projector.sphereViewAt(size);
        benchmark::DoNotOptimize(view.bits());
    }
}

// The projection painted as the window paints it: with all three overlays over it, or without,
// so that the difference is the overlays' share: they must not slow the view below the speed of
// the mouse. Turning, the sphere takes one of two turns after the other; unturned, it is
// projected anew as a shift field steps, the shift one step and back. Either way the overlays,
// which belong to the picture, are drawn anew over each view (into a copy, painted in the view's
// place). The labels' images are drawn once, as the window keeps them.
void projectAndPaint(benchmark::State &state, InstructionSet set, const QImage &picture, bool turning, Overlays overlays)
{
    SphereProjector projector(set);
    projector.setPicture(picture);
    const std::array turns {Rotation::fromAngles(30, -20, 10), Rotation::fromAngles(31, -20, 10)};
    std::size_t next = 0;
    QImage shown(sphereImageSize, sphereImageSize, QImage::Format_RGB32);
    ViewState view;
    view.overlays = overlays;
    LayeredPicture layers;
    for (auto _ : state) {
        if (turning)
            projector.setRotation(turns[next ^= 1]);
        else
            projector.setShift(int(next ^= 1), 0);
        const QImage sphere = projector.sphereView();
        view.motion = projector.motion();
        QPainter painter(&shown);
        painter.drawImage(0, 0, layers.of(sphere, view, view.maps(), Place::Sphere, projector.workFor(sphere.size())));
        painter.end();
        benchmark::DoNotOptimize(shown.bits());
    }
}

// The overlays alone, drawn anew over a picture as the window does with each new view (into a
// copy of it, which the pane then paints in place of the picture: that painting is not theirs):
// of the turned 480-pixel sphere (their share of the benchmarks above), or of the 480 x 360
// picture pane (drawn anew for each new picture).
void overlaysAlone(benchmark::State &state, Place place)
{
    const ViewMaps maps(SphereMotion {Rotation::fromAngles(30, -20, 10)}, sphereImageSize, QSizeF(480, 360));
    const QSize size = place == Place::Sphere ? QSize(sphereImageSize, sphereImageSize) : QSize(480, 360);
    const QImage picture = noisePicture(size.width(), size.height(), QImage::Format_RGB32);
    const LabelSprites labels(OverlayLook {}, 1);
    TwoThreads threads;
    for (auto _ : state) {
        const QImage drawn = withOverlays(picture, Overlay::Grid | Overlay::Polar | Overlay::Labels, maps, place, {},
                                          &labels, {chosenInstructionSet(), &threads});
        benchmark::DoNotOptimize(drawn.constBits());
    }
}

// A frame of a motion played, as the window draws it while a map's motion plays: the moved
// sphere at 480 pixels, the motion a step further along slide, lift and turn each frame.
void playMotion(benchmark::State &state, InstructionSet set, const QImage &picture)
{
    SphereProjector projector(set);
    projector.setPicture(picture);
    const SphereMotion target = motionOf(*mobiusOf({0.3, -1.7}, {2.2, 0.4}, {-0.9, 1.1}, {0.6, 0.25}));
    projector.sphereViewAt(sphereImageSize); // the working square, made once a picture
    double progress = 0.01;
    for (auto _ : state) {
        progress = progress >= playSteps ? 0.01 : progress + 0.01;
        const SphereMotion motion = playedMotion({}, target, progress);
        projector.setRotation(motion.rotation);
        projector.setZoom(motion.zoom);
        projector.setSlide(motion.ownSlide);
        QImage view = projector.sphereView();
        benchmark::DoNotOptimize(view.bits());
    }
}

// The flow lines of a loxodromic map over the 480-pixel sphere, traced and drawn anew as with
// each frame of its flow (into a copy of the view, as the window draws its layers).
void flowLines480(benchmark::State &state)
{
    const Mobius map = *mobiusOf({1, 1}, 0.5, 0, 1);
    ViewState view;
    view.flowing = map;
    view.motion = motionOf(flowOf(map, typeOf(map), 0.5));
    const QImage picture = noisePicture(sphereImageSize, sphereImageSize, QImage::Format_RGB32);
    TwoThreads threads;
    for (auto _ : state) {
        QImage drawn = picture.copy();
        drawLayers(drawn, view, view.maps(), Place::Sphere, {chosenInstructionSet(), &threads});
        benchmark::DoNotOptimize(drawn.bits());
    }
}

// Ten drawn curves over the moved sphere at 480 pixels, as the window draws them with each frame
// of a drag: circles, segments, lines, a polygon and a freehand curve, traced and stroked.
void curves480(benchmark::State &state)
{
    using Kind = DrawnCurve::Kind;
    ViewState view;
    view.motion = SphereMotion {Rotation::fromAngles(30, -20, 10)};
    for (int k = 0; k < 4; ++k)
        view.curves << DrawnCurve {Kind::Circle, {{0.2 * k - 0.3, 0.1 * k}}, 0.15 + 0.2 * k};
    view.curves << DrawnCurve {Kind::Segment, {{-0.9, -0.5}, {0.8, 0.6}}}
                << DrawnCurve {Kind::Segment, {{-0.2, 0.9}, {0.4, -0.7}}}
                << DrawnCurve {Kind::Line, {{0, 0.3}, {1, 0.5}}} << DrawnCurve {Kind::Line, {{0.5, 0}, {0.6, 1}}}
                << DrawnCurve {Kind::Polygon, {{-0.5, -0.5}, {0.5, -0.4}, {0.6, 0.5}, {-0.4, 0.6}}};
    DrawnCurve freehand {Kind::Freehand};
    for (int k = 0; k < 200; ++k)
        freehand.points.push_back(std::polar(0.5 + 0.1 * std::sin(k * 0.3), k * 0.03));
    view.curves << freehand;
    const QImage picture = noisePicture(sphereImageSize, sphereImageSize, QImage::Format_RGB32);
    const LabelSprites names(OverlayLook {}, 1); // (kept from frame to frame, as the window keeps them)
    TwoThreads threads;
    for (auto _ : state) {
        QImage drawn = picture.copy();
        drawLayers(drawn, view, view.maps(), Place::Sphere, {chosenInstructionSet(), &threads}, &names);
        benchmark::DoNotOptimize(drawn.bits());
    }
}

// A typed function's view, as with each frame of a drag or a step of t: a rational function's
// phase portrait with contours on the turned sphere at a size, or another mode or place.
void functionView(benchmark::State &state, InstructionSet set, int size, FunctionMode mode, Place place)
{
    const Formula f = std::get<Formula>(Formula::compiled(u"(z^2 − 1)(z − 2 − i)^2 / (z^2 + 2 + 2i)"));
    SphereProjector projector(set);
    projector.setPicture(noisePicture(480, 360, QImage::Format_BGR888));
    projector.setRotation(Rotation::fromAngles(30, -20, 10));
    const QSize area = place == Place::Sphere ? QSize(size, size) : QSize(size, size * 3 / 4);
    double t = 0;
    for (auto _ : state) {
        QImage view = projector.functionView({&f, t += 0.01, mode}, place, area);
        benchmark::DoNotOptimize(view.bits());
    }
}

// A frame of a drag in full screen on a 2160-pixel screen, drawn as the window draws it: the
// sphere, turned between two turns, projected at 2160 x 2160, then painted with all overlays
// and two pinned points over it. This is what has to keep up with the mouse.
void frameFullScreen(benchmark::State &state, InstructionSet set, const QImage &picture, int threads)
{
    constexpr int size = 2160;
    SphereProjector projector(set, threads);
    projector.setPicture(picture);
    const std::array turns {Rotation::fromAngles(30, -20, 10), Rotation::fromAngles(31, -20, 10)};
    std::size_t next = 0;
    const QList<PlanePoint> pins {{0.5, 0.25}, {-0.3, -0.6}};
    const Overlays all = Overlay::Grid | Overlay::Polar | Overlay::Labels;
    QImage screen(size, size, QImage::Format_RGB32);
    ViewState view;
    view.overlays = all;
    view.pins = pins;
    LayeredPicture layers;
    for (auto _ : state) {
        projector.setRotation(turns[next ^= 1]);
        const QImage sphere = projector.sphereViewAt(size);
        view.motion = projector.motion();
        QPainter painter(&screen);
        painter.drawImage(0, 0, layers.of(sphere, view, view.maps(size), Place::Sphere, projector.workFor(sphere.size())));
        painter.end();
        benchmark::DoNotOptimize(screen.bits());
    }
}

// Prints as usual and keeps the medians for the summary.
class MedianKeeper : public benchmark::ConsoleReporter
{
public:
    std::map<std::string, double> medians;

    void ReportRuns(const std::vector<Run> &runs) override
    {
        for (const Run &run : runs)
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median")
                medians[run.run_name.function_name] = run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
        ConsoleReporter::ReportRuns(runs);
    }
};

} // namespace

int main(int argc, char **argv)
{
    // The overlays' labels need fonts, and so a GUI application, which needs no display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    int noArguments = 1;
    QGuiApplication application(noArguments, argv);

    // What the window projects: a decoded sample is 480 x 360 at 24 bits. A picture of the
    // working square's own size at 32 bits leaves the stretch a plain copy of each row, so its
    // run is mostly the projection's pixel loop.
    const QImage sample = noisePicture(480, 360, QImage::Format_BGR888);
    const QImage workingSizePicture = noisePicture(workingSize, workingSize, QImage::Format_RGB32);

    benchmark::RegisterBenchmark("copy_working_square", copy_working_square)->Unit(benchmark::kMicrosecond);
#ifdef VELUNOR_PEER_REMAP
    registerPeerRemap();
#endif
    for (InstructionSet set : setsOfThisProcessor()) {
        const std::string name = nameOf(set).toStdString();
        benchmark::RegisterBenchmark(("project_working_size/" + name).c_str(), projectRepeatedly, set, 2,
                                     workingSizePicture, QPoint())
            ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark(("project_sample/" + name).c_str(), projectRepeatedly, set, 2, sample, QPoint())
            ->Unit(benchmark::kMicrosecond);
        // Shifted on both axes, as by the shift fields: the square's edges cut the disk.
        benchmark::RegisterBenchmark(("project_sample_shifted/" + name).c_str(), projectRepeatedly, set, 2, sample,
                                     QPoint(61, -40))
            ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark(("project_sample_after_pause/" + name).c_str(), projectAfterPause, set, 2, sample)
            ->Unit(benchmark::kMicrosecond)
            ->Iterations(50);
    }
    for (InstructionSet set : setsOfThisProcessor()) {
        const std::string name = nameOf(set).toStdString();
        for (int size : {480, 1024, 2160})
            benchmark::RegisterBenchmark(("move_sphere_" + std::to_string(size) + "/" + name).c_str(), moveRepeatedly,
                                         set, sample, size)
                ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark(("move_plane/" + name).c_str(), moveRepeatedly, set, sample, 0)
            ->Unit(benchmark::kMicrosecond);
    }
    {
        const InstructionSet best = chosenInstructionSet();
        const std::string name = nameOf(best).toStdString();
        const Overlays all = Overlay::Grid | Overlay::Polar | Overlay::Labels;
        for (const bool turning : {false, true}) {
            const std::string view = turning ? "turn_sphere_480" : "project_sample";
            benchmark::RegisterBenchmark((view + "_painted/" + name).c_str(), projectAndPaint, best, sample, turning,
                                         Overlays {})
                ->Unit(benchmark::kMicrosecond);
            benchmark::RegisterBenchmark((view + "_with_overlays/" + name).c_str(), projectAndPaint, best, sample,
                                         turning, all)
                ->Unit(benchmark::kMicrosecond);
        }
        benchmark::RegisterBenchmark("overlays_480", overlaysAlone, Place::Sphere)->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark("overlays_picture_pane", overlaysAlone, Place::PicturePane)
            ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark(("play_motion_480/" + name).c_str(), playMotion, best, sample)
            ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark("flow_lines_480", flowLines480)->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark("curves_480", curves480)->Unit(benchmark::kMicrosecond);
    }
    for (InstructionSet set : setsOfThisProcessor()) {
        const std::string name = nameOf(set).toStdString();
        const auto function = [&](const std::string &view, int size, FunctionMode mode, Place place) {
            benchmark::RegisterBenchmark((view + "/" + name).c_str(), functionView, set, size, mode, place)
                ->Unit(benchmark::kMicrosecond);
        };
        function("function_sphere_480", 480, FunctionMode::PhaseWithContours, Place::Sphere);
        function("function_sphere_1024", 1024, FunctionMode::PhaseWithContours, Place::Sphere);
        function("function_plane_480", 480, FunctionMode::PhaseWithContours, Place::PlaneView);
        function("function_pullback_sphere_480", 480, FunctionMode::PullBack, Place::Sphere);
    }
    for (int threads : {2, 1})
        benchmark::RegisterBenchmark(threads == 2 ? "frame_fullscreen_2160" : "frame_fullscreen_2160_one_thread",
                                     frameFullScreen, chosenInstructionSet(), sample, threads)
            ->Unit(benchmark::kMillisecond);
    // Where the second thread pays, split as the program splits, always, and never.
    for (const auto &[size, view] : {std::pair(0, std::string("project_sample")), std::pair(1024, std::string("move_sphere_1024")),
                                           std::pair(2160, std::string("move_sphere_2160"))})
        for (const bool underLoad : {false, true})
            for (const auto &[split, label] : {std::pair(Split::AsTheProgram, ""), std::pair(Split::Always, "_always_two_threads"),
                                               std::pair(Split::Never, "_one_thread")}) {
                const std::string name = view + (underLoad ? "_under_load" : "_after_pause_5ms") + label;
                benchmark::RegisterBenchmark(name.c_str(), viewAfterPause, chosenInstructionSet(), sample, size, split, underLoad)
                    ->Unit(benchmark::kMicrosecond)
                    ->Iterations(50);
            }
    // The same on one thread, to see what the second one gives.
    for (InstructionSet set : {chosenInstructionSet()}) {
        const std::string name = nameOf(set).toStdString();
        benchmark::RegisterBenchmark(("project_sample_one_thread/" + name).c_str(), projectRepeatedly, set, 1, sample, QPoint())
            ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark(("project_sample_after_pause_one_thread/" + name).c_str(), projectAfterPause, set,
                                     1, sample)
            ->Unit(benchmark::kMicrosecond)
            ->Iterations(50);
    }

    // Repetitions make a median possible, and interleaving them spreads the machine's slow
    // and fast moments over all benchmarks alike. The user's own flags come later and win.
    std::vector<char *> arguments {argv[0], const_cast<char *>("--benchmark_repetitions=20"),
                                   const_cast<char *>("--benchmark_enable_random_interleaving=true"),
                                   const_cast<char *>("--benchmark_report_aggregates_only=true")};
    arguments.insert(arguments.end(), argv + 1, argv + argc);
    int count = int(arguments.size());
    benchmark::Initialize(&count, arguments.data());
    if (benchmark::ReportUnrecognizedArguments(count, arguments.data()))
        return 1;

    MedianKeeper reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    const auto median = [&](const std::string &name) {
        const auto found = reporter.medians.find(name);
        return found == reporter.medians.end() ? 0.0 : found->second;
    };
    const double copy = median("copy_working_square");
    if (copy <= 0)
        return 0;
    // Each view beside the peer's cases of its size (480 unless its name says otherwise).
    const auto sizeOf = [](const std::string &name) {
        return name.find("2160") != std::string::npos ? "2160" : name.find("1024") != std::string::npos ? "1024" : "480";
    };
    const auto ratio = [](double time, double to) { return to > 0 ? std::to_string(time / to).substr(0, 5) : std::string("-"); };
    std::printf("\nMedian time as a multiple of the peer's remap of the same size, at rest (map precomputed) and\n"
                "moved (map computed with each frame), and of copy_working_square (%.1f us):\n", copy * 1e6);
    std::printf("  %-40s %8s %8s %8s\n", "", "rest", "moved", "copy");
    for (const auto &[name, time] : reporter.medians) {
        const std::string size = sizeOf(name);
        std::printf("  %-40s %8s %8s %8.2f\n", name.c_str(), ratio(time, median("peer_remap_rest_" + size)).c_str(),
                    ratio(time, median("peer_map_and_remap_" + size)).c_str(), time / copy);
    }
    return 0;
}
