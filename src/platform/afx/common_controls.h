// The class library's objects over the common controls: CSpinButtonCtrl (up-down), CProgressCtrl,
// CSliderCtrl (trackbar) and CTabCtrl.
#pragma once

#include "platform/afx/wnd.h"

// Thin wrappers over control messages: the control window holds the state, and the classes declare
// no data members of their own. A window must therefore exist, for instance through Create, before
// the other methods have any effect. Const methods go through ::SendMessageW on m_hWnd, the others
// through the SendMessage member. Some values have a 16-bit and a 32-bit form; the 16-bit setters
// pack their numbers into one LPARAM, in a word order that differs between the up-down and the
// progress control.
class CSpinButtonCtrl : public CWnd {
    DECLARE_DYNAMIC(CSpinButtonCtrl)
  public:
    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
    // nAccel is the number of entries in pAccel, not an index.
    BOOL SetAccel(int nAccel, UDACCEL* pAccel) {
        return BOOL(SendMessage(UDM_SETACCEL, WPARAM(nAccel), reinterpret_cast<LPARAM>(pAccel)));
    }
    // nAccel is the room in pAccel, in entries; the result is the number of accelerators
    // retrieved.
    UINT GetAccel(int nAccel, UDACCEL* pAccel) const {
        return UINT(::SendMessageW(m_hWnd, UDM_GETACCEL, WPARAM(nAccel), reinterpret_cast<LPARAM>(pAccel)));
    }
    int SetBase(int nBase) { return int(SendMessage(UDM_SETBASE, WPARAM(nBase))); }
    UINT GetBase() const { return UINT(::SendMessageW(m_hWnd, UDM_GETBASE, 0, 0)); }
    // A null pWndBuddy sends a null handle. The result wraps the previous buddy, not the new one.
    CWnd* SetBuddy(CWnd* pWndBuddy) {
        return FromHandle(HWND(
            SendMessage(UDM_SETBUDDY, reinterpret_cast<WPARAM>(pWndBuddy ? pWndBuddy->m_hWnd : nullptr))));
    }
    CWnd* GetBuddy() const { return FromHandle(HWND(::SendMessageW(m_hWnd, UDM_GETBUDDY, 0, 0))); }
    // The position travels as 16 bits, so 40000 would arrive as -25536; SetPos32 carries the full
    // int. The cast through short gives a negative previous position its sign back.
    int SetPos(int nPos) { return int(short(LOWORD(SendMessage(UDM_SETPOS, 0, MAKELONG(WORD(nPos), 0))))); }
    int GetPos() const { return int(::SendMessageW(m_hWnd, UDM_GETPOS, 0, 0)); }
    int SetPos32(int nPos) { return int(SendMessage(UDM_SETPOS32, 0, nPos)); }
    // lpbError receives nonzero when the position could not be read, which the returned number
    // alone does not tell.
    int GetPos32(LPBOOL lpbError = nullptr) const {
        return int(::SendMessageW(m_hWnd, UDM_GETPOS32, 0, reinterpret_cast<LPARAM>(lpbError)));
    }
    // The upper limit goes into the low word, the reverse of CProgressCtrl::SetRange. Exchanging
    // the words would exchange the limits and turn the direction of the arrows round.
    void SetRange(short nLower, short nUpper) {
        SendMessage(UDM_SETRANGE, 0, MAKELONG(WORD(nUpper), WORD(nLower)));
    }
    void SetRange32(int nLower, int nUpper) { SendMessage(UDM_SETRANGE32, WPARAM(nLower), nUpper); }
    // Packed with the upper limit in the low word and the lower in the high word; the overload
    // with two references unpacks it with signs.
    DWORD GetRange() const { return DWORD(::SendMessageW(m_hWnd, UDM_GETRANGE, 0, 0)); }
    void GetRange(int& lower, int& upper) const;
    void GetRange32(int& lower, int& upper) const {
        ::SendMessageW(m_hWnd, UDM_GETRANGE32, reinterpret_cast<WPARAM>(&lower),
                       reinterpret_cast<LPARAM>(&upper));
    }
};

// SetPos, OffsetPos and StepIt return the position before the change, and SetStep the step before
// it.
class CProgressCtrl : public CWnd {
    DECLARE_DYNAMIC(CProgressCtrl)
  public:
    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
    // Here the lower limit takes the low word: 0 to 100 is sent as 0x00640000.
    void SetRange(short nLower, short nUpper) {
        SendMessage(PBM_SETRANGE, 0, MAKELONG(WORD(nLower), WORD(nUpper)));
    }
    void SetRange32(int nLower, int nUpper) { SendMessage(PBM_SETRANGE32, WPARAM(nLower), nUpper); }
    void GetRange(int& nLower, int& nUpper) const;
    int GetPos() const { return int(::SendMessageW(m_hWnd, PBM_GETPOS, 0, 0)); }
    int SetPos(int nPos) { return int(SendMessage(PBM_SETPOS, WPARAM(nPos))); }
    // nPos is a distance from the current position, not a new position.
    int OffsetPos(int nPos) { return int(SendMessage(PBM_DELTAPOS, WPARAM(nPos))); }
    int SetStep(int nStep) { return int(SendMessage(PBM_SETSTEP, WPARAM(nStep))); }
    int StepIt() { return int(SendMessage(PBM_STEPIT)); }
};

