// Bitmaps and icons made from the program's picture tables, and icon drawing.
#include "platform/win/res_loaders.h"

#include <cstring>
#include <map>
#include <memory>
#include <tuple>
#include <vector>

#include "platform/win/gdi.h"
#include "platform/win/resource.h"
#include "platform/win/user.h"

namespace {

// Bounds each 32-bit pixel buffer at 4096 * 4096 * 4 bytes, 64 MiB.
constexpr int kResLoadersMaxSide = 4096;

// An icon: an AND picture (white where the screen stays or is inverted) and an XOR picture drawn
// over it, both colour bitmaps of the icon's size.
struct IconObj {
    int m_cx = 0;
    int m_cy = 0;
    HBITMAP m_hAnd = nullptr;
    HBITMAP m_hXor = nullptr;
    // Set by LoadIconAt for icons that m_shared also refers to; DestroyIcon leaves these alone.
    bool m_bShared = false;
};

// m_icons owns the icons, while m_shared only maps an id and final size to a handle in it. Handles
// are made-up numbers that count upwards, so the handle of a destroyed icon is not handed out
// again.
struct IconTable {
    std::map<HICON, std::unique_ptr<IconObj>> m_icons;
    std::map<std::tuple<UINT, int, int>, HICON> m_shared;
    uintptr_t m_nNext = 0x30000;
};

IconTable& Icons() {
    static IconTable table;
    return table;
}

// Null and stale handles are simply not in the map and give nullptr, so callers can pass on
// whatever they were given.
IconObj* IconFromHandle(HICON h) {
    auto it = Icons().m_icons.find(h);
    return it == Icons().m_icons.end() ? nullptr : it->second.get();
}

bool ValidSize(int cx, int cy) {
    return cx > 0 && cy > 0 && cx <= kResLoadersMaxSide && cy <= kResLoadersMaxSide;
}

// The character of a picture's pixel; rows shorter than the picture read as transparent.
char PixelAt(const char* const* rows, int cx, int x, int y) {
    // y is not checked and must be below the picture's height. One missing character blanks the
    // whole row, not just its end: 15 characters in a 16-wide picture read as 16 dots.
    const char* row = rows[y];
    if (!row || std::strlen(row) < static_cast<size_t>(cx)) return '.';
    return row[x];
}

// Bytes of a 32-bit bitmap (blue, green, red, unused) from a colour.
void PutColor(std::vector<BYTE>& bits, size_t at, COLORREF c) {
    // at counts pixels, not bytes; the fourth byte keeps the zero the buffer was filled with.
    bits[at * 4] = GetBValue(c);
    bits[at * 4 + 1] = GetGValue(c);
    bits[at * 4 + 2] = GetRValue(c);
}

HBITMAP BitmapFromRows(const ResBitmap& res) {
    if (!res.rows) return nullptr;
    COLORREF face = GetSysColor(COLOR_BTNFACE);
    if (res.bitsPerPixel == 1) {
        // CreateBitmap expects one-bit rows padded to 16 bits: a width of 16 takes 2 bytes, 17
        // takes 4.
        size_t stride = static_cast<size_t>((res.cx + 15) / 16) * 2;
        std::vector<BYTE> bits(stride * static_cast<size_t>(res.cy), 0);
        // A set bit is white, and everything except '#' sets it, '.' included. The leftmost pixel
        // is the top bit: x = 10 lands in byte 1 with mask 0x80 >> 2 = 0x20.
        for (int y = 0; y < res.cy; ++y)
            for (int x = 0; x < res.cx; ++x)
                if (PixelAt(res.rows, res.cx, x, y) != '#')
                    bits[static_cast<size_t>(y) * stride + static_cast<size_t>(x / 8)] |=
                        BYTE(0x80 >> (x % 8));
        return CreateBitmap(res.cx, res.cy, 1, 1, bits.data());
    }
    std::vector<BYTE> bits(static_cast<size_t>(res.cx) * static_cast<size_t>(res.cy) * 4, 0);
    for (int y = 0; y < res.cy; ++y)
        for (int x = 0; x < res.cx; ++x) {
            // The face colour stands unless ResPixelColor writes another one, which is how '.'
            // becomes button face.
            COLORREF c = face;
            ResPixelColor(PixelAt(res.rows, res.cx, x, y), &c);
            PutColor(bits, static_cast<size_t>(y) * static_cast<size_t>(res.cx) + static_cast<size_t>(x), c);
        }
    return CreateBitmap(res.cx, res.cy, 1, 32, bits.data());
}

HBITMAP BitmapFromCode(const ResBitmap& res) {
    HBITMAP bmp = CreateBitmap(res.cx, res.cy, 1, res.bitsPerPixel == 1 ? 1 : 32, nullptr);
    if (!bmp) return nullptr;
    HDC hdc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(hdc, bmp);
    // A bitmap created without bits has undefined contents, and the draw function is promised a
    // white surface.
    PatBlt(hdc, 0, 0, res.cx, res.cy, WHITENESS);
    res.draw(hdc, res.cx, res.cy);
    // The bitmap must leave the DC before it is handed out, since a bitmap can be selected into
    // only one DC at a time.
    SelectObject(hdc, old);
    DeleteDC(hdc);
    return bmp;
}

// A copy of a bitmap at another size.
HBITMAP Scaled(HBITMAP src, int cx, int cy) {
    BITMAP bm{};
    if (!GetObjectW(src, sizeof(bm), &bm)) return nullptr;
    // One-bit sources stay one-bit; any other depth becomes 32-bit. The source remains the
    // caller's to delete.
    HBITMAP dst = CreateBitmap(cx, cy, 1, bm.bmBitsPixel == 1 ? 1 : 32, nullptr);
    if (!dst) return nullptr;
    HDC from = CreateCompatibleDC(nullptr);
    HDC to = CreateCompatibleDC(nullptr);
    HGDIOBJ oldFrom = SelectObject(from, src);
    HGDIOBJ oldTo = SelectObject(to, dst);
    StretchBlt(to, 0, 0, cx, cy, from, 0, 0, bm.bmWidth, bm.bmHeight, SRCCOPY);
    SelectObject(from, oldFrom);
    SelectObject(to, oldTo);
    DeleteDC(from);
    DeleteDC(to);
    return dst;
}

// Builds both pictures directly at the requested size, so the icon is sampled from the resource
// once and later draws at that size need no stretching. Returns null for a bad size or missing
// rows.
HICON MakeIcon(const ResIcon& res, int cx, int cy) {
    if (!res.rows || !ValidSize(res.cx, res.cy) || !ValidSize(cx, cy)) return nullptr;
    size_t n = static_cast<size_t>(cx) * static_cast<size_t>(cy);
    std::vector<BYTE> andBits(n * 4, 0), xorBits(n * 4, 0);
    for (int y = 0; y < cy; ++y)
        for (int x = 0; x < cx; ++x) {
            // Nearest pixel of the resource's image.
            int sx = static_cast<int>(static_cast<long long>(x) * res.cx / cx);
            // Rounding down keeps the index inside the image: with 16 rows spread over 32, y = 31
            // reads row 15.
            int sy = static_cast<int>(static_cast<long long>(y) * res.cy / cy);
            char c = PixelAt(res.rows, res.cx, sx, sy);
            size_t at = static_cast<size_t>(y) * static_cast<size_t>(cx) + static_cast<size_t>(x);
            COLORREF color = 0;
            // Drawing computes (screen AND mask) XOR picture. White with black keeps the screen,
            // white with white inverts it (0x12 becomes 0xED), and a black mask clears it so that
            // the XOR puts down the plain colour.
            if (c == '.' || c == '^') {
                PutColor(andBits, at, RGB(255, 255, 255));
                PutColor(xorBits, at, c == '^' ? RGB(255, 255, 255) : 0);
            } else {
                ResPixelColor(c, &color);
                PutColor(xorBits, at, color);
            }
        }
    auto icon = std::make_unique<IconObj>();
    icon->m_cx = cx;
    icon->m_cy = cy;
    icon->m_hAnd = CreateBitmap(cx, cy, 1, 32, andBits.data());
    icon->m_hXor = CreateBitmap(cx, cy, 1, 32, xorBits.data());
    // Either bitmap may have failed alone, so the other is freed here; IconObj has no destructor
    // that would do it.
    if (!icon->m_hAnd || !icon->m_hXor) {
        if (icon->m_hAnd) DeleteObject(icon->m_hAnd);
        if (icon->m_hXor) DeleteObject(icon->m_hXor);
        return nullptr;
    }
    IconTable& t = Icons();
    t.m_nNext += 4;
    HICON h = reinterpret_cast<HICON>(t.m_nNext);
    t.m_icons.emplace(h, std::move(icon));
    return h;
}

HICON LoadIconAt(UINT id, int cx, int cy, bool shared) {
    const ResIcon* res = FindResourceIcon(id, cx, cy);
    if (!res) return nullptr;
    // Resolving the size before the key is built lets a request for 0 x 0 and one for the same
    // size in numbers share an icon. One missing dimension replaces both.
    if (cx <= 0 || cy <= 0) {
        cx = res->cx;
        cy = res->cy;
    }
    IconTable& t = Icons();
    auto key = std::make_tuple(id, cx, cy);
    if (shared)
        if (auto it = t.m_shared.find(key); it != t.m_shared.end()) return it->second;
    HICON h = MakeIcon(*res, cx, cy);
    // Only successes are remembered, so a failed shared load is tried again next time.
    if (h && shared) {
        IconFromHandle(h)->m_bShared = true;
        t.m_shared[key] = h;
    }
    return h;
}

// Always 32-bit, matching the two pictures MakeIcon creates.
HBITMAP CopyBitmap(HBITMAP src, int cx, int cy) {
    HBITMAP dst = CreateBitmap(cx, cy, 1, 32, nullptr);
    HDC from = CreateCompatibleDC(nullptr);
    HDC to = CreateCompatibleDC(nullptr);
    HGDIOBJ oldFrom = SelectObject(from, src);
    HGDIOBJ oldTo = SelectObject(to, dst);
    BitBlt(to, 0, 0, cx, cy, from, 0, 0, SRCCOPY);
    SelectObject(from, oldFrom);
    SelectObject(to, oldTo);
    DeleteDC(from);
    DeleteDC(to);
    return dst;
}

}  // namespace

