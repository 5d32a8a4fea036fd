/*
 * Turns the fixed byte records of drawings and framed text boxes into pen, fill, shade, arrow and
 * object blocks. The attribute functions begin with FreeData on the target, so they have to run
 * before the geometry functions, which fill m_obj and its point list. Geometry in dots goes
 * through Body95Dots to Body95, while geometry already in twips goes to Body95 directly. Curves
 * are computed on a circle of the larger radius and then scaled down on each axis.
 */
#include "files/convert95_draw.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include "files/convert95_units.h"
#include "files/read95_tree.h"
#include "files/rec_draw.h"
#include "geometry/angles.h"
#include "geometry/curve_flatten.h"
#include "model/base/byte_order.h"
#include "model/base/mem_helpers.h"

namespace {

const double kQuarter = 1.57079632675;
const double kHalf = 3.1415926535;
const double kThreeQuarters = 4.71238898025;
const double kTurn = 6.283185307;
const double kRadiansPerDegree = 0.017453292519444445;

LONG S32(const BYTE* p) {
    return LONG(GetDw(p));
}

// Maps the two pen bytes of the file to a style word and a pen kind byte. A kind outside 1 to 3
// leaves both at 0; kind 2 with an unlisted sub value keeps style 0 but still gets pen kind 2.
void PenStyle(TLRecBytes& pen, BYTE kind, BYTE sub) {
    WORD style = 0;
    BYTE penKind = 0;
    if (kind == 1) {
        style = 1;
        penKind = BYTE(sub + 1);
    } else if (kind == 2) {
        penKind = 2;
        switch (sub) {
            case 0xD5:
                style = 5;
                break;
            case 0x99:
                style = 2;
                break;
            case 0xC3:
                style = 3;
                break;
            case 0xEB:
                style = 4;
                break;
            default:
                break;
        }
    } else if (kind == 3) {
        penKind = 2;
        // Sub values 4 to 7 become styles 6 to 9; any other value keeps style 0.
        if (sub >= 4 && sub <= 7) style = WORD(sub + 2);
    }
    pen.SetWord(12, style);
    pen.SetByte(16, penKind);
}

void Fill95(TLRecBytes& fill, signed char pattern, const BYTE* colour) {
    fill.Alloc(32);
    fill.SetDword(12, 30 | 1u << 16);
    fill.SetDword(20, Colour95(colour));
    fill.SetDword(24, 0xFFFFFF);
    // The pattern is shifted up by one so that -1 (0xFF) becomes 0, which also clears word 28.
    // Pattern 0 becomes kind 1 with word 28 set.
    const BYTE kind = BYTE(pattern + 1);
    fill.SetByte(30, kind);
    fill.SetWord(28, kind ? 1 : 0);
}

void Shade95(TLRecBytes& shade) {
    shade.Alloc(12);
    shade.SetDword(0, 0xC6C6C6);
    shade.SetByte(8, 2);
}

// The two low bits of heads switch the arrows: bit 0 the first, bit 1 the second. A value of 2
// gives 0 for m_arrow1 and 1 for m_arrow2.
void Arrows95(TLRecDrawObj& dst, BYTE heads) {
    for (TLRecBytes* arrow : {&dst.m_arrow1, &dst.m_arrow2}) {
        arrow->Alloc(28);
        arrow->SetDword(16, 50);
        arrow->SetDword(20, 40);
    }
    // Values above 3 are no bit pair; the arrows then keep their sizes without a head being
    // chosen.
    if (heads > 3) return;
    dst.m_arrow1.SetWord(24, heads & 1);
    dst.m_arrow2.SetWord(24, (heads >> 1) & 1);
}

// The object body of a kind with its rectangle and corners; the points follow.
void Body95(TLRecDrawObj& dst, WORD kind, const RECT& r, const std::vector<POINT>& points) {
    dst.m_obj.Alloc(76);
    dst.m_obj.SetWord(0, kind);
    const LONG box[4] = {r.left, r.top, r.right, r.bottom};
    for (int i = 0; i < 4; ++i) dst.m_obj.SetDword(DWORD(4 + 4 * i), DWORD(box[i]));
    // Clockwise from the upper left, eight bytes per corner, so they fill bytes 36 to 67 and end
    // just before the point count at 68.
    const POINT corners[4] = {{r.left, r.top}, {r.right, r.top}, {r.right, r.bottom}, {r.left, r.bottom}};
    for (int i = 0; i < 4; ++i) {
        dst.m_obj.SetDword(DWORD(36 + 8 * i), DWORD(corners[i].x));
        dst.m_obj.SetDword(DWORD(40 + 8 * i), DWORD(corners[i].y));
    }
    dst.m_obj.SetDword(68, DWORD(points.size()));
    dst.m_obj.extra.assign(8 * points.size(), 0);
    for (size_t i = 0; i < points.size(); ++i) {
        // Negative point coordinates are cut to 0, whereas the rectangle and corners above are
        // stored with their sign.
        PutLong(dst.m_obj.extra.data() + 8 * i, std::max<LONG>(points[i].x, 0));
        PutLong(dst.m_obj.extra.data() + 8 * i + 4, std::max<LONG>(points[i].y, 0));
    }
}

// The common step: rectangle and points in 300 dpi, converted to twips.
void Body95Dots(TLRecDrawObj& dst, WORD kind, RECT r, std::vector<POINT> points) {
    r = {Dots95ToTwips(r.left), Dots95ToTwips(r.top), Dots95ToTwips(r.right), Dots95ToTwips(r.bottom)};
    for (POINT& p : points) p = {Dots95ToTwips(p.x), Dots95ToTwips(p.y)};
    Body95(dst, kind, r, points);
}

// The edges come back as stored and may be reversed. Callers that depend on their order sort them
// or take the absolute span.
RECT Geometry95(const BYTE* att) {
    return {S32(att), S32(att + 4), S32(att + 8), S32(att + 12)};
}

// b - a for values from the file, in 64 bits and kept within int.
int Span95(LONG a, LONG b) {
    const int64_t d = int64_t(b) - a;
    // The lower bound is -INT32_MAX, not INT32_MIN, so that std::abs on the result is defined.
    // From -2000000000 to 2000000000 the span is 4000000000, which is cut to 2147483647.
    return int(std::clamp<int64_t>(d, -INT32_MAX, INT32_MAX));
}

// a + b kept within int.
LONG Add95(LONG a, LONG b) {
    return LONG(std::clamp<int64_t>(int64_t(a) + b, -INT32_MAX, INT32_MAX));
}

// The middle of a and b without overflow.
LONG Mid95(LONG a, LONG b) {
    return LONG((int64_t(a) + b) / 2);
}

}  // namespace

