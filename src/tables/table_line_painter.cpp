#include "tables/table_line_painter.h"

#include <algorithm>
#include <functional>
#include <iterator>
#include <unordered_map>
#include <utility>

#include "drawing/line_width.h"
#include "geometry/pattern_bits.h"
#include "model/base/mem_helpers.h"
#include "model/context/tal_op.h"
#include "model/document/layout_services.h"
#include "model/settings/app_env.h"
#include "model/settings/draw_scale.h"
#include "platform/afx/dc.h"
#include "platform/win/gdi.h"
#include "platform/win/rect.h"
#include "tables/table_cell.h"
#include "tables/table_paint.h"

namespace {

constexpr COLORREF kGuideColour = 0xC0C0C0;
constexpr signed char kGuidePattern = 4;

bool IsMultiLine(int style) {
    return style >= 5 && style <= 8;
}

// The device thickness of a cell line. Double and triple lines have a thickness of their own, one
// unit a strand or gap, whatever the width: their inner strand stays clear of the cell's text.
int DeviceLineWidth(int width, int style, int dpiX, int zoom) {
    if (width <= 0) return 0;
    if (IsMultiLine(style)) return GetEffectiveLineWidth(style, width, g_bPrinting);
    return std::max(1, MulDiv(LineWidthIndexToTwips(width), (zoom * dpiX) / 100, 1440));
}

// The pen style a cell line style selects; 0 for styles outside 0..8.
int PenStyleOf(int style) {
    static const int kPens[] = {1, 3, 2, 4, 5, 6, 7, 8, 9};
    return style >= 0 && style <= 8 ? kPens[style] : 0;
}

// Invisible lines show as light grey guides on screen when the settings ask for them.
bool GuidesShown() {
    return g_AppEnv.m_byTable[ENV_BORDER_LINE_OPTION] && !g_bPrinting;
}

void DrawGuide(HDC dc, int x1, int y1, int x2, int y2) {
    if (GuidesShown())
        g_LayoutServices.FillRectPattern(dc, x1, y1, x2 + 2, y2 + 2, kGuidePattern, kGuideColour);
}

// The strands of a line style across a band of w units: {offset, thickness} pairs.
std::vector<std::pair<int, int>> Strands(int style, int w) {
    if (!IsMultiLine(style) || w < 3) return {{0, w}};
    const int thin = std::max(1, w / (style == 8 ? 5 : 3));
    switch (style) {
        case 6:  // thick outside, thin inside
            return {{0, std::max(1, w / 2)}, {w - thin, thin}};
        case 7:  // thin outside, thick inside
            return {{0, thin}, {w - std::max(1, w / 2), std::max(1, w / 2)}};
        case 8:
            return {{0, thin}, {(w - thin) / 2, thin}, {w - thin, thin}};
        default:
            return {{0, thin}, {w - thin, thin}};
    }
}

// The on and off runs of the dashed styles, in units of the line's thickness.
const std::vector<int>& DashRuns(int style) {
    static const std::vector<int> kRuns[] = {{}, {3, 2}, {1, 1}, {3, 1, 1, 1}, {3, 1, 1, 1, 1, 1}};
    return style >= 1 && style <= 4 ? kRuns[style] : kRuns[0];
}

void FillBand(HDC dc, int left, int top, int right, int bottom, COLORREF colour) {
    if (right <= left || bottom <= top) return;
    const RECT r = {left, top, right, bottom};
    HBRUSH brush = CreateSolidBrush(colour);
    FillRect(dc, &r, brush);
    DeleteObject(brush);
}

void DrawBand(HDC dc, int x1, int y1, int x2, int y2, int w, int style, COLORREF colour) {
    const bool horizontal = y1 == y2;
    const int from = horizontal ? std::min(x1, x2) : std::min(y1, y2);
    const int to = horizontal ? std::max(x1, x2) : std::max(y1, y2);
    const int across = (horizontal ? y1 : x1) - w / 2;
    const std::vector<int>& runs = DashRuns(style);
    for (const auto& [offset, thickness] : Strands(style, w)) {
        const int a = across + offset;
        size_t i = 0;
        for (int pos = from; pos < to;) {
            const int run = runs.empty() ? to - pos : runs[i % runs.size()] * std::max(2, w);
            const int end = std::min(to, pos + run);
            if (runs.empty() || i % 2 == 0) {
                if (horizontal)
                    FillBand(dc, pos, a, end, a + thickness, colour);
                else
                    FillBand(dc, a, pos, a + thickness, end, colour);
            }
            pos = end;
            ++i;
        }
    }
}

// Rectangles that share their sides across and overlap or touch along them, made one: upright
// guides of the rows below one another, level guides of the cells side by side.
void JoinGuides(std::vector<RECT>& guides) {
    auto join = [&guides](bool upright) {
        const auto across = [upright](const RECT& r) {
            return upright ? std::pair(r.left, r.right) : std::pair(r.top, r.bottom);
        };
        const auto from = [upright](const RECT& r) { return upright ? r.top : r.left; };
        std::sort(guides.begin(), guides.end(), [&](const RECT& a, const RECT& b) {
            return across(a) != across(b) ? across(a) < across(b) : from(a) < from(b);
        });
        size_t n = 0;
        for (const RECT& r : guides) {
            if (n > 0 && across(guides[n - 1]) == across(r) &&
                from(r) <= (upright ? guides[n - 1].bottom : guides[n - 1].right)) {
                LONG& to = upright ? guides[n - 1].bottom : guides[n - 1].right;
                to = std::max(to, upright ? r.bottom : r.right);
                continue;
            }
            guides[n++] = r;
        }
        guides.resize(n);
    };
    join(true);
    join(false);
}

// The parts of r outside cut, appended to out.
void SubtractInto(const RECT& r, const RECT& cut, std::vector<RECT>& out) {
    RECT common;
    if (!IntersectRect(&common, &r, &cut)) {
        out.push_back(r);
        return;
    }
    if (r.top < common.top) out.push_back({r.left, r.top, r.right, common.top});
    if (common.bottom < r.bottom) out.push_back({r.left, common.bottom, r.right, r.bottom});
    if (r.left < common.left) out.push_back({r.left, common.top, common.left, common.bottom});
    if (common.right < r.right) out.push_back({common.right, common.top, r.right, common.bottom});
}

}  // namespace

