// Table commands that change cell formats, sizes and the number of rows and columns: the border
// dialog, splitting, the cell-size dialog, equal, largest and smallest sizes, inserting rows or
// columns. Each records its change for undo, but splitting, which clears the history.
#include <algorithm>

#include "model/base/error_reporter.h"
#include "model/base/mem_helpers.h"
#include "model/context/caret.h"
#include "model/context/position.h"
#include "model/context/selection_set.h"
#include "model/context/tal_op.h"
#include "model/document/document.h"
#include "model/document/frame.h"
#include "model/document/layout_services.h"
#include "model/document/line.h"
#include "platform/afx/wait_cursor.h"
#include "res/string_ids.h"
#include "tables/block_attributes.h"
#include "tables/cell_att.h"
#include "tables/cell_range_ops.h"
#include "tables/cell_split.h"
#include "tables/table.h"
#include "tables/table_cell.h"
#include "tables/table_commands.h"
#include "tables/table_dialogs.h"
#include "tables/table_op.h"
#include "tables/table_undo_services.h"

// The commands below open their dialogs through this object; any result but IDOK ends the command
// with the table unchanged.
TLTableDialogServices g_TableDialogServices;

namespace {

// Indices into ranges of four ints, in the order m_Block uses. Both ends are inclusive, so rows 2
// to 3 are two rows.
enum { TC_TOP = 0, TC_LEFT = 1, TC_BOTTOM = 2, TC_RIGHT = 3 };
constexpr UINT kProgramCaption = 2346;
// Separate bits for the flags argument of EqualizeBlock, EnlargeBlock and ShrinkBlock, so both can
// be passed together as 65537.
constexpr int kWidths = 1;
constexpr int kHeights = 65536;
// The split counts of the last accepted split.
int s_nLastSplitRows = 0;
// 0 until a split sets it, except that RunSplitDialog turns 0 into 2 when called without a block,
// even if the dialog is then cancelled.
int s_nLastSplitCols = 0;

// The parts laid out after a split, each row at least as high as its cells' text needs: the
// divided rows share the old height, which may hold less than a line.
void RelayoutSplitTable(TLTableOP* op, CTalDoc* doc) {
    op->LayoutAllParts(doc);
    op->FitRowHeights(doc);
    op->RelayoutTable(doc);
}

}  // namespace

// Any caret state but CARET_SHOWN gives nullptr, so a text selection or a caret switched off does
// not count as standing in a cell.
TLCell* GetCommandCaretCell(TLTableOP* op) {
    if (!op || !op->m_pPart || !op->m_pOwner) return nullptr;
    TLCaret* caret = op->m_pOwner->m_pCaret;
    if (!caret || caret->m_nState != CARET_SHOWN || !caret->m_pLine) return nullptr;
    TLFrame* frame = caret->m_pLine->GetFrame();
    return frame && frame->m_nKind == FRAME_CELL ? frame->m_pOwnerCell : nullptr;
}

// The merge fields are offsets from the cell itself. A cell at row 3, column 2 with offsets -1, 0,
// 1, 1 gives rows 2 to 4 and columns 2 to 3. The start is held at 0; the end is not limited to the
// table.
void GetMergedSpan(TLTableOP* op, int row, int col, int span[4]) {
    span[TC_TOP] = span[TC_BOTTOM] = row;
    span[TC_LEFT] = span[TC_RIGHT] = col;
    TLCell* cell = op->GetCell(row, col);
    if (!cell || !cell->IsMerged()) return;
    span[TC_TOP] = std::max(0, row + cell->m_nMergeTop);
    span[TC_LEFT] = std::max(0, col + cell->m_nMergeLeft);
    span[TC_BOTTOM] = row + cell->m_nMergeBottom;
    span[TC_RIGHT] = col + cell->m_nMergeRight;
}

// Clears the block flag but leaves the coordinates in m_Block, so code that reads them later has
// to test m_bBlock first.
void EndTableBlock(TLTableOP* op) {
    op->m_bBlock = 0;
    if (!op->m_pOwner) return;
    if (op->m_pOwner->m_pSelection) op->m_pOwner->m_pSelection->RemoveAll();
    if (op->m_pOwner->m_pCaret) op->m_pOwner->m_pCaret->m_nState = CARET_OFF;
}

