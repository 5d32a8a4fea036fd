// Rows and columns of the current table taken out into detached row lists, copied into them, put
// back from them, and moved within the table.
#include <vector>

#include "model/document/frame.h"
#include "model/document/layout_services.h"
#include "model/document/line.h"
#include "model/document/page_array.h"
#include "tables/cell_range_ops.h"
#include "tables/table.h"
#include "tables/table_cell.h"
#include "tables/table_op.h"
#include "tables/table_row.h"

namespace {

// Slots of a cell range. Both ends are inclusive: top 2 and bottom 4 cover 4 - 2 + 1 = 3 rows.
enum { RL_TOP = 0, RL_LEFT = 1, RL_BOTTOM = 2, RL_RIGHT = 3 };

// The table frame's right and bottom edges moved by the deltas.
void GrowTableFrame(TLTable* part, int dRight, int dBottom) {
    if (!part || !part->m_pFrame) return;
    RECT rect = part->m_pFrame->m_rect;
    rect.right += dRight;
    rect.bottom += dBottom;
    part->m_pFrame->SetRect(&rect, TRUE);
}

// A moved cell's text frame on its new page, its text laid out again.
void PlaceCellText(CTalDoc* doc, TLCell* cell, TLPage* page, int pageFlags) {
    if (!cell->m_pFrame) return;
    cell->m_pFrame->SetPage(page, pageFlags);
    if (TLLine* first = cell->m_pFrame->GetFirstLine()) g_LayoutServices.ReformatFrom(doc, first);
}

int SumCellWidths(TLCell* ring) {
    int width = 0;
    for (TLCell* cell = ring->m_pNext; cell != ring; cell = cell->m_pNext) width += cell->m_nWidth;
    return width;
}

// Column changes visit every row, but a part's column count and frame width may change just once,
// so its first row stands for the part.
bool IsFirstRowOfPart(TLTableRow* row) {
    return row->m_pTable && TLTableRowList::GetFirst(row->m_pTable->m_pRows) == row;
}

// Every row of the current table, part after part, taken before anything changes: a part whose
// column count already differs is no longer found as the next part of the one before it. False
// unless the walk reaches as many rows as the table counts.
bool CollectAllRows(TLTableOP* op, std::vector<TLTableRow*>* rows) {
    rows->clear();
    for (TLTableRow* row = op->GetRow(0); row && rows->size() < size_t(op->m_nTotalRows);
         row = op->GetNextRow(row))
        rows->push_back(row);
    // An empty table fails as well, which lets callers use rows.back() unchecked.
    return !rows->empty() && rows->size() == size_t(op->m_nTotalRows);
}

}  // namespace

void DeleteRowList(TLTableRow* list) {
    if (!list) return;
    DeleteRowCells(list);
    DeleteRowNodes(list);
}

int CountRowList(TLTableRow* list) {
    int n = 0;
    for (TLTableRow* row = TLTableRowList::GetFirst(list); row; row = TLTableRowList::GetNext(list, row)) ++n;
    return n;
}

// For INSERT_AFTER the range moves behind itself by its own length: 2 to 4 has size 3 and becomes
// 5 to 7. The new start is taken from the old end, so the end must be changed last.
void ShiftRangeBySize(int range[4], int kind, int side) {
    if (side != INSERT_AFTER) return;
    const int a = kind == CELLS_COLUMNS ? RL_LEFT : RL_TOP;
    const int b = kind == CELLS_COLUMNS ? RL_RIGHT : RL_BOTTOM;
    const int size = range[b] - range[a] + 1;
    range[a] = range[b] + 1;
    range[b] += size;
}

// Turns a range start that may lie past the table into an existing row or column plus a side. With
// 5 rows, start 3 gives index 3 and INSERT_BEFORE, start 5 gives index 4 and INSERT_AFTER.
void TLTableOP::GetInsertPosition(const int range[4], int* index, int kind, int* side) {
    const int first = kind == CELLS_COLUMNS ? range[RL_LEFT] : range[RL_TOP];
    const int count = kind == CELLS_COLUMNS ? m_nCols : m_nTotalRows;
    if (first > count - 1) {
        *index = count - 1;
        *side = INSERT_AFTER;
    } else {
        *index = first;
        *side = INSERT_BEFORE;
    }
}

