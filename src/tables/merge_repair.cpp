// Merged areas of the current table listed, and mended after rows or columns were inserted or
// deleted: areas cut by the change grow or shrink, new cells take the states of their sources.
#include <algorithm>
#include <memory>
#include <vector>

#include "model/document/page_array.h"
#include "tables/cell_range_ops.h"
#include "tables/table_cell.h"
#include "tables/table_op.h"
#include "tables/table_row.h"

namespace {

// Order of the four numbers in every range and area array here. Both ends are inclusive.
enum { MR_TOP = 0, MR_LEFT = 1, MR_BOTTOM = 2, MR_RIGHT = 3 };

}  // namespace

// Lists an area only when its owner cell lies in the range, though the area itself may reach
// beyond it. The owner's extents are offsets from its own position: an owner at row 2, column 1
// with bottom 1 and right 2 gives rows 2 to 3, columns 1 to 3.
TLMergeAreaList* TLTableOP::CollectMergedAreas(const int range[4]) {
    auto list = std::make_unique<TLMergeAreaList>();
    for (int r = range[MR_TOP]; r <= range[MR_BOTTOM]; ++r) {
        TLCell* cell = GetCell(r, range[MR_LEFT]);
        for (int c = range[MR_LEFT]; c <= range[MR_RIGHT] && cell; ++c, cell = TLCell::GetNextCell(cell))
            if (cell->m_nMergeState == MERGE_OWNER)
                list->Add(r + cell->m_nMergeTop, c + cell->m_nMergeLeft, r + cell->m_nMergeBottom,
                          c + cell->m_nMergeRight);
    }
    // The caller takes over the list; with no area found there is none, and the repair functions
    // accept that null.
    return list->First() ? list.release() : nullptr;
}

namespace {

// The first and last line of an area across the insertion or deletion: rows or columns.
int& AreaLow(TLAreaNode* a, bool columns) {
    // Returns a reference so that the shrinking code can move the bound in the list itself.
    return columns ? a->m_nLeft : a->m_nTop;
}

int& AreaHigh(TLAreaNode* a, bool columns) {
    return columns ? a->m_nRight : a->m_nBottom;
}

// Areas cut by lines inserted before (8805) or after (8806) line at grow over them, merged again.
void GrowCutAreas(TLTableOP* op, CTalDoc* doc, TLMergeAreaList* list, int at, int count, int side,
                  bool columns) {
    if (!list) return;
    for (TLAreaNode* a = list->First(); a; a = list->Next(a)) {
        const int low = AreaLow(a, columns);
        int& high = AreaHigh(a, columns);
        // Lines put in at an area's outer edge do not cut it. For rows 2 to 4, inserting before 3
        // or after 3 cuts the area, while before 2 or after 4 leaves it alone. Both at and the
        // area count lines as they were before the insertion.
        const bool cut = side == INSERT_BEFORE ? low < at && at <= high : low <= at && at < high;
        if (!cut) continue;
        high += count;
        const int area[4] = {a->m_nTop, a->m_nLeft, a->m_nBottom, a->m_nRight};
        op->UpdateRangeFrameRects(doc, area);
    }
}

// Areas that lost lines to a deletion shrink; one left as a single cell, or for rows as a single
// row, is unmerged, the others merged again.
void ShrinkCutAreas(TLTableOP* op, CTalDoc* doc, TLMergeAreaList* list, const int deleted[4], int count,
                    bool columns) {
    if (!list) return;
    // The deleted lines and the areas both use the numbering from before the deletion, and count
    // must equal the number of lines from dLow to dHigh.
    const int dLow = columns ? deleted[MR_LEFT] : deleted[MR_TOP];
    const int dHigh = columns ? deleted[MR_RIGHT] : deleted[MR_BOTTOM];
    for (TLAreaNode* a = list->First(); a; a = list->Next(a)) {
        int& low = AreaLow(a, columns);
        int& high = AreaHigh(a, columns);
        const bool startsInside = dLow > low && dLow <= high;
        const bool endsInside = dHigh >= low && dHigh < high;
        if (startsInside && endsInside) {
            // The deletion lies within the area and spares its first and last line: rows 2 to 6
            // without 3 to 4 become 2 to 4.
            high -= count;
        } else if (startsInside) {
            // The tail is gone: rows 2 to 6 without 5 to 8 become 2 to 4.
            high = dLow - 1;
        } else if (endsInside) {
            // The head is gone and the rest moves up to where the deletion began: rows 4 to 8
            // without 2 to 5 become 2 to 4.
            low = dLow;
            high -= count;
        } else {
            // Neither end of the deletion cuts the area: it lies apart from it or was deleted
            // whole.
            continue;
        }
        const int area[4] = {a->m_nTop, a->m_nLeft, a->m_nBottom, a->m_nRight};
        // Rows: an area left with one row is unmerged, however many columns it has.
        const bool merged =
            columns ? a->m_nLeft < a->m_nRight || a->m_nTop < a->m_nBottom : a->m_nTop < a->m_nBottom;
        if (merged)
            op->UpdateRangeFrameRects(doc, area);
        else
            op->ClearMergeState(doc, area);
    }
}

}  // namespace

