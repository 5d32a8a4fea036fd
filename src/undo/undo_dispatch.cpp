// Which appliers undo and redo each action code. Codes that swap a recorded state with the current
// one use the same applier both ways.
#include <algorithm>
#include <map>
#include <vector>

#include "undo/anchor_undo.h"
#include "undo/att_undo.h"
#include "undo/frame_anchor_undo.h"
#include "undo/frame_attr_undo.h"
#include "undo/frame_list_undo.h"
#include "undo/frame_move_undo.h"
#include "undo/frame_order_undo.h"
#include "undo/frame_shape_undo.h"
#include "undo/header_footer_undo.h"
#include "undo/page_undo.h"
#include "undo/table_attach_undo.h"
#include "undo/table_insert_undo.h"
#include "undo/table_split_undo.h"
#include "undo/table_structure_undo.h"
#include "undo/text_block_undo.h"
#include "undo/text_range_undo.h"
#include "undo/undo_manager.h"

namespace {

// Turns a manager applier that takes its own record class into the plain TLUndoApplier signature
// the table stores. Fn is a template argument, so each instantiation is an ordinary function with
// a fixed target and needs no state at run time.
template <class Record, int (*Fn)(TLUndoManager*, TLTalOp*, Record*)>
int Call(TLUndoManager* manager, TLTalOp* op, TLUndoRecord* record) {
    // The cast is not checked at run time. The table row must name the class of the record that
    // was added under that code, since the code alone decides which Record is assumed here.
    return Fn(manager, op, static_cast<Record*>(record));
}

// The exchange record's own functions take no manager, so they do not fit Call and get wrappers by
// hand.
int UndoExchange(TLUndoManager*, TLTalOp* op, TLUndoRecord* record) {
    return TLUndoAnchorRecord::Undo(op, static_cast<TLUndoAnchorRecord*>(record));
}

int RedoExchange(TLUndoManager*, TLTalOp* op, TLUndoRecord* record) {
    return TLUndoAnchorRecord::Redo(op, static_cast<TLUndoAnchorRecord*>(record));
}

// An applier receives the record but not the entry's code. The four stacking commands share one
// record class and differ only in the step that redo runs again, so the code is bound at compile
// time.
template <int Code>
int RepeatStackingStepOf(TLUndoManager* manager, TLTalOp* op, TLUndoRecord* record) {
    return TLUndoManager::RepeatStackingStep(manager, op, static_cast<TLUndoZOrder*>(record), Code);
}

// A group's entries taken back newest first, or made again oldest first; a failed one fails the
// group (the manager then ends the history).
int ApplyGroup(TLUndoManager* manager, TLTalOp* op, TLUndoRecord* record, bool undo) {
    // Holds pointers only: the entries stay linked in the group, which still owns them, so the
    // same group can later be applied in the other direction.
    std::vector<const TLUndoEntry*> entries;
    for (const TLUndoEntry* e = static_cast<TLUndoStepGroup*>(record)->m_entries.Top(); e; e = e->next)
        entries.push_back(e);
    // The list runs from the newest entry down. Entries recorded as A, B, C are collected as C, B,
    // A, the order undo needs; redo turns them into A, B, C, because B was recorded on a document
    // that already had A's change.
    if (!undo) std::reverse(entries.begin(), entries.end());
    for (const TLUndoEntry* e : entries) {
        // Each entry is looked up by its own code, so a group can mix record classes and installed
        // codes. An entry without a record gets no appliers and fails below, just as the manager
        // refuses such an entry outside a group.
        const TLUndoAppliers* appliers = e->record ? FindUndoAppliers(e->code) : nullptr;
        const TLUndoApplier applier = appliers ? (undo ? appliers->undo : appliers->redo) : nullptr;
        // The abort flag is read after each applier, even one that succeeded: Reset called while
        // the manager is busy only sets it, and the remaining entries must not be applied after
        // that. Entries applied before the stop are not reversed here.
        if (!applier || !applier(manager, op, e->record) || manager->m_bAbort) return 0;
    }
    return 1;
}

// The applier signature has no direction argument, so this wrapper and the next one fix it.
int UndoGroupEntries(TLUndoManager* manager, TLTalOp* op, TLUndoRecord* record) {
    return ApplyGroup(manager, op, record, true);
}

int RedoGroupEntries(TLUndoManager* manager, TLTalOp* op, TLUndoRecord* record) {
    return ApplyGroup(manager, op, record, false);
}

using M = TLUndoManager;
// Names are given to the instantiations that the table uses more than once; those used once are
// written in their row.
const auto kCutChars = Call<TLUndoTextRange, &M::CutRecordedChars>;
const auto kReinsertChars = Call<TLUndoTextRange, &M::ReinsertRecordedChars>;
// An applier that swaps serves both directions: each run leaves the state it replaced in the
// record, ready for the next run.
const auto kSwapReplaced = Call<TLUndoTextReplace, &M::SwapReplacedChars>;
const auto kReinsertBlock = Call<TLUndoTextBlock, &M::ReinsertTextBlock>;
const auto kMoveText = Call<TLUndoTextMove, &M::MoveTextBack>;
const auto kSwapCharAtts = Call<TLUndoCharAtt, &M::SwapCharAtts>;
const auto kSwapParaAtts = Call<TLUndoParaAtt, &M::SwapParaAtts>;
const auto kSwapFramesCharAtts = Call<TLUndoFramesCharAtt, &M::SwapFramesCharAtts>;
const auto kSwapDefaultCharAtt = Call<TLUndoDefaultCharAtt, &M::SwapDefaultCharAtt>;
const auto kHeaderFooter = Call<TLUndoHeaderFooter, &M::ApplyHeaderFooter>;
const auto kRestorePages = Call<TLUndoPage, &M::RestorePages>;
const auto kRemovePages = Call<TLUndoPage, &M::RemovePages>;
const auto kRestoreStacking = Call<TLUndoZOrder, &M::RestoreStackingOrder>;
const auto kFlip = Call<TLUndoFrameFlip, &M::ApplyFlip>;
const auto kSwapGrapAtts = Call<TLUndoGrapAtt, &M::SwapGrapAtts>;
const auto kSwapBorders = Call<TLUndoFrameBorder, &M::SwapFrameBorders>;
const auto kMoveFrames = Call<TLUndoFrameMove, &M::ApplyFrameMove>;
// Restoring and removing are each other's inverse, so deletion and paste use the same two appliers
// with the roles exchanged.
const auto kRestoreFrames = Call<TLUndoFrameDelete, &M::RestoreFrames>;
const auto kRemoveFrames = Call<TLUndoFrameDelete, &M::RemoveFrames>;
const auto kToggleAnchor = Call<TLUndoFrameAnchor, &M::ToggleAnchor>;
const auto kSwapShapes = Call<TLUndoFrameShape, &M::SwapFrameShapes>;
const auto kCellLines = Call<TLUndoTableCellLines, &M::ApplyCellLines>;
const auto kCellContent = Call<TLUndoTableCellContent, &M::ApplyCellContent>;
const auto kCellSize = Call<TLUndoTableCellSize, &M::ApplyCellSize>;
// Takes the same record class as kCellSize but runs another applier, so the code, not the class,
// must tell the two apart.
const auto kBorderDrag = Call<TLUndoTableCellSize, &M::ApplyBorderDrag>;
const auto kLockRows = Call<TLUndoTableLockRows, &M::ApplyLockRows>;
const auto kTableLock = Call<TLUndoTableLock, &M::ApplyTableLock>;
const auto kTitleRow = Call<TLUndoTableTitleRow, &M::ApplyTitleRow>;

// In each row undo comes first and redo second. Both have the same type, so the compiler accepts
// them exchanged. Typing, for example, is undone by cutting and redone by reinserting, and
// UNDO_REMOVE_CHARS has the two the other way round.
const struct {
    int code;
    TLUndoAppliers appliers;
} kUndoDispatchTable[] = {
    {UNDO_STEP_GROUP, {UndoGroupEntries, RedoGroupEntries}},
    {UNDO_TYPING, {kCutChars, kReinsertChars}},
    {UNDO_INSERT_LINES, {kCutChars, kReinsertChars}},
    {UNDO_REMOVE_CHARS, {kReinsertChars, kCutChars}},
    {UNDO_REPLACE_TEXT, {kSwapReplaced, kSwapReplaced}},
    {UNDO_DELETE_BLOCK, {kReinsertBlock, Call<TLUndoTextBlock, &M::RedoDeleteBlock>}},
    {UNDO_INSERT_BLOCK, {Call<TLUndoTextBlock, &M::UndoInsertBlock>, kReinsertBlock}},
    {UNDO_MOVE_TEXT, {kMoveText, kMoveText}},
    {UNDO_CHAR_ATT, {kSwapCharAtts, kSwapCharAtts}},
    {UNDO_PARA_ATT, {kSwapParaAtts, kSwapParaAtts}},
    {UNDO_FRAME_CHAR_ATT, {kSwapFramesCharAtts, kSwapFramesCharAtts}},
    {UNDO_DEFAULT_CHAR_ATT, {kSwapDefaultCharAtt, kSwapDefaultCharAtt}},
    {UNDO_HEADER_FOOTER, {kHeaderFooter, kHeaderFooter}},
    {UNDO_INSERT_PAGES, {Call<TLUndoPage, &M::UndoPageInsert>, Call<TLUndoPage, &M::RedoPageInsert>}},
    {UNDO_DELETE_PAGES, {kRestorePages, kRemovePages}},
    {UNDO_PASTE_PAGES, {kRemovePages, kRestorePages}},
    {UNDO_EXCHANGE_FRAME, {UndoExchange, RedoExchange}},
    {UNDO_TO_FRONT, {kRestoreStacking, RepeatStackingStepOf<UNDO_TO_FRONT>}},
    {UNDO_TO_BACK, {kRestoreStacking, RepeatStackingStepOf<UNDO_TO_BACK>}},
    {UNDO_FORWARD, {kRestoreStacking, RepeatStackingStepOf<UNDO_FORWARD>}},
    {UNDO_BACKWARD, {kRestoreStacking, RepeatStackingStepOf<UNDO_BACKWARD>}},
    {UNDO_GROUP, {Call<TLUndoGroup, &M::UndoGroup>, Call<TLUndoGroup, &M::RedoGroup>}},
    {UNDO_UNGROUP, {Call<TLUndoUngroup, &M::UndoUngroup>, Call<TLUndoUngroup, &M::RedoUngroup>}},
    {UNDO_FLIP, {kFlip, kFlip}},
    {UNDO_GRAP_ATT, {kSwapGrapAtts, kSwapGrapAtts}},
    {UNDO_FRAME_BORDER, {kSwapBorders, kSwapBorders}},
    {UNDO_FRAME_SHAPE, {kSwapShapes, kSwapShapes}},
    {UNDO_MOVE_FRAMES, {kMoveFrames, kMoveFrames}},
    {UNDO_DELETE_FRAMES, {kRestoreFrames, kRemoveFrames}},
    {UNDO_FRAME_ANCHOR, {kToggleAnchor, kToggleAnchor}},
    {UNDO_DELETE_INLINE_FRAME, {kRestoreFrames, kRemoveFrames}},
    {UNDO_PASTE_FRAMES, {kRemoveFrames, kRestoreFrames}},
    {UNDO_INSERT_FRAMES,
     {Call<TLUndoFrameInsert, &M::UndoFrameInsert>, Call<TLUndoFrameInsert, &M::RedoFrameInsert>}},
    {UNDO_INSERT_TABLE,
     {Call<TLUndoTableInsert, &M::UndoTableInsert>, Call<TLUndoTableInsert, &M::RedoTableInsert>}},
    {UNDO_MERGE_CELLS, {Call<TLUndoTableMerge, &M::UndoMerge>, Call<TLUndoTableMerge, &M::RedoMerge>}},
    {UNDO_UNMERGE_CELLS,
     {Call<TLUndoTableUnmerge, &M::UndoUnmerge>, Call<TLUndoTableUnmerge, &M::RedoUnmerge>}},
    {UNDO_CELL_DIAGONAL,
     {Call<TLUndoTableDiagonal, &M::UndoDiagonal>, Call<TLUndoTableDiagonal, &M::RedoDiagonal>}},
    {UNDO_CELL_LINES, {kCellLines, kCellLines}},
    {UNDO_CELL_CONTENT, {kCellContent, kCellContent}},
    {UNDO_CELL_SIZE, {kCellSize, kCellSize}},
    {UNDO_TABLE_RESIZE, {kBorderDrag, kBorderDrag}},
    {UNDO_LOCK_ROWS, {kLockRows, kLockRows}},
    {UNDO_TABLE_LOCK, {kTableLock, kTableLock}},
    {UNDO_TITLE_ROW, {kTitleRow, kTitleRow}},
    {UNDO_INSERT_CELLS,
     {Call<TLUndoTableInsertCells, &M::UndoInsertCells>, Call<TLUndoTableInsertCells, &M::RedoInsertCells>}},
    {UNDO_DELETE_CELLS,
     {Call<TLUndoTableDeleteCells, &M::UndoDeleteCells>, Call<TLUndoTableDeleteCells, &M::RedoDeleteCells>}},
    {UNDO_APPEND_ROW,
     {Call<TLUndoTableAppendRow, &M::UndoAppendRow>, Call<TLUndoTableAppendRow, &M::RedoAppendRow>}},
    {UNDO_MOVE_CELLS, {Call<TLUndoTableMove, &M::UndoMoveBlock>, Call<TLUndoTableMove, &M::RedoMoveBlock>}},
    {UNDO_SPLIT_CELLS,
     {Call<TLUndoTableSplit, &M::UndoSplitCells>, Call<TLUndoTableSplit, &M::RedoSplitCells>}},
    {UNDO_CELL_ATTACH,
     {Call<TLUndoTableAttach, &M::UndoCellAttach>, Call<TLUndoTableAttach, &M::RedoCellAttach>}},
};

// A static inside the function is built on the first call, so appliers can be installed even while
// other files' globals are being initialised.
std::map<int, const TLUndoAppliers*>& Installed() {
    static std::map<int, const TLUndoAppliers*> installed;
    return installed;
}

}  // namespace

const TLUndoAppliers* FindUndoAppliers(int code) {
    // The table is searched before the map, which is why appliers installed under a code of the
    // table are not reached.
    for (const auto& row : kUndoDispatchTable)
        if (row.code == code) return &row.appliers;
    // Uses find, not the index operator, which would add a null entry for every unknown code asked
    // about.
    const auto it = Installed().find(code);
    // On nullptr both the manager and ApplyGroup treat the undo or redo as failed.
    return it == Installed().end() ? nullptr : it->second;
}

// Only the pointer is kept, so the caller's structure must live until it is removed or replaced. A
// second call for the same code replaces the first.
void InstallUndoAppliers(int code, const TLUndoAppliers* appliers) {
    if (appliers)
        Installed()[code] = appliers;
    else
        Installed().erase(code);
}
