/*
 * Paints a shadow by copying the owner's points, moving the copy by the shadow's offsets, filling
 * it and then stroking each run with the same brush. DrawShade is the one-run form of
 * DrawShadePolygons, which does the setup. That setup stores the stroke style and widths in the
 * shade object, where the stroke painter reads them, so it must come before any stroke. Brush,
 * null pen and text colour stay selected for the whole job and are put back at the end.
 */
#include "drawing/shade_painter.h"

#include <cstdint>
#include <vector>

#include "drawing/fill_painter.h"
#include "drawing/stroke_geometry.h"
#include "geometry/angles.h"
#include "geometry/pattern_bits.h"
#include "geometry/saturate.h"
#include "model/format/dshade.h"
#include "platform/afx/dc.h"
#include "platform/win/gdi.h"

namespace {

// Strokes one run with the shadow brush already selected: the pen painters' walks, without thin
// device lines.
class TLShadeStrokePainter {
  public:
    TLShadeStrokePainter(TLDShade* shade, HDC dc) : m_shade(shade), m_dc(dc) {}

    void Stroke(const POINT* p, int n, bool closed, bool curved) {
        const int style = m_shade->m_nPenStyle;
        // Style 0 has no outline, so its shadow is the fill alone; an empty run also ends here.
        if (style == 0 || n < 1) return;
        // Only styles 2 to 5 are dashed; the multi-line styles fall through to the solid strokes.
        const bool dashed = style >= 2 && style <= 5;
        if (curved) {
            if (dashed)
                RoundDashes(p, n, closed);
            else
                Discs(p, n, closed);
        } else if (closed) {
            if (dashed)
                DashedClosed(p, n);
            else
                SolidClosed(p, n);
        } else if (dashed) {
            DashedOpen(p, n);
        } else {
            SolidOpen(p, n);
        }
    }

  private:
    int H() const { return m_shade->m_nHalfWidth; }
    int O() const { return m_shade->m_nOddPart; }
    bool DrawsJoins() const {
        const int style = m_shade->m_nPenStyle;
        if (style == 0) return false;
        return (style >= 6 && style <= 9) || m_shade->m_nStrokeWidth >= 3;
    }
    int DashUnit() {
        // The 1 is stored in the shade object, as the pen painter does with its pen.
        if (m_shade->m_nDashUnit == 0) m_shade->m_nDashUnit = 1;
        return m_shade->m_nDashUnit;
    }

    void Segment(POINT p, POINT q) {
        const int h = H(), o = O();
        // Level and upright segments become plain rectangles: with half 1 and odd part 1, a line
        // at y = 10 spans 9 to 12. The sums are made in 64 bits and clamped, so coordinates near
        // the integer limits do not wrap.
        if (p.y == q.y) {
            Rectangle(m_dc, p.x, ClampToInt(int64_t(p.y) - h), q.x, ClampToInt(int64_t(q.y) + h + o));
        } else if (p.x == q.x) {
            Rectangle(m_dc, ClampToInt(int64_t(p.x) - h), p.y, ClampToInt(int64_t(q.x) + h + o), q.y);
        } else {
            POINT band[4];
            BandCorners(p, q, h, o, SegmentAngleDegrees(p, q), band);
            Polygon(m_dc, band, 4);
        }
    }

    void Join(POINT p1, POINT p2, POINT p3) {
        if (SamePoint(p1, p2) || SamePoint(p2, p3)) return;
        const TLJoinCorners j = JoinCorners(p1, p2, p3, H(), O());
        // The difference is truncated once, after subtracting, whereas the pen painter truncates
        // each angle first, so the two can differ by a degree.
        int d = TruncToInt(SegmentAngleDegrees(p2, p1) - SegmentAngleDegrees(p2, p3));
        d = (d < 0 ? -d : d) % 360;
        // This is one wide range, so a straight run at 180 takes the six-point shape too; only a
        // bend folding back to within 30 degrees takes the wedges.
        if (d > 30 && d < 330) {
            const POINT mitre[6] = {j.a1, j.k1(), j.a2, j.c1, j.k2(), j.c2};
            Polygon(m_dc, mitre, 6);
        } else {
            const POINT wedges[4] = {j.a1, j.a2, j.c1, j.c2};
            Polygon(m_dc, wedges, 4);
        }
    }

    void Disc(POINT p) {
        const int h = H(), o = O();
        Ellipse(m_dc, p.x - h, p.y - h, p.x + h + o + 1, p.y + h + o + 1);
    }

    void DiscRun(POINT p, POINT q) {
        // A run too long to walk gets one plain segment in place of its discs.
        if (!WalkSegmentSteps(p, q, [this](POINT a, POINT) { Disc(a); })) Segment(p, q);
    }

    void RoundDashRun(POINT p, POINT q, int* counter) {
        if (!WalkRoundDashes(p, q, m_shade->m_nPenStyle, DashUnit(), counter,
                             [this](POINT a, POINT) { Disc(a); }))
            Segment(p, q);
    }

    void DashStep(POINT prev, POINT cur, const POINT* next, TLDashWalk* walk) {
        if (!WalkButtDashes(prev, cur, m_shade->m_nPenStyle, DashUnit(), walk,
                            [this](POINT a, POINT b) { Segment(a, b); })) {
            Segment(prev, cur);
            // The whole segment has been painted, so no dash may carry on from it.
            walk->open = false;
        }
        // An open dash is finished at the corner and restarted there, and only then is a join
        // needed.
        if (!walk->open) return;
        Segment(walk->start, cur);
        walk->start = cur;
        if (next && DrawsJoins()) Join(prev, cur, *next);
    }

