// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "raster/instructionsets.h"
#include "raster/pixelrows.h"
#include "sphere/geometry.h"

#include <QtGlobal>

#include <vector>

// The exact projection (see sphereprojector.h) drawn as a gather: each sphere pixel fetches the
// one working pixel that lands on it last, instead of every working pixel being written to its
// target and most of them overwritten.
//
// Where a working pixel lands depends only on its plane coordinates (a, b) = (2j - cx, 2i - cy)
// (see diskmap.h), and a and b have the parities of the shifts h and v. So for all shifts of one
// parity the lattice points of the disk are the same; a shift only decides which of them the
// working square holds: a window of 960 x 960 of them, moved by half the shift. A GatherMap is
// made once for a parity, from the one run that holds every lattice point of the disk (the shifts
// 0 or -1 on each axis), and keeps for each sphere pixel the last point landing on it in the
// run's order (row by row, each row left to right).
//
// All points that land on one sphere pixel lie near each other: none is farther than the map's
// reach from the last, in rows or in columns (about 42, at the disk's rim; 0 or 1 for most).
// - Where the last point lies inside the window and at least the reach away from the edges that
//   cut the run, every point landing there lies inside too: the last of them is fetched.
// - Where the last lies outside, or that near such an edge, the pixel is left white, and the
//   working pixels along those edges, in a band twice the reach wide (which holds every point of
//   the window landing on such a pixel), are walked in the run's order and written to those
//   pixels alone (drawEdges).
// The result is the scatter's, pixel for pixel, for every shift.
class GatherMap
{
public:
    // For the shifts of the parity of (h, v); the landing points are found with the set's vectors.
    GatherMap(int h, int v, InstructionSet set);

    // Which of the four parities (h, v) has: the index of its map.
    static int parityOf(int h, int v) { return (h & 1) | (v & 1) << 1; }

    // Draws the rows first to last of the sphere image (sphereImageSize square), for the shifts
    // (h, v) of this map's parity, from the working square, leaving white what drawEdges draws.
    void drawRows(ConstPixelRows square, int h, int v, PixelRows sphere, int first, int last, InstructionSet set) const;
    // Then the pixels along the square's edges.
    void drawEdges(ConstPixelRows square, int h, int v, PixelRows sphere, InstructionSet set) const;

    qint64 heldBytes() const;

    // The points of the map's run that the run with shifts (h, v) holds, with the margin along
    // the edges that cut the run: the columns from firstColumn to lastColumn, the rows likewise,
    // in the map's own working indices (the run's working pixel (j, i) is the map's
    // (j + left, i + top)).
    struct Window
    {
        int left;
        int top;
        int firstColumn, lastColumn, firstRow, lastRow; // what is fetched
    };

private:
    Window windowOf(int h, int v) const;

    int m_h; // the run's shifts
    int m_v;
    // For each sphere pixel, row by row: the last point landing on it, its row times 65536 plus
    // its column (none: 0xFFFFFFFF, outside every window).
    std::vector<quint32> m_last;
    // Each sphere row's pixels that any point lands on: from first up to before end.
    std::vector<int> m_rowFirst, m_rowEnd;
    // How far from the last point landing on a pixel the others may lie, in rows or columns.
    int m_reach = 0;
};