void ConvertDrawAttr95(TLRecDrawAttr& dst, const BYTE* att) {
    dst.FreeData();
    dst.m_attr.Alloc(4);
    // The value is a signed 16-bit number, and a negative one is stored as 0.
    dst.m_attr.SetDword(0, DWORD(std::max(Dots95ToTwips(short(GetW(att + 24))), 0)));
    dst.m_pen.Alloc(20);
    dst.m_pen.SetDword(0, DWORD(LineWidthToTwips(Float95At(att + 16))));
    dst.m_pen.SetDword(4, Colour95(att + 26));
    dst.m_pen.SetDword(8, 0xFFFFFF);
    PenStyle(dst.m_pen, att[20], att[21]);
    Fill95(dst.m_fill, static_cast<signed char>(att[22]), att + 29);
    Shade95(dst.m_shade);
}

void ConvertDrawAttrArrows95(TLRecDrawObj& dst, const BYTE* att) {
    // The arrows follow the common attributes because ConvertDrawAttr95 starts by freeing the
    // target's data.
    ConvertDrawAttr95(dst, att);
    Arrows95(dst, att[23]);
}

void ConvertLine95(TLRecDrawObj& dst, const BYTE* att) {
    const RECT r = Geometry95(att);
    // The two points keep the stored direction, so a line that runs from right to left stays that
    // way.
    Body95Dots(dst, 0, r, {{r.left, r.top}, {r.right, r.bottom}});
}

void ConvertRect95(TLRecDrawObj& dst, const BYTE* att) {
    const RECT r = Geometry95(att);
    Body95Dots(dst, 2, r, {{r.left, r.top}, {r.right, r.top}, {r.right, r.bottom}, {r.left, r.bottom}});
}

void ConvertEllipse95(TLRecDrawObj& dst, const BYTE* att) {
    const RECT r = Geometry95(att);
    const int a = std::abs(Span95(r.left, r.right)) / 2;
    const int b = std::abs(Span95(r.top, r.bottom)) / 2;
    // The outline is made for a circle of the larger half axis and scaled per axis. With a = 100
    // and b = 50 the radius is 100, so a circle point (0, 100) lands 50 below the centre.
    const int radius = std::max(a, b);
    const POINT centre = {Mid95(r.left, r.right), Mid95(r.top, r.bottom)};
    std::vector<POINT> points;
    // A rectangle without extent gets no points, which also keeps radius from being a zero divisor
    // in MulDiv.
    if (radius > 0)
        for (POINT p : EllipseToPolygonPoints(radius))
            points.push_back(
                {Add95(MulDiv(p.x, a, radius), centre.x), Add95(MulDiv(p.y, b, radius), centre.y)});
    Body95Dots(dst, 5, r, points);
}

