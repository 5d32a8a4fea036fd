// Drawing state of a DC: colours, modes, origins and the application's clip region.
#include <algorithm>

#include "platform/win/gdi.h"
#include "platform/win/gdi_record.h"

namespace {

// The field callback returns a reference into the DC's state, so one body serves each setter: the
// old value is copied out before the slot is overwritten. If the handle gives no DC, failed comes
// back and nothing is stored or recorded.
template <class T, class F>
T Swap(HDC hdc, const char* name, T value, T failed, F field) {
    GdiDC* dc = GdiGetDC(hdc);
    if (!dc) return failed;
    T& slot = field(dc->m_state);
    T prev = slot;
    slot = value;
    if constexpr (std::is_same_v<T, COLORREF>)
        GdiRecord(dc, name, GdiRecColor{value});
    else
        GdiRecord(dc, name, value);
    return prev;
}

// The reading counterpart of Swap: the callback may return by value, and a read is not recorded.
template <class T, class F>
T Get(HDC hdc, T failed, F field) {
    GdiDC* dc = GdiGetDC(hdc);
    return dc ? field(dc->m_state) : failed;
}

BOOL SetPoint(HDC hdc, const char* name, POINT GdiDCState::*member, int x, int y, LPPOINT prev) {
    GdiDC* dc = GdiGetDC(hdc);
    if (!dc) return FALSE;
    // The old point is copied out before the store below, which would otherwise hand the caller
    // the new one.
    if (prev) *prev = dc->m_state.*member;
    dc->m_state.*member = POINT{x, y};
    GdiRecord(dc, name, x, y);
    return TRUE;
}

// Call this after m_clip has changed. The invalidation comes first so that the type returned
// describes the new clip and not one worked out earlier.
int ClipResult(GdiDC* dc) {
    dc->InvalidateClip();
    return dc->Clip().Type();
}

// Takes rgn in surface coordinates and leaves the cached clip alone, so callers finish with
// ClipResult. With no clip yet, RGN_AND simply adopts rgn, since intersecting with everything
// gives rgn itself.
void SetAppClip(GdiDC* dc, GdiRegion rgn, int mode) {
    if (dc->m_state.m_clip) {
        dc->m_state.m_clip = GdiRegion::Combine(*dc->m_state.m_clip, rgn, mode);
    } else if (mode == RGN_DIFF) {
        // Without a clip region everything on the surface is visible before the exclusion.
        GdiSurface* s = dc->Surface();
        // On a 100 by 50 surface, excluding (0, 0, 10, 50) leaves (10, 0, 100, 50). A DC without a
        // surface starts from an empty rectangle, so the result stays empty.
        GdiRegion all = GdiRegion::FromRect(RECT{0, 0, s ? s->m_cx : 0, s ? s->m_cy : 0});
        dc->m_state.m_clip = GdiRegion::Combine(all, rgn, RGN_DIFF);
    } else {
        dc->m_state.m_clip = std::move(rgn);
    }
}

}  // namespace

