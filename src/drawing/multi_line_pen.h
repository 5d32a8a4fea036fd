// The multi-line pen styles 6 to 9 (double, thick-thin, thin-thick and triple line): the line is
// cut lengthwise into one-unit bands, each drawn in the line colour, in the second colour or not at
// all; along a path the bands meet their neighbours at the crossing of their offset lines. Printers
// get more bands than the screen.
#pragma once

#include "platform/win/types.h"

class CDC;
class TLDPen;

// A polyline in a solid pen of the width and colour, no fill; a pen thinner than 2 draws its gaps
// in the colour too.
void DrawPolylineWithPen(CDC* dc, int width, COLORREF colour, const POINT* points, int count);

// How band i of a multi-line style is drawn: 'L' line colour, 'S' second colour, '-' not at all;
// nullptr for a style other than 6 to 9. The string's length is the band count.
const char* MultiLineBands(int style, bool printing);

// Open and closed paths in device units, with the band counts of a printer when the context
// prints. Fewer than 2 points, or a style other than 6 to 9, draw nothing.
void DrawMultiLine(const TLDPen& pen, CDC* dc, const POINT* points, int count);
void DrawMultiLineClosed(const TLDPen& pen, CDC* dc, const POINT* points, int count);
