// Glyph bitmaps drawn a clip span at a time give exactly the pixels of the plain rule: every covered
// pixel inside the clip rectangle and the clip region, at its turned place, blended or combined.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/win/gdi.h"
#include "platform/win/gdi_device.h"
#include "platform/win/gdi_raster.h"
#include "platform/win/gdi_region.h"
#include "platform/win/gdi_text.h"

namespace {

// A glyph whose grey levels run through clear, full and everything between; with gaps, each row is
// also clear over stretches of five columns and more, at shifting places, as between strokes.
GdiGlyph PatternGlyph(int cx, int cy, int left, int top, bool gaps) {
    GdiGlyph g;
    g.m_cx = cx;
    g.m_cy = cy;
    g.m_nLeft = left;
    g.m_nTop = top;
    for (int j = 0; j < cy; ++j)
        for (int i = 0; i < cx; ++i) {
            // k picks the kind of pixel: 0 is clear, 1 is full, and the rest get a varying level.
            // The first pixel has k = 0 and is clear; the next has k = 2 and level 53.
            const int k = (i * 37 + j * 91) % 7;
            // The gaps repeat every 11 columns, are 5 to 7 columns wide depending on the row, and
            // start one column further left on each row down.
            const bool gap = gaps && (i + j) % 11 < 5 + j % 3;
            g.m_coverage.push_back(gap || k == 0 ? 0 : k == 1 ? 255 : uint8_t((i * 53 + j * 29) % 256));
        }
    return g;
}

// The rule, one pixel at a time, as a reference.
void ReferenceBlit(GdiSurface& s, const GdiRegion& region, const GdiGlyph& g, POINT pen, int q,
                   uint32_t color, int rop2, const RECT* clip) {
    // Only a copy pen on a colour surface blends by coverage. Otherwise a pixel is either drawn or
    // left alone, with coverage 128 as the lowest that draws.
    const bool blend = rop2 == R2_COPYPEN && !s.m_bMono;
    for (int j = 0; j < g.m_cy; ++j)
        for (int i = 0; i < g.m_cx; ++i) {
            const unsigned c = g.m_coverage[size_t(j) * size_t(g.m_cx) + size_t(i)];
            if (!c || (!blend && c < 128)) continue;
            // u and v are offsets from the pen. m_nTop counts upwards, so with a top of 9 the
            // first row lies nine pixels above the pen.
            const LONG u = g.m_nLeft + i, v = -g.m_nTop + j;
            LONG x = pen.x + u, y = pen.y + v;
            // Each q is a quarter turn about the pen. A negated offset also loses 1 because a
            // pixel is a cell, not a point: the cell from 0 to 1 turns into the one from -1 to 0,
            // so at q = 2 offset 0 lands on pen.x - 1.
            if (q == 1) x = pen.x + v, y = pen.y - u - 1;
            if (q == 2) x = pen.x - u - 1, y = pen.y - v - 1;
            if (q == 3) x = pen.x - v - 1, y = pen.y + u;
            if (clip && !(x >= clip->left && x < clip->right && y >= clip->top && y < clip->bottom)) continue;
            // This must stay ahead of the Row access. Glyphs that hang off the surface produce
            // coordinates outside it, some negative, and the region is what keeps them out.
            if (!region.Contains(x, y)) continue;
            uint32_t& d = s.Row(y)[x];
            if (!blend) {
                // On a monochrome surface both the pen colour and the result are reduced to a
                // monochrome value, so no other value gets stored.
                const uint32_t r = GdiApplyRop2(rop2, s.m_bMono ? MonoPixel(color) : color, d);
                d = s.m_bMono ? MonoPixel(r) : r;
                continue;
            }
            uint32_t out = 0;
            for (int shift = 0; shift <= 16; shift += 8) {
                const unsigned a = (color >> shift) & 0xFF, b = (d >> shift) & 0xFF;
                // Adding 127 rounds to nearest. For colour 51 over 255 at coverage 128 the sum is
                // 38913, or 152.6 after division, and the result is 153. Since out starts at zero,
                // a blended pixel also loses any stray top byte.
                out |= ((a * c + b * (255 - c) + 127) / 255) << shift;
            }
            d = out;
        }
}

// Paper with white, black, a tint and stray values (one with its top byte set).
void Scribble(GdiSurface& s) {
    const uint32_t values[] = {0xFFFFFF, 0xFFFFFF, 0x000000, 0xD0E0F0, 0xFF123456, 0x7F7F7F};
    // Values come in runs of three pixels, and each row starts one step earlier in the table, so a
    // glyph crosses different backgrounds.
    for (int y = 0; y < s.m_cy; ++y)
        for (int x = 0; x < s.m_cx; ++x) s.Row(y)[x] = values[(x / 3 + y * 5) % 6];
    if (s.m_bMono)
        for (int y = 0; y < s.m_cy; ++y)
            for (int x = 0; x < s.m_cx; ++x) s.Row(y)[x] = MonoPixel(s.Row(y)[x]);
}

// Copies the surface row by row into one list, so two surfaces can be compared whole.
std::vector<uint32_t> Pixels(const GdiSurface& s) {
    std::vector<uint32_t> out;
    for (int y = 0; y < s.m_cy; ++y) out.insert(out.end(), s.Row(y), s.Row(y) + s.m_cx);
    return out;
}

}  // namespace

