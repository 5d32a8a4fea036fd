/*
 * Keeps up to four bitmaps for an owner-drawn button and paints the one that fits the button's
 * state. Both LoadBitmaps overloads and AutoLoad end in Load, which fills one slot at a time.
 * DrawItem reads the slots on each paint, and an empty slot means that state has no picture of its
 * own.
 */
#include "platform/afx/bitmap_button.h"

#include "platform/afx/win_app.h"
#include "platform/win/res_loaders.h"

IMPLEMENT_DYNAMIC(CBitmapButton, CButton)

namespace {

// The old bitmap goes first, even for a null name, so loading a new set without an optional bitmap
// empties that slot.
BOOL Load(CBitmap& bitmap, LPCWSTR lpszName) {
    bitmap.DeleteObject();
    if (!lpszName) return FALSE;
    HBITMAP h = ::LoadBitmapW(AfxGetResourceHandle(), lpszName);
    return h ? bitmap.Attach(h) : FALSE;
}

LPCWSTR Ordinal(UINT nID) {
    return nID ? MAKEINTRESOURCEW(nID) : nullptr;
}

}  // namespace

BOOL CBitmapButton::LoadBitmaps(LPCWSTR lpszBitmapResource, LPCWSTR lpszBitmapResourceSel,
                                LPCWSTR lpszBitmapResourceFocus, LPCWSTR lpszBitmapResourceDisabled) {
    // The up bitmap is needed; the others are optional.
    if (!Load(m_bitmap, lpszBitmapResource)) return FALSE;
    // These results are dropped: an optional bitmap that fails to load leaves its slot empty,
    // which DrawItem allows for.
    Load(m_bitmapSel, lpszBitmapResourceSel);
    Load(m_bitmapFocus, lpszBitmapResourceFocus);
    Load(m_bitmapDisabled, lpszBitmapResourceDisabled);
    return TRUE;
}

BOOL CBitmapButton::LoadBitmaps(UINT nIDBitmapResource, UINT nIDBitmapResourceSel,
                                UINT nIDBitmapResourceFocus, UINT nIDBitmapResourceDisabled) {
    return LoadBitmaps(Ordinal(nIDBitmapResource), Ordinal(nIDBitmapResourceSel),
                       Ordinal(nIDBitmapResourceFocus), Ordinal(nIDBitmapResourceDisabled));
}

BOOL CBitmapButton::AutoLoad(UINT nID, CWnd* pParent) {
    // Subclassing comes first because GetWindowText needs the attached window.
    if (!SubclassDlgItem(nID, pParent)) return FALSE;
    CString strName;
    GetWindowText(strName);
    if (strName.IsEmpty()) return FALSE;
    if (!LoadBitmaps(strName + u"U", strName + u"D", strName + u"F", strName + u"X")) return FALSE;
    SizeToContent();
    return TRUE;
}

void CBitmapButton::SizeToContent() {
    BITMAP bm{};
    if (!m_bitmap.m_hObject || !m_bitmap.GetBitmap(&bm)) return;
    ::SetWindowPos(m_hWnd, nullptr, 0, 0, bm.bmWidth, bm.bmHeight,
                   SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void CBitmapButton::DrawItem(LPDRAWITEMSTRUCT lpDIS) {
    CBitmap* pBitmap = &m_bitmap;
    UINT state = lpDIS->itemState;
    // A state without a bitmap falls through to the next test: pressed and focused with no pressed
    // bitmap shows the focused one, and with neither loaded the up bitmap.
    if ((state & ODS_SELECTED) && m_bitmapSel.m_hObject)
        pBitmap = &m_bitmapSel;
    else if ((state & ODS_FOCUS) && m_bitmapFocus.m_hObject)
        pBitmap = &m_bitmapFocus;
    else if ((state & ODS_DISABLED) && m_bitmapDisabled.m_hObject)
        pBitmap = &m_bitmapDisabled;
    if (!pBitmap->m_hObject) return;
    HDC hdcMem = ::CreateCompatibleDC(lpDIS->hDC);
    // The previous object is selected back before the DC is deleted, so that the member's bitmap
    // is not left selected. The copy is unscaled and limited to the item's rectangle.
    HGDIOBJ hOld = ::SelectObject(hdcMem, pBitmap->m_hObject);
    const RECT& r = lpDIS->rcItem;
    ::BitBlt(lpDIS->hDC, r.left, r.top, r.right - r.left, r.bottom - r.top, hdcMem, 0, 0, SRCCOPY);
    ::SelectObject(hdcMem, hOld);
    ::DeleteDC(hdcMem);
}