// Rows take precedence over a draw function; an entry with neither gives null.
HBITMAP LoadBitmapW(HINSTANCE, LPCWSTR lpBitmapName) {
    const ResBitmap* res = FindResourceBitmap(lpBitmapName);
    if (!res || !ValidSize(res->cx, res->cy)) return nullptr;
    if (res->rows) return BitmapFromRows(*res);
    return res->draw ? BitmapFromCode(*res) : nullptr;
}

HICON LoadIconW(HINSTANCE, LPCWSTR lpIconName) {
    // Icons are found by number only. The id travels in the pointer value itself, so a real string
    // pointer is refused before the cast.
    if (!IS_INTRESOURCE(lpIconName)) return nullptr;
    return LoadIconAt(static_cast<UINT>(reinterpret_cast<ULONG_PTR>(lpIconName)), GetSystemMetrics(SM_CXICON),
                      GetSystemMetrics(SM_CYICON), true);
}

HANDLE LoadImageW(HINSTANCE hInst, LPCWSTR name, UINT type, int cx, int cy, UINT fuLoad) {
    // Zero passes here, unlike in ValidSize, because it means that the size is chosen below.
    if ((fuLoad & LR_LOADFROMFILE) || cx < 0 || cy < 0 || cx > kResLoadersMaxSide || cy > kResLoadersMaxSide)
        return nullptr;
    switch (type) {
        case IMAGE_BITMAP: {
            HBITMAP bmp = LoadBitmapW(hInst, name);
            if (!bmp || (cx == 0 && cy == 0)) return bmp;
            BITMAP bm{};
            GetObjectW(bmp, sizeof(bm), &bm);
            // A zero dimension keeps the bitmap's own, without preserving proportions: 16 x 15
            // loaded with cx 32 and cy 0 becomes 32 x 15.
            HBITMAP scaled = Scaled(bmp, cx ? cx : bm.bmWidth, cy ? cy : bm.bmHeight);
            // Scaled made a separate bitmap or failed; either way the original is no longer
            // needed.
            DeleteObject(bmp);
            return scaled;
        }
        case IMAGE_ICON: {
            if (!IS_INTRESOURCE(name)) return nullptr;
            if ((fuLoad & LR_DEFAULTSIZE) && cx == 0) cx = GetSystemMetrics(SM_CXICON);
            if ((fuLoad & LR_DEFAULTSIZE) && cy == 0) cy = GetSystemMetrics(SM_CYICON);
            // After any system default is applied, a single missing dimension copies the other, so
            // cx 32 and cy 0 give 32 x 32. If both are still 0, LoadIconAt uses the resource's
            // size.
            if (cx == 0) cx = cy;
            if (cy == 0) cy = cx;
            return LoadIconAt(static_cast<UINT>(reinterpret_cast<ULONG_PTR>(name)), cx, cy,
                              (fuLoad & LR_SHARED) != 0);
        }
        case IMAGE_CURSOR:
            return LoadCursorW(hInst, name);
    }
    return nullptr;
}

