// A cell's row following its text after an edit: growing after insertions, shrinking after
// removals, bounded by the paper, the other cells, the minimum height, locks and imports.
#include <gtest/gtest.h>

#include <initializer_list>

#include "common/table_frame.h"
#include "model/base/open_flags.h"
#include "model/document/layout_services.h"
#include "model/settings/paper_size.h"
#include "platform/win/scoped_override.h"
#include "tables/relayout.h"
#include "tables/table_create.h"
#include "tables/table_op.h"

namespace {

// Characters of 200 twips: the first line is 200 high, every further one adds 320 (line spacing
// 160 %), and the insets add 60 above and below, so n lines need 320 n.
constexpr int kLine = 200;
int Need(int lines) {
    return 320 * lines;
}

struct FitDoc : TextDoc {
    FitDoc() {
        page = AddPage();
        doc.GetDefaultTextAtt()->m_wHanSize = doc.GetDefaultTextAtt()->m_wLatSize = kLine;
        SetTableOpOwner(doc.m_pTableOP.get(), doc.m_pTalOp.get());
    }
    // A floating table of rows x 2 cells from (1000, top), rows of the given heights.
    TLFrame* AddTable(std::initializer_list<int> heights, int top = 2000) {
        int total = 0;
        for (int h : heights) total += h;
        TLFrame* frame = CreateTableFrameInRect(&doc, page, u"fit", 3, 1000, top, 5000, top + total,
                                                int(heights.size()), 2);
        TLTable* part = TableOf(frame);
        int r = 0;
        for (int h : heights) {
            for (int c = 0; c < 2; ++c) {
                part->GetCell(r, c)->m_nHeight = h;
                part->GetCell(r, c)->m_nMinHeight = 0;
            }
            ++r;
        }
        doc.m_pTableOP->LayoutCells(&doc, page, frame, 1000, top, 0);
        return frame;
    }
    // Gives the cell n one-letter paragraphs and lays them out with the mode.
    void Edit(TLFrame* table, int row, int col, int lines, int mode) {
        TLFrame* text = TableOf(table)->GetCell(row, col)->m_pFrame;
        TLLineList* list = MakeLines({"a\n"});
        for (int i = 1; i < lines; ++i) {
            TLLine* line = MakeLine("a\n");
            line->m_byFlags[0] |= LINE_PARA_START;
            list->AddTail(line);
        }
        text->SetLineList(list);
        RelayoutCellFrame(&doc, text, text->GetFirstLine(), nullptr, mode, 0, nullptr);
    }
    TLPage* page;
};

int RowHeight(TLFrame* table, int row) {
    return TableOf(table)->GetCell(row, 0)->m_nHeight;
}

}  // namespace

TEST(TableRelayout, RowsFollowTheirTextByTheKindOfEdit) {
    struct Case {
        const char* what;
        int cellHeight;
        int lines;       // in cell (0, 0)
        int otherLines;  // in cell (0, 1)
        int minHeight;
        int mode;
        int expected;
    };
    const Case cases[] = {
        {"insert grows by the missing height", 500, 4, 1, 0, CELL_FIT_INSERTED, Need(4)},
        {"remove never grows nor hides more of an overflowing text", 500, 4, 1, 0, CELL_FIT_REMOVED, 500},
        {"replace grows", 500, 4, 1, 0, CELL_FIT_BOTH, Need(4)},
        {"insert never shrinks", 1500, 1, 1, 0, CELL_FIT_INSERTED, 1500},
        {"remove shrinks to the tallest other cell", 1500, 1, 3, 0, CELL_FIT_REMOVED, Need(3)},
        {"replace shrinks too", 1500, 2, 1, 0, CELL_FIT_BOTH, Need(2)},
        {"remove stops at the minimum", 1500, 1, 1, 900, CELL_FIT_REMOVED, 900},
        {"modes past 3 change nothing", 500, 4, 1, 0, 4, 500},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FitDoc d;
        TLFrame* table = d.AddTable({c.cellHeight, 400});
        TableOf(table)->GetCell(0, 0)->m_nMinHeight = c.minHeight;
        d.Edit(table, 0, 1, c.otherLines, CELL_FIT_INSERTED);
        d.Edit(table, 0, 0, c.lines, c.mode);
        EXPECT_EQ(RowHeight(table, 0), c.expected);
        EXPECT_EQ(TableOf(table)->GetCell(0, 1)->m_nHeight, c.expected);
        // The rows below were placed again under the changed row.
        EXPECT_EQ(TableOf(table)->GetCell(1, 0)->m_nY, 2000 + c.expected);
        EXPECT_EQ(table->m_rect.bottom, 2000 + c.expected + 400);
    }
}

