// Range operations of the current table that change cells in place: merging and unmerging, lines,
// diagonals and fills from a cell attribute record, presets, locks and title rows.
#include "tables/cell_range_ops.h"

#include "model/context/tal_op.h"
#include "model/document/document.h"
#include "model/document/page_array.h"
#include "platform/afx/wait_cursor.h"
#include "tables/block_attributes.h"
#include "tables/cell_att.h"
#include "tables/table.h"
#include "tables/table_cell.h"
#include "tables/table_commands.h"
#include "tables/table_op.h"
#include "tables/table_undo_services.h"

// Changes cells of the current table in place, working on ranges of top, left, bottom and right
// with both ends included. A record or a preset goes through one path: an undo step is opened,
// diagonals are set, insets are reformatted if they changed, lines and fill are written, and the
// step is finished. Borders are stored in both cells of a shared edge, so each line write also
// reaches the neighbour. Locks and title rows are instead written straight to cells or to the
// chain of table parts, without an undo step here. The merged area list is a ring around a
// sentinel node.
int g_nCellInsDelKind = CELLS_ROWS;
int g_nCellInsDelSide = INSERT_AFTER;

namespace {

enum { RG_TOP = 0, RG_LEFT = 1, RG_BOTTOM = 2, RG_RIGHT = 3 };

// Styles 6 and 7 face the other way on the left and bottom sides.
int ExchangedStyle(int style) {
    // The swap is its own inverse: 6 gives 7 and 7 gives 6, while other styles pass unchanged.
    return style == 6 ? 7 : style == 7 ? 6 : style;
}

// One border of a cell and, when given, the facing border of its neighbour.
void WriteBorderPair(TLCell* cell, int side, TLCell* neighbour, int nSide, TLSideLine line,
                     const TLCellAttr* attr, bool exchange) {
    // The line came by value, so the exchange stays out of the record and the next edge starts
    // from the original style. Both cells of the pair get the same exchanged style.
    if (exchange) line.m_nStyle = ExchangedStyle(line.m_nStyle);
    if (cell) WriteSideLine(&cell->m_Border[side], line, attr);
    if (neighbour) WriteSideLine(&neighbour->m_Border[nSide], line, attr);
}

// The cell above or below faces the cell's edge only when both share left edge and width.
TLCell* FacingCell(TLCell* cell, TLCell* other) {
    if (!cell || !other) return nullptr;
    // Widths are kept per cell, so an equal column number does not prove that two cells meet along
    // the whole edge. Without this test a line could land on a border that is longer, shorter or
    // shifted.
    return other->m_nX == cell->m_nX && other->m_nWidth == cell->m_nWidth ? other : nullptr;
}

}  // namespace

void TLTableOP::UpdateRangeFrameRects(CTalDoc* doc, const int range[4]) {
    // MergeArea takes the column count before the row count. Range {2, 1, 3, 4} becomes row 2,
    // column 1, 4 columns and 2 rows.
    MergeArea(doc, range[RG_TOP], range[RG_LEFT], range[RG_RIGHT] - range[RG_LEFT] + 1,
              range[RG_BOTTOM] - range[RG_TOP] + 1);
}

void TLTableOP::ClearMergeState(CTalDoc* doc, const int range[4]) {
    for (int r = range[RG_TOP]; r <= range[RG_BOTTOM]; ++r) {
        TLCell* cell = GetCell(r, range[RG_LEFT]);
        for (int c = range[RG_LEFT]; c <= range[RG_RIGHT] && cell; ++c, cell = TLCell::GetNextCell(cell)) {
            cell->m_nMergeState = MERGE_NONE;
            cell->m_nMergeTop = cell->m_nMergeLeft = cell->m_nMergeBottom = cell->m_nMergeRight = 0;
            // The frame is fitted after the merge fields are reset, so that a former owner is
            // measured as a plain cell and no longer by its merged area.
            TLCell::FitFrameToCell(doc, cell);
        }
    }
}

