// The block arrows' shapes: for each type from 301 to 347 the outline and the text box written in
// terms of the key points K0-K3 and the six size parameters, and the key points and parameters a new
// arrow starts with.
#pragma once

#include "platform/win/types.h"

// The arrow's measures: the key points and p0-p5 with the two head insets derived from them.
struct TLArrowMeasures {
    POINT keys[4];
    int params[6];
    int hx;  // MulDiv(p5, p0, p3): where a left or right head's slanted edge meets the shaft
    int hy;  // MulDiv(p4, p1, p2): the same for an up or down head
};

// How many key points the type uses (2, 3 or 4); 0 for a type that is not a block arrow.
int BlockArrowKeyCount(int type);

// The type's outline points, in order, and its text box (left, top, right, bottom), not yet
// normalised; sums are formed in 64 bits and clamped to the int range. False for a type that is not
// a block arrow.
bool BlockArrowOutline(int type, const TLArrowMeasures& m, POINT* points, int* count, RECT* textBox);
// The most points an outline has.
const int kMaxArrowPoints = 24;

// The key points and parameters of a new arrow of the type in a w x h rectangle: tips on the edges
// they point to, tails on the opposite side, arms on the centre lines, everything inside the
// rectangle. False for a type that is not a block arrow.
bool BlockArrowDefaults(int type, int w, int h, POINT keys[4], int params[6]);
