// Dropping the selected inline frame elsewhere in the text: a move takes its anchor there (a titled
// object takes its title along), a copy anchors a clone there; the frame dropped is selected at its
// new anchor, in one undo step.
#include <memory>

#include "editing/relayout_frame.h"
#include "layout/invalidate.h"
#include "model/base/error_reporter.h"
#include "model/context/anchor_search.h"
#include "model/context/caret.h"
#include "model/context/position.h"
#include "model/context/selection_set.h"
#include "model/context/tal_op.h"
#include "model/context/text_pos.h"
#include "model/context/text_walk.h"
#include "model/document/char_node_array.h"
#include "model/document/document.h"
#include "model/document/frame.h"
#include "model/document/frame_list.h"
#include "model/document/line.h"
#include "model/document/page.h"
#include "objedit/frame_traits.h"
#include "objedit/frame_unlink.h"
#include "tables/relayout.h"
#include "undo/frame_anchor_undo.h"
#include "undo/frame_list_undo.h"
#include "undo/text_block_undo.h"
#include "undo/undo_manager.h"

namespace {

// A drop line without nodes cannot take an anchor.
const int kErrDropLineWithoutNodes = 1200;

bool InlineDropTextPos(CTalDoc* doc, TLTextPos* out, TLLine* line, WORD index) {
    return line && out->SetFrom(doc, line->GetFrame(), line, index);
}

// A table the drop laid out over more than one page is never selected as frames, and its parts
// cannot be taken back as the one frame the step recorded: the history goes.
void UnselectSplitTable(TLTalOp* op, const TLFrame* dropped, TLUndoManager* manager) {
    if (dropped->m_nKind == FRAME_TABLE && TLTalOp::UnselectLinkedTableFrames(op) && manager)
        manager->Reset();
}

}  // namespace

BOOL TLTalOp::SelectInlineFrameAt(TLLine* line, WORD index) {
    const TLCharNode* node = line ? line->GetNodeAt(index) : nullptr;
    if (!node || !node->IsFrameAnchor() || !m_pDoc || !m_pSelection || !m_pCaret) return FALSE;
    TLFrame* frame = m_pDoc->FindAnchoredFrame(node->value);
    if (!frame) return FALSE;
    m_pSelection->RemoveAll();
    m_pSelection->Add(frame);
    frame->m_dwFlags |= FF_SELECTED;
    m_pCaret->SetPosition(line, index, CARET_FRAMES, FALSE, FALSE);
    return TRUE;
}

