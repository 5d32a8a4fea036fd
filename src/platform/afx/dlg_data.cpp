/*
 * Moves values between a dialog's members and its Win32 controls, in the direction
 * m_bSaveAndValidate gives: TRUE reads the controls, FALSE fills them. The exchange functions
 * fetch their control through the CDataExchange, which records it as the last one used, and the
 * checks and Fail work on that record. A DDV_ call therefore belongs directly after the DDX_ call
 * for the same value. A refused value shows its message first and then leaves through Fail, which
 * throws, so the rest of the exchange does not run.
 */
#include "platform/afx/dlg_data.h"

#include "platform/afx/exceptions.h"
#include "platform/afx/msgbox.h"
#include "platform/win/resource.h"

namespace {

// The program's wording when its string table has one, else the framework's.
CString Message(UINT nID, LPCWSTR lpszFallback) {
    LPCWSTR lpsz = FindResourceString(nID);
    return lpsz ? lpsz : lpszFallback;
}

CString DataItemText(CDataExchange* pDX, int nIDC) {
    HWND h = pDX->PrepareCtrl(nIDC);
    CString s;
    if (CWnd* pWnd = CWnd::FromHandle(h)) pWnd->GetWindowText(s);
    return s;
}

void SetItemText(HWND h, LPCWSTR text) {
    ::SetWindowTextW(h, text);
}

// A signed or unsigned whole number within its type, spaces around it allowed.
bool ParseNumber(const CString& text, bool bSigned, long long lo, long long hi, long long* out) {
    CString s = text;
    s.TrimLeft();
    s.TrimRight();
    int i = 0, n = s.GetLength();
    bool negative = false;
    // A plus sign is accepted for unsigned types too, but a minus is refused for them outright,
    // even in "-0".
    if (i < n && (s[i] == u'-' || s[i] == u'+')) {
        if (s[i] == u'-' && !bSigned) return false;
        negative = s[i++] == u'-';
    }
    // Catches blank text and a lone sign, so an empty field is refused instead of being read as 0.
    if (i >= n) return false;
    long long v = 0;
    for (; i < n; ++i) {
        if (s[i] < u'0' || s[i] > u'9') return false;
        v = v * 10 + (s[i] - u'0');
        // The cap lies just above 0xFFFFFFFF, the largest limit passed in, so no valid number is
        // lost, and v cannot overflow however many digits follow. 4294967297 stops here;
        // 4294967296 gets through and fails the range check below.
        if (v > 0x100000000LL) return false;
    }
    if (negative) v = -v;
    // The sign has to be applied first: for a short, "-32768" is collected as 32768 and fits only
    // once negated.
    if (v < lo || v > hi) return false;
    *out = v;
    return true;
}

// Common body of the numeric DDX_Text overloads. lo and hi must lie within T, because the final
// cast relies on them to keep the value whole.
template <class T>
void TextNumber(CDataExchange* pDX, int nIDC, T& value, bool bSigned, long long lo, long long hi) {
    HWND h = pDX->PrepareEditCtrl(nIDC);
    if (!pDX->m_bSaveAndValidate) {
        CString s;
        // The casts make the argument match %d or %u whatever T is.
        if (bSigned)
            s.Format(u"%d", static_cast<int>(value));
        else
            s.Format(u"%u", static_cast<unsigned>(value));
        SetItemText(h, s);
        return;
    }
    long long v = 0;
    if (!ParseNumber(DataItemText(pDX, nIDC), bSigned, lo, hi, &v)) {
        AfxMessageBox(Message(AFX_IDP_PARSE_INT, u"정수를 입력하십시오."), MB_OK | MB_ICONEXCLAMATION);
        pDX->Fail();
    }
    // Reached only with a parsed number, as Fail does not return; after a refusal the member keeps
    // its old value.
    value = static_cast<T>(v);
}

// The limits are printed with the signedness of the checked type: an upper limit of 0xFFFFFFFF
// reads 4294967295 through %u but would read -1 through %d.
[[noreturn]] void RangeFail(CDataExchange* pDX, long long lo, long long hi, bool bSigned) {
    CString s;
    if (bSigned)
        s.Format(Message(AFX_IDP_PARSE_INT_RANGE, u"%d에서 %d 사이의 정수를 입력하십시오."),
                 static_cast<int>(lo), static_cast<int>(hi));
    else
        s.Format(Message(AFX_IDP_PARSE_UINT_RANGE, u"%u에서 %u 사이의 정수를 입력하십시오."),
                 static_cast<unsigned>(lo), static_cast<unsigned>(hi));
    AfxMessageBox(s, MB_OK | MB_ICONEXCLAMATION);
    pDX->Fail();
}

void CheckRange(CDataExchange* pDX, long long value, long long lo, long long hi, bool bSigned) {
    // Only saved values are checked; the dialog sets what it likes.
    if (!pDX->m_bSaveAndValidate) return;
    if (value < lo || value > hi) RangeFail(pDX, lo, hi, bSigned);
}

int ButtonState(HWND h) {
    return static_cast<int>(::SendMessageW(h, BM_GETCHECK, 0, 0));
}

// Asks the control itself what it is, so DDX_Radio can pass over labels and other windows that
// stand among the buttons.
bool DataIsRadio(HWND h) {
    return (::SendMessageW(h, WM_GETDLGCODE, 0, 0) & DLGC_RADIOBUTTON) != 0;
}

}  // namespace

