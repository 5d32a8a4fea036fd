/*
 * Turns an edit control into a number field with a unit, an optional spin and an optional unit
 * button. The value is held in hundredths of a twip and converted to the unit's number only for
 * display and parsing, so changing the unit leaves it alone. Typed text updates the value and
 * tells the parent while it is in range; leaving the field settles the rest by clamping. A pending
 * edit is tracked by a flag that rewriting the text clears. ConfirmValue checks such text without
 * clamping it and sends the user back to the field.
 */
#include "ui/num_edit.h"

#include <climits>

#include "model/base/mem_helpers.h"
#include "platform/afx/common_controls.h"
#include "platform/win/ctl_defs.h"
#include "platform/win/gdi.h"
#include "platform/win/msgbox.h"
#include "platform/win/resource.h"
#include "platform/win/user.h"
#include "platform/win/user_defs.h"
#include "res/string_ids.h"
#include "ui/control_class.h"
#include "ui/dlg_int_field.h"

namespace {

// The "edit" procedure every "talnum" window passes its messages on to.
WNDPROC g_pfnEditProc = nullptr;

// A shown number n (in 1/scale of the unit) is the value n * mul / div; the value back is v * div / mul.
struct TLUnitScale {
    // In ShownToValue mul multiplies and div divides; ValueToShown swaps them. scale is the number
    // of shown steps in one unit, so 10 means one decimal place.
    long long mul;
    long long div;
    int scale;
};

// In the first row a shown 10 becomes 10 * 1440000 / 254 = 56693 hundredths of a twip, the length
// of 10 millimetres. The second row counts tenths, so there a shown 127 reads as "12.7".
constexpr TLUnitScale kUnitScales[TALUNIT_COUNT] = {
    {1440000, 254, 1}, {14400000, 2540, 10}, {144000, 10, 10}, {144000, 72, 1}, {144000, 6, 1}, {100, 1, 1},
};

constexpr int kUnitButtonWidth = 24;
constexpr int kSpinWidth = 16;
constexpr int kMaxText = 160;

int Saturate(long long v) {
    if (v > INT_MAX) return INT_MAX;
    if (v < INT_MIN) return INT_MIN;
    return int(v);
}

// a * b / c with the rounding of MulDiv (a non-negative quotient rounds half up, a negative one is cut
// toward zero), in 64 bits and saturated to 32: a and b stay small enough here that a * b fits.
int ScaleRounded(long long a, long long b, long long c) {
    long long product = a * b;
    // In the first unit a value of 5669 gives 5669 * 254 = 1439926; the added 720000 lifts it past
    // 1440000, so it shows as 1 and not 0.
    if (product >= 0) return Saturate((product + c / 2) / c);
    return Saturate(product / c);
}

// Whole values times 100, held in 1/100 twip.
int Hundredfold(int nWhole) {
    // The product is formed in 64 bits first, so a large argument ends at the int limit instead of
    // wrapping round.
    return Saturate(static_cast<long long>(nWhole) * 100);
}

const TLUnitScale& ScaleOf(int nUnit) {
    // An unknown unit falls back to TALUNIT_MM, which keeps the index inside the table.
    return kUnitScales[nUnit >= 0 && nUnit < TALUNIT_COUNT ? nUnit : TALUNIT_MM];
}

int ValueToShown(int nValue, int nUnit) {
    const TLUnitScale& s = ScaleOf(nUnit);
    return ScaleRounded(nValue, s.div, s.mul);
}

int ShownToValue(long long nShown, int nUnit) {
    const TLUnitScale& s = ScaleOf(nUnit);
    return ScaleRounded(nShown, s.mul, s.div);
}

LRESULT NumEditProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
    return ControlClassProc<CTalNumEdit>(g_pfnEditProc, hWnd, message, wParam, lParam);
}

}  // namespace

