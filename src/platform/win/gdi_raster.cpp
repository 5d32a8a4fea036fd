#include "platform/win/gdi_raster.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <cwchar>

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

void GdiFillLongPixels(uint32_t* p, LONG n, uint32_t value) {
    static_assert(sizeof(wchar_t) == sizeof(uint32_t), "wide characters are 32-bit pixels here");
    std::wmemset(reinterpret_cast<wchar_t*>(p), static_cast<wchar_t>(value), static_cast<size_t>(n));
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

namespace {

// Tiles up to this wide paint a copied row from a buffer of their painted pixels.
constexpr LONG kTileLine = 64;

}  // namespace

GdiSpanFiller::GdiSpanFiller(GdiDC* dc, const GdiInk& ink)
    : m_clip(dc->Clip()), m_pSurface(dc->Surface()), m_ink(ink) {
    m_box = m_clip.Box();
    m_bSimpleClip = m_clip.m_bands.size() == 1 && m_clip.m_bands[0].xs.size() == 2;
    m_bMono = m_pSurface && m_pSurface->m_bMono;
    m_bPlainCopy = !ink.m_bPattern && ink.m_nRop2 == R2_COPYPEN;
    m_nPlain = m_bMono ? MonoPixel(ink.m_pixel) : ink.m_pixel;
}

void GdiSpanFiller::Fill(LONG y, LONG x1, LONG x2) {
    if (x1 >= x2 || y < m_box.top || y >= m_box.bottom || !m_pSurface) return;
    uint32_t* row = m_pSurface->Row(y);
    if (m_bSimpleClip) {
        LONG a = std::max(x1, m_box.left), b = std::min(x2, m_box.right);
        if (a < b) Paint(row, y, a, b);
        return;
    }
    const std::vector<GdiBand>& bands = m_clip.m_bands;
    const GdiBand* band = nullptr;
    if (m_nBand < bands.size() && bands[m_nBand].y1 <= y && y < bands[m_nBand].y2) {
        band = &bands[m_nBand];
    } else if (m_nBand + 1 < bands.size() && bands[m_nBand + 1].y1 <= y && y < bands[m_nBand + 1].y2) {
        band = &bands[++m_nBand];
    } else {
        band = m_clip.BandAt(y);
        if (!band) return;
        m_nBand = static_cast<size_t>(band - bands.data());
    }
    const std::vector<LONG>& xs = band->xs;
    for (size_t i = 0; i < xs.size(); i += 2) {
        if (xs[i + 1] <= x1) continue;
        if (xs[i] >= x2) break;
        Paint(row, y, std::max(x1, xs[i]), std::min(x2, xs[i + 1]));
    }
}

void GdiSpanFiller::FillRows(LONG top, LONG bottom, LONG x1, LONG x2) {
    top = std::max(top, m_box.top);
    bottom = std::min(bottom, m_box.bottom);
    // A copied ink repeats every tile height (every row for a colour): under a rectangular clip the
    // rows after the first period are copies of the row one period above.
    const bool copied = m_ink.m_nRop2 == R2_COPYPEN && m_bSimpleClip && m_pSurface;
    const LONG period = !copied ? 0 : m_bPlainCopy ? 1 : m_ink.m_bPattern ? m_ink.m_pTile->m_cy : 0;
    const LONG a = std::max(x1, m_box.left), b = std::min(x2, m_box.right);
    // Columns beside the clip's box paint nothing on any row.
    if (a >= b) return;
    if (period <= 0 || bottom - top <= period) {
        for (LONG y = top; y < bottom; ++y) Fill(y, x1, x2);
        return;
    }
    for (LONG y = top; y < top + period; ++y) Paint(m_pSurface->Row(y), y, a, b);
    // The rows below are walked by the stride: upright lines and guides are many rows a pixel wide.
    const LONG n = b - a;
    const ptrdiff_t stride = m_pSurface->m_nStride, back = period * stride;
    uint32_t* to = m_pSurface->Row(top + period) + a;
    if (m_bPlainCopy) {
        for (LONG y = top + period; y < bottom; ++y, to += stride) GdiFillPixels(to, n, m_nPlain);
        return;
    }
    if (n == 1) {
        for (LONG y = top + period; y < bottom; ++y, to += stride) *to = *(to - back);
        return;
    }
    for (LONG y = top + period; y < bottom; ++y, to += stride) {
        const uint32_t* from = to - back;
        if (n < 16) {
            for (LONG i = 0; i < n; ++i) to[i] = from[i];
        } else {
            std::memcpy(to, from, sizeof(uint32_t) * static_cast<size_t>(n));
        }
    }
}

void GdiSpanFiller::FillColumn(LONG x, LONG top, LONG bottom) {
    if (!m_bPlainCopy || !m_bSimpleClip || !m_pSurface) return FillRows(top, bottom, x, x + 1);
    top = std::max(top, m_box.top);
    bottom = std::min(bottom, m_box.bottom);
    if (x < m_box.left || x >= m_box.right || top >= bottom) return;
    const ptrdiff_t stride = m_pSurface->m_nStride;
    uint32_t* p = m_pSurface->Row(top) + x;
    for (LONG y = top; y < bottom; ++y, p += stride) *p = m_nPlain;
}

void GdiSpanFiller::Paint(uint32_t* row, LONG y, LONG a, LONG b) {
    if (m_bPlainCopy) {
        GdiFillPixels(row + a, b - a, m_nPlain);
        return;
    }
    const GdiInk& ink = m_ink;
    const int rop = ink.m_nRop2;
    if (!ink.m_bPattern) {
        uint32_t p = m_bMono ? MonoPixel(ink.m_pixel) : ink.m_pixel;
        for (LONG x = a; x < b; ++x) {
            uint32_t r = GdiApplyRop2(rop, p, row[x]);
            row[x] = m_bMono ? MonoPixel(r) : r;
        }
        return;
    }
    // The tile's row and column are found once and then stepped along the span.
    const GdiSurface& tile = *ink.m_pTile;
    LONG ty = (y - ink.m_org.y) % tile.m_cy, tx = (a - ink.m_org.x) % tile.m_cx;
    if (ty < 0) ty += tile.m_cy;
    if (tx < 0) tx += tile.m_cx;
    const uint32_t* tileRow = tile.Row(ty);
    const bool monoTile = tile.m_bMono;
    auto tilePixel = [&](LONG t) {
        uint32_t p = tileRow[t];
        if (monoTile) p = p ? ink.m_bg : ink.m_fg;
        return m_bMono ? MonoPixel(p) : p;
    };
    if (rop == R2_COPYPEN && tile.m_cx <= kTileLine) {
        // The tile's row as it paints, then copied along the span.
        uint32_t line[kTileLine];
        for (LONG t = 0; t < tile.m_cx; ++t) {
            uint32_t r = tilePixel(t) & 0xFFFFFF;
            line[t] = m_bMono ? MonoPixel(r) : r;
        }
        for (LONG x = a; x < b; ++x) {
            row[x] = line[tx];
            if (++tx == tile.m_cx) tx = 0;
        }
        return;
    }
    for (LONG x = a; x < b; ++x) {
        uint32_t r = GdiApplyRop2(rop, tilePixel(tx), row[x]);
        row[x] = m_bMono ? MonoPixel(r) : r;
        if (++tx == tile.m_cx) tx = 0;
    }
}

void GdiFillSpan(GdiDC* dc, LONG y, LONG x1, LONG x2, const GdiInk& ink) {
    if (x1 >= x2) return;
    GdiSpanFiller(dc, ink).Fill(y, x1, x2);
}

namespace {

// Whether every pixel of the non-empty rectangle r lies inside the region.
bool RegionCovers(const GdiRegion& region, const RECT& r) {
    LONG y = r.top;
    for (const GdiBand& band : region.m_bands) {
        if (band.y2 <= y) continue;
        if (band.y1 > y) return false;
        bool inside = false;
        for (size_t i = 0; i + 1 < band.xs.size() && !inside; i += 2)
            inside = band.xs[i] <= r.left && r.right <= band.xs[i + 1];
        if (!inside) return false;
        y = band.y2;
        if (y >= r.bottom) return true;
    }
    return false;
}

}  // namespace

void GdiFillRows(GdiDC* dc, const RECT& d, const GdiInk& ink) {
    if (d.left >= d.right) return;
    // A colour copied where the clip lets the whole rectangle through: its rows are filled
    // straight. Table lines, edges and scroll bars are many such rectangles a pixel or two across.
    const GdiRegion& region = dc->Clip();
    GdiSurface* surface = dc->Surface();
    if (surface && !surface->m_bMono && !ink.m_bPattern && ink.m_nRop2 == R2_COPYPEN) {
        const RECT box = region.Box();
        const RECT c = {std::max(d.left, box.left), std::max(d.top, box.top), std::min(d.right, box.right),
                        std::min(d.bottom, box.bottom)};
        if (c.left >= c.right || c.top >= c.bottom) return;
        if (RegionCovers(region, c)) {
            for (LONG y = c.top; y < c.bottom; ++y) {
                uint32_t* row = surface->Row(y);
                GdiFillPixels(row + c.left, c.right - c.left, ink.m_pixel);
            }
            return;
        }
    }
    GdiSpanFiller(dc, ink).FillRows(d.top, d.bottom, d.left, d.right);
}

void GdiFillRegion(GdiDC* dc, const GdiRegion& rgn, const GdiInk& ink) {
    GdiSpanFiller filler(dc, ink);
    const RECT& clip = filler.ClipBox();
    for (const GdiBand& band : rgn.m_bands)
        for (LONG y = std::max(band.y1, clip.top); y < std::min(band.y2, clip.bottom); ++y)
            for (size_t i = 0; i < band.xs.size(); i += 2) filler.Fill(y, band.xs[i], band.xs[i + 1]);
}

namespace {

// Dash and gap lengths of the styled cosmetic pens.
const int kDash[] = {18, 6};
const int kDot[] = {3, 3};
const int kDashDot[] = {9, 6, 3, 6};
const int kDashDotDot[] = {9, 3, 3, 3, 3, 3};

// The dash and gap lengths of a styled pen, a dash first, and how many; none for other pens.
const int* StyleDashes(int style, int* count) {
    switch (style) {
        case PS_DASH:
            *count = 2;
            return kDash;
        case PS_DOT:
            *count = 2;
            return kDot;
        case PS_DASHDOT:
            *count = 4;
            return kDashDot;
        case PS_DASHDOTDOT:
            *count = 6;
            return kDashDotDot;
        default:
            *count = 0;
            return nullptr;
    }
}

// The dashes and gaps of a styled pen from a position on, one after the other.
class StyleWalk {
  public:
    StyleWalk(const int* dashes, int count, int pos) : m_pDashes(dashes), m_nCount(count) {
        int total = 0;
        for (int i = 0; i < count; ++i) total += dashes[i];
        pos %= total;
        while (pos >= dashes[m_nAt]) pos -= dashes[m_nAt++];
        m_nLeft = dashes[m_nAt] - pos;
    }
    // Whether the dash or gap at the position paints, and how many positions of it are left (at
    // least 1).
    bool Lit() const { return m_nAt % 2 == 0; }
    int Left() const { return m_nLeft; }
    // To the start of the next dash or gap.
    void Next() {
        if (++m_nAt == m_nCount) m_nAt = 0;
        m_nLeft = m_pDashes[m_nAt];
    }

  private:
    const int* m_pDashes;
    int m_nCount;
    int m_nAt = 0;
    int m_nLeft = 0;
};

// Whether the style paints at pos; with left, how many positions from pos on, pos among them, are
// painted or left alike (at least 1).
bool StyleOn(int style, int pos, int* left = nullptr) {
    int count = 0;
    const int* dashes = StyleDashes(style, &count);
    if (!dashes) {
        if (left) *left = INT_MAX;
        return true;
    }
    const StyleWalk walk(dashes, count, pos);
    if (left) *left = walk.Left();
    return walk.Lit();
}

// Pixels of a one-pixel line from a to b, b left out. Positions are computed directly from the step
// number so that only the steps inside the clip box are visited, however long the line. A solid pen's
// neighbouring pixels on one row are painted as one span.
void ThinLine(GdiDC* dc, POINT a, POINT b, const GdiPen& pen, GdiSpanFiller& on, GdiSpanFiller& off,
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
    const RECT& box = on.ClipBox();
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
    if (!styled && dx == 0) {
        // A solid upright line: one pixel of each row from step k1 to k2, painted as a column.
        if (k1 < k2) {
            const LONG y1 = static_cast<LONG>(a.y + sy * k1), y2 = static_cast<LONG>(a.y + sy * (k2 - 1));
            on.FillColumn(a.x, std::min(y1, y2), std::max(y1, y2) + 1);
        }
        dc->m_nStylePos = static_cast<int>((dc->m_nStylePos + n) % 720720);
        return;
    }
    if (styled && minor == 0) {
        // A level or upright styled line: each dash and each gap painted as one run, the pixels the
        // steps would paint one by one.
        // The style's period divides 720720: its dashes run on across the wrap of the position, so
        // the dash of the first step is found and the others follow it in turn.
        int count = 0;
        const int* dashes = StyleDashes(pen.m_nStyle, &count);
        StyleWalk walk(dashes, count, static_cast<int>((dc->m_nStylePos + k1) % 720720));
        for (long long k = k1; k < k2; walk.Next()) {
            const bool lit = walk.Lit();
            const long long end = std::min<long long>(k2, k + walk.Left());
            if (lit || opaqueGaps) {
                GdiSpanFiller& ink = lit ? on : off;
                const LONG p1 = static_cast<LONG>(origin + sMajor * k),
                           p2 = static_cast<LONG>(origin + sMajor * (end - 1));
                if (xMajor)
                    ink.Fill(a.y, std::min(p1, p2), std::max(p1, p2) + 1);
                else
                    ink.FillColumn(a.x, std::min(p1, p2), std::max(p1, p2) + 1);
            }
            k = end;
        }
        dc->m_nStylePos = static_cast<int>((dc->m_nStylePos + n) % 720720);
        return;
    }
    // The run of solid pixels not yet painted: [runX1, runX2) on row runY.
    LONG runY = 0, runX1 = 0, runX2 = 0;
    // The minor step of step k is (2 k minor + major) / (2 major), kept up as a quotient and remainder.
    const long long twoMajor = 2 * major, twoMinor = 2 * minor;
    long long m = (2 * k1 * minor + major) / twoMajor, rest = (2 * k1 * minor + major) % twoMajor;
    for (long long k = k1; k < k2; ++k) {
        if (k > k1) {
            rest += twoMinor;
            if (rest >= twoMajor) {
                rest -= twoMajor;
                ++m;
            }
        }
        LONG x = static_cast<LONG>(xMajor ? a.x + sx * k : a.x + sx * m);
        LONG y = static_cast<LONG>(xMajor ? a.y + sy * m : a.y + sy * k);
        if (styled) {
            if (StyleOn(pen.m_nStyle, static_cast<int>((dc->m_nStylePos + k) % 720720)))
                on.Fill(y, x, x + 1);
            else if (opaqueGaps)
                off.Fill(y, x, x + 1);
            continue;
        }
        if (runX1 < runX2 && y == runY && (x == runX2 || x + 1 == runX1)) {
            if (x == runX2)
                ++runX2;
            else
                --runX1;
            continue;
        }
        if (runX1 < runX2) on.Fill(runY, runX1, runX2);
        runY = y;
        runX1 = x;
        runX2 = x + 1;
    }
    if (runX1 < runX2) on.Fill(runY, runX1, runX2);
    dc->m_nStylePos = static_cast<int>((dc->m_nStylePos + n) % 720720);
}

// The first pixel whose centre lies at or right of x (or at or below it).
LONG PixelColumn(double x) {
    return static_cast<LONG>(std::ceil(x - 0.5));
}

// The pieces of a wide stroke, gathered as row spans and then merged row by row, so that a pixel
// that several pieces cover is painted once.
class StrokeSpans {
  public:
    StrokeSpans(LONG yMin, LONG yMax) : m_yMin(yMin), m_yMax(yMax) {}

    // A disc of the pen's width centred on c.
    void AddDisc(POINT c, int width) {
        m_runs.push_back(m_spans.size());
        LONG h = width / 2;
        const RECT box{c.x - h, c.y - h, c.x - h + width, c.y - h + width};
        for (LONG y = std::max(box.top, m_yMin); y < std::min(box.bottom, m_yMax); ++y) {
            LONG x1, x2;
            GdiEllipseSpan(box, y, x1, x2);
            if (x1 < x2) m_spans.push_back({y, x1, x2});
        }
    }

    // The band of the pen's width from p to q.
    void AddBand(POINT p, POINT q, int width) {
        m_runs.push_back(m_spans.size());
        double dx = static_cast<double>(q.x) - p.x, dy = static_cast<double>(q.y) - p.y;
        double len = std::sqrt(dx * dx + dy * dy);
        double nx = -dy / len * width / 2.0, ny = dx / len * width / 2.0;
        double px = p.x + 0.5, py = p.y + 0.5, qx = q.x + 0.5, qy = q.y + 0.5;
        const GdiPointD corners[4] = {
            {px + nx, py + ny}, {qx + nx, qy + ny}, {qx - nx, qy - ny}, {px - nx, py - ny}};
        if ((corners[0].y == corners[1].y && corners[1].x == corners[2].x && corners[2].y == corners[3].y &&
             corners[3].x == corners[0].x) ||
            (corners[0].x == corners[1].x && corners[1].y == corners[2].y && corners[2].x == corners[3].x &&
             corners[3].y == corners[0].y)) {
            // Along an axis the band is a rectangle: the rows whose centres lie between its top and
            // bottom, each from its left side to its right one, as the scan would find them.
            const LONG x1 = PixelColumn(std::min(corners[0].x, corners[2].x)),
                       x2 = PixelColumn(std::max(corners[0].x, corners[2].x));
            const LONG y1 = std::max(PixelColumn(std::min(corners[0].y, corners[2].y)), m_yMin),
                       y2 = std::min(PixelColumn(std::max(corners[0].y, corners[2].y)), m_yMax);
            if (x1 < x2)
                for (LONG y = y1; y < y2; ++y) m_spans.push_back({y, x1, x2});
            return;
        }
        m_scan.Clear();
        m_scan.AddContour(corners, 4);
        if (!m_scan.Start(WINDING, m_yMin, m_yMax)) return;
        while (m_scan.NextRow()) {
            const std::vector<LONG>& xs = m_scan.Spans();
            for (size_t i = 0; i < xs.size(); i += 2) m_spans.push_back({m_scan.Y(), xs[i], xs[i + 1]});
        }
    }

    void Fill(GdiSpanFiller& filler) {
        Sort();
        // The same span on the rows below one another (the length of an upright stroke) is painted
        // as one block of rows: the merged spans never overlap, so the order does not matter.
        Span block{0, 0, 0};
        LONG bottom = 0;
        for (size_t i = 0; i < m_spans.size();) {
            Span run = m_spans[i++];
            while (i < m_spans.size() && m_spans[i].y == run.y && m_spans[i].x1 <= run.x2)
                run.x2 = std::max(run.x2, m_spans[i++].x2);
            if (bottom > block.y && run.y == bottom && run.x1 == block.x1 && run.x2 == block.x2) {
                ++bottom;
                continue;
            }
            if (bottom > block.y) filler.FillRows(block.y, bottom, block.x1, block.x2);
            block = run;
            bottom = run.y + 1;
        }
        if (bottom > block.y) filler.FillRows(block.y, bottom, block.x1, block.x2);
    }

  private:
    struct Span {
        LONG y, x1, x2;
    };

    // By row, then left to right. Each piece adds its spans in that order: the pieces of a line or
    // two (a long upright band between two discs) are merged in turn, those of a longer path sorted.
    void Sort() {
        const auto less = [](const Span& a, const Span& b) { return a.y != b.y ? a.y < b.y : a.x1 < b.x1; };
        if (m_runs.size() > kMergedRuns) {
            std::sort(m_spans.begin(), m_spans.end(), less);
            return;
        }
        for (size_t i = 0; i < m_runs.size(); ++i) {
            const auto first = m_spans.begin() + static_cast<ptrdiff_t>(m_runs[i]);
            const auto last = i + 1 < m_runs.size() ? m_spans.begin() + static_cast<ptrdiff_t>(m_runs[i + 1])
                                                    : m_spans.end();
            if (!std::is_sorted(first, last, less)) std::sort(first, last, less);
            if (i > 0) std::inplace_merge(m_spans.begin(), first, last, less);
        }
    }

    static constexpr size_t kMergedRuns = 8;
    LONG m_yMin, m_yMax;
    std::vector<Span> m_spans;
    std::vector<size_t> m_runs;  // where each piece's spans start
    GdiPolygonScan m_scan;
};

}  // namespace

void GdiStrokePath(GdiDC* dc, const POINT* pts, int count, bool closed) {
    const GdiPen& pen = *dc->m_state.m_pPen;
    if (pen.m_nStyle == PS_NULL || count < 2) return;
    GdiSpanFiller on(dc, GdiSolidInk(dc, pen.m_color));
    int segments = closed ? count : count - 1;
    if (pen.m_nWidth <= 1) {
        GdiSpanFiller off(dc, GdiSolidInk(dc, dc->m_state.m_crBk));
        bool opaque = dc->m_state.m_nBkMode == OPAQUE;
        for (int i = 0; i < segments; ++i) ThinLine(dc, pts[i], pts[(i + 1) % count], pen, on, off, opaque);
        return;
    }
    // Wide pens: the union of round-capped bands, so that every pixel is painted once.
    const RECT& box = on.ClipBox();
    int width = std::min(pen.m_nWidth, 4096);
    // Nothing of a stroke whose points lie a width or more beside the clip's box reaches it.
    LONG left = pts[0].x, top = pts[0].y, right = pts[0].x, bottom = pts[0].y;
    for (int i = 1; i < count; ++i) {
        left = std::min(left, pts[i].x);
        top = std::min(top, pts[i].y);
        right = std::max(right, pts[i].x);
        bottom = std::max(bottom, pts[i].y);
    }
    if (static_cast<long long>(right) + width < box.left ||
        static_cast<long long>(left) - width >= box.right ||
        static_cast<long long>(bottom) + width < box.top || static_cast<long long>(top) - width >= box.bottom)
        return;
    StrokeSpans spans(box.top, box.bottom);
    for (int i = 0; i < segments; ++i) {
        POINT p = pts[i], q = pts[(i + 1) % count];
        spans.AddDisc(p, width);
        if (p.x != q.x || p.y != q.y) {
            spans.AddBand(p, q, width);
            spans.AddDisc(q, width);
        }
    }
    spans.Fill(on);
}