CDataExchange::CDataExchange(CWnd* pDlgWnd, BOOL bSaveAndValidate)
    : m_bSaveAndValidate(bSaveAndValidate), m_pDlgWnd(pDlgWnd) {}

// An ID the dialog lacks gives a null handle, which is still recorded and returned; Fail then
// skips the focus step and only throws.
HWND CDataExchange::PrepareCtrl(int nIDC) {
    HWND h = ::GetDlgItem(m_pDlgWnd->m_hWnd, nIDC);
    m_hWndLastControl = h;
    m_bEditLastControl = FALSE;
    return h;
}

HWND CDataExchange::PrepareEditCtrl(int nIDC) {
    HWND h = PrepareCtrl(nIDC);
    // Must follow PrepareCtrl, which clears the flag.
    m_bEditLastControl = TRUE;
    return h;
}

void CDataExchange::Fail() {
    if (m_hWndLastControl && ::IsWindow(m_hWndLastControl)) {
        HWND hDlg = m_pDlgWnd->m_hWnd;
        // In a dialog the dialog manager moves the focus, so that the default button follows.
        ::SendMessageW(hDlg, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(m_hWndLastControl), TRUE);
        // Covers a window where WM_NEXTDLGCTL did not move the focus, such as one that no dialog
        // procedure handles.
        if (::GetFocus() != m_hWndLastControl) ::SetFocus(m_hWndLastControl);
        if (m_bEditLastControl) ::SendMessageW(m_hWndLastControl, EM_SETSEL, 0, -1);
    }
    // Members exchanged before this point keep their new values; those that come later are not
    // touched.
    AfxThrowUserException();
}

void DDX_Text(CDataExchange* pDX, int nIDC, CString& value) {
    HWND h = pDX->PrepareEditCtrl(nIDC);
    if (pDX->m_bSaveAndValidate)
        value = DataItemText(pDX, nIDC);
    else
        SetItemText(h, value);
}

void DDX_Text(CDataExchange* pDX, int nIDC, int& value) {
    // The LL suffix matters: a plain 0x80000000 is a 32-bit unsigned constant, and negating it
    // would leave it positive.
    TextNumber(pDX, nIDC, value, true, -0x80000000LL, 0x7FFFFFFFLL);
}
void DDX_Text(CDataExchange* pDX, int nIDC, UINT& value) {
    TextNumber(pDX, nIDC, value, false, 0, 0xFFFFFFFFLL);
}
void DDX_Text(CDataExchange* pDX, int nIDC, long& value) {
    TextNumber(pDX, nIDC, value, true, -0x80000000LL, 0x7FFFFFFFLL);
}
void DDX_Text(CDataExchange* pDX, int nIDC, short& value) {
    TextNumber(pDX, nIDC, value, true, -0x8000, 0x7FFF);
}
// The byte is treated as a number from 0 to 255, not as a character: 65 is shown as "65".
void DDX_Text(CDataExchange* pDX, int nIDC, BYTE& value) {
    TextNumber(pDX, nIDC, value, false, 0, 0xFF);
}

