// Moving the selected frames by pen: the drag with its XOR outline and auto-scroll, the drop that
// moves or (Ctrl) copies them, maybe onto another page, and the drag of a frame placed in text.
#include <climits>
#include <vector>

#include "layout/invalidate.h"
#include "layout/line_segments.h"
#include "model/context/anchor_search.h"
#include "model/context/caret.h"
#include "model/context/drag_source.h"
#include "model/context/selection_set.h"
#include "model/context/tal_op.h"
#include "model/document/char_node_array.h"
#include "model/document/document.h"
#include "model/document/frame.h"
#include "model/document/page.h"
#include "model/document/run_around.h"
#include "objedit/frame_edit_steps.h"
#include "objedit/frame_traits.h"
#include "objedit/hit_cursor.h"
#include "objedit/track_state.h"
#include "platform/win/gdi.h"
#include "platform/win/rect.h"
#include "platform/win/user.h"
#include "res/cursor_ids.h"
#include "shapes/linker.h"
#include "undo/connector_ties.h"
#include "undo/frame_list_undo.h"
#include "undo/frame_move_undo.h"
#include "undo/undo_manager.h"

namespace {

void ShowMoveCursor(int id) {
    SetCursorHandle(::LoadCursorW(nullptr, MAKEINTRESOURCEW(id)));
}

void SetToolOf(TLTalOp* op, short tool) {
    op->m_nPrevTool = op->m_nTool;
    op->m_nTool = tool;
}

// Where the page's corner stands in client pixels: a scroll moves it.
POINT PageCorner(const TLTalOp* op, const TLPage* page) {
    POINT corner = {0, 0};
    op->DocPointToScreen(page, &corner);
    return corner;
}

// The client values of the press follow a scroll of the view, so that the drop lands where the
// pen is.
void ShiftPressValues(POINT by) {
    g_ptTrack.x += by.x;
    g_ptTrack.y += by.y;
    g_ptTrackStart.x += by.x;
    g_ptTrackStart.y += by.y;
    OffsetRect(&g_TrackRects.rcFrame, by.x, by.y);
    OffsetRect(&g_TrackRects.rcSelection, by.x, by.y);
}

bool SelectionWrapsTextOf(TLSelectionSet* selection) {
    for (TLSelectionNode* n = selection->GetFirst(); n; n = selection->GetNext(n))
        if (n->m_pFrame && GetFrameFlowMode(n->m_pFrame->m_dwFlags) != RUNAROUND_OVERLAP) return true;
    return false;
}

// The pointer snapped to the guides and grid of the page under it.
void SnapClientPoint(TLTalOp* op, POINT* p) {
    TLPage* page = op->PageFromPoint(p->x, p->y, TRUE);
    if (!page) return;
    POINT doc = *p;
    op->ScreenPointToDoc(page, &doc);
    if (!op->SnapToGuides(page, &doc, TRUE)) return;
    op->DocPointToScreen(page, &doc);
    *p = doc;
}

}  // namespace

// Scrolls the view toward the pointer by one step; the press values and the pointer follow.
POINT ScrollTrackToward(TLTalOp* op, HDC hdc, const TLPage* page, POINT p, int step, int mx, int my) {
    const POINT target = {p.x > mx ? p.x + mx : p.x - mx, p.y > my ? p.y + my : p.y - my};
    const POINT before = PageCorner(op, page);
    op->ScrollToPoint(hdc, &target, step, -1);
    const POINT after = PageCorner(op, page);
    const POINT by = {after.x - before.x, after.y - before.y};
    ShiftPressValues(by);
    return by;
}

