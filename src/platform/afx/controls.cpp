/*
 * Creates the standard controls by window class, passes owner-draw messages to the control objects
 * and reads list texts at full length. A parent's WM_DRAWITEM or WM_MEASUREITEM reaches
 * OnChildNotify, which calls the virtual DrawItem or MeasureItem and leaves the other messages to
 * CWnd. List and combo boxes share the helpers for this and for reading texts, differing only in
 * the message they pass.
 */
#include "platform/afx/controls.h"

#include <algorithm>

IMPLEMENT_DYNAMIC(CStatic, CWnd)
IMPLEMENT_DYNAMIC(CButton, CWnd)
IMPLEMENT_DYNAMIC(CEdit, CWnd)
IMPLEMENT_DYNAMIC(CListBox, CWnd)
IMPLEMENT_DYNAMIC(CComboBox, CWnd)
IMPLEMENT_DYNAMIC(CScrollBar, CWnd)

namespace {

// Owner-drawn items are drawn and measured by the control's own object.
template <class T>
BOOL DrawOrMeasure(T* pCtl, UINT message, LPARAM lParam, LRESULT* pResult) {
    if (message == WM_DRAWITEM) {
        pCtl->DrawItem(reinterpret_cast<LPDRAWITEMSTRUCT>(lParam));
    } else if (message == WM_MEASUREITEM) {
        pCtl->MeasureItem(reinterpret_cast<LPMEASUREITEMSTRUCT>(lParam));
    } else {
        // Tells OnChildNotify that the message was not an owner-draw one, so it goes on to CWnd.
        return FALSE;
    }
    // TRUE is the answer Windows expects for both messages once handled; a caller that wants no
    // result passes null.
    if (pResult) *pResult = TRUE;
    return TRUE;
}

// A list item's text (LB_GETTEXT or CB_GETLBTEXT) of nLen characters; empty when nLen is an error.
void ControlsItemText(HWND hWnd, UINT msg, int nIndex, int nLen, CString& rString) {
    // Emptied before the length test, so a bad index (length -1) does not leave an earlier item's
    // text in rString.
    rString.Empty();
    if (nLen < 0) return;
    // Room for the text, or for the item data of a list without strings.
    LPWSTR p = rString.GetBuffer(nLen + static_cast<int>(sizeof(DWORD_PTR)) + 1);
    // With nLen 5 and an 8-byte DWORD_PTR the buffer holds 14 characters, one of them for the
    // terminator.
    LRESULT got = ::SendMessageW(hWnd, msg, WPARAM(nIndex), reinterpret_cast<LPARAM>(p));
    // An error gives an empty string, and a count above nLen is cut, so the spare room does not
    // end up in the text.
    rString.ReleaseBuffer(got < 0 ? 0 : std::min(int(got), nLen));
}

}  // namespace

BOOL CStatic::Create(LPCWSTR lpszText, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
    return CWnd::Create(WC_STATICW, lpszText, dwStyle, rect, pParentWnd, nID);
}

BOOL CStatic::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
    if (message != WM_DRAWITEM) return CWnd::OnChildNotify(message, wParam, lParam, pResult);
    DrawItem(reinterpret_cast<LPDRAWITEMSTRUCT>(lParam));
    return TRUE;
}

BOOL CButton::Create(LPCWSTR lpszCaption, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
    return CWnd::Create(WC_BUTTONW, lpszCaption, dwStyle, rect, pParentWnd, nID);
}

BOOL CButton::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
    if (message != WM_DRAWITEM) return CWnd::OnChildNotify(message, wParam, lParam, pResult);
    // The default DrawItem is empty, so an owner-drawn button without an override stays unpainted
    // though the message counts as handled.
    DrawItem(reinterpret_cast<LPDRAWITEMSTRUCT>(lParam));
    return TRUE;
}

BOOL CEdit::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
    return CWnd::Create(WC_EDITW, nullptr, dwStyle, rect, pParentWnd, nID);
}

void CEdit::GetSel(int& nStartChar, int& nEndChar) const {
    // Read through pointers because the packed result of EM_GETSEL has only 16 bits for each end;
    // a position such as 70000 survives here.
    DWORD s = 0, e = 0;
    ::SendMessageW(m_hWnd, EM_GETSEL, reinterpret_cast<WPARAM>(&s), reinterpret_cast<LPARAM>(&e));
    nStartChar = static_cast<int>(s);
    nEndChar = static_cast<int>(e);
}

void CEdit::SetSel(int nStartChar, int nEndChar, BOOL bNoScroll) {
    // 0 and -1 select the whole text; a start of -1 removes the selection.
    SendMessage(EM_SETSEL, static_cast<WPARAM>(nStartChar), nEndChar);
    if (!bNoScroll) SendMessage(EM_SCROLLCARET);
}

BOOL CListBox::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
    return CWnd::Create(WC_LISTBOXW, nullptr, dwStyle, rect, pParentWnd, nID);
}

void CListBox::GetText(int nIndex, CString& rString) const {
    ControlsItemText(m_hWnd, LB_GETTEXT, nIndex, GetTextLen(nIndex), rString);
}

BOOL CListBox::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
    if (DrawOrMeasure(this, message, lParam, pResult)) return TRUE;
    return CWnd::OnChildNotify(message, wParam, lParam, pResult);
}

BOOL CComboBox::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
    return CWnd::Create(WC_COMBOBOXW, nullptr, dwStyle, rect, pParentWnd, nID);
}

void CComboBox::GetLBText(int nIndex, CString& rString) const {
    ControlsItemText(m_hWnd, CB_GETLBTEXT, nIndex, GetLBTextLen(nIndex), rString);
}

BOOL CComboBox::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
    if (DrawOrMeasure(this, message, lParam, pResult)) return TRUE;
    return CWnd::OnChildNotify(message, wParam, lParam, pResult);
}

BOOL CScrollBar::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
    return CWnd::Create(WC_SCROLLBARW, nullptr, dwStyle, rect, pParentWnd, nID);
}
