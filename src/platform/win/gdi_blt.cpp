// Block transfers with ternary raster operations, and the rectangle fills built on them.
#include <algorithm>
#include <cstdlib>
#include <vector>

#include "platform/win/gdi.h"
#include "platform/win/gdi_raster.h"
#include "platform/win/gdi_record.h"

namespace {

// Works on all bits of a pixel at once. The frequent codes have their own case, and the rest are
// built from the truth table below. Complementing sets the top byte, so such results are cut back
// to 24 bits.
uint32_t Rop3(uint8_t code, uint32_t p, uint32_t s, uint32_t d) {
    switch (code) {
        case 0xCC:
            return s;
        case 0xF0:
            return p;
        case 0x55:
            return ~d & 0xFFFFFF;
        case 0x5A:
            return p ^ d;
        case 0x66:
            return s ^ d;
        case 0x88:
            return s & d;
        case 0xEE:
            return s | d;
        case 0x00:
            return 0;
        case 0xFF:
            return 0xFFFFFF;
        default:
            break;
    }
    // Bit i of the code is the result for pattern bit (i & 4), source bit (i & 2), destination bit (i & 1).
    uint32_t r = 0;
    // Code 0x22 has bits 1 and 5 set, giving (~p & ~s & d) | (p & ~s & d), which is ~s & d: the
    // destination is kept where the source is 0.
    for (int i = 0; i < 8; ++i) {
        if (!((code >> i) & 1)) continue;
        r |= ((i & 4) ? p : ~p) & ((i & 2) ? s : ~s) & ((i & 1) ? d : ~d);
    }
    return r & 0xFFFFFF;
}

// The high half of the code holds the results for pattern bit 1 and the low half those for 0. When
// the halves are equal the pattern has no effect: 0xCC does not use it, 0xF0 does.
bool UsesPattern(uint8_t code) {
    return ((code >> 4) & 0x0F) != (code & 0x0F);
}
// The mask 0x33 picks the results for source bit 0, and the shift brings those for source bit 1 to
// the same places. For 0xCC they are 0x33 and 0, so the source matters; for 0xF0 both are 0x30, so
// it does not.
bool UsesSource(uint8_t code) {
    return ((code >> 2) & 0x33) != (code & 0x33);
}

// Source pixels as the destination sees them: a monochrome source takes the destination's text colour
// for black and its background colour for white; a colour source going to a monochrome destination
// becomes white where it has the source DC's background colour and black elsewhere.
struct SourceMap {
    bool fromMono, toMono;
    uint32_t fg, bg, srcBk;
    // When both sides are monochrome or both are colour, the pixel passes through unchanged.
    uint32_t operator()(uint32_t p) const {
        if (fromMono && !toMono) return p ? bg : fg;
        if (!fromMono && toMono) return p == srcBk ? 0xFFFFFFu : 0u;
        return p;
    }
};

// Shared by PatBlt, BitBlt and StretchBlt. It clips the destination to the clip's box, copies the
// needed source pixels into rows, then combines them with the pattern and destination along the
// clip's bands. FALSE means only that the operation needs a source and none was given; having
// nothing to draw counts as success.
BOOL Transfer(GdiDC* dst, int x, int y, int w, int h, GdiDC* src, int xs, int ys, int ws, int hs, DWORD rop) {
    uint8_t code = static_cast<uint8_t>((rop >> 16) & 0xFF);
    bool useSrc = UsesSource(code), usePat = UsesPattern(code);
    if (useSrc && !src) return FALSE;
    GdiInk pat;
    if (usePat && !GdiBrushInk(dst, *dst->m_state.m_pBrush, pat))
        return TRUE;  // the null brush paints nothing
    // A negative extent covers the pixels from x + w + 1 up to x.
    POINT d0 = dst->ToDevice(x, y);
    // For x = 10 and w = -3 this gives dx1 = 8 and dx2 = 11, which covers pixels 8, 9 and 10.
    LONG dx1 = w < 0 ? d0.x + w + 1 : d0.x, dx2 = dx1 + std::labs(w);
    LONG dy1 = h < 0 ? d0.y + h + 1 : d0.y, dy2 = dy1 + std::labs(h);
    RECT clip = dst->Clip().Box();
    LONG cx1 = std::max(dx1, clip.left), cx2 = std::min(dx2, clip.right);
    LONG cy1 = std::max(dy1, clip.top), cy2 = std::min(dy2, clip.bottom);
    // A zero width or height also ends here, so the divisions by aw and ah below never meet a
    // zero.
    if (cx1 >= cx2 || cy1 >= cy2) return TRUE;
    GdiSurface* ds = dst->Surface();
    GdiSurface* ss = useSrc ? src->Surface() : nullptr;
    POINT s0 = useSrc ? src->ToDevice(xs, ys) : POINT{0, 0};
    // Only a difference in sign mirrors the picture; two negative extents cancel each other out.
    bool flipX = (w < 0) != (ws < 0), flipY = (h < 0) != (hs < 0);
    LONG aw = std::labs(w), ah = std::labs(h), aws = std::labs(ws), ahs = std::labs(hs);
    LONG sx1 = ws < 0 ? s0.x + ws + 1 : s0.x, sy1 = hs < 0 ? s0.y + hs + 1 : s0.y;
    // The text and background colours come from the destination DC, but the colour that turns
    // white on a monochrome destination is the source DC's background.
    SourceMap map{ss && ss->m_bMono, ds->m_bMono, ColorToPixel(dst->m_state.m_crText),
                  ColorToPixel(dst->m_state.m_crBk), src ? ColorToPixel(src->m_state.m_crBk) : 0};
    // Read the source rows first: source and destination may be the same surface.
    std::vector<uint32_t> line;
    std::vector<std::vector<uint32_t>> rows;
    if (useSrc) {
        // Holds only the clipped part, so rows and columns are counted from cy1 and cx1, not from
        // the corner of the transfer.
        rows.resize(static_cast<size_t>(cy2 - cy1));
        for (LONG y2 = cy1; y2 < cy2; ++y2) {
            LONG j = y2 - dy1;
            // Samples at pixel centres. Shrinking 4 rows to 2 takes rows 1 and 3; stretching 2
            // rows to 4 takes 0, 0, 1, 1. The 64-bit product keeps large extents from overflowing.
            LONG sj = ahs == ah ? j : static_cast<LONG>((2LL * j + 1) * ahs / (2LL * ah));
            if (flipY) sj = ahs - 1 - sj;
            LONG sy = sy1 + sj;
            auto& row = rows[static_cast<size_t>(y2 - cy1)];
            row.assign(static_cast<size_t>(cx2 - cx1), 0);
            for (LONG x2 = cx1; x2 < cx2; ++x2) {
                LONG i = x2 - dx1;
                LONG si = aws == aw ? i : static_cast<LONG>((2LL * i + 1) * aws / (2LL * aw));
                if (flipX) si = aws - 1 - si;
                LONG sx = sx1 + si;
                // Pixels from outside the source leave the destination as it is.
                row[static_cast<size_t>(x2 - cx1)] =
                    ss->Contains(sx, sy) ? map(ss->Row(sy)[sx]) : 0xFF000000u;
            }
        }
    }
    const GdiRegion& region = dst->Clip();
    for (LONG yy = cy1; yy < cy2; ++yy) {
        const GdiBand* band = region.BandAt(yy);
        if (!band) continue;
        uint32_t* drow = ds->Row(yy);
        // The band's xs holds pairs of left and right edges, the right one excluded, so the clip
        // can leave gaps within a row.
        for (size_t k = 0; k < band->xs.size(); k += 2) {
            LONG a = std::max(cx1, band->xs[k]), b = std::min(cx2, band->xs[k + 1]);
            for (LONG xx = a; xx < b; ++xx) {
                uint32_t s = 0;
                if (useSrc) {
                    s = rows[static_cast<size_t>(yy - cy1)][static_cast<size_t>(xx - cx1)];
                    // Any bit in the top byte means "skip this pixel", which is how the marker
                    // stored above takes effect.
                    if (s & 0xFF000000u) continue;
                }
                uint32_t p = usePat ? pat.At(xx, yy) : 0;
                // On a monochrome surface the pattern is reduced before the operation and the
                // result again after it, so that what gets stored has passed through MonoPixel.
                if (ds->m_bMono && usePat) p = MonoPixel(p);
                uint32_t r = Rop3(code, p, s, drow[xx]);
                drow[xx] = ds->m_bMono ? MonoPixel(r) : r;
            }
        }
    }
    return TRUE;
}

HBRUSH ResolveBrush(HBRUSH brush) {
    // A system colour index plus one stands for that colour's brush.
    uintptr_t v = reinterpret_cast<uintptr_t>(brush);
    // The value 6 stands for GetSysColorBrush(5). Zero is left out of the range, so a null handle
    // passes through unchanged. Handles of real brushes have to lie above the range to be told
    // apart.
    if (v >= 1 && v <= COLOR_STATICTEXT + 1) return GetSysColorBrush(static_cast<int>(v - 1));
    return brush;
}

}  // namespace

