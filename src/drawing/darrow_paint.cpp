// Sizing, shortening and painting arrow heads.
#include <cmath>

#include "drawing/darrow.h"
#include "drawing/solid_pen_scope.h"
#include "geometry/angles.h"
#include "geometry/pattern_bits.h"
#include "geometry/saturate.h"
#include "geometry/thick_bounds.h"
#include "model/base/mem_helpers.h"
#include "model/format/dpen.h"
#include "platform/afx/dc.h"
#include "platform/win/gdi.h"

namespace {

enum class TLArrowShape { None, Triangle, Notched, Circle, Square, BarOnly };

// Styles 13 and 4 give the same shape: 13 - 10 and 4 - 1 are both 3, and 3 / 2 picks Notched.
// Style 9 is taken out first, as it belongs to neither run of eight.
TLArrowShape ArrowShape(int style) {
    if (style < 1 || style > kLastArrowStyle) return TLArrowShape::None;
    if (style == 9) return TLArrowShape::BarOnly;
    static const TLArrowShape kShapes[4] = {TLArrowShape::Triangle, TLArrowShape::Notched,
                                            TLArrowShape::Circle, TLArrowShape::Square};
    // 1-8 in pairs (solid, hollow); 10-17 the same with a bar.
    const int base = style < 9 ? style - 1 : style - 10;
    return kShapes[base / 2];
}

// The bar at 9 shifts the parity: triangle 2 and its barred form 11 are both hollow, so even
// styles count below 9 and odd ones above it.
bool ArrowHollow(int style) {
    return style == 9 || (style < 9 ? style % 2 == 0 : style % 2 == 1);
}

// The base size of a head for a pen width: 6 for thin pens, 9 up to 4, then 2w + 1.
int ArrowBaseSize(int width) {
    if (width < 2) return 6;
    if (width < 5) return 9;
    return 2 * width + 1;
}

// The offset is given as if the line ran along +x from the tip, then turned about the tip. The
// 64-bit sums are clamped so that they don't wrap.
POINT ArrowTurn(POINT tip, int64_t x, int64_t y, double degrees) {
    return RotatePointAboutCentre(tip, POINT{ClampToInt(tip.x + x), ClampToInt(tip.y + y)}, degrees);
}

}  // namespace

// On a printing context at resolution 600, a pen of 25 becomes 25 * 100 / 600 = 4, base 9, and 9
// is scaled back to 54 device units; the default factors then give width 54 and length 87.
int TLDArrow::SizeFromPen(CDC* dc, int penWidth, int resolution) {
    int base = ArrowBaseSize(penWidth);
    // A printer's width in hundredths of an inch; without a resolution the head is sized as on screen.
    if (dc && dc->IsPrinting() && resolution >= 1)
        base = MulDiv(ArrowBaseSize(penWidth * 100 / resolution), resolution, 100);
    m_nWidth = TruncToInt(float(base) * m_fWidthFactor * 0.001f);
    m_nLength = TruncToInt(float(base) * m_fLengthFactor * 0.001f);
    return m_nLength;
}

// Circles and the lone bar leave the end where it is. A triangle takes off the whole length, a
// notched head half of it, up to its notch, and a square half its width, up to its near side.
void TLDArrow::ShortenLine(POINT* end, POINT prev) const {
    int distance = 0;
    switch (ArrowShape(m_nStyle)) {
        case TLArrowShape::Triangle:
            distance = MulDiv(10, m_nLength, 10);
            break;
        case TLArrowShape::Notched:
            distance = MulDiv(5, m_nLength, 10);
            break;
        case TLArrowShape::Square:
            distance = MulDiv(10, m_nWidth, 20);
            break;
        default:
            return;
    }
    *end = ArrowTurn(*end, distance, 0, SegmentAngleDegrees(*end, prev));
}

std::vector<POINT> TLDArrow::BuildHead(int* headCount, POINT* lineEnd) const {
    std::vector<POINT> out;
    *headCount = 0;
    *lineEnd = m_ptTip;
    const TLArrowShape shape = ArrowShape(m_nStyle);
    if (shape == TLArrowShape::None) return out;
    const POINT tip = m_ptTip;
    double a = SegmentAngleDegrees(tip, m_ptPrev);
    // Head coordinates are tenths: x of the length, back from the tip, y of the width, across it.
    // With length 14 and width 9, (10, 5) lies 14 back and 5 aside, since MulDiv rounds 4.5 up.
    auto scaled = [&](int x, int y) {
        return ArrowTurn(tip, MulDiv(x, m_nLength, 10), MulDiv(y, m_nWidth, 10), a);
    };
    const int r = MulDiv(10, m_nWidth, 20);
    switch (shape) {
        case TLArrowShape::Triangle:
        case TLArrowShape::Notched: {
            // At 10 the third point lies on the base, so the outline is a plain triangle; at 5 it
            // is pulled halfway to the tip and cuts the notch.
            const int notch = shape == TLArrowShape::Triangle ? 10 : 5;
            out = {scaled(0, 0), scaled(10, -5), scaled(notch, 0), scaled(10, 5)};
            *lineEnd = scaled(notch, 0);
            break;
        }
        // The line end is set while a still holds the real angle; after the reset of 180 to 0 it
        // would fall on the far side of the tip.
        case TLArrowShape::Circle:
            *lineEnd = ArrowTurn(tip, r, 0, a);
            // Circles and squares are symmetric: a half turn is no turn.
            if (a == 180) a = 0;
            out = {POINT{ClampToInt(int64_t(tip.x) - r), ClampToInt(int64_t(tip.y) - r)},
                   POINT{ClampToInt(int64_t(tip.x) + r), ClampToInt(int64_t(tip.y) + r)}};
            break;
        case TLArrowShape::Square:
            *lineEnd = ArrowTurn(tip, r, 0, a);
            if (a == 180) a = 0;
            out = {ArrowTurn(tip, -r, -r, a), ArrowTurn(tip, -r, r, a), ArrowTurn(tip, r, r, a),
                   ArrowTurn(tip, r, -r, a)};
            break;
        default:
            break;
    }
    *headCount = int(out.size());
    // The bar is 1.4 widths long across a circle or square, so it sticks out on both sides, and
    // one width across a triangle. For style 9 the head is empty and the bar's points come first.
    if (m_nStyle >= 9) {
        if (shape == TLArrowShape::Circle || shape == TLArrowShape::Square) {
            out.push_back(ArrowTurn(tip, MulDiv(0, m_nWidth, 10), MulDiv(-7, m_nWidth, 10), a));
            out.push_back(ArrowTurn(tip, MulDiv(0, m_nWidth, 10), MulDiv(7, m_nWidth, 10), a));
        } else {
            out.push_back(scaled(0, -5));
            out.push_back(scaled(0, 5));
        }
    }
    return out;
}