void DrawCellLine(CDC* dc, int x1, int y1, int x2, int y2, int width, int style, int cap, COLORREF colour,
                  int dpiX, int, int zoom) {
    if (!dc || !dc->m_hDC) return;
    const int w = DeviceLineWidth(width, style, dpiX, zoom);
    if (w == 0 || PenStyleOf(style) == 0 || cap == 0) {
        DrawGuide(dc->m_hDC, x1, y1, x2, y2);
        return;
    }
    if (x1 == x2 || y1 == y2) {
        // Horizontal lines reach half their thickness past both ends, so that corners close.
        if (y1 == y2) {
            const int half = w / 2;
            DrawBand(dc->m_hDC, std::min(x1, x2) - half, y1, std::max(x1, x2) + (w - half), y2, w, style,
                     colour);
        } else {
            DrawBand(dc->m_hDC, x1, y1, x2, y2, w, style, colour);
        }
        return;
    }
    HPEN hpen = CreatePen(PS_SOLID, w, colour);
    HGDIOBJ old = SelectObject(dc->m_hDC, hpen);
    MoveToEx(dc->m_hDC, x1, y1, nullptr);
    LineTo(dc->m_hDC, x2, y2);
    SelectObject(dc->m_hDC, old);
    DeleteObject(hpen);
}

TLLinePainter::TLLinePainter(CDC* dc, const TLDrawScale* ctx) : m_pDC(dc), m_pScale(ctx) {
    std::fill(std::begin(m_widths), std::end(m_widths), -1);
}

TLLinePainter::~TLLinePainter() {
    for (auto& [colour, brush] : m_brushes) DeleteObject(brush);
}

int TLLinePainter::Thickness(const TLCellLine& line) {
    if (PenStyleOf(line.m_nStyle) == 0 || line.m_nCap == 0 || line.m_nWidth <= 0) return 0;
    if (IsMultiLine(line.m_nStyle) || line.m_nWidth >= kWidthCache)
        return DeviceLineWidth(line.m_nWidth, line.m_nStyle, m_pScale->m_nDpiX, m_pScale->m_nZoom);
    int& w = m_widths[line.m_nWidth];
    if (w < 0) w = DeviceLineWidth(line.m_nWidth, line.m_nStyle, m_pScale->m_nDpiX, m_pScale->m_nZoom);
    return w;
}

bool TLLinePainter::Guide(const TLCellLine& line, int x1, int y1, int x2, int y2) {
    if (Thickness(line) > 0) return false;
    if (GuidesShown())
        m_guides.push_back({std::min(x1, x2), std::min(y1, y2), std::max(x1, x2) + 2, std::max(y1, y2) + 2});
    return true;
}

