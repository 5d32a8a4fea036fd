// Fonts and text output: TextOutW, ExtTextOutW, measurement, metrics and font enumeration.
#include "platform/win/gdi_text.h"

#include <algorithm>
#include <cstring>

#include "platform/win/font_map.h"
#include "platform/win/gdi.h"
#include "platform/win/gdi_raster.h"
#include "platform/win/gdi_record.h"
#include "platform/win/rect.h"
#include "platform/win/utf.h"

namespace {

// A baseline-space offset (u along the text, v downwards across it) turned by the font's escapement.
POINT Turn(int q, LONG u, LONG v) {
    // q counts quarter turns anticlockwise, and device y grows downwards. With q = 1 the offset
    // (10, 0) along the text becomes (0, -10), which is straight up. A value other than 1, 2 or 3
    // counts as upright.
    switch (q) {
        case 1:
            return POINT{v, -u};
        case 2:
            return POINT{-u, -v};
        case 3:
            return POINT{-v, u};
        default:
            return POINT{u, v};
    }
}

// The device rectangle covered by the baseline-space rectangle [u1, u2) x [v1, v2) around origin.
RECT TurnRect(int q, POINT origin, LONG u1, LONG u2, LONG v1, LONG v2) {
    // Negating a coordinate reverses its order, so each case also swaps the two ends to keep left
    // below right and top below bottom. For q = 1, u from 0 to 30 and v from -10 to 3 give (-10,
    // -30, 3, 0) before the shift to origin.
    RECT r;
    switch (q) {
        case 1:
            r = RECT{v1, -u2, v2, -u1};
            break;
        case 2:
            r = RECT{-u2, -v2, -u1, -v1};
            break;
        case 3:
            r = RECT{-v2, u1, -v1, u2};
            break;
        default:
            r = RECT{u1, v1, u2, v2};
            break;
    }
    OffsetRect(&r, origin.x, origin.y);
    return r;
}

// r is a copy, so clipping it in place leaves the caller's rectangle unchanged.
void FillDevice(GdiDC* dc, RECT r, const GdiInk& ink, const RECT* clip) {
    if (clip) IntersectRect(&r, &r, clip);
    GdiFillRows(dc, r, ink);
}

// The device rectangle a glyph's bitmap covers with its pen at pen, turned by q quarter turns.
RECT GlyphDeviceBox(const GdiGlyph& g, POINT pen, int q) {
    // m_nLeft runs from the pen along the text and m_nTop upwards from the baseline. With left 1,
    // top 8, size 5 by 10 and the pen at (100, 50), the upright box is (101, 42, 106, 52). One
    // quarter turn gives (92, 44, 102, 49), with width and height exchanged.
    const LONG l = g.m_nLeft, t = g.m_nTop, cx = g.m_cx, cy = g.m_cy;
    switch (q) {
        case 1:
            return RECT{pen.x - t, pen.y - l - cx, pen.x - t + cy, pen.y - l};
        case 2:
            return RECT{pen.x - l - cx, pen.y + t - cy, pen.x - l, pen.y + t};
        case 3:
            return RECT{pen.x + t - cy, pen.y + l, pen.x + t, pen.y + l + cx};
        default:
            return RECT{pen.x + l, pen.y - t, pen.x + l + cx, pen.y - t + cy};
    }
}

// One grey level c (1..255) of colour over the pixel d: each channel rounded to the nearest level.
inline uint32_t BlendCoverage(uint32_t color, uint32_t d, unsigned c) {
    // Full coverage takes the colour exactly, without arithmetic, and clears the unused top byte.
    if (c == 255) return color & 0xFFFFFFu;
    uint32_t out = 0;
    for (int shift = 0; shift <= 16; shift += 8) {
        unsigned a = (color >> shift) & 0xFF, b = (d >> shift) & 0xFF;
        // Adding 127 before dividing by 255 rounds to nearest. Black over white at level 128 gives
        // (0 + 255 * 127 + 127) / 255 = 127. The quotient cannot exceed 255, so no channel spills
        // into the next.
        out |= ((a * c + b * (255 - c) + 127) / 255) << shift;
    }
    return out;
}

// Blends colour into n pixels from d on by the coverage from c on, stepping step through it. Clear
// coverage leaves a pixel as it is; over white the blend is the table's.
inline void BlendRun(uint32_t* d, const uint8_t* c, LONG n, ptrdiff_t step, uint32_t color,
                     const uint32_t* overWhite) {
    // Only the coverage pointer moves by step; the pixels are always consecutive. For turned text
    // the step may be negative or a whole bitmap row.
    for (uint32_t* end = d + n; d < end; ++d, c += step) {
        const unsigned level = *c;
        if (!level) continue;
        // The whole pixel is compared, so the table serves only an exact 0x00FFFFFF. Any other
        // value is blended channel by channel.
        const uint32_t under = *d;
        *d = under == 0xFFFFFFu ? overWhite[level] : BlendCoverage(color, under, level);
    }
}

// BlendRun along a row of the coverage. Four clear levels are passed over at once: a glyph's rows are
// clear at both ends and between its strokes.
inline void BlendRow(uint32_t* d, const uint8_t* c, LONG n, uint32_t color, const uint32_t* overWhite) {
    LONG i = 0;
    for (; i + 4 <= n; i += 4) {
        uint32_t four;
        // memcpy reads the four bytes without requiring c + i to be aligned, which a clipped start
        // cannot promise. Only the test against zero matters, so byte order plays no part.
        std::memcpy(&four, c + i, sizeof four);
        if (four) BlendRun(d + i, c + i, 4, 1, color, overWhite);
    }
    // The zero to three levels left over are handled here: a run of 10 makes two groups of four
    // and leaves 2.
    BlendRun(d + i, c + i, n - i, 1, color, overWhite);
}

// The blends of colour over white at every grey level, kept for the colour last asked for: text on
// paper meets white far more often than anything else.
const uint32_t* BlendsOverWhite(uint32_t color) {
    // The starting value has its top byte set, which no colour from ColorToPixel has, so the first
    // call fills the table. Each thread owns its table, and the pointer returned shows another
    // colour's blends once that thread asks for a different colour.
    static thread_local uint32_t s_color = 0xFFFFFFFFu;
    static thread_local uint32_t s_blends[256];
    if (s_color != color) {
        s_blends[0] = 0xFFFFFFu;
        for (unsigned c = 1; c < 256; ++c) s_blends[c] = BlendCoverage(color, 0xFFFFFFu, c);
        s_color = color;
    }
    return s_blends;
}

}  // namespace

