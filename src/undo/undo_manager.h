// The document's undo history: two bounded stacks of entries, each an action code and the record of
// one change. The manager owns the records, dispatches undo and redo on the code to the appliers of
// the record families (undo_dispatch.cpp), and offers the builders and recorders that the editing
// operations call. Records name text by line-free positions and frames by id, never by pointers.
#pragma once

#include <vector>

#include "platform/afx/object.h"
#include "platform/win/types.h"

class CTalDoc;
class TLFrame;
class TLLine;
class TLLineList;
class TLSelectionSet;
class TLTalOp;
class TLUndoCharAtt;
class TLUndoFramesCharAtt;
class TLUndoDefaultCharAtt;
class TLUndoFrameDelete;
class TLUndoFrameInsert;
class TLUndoFrameBorder;
class TLUndoFrameAnchor;
class TLUndoFrameFlip;
class TLUndoFrameShape;
class TLUndoFrameMove;
class TLUndoGrapAtt;
class TLUndoGroup;
class TLUndoUngroup;
class TLUndoZOrder;
class TLUndoManager;
class TLUndoHeaderFooter;
class TLUndoPage;
class TLUndoParaAtt;
class TLUndoTextBlock;
class TLUndoTextMove;
class TLUndoTextRange;
struct TLTextPos;
class TLUndoTextReplace;
class TLUndoTableMerge;
class TLUndoTableUnmerge;
class TLUndoTableDiagonal;
class TLUndoTableCellLines;
class TLUndoTableCellContent;
class TLUndoTableCellSize;
class TLUndoTableLockRows;
class TLUndoTableLock;
class TLUndoTableTitleRow;
class TLUndoTableInsertCells;
class TLUndoTableDeleteCells;
class TLUndoTableAppendRow;
class TLUndoTableMove;
class TLUndoTableInsert;
class TLUndoTableAttach;
class TLUndoTableSplit;
struct TLCellAttachChange;
struct TLCellSplitSteps;
struct TLCellLine;

// Action codes: what kind of change an entry records.
enum TLUndoCode {
    UNDO_TYPING = 8218,
    UNDO_INSERT_LINES = 8219,
    UNDO_REMOVE_CHARS = 8222,
    UNDO_REPLACE_TEXT = 8524,
    UNDO_DELETE_BLOCK = 8225,
    UNDO_INSERT_BLOCK = 8229,
    UNDO_MOVE_TEXT = 8521,
    UNDO_CHAR_ATT = 8478,
    UNDO_PARA_ATT = 8479,
    UNDO_FRAME_CHAR_ATT = 8480,
    UNDO_DEFAULT_CHAR_ATT = 8481,
    UNDO_FRAME_ANCHOR = 8362,
    UNDO_DELETE_INLINE_FRAME = 8500,  // frames deleted, the first one placed in text
    UNDO_PASTE_FRAMES = 8531,
    UNDO_DELETE_FRAMES = 8226,
    UNDO_INSERT_FRAMES = 8493,
    UNDO_MOVE_FRAMES = 8293,
    UNDO_FRAME_SHAPE = 8487,
    UNDO_GRAP_ATT = 8488,
    UNDO_FRAME_BORDER = 8283,
    UNDO_FLIP = 8492,
    UNDO_TO_FRONT = 8403,
    UNDO_TO_BACK = 8404,
    UNDO_FORWARD = 8405,
    UNDO_BACKWARD = 8406,
    UNDO_GROUP = 8401,
    UNDO_UNGROUP = 8402,
    UNDO_HEADER_FOOTER = 8495,
    UNDO_INSERT_PAGES = 8398,
    UNDO_DELETE_PAGES = 8399,
    UNDO_PASTE_PAGES = 8528,
    UNDO_EXCHANGE_FRAME = 8505,
    UNDO_INSERT_TABLE = 8519,
    UNDO_CELL_CONTENT = 8227,
    UNDO_DELETE_CELLS = 8300,
    UNDO_INSERT_CELLS = 8303,
    UNDO_TABLE_LOCK = 8309,
    UNDO_CELL_DIAGONAL = 8311,
    UNDO_TITLE_ROW = 8317,
    UNDO_MERGE_CELLS = 8318,
    UNDO_SPLIT_CELLS = 8319,
    UNDO_CELL_ATTACH = 8320,  // frames attached to cells or detached from them
    UNDO_LOCK_ROWS = 8321,
    UNDO_CELL_SIZE = 8365,
    UNDO_CELL_LINES = 8400,
    UNDO_UNMERGE_CELLS = 8473,
    UNDO_TABLE_RESIZE = 8486,
    UNDO_APPEND_ROW = 8494,
    UNDO_MOVE_CELLS = 8496,
    UNDO_STEP_GROUP = 8540,  // the entries of one command that records several changes
};