BEGIN_MESSAGE_MAP(CTalNumEdit, CEdit)
ON_WM_CHAR()
ON_WM_KEYDOWN()
ON_WM_KILLFOCUS()
ON_MESSAGE(WM_PASTE, &CTalNumEdit::OnTextCommand)
ON_MESSAGE(WM_CUT, &CTalNumEdit::OnTextCommand)
ON_MESSAGE(WM_CLEAR, &CTalNumEdit::OnTextCommand)
ON_WM_SIZE()
ON_WM_VSCROLL()
ON_CONTROL_REFLECT(EN_CHANGE, &CTalNumEdit::OnReflectedEditNotify)
ON_CONTROL_REFLECT(EN_UPDATE, &CTalNumEdit::OnReflectedEditNotify)
ON_CONTROL_REFLECT(EN_VSCROLL, &CTalNumEdit::OnReflectedEditNotify)
ON_CONTROL_REFLECT(EN_KILLFOCUS, &CTalNumEdit::OnReflectedEditNotify)
END_MESSAGE_MAP()

CTalNumEdit::CTalNumEdit() : m_nMin(MulDiv(-10000, 1440000, 254)), m_nMax(MulDiv(10000, 1440000, 254)) {}

CTalNumEdit::~CTalNumEdit() {
    // The spin and the unit button are owned here; either may be null.
    delete m_pSpin;
    delete m_pUnitButton;
}

// Takes whole twips without clamping them or telling the parent. An equal value returns early and
// leaves the text as it is.
void CTalNumEdit::SetValue(int nValue) {
    int nNew = Hundredfold(nValue);
    if (nNew == m_nValue) return;
    m_nValue = nNew;
    if (m_hWnd) ShowValue();
}

int CTalNumEdit::GetValue() const {
    // Rounds to whole twips, so reading and setting back can move the value: a stored 5669 reads
    // as 57, and SetValue(57) stores 5700.
    return MulDiv(m_nValue, 1, 100);
}

void CTalNumEdit::SetMinimum(int nMin) {
    // The current value is not clamped to a new limit here; steps and typed text meet the limit
    // later.
    m_nMin = Hundredfold(nMin);
}

void CTalNumEdit::SetMaximum(int nMax) {
    m_nMax = Hundredfold(nMax);
}

int CTalNumEdit::GetMinimum() const {
    return MulDiv(m_nMin, 1, 100);
}

int CTalNumEdit::GetMaximum() const {
    return MulDiv(m_nMax, 1, 100);
}

// Only the caption and the text change, not the value. Whether the unit is allowed is not checked
// here, since that setting only filters the menu.
void CTalNumEdit::SetUnit(int nUnit) {
    if (nUnit < 0 || nUnit >= TALUNIT_COUNT) return;
    m_nUnit = short(nUnit);
    if (m_pUnitButton && m_pUnitButton->m_hWnd) {
        CString caption;
        caption.LoadString(IDS_UNIT_SHORT_MM + UINT(nUnit));
        m_pUnitButton->SetWindowText(caption);
    }
    if (m_hWnd) ShowValue();
}

void CTalNumEdit::SetUnitAllowed(int nUnit, BOOL bAllowed) {
    if (nUnit >= 0 && nUnit < TALUNIT_COUNT) m_bUnitAllowed[nUnit] = bAllowed ? TRUE : FALSE;
}

BOOL CTalNumEdit::IsUnitAllowed(int nUnit) const {
    return nUnit >= 0 && nUnit < TALUNIT_COUNT && m_bUnitAllowed[nUnit];
}

void CTalNumEdit::SetOption(BOOL bUnitButton) {
    // Both flags have to be exactly TRUE or FALSE for the comparison that follows.
    bUnitButton = bUnitButton ? TRUE : FALSE;
    if (bUnitButton == m_bShowUnitButton) return;
    m_bShowUnitButton = bUnitButton;
    // Before the window exists only the flag is stored, and OnCreateControl makes the children
    // from it.
    if (!m_hWnd) return;
    if (bUnitButton) {
        CreateChildren(FALSE, TRUE);
    } else {
        delete m_pUnitButton;
        m_pUnitButton = nullptr;
    }
    // The spin sits to the left of the button, so it has to move when the button comes or goes.
    LayoutChildren();
}

