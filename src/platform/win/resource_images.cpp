// Bitmap resources, and icons until the program has any.
#include "platform/win/resource_images.h"

#include <cstring>
#include <string>
#include <unordered_map>

namespace {

// Turns an installed table of pixel arrays into GDI bitmaps on request. SetResourceBitmaps indexes
// the table by number and by upper-cased name, with both maps pointing into the caller's array.
// LoadBitmapW finds an entry through those maps and copies its pixels into a new DIB section. The
// icon functions hold no data and simply report failure.
struct BitmapTables {
    std::unordered_map<UINT, const ResBitmap*> m_byId;
    std::unordered_map<std::u16string, const ResBitmap*> m_byName;  // upper case
};

BitmapTables& Tables() {
    static BitmapTables tables;
    return tables;
}

std::u16string Upper(LPCWSTR s) {
    std::u16string out;
    for (; *s; ++s) out += (*s >= u'a' && *s <= u'z') ? char16_t(*s - 32) : *s;
    return out;
}

const ResBitmap* Find(LPCWSTR name) {
    if (!name) return nullptr;
    BitmapTables& t = Tables();
    if (IS_INTRESOURCE(name)) {
        auto it = t.m_byId.find(static_cast<UINT>(reinterpret_cast<ULONG_PTR>(name)));
        return it == t.m_byId.end() ? nullptr : it->second;
    }
    auto it = t.m_byName.find(Upper(name));
    return it == t.m_byName.end() ? nullptr : it->second;
}

}  // namespace

void SetResourceBitmaps(const ResBitmap* table, size_t count) {
    BitmapTables& t = Tables();
    t.m_byId.clear();
    t.m_byName.clear();
    for (size_t i = 0; i < count; ++i) {
        // Id 0 means the entry has no number, so it gets no place in this map. When two entries
        // share an id or a name, the later one wins.
        if (table[i].id) t.m_byId[table[i].id] = &table[i];
        if (table[i].name) t.m_byName[Upper(table[i].name)] = &table[i];
    }
}

HBITMAP LoadBitmapW(HINSTANCE, LPCWSTR name) {
    const ResBitmap* r = Find(name);
    if (!r || r->cx <= 0 || r->cy <= 0 || !r->pixels) return nullptr;
    BITMAPINFO bmi{};
    bmi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    bmi.bmiHeader.biWidth = r->cx;
    // A negative height makes the DIB top-down like the source rows, and 32-bit rows carry no
    // padding, so one memcpy can fill it.
    bmi.bmiHeader.biHeight = -r->cy;
    bmi.bmiHeader.biPlanes = 1;
    bmi.bmiHeader.biBitCount = 32;
    bmi.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HBITMAP bmp = CreateDIBSection(nullptr, &bmi, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (!bmp || !bits) return bmp;
    std::memcpy(bits, r->pixels, static_cast<size_t>(r->cx) * static_cast<size_t>(r->cy) * sizeof(DWORD));
    return bmp;
}

HICON LoadIconW(HINSTANCE, LPCWSTR) {
    return nullptr;
}

BOOL DrawIconEx(HDC, int, int, HICON, int, int, UINT, HBRUSH, UINT) {
    return FALSE;
}