// The base of every record. Only the destructor is ever called through it.
class TLUndoRecord : public CObject {
  public:
    TLUndoRecord() = default;
    ~TLUndoRecord() override = default;
    TLUndoRecord(const TLUndoRecord&) = delete;
    TLUndoRecord& operator=(const TLUndoRecord&) = delete;
};

struct TLUndoEntry {
    TLUndoEntry* next = nullptr;  // the next older entry of the same stack
    int code = 0;
    TLUndoRecord* record = nullptr;  // owned
    ~TLUndoEntry() { delete record; }
};

// A singly linked stack from the newest entry down; a push beyond the limit forgets the oldest.
class TLUndoEntryStack {
  public:
    explicit TLUndoEntryStack(int limit) : m_nLimit(limit) {}
    ~TLUndoEntryStack() { Clear(); }
    TLUndoEntryStack(const TLUndoEntryStack&) = delete;
    TLUndoEntryStack& operator=(const TLUndoEntryStack&) = delete;

    void Push(TLUndoEntry* entry);
    // The top entry unlinked, destroyed when asked (then nullptr); nullptr on an empty stack.
    TLUndoEntry* Pop(BOOL destroy);
    void Clear();
    TLUndoEntry* Top() const { return m_pTop; }
    int GetCount() const { return int(m_nCount); }

  private:
    TLUndoEntry* m_pTop = nullptr;
    int m_nLimit;
    DWORD m_nCount = 0;
};

// The entries recorded while a group was open (TLUndoManager::BeginGroup): one undo takes them all
// back, newest first; one redo makes them again, oldest first.
class TLUndoStepGroup : public TLUndoRecord {
  public:
    TLUndoEntryStack m_entries{0x7FFFFFFF};
};

// An applier of a record: non-zero on success. It may change the record, never deletes it.
using TLUndoApplier = int (*)(TLUndoManager* manager, TLTalOp* op, TLUndoRecord* record);
struct TLUndoAppliers {
    TLUndoApplier undo;
    TLUndoApplier redo;
};
// The appliers of a code; nullptr for a code without them.
const TLUndoAppliers* FindUndoAppliers(int code);
// Installs the appliers of a code that has none in the table (nullptr removes them again); a code
// of the table keeps its own. For records built outside this folder, and for tests.
void InstallUndoAppliers(int code, const TLUndoAppliers* appliers);

class TLUndoManager : public CObject {
  public:
    explicit TLUndoManager(int undoLimit);
    ~TLUndoManager() override;
    TLUndoManager(const TLUndoManager&) = delete;
    TLUndoManager& operator=(const TLUndoManager&) = delete;

    BOOL CanUndo() const;
    BOOL CanRedo() const;
    // Clears both stacks; while an applier runs only flags the abort; nothing at level 0.
    void Reset();
    // A record passed in becomes the manager's when the call succeeds.
    BOOL AddUndo(int code, TLUndoRecord* record);
    BOOL AddUndoReplaceable(int code, TLUndoRecord* record);
    BOOL Undo(TLTalOp* op);
    BOOL Redo(TLTalOp* op);
    // Whether recording is wanted now: the caller asked for it, g_bNoUndo is clear and the level is
    // not 0.
    BOOL IsRecording(BOOL wanted) const;
    // The record of the top undo entry was extended (typing and removal runs): the redo stack and the
    // replace-top flag are cleared, as a new entry clears them.
    void NoteTopExtended();

    // While a group is open every entry added goes into one entry of the history, however many
    // there are; groups nest, the outermost one closes the entry. A group that recorded a single
    // entry leaves that entry alone in the history.
    void BeginGroup();
    void EndGroup();

    // The newest entry; while a group is open, the newest entry of the group.
    const TLUndoEntry* GetUndoTop() const;
    const TLUndoEntry* GetRedoTop() const { return m_redo.Top(); }
    int GetUndoCount() const { return m_undo.GetCount(); }
    int GetRedoCount() const { return m_redo.GetCount(); }