// The state is set last because both tests read it, and the second one sees whatever state
// UpdateMS left.
void TakeCaretOff(TLCaret* caret) {
    if (!caret) return;
    if (caret->m_nState == CARET_SELECTION) caret->UpdateMS();
    if (caret->m_nState == CARET_SHOWN || caret->m_nState == CARET_FRAMES) caret->Hide();
    caret->m_nState = CARET_OFF;
}

void ReturnCaretToTable(TLTableOP* op) {
    TLCaret* caret = op->m_pOwner ? op->m_pOwner->m_pCaret : nullptr;
    // At least one row and one column are required, as the std::clamp calls below are undefined
    // when the upper bound falls under 0.
    if (!caret || !op->HasCurrentTable() || op->m_nTotalRows < 1 || op->m_nCols < 1) return;
    TLLine* line = caret->m_pLine;
    TLFrame* frame = line ? line->GetFrame() : nullptr;
    // The old text position is kept when its line still lies in a cell, the index is valid and
    // EnterCellFrame accepts the frame. Otherwise the caret goes to the current cell, held inside
    // the table: row 5 in a table of 4 rows becomes row 3.
    if (frame && frame->m_nKind == FRAME_CELL && TLPosition(line, caret->m_nIndex).IsValid() &&
        op->EnterCellFrame(frame)) {
        caret->SetPosition(line, caret->m_nIndex, CARET_SHOWN, FALSE, FALSE);
        caret->Show();
        return;
    }
    op->SetCaretToCell(std::clamp(op->m_nCurRow, 0, op->m_nTotalRows - 1),
                       std::clamp(op->m_nCurCol, 0, op->m_nCols - 1));
}

void ShowTableMessage(UINT id) {
    TalMessageBoxId(id, kProgramCaption, MB_ICONINFORMATION);
}

void FinishTableChange(TLTableUndoStep& step, CTalDoc* doc) {
    step.Done();
    if (doc) doc->SetModifiedFlag(TRUE);
}

// Returns 1 when accepted and 2 when cancelled. The mask is written only if the fill changed, so
// the caller has to initialise it.
int RunFillDialog(TLTableOP*, TLCellAttr* rec, int mask[4]) {
    int fillChanged = 0;
    if (g_TableDialogServices.RunCellAttrDialog(rec, &fillChanged) != IDOK) return 2;
    rec->m_bFillChanged = fillChanged ? 1 : 0;
    if (rec->m_bFillChanged)
        for (int i = 0; i < 4; ++i) mask[i] = 1;
    return 1;
}

int RunSplitDialog(TLTableOP* op, int block) {
    int w = 0, h = 0;
    if (block) {
        GetMinCellSize(op, op->m_Block, &w, &h);
    } else {
        const int pos[2] = {op->m_nCurRow, op->m_nCurCol};
        GetCellSpanSize(op, pos, &w, &h);
    }
    // A size of 0 means there was no cell to measure, and no dialog opens.
    if (w <= 0 || h <= 0) return 0;
    // No cell may become narrower or lower than 120 twips; one is always offered.
    const int maxRows = std::max(1, h / 120);
    // A width of 500 twips allows 500 / 120 = 4 columns; a width of 90 would give 0 and is raised
    // to 1.
    const int maxCols = std::max(1, w / 120);
    // A remembered row count that no longer fits falls back to 1, not to the maximum. The initial
    // 0 is raised to 1 by the clamp below.
    int rows = s_nLastSplitRows > maxRows ? 1 : s_nLastSplitRows;
    int cols = s_nLastSplitCols;
    if (block) {
        if (cols > maxCols) cols = 1;
    } else if (cols > maxCols || cols == 0) {
        if (s_nLastSplitCols == 0) s_nLastSplitCols = 2;
        // Without a block, the proposal is two columns when nothing is remembered or the
        // remembered count is too large; the clamp still lowers it to 1 if the cell has room for
        // one column only.
        cols = 2;
    }
    rows = std::clamp(rows, 1, maxRows);
    cols = std::clamp(cols, 1, maxCols);
    if (g_TableDialogServices.RunSplitDialog(maxCols, maxRows, &cols, &rows) != IDOK) return 0;
    // The counts go to the operation, where SplitCell reads them, and to the statics, which
    // propose them next time.
    s_nLastSplitRows = op->m_nNewRows = rows;
    s_nLastSplitCols = op->m_nNewCols = cols;
    return 1;
}

