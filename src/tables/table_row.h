// Row nodes of a table part: a ring around a sentinel node, each row holding the sentinel of its
// cell ring. Plain records; the part frees them.
#pragma once

#include "platform/win/types.h"

class TLCell;
class TLTable;

struct TLTableRow {
    TLCell* m_pCells;  // nullptr in the ring's own sentinel
    TLTable* m_pTable;
    TLTableRow* m_pPrev;
    TLTableRow* m_pNext;

    // A ring sentinel linked to itself; nullptr when memory runs out.
    static TLTableRow* Create(TLTable* table);
    // A row node with only its part set; nullptr when memory runs out.
    static TLTableRow* New(TLTable* table);
    static void InsertAfter(TLTableRow* row, TLTableRow* newRow);
    // Before the sentinel appends.
    static void InsertBefore(TLTableRow* row, TLTableRow* newRow);
    static void Unlink(TLTableRow* row);
    // Changes with every row or cell ring made, freed or relinked and whenever cells lose their text
    // frames, so that what was found by walking the rings can be kept while it stays the same;
    // never 0.
    static unsigned RingGeneration() { return s_nRingGeneration; }
    static void NoteRingChange();
    // The first cell after headCell when it is a real cell.
    static TLCell* GetFirstCell(TLCell* headCell);
    // The cell of the row at col, counted among the cells with text frames before the first one
    // without; nullptr past them.
    static TLCell* GetCellAt(const TLTableRow* row, int col);
    // The height of the row's first cell; 0 for an empty row.
    static int GetHeight(const TLTableRow* row);

    inline static unsigned s_nRingGeneration = 1;
};

struct TLTableRowList {
    static TLTableRow* GetFirst(TLTableRow* sentinel);
    static TLTableRow* GetNext(TLTableRow* sentinel, TLTableRow* row);
    static TLCell* GetFirstCellOf(TLCell* ring, TLCell* cell);
};

// Deletes the text frame of every cell of one cell ring; the cells stay.
void DeleteCellFrames(TLCell* cellSentinel);
// Every row's cells with their text frames, and the cell sentinels; the row nodes stay.
void DeleteRowCells(TLTableRow* rowSentinel);
// Frees every row node and the sentinel.
void DeleteRowNodes(TLTableRow* rowSentinel);

// A node of the cell-area lists.
struct TLAreaNode {
    TLAreaNode* m_pPrev = this;
    TLAreaNode* m_pNext = this;
    int m_nTop = -1;
    int m_nLeft = -1;
    int m_nBottom = -1;
    int m_nRight = -1;
};
