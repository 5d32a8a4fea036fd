// Small drawing and measuring functions shared by the drawing and font code.
#pragma once

#include "platform/win/types.h"

class CDC;

// Stores the width of each single character first..last at widths[code]; the array is indexed by
// the code itself. Returns 1.
int GetCharWidths(HDC hdc, DWORD first, DWORD last, int* widths);

// Draws n polygons; the i-th takes counts[i] points after those of the previous one. Returns 0 at
// the first polygon that fails (the rest are not drawn), else 1.
int DrawPolygons(CDC* pDC, const POINT* points, const int* counts, int n);

// The outline of r in a dotted pen, including its right and bottom coordinates.
void DrawDottedRect(HDC hdc, const RECT* r);
