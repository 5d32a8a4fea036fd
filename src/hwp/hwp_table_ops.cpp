/*
 * Makes tables and sets their cells' sizes, margins, borders, fills and diagonals through the
 * table engine of the active context. A table must first be made or set current; most later calls
 * act on that current table and return 0 when there is none. Margins and borders for part of a
 * table also need a selected block, while the calls for whole tables or given cell ranges do not.
 * The engine's current table and block are the state these functions share.
 */
#include "hwp/hwp_table_ops.h"

#include <algorithm>

#include "drawing/draw_obj.h"
#include "hwp/hwp_frame_ops.h"
#include "hwp/hwp_view_ops.h"
#include "model/base/open_flags.h"
#include "model/context/anchor_search.h"
#include "model/context/caret.h"
#include "model/context/selection_set.h"
#include "model/context/tal_op.h"
#include "model/document/document.h"
#include "model/document/frame.h"
#include "model/format/grap_att.h"
#include "shapes/template.h"
#include "tables/block_attributes.h"
#include "tables/cell_att.h"
#include "tables/table.h"
#include "tables/table_cell.h"
#include "tables/table_commands.h"
#include "tables/table_op.h"
#include "tables/table_walkers.h"

namespace {

// The active context's table engine, its owner set to the context.
TLTableOP* HwpActiveTables() {
    TLTalOp* op = HwpActiveOp();
    return op ? op->SetActive() : nullptr;
}

// The engine when a table is current.
TLTableOP* HwpCurrentTables() {
    TLTableOP* tables = HwpActiveTables();
    return tables && tables->HasCurrentTable() ? tables : nullptr;
}

// A border line of width index and style, drawn when the width is not 0.
TLSideLine HwpBorderLine(int width, int style) {
    return {style, width, width != 0 ? 1 : 0, RGB(0, 0, 0)};
}

// The sides of the mask on the range: width, style, cap and colour written.
void HwpApplyBorders(TLTableOP* tables, const int range[4], int sides, int width, int style) {
    // The same line goes into every side entry, and the mask picks the sides that receive it.
    TLCellAttr attr;
    attr.m_nSideMask = sides & (CELLSIDE_LEFT | CELLSIDE_RIGHT | CELLSIDE_TOP | CELLSIDE_BOTTOM);
    for (TLSideLine& side : attr.m_Sides) side = HwpBorderLine(width, style);
    attr.m_bWidthChanged = attr.m_bStyleChanged = attr.m_bCapChanged = attr.m_bColorChanged = 1;
    tables->ApplyBlockAttributes(range, &attr, nullptr);
}

// The cell's fill: off, or its face in one colour.
void HwpApplyCellFill(TLCell* cell, BOOL filled, COLORREF color) {
    // A cell covered by a merge, or one without a frame or shape, is passed over silently.
    TLDrawObj* shape = cell && !cell->IsCovered() && cell->m_pFrame ? cell->m_pFrame->m_pShape : nullptr;
    if (!shape) return;
    TLGrapAtt att;
    // The shape's present attributes are read first, so that writing them back changes the fill
    // and leaves the rest as it was.
    shape->GetGrapAtt(&att);
    if (filled) {
        att.m_brush.SetFillKind(1);
        att.m_brush.m_nPattern = 1;
        att.SetFillColor(color);
    } else {
        att.m_brush.SetFillKind(0);
        att.m_brush.m_nPattern = 0;
    }
    shape->SetGrapAtt(att);
}

}  // namespace