// The ink borrows the surface, the clip region and the blend table without owning them. Build it
// for one output and use it before the DC's clip changes or another colour is requested on the
// same thread. A DC without a surface is allowed: the ink is then built but draws nothing.
GdiGlyphInk GdiGlyphInkFor(GdiDC* dc, uint32_t color, int rop2, const RECT* clip) {
    GdiGlyphInk ink;
    ink.m_pSurface = dc->Surface();
    ink.m_pRegion = &dc->Clip();
    ink.m_bMono = ink.m_pSurface && ink.m_pSurface->m_bMono;
    // Grey levels are blended only for a plain copy on a colour surface. A monochrome surface
    // cannot hold the mixed colours, and other raster operations need a yes or no for each pixel.
    ink.m_bBlend = rop2 == R2_COPYPEN && !ink.m_bMono;
    ink.m_color = color;
    ink.m_nRop2 = rop2;
    if (ink.m_bBlend) ink.m_pOverWhite = BlendsOverWhite(color);
    if (clip) {
        ink.m_clip = *clip;
        ink.m_bClip = true;
    }
    return ink;
}

// The glyph's device box is cut to the ink's rectangle, then each row is cut to the clip region's
// spans. Coverage is addressed from device coordinates, so cutting off a part of the box needs no
// separate correction in the bitmap.
void GdiBlitGlyph(const GdiGlyphInk& ink, const GdiGlyph& g, POINT pen, int q) {
    if (!ink.m_pSurface || !ink.m_pRegion || g.m_cx <= 0 || g.m_cy <= 0 || g.m_coverage.empty()) return;
    RECT box = GlyphDeviceBox(g, pen, q);
    if (ink.m_bClip) {
        box.left = std::max(box.left, ink.m_clip.left);
        box.top = std::max(box.top, ink.m_clip.top);
        box.right = std::min(box.right, ink.m_clip.right);
        box.bottom = std::min(box.bottom, ink.m_clip.bottom);
    }
    // Leaving here for an empty box keeps the code below from forming row and coverage pointers
    // for pixels that do not exist.
    if (box.left >= box.right || box.top >= box.bottom) return;
    const uint8_t* cov = g.m_coverage.data();
    const long long cx = g.m_cx;
    // The coverage index of device pixel (x, y) is base + y * down + x * step.
    long long base, down, step;
    // Each case solves for the level whose pixel is (x, y). With left 1, top 8, a width of 5 and
    // the pen at (100, 50), upright base is (8 - 50) * 5 - 100 - 1 = -311, and the top left pixel
    // (101, 42) gives -311 + 210 + 101 = 0. After one quarter turn base is -412, and level 0 lies
    // at the bottom left, (92, 48): -412 - 48 + 460 = 0.
    switch (q) {
        case 1:
            base = (static_cast<long long>(g.m_nTop) - pen.x) * cx + (pen.y - 1 - g.m_nLeft);
            down = -1;
            step = cx;
            break;
        case 2:
            base = (static_cast<long long>(pen.y) - 1 + g.m_nTop) * cx + (pen.x - 1 - g.m_nLeft);
            down = -cx;
            step = -1;
            break;
        case 3:
            base = (static_cast<long long>(pen.x) - 1 + g.m_nTop) * cx +
                   (-static_cast<long long>(pen.y) - g.m_nLeft);
            down = 1;
            step = -cx;
            break;
        default:
            base = (static_cast<long long>(g.m_nTop) - pen.y) * cx - pen.x - g.m_nLeft;
            down = cx;
            step = 1;
            break;
    }
    const uint32_t color = ink.m_color;
    // On a monochrome surface the colour becomes black or white before the raster operation, so
    // both operands are of the kind the surface holds.
    const uint32_t pen32 = ink.m_bMono ? MonoPixel(color) : color;
    // Held apart from the ink: the stores into the rows would otherwise make each pixel read it again.
    const uint32_t* const overWhite = ink.m_pOverWhite;
    const GdiBand* band = nullptr;
    if (q == 0 && ink.m_bBlend) {
        // Upright text blended in, the usual case: the coverage and the pixels are walked down by
        // their strides.
        const uint8_t* c = cov + (base + box.top * down + box.left);
        uint32_t* row = ink.m_pSurface->Row(box.top);
        const ptrdiff_t stride = ink.m_pSurface->m_nStride;
        for (LONG y = box.top; y < box.bottom; ++y, c += cx, row += stride) {
            // A band covers the rows from y1 up to but not including y2, so the region is searched
            // again only when y leaves the current one.
            if (!band || y < band->y1 || y >= band->y2) band = ink.m_pRegion->BandAt(y);
            // No band means that nothing is visible on this row. The loop header still moves c and
            // row on, so they stay in step with y.
            if (!band) continue;
            const std::vector<LONG>& xs = band->xs;
            // xs holds pairs of a start and an end, the end excluded. With 0, 10, 20, 30 and a box
            // from 5 to 25, the runs drawn are 5 to 10 and 20 to 25.
            for (size_t k = 0; k + 1 < xs.size(); k += 2) {
                const LONG a = std::max(box.left, xs[k]), b = std::min(box.right, xs[k + 1]);
                // c already points at the level for box.left, so only the distance from there is
                // added.
                if (a < b) BlendRow(row + a, c + (a - box.left), b - a, color, overWhite);
            }
        }
        return;
    }
    for (LONG y = box.top; y < box.bottom; ++y) {
        if (!band || y < band->y1 || y >= band->y2) band = ink.m_pRegion->BandAt(y);
        if (!band) continue;
        const long long rowBase = base + y * down;
        uint32_t* row = ink.m_pSurface->Row(y);
        const LONG* xs = band->xs.data();
        const size_t nxs = band->xs.size();
        for (size_t k = 0; k + 1 < nxs; k += 2) {
            const LONG a = std::max(box.left, xs[k]), b = std::min(box.right, xs[k + 1]);
            if (a >= b) continue;
            // Here the index uses the device x itself, since base and step already account for the
            // pen and the turn.
            const uint8_t* c = cov + (rowBase + a * step);
            if (ink.m_bBlend) {
                BlendRun(row + a, c, b - a, step, color, overWhite);
                continue;
            }
            for (uint32_t *d = row + a, *end = row + b; d < end; ++d, c += step) {
                // Without blending, a level counts as ink from 128 up, about half coverage; weaker
                // levels leave the pixel alone.
                if (*c < 128) continue;
                const uint32_t r = GdiApplyRop2(ink.m_nRop2, pen32, *d);
                *d = ink.m_bMono ? MonoPixel(r) : r;
            }
        }
    }
}

