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

GdiRows GdiEllipseRows(const RECT& box);
GdiRows GdiRoundRectRows(const RECT& box, int cornerWidth, int cornerHeight);
// Keeps the pixels whose four neighbours all belong to the shape.
GdiRows GdiErodeRows(const GdiRows& rows);
GdiRegion GdiRowsRegion(const GdiRows& rows);
