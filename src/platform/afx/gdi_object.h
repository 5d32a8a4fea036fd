// The class library's drawing objects: thin owners of GDI handles.
#pragma once

#include "platform/afx/object.h"
#include "platform/win/gdi.h"

// Owns one GDI handle, or none while m_hObject is null. The destructor deletes whatever handle is
// held, so a handle may sit in only one owning wrapper at a time, and a borrowed one must be taken
// out with Detach before the wrapper dies.
class CGdiObject : public CObject {
    DECLARE_DYNAMIC(CGdiObject)
  public:
    CGdiObject() = default;
    ~CGdiObject() override { DeleteObject(); }

    // A plain assignment to this public field skips the deletion of the previous handle that
    // Attach does.
    HGDIOBJ m_hObject = nullptr;

    operator HGDIOBJ() const { return m_hObject; }
    HGDIOBJ GetSafeHandle() const { return m_hObject; }
    // The handle of pObject, or nullptr when there is no object.
    static HGDIOBJ SafeHandle(const CGdiObject* pObject) { return pObject ? pObject->m_hObject : nullptr; }
    // Takes ownership: the caller must not delete hObject after a successful call.
    BOOL Attach(HGDIOBJ hObject);
    // Gives the handle up to the caller, who must then see to its deletion, and leaves the wrapper
    // empty.
    HGDIOBJ Detach();
    BOOL DeleteObject();
    int GetObject(int nCount, LPVOID lpObject) const { return ::GetObjectW(m_hObject, nCount, lpObject); }
    UINT GetObjectType() const { return UINT(::GetObjectType(m_hObject)); }
    // The stock handle is held like an owned one: the destructor and a later Attach pass it to
    // ::DeleteObject.
    BOOL CreateStockObject(int nIndex) { return Attach(::GetStockObject(nIndex)); }

    // A wrapper of a handle that the caller does not own. The object lives until DeleteTempMap, which
    // the framework calls when the application is idle; it never deletes the handle.
    static CGdiObject* FromHandle(HGDIOBJ hObject) { return TempObject<CGdiObject>(hObject); }
    // Pointers obtained from FromHandle dangle after this call, so they must not be kept across
    // idle time.
    static void DeleteTempMap();

  protected:
    // Gives one wrapper per handle and class: a second call with the same handle returns the same
    // object until the map is cleared, while a CPen and a CGdiObject for one handle are separate
    // entries. T must declare its own runtime class, since the map's key and the cast of a found
    // entry rest on it.
    template <class T>
    static T* TempObject(HGDIOBJ hObject) {
        if (!hObject) return nullptr;
        if (CGdiObject* p = FindTemp(hObject, T::GetThisClass())) return static_cast<T*>(p);
        T* p = new T;
        // Set before AddTemp, which reads the handle from the object to build its key.
        p->m_hObject = hObject;
        AddTemp(p);
        return p;
    }

  private:
    static CGdiObject* FindTemp(HGDIOBJ hObject, CRuntimeClass* pClass);
    static void AddTemp(CGdiObject* pObject);
};

class CPen : public CGdiObject {
    DECLARE_DYNAMIC(CPen)
  public:
    CPen() = default;
    // A constructor cannot return the result; after a failure m_hObject stays null, which is how a
    // caller can tell.
    CPen(int nPenStyle, int nWidth, COLORREF crColor) { CreatePen(nPenStyle, nWidth, crColor); }
    BOOL CreatePen(int nPenStyle, int nWidth, COLORREF crColor) {
        return Attach(::CreatePen(nPenStyle, nWidth, crColor));
    }
    BOOL CreatePenIndirect(const LOGPEN* lpLogPen) { return Attach(::CreatePenIndirect(lpLogPen)); }
    operator HPEN() const { return HPEN(m_hObject); }
    static CPen* FromHandle(HPEN hPen) { return TempObject<CPen>(hPen); }
};

class CBrush : public CGdiObject {
    DECLARE_DYNAMIC(CBrush)
  public:
    CBrush() = default;
    explicit CBrush(COLORREF crColor) { CreateSolidBrush(crColor); }
    BOOL CreateSolidBrush(COLORREF crColor) { return Attach(::CreateSolidBrush(crColor)); }
    BOOL CreatePatternBrush(class CBitmap* pBitmap);
    BOOL CreateBrushIndirect(const LOGBRUSH* lpLogBrush) { return Attach(::CreateBrushIndirect(lpLogBrush)); }
    BOOL CreateSysColorBrush(int nIndex) { return Attach(::GetSysColorBrush(nIndex)); }
    operator HBRUSH() const { return HBRUSH(m_hObject); }
    static CBrush* FromHandle(HBRUSH hBrush) { return TempObject<CBrush>(hBrush); }
};

