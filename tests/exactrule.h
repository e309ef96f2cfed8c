// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPoint>

#include <bit>
#include <cmath>
#include <optional>

// The exact projection's rule for one working pixel (column j, row i) with shifts (h, v),
// written out the way it reads: x and y are 32-bit floats (1/960 with the bit pattern
// 0x3A888889); x^2 + y^2 and 1 + x^2 + y^2 are formed in double precision and stored as
// floats; row and column are formed in double precision and truncated. Gives the sphere
// image's pixel as (column, row), or nothing for a pixel outside the disk.
inline std::optional<QPoint> exactTarget(int j, int i, int h, int v)
{
    const float c = std::bit_cast<float>(0x3A888889u);
    const long long cx = (long long)h + 960, cy = (long long)v + 960;
    const float y = float(2 * i - cy) * c;
    const float x = float(2 * j - cx) * c;
    const float r2 = (double)x * x + (double)y * y;
    if (r2 >= 1.0f)
        return std::nullopt;
    const float n = ((double)x * x + 1.0) + (double)y * y;
    return QPoint(int(std::trunc(480.0 * x / n + 240)), int(std::trunc(480.0 * y / n + 240)));
}
