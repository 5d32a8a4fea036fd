/*
 * Wraps a GDI device context handle and passes drawing and state calls on to it. A CDC owns the
 * handle given to Attach: replacing it or destroying the object deletes it, while Detach hands it
 * back to the caller. FromHandle instead keeps borrowed handles in one static map, whose wrappers
 * must be detached before they are destroyed. The setters for origins and position return the
 * previous value, so a caller can put it back afterwards.
 */
#include "platform/afx/dc.h"

#include <map>
#include <memory>

#include "platform/win/gdi_device.h"

IMPLEMENT_DYNAMIC(CDC, CObject)

namespace {

// Temporary wrappers by handle; they never delete their device contexts, also not at exit.
struct TempDCs : std::map<HDC, std::unique_ptr<CDC>> {
    ~TempDCs() {
        for (auto& entry : *this) entry.second->Detach();
    }
};

TempDCs& DcTempMap() {
    static TempDCs map;
    return map;
}

}  // namespace

CDC::~CDC() {
    DeleteDC();
}

// A null handle is refused and leaves the current one in place. Attaching the handle already held
// must not delete it, hence the comparison.
BOOL CDC::Attach(HDC hDC) {
    if (!hDC) return FALSE;
    if (m_hDC != hDC) DeleteDC();
    m_hDC = m_hAttribDC = hDC;
    return TRUE;
}

HDC CDC::Detach() {
    HDC h = m_hDC;
    m_hDC = m_hAttribDC = nullptr;
    return h;
}

// Detach clears the members first, so the destructor finds nothing left after an explicit call,
// even if GDI refuses the deletion.
BOOL CDC::DeleteDC() {
    if (!m_hDC) return FALSE;
    return ::DeleteDC(Detach());
}

// With no source the new memory context matches the screen. If creation fails, Attach gets null,
// returns FALSE and keeps the old context.
BOOL CDC::CreateCompatibleDC(CDC* pDC) {
    return Attach(::CreateCompatibleDC(pDC ? pDC->m_hDC : nullptr));
}

BOOL CDC::IsPrinting() const {
    return m_bPrinting || GdiIsPrinting(m_hDC);
}

CDC* CDC::FromHandle(HDC hDC) {
    if (!hDC) return nullptr;
    // Indexing inserts an empty slot for a new handle; later calls with that handle return the
    // same wrapper.
    std::unique_ptr<CDC>& slot = DcTempMap()[hDC];
    if (!slot) {
        slot = std::make_unique<CDC>();
        slot->m_hDC = slot->m_hAttribDC = hDC;
    }
    return slot.get();
}

void CDC::DeleteTempMap() {
    // Detaching comes first because clear() runs ~CDC, which would delete contexts that belong to
    // others.
    for (auto& entry : DcTempMap()) entry.second->Detach();
    DcTempMap().clear();
}

CPen* CDC::SelectObject(CPen* pPen) {
    return CPen::FromHandle(HPEN(::SelectObject(m_hDC, CGdiObject::SafeHandle(pPen))));
}

CBrush* CDC::SelectObject(CBrush* pBrush) {
    return CBrush::FromHandle(HBRUSH(::SelectObject(m_hDC, CGdiObject::SafeHandle(pBrush))));
}

CFont* CDC::SelectObject(CFont* pFont) {
    return CFont::FromHandle(HFONT(::SelectObject(m_hDC, CGdiObject::SafeHandle(pFont))));
}

CBitmap* CDC::SelectObject(CBitmap* pBitmap) {
    return CBitmap::FromHandle(HBITMAP(::SelectObject(m_hDC, CGdiObject::SafeHandle(pBitmap))));
}

// A region becomes the clip, so the result is the clip's complexity code and not a previous
// object.
int CDC::SelectObject(CRgn* pRgn) {
    return SelectClipRgn(pRgn);
}

CGdiObject* CDC::SelectStockObject(int nIndex) {
    HGDIOBJ hObject = ::GetStockObject(nIndex);
    return hObject ? CGdiObject::FromHandle(::SelectObject(m_hDC, hObject)) : nullptr;
}

CPoint CDC::SetBrushOrg(int x, int y) {
    POINT prev{};
    ::SetBrushOrgEx(m_hDC, x, y, &prev);
    return prev;
}

CPoint CDC::SetViewportOrg(int x, int y) {
    POINT prev{};
    ::SetViewportOrgEx(m_hDC, x, y, &prev);
    return prev;
}

CPoint CDC::OffsetViewportOrg(int nWidth, int nHeight) {
    POINT prev{};
    ::OffsetViewportOrgEx(m_hDC, nWidth, nHeight, &prev);
    return prev;
}

CPoint CDC::GetViewportOrg() const {
    POINT pt{};
    ::GetViewportOrgEx(m_hDC, &pt);
    return pt;
}

CPoint CDC::SetWindowOrg(int x, int y) {
    POINT prev{};
    ::SetWindowOrgEx(m_hDC, x, y, &prev);
    return prev;
}

CPoint CDC::GetWindowOrg() const {
    POINT pt{};
    ::GetWindowOrgEx(m_hDC, &pt);
    return pt;
}

CPoint CDC::GetCurrentPosition() const {
    POINT pt{};
    ::GetCurrentPositionEx(m_hDC, &pt);
    return pt;
}

CPoint CDC::MoveTo(int x, int y) {
    POINT prev{};
    ::MoveToEx(m_hDC, x, y, &prev);
    return prev;
}

void CDC::FillSolidRect(LPCRECT lpRect, COLORREF clr) {
    // Opaque text output with no text paints the rectangle in the background colour, as the class
    // library does it.
    COLORREF old = ::SetBkColor(m_hDC, clr);
    ::ExtTextOutW(m_hDC, 0, 0, ETO_OPAQUE, lpRect, nullptr, 0, nullptr);
    ::SetBkColor(m_hDC, old);
}

void CDC::FillSolidRect(int x, int y, int cx, int cy, COLORREF clr) {
    RECT r{x, y, x + cx, y + cy};
    FillSolidRect(&r, clr);
}

void CDC::Draw3dRect(LPCRECT lpRect, COLORREF clrTopLeft, COLORREF clrBottomRight) {
    int x = lpRect->left, y = lpRect->top;
    int cx = lpRect->right - x, cy = lpRect->bottom - y;
    FillSolidRect(x, y, cx - 1, 1, clrTopLeft);
    FillSolidRect(x, y, 1, cy - 1, clrTopLeft);
    // Negative sizes draw inwards from the far edge: for left 10 and right 110, cx is 100 and this
    // strip runs from 110 back to 109. The light strips stop one unit short, leaving the shared
    // corners to clrBottomRight.
    FillSolidRect(x + cx, y, -1, cy, clrBottomRight);
    FillSolidRect(x, y + cy, cx, -1, clrBottomRight);
}

CSize CDC::GetTextExtent(LPCWSTR lpszString, int nCount) const {
    SIZE size{};
    ::GetTextExtentPoint32W(m_hDC, lpszString, nCount, &size);
    return size;
}