// Draws a quarter of an ellipse that fills the whole rectangle. The direction from the stored
// first point to the second chooses the quarter and the corner that serves as centre, so the angle
// is taken from the unsorted g and the size from the sorted r.
void ConvertArc95(TLRecDrawObj& dst, const BYTE* att) {
    const RECT g = Geometry95(att);
    const RECT r = {std::min(g.left, g.right), std::min(g.top, g.bottom), std::max(g.left, g.right),
                    std::max(g.top, g.bottom)};
    // The full width and height are the radii here, not their halves, because the centre lies on a
    // corner.
    const int w = Span95(r.left, r.right);
    const int h = Span95(r.top, r.bottom);
    const int radius = std::max(w, h);
    const double angle = SegmentAngleDegrees(g.left, g.top, g.right, g.bottom);
    // These values serve for an angle in none of the three ranges below: the first quarter turn
    // around the lower left corner.
    double a0 = 0, a1 = kQuarter;
    POINT centre = {r.left, r.bottom};
    if (angle >= 0 && angle < 90) {
        a0 = kThreeQuarters;
        a1 = kTurn;
        centre = {r.left, r.top};
    } else if (angle >= 90 && angle < 180) {
        a0 = kHalf;
        a1 = kThreeQuarters;
        centre = {r.right, r.top};
    } else if (angle >= 180 && angle < 270) {
        a0 = kQuarter;
        a1 = kHalf;
        centre = {r.right, r.bottom};
    }
    std::vector<POINT> points;
    if (radius > 0)
        for (POINT p : ArcToPolygonPoints(radius, a0, a1))
            points.push_back(
                {Add95(MulDiv(p.x, w, radius), centre.x), Add95(MulDiv(p.y, h, radius), centre.y)});
    Body95Dots(dst, 3, r, points);
}

void ConvertPie95(TLRecDrawObj& dst, const BYTE* att, const RECT& frame) {
    // The rectangle is moved to the origin, and the start and end points are used without an
    // offset, so they count from the frame's upper left corner.
    const RECT r = {0, 0, Span95(frame.left, frame.right), Span95(frame.top, frame.bottom)};
    POINT start = {Dots95ToTwips(S32(att)), Dots95ToTwips(S32(att + 4))};
    POINT end = {Dots95ToTwips(S32(att + 8)), Dots95ToTwips(S32(att + 12))};
    const int a = int(r.right) / 2;
    const int b = int(r.bottom) / 2;
    const int radius = std::max(a, b);
    std::vector<POINT> points;
    // An empty or reversed frame leaves the point list empty; the scaling below divides by a and
    // b.
    if (a > 0 && b > 0) {
        const POINT centre = {(r.left + r.right) >> 1, (r.top + r.bottom) >> 1};
        // Stretches both axes to the common radius so that angles are measured on a circle. In a
        // frame of 400 by 200, a is 200 and b is 100; the centre (200, 100) becomes (200, 200) and
        // a point (400, 100) becomes (400, 200).
        auto scale = [&](POINT p) { return POINT{MulDiv(p.x, radius, a), MulDiv(p.y, radius, b)}; };
        const POINT c = scale(centre);
        start = scale(start);
        end = scale(end);
        const double a0 = SegmentAngleDegrees(c, start) * kRadiansPerDegree;
        double a1 = SegmentAngleDegrees(c, end) * kRadiansPerDegree;
        // Keeps the sweep running upwards through the zero angle: 300 to 60 degrees becomes 300 to
        // 420, a sweep of 120.
        if (a0 > a1) a1 += kTurn;
        for (POINT p : ArcToPolygonPoints(radius, a0, a1))
            points.push_back(
                {Add95(MulDiv(p.x, a, radius), centre.x), Add95(MulDiv(p.y, b, radius), centre.y)});
    }
    Body95(dst, 4, r, points);
}