// Numbers travel in lParam and the redraw flag in wParam, except in SetTicFreq, whose number is in
// wParam. The redraw flags default to FALSE, so a visible slider may show its old state until it
// is repainted.
class CSliderCtrl : public CWnd {
    DECLARE_DYNAMIC(CSliderCtrl)
  public:
    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
    int GetLineSize() const { return int(::SendMessageW(m_hWnd, TBM_GETLINESIZE, 0, 0)); }
    int SetLineSize(int nSize) { return int(SendMessage(TBM_SETLINESIZE, 0, nSize)); }
    int GetPageSize() const { return int(::SendMessageW(m_hWnd, TBM_GETPAGESIZE, 0, 0)); }
    int SetPageSize(int nSize) { return int(SendMessage(TBM_SETPAGESIZE, 0, nSize)); }
    int GetRangeMax() const { return int(::SendMessageW(m_hWnd, TBM_GETRANGEMAX, 0, 0)); }
    int GetRangeMin() const { return int(::SendMessageW(m_hWnd, TBM_GETRANGEMIN, 0, 0)); }
    void GetRange(int& nMin, int& nMax) const {
        nMin = GetRangeMin();
        nMax = GetRangeMax();
    }
    void SetRangeMin(int nMin, BOOL bRedraw = FALSE) { SendMessage(TBM_SETRANGEMIN, bRedraw, nMin); }
    void SetRangeMax(int nMax, BOOL bRedraw = FALSE) { SendMessage(TBM_SETRANGEMAX, bRedraw, nMax); }
    // Redrawing is held back until the second message; otherwise the slider could be painted with
    // the new minimum and the old maximum.
    void SetRange(int nMin, int nMax, BOOL bRedraw = FALSE) {
        SetRangeMin(nMin, FALSE);
        SetRangeMax(nMax, bRedraw);
    }
    int GetPos() const { return int(::SendMessageW(m_hWnd, TBM_GETPOS, 0, 0)); }
    // TRUE asks for a redraw, so the thumb follows the new value at once.
    void SetPos(int nPos) { SendMessage(TBM_SETPOS, TRUE, nPos); }
    void SetTicFreq(int nFreq) { SendMessage(TBM_SETTICFREQ, WPARAM(nFreq)); }
    BOOL SetTic(int nTic) { return BOOL(SendMessage(TBM_SETTIC, 0, nTic)); }
    void ClearTics(BOOL bRedraw = FALSE) { SendMessage(TBM_CLEARTICS, bRedraw); }
    int GetNumTics() const { return int(::SendMessageW(m_hWnd, TBM_GETNUMTICS, 0, 0)); }
    void GetThumbRect(LPRECT lprc) const {
        ::SendMessageW(m_hWnd, TBM_GETTHUMBRECT, 0, reinterpret_cast<LPARAM>(lprc));
    }
    void GetChannelRect(LPRECT lprc) const {
        ::SendMessageW(m_hWnd, TBM_GETCHANNELRECT, 0, reinterpret_cast<LPARAM>(lprc));
    }
};

// Items are addressed by zero-based index. Inserting or deleting one shifts those after it, so an
// index kept by the caller has to be adjusted.
class CTabCtrl : public CWnd {
    DECLARE_DYNAMIC(CTabCtrl)
  public:
    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
    int GetItemCount() const { return int(::SendMessageW(m_hWnd, TCM_GETITEMCOUNT, 0, 0)); }
    // The caller sets the mask first to say which fields it wants; for text it also supplies the
    // buffer and its size.
    BOOL GetItem(int nItem, TCITEMW* pTabCtrlItem) const {
        return BOOL(
            ::SendMessageW(m_hWnd, TCM_GETITEMW, WPARAM(nItem), reinterpret_cast<LPARAM>(pTabCtrlItem)));
    }
    BOOL SetItem(int nItem, TCITEMW* pTabCtrlItem) {
        return BOOL(SendMessage(TCM_SETITEMW, WPARAM(nItem), reinterpret_cast<LPARAM>(pTabCtrlItem)));
    }
    // Returns the new item's index, or -1 on failure.
    LONG InsertItem(int nItem, TCITEMW* pTabCtrlItem) {
        return LONG(SendMessage(TCM_INSERTITEMW, WPARAM(nItem), reinterpret_cast<LPARAM>(pTabCtrlItem)));
    }
    LONG InsertItem(int nItem, LPCWSTR lpszItem);
    BOOL DeleteItem(int nItem) { return BOOL(SendMessage(TCM_DELETEITEM, WPARAM(nItem))); }
    BOOL DeleteAllItems() { return BOOL(SendMessage(TCM_DELETEALLITEMS)); }
    BOOL GetItemRect(int nItem, LPRECT lpRect) const {
        return BOOL(::SendMessageW(m_hWnd, TCM_GETITEMRECT, WPARAM(nItem), reinterpret_cast<LPARAM>(lpRect)));
    }
    int GetCurSel() const { return int(::SendMessageW(m_hWnd, TCM_GETCURSEL, 0, 0)); }
    // Returns the previously selected index, or -1. The control sends no selection-change
    // notification for this message, so the caller has to switch the page itself.
    int SetCurSel(int nItem) { return int(SendMessage(TCM_SETCURSEL, WPARAM(nItem))); }
    // Changes lpRect in place: TRUE turns a display area into the window rectangle around it,
    // FALSE does the reverse.
    void AdjustRect(BOOL bLarger, LPRECT lpRect) {
        SendMessage(TCM_ADJUSTRECT, bLarger, reinterpret_cast<LPARAM>(lpRect));
    }
};