// Returns the new table's id, or -1 when none was made. The rectangle matters only for a table
// placed on the page; an inline one goes to the caret.
int HwpCreateTableAt(BOOL inlineTable, int rows, int columns, int left, int top, int right, int bottom) {
    TLTalOp* op = HwpActiveOp();
    TLTableOP* tables = op ? op->SetActive() : nullptr;
    if (!tables || rows < 1 || columns < 1) return -1;
    // Success is judged at the end by whether a table is current, so an earlier table has to be
    // left first or it could pass for the new one.
    tables->LeaveTable(nullptr);
    WCHAR name[32] = {};
    int number = 0;
    tables->MakeTableName(name, &number);
    // Neither creation call takes the row and column counts, so they are handed over through these
    // members beforehand.
    tables->m_nNewRows = rows;
    tables->m_nNewCols = columns;
    if (inlineTable) {
        // An inline table needs a caret that stands on a line. Without one nothing is made, and
        // the check at the end returns -1.
        if (op->m_pCaret->m_pLine) tables->CreateTable(op->m_pDoc, 1);
    } else if (TLPage* page = HwpCurrentPage(op)) {
        const RECT rect = {left, top, right, bottom};
        op->CreateTable(page, rect);
    }
    HwpClearUndo();
    return tables->HasCurrentTable() && tables->m_nTableId > 0 ? tables->m_nTableId : -1;
}

int HwpFindTableFrame(int tableId) {
    // The engine's current table, just made, holds its first part's frame: no walk over the pages.
    TLTableOP* tables = HwpCurrentTables();
    if (tables && tables->m_nTableId == tableId && tables->m_pFirstPart && tables->m_pFirstPart->m_pFrame)
        return int(tables->m_pFirstPart->m_pFrame->m_nId);
    // Any other table is looked up in the document by its id. Ids of 0 or less are not searched
    // for and give -1.
    CTalDoc* doc = HwpActiveDoc();
    TLFrame* frame = doc && tableId > 0 ? FindTableFrameById(doc, tableId, ANCHOR_SEARCH_ALL) : nullptr;
    return frame ? int(frame->m_nId) : -1;
}

int HwpSetCurrentTable(int tableId) {
    TLTalOp* op = HwpActiveOp();
    TLTableOP* tables = op ? op->SetActive() : nullptr;
    if (!tables || tableId <= 0) return 0;
    // The mode is set before the shortcut below, so the context is in text mode even when the
    // table was already current.
    op->m_nMode = MODE_TEXT;
    // Already current: the walk over the pages is spared.
    if (tables->HasCurrentTable() && tables->m_nTableId == tableId) return 1;
    // The engine is given the table's frame along with its id, so a table whose frame is not found
    // cannot become current.
    TLFrame* frame = FindTableFrameById(op->m_pDoc, tableId, ANCHOR_SEARCH_ALL);
    return frame && tables->SetCurrentTable(tableId, frame, 0) ? 1 : 0;
}

int HwpSetCaretToCell(int row, int column) {
    // The engine made the table current or made it, and has followed each step since.
    TLTableOP* tables = HwpCurrentTables();
    // Having no current table gives -1 here, not the 0 that the other calls return.
    return tables ? tables->SetCaretToCellOfCurrentPart(row, column) : -1;
}

int HwpSelectAllCells() {
    TLTableOP* tables = HwpCurrentTables();
    if (!tables) return 0;
    // Block corners are inclusive and zero-based, hence the counts less one.
    return tables->SelectBlock(0, 0, tables->m_nTotalRows - 1, tables->m_nCols - 1);
}

int HwpSelectCells(int firstColumn, int firstRow, int lastColumn, int lastRow) {
    TLTableOP* tables = HwpCurrentTables();
    if (!tables) return 0;
    // This function takes column before row, the engine row before column: the arguments 1, 2, 3,
    // 4 select rows 2 to 4 of columns 1 to 3.
    return tables->SelectBlock(firstRow, firstColumn, lastRow, lastColumn);
}

int HwpSetCellMargins(int left, int top, int right, int bottom) {
    TLTableOP* tables = HwpCurrentTables();
    // The margins go to the selected block, so a current table without a block is refused.
    if (!tables || !tables->m_bBlock) return 0;
    const int insets[4] = {left, top, right, bottom};
    return ReformatCells(tables, tables->m_pOwner->m_pDoc, tables->m_Block, insets, true, true, true, true);
}

