// Placing a frame in the text and taking it out again: the anchoring command, the release of an
// object from its title, and taking an anchor out of a line.
#include <memory>

#include "editing/relayout_frame.h"
#include "layout/invalidate.h"
#include "model/base/error_reporter.h"
#include "model/context/anchor_search.h"
#include "model/context/caret.h"
#include "model/context/position.h"
#include "model/context/selection_set.h"
#include "model/context/tal_op.h"
#include "model/document/char_node_array.h"
#include "model/document/document.h"
#include "model/document/frame.h"
#include "model/document/frame_list.h"
#include "model/document/line.h"
#include "model/document/page.h"
#include "objedit/frame_traits.h"
#include "objedit/frame_unlink.h"
#include "platform/win/msgbox.h"
#include "res/string_ids.h"
#include "undo/anchor_undo.h"
#include "undo/frame_anchor_undo.h"
#include "undo/undo_manager.h"

namespace {

// How far past a changed frame the views are told to redraw: shadows reach 60 twips beyond.
constexpr int kAnchorRedrawMargin = 120;
// SetPage: the frame's cells, the frames placed in its text and its group members go along.
constexpr int kAnchorSetPageAll = SETPAGE_CELLS | SETPAGE_ANCHORED | SETPAGE_CHILDREN;
// Relayout codes of the line that lost or gained an anchor.
constexpr int kRelayoutReleased = 2;
constexpr int kRelayoutAttached = 1;

// A released frame goes to the page's object list: a table released from the page's running text
// (body, notes, header, footer, or text itself placed in text) in front of every other frame, one
// released from a shape's text right after that shape; everything else on top.
void PlaceReleasedFrame(TLFrameList* objects, TLFrame* frame, TLFrame* host) {
    if (frame->m_nKind == FRAME_TABLE && host) {
        switch (host->m_nKind) {
            case FRAME_BODY:
            case FRAME_FOOTNOTE:
            case FRAME_HEADER:
            case FRAME_FOOTER:
                objects->AddHead(frame);
                return;
            case FRAME_TEXTBOX:
                if (!host->GetAnchoringMode() && host->m_pOwnerList == objects) {
                    objects->InsertAfter(host, frame);
                    return;
                }
                break;
            default:
                break;
        }
        if (host->GetAnchoringMode()) {
            objects->AddHead(frame);
            return;
        }
    }
    objects->AddTail(frame);
}

}  // namespace

BOOL TLTalOp::DetachFrameInline(CTalDoc* doc, TLLine* line, WORD index) {
    if (!doc || !line || !line->m_pNodes || index >= line->GetCharCount() || !doc->m_pAnchoredFrames)
        return FALSE;
    const TLCharNode* node = line->GetNodeAt(index);
    TLFrame* frame = node->IsFrameAnchor() ? doc->m_pAnchoredFrames->FindById(node->value) : nullptr;
    if (!frame) return FALSE;
    UnlinkFrameFromList(frame);
    line->m_pNodes->RemoveAt(index);
    line->SetFlag(LF_DIRTY, 1);
    line->SetFlag(LF_XPOSVALID, 0);
    if (m_pCaret) m_pCaret->m_nState = CARET_OFF;
    doc->SetModifiedFlag(TRUE);
    return TRUE;
}

BOOL TLTalOp::SwapTitledFrame(TLFrame* frame, TLLine* line, WORD) {
    CTalDoc* doc = m_pDoc;
    TLFrame* title = line ? line->GetFrame() : nullptr;
    if (!doc || !frame || !title || title == frame) return FALSE;
    if (title->m_dwSpare2 != frame->m_nId && frame->m_dwSpare2 != title->m_nId) return FALSE;
    const RECT redraw = title->m_rect;
    TLUndoManager* manager = GetUndoManager();
    // The record puts the object in the title's place; its undo puts the title back.
    TLUndoAnchorRecord* record = NewAnchorUndoRecord(manager, doc, title, frame, title->GetAnchoringMode());
    if (!record) return FALSE;
    if (!record->SwapIn(this)) {
        record->m_dwOwned = 0;  // the title stays in the document
        delete record;
        return FALSE;
    }
    TLLayout::AnnounceRect(doc, nullptr, frame, redraw, kAnchorRedrawMargin);
    // Without undo the title frame and its text leave with the record.
    if (!manager || !manager->IsRecording(TRUE) || !manager->AddUndo(UNDO_EXCHANGE_FRAME, record))
        delete record;
    doc->SetModifiedFlag(TRUE);
    return TRUE;
}