// Builds a row list of the range's size first, then fills it cell by cell; the caller owns the
// list.
TLTableRow* TLTableOP::CopyRangeToRowList(CTalDoc* doc, TLFrame* tableFrame, const int range[4],
                                          BOOL bCopyMerge, BOOL bCopyFormula) {
    if (!tableFrame || !range) return nullptr;
    TLTable* part = static_cast<TLTable*>(tableFrame->EnsureContent());
    const int rows = range[RL_BOTTOM] - range[RL_TOP] + 1;
    const int cols = range[RL_RIGHT] - range[RL_LEFT] + 1;
    if (!part || rows < 1 || cols < 1) return nullptr;
    TLTableRow* list = BuildRowList(doc, tableFrame->m_pPage, part, rows, cols, TRUE, FALSE);
    if (!list) return nullptr;
    int r = range[RL_TOP];
    for (TLTableRow* row = TLTableRowList::GetFirst(list); row;
         row = TLTableRowList::GetNext(list, row), ++r) {
        // r counts rows of the whole table, so the range may run over several parts. Only the
        // first cell is looked up; the others follow from it.
        TLCell* src = GetCell(r, range[RL_LEFT]);
        for (TLCell* dst = TLTableRow::GetFirstCell(row->m_pCells); dst && dst != row->m_pCells && src;
             dst = dst->m_pNext, src = TLCell::GetNextCell(src)) {
            TLCell::CopyFrom(dst, src, TRUE, bCopyMerge, TRUE);
            if (bCopyFormula) TLCell::CopyFormulaFrom(dst, src);
        }
    }
    return list;
}

// Each row's own part loses its count and height, since the range may cross parts. When fewer than
// count rows follow, the list holds those found.
TLTableRow* TLTableOP::DetachRows(int row, int count) {
    if (count < 1 || !m_pPart) return nullptr;
    TLTableRow* node = GetRow(row);
    if (!node) return nullptr;
    // Made before anything is unlinked, so a failure here leaves the table whole.
    TLTableRow* list = TLTableRow::Create(nullptr);
    if (!list) return nullptr;
    TLTable* last = nullptr;
    for (int i = 0; i < count && node; ++i) {
        // Looked up while the node is still linked, as its successor cannot be reached from it
        // afterwards.
        TLTableRow* next = i + 1 < count ? GetNextRow(node) : nullptr;
        TLTable* part = node->m_pTable;
        const int height = TLTableRow::GetHeight(node);
        TLTableRow::Unlink(node);
        --part->m_nRows;
        GrowTableFrame(part, 0, -height);
        // In front of the sentinel is the tail of the ring, so the rows keep their order.
        TLTableRow::InsertBefore(list, node);
        last = part;
        node = next;
    }
    // The detached rows are the caller's even when the table cannot be found again.
    if (last) SetCurrentTable(m_nTableId, last->m_pFrame, 0);
    return list;
}

TLTableRow* TLTableOP::DetachColumns(int col, int count) {
    if (count < 1 || col < 0 || !m_pPart) return nullptr;
    // The columns leave every part or none: each row must hold them all.
    std::vector<TLTableRow*> rows;
    if (!CollectAllRows(this, &rows)) return nullptr;
    // Testing the last wanted column is enough: a row with a cell at col + count - 1 has the ones
    // before it too.
    for (TLTableRow* row : rows)
        if (!TLCell::CellAtIndex(row->m_pCells, col + count - 1)) return nullptr;
    // The list's nodes first, so that running out of memory changes nothing.
    TLTableRow* list = TLTableRow::Create(nullptr);
    if (!list) return nullptr;
    for (size_t i = 0; i < rows.size(); ++i) {
        TLTableRow* node = TLTableRow::New(nullptr);
        TLCell* ring = node ? TLCell::CreateRing(node) : nullptr;
        if (!ring) {
            delete node;
            DeleteRowList(list);
            return nullptr;
        }
        node->m_pCells = ring;
        TLTableRow::InsertBefore(list, node);
    }
    TLTableRow* node = TLTableRowList::GetFirst(list);
    for (TLTableRow* row : rows) {
        TLCell* ring = node->m_pCells;
        TLCell* cell = TLCell::CellAtIndex(row->m_pCells, col);
        for (int k = 0; k < count; ++k) {
            TLCell* next = cell->m_pNext;
            TLCell::Unlink(cell);
            TLCell::Append(ring, cell);
            cell = next;
        }
        if (IsFirstRowOfPart(row)) {
            row->m_pTable->m_nCols -= count;
            // The ring now holds exactly the cells taken from this row, so their widths are what
            // the part's frame loses.
            GrowTableFrame(row->m_pTable, -SumCellWidths(ring), 0);
        }
        node = TLTableRowList::GetNext(list, node);
    }
    SetCurrentTable(m_nTableId, rows.back()->m_pTable->m_pFrame, 0);
    return list;
}