    void SolidOpen(const POINT* p, int n) {
        if (DrawsJoins())
            ForEachOpenStep(p, n, [this](POINT prev, POINT cur, const POINT* next) {
                if (next) Join(prev, cur, *next);
            });
        for (int i = 0; i + 1 < n; ++i) Segment(p[i], p[i + 1]);
    }

    void SolidClosed(const POINT* p, int n) {
        if (DrawsJoins())
            ForEachClosedStep(p, n,
                              [this](POINT prev, POINT cur, const POINT* next) { Join(prev, cur, *next); });
        for (int i = 0; i < n; ++i) Segment(p[i], p[(i + 1) % n]);
    }

    void DashedOpen(const POINT* p, int n) {
        TLDashWalk walk;
        ForEachOpenStep(p, n,
                        [&](POINT prev, POINT cur, const POINT* next) { DashStep(prev, cur, next, &walk); });
    }

    void DashedClosed(const POINT* p, int n) {
        TLDashWalk walk;
        ForEachClosedStep(
            p, n, [&](POINT prev, POINT cur, const POINT* next) { DashStep(prev, cur, next, &walk); });
    }

    void Discs(const POINT* p, int n, bool closed) {
        for (int i = 0; i + 1 < n; ++i) DiscRun(p[i], p[i + 1]);
        // The closing run needs a second point, otherwise it would lead from a point to itself.
        if (closed && n > 1) DiscRun(p[n - 1], p[0]);
    }

    void RoundDashes(const POINT* p, int n, bool closed) {
        // One counter serves all runs, the closing one included, so the dashes do not restart at
        // each point.
        int counter = 0;
        for (int i = 0; i + 1 < n; ++i) RoundDashRun(p[i], p[i + 1], &counter);
        if (closed && n > 1) RoundDashRun(p[n - 1], p[0], &counter);
    }

    TLDShade* m_shade;
    HDC m_dc;
};

// The stroke width of the shadow for the owner's pen style: the multi-line styles as solid lines of
// fixed widths (a triple line is 6 wide on screen, not the pen's 8).
int ShadeStrokeWidth(int style, int penWidth, bool printing) {
    // The pen's own width counts only for styles outside 0 and 6 to 9.
    switch (style) {
        case 0:
            return 0;
        case 6:
            return printing ? 16 : 4;
        case 7:
        case 8:
            return printing ? 17 : 5;
        case 9:
            return printing ? 18 : 6;
        default:
            return penWidth;
    }
}

}  // namespace

void DrawShade(TLDShade* shade, CDC* dc, const POINT* points, int count, const TLShadeStroke& stroke) {
    if (!shade || !shade->m_bShown || count <= 0) return;
    // The single count is passed by address as a list of one run.
    DrawShadePolygons(shade, dc, points, &count, 1, stroke);
}

void DrawShadePolygons(TLDShade* shade, CDC* dc, const POINT* points, const int* runs, int runCount,
                       const TLShadeStroke& stroke) {
    if (!shade || !shade->m_bShown || !dc || !dc->m_hDC || !points || !runs || runCount < 1) return;
    size_t total = 0;
    for (int i = 0; i < runCount; ++i) {
        // A negative length rejects the whole call before anything is selected. The caller must
        // supply at least as many points as the lengths add up to, since that many are copied.
        if (runs[i] < 0) return;
        total += size_t(runs[i]);
    }
    const bool printing = dc->IsPrinting() != FALSE;
    const int width = ShadeStrokeWidth(stroke.penStyle, stroke.penWidth, printing);
    // These values stay in the shade object after the call. A width of 5 is stored as half 2 and
    // odd part 1, so twice the half plus the odd part gives the width again.
    shade->m_nPenStyle = stroke.penStyle;
    shade->m_nStrokeWidth = width;
    shade->m_nHalfWidth = width / 2;
    shade->m_nOddPart = width % 2;

    // A shadow kind beyond the pattern table paints nothing.
    const int kind = shade->m_nKind;
    // Kinds up to 1 are solid; kind 2 asks for pattern index 1.
    HBRUSH brush =
        kind <= 1 ? CreateSolidBrush(shade->m_crShade) : CreatePatternIndexBrush(kind - 1, printing);
    // Returning here needs no cleanup, because the context is still unchanged.
    if (!brush) return;
    HDC h = dc->m_hDC;
    HGDIOBJ oldPen = SelectObject(h, GetStockObject(NULL_PEN));
    const COLORREF oldText = SetTextColor(h, shade->m_crShade);
    HGDIOBJ oldBrush = SelectObject(h, brush);

    // The offsets are applied to a copy, so the caller's points stay as they were; each sum is
    // widened first and clamped instead of overflowing.
    std::vector<POINT> moved(points, points + total);
    for (POINT& p : moved) {
        p.x = ClampToInt(int64_t(p.x) + shade->m_nOffsetX);
        p.y = ClampToInt(int64_t(p.y) + shade->m_nOffsetY);
    }
    PaintPolygonRuns(dc, moved.data(), runs, runCount);
    TLShadeStrokePainter painter(shade, h);
    const POINT* run = moved.data();
    for (int i = 0; i < runCount; ++i) {
        painter.Stroke(run, runs[i], stroke.closed, stroke.curved);
        // The runs lie end to end: after a run of 3 points the next starts at moved[3].
        run += runs[i];
    }

    // The old brush goes back before the shadow brush is deleted, because GDI objects must not be
    // deleted while selected.
    SelectObject(h, oldBrush);
    SetTextColor(h, oldText);
    SelectObject(h, oldPen);
    DeleteObject(brush);
}
