// The cell sizes a record keeps of a table so that undo and redo put its rows back as they stood
// instead of fitting them to their texts again, with those of every table that holds it in a cell:
// a row of a table inside a cell that grows or shrinks grows or shrinks the cell's row around it.
#pragma once

#include <memory>
#include <vector>

class CTalDoc;
class TLFrame;
class TLTalOp;
class TLTableOP;
class TLUndoCellGrid;

// The sizes of one table's cells over a range, and the table's link id.
struct TLKeptTableSize {
    TLKeptTableSize();
    TLKeptTableSize(int id, std::unique_ptr<TLUndoCellGrid> sizes);
    TLKeptTableSize(TLKeptTableSize&&) noexcept;
    TLKeptTableSize& operator=(TLKeptTableSize&&) noexcept;
    ~TLKeptTableSize();

    int tableId = 0;
    std::unique_ptr<TLUndoCellGrid> grid;
};

// The table a record acts on first, then the table holding it in a cell, and so on outwards; empty
// when none are kept.
using TLKeptTableSizes = std::vector<TLKeptTableSize>;

// The cell sizes a record keeps of the table holding a cell frame: those of every cell, or those of
// the rows of the frame's cell (of its merged area when it owns one), which are all that typing in
// the cell or taking text out of it can change.
enum TLCellSizeScope { SIZES_WHOLE_TABLE, SIZES_CELL_ROWS };

// Text typed into or taken out of a cell may grow or shrink the cell's row; the text records keep the
// sizes of that row's cells from before the edit, so that undo and redo put the rows back as they
// were instead of fitting them to the text again. The sizes over the scope in the table holding the
// cell frame, then those of the enclosing tables; empty for other text, or when they cannot be kept.
TLKeptTableSizes CaptureCellFrameTableSizes(CTalDoc* doc, TLFrame* frame, TLCellSizeScope scope);
// The sizes of every cell of the engine's current table, then those of the enclosing tables; empty
// when they cannot be kept.
TLKeptTableSizes CaptureWholeTableSizes(TLTableOP* engine);
// Before the record's change applies: the sizes of the kept ones' cells as they stand; empty without
// kept ones or when a table is gone.
TLKeptTableSizes CaptureRecordedTableSizes(TLTalOp* op, const TLKeptTableSizes& kept);
// After it: the kept sizes written back, innermost first, each table placed again before the one
// holding it; the record then keeps now.
void RestoreRecordedTableSizes(TLTalOp* op, TLKeptTableSizes* kept, TLKeptTableSizes now);
