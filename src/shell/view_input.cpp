// The view's window procedure: pointer, key and IME messages by edit mode, the middle-button hand
// scroll and the context menu.
#include <algorithm>

#include "layout/typesetter.h"
#include "layout/view_flags.h"
#include "model/base/open_flags.h"
#include "model/context/caret.h"
#include "model/context/selection_set.h"
#include "model/context/tal_op.h"
#include "model/document/char_node.h"
#include "model/document/document.h"
#include "model/document/frame.h"
#include "model/document/page.h"
#include "model/settings/app_env.h"
#include "objedit/hit_cursor.h"
#include "objedit/text_pointer.h"
#include "objedit/track_state.h"
#include "platform/afx/afx_ids.h"
#include "platform/afx/menu.h"
#include "platform/afx/win_app.h"
#include "platform/win/msgbox.h"
#include "platform/win/resource.h"
#include "platform/win/scoped_override.h"
#include "platform/win/user.h"
#include "res/command_ids.h"
#include "res/string_ids.h"
#include "shell/tal_view.h"
#include "ui/ruler.h"

namespace {

// Cleared by every pointer move, counted up by every WM_SETCURSOR: the third one without a move
// between sets the arrow.
int s_nSetCursorCount = 0;
// The view that received the last left-button press.
const CTalView* s_pLastTappedView = nullptr;
// The result of the last IME message.
LRESULT s_lLastImeResult = 0;

// Frame kinds without a name of their own elsewhere.
const BYTE kKindPicture = 11;
const BYTE kKindChart = 13;
// Key codes of the cursor restore during a pointer operation.
const WPARAM kVkShift = 16;
const WPARAM kVkControl = 17;
// A character sent by another program, and the main window's notice that one was inserted.
const UINT kCmdInsertChar = 4164;
const UINT kCmdCharInserted = 8101;

// Shows the cursor for the last hit again, as the present tool and mode want it; while text is
// dragged, whether it would move or copy.
void ShowHitCursorAgain(TLTalOp* op) {
    // The state of Ctrl is read from the keyboard, not from the message, so key press and key
    // release can both call this.
    if (op && g_TextPointer.mode == TEXT_POINTER_DRAGGING)
        return op->ShowSelectionDragCursor(::GetKeyState(VK_CONTROL) < 0 ? MK_CONTROL : 0);
    SetCursorForHitCode(&g_ClickState, op ? op->m_nTool : short(0), op ? op->m_nMode : short(MODE_SELECT));
}

// Text mode: the pointer event goes to the context with the click kind of the last sample.
void PassTextPointer(CTalView* view, TLTalOp* op, WPARAM wParam, LPARAM lParam) {
    // Press, drag and release in text mode all go through OnMouseDown, and the click kind tells
    // them apart. DetectClickKind must therefore have run on the present event before this is
    // called.
    HDC hdc = view->GetViewDC();
    BYTE kind = g_ClickState.m_nClickKind;
    op->OnMouseDown(hdc, kind, GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam), UINT(wParam));
    view->ReleaseViewDC(hdc);
}

