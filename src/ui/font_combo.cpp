/*
 * Lists installed font faces in combo boxes and draws them with a glyph for the font technology.
 * The fill functions work on a plain window handle and store pointers to the font table's entries
 * as item data; the control class builds on them, and its drawing, its search and its notification
 * all read those pointers back. A face that is not in the list gets a temporary item at index 0
 * whose data is a copy owned by the control, so the item and the copy have to be kept in step.
 */
#include "ui/font_combo.h"

#include <algorithm>
#include <vector>

#include "model/format/font_entry.h"
#include "model/format/installed_fonts.h"
#include "platform/afx/msgbox.h"
#include "platform/win/ctl_defs.h"
#include "platform/win/gdi.h"
#include "platform/win/user.h"
#include "platform/win/user_defs.h"
#include "res/bitmap_ids.h"
#include "res/string_ids.h"
#include "ui/control_class.h"

int FillFontComboBox(HWND hCombo, BOOL bHangul, BOOL bAll) {
    int nCount = 0, nVertical = 0;
    const TLFontEntry* faces =
        GetInstalledFaces(bHangul ? FONTLIST_HANGUL : FONTLIST_LATIN, &nCount, &nVertical);
    if (!faces) return 0;
    // The vertical faces sort last in the table.
    int nAdd = bAll ? nCount : nCount - nVertical;
    // New items are numbered from the present count, so a second fill can follow the first: after
    // 40 Hangul faces the first Latin one is item 40. This relies on CB_ADDSTRING appending, so
    // the combo must not sort.
    LRESULT nFirst = SendMessageW(hCombo, CB_GETCOUNT, 0, 0);
    if (nFirst < 0) nFirst = 0;
    for (int i = 0; i < nAdd; ++i) {
        SendMessageW(hCombo, CB_ADDSTRING, 0, LPARAM(faces[i].m_logFont.lfFaceName));
        // The item data is the address of the table entry itself, not a copy, so the table must
        // outlive the items.
        SendMessageW(hCombo, CB_SETITEMDATA, WPARAM(nFirst + i), LPARAM(&faces[i]));
    }
    return std::max(nAdd, 0);
}

int SetFontComboDropWidth(HWND hCombo) {
    LRESULT nItems = SendMessageW(hCombo, CB_GETCOUNT, 0, 0);
    if (nItems <= 0) return 0;
    HDC hdc = GetDC(hCombo);
    // A combo using the system font answers WM_GETFONT with null. The DC then keeps its default
    // font, and there is no old font to put back.
    HGDIOBJ hOldFont = SelectObject(hdc, HGDIOBJ(SendMessageW(hCombo, WM_GETFONT, 0, 0)));
    int nWidest = 0;
    std::vector<WCHAR> text;
    for (LRESULT i = 0; i < nItems; ++i) {
        LRESULT nLength = SendMessageW(hCombo, CB_GETLBTEXTLEN, WPARAM(i), 0);
        if (nLength < 0) continue;
        // One more character than the reported length, for the terminating null that CB_GETLBTEXT
        // writes.
        text.assign(size_t(nLength) + 1, 0);
        SendMessageW(hCombo, CB_GETLBTEXT, WPARAM(i), LPARAM(text.data()));
        SIZE size{};
        GetTextExtentExPointW(hdc, text.data(), int(nLength), 0, nullptr, nullptr, &size);
        nWidest = std::max(nWidest, int(size.cx));
    }
    if (hOldFont) SelectObject(hdc, hOldFont);
    ReleaseDC(hCombo, hdc);
    // With a widest text of 120, a scroll bar of 17 and a border of 1, this gives 120 + 17 + 2 *
    // (1 + 10) = 159 pixels.
    int nWidth = nWidest + GetSystemMetrics(SM_CXVSCROLL) + 2 * (GetSystemMetrics(SM_CXBORDER) + 10);
    SendMessageW(hCombo, CB_SETDROPPEDWIDTH, WPARAM(nWidth), 0);
    return nWidth;
}

namespace {

// The "combobox" procedure every "talfontcombo" window passes its messages on to.
WNDPROC g_pfnFontComboProc = nullptr;

LRESULT FontComboProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
    return ControlClassProc<CTalFontCombo>(g_pfnFontComboProc, hWnd, message, wParam, lParam);
}

