/*
 * Strokes paths either with a thin device pen or by filling polygons and discs with a brush under
 * a null pen. BeginPaint chooses between the two and saves what it replaces in the context, the
 * drawing calls rely on that selection, and EndPaint undoes it. The path methods bracket
 * themselves; the segment, join and round polyline calls need a caller that has begun painting.
 * Dashed paths pass one walk state or counter from segment to segment, so the dash pattern runs on
 * around bends.
 */
#include "drawing/pen_painter.h"

#include <vector>

#include "drawing/stroke_geometry.h"
#include "geometry/angles.h"
#include "geometry/pattern_bits.h"
#include "model/format/dpen.h"
#include "platform/afx/dc.h"
#include "platform/win/gdi.h"

TLPenPainter::TLPenPainter(TLDPen* pen, CDC* dc) : m_pen(pen), m_dc(dc) {}

TLPenPainter::~TLPenPainter() {
    EndPaint();
}

// Paint modes other than 1 and 2 need a pattern brush, which a thin pen cannot carry, so they are
// never thin. Style 0 is thin at any width, styles 6 to 9 never, and the rest below width 2.
bool TLPenPainter::IsThin() const {
    const int style = m_pen->m_nStyle;
    if (m_pen->m_nPaintMode != 1 && m_pen->m_nPaintMode != 2) return false;
    return style == 0 || ((style < 6 || style > 9) && m_pen->m_nWidth < 2);
}

bool TLPenPainter::DrawsJoins() const {
    const int style = m_pen->m_nStyle;
    if (style == 0) return false;
    return (style >= 6 && style <= 9) || m_pen->m_nWidth >= 3;
}

void TLPenPainter::BeginPaint() {
    // Selections do not nest: a second call does nothing, and the next EndPaint ends the selection
    // for both.
    if (m_bSelected || !m_dc || !m_dc->m_hDC) return;
    HDC dc = m_dc->m_hDC;
    m_bSelected = true;
    m_bNothing = false;
    const signed char mode = m_pen->m_nPaintMode;
    // Mode 2 paints in the line colour and mode 1 in the second colour; pattern modes do not use
    // this value.
    const COLORREF colour = mode == 2 ? m_pen->m_crLine : m_pen->m_crSecond;
    if (IsThin()) {
        // Width 0 makes GDI draw one pixel wide whatever the mapping.
        m_hPen = CreatePen(PS_SOLID, m_pen->m_nStyle == 0 ? 0 : m_pen->m_nWidth, colour);
        m_hOldPen = SelectObject(dc, m_hPen);
        m_crOldBk = SetBkColor(dc, colour);
        m_crOldText = SetTextColor(dc, colour);
        m_nOldBkMode = SetBkMode(dc, OPAQUE);
        return;
    }
    if (mode == 1 || mode == 2) {
        m_hBrush = CreateSolidBrush(colour);
    } else {
        m_hBrush = CreatePatternIndexBrush(mode - 1, m_dc->IsPrinting() != FALSE);
        if (!m_hBrush) {
            // Nothing has been changed in the context yet, so EndPaint must only clear the
            // selected flag; m_bNothing tells it so and also silences the drawing calls.
            m_bNothing = true;
            return;
        }
        // GDI takes the two colours of a monochrome pattern brush from the context's text and
        // background colours, so a pattern needs both set.
        m_crOldBk = SetBkColor(dc, m_pen->m_crSecond);
    }
    // The null pen keeps the filled shapes from getting an outline of their own on top of the
    // brush.
    m_hOldPen = SelectObject(dc, GetStockObject(NULL_PEN));
    m_crOldText = SetTextColor(dc, m_pen->m_crLine);
    m_hOldBrush = SelectObject(dc, m_hBrush);
}

