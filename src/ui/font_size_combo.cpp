/*
 * Keeps a combo box of font sizes in tenths of a point, while its callers and its parent deal in
 * twips. One array holds the standard sizes first and the typed ones behind them, newest first; a
 * sorted copy of it fills the list. Text from the edit is parsed, checked against the range,
 * rewritten in one fixed form and selected, and the size sent to the parent is read back from that
 * selection. So a text has to be added before the parent is notified, and the list refilled after
 * the array changes.
 */
#include <climits>
#include <cstdlib>
#include <cstring>

#include "model/base/mem_helpers.h"
#include "platform/win/ctl_defs.h"
#include "platform/win/gdi.h"
#include "platform/win/user.h"
#include "platform/win/user_defs.h"
#include "platform/win/wsprintf.h"
#include "ui/control_class.h"
#include "ui/font_combo.h"

namespace {

// The "combobox" procedure every "talfontsize" window passes its messages on to.
WNDPROC g_pfnFontSizeProc = nullptr;

LRESULT FontSizeProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
    return ControlClassProc<CTalFontSizeCombo>(g_pfnFontSizeProc, hWnd, message, wParam, lParam);
}

// Tenths of a point, 6 to 127 points.
constexpr int kStandardSizeList[CTalFontSizeCombo::kStandardSizes] = {
    60, 70, 80, 90, 100, 110, 120, 130, 140, 160, 180, 200, 220, 240, 280, 320, 360, 480, 600, 720, 960, 1270,
};

// Sizes the list accepts: 1.0 to 999.9 points.
constexpr int kSmallestSize = 10;
constexpr int kLargestSize = 9999;
// Room for a typed size text; the edit itself takes 5 characters.
constexpr int kSizeText = 20;

// Whole points, and the tenths when there are any: "20", "20.5". Every text a box shows, typed or
// chosen, reads the same way.
void FormatSize(int nTenths, WCHAR (&text)[kSizeText]) {
    if (nTenths % 10)
        wsprintfW(text, u"%d.%d", nTenths / 10, nTenths % 10);
    else
        wsprintfW(text, u"%d", nTenths / 10);
}

int CompareSizes(const void* a, const void* b) {
    int x = *static_cast<const int*>(a), y = *static_cast<const int*>(b);
    // Two comparisons give -1, 0 or 1 without the overflow a subtraction could bring.
    return (x > y) - (x < y);
}

}  // namespace

BEGIN_MESSAGE_MAP(CTalFontSizeCombo, CTalDropCombo)
ON_WM_CTLCOLOR()
ON_CONTROL_REFLECT(CBN_KILLFOCUS, &CTalFontSizeCombo::OnKillFocusReflect)
END_MESSAGE_MAP()

CTalFontSizeCombo::CTalFontSizeCombo() : CTalDropCombo(CBS_DROPDOWN) {
    // A combo whose owner never sets a size still offers the standard sizes.
    m_pSizes = static_cast<int*>(malloc(sizeof(kStandardSizeList)));
    if (m_pSizes) {
        memcpy(m_pSizes, kStandardSizeList, sizeof(kStandardSizeList));
        m_nCount = kStandardSizes;
    }
}

CTalFontSizeCombo::~CTalFontSizeCombo() {
    free(m_pSizes);
}

void CTalFontSizeCombo::SetSize(int nTwips) {
    // The block goes back to the standard length, which drops the typed sizes. If realloc fails,
    // the old block is still valid and keeps its old count.
    int* pSizes = static_cast<int*>(realloc(m_pSizes, sizeof(kStandardSizeList)));
    if (pSizes) {
        m_pSizes = pSizes;
        memcpy(m_pSizes, kStandardSizeList, sizeof(kStandardSizeList));
        m_nCount = kStandardSizes;
    }
    FillList();
    // Zero and negative twips leave the box without a selection, which GetSize reports as -1.
    if (nTwips < 1) {
        SetCurSel(-1);
        m_nCurSize = -1;
        return;
    }
    // Sizes far past the list's range are refused by AddSize like any other.
    int nTenths = nTwips > INT_MAX / 10 ? INT_MAX : MulDiv(nTwips * 10, 72, 1440);
    // By now 200 twips have become 2000 * 72 / 1440 = 100 tenths, shown as "10".
    WCHAR text[kSizeText];
    FormatSize(nTenths, text);
    AddSize(text);
}

int CTalFontSizeCombo::GetSize() {
    int nSel = GetCurSel();
    if (nSel == CB_ERR) return -1;
    CString text;
    GetLBText(nSel, text);
    BOOL bMoreDecimals = FALSE;
    int nTenths = ParseSize(text, &bMoreDecimals);
    if (bMoreDecimals) return -1;
    // The way back from tenths to twips: 105 * 1440 / 72 = 2100, and a tenth of that is 210 twips.
    m_nCurSize = MulDiv(nTenths, 1440, 72) / 10;
    return m_nCurSize;
}