int TLTalOp::DropInlineFrame(BOOL copy, TLUndoTextMove* record) {
    CTalDoc* doc = m_pDoc;
    TLCaret* caret = m_pCaret;
    WORD dropIndex = 0;
    TLLine* dropLine = GetDropPosition(&dropIndex, nullptr);
    if (!doc || !caret || !m_pSelection || caret->m_nState != CARET_FRAMES || !caret->m_pLine || !dropLine)
        return 0;
    TLLine* sourceLine = caret->m_pLine;
    WORD sourceIndex = caret->m_nIndex;
    TLFrame* frame = m_pSelection->GetFirstFrame();
    const TLCharNode* anchor = sourceLine->GetNodeAt(sourceIndex);
    if (!frame || (!copy && (!anchor || !anchor->IsFrameAnchor() || anchor->value != frame->m_nId))) return 0;
    // Onto its own place, or into its own text: nothing moves.
    if (!copy && dropLine == sourceLine && (dropIndex == sourceIndex || dropIndex == sourceIndex + 1))
        return 0;
    if (IsLineInFrameTree(doc, frame, dropLine)) return 0;
    TLPosition drop(dropLine, dropIndex);
    drop.SkipFieldMarks();
    // A titled object moved out of its title's text takes the title along.
    if (!copy && IsTitledObject(frame) && drop.m_pLine->GetFrame() != sourceLine->GetFrame()) {
        SetDropPosition(drop.m_pLine, drop.m_nIndex);
        return MoveFrameInlineToDrop(sourceLine, frame) ? 1 : 0;
    }
    // Checked before anything is taken out.
    if (!drop.m_pLine->m_pNodes) {
        g_ErrorReporter.ShowUnexpectedError(kErrDropLineWithoutNodes);
        return 0;
    }
    TLCharNode node = {NODE_ANCHOR, 0, 0, frame->m_nId};
    TLFrame* dropped = frame;
    if (copy) {
        dropped = TLFrame::Clone(doc, frame, nullptr);
        if (!dropped || !doc->m_pAnchoredFrames) {
            delete dropped;
            return 0;
        }
        if (IsTitledObject(dropped)) {
            // The copy carries no title.
            dropped->m_dwFlags &= ~kFrameTitleFieldMask;
            dropped->m_dwSpare2 = 0;
        }
        doc->m_pAnchoredFrames->AddTail(dropped);
        if (anchor && anchor->IsFrameAnchor()) node = *anchor;
        node.value = dropped->m_nId;
    } else {
        node = *anchor;
        sourceLine->m_pNodes->RemoveAt(sourceIndex);
        sourceLine->SetFlag(LF_DIRTY, 1);
        sourceLine->SetFlag(LF_XPOSVALID, 0);
        if (drop.m_pLine == sourceLine && drop.m_nIndex > sourceIndex) --drop.m_nIndex;
    }
    TLCharNodeArray* nodes = drop.m_pLine->m_pNodes;
    if (drop.m_nIndex > nodes->GetSize()) drop.m_nIndex = WORD(nodes->GetSize());
    node.attr = drop.m_nIndex < nodes->GetSize() ? nodes->GetAt(drop.m_nIndex).attr : 0;
    nodes->InsertAt(drop.m_nIndex, node);
    drop.m_pLine->SetFlag(LF_ANCHOR, 1);
    drop.m_pLine->SetFlag(LF_DIRTY, 1);
    drop.m_pLine->SetFlag(LF_XPOSVALID, 0);
    if (!copy && drop.m_pLine == sourceLine && sourceIndex > drop.m_nIndex) ++sourceIndex;
    doc->SetModifiedFlag(TRUE);

    // The text is as it stays: the places are named now, and hold across the layout.
    TLUndoManager* manager = doc->m_pUndoManager.get();
    if (manager && copy && manager->IsRecording(TRUE)) {
        TLUndoFrameInsert* made = TLUndoManager::MakeFrameInsertRecord(this, dropped, TRUE);
        if (!made || !manager->AddUndo(UNDO_INSERT_FRAMES, made)) {
            delete made;
            manager->Reset();
        }
    } else if (manager && !copy && (record || manager->IsRecording(TRUE))) {
        TLUndoTextMove* move = record ? record : new TLUndoTextMove;
        move->m_nKind = 4;
        const bool named = InlineDropTextPos(doc, &move->m_blockStart, drop.m_pLine, drop.m_nIndex) &&
                           InlineDropTextPos(doc, &move->m_blockEnd, drop.m_pLine, WORD(drop.m_nIndex + 1)) &&
                           InlineDropTextPos(doc, &move->m_origin, sourceLine, sourceIndex);
        if (!named || (!record && !manager->AddUndo(UNDO_MOVE_TEXT, move))) {
            if (!record) delete move;
            manager->Reset();
        }
    }

    TLLayout::InvalidateFrame(doc, frame);
    SelectInlineFrameAt(drop.m_pLine, drop.m_nIndex);
    if (!copy && sourceLine != drop.m_pLine)
        RelayoutFrame(doc, sourceLine, sourceLine, CELL_FIT_REMOVED, 0, m_pView);
    RelayoutFrame(doc, caret->m_pLine, caret->m_pLine, CELL_FIT_INSERTED, 0, m_pView);
    UnselectSplitTable(this, dropped, manager);
    TLLayout::InvalidateFrame(doc, dropped);
    return 1;
}