int RunCellSizeDialog(TLTableOP* op, CTalDoc* doc) {
    const int row = op->m_nCurRow, col = op->m_nCurCol;
    int range[4] = {op->m_Block[0], op->m_Block[1], op->m_Block[2], op->m_Block[3]};
    if (!op->m_bBlock) {
        if (!op->GetCell(row, col)) return 0;
        // Without a block the whole merged area around the current cell is sized, not just the
        // single grid cell.
        GetMergedSpan(op, row, col, range);
    }
    int maxW = 0, maxH = 0, w = 0, h = 0;
    if (!GetBlockSizeLimits(op, range, &maxW, &maxH, &w, &h)) return 0;
    // Twips to whole millimetres, 14400 twips being 254 mm. MulDiv rounds, so 1440 twips show as
    // 25 mm, and 25 mm convert back to 1417 twips; a size does not survive the round trip exactly.
    auto toMm = [](int twips) { return MulDiv(twips, 254, 14400); };
    TLCellSizeChoice choice{};
    choice.m_nWidth = toMm(w);
    choice.m_nHeight = toMm(h);
    choice.m_nMinWidth = choice.m_nMinHeight = toMm(120);
    // The maximum is kept at 120 twips or more so that it cannot fall below the minimum offered.
    choice.m_nMaxWidth = toMm(std::max(maxW, 120));
    choice.m_nMaxHeight = toMm(std::max(maxH, 120));
    if (g_TableDialogServices.RunCellSizeDialog(&choice) != IDOK) return 0;
    TLTableUndoStep step(op, g_TableUndoServices.MakeCellSizeRecord(op->m_pOwner));
    op->SetBlockCellSize(doc, choice.m_bSetWidth, choice.m_bSetHeight, MulDiv(choice.m_nWidth, 14400, 254),
                         MulDiv(choice.m_nHeight, 14400, 254), FALSE);
    FinishTableChange(step, doc);
    return 1;
}

int TLTableOP::OnTableBorder() {
    if (!m_pPart || !m_pOwner) return 0;
    CWaitCursor wait;
    TLCellAttr attr;
    // The attributes are read from the block first, so the dialog starts from the present format
    // and hands its edits back in the same record.
    GetBlockAttributes(this, m_Block, &attr);
    int mask[4] = {0, 0, 0, 0};
    if (RunFillDialog(this, &attr, mask) != 1) return 0;
    return ApplyCellAttr(m_pOwner, &attr, mask);
}

int TLTableOP::SplitCell(CTalDoc* doc) {
    if (!m_pPart) return 0;
    CWaitCursor wait;
    const int kind = GetBlockKind();
    if (!m_bBlock) {
        if (!GetCommandCaretCell(this) || RunSplitDialog(this, 0) != 1) return 0;
        // The undo record supplies this steps object. The split functions can reach it through
        // m_pSplitSteps, which is set just for the duration of the split and cleared before the
        // step is closed.
        TLCellSplitSteps* steps = nullptr;
        TLTableUndoStep step(this, g_TableUndoServices.MakeSplitCellsRecord(m_pOwner, &steps));
        TLCaret* caret = m_pOwner->m_pCaret;
        caret->Hide();
        TLCell* cell = GetCell(m_nCurRow, m_nCurCol);
        const int pos[2] = {m_nCurRow, m_nCurCol};
        m_pSplitSteps = steps;
        // A merge owner is split as its whole area, an unmerged cell by itself; a covered cell
        // matches neither branch.
        if (cell && cell->m_nMergeState == MERGE_OWNER)
            SplitMergedCell(doc, pos, m_nNewRows, m_nNewCols);
        else if (cell && !cell->IsMerged())
            SplitPlainCell(doc, pos, m_nNewRows, m_nNewCols);
        m_pSplitSteps = nullptr;
        RelayoutSplitTable(this, doc);
        caret->Show();
        FinishTableChange(step, doc);
        return 1;
    }
    // The block's row or column splits, wherever the cursor cell is: a block given back by undo
    // leaves the cursor where the caret last stood.
    const int pos[2] = {m_Block[TC_TOP], m_Block[TC_LEFT]};
    int rows = 0, cols = 0;
    // A block splits without a dialog, and only if it is exactly one full row, which becomes two
    // rows, or one full column, which becomes two columns. Any other block is refused.
    if (kind == BLOCK_ROWS && m_Block[TC_TOP] == m_Block[TC_BOTTOM]) {
        const int row[4] = {m_Block[TC_TOP], 0, m_Block[TC_TOP], m_nCols - 1};
        if (RangeHasMerge(row)) return 0;
        rows = 2, cols = 1;
    } else if (kind == BLOCK_COLUMNS && m_Block[TC_LEFT] == m_Block[TC_RIGHT]) {
        const int col[4] = {0, m_Block[TC_LEFT], m_nTotalRows - 1, m_Block[TC_LEFT]};
        if (RangeHasMerge(col)) return 0;
        // A column can be divided only if its edges line up through all rows; unlike the merge
        // test above, this refusal is shown to the user.
        if (!IsRangeAligned(col)) {
            ShowTableMessage(IDS_ERR_RANGE_NOT_RECTANGULAR);
            return 0;
        }
        rows = 1, cols = 2;
    } else {
        return 0;
    }
    TLCellSplitSteps* steps = nullptr;
    TLTableUndoStep step(this, g_TableUndoServices.MakeSplitCellsRecord(m_pOwner, &steps));
    m_pSplitSteps = steps;
    SplitRowOrColumn(doc, pos, rows, cols);
    m_pSplitSteps = nullptr;
    // m_Block still describes the rows and columns as they were before the split, so the block is
    // ended.
    EndTableBlock(this);
    RelayoutSplitTable(this, doc);
    FinishTableChange(step, doc);
    return 1;
}

