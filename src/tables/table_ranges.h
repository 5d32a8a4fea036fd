// Following a block of whole rows or columns that was moved.
#pragma once

// For kind 8204 (rows) or 8205 (columns) with a target outside the range: the range moves to end
// (start) at the target and the old right or bottom (left or top) index is returned; otherwise the
// range stays and the result means nothing.
int AdjustRangeAfterMove(int range[4], int targetRow, int targetCol, int kind);
