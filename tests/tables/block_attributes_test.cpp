// Fills, insets and sizes of a block of cells.
#include <gtest/gtest.h>

#include <utility>

#include "common/table_frame.h"
#include "drawing/draw_obj.h"
#include "model/format/dbrush.h"
#include "model/format/grap_att.h"
#include "shapes/template.h"
#include "tables/block_attributes.h"
#include "tables/cell_att.h"
#include "tables/table_create.h"
#include "tables/table_op.h"

namespace {

// Fixture for one page with a 2 x 3 table that is laid out and made the engine's current table.
// Each test, and each case of the fill test, builds its own, so a cell changed in one never shows
// up in another.
struct BlockDoc : TextDoc {
    BlockDoc() {
        page = AddPage();
        engine = doc.m_pTableOP.get();
        SetTableOpOwner(engine, doc.m_pTalOp.get());
        // Three 3000-twip columns from 1000 to 10000, two rows of 500.
        table = CreateTableFrameInRect(&doc, page, u"block", 8, 1000, 1000, 10002, 2000, 2, 3);
        engine->LayoutCells(&doc, page, table, 1000, 1000, 0);
        engine->SetCurrentTable(8, table, 0);
        // Cells without any fill: no fill kind and no pattern.
        for (int r = 0; r < 2; ++r)
            for (int c = 0; c < 3; ++c) {
                // The attributes are read whole, changed in one field and written back, so the
                // shape's other settings stay as they were.
                TLGrapAtt att;
                TLTemplate* shape = TableOf(table)->GetCell(r, c)->m_pFrame->m_pShape;
                shape->GetGrapAtt(&att);
                att.m_brush.m_nPattern = 0;
                shape->SetGrapAtt(att);
            }
    }
    // Fill kind and pattern byte of a cell's fill.
    std::pair<int, int> Fill(int r, int c) {
        TLGrapAtt att;
        TableOf(table)->GetCell(r, c)->m_pFrame->m_pShape->GetGrapAtt(&att);
        return {att.m_brush.m_nFillKind, att.m_brush.m_nPattern};
    }
    TLPage* page;
    TLTableOP* engine;
    TLFrame* table;
};

}  // namespace

