// The class library's objects over the standard controls: CStatic, CButton, CEdit, CListBox,
// CComboBox and CScrollBar. Texts come back as CString, sized by the control, never cut.
// Owner-drawn buttons, list boxes and combo boxes draw and measure their items in DrawItem and
// MeasureItem, which the parent's WM_DRAWITEM and WM_MEASUREITEM reach through reflection.
#pragma once

#include "platform/afx/wnd.h"

class CStatic : public CWnd {
    DECLARE_DYNAMIC(CStatic)
  public:
    // Statics created without an id share 0xFFFF. Give one its own id if it must be looked up or
    // its notifications handled.
    BOOL Create(LPCWSTR lpszText, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID = 0xFFFF);
    // Returns the icon shown before, or null. The control does not take ownership, so the caller
    // still has to free its icons.
    HICON SetIcon(HICON hIcon) { return HICON(SendMessage(STM_SETICON, WPARAM(hIcon))); }
    HICON GetIcon() const { return HICON(::SendMessageW(m_hWnd, STM_GETICON, 0, 0)); }
    // Returns the previous bitmap, which the caller must delete if it owns it; the static needs
    // the SS_BITMAP style to show the new one.
    HBITMAP SetBitmap(HBITMAP hBitmap) {
        return HBITMAP(SendMessage(STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(hBitmap)));
    }
    HBITMAP GetBitmap() const { return HBITMAP(::SendMessageW(m_hWnd, STM_GETIMAGE, IMAGE_BITMAP, 0)); }
    // Called for a static with SS_OWNERDRAW; without an override nothing is drawn.
    virtual void DrawItem(LPDRAWITEMSTRUCT) {}
    BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
};

