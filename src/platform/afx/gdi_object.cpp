/*
 * Hands newly created GDI handles to owning wrappers and keeps one shared map of temporary
 * wrappers that borrow theirs. The create and load methods pass the system's result to Attach, so
 * a failed call returns FALSE and leaves the previous handle in place. Both ways of emptying the
 * map detach each wrapper first, because the destructor would otherwise delete the borrowed
 * handle.
 */
#include "platform/afx/gdi_object.h"

#include <map>
#include <memory>
#include <utility>

#include "platform/afx/dc.h"
#include "platform/win/res_loaders.h"
#include "platform/win/user.h"

IMPLEMENT_DYNAMIC(CGdiObject, CObject)
IMPLEMENT_DYNAMIC(CPen, CGdiObject)
IMPLEMENT_DYNAMIC(CBrush, CGdiObject)
IMPLEMENT_DYNAMIC(CFont, CGdiObject)
IMPLEMENT_DYNAMIC(CBitmap, CGdiObject)
IMPLEMENT_DYNAMIC(CRgn, CGdiObject)

namespace {

// Temporary wrappers by handle and class. They never own their handles, also not when the map goes
// away at exit.
struct TempObjects : std::map<std::pair<HGDIOBJ, CRuntimeClass*>, std::unique_ptr<CGdiObject>> {
    ~TempObjects() {
        for (auto& entry : *this) entry.second->Detach();
    }
};

TempObjects& GdiObjectTempMap() {
    static TempObjects map;
    return map;
}

}  // namespace

BOOL CGdiObject::Attach(HGDIOBJ hObject) {
    if (!hObject) return FALSE;
    // Attaching the handle already held must not delete it; a different one gives way to the new
    // handle.
    if (m_hObject != hObject) DeleteObject();
    m_hObject = hObject;
    return TRUE;
}

HGDIOBJ CGdiObject::Detach() {
    HGDIOBJ h = m_hObject;
    m_hObject = nullptr;
    return h;
}

BOOL CGdiObject::DeleteObject() {
    if (!m_hObject) return FALSE;
    // Detach clears the member before the system call, so even a failed deletion leaves the
    // wrapper empty.
    return ::DeleteObject(Detach());
}

CGdiObject* CGdiObject::FindTemp(HGDIOBJ hObject, CRuntimeClass* pClass) {
    auto it = GdiObjectTempMap().find({hObject, pClass});
    return it == GdiObjectTempMap().end() ? nullptr : it->second.get();
}

void CGdiObject::AddTemp(CGdiObject* pObject) {
    // TempObject calls this only after FindTemp found nothing; replacing an entry would destroy a
    // wrapper that still holds its handle.
    GdiObjectTempMap()[{pObject->m_hObject, pObject->GetRuntimeClass()}].reset(pObject);
}

void CGdiObject::DeleteTempMap() {
    for (auto& entry : GdiObjectTempMap()) entry.second->Detach();
    GdiObjectTempMap().clear();
}

BOOL CBrush::CreatePatternBrush(CBitmap* pBitmap) {
    return Attach(::CreatePatternBrush(HBITMAP(SafeHandle(pBitmap))));
}

BOOL CBitmap::CreateCompatibleBitmap(CDC* pDC, int nWidth, int nHeight) {
    return Attach(::CreateCompatibleBitmap(pDC ? pDC->m_hDC : nullptr, nWidth, nHeight));
}

BOOL CBitmap::LoadBitmap(UINT nIDResource) {
    return Attach(::LoadBitmapW(nullptr, MAKEINTRESOURCEW(nIDResource)));
}

BOOL CBitmap::LoadBitmap(LPCWSTR lpszResourceName) {
    return Attach(::LoadBitmapW(nullptr, lpszResourceName));
}

// At 96 dpi a size of 90 gives (8640 + 360) / 720, truncated to 12, so a height of -12. The
// divisor is 72 points per inch times ten tenths.
BOOL CFont::CreatePointFont(int nPointSize, LPCWSTR lpszFaceName, CDC* pDC) {
    HDC hdc = pDC ? pDC->m_hDC : ::GetDC(nullptr);
    const int dpi = hdc ? ::GetDeviceCaps(hdc, LOGPIXELSY) : 96;
    if (!pDC && hdc) ::ReleaseDC(nullptr, hdc);
    LOGFONTW lf{};
    // Rounded to the nearest pixel, as a negative height: the character height without leading.
    lf.lfHeight = -((nPointSize * dpi + 360) / 720);
    lf.lfWeight = FW_NORMAL;
    lf.lfCharSet = DEFAULT_CHARSET;
    // Copies at most 31 characters; the zeroed structure supplies the terminator, and a null name
    // leaves the face empty.
    for (int i = 0; lpszFaceName && lpszFaceName[i] && i < LF_FACESIZE - 1; ++i)
        lf.lfFaceName[i] = lpszFaceName[i];
    return CreateFontIndirect(&lf);
}