int TLTableOP::OnCellSize(CTalDoc* doc) {
    if (!m_pPart) return 0;
    if (!RunCellSizeDialog(this, doc)) return 0;
    CWaitCursor wait;
    RelayoutTable(doc);
    if (doc) doc->SetModifiedFlag(TRUE);
    return 1;
}

// Mode 1 evens out heights, 2 widths and 4 both; other values do nothing. With the caret in a cell
// and no block, mode 2 alone works, taking the caret's row as the pattern for the whole table.
int TLTableOP::EqualizeCells(CTalDoc* doc, int mode) {
    if (!m_pPart) return 0;
    CWaitCursor wait;
    if (!m_bBlock && GetCommandCaretCell(this)) {
        if (mode != 2) return 0;
        TLTableUndoStep step(this, g_TableUndoServices.MakeCellSizeRecord(m_pOwner));
        TLCaret* caret = m_pOwner->m_pCaret;
        caret->Hide();
        const int all[4] = {0, 0, m_nTotalRows - 1, m_nCols - 1};
        CopyRowGeometry(all, m_nCurRow);
        RelayoutTable(doc);
        FinishTableChange(step, doc);
        caret->Show();
        return 1;
    }
    // Both tests come before the undo record is made, so a block that is already equal adds
    // nothing to the history. Mode 4 stops only when both sizes are equal.
    const bool heightsEqual = AreColumnCellHeightsUniform(m_Block);
    const bool widthsEqual = AreRowCellWidthsUniform(m_Block);
    int flags = 0;
    if (mode == 1) {
        if (heightsEqual) return 0;
        flags = kHeights;
    } else if (mode == 2) {
        if (widthsEqual) return 0;
        flags = kWidths;
    } else if (mode == 4) {
        if (heightsEqual && widthsEqual) return 0;
        flags = kWidths | kHeights;
    } else {
        return 0;
    }
    TLTableUndoStep step(this, g_TableUndoServices.MakeCellSizeRecord(m_pOwner));
    if (!EqualizeBlock(flags)) return 0;
    RelayoutTable(doc);
    FinishTableChange(step, doc);
    return 1;
}

namespace {

// The sizes the largest and smallest commands change; -1 when nothing is to be done.
int ExtremeSizeFlags(TLTableOP* op) {
    const bool aligned = op->IsRangeAligned(op->m_Block);
    const bool widthsEqual = op->AreRowCellWidthsUniform(op->m_Block);
    const bool heightsEqual = op->AreColumnCellHeightsUniform(op->m_Block);
    // A block with uneven edges can change widths only, and only while its heights are equal. In
    // an aligned block widths come first: if both sizes differ, this call yields widths, and
    // heights follow once the widths are uniform.
    if (!aligned) return heightsEqual ? kWidths : 0;
    if (!widthsEqual) return kWidths;
    return heightsEqual ? -1 : kHeights;
}

int ResizeCellsToExtreme(TLTableOP* op, CTalDoc* doc, bool largest) {
    if (!op->m_pPart || !op->m_bBlock) return 0;
    CWaitCursor wait;
    const int flags = ExtremeSizeFlags(op);
    // With no size to change nothing is done: no history to lose, no change to mark.
    if (flags <= 0) return 0;
    TLTableUndoStep step(op, g_TableUndoServices.MakeCellSizeRecord(op->m_pOwner));
    // When the resize reports failure, the command leaves before the layout runs and the document
    // is marked as changed.
    if (!(largest ? op->EnlargeBlock(flags) : op->ShrinkBlock(flags))) return 0;
    op->RelayoutTable(doc);
    FinishTableChange(step, doc);
    return 1;
}

}  // namespace