// The font is realised at its first use and kept in the GdiFont, so later calls reuse it. The
// pointer returned is borrowed from that object, and m_pFont must be set before this is called.
GdiFontInstance* GdiDCFont(GdiDC* dc) {
    GdiFont& f = *dc->m_state.m_pFont;
    if (!f.m_pInstance) f.m_pInstance = GdiRealizeFont(f.m_lf);
    return f.m_pInstance.get();
}

std::vector<int> GdiTextAdvances(GdiFontInstance* font, LPCWSTR text, int count) {
    // The entries start at 0, which is what the second unit of a pair keeps. A negative count
    // gives an empty vector.
    std::vector<int> adv(static_cast<size_t>(std::max(count, 0)), 0);
    for (int i = 0; i < count; ++i) {
        char32_t ch = text[i];
        if (ch >= 0xD800 && ch < 0xDC00 && i + 1 < count && text[i + 1] >= 0xDC00 && text[i + 1] < 0xE000) {
            // The units D83D and DE00 give 0x10000 + 0xF400 + 0x200 = 0x1F600. A surrogate without
            // its partner is not combined and is measured as it stands.
            ch = 0x10000 + ((ch - 0xD800) << 10) + (text[i + 1] - 0xDC00);
            adv[static_cast<size_t>(i)] = font->Advance(ch);
            ++i;
            continue;
        }
        adv[static_cast<size_t>(i)] = font->Advance(ch);
    }
    return adv;
}

