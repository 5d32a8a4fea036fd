// A pen press in frame selection: what it means (select, move, resize, edit points) and the
// selection by tap and by marquee.
#include <algorithm>
#include <vector>

#include "layout/table_split.h"
#include "model/base/open_flags.h"
#include "model/context/anchor_search.h"
#include "model/context/caret.h"
#include "model/context/selection_set.h"
#include "model/context/tal_op.h"
#include "model/document/document.h"
#include "model/document/frame.h"
#include "model/document/frame_list.h"
#include "model/document/page.h"
#include "objedit/frame_traits.h"
#include "objedit/track_state.h"
#include "platform/win/user.h"
#include "undo/undo_manager.h"

namespace {

// The tool being left goes to m_nPrevTool even when the new tool is the same, so setting tool 0
// twice leaves 0 in both fields.
void SetTool(TLTalOp* op, short tool) {
    op->m_nPrevTool = op->m_nTool;
    op->m_nTool = tool;
}

void SetCaretState(TLTalOp* op, BYTE state) {
    if (op->m_pCaret) op->m_pCaret->m_nState = state;
}

// The marks are drawn from the set itself, so this has to happen while the frames are still in it.
void EmptySelection(TLTalOp* op, HDC hdc) {
    op->DrawSelectionMarks(hdc, op->m_pSelection, FALSE);
    op->m_pSelection->RemoveAll();
}

// Membership in the set and FF_SELECTED are kept in step here; code that takes a single frame out
// clears the flag itself, as the Shift press in TrackSelectFrames does.
void AddToSelection(TLSelectionSet* selection, TLFrame* frame) {
    selection->Add(frame);
    frame->m_dwFlags |= FF_SELECTED;
}

// The frames of the page's object list lying wholly inside the page rectangle, in list order.
std::vector<TLFrame*> CollectFramesInside(TLPage* page, const RECT& area) {
    // Only the object list is searched. A page without one gives an empty result, as a marquee
    // around nothing does.
    std::vector<TLFrame*> found;
    TLFrameList* list = page->m_pObjectFrames;
    if (!list) return found;
    for (TLFrame* f = list->GetFirst(); f; f = list->GetNext(f))
        if (f->IsInsideRect(&area)) found.push_back(f);
    return found;
}

void SelectAll(TLSelectionSet* selection, const std::vector<TLFrame*>& frames) {
    for (TLFrame* f : frames) AddToSelection(selection, f);
}

}  // namespace

// Sorts a press by document state, tool and hit, and hands it to one of the tracking methods. The
// branches store their result rather than return it, so that the ReleaseDC at the end is reached
// on each path.
BOOL TLTalOp::TrackSelect(TLTrackState* st) {
    if (m_nMode != MODE_SELECT || !st || !st->m_pPage || !m_pSelection) return FALSE;
    g_ptTrack = st->m_ptClient;
    m_nCurPage = st->m_pPage->GetPageNumber();
    HDC hdc = GetDC();
    TLFrame* first = m_pSelection->GetFirstFrame();
    // A selection belongs to one page, and its first frame stands for the rest: a press on another
    // page drops it.
    if (first && first->m_pPage != st->m_pPage) {
        const bool wasInline = IsFrameInline(first);
        EmptySelection(this, hdc);
        // A selected inline frame comes with a caret in the state CARET_FRAMES, so the caret goes
        // when the selection does.
        if (wasInline) SetCaretState(this, CARET_OFF);
    }
    ForgetDropPosition();
    // A press on nothing drops an inline frame at once. Floating frames stay selected for now, so
    // that a marquee drawn with Shift can still add to them.
    if (st->m_nHitKind == HIT_NONE) {
        if (m_pCaret && m_pCaret->m_nState == CARET_FRAMES) EmptySelection(this, hdc);
        SetCaretState(this, CARET_OFF);
    }
    BOOL result = FALSE;
    // For a read-only document the resize and vertex branches are passed over, and the press goes
    // straight to selection.
    const bool refused = m_pDoc && (m_pDoc->m_dwFlags & DOC_READ_ONLY) && !g_bImporting;
    TLFrame* hit = st->m_pHitFrame;
    if (refused) {
        result = TrackSelectFrames(hdc, st);
    } else if (m_nTool != TOOL_POINTS) {
        // Indexes 1 to 8 are the corner and side handles reported by HitTestHandles; they count
        // only on a frame that is in the selection.
        if (st->m_nHitIndex >= 1 && st->m_nHitIndex <= 8 && hit && m_pSelection->FindNode(hit))
            result = TrackResizeHandle(hdc, st);
        else
            result = TrackSelectFrames(hdc, st);
    } else if (st->m_nHitKind == HIT_NONE) {
        // Leaving point editing empties the selection first, so the marquee that follows starts
        // afresh even with Shift held.
        EmptySelection(this, hdc);
        SetTool(this, 0);
        result = TrackSelectFrames(hdc, st);
    } else if (hit && m_pSelection->FindNode(hit)) {
        // While points are edited, a press on the body moves the frame and one on a vertex drags
        // that vertex. With no index it is handled as an ordinary selection press.
        if (st->m_nHitKind == HIT_FRAME) {
            st->m_nPressKind = PRESS_ON_SELECTED;
            result = TrackMoveFrames(hdc, st);
        } else if (st->m_nHitIndex != -1) {
            result = TrackVertex(hdc, st);
        } else {
            result = TrackSelectFrames(hdc, st);
        }
    } else {
        result = TrackSelectFrames(hdc, st);
    }
    ReleaseDC(hdc);
    return result;
}

