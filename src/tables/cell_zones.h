// Where a page point lies on one table part: beside it, on a border, in a cell's select strip or
// inside a cell.
#pragma once

#include "platform/win/types.h"

class TLCell;
class TLFrame;
class TLTable;
class TLTalOp;

enum TLCellZone {
    CELL_ZONE_NONE = -1,
    CELL_ZONE_ROW_SELECT = 0,     // left of the table: the row
    CELL_ZONE_COLUMN_SELECT = 1,  // above the table: the column
    CELL_ZONE_ROW_BORDER = 2,
    CELL_ZONE_COLUMN_BORDER = 3,
    CELL_ZONE_INSIDE = 4,
    CELL_ZONE_CELL_SELECT = 5,  // the strip inside a cell's left edge
};

// The zone of a page point (twips) over the part's cells; cell and pos (row within the part,
// column) receive the cell.
int HitTestTablePart(TLTable* part, int x, int y, TLCell** cell, int pos[2]);

// The table frame whose row strip (left of it) or column strip (above it) holds the client point:
// those presses select rows or columns although no frame lies under the point. nullptr when none.
TLFrame* FindTableBesidePoint(TLTalOp* op, const POINT* ptClient);