void TLTalOp::ToggleInlineAnchor(bool undo) {
    CTalDoc* doc = m_pDoc;
    if (!doc) return;
    TE::ResetAnchorCache(doc);
    TLUndoManager* manager = GetUndoManager();
    const bool recording = manager && manager->IsRecording(undo);
    if (manager && !recording) manager->Reset();
    TLFrame* frame = m_pSelection && m_pSelection->GetCount() == 1 ? m_pSelection->GetFirstFrame() : nullptr;
    if (!frame || frame->m_nKind == FRAME_CELL || !frame->m_pPage) return;
    TLPage* page = frame->m_pPage;
    TLCaret* caret = m_pCaret;

    // Where the frame is anchored now; every check comes before anything changes.
    TLPosition anchor;
    if (frame->GetAnchoringMode() &&
        (!TE::GetAnchorPositionInPageOne(doc, page, frame->m_nId, &anchor, ANCHOR_SEARCH_ALL) ||
         !anchor.m_pLine))
        return;

    if (IsTitledObject(frame)) {
        if (TalMessageBoxId(IDS_ASK_UNANCHOR_TITLED_FRAME, IDS_FRAME_TITLE, MB_YESNO | MB_ICONEXCLAMATION) !=
            IDYES)
            return;
        // The object stands in its title's text; the title, when placed in text itself, has an
        // anchor of its own, where the object will stand.
        TLFrame* title = anchor.m_pLine->GetFrame();
        TLPosition titleAnchor;
        const bool titleInline =
            title && title->GetAnchoringMode() &&
            TE::GetAnchorPositionInPageOne(doc, page, title->m_nId, &titleAnchor, ANCHOR_SEARCH_ALL) &&
            titleAnchor.m_pLine;
        const BYTE state = caret ? caret->m_nState : BYTE(CARET_OFF);
        if (SwapTitledFrame(frame, anchor.m_pLine, anchor.m_nIndex)) {
            if (!caret) return;
            if (titleInline)
                caret->SetPosition(titleAnchor.m_pLine, titleAnchor.m_nIndex, state, TRUE, TRUE);
            else
                caret->m_nState = CARET_OFF;
            return;
        }
    }

    std::unique_ptr<TLUndoFrameAnchor> record;
    bool linkedParts = false;
    if (frame->GetAnchoringMode()) {
        TLFrameList* objects = page->m_pObjectFrames;
        TLLine* line = anchor.m_pLine;
        TLFrame* host = line->GetFrame();
        if (!objects) return;
        TLLayout::InvalidateFrame(doc, frame);
        record.reset(recording ? TLUndoManager::MakeAnchorRecord(doc, frame) : nullptr);
        if (!DetachFrameInline(doc, line, anchor.m_nIndex)) return;
        frame->m_dwFlags &= ~DWORD(FRAME_ANCHORING_MASK);
        PlaceReleasedFrame(objects, frame, host);
        frame->SetPage(page, kAnchorSetPageAll);
        if (caret) caret->m_nState = CARET_OFF;
        if (frame->m_dwFlags & FRAME_FLOW_MASK) page->RebuildRunAround();
        TLLayout::InvalidateLineSpan(doc, line, line, 0, nullptr);
        RelayoutFrame(doc, line, line, kRelayoutReleased, 0, m_pView);
    } else {
        // The text under the frame's top-left corner takes it.
        const POINT corner = {frame->m_rect.left, frame->m_rect.top};
        TLFrame* target = FindFrameInPageLists(page, frame, corner);
        if (!target) return;
        POINT client = corner;
        DocPointToScreen(page, &client);
        TLPosition pos;
        if (!TextPositionFromPoint(target, client, &pos, TRUE) || !pos.m_pLine || !pos.m_pLine->m_pNodes ||
            !doc->m_pAnchoredFrames || !frame->m_pOwnerList)
            return;
        TLLayout::InvalidateFrame(doc, frame);
        record.reset(recording ? TLUndoManager::MakeAnchorRecord(doc, frame) : nullptr);
        // The page's text stops flowing around it as the frame leaves the page's list.
        UnlinkFrameFromList(frame);
        AttachFrameInline(pos.m_pLine, pos.m_nIndex, frame, TRUE);
        if (caret) caret->SetPosition(pos.m_pLine, pos.m_nIndex, CARET_FRAMES, FALSE, TRUE);
        RelayoutFrame(doc, pos.m_pLine, pos.m_pLine, kRelayoutAttached, 0, m_pView);
        linkedParts = frame->m_nKind == FRAME_TABLE && UnselectLinkedTableFrames(this);
    }
    TLLayout::InvalidateFrame(doc, frame);
    doc->SetModifiedFlag(TRUE);
    if (!recording) return;
    // A table placed over more than one page cannot be released as one frame again: no step.
    if (!linkedParts && record && TLUndoManager::CompleteAnchorRecord(doc, record.get(), frame) &&
        manager->AddUndo(UNDO_FRAME_ANCHOR, record.get()))
        record.release();
    else
        manager->Reset();
}