// The text is measured before anything is drawn, because alignment needs the full width. The
// background goes down first, then the glyphs, then underline and strike-out, so a later layer is
// not covered by an earlier one. All of them are laid out along an unturned baseline and turned by
// q at the end.
void GdiDrawText(GdiDC* dc, int x, int y, LPCWSTR text, int count, const int* advances,
                 const RECT* clipRect) {
    GdiFontInstance* font = GdiDCFont(dc);
    // Each unit's glyph, looked up once for its advance and its drawing: none for a space or the
    // second unit of a surrogate pair. Short texts keep both on the stack.
    constexpr int kInlineUnits = 128;
    // The arrays start uninitialised; the loop below writes both entries for each unit below
    // count, and a pair writes two at once.
    int ownInline[kInlineUnits];
    const GdiGlyph* glyphsInline[kInlineUnits];
    std::vector<int> ownHeap;
    std::vector<const GdiGlyph*> glyphsHeap;
    const size_t units = static_cast<size_t>(std::max(count, 0));
    int* own = ownInline;
    const GdiGlyph** glyphs = glyphsInline;
    if (count > kInlineUnits) {
        ownHeap.resize(units);
        glyphsHeap.resize(units);
        own = ownHeap.data();
        glyphs = glyphsHeap.data();
    }
    for (int i = 0; i < count; ++i) {
        char32_t ch = text[i];
        const bool pair =
            ch >= 0xD800 && ch < 0xDC00 && i + 1 < count && text[i + 1] >= 0xDC00 && text[i + 1] < 0xE000;
        if (pair) ch = 0x10000 + ((ch - 0xD800) << 10) + (text[i + 1] - 0xDC00);
        // The pointers are kept until the drawing loop, so glyphs already handed out must stay in
        // place while later ones are looked up.
        const GdiGlyph* g = ch != u' ' && !(ch >= 0xDC00 && ch < 0xE000) ? &font->Glyph(ch, true) : nullptr;
        glyphs[i] = g;
        own[i] = g ? g->m_nAdvance : font->Advance(ch);
        if (pair) {
            // The increment moves i to the second unit, so the next line sets that unit's advance
            // and the loop then steps past the pair.
            glyphs[++i] = nullptr;
            own[i] = 0;
        }
    }
    // Advances from the caller replace the font's for spacing only; the glyphs found above are
    // still the ones drawn.
    if (!advances) advances = own;
    long long total = 0;
    for (int i = 0; i < count; ++i) total += advances[i];
    UINT align = dc->m_state.m_nTextAlign;
    POINT ref = (align & TA_UPDATECP) ? dc->m_state.m_ptCurrent : POINT{x, y};
    int q = font->m_nQuarterTurns;
    LONG u0 = 0;
    // TA_CENTER contains the TA_RIGHT bit, so it is compared in full and tested first. For a width
    // of 100 the text starts at -50 when centred and at -100 when right-aligned.
    if ((align & TA_CENTER) == TA_CENTER)
        u0 = static_cast<LONG>(-total / 2);
    else if (align & TA_RIGHT)
        u0 = static_cast<LONG>(-total);
    // TA_BASELINE likewise contains the TA_BOTTOM bit. The offset leads from the reference point
    // to the baseline, positive downwards: the ascent for top alignment, minus the descent for
    // bottom.
    LONG vBase = (align & TA_BASELINE) == TA_BASELINE ? 0
                 : (align & TA_BOTTOM)                ? -font->m_nDescent
                                                      : font->m_nAscent;
    POINT dref = dc->ToDevice(ref.x, ref.y);
    POINT off = Turn(q, u0, vBase);
    POINT origin{dref.x + off.x, dref.y + off.y};
    RECT clipDev;
    const RECT* clip = nullptr;
    if (clipRect) {
        clipDev = dc->ToDevice(*clipRect);
        clip = &clipDev;
    }
    LONG width = static_cast<LONG>(total);
    // The cell reaches from the ascent above the baseline to the descent below it. With ascent 12,
    // descent 3, width 40 and origin (100, 50), upright text fills (100, 38, 140, 53).
    if (dc->m_state.m_nBkMode == OPAQUE) {
        GdiInk bk = GdiSolidInk(dc, dc->m_state.m_crBk);
        FillDevice(dc, TurnRect(q, origin, 0, width, -font->m_nAscent, font->m_nDescent), bk, clip);
    }
    // One clip and one way of combining the pixels for every glyph of the text.
    const GdiGlyphInk ink = GdiGlyphInkFor(dc, ColorToPixel(dc->m_state.m_crText), dc->m_state.m_nRop2, clip);
    long long at = 0;
    for (int i = 0; i < count; ++i) {
        if (glyphs[i]) {
            const POINT d = Turn(q, static_cast<LONG>(at), 0);
            GdiBlitGlyph(ink, *glyphs[i], POINT{origin.x + d.x, origin.y + d.y}, q);
        }
        // The pen moves on for units without a glyph too, which is how spaces take up room.
        at += advances[i];
    }
    GdiInk line = GdiSolidInk(dc, dc->m_state.m_crText);
    // m_nUnderlinePos is measured downwards from the baseline, while m_nStrikePos is measured
    // upwards and is therefore negated.
    if (font->m_lf.lfUnderline)
        FillDevice(dc,
                   TurnRect(q, origin, 0, width, font->m_nUnderlinePos,
                            font->m_nUnderlinePos + font->m_nUnderlineSize),
                   line, clip);
    if (font->m_lf.lfStrikeOut)
        FillDevice(
            dc, TurnRect(q, origin, 0, width, -font->m_nStrikePos, -font->m_nStrikePos + font->m_nStrikeSize),
            line, clip);
    // Left-aligned text moves the position forward by its width, right-aligned text moves it back,
    // and centred text leaves it. The step is turned like the text: a width of 40 at q = 1 lowers
    // y by 40.
    if (align & TA_UPDATECP) {
        LONG du = (align & TA_CENTER) == TA_CENTER ? 0 : (align & TA_RIGHT) ? -width : width;
        POINT step = Turn(q, du, 0);
        dc->m_state.m_ptCurrent = POINT{ref.x + step.x, ref.y + step.y};
    }
}

