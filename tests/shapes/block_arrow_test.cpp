#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <vector>

#include "common/block_list.h"
#include "common/point_compare.h"
#include "platform/afx/exceptions.h"
#include "platform/win/resource.h"
#include "res/string_ids.h"
#include "shapes/template_families.h"

namespace {

using namespace memarchive;

std::vector<POINT> ArrowPoints(const TLPointArray& a) {
    return std::vector<POINT>(a.GetData(), a.GetData() + a.GetSize());
}

std::vector<BYTE> ArrowFlags(const TLFlagList& a) {
    return std::vector<BYTE>(a.GetData(), a.GetData() + a.GetSize());
}

bool SameArrowPoints(const std::vector<POINT>& a, const std::vector<POINT>& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i].x != b[i].x || a[i].y != b[i].y) return false;
    return true;
}

std::string ArrowText(const std::vector<POINT>& pts) {
    std::string s;
    for (POINT p : pts) s += "(" + std::to_string(p.x) + ", " + std::to_string(p.y) + ") ";
    return s;
}

// Whether two edges of a closed outline cross each other properly (touching does not count).
bool ArrowOutlineCrossesItself(const std::vector<POINT>& pts) {
    auto side = [](POINT a, POINT b, POINT c) {
        const long long v = (long long)(b.x - a.x) * (c.y - a.y) - (long long)(b.y - a.y) * (c.x - a.x);
        return (v > 0) - (v < 0);
    };
    const size_t n = pts.size();
    for (size_t i = 0; i < n; ++i) {
        for (size_t j = i + 2; j < n; ++j) {
            if (i == 0 && j == n - 1) continue;  // neighbours through the closing edge
            const POINT a = pts[i], b = pts[(i + 1) % n], c = pts[j], d = pts[(j + 1) % n];
            if (side(a, b, c) * side(a, b, d) < 0 && side(c, d, a) * side(c, d, b) < 0) return true;
        }
    }
    return false;
}

// An arrow of the type with the given key points and sizes in a rect, built once.
std::unique_ptr<TLBlockArrow> KeyedArrow(int type, RECT rect, std::initializer_list<POINT> keys,
                                         std::initializer_list<int> params) {
    auto a = std::make_unique<TLBlockArrow>();
    a->m_nType = type;
    a->m_rcLogical = rect;
    for (POINT k : keys) a->m_extraPoints.Add(k);
    int i = 0;
    for (int p : params) a->m_nArrowParams[i++] = p;
    a->BuildShapeOutline();
    a->BuildInnerOutline();
    return a;
}

// A new arrow of the type made the way the creation tool makes it.
std::unique_ptr<TLBlockArrow> NewArrow(int type, RECT rect) {
    auto a = std::make_unique<TLBlockArrow>();
    a->SetFrameRect(&rect, -1);
    a->SetFrameRect(&rect, type);
    return a;
}

}  // namespace