void CTalNumEdit::SetSpinOption(BOOL bSpin) {
    bSpin = bSpin ? TRUE : FALSE;
    if (bSpin == m_bShowSpin) return;
    m_bShowSpin = bSpin;
    if (!m_hWnd) return;
    if (bSpin) {
        CreateChildren(TRUE, FALSE);
    } else {
        delete m_pSpin;
        m_pSpin = nullptr;
    }
    LayoutChildren();
}

int CTalNumEdit::Clamp(int nValue) const {
    // The minimum is applied last, so it wins if the limits are crossed.
    if (nValue > m_nMax) nValue = m_nMax;
    if (nValue < m_nMin) nValue = m_nMin;
    return nValue;
}

void CTalNumEdit::Step(int nDelta) {
    int nOld = m_nValue;
    // The step is made in shown numbers, so it lands on a whole displayed step: 5700 shows as 1 in
    // the first unit, and a step of 1 gives 2, stored as 11339. The addition is done in 64 bits.
    int nStepped = ShownToValue(static_cast<long long>(ValueToShown(m_nValue, m_nUnit)) + nDelta, m_nUnit);
    int nClamped = Clamp(nStepped);
    m_nValue = nClamped;
    ShowValue();
    if (nClamped != nStepped) ::MessageBeep(0xFFFFFFFF);
    // A clamped step still tells the parent when it moved the value: the parent would otherwise keep
    // a value the control no longer shows.
    if (nClamped == nStepped || nClamped != nOld) NotifyParent();
}

CString CTalNumEdit::FormatNumber(int n, int nScale) {
    CString text;
    // Widening before the sign change keeps the smallest int from overflowing.
    long long nAbs = n < 0 ? -static_cast<long long>(n) : n;
    if (nScale < 1) nScale = 1;
    // The sign is written apart from the number because a whole part of 0 would lose it: -5 with a
    // scale of 10 gives "-0.5".
    if (n < 0) text = u"-";
    CString part;
    part.Format(u"%u", UINT(nAbs / nScale));
    text += part;
    long long nRest = nAbs % nScale;
    if (nRest != 0) {
        // Hundredths below 10 need the extra zero: 105 with a scale of 100 gives "1.05", not
        // "1.5".
        part.Format(nScale == 100 && nRest < 10 ? u".0%u" : u".%u", UINT(nRest));
        text += part;
    }
    return text;
}

void CTalNumEdit::ShowValue() {
    CString text = FormatNumber(ValueToShown(m_nValue, m_nUnit), ScaleOf(m_nUnit).scale);
    int nStart = 0, nEnd = 0;
    // The selection and the old length are read first because setting the text resets the
    // selection.
    GetSel(nStart, nEnd);
    int nOldLength = GetWindowTextLength();
    SetWindowText(u"");
    SetWindowText(text);
    m_bTextEdited = FALSE;
    // A caret at the end stays at the end, even when the new text has another length; elsewhere it
    // keeps its index.
    int nCaret = nStart >= nOldLength ? text.GetLength() : nStart;
    SetSel(nCaret, nCaret);

    // The children need no repaint for a new text.
    CRect rcChildren(0, 0, 0, 0);
    // The union of the children's rectangles, converted from screen to client coordinates, is
    // taken out of the area waiting to be painted.
    for (CWnd* pChild : {static_cast<CWnd*>(m_pSpin), static_cast<CWnd*>(m_pUnitButton)}) {
        if (!pChild || !pChild->m_hWnd) continue;
        CRect rc;
        pChild->GetWindowRect(&rc);
        ScreenToClient(&rc);
        rcChildren.UnionRect(&rcChildren, &rc);
    }
    if (!rcChildren.IsRectEmpty()) ValidateRect(&rcChildren);
}

