// Small drawing functions shared by the drawing code.
#pragma once

#include "platform/win/types.h"

class CDC;

// Draws n polygons; the i-th takes counts[i] points after those of the previous one. Returns 0 at
// the first polygon that fails (the rest are not drawn), else 1.
int DrawPolygons(CDC* pDC, const POINT* points, const int* counts, int n);

// The outline of r in a dotted pen, including its right and bottom coordinates.
void DrawDottedRect(HDC hdc, const RECT* r);