void TLPenPainter::EndPaint() {
    // This makes the call harmless without a selection, which the destructor relies on after a
    // path method has already ended its own.
    if (!m_bSelected) return;
    m_bSelected = false;
    if (m_bNothing) return;
    HDC dc = m_dc->m_hDC;
    // A held pen marks the thin branch of BeginPaint, the only one that changed the background
    // mode.
    if (m_hPen) {
        SetBkMode(dc, m_nOldBkMode);
        SetBkColor(dc, m_crOldBk);
        SetTextColor(dc, m_crOldText);
        SelectObject(dc, m_hOldPen);
        DeleteObject(m_hPen);
        m_hPen = nullptr;
        return;
    }
    // The mode is read again here, so it must not change between BeginPaint and EndPaint, or the
    // background colour would be wrongly restored or left behind. The brush is deselected before
    // it is deleted, since GDI objects must not be deleted while selected.
    const bool pattern = m_pen->m_nPaintMode != 1 && m_pen->m_nPaintMode != 2;
    SelectObject(dc, m_hOldBrush);
    SelectObject(dc, m_hOldPen);
    SetTextColor(dc, m_crOldText);
    if (pattern) SetBkColor(dc, m_crOldBk);
    DeleteObject(m_hBrush);
    m_hBrush = nullptr;
}

int TLPenPainter::DashUnit() {
    // A zero unit is written back to the pen as 1, so the pen itself changes and the dash walks
    // get a unit other than zero.
    if (m_pen->m_nDashUnit == 0) m_pen->m_nDashUnit = 1;
    return m_pen->m_nDashUnit;
}

void TLPenPainter::DrawSegment(POINT p, POINT q) {
    DrawSegmentAtAngle(p, q, SegmentAngleDegrees(p, q));
}

void TLPenPainter::DrawSegmentAtAngle(POINT p, POINT q, double degrees) {
    if (!Drawing()) return;
    if (IsThin()) {
        MoveToEx(m_dc->m_hDC, p.x, p.y, nullptr);
        LineTo(m_dc->m_hDC, q.x, q.y);
        return;
    }
    POINT band[4];
    BandCorners(p, q, m_pen->m_nHalfWidth, m_pen->m_nOddPart, degrees, band);
    Polygon(m_dc->m_hDC, band, 4);
}

void TLPenPainter::DrawJoin(POINT p1, POINT p2, POINT p3) {
    // Two equal points have no direction between them, so there is no angle to join at.
    if (!Drawing() || SamePoint(p1, p2) || SamePoint(p2, p3)) return;
    const TLJoinCorners j = JoinCorners(p1, p2, p3, m_pen->m_nHalfWidth, m_pen->m_nOddPart);
    int d = TruncAngleDegrees(p2, p1) - TruncAngleDegrees(p2, p3);
    d = (d < 0 ? -d : d) % 360;
    // A right-angle bend gives 90 or 270 and takes the six-point mitre; a straight run gives 180
    // and a fold straight back gives 0, and both take the four-point shape.
    if ((d >= 31 && d < 150) || (d >= 211 && d < 330)) {
        const POINT mitre[6] = {j.a1, j.k1(), j.a2, j.c2, j.k2(), j.c1};
        Polygon(m_dc->m_hDC, mitre, 6);
    } else {
        // The edges cross: the polygon fills the two wedges between the band ends.
        const POINT wedges[4] = {j.a1, j.a2, j.c1, j.c2};
        Polygon(m_dc->m_hDC, wedges, 4);
    }
}

void TLPenPainter::DrawDisc(POINT p) {
    const int h = m_pen->m_nHalfWidth, o = m_pen->m_nOddPart;
    // With half 1 and odd part 1 the box runs from p.x - 1 to p.x + 3, one more than the stroke's
    // 3 units, because GDI stops short of the right and bottom edges.
    Ellipse(m_dc->m_hDC, p.x - h, p.y - h, p.x + h + o + 1, p.y + h + o + 1);
}

void TLPenPainter::DrawDiscRun(POINT p, POINT q) {
    // A segment too long to walk gets one band instead of its discs.
    if (!WalkSegmentSteps(p, q, [this](POINT a, POINT) { DrawDisc(a); })) DrawSegment(p, q);
}

void TLPenPainter::DrawRoundDashRun(POINT p, POINT q, int* counter) {
    // Thin pens draw the step from a to b as a line, others put a disc at a; if the run is too
    // long to walk, it is drawn undashed.
    const bool thin = IsThin();
    const bool walked = WalkRoundDashes(p, q, m_pen->m_nStyle, DashUnit(), counter, [&](POINT a, POINT b) {
        if (thin) {
            MoveToEx(m_dc->m_hDC, a.x, a.y, nullptr);
            LineTo(m_dc->m_hDC, b.x, b.y);
        } else {
            DrawDisc(a);
        }
    });
    if (!walked) DrawSegment(p, q);
}