int CTalNumEdit::ParseText() const {
    WCHAR buffer[kMaxText + 1] = {};
    ::GetWindowTextW(m_hWnd, buffer, kMaxText + 1);
    const int nScale = ScaleOf(m_nUnit).scale;
    const WCHAR* p = buffer;
    while (*p == u' ' || *p == u'\t') ++p;
    bool bNegative = false;
    if (*p == u'-' || *p == u'+') bNegative = *p++ == u'-';
    // Further digits cannot matter: the value saturates long before.
    long long nWhole = 0;
    for (; *p >= u'0' && *p <= u'9'; ++p)
        if (nWhole < 1000000000LL) nWhole = nWhole * 10 + (*p - u'0');
    long long nFraction = 0;
    // A decimal counts only in units shown in tenths, and only its first digit: "12.75" gives 127
    // there, while a unit with a scale of 1 reads 12.
    if (*p == u'.' && nScale == 10 && p[1] >= u'0' && p[1] <= u'9') nFraction = p[1] - u'0';
    // The cap on the digits keeps this below 10^11, so the product with the largest mul, 14400000,
    // still fits in 64 bits. An empty text gives 0.
    long long nShown = nWhole * nScale + nFraction;
    return ShownToValue(bNegative ? -nShown : nShown, m_nUnit);
}

int CTalNumEdit::OnCreateControl(LPCREATESTRUCT lpCreateStruct) {
    // The edit handles WM_CREATE first, as the calls below need it working. Returning -1 stops the
    // creation of the window.
    if (DefWindowProc(WM_CREATE, 0, reinterpret_cast<LPARAM>(lpCreateStruct)) == -1) return -1;
    if (CreateChildren(m_bShowSpin, m_bShowUnitButton) == -1) return -1;
    // The text comes after the children, because making the unit button sets the unit.
    ShowValue();
    return 0;
}

// WS_CLIPCHILDREN keeps the edit from painting over the spin and the button, which lie inside its
// client area.
void CTalNumEdit::PreSubclassWindow() {
    // No WS_CLIPSIBLINGS: the edit often lies inside a group box, which sits above it and would
    // hide it.
    ModifyStyle(0, WS_CLIPCHILDREN);
    ::SetWindowLongW(m_hWnd, GWL_EXSTYLE, LONG(GetExStyle() | WS_EX_CLIENTEDGE));
    CEdit::PreSubclassWindow();
}

BOOL CTalNumEdit::OnCommand(WPARAM wParam, LPARAM lParam) {
    UINT nID = LOWORD(wParam);
    if (nID == kUnitButtonID) {
        ShowUnitMenu();
        return TRUE;
    }
    // The menu uses the string ids of the long unit names as command ids, so the distance from the
    // first one is the unit. These ids have to stay consecutive and in the order of the units.
    if (nID >= IDS_UNIT_LONG_MM && nID < IDS_UNIT_LONG_MM + TALUNIT_COUNT) {
        SetUnit(int(nID - IDS_UNIT_LONG_MM));
        return TRUE;
    }
    return CEdit::OnCommand(wParam, lParam);
}

void CTalNumEdit::ShowUnitMenu() {
    if (!m_pUnitButton || !m_pUnitButton->m_hWnd) return;
    CMenu menu;
    if (!menu.CreatePopupMenu()) return;
    for (int nUnit = 0; nUnit < TALUNIT_COUNT; ++nUnit) {
        // Units that are not allowed are left out of the menu.
        if (!m_bUnitAllowed[nUnit]) continue;
        WCHAR name[kMaxText] = {};
        ::LoadStringW(nullptr, IDS_UNIT_LONG_MM + UINT(nUnit), name, kMaxText);
        menu.AppendMenu(MF_STRING | (nUnit == m_nUnit ? MF_CHECKED : 0), IDS_UNIT_LONG_MM + UINT(nUnit),
                        name);
    }
    CRect rc;
    m_pUnitButton->GetWindowRect(&rc);
    // The control is the menu's owner, so the choice arrives in its own OnCommand.
    menu.TrackPopupMenu(TPM_CENTERALIGN | TPM_RIGHTBUTTON, (rc.left + rc.right) / 2, rc.bottom, this);
}

