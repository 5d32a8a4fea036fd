// Bounding rectangles of point lists, plain and as a closed polygon stroked with a thick pen
// centred on its outline (the mitred joints included).
#pragma once

#include "platform/win/types.h"

// The rectangle of the points, right and bottom being the largest coordinates themselves; no list
// or fewer than two points gives (0, 0, 0, 0).
RECT PointsBoundingRect(const POINT* points, int count);

// Grows the rectangle to contain the point.
void ExtendRectByPoint(RECT* rect, POINT p);

// Grows the rectangle by what the joint at vertex covers between the segments from prev and to
// next; nothing when the vertex equals either neighbour. Mitred unless the segments meet at an
// angle below 31 degrees.
void ThickJoinBounds(POINT prev, POINT vertex, POINT next, int width, RECT* rect);

// Grows the rectangle by the edge from a to b stroked with the width (its end points when thinner
// than 2).
void ThickEdgeBounds(POINT a, POINT b, int width, RECT* rect);

// The rectangle the closed polygon covers when stroked with the width; (-1, -1, -1, -1) for no
// points.
RECT ThickLineBounds(const POINT* points, int count, int width);