void TLPenPainter::DrawDashedStep(POINT prev, POINT cur, const POINT* next, TLDashWalk* walk) {
    // The dashes of this segment all use its angle; taken from their own whole-number ends, short
    // dashes would tilt slightly against each other.
    m_dSegmentAngle = SegmentAngleDegrees(prev, cur);
    const bool walked =
        WalkButtDashes(prev, cur, m_pen->m_nStyle, DashUnit(), walk,
                       [this](POINT a, POINT b) { DrawSegmentAtAngle(a, b, m_dSegmentAngle); });
    if (!walked) {
        // Too long to walk: one band.
        DrawSegment(prev, cur);
        // The band already covers the segment, so no dash may be carried into the next one.
        walk->open = false;
    }
    // A dash still open at cur is drawn up to the corner and restarted there, so the next segment
    // continues it. The join is drawn only in this case, since a gap at the corner needs none.
    if (!walk->open) return;
    DrawSegmentAtAngle(walk->start, cur, m_dSegmentAngle);
    walk->start = cur;
    if (next && DrawsJoins()) DrawJoin(prev, cur, *next);
}

void TLPenPainter::DrawSolidPath(const POINT* points, int count) {
    if (!points || count < 2) return;
    BeginPaint();
    DrawSegment(points[0], points[1]);
    if (DrawsJoins())
        ForEachOpenStep(points, count, [this](POINT prev, POINT cur, const POINT* next) {
            if (next) DrawJoin(prev, cur, *next);
        });
    // Segment 0 is already drawn, so this starts at 1; with two points it does not run.
    for (int i = 1; i + 1 < count; ++i) DrawSegment(points[i], points[i + 1]);
    EndPaint();
}

void TLPenPainter::DrawDashedPath(const POINT* points, int count) {
    if (!points || count < 2) return;
    BeginPaint();
    TLDashWalk walk;
    ForEachOpenStep(points, count, [&](POINT prev, POINT cur, const POINT* next) {
        DrawDashedStep(prev, cur, next, &walk);
    });
    EndPaint();
}

void TLPenPainter::DrawSolidClosedPath(const POINT* points, int count) {
    if (!points || count < 2) return;
    BeginPaint();
    // The thin branch calls Polygon directly, without the check the segment and join helpers make,
    // so it must be made here.
    if (!Drawing()) {
        EndPaint();
        return;
    }
    HDC dc = m_dc->m_hDC;
    if (IsThin()) {
        // Polygon closes the outline itself but also fills it, so the null brush is selected to
        // leave the inside untouched.
        HGDIOBJ old = SelectObject(dc, GetStockObject(NULL_BRUSH));
        Polygon(dc, points, count);
        SelectObject(dc, old);
        EndPaint();
        return;
    }
    if (DrawsJoins())
        ForEachClosedStep(points, count,
                          [this](POINT prev, POINT cur, const POINT* next) { DrawJoin(prev, cur, *next); });
    for (int i = 0; i < count; ++i) DrawSegment(points[i], points[(i + 1) % count]);
    EndPaint();
}

void TLPenPainter::DrawDashedClosedPath(const POINT* points, int count) {
    if (!points || count < 2) return;
    BeginPaint();
    TLDashWalk walk;
    ForEachClosedStep(points, count, [&](POINT prev, POINT cur, const POINT* next) {
        DrawDashedStep(prev, cur, next, &walk);
    });
    EndPaint();
}

void TLPenPainter::DrawRoundPolyline(const POINT* points, int count) {
    if (!Drawing() || !points || count < 2) return;
    if (IsThin()) {
        Polyline(m_dc->m_hDC, points, count);
        return;
    }
    for (int i = 0; i + 1 < count; ++i) DrawDiscRun(points[i], points[i + 1]);
}

void TLPenPainter::DrawRoundPath(const POINT* points, int count) {
    if (!points || count < 2) return;
    BeginPaint();
    DrawRoundPolyline(points, count);
    EndPaint();
}

void TLPenPainter::DrawRoundDashedPath(const POINT* points, int count) {
    if (!points || count < 2) return;
    BeginPaint();
    // The run helper draws without checking the selection, so the check is made once here.
    if (Drawing()) {
        int counter = 0;
        for (int i = 0; i + 1 < count; ++i) DrawRoundDashRun(points[i], points[i + 1], &counter);
    }
    EndPaint();
}