// The list must hold the areas as they were before the insertion, since row is compared with those
// old positions.
void TLTableOP::GrowMergesAfterRowInsert(CTalDoc* doc, TLMergeAreaList* list, int row, int count, int side) {
    GrowCutAreas(this, doc, list, row, count, side, false);
}

void TLTableOP::GrowMergesAfterColumnInsert(CTalDoc* doc, TLMergeAreaList* list, int col, int count,
                                            int side) {
    GrowCutAreas(this, doc, list, col, count, side, true);
}

void TLTableOP::RepairMergesAfterRowDelete(CTalDoc* doc, TLMergeAreaList* list, const int deleted[4],
                                           int count) {
    ShrinkCutAreas(this, doc, list, deleted, count, false);
}

void TLTableOP::RepairMergesAfterColumnDelete(CTalDoc* doc, TLMergeAreaList* list, const int deleted[4],
                                              int count) {
    ShrinkCutAreas(this, doc, list, deleted, count, true);
}

// Counts the unbroken run of covered cells after this one, which gives the reach to the right: an
// owner followed by two covered cells yields 2. A null cell or one without a row yields -1, not 0.
int TLTableOP::CountCoveredRight(TLCell* cell) {
    if (!cell || !cell->m_pRow) return -1;
    int n = 0;
    // The cells of a row form a ring, so coming back to the first cell marks the end of the row.
    for (TLCell* next = cell->m_pNext; next != cell->m_pRow->m_pCells; next = next->m_pNext) {
        if (next->m_nMergeState != MERGE_COVERED) return n;
        ++n;
    }
    return n;
}

// Only the first column of an area carries MERGE_COVERED_BELOW under the owner, so col must be the
// owner's column; in another column of the area the count would stop at once.
int TLTableOP::CountCoveredBelow(TLCell* cell, int col) {
    if (!cell || !cell->m_pRow) return 0;
    int n = 0;
    // The row total bounds the walk in case the row links do not end.
    for (TLTableRow* row = GetNextRow(cell->m_pRow); row && n <= m_nTotalRows; row = GetNextRow(row)) {
        TLCell* below = TLCell::CellAtIndex(row->m_pCells, col);
        if (!below || below->m_nMergeState != MERGE_COVERED_BELOW) break;
        ++n;
    }
    return n;
}

// Looks upward from the cell's own row and returns a negative offset: an owner two rows up gives
// -2. The result 0 means either that the owner is in this row or that none was found.
int TLTableOP::GetOwnerRowOffset(TLCell* cell, int col) {
    if (!cell || !cell->m_pRow) return 0;
    int n = 0;
    for (TLTableRow* row = cell->m_pRow; row && n <= m_nTotalRows; row = GetPrevRow(row), ++n) {
        TLCell* at = TLCell::CellAtIndex(row->m_pCells, col);
        if (at && at->m_nMergeState == MERGE_OWNER) return -n;
    }
    return 0;
}

int TLTableOP::GetOwnerColOffset(TLCell* cell) {
    return TLCell::GetCoveredRunBefore(cell);
}

