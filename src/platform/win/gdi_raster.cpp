#include "platform/win/gdi_raster.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "platform/win/gdi_shape_spans.h"

uint32_t GdiInk::At(LONG x, LONG y) const {
    if (!m_bPattern) return m_pixel;
    LONG tx = (x - m_org.x) % m_pTile->m_cx, ty = (y - m_org.y) % m_pTile->m_cy;
    if (tx < 0) tx += m_pTile->m_cx;
    if (ty < 0) ty += m_pTile->m_cy;
    uint32_t p = m_pTile->Row(ty)[tx];
    if (m_pTile->m_bMono) return p ? m_bg : m_fg;
    return p;
}

uint32_t GdiApplyRop2(int rop2, uint32_t p, uint32_t d) {
    uint32_t r;
    switch (rop2) {
        case R2_BLACK:
            r = 0;
            break;
        case R2_NOTMERGEPEN:
            r = ~(p | d);
            break;
        case R2_MASKNOTPEN:
            r = ~p & d;
            break;
        case R2_NOTCOPYPEN:
            r = ~p;
            break;
        case R2_MASKPENNOT:
            r = p & ~d;
            break;
        case R2_NOT:
            r = ~d;
            break;
        case R2_XORPEN:
            r = p ^ d;
            break;
        case R2_NOTMASKPEN:
            r = ~(p & d);
            break;
        case R2_MASKPEN:
            r = p & d;
            break;
        case R2_NOTXORPEN:
            r = ~(p ^ d);
            break;
        case R2_NOP:
            r = d;
            break;
        case R2_MERGENOTPEN:
            r = ~p | d;
            break;
        case R2_MERGEPENNOT:
            r = p | ~d;
            break;
        case R2_MERGEPEN:
            r = p | d;
            break;
        case R2_WHITE:
            r = ~0u;
            break;
        default:
            r = p;
            break;
    }
    return r & 0xFFFFFF;
}

GdiInk GdiSolidInk(GdiDC* dc, COLORREF color) {
    GdiInk ink;
    ink.m_pixel = ColorToPixel(color);
    ink.m_nRop2 = dc->m_state.m_nRop2;
    return ink;
}

bool GdiBrushInk(GdiDC* dc, const GdiBrush& brush, GdiInk& ink) {
    if (brush.m_nStyle == BS_NULL) return false;
    ink = GdiSolidInk(dc, brush.m_color);
    if (brush.m_nStyle == BS_PATTERN) {
        ink.m_bPattern = true;
        ink.m_pTile = &brush.m_pattern;
        ink.m_fg = ColorToPixel(dc->m_state.m_crText);
        ink.m_bg = ColorToPixel(dc->m_state.m_crBk);
        ink.m_org = dc->m_state.m_ptBrushOrg;
    }
    return true;
}

void GdiFillSpan(GdiDC* dc, LONG y, LONG x1, LONG x2, const GdiInk& ink) {
    if (x1 >= x2) return;
    const GdiBand* band = dc->Clip().BandAt(y);
    if (!band) return;
    GdiSurface* s = dc->Surface();
    uint32_t* row = s->Row(y);
    bool mono = s->m_bMono;
    for (size_t i = 0; i < band->xs.size(); i += 2) {
        LONG a = std::max(x1, band->xs[i]), b = std::min(x2, band->xs[i + 1]);
        if (a >= b) continue;
        if (!ink.m_bPattern && ink.m_nRop2 == R2_COPYPEN) {
            std::fill(row + a, row + b, mono ? MonoPixel(ink.m_pixel) : ink.m_pixel);
            continue;
        }
        for (LONG x = a; x < b; ++x) {
            uint32_t p = ink.At(x, y);
            if (mono) p = MonoPixel(p);
            uint32_t r = GdiApplyRop2(ink.m_nRop2, p, row[x]);
            row[x] = mono ? MonoPixel(r) : r;
        }
    }
}