BOOL DrawIconEx(HDC hdc, int xLeft, int yTop, HICON hIcon, int cxWidth, int cyWidth, UINT,
                HBRUSH hbrFlickerFreeDraw, UINT diFlags) {
    IconObj* icon = IconFromHandle(hIcon);
    if (!icon || !hdc) return FALSE;
    if (cxWidth == 0) cxWidth = (diFlags & DI_DEFAULTSIZE) ? GetSystemMetrics(SM_CXICON) : icon->m_cx;
    if (cyWidth == 0) cyWidth = (diFlags & DI_DEFAULTSIZE) ? GetSystemMetrics(SM_CYICON) : icon->m_cy;
    // Filling comes first, so the icon's transparent pixels show the brush and '^' pixels invert
    // it.
    if (hbrFlickerFreeDraw) {
        RECT r{xLeft, yTop, xLeft + cxWidth, yTop + cyWidth};
        FillRect(hdc, &r, hbrFlickerFreeDraw);
    }
    HDC mem = CreateCompatibleDC(hdc);
    HGDIOBJ old = SelectObject(mem, icon->m_hAnd);
    UINT parts = diFlags & DI_NORMAL;
    // The mask must be applied before the picture, as the XOR relies on the cleared pixels. A part
    // drawn alone is copied over the target instead of combined with it.
    if (parts & DI_MASK)
        StretchBlt(hdc, xLeft, yTop, cxWidth, cyWidth, mem, 0, 0, icon->m_cx, icon->m_cy,
                   parts == DI_MASK ? SRCCOPY : SRCAND);
    if (parts & DI_IMAGE) {
        SelectObject(mem, icon->m_hXor);
        StretchBlt(hdc, xLeft, yTop, cxWidth, cyWidth, mem, 0, 0, icon->m_cx, icon->m_cy,
                   parts == DI_IMAGE ? SRCCOPY : SRCINVERT);
    }
    SelectObject(mem, old);
    DeleteDC(mem);
    return TRUE;
}

