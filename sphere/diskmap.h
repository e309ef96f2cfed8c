// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "raster/instructionsets.h"
#include "sphere/geometry.h"

#include <QtGlobal>

#include <array>

// Where the pixels of the working square land on the sphere image, for one pair of shifts.
//
// The rule (see sphereprojector.h): x and y are 32-bit floats; r2 = x^2 + y^2 and n = (x^2 + 1) + y^2
// are formed in double precision and stored as floats; a pixel with r2 >= 1 is skipped, the
// others land on row e = trunc(480 y / n + 240) and column f = trunc(480 x / n + 240), formed
// in double precision. That costs two double divisions a pixel.
//
// DiskMap gets the same targets faster and still exactly:
// - Everything that depends on the column alone is computed once a run, everything that
//   depends on the row alone once a row.
// - In each row the pixels inside the disk form one run of columns (r2 grows with |x|), found
//   from the disk's edge, |2j - cx| < 960 sqrt(1 - y^2), and a step or two of the exact test,
//   so the corners cost nothing.
// - Inside it, e and f are computed in 32-bit floats, many at a time, with one division. With
//   u = 2^-24, the float n is within 3u of 1 + x^2 + y^2 and the stored one within u, the
//   reciprocal, 480 y and the product add u each: a relative 7u, or 1.0e-4 of a quotient
//   below 240; adding 240 costs half a float step, 1.5e-5. So the float result lies within
//   1.2e-4 of the exact value before truncation, and wherever it lies farther than 2^-12 from a
//   whole number it truncates as the exact one does. The pixels closer than that (about one
//   in a thousand, none on the axes, where both are exactly 240) are computed again the exact
//   way. Every variant of the vector code (one for each instruction set, see
//   instructionsets.h) does the same IEEE operations, only more or fewer at a time, and fused
//   multiply-adds are switched off for this library.
// The targets therefore depend only on the pixel's plane coordinates, are the same bit for
// bit as the exact rule's, and are tested against it for every lattice point of the disk.
class DiskMap
{
public:
    // The sphere image is sphereImageSize square; targets count pixels from its top left
    // corner, stride pixels to a row. The targets are computed with the given set's vectors.
    DiskMap(int h, int v, int stride, InstructionSet set);

    // The columns of working row i inside the disk, first to last (first > last: none).
    struct Span
    {
        int first;
        int last;
        bool empty() const { return first > last; }
    };
    Span span(int row) const;

    // The target of every pixel of row i in columns (which lie inside span(i)):
    // targets[j] = e * stride + f, in a buffer of paddedWidth entries. Other entries may be
    // overwritten with values of no use.
    void targetsOfRow(int row, Span columns, qint32 *targets) const;

    // The columns rounded up to whole groups of sixteen, as the fast computation works.
    static constexpr int paddedWidth = (workingSize + 15) / 16 * 16;

private:
    struct Row
    {
        float y2f;        // y^2, as a float
        float y480Scaled; // 480 y, as a float, times 4096
        double y2;        // y^2, exact
        double y480;      // 480 y, exact
    };
    Row rowValues(int row) const;
    // The target of one pixel inside the disk, by the exact rule.
    qint32 exactTarget(const Row &y, int column) const;

    int m_stride;
    InstructionSet m_set;
    qint64 m_cx;
    qint64 m_cy;
    int m_nearestToCentre;                       // the column whose x is nearest 0
    std::array<float, paddedWidth> m_x2PlusOne;  // x^2 as a float, plus 1 in float
    std::array<float, paddedWidth> m_x480Scaled; // 480 x, as a float, times 4096
    std::array<double, workingSize> m_x2;        // x^2, exact
    std::array<double, workingSize> m_x480;      // 480 x, exact
};