// All rows go into the part that holds the target row, which empties the list; its sentinel stays
// the caller's. Without a target on a page the list is left untouched.
int TLTableOP::InsertRows(CTalDoc* doc, TLTableRow* list, int row, int side) {
    if (!list) return 0;
    TLTableRow* target = GetRow(row);
    TLTable* part = target ? target->m_pTable : nullptr;
    TLFrame* frame = part ? part->m_pFrame : nullptr;
    TLPage* page = frame ? frame->m_pPage : nullptr;
    if (!page) return 0;
    const int height = TLTable::SumRowHeights(list);
    const int n = CountRowList(list);
    // INSERT_BEFORE takes rows from the head, the other side from the tail, so the order survives.
    // For A, B, C behind T, C goes in first, then B, then A, each directly behind T, giving T A B
    // C.
    while (TLTableRow* moved = side == INSERT_BEFORE ? TLTableRowList::GetFirst(list) : list->m_pPrev) {
        if (moved == list) break;
        TLTableRow::Unlink(moved);
        if (side == INSERT_BEFORE)
            TLTableRow::InsertBefore(target, moved);
        else
            TLTableRow::InsertAfter(target, moved);
        moved->m_pTable = part;
        for (TLCell* cell = TLTableRow::GetFirstCell(moved->m_pCells); cell && cell != moved->m_pCells;
             cell = cell->m_pNext) {
            cell->m_pRow = moved;
            PlaceCellText(doc, cell, page, 7);
        }
    }
    part->m_nRows += n;
    GrowTableFrame(part, 0, height);
    return SetCurrentTable(m_nTableId, frame, 0);
}

// col names an existing column; to add behind the last one, pass that column with INSERT_AFTER, as
// GetInsertPosition yields it.
int TLTableOP::InsertColumns(CTalDoc* doc, TLTableRow* list, int col, int side) {
    if (!list) return 0;
    // Every row's target first, in every part, one for each node of the list: a row without one
    // leaves the table as it was.
    std::vector<TLTableRow*> rows;
    if (!CollectAllRows(this, &rows) || size_t(CountRowList(list)) != rows.size()) return 0;
    std::vector<std::pair<TLTableRow*, TLCell*>> targets;
    for (TLTableRow* row : rows) {
        TLCell* target = TLCell::CellAtIndex(row->m_pCells, col);
        if (!target) return 0;
        targets.emplace_back(row, target);
    }
    TLTable* last = nullptr;
    TLTableRow* node = TLTableRowList::GetFirst(list);
    for (auto& [row, target] : targets) {
        TLCell* ring = node->m_pCells;
        // Stepped before the check below, so that a node without cells does not shift the pairing
        // of the rows after it.
        node = TLTableRowList::GetNext(list, node);
        if (!ring) continue;
        // Measured now because the loop below empties the ring.
        const int width = SumCellWidths(ring);
        int inserted = 0;
        TLPage* page = target->m_pFrame ? target->m_pFrame->m_pPage : row->m_pTable->m_pFrame->m_pPage;
        while (ring->m_pNext != ring) {
            TLCell* cell = side == INSERT_BEFORE ? ring->m_pNext : ring->m_pPrev;
            TLCell::Unlink(cell);
            // target->m_pPrev is each time the cell put in last, so taking cells from the head
            // keeps their order.
            if (side == INSERT_BEFORE)
                TLCell::InsertAfter(target->m_pPrev, cell);
            else
                TLCell::InsertAfter(target, cell);
            cell->m_pRow = row;
            PlaceCellText(doc, cell, page, 0);
            ++inserted;
        }
        if (IsFirstRowOfPart(row)) {
            row->m_pTable->m_nCols += inserted;
            GrowTableFrame(row->m_pTable, width, 0);
        }
        last = row->m_pTable;
    }
    return last ? SetCurrentTable(m_nTableId, last->m_pFrame, 0) : 0;
}

