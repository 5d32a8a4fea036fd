#include <gtest/gtest.h>

#include "layout/driver_fixture.h"

namespace {

struct AlignCase {
    const char* name;
    const char* text;
    std::vector<int> advances;
    int align;
    int width;
    std::vector<int> expected;  // x of every node and the end of the line
};

class DriverAlign : public ::testing::TestWithParam<AlignCase> {};

TEST_P(DriverAlign, PlacesNodes) {
    const AlignCase& c = GetParam();
    DriverLine d(c.text, c.advances, c.align, c.width);
    d.st.AlignLine();
    EXPECT_EQ(d.X(), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DriverAlign,
    ::testing::Values(
        // Centre: the odd twip of the slack is dropped; a slack of 1 moves nothing.
        AlignCase{"CentreOddSlack", "abc", {10, 10, 10}, PA_CENTER, 35, {2, 12, 22, 32}},
        AlignCase{"CentreSlackOne", "abc", {10, 10, 10}, PA_CENTER, 31, {0, 10, 20, 30}},
        // Right: trailing spaces take no part and are pinned at the segment end.
        AlignCase{"RightTrailingSpaces", "ab  ", {10, 10, 5, 5}, PA_RIGHT, 50, {30, 40, 50, 50, 55}},
        // Justified: 10 twips over 3 spaces give them 4, 3 and 3.
        AlignCase{"Justify",
                  "a b c d",
                  {10, 10, 10, 10, 10, 10, 10},
                  PA_JUSTIFY,
                  80,
                  {0, 10, 24, 34, 47, 57, 70, 80}},
        // The last line of a justified paragraph stays as composed; full justification takes it too.
        AlignCase{"JustifyLastLine",
                  "a b c\n",
                  {10, 10, 10, 10, 10, 1},
                  PA_JUSTIFY,
                  70,
                  {0, 10, 20, 30, 40, 50, 51}},
        AlignCase{"JustifyAllLastLine",
                  "a b c\n",
                  {10, 10, 10, 10, 10, 1},
                  PA_DISTRIBUTEALL,
                  70,
                  {0, 10, 30, 40, 60, 70, 71}},
        // Distribution: a slack of 7 over 3 gaps shifts the nodes by 3, 5 and 7.
        AlignCase{"Distribute", "abcd", {10, 10, 10, 10}, PA_DISTRIBUTE, 47, {0, 13, 25, 37, 47}},
        // A line that fills its segment is left alone.
        AlignCase{"RightFull", "abc", {10, 10, 10}, PA_RIGHT, 30, {0, 10, 20, 30}}),
    [](const ::testing::TestParamInfo<AlignCase>& info) { return std::string(info.param.name); });

TEST(DriverAlignSegments, EachRunAlignsInItsOwnSegment) {
    // Two free stretches of 40 twips around an object 20 twips wide: "ab" lies in the first, "cd" in
    // the second.
    DriverLine d("abcd", {10, 10, 10, 10}, PA_RIGHT, 100);
    d.st.m_XPos[2] = 60;
    d.st.m_XPos[3] = 70;
    d.st.m_XPos[4] = 80;
    d.st.m_SegStart[0] = 1000;
    d.st.m_SegWidth[0] = 40;
    d.st.m_SegStart[1] = 1060;
    d.st.m_SegWidth[1] = 40;
    d.st.m_nSegmentCount = 2;
    d.st.AlignLine();
    EXPECT_EQ(d.X(), (std::vector<int>{20, 30, 80, 90, 100}));
}

}  // namespace