int HwpSetAllCellMargins(int left, int top, int right, int bottom) {
    TLTableOP* tables = HwpCurrentTables();
    if (!tables) return 0;
    // What selecting every cell leaves once the block ends: the caret off, the block's range noted
    // and nothing selected.
    if (tables->m_bBlock) tables->ClearBlock(nullptr);
    TakeCaretOff(tables->m_pOwner->m_pCaret);
    const int first[2] = {0, 0};
    const int last[2] = {tables->m_nTotalRows - 1, tables->m_nCols - 1};
    // The range is written straight into the engine's block, from the first cell to the last,
    // without going through SelectBlock.
    TLTableOP::NormalizeRange(tables->m_Block, first, last);
    tables->ExpandRangeToMerges(tables->m_Block);
    // Copied only after the range has been widened to whole merges, so that both ranges agree.
    for (int i = 0; i < 4; ++i) tables->m_ShownBlock[i] = tables->m_Block[i];
    if (tables->m_pOwner->m_pSelection) tables->m_pOwner->m_pSelection->RemoveAll();
    const int insets[4] = {left, top, right, bottom};
    // The range is passed explicitly, so no active block is needed, unlike in HwpSetCellMargins.
    return ReformatCells(tables, tables->m_pOwner->m_pDoc, tables->m_Block, insets, true, true, true, true);
}

// Merges the inclusive range directly when the engine accepts it, and otherwise selects it and
// runs the merge command on that block. The result is that of the last attempt.
int HwpMergeCells(int firstColumn, int firstRow, int lastColumn, int lastRow) {
    TLTableOP* tables = HwpCurrentTables();
    if (!tables) return 0;
    CTalDoc* doc = tables->m_pOwner->m_pDoc;
    // A range the merge refuses goes the command's way, which says why.
    int done = tables->MergeRangeOfCurrentPart(doc, firstRow, firstColumn, lastRow, lastColumn);
    if (!done) {
        // When even the selection fails, the function returns before the undo records are cleared.
        if (!HwpSelectCells(firstColumn, firstRow, lastColumn, lastRow)) return 0;
        done = tables->MergeCells(doc, FALSE);
    }
    HwpClearUndo();
    return done;
}

int HwpSetCellSize(BOOL setWidth, BOOL setHeight, int width, int height) {
    TLTableOP* tables = HwpCurrentTables();
    if (!tables) return 0;
    CTalDoc* doc = tables->m_pOwner->m_pDoc;
    const int done = tables->SetBlockCellSize(doc, setWidth, setHeight, width, height, FALSE);
    // The table is laid out again whether or not the sizes were accepted; the return value tells
    // only about the sizing.
    tables->RelayoutTable(doc);
    HwpClearUndo();
    return done;
}

int HwpSetCellRects(const std::vector<int>& columnWidths, const std::vector<int>& rowHeights) {
    TLTableOP* tables = HwpCurrentTables();
    // There must be exactly one width per column and one height per row. On a mismatch nothing is
    // written.
    if (!tables || int(columnWidths.size()) != tables->m_nCols ||
        int(rowHeights.size()) != tables->m_nTotalRows)
        return 0;
    for (int r = 0; r < tables->m_nTotalRows; ++r) {
        TLCell* cell = tables->GetCell(r, 0);
        // One lookup per row, then steps from cell to cell; the row ends early if the chain of
        // cells does.
        for (int c = 0; c < tables->m_nCols && cell; ++c, cell = TLCell::GetNextCell(cell)) {
            cell->m_nWidth = columnWidths[size_t(c)];
            // The minimum height takes the same value, so that no taller minimum from before stays
            // on the cell.
            cell->m_nHeight = cell->m_nMinHeight = rowHeights[size_t(r)];
        }
    }
    // Cells are placed row by row from the table's corner; merged areas span their cells.
    tables->RelayoutTable(tables->m_pOwner->m_pDoc);
    return 1;
}

int HwpSetCellBorders(int sides, int width, int style) {
    TLTableOP* tables = HwpCurrentTables();
    if (!tables || !tables->m_bBlock) return 0;
    // The block is the range, so the borders reach just the selected cells.
    HwpApplyBorders(tables, tables->m_Block, sides == 15 ? 0xF : sides, width, style);
    return 1;
}

