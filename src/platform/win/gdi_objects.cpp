/*
 * Keeps GDI-style pens, brushes, fonts, bitmaps and palettes behind numeric handles. The create
 * calls build an object, pass it to GdiRegister and return the handle, after which the registry's
 * share keeps the object alive until GdiUnregister drops it. Queries go the other way, from a
 * handle through Registry::Find to the object and its kind. Stock objects and system colour
 * brushes are made on first request and then held in static tables as well, so repeated requests
 * give the same handle.
 */
#include "platform/win/gdi_objects.h"

#include <cstring>
#include <unordered_map>

#include "platform/win/gdi.h"

namespace {

// Handle numbers only count upwards and are not handed out again after a deletion, so an old
// handle cannot reach an object registered later.
struct Registry {
    std::unordered_map<uintptr_t, std::shared_ptr<GdiObject>> m_objects;
    uintptr_t m_nNext = 0x10000;  // keeps handles clear of small integers that look like indices
    // The handles found last and their entries (which stay where they are while the map grows), by
    // the handle's low bits; an entry is cleared when its handle goes.
    struct Found {
        uintptr_t id = 0;
        const std::shared_ptr<GdiObject>* obj = nullptr;
    };
    // Eight handles made in a row fall into eight different slots, while 0x10000 and 0x10008 share
    // slot 0 and displace each other.
    static constexpr uintptr_t kFoundSlots = 8;
    Found m_found[kFoundSlots];

    // Tries the one slot the handle can occupy, then the map, and remembers a hit in that slot. A
    // miss leaves the slot as it was, so unknown handles do not push out useful entries.
    const std::shared_ptr<GdiObject>* Find(uintptr_t id) {
        Found& slot = m_found[id % kFoundSlots];
        if (id && slot.id == id) return slot.obj;
        auto it = m_objects.find(id);
        if (it == m_objects.end()) return nullptr;
        slot = Found{id, &it->second};
        return slot.obj;
    }
};

Registry& TheRegistry() {
    static Registry* registry = new Registry;  // outlives static destructors that free objects
    return *registry;
}

// Builds the object without registering it, so its id is still 0; GdiStockObject marks and
// registers it. An index with no case here gives null.
std::shared_ptr<GdiObject> MakeStock(int index) {
    auto pen = [](int style, COLORREF c) {
        auto p = std::make_shared<GdiPen>();
        p->m_nStyle = style;
        p->m_color = c;
        return std::static_pointer_cast<GdiObject>(p);
    };
    auto brush = [](int style, COLORREF c) {
        auto b = std::make_shared<GdiBrush>();
        b->m_nStyle = style;
        b->m_color = c;
        return std::static_pointer_cast<GdiObject>(b);
    };
    switch (index) {
        case WHITE_BRUSH:
            return brush(BS_SOLID, RGB(255, 255, 255));
        case LTGRAY_BRUSH:
            return brush(BS_SOLID, RGB(192, 192, 192));
        case GRAY_BRUSH:
            return brush(BS_SOLID, RGB(128, 128, 128));
        case DKGRAY_BRUSH:
            return brush(BS_SOLID, RGB(64, 64, 64));
        case BLACK_BRUSH:
            return brush(BS_SOLID, RGB(0, 0, 0));
        case NULL_BRUSH:
            return brush(BS_NULL, 0);
        case WHITE_PEN:
            return pen(PS_SOLID, RGB(255, 255, 255));
        case BLACK_PEN:
            return pen(PS_SOLID, RGB(0, 0, 0));
        case NULL_PEN:
            return pen(PS_NULL, 0);
        case DEFAULT_PALETTE: {
            // The 20 static colours: the 16 VGA colours with money green, sky blue, cream and
            // medium grey between the dark and the light halves.
            static constexpr COLORREF kStatic[20] = {
                RGB(0, 0, 0),       RGB(128, 0, 0),     RGB(0, 128, 0),     RGB(128, 128, 0),
                RGB(0, 0, 128),     RGB(128, 0, 128),   RGB(0, 128, 128),   RGB(192, 192, 192),
                RGB(192, 220, 192), RGB(166, 202, 240), RGB(255, 251, 240), RGB(160, 160, 164),
                RGB(128, 128, 128), RGB(255, 0, 0),     RGB(0, 255, 0),     RGB(255, 255, 0),
                RGB(0, 0, 255),     RGB(255, 0, 255),   RGB(0, 255, 255),   RGB(255, 255, 255)};
            auto pal = std::make_shared<GdiPalette>();
            for (COLORREF c : kStatic)
                pal->m_entries.push_back({GetRValue(c), GetGValue(c), GetBValue(c), 0});
            return pal;
        }
        case OEM_FIXED_FONT:
        case ANSI_FIXED_FONT:
        case ANSI_VAR_FONT:
        case SYSTEM_FONT:
        case DEVICE_DEFAULT_FONT:
        case SYSTEM_FIXED_FONT:
        case DEFAULT_GUI_FONT: {
            auto f = std::make_shared<GdiFont>();
            bool fixed = index == OEM_FIXED_FONT || index == ANSI_FIXED_FONT || index == SYSTEM_FIXED_FONT;
            // A negative lfHeight asks for a character height in pixels without internal leading,
            // as LOGFONT defines it.
            f->m_lf.lfHeight = index == DEFAULT_GUI_FONT ? -12 : -13;
            f->m_lf.lfWeight = index == SYSTEM_FONT ? FW_BOLD : FW_NORMAL;
            f->m_lf.lfCharSet = HANGUL_CHARSET;
            f->m_lf.lfPitchAndFamily = fixed ? FIXED_PITCH | FF_MODERN : VARIABLE_PITCH | FF_SWISS;
            const char16_t* face = fixed ? u"굴림체" : u"굴림";
            // Stops at LF_FACESIZE - 1 characters; the zero-initialised m_lf supplies the
            // terminator.
            for (int i = 0; face[i] && i < LF_FACESIZE - 1; ++i) f->m_lf.lfFaceName[i] = face[i];
            return f;
        }
        default:
            return nullptr;
    }
}

}  // namespace

