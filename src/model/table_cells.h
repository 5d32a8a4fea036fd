// The text frames of a table's cells in reading order, as the document walks need them.
#pragma once

class TLFrame;

// The text frame (kind 16) of the cell at row, column of a table frame; -1 picks the last row or
// column. nullptr when there is no such cell.
TLFrame* GetCellTextFrame(TLFrame* tableFrame, int row, int column);
// The text frame of the next (previous) cell in reading order, nullptr after the last (before the
// first) cell.
TLFrame* GetNextCellTextFrame(TLFrame* cellFrame);
TLFrame* GetPrevCellTextFrame(TLFrame* cellFrame);
// The table frame (kind 15) that owns a cell's text frame.
TLFrame* GetCellTableFrame(TLFrame* cellFrame);