int HwpSetCellDiagonal(int column, int row, int kind) {
    TLTableOP* tables = HwpCurrentTables();
    if (!tables) return 0;
    TLCell* cell = tables->GetCell(row, column);
    // The cell's present diagonal line is handed back with the new kind; a missing cell supplies a
    // default line and leaves the engine to decide the result.
    const TLCellLine line = cell ? cell->m_Diagonal : TLCellLine{};
    const int done = tables->SetCellDiagonal(row, column, line, kind);
    if (done) tables->InvalidateCell(row, column);
    return done;
}

// Writes borders, diagonal and fill for each record without selecting anything. It stops with 0 at
// the first record whose cell does not exist, and the records before it stay applied.
int HwpSetCellGraphics(const std::vector<HwpCellGraphics>& cells) {
    TLTableOP* tables = HwpCurrentTables();
    if (!tables) return 0;
    // The record's sides, in its order (left, right, top, bottom), all written by one pass over the
    // range, which writes them in that order.
    static const int kSideLines[4] = {SIDELINE_LEFT, SIDELINE_RIGHT, SIDELINE_TOP, SIDELINE_BOTTOM};
    // One attribute block serves all records: the mask and change flags stay fixed, and the four
    // side lines are refilled each time.
    TLCellAttr attr;
    attr.m_nSideMask = CELLSIDE_LEFT | CELLSIDE_RIGHT | CELLSIDE_TOP | CELLSIDE_BOTTOM;
    attr.m_bWidthChanged = attr.m_bStyleChanged = attr.m_bCapChanged = attr.m_bColorChanged = 1;
    for (const HwpCellGraphics& g : cells) {
        TLCell* cell = tables->GetCell(g.row, g.column);
        if (!cell) return 0;
        // A last row before the first is raised to it, and one past the table is lowered to the
        // final row. In a table of 10 rows, a record at row 3 ending at 12 covers rows 3 to 9, and
        // one ending at 0 covers row 3 alone. Columns follow the same rule.
        const int range[4] = {g.row, g.column, std::clamp(g.lastRow, g.row, tables->m_nTotalRows - 1),
                              std::clamp(g.lastColumn, g.column, tables->m_nCols - 1)};
        for (int side = 0; side < 4; ++side)
            attr.m_Sides[kSideLines[side]] = HwpBorderLine(g.width[side], g.style[side]);
        tables->ApplyBlockAttributes(range, &attr, nullptr);
        // The borders cover the record's whole range, but the diagonal and the fill go to its
        // first cell only.
        tables->SetCellDiagonal(g.row, g.column, cell->m_Diagonal, g.diagonal);
        HwpApplyCellFill(cell, g.filled, g.fill);
    }
    return 1;
}

int HwpUpdateTableLayout() {
    TLTableOP* tables = HwpCurrentTables();
    if (!tables) return 0;
    tables->UpdateLayout();
    HwpClearUndo();
    return 1;
}

int HwpLeaveTable() {
    TLTableOP* tables = HwpCurrentTables();
    if (!tables) return 0;
    // The way out starts from a cell: a block leaves the caret in none.
    if (!tables->GetCaretCell()) tables->SetCaretToCell(0, 0);
    return tables->MoveCaretOutOfTable(0);
}

// Returns 0 without an active context, 2 when switching off also laid out a table, and 1
// otherwise.
int HwpSetImportingTables(BOOL on) {
    TLTalOp* op = HwpActiveOp();
    if (!op) return 0;
    // The flag changes before the layout below, so that layout already runs with importing
    // switched off.
    g_bImportingTables = on;
    if (on) return 1;
    TLTableOP* tables = HwpCurrentTables();
    TLCaret* caret = op->m_pCaret;
    TLFrame* frame = caret->m_pLine ? caret->GetLineFrame() : nullptr;
    // A layout is due only if a table is current and the caret's line lies in a cell; a caret
    // without a line counts as outside.
    const bool laidOut = tables && frame && frame->m_nKind == FRAME_CELL;
    if (laidOut) tables->UpdateLayout();
    HwpClearUndo();
    return laidOut ? 2 : 1;
}