    // Characters (typing, strings, removal, replacement): undo/text_range_undo.cpp.
    BOOL RecordTyping(CTalDoc* doc, TLFrame* frame, TLLine* line, WORD index, WORD count);
    BOOL RecordInsertLines(CTalDoc* doc, TLFrame* frame, TLLine* line, WORD index, TLLineList* lines);
    BOOL RecordRemoveChars(CTalDoc* doc, TLFrame* frame, TLLine* line, WORD index, WORD count, BOOL forward);
    TLUndoTextReplace* MakeReplaceTextRecord(CTalDoc* doc, TLLine* line, WORD index, WORD removedCount);
    static int CutRecordedChars(TLUndoManager* manager, TLTalOp* op, TLUndoTextRange* record);
    static int ReinsertRecordedChars(TLUndoManager* manager, TLTalOp* op, TLUndoTextRange* record);
    static int SwapReplacedChars(TLUndoManager* manager, TLTalOp* op, TLUndoTextReplace* record);

    // Text blocks (deleted, inserted, moved): undo/text_block_undo.cpp.
    static BOOL CutTextBlock(CTalDoc* doc, TLLine* line1, TLLine* line2, WORD index1, WORD index2,
                             TLUndoTextBlock* record);
    static int ReinsertTextBlock(TLUndoManager* manager, TLTalOp* op, TLUndoTextBlock* record);
    static int RedoDeleteBlock(TLUndoManager* manager, TLTalOp* op, TLUndoTextBlock* record);
    static int UndoInsertBlock(TLUndoManager* manager, TLTalOp* op, TLUndoTextBlock* record);
    // Records text inserted from start to end (8229); clears the history when it cannot (a null
    // position, or recording not wanted now).
    void RecordInsertedBlock(const TLTextPos* start, const TLTextPos* end);
    static int MoveTextBack(TLUndoManager* manager, TLTalOp* op, TLUndoTextMove* record);

    // Character and paragraph attributes: undo/att_undo.cpp.
    static TLUndoCharAtt* MakeCharAttRecord(CTalDoc* doc, TLLine* startLine, TLLine* endLine, WORD startIndex,
                                            WORD endIndex);
    static TLUndoParaAtt* MakeParaAttRecord(CTalDoc* doc, TLLine* startLine, TLLine* endLine, WORD startIndex,
                                            WORD endIndex);
    // The paragraphs from the first line's to the last line's with their levels too (an indent step).
    static TLUndoParaAtt* MakeParaLevelRecord(CTalDoc* doc, TLLine* firstLine, TLLine* lastLine);
    // The whole texts of the frames (those without text passed over); nullptr when one cannot be kept.
    static TLUndoRecord* MakeFramesCharAttRecord(CTalDoc* doc, const std::vector<TLFrame*>& frames);
    static int SwapCharAtts(TLUndoManager* manager, TLTalOp* op, TLUndoCharAtt* record);
    static int SwapFramesCharAtts(TLUndoManager* manager, TLTalOp* op, TLUndoFramesCharAtt* record);
    // The document's default character attribute, kept before it changes.
    static TLUndoRecord* MakeDefaultCharAttRecord(CTalDoc* doc);
    static int SwapDefaultCharAtt(TLUndoManager* manager, TLTalOp* op, TLUndoDefaultCharAtt* record);
    static int SwapParaAtts(TLUndoManager* manager, TLTalOp* op, TLUndoParaAtt* record);

    // Headers and footers: undo/header_footer_undo.cpp. mask 1 header, 2 footer, 3 both; side -1
    // every page, else only the pages of that side of a double-sided document.
    static TLUndoHeaderFooter* MakeHeaderFooterRecord(CTalDoc* doc, int first, int last, int mask, int side);
    static int ApplyHeaderFooter(TLUndoManager* manager, TLTalOp* op, TLUndoHeaderFooter* record);

    // Pages inserted, deleted and pasted: undo/page_undo.cpp.
    static TLUndoPage* MakePageInsertRecord(CTalDoc* doc, int first, int last);
    static BOOL CutPages(CTalDoc* doc, int first, int last, TLUndoPage* record);
    static BOOL SetPagePasteRange(CTalDoc* doc, int first, int last, TLUndoPage* record);
    static int UndoPageInsert(TLUndoManager* manager, TLTalOp* op, TLUndoPage* record);
    static int RedoPageInsert(TLUndoManager* manager, TLTalOp* op, TLUndoPage* record);
    static int RestorePages(TLUndoManager* manager, TLTalOp* op, TLUndoPage* record);
    static int RemovePages(TLUndoManager* manager, TLTalOp* op, TLUndoPage* record);