void FillClickState(UINT message, WPARAM wParam, LPARAM lParam) {
    // The coordinates are signed: while the mouse is captured, a point left of the view has a
    // negative x. Read as a plain low word, -5 would become 65531.
    const POINT pt = {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    g_ClickState.m_ptClient = pt;
    g_ClickState.m_ptMsg = pt;
    g_ClickState.m_nMsg = message;
    g_ClickState.m_nMsgFlags = UINT(wParam);
}

// Gives 0 for a kind without a menu of its own. The result also serves as a grouping:
// DoubleTapCommand derives its command from it, and GetContextMenuId compares the results to see
// whether a selection is mixed. Moving a kind to another menu changes both.
int ContextMenuForFrameKind(BYTE kind) {
    switch (kind) {
        case FRAME_TEXTBOX:
            return IDR_CONTEXT_TEXT_BOXES;
        case FRAME_LINE:
        case FRAME_RECTANGLE:
        case FRAME_ROUNDRECT:
        case FRAME_ELLIPSE:
        case FRAME_POLY:
        case FRAME_ARC:
        case FRAME_PIE:
        case FRAME_LINKER:
        case FRAME_TEXTART:
            return IDR_CONTEXT_DRAWING;
        case kKindPicture:
        case kKindChart:
            return IDR_CONTEXT_FRAMES;
        case FRAME_TABLE:
            return IDR_CONTEXT_TABLES;
        case FRAME_CELL:
            return IDR_CONTEXT_CELLS;
        default:
            return 0;
    }
}

// The command a double tap on a single selected frame of that kind gives; 0 for none.
UINT DoubleTapCommand(BYTE kind) {
    // An ellipse, for example, falls under IDR_CONTEXT_DRAWING and so gives ID_DRAW_ATTRIBUTES,
    // while a table gives ID_FRAME_BORDER.
    switch (ContextMenuForFrameKind(kind)) {
        case IDR_CONTEXT_TEXT_BOXES:
        case IDR_CONTEXT_FRAMES:
        case IDR_CONTEXT_TABLES:
        case IDR_CONTEXT_CELLS:
            return ID_FRAME_BORDER;
        case IDR_CONTEXT_DRAWING:
            return ID_DRAW_ATTRIBUTES;
        default:
            return 0;
    }
}

BOOL IsImeMessage(UINT message) {
    switch (message) {
        case WM_IME_STARTCOMPOSITION:
        case WM_IME_ENDCOMPOSITION:
        case WM_IME_COMPOSITION:
        case WM_IME_SETCONTEXT:
        case WM_IME_NOTIFY:
        case WM_IME_CONTROL:
        case WM_IME_COMPOSITIONFULL:
            return TRUE;
        default:
            return FALSE;
    }
}

void PointerMove(CTalView* view, WPARAM wParam, LPARAM lParam) {
    // Cleared before the import test, so that a move during an import also restarts the count.
    s_nSetCursorCount = 0;
    if (g_bImporting) return;
    TLTalOp* op = view->GetTalOp();
    // The hand scroll needs the middle button together with Ctrl. With the middle button alone
    // neither branch runs, and the last click state stays.
    if ((wParam & MK_MBUTTON) && (wParam & MK_CONTROL)) {
        POINT pt = {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
        view->ClientToScreen(&pt);
        const POINT from = view->m_ptHandScroll;
        view->m_ptHandScroll = pt;
        // The contents follow the hand: a move from (300, 200) to (290, 220) scrolls by (10, -20).
        // Both points are screen coordinates, as OnMButtonDown stored the first one.
        view->OnScrollBy(CSize(from.x - pt.x, from.y - pt.y), TRUE);
    } else if (!(wParam & MK_MBUTTON)) {
        g_ClickState.Reset();
        FillClickState(WM_MOUSEMOVE, wParam, lParam);
        DetectClickKind(&g_ClickState, (wParam & MK_LBUTTON) != 0);
        // The hit test and its cursor rest while a drag is under way, so the cursor of the drag is
        // not replaced.
        if (!g_bTrackingMouse && op) {
            op->HitTest(&g_ClickState);
            SetCursorForHitCode(&g_ClickState, op->m_nTool, op->m_nMode);
        }
        // In text mode the drag arrives here as separate moves, between the press in PointerDown
        // and the release in PointerUp.
        if (g_bTrackingMouse && op && op->m_nMode == MODE_TEXT && g_ClickState.m_nClickKind == CLICK_DRAGGING)
            PassTextPointer(view, op, wParam, lParam);
    }
    CTalRuler* horz = view->GetHorzRuler();
    CTalRuler* vert = view->GetVertRuler();
    if (horz && vert) {
        horz->MoveCaretMark(g_ClickState.m_ptDoc.x, g_ClickState.m_ptDoc.y);
        vert->MoveCaretMark(g_ClickState.m_ptDoc.x, g_ClickState.m_ptDoc.y);
    }
}

void PointerDown(CTalView* view, WPARAM wParam, LPARAM lParam) {
    if (g_bImporting) return;
    // The first press in a view other than the last one pressed renews the scroll bars. The stored
    // pointer is only compared, never followed.
    if (s_pLastTappedView != view) {
        view->UpdateScrollInfo(3);
        s_pLastTappedView = view;
    }
    TLTalOp* op = view->GetTalOp();
    if (!op) return;
    // The order matters: the old sample is cleared, the new one filled in, its click kind found,
    // and only then the point tested. The code below relies on the page, frame and hit kind from
    // that test.
    g_ClickState.Reset();
    FillClickState(WM_LBUTTONDOWN, wParam, lParam);
    DetectClickKind(&g_ClickState, TRUE);
    op->HitTest(&g_ClickState);
    SetCursorForHitCode(&g_ClickState, op->m_nTool, op->m_nMode);
    // A press beside the pages makes the current page 0.
    op->m_nCurPage = g_ClickState.m_pPage ? g_ClickState.m_pPage->m_nPageNumber : 0;

    const BYTE hit = g_ClickState.m_nHitKind;
    // A press on the overflow mark ends here only if the reformatting reports success; otherwise
    // it goes on as an ordinary press.
    if (hit == HIT_OVERFLOW_MARK && TE::ReformatAfterFrameChange(op, g_ClickState.m_pHitFrame)) {
        ShowHitCursorAgain(op);
        return;
    }
    // A guide line under the point is dragged, whatever the tool.
    if (hit == HIT_VGUIDE || hit == HIT_HGUIDE) {
        g_bTrackingMouse = TRUE;
        view->SetCapture();
        // The flag and the capture are dropped as soon as this returns, so the call has to carry
        // the whole drag. TrackSelect and TrackCreate below are used the same way.
        op->TrackGuideLine(&g_ClickState);
        ::ReleaseCapture();
        g_bTrackingMouse = FALSE;
        return;
    }
    // May change the edit mode to suit what was hit, so m_nMode is read only after it.
    view->AutoSwitchMode(hit);
    if (op->m_nMode == MODE_SELECT) {
        g_bTrackingMouse = TRUE;
        view->SetCapture();
        op->TrackSelect(&g_ClickState);
        ::ReleaseCapture();
        g_bTrackingMouse = FALSE;
    } else if (op->m_nMode == MODE_TEXT) {
        // Unlike the other modes, text mode returns with the drag still open. The capture and
        // g_bTrackingMouse stay set for PointerMove and are ended by PointerUp.
        view->SetCapture();
        PassTextPointer(view, op, wParam, lParam);
        g_bTrackingMouse = TRUE;
    } else {
        g_bTrackingMouse = TRUE;
        view->SetCapture();
        op->TrackCreate(&g_ClickState);
        ::ReleaseCapture();
        g_bTrackingMouse = FALSE;
    }
}

// Ends a text drag. The click state is not reset, so what the last hit test found is still there
// when the release is passed on.
void PointerUp(CTalView* view, WPARAM wParam, LPARAM lParam) {
    if (g_bImporting) return;
    TLTalOp* op = view->GetTalOp();
    if (op) op->m_nCellMode = 0;
    FillClickState(WM_LBUTTONUP, wParam, lParam);
    DetectClickKind(&g_ClickState, FALSE);
    if (op && op->m_nMode == MODE_TEXT && g_bTrackingMouse) PassTextPointer(view, op, wParam, lParam);
    if (op && op->m_nMode == MODE_TEXT && ::GetCapture() == view->m_hWnd) ::ReleaseCapture();
    // Comes last, because the text branch above uses the flag to tell whether a press began the
    // drag.
    g_bTrackingMouse = FALSE;
}

// Windows sends this message in place of the second press, so PointerDown does not run for it. In
// text mode the context handles it; in select mode it opens the command for the one selected
// frame.
void PointerDoubleTap(CTalView* view, WPARAM wParam, LPARAM lParam) {
    TLTalOp* op = view->GetTalOp();
    if (!op || g_bImporting) return;
    op->m_nCellMode = 0;
    if (op->m_nMode == MODE_TEXT) {
        HDC hdc = view->GetViewDC();
        op->OnDoubleTap(hdc, POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}, (wParam & MK_SHIFT) != 0);
        view->ReleaseViewDC(hdc);
        return;
    }
    if (op->m_nMode != MODE_SELECT || !op->m_pSelection || op->m_pSelection->GetCount() != 1) return;
    const CTalDoc* doc = view->GetDocument();
    // A read-only document offers no command that would change the frame.
    if (!doc || (doc->m_dwFlags & DOC_READ_ONLY)) return;
    if (const UINT cmd = DoubleTapCommand(op->m_pSelection->GetFirstFrame()->m_nKind))
        view->SendMessage(WM_COMMAND, cmd, 0);
}

void PointerRightDown(CTalView* view, LPARAM lParam) {
    if (g_bImporting) return;
    TLTalOp* op = view->GetTalOp();
    if (op) op->m_nCellMode = 0;
    // The cell mode has ended by now even if a drag is under way, but the menu must not open in
    // the middle of one.
    if (!op || g_bTrackingMouse) return;
    POINT pt = {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    view->ClientToScreen(&pt);
    view->ShowContextMenu(UINT(view->GetContextMenuId()), pt);
}

void PassKeyDown(TLTalOp* op, WPARAM wParam, LPARAM lParam) {
    op->OnKeyDown(int(wParam), DWORD(lParam));
}

void PassChar(TLTalOp* op, WPARAM wParam, LPARAM lParam) {
    op->OnChar(WORD(wParam), DWORD(lParam));
}

// Command 4164 from another program: the character in the low word of lParam typed at the caret.
void InsertCommandChar(CTalView* view, LPARAM lParam) {
    TLTalOp* op = view->GetTalOp();
    TLCaret* caret = op ? op->m_pCaret : nullptr;
    if (!caret) return;
    // Taking the focus first lets OnSetFocus tie the caret to this view's context before the
    // character goes in.
    view->SetFocus();
    caret->InsertChar(WORD(lParam & 0xFFFF), NODE_CHAR, 0, TRUE);
    if (CWnd* main = AfxGetMainWnd()) main->SendMessage(WM_COMMAND, kCmdCharInserted, 0);
}

}  // namespace

// Tells whether the view really moved, so a caller can notice the end of the text. Without a view
// it gives FALSE.
BOOL TLTalOp::ScrollHalfPage(BOOL down) {
    if (!m_pView) return FALSE;
    SCROLLINFO si{};
    si.cbSize = sizeof si;
    si.fMask = SIF_RANGE | SIF_PAGE;
    // The last position at which a full page still shows: a range of 0 to 2999 with a page of 800
    // gives 2200. Without scroll information the limit is 0, and scrolling down depends on new
    // pages being laid out.
    int limit = m_pView->GetScrollInfo(SB_VERT, &si) ? si.nMax - si.nMin - int(si.nPage) + 1 : 0;
    // At the end of the pages laid out the rest of the text makes the next pages first.
    if (down && m_ptScroll.y >= limit && m_pView->LayOutNextPages())
        limit = m_pView->GetScrollInfo(SB_VERT, &si) ? si.nMax - si.nMin - int(si.nPage) + 1 : 0;
    if (down ? m_ptScroll.y >= limit : m_ptScroll.y <= 0) return FALSE;
    RECT rc{};
    m_pView->GetClientRect(&rc);
    // The view scrolls by device pixels.
    const int half = std::max(1, int(rc.bottom - rc.top) / 2);
    const LONG before = m_ptScroll.y;
    m_pView->OnScrollBy(CSize(0, down ? half : -half), TRUE);
    // OnScrollBy may stop short at an edge, so the answer comes from the position itself.
    return m_ptScroll.y != before;
}

void TLTalOp::SetViewTextEditMode() {
    if (m_pView) m_pView->SetTextEditMode(FALSE);
}

void TLTalOp::SetViewFrameSelectMode() {
    if (m_pView) m_pView->SetFrameSelectMode();
}

// Takes pointer, key and IME messages before the message map. TRUE marks a message as finished,
// while FALSE lets the default window procedure have it. Messages without a case here, such as the
// middle button's, go on to the base class and from there to their handlers.
BOOL CTalView::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
    // A press completes the syllable being composed where it stands before the caret moves.
    if (message == WM_LBUTTONDOWN || message == WM_LBUTTONDBLCLK || message == WM_RBUTTONDOWN ||
        message == WM_MBUTTONDOWN)
        CancelComposition();
    switch (message) {
        case WM_MOUSEMOVE:
            PointerMove(this, wParam, lParam);
            return FALSE;
        case WM_LBUTTONDOWN:
            PointerDown(this, wParam, lParam);
            return FALSE;
        case WM_LBUTTONUP:
            PointerUp(this, wParam, lParam);
            return FALSE;
        case WM_LBUTTONDBLCLK:
            PointerDoubleTap(this, wParam, lParam);
            return FALSE;
        case WM_RBUTTONDOWN:
            PointerRightDown(this, lParam);
            return FALSE;
        case WM_KEYDOWN:
        case WM_SYSKEYDOWN:
            // While the pointer drags, keys reach no text. Ctrl and Shift only renew the cursor,
            // since they can change what the drag would do.
            if (g_bTrackingMouse) {
                if (wParam == kVkControl || wParam == kVkShift) ShowHitCursorAgain(m_pTalOp.get());
                return TRUE;
            }
            if (!m_pTalOp) return TRUE;
            {
                // g_bKeyInput is set only while the key is handled; the inner block ends before
                // the return so that the old value is back by then.
                const ScopedOverride keyInput(g_bKeyInput, TRUE);
                PassKeyDown(m_pTalOp.get(), wParam, lParam);
            }
            return FALSE;
        case WM_KEYUP:
            if (g_bTrackingMouse && (wParam == kVkControl || wParam == kVkShift))
                ShowHitCursorAgain(m_pTalOp.get());
            return TRUE;
        case WM_CHAR:
            if (g_bTrackingMouse || !m_pTalOp) return TRUE;
            {
                const ScopedOverride keyInput(g_bKeyInput, TRUE);
                PassChar(m_pTalOp.get(), wParam, lParam);
            }
            return FALSE;
        case WM_COMMAND:
            // Only this one command is taken here; the others go on through the ordinary command
            // routing.
            if (LOWORD(wParam) != kCmdInsertChar) break;
            InsertCommandChar(this, lParam);
            if (pResult) *pResult = TRUE;
            return TRUE;
        case WM_SETCURSOR:
            // Tested before counting: the first message sees 0, the second 1, and the third sees 2
            // and sets the arrow.
            if (s_nSetCursorCount > 1) ::SetCursor(::LoadCursorW(nullptr, IDC_ARROW));
            ++s_nSetCursorCount;
            return CView::OnWndMsg(message, wParam, lParam, pResult);
        default:
            break;
    }
    if (IsImeMessage(message)) {
        if (g_bTrackingMouse) {
            // Nothing is typed while the pointer drags: a composition would wait for the caret.
            if (message == WM_IME_COMPOSITION) CancelComposition();
            return TRUE;
        }
        const ScopedOverride keyInput(g_bKeyInput, TRUE);
        const BOOL handled = OnImeMessage(message, wParam, lParam, pResult);
        s_lLastImeResult = handled;
        return handled;
    }
    return CView::OnWndMsg(message, wParam, lParam, pResult);
}