// There is no source DC to pass on, so an operation that needs one is refused before Transfer is
// called.
BOOL PatBlt(HDC hdc, int x, int y, int width, int height, DWORD rop) {
    GdiDC* dc = GdiGetDC(hdc);
    if (!dc) return FALSE;
    GdiRecord(dc, "PatBlt", x, y, width, height, GdiRecHex{rop});
    if (UsesSource(static_cast<uint8_t>((rop >> 16) & 0xFF))) return FALSE;
    return Transfer(dc, x, y, width, height, nullptr, 0, 0, width, height, rop);
}

// A null source is accepted and left to Transfer, which fails only if the operation reads it. Both
// sides get the same extents, so nothing is scaled or mirrored.
BOOL BitBlt(HDC hdst, int x, int y, int width, int height, HDC hsrc, int xs, int ys, DWORD rop) {
    GdiDC* dst = GdiGetDC(hdst);
    GdiDC* src = hsrc ? GdiGetDC(hsrc) : nullptr;
    if (!dst || (hsrc && !src)) return FALSE;
    GdiRecord(dst, "BitBlt", x, y, width, height, xs, ys, GdiRecHex{rop});
    return Transfer(dst, x, y, width, height, src, xs, ys, width, height, rop);
}

BOOL StretchBlt(HDC hdst, int x, int y, int width, int height, HDC hsrc, int xs, int ys, int ws, int hs,
                DWORD rop) {
    GdiDC* dst = GdiGetDC(hdst);
    GdiDC* src = hsrc ? GdiGetDC(hsrc) : nullptr;
    if (!dst || (hsrc && !src)) return FALSE;
    GdiRecord(dst, "StretchBlt", x, y, width, height, xs, ys, ws, hs, GdiRecHex{rop});
    // Transfer itself looks only at the destination extents for zero; a zero ws would make it
    // repeat a single source column.
    if (width == 0 || height == 0 || ws == 0 || hs == 0) return TRUE;
    return Transfer(dst, x, y, width, height, src, xs, ys, ws, hs, rop);
}

