// The program's picture tables: bitmaps by id or name, icons by id and size, toolbars.
#include <cstdlib>
#include <vector>

#include "platform/win/resource.h"

namespace {

// Keeps the caller's arrays of bitmaps, icons and toolbars and answers lookups by scanning them
// from the front. Each setter replaces one table's pointer and count without copying the items, so
// the array must stay alive while it is installed. The lookups return pointers into that array, or
// null. ResPixelColor stands apart from the tables and turns a picture character into a colour.
template <typename T>
struct ResourcePicturesTable {
    const T* m_pItems = nullptr;
    size_t m_nCount = 0;
};

ResourcePicturesTable<ResBitmap> g_bitmaps;
ResourcePicturesTable<ResIcon> g_icons;
ResourcePicturesTable<ResToolBar> g_toolbars;

bool ResourcePicturesSameName(const char16_t* a, const char16_t* b) {
    auto upper = [](char16_t c) { return (c >= u'a' && c <= u'z') ? char16_t(c - 32) : c; };
    for (; *a && *b; ++a, ++b)
        if (upper(*a) != upper(*b)) return false;
    // The loop stops at the first terminator, so this holds only when both names end together:
    // "AB" and "ABC" differ.
    return *a == *b;
}

}  // namespace

bool ResPixelColor(char c, COLORREF* color) {
    static const struct {
        char c;
        COLORREF color;
    } kColors[] = {
        {'#', RGB(0, 0, 0)},       {'o', RGB(255, 255, 255)}, {'R', RGB(255, 0, 0)},
        {'r', RGB(128, 0, 0)},     {'G', RGB(0, 255, 0)},     {'g', RGB(0, 128, 0)},
        {'B', RGB(0, 0, 255)},     {'b', RGB(0, 0, 128)},     {'Y', RGB(255, 255, 0)},
        {'y', RGB(128, 128, 0)},   {'C', RGB(0, 255, 255)},   {'c', RGB(0, 128, 128)},
        {'M', RGB(255, 0, 255)},   {'m', RGB(128, 0, 128)},   {'S', RGB(192, 192, 192)},
        {'s', RGB(128, 128, 128)},
    };
    for (const auto& k : kColors)
        if (k.c == c) {
            *color = k.color;
            return true;
        }
    // *color is untouched here, so callers must test the result before using it.
    return false;
}

void SetResourceBitmaps(const ResBitmap* table, size_t count) {
    g_bitmaps = {table, count};
}

const ResBitmap* FindResourceBitmap(LPCWSTR name) {
    if (!name) return nullptr;
    for (size_t i = 0; i < g_bitmaps.m_nCount; ++i) {
        const ResBitmap& b = g_bitmaps.m_pItems[i];
        // A numeric key is never read as a string, and it matches only entries without a name,
        // even if a named entry has that id.
        if (IS_INTRESOURCE(name) ? (!b.name && b.id == reinterpret_cast<ULONG_PTR>(name))
                                 : (b.name && ResourcePicturesSameName(b.name, name)))
            return &b;
    }
    return nullptr;
}

void SetResourceIcons(const ResIcon* table, size_t count) {
    g_icons = {table, count};
}

const ResIcon* FindResourceIcon(UINT id, int cx, int cy) {
    const ResIcon* best = nullptr;
    long bestDistance = 0;
    for (size_t i = 0; i < g_icons.m_nCount; ++i) {
        const ResIcon& icon = g_icons.m_pItems[i];
        if (icon.id != id) continue;
        if (cx <= 0) return &icon;
        // For a wanted 20x20, a 16x16 icon scores 4+4=8 and a 32x32 one 12+12=24, so the smaller
        // is chosen. On a tie the earlier entry stays.
        long distance = std::labs(long(icon.cx) - cx) + std::labs(long(icon.cy) - cy);
        if (!best || distance < bestDistance) {
            best = &icon;
            bestDistance = distance;
        }
    }
    return best;
}

void SetResourceToolBars(const ResToolBar* table, size_t count) {
    g_toolbars = {table, count};
}

const ResToolBar* FindResourceToolBar(UINT id) {
    for (size_t i = 0; i < g_toolbars.m_nCount; ++i)
        if (g_toolbars.m_pItems[i].id == id) return &g_toolbars.m_pItems[i];
    return nullptr;
}