void TLLinePainter::PaintGuides() {
    if (m_guides.empty()) return;
    HDC dc = m_pDC->m_hDC;
    // One brush for all of them: the guides are many and alike.
    HBRUSH brush = CreatePatternIndexBrush(kGuidePattern, false);
    if (!brush) return;
    const COLORREF oldText = SetTextColor(dc, kGuideColour);
    HGDIOBJ oldPen = SelectObject(dc, GetStockObject(NULL_PEN));
    HGDIOBJ oldBrush = SelectObject(dc, brush);
    // The brush's pattern lies fixed on the device and paints over itself alike: guides that meet
    // are painted as one.
    if (GetROP2(dc) == R2_COPYPEN) JoinGuides(m_guides);
    // Without a pen a rectangle leaves out its right column and bottom row: one more of each.
    for (const RECT& r : m_guides) Rectangle(dc, r.left, r.top, r.right + 1, r.bottom + 1);
    SelectObject(dc, oldBrush);
    SelectObject(dc, oldPen);
    SetTextColor(dc, oldText);
    DeleteObject(brush);
    m_guides.clear();
}

void TLLinePainter::AddGaps(const RECT& band, int style, int w, bool horizontal, int from, int to) {
    if (!IsMultiLine(style) || from >= to) return;
    const int start = horizontal ? band.top : band.left;
    int at = start;
    for (const auto& [offset, thickness] : Strands(style, w)) {
        if (start + offset > at)
            m_gaps.push_back(horizontal ? RECT{from, at, to, start + offset}
                                        : RECT{at, from, start + offset, to});
        at = start + offset + thickness;
    }
}

void TLLinePainter::Vertical(int x, int top, int bottom, const TLCellLine& line, TLLineEnd atTop,
                             TLLineEnd atBottom) {
    POINT a = {x, top};
    POINT b = {x, bottom};
    m_pScale->TwipsToDevicePoint(&a, true);
    m_pScale->TwipsToDevicePoint(&b, true);
    if (Guide(line, a.x, a.y, b.x, b.y)) return;
    const int w = Thickness(line);
    RECT band = {a.x - w / 2, a.y, a.x - w / 2 + w, b.y};
    int gapTop = band.top;
    int gapBottom = band.bottom;
    // At the table's edge the band reaches the outer edge of the line it meets; its gaps stop at
    // that line's outer strand (a double line) or below it (a single one).
    if (atTop.edge && atTop.line) {
        if (const int h = Thickness(*atTop.line)) {
            band.top = a.y - h / 2;
            gapTop = IsMultiLine(atTop.line->m_nStyle)
                         ? band.top + Strands(atTop.line->m_nStyle, h).front().second
                         : band.top + h;
        }
    }
    if (atBottom.edge && atBottom.line) {
        if (const int h = Thickness(*atBottom.line)) {
            band.bottom = b.y - h / 2 + h;
            gapBottom = IsMultiLine(atBottom.line->m_nStyle)
                            ? band.bottom - Strands(atBottom.line->m_nStyle, h).back().second
                            : b.y - h / 2;
        }
    }
    AddGaps(band, line.m_nStyle, w, false, gapTop, gapBottom);
    m_inks.push_back({band, line.m_crColor, line.m_nStyle, false, w});
}

void TLLinePainter::Horizontal(int left, int right, int y, const TLCellLine& line, TLLineEnd atLeft,
                               TLLineEnd atRight, int mode) {
    POINT a = {left, y};
    POINT b = {right, y};
    m_pScale->TwipsToDevicePoint(&a, true);
    m_pScale->TwipsToDevicePoint(&b, true);
    if (Guide(line, a.x, a.y, b.x, b.y)) return;
    const int w = Thickness(line);
    static const TLCellLine kNone = {0, 0, 0, 0};
    const TLCellLine& lv = atLeft.line ? *atLeft.line : kNone;
    const TLCellLine& rv = atRight.line ? *atRight.line : kNone;
    const RECT span = {left, y, right, y};
    RECT extent;
    GetLineExtent(m_pScale, &span, &extent, lv.m_nWidth, lv.m_nStyle, rv.m_nWidth, rv.m_nStyle, mode);
    RECT band = {extent.left, a.y - w / 2, extent.right, a.y - w / 2 + w};
    int gapLeft = band.left;
    int gapRight = band.right;
    // A double vertical line takes the band to its outer edge, the gaps to its outer strand at the
    // table's edge and through it inside; a single one at the edge closes the gaps.
    if (const int v = Thickness(lv)) {
        if (IsMultiLine(lv.m_nStyle)) {
            band.left = a.x - v / 2;
            gapLeft = atLeft.edge ? band.left + Strands(lv.m_nStyle, v).front().second : band.left;
        } else if (atLeft.edge) {
            gapLeft = std::max<int>(band.left, a.x - v / 2 + v);
        }
    }
    if (const int v = Thickness(rv)) {
        if (IsMultiLine(rv.m_nStyle)) {
            band.right = b.x - v / 2 + v;
            gapRight = atRight.edge ? band.right - Strands(rv.m_nStyle, v).back().second : band.right;
        } else if (atRight.edge) {
            gapRight = std::min<int>(band.right, b.x - v / 2);
        }
    }
    AddGaps(band, line.m_nStyle, w, true, gapLeft, gapRight);
    m_inks.push_back({band, line.m_crColor, line.m_nStyle, true, w});
}

