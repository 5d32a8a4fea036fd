// The view's window procedure: pointer, key and IME messages by edit mode, the middle-button hand
// scroll and the context menu.
#include "model/caret.h"
#include "model/document.h"
#include "model/tal_op.h"
#include "platform/afx/menu.h"
#include "platform/afx/win_app.h"
#include "platform/win/resource.h"
#include "platform/win/user.h"
#include "res/command_ids.h"
#include "res/string_ids.h"
#include "shell/tal_view.h"

BOOL CTalView::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
    return CView::OnWndMsg(message, wParam, lParam, pResult);
}

void CTalView::OnMButtonDown(UINT, CPoint point) {
    ClientToScreen(&point);
    m_ptHandScroll = point;
    SetCapture();
}

void CTalView::OnMButtonUp(UINT, CPoint) {
    if (::GetCapture() == m_hWnd) ::ReleaseCapture();
}

BOOL CTalView::OnImeMessage(UINT, WPARAM, LPARAM, LRESULT*) {
    // Composition comes with the editing engine's IME handling; until then the default processing.
    return FALSE;
}

void CTalView::CancelComposition() {
    // Nothing is composed before the editing engine's IME handling exists.
}

int CTalView::GetContextMenuId() {
    TLCaret* caret = GetCaret();
    const BYTE state = caret ? caret->m_nState : BYTE(CARET_OFF);
    if (state == CARET_SHOWN) return IDR_CONTEXT_TEXT;
    if (state == CARET_SELECTION) return IDR_CONTEXT_SELECTION;
    return m_pTalOp && m_pTalOp->m_nMode == MODE_SELECT ? IDR_CONTEXT_NOTHING : IDR_CONTEXT_MIXED;
}

BOOL CTalView::ShowContextMenu(UINT nMenuId, POINT ptScreen) {
    CMenu menu;
    if (!menu.LoadMenu(nMenuId)) return FALSE;
    CMenu* popup = menu.GetSubMenu(0);
    if (!popup) return FALSE;
    const BOOL bSelectMode = m_pTalOp && m_pTalOp->m_nMode == MODE_SELECT;
    LPCWSTR text = FindResourceString(bSelectMode ? IDS_TO_EDIT_MODE : IDS_TO_FRAME_MODE);
    popup->InsertMenu(0, MF_BYPOSITION | MF_STRING, bSelectMode ? ID_MODE_TEXT_EDIT : ID_MODE_FRAME_SELECT,
                      text ? text : u"");
    CWnd* pMain = AfxGetMainWnd();
    popup->TrackPopupMenu(TPM_RIGHTBUTTON, ptScreen.x, ptScreen.y, pMain ? pMain : this);
    menu.DestroyMenu();
    return TRUE;
}
