/*
 * Checks the parts that brushes and cell attributes are built from: an integer buffer that grows
 * in steps, a brush that carries a list of colours, and the conversion between cell lines and side
 * lines. The first buffer test drives one object through a chain of sizes, so its expectations
 * depend on the calls before them.
 */
#include <gtest/gtest.h>

#include "tables/cell_att.h"
#include "tables/dbrush.h"
#include "tables/int_buffer.h"

TEST(IntBuffer, GrowsByStepsWithZeroedElements) {
    TLIntBuffer b;
    ASSERT_TRUE(b.SetSize(10, 10));
    EXPECT_EQ(b.m_nCapacity, 10);
    for (int i = 0; i < 10; ++i) b.m_pData[i] = i + 1;
    // Eleven elements do not fit in ten, so the capacity goes up by one step, 10 + 10 = 20, and
    // the old values move along.
    ASSERT_TRUE(b.SetSize(11, 10));
    EXPECT_EQ(b.m_nCapacity, 20);
    EXPECT_EQ(b.m_nSize, 11);
    EXPECT_EQ(b.m_pData[9], 10);
    ASSERT_TRUE(b.SetSize(20, 10));
    for (int i = 10; i < 20; ++i) EXPECT_EQ(b.m_pData[i], 0);
    // Shrinking keeps the capacity; growing again within it gives zeros.
    ASSERT_TRUE(b.SetSize(5, 10));
    EXPECT_EQ(b.m_nCapacity, 20);
    // Element 6 held 7 before the size went down to 5; reading 0 now shows that elements are
    // cleared when they come back into use.
    ASSERT_TRUE(b.SetSize(8, 10));
    EXPECT_EQ(b.m_pData[6], 0);
    EXPECT_EQ(b.m_pData[4], 5);
    // The emptying call frees the data; a later growth with its step still works.
    ASSERT_TRUE(b.SetSize(0, -1));
    EXPECT_EQ(b.m_pData, nullptr);
    EXPECT_EQ(b.m_nCapacity, 0);
    ASSERT_TRUE(b.SetSize(3, -1));
    EXPECT_EQ(b.m_nCapacity, 3);
    // The largest int leaves no room to add a step, so the call has to report failure and keep the
    // three elements.
    EXPECT_FALSE(b.SetSize(0x7FFFFFFF, 10));
    EXPECT_EQ(b.m_nSize, 3);
}

TEST(IntBuffer, CopyIsElementByElement) {
    TLIntBuffer src, dst;
    // The source grows by 4 but the copy ends up growing by 10: the contents are copied, the step
    // is not.
    src.SetSize(3, 4);
    src.m_pData[0] = 7, src.m_pData[2] = 9;
    ASSERT_TRUE(dst.Copy(src));
    EXPECT_EQ(dst.m_nSize, 3);
    EXPECT_EQ(dst.m_nCapacity, 10);
    EXPECT_EQ(dst.m_nGrowBy, 10);
    EXPECT_EQ(dst.m_pData[0], 7);
    EXPECT_EQ(dst.m_pData[2], 9);
}

TEST(Brush, FillKindAndCopy) {
    TLDBrush b;
    b.SetFillKind(21);
    EXPECT_EQ(b.m_nFillKind, 21);
    EXPECT_EQ(b.m_nGradFlags & BRUSH_LIST_FLAG, 0);
    // 18 is split into kind 2 and the list flag, whereas 21 above and 16 below are stored
    // unchanged.
    b.SetFillKind(18);
    EXPECT_EQ(b.m_nFillKind, 2);
    EXPECT_NE(b.m_nGradFlags & BRUSH_LIST_FLAG, 0);
    b.SetFillKind(16);
    EXPECT_EQ(b.m_nFillKind, 16);
    EXPECT_EQ(b.m_nGradFlags, 0x01);  // the other flag bits stay

    TLDBrush src;
    src.m_nFillKind = 5;
    src.m_nPattern = 7;
    src.m_crPattern = 0x123456;
    src.m_crFace = 0x654321;
    src.m_nAngle = 45;
    src.m_nCenterX = 0;
    src.m_nCenterY = 100;
    src.m_nSteps = 12;
    src.m_nGradFlags = 0x03;
    src.m_nBands = 9;
    src.m_ColorList.SetSize(2, 10);
    src.m_ColorList.m_pData[1] = 0xFF;
    TLDBrush dst;
    dst.CopyFrom(src);
    EXPECT_EQ(dst.m_nFillKind, 5);
    EXPECT_EQ(dst.m_nPattern, 7);
    EXPECT_EQ(dst.m_crPattern, 0x123456u);
    EXPECT_EQ(dst.m_crFace, 0x654321u);
    EXPECT_EQ(dst.m_nAngle, 45);
    EXPECT_EQ(dst.m_nCenterY, 100);
    EXPECT_EQ(dst.m_nSteps, 12);
    EXPECT_EQ(dst.m_nGradFlags, 0x03);
    EXPECT_EQ(dst.m_nBands, 9);
    ASSERT_EQ(dst.m_ColorList.m_nSize, 2);
    EXPECT_EQ(dst.m_ColorList.m_pData[1], 0xFF);
    // An empty source list empties the destination's.
    dst.CopyFrom(TLDBrush());
    EXPECT_EQ(dst.m_ColorList.m_nSize, 0);
    EXPECT_EQ(dst.m_ColorList.m_pData, nullptr);
    // The pattern of a fresh brush has replaced the 7 copied earlier.
    EXPECT_EQ(dst.m_nPattern, 2);
}

TEST(CellAttr, SideLinesMoveFieldByField) {
    TLCellAttr attr;
    EXPECT_EQ(attr.m_nSideMask, 0);
    EXPECT_EQ(attr.m_Fill.m_crFace, 0xFFFFFFu);
    // The four values differ, so fields swapped on the way would show.
    const TLCellLine line = {0x00FF00, 3, 5, 1};
    attr.m_Sides[SIDELINE_INNER_H] = SideLineFromCellLine(line);
    EXPECT_EQ(attr.m_Sides[SIDELINE_INNER_H].m_nStyle, 3);
    EXPECT_EQ(attr.m_Sides[SIDELINE_INNER_H].m_crColor, 0x00FF00u);
    const TLCellLine back = CellLineFromSideLine(attr.m_Sides[SIDELINE_INNER_H]);
    EXPECT_EQ(back.m_crColor, line.m_crColor);
    EXPECT_EQ(back.m_nWidth, 5);
    EXPECT_EQ(back.m_nCap, 1);
}