TEST(TableRelayout, LocksImportsAndVerticalTextHoldTheRow) {
    enum Hold { kCellLocked, kPartLocked, kImporting, kVerticalShrink };
    for (Hold hold : {kCellLocked, kPartLocked, kImporting, kVerticalShrink}) {
        SCOPED_TRACE(int(hold));
        FitDoc d;
        TLFrame* table = d.AddTable({hold == kVerticalShrink ? 1500 : 500, 400});
        TLTable* part = TableOf(table);
        TLCell* cell = part->GetCell(0, 0);
        if (hold == kCellLocked) cell->m_bLocked = 1;
        if (hold == kPartLocked) part->m_bLocked = 1;
        if (hold == kVerticalShrink) cell->m_pFrame->m_bVertical = 1;
        const ScopedOverride importing(g_bImportingTables, BOOL(hold == kImporting));
        d.Edit(table, 0, 0, hold == kVerticalShrink ? 1 : 4, CELL_FIT_BOTH);
        EXPECT_EQ(RowHeight(table, 0), hold == kVerticalShrink ? 1500 : 500);
    }
}

TEST(TableRelayout, GrowthStopsAtThePaperAndMergedOwnersGrowTheirFirstRow) {
    {
        FitDoc d;
        const int paper = d.page->m_pPaper->m_nHeight;
        // The table's bottom 138 above the paper's.
        TLFrame* table = d.AddTable({500, 400}, paper - 138 - 900);
        d.Edit(table, 0, 0, 4, CELL_FIT_INSERTED);
        EXPECT_EQ(RowHeight(table, 0), 500 + 138);
    }
    {
        FitDoc d;
        TLFrame* table = d.AddTable({400, 300, 300, 300});
        MergeArea(TableOf(table), 0, 0, 2, 0);
        d.doc.m_pTableOP->LayoutCells(&d.doc, d.page, table, 1000, 2000, 0);
        // 7 lines need 2240: 1240 over the three rows' 400 + 300 + 300 grow the first row.
        d.Edit(table, 0, 0, 7, CELL_FIT_INSERTED);
        EXPECT_EQ(RowHeight(table, 0), 400 + Need(7) - 1000);
        EXPECT_EQ(RowHeight(table, 1), 300);
        EXPECT_EQ(RowHeight(table, 2), 300);
    }
}

TEST(TableRelayout, ChangingARowHeightByNothingKeepsItsMinimum) {
    FitDoc d;
    TLFrame* table = d.AddTable({500, 400});
    TLTable* part = TableOf(table);
    part->ChangeRowHeight(0, 0, TRUE);
    EXPECT_EQ(part->GetCell(0, 0)->m_nMinHeight, 0);
    part->ChangeRowHeight(1, -700, TRUE);
    EXPECT_EQ(part->GetCell(1, 1)->m_nHeight, 0);
    EXPECT_EQ(part->GetCell(1, 1)->m_nMinHeight, 0);
    EXPECT_EQ(part->GetRowTextBottom(&d.doc, 5), 0);
    int row = -1, col = -1;
    EXPECT_EQ(part->FindCell(part->GetCell(1, 1), &row, &col), 1);
    EXPECT_EQ(row * 10 + col, 11);
}

// Fitting every row of the table after a table command: vertical text, measured across its lines,
// does not grow its row; the rows of a merged area keep what the area's text needs of them.
TEST(TableRelayout, FittingTheRowsLeavesOutVerticalTextAndKeepsMergedTextInItsArea) {
    {
        FitDoc d;
        TLFrame* table = d.AddTable({400, 400});
        TableOf(table)->GetCell(0, 0)->m_pFrame->m_bVertical = 1;
        d.Edit(table, 0, 0, 5, CELL_FIT_REMOVED);
        TLTableOP* op = d.doc.m_pTableOP.get();
        ASSERT_TRUE(op->SetCurrentTable(TableOf(table)->m_nLinkId, table, 0));
        op->FitRowHeights(&d.doc);
        EXPECT_EQ(RowHeight(table, 0), 400);
    }
    {
        FitDoc d;
        TLFrame* table = d.AddTable({400, 600, 600, 600});
        MergeArea(TableOf(table), 0, 0, 2, 0);
        d.doc.m_pTableOP->LayoutCells(&d.doc, d.page, table, 1000, 2000, 0);
        // 7 lines need 2240: the first row grows to 1040 over the others' 1200.
        d.Edit(table, 0, 0, 7, CELL_FIT_INSERTED);
        TLTableOP* op = d.doc.m_pTableOP.get();
        ASSERT_TRUE(op->SetCurrentTable(TableOf(table)->m_nLinkId, table, 0));
        op->FitRowHeights(&d.doc);
        EXPECT_EQ(RowHeight(table, 0) + RowHeight(table, 1) + RowHeight(table, 2), Need(7));
        EXPECT_EQ(RowHeight(table, 3), Need(1));
    }
}
