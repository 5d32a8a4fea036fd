// Drawing records of 95/4.5 documents as drawing holders: pens, fills, arrows and the geometry of
// lines, arcs, pies, ellipses and polygons.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "files/convert95_draw.h"
#include "files/rec_draw.h"
#include "files/rec_frame.h"
#include "model/base/byte_order.h"

namespace {

// Builds the 32-byte attribute record the converters read: the rectangle as four longs at 0 to 15,
// the width as a float at 16, then pen, fill and arrow bytes from 20. The defaults give a pen of
// kind 1, no fill and no arrows, so a geometry test passes only the rectangle.
std::vector<BYTE> Att95(RECT g, BYTE penKind = 1, BYTE penSub = 0, signed char pattern = -1,
                        BYTE arrows = 0) {
    std::vector<BYTE> a(32, 0);
    PutLong(a.data(), g.left);
    PutLong(a.data() + 4, g.top);
    PutLong(a.data() + 8, g.right);
    PutLong(a.data() + 12, g.bottom);
    const float width = 1.0f;
    std::memcpy(a.data() + 16, &width, 4);
    a[20] = penKind;
    a[21] = penSub;
    a[22] = BYTE(pattern);
    // The pattern is signed: -1 is stored as 0xFF and means no fill, while 0 and up choose a
    // pattern.
    a[23] = arrows;
    a[26] = 0x10;
    return a;
}

std::vector<POINT> PointsOf(const TLRecDrawObj& obj) {
    std::vector<POINT> pts;
    // Each point is two 32-bit longs. Testing i + 8 against the size keeps an empty or cut-off
    // array from being read past its end, without subtracting from an unsigned size.
    for (size_t i = 0; i + 8 <= obj.m_obj.extra.size(); i += 8)
        pts.push_back({LongAt(obj.m_obj.extra.data() + i), LongAt(obj.m_obj.extra.data() + i + 4)});
    return pts;
}

// Allows 3 twips on each axis for the rounding of computed curve points.
bool Near(POINT a, POINT b) {
    return std::abs(a.x - b.x) <= 3 && std::abs(a.y - b.y) <= 3;
}

}  // namespace

TEST(Convert95Draw, PensFillsAndArrows) {
    const struct {
        BYTE kind, sub;
        WORD style;
        // The second and third rows of kind 2 and the rows of kind 3 show that the sub byte picks
        // the style; 0x11 and 9 fall back to style 0 but keep pen kind 2, whereas kind 7 yields 0
        // for both.
        BYTE penKind;
    } pens[] = {{1, 3, 1, 4}, {2, 0x99, 2, 2}, {2, 0xD5, 5, 2}, {2, 0x11, 0, 2},
                {3, 5, 7, 2}, {3, 9, 0, 2},    {7, 0, 0, 0}};
    for (const auto& p : pens) {
        TLRecDrawObj obj;
        // The temporary vector lives until the end of the full expression, so its data() pointer
        // holds for the call but must not be kept.
        ConvertDrawAttrArrows95(obj, Att95({}, p.kind, p.sub).data());
        EXPECT_EQ(obj.m_pen.Word(12), p.style) << int(p.kind) << " " << int(p.sub);
        EXPECT_EQ(obj.m_pen.Byte(16), p.penKind) << int(p.kind) << " " << int(p.sub);
        EXPECT_EQ(obj.m_pen.Dword(0), 6u);
        EXPECT_EQ(obj.m_pen.Dword(4), 0x10u);
    }
    // Arrow bits are separate: 2 sets only the second arrow, 3 sets both.
    TLRecDrawObj none;
    ConvertDrawAttrArrows95(none, Att95({}, 1, 0, -1, 2).data());
    EXPECT_EQ(none.m_fill.Byte(30), 0);
    EXPECT_EQ(none.m_fill.Word(28), 0);
    EXPECT_EQ(none.m_arrow1.Word(24), 0);
    EXPECT_EQ(none.m_arrow2.Word(24), 1);
    // Pattern 3 is stored as 4, one higher, which leaves 0 for no fill.
    TLRecDrawObj filled;
    ConvertDrawAttrArrows95(filled, Att95({}, 1, 0, 3, 3).data());
    EXPECT_EQ(filled.m_fill.Byte(30), 4);
    EXPECT_EQ(filled.m_fill.Word(28), 1);
    EXPECT_EQ(filled.m_arrow1.Word(24), 1);
    EXPECT_EQ(filled.m_arrow2.Word(24), 1);
    EXPECT_EQ(filled.m_shade.Dword(0), 0xC6C6C6u);
}