void* GdiRegister(std::shared_ptr<GdiObject> obj) {
    Registry& reg = TheRegistry();
    obj->m_id = reg.m_nNext++;
    // Taken before the move below, which leaves obj empty.
    void* handle = obj->Handle();
    reg.m_objects.emplace(obj->m_id, std::move(obj));
    return handle;
}

// The returned share keeps the object usable even if its handle is unregistered meanwhile.
std::shared_ptr<GdiObject> GdiLookup(const void* handle) {
    const std::shared_ptr<GdiObject>* obj = TheRegistry().Find(reinterpret_cast<uintptr_t>(handle));
    return obj ? *obj : nullptr;
}

// Callers must not keep this pointer across a GdiUnregister of the handle, which may destroy the
// object.
GdiObject* GdiFind(const void* handle) {
    const std::shared_ptr<GdiObject>* obj = TheRegistry().Find(reinterpret_cast<uintptr_t>(handle));
    return obj ? obj->get() : nullptr;
}

bool GdiUnregister(const void* handle) {
    Registry& reg = TheRegistry();
    const uintptr_t id = reinterpret_cast<uintptr_t>(handle);
    Registry::Found& slot = reg.m_found[id % Registry::kFoundSlots];
    // The slot points into the map entry erased below, so leaving it would let Find follow a
    // dangling pointer. The id is compared first because another live handle may be using the same
    // slot.
    if (slot.id == id) slot = Registry::Found{};
    return reg.m_objects.erase(id) > 0;
}

std::shared_ptr<GdiObject> GdiStockObject(int index) {
    static std::shared_ptr<GdiObject> stock[DEFAULT_GUI_FONT + 1];
    if (index < 0 || index > DEFAULT_GUI_FONT) return nullptr;
    if (!stock[index]) {
        std::shared_ptr<GdiObject> obj = MakeStock(index);
        if (!obj) return nullptr;
        // Set before the object is stored, so no caller obtains a stock handle whose object lacks
        // the mark.
        obj->m_bStock = true;
        GdiRegister(obj);
        stock[index] = obj;
    }
    return stock[index];
}

HGDIOBJ GetStockObject(int index) {
    std::shared_ptr<GdiObject> obj = GdiStockObject(index);
    return obj ? obj->Handle() : nullptr;
}