void ConvertPolygonAttr95(TLRecDrawObj& dst, const BYTE* poly) {
    dst.FreeData();
    dst.m_attr.Alloc(4);
    dst.m_pen.Alloc(20);
    dst.m_pen.SetDword(0, DWORD(LineWidthToTwips(Float95At(poly + 6))));
    dst.m_pen.SetDword(4, Colour95(poly + 15));
    dst.m_pen.SetDword(8, 0xFFFFFF);
    // A polygon has no pen kind of its own; it gets the same style and kind + 1 that PenStyle
    // gives for kind 1.
    dst.m_pen.SetWord(12, 1);
    dst.m_pen.SetByte(16, BYTE(poly[10] + 1));
    Fill95(dst.m_fill, static_cast<signed char>(poly[11]), poly + 18);
    Shade95(dst.m_shade);
    Arrows95(dst, poly[14]);
}

void ConvertPolygon95(TLRecDrawObj& dst, const BYTE* poly, const POINT* points, int count,
                      const RECT& frame) {
    std::vector<POINT> twips;
    // A null array counts as no points, whatever count says.
    for (int i = 0; points && i < count; ++i)
        twips.push_back({Dots95ToTwips(points[i].x), Dots95ToTwips(points[i].y)});
    Body95(dst, 6, {0, 0, Span95(frame.left, frame.right), Span95(frame.top, frame.bottom)}, twips);
    // Body95 allocates m_obj, so these bytes can be set only after it; it writes nothing to bytes
    // 2 and 3 itself.
    dst.m_obj.SetByte(2, poly[12]);
    dst.m_obj.SetByte(3, poly[13]);
}

void ConvertTemplateLook95(TLRecTemplate& dst, const BYTE* frame) {
    dst.FreeData();
    dst.m_attr.Alloc(4);
    dst.m_pen.Alloc(20);
    dst.m_pen.SetDword(4, Colour16(frame[47] >> 4));
    dst.m_pen.SetDword(8, 0xFFFFFF);
    dst.m_pen.SetByte(16, 2);
    const signed char border = static_cast<signed char>(frame[33]);
    if (border >= 0 && border <= 3) {
        dst.m_pen.SetWord(12, 1);
        // Borders 0 to 3 are 1, 2, 4 and 6 dots wide. Other values go into the style word instead
        // and get a fixed width of 6 twips.
        dst.m_pen.SetDword(0, DWORD(Dots95ToTwips(border == 0 ? 1 : 2 * border)));
    } else {
        dst.m_pen.SetWord(12, WORD(border + 2));
        dst.m_pen.SetDword(0, 6);
    }
    dst.m_fill.Alloc(32);
    dst.m_fill.SetDword(12, 0xC1001E);
    dst.m_fill.SetDword(20, Colour16(frame[47] & 0x0F));
    dst.m_fill.SetDword(24, 0xFFFFFF);
    dst.m_fill.SetWord(28, 1);
    dst.m_fill.SetByte(30, frame[32]);
    dst.m_shade.Alloc(12);
    dst.m_shade.SetDword(0, Colour16(frame[50]));
    dst.m_shade.SetByte(8, 2);
    const BYTE shadow = frame[49];
    // Twenty twips make a point; the largest byte gives 255 * 20 = 5100, which fits a short.
    const short offset = short(frame[51] * 20);
    if (shadow == 2 || shadow == 31 || shadow == 3 || shadow == 32) {
        // Values 2 and 31 shift the shadow to the right, 3 and 32 to the left; the vertical shift
        // is positive for all four.
        dst.m_shade.SetWord(4, WORD(shadow == 2 || shadow == 31 ? offset : -offset));
        dst.m_shade.SetWord(6, WORD(offset));
        dst.m_shade.SetByte(9, 1);
        // Reads back the fill byte stored from frame[32], so this has to stay after the fill
        // block.
        if (dst.m_fill.Byte(30) == 0) dst.m_fill.SetByte(30, 1);
    }
    const RECT box = {S32(frame + 1), S32(frame + 5), S32(frame + 9), S32(frame + 13)};
    const RECT r = {0, 0, Dots95ToTwips(Span95(box.left, box.right)),
                    Dots95ToTwips(Span95(box.top, box.bottom))};
    Body95(dst, 0, r, {});
    for (TLRecBytes* arrow : {&dst.m_arrow1, &dst.m_arrow2}) arrow->Alloc(28);
    dst.m_tmpl.Alloc(72);
    dst.m_tmpl.SetDword(0, shadow);
    // Byte 48 counts in steps of four dots, and a positive result is reduced by one twip: 5 gives
    // 20 dots, 96 twips, and finally 95. ConvertFrame97 computes its margins the same way.
    int margin = Dots95ToTwips(frame[48] * 4);
    if (margin > 0) --margin;
    for (DWORD at : {44u, 48u, 52u, 56u}) dst.m_tmpl.SetDword(at, WORD(margin));
}