TEST(Convert95Draw, ArcsRunFromStartToEndInTheirQuarter) {
    // Start and end in 300 dpi; the quarter's ends and its corner in twips (100 dots = 480 twips):
    // the slice runs from its start to its end and closes at the corner.
    const struct {
        // The rectangle is not normalised: left/top and right/bottom are the arc's two ends. The
        // points go counter-clockwise on a page whose y grows downwards, so the second row begins
        // at right/bottom, (480, 480), and finishes at left/top.
        RECT g;
        POINT first, last, corner;
    } cases[] = {
        {{0, 100, 100, 0}, {0, 480}, {480, 0}, {0, 0}},
        {{0, 0, 100, 100}, {480, 480}, {0, 0}, {0, 480}},
    };
    for (const auto& c : cases) {
        TLRecDrawObj obj;
        ConvertArc95(obj, Att95(c.g).data());
        EXPECT_EQ(obj.m_obj.Word(0), 3);
        const std::vector<POINT> pts = PointsOf(obj);
        // The checks below index the last two points: the corner closes the slice, so the arc's
        // own end is the one before it.
        ASSERT_GE(pts.size(), 3u);
        EXPECT_TRUE(Near(pts.front(), c.first)) << pts.front().x << "," << pts.front().y;
        EXPECT_TRUE(Near(pts[pts.size() - 2], c.last))
            << pts[pts.size() - 2].x << "," << pts[pts.size() - 2].y;
        EXPECT_TRUE(Near(pts.back(), c.corner));
        for (POINT p : pts) {
            EXPECT_LE(p.x, 480);
            EXPECT_LE(p.y, 480);
        }
    }
}

TEST(Convert95Draw, PieEndBelowStartGoesThroughAngleZero) {
    // A full-width pie from the top (start) to the right (end): the end angle is raised a turn, so
    // the slice covers three quarters and reaches the left and the bottom of its frame.
    const RECT frame = {1000, 1000, 1480, 1480};
    TLRecDrawObj obj;
    ConvertPie95(obj, Att95({50, 0, 100, 50}).data(), frame);
    EXPECT_EQ(obj.m_obj.Word(0), 4);
    const std::vector<POINT> pts = PointsOf(obj);
    ASSERT_GE(pts.size(), 3u);
    // Both start at the opposite extreme, so a slice that stayed in the top right quarter would
    // leave minX near 240 and fail. Points are relative to the frame, hence 0 to 480 and not 1000
    // to 1480.
    LONG minX = 480, maxY = 0;
    for (POINT p : pts) {
        minX = std::min(minX, p.x);
        maxY = std::max(maxY, p.y);
    }
    EXPECT_LE(minX, 3);
    EXPECT_GE(maxY, 477);
}

TEST(Convert95Draw, EllipseLineAndPolygon) {
    TLRecDrawObj ellipse;
    ConvertEllipse95(ellipse, Att95({0, 0, 200, 100}).data());
    EXPECT_EQ(ellipse.m_obj.Word(0), 5);
    EXPECT_EQ(ellipse.m_obj.Dword(12), 960u);
    for (POINT p : PointsOf(ellipse)) {
        EXPECT_LE(p.x, 961);
        EXPECT_LE(p.y, 481);
    }
    TLRecDrawObj line;
    // At 4.8 twips a dot, 10 becomes 48.
    ConvertLine95(line, Att95({10, 20, -30, 40}).data());
    EXPECT_EQ(line.m_obj.Word(0), 0);
    EXPECT_EQ(line.m_obj.Dword(68), 2u);
    const std::vector<POINT> ends = PointsOf(line);
    EXPECT_EQ(ends[0].x, 48);
    EXPECT_EQ(ends[1].x, 0);  // negative coordinates become 0
    // Polygons have their own 21-byte attribute record: byte 11 holds the signed pattern, and the
    // 7 in byte 12 reappears in byte 2 of the object.
    std::vector<BYTE> poly(21, 0);
    poly[10] = 1;
    poly[11] = BYTE(-1);
    poly[12] = 7;
    const POINT pts[3] = {{0, 0}, {100, 0}, {50, 50}};
    TLRecDrawObj polygon;
    ConvertPolygonAttr95(polygon, poly.data());
    ConvertPolygon95(polygon, poly.data(), pts, 3, {100, 100, 580, 340});
    EXPECT_EQ(polygon.m_obj.Word(0), 6);
    EXPECT_EQ(polygon.m_obj.Byte(2), 7);
    EXPECT_EQ(polygon.m_obj.Dword(12), 480u);
    EXPECT_EQ(PointsOf(polygon)[2].x, 240);
    EXPECT_EQ(polygon.m_pen.Byte(16), 2);
    EXPECT_EQ(polygon.m_fill.Byte(30), 0);
}

// Geometry from a damaged file converts without overflow (the sanitizers watch the arithmetic).
TEST(Convert95Draw, ExtremeGeometryConvertsWithoutOverflow) {
    // The first width is 2^32 - 1, too large for a 32-bit LONG; the second rectangle has its left
    // and right reversed.
    const RECT extremes[] = {{INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX}, {INT32_MAX, 0, INT32_MIN, 1}};
    for (const RECT& g : extremes) {
        TLRecDrawObj obj;
        ConvertEllipse95(obj, Att95(g).data());
        ConvertArc95(obj, Att95(g).data());
        ConvertPie95(obj, Att95(g).data(), g);
        for (POINT p : PointsOf(obj)) {
            EXPECT_GE(p.x, 0);
            EXPECT_GE(p.y, 0);
        }
    }
    TLRecBytes frame;
    frame.Alloc(124);
    // These two values are also 2^32 - 1 apart, so their plain 32-bit difference would overflow.
    frame.SetDword(24, DWORD(INT32_MIN));
    frame.SetDword(32, DWORD(INT32_MAX));
    EXPECT_EQ(MirrorBodyX(frame, 1), 1);
}
