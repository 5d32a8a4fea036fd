// Filling the interior of drawing objects: plain fills (kind 1) in a solid colour or one of the
// 8 x 8 patterns. The gradation kinds keep their data but paint nothing, and so do kinds 0 and 21.
#pragma once

#include "platform/win/types.h"

class CDC;
class TLDBrush;

// Fills runs of points, each run one polygon of runs[i] points after those of the previous runs,
// by the fill kind.
void FillBrushRuns(const TLDBrush& brush, CDC* dc, const POINT* points, const int* runs, int runCount);
void FillBrushPolygon(const TLDBrush& brush, CDC* dc, const POINT* points, int count);
// The rectangle between the corners; nothing when it has no width or no height.
void FillBrushRect(const TLDBrush& brush, CDC* dc, int x1, int y1, int x2, int y2);

// Every run as a filled polygon in order with what the context has selected; false at the first
// polygon the device refuses (the rest are not drawn).
bool PaintPolygonRuns(CDC* dc, const POINT* points, const int* runs, int runCount);
