// Painting a shown shadow: the owner's polygon moved by the shadow's offsets is filled, and its
// outline stroked in the shape of the owner's pen (style, thickness and dashes), all in one shadow
// brush: solid, or an 8 x 8 pattern in the shadow colour. Multi-line pens get a solid stroke.
#pragma once

#include "platform/win/types.h"

class CDC;
class TLDShade;

struct TLShadeStroke {
    int penStyle = 1;
    int penWidth = 1;  // the pen's width for its style, device units
    bool closed = false;
    bool curved = false;
};

// Nothing unless the shadow is shown and there are points. The shadow's offsets are device units.
void DrawShade(TLDShade* shade, CDC* dc, const POINT* points, int count, const TLShadeStroke& stroke);
void DrawShadePolygons(TLDShade* shade, CDC* dc, const POINT* points, const int* runs, int runCount,
                       const TLShadeStroke& stroke);
