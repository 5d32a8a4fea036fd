// Scan conversion of polygons, ellipses and rounded rectangles into regions. A pixel belongs to a
// shape when its centre (x + 0.5, y + 0.5) lies inside, so shapes leave out their right and bottom edge.
#pragma once

#include <vector>

#include "platform/win/gdi_region.h"

struct GdiPointD {
    double x;
    double y;
};

// Contours are closed implicitly. Rows outside [yMin, yMax) are not scanned.
GdiRegion GdiPolygonRegion(const std::vector<std::vector<GdiPointD>>& contours, int fillMode, LONG yMin,
                           LONG yMax);

// A convex shape: one span [x1, x2) per row from y0 on (empty when x1 >= x2).
struct GdiRows {
    LONG y0 = 0;
    std::vector<std::pair<LONG, LONG>> spans;
};

// Only the rows in [yMin, yMax) are made, so that huge shapes cost no more than the visible part.
GdiRows GdiEllipseRows(const RECT& box, LONG yMin = -(1 << 30), LONG yMax = 1 << 30);
GdiRows GdiRoundRectRows(const RECT& box, int cornerWidth, int cornerHeight, LONG yMin = -(1 << 30),
                         LONG yMax = 1 << 30);
// Keeps the pixels whose four neighbours all belong to the shape.
GdiRows GdiErodeRows(const GdiRows& rows);
GdiRegion GdiRowsRegion(const GdiRows& rows);