int FillRect(HDC hdc, const RECT* r, HBRUSH hbrush) {
    GdiDC* dc = GdiGetDC(hdc);
    auto brush = GdiLookupAs<GdiBrush>(ResolveBrush(hbrush), GdiKind::Brush);
    if (!dc || !r || !brush) return FALSE;
    GdiRecord(dc, "FillRect", GdiRecRect{r}, GdiRecObject{brush.get()});
    GdiInk ink;
    // No ink means a null brush: nothing is painted, yet the call succeeds.
    if (!GdiBrushInk(dc, *brush, ink)) return TRUE;
    ink.m_nRop2 = R2_COPYPEN;  // a pattern copy, whatever SetROP2 says
    GdiFillRows(dc, dc->ToDevice(*r), ink);
    return TRUE;
}

int FrameRect(HDC hdc, const RECT* r, HBRUSH hbrush) {
    GdiDC* dc = GdiGetDC(hdc);
    auto brush = GdiLookupAs<GdiBrush>(ResolveBrush(hbrush), GdiKind::Brush);
    if (!dc || !r || !brush) return FALSE;
    GdiRecord(dc, "FrameRect", GdiRecRect{r}, GdiRecObject{brush.get()});
    RECT d = dc->ToDevice(*r);
    if (d.left >= d.right || d.top >= d.bottom) return TRUE;
    GdiInk ink;
    if (!GdiBrushInk(dc, *brush, ink)) return TRUE;
    ink.m_nRop2 = R2_COPYPEN;
    // The outer rectangle minus one that is a pixel smaller on each side: 10 x 10 minus 8 x 8
    // leaves a ring of 36 pixels.
    GdiRegion frame = GdiRegion::Combine(
        GdiRegion::FromRect(d), GdiRegion::FromRect(RECT{d.left + 1, d.top + 1, d.right - 1, d.bottom - 1}),
        RGN_DIFF);
    GdiFillRegion(dc, frame, ink);
    return TRUE;
}