int TLTableOP::SetCellDiagonal(int row, int col, const TLCellLine& line, int kind) {
    TLCell* cell = GetCell(row, col);
    if (!cell) return 0;
    // A covered cell keeps its diagonal and still counts as success; 0 is returned just for a cell
    // that does not exist.
    if (cell->IsCovered()) return 1;
    cell->m_Diagonal = line;
    cell->m_nDiagonalKind = DWORD(kind);
    // With a width of 0 only the record's style is kept, and the other fields take fixed values.
    if (cell->m_Diagonal.m_nWidth == 0) cell->m_Diagonal = {0, cell->m_Diagonal.m_nStyle, 1, 2};
    // Kind 0 means no diagonal, so its width is forced to 0 even when the record brought one. This
    // has to follow the copy above, which would overwrite it.
    if (kind == 0) cell->m_Diagonal.m_nWidth = 0;
    return 1;
}

int TLTableOP::ApplyBlockAttributes(const int range[4], const TLCellAttr* attr, const int* fillMask) {
    if (!range || !attr) return 0;
    const int top = range[RG_TOP], left = range[RG_LEFT], bottom = range[RG_BOTTOM], right = range[RG_RIGHT];
    const int mask = attr->m_nSideMask;
    // Left and bottom edges pass true for the style exchange, and the remaining sides pass false.
    // At the table's rim the neighbour is null and one border is written.
    if (mask & CELLSIDE_LEFT)
        for (int r = top; r <= bottom; ++r)
            WriteBorderPair(GetCell(r, left), CELL_LEFT, left > 0 ? GetCell(r, left - 1) : nullptr,
                            CELL_RIGHT, attr->m_Sides[SIDELINE_LEFT], attr, true);
    if (mask & CELLSIDE_RIGHT)
        for (int r = top; r <= bottom; ++r)
            WriteBorderPair(GetCell(r, right), CELL_RIGHT,
                            right < m_nCols - 1 ? GetCell(r, right + 1) : nullptr, CELL_LEFT,
                            attr->m_Sides[SIDELINE_RIGHT], attr, false);
    if (mask & CELLSIDE_TOP)
        for (int c = left; c <= right; ++c) {
            TLCell* cell = GetCell(top, c);
            TLCell* above = top > 0 ? FacingCell(cell, GetCell(top - 1, c)) : nullptr;
            WriteBorderPair(cell, CELL_TOP, above, CELL_BOTTOM, attr->m_Sides[SIDELINE_TOP], attr, false);
        }
    if (mask & CELLSIDE_BOTTOM)
        for (int c = left; c <= right; ++c) {
            TLCell* cell = GetCell(bottom, c);
            // The limit is the row count of the whole table, not of one part, so the facing cell
            // may belong to the part that continues the table.
            TLCell* below = bottom < m_nTotalRows - 1 ? FacingCell(cell, GetCell(bottom + 1, c)) : nullptr;
            WriteBorderPair(cell, CELL_BOTTOM, below, CELL_TOP, attr->m_Sides[SIDELINE_BOTTOM], attr, true);
        }
    // A block of one column has no inner vertical edge, since c must stay below right; the same
    // holds for one row and the horizontal edges.
    if (mask & CELLSIDE_INNER_V)
        for (int r = top; r <= bottom; ++r)
            for (int c = left; c < right; ++c)
                WriteBorderPair(GetCell(r, c), CELL_RIGHT, GetCell(r, c + 1), CELL_LEFT,
                                attr->m_Sides[SIDELINE_INNER_V], attr, false);
    if (mask & CELLSIDE_INNER_H)
        for (int r = top; r < bottom; ++r)
            for (int c = left; c <= right; ++c)
                WriteBorderPair(GetCell(r, c), CELL_BOTTOM, GetCell(r + 1, c), CELL_TOP,
                                attr->m_Sides[SIDELINE_INNER_H], attr, false);
    // Diagonals are recolored only when the record covers all sides, asks for it and changes the
    // color. Their width, style and kind stay as they are.
    if (attr->m_bDiagonalColor && mask == CELLSIDE_ALL && attr->m_bColorChanged)
        for (int r = top; r <= bottom; ++r) {
            TLCell* cell = GetCell(r, left);
            for (int c = left; c <= right && cell; ++c, cell = TLCell::GetNextCell(cell))
                cell->m_Diagonal.m_crColor = attr->m_Diagonal.m_crColor;
        }
    // The result reports the fill alone: 0 also comes back when lines were written but the record
    // has no fill change.
    if (attr->m_bFillChanged) return ApplyCellFill(this, range, &attr->m_Fill, fillMask);
    return 0;
}