HFONT CreateFontIndirectW(const LOGFONTW* lf) {
    if (!lf) return nullptr;
    auto font = std::make_shared<GdiFont>();
    // The description is copied, so the caller's structure need not outlive the call. No font is
    // realised here; GdiDCFont does that when it is first needed.
    font->m_lf = *lf;
    return static_cast<HFONT>(GdiRegister(font));
}

HFONT CreateFontW(int height, int width, int escapement, int orientation, int weight, DWORD italic,
                  DWORD underline, DWORD strikeOut, DWORD charSet, DWORD outPrecision, DWORD clipPrecision,
                  DWORD quality, DWORD pitchAndFamily, LPCWSTR face) {
    LOGFONTW lf{};
    lf.lfHeight = height;
    lf.lfWidth = width;
    lf.lfEscapement = escapement;
    lf.lfOrientation = orientation;
    lf.lfWeight = weight;
    lf.lfItalic = static_cast<BYTE>(italic);
    lf.lfUnderline = static_cast<BYTE>(underline);
    lf.lfStrikeOut = static_cast<BYTE>(strikeOut);
    lf.lfCharSet = static_cast<BYTE>(charSet);
    lf.lfOutPrecision = static_cast<BYTE>(outPrecision);
    lf.lfClipPrecision = static_cast<BYTE>(clipPrecision);
    lf.lfQuality = static_cast<BYTE>(quality);
    lf.lfPitchAndFamily = static_cast<BYTE>(pitchAndFamily);
    // The structure starts zeroed and at most LF_FACESIZE - 1 units are copied, so the name stays
    // terminated. A null face leaves it empty.
    for (int i = 0; face && face[i] && i < LF_FACESIZE - 1; ++i) lf.lfFaceName[i] = face[i];
    return CreateFontIndirectW(&lf);
}

