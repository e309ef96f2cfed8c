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
// It keeps, too, the smallest rectangle of points holding all that land on the pixel (as far as
// they spread from the last: 42 rows or columns at most, at the disk's rim; 0 or 1 for most).
// - Where that rectangle lies inside the window, the last point is the last of those the window
//   holds too: the pixel is fetched.
// - Where it lies wholly outside, nothing lands there: the pixel is white.
// - Where it straddles the window's edge, the pixel is left white, and the working pixels along
//   that edge, as far in as the widest rectangle reaches, are walked in the run's order and
//   written to those pixels alone (drawEdges).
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

    // The points of the map's run that the run with shifts (h, v) holds, in the map's own
    // working indices: the run's working pixel (j, i) is the map's (j + left, i + top).
    struct Window
    {
        int left; // (kept within +-1000: beyond 959 the window and the run do not meet)
        int top;
    };

private:
    Window windowOf(int h, int v) const;

    int m_h; // the run's shifts
    int m_v;
    // For each sphere pixel, row by row: the last point landing on it, its row times 65536 plus
    // its column (none: 0xFFFFFFFF, outside every window), and how far the others lie from it to
    // the left, to the right and upwards, a byte each (the lowest first).
    std::vector<quint32> m_last;
    std::vector<quint32> m_spread;
    // Each sphere row's pixels that any point lands on: from first up to before end.
    std::vector<int> m_rowFirst, m_rowEnd;
    // The widest rectangle, in columns or rows.
    int m_reach = 0;
};