COLORREF SetTextColor(HDC hdc, COLORREF c) {
    // The mask drops the top byte, so 0x02123456 is stored as 0x00123456. A colour stored here can
    // therefore never equal CLR_INVALID, which keeps the failure value distinct.
    return Swap<COLORREF>(hdc, "SetTextColor", c & 0xFFFFFF, CLR_INVALID,
                          [](GdiDCState& s) -> COLORREF& { return s.m_crText; });
}
COLORREF GetTextColor(HDC hdc) {
    return Get<COLORREF>(hdc, CLR_INVALID, [](GdiDCState& s) { return s.m_crText; });
}
COLORREF SetBkColor(HDC hdc, COLORREF c) {
    return Swap<COLORREF>(hdc, "SetBkColor", c & 0xFFFFFF, CLR_INVALID,
                          [](GdiDCState& s) -> COLORREF& { return s.m_crBk; });
}
COLORREF GetBkColor(HDC hdc) {
    return Get<COLORREF>(hdc, CLR_INVALID, [](GdiDCState& s) { return s.m_crBk; });
}
int SetBkMode(HDC hdc, int mode) {
    // An unknown mode is refused before the state is touched or a record made. The 0 returned is
    // neither of the two valid modes.
    if (mode != OPAQUE && mode != TRANSPARENT) return 0;
    return Swap<int>(hdc, "SetBkMode", mode, 0, [](GdiDCState& s) -> int& { return s.m_nBkMode; });
}
int GetBkMode(HDC hdc) {
    return Get<int>(hdc, 0, [](GdiDCState& s) { return s.m_nBkMode; });
}
int SetROP2(HDC hdc, int rop2) {
    if (rop2 < R2_BLACK || rop2 > R2_WHITE) return 0;
    return Swap<int>(hdc, "SetROP2", rop2, 0, [](GdiDCState& s) -> int& { return s.m_nRop2; });
}
int GetROP2(HDC hdc) {
    return Get<int>(hdc, 0, [](GdiDCState& s) { return s.m_nRop2; });
}
int SetPolyFillMode(HDC hdc, int mode) {
    if (mode != ALTERNATE && mode != WINDING) return 0;
    return Swap<int>(hdc, "SetPolyFillMode", mode, 0,
                     [](GdiDCState& s) -> int& { return s.m_nPolyFillMode; });
}
int GetPolyFillMode(HDC hdc) {
    return Get<int>(hdc, 0, [](GdiDCState& s) { return s.m_nPolyFillMode; });
}
int SetStretchBltMode(HDC hdc, int mode) {
    return Swap<int>(hdc, "SetStretchBltMode", mode, 0,
                     [](GdiDCState& s) -> int& { return s.m_nStretchMode; });
}
UINT SetTextAlign(HDC hdc, UINT align) {
    // Failure is GDI_ERROR and not 0, because 0 is a valid alignment: left and top.
    return Swap<UINT>(hdc, "SetTextAlign", align, GDI_ERROR,
                      [](GdiDCState& s) -> UINT& { return s.m_nTextAlign; });
}
UINT GetTextAlign(HDC hdc) {
    return Get<UINT>(hdc, GDI_ERROR, [](GdiDCState& s) { return s.m_nTextAlign; });
}

BOOL SetBrushOrgEx(HDC hdc, int x, int y, LPPOINT prev) {
    return SetPoint(hdc, "SetBrushOrgEx", &GdiDCState::m_ptBrushOrg, x, y, prev);
}
BOOL SetViewportOrgEx(HDC hdc, int x, int y, LPPOINT prev) {
    return SetPoint(hdc, "SetViewportOrgEx", &GdiDCState::m_ptViewportOrg, x, y, prev);
}
BOOL SetWindowOrgEx(HDC hdc, int x, int y, LPPOINT prev) {
    return SetPoint(hdc, "SetWindowOrgEx", &GdiDCState::m_ptWindowOrg, x, y, prev);
}
BOOL OffsetViewportOrgEx(HDC hdc, int dx, int dy, LPPOINT prev) {
    GdiDC* dc = GdiGetDC(hdc);
    if (!dc) return FALSE;
    POINT o = dc->m_state.m_ptViewportOrg;
    // Going through the setter means the record shows SetViewportOrgEx with the resulting origin:
    // (10, 20) moved by (5, -5) is recorded as 15, 15. The setter also fills prev.
    return SetViewportOrgEx(hdc, o.x + dx, o.y + dy, prev);
}
BOOL GetViewportOrgEx(HDC hdc, LPPOINT out) {
    GdiDC* dc = GdiGetDC(hdc);
    if (!dc || !out) return FALSE;
    *out = dc->m_state.m_ptViewportOrg;
    return TRUE;
}
BOOL GetWindowOrgEx(HDC hdc, LPPOINT out) {
    GdiDC* dc = GdiGetDC(hdc);
    if (!dc || !out) return FALSE;
    *out = dc->m_state.m_ptWindowOrg;
    return TRUE;
}
BOOL LPtoDP(HDC hdc, LPPOINT pts, int count) {
    GdiDC* dc = GdiGetDC(hdc);
    // A null array is accepted when count is zero or less; the loop then does nothing and the call
    // succeeds.
    if (!dc || (!pts && count > 0)) return FALSE;
    // Device points of the caller are relative to the DC's origin, not to the surface.
    POINT d = dc->m_ptDeviceOrg;
    for (int i = 0; i < count; ++i) {
        // ToDevice includes the DC's place on the surface, which is taken off again below. If it
        // gives (115, 55) and the device origin is (100, 50), the caller receives (15, 5).
        POINT p = dc->ToDevice(pts[i].x, pts[i].y);
        pts[i] = POINT{p.x - d.x, p.y - d.y};
    }
    return TRUE;
}
BOOL DPtoLP(HDC hdc, LPPOINT pts, int count) {
    GdiDC* dc = GdiGetDC(hdc);
    if (!dc || (!pts && count > 0)) return FALSE;
    // The mapping is undone as a plain shift, so where logical (0, 0) lands is all that is needed.
    // With o = (110, 50) and d = (100, 50), the device point (15, 5) becomes 15 + 100 - 110 = 5
    // and 5 + 50 - 50 = 5.
    POINT o = dc->ToDevice(0, 0);
    POINT d = dc->m_ptDeviceOrg;
    for (int i = 0; i < count; ++i) pts[i] = POINT{pts[i].x + d.x - o.x, pts[i].y + d.y - o.y};
    return TRUE;
}