BOOL TextOutW(HDC hdc, int x, int y, LPCWSTR text, int count) {
    GdiDC* dc = GdiGetDC(hdc);
    if (!dc || count < 0 || (!text && count > 0)) return FALSE;
    GdiRecord(dc, "TextOutW", x, y,
              GdiRecText{std::u16string_view(text ? text : u"", static_cast<size_t>(count))});
    GdiDrawText(dc, x, y, text, count, nullptr, nullptr);
    return TRUE;
}

BOOL ExtTextOutW(HDC hdc, int x, int y, UINT options, const RECT* r, LPCWSTR text, UINT count,
                 const INT* dx) {
    GdiDC* dc = GdiGetDC(hdc);
    // The upper limit matters because count is later cast to int for drawing.
    if (!dc || (!text && count > 0) || count > 0x7FFFFFFF) return FALSE;
    if (dc->m_bRecording) {
        std::u16string_view view(text ? text : u"", count);
        if (dx) {
            std::string adv;
            // Advances of 5, 6 and 7 are recorded as "5 6 7". The string is built only while
            // recording.
            for (UINT i = 0; i < count; ++i) adv += (i ? " " : "") + std::to_string(dx[i]);
            GdiRecord(dc, "ExtTextOutW", x, y, GdiRecHex{options}, GdiRecRect{r}, GdiRecText{view},
                      adv.c_str());
        } else {
            GdiRecord(dc, "ExtTextOutW", x, y, GdiRecHex{options}, GdiRecRect{r}, GdiRecText{view});
        }
    }
    if ((options & ETO_OPAQUE) && r) {
        GdiInk bk = GdiSolidInk(dc, dc->m_state.m_crBk);
        // The opaque rectangle replaces what lies under it, whatever raster operation the DC has
        // selected.
        bk.m_nRop2 = R2_COPYPEN;
        GdiFillRows(dc, dc->ToDevice(*r), bk);
    }
    // This test must follow the fill: a call with ETO_OPAQUE and no text is a way of painting just
    // the rectangle.
    if (count == 0) return TRUE;
    // The opaque rectangle already holds the background: the text cells are not filled again.
    int mode = dc->m_state.m_nBkMode;
    if ((options & ETO_OPAQUE) && r) dc->m_state.m_nBkMode = TRANSPARENT;
    GdiDrawText(dc, x, y, text, static_cast<int>(count), dx, (options & ETO_CLIPPED) ? r : nullptr);
    // The mode is changed and put back directly in the state, so the temporary switch does not
    // appear in the record.
    dc->m_state.m_nBkMode = mode;
    return TRUE;
}

BOOL GetTextExtentPoint32W(HDC hdc, LPCWSTR text, int count, LPSIZE size) {
    // The maximum of 0 has no effect here, since no fit count is requested.
    return GetTextExtentExPointW(hdc, text, count, 0, nullptr, nullptr, size);
}

