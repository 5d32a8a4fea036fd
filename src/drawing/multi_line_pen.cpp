/*
 * Draws a line as parallel one-unit strokes, one for each letter of a band string chosen by pen
 * style and by whether the context prints. The open and closed entry points share one flow: choose
 * the string, drop repeated points, then work out both ends of each band for each segment. An end
 * is either a plain sideways offset of the corner or, at a sharp enough bend, the crossing with
 * the same band of the neighbouring segment. A band painter built for the call carries the pen,
 * context and band string through all of this.
 */
#include "drawing/multi_line_pen.h"

#include <cstring>
#include <vector>

#include "drawing/solid_pen_scope.h"
#include "drawing/stroke_geometry.h"
#include "geometry/angles.h"
#include "model/format/dpen.h"
#include "platform/afx/dc.h"
#include "platform/win/gdi.h"

void DrawPolylineWithPen(CDC* dc, int width, COLORREF colour, const POINT* points, int count) {
    if (!dc || !dc->m_hDC || !points || count < 2) return;
    TLSolidPenScope pen(dc->m_hDC, width, colour);
    Polyline(dc->m_hDC, points, count);
}

const char* MultiLineBands(int style, bool printing) {
    static const char* const kScreen[4] = {"LSSL", "LLSSL", "LSSLL", "LSSLLSSL"};
    static const char* const kPrinter[4] = {
        "L-SSSSSSSSSSSS-L",
        "LLLL-SSSSSSSSSS-L",
        "L-SSSSSSSSSS-LLLL",
        "L-SSSS-LLL-S-SSSSL",
    };
    // The range check must come before the lookup, because style - 6 indexes four-entry tables.
    if (style < 6 || style > 9) return nullptr;
    return (printing ? kPrinter : kScreen)[style - 6];
}

namespace {

struct MultiLineBandPainter {
    const TLDPen& pen;
    CDC* dc;
    const char* bands;
    int count;
    int half;

    MultiLineBandPainter(const TLDPen& p, CDC* d, const char* b)
        : pen(p), dc(d), bands(b), count(int(std::strlen(b))), half(count / 2) {}

    // Bands are numbered across the line and centred by half the count: four bands lie at -2, -1,
    // 0 and 1, five at -2 to 2.
    int Offset(int band) const { return band - half; }

    void Draw(int band, POINT from, POINT to) const {
        const char kind = bands[band];
        if (kind == '-') return;
        const POINT line[2] = {from, to};
        DrawPolylineWithPen(dc, 1, kind == 'L' ? pen.m_crLine : pen.m_crSecond, line, 2);
    }
};

// A vertex is mitred when the measure lies strictly inside (30, 150) or (210, 330).
bool MultiLineMitred(int d) {
    // Outside these ranges the two directions are close to parallel, where offset lines cross far
    // away or not at all, so callers use plain offset points instead.
    return (d > 30 && d < 150) || (d > 210 && d < 330);
}

int AbsTruncDifference(double a, double b) {
    const double d = a - b;
    const int t = int(d);
    return t < 0 ? -t : t;
}

// The crossing of the band's offset line along a->b with its offset line along b->c.
POINT BandCrossing(POINT a, POINT b, POINT c, int k) {
    // Both segments are shifted by the same k in the direction of travel, so a, b and c must be
    // passed in path order or the band would change sides at the bend.
    const double ab = SegmentAngleDegrees(a, b), bc = SegmentAngleDegrees(b, c);
    return IntersectLines(OffsetPointAt(a, k, ab), OffsetPointAt(b, k, ab), OffsetPointAt(c, k, bc),
                          OffsetPointAt(b, k, bc));
}

// Band i of a segment a->b whose neighbours are p (before a, or none) and q (after b, or none).
// An unmitred end of the first segment takes its offset point at the angle of the next segment.
void SegmentBandEnds(POINT a, POINT b, const POINT* p, const POINT* q, int k, bool first, POINT* from,
                     POINT* to) {
    const double ab = SegmentAngleDegrees(a, b);
    if (!p) {
        *from = OffsetPointAt(a, k, ab);
    } else {
        // Both angles are taken leaving a, so a straight run measures 180 and keeps the plain
        // offset, while a right-angle corner measures 90 or 270 and is mitred.
        const int d = AbsTruncDifference(SegmentAngleDegrees(a, *p), ab);
        *from = MultiLineMitred(d) ? BandCrossing(*p, a, b, k) : OffsetPointAt(a, k, ab);
    }
    if (!q) {
        *to = OffsetPointAt(b, k, ab);
    } else {
        const double bq = SegmentAngleDegrees(b, *q);
        // The first segment compares the two directions leaving b, so a straight run gives 180;
        // later segments compare directions of travel, so it gives 0. Neither is mitred, and a
        // right angle gives 90 or 270 either way.
        const int d = first ? AbsTruncDifference(SegmentAngleDegrees(b, a), bq) : AbsTruncDifference(ab, bq);
        *to = MultiLineMitred(d) ? BandCrossing(a, b, *q, k) : OffsetPointAt(b, k, first ? bq : ab);
    }
}

void DrawMultiLineTwoPoints(const MultiLineBandPainter& bp, POINT p0, POINT p1, bool printing, int style) {
    const double a = SegmentAngleDegrees(p0, p1);
    auto band = [&](int i) {
        bp.Draw(i, OffsetPointAt(p0, bp.Offset(i), a), OffsetPointAt(p1, bp.Offset(i), a));
    };
    if (printing) {
        for (int i = 0; i < bp.count; ++i) band(i);
        return;
    }
    // On screen the outer band goes last (both outer bands of the thick-thin style).
    const int firstInner = style == 7 ? 2 : 1;
    // For the five bands of style 7 the order is 2, 3, 4, 0, 1, so strokes in the line colour
    // cover whatever an inner band left on shared pixels.
    for (int i = firstInner; i < bp.count; ++i) band(i);
    for (int i = 0; i < firstInner; ++i) band(i);
}

}  // namespace

