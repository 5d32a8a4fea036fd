// One cell of a table part: its rectangle, border and diagonal lines, merge range, formula, the frames
// anchored to it and the text frame that holds its contents.
#pragma once

#include "platform/afx/object.h"
#include "platform/win/types.h"

class CTalDoc;
class TLFrame;
class TLTable;
class TLTableAttachList;
struct TLTableRow;

// Merge states.
enum TLMergeState {
    MERGE_NONE = 0,
    MERGE_COVERED = 1,  // covered, not in the owner's column
    MERGE_OWNER = 2,
    MERGE_COVERED_BELOW = 3,  // covered, in the owner's column
};

// Border sides in m_Border.
enum TLCellEdge {
    CELL_LEFT = 0,
    CELL_TOP = 1,
    CELL_RIGHT = 2,
    CELL_BOTTOM = 3,
};

// Two NUL-terminated strings of up to 256 units, the second at unit 256.
#define FORMULA_UNITS 512
#define FORMULA_BYTES (FORMULA_UNITS * 2)

struct TLCellLine {
    COLORREF m_crColor;
    int m_nStyle;  // 0 solid, 1..4 dashed, 5..8 double and triple
    int m_nWidth;  // index into the line-width table; 0 draws nothing
    int m_nCap;    // 0 draws nothing
};

class TLCell : public CObject {
    DECLARE_SERIAL(TLCell)
  public:
    TLCell();
    explicit TLCell(TLTableRow* row);
    // Frees the formula, the anchored-frame list and the text frame.
    ~TLCell() override;
    TLCell(const TLCell&) = delete;
    TLCell& operator=(const TLCell&) = delete;

    void Init();
    void Serialize(CArchive& ar) override;

    // Ring of one row: a sentinel without text frame whose m_pRow is the row node.
    static TLCell* CreateRing(TLTableRow* row);
    // A sentinel with n fresh cells (no text frames); nullptr with nothing left over when memory
    // runs out.
    static TLCell* CreateRow(TLTableRow* row, int n);
    static void Append(TLCell* sentinel, TLCell* cell);
    static void InsertAfter(TLCell* cell, TLCell* newCell);
    static void Unlink(TLCell* cell);
    // Every cell of the ring and the sentinel.
    static void DeleteRing(TLCell* sentinel);
    static TLCell* CellAtIndex(TLCell* sentinel, int i);
    // 0 unless the cell is covered (state 1); else minus the run of covered cells ending at it, -1
    // when the run reaches the sentinel.
    static int GetCoveredRunBefore(TLCell* cell);

    // Reading order within the part.
    static TLCell* GetNextCell(TLCell* cell);
    static TLCell* GetPrevCell(TLCell* cell);
    static TLTable* GetTable(const TLCell* cell);
    static TLFrame* GetTableFrame(const TLCell* cell);
    static TLCell* GetRowFirstCell(TLCell* cell);
    static TLCell* GetRowLastCell(TLCell* cell);
    static TLCell* GetColumnTop(TLCell* cell, int col);
    static TLCell* GetColumnBottom(TLCell* cell, int col);

    // The merge owner's position for a cell at (row, col) (each coordinate kept when it would go
    // negative), and the position of the last cell of its merged area; the cell's own for an
    // unmerged one.
    static void GetOwnerPosition(const TLCell* cell, int row, int col, int* r, int* c);
    static void GetSpanEndPosition(const TLCell* cell, int row, int col, int* r, int* c);

    // dst gets a copy of src's formula buffer; 1 when src had one.
    static int CopyFormulaFrom(TLCell* dst, const TLCell* src);
    static void FreeFormula(TLCell* cell);

    // The format of src into dst: always diagonal, borders and lock; with bGeometry position, size
    // and minimum height; with bMerge the merge state and range; with bFrameAttrs the text frame's
    // shape, page, direction, alignment, insets, rectangle and first paragraph's attributes.
    static void CopyFrom(TLCell* dst, const TLCell* src, BOOL bFrameAttrs, BOOL bMerge, BOOL bGeometry);
    // The text frame over the cell's rectangle, its text laid out again; a covered cell's frame
    // collapsed to the cell's top-left corner, its text laid out again in it too (hidden lines
    // then stand where the collapsed frame puts them, whatever size the frame had before).
    static void FitFrameToCell(CTalDoc* doc, TLCell* cell);
    static void UpdateFrameRect(CTalDoc* doc, TLCell* cell);
    // Whether the merge ranges of both cells, each taken from its own position, are one area.
    static int IsSameMergedArea(const TLCell* a, int rowA, int colA, const TLCell* b, int rowB, int colB);

    BOOL IsMerged() const { return m_nMergeState != MERGE_NONE; }
    BOOL IsCovered() const { return m_nMergeState == MERGE_COVERED || m_nMergeState == MERGE_COVERED_BELOW; }
    // The diagonals the cell draws: its kind, or none for a kind beyond 3 (kept as a file stored it).
    DWORD GetDrawnDiagonalKind() const { return m_nDiagonalKind <= 3 ? m_nDiagonalKind : 0; }

    TLCell* m_pNext;
    TLCell* m_pPrev;
    int m_nY;
    int m_nX;
    int m_nWidth;
    int m_nHeight;
    TLCellLine m_Diagonal;
    DWORD m_nDiagonalKind;  // 0 none, 1 top-right to bottom-left, 2 top-left to bottom-right, 3 both
    TLCellLine m_Border[4];
    // The merge range relative to this cell: owner row and column (0 or negative), last row and
    // column of the area.
    int m_nMergeTop;
    int m_nMergeLeft;
    int m_nMergeBottom;
    int m_nMergeRight;
    int m_nMinHeight;  // 0 = none
    int m_bLocked;
    int m_nMergeState;
    TLFrame* m_pFrame;  // owned
    TLTableRow* m_pRow;
    int m_bHasFormula;
    WCHAR* m_pFormula;  // FORMULA_UNITS units, owned
    int m_nAttachCount;
    TLTableAttachList* m_pAttach;  // owned
};
