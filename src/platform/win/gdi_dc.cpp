/*
 * Keeps the state of device contexts and moves drawing objects in and out of them. A DC draws on
 * an outside surface or on its selected bitmap, and Clip() joins the bounds of that surface with
 * the device clip and the program's clip, keeping the result until it is invalidated or the
 * surface changes. Selecting, saving and restoring pass shared pointers around, so an object lives
 * on while a DC refers to it. A bitmap's m_pSelectedIn ties it to one DC at a time, and selection,
 * restoring and deletion must all keep it up to date.
 */
#include "platform/win/gdi_dc.h"

#include <algorithm>

#include "platform/win/gdi.h"
#include "platform/win/gdi_device.h"
#include "platform/win/gdi_record.h"

namespace {

std::shared_ptr<GdiBitmap> DefaultBitmap() {
    // A memory DC starts with a 1 x 1 monochrome bitmap, as on the device.
    static std::shared_ptr<GdiBitmap> bitmap = [] {
        auto b = std::make_shared<GdiBitmap>();
        b->m_surface.Allocate(1, 1);
        b->m_surface.m_bMono = true;
        // All memory DCs share this one bitmap. The stock mark keeps it from being tied to a
        // single DC, which would stop the others from selecting it back.
        b->m_bStock = true;
        GdiRegister(b);
        return b;
    }();
    return bitmap;
}

// Pen, brush and font are set from the start, so code such as GdiSelect can ask them for their
// handles without a null check.
void InitState(GdiDCState& state) {
    state.m_pPen = std::static_pointer_cast<GdiPen>(GdiStockObject(BLACK_PEN));
    state.m_pBrush = std::static_pointer_cast<GdiBrush>(GdiStockObject(WHITE_BRUSH));
    state.m_pFont = std::static_pointer_cast<GdiFont>(GdiStockObject(SYSTEM_FONT));
}

// The registry's reference keeps the DC alive after this function returns, so the raw pointer is
// good until the handle is unregistered. Only a memory DC gets a bitmap.
GdiDC* NewDC(bool memory) {
    auto dc = std::make_shared<GdiDC>();
    dc->m_bMemory = memory;
    InitState(dc->m_state);
    if (memory) dc->m_state.m_pBitmap = DefaultBitmap();
    GdiRegister(dc);
    return dc.get();
}

}  // namespace

// The outside surface comes first. The result is null when the DC has neither that nor a bitmap.
GdiSurface* GdiDC::Surface() {
    if (m_pExternal) return m_pExternal;
    return m_state.m_pBitmap ? &m_state.m_pBitmap->m_surface : nullptr;
}

// The size is compared along with the pointer, since a surface can change size at the same
// address. Without a surface the clip is built from an empty rectangle.
const GdiRegion& GdiDC::Clip() {
    GdiSurface* s = Surface();
    int cx = s ? s->m_cx : 0, cy = s ? s->m_cy : 0;
    if (m_bClipValid && s == m_pClipSurface && cx == m_nClipCx && cy == m_nClipCy) return *m_pClip;
    GdiRegion clip = GdiRegion::FromRect(RECT{0, 0, cx, cy});
    if (m_deviceClip) clip = GdiRegion::Combine(clip, *m_deviceClip, RGN_AND);
    if (m_state.m_clip) clip = GdiRegion::Combine(clip, *m_state.m_clip, RGN_AND);
    // A new region is made instead of changing the old one, because entries in m_savedClips may
    // share the old one.
    m_pClip = std::make_shared<const GdiRegion>(std::move(clip));
    m_bClipValid = true;
    m_pClipSurface = s;
    m_nClipCx = cx;
    m_nClipCy = cy;
    return *m_pClip;
}

// Both lists grow and shrink together, so one index finds a state and its clip. The device clip is
// not part of the saved state; its epoch is noted to tell later whether the kept clip still holds.
int GdiDC::SaveState() {
    m_saved.push_back(m_state);
    m_savedClips.push_back({m_pClip, m_pClipSurface, m_nClipCx, m_nClipCy, m_nDeviceClipEpoch, m_bClipValid});
    return static_cast<int>(m_saved.size());
}

