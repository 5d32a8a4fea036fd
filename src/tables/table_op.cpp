/*
 * Finds rows and cells by global index across the parts of one table. m_pPart and m_nFirstRow form
 * a shared cursor: a lookup outside the current part goes through SeekRow, which steps with
 * PrevPart or NextPart, and both rely on NeighbourPart to move the pair together. Even a plain
 * lookup can therefore change the current part, and so can a row or cell walk that crosses a
 * part's edge.
 */
#include "tables/table_op.h"

#include <climits>

#include "model/context/anchor_search.h"
#include "model/context/position.h"
#include "model/document/char_node.h"
#include "model/document/document.h"
#include "model/document/frame.h"
#include "model/document/page_array.h"
#include "platform/afx/archive.h"
#include "tables/table.h"
#include "tables/table_cell.h"
#include "tables/table_row.h"

IMPLEMENT_SERIAL(TLTableOP, CObject, VERSIONABLE_SCHEMA | 0)

TLTableOP::TLTableOP() {
    Init(nullptr);
}

TLTableOP::TLTableOP(TLTalOp* owner) {
    Init(owner);
}

void TLTableOP::Init(TLTalOp* owner) {
    m_pOwner = owner;
    m_szName[0] = 0;
    m_nTableId = -1;
    m_nTotalRows = m_nCols = 0;
    m_nTableState = TABLE_NONE;
    m_nNewRows = m_nNewCols = 0;
    m_szNewName[0] = 0;
    m_nNewNumber = 0;
    m_nNewKind = 0;
    m_bBlock = 0;
    for (int i = 0; i < 4; ++i) m_Block[i] = m_ShownBlock[i] = 0;
    m_nNameCounter = 0;
    m_nFirstRow = 0;
    m_pPart = m_pFirstPart = nullptr;
    m_nAnchorRow = m_nAnchorCol = m_nCurRow = m_nCurCol = 0;
}

// m_nFirstRow keeps its old value, which means nothing until a part is current again.
void TLTableOP::ResetCurrentTable() {
    m_nTableId = -1;
    m_nTableState = TABLE_NONE;
    // The first part goes with the current one: the table may leave the document after this.
    m_pPart = m_pFirstPart = nullptr;
    m_szName[0] = 0;
}

TLPage* TLTableOP::GetCurrentPage() const {
    return m_pPart && m_pPart->m_pFrame ? m_pPart->m_pFrame->m_pPage : nullptr;
}

TLCell* TLTableOP::GetMergedCell(TLTable* part, TLCell* cell, int* row, int* col) {
    (void)part;
    if (!cell || !cell->IsMerged()) return cell;
    // The merge fields are offsets added to the cell's global position: offsets of -2 and -1 at
    // (5, 3) lead to (3, 2).
    const int r = *row + cell->m_nMergeTop, c = *col + cell->m_nMergeLeft;
    TLCell* owner = GetCell(r, c);
    // A damaged area keeps the cell itself rather than naming nothing.
    if (!owner) return cell;
    *row = r;
    *col = c;
    return owner;
}

// On failure the cursor stays at the last part reached; it does not return to where the walk
// began.
BOOL TLTableOP::SeekRow(int row) {
    if (!m_pPart || row < 0) return FALSE;
    // One part per page: a walk longer than that runs in circles through a damaged document.
    for (int steps = 0; row < m_nFirstRow; ++steps) {
        if (steps > MAX_PAGES || !PrevPart(m_pPart)) return FALSE;
    }
    // A part starting at row 10 with 5 rows holds 10 to 14, so row 15 steps on. The sum is widened
    // so that it cannot overflow int.
    for (int steps = 0; row >= (long long)m_nFirstRow + m_pPart->m_nRows; ++steps) {
        if (steps > MAX_PAGES || !NextPart(m_pPart)) return FALSE;
    }
    return TRUE;
}

TLCell* TLTableOP::SeekCell(int row, int col) {
    if (col < 0 || !SeekRow(row)) return nullptr;
    return m_pPart->GetCell(row - m_nFirstRow, col);
}

