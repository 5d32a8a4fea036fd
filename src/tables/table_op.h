// The document's table engine: the current table and part, the caret and block cells, and the name
// counter behind "table%d". Global rows are found by stepping between the parts of a table.
#pragma once

#include "model/records/record_tags.h"
#include "platform/afx/object.h"
#include "platform/win/types.h"
#include "tables/table.h"
#include "tables/table_places.h"

class CDC;
class CRgn;
class CTalDoc;
class TLCaret;
class TLCell;
class TLClipData;
class TLFrame;
class TLFrameList;
class TLLine;
class TLMergeAreaList;
class TLPage;
class TLPosition;
class TLSelectionSet;
class TLTalOp;
struct TLCellAttr;
struct TLCellLine;
struct TLTableRow;

// Block kinds: what the selected cell block covers.
enum TLBlockKind {
    BLOCK_NO_TABLE = 8201,
    BLOCK_NONE = 8202,
    BLOCK_PARTIAL = 8203,
    BLOCK_ROWS = 8204,
    BLOCK_COLUMNS = 8205,
    BLOCK_TABLE = 8206,
};

#define TABLE_OP_RECORD_SIZE 4

// Table states.
enum TLTableKind {
    TABLE_NONE = 0,
    TABLE_ANCHORED = 1,
    TABLE_FLOATING = 2,
};

struct TLCellSplitSteps;
class TLTableUndoStep;
class TLTableOP : public CObject {
    DECLARE_SERIAL(TLTableOP)
  public:
    TLTableOP();
    explicit TLTableOP(TLTalOp* owner);

    // Only the name counter is stored.
    void Serialize(CArchive& ar) override;
    void ResetCurrentTable();

    TLPage* GetCurrentPage() const;
    // For a merged cell its owner, with row and col moved to it; else the cell itself.
    TLCell* GetMergedCell(TLTable* part, TLCell* cell, int* row, int* col);

    // Lookups by global index; they move the current part to the one that holds the row.
    TLCell* GetCell(int row, int col) {
        // Most lookups fall in the current part: nothing to seek.
        if (m_pPart && row >= m_nFirstRow && row >= 0 && (long long)row - m_nFirstRow < m_pPart->m_nRows)
            return col < 0 ? nullptr : m_pPart->GetCell(row - m_nFirstRow, col);
        return SeekCell(row, col);
    }
    TLTableRow* GetRow(int row);
    TLTableRow* GetNextRow(TLTableRow* row);
    TLTableRow* GetPrevRow(TLTableRow* row);
    TLCell* GetNextCell(TLCell* cell);
    // The neighbouring part of an anchored table: the anchor next to this part's in the text must
    // name a table frame of the same table. It becomes the current part.
    TLTable* PrevPart(TLTable* part);
    TLTable* NextPart(TLTable* part);
    // The next "table%d" name and number from the stored counter, into outName (32 units) and
    // m_szNewName, and into *outNumber and m_nNewNumber. Nothing without both outputs.
    void MakeTableName(WCHAR* outName, int* outNumber);

    // --- making tables (table_create.cpp) ---
    // A table of rows x cols anchored in the text at pos, as wide as the paragraph; 1 on success.
    int InsertTable(CTalDoc* doc, const WCHAR* name, int number, int rows, int cols, TLPosition* pos);
    // A new part over the frame's rectangle becomes its content; 0 on failure.
    static int CreatePartForFrame(CTalDoc* doc, TLPage* page, TLFrame* frame, int rows, int cols,
                                  BOOL bNoReformat);
    static TLTableRow* NewRowWithCells(TLTable* part, int cols);
    // A detached ring of rows x cols cells, with text frames when bFrames; nullptr on failure.
    static TLTableRow* BuildRowList(CTalDoc* doc, TLPage* page, TLTable* part, int rows, int cols,
                                    BOOL bFrames, BOOL bReformat);
    static TLTableRow* BuildBareRowList(TLTable* part, int rows, int cols);
    // A text frame over every cell of a row ring; 0 when one cannot be made.
    static int CreateRowCellFrames(CTalDoc* doc, TLPage* page, TLCell* rowSentinel, int cols, BOOL bReformat);
    static TLFrame* CreateCellFrame(CTalDoc* doc, TLPage* page, int left, int top, int right, int bottom);
    // Solid lines of width index 1 on every side and the diagonal.
    static void SetDefaultBorderLines(TLCellAttr* record);