// The glyph of a face's technology in the font-type bitmap, -1 for none.
int FontTypeGlyph(BYTE byKind) {
    // The first match wins, so a face with both the TrueType and the raster bit gets glyph 0.
    if (byKind & FK_TRUETYPE) return 0;
    if (byKind & FK_RASTER) return 1;
    if (byKind & 0x04) return 2;
    return -1;
}

}  // namespace

BEGIN_MESSAGE_MAP(CTalFontCombo, CTalDropCombo)
ON_CONTROL_REFLECT(CBN_CLOSEUP, &CTalFontCombo::OnCloseUpReflect)
END_MESSAGE_MAP()

CTalFontCombo::CTalFontCombo() : CTalDropCombo(CBS_DROPDOWNLIST) {
    if (!m_bmFontType.LoadBitmap(IDB_FONT_TYPES)) AfxMessageBox(IDS_RESOURCE_CONFLICT);
}

CTalFontCombo::~CTalFontCombo() {
    delete m_pMissingFace;
}

void CTalFontCombo::SetFontKind(int nKind, BOOL bAll) {
    m_nFontKind = short(nKind);
    m_bAllFaces = bAll;
    ResetContent();
    // ResetContent has also removed the temporary item, so the flag must be cleared with it. The
    // copy stays allocated for the next use.
    m_bMissingListed = FALSE;
    if (nKind == kHangulAndLatin) {
        FillFontComboBox(m_hWnd, TRUE, bAll);
        FillFontComboBox(m_hWnd, FALSE, bAll);
    } else if (nKind == kHangulOnly) {
        FillFontComboBox(m_hWnd, TRUE, bAll);
    }
    SetFontComboDropWidth(m_hWnd);
    // Selecting from code raises no CBN_SELENDOK, so the parent is not notified of a refill.
    SetCurSel(0);
}

void CTalFontCombo::SelectFont(const TLFontEntry* pEntry) {
    if (GetDroppedState()) return;
    if (!pEntry) {
        if (GetCurSel() != CB_ERR) SetCurSel(-1);
        return;
    }
    int nCount = GetCount();
    // The search includes a temporary item already listed, so asking for the same absent face
    // again just selects it.
    for (int i = 0; i < nCount; ++i) {
        auto* pItem = static_cast<const TLFontEntry*>(GetItemDataPtr(i));
        if (!pItem || reinterpret_cast<LONG_PTR>(pItem) == CB_ERR) continue;
        if (!pItem->IsSameFace(*pEntry)) continue;
        // An item that is already selected is left alone, which spares a repaint.
        if (GetCurSel() != i) {
            SetCurSel(i);
            Invalidate();
        }
        return;
    }
    // The old temporary item goes before its copy is overwritten, because its item data points at
    // that copy. So at most one absent face is listed at a time.
    RemoveMissingFace();
    if (!m_pMissingFace) m_pMissingFace = new TLFontEntry{};
    *m_pMissingFace = *pEntry;
    const int nItem = InsertString(0, pEntry->m_logFont.lfFaceName);
    if (nItem < 0) return;
    SetItemDataPtr(nItem, m_pMissingFace);
    m_bMissingListed = TRUE;
    SetCurSel(nItem);
    Invalidate();
}

void CTalFontCombo::RemoveMissingFace() {
    if (!m_bMissingListed) return;
    m_bMissingListed = FALSE;
    // The data is compared before deleting, so an installed face that has come to stand at index 0
    // is not removed.
    if (GetItemDataPtr(0) == m_pMissingFace) DeleteString(0);
}

