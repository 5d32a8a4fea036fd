// Multi-line table borders: the table painter paints a border segment as a solid band of the
// style's full thickness, and these open the style's gaps inside it in one-unit rows of the second
// colour, redrawing the outer line at one end where the segment meets its neighbours.
#pragma once

#include "platform/win/types.h"

class CDC;
class TLGrapAtt;

// Style code s (5 to 8, the pen style less one) and the neighbour codes a and b of the two ends
// choose the row painter; the pen's style becomes s + 1. 1 after painting, 0 when nothing is
// painted (a style code outside 5 to 8 leaves the pen's style as it was).
int DrawMultiLinePath(TLGrapAtt* att, CDC* dc, int style, int a, int b, int x1, int y1, int x2, int y2);

// The row painters for pen styles 6 to 9; each returns 1.
int DrawMultiLineKeepLast(TLGrapAtt* att, CDC* dc, int x1, int y1, int x2, int y2, int penStyle);
int DrawMultiLineKeepFirst(TLGrapAtt* att, CDC* dc, int x1, int y1, int x2, int y2, int penStyle);
int DrawMultiLineGapsOnly(TLGrapAtt* att, CDC* dc, int x1, int y1, int x2, int y2, int penStyle);