// Gives new rows or columns the merge states of the block they were copied from. The range is the
// upper or left one of two adjoining blocks of equal thickness h. For INSERT_AFTER it is the
// source, otherwise it holds the new cells: with rows 3 to 4, the new rows are 5 to 6 in the first
// case, and in the second the sources are 5 to 6.
void TLTableOP::PropagateMergeStates(BOOL bColumns, int side, const int range[4]) {
    const int h = bColumns ? range[MR_RIGHT] - range[MR_LEFT] + 1 : range[MR_BOTTOM] - range[MR_TOP] + 1;
    if (h < 1) return;
    // Pairs of (new, source) positions, row and column.
    struct Pair {
        int newRow, newCol, srcRow, srcCol;
    };
    std::vector<Pair> pairs;
    const int shift = side == INSERT_AFTER ? h : -h;
    for (int r = range[MR_TOP]; r <= range[MR_BOTTOM]; ++r)
        for (int c = range[MR_LEFT]; c <= range[MR_RIGHT]; ++c) {
            const int at[2] = {r, c};
            int moved[2] = {r, c};
            moved[bColumns ? 1 : 0] += h;
            if (shift > 0)
                pairs.push_back({moved[0], moved[1], at[0], at[1]});
            else
                pairs.push_back({at[0], at[1], moved[0], moved[1]});
        }
    bool anyOwner = false;
    // The first pass settles only the states. A copied part of an area has to stand as an area by
    // itself, so its first line may need a new owner.
    for (const Pair& p : pairs) {
        TLCell* src = GetCell(p.srcRow, p.srcCol);
        TLCell* dst = src ? GetCell(p.newRow, p.newCol) : nullptr;
        if (!dst) continue;
        // True on the first line of the source block, where a covered cell's owner may lie outside
        // the block and so was not copied with it.
        const bool first = bColumns ? p.srcCol == range[MR_LEFT] + (shift > 0 ? 0 : h)
                                    : p.srcRow == range[MR_TOP] + (shift > 0 ? 0 : h);
        int state = src->m_nMergeState;
        if (!bColumns) {
            // One copied row of an area that is a single column wide is just a cell. With a right
            // extent of 2, the copy stays the owner of a one-row area of three cells.
            if (state == MERGE_OWNER && h == 1 && src->m_nMergeRight == 0) state = MERGE_NONE;
            // The copy has no owner above it, so it becomes one itself if cells to its right, or
            // further copied rows below, still belong to it.
            if (state == MERGE_COVERED_BELOW && first)
                state =
                    src->m_nMergeRight > 0 || (src->m_nMergeBottom >= 1 && h > 1) ? MERGE_OWNER : MERGE_NONE;
        } else {
            if (state == MERGE_OWNER && h == 1 && src->m_nMergeBottom == 0) state = MERGE_NONE;
            if (state == MERGE_COVERED && first) {
                // In the area's top row the copy becomes the owner if the area goes on downward,
                // or to the right within several copied columns. In lower rows it heads its row
                // instead and lies under that new owner.
                if (src->m_nMergeTop == 0 && (src->m_nMergeBottom > 0 || (h > 1 && src->m_nMergeRight > 0)))
                    state = MERGE_OWNER;
                else if (src->m_nMergeTop < 0)
                    state = MERGE_COVERED_BELOW;
                else
                    state = MERGE_NONE;
            }
        }
        dst->m_nMergeState = state;
        // Extents of the remaining states wait for the second pass.
        if (state == MERGE_NONE)
            dst->m_nMergeTop = dst->m_nMergeLeft = dst->m_nMergeBottom = dst->m_nMergeRight = 0;
        if (state == MERGE_OWNER) anyOwner = true;
    }
    if (!anyOwner) return;
    // A separate pass, because the counts read the states of neighbouring new cells, which must
    // all be final by now.
    for (const Pair& p : pairs) {
        TLCell* cell = GetCell(p.newRow, p.newCol);
        if (!cell || cell->m_nMergeState == MERGE_NONE) continue;
        cell->m_nMergeLeft = bColumns ? GetOwnerColOffset(cell) : TLCell::GetCoveredRunBefore(cell);
        // The left offset has to be known first: the owner is searched upward, and the cells under
        // it counted, in the owner's column. At column 5 with a left offset of -2, that is column
        // 3.
        const int ownerCol = p.newCol + cell->m_nMergeLeft;
        cell->m_nMergeTop = GetOwnerRowOffset(cell, ownerCol);
        cell->m_nMergeBottom = CountCoveredBelow(cell, ownerCol);
        cell->m_nMergeRight = CountCoveredRight(cell);
    }
}