// A false result leaves the DC and its saved states as they were, because the checks come before
// anything is moved.
bool GdiDC::RestoreState(size_t index) {
    if (index >= m_saved.size()) return false;
    GdiDCState& saved = m_saved[index];
    // The saved bitmap may have gone into another DC meanwhile; it cannot be in two.
    if (saved.m_pBitmap && saved.m_pBitmap->m_pSelectedIn && saved.m_pBitmap->m_pSelectedIn != this)
        return false;
    GdiDCState state = std::move(saved);
    ClipMemo memo = index < m_savedClips.size() ? std::move(m_savedClips[index]) : ClipMemo{};
    // Restoring index 1 of three saved states leaves one: the restored state and the later one are
    // both dropped.
    m_saved.resize(index);
    m_savedClips.resize(index);
    // The bitmap marks change hands while m_state still names the old bitmap; after the assignment
    // below it could no longer be released. Stock bitmaps are never marked.
    if (state.m_pBitmap != m_state.m_pBitmap) {
        if (m_state.m_pBitmap->m_pSelectedIn == this) m_state.m_pBitmap->m_pSelectedIn = nullptr;
        if (!state.m_pBitmap->m_bStock) state.m_pBitmap->m_pSelectedIn = this;
    }
    m_state = std::move(state);
    // The clip of the saved state holds again unless the device clip changed since; Clip() itself
    // checks the surface.
    m_bClipValid = memo.m_bValid && memo.m_nDeviceClipEpoch == m_nDeviceClipEpoch;
    if (m_bClipValid) {
        m_pClip = std::move(memo.m_pClip);
        m_pClipSurface = memo.m_pSurface;
        m_nClipCx = memo.m_cx;
        m_nClipCy = memo.m_cy;
    }
    return true;
}

// The pointer is borrowed from the registry. Handles of other object kinds give null, so callers
// need only one check.
GdiDC* GdiGetDC(HDC hdc) {
    GdiObject* obj = GdiFind(hdc);
    return obj && obj->m_kind == GdiKind::DC ? static_cast<GdiDC*>(obj) : nullptr;
}

// Returns the previous handle, or null when the object is refused. Regions end in the default
// case, which is why SelectObject deals with them before calling this.
HGDIOBJ GdiSelect(GdiDC* dc, const std::shared_ptr<GdiObject>& obj) {
    GdiDCState& s = dc->m_state;
    switch (obj->m_kind) {
        case GdiKind::Pen: {
            HGDIOBJ prev = s.m_pPen->Handle();
            s.m_pPen = std::static_pointer_cast<GdiPen>(obj);
            return prev;
        }
        case GdiKind::Brush: {
            HGDIOBJ prev = s.m_pBrush->Handle();
            s.m_pBrush = std::static_pointer_cast<GdiBrush>(obj);
            return prev;
        }
        case GdiKind::Font: {
            HGDIOBJ prev = s.m_pFont->Handle();
            s.m_pFont = std::static_pointer_cast<GdiFont>(obj);
            return prev;
        }
        case GdiKind::Bitmap: {
            auto bmp = std::static_pointer_cast<GdiBitmap>(obj);
            if (!dc->m_bMemory) return nullptr;
            if (bmp->m_pSelectedIn && bmp->m_pSelectedIn != dc) return nullptr;
            // A one-bit bitmap goes only into a DC that can hold it, as on the device: any DC here.
            HGDIOBJ prev = s.m_pBitmap->Handle();
            // Releasing comes before marking, so selecting the same bitmap again leaves it marked;
            // the other order would clear its mark.
            if (s.m_pBitmap->m_pSelectedIn == dc) s.m_pBitmap->m_pSelectedIn = nullptr;
            s.m_pBitmap = bmp;
            if (!bmp->m_bStock) bmp->m_pSelectedIn = dc;
            dc->InvalidateClip();
            return prev;
        }
        default:
            return nullptr;
    }
}