BOOL DrawIcon(HDC hdc, int x, int y, HICON hIcon) {
    return DrawIconEx(hdc, x, y, hIcon, 0, 0, 0, nullptr, DI_NORMAL | DI_DEFAULTSIZE);
}

// A shared icon reports success but stays, because m_shared would otherwise hand out a dead
// handle. For others the bitmaps are deleted before the erase, which frees the IconObj holding
// their handles.
BOOL DestroyIcon(HICON hIcon) {
    IconObj* icon = IconFromHandle(hIcon);
    if (!icon) return FALSE;
    if (icon->m_bShared) return TRUE;
    DeleteObject(icon->m_hAnd);
    DeleteObject(icon->m_hXor);
    Icons().m_icons.erase(hIcon);
    return TRUE;
}

BOOL GetIconInfo(HICON hIcon, PICONINFO piconinfo) {
    IconObj* icon = IconFromHandle(hIcon);
    if (!icon || !piconinfo) return FALSE;
    piconinfo->fIcon = TRUE;
    // Icons store no hotspot, so the centre is reported: 16 for a width of 32.
    piconinfo->xHotspot = static_cast<DWORD>(icon->m_cx / 2);
    piconinfo->yHotspot = static_cast<DWORD>(icon->m_cy / 2);
    // Copies, so that the caller's DeleteObject cannot destroy the pictures the icon still draws
    // with.
    piconinfo->hbmMask = CopyBitmap(icon->m_hAnd, icon->m_cx, icon->m_cy);
    piconinfo->hbmColor = CopyBitmap(icon->m_hXor, icon->m_cx, icon->m_cy);
    return TRUE;
}
