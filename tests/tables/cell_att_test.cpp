/*
 * Checks the value types that carry cell attributes: a growable integer buffer, the brush that
 * keeps its colour list in such a buffer, and the attribute record with its side lines. The buffer
 * tests fix when capacity changes and which elements are zeroed. The brush copy relies on that
 * buffer copy, including for an empty list. The last test sends a cell line through the record's
 * side line form and back.
 */
#include <gtest/gtest.h>

#include "platform/afx/exceptions.h"
#include "tables/cell_att.h"

// The second argument of SetSize is the growth step, and -1 keeps the step already set. Capacity
// grows by whole steps: going from 10 to 11 elements with step 10 gives room for 20.
TEST(IntBuffer, GrowsByStepsWithZeroedElements) {
    TLIntBuffer b;
    b.SetSize(10, 10);
    EXPECT_EQ(b.m_nMaxSize, 10);
    for (int i = 0; i < 10; ++i) b.m_pData[i] = i + 1;
    b.SetSize(11, 10);
    EXPECT_EQ(b.m_nMaxSize, 20);
    EXPECT_EQ(b.GetSize(), 11);
    EXPECT_EQ(b.m_pData[9], 10);
    b.SetSize(20, 10);
    for (int i = 10; i < 20; ++i) EXPECT_EQ(b.m_pData[i], 0);
    // Shrinking keeps the capacity; growing again within it gives zeros.
    b.SetSize(5, 10);
    EXPECT_EQ(b.m_nMaxSize, 20);
    // Elements 5 to 7 come back into use and must be cleared: index 6 held 7 before the shrink.
    // Index 4 was never dropped and keeps its 5.
    b.SetSize(8, 10);
    EXPECT_EQ(b.m_pData[6], 0);
    EXPECT_EQ(b.m_pData[4], 5);
    // The emptying call frees the data; a later growth keeps the step it had.
    b.SetSize(0, -1);
    EXPECT_EQ(b.m_pData, nullptr);
    EXPECT_EQ(b.m_nMaxSize, 0);
    b.SetSize(3, -1);
    EXPECT_EQ(b.m_nMaxSize, 10);
    // The byte size of that many integers does not fit in 32 bits. The refused growth must leave
    // the buffer as it was, with 3 elements.
    EXPECT_THROW(b.SetSize(0x7FFFFFFF, 10), CMemoryException);
    EXPECT_EQ(b.GetSize(), 3);
}

// The copy takes the elements but not the source's step of 4: the destination uses its own step of
// 10, so 3 elements get a capacity of 10.
TEST(IntBuffer, CopyIsElementByElement) {
    TLIntBuffer src, dst;
    src.SetSize(3, 4);
    src.m_pData[0] = 7, src.m_pData[2] = 9;
    dst.Copy(src);
    EXPECT_EQ(dst.GetSize(), 3);
    EXPECT_EQ(dst.m_nMaxSize, 10);
    EXPECT_EQ(dst.m_nGrowBy, 10);
    EXPECT_EQ(dst.m_pData[0], 7);
    EXPECT_EQ(dst.m_pData[2], 9);
}

TEST(Brush, FillKindAndCopy) {
    TLDBrush b;
    b.SetFillKind(21);
    EXPECT_EQ(b.m_nFillKind, 21);
    EXPECT_EQ(b.m_bFlags & GRADF_COLORLIST, 0);
    // 18 is split into kind 2 and the colour list flag (18 - 16 = 2), whereas 16 and 21 are stored
    // as they are with the flag clear.
    b.SetFillKind(18);
    EXPECT_EQ(b.m_nFillKind, 2);
    EXPECT_NE(b.m_bFlags & GRADF_COLORLIST, 0);
    b.SetFillKind(16);
    EXPECT_EQ(b.m_nFillKind, 16);
    EXPECT_EQ(b.m_bFlags, GRADF_OPTION);  // the other flag bits stay

    TLDBrush src;
    src.m_nFillKind = 5;
    src.m_nPattern = 7;
    src.m_crPattern = 0x123456;
    src.m_crFace = 0x654321;
    src.m_nAngle = 45;
    src.m_nCenterX = 0;
    src.m_nCenterY = 100;
    src.m_wSteps = 12;
    src.m_bFlags = 0x03;
    src.m_nBands = 9;
    src.m_colors.SetSize(2, 10);
    src.m_colors.m_pData[1] = 0xFF;
    TLDBrush dst;
    dst.CopyFrom(src);
    EXPECT_EQ(dst.m_nFillKind, 5);
    EXPECT_EQ(dst.m_nPattern, 7);
    EXPECT_EQ(dst.m_crPattern, 0x123456u);
    EXPECT_EQ(dst.m_crFace, 0x654321u);
    EXPECT_EQ(dst.m_nAngle, 45);
    EXPECT_EQ(dst.m_nCenterY, 100);
    EXPECT_EQ(dst.m_wSteps, 12);
    EXPECT_EQ(dst.m_bFlags, 0x03);
    EXPECT_EQ(dst.m_nBands, 9);
    ASSERT_EQ(dst.m_colors.GetSize(), 2);
    EXPECT_EQ(dst.m_colors.m_pData[1], 0xFF);
    // An empty source list empties the destination's.
    TLDBrush plain;
    // The destination still holds two colours here, so this shows that old entries do not outlive
    // a copy from a brush without any. Pattern 2 below is the value of a new brush.
    dst.CopyFrom(plain);
    EXPECT_EQ(dst.m_colors.GetSize(), 0);
    EXPECT_EQ(dst.m_colors.m_pData, nullptr);
    EXPECT_EQ(dst.m_nPattern, 2);
}

TEST(CellAttr, SideLinesMoveFieldByField) {
    TLCellAttr attr;
    EXPECT_EQ(attr.m_nSideMask, 0);
    EXPECT_EQ(attr.m_Fill.m_crFace, 0xFFFFFFu);
    const TLCellLine line = {0x00FF00, 3, 5, 1};
    attr.m_Sides[SIDELINE_INNER_H] = SideLineFromCellLine(line);
    EXPECT_EQ(attr.m_Sides[SIDELINE_INNER_H].m_nStyle, 3);
    EXPECT_EQ(attr.m_Sides[SIDELINE_INNER_H].m_crColor, 0x00FF00u);
    const TLCellLine back = CellLineFromSideLine(attr.m_Sides[SIDELINE_INNER_H]);
    EXPECT_EQ(back.m_crColor, line.m_crColor);
    EXPECT_EQ(back.m_nWidth, 5);
    EXPECT_EQ(back.m_nCap, 1);
}