BOOL TLTalOp::TrackMoveFrames(HDC hdc, TLTrackState* st) {
    if (!st || (m_pDoc && (m_pDoc->m_dwFlags & DOC_READ_ONLY)) || m_nMode != MODE_SELECT || !st->m_pPage ||
        !st->m_pHitFrame || !m_pSelection)
        return FALSE;
    g_ptTrack = st->m_ptClient;
    TLFrame* frame = st->m_pHitFrame;
    if (IsFrameInline(frame)) {
        // The drag takes the anchor out of its line and puts it back elsewhere.
        TE::ResetAnchorCache(m_pDoc);
        return TrackMoveInlineFrame(hdc, st);
    }
    // Connector ends whose frames are gone are freed by the move the drop records, not here.
    FillTrackRects(m_pSelection, m_pSelection->FindNode(frame));
    const BOOL pageLock = SelectionHasConnections(st->m_pPage, m_pSelection);
    const int stepX = int(m_nDpiX) / 6;
    const int stepY = int(m_nDpiY) / 6;
    g_pTrackTarget = nullptr;
    st->m_bDrawn = 0;
    st->m_nKeyEnd = 0;
    POINT last = st->m_ptClient;
    POINT drop = st->m_ptClient;
    bool cancelled = false;
    bool leftView = false;
    bool leftPress = false;
    for (;;) {
        // The loop ending without a release (the program closing) changes nothing.
        if (!TrackMouseModal(st)) {
            cancelled = true;
            break;
        }
        if (st->m_nKeyEnd == TRACK_KEY_ESCAPE) {
            cancelled = true;
            break;
        }
        if (st->m_nKeyEnd == TRACK_KEY_ENTER) break;
        const bool release = st->m_nMsg == WM_LBUTTONUP;
        if (st->m_nMsg != WM_MOUSEMOVE && !release) continue;
        // A release where the pen went down is a tap.
        if (PenStillAtPress(st, st->m_ptClient, &leftPress)) {
            if (release) break;
            continue;
        }
        POINT p = st->m_ptMsg;
        ShowMoveCursor((st->m_nMsgFlags & MK_CONTROL) ? IDCUR_MOVE_DIAMOND : IDCUR_MOVE_FOUR_WAY);
        SnapClientPoint(this, &p);
        if (st->m_nMsgFlags & MK_SHIFT) {
            const int ax = p.x - g_ptTrack.x;
            const int ay = p.y - g_ptTrack.y;
            if ((ax < 0 ? -ax : ax) <= (ay < 0 ? -ay : ay))
                p.x = g_ptTrack.x;
            else
                p.y = g_ptTrack.y;
        }
        if (p.x != last.x || p.y != last.y) {
            if (st->m_bDrawn) EraseMoveOutline(hdc, frame, FALSE);
            st->m_bDrawn = 1;
            if (pageLock) ClampScreenPointToPage(st->m_pPage, &p.x, &p.y);
            const int mx = m_ViewOption.Get(VO_FIT_MODE) ? 0 : stepX;
            const int my = stepY;
            if (IsPointInViewWindow(&p, 0, 0) && !IsPointInClient(&p, mx, my)) {
                ScrollTrackToward(this, hdc, st->m_pPage, p, stepX, mx, my);
                RestoreCursor();
                last = {INT_MIN, INT_MIN};
                DrawMoveOutline(hdc, &p, frame, FALSE);
            } else if (!IsPointInViewWindow(&p, 0, 0)) {
                leftView = true;
                break;
            } else {
                DrawMoveOutline(hdc, &p, frame, FALSE);
                TLPage* under = PageFromPoint(p.x, p.y, TRUE);
                FollowRulers(this, under ? under : st->m_pPage, p);
                last = p;
            }
            drop = p;
        }
        if (release) break;
    }
    if (!leftView && st->m_bDrawn) EraseMoveOutline(hdc, frame, FALSE);
    g_pTrackTarget = nullptr;
    // With one view the frames cannot be carried elsewhere: a drag that leaves it is dropped.
    if (leftView || cancelled) return TRUE;
    if (st->m_bDrawn) {
        CommitFrameMove(hdc, drop.x, drop.y, st->m_nMsgFlags, TRUE, FALSE);
        return TRUE;
    }
    if (st->m_nPressKind == PRESS_ON_SELECTED) {
        if (IsDrawingFrame(frame)) {
            DrawSelectionMarks(hdc, m_pSelection, FALSE);
            SetToolOf(this, IsPointEditedKind(frame) ? TOOL_POINTS : 0);
            DrawSelectionMarks(hdc, m_pSelection, FALSE);
            return TRUE;
        }
        if (IsTextFrameKind(frame)) {
            const POINT at = st->m_ptClient;
            TLFrame* under = HitTestAtScreenPoint(&at);
            SetViewTextEditMode();
            PlaceCaretAtClient(under ? under : frame, at, TRUE);
        } else if (KeepsProportions(frame) && m_nTool == TOOL_POINTS) {
            DrawSelectionMarks(hdc, m_pSelection, FALSE);
            SetToolOf(this, 0);
            DrawSelectionMarks(hdc, m_pSelection, FALSE);
            return TRUE;
        }
    }
    SetToolOf(this, IsPointEditedKind(frame) ? TOOL_POINTS : 0);
    return TRUE;
}