int TLTableOP::EnlargeCell(CTalDoc* doc) {
    return ResizeCellsToExtreme(this, doc, true);
}

int TLTableOP::ShrinkCell(CTalDoc* doc) {
    return ResizeCellsToExtreme(this, doc, false);
}

// If kind or side is -1 the dialog asks for both; otherwise the arguments are stored in the same
// globals the dialog's choice is read from. Everything below reads those globals.
int TLTableOP::InsertCell(CTalDoc* doc, int kind, int side) {
    if (!doc || !m_pPart) return 0;
    int blockKind = GetBlockKind();
    if (kind == -1 || side == -1) {
        // With no block the dialog is opened as for a partial block.
        const int offered = blockKind == BLOCK_NONE ? BLOCK_PARTIAL : blockKind;
        if (g_TableDialogServices.RunCellInsDelDialog(CELLDLG_INSERT, offered) != IDOK) return 0;
        blockKind = offered;
    } else {
        g_nCellInsDelKind = kind;
        g_nCellInsDelSide = side;
    }
    CWaitCursor wait;
    if (blockKind < BLOCK_PARTIAL || blockKind > BLOCK_TABLE) return 0;
    // Without a block shown the insertion goes at the caret cell, not at an old block.
    int block[4] = {m_Block[0], m_Block[1], m_Block[2], m_Block[3]};
    if (!m_bBlock) {
        block[TC_TOP] = block[TC_BOTTOM] = m_nCurRow;
        block[TC_LEFT] = block[TC_RIGHT] = m_nCurCol;
    }
    // Any side other than INSERT_BEFORE counts as after, and below any kind other than CELLS_ROWS
    // counts as columns.
    const int ins = g_nCellInsDelSide == INSERT_BEFORE ? INSERT_BEFORE : INSERT_AFTER;
    TLFrame* frame = m_pPart->m_pFrame;
    const int insKind = g_nCellInsDelKind == CELLS_ROWS ? CELLS_ROWS : CELLS_COLUMNS;
    TLTableUndoStep step(this,
                         g_TableUndoServices.MakeInsertCellsRecord(m_pOwner, insKind, ins, block, blockKind));
    BOOL inserted = FALSE;
    if (g_nCellInsDelKind == CELLS_ROWS) {
        // As many rows are inserted as the block is high: rows 2 to 3 are copied over the full
        // width, n is 2, and the copies go before row 2 or after row 3.
        int range[4] = {block[TC_TOP], 0, block[TC_BOTTOM], m_nCols - 1};
        int grown[4] = {range[0], range[1], range[2], range[3]};
        ExpandRangeToMerges(grown);
        // Merged areas are collected before the insertion, while row numbers still match the old
        // table. The range is first widened to take in merges that reach beyond the copied rows.
        TLMergeAreaList* areas = CollectMergedAreas(grown);
        const int n = block[TC_BOTTOM] - block[TC_TOP] + 1;
        if (TLTableRow* rows = CopyRangeToRowList(doc, frame, range, TRUE, FALSE)) {
            inserted = InsertRows(doc, rows, ins == INSERT_BEFORE ? block[TC_TOP] : block[TC_BOTTOM], ins);
            // The temporary list is released whether or not the insertion succeeded.
            DeleteRowList(rows);
            if (inserted) {
                PropagateMergeStates(FALSE, ins, range);
                GrowMergesAfterRowInsert(doc, areas, ins == INSERT_BEFORE ? block[TC_TOP] : block[TC_BOTTOM],
                                         n, ins);
            }
        }
        delete areas;
    } else {
        // New columns run through all rows of the table, not just those of the block, so alignment
        // is tested over m_nTotalRows rows.
        const int range[4] = {0, block[TC_LEFT], m_nTotalRows - 1, block[TC_RIGHT]};
        if (!IsRangeAligned(range)) {
            ShowTableMessage(IDS_ERR_RANGE_NOT_RECTANGULAR);
            return 0;
        }
        if (!HasRoomRight(block)) {
            ShowTableMessage(IDS_ERR_NO_ROOM_FOR_COLUMNS);
            return 0;
        }
        int grown[4] = {range[0], range[1], range[2], range[3]};
        ExpandRangeToMerges(grown);
        TLMergeAreaList* areas = CollectMergedAreas(grown);
        const int n = block[TC_RIGHT] - block[TC_LEFT] + 1;
        if (TLTableRow* columns = CopyRangeToRowList(doc, frame, range, TRUE, FALSE)) {
            inserted =
                InsertColumns(doc, columns, ins == INSERT_BEFORE ? block[TC_LEFT] : block[TC_RIGHT], ins);
            DeleteRowList(columns);
            if (inserted) {
                PropagateMergeStates(TRUE, ins, range);
                GrowMergesAfterColumnInsert(doc, areas,
                                            ins == INSERT_BEFORE ? block[TC_LEFT] : block[TC_RIGHT], n, ins);
            }
        }
        delete areas;
    }
    if (!inserted) return 0;
    // The block's coordinates date from before the insertion. Ending it also switches the caret
    // off, and ReturnCaretToTable brings the caret back once the new layout stands.
    EndTableBlock(this);
    RelayoutTable(doc);
    FinishTableChange(step, doc);
    ReturnCaretToTable(this);
    return 1;
}

