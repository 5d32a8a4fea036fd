// CWnd's part in controls and dialogs: reflection of child notifications, data exchange, centring,
// the modal loop and the dialog-item helpers.
#include <algorithm>

#include "platform/afx/controls.h"
#include "platform/afx/dlg_data.h"
#include "platform/afx/exceptions.h"
#include "platform/afx/win_app.h"
#include "platform/afx/wnd.h"
#include "platform/win/dialog_driver.h"

// Finds the control by id and subclasses it; FALSE without a parent or when it has no child with
// that id.
BOOL CWnd::SubclassDlgItem(UINT nID, CWnd* pParent) {
    HWND hWndControl = pParent ? ::GetDlgItem(pParent->m_hWnd, static_cast<int>(nID)) : nullptr;
    return hWndControl ? SubclassWindow(hWndControl) : FALSE;
}

BOOL CWnd::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
    return ReflectChildNotify(message, wParam, lParam, pResult);
}

// Offers a message that the parent received to this control's own handlers. WM_REFLECT_BASE is
// added to the number so that the map can tell a reflected message from one sent to the control
// itself. FALSE means not handled, and the parent carries on.
BOOL CWnd::ReflectChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
    switch (message) {
        case WM_COMMAND: {
            int nCode = HIWORD(wParam);
            // The low word holds the notification code and the high word the shifted message; the
            // id is 0 because the control is handling its own notification.
            if (!OnCmdMsg(0, MAKELONG(nCode, WM_REFLECT_BASE + WM_COMMAND), nullptr, nullptr)) return FALSE;
            if (pResult) *pResult = 1;
            return TRUE;
        }
        case WM_NOTIFY: {
            auto* pNMHDR = reinterpret_cast<NMHDR*>(lParam);
            if (!pNMHDR) return FALSE;
            AFX_NOTIFY notify{pResult, pNMHDR};
            // Only the low 16 bits of the code fit: NM_CLICK, which is -2, is looked up as 0xFFFE.
            // The handler gets the result pointer through notify.
            return OnCmdMsg(0, MAKELONG(WORD(pNMHDR->code), WM_REFLECT_BASE + WM_NOTIFY), &notify, nullptr);
        }
        case WM_HSCROLL:
        case WM_VSCROLL:
        case WM_DRAWITEM:
        case WM_MEASUREITEM:
        case WM_DELETEITEM:
        case WM_COMPAREITEM:
        case WM_VKEYTOITEM:
        case WM_CHARTOITEM:
        case WM_CTLCOLORMSGBOX:
        case WM_CTLCOLOREDIT:
        case WM_CTLCOLORLISTBOX:
        case WM_CTLCOLORBTN:
        case WM_CTLCOLORDLG:
        case WM_CTLCOLORSCROLLBAR:
        case WM_CTLCOLORSTATIC: {
            // A local result leaves the caller's value untouched when the message is refused.
            LRESULT lResult = 0;
            if (!OnWndMsg(WM_REFLECT_BASE + message, wParam, lParam, &lResult)) return FALSE;
            // A colour handler that gives no brush leaves the choice to the parent.
            if (message >= WM_CTLCOLORMSGBOX && message <= WM_CTLCOLORSTATIC && !lResult) return FALSE;
            if (pResult) *pResult = lResult;
            return TRUE;
        }
    }
    return FALSE;
}

// Only a window with a permanent object can take a reflected message; for others this is FALSE.
BOOL CWnd::ReflectLastMsg(HWND hWndChild, LRESULT* pResult) {
    CWnd* pWnd = FromHandlePermanent(hWndChild);
    return pWnd ? pWnd->SendChildNotifyLastMsg(pResult) : FALSE;
}

// The parameters come from the message now being handled, so call this only from within the
// parent's handling of it.
BOOL CWnd::SendChildNotifyLastMsg(LRESULT* pResult) {
    const MSG* pMsg = GetCurrentMessage();
    return OnChildNotify(pMsg->message, pMsg->wParam, pMsg->lParam, pResult);
}

HBRUSH CWnd::OnCtlColor(CDC*, CWnd* pWnd, UINT) {
    LRESULT lResult = 0;
    // A dialog gets WM_CTLCOLORDLG with its own handle; the test against this keeps it from being
    // reflected to itself.
    if (pWnd && pWnd != this && ReflectLastMsg(pWnd->m_hWnd, &lResult))
        return reinterpret_cast<HBRUSH>(lResult);
    return reinterpret_cast<HBRUSH>(Default());
}