class CButton : public CWnd {
    DECLARE_DYNAMIC(CButton)
  public:
    BOOL Create(LPCWSTR lpszCaption, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
    // Returns a set of bits, with the check state, the pushed look and the focus together, so test
    // it with masks and not by equality.
    UINT GetState() const { return UINT(::SendMessageW(m_hWnd, BM_GETSTATE, 0, 0)); }
    // Changes only the pushed look; no click is sent to the parent.
    void SetState(BOOL bHighlight) { SendMessage(BM_SETSTATE, bHighlight); }
    int GetCheck() const { return int(::SendMessageW(m_hWnd, BM_GETCHECK, 0, 0)); }
    // Takes 0 (off), 1 (on) or 2 (undetermined, for three-state buttons). It sends no BN_CLICKED,
    // and checking one radio button does not clear the others in its group.
    void SetCheck(int nCheck) { SendMessage(BM_SETCHECK, WPARAM(nCheck)); }
    // The low word holds the button's type and its layout flags together: an automatic check box
    // (3) with BS_MULTILINE (0x2000) gives 0x2003, so mask the type before comparing.
    UINT GetButtonStyle() const { return UINT(GetStyle() & 0xFFFF); }
    void SetButtonStyle(UINT nStyle, BOOL bRedraw = TRUE) { SendMessage(BM_SETSTYLE, nStyle, bRedraw); }
    // Hands back the earlier bitmap, which stays the caller's to delete.
    HBITMAP SetBitmap(HBITMAP hBitmap) {
        return HBITMAP(SendMessage(BM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(hBitmap)));
    }
    HBITMAP GetBitmap() const { return HBITMAP(::SendMessageW(m_hWnd, BM_GETIMAGE, IMAGE_BITMAP, 0)); }
    HICON SetIcon(HICON hIcon) {
        return HICON(SendMessage(BM_SETIMAGE, IMAGE_ICON, reinterpret_cast<LPARAM>(hIcon)));
    }
    virtual void DrawItem(LPDRAWITEMSTRUCT) {}
    BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
};

class CEdit : public CWnd {
    DECLARE_DYNAMIC(CEdit)
  public:
    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
    // 0 asks for the control's largest limit, not for an empty field. The limit holds for what the
    // user enters; it neither cuts text already there nor text set by the program.
    void LimitText(int nChars = 0) { SendMessage(EM_LIMITTEXT, WPARAM(nChars)); }
    void SetLimitText(UINT nMax) { SendMessage(EM_LIMITTEXT, nMax); }
    UINT GetLimitText() const { return UINT(::SendMessageW(m_hWnd, EM_GETLIMITTEXT, 0, 0)); }
    // Start in the low word, end in the high word; the result is -1 when either is above 65535, so
    // long texts need the overload with two ints.
    DWORD GetSel() const { return DWORD(::SendMessageW(m_hWnd, EM_GETSEL, 0, 0)); }
    void GetSel(int& nStartChar, int& nEndChar) const;
    void SetSel(int nStartChar, int nEndChar, BOOL bNoScroll = FALSE);
    // Each half is read as a signed short so that 0xFFFF becomes -1: MAKELONG(0, 0xFFFF) turns
    // into 0 and -1 and selects everything. Only positions up to 32767 fit this form.
    void SetSel(DWORD dwSelection, BOOL bNoScroll = FALSE) {
        SetSel(short(LOWORD(dwSelection)), short(HIWORD(dwSelection)), bNoScroll);
    }
    // With nothing selected, the text is inserted at the caret. Undo can take the change back only
    // if bCanUndo is TRUE.
    void ReplaceSel(LPCWSTR lpszNewText, BOOL bCanUndo = FALSE) {
        SendMessage(EM_REPLACESEL, bCanUndo, reinterpret_cast<LPARAM>(lpszNewText));
    }
    // Deletes the selected text without touching the clipboard; the rest of the text stays.
    void Clear() { SendMessage(WM_CLEAR); }
    void Copy() { SendMessage(WM_COPY); }
    void Cut() { SendMessage(WM_CUT); }
    void Paste() { SendMessage(WM_PASTE); }
    // The control keeps one step, so a second call puts the undone change back.
    BOOL Undo() { return BOOL(SendMessage(EM_UNDO)); }
    BOOL CanUndo() const { return BOOL(::SendMessageW(m_hWnd, EM_CANUNDO, 0, 0)); }
    void EmptyUndoBuffer() { SendMessage(EM_EMPTYUNDOBUFFER); }
    // The flag is set when the user edits and cleared when the program sets the whole text, so it
    // tells whether there is something to save.
    BOOL GetModify() const { return BOOL(::SendMessageW(m_hWnd, EM_GETMODIFY, 0, 0)); }
    void SetModify(BOOL bModified = TRUE) { SendMessage(EM_SETMODIFY, bModified); }
    // 0 makes the control show the text itself again.
    void SetPasswordChar(WCHAR ch) { SendMessage(EM_SETPASSWORDCHAR, ch); }
    WCHAR GetPasswordChar() const { return WCHAR(::SendMessageW(m_hWnd, EM_GETPASSWORDCHAR, 0, 0)); }
    BOOL SetReadOnly(BOOL bReadOnly = TRUE) { return BOOL(SendMessage(EM_SETREADONLY, bReadOnly)); }
    // EM_LINELENGTH takes a character's index, not a line number, and returns the length of the
    // line holding that character. With -1 it counts the unselected characters on the lines the
    // selection touches.
    int LineLength(int nLine = -1) const {
        return int(::SendMessageW(m_hWnd, EM_LINELENGTH, WPARAM(nLine), 0));
    }
    // Both margins are pixels packed into 16 bits each: 4 and 6 are sent as 0x00060004.
    void SetMargins(UINT nLeft, UINT nRight) {
        SendMessage(EM_SETMARGINS, EC_LEFTMARGIN | EC_RIGHTMARGIN, MAKELONG(nLeft, nRight));
    }
};

class CListBox : public CWnd {
    DECLARE_DYNAMIC(CListBox)
  public:
    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
    int GetCount() const { return int(::SendMessageW(m_hWnd, LB_GETCOUNT, 0, 0)); }
    // -1 when nothing is selected. In a multiple-selection list this is the item with the focus,
    // selected or not.
    int GetCurSel() const { return int(::SendMessageW(m_hWnd, LB_GETCURSEL, 0, 0)); }
    // -1 clears the selection and then also returns -1, which is no failure in that case.
    int SetCurSel(int nSelect) { return int(SendMessage(LB_SETCURSEL, WPARAM(nSelect))); }
    // Positive for selected, 0 for not, -1 for a bad index, so a plain test for nonzero takes an
    // error as selected.
    int GetSel(int nIndex) const { return int(::SendMessageW(m_hWnd, LB_GETSEL, WPARAM(nIndex), 0)); }
    // For multiple-selection lists only; an nIndex of -1 applies bSelect to all items.
    int SetSel(int nIndex, BOOL bSelect = TRUE) { return int(SendMessage(LB_SETSEL, bSelect, nIndex)); }
    int GetSelCount() const { return int(::SendMessageW(m_hWnd, LB_GETSELCOUNT, 0, 0)); }
    // rgIndex must have room for nMaxItems ints. Returns the number stored, or -1 for a
    // single-selection list.
    int GetSelItems(int nMaxItems, LPINT rgIndex) const {
        return int(
            ::SendMessageW(m_hWnd, LB_GETSELITEMS, WPARAM(nMaxItems), reinterpret_cast<LPARAM>(rgIndex)));
    }
    // A sorted list picks the place itself, so use the returned index for SetItemData. Negative
    // results are errors: -1, or -2 when memory runs out.
    int AddString(LPCWSTR lpszItem) {
        return int(SendMessage(LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(lpszItem)));
    }
    // Puts the item at nIndex even in a sorted list; -1 appends it.
    int InsertString(int nIndex, LPCWSTR lpszItem) {
        return int(SendMessage(LB_INSERTSTRING, WPARAM(nIndex), reinterpret_cast<LPARAM>(lpszItem)));
    }
    // Returns the number of items left. Later items move down by one, so delete several from the
    // highest index to the lowest.
    int DeleteString(UINT nIndex) { return int(SendMessage(LB_DELETESTRING, nIndex)); }
    void ResetContent() { SendMessage(LB_RESETCONTENT); }
    int GetTextLen(int nIndex) const { return int(::SendMessageW(m_hWnd, LB_GETTEXTLEN, WPARAM(nIndex), 0)); }
    void GetText(int nIndex, CString& rString) const;
    // A bad index gives -1, which looks the same as a stored value of -1.
    DWORD_PTR GetItemData(int nIndex) const {
        return DWORD_PTR(::SendMessageW(m_hWnd, LB_GETITEMDATA, WPARAM(nIndex), 0));
    }
    // The list keeps only the value. Memory it points to must be freed by its owner before the
    // item is deleted or the list reset.
    int SetItemData(int nIndex, DWORD_PTR dwItemData) {
        return int(SendMessage(LB_SETITEMDATA, WPARAM(nIndex), LPARAM(dwItemData)));
    }
    // A bad index comes back as a pointer with all bits set, not as null, so a null test does not
    // catch it.
    void* GetItemDataPtr(int nIndex) const { return reinterpret_cast<void*>(GetItemData(nIndex)); }
    int SetItemDataPtr(int nIndex, void* pData) {
        return SetItemData(nIndex, reinterpret_cast<DWORD_PTR>(pData));
    }
    // Finds an item that begins with lpszItem, ignoring case. The search starts after nStartAfter
    // and wraps round to it; -1 covers the list from the top.
    int FindString(int nStartAfter, LPCWSTR lpszItem) const {
        return int(
            ::SendMessageW(m_hWnd, LB_FINDSTRING, WPARAM(nStartAfter), reinterpret_cast<LPARAM>(lpszItem)));
    }
    // Matches the whole item text, still ignoring case, where FindString accepts a beginning.
    int FindStringExact(int nIndexStart, LPCWSTR lpszFind) const {
        return int(::SendMessageW(m_hWnd, LB_FINDSTRINGEXACT, WPARAM(nIndexStart),
                                  reinterpret_cast<LPARAM>(lpszFind)));
    }
    // Selects the item it finds and scrolls to it; meant for single-selection lists. Returns -1
    // and leaves the selection alone when nothing matches.
    int SelectString(int nStartAfter, LPCWSTR lpszItem) {
        return int(SendMessage(LB_SELECTSTRING, WPARAM(nStartAfter), reinterpret_cast<LPARAM>(lpszItem)));
    }
    int GetTopIndex() const { return int(::SendMessageW(m_hWnd, LB_GETTOPINDEX, 0, 0)); }
    int SetTopIndex(int nIndex) { return int(SendMessage(LB_SETTOPINDEX, WPARAM(nIndex))); }
    // The rectangle is in the list box's client coordinates, and is filled even for an item
    // scrolled out of view.
    int GetItemRect(int nIndex, LPRECT lpRect) const {
        return int(::SendMessageW(m_hWnd, LB_GETITEMRECT, WPARAM(nIndex), reinterpret_cast<LPARAM>(lpRect)));
    }
    // nIndex counts only in lists whose items vary in height; pass 0 for the others.
    int GetItemHeight(int nIndex) const {
        return int(::SendMessageW(m_hWnd, LB_GETITEMHEIGHT, WPARAM(nIndex), 0));
    }
    int SetItemHeight(int nIndex, UINT cyItemHeight) {
        return int(SendMessage(LB_SETITEMHEIGHT, WPARAM(nIndex), MAKELONG(cyItemHeight, 0)));
    }
    int GetCaretIndex() const { return int(::SendMessageW(m_hWnd, LB_GETCARETINDEX, 0, 0)); }
    // bScroll is passed on as the message's flag, where TRUE scrolls until the item is at least
    // partly visible and FALSE until it is fully visible.
    int SetCaretIndex(int nIndex, BOOL bScroll = TRUE) {
        return int(SendMessage(LB_SETCARETINDEX, WPARAM(nIndex), bScroll));
    }
    virtual void DrawItem(LPDRAWITEMSTRUCT) {}
    // With this empty default the item keeps the size Windows put into the structure.
    virtual void MeasureItem(LPMEASUREITEMSTRUCT) {}
    BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
};

class CComboBox : public CWnd {
    DECLARE_DYNAMIC(CComboBox)
  public:
    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
    int GetCount() const { return int(::SendMessageW(m_hWnd, CB_GETCOUNT, 0, 0)); }
    // The list's selection; -1 when none is chosen, as after the user has typed into the edit
    // field.
    int GetCurSel() const { return int(::SendMessageW(m_hWnd, CB_GETCURSEL, 0, 0)); }
    // -1 clears both the selection and the edit field and returns -1. The parent gets no
    // CBN_SELCHANGE.
    int SetCurSel(int nSelect) { return int(SendMessage(CB_SETCURSEL, WPARAM(nSelect))); }
    int AddString(LPCWSTR lpszString) {
        return int(SendMessage(CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(lpszString)));
    }
    int InsertString(int nIndex, LPCWSTR lpszString) {
        return int(SendMessage(CB_INSERTSTRING, WPARAM(nIndex), reinterpret_cast<LPARAM>(lpszString)));
    }
    int DeleteString(UINT nIndex) { return int(SendMessage(CB_DELETESTRING, nIndex)); }
    // Empties the edit field as well as the list. Data behind the items' pointers must be freed
    // first.
    void ResetContent() { SendMessage(CB_RESETCONTENT); }
    // Counts characters without the terminator; -1 for a bad index, which GetLBText turns into an
    // empty string.
    int GetLBTextLen(int nIndex) const {
        return int(::SendMessageW(m_hWnd, CB_GETLBTEXTLEN, WPARAM(nIndex), 0));
    }
    void GetLBText(int nIndex, CString& rString) const;
    DWORD_PTR GetItemData(int nIndex) const {
        return DWORD_PTR(::SendMessageW(m_hWnd, CB_GETITEMDATA, WPARAM(nIndex), 0));
    }
    int SetItemData(int nIndex, DWORD_PTR dwItemData) {
        return int(SendMessage(CB_SETITEMDATA, WPARAM(nIndex), LPARAM(dwItemData)));
    }
    void* GetItemDataPtr(int nIndex) const { return reinterpret_cast<void*>(GetItemData(nIndex)); }
    int SetItemDataPtr(int nIndex, void* pData) {
        return SetItemData(nIndex, reinterpret_cast<DWORD_PTR>(pData));
    }
    int FindString(int nStartAfter, LPCWSTR lpszString) const {
        return int(
            ::SendMessageW(m_hWnd, CB_FINDSTRING, WPARAM(nStartAfter), reinterpret_cast<LPARAM>(lpszString)));
    }
    int FindStringExact(int nIndexStart, LPCWSTR lpszFind) const {
        return int(::SendMessageW(m_hWnd, CB_FINDSTRINGEXACT, WPARAM(nIndexStart),
                                  reinterpret_cast<LPARAM>(lpszFind)));
    }
    // Matches by beginning like FindString, then selects the item and copies its text to the edit
    // field.
    int SelectString(int nStartAfter, LPCWSTR lpszString) {
        return int(SendMessage(CB_SELECTSTRING, WPARAM(nStartAfter), reinterpret_cast<LPARAM>(lpszString)));
    }
    BOOL LimitText(int nMaxChars) { return BOOL(SendMessage(CB_LIMITTEXT, WPARAM(nMaxChars))); }
    DWORD GetEditSel() const { return DWORD(::SendMessageW(m_hWnd, CB_GETEDITSEL, 0, 0)); }
    // The ends are packed into 16 bits each, so 0 and -1 are sent as 0xFFFF0000 and select the
    // whole text.
    BOOL SetEditSel(int nStartChar, int nEndChar) {
        return BOOL(SendMessage(CB_SETEDITSEL, 0, MAKELONG(WORD(nStartChar), WORD(nEndChar))));
    }
    void ShowDropDown(BOOL bShowIt = TRUE) { SendMessage(CB_SHOWDROPDOWN, bShowIt); }
    BOOL GetDroppedState() const { return BOOL(::SendMessageW(m_hWnd, CB_GETDROPPEDSTATE, 0, 0)); }
    // Gives the rectangle of the dropped-down list in screen coordinates, so convert it before
    // using it inside a parent.
    void GetDroppedControlRect(LPRECT lprect) const {
        ::SendMessageW(m_hWnd, CB_GETDROPPEDCONTROLRECT, 0, reinterpret_cast<LPARAM>(lprect));
    }
    // Returns 0 (CB_OKAY) on success and -1 on failure, the reverse of a BOOL.
    int SetExtendedUI(BOOL bExtended = TRUE) { return int(SendMessage(CB_SETEXTENDEDUI, bExtended)); }
    BOOL GetExtendedUI() const { return BOOL(::SendMessageW(m_hWnd, CB_GETEXTENDEDUI, 0, 0)); }
    // Sets a least width: the list is still as wide as the combo box when that is wider.
    int SetDroppedWidth(UINT nWidth) { return int(SendMessage(CB_SETDROPPEDWIDTH, nWidth)); }
    int GetDroppedWidth() const { return int(::SendMessageW(m_hWnd, CB_GETDROPPEDWIDTH, 0, 0)); }
    int GetItemHeight(int nIndex) const {
        return int(::SendMessageW(m_hWnd, CB_GETITEMHEIGHT, WPARAM(nIndex), 0));
    }
    // nIndex -1 sets the height of the selection field, and 0 that of the list items unless their
    // heights vary.
    int SetItemHeight(int nIndex, UINT cyItemHeight) {
        return int(SendMessage(CB_SETITEMHEIGHT, WPARAM(nIndex), LPARAM(cyItemHeight)));
    }
    int GetTopIndex() const { return int(::SendMessageW(m_hWnd, CB_GETTOPINDEX, 0, 0)); }
    int SetTopIndex(int nIndex) { return int(SendMessage(CB_SETTOPINDEX, WPARAM(nIndex))); }
    virtual void DrawItem(LPDRAWITEMSTRUCT) {}
    virtual void MeasureItem(LPMEASUREITEMSTRUCT) {}
    BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
};

class CScrollBar : public CWnd {
    DECLARE_DYNAMIC(CScrollBar)
  public:
    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
    int GetScrollPos() const { return ::GetScrollPos(m_hWnd, SB_CTL); }
    // Returns the previous position. Windows does not move the thumb after a scroll message, so
    // the parent's handler must call this.
    int SetScrollPos(int nPos, BOOL bRedraw = TRUE) { return ::SetScrollPos(m_hWnd, SB_CTL, nPos, bRedraw); }
    void GetScrollRange(LPINT lpMinPos, LPINT lpMaxPos) const {
        ::GetScrollRange(m_hWnd, SB_CTL, lpMinPos, lpMaxPos);
    }
    void SetScrollRange(int nMinPos, int nMaxPos, BOOL bRedraw = TRUE) {
        ::SetScrollRange(m_hWnd, SB_CTL, nMinPos, nMaxPos, bRedraw);
    }
    // The API returns the thumb's position, so a valid position of 0 would read as failure; the
    // IsWindow test turns it into TRUE. The caller fills in cbSize and fMask.
    BOOL SetScrollInfo(LPSCROLLINFO lpScrollInfo, BOOL bRedraw = TRUE) {
        return ::SetScrollInfo(m_hWnd, SB_CTL, lpScrollInfo, bRedraw) != 0 || ::IsWindow(m_hWnd);
    }
    // Overwrites the caller's fMask with nMask; cbSize must be set beforehand.
    BOOL GetScrollInfo(LPSCROLLINFO lpScrollInfo, UINT nMask = SIF_ALL) {
        lpScrollInfo->fMask = nMask;
        return ::GetScrollInfo(m_hWnd, SB_CTL, lpScrollInfo);
    }
    void ShowScrollBar(BOOL bShow = TRUE) { ::ShowScrollBar(m_hWnd, SB_CTL, bShow); }
    // FALSE can also mean that the arrows were already in the requested state.
    BOOL EnableScrollBar(UINT nArrowFlags = ESB_ENABLE_BOTH) {
        return ::EnableScrollBar(m_hWnd, SB_CTL, nArrowFlags);
    }
};