DWORD GetObjectType(HGDIOBJ handle) {
    std::shared_ptr<GdiObject> obj = GdiLookup(handle);
    // The GdiKind values are the OBJ_ constants themselves, so the cast is the whole translation;
    // 0 stands for an unknown handle.
    return obj ? static_cast<DWORD>(obj->m_kind) : 0;
}

HPEN CreatePen(int style, int width, COLORREF color) {
    if (style < PS_SOLID || style > PS_INSIDEFRAME) return nullptr;
    auto pen = std::make_shared<GdiPen>();
    pen->m_nStyle = style;
    // A negative width becomes 0, which GdiStrokePath draws as a one-pixel line just like width 1.
    pen->m_nWidth = width < 0 ? 0 : width;
    // Keeps the three colour bytes and drops the top one: 0x02FF8040 becomes 0xFF8040.
    pen->m_color = color & 0xFFFFFF;
    return static_cast<HPEN>(GdiRegister(pen));
}

HPEN CreatePenIndirect(const LOGPEN* lp) {
    // Only the x part of lopnWidth counts as the width; y is ignored.
    return lp ? CreatePen(static_cast<int>(lp->lopnStyle), lp->lopnWidth.x, lp->lopnColor) : nullptr;
}

HBRUSH CreateSolidBrush(COLORREF color) {
    auto brush = std::make_shared<GdiBrush>();
    brush->m_color = color & 0xFFFFFF;
    return static_cast<HBRUSH>(GdiRegister(brush));
}

HBRUSH CreatePatternBrush(HBITMAP bitmap) {
    auto bmp = GdiLookupAs<GdiBitmap>(bitmap, GdiKind::Bitmap);
    // An empty bitmap is refused because painting takes positions modulo the tile's width and
    // height, which would divide by zero.
    if (!bmp || bmp->m_surface.m_cx <= 0 || bmp->m_surface.m_cy <= 0) return nullptr;
    // The brush keeps its own copy: the bitmap may be deleted while the brush lives on.
    auto brush = std::make_shared<GdiBrush>();
    brush->m_nStyle = BS_PATTERN;
    const GdiSurface& src = bmp->m_surface;
    brush->m_pattern.Allocate(src.m_cx, src.m_cy);
    // Painting checks this flag to swap in the text and background colours, so it has to travel
    // with the pixels.
    brush->m_pattern.m_bMono = src.m_bMono;
    // Copied row by row through Row(), so the two surfaces need not have the same stride.
    // Monochrome pixels also take 32 bits each here.
    for (int y = 0; y < src.m_cy; ++y)
        std::memcpy(brush->m_pattern.Row(y), src.Row(y), sizeof(uint32_t) * static_cast<size_t>(src.m_cx));
    return static_cast<HBRUSH>(GdiRegister(brush));
}

HBRUSH CreateBrushIndirect(const LOGBRUSH* lb) {
    if (!lb) return nullptr;
    switch (lb->lbStyle) {
        case BS_SOLID:
            return CreateSolidBrush(lb->lbColor);
        case BS_NULL:
            // Shares the stock brush, so no new handle is made.
            return static_cast<HBRUSH>(GetStockObject(NULL_BRUSH));
        case BS_PATTERN:
            // For this style lbHatch carries the bitmap's handle and lbColor is not used.
            return CreatePatternBrush(reinterpret_cast<HBITMAP>(lb->lbHatch));
        default:
            return nullptr;
    }
}

UINT GetPaletteEntries(HPALETTE palette, UINT start, UINT count, PALETTEENTRY* out) {
    auto pal = GdiLookupAs<GdiPalette>(palette, GdiKind::Palette);
    if (!pal) return 0;
    const UINT total = static_cast<UINT>(pal->m_entries.size());
    if (!out) return total;
    if (start >= total) return 0;
    // Clipped by subtraction, which cannot wrap since start < total, whereas start + count could.
    // With 20 entries, start 15 and count 10 give 5.
    const UINT n = count < total - start ? count : total - start;
    std::memcpy(out, pal->m_entries.data() + start, sizeof(PALETTEENTRY) * n);
    return n;
}