void GdiFillRegion(GdiDC* dc, const GdiRegion& rgn, const GdiInk& ink) {
    RECT clip = dc->Clip().Box();
    for (const GdiBand& band : rgn.m_bands)
        for (LONG y = std::max(band.y1, clip.top); y < std::min(band.y2, clip.bottom); ++y)
            for (size_t i = 0; i < band.xs.size(); i += 2)
                GdiFillSpan(dc, y, band.xs[i], band.xs[i + 1], ink);
}

namespace {

// Dash and gap lengths of the styled cosmetic pens.
const int kDash[] = {18, 6};
const int kDot[] = {3, 3};
const int kDashDot[] = {9, 6, 3, 6};
const int kDashDotDot[] = {9, 3, 3, 3, 3, 3};

bool StyleOn(int style, int pos) {
    const int* p;
    int n;
    switch (style) {
        case PS_DASH:
            p = kDash, n = 2;
            break;
        case PS_DOT:
            p = kDot, n = 2;
            break;
        case PS_DASHDOT:
            p = kDashDot, n = 4;
            break;
        case PS_DASHDOTDOT:
            p = kDashDotDot, n = 6;
            break;
        default:
            return true;
    }
    int total = 0;
    for (int i = 0; i < n; ++i) total += p[i];
    pos %= total;
    for (int i = 0; i < n; ++i) {
        if (pos < p[i]) return i % 2 == 0;
        pos -= p[i];
    }
    return true;
}

// Pixels of a one-pixel line from a to b, b left out. Positions are computed directly from the step
// number so that only the steps inside the clip box are visited, however long the line.
void ThinLine(GdiDC* dc, POINT a, POINT b, const GdiPen& pen, const GdiInk& on, const GdiInk& off,
              bool opaqueGaps) {
    long long dx = std::llabs(static_cast<long long>(b.x) - a.x),
              dy = std::llabs(static_cast<long long>(b.y) - a.y);
    int sx = a.x < b.x ? 1 : -1, sy = a.y < b.y ? 1 : -1;
    long long n = std::max(dx, dy);
    if (n == 0) return;
    bool xMajor = dx >= dy;
    long long major = xMajor ? dx : dy, minor = xMajor ? dy : dx;
    int sMajor = xMajor ? sx : sy;
    LONG origin = xMajor ? a.x : a.y;
    RECT box = dc->Clip().Box();
    LONG lo = xMajor ? box.left : box.top, hi = xMajor ? box.right : box.bottom;
    long long k1 = 0, k2 = n;
    if (sMajor > 0) {
        k1 = std::max<long long>(k1, static_cast<long long>(lo) - origin);
        k2 = std::min<long long>(k2, static_cast<long long>(hi) - origin);
    } else {
        k1 = std::max<long long>(k1, static_cast<long long>(origin) - (hi - 1));
        k2 = std::min<long long>(k2, static_cast<long long>(origin) - lo + 1);
    }
    // The same along the minor axis: step k lands on minor offset m(k) = (2k minor + major) div
    // (2 major), which never falls as k grows, so the steps whose m lies inside the box are a range.
    LONG minorOrigin = xMajor ? a.y : a.x;
    int sMinor = xMajor ? sy : sx;
    LONG lo2 = xMajor ? box.top : box.left, hi2 = xMajor ? box.bottom : box.right;
    long long mLo = sMinor > 0 ? static_cast<long long>(lo2) - minorOrigin
                               : static_cast<long long>(minorOrigin) - hi2 + 1;
    long long mHi = sMinor > 0 ? static_cast<long long>(hi2) - minorOrigin
                               : static_cast<long long>(minorOrigin) - lo2 + 1;
    if (minor == 0) {
        if (mLo > 0 || mHi <= 0) k2 = k1;
    } else {
        // The first k with m(k) >= m: ceil((2m - 1) major / (2 minor)), m within 0 .. minor + 1.
        auto firstStep = [major, minor](long long m) {
            m = std::clamp<long long>(m, 0, minor + 1);
            __int128 num = static_cast<__int128>(2 * m - 1) * major, den = 2 * static_cast<__int128>(minor);
            __int128 q = num / den;
            if (q * den < num) ++q;
            return static_cast<long long>(q);
        };
        // One step of slack on either side: the pixel clip below has the last word.
        k1 = std::max(k1, firstStep(mLo) - 1);
        k2 = std::min(k2, firstStep(mHi) + 1);
    }
    bool styled = pen.m_nStyle >= PS_DASH && pen.m_nStyle <= PS_DASHDOTDOT;
    for (long long k = k1; k < k2; ++k) {
        long long m = (2 * k * minor + major) / (2 * major);
        LONG x = static_cast<LONG>(xMajor ? a.x + sx * k : a.x + sx * m);
        LONG y = static_cast<LONG>(xMajor ? a.y + sy * m : a.y + sy * k);
        if (!styled || StyleOn(pen.m_nStyle, static_cast<int>((dc->m_nStylePos + k) % 720720)))
            GdiFillSpan(dc, y, x, x + 1, on);
        else if (opaqueGaps)
            GdiFillSpan(dc, y, x, x + 1, off);
    }
    dc->m_nStylePos = static_cast<int>((dc->m_nStylePos + n) % 720720);
}

GdiRegion Disc(POINT c, int width, LONG yMin, LONG yMax) {
    LONG h = width / 2;
    return GdiRowsRegion(
        GdiEllipseRows(RECT{c.x - h, c.y - h, c.x - h + width, c.y - h + width}, yMin, yMax));
}

GdiRegion GdiRasterBand(POINT p, POINT q, int width, LONG yMin, LONG yMax) {
    double dx = static_cast<double>(q.x) - p.x, dy = static_cast<double>(q.y) - p.y;
    double len = std::sqrt(dx * dx + dy * dy);
    double nx = -dy / len * width / 2.0, ny = dx / len * width / 2.0;
    double px = p.x + 0.5, py = p.y + 0.5, qx = q.x + 0.5, qy = q.y + 0.5;
    std::vector<std::vector<GdiPointD>> c{
        {{px + nx, py + ny}, {qx + nx, qy + ny}, {qx - nx, qy - ny}, {px - nx, py - ny}}};
    return GdiPolygonRegion(c, WINDING, yMin, yMax);
}

}  // namespace