namespace {

// Step 4 of applying a record: the insets first when any changed, then lines and fill, then the
// table laid out again or the block repainted.
void ApplyRecordToRange(TLTableOP* op, CTalDoc* doc, const int range[4], const TLCellAttr* attr,
                        const int* fillMask) {
    const int* changed = attr->m_bInsetChanged;
    // Without an inset change no layout is run, and the current part is only invalidated for
    // repainting, which needs a document.
    if (!changed[0] && !changed[1] && !changed[2] && !changed[3]) {
        op->ApplyBlockAttributes(range, attr, fillMask);
        if (op->m_pPart && doc) op->m_pPart->InvalidateAll(doc);
        return;
    }
    ReformatCells(op, doc, range, attr->m_nInset, changed[0], changed[1], changed[2], changed[3]);
    op->ApplyBlockAttributes(range, attr, fillMask);
    op->UpdateLayout();
}

}  // namespace

int TLTableOP::ApplyCellAttr(TLTalOp* op, const TLCellAttr* attr, const int* fillMask) {
    if (!op || !attr || !m_pPart) return 0;
    CTalDoc* doc = op->m_pDoc;
    // The step is opened before the first cell is touched and handed to FinishTableChange after
    // the last write, so every change below lies between the two.
    TLTableUndoStep step(this, g_TableUndoServices.MakeCellLinesRecord(op));
    if (attr->m_bDiagonalChanged)
        for (int r = m_Block[RG_TOP]; r <= m_Block[RG_BOTTOM]; ++r)
            for (int c = m_Block[RG_LEFT]; c <= m_Block[RG_RIGHT]; ++c)
                SetCellDiagonal(r, c, attr->m_Diagonal, attr->m_nDiagonalKind);
    if (attr->m_bFillChanged) ApplyCellFill(this, m_Block, &attr->m_Fill, fillMask);
    ApplyRecordToRange(this, doc, m_Block, attr, fillMask);
    FinishTableChange(step, doc);
    return 1;
}

int TLTableOP::ApplyLineToBlock(CTalDoc* doc, const int range[4], const TLCellAttr* attr) {
    if (!attr || !range) return 1;
    TLTableUndoStep step(this, g_TableUndoServices.MakeCellLinesRecord(m_pOwner));
    // Only the top-left cell of the range gets the diagonal's style, width and cap. Its kind is
    // left alone, and its color can change only through the record's color rule in
    // ApplyBlockAttributes.
    if (attr->m_bDiagonalChanged)
        if (TLCell* cell = GetCell(range[RG_TOP], range[RG_LEFT])) {
            cell->m_Diagonal.m_nStyle = attr->m_Diagonal.m_nStyle;
            cell->m_Diagonal.m_nWidth = attr->m_Diagonal.m_nWidth;
            cell->m_Diagonal.m_nCap = attr->m_Diagonal.m_nCap;
        }
    ApplyRecordToRange(this, doc, range, attr, nullptr);
    FinishTableChange(step, doc);
    return 1;
}