// A null mask means the brush itself says what to change: -2 in a colour or in the pattern byte
// stands for "not given". With no byte given, a face colour alone ends as pattern 1 and a pattern
// colour as pattern 2, and both switch the fill kind from 0 to 1.
TEST(BlockAttributes, FillsWithoutAMaskChangeOnlyWhatIsGiven) {
    struct Case {
        const char* what;
        COLORREF pattern, face;
        signed char patternByte;
        int fillKind, expectedPattern;
    };
    const Case cases[] = {
        {"a face colour fills unfilled cells", COLORREF(-2), 0x123456, -2, 1, 1},
        {"a pattern colour gives the pattern", 0x654321, COLORREF(-2), -2, 1, 2},
        {"pattern byte 0 removes the fill", 0x654321, COLORREF(-2), 0, 0, 0},
        {"a pattern byte of its own is kept", COLORREF(-2), 0x123456, 5, 1, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BlockDoc d;
        TLDBrush fill;
        fill.m_crPattern = c.pattern;
        fill.m_crFace = c.face;
        fill.m_nPattern = c.patternByte;
        // Ranges are first row, first column, last row, last column, with both ends included: here
        // columns 0 and 1 of both rows. Column 1 is checked below because it is the last one that
        // must change.
        const int range[4] = {0, 0, 1, 1};
        EXPECT_EQ(ApplyCellFill(d.engine, range, &fill, nullptr), 1);
        for (int r = 0; r < 2; ++r) EXPECT_EQ(d.Fill(r, 1), std::make_pair(c.fillKind, c.expectedPattern));
        EXPECT_EQ(d.Fill(0, 2).first, 0);  // outside the range
    }
}

// A common inset is asked for by a side code, 0 for the top and 8 for the left.
TEST(BlockAttributes, InsetsSizesAndDiagonals) {
    BlockDoc d;
    const int all[4] = {0, 0, 1, 2};
    const int top = GetCommonInset(d.engine, all, 0);
    EXPECT_GE(top, 0);
    // One differing cell out of six is enough: with no common value the answer is 0, while -1 is
    // kept for a range that holds no cell.
    TableOf(d.table)->GetCell(1, 2)->m_pFrame->m_rcInset.left += 30;
    EXPECT_EQ(GetCommonInset(d.engine, all, 8), 0);
    const int none[4] = {5, 5, 5, 5};
    EXPECT_EQ(GetCommonInset(d.engine, none, 8), -1);

    int maxW = 0, maxH = 0, w = 0, h = 0;
    ASSERT_EQ(GetBlockSizeLimits(d.engine, all, &maxW, &maxH, &w, &h), 1);
    EXPECT_EQ(w, 3000);
    // The 1906 twips right of the table are added to the block's own 9000 and shared by its three
    // columns: 10906 / 3 = 3635, less 60.
    EXPECT_EQ(maxW, 3575);  // (11906 - 10000 + 9000) / 3 - 60
    EXPECT_GE(maxH, 60);

    // One low cell decides for the whole range, although the others are 500 high: 250 / 120 = 2 in
    // integer division.
    TableOf(d.table)->GetCell(0, 0)->m_nHeight = 250;
    int minW = 0, minH = 0;
    GetMinCellSize(d.engine, all, &minW, &minH);
    EXPECT_EQ(minH / 120, 2);  // a cell 250 high splits into at most 2 rows
    EXPECT_EQ(minW, 3000);

    // Only this cell gets a diagonal, so a range of it alone reports one, while the whole table
    // has none in common.
    TableOf(d.table)->GetCell(0, 0)->m_nDiagonalKind = 2;
    int has = 0, kind = 0;
    TLCellLine line{};
    const int one[4] = {0, 0, 0, 0};
    EXPECT_EQ(GetBlockDiagonal(d.engine, one, &has, &line, &kind), 1);
    EXPECT_EQ(has, 1);
    EXPECT_EQ(kind, 2);
    EXPECT_EQ(GetBlockDiagonal(d.engine, all, &has, &line, &kind), 0);
}

// Each line differs from the others in colour, style and width, so a record that takes a side from
// the wrong cell or slot fails. The left and top lines come from the first cell of the range, the
// right and bottom ones from the last.
TEST(BlockAttributes, TheRecordForTheCellDialog) {
    BlockDoc d;
    TLTable* t = TableOf(d.table);
    const TLCellLine outerLeft = {0x11, 1, 3, 1}, outerTop = {0x22, 2, 4, 1};
    const TLCellLine outerRight = {0x33, 5, 2, 1}, outerBottom = {0x44, 0, 6, 1};
    const TLCellLine innerV = {0x55, 3, 1, 1}, innerH = {0x66, 4, 2, 1};
    t->GetCell(0, 0)->m_Border[CELL_LEFT] = outerLeft;
    t->GetCell(0, 0)->m_Border[CELL_TOP] = outerTop;
    t->GetCell(1, 2)->m_Border[CELL_RIGHT] = outerRight;
    t->GetCell(1, 2)->m_Border[CELL_BOTTOM] = outerBottom;
    t->GetCell(0, 1)->m_Border[CELL_RIGHT] = innerV;  // the middle cell of rows 0-1, columns 0-2
    t->GetCell(0, 1)->m_Border[CELL_BOTTOM] = innerH;
    t->GetCell(0, 0)->m_nDiagonalKind = 3;
    t->GetCell(0, 0)->m_Diagonal = {0x77, 1, 2, 1};
    const int all[4] = {0, 0, 1, 2};
    TLDBrush face;
    face.m_crPattern = COLORREF(-2);
    face.m_crFace = 0x00AA00;
    face.m_nPattern = -2;
    ApplyCellFill(d.engine, all, &face, nullptr);

    // The record reads a cell's brush only in block mode, so the mode and the block are set by
    // hand before asking.
    d.engine->m_bBlock = 1;
    for (int i = 0; i < 4; ++i) d.engine->m_Block[i] = all[i];
    TLCellAttr rec;
    ASSERT_EQ(GetBlockAttributes(d.engine, all, &rec), 1);
    EXPECT_EQ(rec.m_Fill.m_nFillKind, 1);
    EXPECT_EQ(rec.m_Fill.m_crFace, COLORREF(0x00AA00));
    EXPECT_EQ(rec.m_bSingleArea, 0);
    EXPECT_EQ(rec.m_bInnerV, 1);
    EXPECT_EQ(rec.m_bInnerH, 1);
    // The record takes the diagonal of the top-left cell even though the other five have none,
    // unlike GetBlockDiagonal, which returns 0 for such a mixed range.
    EXPECT_EQ(rec.m_bHasDiagonal, 1);
    EXPECT_EQ(rec.m_nDiagonalKind, 3);
    EXPECT_EQ(rec.m_Diagonal.m_crColor, COLORREF(0x77));
    // The order is that of m_Sides: left, top, right, bottom, inner vertical, inner horizontal.
    const TLCellLine expected[6] = {outerLeft, outerTop, outerRight, outerBottom, innerV, innerH};
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        const TLCellLine got = CellLineFromSideLine(rec.m_Sides[i]);
        EXPECT_EQ(got.m_crColor, expected[i].m_crColor);
        EXPECT_EQ(got.m_nStyle, expected[i].m_nStyle);
        EXPECT_EQ(got.m_nWidth, expected[i].m_nWidth);
    }
    for (int i = 0; i < 4; ++i) EXPECT_EQ(rec.m_bInsetChanged[i], 1);
    // Slot 1 of the record is the top inset, which GetCommonInset knows as code 0.
    EXPECT_EQ(rec.m_nInset[1], GetCommonInset(d.engine, all, 0));
    EXPECT_FALSE(IsSingleCellBlock(d.engine));

    // One merged area is one cell: no inner lines.
    MergeArea(t, 0, 0, 1, 1);
    // The range matches the merged area exactly, which is what makes it count as a single area.
    const int area[4] = {0, 0, 1, 1};
    ASSERT_EQ(GetBlockAttributes(d.engine, area, &rec), 1);
    EXPECT_EQ(rec.m_bSingleArea, 1);
    EXPECT_EQ(rec.m_bInnerV, 0);
    EXPECT_EQ(rec.m_bInnerH, 0);

    // Outside block mode the fill is a new brush's and no cell brush is read.
    d.engine->m_bBlock = 0;
    ASSERT_EQ(GetBlockAttributes(d.engine, all, &rec), 1);
    EXPECT_EQ(rec.m_Fill.m_nFillKind, TLDBrush().m_nFillKind);
    const int pos[2] = {0, 0};
    EXPECT_EQ(GetCellBrush(d.engine, pos, &rec.m_Fill), 0);
    EXPECT_EQ(GetBlockAttributes(d.engine, nullptr, &rec), 0);
    // First and last corner are now both (1, 1). The answer depends on the corners and on there
    // being a current table, not on block mode, which is still off.
    for (int i = 0; i < 4; ++i) d.engine->m_Block[i] = 1;
    EXPECT_TRUE(IsSingleCellBlock(d.engine));
    d.engine->ResetCurrentTable();
    EXPECT_FALSE(IsSingleCellBlock(d.engine));
}
