// The device context behind an HDC: its selected objects, drawing state and clipping.
#pragma once

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/win/gdi_objects.h"

struct GdiDCState {
    std::shared_ptr<GdiPen> m_pPen;
    std::shared_ptr<GdiBrush> m_pBrush;
    std::shared_ptr<GdiFont> m_pFont;
    std::shared_ptr<GdiBitmap> m_pBitmap;  // memory DCs only
    COLORREF m_crText = RGB(0, 0, 0);
    COLORREF m_crBk = RGB(255, 255, 255);
    int m_nBkMode = OPAQUE;
    int m_nRop2 = R2_COPYPEN;
    int m_nPolyFillMode = ALTERNATE;
    int m_nStretchMode = BLACKONWHITE;
    UINT m_nTextAlign = TA_LEFT | TA_TOP;
    POINT m_ptViewportOrg{0, 0};
    POINT m_ptWindowOrg{0, 0};
    POINT m_ptBrushOrg{0, 0};
    POINT m_ptCurrent{0, 0};
    std::optional<GdiRegion> m_clip;  // the application's clip region, in device coordinates
};

struct GdiDC : GdiObject {
    GdiDC() : GdiObject(GdiKind::DC) {}

    GdiDCState m_state;
    std::vector<GdiDCState> m_saved;
    bool m_bMemory = false;
    GdiSurface* m_pExternal = nullptr;      // the surface of a DC made over an existing surface
    std::optional<GdiRegion> m_deviceClip;  // set by the owner of the surface (the visible region)
    POINT m_ptDeviceOrg{
        0, 0};  // where the DC's device point (0, 0) lies on the surface (a window's client origin)
    int m_nDpiX = 96;
    int m_nDpiY = 96;
    bool m_bPrinting = false;
    bool m_bRecording = false;
    std::string m_record;
    int m_nStylePos = 0;  // phase of a styled pen along connected lines

    GdiSurface* Surface();
    // Surface bounds, device clip and application clip together.
    const GdiRegion& Clip();
    // After a change of the application clip or the surface.
    void InvalidateClip() { m_bClipValid = false; }
    // After a change of the device clip: the clips kept for the saved states no longer hold either.
    void InvalidateDeviceClip() {
        m_bClipValid = false;
        ++m_nDeviceClipEpoch;
    }
    // SaveDC and RestoreDC, the clip worked out for the state going and coming back with it: a paint
    // that clips each of many parts and restores the state after each has its clip at hand again.
    int SaveState();
    bool RestoreState(size_t index);
    // Device coordinates are kept within +-2^30 so that no later arithmetic overflows.
    static LONG Clamp(long long v) {
        return static_cast<LONG>(std::clamp<long long>(v, -(1 << 30), 1 << 30));
    }
    POINT ToDevice(LONG x, LONG y) const {
        return POINT{Clamp(static_cast<long long>(x) - m_state.m_ptWindowOrg.x + m_state.m_ptViewportOrg.x +
                           m_ptDeviceOrg.x),
                     Clamp(static_cast<long long>(y) - m_state.m_ptWindowOrg.y + m_state.m_ptViewportOrg.y +
                           m_ptDeviceOrg.y)};
    }
    RECT ToDevice(const RECT& r) const {
        POINT a = ToDevice(r.left, r.top), b = ToDevice(r.right, r.bottom);
        return RECT{a.x, a.y, b.x, b.y};
    }

  private:
    // The clip as last worked out and what it was worked out for.
    struct ClipMemo {
        std::shared_ptr<const GdiRegion> m_pClip;
        GdiSurface* m_pSurface = nullptr;
        int m_cx = -1, m_cy = -1;
        unsigned m_nDeviceClipEpoch = 0;
        bool m_bValid = false;
    };
    bool m_bClipValid = false;
    std::shared_ptr<const GdiRegion> m_pClip;
    GdiSurface* m_pClipSurface = nullptr;
    int m_nClipCx = -1, m_nClipCy = -1;
    unsigned m_nDeviceClipEpoch = 0;
    std::vector<ClipMemo> m_savedClips;  // one for each of m_saved
};

// The live device context of a handle, or null.
GdiDC* GdiGetDC(HDC hdc);
// Selects the object into the DC and returns the handle of the object it replaces.
HGDIOBJ GdiSelect(GdiDC* dc, const std::shared_ptr<GdiObject>& obj);
