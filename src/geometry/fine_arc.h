// Arcs and ellipses flattened with a step of about one unit of arc length (four steps per unit of
// radius in a full turn), for outlines that must look smooth at any size. No result takes more than
// 65,536 points: a larger radius takes a coarser step.
#pragma once

#include <vector>

#include "geometry/point_array.h"
#include "platform/win/types.h"

// The arc of the ellipse (rx, ry) from a0 up to a1 (radians), then the centre (0, 0). Radii are
// taken as absolute values; below 1 the list stays empty. With a1 below a0 it holds the start point
// and the centre. The list is emptied first.
void FlattenFineArc(int rx, int ry, double a0, double a1, TLPointArray& out);

// FlattenFineArc from a0 to a1, a1 first raised by a turn when it is not above a0.
std::vector<POINT> FineArcToPoints(int rx, int ry, double& a0, double& a1);

// The whole ellipse from angle 0, with the fine step; the centre alone for radii below 1.
void FlattenEllipseFine(int rx, int ry, TLPointArray& out);
