// Drawing objects behind the handles, and the registry that hands the handles out. A handle is a
// serial number, never an address, so a stale or mistyped handle is refused instead of followed.
#pragma once

#include <memory>
#include <vector>

#include "platform/win/gdi_defs.h"
#include "platform/win/gdi_palette.h"
#include "platform/win/gdi_region.h"
#include "platform/win/gdi_surface.h"

enum class GdiKind {
    Pen = OBJ_PEN,
    Brush = OBJ_BRUSH,
    DC = OBJ_DC,
    Font = OBJ_FONT,
    Bitmap = OBJ_BITMAP,
    Region = OBJ_REGION,
    Palette = OBJ_PAL
};

struct GdiObject {
    explicit GdiObject(GdiKind kind) : m_kind(kind) {}
    virtual ~GdiObject() = default;
    GdiKind m_kind;
    uintptr_t m_id = 0;
    bool m_bStock = false;
    void* Handle() const { return reinterpret_cast<void*>(m_id); }
};

struct GdiPen : GdiObject {
    GdiPen() : GdiObject(GdiKind::Pen) {}
    int m_nStyle = PS_SOLID;
    int m_nWidth = 1;
    COLORREF m_color = 0;
};

struct GdiBrush : GdiObject {
    GdiBrush() : GdiObject(GdiKind::Brush) {}
    int m_nStyle = BS_SOLID;
    COLORREF m_color = 0;
    // BS_PATTERN: the tile. A monochrome tile takes the text colour for black (0 bits) and the
    // background colour for white (1 bits) when it is drawn.
    GdiSurface m_pattern;
};

struct GdiFontInstance;
struct GdiFont : GdiObject {
    GdiFont() : GdiObject(GdiKind::Font) {}
    LOGFONTW m_lf{};
    std::shared_ptr<GdiFontInstance> m_pInstance;  // made on first use
};

struct GdiDC;
struct GdiBitmap : GdiObject {
    GdiBitmap() : GdiObject(GdiKind::Bitmap) {}
    GdiSurface m_surface;
    GdiDC* m_pSelectedIn = nullptr;  // a bitmap is selected into one memory DC at a time
    bool m_bDibSection = false;
};

struct GdiPalette : GdiObject {
    GdiPalette() : GdiObject(GdiKind::Palette) {}
    std::vector<PALETTEENTRY> m_entries;
};

struct GdiRgn : GdiObject {
    GdiRgn() : GdiObject(GdiKind::Region) {}
    GdiRegion m_region;
};

// Registers the object and returns its new handle.
void* GdiRegister(std::shared_ptr<GdiObject> obj);
// The live object of a handle, or null when the handle is unknown, deleted or of another kind.
std::shared_ptr<GdiObject> GdiLookup(const void* handle);
// The same without taking a share: the object lives while its handle is registered. The handles
// found last are remembered, as drawing calls come many to a few objects.
GdiObject* GdiFind(const void* handle);
template <class T>
std::shared_ptr<T> GdiLookupAs(const void* handle, GdiKind kind) {
    std::shared_ptr<GdiObject> obj = GdiLookup(handle);
    if (!obj || obj->m_kind != kind) return nullptr;
    return std::static_pointer_cast<T>(obj);
}
// Removes the handle; DC states that still hold the object keep it alive until they let go.
bool GdiUnregister(const void* handle);

// Stock objects, made on first use.
std::shared_ptr<GdiObject> GdiStockObject(int index);
