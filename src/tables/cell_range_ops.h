// Shared pieces of the range operations of the table engine: the detached row list, the list of
// merged areas, the rows-or-columns and side codes of insertions, and the undo history reset that
// the table commands do after a change.
#pragma once

#include "platform/win/types.h"
#include "tables/table_row.h"

class TLTableOP;

// Rows or columns.
enum TLRowsOrColumns {
    CELLS_ROWS = 111,
    CELLS_COLUMNS = 112,
};
// Side of an insertion.
enum TLInsertSide {
    INSERT_BEFORE = 8805,  // above or left
    INSERT_AFTER = 8806,   // below or right
};

// The insert and delete dialog's last choices, kept for the process.
extern int g_nCellInsDelKind;
extern int g_nCellInsDelSide;

// A ring of merged areas in absolute indices; the list owns its nodes.
class TLMergeAreaList {
  public:
    TLMergeAreaList();
    ~TLMergeAreaList();
    TLMergeAreaList(const TLMergeAreaList&) = delete;
    TLMergeAreaList& operator=(const TLMergeAreaList&) = delete;

    // A node with the area appended before the sentinel.
    void Add(int top, int left, int bottom, int right);
    void RemoveAll();
    TLAreaNode* First() const { return m_pHead->m_pNext != m_pHead ? m_pHead->m_pNext : nullptr; }
    TLAreaNode* Next(TLAreaNode* node) const { return node->m_pNext != m_pHead ? node->m_pNext : nullptr; }

  private:
    TLAreaNode* m_pHead;
};

// Frees a detached row list with all its cells and their text frames; nullptr is ignored.
void DeleteRowList(TLTableRow* list);
// Only after an insertion after the range (8806) the range moves by its own size.
void ShiftRangeBySize(int range[4], int kind, int side);
// The number of rows of a detached row list.
int CountRowList(TLTableRow* list);
