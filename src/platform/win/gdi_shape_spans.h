// Scan conversion of polygons, ellipses and rounded rectangles into regions. A pixel belongs to a
// shape when its centre (x + 0.5, y + 0.5) lies inside, so shapes leave out their right and bottom edge.
#pragma once

#include <vector>

#include "platform/win/gdi_region.h"

struct GdiPointD {
    double x;
    double y;
};

// A polygon scanned row by row from the top: each row's spans [x1, x2), in order and disjoint
// (neighbours may touch). Contours are closed implicitly.
class GdiPolygonScan {
  public:
    void AddContour(const GdiPointD* pts, size_t count);
    void AddContour(const POINT* pts, size_t count);
    // Forgets the contours, keeping the memory for the next polygon.
    void Clear() { m_edges.clear(); }
    // Starts over at the polygon's first row in [yMin, yMax); false when no row is left to scan.
    bool Start(int fillMode, LONG yMin, LONG yMax);
    // Moves to the next row; false after the last.
    bool NextRow();
    LONG Y() const { return m_y; }
    // The spans of the current row as pairs; empty for a row that the polygon only touches.
    const std::vector<LONG>& Spans() const { return m_spans; }

  private:
    struct Edge {
        double x0, y0, x1, y1;  // y0 < y1
        int dir;
    };
    struct Crossing {
        double x;
        int dir;
    };
    void AddEdge(double ax, double ay, double bx, double by);

    std::vector<Edge> m_edges;
    double m_top = 0, m_bottom = 0;
    int m_nFillMode = 0;
    LONG m_y = 0, m_end = 0;
    size_t m_nNext = 0;
    std::vector<const Edge*> m_active;
    std::vector<Crossing> m_crossings;
    std::vector<LONG> m_spans;
};

// Contours are closed implicitly. Rows outside [yMin, yMax) are not scanned.
GdiRegion GdiPolygonRegion(const std::vector<std::vector<GdiPointD>>& contours, int fillMode, LONG yMin,
                           LONG yMax);

// A convex shape: one span [x1, x2) per row from y0 on (empty when x1 >= x2).
struct GdiRows {
    LONG y0 = 0;
    std::vector<std::pair<LONG, LONG>> spans;
};

// The span [x1, x2) of row y of the ellipse inscribed in box (empty when x1 >= x2).
void GdiEllipseSpan(const RECT& box, LONG y, LONG& x1, LONG& x2);

// Only the rows in [yMin, yMax) are made, so that huge shapes cost no more than the visible part.
GdiRows GdiEllipseRows(const RECT& box, LONG yMin = -(1 << 30), LONG yMax = 1 << 30);
GdiRows GdiRoundRectRows(const RECT& box, int cornerWidth, int cornerHeight, LONG yMin = -(1 << 30),
                         LONG yMax = 1 << 30);
// Keeps the pixels whose four neighbours all belong to the shape.
GdiRows GdiErodeRows(const GdiRows& rows);
GdiRegion GdiRowsRegion(const GdiRows& rows);