// Takes over only the resolution and the printing flag. Colours, objects and clip start at their
// defaults.
HDC CreateCompatibleDC(HDC hdc) {
    GdiDC* like = hdc ? GdiGetDC(hdc) : nullptr;
    if (hdc && !like) return nullptr;
    GdiDC* dc = NewDC(true);
    if (like) {
        dc->m_nDpiX = like->m_nDpiX;
        dc->m_nDpiY = like->m_nDpiY;
        dc->m_bPrinting = like->m_bPrinting;
    }
    return static_cast<HDC>(dc->Handle());
}

// The DC only refers to the surface, so the caller must keep the surface alive as long as the DC
// is in use.
HDC GdiCreateSurfaceDC(GdiSurface* surface) {
    if (!surface) return nullptr;
    GdiDC* dc = NewDC(false);
    dc->m_pExternal = surface;
    return static_cast<HDC>(dc->Handle());
}

HDC GdiCreateRecordingDC(int cx, int cy) {
    HDC hdc = CreateCompatibleDC(nullptr);
    HBITMAP bmp = CreateCompatibleBitmap(nullptr, cx, cy);
    GdiDC* dc = GdiGetDC(hdc);
    if (bmp) {
        SelectObject(hdc, bmp);
        // The DC holds the bitmap alive; its handle is not needed any more.
        DeleteObject(bmp);
        GdiSurface* s = dc->Surface();
        std::fill(s->m_own.begin(), s->m_own.end(), 0xFFFFFFu);
    }
    // Turned on last, so the SelectObject call that set up the bitmap does not appear in the
    // recording. If no bitmap could be made, the DC records with its 1 x 1 default.
    dc->m_bRecording = true;
    return hdc;
}

void GdiSetRecording(HDC hdc, BOOL on) {
    if (GdiDC* dc = GdiGetDC(hdc)) dc->m_bRecording = on != FALSE;
}

// The swap empties the DC's record, so the next call returns only what was drawn in between.
std::string GdiTakeRecording(HDC hdc) {
    GdiDC* dc = GdiGetDC(hdc);
    if (!dc) return std::string();
    std::string out;
    out.swap(dc->m_record);
    return out;
}

// Stores a copy of the region, so the caller may change or delete its own. A null handle removes
// the device clip.
void GdiSetDeviceClip(HDC hdc, HRGN rgn) {
    GdiDC* dc = GdiGetDC(hdc);
    if (!dc) return;
    auto r = rgn ? GdiLookupAs<GdiRgn>(rgn, GdiKind::Region) : nullptr;
    if (r)
        dc->m_deviceClip = r->m_region;
    else
        dc->m_deviceClip.reset();
    // Dropping the current clip alone would not do: the clips kept by SaveState were also built
    // with the old device clip.
    dc->InvalidateDeviceClip();
}

void GdiSetDeviceOrigin(HDC hdc, int x, int y) {
    GdiDC* dc = GdiGetDC(hdc);
    if (!dc) return;
    dc->m_ptDeviceOrg = POINT{x, y};
    dc->InvalidateClip();
}

void GdiSetDeviceInfo(HDC hdc, int dpiX, int dpiY, BOOL printing) {
    GdiDC* dc = GdiGetDC(hdc);
    if (!dc || dpiX <= 0 || dpiY <= 0) return;
    dc->m_nDpiX = dpiX;
    dc->m_nDpiY = dpiY;
    dc->m_bPrinting = printing != FALSE;
}

BOOL GdiIsPrinting(HDC hdc) {
    GdiDC* dc = GdiGetDC(hdc);
    return dc && dc->m_bPrinting;
}

// The surface still belongs to the DC's bitmap or to the outside owner, and selecting another
// bitmap makes the pointer out of date.
GdiSurface* GdiGetSurface(HDC hdc) {
    GdiDC* dc = GdiGetDC(hdc);
    return dc ? dc->Surface() : nullptr;
}

GdiSurface* GdiGetBitmapSurface(HBITMAP bitmap) {
    auto bmp = GdiLookupAs<GdiBitmap>(bitmap, GdiKind::Bitmap);
    return bmp ? &bmp->m_surface : nullptr;
}

