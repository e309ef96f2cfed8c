// SPDX-License-Identifier: GPL-3.0-or-later
#include "bench/peerremap.h"

#include "sphere/geometry.h"
#include "sphere/pixelpoints.h"
#include "sphere/rotation.h"

#include <QRandomGenerator>

#include <benchmark/benchmark.h>
#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>

#include <string>

namespace {

using namespace pixelpoints;

cv::Mat noiseSquare()
{
    cv::Mat square(workingSize, workingSize, CV_8UC4);
    QRandomGenerator random(74);
    for (int row = 0; row < square.rows; ++row)
        random.fillRange(square.ptr<quint32>(row), square.cols);
    return square;
}

// The working pixel (column, row) each pixel of the size x size sphere view shows, as the moved
// view finds it (see pixelpoints.h and movedview.cpp), in doubles; -1 where it shows none (beside
// the sphere, or beyond the square), which the remap fills with white.
void sphereMap(const SphereMotion &motion, int size, cv::Mat &columns, cv::Mat &rows)
{
    const auto turnBack = TurnBack<double>::of(motion);
    const double half = size / 2.0;
    const double scale = workingSize / 2 / motion.zoom;
    const double offsetX = workingSize / 2 * (1 + motion.slide().real());
    const double offsetY = workingSize / 2 * (1 - motion.slide().imag());
    for (int r = 0; r < size; ++r) {
        float *column = columns.ptr<float>(r);
        float *row = rows.ptr<float>(r);
        const double y = down(r, half);
        for (int u = 0; u < size; ++u) {
            const double x = across(u, half, half);
            column[u] = row[u] = -1;
            if (!onTheDisk(x, y))
                continue;
            const auto [sx, sy, sz] = turnBack(x, y, belowTheDisk(x, y));
            if (1 - sz <= 1e-12)
                continue; // the north pole
            const double perGap = scale / (1 - sz);
            const double c = sx * perGap + offsetX, l = offsetY - sy * perGap;
            if (c >= 0 && c < workingSize && l >= 0 && l < workingSize) {
                column[u] = float(c);
                row[u] = float(l);
            }
        }
    }
}

const cv::Scalar white(255, 255, 255, 255);

void remapRest(benchmark::State &state, int size)
{
    const cv::Mat square = noiseSquare();
    cv::Mat columns(size, size, CV_32FC1), rows(size, size, CV_32FC1), fixedPoint, unused, view;
    sphereMap(SphereMotion {}, size, columns, rows);
    cv::convertMaps(columns, rows, fixedPoint, unused, CV_16SC2, true);
    for (auto _ : state) {
        cv::remap(square, view, fixedPoint, cv::Mat(), cv::INTER_NEAREST, cv::BORDER_CONSTANT, white);
        benchmark::DoNotOptimize(view.data);
    }
}

// As the moved view is benchmarked: the sphere turned between two turns, lifted, each frame.
void mapAndRemap(benchmark::State &state, int size)
{
    const cv::Mat square = noiseSquare();
    cv::Mat columns(size, size, CV_32FC1), rows(size, size, CV_32FC1), view;
    const Rotation turns[] {Rotation::fromAngles(30, -20, 10), Rotation::fromAngles(31, -20, 10)};
    int next = 0;
    for (auto _ : state) {
        sphereMap(SphereMotion {turns[next ^= 1], 0.8}, size, columns, rows);
        cv::remap(square, view, columns, rows, cv::INTER_NEAREST, cv::BORDER_CONSTANT, white);
        benchmark::DoNotOptimize(view.data);
    }
}

} // namespace

void registerPeerRemap()
{
    for (int size : {480, 1024, 2160}) {
        const std::string s = std::to_string(size);
        benchmark::RegisterBenchmark(("peer_remap_rest_" + s).c_str(), remapRest, size)->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark(("peer_map_and_remap_" + s).c_str(), mapAndRemap, size)
            ->Unit(benchmark::kMicrosecond);
    }
}