void CTalFontCombo::DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) {
    HDC hdc = lpDrawItemStruct->hDC;
    const RECT& rcItem = lpDrawItemStruct->rcItem;
    ::SetBkMode(hdc, TRANSPARENT);
    // DrawFocusRect works by XOR: a second call on the same rectangle erases it. A focus change
    // therefore needs nothing else redrawn.
    if (lpDrawItemStruct->itemAction == ODA_FOCUS) {
        ::DrawFocusRect(hdc, &rcItem);
        return;
    }
    BITMAP bm{};
    // If the bitmap did not load, bm stays zero, the glyph width becomes 0 and the text starts at
    // the left edge.
    if (m_bmFontType.m_hObject) m_bmFontType.GetBitmap(&bm);
    // A bitmap 48 pixels wide gives glyphs of 16, and glyph 2 is then copied from x = 32.
    const int nGlyphWidth = bm.bmWidth / 3;
    const BOOL bDisabled = (lpDrawItemStruct->itemState & ODS_DISABLED) != 0;
    const BOOL bSelected = (lpDrawItemStruct->itemState & ODS_SELECTED) != 0;

    const TLFontEntry* pEntry = nullptr;
    if (lpDrawItemStruct->itemID != UINT(-1)) {
        auto data = static_cast<LONG_PTR>(lpDrawItemStruct->itemData);
        if (data && data != CB_ERR) pEntry = reinterpret_cast<const TLFontEntry*>(data);
    }
    int nGlyph = pEntry ? FontTypeGlyph(pEntry->m_byFontKind) : -1;
    if (nGlyph >= 0 && nGlyphWidth > 0) {
        HDC hdcMem = ::CreateCompatibleDC(hdc);
        HGDIOBJ hOld = ::SelectObject(hdcMem, m_bmFontType.m_hObject);
        // A third of the spare height goes above the glyph: an item 20 high and a bitmap 11 high
        // give (20 - 11) / 3 = 3.
        int y = rcItem.top + (rcItem.bottom - rcItem.top - bm.bmHeight) / 3;
        ::BitBlt(hdc, rcItem.left, y, nGlyphWidth, bm.bmHeight, hdcMem, nGlyph * nGlyphWidth, 0,
                 bDisabled ? SRCAND : SRCCOPY);
        ::SelectObject(hdcMem, hOld);
        ::DeleteDC(hdcMem);
    }

    // Room for the glyph is kept even when the face has none, so the names line up.
    RECT rcText{rcItem.left + nGlyphWidth, rcItem.top + 1, rcItem.right, rcItem.bottom - 1};
    // Disabled is tested before selected, so a disabled item never gets the selection colours.
    int nBack = bDisabled ? COLOR_BTNFACE : bSelected ? COLOR_ACTIVECAPTION : COLOR_WINDOW;
    int nFore = bDisabled ? COLOR_GRAYTEXT : bSelected ? COLOR_CAPTIONTEXT : COLOR_WINDOWTEXT;
    ::FillRect(hdc, &rcText, ::GetSysColorBrush(nBack));
    COLORREF crOld = ::SetTextColor(hdc, ::GetSysColor(nFore));
    CString name;
    if (pEntry)
        name = pEntry->m_logFont.lfFaceName;
    else if (lpDrawItemStruct->itemID != UINT(-1))
        GetLBText(int(lpDrawItemStruct->itemID), name);
    ::DrawTextW(hdc, name, name.GetLength(), &rcText, DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    ::SetTextColor(hdc, crOld);
}

// The height comes from the system font, the one OnCreateControl gives the combo. If that font
// changes, this measurement has to change with it.
void CTalFontCombo::MeasureItem(LPMEASUREITEMSTRUCT lpMeasureItemStruct) {
    HDC hdc = ::GetDC(nullptr);
    HGDIOBJ hOld = ::SelectObject(hdc, ::GetStockObject(SYSTEM_FONT));
    TEXTMETRICW tm{};
    ::GetTextMetricsW(hdc, &tm);
    ::SelectObject(hdc, hOld);
    ::ReleaseDC(nullptr, hdc);
    lpMeasureItemStruct->itemHeight = UINT(tm.tmHeight);
}

void CTalFontCombo::OnControlCreated() {
    SetExtendedUI(TRUE);
}

BOOL CTalFontCombo::PreCreateWindow(CREATESTRUCT& cs) {
    cs.style |= CBS_OWNERDRAWVARIABLE;
    return CTalDropCombo::PreCreateWindow(cs);
}

void CTalFontCombo::OnEnter(BOOL bWasDropped) {
    if (bWasDropped) NotifyParent();
}

void CTalFontCombo::NotifyParent() {
    int nSel = GetCurSel();
    SendValue(nSel == CB_ERR ? -1 : LONG_PTR(GetItemData(nSel)));
}

void CTalFontCombo::OnCloseUpReflect() {}

void RegisterFontComboClass(HINSTANCE hInstance) {
    RegisterControlClass(hInstance, WC_COMBOBOXW, u"talfontcombo", FontComboProc, &g_pfnFontComboProc);
}