BOOL TLTalOp::MoveFrameInlineToDrop(TLLine* line, TLFrame* frame) {
    CTalDoc* doc = m_pDoc;
    WORD dropIndex = 0;
    TLLine* dropLine = GetDropPosition(&dropIndex, nullptr);
    TLFrame* moved = line && line->m_pOwner ? line->GetFrame() : nullptr;
    if (!doc || !frame || !moved || !dropLine || !m_pSelection || !doc->m_pAnchoredFrames) return FALSE;
    TLFrame* target = dropLine->m_pOwner ? dropLine->GetFrame() : nullptr;
    // Checked before anything changes. Into its own text, or the text of a frame placed there, the
    // frame would end up inside itself.
    if (!target || IsLineInFrameTree(doc, moved, dropLine)) return FALSE;
    if (!dropLine->m_pNodes) {
        g_ErrorReporter.ShowUnexpectedError(kErrDropLineWithoutNodes);
        return FALSE;
    }
    TLPosition source;
    const bool wasInline = IsFrameInline(moved);
    if (wasInline) {
        TE::ResetAnchorCache(doc);
        if (!TE::GetAnchorPositionInPage(doc, moved->m_nId, &source, ANCHOR_SEARCH_ALL) || !source.m_pLine ||
            !source.m_pLine->m_pNodes)
            return FALSE;
    } else if (!moved->m_pOwnerList) {
        return FALSE;
    }

    // A title that stood on its own goes into the text: the record of a frame placed in the text,
    // made while it still floats.
    TLUndoManager* manager = doc->m_pUndoManager.get();
    const bool recording = manager && manager->IsRecording(TRUE);
    std::unique_ptr<TLUndoFrameAnchor> placed(
        recording && !wasInline ? TLUndoManager::MakeAnchorRecord(doc, moved) : nullptr);

    TLLayout::InvalidateFrame(doc, moved);
    m_pSelection->RemoveAll();
    TLPosition drop(dropLine, dropIndex);
    if (wasInline) {
        if (!DetachFrameInline(doc, source.m_pLine, source.m_nIndex)) return FALSE;
        if (drop.m_pLine == source.m_pLine && drop.m_nIndex > source.m_nIndex) --drop.m_nIndex;
    } else {
        // The page's text stops flowing around it as it leaves the page's list.
        UnlinkFrameFromList(moved);
    }
    if (target->m_pPage && moved->m_pPage != target->m_pPage)
        moved->SetPage(target->m_pPage, SETPAGE_CELLS | SETPAGE_ANCHORED | SETPAGE_CHILDREN);
    AttachFrameInline(drop.m_pLine, drop.m_nIndex, moved, FALSE);
    if (wasInline && drop.m_pLine == source.m_pLine && source.m_nIndex > drop.m_nIndex) ++source.m_nIndex;

    if (recording && wasInline) {
        auto* move = new TLUndoTextMove;
        const bool named = InlineDropTextPos(doc, &move->m_blockStart, drop.m_pLine, drop.m_nIndex) &&
                           InlineDropTextPos(doc, &move->m_blockEnd, drop.m_pLine, WORD(drop.m_nIndex + 1)) &&
                           InlineDropTextPos(doc, &move->m_origin, source.m_pLine, source.m_nIndex);
        move->m_nKind = 4;
        if (!named || !manager->AddUndo(UNDO_MOVE_TEXT, move)) {
            delete move;
            manager->Reset();
        }
    } else if (recording) {
        if (placed && TLUndoManager::CompleteAnchorRecord(doc, placed.get(), moved) &&
            manager->AddUndo(UNDO_FRAME_ANCHOR, placed.get()))
            placed.release();
        else
            manager->Reset();
    }

    SelectInlineFrameAt(drop.m_pLine, drop.m_nIndex);
    if (wasInline && source.m_pLine != drop.m_pLine)
        RelayoutFrame(doc, source.m_pLine, source.m_pLine, CELL_FIT_REMOVED, 0, m_pView);
    if (m_pCaret) RelayoutFrame(doc, m_pCaret->m_pLine, m_pCaret->m_pLine, CELL_FIT_INSERTED, 0, m_pView);
    TLLayout::InvalidateFrame(doc, moved);
    doc->SetModifiedFlag(TRUE);
    return TRUE;
}