// The state passes through unchanged, so a three-state box can also give or take 2
// (BST_INDETERMINATE).
void DDX_Check(CDataExchange* pDX, int nIDC, int& value) {
    HWND h = pDX->PrepareCtrl(nIDC);
    if (pDX->m_bSaveAndValidate)
        value = ButtonState(h);
    else
        ::SendMessageW(h, BM_SETCHECK, static_cast<WPARAM>(value), 0);
}

void DDX_Radio(CDataExchange* pDX, int nIDC, int& value) {
    HWND h = pDX->PrepareCtrl(nIDC);
    // -1 is the result when no button is checked, and also marks "none found yet" in the loop, so
    // the first checked button wins.
    if (pDX->m_bSaveAndValidate) value = -1;
    int index = 0;
    for (HWND b = h; b; b = ::GetWindow(b, GW_HWNDNEXT)) {
        // The first button carries WS_GROUP itself and is exempt; the next window with that style
        // starts another group and ends the walk.
        if (b != h && (::GetWindowLongPtrW(b, GWL_STYLE) & WS_GROUP)) break;
        if (!DataIsRadio(b)) continue;
        if (pDX->m_bSaveAndValidate) {
            if (ButtonState(b) && value < 0) value = index;
        } else {
            ::SendMessageW(b, BM_SETCHECK, index == value ? BST_CHECKED : BST_UNCHECKED, 0);
        }
        // Only radio buttons are counted. With button, label, button, the second button has index
        // 1. When filling, a value of -1 matches no index and so clears the whole group.
        ++index;
    }
}