BOOL GetTextExtentExPointW(HDC hdc, LPCWSTR text, int count, int maxExtent, LPINT fit, LPINT dx,
                           LPSIZE size) {
    GdiDC* dc = GdiGetDC(hdc);
    if (!dc || count < 0 || (!text && count > 0)) return FALSE;
    GdiFontInstance* font = GdiDCFont(dc);
    std::vector<int> adv = GdiTextAdvances(font, text, count);
    long long sum = 0;
    int fits = 0;
    for (int i = 0; i < count; ++i) {
        sum += adv[static_cast<size_t>(i)];
        int extent = static_cast<int>(std::min<long long>(sum, 0x7FFFFFFF));
        if (dx) dx[i] = extent;
        // A unit counts only if all those before it fitted. Advances of 5, 6 and 7 with a maximum
        // of 12 give extents 5, 11 and 18, and a fit of 2.
        if (sum <= maxExtent && fits == i) fits = i + 1;
    }
    if (fit) *fit = fits;
    if (size) {
        // Extents are measured along the text, whatever the escapement.
        *size = SIZE{static_cast<LONG>(std::min<long long>(sum, 0x7FFFFFFF)), font->Height()};
    }
    return TRUE;
}

BOOL GetCharWidth32W(HDC hdc, UINT first, UINT last, LPINT widths) {
    GdiDC* dc = GdiGetDC(hdc);
    if (!dc || !widths || last < first) return FALSE;
    GdiFontInstance* font = GdiDCFont(dc);
    for (UINT c = first; c <= last; ++c) {
        widths[c - first] = font->Advance(c);
        // When last is the largest UINT, c <= last is always true and c would wrap to 0, so the
        // loop must end here.
        if (c == 0xFFFFFFFFu) break;
    }
    return TRUE;
}

BOOL GetTextMetricsW(HDC hdc, TEXTMETRICW* tm) {
    GdiDC* dc = GdiGetDC(hdc);
    if (!dc || !tm) return FALSE;
    GdiFontInstance* font = GdiDCFont(dc);
    const LOGFONTW& lf = font->m_lf;
    const FontMapEntry* entry = font->m_pMapEntry;
    std::memset(tm, 0, sizeof *tm);
    tm->tmHeight = font->Height();
    tm->tmAscent = font->m_nAscent;
    tm->tmDescent = font->m_nDescent;
    tm->tmInternalLeading = font->m_nInternalLeading;
    tm->tmExternalLeading = font->m_nExternalLeading;
    tm->tmAveCharWidth = font->m_nAveCharWidth;
    tm->tmMaxCharWidth = font->m_nMaxCharWidth;
    // A weight of 0 means that the caller had no preference, and it is reported as normal.
    tm->tmWeight = lf.lfWeight ? lf.lfWeight : FW_NORMAL;
    tm->tmOverhang = 0;  // outline fonts need no extra width for bold or italic
    tm->tmDigitizedAspectX = dc->m_nDpiX;
    tm->tmDigitizedAspectY = dc->m_nDpiY;
    tm->tmFirstChar = 0x20;
    tm->tmLastChar = 0xFFFC;
    tm->tmDefaultChar = 0x1F;
    tm->tmBreakChar = 0x20;
    tm->tmItalic = lf.lfItalic;
    tm->tmUnderlined = lf.lfUnderline;
    tm->tmStruckOut = lf.lfStrikeOut;
    // Without a face table entry, the pitch, family and character set come from the font's own
    // description.
    BYTE pitch = entry ? entry->m_nPitchAndFamily : lf.lfPitchAndFamily;
    // The low bit set means a variable pitch; 0x02 an outline font; 0x04 TrueType.
    tm->tmPitchAndFamily = static_cast<BYTE>((pitch & 0xF0) | ((pitch & 0x03) == FIXED_PITCH ? 0 : 1) | 0x06);
    tm->tmCharSet = entry ? entry->m_nCharSet : lf.lfCharSet;
    return TRUE;
}

int GetTextFaceW(HDC hdc, int count, LPWSTR face) {
    GdiDC* dc = GdiGetDC(hdc);
    if (!dc) return 0;
    const LOGFONTW& lf = dc->m_state.m_pFont->m_lf;
    int len = 0;
    while (len < LF_FACESIZE && lf.lfFaceName[len]) ++len;
    // A null buffer asks for the size needed, terminator included. The count returned after
    // copying leaves the terminator out: a five-letter name with a count of 4 copies three letters
    // and returns 3.
    if (!face) return len + 1;
    if (count <= 0) return 0;
    int n = std::min(len, count - 1);
    for (int i = 0; i < n; ++i) face[i] = lf.lfFaceName[i];
    face[n] = 0;
    return n;
}