// The rows land behind a target below the range and in front of one above it: rows 1 to 2 moved to
// 4 give 0 3 4 1 2, rows 2 to 3 moved to 1 give 0 2 3 1.
int TLTableOP::MoveRows(CTalDoc* doc, const int range[4], int targetRow) {
    if (!range || range[RL_TOP] > range[RL_BOTTOM]) return 0;
    // A target inside the range would itself be unlinked, leaving no place to insert at.
    if (targetRow >= range[RL_TOP] && targetRow <= range[RL_BOTTOM]) return 0;
    TLTableRow* target = GetRow(targetRow);
    TLTable* part = target ? target->m_pTable : nullptr;
    TLFrame* frame = part ? part->m_pFrame : nullptr;
    TLPage* page = frame ? frame->m_pPage : nullptr;
    if (!page) return 0;
    // Gathered while the table is still whole, since GetNextRow needs the rows linked.
    std::vector<TLTableRow*> rows;
    TLTableRow* row = GetRow(range[RL_TOP]);
    for (int r = range[RL_TOP]; r <= range[RL_BOTTOM] && row; ++r) {
        rows.push_back(row);
        row = r < range[RL_BOTTOM] ? GetNextRow(row) : nullptr;
    }
    if (rows.empty()) return 0;
    for (TLTableRow* moved : rows) {
        const int height = TLTableRow::GetHeight(moved);
        // Count and height leave the part the row stands in now and are added to the target's part
        // below; within a single part the two cancel out.
        --moved->m_pTable->m_nRows;
        GrowTableFrame(moved->m_pTable, 0, -height);
        TLTableRow::Unlink(moved);
    }
    const bool below = targetRow > range[RL_BOTTOM];
    for (size_t i = 0; i < rows.size(); ++i) {
        TLTableRow* moved = below ? rows[rows.size() - 1 - i] : rows[i];
        if (below)
            TLTableRow::InsertAfter(target, moved);
        else
            TLTableRow::InsertBefore(target, moved);
        moved->m_pTable = part;
        ++part->m_nRows;
        GrowTableFrame(part, 0, TLTableRow::GetHeight(moved));
        for (TLCell* cell = TLTableRow::GetFirstCell(moved->m_pCells); cell && cell != moved->m_pCells;
             cell = cell->m_pNext)
            if (cell->m_pFrame && cell->m_pFrame->m_pPage != page) PlaceCellText(doc, cell, page, 7);
    }
    return SetCurrentTable(m_nTableId, frame, 0);
}

// Cells change places inside their own row's ring, so the column counts and the frame's width stay
// as they are.
int TLTableOP::MoveColumns(CTalDoc*, const int range[4], int targetCol) {
    if (!range || range[RL_LEFT] > range[RL_RIGHT]) return 0;
    if (targetCol >= range[RL_LEFT] && targetCol <= range[RL_RIGHT]) return 0;
    struct RowCells {
        TLTableRow* row;
        TLCell* target;
        std::vector<TLCell*> cells;
    };
    std::vector<TLTableRow*> rows;
    if (!CollectAllRows(this, &rows)) return 0;
    std::vector<RowCells> grid;
    for (TLTableRow* row : rows) {
        RowCells entry{row, TLCell::CellAtIndex(row->m_pCells, targetCol), {}};
        if (!entry.target) return 0;
        // Indices count places in the ring, so the cells of all rows are found before the first is
        // unlinked. It also means that a row without the target column ends the move with nothing
        // changed.
        for (int c = range[RL_LEFT]; c <= range[RL_RIGHT]; ++c)
            if (TLCell* cell = TLCell::CellAtIndex(row->m_pCells, c)) entry.cells.push_back(cell);
        grid.push_back(std::move(entry));
    }
    const bool right = targetCol > range[RL_RIGHT];
    for (RowCells& entry : grid) {
        for (TLCell* cell : entry.cells) TLCell::Unlink(cell);
        for (size_t i = 0; i < entry.cells.size(); ++i) {
            // Inserting directly behind a fixed target reverses the order, so the cells are taken
            // last first. Columns 0 to 1 moved to 3: cell 1 goes behind 3, then cell 0 between
            // them, giving 2 3 0 1.
            TLCell* cell = right ? entry.cells[entry.cells.size() - 1 - i] : entry.cells[i];
            if (right)
                TLCell::InsertAfter(entry.target, cell);
            else
                TLCell::InsertAfter(entry.target->m_pPrev, cell);
            cell->m_pRow = entry.row;
        }
    }
    return grid.empty() ? 0 : 1;
}
