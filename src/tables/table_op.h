// The document's table engine: the current table and part, the caret and block cells, and the name
// counter behind "table%d". Global rows are found by stepping between the parts of a table.
#pragma once

#include "model/records/record_tags.h"
#include "platform/afx/object.h"
#include "platform/win/types.h"

class CTalDoc;
class TLCaret;
class TLCell;
class TLFrame;
class TLPage;
class TLTable;
class TLTalOp;
struct TLTableRow;

#define TABLE_OP_RECORD_SIZE 4

// Table states.
enum TLTableKind {
    TABLE_NONE = 0,
    TABLE_ANCHORED = 1,
    TABLE_FLOATING = 2,
};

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
    TLCell* GetCell(int row, int col);
    TLTableRow* GetRow(int row);
    TLTableRow* GetNextRow(TLTableRow* row);
    TLTableRow* GetPrevRow(TLTableRow* row);
    TLCell* GetNextCell(TLCell* cell);
    // The neighbouring part of an anchored table: the anchor next to this part's in the text must
    // name a table frame of the same table. It becomes the current part.
    TLTable* PrevPart(TLTable* part);
    // Moves a table frame with its cell texts (and the frames anchored in them) to x, y.
    static void OffsetTable(CTalDoc* doc, TLPage* page, TLFrame* tableFrame, int x, int y, int spare);
    TLTable* NextPart(TLTable* part);
    // The next "table%d" name and number from the stored counter, into outName (32 units) and
    // m_szNewName, and into *outNumber and m_nNewNumber. Nothing without both outputs.
    void MakeTableName(WCHAR* outName, int* outNumber);

    // --- typed input ---
    // A typed code or a key offered before the caret gets it: 1 when a cell block took it. No cell
    // block takes keys yet (table_op_input.cpp).
    int OnChar(WORD code, TLCaret* caret);
    int OnKeyDown(UINT vk);
    // A pointer event in text (click kind, client point, the message's key flags): 0 when the engine
    // took it, else text handling goes on. The pen selects no cell block yet, so it takes none.
    int OnMouseDown(HDC hdc, CTalDoc* doc, BYTE clickKind, int x, int y, UINT keyFlags);
    // Whether a table is current (its part known).
    BOOL HasCurrentTable() const { return m_pPart != nullptr; }
    // --- end of typed input ---
    // The caret to the neighbouring cell (or out of the table past its edge, except to the left); 1
    // when it moved.
    int MoveToCellLeft(TLCell* caretCell, BOOL bMayLeave);
    int MoveToCellRight(TLCell* caretCell, BOOL bMayLeave);
    int MoveToCellUp(TLCell* caretCell, BOOL bMayLeave);
    int MoveToCellDown(TLCell* caretCell, BOOL bMayLeave);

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

  private:
    void Init(TLTalOp* owner);
    // Moves the current part until it holds the global row; FALSE when the parts run out.
    BOOL SeekRow(int row);
    TLTable* NeighbourPart(TLTable* part, int step);
};

// The document's table engine, made and deleted for it through the object services.
TLTableOP* NewTableOp();
void DeleteTableOp(TLTableOP* op);
