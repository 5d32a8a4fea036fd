/*
 * Keeps the cells of a table row in a doubly linked ring closed by a sentinel, and steps through a
 * table by following those links and, at a ring's end, the row nodes. Building, relinking and
 * deleting a ring each report to TLTableRow::NoteRingChange before the links change. Stepping
 * finds a ring's end by comparing a cell with its row's m_pCells, so m_pRow and that pointer have
 * to agree with the ring a cell is linked into.
 */
#include "tables/table_cell.h"

#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <new>

#include "model/base/mem_helpers.h"
#include "model/document/frame.h"
#include "platform/afx/archive.h"
#include "tables/table.h"
#include "tables/table_attach.h"
#include "tables/table_row.h"

IMPLEMENT_SERIAL(TLCell, CObject, VERSIONABLE_SCHEMA | 0)

TLCell::TLCell() {
    Init();
}

// Records the row but links nothing: both ring pointers stay null until InsertAfter or Append puts
// the cell into a ring.
TLCell::TLCell(TLTableRow* row) {
    Init();
    m_pRow = row;
}

// The neighbours' links are not touched, so a cell that leaves a surviving ring has to go through
// Unlink first.
TLCell::~TLCell() {
    FreeFormula(this);
    if (m_pAttach) {
        m_pAttach->DeleteAll();
        delete m_pAttach;
    }
    delete m_pFrame;
}

// Overwrites the owning pointers without freeing them, so it suits a fresh cell; a cell that holds
// a frame, formula or list would leak it.
void TLCell::Init() {
    m_pNext = m_pPrev = nullptr;
    m_nY = m_nX = m_nWidth = m_nHeight = 0;
    m_Diagonal = {0, 0, 0, 0};
    m_nDiagonalKind = 0;
    for (TLCellLine& line : m_Border) line = {0, 0, 0, 0};
    m_nMergeTop = m_nMergeLeft = m_nMergeBottom = m_nMergeRight = 0;
    m_nMinHeight = 0;
    m_bLocked = 0;
    m_nMergeState = MERGE_NONE;
    m_pFrame = nullptr;
    m_pRow = nullptr;
    m_bHasFormula = 0;
    m_pFormula = nullptr;
    m_nAttachCount = 0;
    m_pAttach = nullptr;
}

// The caller has to store the result in the row's m_pCells; until then IsSentinel takes it for an
// ordinary cell.
TLCell* TLCell::CreateRing(TLTableRow* row) {
    TLCell* sentinel = new (std::nothrow) TLCell(row);
    if (!sentinel) return nullptr;
    TLTableRow::NoteRingChange();
    sentinel->m_pNext = sentinel->m_pPrev = sentinel;
    return sentinel;
}

// An n of 0 or less gives an empty ring, the sentinel linked to itself.
TLCell* TLCell::CreateRow(TLTableRow* row, int n) {
    TLCell* sentinel = CreateRing(row);
    if (!sentinel) return nullptr;
    for (int i = 0; i < n; ++i) {
        TLCell* cell = new (std::nothrow) TLCell(row);
        if (!cell) {
            DeleteRing(sentinel);
            return nullptr;
        }
        Append(sentinel, cell);
    }
    return sentinel;
}

void TLCell::Append(TLCell* sentinel, TLCell* cell) {
    // The sentinel's predecessor is the last cell, or the sentinel itself in an empty ring, so
    // neither case needs a branch.
    InsertAfter(sentinel->m_pPrev, cell);
}

void TLCell::InsertAfter(TLCell* cell, TLCell* newCell) {
    TLTableRow::NoteRingChange();
    newCell->m_pPrev = cell;
    newCell->m_pNext = cell->m_pNext;
    // The old successor is reached through cell->m_pNext, so that link has to be overwritten last.
    cell->m_pNext->m_pPrev = newCell;
    cell->m_pNext = newCell;
}

void TLCell::Unlink(TLCell* cell) {
    TLTableRow::NoteRingChange();
    cell->m_pPrev->m_pNext = cell->m_pNext;
    cell->m_pNext->m_pPrev = cell->m_pPrev;
    // Linked to itself, the cell can be unlinked again or deleted without touching its old
    // neighbours. Its m_pRow still names the old row.
    cell->m_pNext = cell->m_pPrev = cell;
}

void TLCell::DeleteRing(TLCell* sentinel) {
    if (!sentinel) return;
    TLTableRow::NoteRingChange();
    TLCell* cell = sentinel->m_pNext;
    while (cell && cell != sentinel) {
        // The successor is read before the cell that stores it is deleted.
        TLCell* next = cell->m_pNext;
        delete cell;
        cell = next;
    }
    delete sentinel;
}

TLCell* TLCell::CellAtIndex(TLCell* sentinel, int i) {
    if (!sentinel || i < 0) return nullptr;
    for (TLCell* cell = sentinel->m_pNext; cell != sentinel; cell = cell->m_pNext) {
        if (i-- == 0) return cell;
    }
    return nullptr;
}