TEST(BlockArrow, OutlineAndTextBoxFromKeyPointsAndSizes) {
    // Head up at (100, 0), tail end (100, 1000): hy = MulDiv(100, 300, 200) = 150.
    auto up = KeyedArrow(301, {0, 0, 200, 1000}, {{100, 0}, {100, 1000}}, {0, 300, 200, 0, 100, 0});
    EXPECT_TRUE(
        SameArrowPoints(ArrowPoints(up->m_strokePoints),
                        {{200, 300}, {300, 300}, {100, 0}, {-100, 300}, {0, 300}, {0, 1000}, {200, 1000}}))
        << ArrowText(ArrowPoints(up->m_strokePoints));
    EXPECT_EQ(ArrowFlags(up->m_strokeFlags), (std::vector<BYTE>{6, 2, 2, 2, 2, 2, 1}));
    EXPECT_EQ(up->m_rcTextBox, (RECT{0, 150, 200, 1000}));
    EXPECT_EQ(ArrowFlags(up->m_fillFlags), ArrowFlags(up->m_strokeFlags));
    EXPECT_TRUE(SameArrowPoints(ArrowPoints(up->m_fillPoints), ArrowPoints(up->m_strokePoints)));

    // The same arrow in a rect away from the origin moves with its corner.
    auto moved = KeyedArrow(301, {50, 20, 250, 1020}, {{100, 0}, {100, 1000}}, {0, 300, 200, 0, 100, 0});
    EXPECT_EQ(moved->m_strokePoints[2], (POINT{150, 20}));
    EXPECT_EQ(moved->m_rcTextBox, (RECT{50, 170, 250, 1020}));

    struct Case {
        const char* what;
        int type;
        std::initializer_list<POINT> keys;
        std::initializer_list<int> params;
        RECT box;
    } cases[] = {
        // A zero divisor makes the head inset -1: the text box starts one unit beyond the tip.
        {"p3 0: hx -1", 302, {{0, 50}, {400, 50}}, {100, 0, 0, 0, 0, 20}, {-1, 30, 400, 70}},
        {"p2 0: hy -1", 301, {{100, 0}, {100, 1000}}, {0, 300, 0, 0, 100, 0}, {0, -1, 200, 1000}},
        // Boxes are normalised: a tail above the tip still gives left <= right, top <= bottom.
        {"reversed", 301, {{100, 1000}, {100, 0}}, {0, 300, 200, 0, 100, 0}, {0, 0, 200, 1150}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto a = KeyedArrow(c.type, {0, 0, 400, 1000}, c.keys, c.params);
        EXPECT_EQ(a->m_rcTextBox, c.box);
    }
}

TEST(BlockArrow, EveryTypeHasItsOutlineAndNewArrowsFitTheirRect) {
    struct Group {
        int first, last, points, keys;
    } groups[] = {
        {301, 304, 7, 2},  {305, 312, 9, 2},  {313, 328, 11, 3}, {329, 330, 10, 2},
        {331, 334, 12, 2}, {335, 342, 14, 3}, {343, 346, 17, 3}, {347, 347, 24, 4},
    };
    const RECT rects[] = {{0, 0, 2400, 1200}, {0, 0, 700, 3000}};
    for (const Group& g : groups) {
        for (int type = g.first; type <= g.last; ++type) {
            for (const RECT& r : rects) {
                SCOPED_TRACE(type);
                auto a = NewArrow(type, r);
                const std::vector<POINT> pts = ArrowPoints(a->m_strokePoints);
                ASSERT_EQ(int(pts.size()), g.points) << ArrowText(pts);
                EXPECT_EQ(a->m_extraPoints.GetSize(), g.keys);
                EXPECT_EQ(a->m_strokeFlags[0], PF_MOVETO);
                EXPECT_EQ(a->m_strokeFlags[g.points - 1], PF_CLOSE);
                EXPECT_TRUE(SameArrowPoints(ArrowPoints(a->m_fillPoints), pts));
                // Everything inside the rect, the first tip on its edge, a text box with room.
                for (POINT p : pts) {
                    EXPECT_TRUE(p.x >= 0 && p.x <= r.right && p.y >= 0 && p.y <= r.bottom) << ArrowText(pts);
                }
                EXPECT_FALSE(ArrowOutlineCrossesItself(pts)) << ArrowText(pts);
                const POINT tip = a->m_extraPoints[0];
                EXPECT_TRUE(tip.x == 0 || tip.y == 0 || tip.x == r.right || tip.y == r.bottom);
                const RECT box = a->m_rcTextBox;
                EXPECT_TRUE(box.left < box.right && box.top < box.bottom && box.left >= 0 && box.top >= 0 &&
                            box.right <= r.right && box.bottom <= r.bottom);
                // Block arrows carry no connection points.
                EXPECT_EQ(a->m_nConnPoints, 0);
            }
        }
    }
    // No outline for a type that is not a block arrow; the text box stays.
    TLBlockArrow other;
    other.m_nType = 348;
    other.m_rcTextBox = {1, 2, 3, 4};
    other.m_rcLogical = {0, 0, 100, 100};
    other.BuildShapeOutline();
    EXPECT_EQ(other.m_strokePoints.GetSize(), 0);
    EXPECT_EQ(other.m_rcTextBox, (RECT{1, 2, 3, 4}));
}

TEST(BlockArrow, FourHeadsTakeOnePointsHeightFromTheFourthKey) {
    auto a = KeyedArrow(347, {0, 0, 1000, 1000}, {{500, 0}, {0, 500}, {500, 1000}, {1000, 600}},
                        {100, 100, 80, 80, 40, 40});
    EXPECT_EQ(a->m_strokePoints[17], (POINT{540, 640}));   // after the bottom head: K3.y + p5
    EXPECT_EQ(a->m_strokePoints[18], (POINT{900, 540}));   // the right head: K1.y + p5
    EXPECT_EQ(a->m_strokePoints[20], (POINT{1000, 500}));  // its tip (K3.x, K1.y)
}

TEST(BlockArrow, FittingScalesSizesAndKeyPoints) {
    auto a = KeyedArrow(302, {0, 0, 1000, 401}, {{0, 200}, {1000, 200}}, {301, 7, 0, 151, 0, 51});
    EXPECT_EQ(a->FitArrowToRect({0, 0, 2000, 802}), 1);
    EXPECT_EQ(a->m_rcLogical, (RECT{0, 0, 2000, 802}));
    EXPECT_EQ(std::vector<int>(a->m_nArrowParams, a->m_nArrowParams + 6),
              (std::vector<int>{602, 14, 0, 302, 0, 102}));
    EXPECT_EQ(a->m_extraPoints[1], (POINT{2000, 400}));
    EXPECT_EQ(a->m_strokePoints[0], (POINT{602, 298}));  // K0 + (p0, -p5) of the rebuilt outline

    // Odd factors truncate.
    auto b = KeyedArrow(302, {0, 0, 1000, 400}, {{0, 200}, {1000, 200}}, {333, 0, 0, 150, 0, 55});
    b->FitArrowToRect({0, 0, 500, 200});
    EXPECT_EQ(b->m_nArrowParams[0], 166);
    EXPECT_EQ(b->m_nArrowParams[5], 27);

    // No outline yet: nothing changes.
    TLBlockArrow empty;
    empty.m_nType = 302;
    empty.m_rcLogical = {0, 0, 100, 100};
    empty.m_nArrowParams[0] = 10;
    EXPECT_EQ(empty.FitArrowToRect({0, 0, 300, 300}), 0);
    EXPECT_EQ(empty.m_nArrowParams[0], 10);
    EXPECT_EQ(empty.m_rcLogical, (RECT{0, 0, 100, 100}));
    EXPECT_EQ(empty.m_strokePoints.GetSize(), 0);

    // A fill path built on an empty stroke path builds the stroke path first.
    TLBlockArrow fresh;
    fresh.m_nType = 301;
    fresh.m_rcLogical = {0, 0, 200, 1000};
    fresh.m_extraPoints.Add(POINT{100, 0});
    fresh.m_extraPoints.Add(POINT{100, 1000});
    fresh.BuildInnerOutline();
    EXPECT_EQ(fresh.m_strokePoints.GetSize(), 7);
    EXPECT_TRUE(SameArrowPoints(ArrowPoints(fresh.m_fillPoints), ArrowPoints(fresh.m_strokePoints)));
    EXPECT_EQ(ArrowFlags(fresh.m_fillFlags), ArrowFlags(fresh.m_strokeFlags));
}

TEST(BlockArrow, RebuildsKeepKeyPointsAndSizesStretched) {
    auto a = KeyedArrow(305, {0, 0, 1000, 500}, {{0, 100}, {800, 500}}, {200, 50, 60, 90, 40, 30});
    a->MoveResizeEx({0, 0, 2000, 1000}, 1);
    EXPECT_EQ(a->m_extraPoints.GetSize(), 2);
    EXPECT_EQ(a->m_extraPoints[0], (POINT{0, 200}));
    EXPECT_EQ(a->m_extraPoints[1], (POINT{1600, 1000}));
    EXPECT_EQ(std::vector<int>(a->m_nArrowParams, a->m_nArrowParams + 6),
              (std::vector<int>{400, 100, 120, 180, 80, 60}));
    EXPECT_EQ(a->m_strokePoints.GetSize(), 9);
    EXPECT_EQ(a->m_strokePoints[2], (POINT{0, 200}));

    // The same rect rebuilds to the same outline.
    const std::vector<POINT> before = ArrowPoints(a->m_strokePoints);
    a->MoveResizeEx({0, 0, 2000, 1000}, 1);
    EXPECT_TRUE(SameArrowPoints(ArrowPoints(a->m_strokePoints), before));

    // Fewer key points than the type uses, or key points of another type: the type's defaults.
    auto cross = KeyedArrow(301, {0, 0, 2400, 2400}, {{1200, 0}, {1200, 2400}}, {0, 300, 200, 0, 100, 0});
    cross->SetTemplateType(347, 0);
    ASSERT_EQ(cross->m_extraPoints.GetSize(), 4);
    EXPECT_EQ(cross->m_extraPoints[0], (POINT{1200, 0}));
    EXPECT_EQ(cross->m_extraPoints[1], (POINT{0, 1200}));
    EXPECT_EQ(cross->m_extraPoints[3], (POINT{2400, 1200}));
    EXPECT_EQ(cross->m_strokePoints.GetSize(), 24);
    cross->SetTemplateType(302, 0);
    EXPECT_EQ(cross->m_extraPoints[0], (POINT{0, 1200}));
    EXPECT_EQ(cross->m_strokePoints[2], (POINT{0, 1200}));
}

TEST(BlockArrow, FarCoordinatesSaturate) {
    // Sums beyond 32 bits stay at the ends of the range instead of wrapping.
    auto a = KeyedArrow(301, {0, 0, 10, 10}, {{INT_MAX - 5, INT_MIN + 5}, {INT_MIN + 5, INT_MAX - 5}},
                        {0, INT_MAX, INT_MAX, 0, INT_MAX, 0});
    EXPECT_EQ(a->m_strokePoints[0], (POINT{INT_MAX, 4}));  // K0 + (p4, p1)
    EXPECT_EQ(a->m_strokePoints[3], (POINT{-5, 4}));       // K0 + (-p2, p1)
    EXPECT_EQ(a->m_strokePoints[5], (POINT{INT_MIN, INT_MAX - 5}));
}

TEST(BlockArrow, RecordRoundTripAndAFailedReadKeepsTheSizes) {
    auto a = NewArrow(331, {0, 0, 1200, 900});
    const Bytes stored = Store([&](CArchive& ar) { a->Serialize(ar); });
    const std::vector<StoredBlock> blocks = SplitBlocks(stored);
    ASSERT_EQ(blocks.size(), 9u);
    EXPECT_EQ(blocks[8].tag, 0x11010b05u);
    const int* p = a->m_nArrowParams;
    EXPECT_EQ(blocks[8].body, Le32({p[0], p[1], p[2], p[3], p[4], p[5]}));

    TLBlockArrow back;
    Loader in(stored);
    back.Serialize(in.ar);
    EXPECT_TRUE(SameArrowPoints(ArrowPoints(back.m_strokePoints), ArrowPoints(a->m_strokePoints)));
    EXPECT_EQ(Store([&](CArchive& ar) { back.Serialize(ar); }), stored);
    // The loaded key points carry the next rebuild.
    back.MoveResizeEx({0, 0, 2400, 1800}, 1);
    EXPECT_EQ(back.m_extraPoints[1], (POINT{2 * a->m_extraPoints[1].x, 2 * a->m_extraPoints[1].y}));

    TLBlockArrow broken;
    for (int i = 0; i < 6; ++i) broken.m_nArrowParams[i] = 7 + i;
    EXPECT_EQ(RefusalText(broken, Bytes(stored.begin(), stored.end() - 1)),
              FindResourceString(IDS_ERR_READ_BLOCKARROW));
    EXPECT_EQ(std::vector<int>(broken.m_nArrowParams, broken.m_nArrowParams + 6),
              (std::vector<int>{7, 8, 9, 10, 11, 12}));
}