TLTableRow* TLTableOP::GetRow(int row) {
    if (!SeekRow(row)) return nullptr;
    return m_pPart->GetRow(row - m_nFirstRow);
}

TLTableRow* TLTableOP::GetNextRow(TLTableRow* row) {
    if (!row || !row->m_pTable) return nullptr;
    TLTable* part = row->m_pTable;
    if (TLTableRow* next = TLTableRowList::GetNext(part->m_pRows, row)) return next;
    TLTable* following = NextPart(part);
    return following ? TLTableRowList::GetFirst(following->m_pRows) : nullptr;
}

TLTableRow* TLTableOP::GetPrevRow(TLTableRow* row) {
    if (!row || !row->m_pTable) return nullptr;
    TLTable* part = row->m_pTable;
    // m_pRows is the ring's sentinel: a row preceded by it is the part's first, and the sentinel's
    // own m_pPrev is the last row, or itself when the ring is empty.
    if (row->m_pPrev != part->m_pRows) return row->m_pPrev;
    TLTable* previous = PrevPart(part);
    if (!previous || !previous->m_pRows || previous->m_pRows->m_pPrev == previous->m_pRows) return nullptr;
    return previous->m_pRows->m_pPrev;
}

TLCell* TLTableOP::GetNextCell(TLCell* cell) {
    if (TLCell* next = TLCell::GetNextCell(cell)) return next;
    TLTable* part = TLCell::GetTable(cell);
    TLTable* following = part ? NextPart(part) : nullptr;
    return following ? following->GetCell(0, 0) : nullptr;
}

TLTable* TLTableOP::PrevPart(TLTable* part) {
    return NeighbourPart(part, -1);
}

TLTable* TLTableOP::NextPart(TLTable* part) {
    return NeighbourPart(part, 1);
}

TLTable* TLTableOP::NeighbourPart(TLTable* part, int step) {
    TLFrame* frame = part ? part->m_pFrame : nullptr;
    if (!frame || !frame->GetAnchoringMode() || !frame->m_pPage) return nullptr;
    CTalDoc* doc = frame->GetDocument();
    TLPosition anchor;
    if (!doc ||
        !TE::GetAnchorPositionInPageOne(doc, frame->m_pPage, frame->m_nId, &anchor, ANCHOR_SEARCH_ALL))
        return nullptr;
    // Parts are chained only through directly adjacent anchors, so any other character between two
    // anchors ends the walk.
    const TLCharNode* node = step < 0 ? anchor.GetPrevNode(FALSE) : anchor.GetNextNode(FALSE);
    if (!node || !node->IsFrameAnchor()) return nullptr;
    TLFrame* other = doc->FindAnchoredFrame(node->value);
    if (!other || other->m_nKind != FRAME_TABLE || !other->m_pContent) return nullptr;
    TLTable* neighbour = static_cast<TLTable*>(other->m_pContent);
    // A part of another grid is not a part of this table, whatever its id says.
    if (neighbour == part || neighbour->m_nLinkId != part->m_nLinkId || neighbour->m_nCols != part->m_nCols)
        return nullptr;
    if (m_pPart != neighbour) {
        // Going forward adds this part's rows, going back subtracts the neighbour's: from row 10,
        // a 5-row part leads on to 15, and a 4-row neighbour before it starts at 6. This holds
        // only if part is the current one. The range check comes before either field changes, so a
        // refusal leaves the pair matched.
        const long long first = (long long)m_nFirstRow + (step < 0 ? -neighbour->m_nRows : part->m_nRows);
        if (first < INT_MIN || first > INT_MAX) return nullptr;
        m_nFirstRow = int(first);
        m_pPart = neighbour;
    }
    return neighbour;
}

// The engine starts without an owner; SetTableOpOwner supplies it afterwards.
TLTableOP* NewTableOp() {
    return new TLTableOP;
}

void DeleteTableOp(TLTableOP* op) {
    delete op;
}

void SetTableOpOwner(TLTableOP* op, TLTalOp* owner) {
    if (op) op->m_pOwner = owner;
}