int GetObjectW(HGDIOBJ handle, int size, LPVOID out) {
    std::shared_ptr<GdiObject> obj = GdiLookup(handle);
    if (!obj) return 0;
    // Without a buffer the answer is the size needed; a buffer that is too small gets nothing
    // written and 0 back. A larger one is accepted, and only n bytes of it are filled.
    auto give = [&](const void* data, int n) {
        if (!out) return n;
        if (size < n) return 0;
        std::memcpy(out, data, static_cast<size_t>(n));
        return n;
    };
    switch (obj->m_kind) {
        case GdiKind::Pen: {
            auto* pen = static_cast<GdiPen*>(obj.get());
            LOGPEN lp{static_cast<UINT>(pen->m_nStyle), {pen->m_nWidth, 0}, pen->m_color};
            return give(&lp, sizeof(lp));
        }
        case GdiKind::Brush: {
            auto* brush = static_cast<GdiBrush*>(obj.get());
            // The hatch field is 0 even for a pattern brush, which holds a copy of the pixels and
            // no bitmap handle.
            LOGBRUSH lb{static_cast<UINT>(brush->m_nStyle), brush->m_color, 0};
            return give(&lb, sizeof(lb));
        }
        case GdiKind::Font:
            return give(&static_cast<GdiFont*>(obj.get())->m_lf, sizeof(LOGFONTW));
        case GdiKind::Bitmap: {
            const GdiSurface& s = static_cast<GdiBitmap*>(obj.get())->m_surface;
            BITMAP bm{};
            bm.bmWidth = s.m_cx;
            bm.bmHeight = s.m_cy;
            bm.bmPlanes = 1;
            bm.bmBitsPixel = s.m_bMono ? 1 : 32;
            // Monochrome rows are counted in whole 16-bit words: 17 pixels need two words, 4
            // bytes, against 68 bytes at 32 bits per pixel.
            bm.bmWidthBytes = s.m_bMono ? ((s.m_cx + 15) / 16) * 2 : s.m_cx * 4;
            bm.bmBits = static_cast<GdiBitmap*>(obj.get())->m_bDibSection ? s.m_pBits : nullptr;
            return give(&bm, sizeof(bm));
        }
        default:
            return 0;
    }
}

DWORD GetSysColor(int index) {
    // The fixed colours of the device's classic scheme.
    static const COLORREF colors[] = {
        RGB(192, 192, 192), RGB(0, 128, 128),   RGB(0, 0, 128),     RGB(128, 128, 128), RGB(192, 192, 192),
        RGB(255, 255, 255), RGB(0, 0, 0),       RGB(0, 0, 0),       RGB(0, 0, 0),       RGB(255, 255, 255),
        RGB(192, 192, 192), RGB(192, 192, 192), RGB(128, 128, 128), RGB(0, 0, 128),     RGB(255, 255, 255),
        RGB(192, 192, 192), RGB(128, 128, 128), RGB(128, 128, 128), RGB(0, 0, 0),       RGB(192, 192, 192),
        RGB(255, 255, 255), RGB(0, 0, 0),       RGB(223, 223, 223), RGB(0, 0, 0),       RGB(255, 255, 225),
        RGB(192, 192, 192), RGB(0, 0, 0),
    };
    // An index outside the table gives 0, which is also the value of the black entries, so the
    // result alone does not reveal a bad index.
    if (index < 0 || index >= static_cast<int>(sizeof(colors) / sizeof(colors[0]))) return 0;
    return colors[index];
}

// The index limit matches the size of the brush table, so the two must change together. Unlike
// GetSysColor, an index out of range yields null.
HBRUSH GetSysColorBrush(int index) {
    static std::shared_ptr<GdiBrush> brushes[COLOR_STATICTEXT + 1];
    if (index < 0 || index > COLOR_STATICTEXT) return nullptr;
    if (!brushes[index]) {
        auto b = std::make_shared<GdiBrush>();
        b->m_color = GetSysColor(index);
        b->m_bStock = true;
        GdiRegister(b);
        brushes[index] = b;
    }
    return static_cast<HBRUSH>(brushes[index]->Handle());
}