    // Frames moved (undo/frame_move_undo.cpp): the record of the selected frames before a move.
    static TLUndoFrameMove* MakeFrameMoveRecord(TLSelectionSet* selection, short sourcePage, short targetPage,
                                                int dx, int dy);
    // Moves the recorded frames by the record's offset to its target page and turns the record
    // round (undo and redo alike); back on the page they came from, they take their old places.
    static int ApplyFrameMove(TLUndoManager* manager, TLTalOp* op, TLUndoFrameMove* record);
    // Frames deleted (8226), pasted (the selected frames, 8531) and created, dropped or duplicated
    // (8493): undo/frame_list_undo.cpp. The delete record takes the selected frames out of the
    // document itself, with the frames anchored in their text and the bookmarks wholly in it;
    // nullptr (nothing taken) when those cannot be taken.
    static TLUndoFrameDelete* MakeFrameDeleteRecord(TLTalOp* op);
    static TLUndoFrameDelete* MakePasteFramesRecord(TLTalOp* op);
    static TLUndoFrameInsert* MakeFrameInsertRecord(TLTalOp* op, TLFrame* frame, BOOL anchorBefore);
    static TLUndoFrameInsert* MakeSelectionInsertRecord(TLTalOp* op, TLSelectionSet* selection);
    static BOOL AddFrameItem(TLUndoFrameInsert* record, TLTalOp* op, TLFrame* frame);
    // The selected frames out of the document into the record (its items replaced), inline ones
    // with their anchor characters; FALSE, with nothing taken, when an anchor or a frame anchored
    // in their text is not found (CanTakeSelectedFramesOut checks that alone).
    static BOOL CanTakeSelectedFramesOut(TLTalOp* op);
    static BOOL TakeSelectedFramesOut(TLTalOp* op, TLUndoFrameDelete* record);
    // Undo of a deletion and redo of a paste put the frames back, selected; redo of a deletion and
    // undo of a paste take them out again.
    static int RestoreFrames(TLUndoManager* manager, TLTalOp* op, TLUndoFrameDelete* record);
    static int RemoveFrames(TLUndoManager* manager, TLTalOp* op, TLUndoFrameDelete* record);
    static int UndoFrameInsert(TLUndoManager* manager, TLTalOp* op, TLUndoFrameInsert* record);
    static int RedoFrameInsert(TLUndoManager* manager, TLTalOp* op, TLUndoFrameInsert* record);
    // The geometry of frames about to be resized or reshaped (8487): one frame, or the selected
    // frames with the members of selected groups; undo/frame_shape_undo.cpp. Applying it exchanges
    // the recorded geometry and objects with the current ones (undo and redo alike).
    static TLUndoRecord* MakeFrameShapeRecord(TLFrame* frame);
    static TLUndoRecord* MakeSelectionShapeRecord(TLSelectionSet* selection);
    static int SwapFrameShapes(TLUndoManager* manager, TLTalOp* op, TLUndoFrameShape* record);
    // A frame placed in the text or released onto its page (8362): undo/frame_anchor_undo.cpp. The
    // record is made before the change (nullptr when an inline frame's anchor is not found) and
    // completed after it with the frame's new state; applying it turns the frame back.
    static TLUndoFrameAnchor* MakeAnchorRecord(CTalDoc* doc, TLFrame* frame);
    static BOOL CompleteAnchorRecord(CTalDoc* doc, TLUndoFrameAnchor* record, TLFrame* frame);
    static int ToggleAnchor(TLUndoManager* manager, TLTalOp* op, TLUndoFrameAnchor* record);
    // The graphic attributes (8488) and frame borders (8283) of the selected frames, before the
    // change: undo/frame_attr_undo.cpp. nullptr for an empty selection. Applying either exchanges
    // the recorded state with the frames' current one (undo and redo alike); the attributes fail
    // when no recorded frame is found, the borders when one is found as another kind of frame.
    static TLUndoRecord* MakeGrapAttRecord(TLSelectionSet* selection);
    static TLUndoRecord* MakeFrameBorderRecord(TLSelectionSet* selection);
    static int SwapGrapAtts(TLUndoManager* manager, TLTalOp* op, TLUndoGrapAtt* record);
    static int SwapFrameBorders(TLUndoManager* manager, TLTalOp* op, TLUndoFrameBorder* record);
    // Flips (8492), stacking order (8403-8406), a new group (8401) and ungrouping (8402) of the
    // selected frames: undo/frame_order_undo.cpp. The flip record keeps the direction given.
    static TLUndoRecord* MakeFlipRecord(TLSelectionSet* selection, int vertical, int horizontal);
    static TLUndoRecord* MakeZOrderRecord(TLSelectionSet* selection);
    // places: the stacking record of the selection made before the group was built (the group
    // record takes it; its undo puts the members back there).
    static TLUndoRecord* MakeGroupRecord(TLFrame* group, TLUndoRecord* places = nullptr);
    static TLUndoRecord* MakeUngroupRecord(TLSelectionSet* selection);
    // Undo of any stacking step: every recorded frame back to its place and layer, in the recorded
    // list order. Redo: the recorded frames selected and the command's step (code) run again.
    static int RestoreStackingOrder(TLUndoManager* manager, TLTalOp* op, TLUndoZOrder* record);
    static int RepeatStackingStep(TLUndoManager* manager, TLTalOp* op, TLUndoZOrder* record, int code);
    static int UndoGroup(TLUndoManager* manager, TLTalOp* op, TLUndoGroup* record);
    static int RedoGroup(TLUndoManager* manager, TLTalOp* op, TLUndoGroup* record);
    static int UndoUngroup(TLUndoManager* manager, TLTalOp* op, TLUndoUngroup* record);
    static int RedoUngroup(TLUndoManager* manager, TLTalOp* op, TLUndoUngroup* record);
    static int ApplyFlip(TLUndoManager* manager, TLTalOp* op, TLUndoFrameFlip* record);
    // Table cells (undo/table_cell_undo.cpp): built before the change from the context's table
    // engine; nullptr when recording is not wanted or the state cannot be kept. The swap appliers
    // serve undo and redo alike.
    static TLUndoRecord* MakeMergeRecord(TLTalOp* op);
    static TLUndoRecord* MakeUnmergeRecord(TLTalOp* op);
    static TLUndoRecord* MakeDiagonalRecord(TLTalOp* op, const TLCellLine* line, int kind);
    static TLUndoRecord* MakeCellLinesRecord(TLTalOp* op);
    static TLUndoRecord* MakeCellContentRecord(TLTalOp* op);
    static TLUndoRecord* MakeCellSizeRecord(TLTalOp* op);
    static TLUndoRecord* MakeBorderDragRecord(TLTalOp* op);
    static TLUndoRecord* MakeLockRowsRecord(TLTalOp* op);
    static TLUndoRecord* MakeLockTableRecord(TLTalOp* op);
    static TLUndoRecord* MakeTitleRowRecord(TLTalOp* op);
    static int UndoMerge(TLUndoManager* manager, TLTalOp* op, TLUndoTableMerge* record);
    static int RedoMerge(TLUndoManager* manager, TLTalOp* op, TLUndoTableMerge* record);
    static int UndoUnmerge(TLUndoManager* manager, TLTalOp* op, TLUndoTableUnmerge* record);
    static int RedoUnmerge(TLUndoManager* manager, TLTalOp* op, TLUndoTableUnmerge* record);
    static int UndoDiagonal(TLUndoManager* manager, TLTalOp* op, TLUndoTableDiagonal* record);
    static int RedoDiagonal(TLUndoManager* manager, TLTalOp* op, TLUndoTableDiagonal* record);
    static int ApplyCellLines(TLUndoManager* manager, TLTalOp* op, TLUndoTableCellLines* record);
    static int ApplyCellContent(TLUndoManager* manager, TLTalOp* op, TLUndoTableCellContent* record);
    static int ApplyCellSize(TLUndoManager* manager, TLTalOp* op, TLUndoTableCellSize* record);
    static int ApplyBorderDrag(TLUndoManager* manager, TLTalOp* op, TLUndoTableCellSize* record);
    static int ApplyLockRows(TLUndoManager* manager, TLTalOp* op, TLUndoTableLockRows* record);
    static int ApplyTableLock(TLUndoManager* manager, TLTalOp* op, TLUndoTableLock* record);
    static int ApplyTitleRow(TLUndoManager* manager, TLTalOp* op, TLUndoTableTitleRow* record);
    // Table rows and columns (undo/table_structure_undo.cpp). The delete record is made before the
    // rows or columns are detached; it takes them when it is added (AddTableUndo).
    static TLUndoRecord* MakeInsertCellsRecord(TLTalOp* op, int kind, int side, const int block[4],
                                               int blockKind);
    static TLUndoRecord* MakeDeleteCellsRecord(TLTalOp* op, int kind);
    static TLUndoRecord* MakeAppendRowRecord(TLTalOp* op, const int range[4]);
    static TLUndoRecord* MakeMoveBlockRecord(TLTalOp* op, int moveKind, int target);
    static int UndoInsertCells(TLUndoManager* manager, TLTalOp* op, TLUndoTableInsertCells* record);
    static int RedoInsertCells(TLUndoManager* manager, TLTalOp* op, TLUndoTableInsertCells* record);
    static int UndoDeleteCells(TLUndoManager* manager, TLTalOp* op, TLUndoTableDeleteCells* record);
    static int RedoDeleteCells(TLUndoManager* manager, TLTalOp* op, TLUndoTableDeleteCells* record);
    static int UndoAppendRow(TLUndoManager* manager, TLTalOp* op, TLUndoTableAppendRow* record);
    static int RedoAppendRow(TLUndoManager* manager, TLTalOp* op, TLUndoTableAppendRow* record);
    static int UndoMoveBlock(TLUndoManager* manager, TLTalOp* op, TLUndoTableMove* record);
    static int RedoMoveBlock(TLUndoManager* manager, TLTalOp* op, TLUndoTableMove* record);
    // A cell split (undo/table_split_undo.cpp): made before the split, the record hands out the list
    // of the rows and columns the engine inserts.
    static TLUndoRecord* MakeSplitCellsRecord(TLTalOp* op, TLCellSplitSteps** steps);
    static int UndoSplitCells(TLUndoManager* manager, TLTalOp* op, TLUndoTableSplit* record);
    static int RedoSplitCells(TLUndoManager* manager, TLTalOp* op, TLUndoTableSplit* record);
    // Frames attached to cells or detached from them (undo/table_attach_undo.cpp): made after the
    // command with every entry it changed.
    static TLUndoRecord* MakeCellAttachRecord(TLTalOp* op, BOOL attached, const TLCellAttachChange* changes,
                                              int count);
    static int UndoCellAttach(TLUndoManager* manager, TLTalOp* op, TLUndoTableAttach* record);
    static int RedoCellAttach(TLUndoManager* manager, TLTalOp* op, TLUndoTableAttach* record);
    // A table inserted at the caret (undo/table_insert_undo.cpp): made once its anchor stands at
    // (line, index) and names the table frame; lineFeed: a line feed went in behind the anchor.
    // Undo takes the table, and its parts over other pages, out of the text into the record; redo
    // anchors them again.
    static TLUndoRecord* MakeTableInsertRecord(CTalDoc* doc, TLFrame* frame, TLLine* line, WORD index,
                                               BOOL lineFeed);
    static int UndoTableInsert(TLUndoManager* manager, TLTalOp* op, TLUndoTableInsert* record);
    static int RedoTableInsert(TLUndoManager* manager, TLTalOp* op, TLUndoTableInsert* record);
    // Adds the record under code when recording is wanted; a missing record, or one the history does
    // not take, clears the history instead (the change cannot be undone).
    void AddUndoOrReset(int code, TLUndoRecord* record);

