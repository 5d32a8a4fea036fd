/*
 * Checks how points with flags become polygon figures: how many points each figure has and how the
 * figures fall into groups. The first test is a table of flag sequences that compares counts only.
 * The second compares the stored points, taking the expected curve from the flattener itself, then
 * builds into the same set again so that leftovers would show.
 */
#include "drawing/polygon_set.h"

#include <gtest/gtest.h>

#include <vector>

#include "common/point_compare.h"
#include "geometry/curve_flatten.h"

namespace {

std::vector<int> PolySetInts(const TLIntArray& a) {
    return std::vector<int>(a.GetData(), a.GetData() + a.GetSize());
}

TEST(PolygonSet, FiguresFromFlaggedPaths) {
    struct Case {
        std::vector<BYTE> flags;
        std::vector<int> counts;
        // Figures per group, adding up to the figure count. Flag 1 ends a group and flag 3 does
        // not, so 6 2 1 6 2 3 6 2 gives 1, then 2.
        std::vector<int> closings;
    };
    // Points 0..n-1 at (10 i, 100 + i) unless a curve is flattened (its points are counted below).
    const Case cases[] = {
        {{6, 2, 2, 1}, {4}, {1}},
        {{6, 2, 2, 6, 2, 2}, {3, 3}, {2}},
        {{6, 2, 4, 4, 5}, {3}, {1}},  // the two curve points before the close are dropped
        {{6, 0, 2, 8, 1}, {3}, {1}},  // flags 0 and 8 are skipped
        {{2, 2, 6, 2}, {4}, {1}},     // no move-to first: the move-to joins the figure
        {{6, 2, 1, 6, 2, 3, 6, 2}, {3, 3, 2}, {1, 2}},
        {{}, {}, {0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.flags.size() << " flags");
        std::vector<POINT> pts;
        for (size_t i = 0; i < c.flags.size(); ++i) pts.push_back({LONG(10 * i), LONG(100 + i)});
        TLPolySet set;
        // In the empty case both pointers may be null, with a count of 0.
        set.BuildFromPath(pts.data(), c.flags.data(), int(pts.size()));
        EXPECT_EQ(PolySetInts(set.m_counts), c.counts);
        EXPECT_EQ(PolySetInts(set.m_closings), c.closings);
        EXPECT_EQ(set.m_nFigures, int(c.counts.size()));
    }
}

TEST(PolygonSet, CurvePointsAreFlattenedAndTheSetIsRebuilt) {
    const POINT pts[5] = {{0, 0}, {0, 0}, {100, 0}, {100, 100}, {0, 100}};
    const BYTE flags[5] = {6, 4, 4, 4, 1};
    TLPolySet set;
    set.BuildFromPath(pts, flags, 5);
    // The curve is made of the three points flagged 4 alone, so the move-to point stays in front
    // although pts[1] equals it.
    std::vector<POINT> expected{pts[0]};
    for (POINT p : QuadBezierToPoints(pts[1], pts[2], pts[3])) expected.push_back(p);
    expected.push_back(pts[4]);
    EXPECT_EQ(std::vector<POINT>(set.m_points.GetData(), set.m_points.GetData() + set.m_points.GetSize()),
              expected);
    EXPECT_EQ(PolySetInts(set.m_counts), (std::vector<int>{int(expected.size())}));
    EXPECT_EQ(PolySetInts(set.m_closings), (std::vector<int>{1}));

    // Building again starts afresh.
    set.BuildFromPath(pts, flags, 0);
    EXPECT_EQ(set.m_points.GetSize(), 0);
    EXPECT_EQ(PolySetInts(set.m_counts), (std::vector<int>{}));
    // Without figures there is still one entry, a 0.
    EXPECT_EQ(PolySetInts(set.m_closings), (std::vector<int>{0}));
}

}  // namespace