// Makes the requested children and returns -1 if one fails. The button comes first because it
// decides where the spin goes. A spin made alone starts at the right edge, and SetSpinOption then
// calls LayoutChildren to move it beside an existing button.
int CTalNumEdit::CreateChildren(BOOL bSpin, BOOL bUnitButton) {
    CRect rcClient;
    GetClientRect(&rcClient);
    int nRight = rcClient.right;
    if (bUnitButton) {
        delete m_pUnitButton;
        m_pUnitButton = new CTalFlatButton;
        CRect rc(rcClient.right - kUnitButtonWidth, rcClient.top, rcClient.right, rcClient.bottom);
        if (!m_pUnitButton->Create(u"", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, rc, this, kUnitButtonID)) {
            delete m_pUnitButton;
            m_pUnitButton = nullptr;
            return -1;
        }
        m_pUnitButton->SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(::GetStockObject(SYSTEM_FONT)), TRUE);
        // A new button starts in TALUNIT_MM, so a unit chosen earlier has to be set again after it
        // is made.
        m_nUnit = TALUNIT_MM;
        SetUnit(TALUNIT_MM);
        nRight = rc.left;
    }
    if (bSpin) {
        delete m_pSpin;
        m_pSpin = new CSpinButtonCtrl;
        CRect rc(nRight - kSpinWidth, rcClient.top, nRight, rcClient.bottom);
        if (!m_pSpin->Create(WS_CHILD | WS_VISIBLE | UDS_ARROWKEYS | UDS_NOTHOUSANDS, rc, this, kSpinID)) {
            delete m_pSpin;
            m_pSpin = nullptr;
            return -1;
        }
        // Each pair holds seconds and a step: after the arrow has been held for 2 seconds the spin
        // moves by 10, after 8 seconds by 1000.
        UDACCEL accel[] = {{1, 1}, {2, 10}, {4, 100}, {8, 1000}};
        m_pSpin->SetAccel(4, accel);
        // The low word is the upper limit, 32767, and the high word the lower one, -32767, so the
        // position can move either way from 0.
        m_pSpin->SendMessage(UDM_SETRANGE, 0, LPARAM(0x80017FFF));
        // With UDS_ARROWKEYS, the buddy's up and down keys drive the spin as well.
        m_pSpin->SetBuddy(this);
    }
    return 0;
}

