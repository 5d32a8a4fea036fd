// One part of a table, the content of a table frame: name, link id, grid size, lock and title rows,
// and the ring of row nodes that hold the cells. A table split over pages has one part per page; the
// parts share name, link id and column count.
#pragma once

#include <vector>

#include "model/records/record_tags.h"
#include "platform/afx/object.h"
#include "platform/win/types.h"
#include "tables/table_row.h"

class CTalDoc;
class TLCell;
class TLClipData;
class TLFrame;
class TLPage;
struct TLCellAttr;
struct TLTableRow;

#define TABLE_RECORD_SIZE 68
#define TABLE_NAME_UNITS 16
// Repaint bounds reach this far beyond the table frame.
#define TABLE_BOUNDS_MARGIN 240

class TLTable : public CObject {
    DECLARE_SERIAL(TLTable)
  public:
    TLTable();
    // Deletes the cells with their text frames, then the row nodes.
    ~TLTable() override;
    TLTable(const TLTable&) = delete;
    TLTable& operator=(const TLTable&) = delete;

    void Serialize(CArchive& ar) override;
    void LoadRows(CArchive& ar);
    void StoreRows(CArchive& ar);
    // The bytes the part is expected to take in a file, cell text frames included.
    DWORD GetStoredSize() const;

    // nullptr gives an empty name; longer names are cut to 15 units.
    void SetName(const WCHAR* name);

    TLTableRow* GetRow(int i) const;
    // A cell of a row already indexed is read from its run; the rest go the long way.
    TLCell* GetCell(int row, int col) const {
        if (m_nRowIndexGeneration == TLTableRow::RingGeneration() && row >= 0 && col >= 0 &&
            size_t(row) < m_cellRuns.size()) {
            const CellRun& run = m_cellRuns[size_t(row)];
            if (col < run.count) return m_cellIndex[size_t(run.start + col)];
        }
        return FindCellAt(row, col);
    }
    int GetRowHeight(int i) const;
    int GetHeight() const { return SumRowHeights(m_pRows); }
    static int SumRowHeights(TLTableRow* rowSentinel);

    // The height of the title rows, which the table's first part holds; with bFromOther 0 when part
    // is that first part itself or the table has no title rows.
    static int GetTitleRowsHeight(CTalDoc* doc, TLTable* part, int linkId, BOOL bFromOther);
    // The rows of a detached row ring move to the end (start) of the part; the summed height of the
    // rows moved. The ring's sentinel stays the caller's.
    static int AppendRowsFrom(TLTable* part, TLTableRow* rowList, int cols);
    static int PrependRowsFrom(TLTable* part, TLTableRow* rowList, int cols);
    // --- making, copying and laying out parts (table_create.cpp, table_layout.cpp) ---
    // A part of rows x cols cells over the rectangle, each with its text frame; the rows made so far
    // when a row fails, nullptr when none could be made (rows 0 gives an empty part).
    static TLTable* CreatePart(CTalDoc* doc, TLPage* page, int left, int top, int right, int bottom, int rows,
                               int cols, BOOL bNoReformat);
    // newFrame gets a part like srcPart with copies of its cells and their texts; bKeepIds keeps the
    // link id and the ids of the cell frames, else the table gets a new name and the texts are cloned.
    static int CopyFrom(CTalDoc* doc, TLPage* page, TLFrame* newFrame, TLClipData* ctx, TLTable* srcPart,
                        BOOL bKeepIds);
    // A deep copy of srcFrame's part keeping every id, owned by newFrame; 0 when memory runs out.
    static int Clone(TLFrame* newFrame, TLFrame* srcFrame);
    // The side lines of the record over a range of this part (indices local to the part).
    void ApplyCellLines(const int range[4], const TLCellAttr* attr);
    // Scales rows and columns to the rectangle and places the cells there; 0 without rows.
    int ScaleToFrame(CTalDoc* doc, TLPage* page, TLFrame* frame, int left, int top, int right, int bottom);
    // The widths of the first row's cells.
    int GetWidth() const;
    // A floating part repainted; an anchored one has its anchor's line laid out and repainted.
    void Refresh(CTalDoc* doc);
    // --- end ---
    // --- fitting rows to their texts (table_relayout.cpp); rows are indices within this part ---
    // Row and column of the cell within this part; 1 when found.
    int FindCell(const TLCell* cell, int* row, int* col) const;
    // The lowest text bottom (with the bottom inset) of the row's cells, covered cells through their
    // owners less the rows of the area below the owner's; 0 past the last row.
    int GetRowTextBottom(CTalDoc* doc, int row);
    // Every cell of the row gets delta more height (at least 0); nothing for delta 0.
    void ChangeRowHeight(int row, int delta, BOOL bSetMinimum);
    // The frame's rectangle grown by the margin and by the decoration of the frame's outline.
    void UpdateBounds();
    // The same edges, each only where it lies outside the present bounds.
    void ExtendBounds();
    // Repaints the old and the new bounds in every view.
    void InvalidateAll(CTalDoc* doc);
    // Repaints the bounds from the cell's top edge down.
    void InvalidateFrom(CTalDoc* doc, const TLCell* cell);

    TLFrame* m_pFrame;
    WCHAR m_szName[TABLE_NAME_UNITS];
    int m_nLinkId;
    int m_nRows;
    int m_nCols;
    int m_bLocked;
    int m_nTitleRows;
    TLTableRow* m_pRows;  // sentinel of the row ring, or nullptr
    RECT m_rcBounds;

  private:
    // The rows and the cell runs taken again when a ring changed since they were taken.
    void IndexRows() const;
    // GetCell through the row index, taking the row's run when it has none yet.
    TLCell* FindCellAt(int row, int col) const;

    // Where a row's cells stand in m_cellIndex: taken from the ring when the row is first asked for.
    struct CellRun {
        int start = -1;
        int count = 0;
    };

    // The rows in order, kept from one row lookup to the next while no ring changes.
    mutable std::vector<TLTableRow*> m_rowIndex;
    mutable unsigned m_nRowIndexGeneration = 0;
    // Each row's cells up to the first without a text frame, one run per row in m_cellRuns; let go
    // of with the rows.
    mutable std::vector<CellRun> m_cellRuns;
    mutable std::vector<TLCell*> m_cellIndex;

    void Repaint(CTalDoc* doc, RECT rect);
    void GetDecoratedRect(RECT* out) const;
    void ReadCellFrame(CArchive& ar, TLCell* cell);
    void CheckMerges();
};