    // --- layout (table_layout.cpp) ---
    // Places the part's cells row by row from (left, top); cell frames from fromRow on.
    void LayoutCells(CTalDoc* doc, TLPage* page, TLFrame* tableFrame, int left, int top, int fromRow);
    // The owner's frame over the part of its merged area that its part holds.
    void UpdateMergedCellRect(CTalDoc* doc, TLTable* part, TLCell* owner, int row, int col);
    // Marks nRows x nCols cells at (row, col) of the current table as one merged area.
    void MergeArea(CTalDoc* doc, int row, int col, int nCols, int nRows);
    void LayoutAllParts(CTalDoc* doc);
    int RelayoutTable(CTalDoc* doc);
    // After an edit in a cell: rows fitted to their texts, parts placed, the text around reflowed.
    void UpdateLayout();
    void FitRowHeights(CTalDoc* doc);
    // How much the row of the cell (row within its part) must grow for its text, or -1.
    static int GetCellOverflow(CTalDoc* doc, TLCell* cell, int row);
    // The cell's need minus its height: negative is room to spare.
    static int GetCellSlack(CTalDoc* doc, TLCell* cell, int row);
    // The height the cell's text needs with its insets; -1 at the paper's bottom, unless the table
    // goes on to a next page.
    static int MeasureCellText(CTalDoc* doc, TLPage* page, TLFrame* tableFrame, TLFrame* cellFrame);
    // Moves a part to (left, top) with its cell texts; the first nRows rows' frames move (all below 1).
    static void OffsetTable(CTalDoc* doc, TLPage* page, TLFrame* tableFrame, int left, int top, int nRows);
    // The frame anchored in the text of the uncovered cell under the point.
    TLFrame* FindFrameInCellsAt(TLPage* page, TLFrame* tableFrame, POINT* pt);

    // --- the current table (table_walkers.cpp) ---
    int SetCurrentTable(int linkId, TLFrame* tableFrame, int flag);
    int SetCurrentAnchoredTable(int linkId, TLFrame* tableFrame, TLPosition* firstAnchor);
    // The frame of the table's first part, found from a live part's frame through the run of anchors
    // (the table becomes current), else by a walk over the pages; null when there is none.
    TLFrame* FirstPartFrame(CTalDoc* doc, int linkId, TLFrame* part);
    // The part that holds a global row; it becomes the current part.
    TLTable* FindPart(int linkId, int row);

    // --- ranges and sizes (table_ranges.cpp); a range is top, left, bottom, right ---
    int GetBlockKind();
    int IsCellLocked(int row, int col);
    int IsRangeAligned(const int range[4]);
    int RangeHasMerge(const int range[4]);
    int IsRangeMergeAligned(const int range[4]);
    int AreRowWidthsEqual(const int range[4]);
    int AreRowCellWidthsUniform(const int range[4]);
    int AreColumnCellHeightsUniform(const int range[4]);
    int GetRangeRowWidth(const int range[4]);
    int HasRoomRight(const int range[4]);
    int GetAverageCellWidth(const int range[4]);
    int GetAverageCellHeight(const int range[4]);
    int GetMaxCellWidth(const int range[4], int* row);
    int GetMinCellWidth(const int range[4], int* row);
    int GetMaxCellHeight(const int range[4]);
    int GetMinCellHeight(const int range[4]);
    void SetRangeHeight(const int range[4], int height, BOOL bSetMinimum);
    void SetRangeWidth(const int range[4], int width);
    void BalanceRowWidths(const int range[4]);
    int CopyRowGeometry(const int range[4], int srcRow);
    void ReformatRangeCells(CTalDoc* doc, const int range[4]);
    int FindCellPosition(TLCell* cell, int* row, int* col);
    // Where dragged whole rows (8204) or columns (8205) land on the cell of frame.
    int FindCellByFrame(TLFrame* frame, int kind, int* row, int* col);
    static int IsCellFrameInTable(TLFrame* tableFrame, TLFrame* cellFrame);
    TLCell* GetMergeFirstCellInPart(TLCell* cell, int row, int col);
    TLCell* GetMergeLastCellInPart(TLCell* cell, int row, int col);
    static void NormalizeRange(int out[4], const int a[2], const int b[2]);
    void ExpandRangeToMerges(int range[4]);
    // The lowest text bottom (with the bottom inset) of the row's cells, covered cells through
    // their owners less the rows of the area below the owner's.
    int GetRowTextBottom(CTalDoc* doc, int row);
    void ChangeColumnWidth(int col, int delta);
    void ChangeRangeWidth(const int range[4], int delta);
    // Every cell of the global row gets delta more height (at least 0); nothing for delta 0.
    void ChangeRowHeight(int row, int delta, BOOL bSetMinimum);

