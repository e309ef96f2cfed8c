// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "sphere/geometry.h"

#include <QList>
#include <QPointF>
#include <QPolygonF>

#include <functional>
#include <optional>
#include <variant>
#include <vector>

// Curves a teacher draws on the picture's plane z (see geometry.h) to show where they go: their
// images are traced in every place of the view (see curvelayers.h), and a closed one tells how
// often a function's image of it winds round 0.
struct DrawnCurve
{
    enum class Kind {
        Segment,   // from points[0] to points[1]
        Line,      // through points[0] and points[1], on to infinity both ways
        Circle,    // about points[0], of radius, counter-clockwise
        Polygon,   // through the corners in order, and back to the first
        Freehand,  // through the points in order; closed where the last is the first
        HalfPlane, // the points left of the line from points[0] to points[1]; its edge that line
        Grid,      // the lines x = const and y = const, lines + 1 of each, over the rectangle
                   // with the corners points[0] (lower left) and points[1] (upper right)
        PolarGrid, // about points[0]: circles of radius k/lines times radius, k = 1 .. lines,
                   // and twelve rays out to radius, 30° apart
    };
    Kind kind = Kind::Segment;
    std::vector<PlanePoint> points;
    double radius = 0;
    int lines = 0;
    // A circle's, polygon's or closed freehand curve's inside is a region, filled (a half-plane
    // always is one).
    bool filled = false;

    bool operator==(const DrawnCurve &) const = default;

    bool isClosed() const;
    bool isRegion() const { return kind == Kind::HalfPlane || (filled && isClosed()); }
    // Whether z lies in the region (strictly inside; points of the edge and infinity do not).
    bool contains(PlanePoint z) const;
};

// The limits of a curve: points in all, and how far from 0 a point may lie (beyond that a point
// is better typed as infinity, which no curve takes).
inline constexpr int maximumCurvePoints = 1000;
inline constexpr double maximumCurveCoordinate = 1e6;
inline constexpr int maximumGridLines = 100;

// The points a curve is held and moved by: its points, and, for a circle or a polar grid, the
// point of its edge at angle 0, which sets the radius.
std::vector<PlanePoint> handlesOf(const DrawnCurve &curve);
// The curve with its handle k moved to z (a circle's centre carries it along, its edge's handle
// sets its radius).
DrawnCurve withHandleAt(const DrawnCurve &curve, std::size_t k, PlanePoint z);

// Why a curve is refused.
enum class CurveProblem {
    TooFewPoints,     // a polygon of fewer than three corners, a segment or line of one point
    TooManyPoints,    // more than maximumCurvePoints
    NotFinite,        // a point at infinity, or beyond maximumCurveCoordinate
    SamePoints,       // a segment, line or half-plane of two equal points
    DegenerateCircle, // a radius not positive or beyond maximumCurveCoordinate, or three points on a line
    EmptyGrid,        // a rectangle of no width or height, or lines not from 1 to maximumGridLines
};

// The curve as it stands, or why it cannot be drawn.
std::optional<CurveProblem> problemOf(const DrawnCurve &curve);

// The circle through three points, counter-clockwise; or why there is none.
std::variant<DrawnCurve, CurveProblem> circleThrough(PlanePoint a, PlanePoint b, PlanePoint c);

// A piece of a curve, parametrised over s from 0 to 1: a segment, a line (infinity at both
// ends), or an arc of a circle.
struct CurvePiece
{
    enum class Shape { Segment, Line, Arc } shape;
    PlanePoint a; // the segment's start, a point of the line, the arc's centre
    PlanePoint b; // the segment's end, the line's direction from a
    double radius = 0, from = 0, sweep = 0; // the arc's, angles in radians

    PlanePoint at(double s) const;
};
// The pieces of a curve in order; a closed curve's last ends where its first starts.
std::vector<CurvePiece> piecesOf(const DrawnCurve &curve);

// Traces a curve's image: where(z) gives the position of z's image in a picture, or none where
// it does not show there. The image is followed finely enough that every point of it lies
// within tolerance (in the picture's units) of the polylines, and broken where it does not
// show or where it jumps (passing through infinity, or a pole of the map).
using ImagePosition = std::function<std::optional<QPointF>(PlanePoint)>;
QList<QPolygonF> tracedImage(const DrawnCurve &curve, const ImagePosition &where, double tolerance = 0.2);

// How often the image of a closed curve under a function winds round 0 (counter-clockwise
// counted positive): by the argument principle, the zeros within less the poles; or that the
// curve passes through a zero or a pole of the function, where it has none.
struct Winding
{
    enum class Kind { Number, ThroughZero, ThroughPole } kind = Kind::Number;
    int number = 0;
    bool operator==(const Winding &) const = default;
};
// None where the curve is not closed in the plane (a segment, a line, a grid).
std::optional<Winding> windingOf(const DrawnCurve &curve, const std::function<PlanePoint(PlanePoint)> &f);