int TLTableOP::ApplyTablePreset(int preset) {
    if (preset < 0 || preset > 14 || !m_pPart || !m_pOwner) return 0;
    CWaitCursor wait;
    // Width indices of left, top, right, bottom, inner vertical, inner horizontal.
    static const signed char kLineWidths[11][6] = {
        {0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 1, 1}, {1, 1, 1, 1, 0, 0}, {1, 1, 1, 1, 1, 1},
        {0, 0, 0, 0, 1, 0}, {0, 0, 0, 0, 0, 1}, {0, 1, 0, 0, 0, 0}, {1, 0, 0, 0, 0, 0},
        {0, 0, 0, 1, 0, 0}, {0, 0, 1, 0, 0, 0}, {0, 1, 0, 1, 0, 0},
    };
    static const int kPresetDiagonals[4] = {0, 2, 1, 3};
    static const int kSideOrder[6] = {SIDELINE_LEFT,   SIDELINE_TOP,     SIDELINE_RIGHT,
                                      SIDELINE_BOTTOM, SIDELINE_INNER_V, SIDELINE_INNER_H};
    TLCellAttr attr;
    attr.m_bSingleArea = IsSingleCellBlock(this);
    attr.m_bHasDiagonal = 1;
    attr.m_bInnerV = attr.m_bInnerH = 1;
    // With all sides in the mask, the zero entries of a line preset are written as well. Preset 10
    // thus sets top and bottom to 1 and clears the other four lines, rather than adding to what
    // was there.
    attr.m_nSideMask = CELLSIDE_ALL;
    if (preset <= 10) {
        for (int i = 0; i < 6; ++i) attr.m_Sides[kSideOrder[i]] = {0, kLineWidths[preset][i], 2, 0};
        attr.m_bWidthChanged = attr.m_bStyleChanged = attr.m_bCapChanged = attr.m_bColorChanged = 1;
    } else {
        attr.m_Diagonal = {0, 0, 1, 2};
        // Presets 11 to 14 index the diagonal kinds from 0: preset 12 gives entry 1, which is kind
        // 2. Preset 11 gives kind 0 and so removes the diagonal.
        attr.m_nDiagonalKind = kPresetDiagonals[preset - 11];
        attr.m_bDiagonalChanged = attr.m_bDiagonalColor = 1;
    }
    return ApplyCellAttr(m_pOwner, &attr, nullptr);
}

void TLTableOP::SetRangeLock(const int range[4], int flag) {
    for (int r = range[RG_TOP]; r <= range[RG_BOTTOM]; ++r) {
        TLCell* cell = GetCell(r, 0);
        for (int c = 0; c <= range[RG_RIGHT] && cell; ++c, cell = TLCell::GetNextCell(cell))
            cell->m_bLocked = flag;
    }
}

void TLTableOP::SetTableLock(int flag) {
    if (!m_pPart) return;
    int steps = 0;
    // The lock is kept in each part, so the walk starts at the table's first part, whichever part
    // is current. The step limit ends it even if the chain should loop.
    for (TLTable* part = FindPart(m_nTableId, 0); part && steps <= MAX_PAGES; part = NextPart(part), ++steps)
        part->m_bLocked = flag;
    UpdateLayout();
}

int TLTableOP::SetTitleRowCount(int count) {
    if (!m_pPart) return 1;
    int steps = 0;
    // Each part holds its own copy of the count. It is stored unchecked and no layout is run here.
    for (TLTable* part = FindPart(m_nTableId, 0); part && steps <= MAX_PAGES; part = NextPart(part), ++steps)
        part->m_nTitleRows = count;
    return 1;
}

// The ring needs a new node to be linked to itself, as Add and First follow the sentinel's links
// at once.
TLMergeAreaList::TLMergeAreaList() : m_pHead(new TLAreaNode) {}

TLMergeAreaList::~TLMergeAreaList() {
    RemoveAll();
    delete m_pHead;
}

void TLMergeAreaList::Add(int top, int left, int bottom, int right) {
    TLAreaNode* node = new TLAreaNode;
    node->m_nTop = top;
    node->m_nLeft = left;
    node->m_nBottom = bottom;
    node->m_nRight = right;
    node->m_pPrev = m_pHead->m_pPrev;
    node->m_pNext = m_pHead;
    // The old last node must be reached through the sentinel before the next line replaces that
    // link. In an empty list it is the sentinel itself, so the new node becomes first and last.
    m_pHead->m_pPrev->m_pNext = node;
    m_pHead->m_pPrev = node;
}

void TLMergeAreaList::RemoveAll() {
    while (m_pHead->m_pNext != m_pHead) {
        TLAreaNode* node = m_pHead->m_pNext;
        m_pHead->m_pNext = node->m_pNext;
        delete node;
    }
    // The loop repairs only the forward links. Without this reset the sentinel would still point
    // back to a deleted node, and the next Add would write into it.
    m_pHead->m_pPrev = m_pHead;
}