int SelectClipRgn(HDC hdc, HRGN hrgn) {
    GdiDC* dc = GdiGetDC(hdc);
    if (!dc) return ERROR;
    if (!hrgn) {
        // Having no clip region differs from having an empty one: reset removes the application's
        // restriction, while an empty region would hide everything.
        dc->m_state.m_clip.reset();
        GdiRecord(dc, "SelectClipRgn", "null");
        return ClipResult(dc);
    }
    auto rgn = GdiLookupAs<GdiRgn>(hrgn, GdiKind::Region);
    if (!rgn) return ERROR;
    // The region is in device coordinates and is copied: the caller may delete it at once.
    dc->m_state.m_clip = rgn->m_region;
    // m_clip is kept in surface coordinates, so the copy is shifted by the device origin. The
    // record below takes its box from the unshifted region and so shows the caller's own
    // coordinates.
    dc->m_state.m_clip->Offset(dc->m_ptDeviceOrg.x, dc->m_ptDeviceOrg.y);
    if (dc->m_bRecording) {
        RECT box = rgn->m_region.Box();
        GdiRecord(dc, "SelectClipRgn", GdiRecRect{&box});
    }
    return ClipResult(dc);
}

int IntersectClipRect(HDC hdc, int left, int top, int right, int bottom) {
    GdiDC* dc = GdiGetDC(hdc);
    if (!dc) return ERROR;
    GdiRecord(dc, "IntersectClipRect", left, top, right, bottom);
    // The rectangle is converted with the origins in force now. Moving the viewport or window
    // origin later does not move a clip that is already stored.
    SetAppClip(dc, GdiRegion::FromRect(dc->ToDevice(RECT{left, top, right, bottom})), RGN_AND);
    return ClipResult(dc);
}

int ExcludeClipRect(HDC hdc, int left, int top, int right, int bottom) {
    GdiDC* dc = GdiGetDC(hdc);
    if (!dc) return ERROR;
    GdiRecord(dc, "ExcludeClipRect", left, top, right, bottom);
    SetAppClip(dc, GdiRegion::FromRect(dc->ToDevice(RECT{left, top, right, bottom})), RGN_DIFF);
    return ClipResult(dc);
}

int GetClipBox(HDC hdc, LPRECT out) {
    GdiDC* dc = GdiGetDC(hdc);
    if (!dc || !out) return ERROR;
    const GdiRegion& clip = dc->Clip();
    RECT box = clip.Box();
    // The clip box is in surface coordinates; subtracting the place of logical (0, 0) turns it
    // back into logical ones, the inverse of ToDevice.
    POINT o = dc->ToDevice(0, 0);
    *out = RECT{box.left - o.x, box.top - o.y, box.right - o.x, box.bottom - o.y};
    return clip.Type();
}

BOOL RectVisible(HDC hdc, const RECT* r) {
    GdiDC* dc = GdiGetDC(hdc);
    if (!dc || !r) return FALSE;
    RECT d = dc->ToDevice(*r);
    // A rectangle given with its edges reversed is put in order first, so it is tested as the same
    // area.
    if (d.left > d.right) std::swap(d.left, d.right);
    if (d.top > d.bottom) std::swap(d.top, d.bottom);
    return dc->Clip().Intersects(d) ? TRUE : FALSE;
}

BOOL PtVisible(HDC hdc, int x, int y) {
    GdiDC* dc = GdiGetDC(hdc);
    if (!dc) return FALSE;
    POINT p = dc->ToDevice(x, y);
    return dc->Clip().Contains(p.x, p.y) ? TRUE : FALSE;
}