// Walks left from the cell. In a row of owner, covered, covered, the last cell counts -1, the
// middle one -2, and the owner ends the walk with -2. State 3 ends a run as well, and a cell
// without a text frame counts as the sentinel.
int TLCell::GetCoveredRunBefore(TLCell* cell) {
    if (!cell || cell->m_nMergeState != MERGE_COVERED) return 0;
    const TLCell* sentinel = cell->m_pRow ? cell->m_pRow->m_pCells : nullptr;
    int run = 0;
    for (TLCell* c = cell;; c = c->m_pPrev) {
        if (c == sentinel || !c->m_pFrame) return -1;
        if (c->m_nMergeState != MERGE_COVERED) return run;
        --run;
    }
}

namespace {

// A row's cell sentinel, which is not a cell of the grid.
BOOL IsSentinel(const TLCell* cell) {
    // A cell without a row counts as a sentinel too, so the steps below stop at it instead of
    // following a null row.
    return !cell->m_pRow || cell->m_pRow->m_pCells == cell;
}

}  // namespace

TLCell* TLCell::GetNextCell(TLCell* cell) {
    if (!cell || IsSentinel(cell)) return nullptr;
    if (!IsSentinel(cell->m_pNext)) return cell->m_pNext;
    TLTableRow* next = cell->m_pRow->m_pNext;
    if (!next || !next->m_pCells) return nullptr;
    TLCell* first = next->m_pCells->m_pNext;
    // An empty next row ends the walk; it is not skipped.
    return first != next->m_pCells ? first : nullptr;
}

TLCell* TLCell::GetPrevCell(TLCell* cell) {
    if (!cell || IsSentinel(cell)) return nullptr;
    if (!IsSentinel(cell->m_pPrev)) return cell->m_pPrev;
    TLTableRow* prev = cell->m_pRow->m_pPrev;
    if (!prev || !prev->m_pCells) return nullptr;
    TLCell* last = prev->m_pCells->m_pPrev;
    return last != prev->m_pCells ? last : nullptr;
}

TLTable* TLCell::GetTable(const TLCell* cell) {
    return cell && cell->m_pRow ? cell->m_pRow->m_pTable : nullptr;
}

TLFrame* TLCell::GetTableFrame(const TLCell* cell) {
    TLTable* table = GetTable(cell);
    return table ? table->m_pFrame : nullptr;
}

TLCell* TLCell::GetRowFirstCell(TLCell* cell) {
    if (!cell || !cell->m_pRow || !cell->m_pRow->m_pCells) return nullptr;
    return CellAtIndex(cell->m_pRow->m_pCells, 0);
}

TLCell* TLCell::GetRowLastCell(TLCell* cell) {
    if (!cell || !cell->m_pRow || !cell->m_pRow->m_pCells) return nullptr;
    TLCell* sentinel = cell->m_pRow->m_pCells;
    return sentinel->m_pPrev != sentinel ? sentinel->m_pPrev : nullptr;
}

// The cell merely selects the table; the column comes from col, whatever column the cell stands
// in.
TLCell* TLCell::GetColumnTop(TLCell* cell, int col) {
    TLTable* table = GetTable(cell);
    return table ? table->GetCell(0, col) : nullptr;
}

TLCell* TLCell::GetColumnBottom(TLCell* cell, int col) {
    TLTable* table = GetTable(cell);
    return table ? table->GetCell(table->m_nRows - 1, col) : nullptr;
}

int TLCell::CopyFormulaFrom(TLCell* dst, const TLCell* src) {
    if (!src->m_bHasFormula || !src->m_pFormula) return 0;
    WCHAR* buffer = static_cast<WCHAR*>(CheckedCalloc(FORMULA_UNITS, sizeof(WCHAR)));
    if (!buffer) return 0;
    // Each string up to its NUL; the rest of the buffer stays zero.
    for (int start : {0, FORMULA_UNITS / 2}) {
        // Copies at most 255 units per half, indices 0 to 254 and 256 to 510, so units 255 and 511
        // stay zero and both strings end even when the source has no NUL.
        for (int i = start; i < start + FORMULA_UNITS / 2 - 1 && src->m_pFormula[i]; ++i)
            buffer[i] = src->m_pFormula[i];
    }
    // The old formula goes only once the new buffer is filled, so a failed allocation leaves dst
    // as it was and copying a cell onto itself works.
    FreeFormula(dst);
    dst->m_pFormula = buffer;
    dst->m_bHasFormula = 1;
    return 1;
}

void TLCell::FreeFormula(TLCell* cell) {
    std::free(cell->m_pFormula);
    cell->m_pFormula = nullptr;
    cell->m_bHasFormula = 0;
}