// No selection reads as -1 (CB_ERR), and writing -1 clears the selection, so the value survives a
// round trip.
void DDX_CBIndex(CDataExchange* pDX, int nIDC, int& index) {
    HWND h = pDX->PrepareCtrl(nIDC);
    if (pDX->m_bSaveAndValidate)
        index = static_cast<int>(::SendMessageW(h, CB_GETCURSEL, 0, 0));
    else
        ::SendMessageW(h, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
}

// CB_SELECTSTRING matches the beginning of an item without regard to case, so "Ab" can select
// "Abc". DDX_CBStringExact is the one to use where one item is the prefix of another.
void DDX_CBString(CDataExchange* pDX, int nIDC, CString& value) {
    HWND h = pDX->PrepareCtrl(nIDC);
    if (pDX->m_bSaveAndValidate) {
        value = DataItemText(pDX, nIDC);
        return;
    }
    // A drop-down shows any text; a drop-down list only one of its items.
    if (::SendMessageW(h, CB_SELECTSTRING, static_cast<WPARAM>(-1),
                       reinterpret_cast<LPARAM>(LPCWSTR(value))) == CB_ERR)
        ::SetWindowTextW(h, value);
}

void DDX_CBStringExact(CDataExchange* pDX, int nIDC, CString& value) {
    HWND h = pDX->PrepareCtrl(nIDC);
    if (pDX->m_bSaveAndValidate) {
        value = DataItemText(pDX, nIDC);
        return;
    }
    // This message only finds the item, comparing the whole text but ignoring case; the selection
    // has to be set separately.
    LRESULT i = ::SendMessageW(h, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                               reinterpret_cast<LPARAM>(LPCWSTR(value)));
    if (i >= 0)
        ::SendMessageW(h, CB_SETCURSEL, static_cast<WPARAM>(i), 0);
    else
        ::SetWindowTextW(h, value);
}

void DDX_LBIndex(CDataExchange* pDX, int nIDC, int& index) {
    HWND h = pDX->PrepareCtrl(nIDC);
    if (pDX->m_bSaveAndValidate)
        index = static_cast<int>(::SendMessageW(h, LB_GETCURSEL, 0, 0));
    else
        ::SendMessageW(h, LB_SETCURSEL, static_cast<WPARAM>(index), 0);
}

void DDX_LBString(CDataExchange* pDX, int nIDC, CString& value) {
    HWND h = pDX->PrepareCtrl(nIDC);
    if (pDX->m_bSaveAndValidate) {
        // Emptied first, so that no selection or a failed length query gives an empty string and
        // not the previous value.
        value.Empty();
        LRESULT i = ::SendMessageW(h, LB_GETCURSEL, 0, 0);
        if (i < 0) return;
        // The length excludes the terminator, hence the extra character in the buffer: an item of
        // 3 characters asks for 4.
        LRESULT n = ::SendMessageW(h, LB_GETTEXTLEN, static_cast<WPARAM>(i), 0);
        if (n < 0) return;
        ::SendMessageW(h, LB_GETTEXT, static_cast<WPARAM>(i),
                       reinterpret_cast<LPARAM>(value.GetBuffer(int(n) + 1)));
        // Sets the string's length from the terminator the list box wrote; the string must not be
        // used between GetBuffer and this call.
        value.ReleaseBuffer();
        return;
    }
    ::SendMessageW(h, LB_SELECTSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(LPCWSTR(value)));
}

void DDX_Scroll(CDataExchange* pDX, int nIDC, int& value) {
    HWND h = pDX->PrepareCtrl(nIDC);
    if (pDX->m_bSaveAndValidate)
        value = ::GetScrollPos(h, SB_CTL);
    else
        ::SetScrollPos(h, SB_CTL, value, TRUE);
}

void DDX_Slider(CDataExchange* pDX, int nIDC, int& value) {
    HWND h = pDX->PrepareCtrl(nIDC);
    if (pDX->m_bSaveAndValidate)
        value = static_cast<int>(::SendMessageW(h, TBM_GETPOS, 0, 0));
    else
        ::SendMessageW(h, TBM_SETPOS, TRUE, value);
}

void DDX_Control(CDataExchange* pDX, int nIDC, CWnd& rControl) {
    // The exchange runs again with each UpdateData, and a control may be subclassed only once.
    // This return comes before PrepareCtrl, so an attached control does not become the last
    // control.
    if (rControl.m_hWnd) return;
    HWND h = pDX->PrepareCtrl(nIDC);
    if (h) rControl.SubclassWindow(h);
}

// The length is counted in UTF-16 units, and exactly nChars is still accepted.
void DDV_MaxChars(CDataExchange* pDX, const CString& value, int nChars) {
    if (pDX->m_bSaveAndValidate && value.GetLength() > nChars) {
        CString s;
        s.Format(Message(AFX_IDP_PARSE_STRING_SIZE, u"%d자 이내로 입력하십시오."), nChars);
        AfxMessageBox(s, MB_OK | MB_ICONEXCLAMATION);
        pDX->Fail();
    }
    // While filling, the limit goes to the edit control prepared last. It holds back typing but
    // not text set by the program, so the check on saving is still needed.
    if (!pDX->m_bSaveAndValidate && pDX->m_hWndLastControl && pDX->m_bEditLastControl)
        ::SendMessageW(pDX->m_hWndLastControl, EM_LIMITTEXT, static_cast<WPARAM>(nChars), 0);
}

// Both limits are inclusive: with 1 and 10, the values 1 and 10 pass while 0 and 11 are refused.
// The other DDV_MinMax functions follow the same rule.
void DDV_MinMaxInt(CDataExchange* pDX, int value, int minVal, int maxVal) {
    CheckRange(pDX, value, minVal, maxVal, true);
}
void DDV_MinMaxUInt(CDataExchange* pDX, UINT value, UINT minVal, UINT maxVal) {
    CheckRange(pDX, value, minVal, maxVal, false);
}
void DDV_MinMaxLong(CDataExchange* pDX, long value, long minVal, long maxVal) {
    CheckRange(pDX, value, minVal, maxVal, true);
}
void DDV_MinMaxDWord(CDataExchange* pDX, DWORD value, DWORD minVal, DWORD maxVal) {
    // Widening to long long keeps large unsigned values positive, so 0xFFFFFFFF compares as
    // 4294967295.
    CheckRange(pDX, value, minVal, maxVal, false);
}
void DDV_MinMaxShort(CDataExchange* pDX, short value, short minVal, short maxVal) {
    CheckRange(pDX, value, minVal, maxVal, true);
}
void DDV_MinMaxByte(CDataExchange* pDX, BYTE value, BYTE minVal, BYTE maxVal) {
    CheckRange(pDX, value, minVal, maxVal, false);
}