class CFont : public CGdiObject {
    DECLARE_DYNAMIC(CFont)
  public:
    BOOL CreateFontIndirect(const LOGFONTW* lpLogFont) { return Attach(::CreateFontIndirectW(lpLogFont)); }
    // A face at a size in tenths of a point, for the device's (by default the screen's) vertical
    // resolution.
    BOOL CreatePointFont(int nPointSize, LPCWSTR lpszFaceName, class CDC* pDC = nullptr);
    // Returns the number of bytes stored, or 0 on failure, as GetObjectW does.
    int GetLogFont(LOGFONTW* pLogFont) const { return GetObject(sizeof(LOGFONTW), pLogFont); }
    operator HFONT() const { return HFONT(m_hObject); }
    static CFont* FromHandle(HFONT hFont) { return TempObject<CFont>(hFont); }
};

class CBitmap : public CGdiObject {
    DECLARE_DYNAMIC(CBitmap)
  public:
    BOOL CreateBitmap(int nWidth, int nHeight, UINT nPlanes, UINT nBitcount, const void* lpBits) {
        return Attach(::CreateBitmap(nWidth, nHeight, nPlanes, nBitcount, lpBits));
    }
    BOOL CreateCompatibleBitmap(class CDC* pDC, int nWidth, int nHeight);
    // A bitmap of the program's resources, by id or by name.
    BOOL LoadBitmap(UINT nIDResource);
    BOOL LoadBitmap(LPCWSTR lpszResourceName);
    int GetBitmap(BITMAP* pBitMap) const { return GetObject(sizeof(BITMAP), pBitMap); }
    operator HBITMAP() const { return HBITMAP(m_hObject); }
    static CBitmap* FromHandle(HBITMAP hBitmap) { return TempObject<CBitmap>(hBitmap); }
};

class CRgn : public CGdiObject {
    DECLARE_DYNAMIC(CRgn)
  public:
    BOOL CreateRectRgn(int x1, int y1, int x2, int y2) { return Attach(::CreateRectRgn(x1, y1, x2, y2)); }
    BOOL CreateRectRgnIndirect(LPCRECT lpRect) { return Attach(::CreateRectRgnIndirect(lpRect)); }
    BOOL CreateEllipticRgn(int x1, int y1, int x2, int y2) {
        return Attach(::CreateEllipticRgn(x1, y1, x2, y2));
    }
    BOOL CreatePolygonRgn(const POINT* lpPoints, int nCount, int nMode) {
        return Attach(::CreatePolygonRgn(lpPoints, nCount, nMode));
    }
    void SetRectRgn(int x1, int y1, int x2, int y2) { ::SetRectRgn(HRGN(m_hObject), x1, y1, x2, y2); }
    // Writes the result into the region this object already holds, so one must have been created
    // first; no new handle is made. The return value is the kind of region that results, or ERROR.
    int CombineRgn(const CRgn* pRgn1, const CRgn* pRgn2, int nCombineMode) {
        return ::CombineRgn(HRGN(m_hObject), HRGN(SafeHandle(pRgn1)), HRGN(SafeHandle(pRgn2)), nCombineMode);
    }
    // RGN_COPY reads only the first source, so the second is null. The destination still has to
    // exist, for instance as CreateRectRgn(0, 0, 0, 0).
    int CopyRgn(const CRgn* pRgnSrc) { return CombineRgn(pRgnSrc, nullptr, RGN_COPY); }
    BOOL EqualRgn(const CRgn* pRgn) const { return ::EqualRgn(HRGN(m_hObject), HRGN(SafeHandle(pRgn))); }
    int OffsetRgn(int x, int y) { return ::OffsetRgn(HRGN(m_hObject), x, y); }
    int GetRgnBox(LPRECT lpRect) const { return ::GetRgnBox(HRGN(m_hObject), lpRect); }
    BOOL PtInRegion(int x, int y) const { return ::PtInRegion(HRGN(m_hObject), x, y); }
    BOOL PtInRegion(POINT point) const { return PtInRegion(point.x, point.y); }
    BOOL RectInRegion(LPCRECT lpRect) const { return ::RectInRegion(HRGN(m_hObject), lpRect); }
    operator HRGN() const { return HRGN(m_hObject); }
    static CRgn* FromHandle(HRGN hRgn) { return TempObject<CRgn>(hRgn); }
};