HBRUSH TLLinePainter::BrushOf(COLORREF colour) {
    for (auto& [c, brush] : m_brushes)
        if (c == colour) return brush;
    HBRUSH brush = CreateSolidBrush(colour);
    m_brushes.emplace_back(colour, brush);
    return brush;
}

void TLLinePainter::Paint(const TLInk& ink, const RECT& piece) {
    HBRUSH brush = BrushOf(ink.colour);
    const std::vector<int>& runs = DashRuns(ink.style);
    if (runs.empty()) {
        FillRect(m_pDC->m_hDC, &piece, brush);
        return;
    }
    // Dashes are laid from the band's start, whatever part of it is painted.
    const int from = ink.horizontal ? ink.r.left : ink.r.top;
    const int to = ink.horizontal ? ink.r.right : ink.r.bottom;
    size_t i = 0;
    for (int pos = from; pos < to; ++i) {
        const int end = std::min(to, pos + runs[i % runs.size()] * std::max(2, ink.thickness));
        if (i % 2 == 0) {
            RECT dash = ink.horizontal ? RECT{pos, piece.top, end, piece.bottom}
                                       : RECT{piece.left, pos, piece.right, end};
            RECT drawn;
            if (IntersectRect(&drawn, &dash, &piece)) FillRect(m_pDC->m_hDC, &drawn, brush);
        }
        pos = end;
    }
}

void TLLinePainter::JoinInks() {
    // Pieces of one line (the same band across, colour and style) that touch along it become one.
    struct TLInkKey {
        bool horizontal;
        LONG a, b;
        COLORREF colour;
        int style;
        bool operator==(const TLInkKey&) const = default;
    };
    struct TLInkKeyHash {
        size_t operator()(const TLInkKey& k) const {
            return std::hash<long long>()(((long long)k.a << 32) ^ ((long long)k.b << 16) ^ k.colour ^
                                          ((long long)k.style << 40) ^ (k.horizontal ? 1 : 0));
        }
    };
    std::unordered_map<TLInkKey, size_t, TLInkKeyHash> open;
    std::vector<TLInk> joined;
    joined.reserve(m_inks.size());
    for (const TLInk& ink : m_inks) {
        const TLInkKey key = {ink.horizontal, ink.horizontal ? ink.r.top : ink.r.left,
                              ink.horizontal ? ink.r.bottom : ink.r.right, ink.colour, ink.style};
        auto found = open.find(key);
        if (found != open.end()) {
            RECT& last = joined[found->second].r;
            if (ink.horizontal && ink.r.left >= last.left && ink.r.left <= last.right) {
                last.right = std::max(last.right, ink.r.right);
                continue;
            }
            if (!ink.horizontal && ink.r.top >= last.top && ink.r.top <= last.bottom) {
                last.bottom = std::max(last.bottom, ink.r.bottom);
                continue;
            }
        }
        open[key] = joined.size();
        joined.push_back(ink);
    }
    m_inks.swap(joined);
}

void TLLinePainter::Flush() {
    PaintGuides();
    JoinInks();
    RECT clip = {};
    const int clipKind = g_bPrinting ? ERROR : GetClipBox(m_pDC->m_hDC, &clip);
    const bool clipped = clipKind == SIMPLEREGION || clipKind == COMPLEXREGION;
    std::vector<RECT> pieces;
    std::vector<RECT> next;
    for (const TLInk& ink : m_inks) {
        RECT seen;
        if (clipped && !IntersectRect(&seen, &ink.r, &clip)) continue;
        pieces.assign(1, ink.r);
        for (const RECT& gap : m_gaps) {
            if (gap.left >= ink.r.right || gap.right <= ink.r.left || gap.top >= ink.r.bottom ||
                gap.bottom <= ink.r.top)
                continue;
            next.clear();
            for (const RECT& p : pieces) SubtractInto(p, gap, next);
            pieces.swap(next);
        }
        for (const RECT& p : pieces) Paint(ink, p);
    }
    m_inks.clear();
    m_gaps.clear();
}