BOOL CTalView::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) {
    // With pHandlerInfo set, the caller only asks whether a handler exists. Only a command really
    // being carried out ends the composition, so that it finds the syllable complete in the text.
    if (nCode == int(CN_COMMAND) && !pHandlerInfo) CancelComposition();
    return CView::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

void CTalView::OnMButtonDown(UINT, CPoint point) {
    ClientToScreen(&point);
    m_ptHandScroll = point;
    // With the capture, the moves of the hand scroll keep coming when the pointer leaves the view.
    SetCapture();
}

void CTalView::OnMButtonUp(UINT, CPoint) {
    // Checked first, so as not to take the capture from another window that has obtained it since.
    if (::GetCapture() == m_hWnd) ::ReleaseCapture();
}

// A frame selection decides before the caret does. Frames that agree on a menu get that one: an
// ellipse with a rectangle gives the drawing menu, an ellipse with a table the mixed one.
int CTalView::GetContextMenuId() {
    TLTalOp* op = m_pTalOp.get();
    TLSelectionSet* sel = op ? op->m_pSelection : nullptr;
    if (sel && sel->GetFirst()) {
        int menu = 0;
        for (TLSelectionNode* node = sel->GetFirst(); node; node = sel->GetNext(node)) {
            const BYTE kind = node->m_pFrame ? node->m_pFrame->m_nKind : 0;
            // An embedded object decides at once, whatever was met before it, unless two earlier
            // frames have already disagreed.
            if (kind == FRAME_OLEOBJECT) return IDR_CONTEXT_OBJECT;
            const int proposal = ContextMenuForFrameKind(kind);
            if (proposal == 0) continue;
            if (menu != 0 && menu != proposal) return IDR_CONTEXT_MIXED;
            menu = proposal;
        }
        // Here 0 means that no selected frame had a menu of its own.
        return menu != 0 ? menu : IDR_CONTEXT_MIXED;
    }
    TLCaret* caret = GetCaret();
    const BYTE state = caret ? caret->m_nState : BYTE(CARET_OFF);
    if (state == CARET_SHOWN) {
        const TLFrame* frame = caret->GetLineFrame();
        return frame && frame->m_nKind == FRAME_CELL ? IDR_CONTEXT_CELL_CARET : IDR_CONTEXT_TEXT;
    }
    if (state == CARET_SELECTION) return IDR_CONTEXT_SELECTION;
    return op && op->m_nMode == MODE_SELECT ? IDR_CONTEXT_NOTHING : IDR_CONTEXT_MIXED;
}

BOOL CTalView::ShowContextMenu(UINT nMenuId, POINT ptScreen) {
    CMenu menu;
    if (!menu.LoadMenu(nMenuId)) return FALSE;
    CMenu* popup = menu.GetSubMenu(0);
    if (!popup) return FALSE;
    const BOOL bSelectMode = m_pTalOp && m_pTalOp->m_nMode == MODE_SELECT;
    LPCWSTR text = FindResourceString(bSelectMode ? IDS_TO_EDIT_MODE : IDS_TO_FRAME_MODE);
    // The entry leads to the mode the view is not in. The menu is loaded afresh for each call, so
    // the entry does not pile up.
    popup->InsertMenu(0, MF_BYPOSITION | MF_STRING, bSelectMode ? ID_MODE_TEXT_EDIT : ID_MODE_FRAME_SELECT,
                      text ? text : u"");
    CWnd* pMain = AfxGetMainWnd();
    popup->TrackPopupMenu(TPM_RIGHTBUTTON, ptScreen.x, ptScreen.y, pMain ? pMain : this);
    // TrackPopupMenu returns only when the popup has closed, so the menu can go now, and its popup
    // with it.
    menu.DestroyMenu();
    return TRUE;
}