TEST(GdiGlyphBlit, SpansGiveThePixelsOfThePerPixelRule) {
    struct Case {
        const char* name;
        POINT pen;
        bool mono;
        int rop2;
        uint32_t color;
        bool clipRect;
        bool holedRegion;
    };
    const Case cases[] = {
        {"black over paper", {20, 30}, false, R2_COPYPEN, 0x000000, false, false},
        {"colour through a holed clip", {24, 28}, false, R2_COPYPEN, 0x3366CC, false, true},
        {"clip rectangle and holed clip", {22, 30}, false, R2_COPYPEN, 0xFF8000, true, true},
        {"white text", {20, 30}, false, R2_COPYPEN, 0xFFFFFF, false, false},
        {"xor pen", {21, 29}, false, R2_XORPEN, 0x00FF00, true, false},
        {"monochrome", {20, 31}, true, R2_COPYPEN, 0x202020, false, true},
        {"hanging off the top left", {2, 3}, false, R2_COPYPEN, 0x000000, false, false},
        {"hanging off the bottom right", {46, 44}, false, R2_COPYPEN, 0x102030, false, false},
    };
    // Both glyph kinds, eight cases and four turns make 64 runs. Each draws the same glyph twice
    // from identical pixels, once by the reference on a copy and once by GdiBlitGlyph on the DC's
    // surface.
    for (const bool gaps : {false, true})
        for (const Case& k : cases)
            for (int q = 0; q < 4; ++q) {
                // The glyph with gaps is 23 columns wide so that two full periods of the 11-column
                // gap pattern fit in a row.
                const GdiGlyph glyph = PatternGlyph(gaps ? 23 : 13, 11, -2, 9, gaps);
                HDC hdc = CreateCompatibleDC(nullptr);
                HBITMAP bmp =
                    k.mono ? CreateBitmap(48, 46, 1, 1, nullptr) : CreateCompatibleBitmap(nullptr, 48, 46);
                HGDIOBJ old = SelectObject(hdc, bmp);
                if (k.holedRegion) {
                    HRGN outer = CreateRectRgn(4, 6, 44, 42);
                    HRGN hole = CreateRectRgn(18, 24, 26, 31);
                    CombineRgn(outer, outer, hole, RGN_DIFF);
                    // The clip is copied into the DC, so both regions can be deleted straight
                    // away.
                    SelectClipRgn(hdc, outer);
                    DeleteObject(hole);
                    DeleteObject(outer);
                }
                GdiDC* dc = GdiGetDC(hdc);
                GdiSurface& s = *dc->Surface();
                Scribble(s);
                const std::vector<uint32_t> before = Pixels(s);
                // The copy has to be taken after Scribble and before GdiBlitGlyph, or the two
                // drawings would not start from the same background.
                GdiSurface copy;
                copy.Allocate(s.m_cx, s.m_cy);
                copy.m_bMono = s.m_bMono;
                for (int y = 0; y < s.m_cy; ++y)
                    for (int x = 0; x < s.m_cx; ++x) copy.Row(y)[x] = s.Row(y)[x];

                const RECT clip{14, 20, 33, 37};
                const RECT* clipPtr = k.clipRect ? &clip : nullptr;
                ReferenceBlit(copy, dc->Clip(), glyph, k.pen, q, k.color, k.rop2, clipPtr);
                GdiBlitGlyph(GdiGlyphInkFor(dc, k.color, k.rop2, clipPtr), glyph, k.pen, q);

                const std::vector<uint32_t> got = Pixels(s), want = Pixels(copy);
                // Two untouched surfaces would also compare equal, so the reference must have
                // changed something first.
                EXPECT_NE(want, before) << k.name << ", turn " << q << ": the case draws nothing";
                EXPECT_EQ(got, want) << k.name << ", turn " << q << (gaps ? ", with gaps" : "");
                SelectObject(hdc, old);
                DeleteObject(bmp);
                DeleteDC(hdc);
            }
}