void CTalNumEdit::LayoutChildren() {
    CRect rcClient;
    GetClientRect(&rcClient);
    int nRight = rcClient.right;
    if (m_pUnitButton && m_pUnitButton->m_hWnd) {
        m_pUnitButton->SetWindowPos(nullptr, rcClient.right - kUnitButtonWidth, rcClient.top,
                                    kUnitButtonWidth, rcClient.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
        SetUnit(m_nUnit);
        // The spin's place is measured from the button's left edge when there is one.
        nRight -= kUnitButtonWidth;
    }
    if (m_pSpin && m_pSpin->m_hWnd)
        m_pSpin->SetWindowPos(nullptr, nRight - kSpinWidth, rcClient.top, kSpinWidth, rcClient.Height(),
                              SWP_NOZORDER | SWP_NOACTIVATE);
}

// Sends the value in whole twips, so m_nValue has to be up to date before the call. The record may
// live on the stack because SendMessage returns only after the parent has handled it.
void CTalNumEdit::NotifyParent() {
    NMVALUE record{};
    record.hdr.hwndFrom = m_hWnd;
    record.hdr.idFrom = UINT_PTR(::GetWindowLongW(m_hWnd, GWL_ID));
    record.hdr.code = NM_CLICK;
    record.lValue = GetValue();
    ::SendMessageW(::GetParent(m_hWnd), WM_NOTIFY, record.hdr.idFrom, reinterpret_cast<LPARAM>(&record));
}

void CTalNumEdit::ReadEditedText() {
    m_bTextEdited = TRUE;
    const int nRead = ParseText();
    // A number may be out of range only because it is unfinished, such as the "1" of "15" with a
    // minimum of 10. The text stays, the value keeps its last good state, and the flag leaves the
    // rest to ReadFinishedText.
    if (nRead != Clamp(nRead)) return;
    m_nValue = nRead;
    NotifyParent();
}

void CTalNumEdit::ReadFinishedText() {
    if (!m_bTextEdited) return;
    m_bTextEdited = FALSE;
    int nRead = ParseText();
    int nClamped = Clamp(nRead);
    const int nOld = m_nValue;
    m_nValue = nClamped;
    if (nClamped != nRead) {
        ShowValue();
        ::MessageBeep(0xFFFFFFFF);
    }
    // Text within the range was already reported while it was typed, so an unchanged value is not
    // sent again.
    if (nClamped != nOld) NotifyParent();
}

BOOL CTalNumEdit::ConfirmValue() {
    if (!m_hWnd || !m_bTextEdited) return TRUE;
    const int nRead = ParseText();
    if (nRead == Clamp(nRead)) {
        ReadFinishedText();
        return TRUE;
    }
    const int nScale = ScaleOf(m_nUnit).scale;
    CString unit;
    unit.LoadString(IDS_UNIT_SHORT_MM + UINT(m_nUnit));
    // The message box takes the focus away. The flag stops OnKillFocus from clamping the text that
    // the message is about.
    m_bConfirming = TRUE;
    ShowOutOfRangeMessage(FormatNumber(ValueToShown(m_nMin, m_nUnit), nScale),
                          FormatNumber(ValueToShown(m_nMax, m_nUnit), nScale), unit, FieldLabelName(m_hWnd));
    m_bConfirming = FALSE;
    SetFocus();
    // The whole text is selected, ready to be typed over. m_bTextEdited is still set, so the next
    // call checks the text again.
    SetSel(0, -1);
    return FALSE;
}

// Keys other than digits, signs and the decimal point are refused; control keys pass.
void CTalNumEdit::OnChar(UINT nChar, UINT, UINT) {
    const bool bNumberChar =
        (nChar >= u'0' && nChar <= u'9') || nChar == u'-' || nChar == u'+' || nChar == u'.';
    if (nChar >= 0x20 && !bNumberChar) {
        ::MessageBeep(0xFFFFFFFF);
        return;
    }
    // The edit has to insert the character first, or ReadEditedText would parse the old text.
    Default();
    ReadEditedText();
}

void CTalNumEdit::OnKillFocus(CWnd*) {
    Default();
    if (!m_bConfirming) ReadFinishedText();
}

// Delete, paste, cut and clear change the text without a character: the value follows them too.
void CTalNumEdit::OnKeyDown(UINT nChar, UINT, UINT) {
    Default();
    if (nChar == VK_DELETE) ReadEditedText();
}

LRESULT CTalNumEdit::OnTextCommand(WPARAM, LPARAM) {
    LRESULT lResult = Default();
    ReadEditedText();
    return lResult;
}

void CTalNumEdit::OnSize(UINT nType, int, int) {
    Default();
    // Minimizing and maximizing do not move the children.
    if (nType == SIZE_RESTORED) LayoutChildren();
}

void CTalNumEdit::OnVScroll(UINT nSBCode, UINT nPos, CScrollBar*) {
    // The spin's position serves as a signed step, not as the value; the cast turns 0xFFFF into
    // -1.
    if (nSBCode == SB_THUMBPOSITION) Step(short(nPos));
    // The position goes back to 0 so that the next one is again a distance from 0.
    if ((nSBCode == SB_THUMBPOSITION || nSBCode == SB_ENDSCROLL) && m_pSpin && m_pSpin->m_hWnd)
        m_pSpin->SetPos(0);
}

// Handling these reflected notifications here, even with an empty body, keeps them from the
// parent, which hears of changes through NotifyParent instead.
void CTalNumEdit::OnReflectedEditNotify() {}

// Checks the fields in the order of ids and stops at the first one refused, which then has the
// focus. Ids without a CTalNumEdit object and disabled fields are passed over.
BOOL ConfirmNumEdits(CWnd* pDlg, std::initializer_list<int> ids) {
    for (int nID : ids) {
        auto* pEdit = dynamic_cast<CTalNumEdit*>(CWnd::FromHandlePermanent(::GetDlgItem(pDlg->m_hWnd, nID)));
        if (pEdit && pEdit->IsWindowEnabled() && !pEdit->ConfirmValue()) return FALSE;
    }
    return TRUE;
}

void RegisterNumEditClass(HINSTANCE hInstance) {
    RegisterControlClass(hInstance, WC_EDITW, u"talnum", NumEditProc, &g_pfnEditProc);
}