namespace {

void ArrowDrawShape(HDC dc, bool circle, const POINT* points, int count) {
    if (count < 1) return;
    if (circle)
        Ellipse(dc, points[0].x, points[0].y, points[1].x, points[1].y);
    else
        Polygon(dc, points, count);
}

}  // namespace

void TLDArrow::PaintHead(CDC* dc, const std::vector<POINT>& points, int headCount, COLORREF line,
                         COLORREF second, int paintMode, int weight) const {
    if (!dc || !dc->m_hDC) return;
    HDC h = dc->m_hDC;
    const bool circle = ArrowShape(m_nStyle) == TLArrowShape::Circle;
    const int outline = weight < 600 ? 1 : 2;
    const int saved = SaveDC(h);
    if (ArrowHollow(m_nStyle)) {
        HPEN pen = CreatePen(PS_SOLID, 1, line);
        HBRUSH brush = CreateSolidBrush(second);
        HGDIOBJ oldPen = SelectObject(h, pen);
        HGDIOBJ oldBrush = SelectObject(h, brush);
        SetBkColor(h, line);
        SetBkMode(h, OPAQUE);
        ArrowDrawShape(h, circle, points.data(), headCount);
        SelectObject(h, oldBrush);
        SelectObject(h, oldPen);
        DeleteObject(brush);
        DeleteObject(pen);
    } else {
        // A paint mode beyond the pattern table leaves the head unfilled.
        HBRUSH brush = headCount > 0 && paintMode >= 3
                           ? CreatePatternIndexBrush(paintMode - 1, dc->IsPrinting() != FALSE)
                           : CreateSolidBrush(line);
        if (brush) {
            // The null pen keeps the fill from painting an edge; the outline is drawn further
            // down, and not for paint modes of 3 and up.
            HGDIOBJ oldPen = SelectObject(h, GetStockObject(NULL_PEN));
            SetTextColor(h, line);
            SetBkColor(h, second);
            HGDIOBJ oldBrush = SelectObject(h, brush);
            ArrowDrawShape(h, circle, points.data(), headCount);
            SelectObject(h, oldBrush);
            SelectObject(h, oldPen);
            DeleteObject(brush);
        }
    }
    {
        TLSolidPenScope pen(h, outline, line);
        if (headCount > 0 && paintMode < 3) ArrowDrawShape(h, circle, points.data(), headCount);
        if (m_nStyle >= 9 && int(points.size()) >= headCount + 2) {
            MoveToEx(h, points[size_t(headCount)].x, points[size_t(headCount)].y, nullptr);
            LineTo(h, points[size_t(headCount) + 1].x, points[size_t(headCount) + 1].y);
        }
    }
    RestoreDC(h, saved);
}

// Length and width are not set here: SizeFromPen has to have run for the same pen.
void TLDArrow::Draw(CDC* dc, POINT tip, POINT prev, const TLDPen& pen, int weight) {
    if (ArrowShape(m_nStyle) == TLArrowShape::None) return;
    m_ptTip = tip;
    m_ptPrev = prev;
    int headCount = 0;
    POINT lineEnd{};
    const std::vector<POINT> head = BuildHead(&headCount, &lineEnd);
    PaintHead(dc, head, headCount, pen.m_crLine, pen.m_crSecond, pen.m_nPaintMode, weight);
    m_ptTip = lineEnd;
}

// Overwrites the sizes, tip and previous point, so a later paint must call SizeFromPen again. A
// pen of 20 twips gives 1 hundredth of an inch, base 6; 6 + 1 hundredths make 101 twips, so by
// default width 101 and length 163.
void TLDArrow::GetBounds(RECT* out, POINT tip, POINT prev, int penWidth) {
    const int base = ArrowBaseSize(MulDiv(penWidth, 100, 1440));
    const int size = MulDiv(base + 1, 1440, 100);
    m_nWidth = TruncToInt(float(size) * m_fWidthFactor * 0.001f);
    m_nLength = TruncToInt(float(size) * m_fLengthFactor * 0.001f);
    m_ptTip = tip;
    m_ptPrev = prev;
    int headCount = 0;
    POINT lineEnd{};
    const std::vector<POINT> points = BuildHead(&headCount, &lineEnd);
    *out = ThickLineBounds(points.data(), int(points.size()), 1);
}
