// Flattening of curved outlines into integer polygons: ellipses, pie slices, quadratic Bezier
// segments and smooth paths chained from them. Curves are flattened about the origin (the caller
// adds the centre); coordinates are in whatever unit the caller uses. Angles are radians from the
// +x axis, counterclockwise as seen on the page: the point at angle a on the ellipse (rx, ry) is
// (rx cos a, -ry sin a).
#pragma once

#include <vector>

#include "geometry/point_array.h"
#include "platform/win/types.h"

// Closed ellipse polygon of n vertices (12 when 0) at h, 3h, 5h, ... (h = pi / n) on the radius
// that circumscribes the ellipse, so that its edges touch the ellipse; the list is emptied first.
void FlattenEllipse(int rx, int ry, int n, TLPointArray& out);

// Pie slice from a0 to a1: the start and end points on the ellipse, the vertices between them on
// the circumscribed radius every 2 pi / n from a0 + pi / n, then the centre (0, 0). The list is
// emptied first.
void FlattenPie(int rx, int ry, double a0, double a1, int n, TLPointArray& out);

// The circle of radius r as 12 vertices, and its pie slice from a0 to a1.
std::vector<POINT> EllipseToPolygonPoints(int r);
std::vector<POINT> ArcToPolygonPoints(int r, double a0, double a1);

// The working record of the quadratic Bezier flattener.
struct TLBezierState {
    int degree = 2;
    int controlCount = 3;
    int steps = 0;
    TLPointArray points;
    float control[3][2] = {};
};

// Appends the flattened segment P0, P1, P2 to the state's points: P0, then the curve evaluated at
// an even step count that the shorter leg of the control polygon limits (one step per two units,
// 1 to 64), skipping repeats; it ends at P2. Returns 1.
int BezierToPolygon(TLBezierState& state, const POINT control[3]);
std::vector<POINT> QuadBezierToPoints(POINT p0, POINT p1, POINT p2);

// Smooth paths: quadratic segments whose control points are the given points, joined at the
// midpoints of consecutive points (each joint occurs twice). The open path runs from the first to
// the last point; the closed one passes through every edge midpoint. Fewer than three points are
// copied as they are.
std::vector<POINT> PathToPolygon(const POINT* points, int count);
std::vector<POINT> PathToPolygonClosed(const POINT* points, int count);

// Reverses the order of the points in place.
void ReversePoints(POINT* points, int count);
