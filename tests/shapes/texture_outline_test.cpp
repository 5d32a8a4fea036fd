/*
 * Checks which path points BuildOutline keeps and which type bytes it gives them. Closing points
 * are reworked only in an outline that has holes and is not marked new; otherwise points and flags
 * pass through unchanged.
 */
#include <gtest/gtest.h>

#include <vector>

#include "common/point_compare.h"
#include "shapes/texture.h"

namespace {

TEST(TextureOutline, ClosingPointsStepBackInOlderOutlinesWithHoles) {
    struct Case {
        int isNew, holes;
        std::vector<BYTE> flags;
        std::vector<int> kept;  // indices of the points that remain
        std::vector<BYTE> types;
    };
    // In the third case the closing point at index 5 goes together with the three before it, and
    // the close bit moves to index 5 - 4 = 1, where 2 | 1 gives 3.
    const Case cases[] = {
        {1, 1, {6, 2, 2, 2, 2, 1}, {0, 1, 2, 3, 4, 5}, {6, 2, 2, 2, 2, 1}},
        {0, 0, {6, 2, 2, 2, 2, 1}, {0, 1, 2, 3, 4, 5}, {6, 2, 2, 2, 2, 1}},
        {0, 1, {6, 2, 2, 2, 2, 1, 6, 2}, {0, 1, 6, 7}, {6, 3, 6, 2}},
        // Closing points among the first four entries stop at the first one.
        {0, 1, {6, 2, 1, 2}, {0, 3}, {7, 2}},
        {0, 1, {1, 6, 2}, {1, 2}, {6, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "new " << c.isNew << ", holes " << c.holes << ", " << c.flags.size());
        TLTexture art;
        std::vector<POINT> pts;
        for (size_t i = 0; i < c.flags.size(); ++i) {
            // Every point has its own coordinates, so comparing points shows which indices were
            // kept.
            pts.push_back({LONG(i * 10), LONG(i)});
            art.m_pathFlags.Add(c.flags[i]);
        }
        art.SetPoints(pts.data(), int(pts.size()));
        art.m_bNew = c.isNew;
        art.m_bHoles = c.holes;
        TLOutlinePath path;
        EXPECT_EQ(art.BuildOutline(&path), int(c.kept.size()));
        std::vector<POINT> expected;
        for (int i : c.kept) expected.push_back(pts[size_t(i)]);
        EXPECT_EQ(path.points, expected);
        EXPECT_EQ(path.types, c.types);
    }
}

}  // namespace
