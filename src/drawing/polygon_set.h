// Plain polygons from a path of points with one path flag each (as a glyph outline delivers
// them): all figure points in one list, the point count of every figure and the marks of the
// figures that close a group.
#pragma once

#include "geometry/point_array.h"
#include "platform/win/types.h"

class TLPolySet {
  public:
    TLPolySet();

    // Empties the set and builds it from count points and their flags (6 move-to, 2 line-to, 4
    // curve point, an odd flag closes the figure; other flags are skipped). Three curve points
    // in a row are flattened as one quadratic segment.
    void BuildFromPath(const POINT* points, const BYTE* flags, int count);

    TLPointArray m_points;  // figure after figure
    TLIntArray m_counts;    // points of each figure
    // For each figure that closed, the number of figures up to and including it; when none
    // closed, one entry with the number of figures.
    TLIntArray m_closings;
    int m_nFigures;

  private:
    // Appends the figure that starts at *index and moves the index past it.
    void ExtractFigure(const POINT* points, const BYTE* flags, int count, int* index);
};
