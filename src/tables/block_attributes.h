// Fills, text insets and sizes of a block of cells; a range is top row, left column, bottom row and
// right column, global indices of the current table.
#pragma once

#include "platform/win/types.h"

class CTalDoc;
class TLDBrush;
class TLTableOP;
struct TLCellAttr;
struct TLCellLine;

// The fill over the range's cells that are not covered. Without a mask -2 values change nothing;
// with a mask the first cell's attributes, changed where the mask says, go to every cell. Always 1.
int ApplyCellFill(TLTableOP* op, const int range[4], const TLDBrush* fill, const int* mask);
// The inset of every cell of the range (which: 8 left, 0 top, 7 right, 1 bottom): the common
// value, 0 when two differ, -1 without cells.
int GetCommonInset(TLTableOP* op, const int range[4], int which);
// The flagged insets (left, top, right, bottom) for the range's uncovered cells, whose texts are
// laid out again. Always 1.
int ReformatCells(TLTableOP* op, CTalDoc* doc, const int range[4], const int insets[4], bool left, bool top,
                  bool right, bool bottom);
// The top-left cell's diagonal; 1 when the range is one cell or exactly its merged area.
int GetBlockDiagonal(TLTableOP* op, const int range[4], int* has, TLCellLine* line, int* kind);
// Width and height of the cell at pos; a merge owner's span summed.
void GetCellSpanSize(TLTableOP* op, const int pos[2], int* width, int* height);
// The smallest span width and height over the range; 0 without cells.
void GetMinCellSize(TLTableOP* op, const int range[4], int* width, int* height);
// Average and greatest cell sizes the range may take on its page; 0 for a range without rows or
// columns.
int GetBlockSizeLimits(TLTableOP* op, const int range[4], int* maxWidth, int* maxHeight, int* width,
                       int* height);
// Whether the current part's block is one cell.
int IsSingleCellBlock(TLTableOP* op);
// In block mode, the fill of the cell at pos into out (when it has one); 1, else 0.
int GetCellBrush(TLTableOP* op, const int pos[2], TLDBrush* out);
// The six lines of the range: outer from its corner cells, inner from its middle cell; the lines of
// a new table when one of them is missing.
void GetBorderLines(TLTableOP* op, const int range[4], TLCellAttr* out);
// The common attributes of the range for the cell attributes dialog; 0 without range or record.
int GetBlockAttributes(TLTableOP* op, const int range[4], TLCellAttr* out);