BOOL InvertRect(HDC hdc, const RECT* r) {
    GdiDC* dc = GdiGetDC(hdc);
    if (!dc || !r) return FALSE;
    GdiRecord(dc, "InvertRect", GdiRecRect{r});
    GdiInk ink;
    // Inverting depends only on the destination, so the ink gets no colour and no brush is looked
    // up.
    ink.m_nRop2 = R2_NOT;
    GdiFillRows(dc, dc->ToDevice(*r), ink);
    return TRUE;
}

BOOL DrawFocusRect(HDC hdc, const RECT* r) {
    GdiDC* dc = GdiGetDC(hdc);
    if (!dc || !r) return FALSE;
    GdiRecord(dc, "DrawFocusRect", GdiRecRect{r});
    RECT d = dc->ToDevice(*r);
    if (d.left >= d.right || d.top >= d.bottom) return TRUE;
    // Every other pixel of the frame is inverted, so a second call takes it away again.
    GdiInk ink;
    ink.m_nRop2 = R2_NOT;
    // The pattern depends on device coordinates and not on the rectangle's corner, so the same
    // rectangle always hits the same pixels.
    auto dot = [&](LONG x, LONG y) {
        if ((x + y) % 2 == 0) GdiFillSpan(dc, y, x, x + 1, ink);
    };
    RECT clip = dc->Clip().Box();
    // Starting and ending at the clip's box keeps a very large rectangle from costing a step for
    // each hidden pixel.
    for (LONG x = std::max(d.left, clip.left); x < std::min(d.right, clip.right); ++x) {
        dot(x, d.top);
        // In a frame one pixel high the top and bottom rows are the same, and inverting them twice
        // would make them vanish. The check on the right side below does the same for width.
        if (d.bottom - 1 > d.top) dot(x, d.bottom - 1);
    }
    // The top and bottom rows are left out because the corners were handled above and would be
    // inverted back.
    for (LONG y = std::max(d.top + 1, clip.top); y < std::min(d.bottom - 1, clip.bottom); ++y) {
        dot(d.left, y);
        if (d.right - 1 > d.left) dot(d.right - 1, y);
    }
    return TRUE;
}

BOOL FillRgn(HDC hdc, HRGN hrgn, HBRUSH hbrush) {
    GdiDC* dc = GdiGetDC(hdc);
    auto rgn = GdiLookupAs<GdiRgn>(hrgn, GdiKind::Region);
    auto brush = GdiLookupAs<GdiBrush>(ResolveBrush(hbrush), GdiKind::Brush);
    if (!dc || !rgn || !brush) return FALSE;
    GdiRecord(dc, "FillRgn", GdiRecObject{brush.get()});
    GdiInk ink;
    if (!GdiBrushInk(dc, *brush, ink)) return TRUE;
    ink.m_nRop2 = R2_COPYPEN;
    // Works on a copy, since the offset must not move the caller's region. The device position of
    // (0, 0) is the distance from logical to device coordinates.
    GdiRegion d = rgn->m_region;
    POINT o = dc->ToDevice(0, 0);
    d.Offset(o.x, o.y);
    GdiFillRegion(dc, d, ink);
    return TRUE;
}

BOOL InvertRgn(HDC hdc, HRGN hrgn) {
    GdiDC* dc = GdiGetDC(hdc);
    auto rgn = GdiLookupAs<GdiRgn>(hrgn, GdiKind::Region);
    if (!dc || !rgn) return FALSE;
    GdiRecord(dc, "InvertRgn");
    GdiInk ink;
    ink.m_nRop2 = R2_NOT;
    // As in FillRgn, the copy is moved to device coordinates and the caller's region stays where
    // it is.
    GdiRegion d = rgn->m_region;
    POINT o = dc->ToDevice(0, 0);
    d.Offset(o.x, o.y);
    GdiFillRegion(dc, d, ink);
    return TRUE;
}