int TLTableOP::AppendRowOnTab(CTalDoc* doc) {
    TLCaret* caret = m_pOwner ? m_pOwner->m_pCaret : nullptr;
    if (!doc || !doc->m_pUndoManager || !caret || !caret->m_pLine || !m_pPart) return 0;
    TLFrame* cellFrame = caret->m_pLine->GetFrame();
    TLCell* caretCell = cellFrame && cellFrame->m_nKind == FRAME_CELL ? cellFrame->m_pOwnerCell : nullptr;
    TLFrame* tableFrame = caretCell ? TLCell::GetTableFrame(caretCell) : nullptr;
    if (!tableFrame || !tableFrame->m_pPage || !TLCell::GetTable(caretCell)) return 0;
    // Only from the last cell, a merged one through its owner.
    const int lastRow = m_nTotalRows - 1;
    TLCell* last = GetCell(lastRow, m_nCols - 1);
    // A covered corner cell leads to its owner by its negative offsets: in a table of 5 rows and 3
    // columns, offsets -1 and -1 at (4, 2) give the owner at (3, 1).
    if (last && last->IsCovered())
        last = GetCell(lastRow + last->m_nMergeTop, m_nCols - 1 + last->m_nMergeLeft);
    if (!last || last != caretCell) return 0;
    const int range[4] = {lastRow, 0, lastRow, m_nCols - 1};
    TLTableRow* lastNode = GetRow(lastRow);
    // The frame is taken from the last row's own part, which need not be the part in m_pPart.
    TLFrame* lastFrame = lastNode && lastNode->m_pTable ? lastNode->m_pTable->m_pFrame : nullptr;
    TLTableRow* rows = lastFrame ? CopyRangeToRowList(doc, lastFrame, range, FALSE, FALSE) : nullptr;
    if (!rows) return 0;
    // The undo step starts only after the last row has been copied, so a failed copy leaves the
    // history alone.
    TLTableUndoStep step(this, g_TableUndoServices.MakeAppendRowRecord(m_pOwner, range));
    const int inserted = InsertRows(doc, rows, lastRow, INSERT_AFTER);
    DeleteRowList(rows);
    // Nothing went in: the history still matches the table.
    if (!inserted) return 0;
    PropagateMergeStates(FALSE, INSERT_AFTER, range);
    step.Done();
    TLTable* part = TLCell::GetTable(caretCell);
    // Layout continues in the part that holds the new row; the caret's part serves if that row has
    // no table.
    if (TLTableRow* node = GetRow(lastRow + 1)) part = node->m_pTable ? node->m_pTable : part;
    TLFrame* frame = part->m_pFrame;
    // The last argument is the index of the part's next-to-last row, 4 in a part of 6 rows.
    // std::max keeps it at 0 for a part with a single row.
    LayoutCells(doc, frame->m_pPage, frame, frame->m_rect.left, frame->m_rect.top,
                std::max(0, part->m_nRows - 2));
    // The new row makes the table taller. Where GetAnchoringMode gives 0 the part is invalidated
    // from the caret cell; otherwise the text around the inline frame is laid out again.
    if (!frame->GetAnchoringMode())
        part->InvalidateFrom(doc, caretCell);
    else
        g_LayoutServices.ReflowAroundInlineFrame(doc, frame);
    return 1;
}