namespace {

// One family to proc; with its metrics only when asked for, since they open the family's font files.
int EnumOne(HDC hdc, const FontMapEntry& e, FONTENUMPROCW proc, LPARAM lParam, bool metrics) {
    ENUMLOGFONTW elf{};
    // lf refers to the part inside elf, so everything set through it reaches the callback.
    LOGFONTW& lf = elf.elfLogFont;
    lf.lfHeight = 16;
    lf.lfWeight = FW_NORMAL;
    lf.lfCharSet = e.m_nCharSet;
    lf.lfOutPrecision = 3;
    lf.lfClipPrecision = 2;
    lf.lfQuality = 1;
    lf.lfPitchAndFamily = e.m_nPitchAndFamily;
    for (int i = 0; e.m_pszFace[i] && i < LF_FACESIZE - 1; ++i) {
        lf.lfFaceName[i] = e.m_pszFace[i];
        elf.elfFullName[i] = e.m_pszFace[i];
    }
    const char16_t* regular = u"Regular";
    for (int i = 0; regular[i]; ++i) elf.elfStyle[i] = regular[i];
    if (!metrics) return proc(&elf.elfLogFont, nullptr, TRUETYPE_FONTTYPE, lParam);
    TEXTMETRICW tm{};
    // Measuring needs a DC to select the font into, so a temporary one is made when the caller
    // gave none.
    HDC mem = hdc ? nullptr : CreateCompatibleDC(nullptr);
    HFONT font = CreateFontIndirectW(&lf);
    HGDIOBJ old = SelectObject(hdc ? hdc : mem, font);
    GetTextMetricsW(hdc ? hdc : mem, &tm);
    // The old font goes back before the new one is deleted, so the DC is not left with a deleted
    // font. All this is finished before proc runs, which finds the caller's DC with its own font
    // selected.
    SelectObject(hdc ? hdc : mem, old);
    DeleteObject(font);
    if (mem) DeleteDC(mem);
    return proc(&elf.elfLogFont, &tm, TRUETYPE_FONTTYPE, lParam);
}

bool Installed(const FontMapEntry& e) {
    // Either the family itself or its fallback is enough for the face to be offered.
    return GdiFamilyInstalled(e.m_pszFamily) || GdiFamilyInstalled(e.m_pszFallback);
}

int EnumFamilies(HDC hdc, LPCWSTR family, FONTENUMPROCW proc, LPARAM lParam, bool metrics) {
    if (!proc) return 0;
    // The families are those of the face table whose fonts are installed, so the list is the same on
    // every machine with the same fonts.
    if (family && family[0]) {
        const FontMapEntry* e = FontMapFind(family);
        // A family that is unknown or not installed gives 1 without calling proc, the same result
        // as a full listing that finds nothing.
        return e && Installed(*e) ? EnumOne(hdc, *e, proc, lParam, metrics) : 1;
    }
    int result = 1;
    for (const FontMapEntry& e : FontMapEntries()) {
        if (!Installed(e)) continue;
        result = EnumOne(hdc, e, proc, lParam, metrics);
        // A callback returning 0 stops the listing, and that 0 becomes the result; otherwise the
        // last callback's value is returned.
        if (!result) break;
    }
    return result;
}

}  // namespace

int EnumFontFamiliesW(HDC hdc, LPCWSTR family, FONTENUMPROCW proc, LPARAM lParam) {
    return EnumFamilies(hdc, family, proc, lParam, true);
}

int EnumFontFamilyNamesW(HDC hdc, LPCWSTR family, FONTENUMPROCW proc, LPARAM lParam) {
    // The callback receives a null metrics pointer on this path and must not read through it.
    return EnumFamilies(hdc, family, proc, lParam, false);
}

int EnumFontsW(HDC hdc, LPCWSTR face, FONTENUMPROCW proc, LPARAM lParam) {
    return EnumFontFamiliesW(hdc, face, proc, lParam);
}