    // --- the block highlight and cell repaint (table_highlight.cpp, cell_border_hit.cpp) ---
    // The region (client pixels) of the range's cells on shown pages, each grown by grow twips,
    // offset by (dx, dy) and one pixel wider and higher; FALSE when a region cannot be made.
    BOOL BuildRangeRegion(CDC* dc, const int range[4], int grow, CRgn* out, int dx, int dy);
    // Inverts the current block (nothing while importing).
    void InvertBlock(CDC* dc);
    // The regions of the shown block (empty without one) and of the current block.
    BOOL BuildBlockChangeRegions(CDC* dc, CRgn* shown, CRgn* current);
    // Inverts only where the shown block and the current block differ; the current block becomes
    // the shown one and block mode is set.
    void InvertBlockChange(CDC* dc);
    // Repaints the cell (a merged area whole, also through a covered cell) or the range, with a
    // margin of 240 twips.
    void InvalidateCell(int row, int col);
    void InvalidateRange(const int range[4]);
    // What the page point (twips) lies on for the current table's cells on the page: 5 the cell's
    // select zone, 3 a column border, 2 a row border, 1 above row 0 (select the column), 0 left of
    // column 0 (select the row), 4 inside a cell, -1 nothing. cell and pos get the cell hit.
    int HitTestCellBorder(TLPage* page, TLCell** cell, int pos[2], int x, int y);
    // --- range operations (cell_range_ops.cpp, row_list_ops.cpp, merge_repair.cpp, block_sizes.cpp) ---
    // The range becomes one merged area owned by its top-left cell; ClearMergeState unmerges it.
    void UpdateRangeFrameRects(CTalDoc* doc, const int range[4]);
    void ClearMergeState(CTalDoc* doc, const int range[4]);
    // 1 when set or when the cell is covered (left alone), 0 without the cell.
    int SetCellDiagonal(int row, int col, const TLCellLine& line, int kind);
    // Lines, diagonal colours and fill of the record over the range; the fill step's result, else 0.
    int ApplyBlockAttributes(const int range[4], const TLCellAttr* attr, const int* fillMask);
    // The whole record on the block; 0 when an argument is missing.
    int ApplyCellAttr(TLTalOp* op, const TLCellAttr* attr, const int* fillMask);
    int ApplyLineToBlock(CTalDoc* doc, const int range[4], const TLCellAttr* attr);
    int ApplyTablePreset(int preset);
    void SetRangeLock(const int range[4], int flag);
    void SetTableLock(int flag);
    int SetTitleRowCount(int count);
    // Detached row lists (cell_range_ops.h): copies, cut-out rows or columns, and their insertion.
    TLTableRow* CopyRangeToRowList(CTalDoc* doc, TLFrame* tableFrame, const int range[4], BOOL bCopyMerge,
                                   BOOL bCopyFormula);
    TLTableRow* DetachRows(int row, int count);
    TLTableRow* DetachColumns(int col, int count);
    int InsertRows(CTalDoc* doc, TLTableRow* list, int row, int side);
    int InsertColumns(CTalDoc* doc, TLTableRow* list, int col, int side);
    int MoveRows(CTalDoc* doc, const int range[4], int targetRow);
    int MoveColumns(CTalDoc* doc, const int range[4], int targetCol);
    void GetInsertPosition(const int range[4], int* index, int kind, int* side);
    // Merged areas of a range and their repair after rows or columns went in or out.
    TLMergeAreaList* CollectMergedAreas(const int range[4]);
    void GrowMergesAfterRowInsert(CTalDoc* doc, TLMergeAreaList* list, int row, int count, int side);
    void GrowMergesAfterColumnInsert(CTalDoc* doc, TLMergeAreaList* list, int col, int count, int side);
    void RepairMergesAfterRowDelete(CTalDoc* doc, TLMergeAreaList* list, const int deleted[4], int count);
    void RepairMergesAfterColumnDelete(CTalDoc* doc, TLMergeAreaList* list, const int deleted[4], int count);
    void PropagateMergeStates(BOOL bColumns, int side, const int range[4]);
    int CountCoveredRight(TLCell* cell);
    int CountCoveredBelow(TLCell* cell, int col);
    int GetOwnerRowOffset(TLCell* cell, int col);
    int GetOwnerColOffset(TLCell* cell);
    // Sizes of the block: low 16 bits of flags widths, high 16 bits heights; 0 when refused.
    int EqualizeBlock(int flags);
    int EnlargeBlock(int flags);
    int ShrinkBlock(int flags);

