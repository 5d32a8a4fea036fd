/*
 * Gives derived combo boxes a common way to be created, to handle keys and to report a choice.
 * Keys are caught before the dialog sees them, and a choice made in the list arrives as a
 * reflected CBN_SELENDOK; both paths lead to the derived class, through OnEnter or NotifyParent,
 * which can pass its value to SendValue for the parent.
 */
#include "ui/drop_combo.h"

#include "platform/win/ctl_defs.h"
#include "platform/win/gdi.h"
#include "platform/win/user.h"
#include "platform/win/user_defs.h"

BEGIN_MESSAGE_MAP(CTalDropCombo, CComboBox)
ON_CONTROL_REFLECT(CBN_SELENDOK, &CTalDropCombo::OnSelEndOk)
ON_CONTROL_REFLECT(CBN_SETFOCUS, &CTalDropCombo::OnSetFocusReflect)
END_MESSAGE_MAP()

BOOL CTalDropCombo::PreTranslateMessage(MSG* pMsg) {
    if (pMsg->message == WM_KEYDOWN) {
        switch (pMsg->wParam) {
            case VK_ESCAPE:
                // With the list closed, Escape goes on to the base class, so the dialog can still
                // act on it.
                if (!GetDroppedState()) break;
                ShowDropDown(FALSE);
                return TRUE;
            case VK_TAB:
                if (CWnd* pParent = GetParent())
                    if (CWnd* pNext = pParent->GetNextDlgTabItem(this)) pNext->SetFocus();
                return TRUE;
            case VK_RETURN: {
                const BOOL bDropped = GetDroppedState();
                if (bDropped) {
                    // The highlighted item of the open list is the current selection.
                    int nSel = GetCurSel();
                    ShowDropDown(FALSE);
                    SetCurSel(nSel);
                }
                OnEnter(bDropped);
                return TRUE;
            }
            case VK_UP:
            case VK_DOWN:
                // A negative key state means the key is down. With Alt or Ctrl held, or the list
                // already open, the arrow keeps its normal meaning.
                if (::GetKeyState(VK_MENU) < 0 || ::GetKeyState(VK_CONTROL) < 0 || GetDroppedState()) break;
                ShowDropDown(TRUE);
                return TRUE;
            default:
                break;
        }
    }
    return CComboBox::PreTranslateMessage(pMsg);
}

int CTalDropCombo::OnCreateControl(LPCREATESTRUCT lpCreateStruct) {
    // The window's own creation must succeed before the font is set and OnControlCreated runs;
    // returning -1 makes Windows give up the window.
    if (DefWindowProc(WM_CREATE, 0, reinterpret_cast<LPARAM>(lpCreateStruct)) == -1) return -1;
    SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(::GetStockObject(SYSTEM_FONT)), TRUE);
    OnControlCreated();
    return 0;
}

DWORD CTalDropCombo::ComboStyles() const {
    return WS_CLIPCHILDREN | WS_VSCROLL | CBS_HASSTRINGS | m_dwKindStyle;
}

void CTalDropCombo::PreSubclassWindow() {
    // A subclassed window already exists, so its styles are added here; PreCreateWindow does the
    // same for a window still to be made.
    ModifyStyle(0, ComboStyles());
    CComboBox::PreSubclassWindow();
}

BOOL CTalDropCombo::PreCreateWindow(CREATESTRUCT& cs) {
    cs.style |= ComboStyles();
    return CComboBox::PreCreateWindow(cs);
}

void CTalDropCombo::SendValue(LONG_PTR lValue) {
    // The record lives on the stack, which is enough because SendMessageW returns only after the
    // parent has handled it. The parent must copy what it wants to keep.
    NMVALUE record{};
    record.hdr.hwndFrom = m_hWnd;
    record.hdr.idFrom = UINT_PTR(::GetWindowLongW(m_hWnd, GWL_ID));
    record.hdr.code = NM_CLICK;
    record.lValue = lValue;
    ::SendMessageW(::GetParent(m_hWnd), WM_NOTIFY, record.hdr.idFrom, reinterpret_cast<LPARAM>(&record));
}

void CTalDropCombo::OnSelEndOk() {
    NotifyParent();
}

void CTalDropCombo::OnSetFocusReflect() {}