    BOOL m_bBusy = FALSE;   // an applier runs
    BOOL m_bAbort = FALSE;  // Reset was called while busy
    // The newest undo entry came from AddUndoReplaceable and nothing was added, undone or redone
    // since (the frame key moves read it).
    BOOL m_bReplaceTop = FALSE;
    int m_nEnabled = 3;  // recording, undo and redo only while not 0

  private:
    // Puts the entry on the history, or into the open group.
    void PushEntry(TLUndoEntry* entry);
    TLUndoStepGroup* OpenGroupRecord() const;
    // The entry a typing or removal run may go on in: while a group is open its newest entry (none
    // before its first), else the history's newest. What a group records never joins an entry
    // outside it.
    const TLUndoEntry* RunTop() const;

    TLUndoEntryStack m_undo;
    TLUndoEntryStack m_redo;
    int m_nGroupDepth = 0;
    TLUndoEntry* m_pGroup = nullptr;  // the open group's entry, the top of m_undo; made by its first entry
};

// The document's undo manager (64 entries), made and deleted for it through the object services.
TLUndoManager* NewUndoManager();
void DeleteUndoManager(TLUndoManager* manager);
// manager->Reset() for the code below the undo manager; nothing without one.
void ResetUndoHistory(TLUndoManager* manager);
