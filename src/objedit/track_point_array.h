// The points a freehand or polygon drag collects: an array of points of its own class, laid out and
// stored as a shape's point array (a count and the raw points), growing by 10.
#pragma once

#include "geometry/point_array.h"

class TLTrackPointArray : public TLPointArray {
  public:
    const POINT& Front() const { return GetData()[0]; }
    const POINT& Back() const { return GetData()[GetSize() - 1]; }
    // The array holds only pt.
    void ResetTo(POINT pt) {
        RemoveAll();
        Add(pt);
    }
};