// Here message only selects how lParam is read to find the child; what the child receives is the
// current message. Menu items are skipped because they have no control window.
BOOL CWnd::ReflectOwnerDraw(UINT message, LPARAM lParam, LRESULT* pResult) {
    HWND hChild = nullptr;
    if (message == WM_DRAWITEM) {
        auto* p = reinterpret_cast<LPDRAWITEMSTRUCT>(lParam);
        if (p && p->CtlType != ODT_MENU) hChild = p->hwndItem;
    } else {
        // The item's control is found by its id; a combo box measures its list's items too.
        auto* p = reinterpret_cast<LPMEASUREITEMSTRUCT>(lParam);
        if (p && p->CtlType != ODT_MENU) hChild = ::GetDlgItem(m_hWnd, static_cast<int>(p->CtlID));
    }
    return hChild && hChild != m_hWnd && ReflectLastMsg(hChild, pResult);
}

void CWnd::OnDrawItem(int, LPDRAWITEMSTRUCT) {
    Default();
}

void CWnd::OnMeasureItem(int, LPMEASUREITEMSTRUCT) {
    Default();
}

// A null pScrollBar means the window's own scroll bar, which has no control to reflect to.
void CWnd::OnHScroll(UINT, UINT, CScrollBar* pScrollBar) {
    if (pScrollBar && ReflectLastMsg(pScrollBar->m_hWnd)) return;
    Default();
}

void CWnd::OnVScroll(UINT, UINT, CScrollBar* pScrollBar) {
    if (pScrollBar && ReflectLastMsg(pScrollBar->m_hWnd)) return;
    Default();
}

// A CUserException stops the exchange at the refused value, so items after it are not exchanged.
// Other exceptions pass to the caller.
BOOL CWnd::UpdateData(BOOL bSaveAndValidate) {
    CDataExchange dx(this, bSaveAndValidate);
    try {
        DoDataExchange(&dx);
    } catch (CUserException&) {
        // The user has been told, and the control that failed has the focus.
        return FALSE;
    }
    return TRUE;
}