    // --- table commands (table_commands.cpp, table_menu_commands.cpp) ---
    int OnTableBorder();
    int SplitCell(CTalDoc* doc);
    int OnCellSize(CTalDoc* doc);
    int EqualizeCells(CTalDoc* doc, int mode);
    int EnlargeCell(CTalDoc* doc);
    int ShrinkCell(CTalDoc* doc);
    // kind 111 rows or 112 columns, side 8805 before or 8806 after; -1 asks the dialog.
    int InsertCell(CTalDoc* doc, int kind, int side);
    // Tab in the table's last cell: a copy of the last row's formats goes in below it; 1 when it did.
    int AppendRowOnTab(CTalDoc* doc);
    int DeleteCells(CTalDoc* doc, int kind);
    int MoveBlock(CTalDoc* doc, int moveKind, int targetRow, int targetCol);
    int MergeCells(CTalDoc* doc, BOOL bRefuseWhole);
    // For a builder that has followed every change of the table it made current: the cells from
    // one corner to the other merged as SelectBlock and then MergeCells merge them, but with no
    // selection filled only to be emptied, no undo record, and the caret entering the merged cell
    // without its table being made current again. 0, with nothing done, where the merge would be
    // refused: the command's way then shows why.
    int MergeRangeOfCurrentPart(CTalDoc* doc, int row1, int col1, int row2, int col2);
    int UnmergeCells(CTalDoc* doc);
    int SetDiagonal(int kind);
    int SetTitleRow(CTalDoc* doc);
    int LockRows();
    int LockTable();
    int SetBlockCellSize(CTalDoc* doc, BOOL bSetWidth, BOOL bSetHeight, int width, int height,
                         BOOL bSpanOnly);
    int AttachSelectedFrames(CTalDoc* doc);
    int DetachSelectedFrames(CTalDoc* doc);
    // Commands 4432 and 4433: each drag tool on or off, the other off.
    void ToggleMergeTool();
    void ToggleUnmergeTool();

    // --- splitting (cell_split.cpp); a position is row, column ---
    void SplitPlainCell(CTalDoc* doc, const int pos[2], int rows, int cols);
    void SplitMergedCell(CTalDoc* doc, const int pos[2], int rows, int cols);
    int SplitRowOrColumn(CTalDoc* doc, const int pos[2], int rows, int cols);
    void AddRowsToArea(CTalDoc* doc, const int owner[2], int area[4], int have, int want);
    void AddColumnsToArea(CTalDoc* doc, const int owner[2], int area[4], int have, int want);
    void RegroupRows(CTalDoc* doc, const int area[4], int have, int want);
    void RegroupColumns(CTalDoc* doc, const int area[4], int have, int want);

    // --- cell blocks on the clipboard (table_block_copy.cpp) ---
    // The block as a new table frame appended to list; 1 when one was added.
    int CopyBlockToFrame(CTalDoc* doc, TLFrameList* list, TLClipData* ctx);
    // The source part's cells into the block in reading order; 0 without a source.
    int PasteIntoBlock(TLTable* source);
    TLCell* GetNthCellInRange(TLTable* part, const int range[4], int n);

