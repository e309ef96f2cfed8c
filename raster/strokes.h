// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "raster/instructionsets.h"
#include "raster/pixelrows.h"

#include <QPolygonF>
#include <QRect>

#include <optional>
#include <span>
#include <vector>

// Wide antialiased lines, drawn quickly. Qt's painter strokes a wide antialiased line by
// filling its outline, which takes milliseconds for the curves of an overlay; here a line's
// coverage of each pixel is its distance from the line, worked out only in the few pixels
// along it: a fraction of that.
//
// A coverage mask holds, for each pixel, how much of it (0 to 255) the lines drawn into it
// cover; where lines overlap, the larger coverage counts, so joins and crossings show no seams.
// It holds a band of a picture's rows, height of them from row top on (by default all of them):
// bands of one picture can be drawn at the same time, each by itself, on threads of their own.
// Its lines are in the picture's coordinates, and drawn only where they cross the band.
class CoverageMask
{
public:
    // Strokes into it, and blends of it, run the loops compiled for set (their results are the
    // same with any).
    CoverageMask(int width, int height, int top, InstructionSet set);

    // Covers the pixels within width / 2 of the polyline (round ends and joins), each by the
    // share of it that lies within, antialiased over a pixel.
    void stroke(const QPolygonF &line, double width);
    // The same, and at once into edge the line widened by edgeWidth on either side: the dark
    // rim a light line is drawn on. One distance per pixel serves both.
    void stroke(const QPolygonF &line, double width, CoverageMask &edge, double edgeWidth);

    // Uncovers the pixels of a rectangle (in the picture's coordinates; what lies beyond the
    // band is left alone): the clear ground lines leave around a name or a mark.
    void clear(QRect area);

    int width() const { return m_width; }
    int height() const { return m_height; }
    int top() const { return m_top; }
    // y: a row of the picture, from top() to top() + height() - 1
    quint8 at(int x, int y) const { return row(y)[x]; }
    const quint8 *row(int y) const { return m_coverage.data() + std::size_t(y - m_top) * m_stride; }
    bool isEmpty() const { return m_empty; }
    // Which groups of a row's pixels a stroke may have covered: bit g for the pixels from
    // g << groupShift() on, 2^groupShift() of them (at least 8, and few enough for 64 groups).
    // Most of an overlay's mask is empty, and blending visits only these.
    quint64 touchedGroups(int y) const { return m_touched[std::size_t(y - m_top)]; }
    int groupShift() const { return m_groupShift; }
    InstructionSet instructionSet() const { return m_set; }

    // The pixels of a row a stroke works out together; each row stores at least that many.
    static constexpr int chunk = 8;

private:
    void stroke(const QPolygonF &line, double width, CoverageMask *edge, double edgeWidth);
    // cameFrom: the start of the segment before, where there is one.
    void strokeSegment(QPointF a, QPointF b, std::optional<QPointF> cameFrom, float halfWidth, CoverageMask *edge,
                       float edgeWidth, bool endsHere);

    int m_width;
    int m_height;
    int m_top;
    int m_stride; // the row's width, or a chunk for narrower masks
    std::vector<quint8> m_coverage;
    int m_groupShift;
    std::vector<quint64> m_touched; // for each row, as touchedGroups
    InstructionSet m_set;
    bool m_empty = true;
};

// Blends the colours of the masks, in order (each its alpha times its mask's coverage), into the
// 32-bit pixels of an image of the masks' width, premultiplied (QImage::Format_ARGB32_Premultiplied)
// or opaque (Format_RGB32): into the rows the masks hold (all the same), in one pass for up to
// four masks, in a pass for each four beyond; with the loops of the first mask's instruction set.
struct Coloured
{
    const CoverageMask *mask;
    QRgb colour;
};
void blendCoverage(PixelRows image, std::span<const Coloured> layers);
inline void blendCoverage(PixelRows image, std::initializer_list<Coloured> layers)
{
    blendCoverage(image, std::span<const Coloured>(layers.begin(), layers.size()));
}