void DrawMultiLine(const TLDPen& pen, CDC* dc, const POINT* points, int count) {
    if (!dc || !points || count < 2) return;
    const bool printing = dc->IsPrinting() != FALSE;
    const char* bands = MultiLineBands(pen.m_nStyle, printing);
    if (!bands) return;
    const MultiLineBandPainter bp(pen, dc, bands);
    // Two points have no bend, so every band runs between plain offset points at one angle.
    if (count == 2) {
        DrawMultiLineTwoPoints(bp, points[0], points[1], printing, pen.m_nStyle);
        return;
    }
    // Repeated points are left out; a path of two distinct points is a two-point line.
    const std::vector<POINT> q = DistinctPoints(points, count);
    if (q.size() < 2) return;
    if (q.size() == 2) {
        DrawMultiLineTwoPoints(bp, q[0], q[1], printing, pen.m_nStyle);
        return;
    }
    const size_t m = q.size() - 1;
    for (size_t s = 0; s < m; ++s) {
        const POINT* before = s > 0 ? &q[s - 1] : nullptr;
        // The last segment has no following point; with 4 points m is 3, so s = 1 still reads q[3]
        // and s = 2 gets null.
        const POINT* after = s + 1 < m ? &q[s + 2] : nullptr;
        for (int i = 0; i < bp.count; ++i) {
            POINT from, to;
            SegmentBandEnds(q[s], q[s + 1], before, after, bp.Offset(i), s == 0, &from, &to);
            bp.Draw(i, from, to);
        }
    }
}

void DrawMultiLineClosed(const TLDPen& pen, CDC* dc, const POINT* points, int count) {
    if (!dc || !points || count < 2) return;
    const bool printing = dc->IsPrinting() != FALSE;
    const char* bands = MultiLineBands(pen.m_nStyle, printing);
    if (!bands) return;
    const MultiLineBandPainter bp(pen, dc, bands);
    const std::vector<POINT> q = DistinctClosedPoints(points, count);
    const size_t m = q.size();
    if (m < 2) return;
    for (size_t s = 0; s < m; ++s) {
        const POINT a = q[s], b = q[(s + 1) % m];
        // Adding m before subtracting 1 keeps the unsigned index from wrapping below zero: with 4
        // points, s = 0 takes q[3] as the point before and q[2] as the one after b. With 2 points,
        // p is b and n is a, both measures are 0, and nothing is mitred.
        const POINT p = q[(s + m - 1) % m], n = q[(s + 2) % m];
        const double ab = SegmentAngleDegrees(a, b);
        const int dA = AbsTruncDifference(SegmentAngleDegrees(a, p), ab);
        const int dB = AbsTruncDifference(SegmentAngleDegrees(b, a), SegmentAngleDegrees(b, n));
        auto band = [&](int i) {
            const int k = bp.Offset(i);
            const POINT from = MultiLineMitred(dA) ? BandCrossing(p, a, b, k) : OffsetPointAt(a, k, ab);
            const POINT to = MultiLineMitred(dB) ? BandCrossing(a, b, n, k) : OffsetPointAt(b, k, ab);
            bp.Draw(i, from, to);
        };
        if (printing) {
            for (int i = 0; i < bp.count; ++i) band(i);
        } else {
            // Only band 0 waits until last here, for style 7 as well, unlike the two-point line.
            for (int i = 1; i < bp.count; ++i) band(i);
            band(0);
        }
    }
}