// Saved states can hold bitmaps of their own, so they are released too. A mark left behind would
// point to a DC that is gone and keep the bitmap out of every other DC.
BOOL DeleteDC(HDC hdc) {
    GdiDC* dc = GdiGetDC(hdc);
    if (!dc) return FALSE;
    auto release = [dc](GdiDCState& s) {
        if (s.m_pBitmap && s.m_pBitmap->m_pSelectedIn == dc) s.m_pBitmap->m_pSelectedIn = nullptr;
    };
    release(dc->m_state);
    for (GdiDCState& s : dc->m_saved) release(s);
    return GdiUnregister(hdc) ? TRUE : FALSE;
}

HGDIOBJ SelectObject(HDC hdc, HGDIOBJ handle) {
    GdiDC* dc = GdiGetDC(hdc);
    std::shared_ptr<GdiObject> obj = GdiLookup(handle);
    if (!dc || !obj) return nullptr;
    if (obj->m_kind == GdiKind::Region) {
        int type = SelectClipRgn(hdc, static_cast<HRGN>(handle));
        return reinterpret_cast<HGDIOBJ>(static_cast<intptr_t>(type));
    }
    HGDIOBJ prev = GdiSelect(dc, obj);
    // A refused selection is not recorded, as it changed nothing.
    if (prev) GdiRecord(dc, "SelectObject", GdiRecObject{obj.get()});
    return prev;
}

BOOL DeleteObject(HGDIOBJ handle) {
    std::shared_ptr<GdiObject> obj = GdiLookup(handle);
    if (!obj || obj->m_kind == GdiKind::DC) return FALSE;
    if (obj->m_bStock) return TRUE;
    // A DC that still has the object selected keeps it alive until it lets go of it.
    return GdiUnregister(handle) ? TRUE : FALSE;
}

HGDIOBJ GetCurrentObject(HDC hdc, UINT type) {
    GdiDC* dc = GdiGetDC(hdc);
    if (!dc) return nullptr;
    switch (type) {
        case OBJ_PEN:
            return dc->m_state.m_pPen->Handle();
        case OBJ_BRUSH:
            return dc->m_state.m_pBrush->Handle();
        case OBJ_FONT:
            return dc->m_state.m_pFont->Handle();
        case OBJ_BITMAP:
            return dc->m_state.m_pBitmap ? dc->m_state.m_pBitmap->Handle() : nullptr;
        default:
            return nullptr;
    }
}

int SaveDC(HDC hdc) {
    GdiDC* dc = GdiGetDC(hdc);
    if (!dc) return 0;
    const int depth = dc->SaveState();
    GdiRecord(dc, "SaveDC");
    return depth;
}

BOOL RestoreDC(HDC hdc, int saved) {
    GdiDC* dc = GdiGetDC(hdc);
    if (!dc) return FALSE;
    int depth = static_cast<int>(dc->m_saved.size());
    // With three saved states, both 3 and -1 give index 2. Zero gives -1 and is refused below.
    int index = saved < 0 ? depth + saved : saved - 1;  // negative counts back from the latest
    if (index < 0 || index >= depth || !dc->RestoreState(static_cast<size_t>(index))) return FALSE;
    GdiRecord(dc, "RestoreDC", saved);
    return TRUE;
}

int GetDeviceCaps(HDC hdc, int index) {
    GdiDC* dc = GdiGetDC(hdc);
    if (!dc) return 0;
    GdiSurface* s = dc->Surface();
    switch (index) {
        case LOGPIXELSX:
            return dc->m_nDpiX;
        case LOGPIXELSY:
            return dc->m_nDpiY;
        // The size is that of the surface being drawn on, so a new memory DC reports 1 x 1 until a
        // bitmap is selected.
        case HORZRES:
            return s ? s->m_cx : 0;
        case VERTRES:
            return s ? s->m_cy : 0;
        case BITSPIXEL:
            return s && s->m_bMono ? 1 : 32;
        case PLANES:
            return 1;
        case NUMCOLORS:
            return -1;
        default:
            return 0;
    }
}