void CWnd::CenterWindow(CWnd* pAlternateOwner) {
    RECT rcDlg;
    ::GetWindowRect(m_hWnd, &rcDlg);
    // Two rectangles are kept: rcCenter is what to centre on, rcArea is what to stay within. Both
    // are in screen coordinates, or in the parent's client coordinates for a child window, as
    // SetWindowPos expects.
    RECT rcArea{0, 0, ::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN)};
    RECT rcCenter = rcArea;
    bool child = (GetStyle() & WS_CHILD) != 0;
    HWND hWndCenter = pAlternateOwner ? pAlternateOwner->m_hWnd : ::GetParent(m_hWnd);
    if (!child && !hWndCenter && AfxGetMainWnd()) hWndCenter = AfxGetMainWnd()->m_hWnd;
    if (child) {
        HWND hParent = ::GetParent(m_hWnd);
        ::GetClientRect(hParent, &rcArea);
        rcCenter = rcArea;
        if (hWndCenter && hWndCenter != hParent) {
            ::GetWindowRect(hWndCenter, &rcCenter);
            ::MapWindowPoints(nullptr, hParent, reinterpret_cast<POINT*>(&rcCenter), 2);
        }
    } else if (hWndCenter && ::IsWindowVisible(hWndCenter)) {
        ::GetWindowRect(hWndCenter, &rcCenter);
    }
    int w = rcDlg.right - rcDlg.left, h = rcDlg.bottom - rcDlg.top;
    // A 400 by 300 window over an owner spanning 100 to 900 and 100 to 700 goes to x = 500 - 200 =
    // 300 and y = 400 - 150 = 250.
    int x = (rcCenter.left + rcCenter.right) / 2 - w / 2;
    int y = (rcCenter.top + rcCenter.bottom) / 2 - h / 2;
    // The left and top limits are applied last, so they win when the window is larger than the
    // area: 1000 wide in 0 to 800 gives -200, then 0.
    x = std::max<int>(rcArea.left, std::min<int>(x, rcArea.right - w));
    y = std::max<int>(rcArea.top, std::min<int>(y, rcArea.bottom - h));
    ::SetWindowPos(m_hWnd, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

BOOL CWnd::WalkPreTranslateTree(HWND hWndStop, MSG* pMsg) {
    for (HWND h = pMsg->hwnd; h; h = ::GetParent(h)) {
        CWnd* pWnd = FromHandlePermanent(h);
        if (pWnd && pWnd->PreTranslateMessage(pMsg)) return TRUE;
        // Tested after the window was asked, so hWndStop itself still gets its turn; a null
        // hWndStop lets the walk go on until there is no parent.
        if (h == hWndStop) break;
    }
    return FALSE;
}

int CWnd::RunModalLoop(DWORD dwFlags) {
    HWND hWnd = m_hWnd;
    // Set before anything is shown, so that an EndModalLoop called while showing clears the flag
    // and the loop below never starts waiting.
    m_nFlags |= WF_MODALLOOP | WF_CONTINUEMODAL;
    if (dwFlags & MLF_SHOWONIDLE) {
        ::ShowWindow(hWnd, SW_SHOWNORMAL);
        HWND hFocus = ::GetFocus();
        // A focus already inside the window, such as one set during initialization, is kept.
        if (!hFocus || (hFocus != hWnd && !::IsChild(hWnd, hFocus))) ::SetFocus(hWnd);
        ::UpdateWindow(hWnd);
    }
    DialogDriverRun(hWnd);
    while (::IsWindow(hWnd) && ContinueModal()) {
        // EndDialog called on the window (or on a page in it) ends the loop too.
        INT_PTR nEnded = 0;
        // Checked before fetching the next message, so that a finished dialog does not wait for
        // more input.
        if (::GetDialogEndResult(hWnd, &nEnded)) {
            EndModalLoop(static_cast<int>(nEnded));
            break;
        }
        MSG msg;
        if (::ModalGetMessage(&msg) != 1) {
            // WM_QUIT (posted again for the outer loop), or no input can come: cancelled.
            EndModalLoop(IDCANCEL);
            break;
        }
        CWinThread* pThread = AfxGetThread();
        // Without a thread object the walk is made directly. A message that was taken is neither
        // translated nor dispatched.
        BOOL bTaken = pThread ? pThread->PreTranslateMessage(&msg) : WalkPreTranslateTree(nullptr, &msg);
        if (!bTaken) {
            ::TranslateMessage(&msg);
            ::DispatchMessageW(&msg);
        }
    }
    if (::IsWindow(hWnd) && FromHandlePermanent(hWnd) == this) m_nFlags &= ~(WF_MODALLOOP | WF_CONTINUEMODAL);
    return m_nModalResult;
}

// Only records the result and clears the flag; the loop notices at its next test, and the window
// is not destroyed here.
void CWnd::EndModalLoop(int nResult) {
    m_nModalResult = nResult;
    m_nFlags &= ~WF_CONTINUEMODAL;
}

int CWnd::GetDlgItemText(int nID, CString& rString) const {
    rString.Empty();
    if (CWnd* pWnd = GetDlgItem(nID)) pWnd->GetWindowText(rString);
    return rString.GetLength();
}

// Returns the first checked id in ascending order, or 0 when none is checked or the range is
// empty.
int CWnd::GetCheckedRadioButton(int nIDFirst, int nIDLast) const {
    for (int nID = nIDFirst; nID <= nIDLast; ++nID)
        if (IsDlgButtonChecked(nID)) return nID;
    return 0;
}

CWnd* CWnd::GetNextDlgTabItem(CWnd* pWndCtl, BOOL bPrevious) const {
    return FromHandle(::GetNextDlgTabItem(m_hWnd, pWndCtl ? pWndCtl->m_hWnd : nullptr, bPrevious));
}

CWnd* CWnd::GetNextDlgGroupItem(CWnd* pWndCtl, BOOL bPrevious) const {
    return FromHandle(::GetNextDlgGroupItem(m_hWnd, pWndCtl ? pWndCtl->m_hWnd : nullptr, bPrevious));
}

// A null font sends a null handle, which makes a control use the system font. WM_SETFONT does not
// hand over ownership, so the font must outlive its use by the control.
void CWnd::SetFont(CFont* pFont, BOOL bRedraw) {
    SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(pFont ? pFont->m_hObject : nullptr), bRedraw);
}

CFont* CWnd::GetFont() const {
    return CFont::FromHandle(reinterpret_cast<HFONT>(::SendMessageW(m_hWnd, WM_GETFONT, 0, 0)));
}