BOOL TLTalOp::TrackMoveInlineFrame(HDC hdc, TLTrackState* st) {
    TLFrame* frame = st->m_pHitFrame;
    const int stepX = int(m_nDpiX) / 8;
    const int stepY = int(m_nDpiY) / 8;
    st->m_bDrawn = 0;
    st->m_nKeyEnd = 0;
    // The drop caret follows the pen while something in the text is dragged: here the anchor.
    if (m_pCaret && m_pCaret->m_nState == CARET_FRAMES && m_pCaret->m_pLine)
        g_DragSourcePos.Set(m_pCaret->m_pLine, m_pCaret->m_nIndex);
    struct SourceReset {
        ~SourceReset() { g_DragSourcePos.Clear(); }
    } sourceReset;
    bool cancelled = false;
    for (;;) {
        if (!TrackMouseModal(st) || st->m_nKeyEnd == TRACK_KEY_ESCAPE) {
            cancelled = true;
            break;
        }
        if (st->m_nKeyEnd == TRACK_KEY_ENTER) break;
        const bool release = st->m_nMsg == WM_LBUTTONUP;
        if (st->m_nMsg != WM_MOUSEMOVE && !release) continue;
        const POINT p = st->m_ptMsg;
        if (p.x != st->m_ptClient.x || p.y != st->m_ptClient.y || st->m_bDrawn) {
            st->m_bDrawn = 1;
            const int mx = m_ViewOption.Get(VO_FIT_MODE) ? 0 : stepX;
            if (IsPointInViewWindow(&p, 0, 0) && !IsPointInClient(&p, mx, stepY)) {
                ShowMoveCursor(0);
                HideDropCaret();
                ScrollTrackToward(this, hdc, st->m_pPage, p, stepX, mx, stepY);
                RestoreCursor();
            } else if (!IsPointInViewWindow(&p, 0, 0)) {
                HideDropCaret();
                cancelled = true;
                break;
            } else if (!HitTestAtScreenPoint(&p)) {
                SetCursorHandle(::LoadCursorW(nullptr, IDC_ARROW));
                HideDropCaret();
            } else {
                ShowMoveCursor((st->m_nMsgFlags & MK_CONTROL) ? IDCUR_DRAG_COPY : IDCUR_DRAG_MOVE);
                ShowDropCaret(m_pView, p);
            }
            FollowRulers(this, frame->m_pPage ? frame->m_pPage : st->m_pPage, p);
        }
        if (release) break;
    }
    if (cancelled) {
        HideDropCaret();
        ForgetDropPosition();
        return TRUE;
    }
    if (st->m_bDrawn) {
        SetCursorHandle(::LoadCursorW(nullptr, IDC_ARROW));
        UINT keys = st->m_nMsgFlags;
        if (GetDropPosition(nullptr, nullptr)) DropText(hdc, &keys, FALSE, nullptr);
        HideDropCaret();
        ForgetDropPosition();
        return TRUE;
    }
    if (st->m_nPressKind == PRESS_ON_SELECTED) {
        if (IsDrawingFrame(frame) || (!IsTextFrameKind(frame) && KeepsProportions(frame))) {
            if (IsPointEditedKind(frame) || m_nTool == TOOL_POINTS) {
                DrawSelectionMarks(hdc, m_pSelection, FALSE);
                SetToolOf(this, IsPointEditedKind(frame) ? TOOL_POINTS : 0);
                DrawSelectionMarks(hdc, m_pSelection, FALSE);
            }
            return TRUE;
        }
        if (IsTextFrameKind(frame) && m_nTool != 0) {
            DrawSelectionMarks(hdc, m_pSelection, FALSE);
            SetToolOf(this, 0);
            DrawSelectionMarks(hdc, m_pSelection, FALSE);
        }
        return TRUE;
    }
    SetToolOf(this, IsPointEditedKind(frame) ? TOOL_POINTS : 0);
    return TRUE;
}

