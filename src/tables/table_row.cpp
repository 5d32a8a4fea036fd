/*
 * Builds, links, walks and frees the circular row lists of a table, and looks up cells and heights
 * within a row. Linking, unlinking and freeing advance one shared generation counter, by which
 * results kept from an earlier walk can be told to be stale. Teardown depends on order:
 * DeleteRowCells walks the row nodes, so it has to run before DeleteRowNodes frees them.
 */
#include "tables/table_row.h"

#include <new>

#include "model/document/frame.h"
#include "tables/table_cell.h"

void TLTableRow::NoteRingChange() {
    // An unsigned counter wraps to 0 after its maximum; stepping on to 1 keeps 0 from matching a
    // generation.
    if (++s_nRingGeneration == 0) s_nRingGeneration = 1;
}

TLTableRow* TLTableRow::Create(TLTable* table) {
    NoteRingChange();
    TLTableRow* row = New(table);
    if (row) row->m_pPrev = row->m_pNext = row;
    return row;
}

// The generation stays as it is here, because the node joins a ring only through InsertAfter,
// which advances it.
TLTableRow* TLTableRow::New(TLTable* table) {
    TLTableRow* row = new (std::nothrow) TLTableRow;
    if (row) *row = {nullptr, table, nullptr, nullptr};
    return row;
}

void TLTableRow::InsertAfter(TLTableRow* row, TLTableRow* newRow) {
    NoteRingChange();
    newRow->m_pPrev = row;
    newRow->m_pNext = row->m_pNext;
    // Has to precede the next assignment, which overwrites the only path to the old successor. In
    // an empty ring that successor is row itself, so both its links end at newRow.
    row->m_pNext->m_pPrev = newRow;
    row->m_pNext = newRow;
}

void TLTableRow::InsertBefore(TLTableRow* row, TLTableRow* newRow) {
    InsertAfter(row->m_pPrev, newRow);
}

void TLTableRow::Unlink(TLTableRow* row) {
    NoteRingChange();
    row->m_pPrev->m_pNext = row->m_pNext;
    row->m_pNext->m_pPrev = row->m_pPrev;
    // Linked to itself, the node no longer reaches its old ring, and unlinking it again leaves
    // that ring unchanged.
    row->m_pNext = row->m_pPrev = row;
}

TLCell* TLTableRow::GetFirstCell(TLCell* headCell) {
    if (!headCell) return nullptr;
    TLCell* next = headCell->m_pNext;
    return next && next->m_pFrame ? next : nullptr;
}

TLCell* TLTableRow::GetCellAt(const TLTableRow* row, int col) {
    if (!row || !row->m_pCells || col < 0) return nullptr;
    TLCell* sentinel = row->m_pCells;
    for (TLCell* cell = sentinel->m_pNext; cell != sentinel && cell->m_pFrame; cell = cell->m_pNext) {
        // With col 2, two cells pass at 2 and 1, and the third is returned at 0.
        if (col-- == 0) return cell;
    }
    return nullptr;
}

int TLTableRow::GetHeight(const TLTableRow* row) {
    if (!row || !row->m_pCells) return 0;
    const TLCell* first = row->m_pCells->m_pNext;
    return first != row->m_pCells ? first->m_nHeight : 0;
}

TLTableRow* TLTableRowList::GetFirst(TLTableRow* sentinel) {
    return sentinel && sentinel->m_pNext != sentinel ? sentinel->m_pNext : nullptr;
}

TLTableRow* TLTableRowList::GetNext(TLTableRow* sentinel, TLTableRow* row) {
    return row && row->m_pNext != sentinel ? row->m_pNext : nullptr;
}

TLCell* TLTableRowList::GetFirstCellOf(TLCell* ring, TLCell* cell) {
    (void)ring;
    return TLTableRow::GetFirstCell(cell);
}

void DeleteCellFrames(TLCell* cellSentinel) {
    if (!cellSentinel) return;
    TLTableRow::NoteRingChange();
    for (TLCell* cell = cellSentinel->m_pNext; cell != cellSentinel; cell = cell->m_pNext) {
        delete cell->m_pFrame;
        // GetFirstCell and GetCellAt test this pointer, so the cell now ends their search.
        cell->m_pFrame = nullptr;
    }
}

void DeleteRowCells(TLTableRow* rowSentinel) {
    if (!rowSentinel) return;
    for (TLTableRow* row = rowSentinel->m_pNext; row != rowSentinel; row = row->m_pNext) {
        DeleteCellFrames(row->m_pCells);
        TLCell::DeleteRing(row->m_pCells);
        // GetHeight and GetCellAt then treat the row as empty instead of following a freed ring.
        row->m_pCells = nullptr;
    }
}

void DeleteRowNodes(TLTableRow* rowSentinel) {
    if (!rowSentinel) return;
    TLTableRow::NoteRingChange();
    TLTableRow* row = rowSentinel->m_pNext;
    while (row != rowSentinel) {
        // Read before the delete, since the link goes with the node.
        TLTableRow* next = row->m_pNext;
        delete row;
        row = next;
    }
    delete rowSentinel;
}