// Three cases in turn: a frame not yet selected is selected and usually dragged on, a selected one
// is moved or, with Shift, taken out, and any other hit starts a marquee.
BOOL TLTalOp::TrackSelectFrames(HDC hdc, TLTrackState* st) {
    if (m_nMode != MODE_SELECT || !st || !st->m_pPage || !m_pSelection) return FALSE;
    if (TLUndoManager* undo = GetUndoManager()) undo->m_bReplaceTop = FALSE;
    TLSelectionSet* selection = m_pSelection;
    const bool shift = (st->m_nMsgFlags & MK_SHIFT) != 0;
    TLFrame* frame = st->m_pHitFrame;
    const bool onFrame = frame && (st->m_nHitKind == HIT_FRAME || st->m_nHitKind == HIT_ANCHORED_FRAME);
    if (onFrame && !selection->FindNode(frame)) {
        SetCaretState(this, CARET_OFF);
        DrawSelectionMarks(hdc, selection, FALSE);
        bool extending = false;
        if (!IsFrameInline(frame)) {
            TLFrame* first = selection->GetFirstFrame();
            // Shift extends only a selection of floating frames; an inline frame already selected
            // is replaced.
            if (!shift || (first && IsFrameInline(first)))
                selection->RemoveAll();
            else
                extending = true;
        } else {
            // An inline frame is selected alone. The set is emptied before its anchor is looked
            // up, so the failing returns below leave nothing selected.
            selection->RemoveAll();
            TLPosition at;
            if (!m_pDoc ||
                !TE::GetAnchorPositionInPageOne(m_pDoc, st->m_pPage, frame->m_nId, &at, ANCHOR_SEARCH_PAGE) ||
                !at.m_pLine)
                return FALSE;
            // A part of a table split over pages, with parts before and after it, is no frame to
            // select: nothing is.
            if (frame->m_nKind == FRAME_TABLE &&
                (TE::IsBetweenLinkedTables(m_pDoc, at.m_pLine, at.m_nIndex) ||
                 TE::IsBetweenLinkedTables(m_pDoc, at.m_pLine, at.m_nIndex + 1)))
                return FALSE;
            if (m_pCaret) m_pCaret->SetPosition(at.m_pLine, at.m_nIndex, CARET_FRAMES, FALSE, FALSE);
        }
        AddToSelection(selection, frame);
        // Shift with nothing selected sets extending, but the count is then 1, so the press goes
        // on to a move like a plain one.
        if (extending && selection->GetCount() < 2) extending = false;
        // Points are edited only for a line or connector selected alone; adding a second frame
        // sets the tool back to 0.
        SetTool(this, selection->GetCount() == 1 && IsPointEditedKind(frame) ? TOOL_POINTS : 0);
        st->m_nPressKind = PRESS_SELECTED_NEW;
        DrawSelectionMarks(hdc, selection, FALSE);
        if (extending) return TRUE;
        return TrackMoveFrames(hdc, st);
    }
    if (onFrame) {
        if (!shift) {
            st->m_nPressKind = PRESS_ON_SELECTED;
            return TrackMoveFrames(hdc, st);
        }
        DrawSelectionMarks(hdc, selection, FALSE);
        // Unlink only takes the node out of the set, so the node is deleted here and the frame's
        // flag cleared by hand.
        if (TLSelectionNode* node = selection->FindNode(frame)) {
            selection->Unlink(node);
            delete node;
            frame->m_dwFlags &= ~DWORD(FF_SELECTED);
        }
        if (!IsFrameInline(frame)) DrawSelectionMarks(hdc, selection, FALSE);
        return TRUE;
    }
    // The marquee: the rubber band of the selection mode gives two corners.
    st->m_ptDoc = st->m_ptClient;
    ScreenPointToDoc(st->m_pPage, &st->m_ptDoc);
    // A marquee that is broken off or yields fewer than two corners also clears the selection,
    // with or without Shift.
    if (!TrackCreateBox(hdc, st, FALSE) || st->m_Points.GetSize() < 2) {
        if (selection->GetFirst()) EmptySelection(this, hdc);
        return FALSE;
    }
    const POINT a = st->m_Points[0];
    const POINT b = st->m_Points[1];
    // The drag may run in any direction: corners (300, 100) and (100, 400) give left 100, top 100,
    // right 300, bottom 400.
    const RECT area = {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
    const std::vector<TLFrame*> found = CollectFramesInside(st->m_pPage, area);
    if (!shift) {
        EmptySelection(this, hdc);
        if (!found.empty()) {
            SelectAll(selection, found);
            DrawSelectionMarks(hdc, selection, FALSE);
        }
        return TRUE;
    }
    if (found.empty()) return TRUE;
    if (!selection->GetFirst()) {
        SelectAll(selection, found);
        DrawSelectionMarks(hdc, selection, FALSE);
        return TRUE;
    }
    DrawSelectionMarks(hdc, selection, FALSE);
    TLFrame* newFirst = found.front();
    TLFrame* oldFirst = selection->GetFirstFrame();
    // Inline frames and frames of another page cannot join the old selection, so the newly found
    // frames replace it.
    if (IsFrameInline(newFirst) || IsFrameInline(oldFirst) || newFirst->m_pPage != oldFirst->m_pPage) {
        selection->RemoveAll();
        SelectAll(selection, found);
    } else {
        // This temporary set is filled without FF_SELECTED; the loop after the merge sets the flag
        // on each frame the selection then holds.
        TLSelectionSet other;
        for (TLFrame* f : found) other.Add(f);
        OrderSelectionByList(selection, &other);
        for (TLSelectionNode* n = selection->GetFirst(); n; n = selection->GetNext(n))
            n->m_pFrame->m_dwFlags |= FF_SELECTED;
    }
    DrawSelectionMarks(hdc, selection, FALSE);
    return TRUE;
}
