// The text frames of a table's cells in reading order, as the document walks need them; the model
// reaches them through the object services.
#pragma once

#include <vector>

#include "platform/win/types.h"

class TLFrame;

// The text frame (kind 16) of the cell at row, column of a table frame; -1 picks the last row or
// column. nullptr when there is no such cell.
TLFrame* GetCellTextFrame(TLFrame* tableFrame, int row, int column);
// The text frame of the next (previous) cell in reading order, nullptr after the last (before the
// first) cell.
TLFrame* GetNextCellTextFrame(TLFrame* cellFrame);
TLFrame* GetPrevCellTextFrame(TLFrame* cellFrame);
// The number of rows of the table part a table frame holds; 0 when it holds no table.
int GetTableRowCount(TLFrame* tableFrame);
// The table frame (kind 15) that owns a cell's text frame.
TLFrame* GetCellTableFrame(TLFrame* cellFrame);
// The text frames of every cell of a table frame in reading order; cells without one are skipped.
// Empty when the frame holds no table.
std::vector<TLFrame*> GetCellTextFrames(TLFrame* tableFrame);
// Moves the cells of a table frame (their positions and their text frames) by -delta.
void OffsetTableCells(TLFrame* tableFrame, const POINT* delta);