// Reads as far as the text is a number and ignores the rest. A null or empty text gives 0, which
// AddSize refuses as too small; "10.5" gives 105 and "10." gives 100.
int CTalFontSizeCombo::ParseSize(LPCWSTR lpszText, BOOL* pMoreDecimals) {
    if (pMoreDecimals) *pMoreDecimals = FALSE;
    if (!lpszText) return 0;
    const WCHAR* p = lpszText;
    while (*p == u' ' || *p == u'\t') ++p;
    bool bNegative = false;
    if (*p == u'-' || *p == u'+') bNegative = *p++ == u'-';
    // Digits past the range cannot matter: such a size is refused anyway.
    int nWhole = 0;
    for (; *p >= u'0' && *p <= u'9'; ++p)
        if (nWhole < 100000000) nWhole = nWhole * 10 + (*p - u'0');
    int nTenths = 0;
    if (*p == u'.') {
        if (p[1] >= u'0' && p[1] <= u'9') nTenths = p[1] - u'0';
        // A second character after the point sets the flag, while the result keeps the first
        // decimal: "10.55" gives 105 and TRUE.
        if (p[1] && p[2] && pMoreDecimals) *pMoreDecimals = TRUE;
    }
    int nSize = nWhole * 10 + nTenths;
    return bNegative ? -nSize : nSize;
}

BOOL CTalFontSizeCombo::AddSize(LPCWSTR lpszText) {
    int nSize = ParseSize(lpszText, nullptr);
    if (nSize < kSmallestSize || nSize > kLargestSize) return FALSE;
    WCHAR text[kSizeText];
    FormatSize(nSize, text);
    // A size already in the array is selected, not stored twice. Comparing numbers lets a typed
    // "20.0" match the listed "20".
    for (int i = 0; i < m_nCount; ++i) {
        if (m_pSizes[i] != nSize) continue;
        int nItem = FindStringExact(-1, text);
        if (nItem != CB_ERR && nItem != GetCurSel()) SetCurSel(nItem);
        return TRUE;
    }
    // The move below counts on a complete standard block, which is absent when there was no memory
    // for it.
    if (m_nCount < kStandardSizes) return FALSE;
    if (m_nCount < kMaxSizes) {
        int* pSizes = static_cast<int*>(realloc(m_pSizes, sizeof(int) * size_t(m_nCount + 1)));
        if (!pSizes) return FALSE;
        m_pSizes = pSizes;
        ++m_nCount;
    }
    // The typed sizes move up one place, the oldest dropping out of a full array.
    memmove(m_pSizes + kStandardSizes + 1, m_pSizes + kStandardSizes,
            sizeof(int) * size_t(m_nCount - kStandardSizes - 1));
    m_pSizes[kStandardSizes] = nSize;
    if (!FillList()) return FALSE;
    int nItem = FindStringExact(-1, text);
    if (nItem != CB_ERR) SetCurSel(nItem);
    return TRUE;
}

// Sorting a copy leaves m_pSizes in its own order, by which AddSize knows the oldest typed size.
// ResetContent also clears the selection, so a caller that wants one selects afterwards.
BOOL CTalFontSizeCombo::FillList() {
    // At least one element is asked for, because malloc(0) may return null and would look like a
    // failure.
    int* pSorted = static_cast<int*>(malloc(sizeof(int) * size_t(m_nCount > 0 ? m_nCount : 1)));
    if (!pSorted) return FALSE;
    if (m_nCount > 0) memcpy(pSorted, m_pSizes, sizeof(int) * size_t(m_nCount));
    qsort(pSorted, size_t(m_nCount), sizeof(int), CompareSizes);
    ResetContent();
    for (int i = 0; i < m_nCount; ++i) {
        WCHAR text[kSizeText];
        FormatSize(pSorted[i], text);
        AddString(text);
    }
    free(pSorted);
    return TRUE;
}

void CTalFontSizeCombo::AddEditText() {
    WCHAR text[kSizeText] = {};
    ::GetWindowTextW(m_hWnd, text, kSizeText);
    AddSize(text);
}

void CTalFontSizeCombo::NotifyParent() {
    int nSize = GetSize();
    if (nSize != -1) SendValue(nSize);
}

// With the list closed, the edit's text is taken first; with it open, the selected item counts as
// it stands.
void CTalFontSizeCombo::OnEnter(BOOL bWasDropped) {
    if (!bWasDropped) AddEditText();
    NotifyParent();
}

// The constructor has no window to fill, so the list gets its items here.
void CTalFontSizeCombo::OnControlCreated() {
    FillList();
}

HBRUSH CTalFontSizeCombo::OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor) {
    HBRUSH hBrush = CTalDropCombo::OnCtlColor(pDC, pWnd, nCtlColor);
    HWND hPart = pWnd ? pWnd->m_hWnd : nullptr;
    // The edit and the list are each caught at their first colour request and set up once. Five
    // characters are enough for the largest size, "999.9".
    if (nCtlColor == CTLCOLOR_EDIT && !m_hEditWnd && hPart) {
        m_hEditWnd = hPart;
        ::SendMessageW(m_hEditWnd, EM_LIMITTEXT, 5, 0);
    } else if (nCtlColor == CTLCOLOR_LISTBOX && !m_hListWnd && hPart) {
        m_hListWnd = hPart;
        ::SetWindowLongW(m_hListWnd, GWL_EXSTYLE, ::GetWindowLongW(m_hListWnd, GWL_EXSTYLE) | WS_EX_RIGHT);
    }
    return hBrush;
}

void CTalFontSizeCombo::OnKillFocusReflect() {
    // Without m_bCreatedByClass, the typed text is neither added nor reported when the focus
    // leaves.
    if (!m_bCreatedByClass) return;
    AddEditText();
    NotifyParent();
}

void RegisterFontSizeClass(HINSTANCE hInstance) {
    RegisterControlClass(hInstance, WC_COMBOBOXW, u"talfontsize", FontSizeProc, &g_pfnFontSizeProc);
}