void GdiStrokePath(GdiDC* dc, const POINT* pts, int count, bool closed) {
    const GdiPen& pen = *dc->m_state.m_pPen;
    if (pen.m_nStyle == PS_NULL || count < 2) return;
    GdiInk on = GdiSolidInk(dc, pen.m_color);
    int segments = closed ? count : count - 1;
    if (pen.m_nWidth <= 1) {
        GdiInk off = GdiSolidInk(dc, dc->m_state.m_crBk);
        bool opaque = dc->m_state.m_nBkMode == OPAQUE;
        for (int i = 0; i < segments; ++i) ThinLine(dc, pts[i], pts[(i + 1) % count], pen, on, off, opaque);
        return;
    }
    // Wide pens: the union of round-capped bands, so that every pixel is painted once.
    RECT box = dc->Clip().Box();
    int width = std::min(pen.m_nWidth, 4096);
    GdiRegion all;
    for (int i = 0; i < segments; ++i) {
        POINT p = pts[i], q = pts[(i + 1) % count];
        all = GdiRegion::Combine(all, Disc(p, width, box.top, box.bottom), RGN_OR);
        if (p.x != q.x || p.y != q.y) {
            all = GdiRegion::Combine(all, GdiRasterBand(p, q, width, box.top, box.bottom), RGN_OR);
            all = GdiRegion::Combine(all, Disc(q, width, box.top, box.bottom), RGN_OR);
        }
    }
    GdiFillRegion(dc, all, on);
}
