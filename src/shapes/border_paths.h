// The outlines of the 36 border types, in each type's design grid.
#pragma once

#include "shapes/template.h"

// A path in design units, with its grid and text box.
struct TLBorderDesign {
    int gridW = 0;
    int gridH = 0;
    RECT textBox = {0, 0, 0, 0};
};

// Appends the type's stroke path (fill path when fill is set) in design units to points and flags,
// through t's arc operations; w and h are the rect's size, the grid of the types drawn at their own
// size. The text box is the stroke's. Types outside 0 to 35 append nothing and give a w x h grid.
TLBorderDesign BuildBorderDesign(TLTemplate& t, int type, int w, int h, int tightCorners, bool fill,
                                 TLPointArray& points, TLFlagList& flags);
