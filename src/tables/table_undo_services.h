// The undo records of the table commands. The undo manager builds and applies them
// (undo/table_cell_undo.h, undo/table_structure_undo.h); the engine reaches the builders through
// these services. A builder runs before the change and gives the record, or nullptr when recording
// is not wanted or the state cannot be kept; the command then hands the record to the history once
// the change is made (TLTableUndoStep), which clears the history instead when there is no record.
#pragma once

#include "model/base/service.h"
#include "platform/win/types.h"

class CTalDoc;
class TLFrame;
class TLLine;
class TLLineList;
class TLTalOp;
class TLTableOP;
class TLUndoRecord;
struct TLCellAttachChange;
struct TLCellSplitSteps;
struct TLCellLine;
struct TLTableRow;

struct TLTableUndoServices {
    TLService<TLUndoRecord*(TLTalOp*)> MakeMergeRecord{"MakeMergeRecord"};
    TLService<TLUndoRecord*(TLTalOp*)> MakeUnmergeRecord{"MakeUnmergeRecord"};
    // The new diagonal and its kind.
    TLService<TLUndoRecord*(TLTalOp*, const TLCellLine*, int)> MakeDiagonalRecord{"MakeDiagonalRecord"};
    TLService<TLUndoRecord*(TLTalOp*)> MakeCellLinesRecord{"MakeCellLinesRecord"};
    TLService<TLUndoRecord*(TLTalOp*)> MakeCellContentRecord{"MakeCellContentRecord"};
    TLService<TLUndoRecord*(TLTalOp*)> MakeCellSizeRecord{"MakeCellSizeRecord"};
    TLService<TLUndoRecord*(TLTalOp*)> MakeBorderDragRecord{"MakeBorderDragRecord"};
    TLService<TLUndoRecord*(TLTalOp*)> MakeLockRowsRecord{"MakeLockRowsRecord"};
    TLService<TLUndoRecord*(TLTalOp*)> MakeLockTableRecord{"MakeLockTableRecord"};
    TLService<TLUndoRecord*(TLTalOp*)> MakeTitleRowRecord{"MakeTitleRowRecord"};
    // Kind (111 rows, 112 columns), side (8805, 8806), the block the cells go next to and its kind.
    TLService<TLUndoRecord*(TLTalOp*, int, int, const int*, int)> MakeInsertCellsRecord{
        "MakeInsertCellsRecord"};
    // Kind; made before the rows or columns are detached, which the record takes when it is added.
    TLService<TLUndoRecord*(TLTalOp*, int)> MakeDeleteCellsRecord{"MakeDeleteCellsRecord"};
    // The range of the last row.
    TLService<TLUndoRecord*(TLTalOp*, const int*)> MakeAppendRowRecord{"MakeAppendRowRecord"};
    // Move kind (8204 rows, 8205 columns) and target index.
    TLService<TLUndoRecord*(TLTalOp*, int, int)> MakeMoveBlockRecord{"MakeMoveBlockRecord"};
    // A table inserted in the text: the table frame, the line and index of its anchor, and whether a
    // line feed went in behind it. Made after the change.
    TLService<TLUndoRecord*(CTalDoc*, TLFrame*, TLLine*, WORD, BOOL)> MakeTableInsertRecord{
        "MakeTableInsertRecord"};
    // A split of the caret's cell or of the block's row or column, before the change: the record
    // hands out the list that the engine fills with the rows and columns it inserts.
    TLService<TLUndoRecord*(TLTalOp*, TLCellSplitSteps**)> MakeSplitCellsRecord{"MakeSplitCellsRecord"};
    // Frames attached to cells (TRUE) or detached from them: every entry the command changed, in
    // its order. Made after the change.
    TLService<TLUndoRecord*(TLTalOp*, BOOL, const TLCellAttachChange*, int)> MakeCellAttachRecord{
        "MakeCellAttachRecord"};
    // The frames anchored in the lines, and those anchored in their own texts, leave the document
    // into a record of cell contents, which puts them back with the texts; FALSE when the record is
    // of another kind or cannot take them all (it then takes none).
    TLService<BOOL(TLUndoRecord*, CTalDoc*, TLLineList*)> HoldCellFrames{"HoldCellFrames"};
    // Adds the record (it knows its action code) when recording is wanted; the rows a deletion
    // detached go into its record (TRUE: taken). Without a record, or when the history does not take
    // it, the history is cleared and the record deleted.
    TLService<BOOL(TLTalOp*, TLUndoRecord*, TLTableRow*)> AddTableUndo{"AddTableUndo"};
    // Deletes a record whose change was not made.
    TLService<void(TLUndoRecord*)> DropTableUndo{"DropTableUndo"};
};

extern TLTableUndoServices g_TableUndoServices;

// One table change and its record: built before the change, added by Done, dropped when the
// command returns without Done.
class TLTableUndoStep {
  public:
    TLTableUndoStep(TLTableOP* engine, TLUndoRecord* record);
    ~TLTableUndoStep();
    TLTableUndoStep(const TLTableUndoStep&) = delete;
    TLTableUndoStep& operator=(const TLTableUndoStep&) = delete;

    // The change is made: the record goes into the history (or the history is cleared). TRUE when
    // the detached rows were taken by the record.
    BOOL Done(TLTableRow* detached = nullptr);
    // The text of the cell's text frame is about to be replaced: the frames anchored in it leave the
    // document, kept by the record to come back with the text, or deleted when there is none.
    void ReleaseFrames(CTalDoc* doc, TLFrame* textFrame);

  private:
    TLTableOP* m_pEngine;
    TLUndoRecord* m_pRecord;
    bool m_bDone = false;
};
