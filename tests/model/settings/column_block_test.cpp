/*
 * Tests TLColumn, a page body divided into groups that are each divided into columns. In
 * horizontal writing, group sizes and gaps run down the page and column lengths and gaps run
 * across it; rectangles come from adding them up from the margins. Merging and splitting are
 * checked largely by sums, which must again fill the A4 body of 9638 by 14004. The rest covers the
 * stored byte form and the preview, whose drawing calls are read back as text from a recording
 * device context.
 */
#include <gtest/gtest.h>

#include "model/settings/column_block.h"
#include "platform/win/gdi.h"
#include "platform/win/gdi_device.h"
#include "platform/win/msgbox.h"

namespace {

bool operator==(const RECT& a, const RECT& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

const RECT kA4 = {0, 0, 11906, 16838};

// Two groups: sizes 4000 and 5000 with a gap of 300; two columns in the first, three in the second.
TLColumn TwoGroups() {
    TLColumn c;
    c.m_nColumns[0] = 2;
    c.m_nColumns[1] = 3;
    c.m_wGroupSize[0] = 4000;
    c.m_wGroupSize[1] = 5000;
    c.m_wGroupGap[0] = 300;
    c.m_wLength[0][0] = c.m_wLength[0][1] = 4700;
    c.m_wGap[0][0] = 238;
    // The lengths differ by one, so a check can tell which column it got.
    for (int i = 0; i < 3; ++i) c.m_wLength[1][i] = 3100 + i;
    c.m_wGap[1][0] = c.m_wGap[1][1] = 169;
    // Has to follow the column counts, because the numbers run on across groups: 1 and 2, then 3
    // to 5.
    c.NumberColumns();
    return c;
}

}  // namespace

TEST(ColumnBlock, DefaultsAreTheA4Body) {
    TLColumn c;
    RECT rects[6][8] = {};
    c.GetColumnRects(rects, 11906);
    EXPECT_TRUE(rects[0][0] == (RECT{1134, 1417, 10772, 15421}));
    EXPECT_EQ(c.GetGroupCount(), 1);
    EXPECT_EQ(c.m_nNumber[0][0], 1);
    EXPECT_EQ(c.GetMargin(0), 1134);
    EXPECT_EQ(c.GetMargin(7), 1417);
    EXPECT_EQ(c.GetMargin(2), 0);

    // Vertical writing measures the group leftwards from the right margin; the sizes stay as stored.
    c.m_bVertical = 1;
    // The group size now runs sideways, 10772 - 14004 = -3232, and the column length runs down,
    // 1417 + 9638 = 11055.
    c.GetColumnRects(rects, 11906);
    EXPECT_TRUE(rects[0][0] == (RECT{-3232, 1417, 10772, 11055}));
}

TEST(ColumnBlock, RectanglesOfGroupsAndColumns) {
    TLColumn c = TwoGroups();
    RECT r[6][8] = {};
    c.GetColumnRects(r, 11906);
    EXPECT_TRUE(r[0][0] == (RECT{1134, 1417, 5834, 5417}));
    EXPECT_TRUE(r[0][1] == (RECT{6072, 1417, 10772, 5417}));
    EXPECT_TRUE(r[1][0] == (RECT{1134, 5717, 4234, 10717}));
    // The left edge is 1134 + 3100 + 169 + 3101 + 169 = 7673, and the column's own 3102 gives
    // 10775.
    EXPECT_TRUE(r[1][2] == (RECT{7673, 5717, 10775, 10717}));
    EXPECT_EQ(c.m_nNumber[1][2], 5);

    // A group without columns ends the groups, whatever follows it.
    c.m_nColumns[2] = 0;
    c.m_nColumns[3] = 4;
    EXPECT_EQ(c.GetGroupCount(), 2);

    POINT a, b;
    const SIZE paper = {11906, 16838};
    // a.y is not the group's lower edge but the middle of the gap of 300 below it. GetColumnRect
    // does the same across the page, where half of 169 is cut to 84.
    ASSERT_TRUE(c.GetGroupRect(0, &paper, &a, &b));
    EXPECT_EQ(a.y, 1417 + 4000 + 150);
    EXPECT_EQ(b.x, 11906 - 1134);
    ASSERT_TRUE(c.GetColumnRect(1, 0, &paper, &a, &b));
    EXPECT_EQ(a.x, 1134 + 3100 + 84);
    EXPECT_EQ(a.y, 1417 + 4300);
    EXPECT_EQ(b.y, 1417 + 4300 + 5000);
    // Group 1 has columns 0 to 2, so 3 is refused, and a.x no longer holds the earlier result.
    EXPECT_FALSE(c.GetColumnRect(1, 3, &paper, &a, &b));
    EXPECT_EQ(a.x, 0);
}

TEST(ColumnBlock, EqualDivisionGivesTheRemainderToTheFirstParts) {
    WORD parts[8] = {}, gaps[8] = {7, 7, 7, 7, 7, 7, 7, 7};
    // Two gaps of 10 leave 980 for three parts: 326 each and 2 over, which go to the first two.
    DivideEqually(parts, gaps, 3, 1000, 10);
    EXPECT_EQ(parts[0], 327);
    EXPECT_EQ(parts[1], 327);
    EXPECT_EQ(parts[2], 326);
    EXPECT_EQ(gaps[0], 10);
    EXPECT_EQ(gaps[1], 10);
    EXPECT_EQ(gaps[2], 7);  // the last part's gap is left alone

    TLColumn c;
    c.SplitAllGroups(&kA4, 0, 2, 200);
    EXPECT_EQ(c.m_nColumns[0], 2);
    EXPECT_EQ(c.m_wLength[0][0] + c.m_wLength[0][1] + 200, 9638);
}

TEST(ColumnBlock, MergeAndSplitGroups) {
    TLColumn c = TwoGroups();
    c.MergeGroups();
    EXPECT_EQ(c.GetGroupCount(), 1);
    // The merged group takes in the gap as well: 4000 + 300 + 5000.
    EXPECT_EQ(c.m_wGroupSize[0], 9300);
    EXPECT_EQ(c.m_nColumns[0], 3);
    EXPECT_EQ(c.m_wLength[0][2], 3102);
    EXPECT_EQ(c.m_nNumber[0][2], 3);
    EXPECT_EQ(c.m_wLength[1][0], 0);

    // A second group without columns takes the first group's count, split equally.
    TLColumn d;
    d.m_nColumns[0] = 2;
    d.SplitGroupWidths(&kA4, 2, 100);
    EXPECT_EQ(d.GetGroupCount(), 2);
    EXPECT_EQ(d.m_nColumns[1], 2);
    EXPECT_EQ(d.m_wGroupSize[0] + d.m_wGroupSize[1] + 100, 14004);
    EXPECT_EQ(d.m_wLength[1][0] + d.m_wLength[1][1] + 100, 9638);
}

TEST(ColumnBlock, UndefinedModeReportsAndChangesNothing) {
    TLColumn c = TwoGroups();
    MessageBoxRecorder rec;
    c.SetGroupCount(3, &kA4, 0, 0);
    ASSERT_EQ(rec.Boxes().size(), 1u);
    EXPECT_EQ(rec.Boxes()[0].text, u"예기치 않은 상황이 발생했습니다(code:2007)");
    EXPECT_EQ(c.m_wGroupSize[0], 4000);

    c.SetGroupCount(2, &kA4, -1, 0);  // group sizes only, with the stored gap
    // The body height less the gap, shared by two: (14004 - 300) / 2.
    EXPECT_EQ(c.m_wGroupSize[0], 6852);
    EXPECT_EQ(c.m_wGroupSize[1], 6852);
    EXPECT_EQ(c.m_wLength[0][0], 4700);
}

TEST(ColumnBlock, ThreeHundredBytesRoundTrip) {
    BYTE in[COLUMN_BLOCK_SIZE];
    // The factor 7 gives neighbouring bytes different values and a pattern that repeats only after
    // 256 bytes, so a field read from a shifted place shows up.
    for (int i = 0; i < COLUMN_BLOCK_SIZE; ++i) in[i] = BYTE(i * 7 + 3);
    TLColumn c;
    c.FromBytes(in);
    BYTE out[COLUMN_BLOCK_SIZE];
    c.ToBytes(out);
    for (int i = 0; i < COLUMN_BLOCK_SIZE; ++i) EXPECT_EQ(out[i], in[i]) << i;
    // A round trip alone would also pass with fields in another order, so two offsets are pinned:
    // 42 and 279.
    EXPECT_EQ(c.m_wLength[0][1], WORD(BYTE(42 * 7 + 3) | BYTE(43 * 7 + 3) << 8));
    EXPECT_EQ(c.m_nNumber[5][7], BYTE(279 * 7 + 3));
}

TEST(ColumnBlock, PreviewOutlinesAndNumbersEveryColumn) {
    TLColumn c = TwoGroups();
    HDC dc = GdiCreateRecordingDC(200, 200);
    // The origin (10, 20) is added to the scaled values, so column 5 starts at 77 + 10 = 87 across
    // and 57 + 20 = 77 down.
    c.DrawPreview(dc, 11906, 10, 20, 0.01f);
    const std::string drawn = GdiTakeRecording(dc);
    // Column 5 spans 7673..10775 across and 5717..10717 down: 77..108 and 57..107 at 1:100, rounded.
    EXPECT_NE(drawn.find("MoveToEx(87, 77)\nLineTo(118, 77)\nLineTo(118, 127)"), std::string::npos) << drawn;
    EXPECT_NE(drawn.find("DrawTextW(\"5\", {87,77,118,127}, 0x25)"), std::string::npos) << drawn;
    DeleteDC(dc);

    TLColumn none;
    none.m_nColumns[0] = 0;
    HDC empty = GdiCreateRecordingDC(10, 10);
    none.DrawPreview(empty, 11906, 0, 0, 1.0f);
    EXPECT_EQ(GdiTakeRecording(empty), "");
    DeleteDC(empty);
}