    // --- typed input (table_keys.cpp) ---
    // A typed code or a key offered before the caret gets it: 1 when the table took it (Tab, Shift+
    // Tab, Backspace over a block; moves between cells at a cell's edges; keys that end a block).
    int OnChar(WORD code, TLCaret* caret);
    int OnKeyDown(UINT vk);
    // Whether a table is current (its part known).
    BOOL HasCurrentTable() const { return m_pPart != nullptr; }
    // Whether a cell block of the current table is selected.
    BOOL HasShownBlock() const { return m_pPart != nullptr && m_bBlock == 1; }
    // Whether the block's highlight is on screen: a selected block, or the row, column or cell that
    // a press beside or in the table shows before the pen comes up.
    BOOL IsBlockHighlighted() const {
        return m_pPart != nullptr &&
               (m_bBlock == 1 || (m_nDragKind == 1 && m_nBlockDrag >= 3 && m_nBlockDrag <= 5));
    }

    // --- the caret between cells (cell_cursor.cpp) ---
    // Moves the cursor and caret cells: 2 left, 3 right, 4 up, 5 down, 6 row start, 7 row end, 8
    // column top, 9 column bottom. 0 at the table's edge.
    int MoveCellCursor(TLCell* caretCell, int dir);
    // The caret to the neighbouring cell; with bMayLeave past the edge of a table anchored in text
    // out of it. 1 when the caret moved.
    int MoveToCellLeft(TLCell* caretCell, BOOL bMayLeave);
    int MoveToCellRight(TLCell* caretCell, BOOL bMayLeave);
    int MoveToCellUp(TLCell* caretCell, BOOL bMayLeave);
    int MoveToCellDown(TLCell* caretCell, BOOL bMayLeave);
    int MoveToRowStart(TLCell* caretCell);
    int MoveToRowEnd(TLCell* caretCell);
    int MoveToColumnTop(TLCell* caretCell);
    int MoveToColumnBottom(TLCell* caretCell);
    void RefreshCaretAfterMove();
    // The cell whose text frame holds the shown caret; nullptr outside a current table.
    TLCell* GetCaretCell();
    // The last line of the cell ending the merged area that holds (row, col).
    TLLine* GetSpanLastLine(int row, int col);
    int ActivateTable(int tableId);
    // The table of a cell frame becomes current with the cursor and caret in that cell.
    int EnterCellFrame(TLFrame* cellFrame);
    // The caret at the start of the cell (its merge owner); the owner's frame id, -1 on failure.
    int SetCaretToCell(int row, int col);
    // As SetCaretToCell, for an engine that has followed every change of its table since it made
    // it current (a builder filling the table it made): a cell of the current part is entered
    // without the table being looked up again from its anchor.
    int SetCaretToCellOfCurrentPart(int row, int col);
    // Delete over a block: every uncovered cell of the range becomes one empty paragraph keeping
    // its first paragraph attribute, formulas emptied; the frames anchored in the texts go to the
    // step's record. 0 when a cell has no text frame.
    int ClearBlockText(const int range[4], TLTableUndoStep& step);

    // --- inserting and leaving (table_insert.cpp) ---
    // Mode 1: a table of m_nNewRows x m_nNewCols at the caret, the caret in its first cell. Mode 2:
    // the context waits for the table's rectangle to be drawn.
    void CreateTable(CTalDoc* doc, int mode);
    // The caret after the table's anchor (before it with before); 1 when moved.
    int MoveCaretOutOfTable(int before);

    // --- cell blocks (cell_block.cpp) ---
    int SelectBlock(int row1, int col1, int row2, int col2);
    void ClearBlock(CDC* dc);
    void LeaveTable(CDC* dc);
    int IsPointInBlock(int x, int y);
    TLCell* TakeCaretForBlock();
    int BeginBlockDrag(CDC* dc, const int cell[2]);
    int TrackBlockDrag(CDC* dc, const int cell[2]);
    int EndBlockDrag(CDC* dc, const int cell[2]);
    void AddRangeToSelection(TLSelectionSet* set, const int range[4]);
    void SelectCurrentCell();
    void SelectAllCells();
    void ExtendBlockLeft();
    void ExtendBlockRight();
    void ExtendBlockUp();
    void ExtendBlockDown();
    void ExtendBlockToRowStart();
    void ExtendBlockToRowEnd();
    void ExtendBlockToTop();
    void ExtendBlockToBottom();

