// Painting of a table part: cell texts with their fills, the cell borders with the winner of two
// meeting borders, merged areas as one cell, diagonals and grey guides for invisible lines.
#pragma once

#include "platform/win/types.h"

class CDC;
class TLFrame;
class TLTable;
struct TLCellLine;
struct TLDrawScale;

// Draws a table frame (kind 15): 0 when the frame is no table frame or its part has no rows.
int DrawTableFrame(CDC* dc, TLDrawScale* ctx, TLFrame* tableFrame);
// The first rows x cols cells of the part with their borders.
void DrawTablePart(CDC* dc, TLDrawScale* ctx, TLTable* part, int rows, int cols);

// The thickness that decides between meeting borders: 0 for a width index above 11 or style -1;
// double and triple styles 5 -> 4, 6 and 7 -> 5, 8 -> 6 on screen (16, 17, 18 when printing); any
// other style the twips of its width index.
int GetEffectiveLineWidth(int style, int width, BOOL printing);
// The line drawn where an upper cell's bottom line meets the lower cell's top line: the thicker
// one; on a tie the upper line unless it is invisible (style 0 or less) and the lower one is not.
// The colour on a tie is the lower line's when the upper line has none.
TLCellLine PickBorderLine(const TLCellLine& upper, const TLCellLine& lower, BOOL printing);

// A line from (x1, y1) to (x2, y2) in device units: horizontal and vertical lines as bands of the
// width's device thickness, others with a pen; a line that draws nothing leaves a grey guide.
void DrawCellLine(CDC* dc, int x1, int y1, int x2, int y2, int width, int style, int cap, COLORREF colour,
                  int dpiX, int dpiY, int zoom);

// The device extent of a horizontal border over rect (twips) between the vertical lines at its
// ends (width index and style each): mode 1 the line is at least as thick as the one arriving from
// the left, 2 the first segment of a row, 3 the last, 0 a thicker line arrives from the left.
void GetLineExtent(const TLDrawScale* ctx, const RECT* rect, RECT* out, int leftWidth, int leftStyle,
                   int rightWidth, int rightStyle, int mode);

// Inverts a device rectangle (PatBlt with DSTINVERT).
void InvertRectDC(CDC* dc, const RECT* r);