void TLTalOp::CommitFrameMove(HDC hdc, int x, int y, UINT keyFlags, BOOL withUndo, BOOL fromOutside) {
    TLSelectionSet* selection = m_pSelection;
    TLFrame* first = selection ? selection->GetFirstFrame() : nullptr;
    if (!first || IsFrameInline(first) || !m_pDoc) return;
    TLPage* source = first->m_pPage;
    TLPage* target = PageFromPoint(x, y, TRUE);
    if (!source || !target) return;
    POINT start;
    RECT rect;
    if (fromOutside) {
        // The document context kept them in page twips of the source page.
        TLTalOp* docOp = m_pDoc->m_pTalOp.get();
        start = docOp ? docOp->m_ptDragPoint : POINT{0, 0};
        rect = docOp ? docOp->m_rcDragSelection : RECT{0, 0, 0, 0};
    } else {
        start = g_ptTrack;
        rect = g_TrackRects.rcSelection;
        ScreenPointToDoc(source, &start);
        ScreenRectToDoc(source, &rect);
    }
    DocPointToScreen(target, &start);
    DocRectToScreen(target, &rect);
    int dx = x - start.x;
    int dy = y - start.y;
    ClampOffsetToPaper(target, &dx, &dy, rect.left, rect.top, rect.right, rect.bottom);
    TLUndoManager* undo = GetUndoManager();
    const bool record = withUndo && undo && undo->m_nEnabled != 0;
    if (keyFlags & MK_CONTROL) {
        DrawSelectionMarks(hdc, selection, FALSE);
        DuplicateSelectionToPage(target, dx, dy);
        // Nothing copied (every frame locked): nothing to record.
        if (record && selection->GetFirst()) {
            TLUndoFrameInsert* made = TLUndoManager::MakeSelectionInsertRecord(this, selection);
            if (!made || !undo->AddUndo(UNDO_INSERT_FRAMES, made)) {
                delete made;
                undo->Reset();
            }
        }
        return;
    }
    TLLayout::InvalidateSelectedFrames(m_pDoc, selection);
    InvalidateSelectionConnectors(m_pDoc, selection);
    if (record) {
        int tx = dx;
        int ty = dy;
        ScreenToDocXY(&tx, &ty);
        TLUndoFrameMove* made = TLUndoManager::MakeFrameMoveRecord(selection, source->GetPageNumber(),
                                                                   target->GetPageNumber(), tx, ty);
        if (!made || !undo->AddUndo(UNDO_MOVE_FRAMES, made)) {
            delete made;
            undo->Reset();
        }
    }
    FreeLostConnectorEnds(selection);
    if (source != target) {
        // Connectors reach no further than their page: the ties between the frames that leave and
        // those that stay go (the record above keeps both sides of them for undo).
        std::vector<TLFrame*> leaving;
        for (TLSelectionNode* n = selection->GetFirst(); n; n = selection->GetNext(n))
            leaving.push_back(n->m_pFrame);
        TLCutTies().Cut(m_pDoc, leaving, true);
        selection->UnlinkFrames();
        target->AddObjectFrames(selection);
    }
    MoveSelectedFrames(hdc, target, selection, dx, dy, 0, TRUE);
    TLLayout::InvalidateSelectedFrames(m_pDoc, selection);
    InvalidateSelectionConnectors(m_pDoc, selection);
    if (source != target && SelectionWrapsTextOf(selection)) {
        source->RebuildRunAround();
        TE::ReflowPage(m_pDoc, source);
    }
}

void TLTalOp::DuplicateSelectionToPage(TLPage* page, int dx, int dy) {
    TLSelectionSet* selection = m_pSelection;
    if (!page || !selection || !m_pDoc) return;
    ScreenToDocXY(&dx, &dy);
    for (TLSelectionNode *n = selection->GetFirst(), *next = nullptr; n; n = next) {
        next = selection->GetNext(n);
        TLFrame* frame = n->m_pFrame;
        // A cell's text frame belongs to its table and is no frame of the page to copy.
        const bool copied = frame && !IsFrameLocked(frame) && frame->m_nKind != FRAME_CELL;
        TLFrame* copy = copied ? TLFrame::Clone(m_pDoc, frame, nullptr) : nullptr;
        if (!copy) {
            // The selection becomes the copies: a frame not copied (a locked one) leaves it, or
            // the copy's record would take the original for a copy and its undo delete it.
            if (frame) frame->m_dwFlags &= ~DWORD(FF_SELECTED);
            selection->Unlink(n);
            delete n;
            continue;
        }
        page->AddFrame(copy, PAGELIST_OBJECT);
        // A copied connector joins nothing. Let go before it moves, it takes its route along: still
        // held by the original's ends, the offset would leave it lying over the original.
        if (copy->m_nKind == FRAME_LINKER)
            if (TLLinker* linker = dynamic_cast<TLLinker*>(copy->EnsureContent())) {
                linker->ClearConnectedId(FALSE);
                linker->ClearConnectedId(TRUE);
            }
        OffsetFrame(m_pDoc, page, copy, dx, dy, TRUE);
        frame->m_dwFlags &= ~DWORD(FF_SELECTED);
        copy->m_dwFlags |= FF_SELECTED;
        n->m_pFrame = copy;
    }
    if (SelectionWrapsTextOf(selection)) {
        page->RebuildRunAround();
        TE::ReflowPage(m_pDoc, page);
    }
    TLLayout::InvalidateSelectedFrames(m_pDoc, selection);
    m_pDoc->SetModifiedFlag(TRUE);
}