    // --- the pen (table_pointer.cpp) ---
    // A pointer event in text (click kind, client point, the message's key flags): 0 when the engine
    // took it, else text handling goes on.
    int OnMouseDown(HDC hdc, CTalDoc* doc, BYTE clickKind, int x, int y, UINT keyFlags);
    void BeginBorderDrag(CDC* dc, TLPage* page, TLCell* cell, int row, int col);
    int TrackBorderDrag(CDC* dc, int x, int y);
    int EndBorderDrag(CDC* dc, int x, int y);
    void DrawBorderFeedback(CDC* dc, TLPage* page);
    int GetColumnSlackLeft(int col);
    int GetColumnSlackRight(int col);
    int GetRoomRight(TLFrame* tableFrame);
    int CanGrowRow(TLCell* cell, int delta);
    int FindTitleColumnRange(int col);
    int FindColumnDragRows(int row, int col, int* top, int* bottom);
    int GetProportionalShift(TLCell* dragCell, TLCell* cell, int delta);
    int GetProportionalLimit(int col);

    TLTalOp* m_pOwner;
    WCHAR m_szName[32];
    int m_nTableId;
    int m_nTotalRows;
    int m_nCols;
    int m_nTableState;
    int m_nNewRows;
    int m_nNewCols;
    WCHAR m_szNewName[32];
    int m_nNewNumber;
    int m_nNewKind;  // 1 anchored at the caret, 2 floating
    int m_bBlock;
    int m_Block[4];  // top row, left column, bottom row, right column
    int m_ShownBlock[4];
    int m_nNameCounter;
    int m_nFirstRow;  // global index of the current part's first row
    TLTable* m_pPart;
    TLTable* m_pFirstPart;
    int m_nAnchorRow;
    int m_nAnchorCol;
    int m_nCurRow;
    int m_nCurCol;
    // Pointer drags: 0 none, 1 cell block (or a tap in a cell), 2 row border, 3 column border.
    int m_nDragKind = 0;
    // The block drag: 0 anchored, 1 started, 2 extending, 3 column, 4 row, 5 one cell. During a
    // border drag 0 and 1 are active and 2 refused.
    int m_nBlockDrag = 0;
    int m_nColDragMode = 0;      // 0 whole column, 1 merged rows (Alt), 2 a run of rows
    int m_nColDragModifier = 0;  // 0 none, 1 Shift, 2 Ctrl
    TLPage* m_pDragPage = nullptr;
    int m_nDragRow = 0;
    int m_nDragCol = 0;
    TLCell* m_pDragFirst = nullptr;
    TLCell* m_pDragLast = nullptr;
    int m_DragRows[4] = {-1, -1, -1, -1};
    int m_nDragStart = 0;
    int m_nDragPos = 0;
    int m_nDragMin = 0;
    int m_nDragMax = 0;
    int m_nBlockAnchorRow = 0;
    int m_nBlockAnchorCol = 0;
    int m_nBlockEndRow = 0;
    int m_nBlockEndCol = 0;
    int m_bMergeTool = 0;
    // While a split runs with its undo record: the rows and columns it inserts go here.
    TLCellSplitSteps* m_pSplitSteps = nullptr;
    int m_bUnmergeTool = 0;
    // The document's engine: where the search by link id last found its tables (FindTableFrameById).
    TLTablePlaces m_foundTables;

  private:
    void Init(TLTalOp* owner);
    // Moves the current part until it holds the global row; FALSE when the parts run out.
    BOOL SeekRow(int row);
    // GetCell for a row outside the current part.
    TLCell* SeekCell(int row, int col);
    TLTable* NeighbourPart(TLTable* part, int step);
    // SetCaretToCell; with partIsCurrent a cell of the current part is entered without its table
    // being made current again.
    int PlaceCaretInCell(int row, int col, bool partIsCurrent);
};

// New tables at the caret take the caret's character attribute (a settings option; on).
extern BYTE g_bTableCaretAtt;

// The document's table engine, made and deleted for it through the object services.
TLTableOP* NewTableOp();
void DeleteTableOp(TLTableOP* op);
// The context through which the engine calls back.
void SetTableOpOwner(TLTableOP* op, TLTalOp* owner);
