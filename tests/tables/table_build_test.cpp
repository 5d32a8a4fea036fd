// Making, laying out, scaling and finding tables, and the questions about a range of cells.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <memory>
#include <string>

#include "common/engine_doc.h"
#include "common/table_frame.h"
#include "layout/line_extents.h"
#include "model/context/anchor_search.h"
#include "model/context/drag_source.h"
#include "model/context/position.h"
#include "model/context/tal_op.h"
#include "model/settings/paper_size.h"
#include "tables/block_attributes.h"
#include "tables/table_create.h"
#include "tables/table_op.h"
#include "tables/table_parts.h"
#include "tables/table_ranges.h"
#include "tables/table_walkers.h"

namespace {

// Collects a row's widths so that a whole row can be compared, and printed on failure, in one
// check.
std::vector<int> RowWidths(TLTable* t, int row) {
    std::vector<int> widths;
    for (int c = 0; c < t->m_nCols; ++c) widths.push_back(t->GetCell(row, c)->m_nWidth);
    return widths;
}

}  // namespace

// The parts made here are not put on the page, so each unique_ptr owns its part.
TEST(TableCreate, PartsShareTheirRectangleIntoRowsAndColumns) {
    EngineDoc d;
    // 3 rows over 1000 twips: 333 each; 4 columns over 1002 twips: (1002 - 2) / 4 = 250.
    std::unique_ptr<TLTable> part(TLTable::CreatePart(&d.doc, d.page, 100, 200, 1102, 1200, 3, 4, TRUE));
    ASSERT_NE(part, nullptr);
    EXPECT_EQ(part->m_nRows, 3);
    EXPECT_EQ(part->m_nCols, 4);
    // The last column is checked because its x position adds up the widths before it: 100 + 3 *
    // 250 = 850. The rows end at 200 + 3 * 333 = 1199, one twip above the asked bottom, as the
    // remainder is dropped.
    for (int r = 0; r < 3; ++r) {
        TLCell* cell = part->GetCell(r, 3);
        EXPECT_EQ(cell->m_nY, 200 + 333 * r);
        EXPECT_EQ(cell->m_nX, 100 + 750);
        EXPECT_EQ(cell->m_nWidth, 250);
        EXPECT_EQ(cell->m_nHeight, 333);
        EXPECT_EQ(cell->m_nMinHeight, 333);
        EXPECT_EQ(cell->m_Border[CELL_LEFT].m_nWidth, 1);
        ASSERT_NE(cell->m_pFrame, nullptr);
        EXPECT_EQ(cell->m_pFrame->m_nKind, FRAME_CELL);
        EXPECT_EQ(cell->m_pFrame->m_pOwnerCell, cell);
        EXPECT_EQ(cell->m_pFrame->m_rect.right - cell->m_pFrame->m_rect.left, 250);
        EXPECT_NE(cell->m_pFrame->GetFirstLine(), nullptr);
        EXPECT_NE(cell->m_pFrame->m_pShape, nullptr);
    }
    // Widths never below 0; no rows gives an empty part with its column count.
    std::unique_ptr<TLTable> narrow(TLTable::CreatePart(&d.doc, d.page, 100, 0, 101, 10, 1, 2, TRUE));
    // The rectangle is 1 twip wide, less than the 2 twips taken off before the columns share the
    // rest.
    EXPECT_EQ(narrow->GetCell(0, 1)->m_nWidth, 0);
    std::unique_ptr<TLTable> empty(TLTable::CreatePart(&d.doc, d.page, 0, 0, 100, 100, 0, 3, TRUE));
    EXPECT_EQ(empty->m_nRows, 0);
    EXPECT_EQ(empty->m_nCols, 3);
}

// Follows a table from its generated name to its anchor: the anchor node's value is the frame id
// that finds the frame, while the table's own link id finds it through the table search.
TEST(TableCreate, InsertTableAnchorsAPartAtTheEndOfTheBody) {
    EngineDoc d;
    WCHAR name[32] = {};
    int number = 0;
    d.engine->MakeTableName(name, &number);
    EXPECT_EQ(std::u16string(name), u"table1");
    // The line starts as "ab\n"; the anchor and the line feed behind it bring its 3 characters to
    // at least 5.
    TLLine* line = d.body->GetFirstLine();
    TLPosition pos(line, 0);
    ASSERT_EQ(d.engine->InsertTable(&d.doc, name, number, 3, 3, &pos), 1);
    // The anchor stands first; the body's only line also gets a line feed after it.
    ASSERT_GE(line->GetCharCount(), 5);
    ASSERT_EQ(line->GetNodeAt(0)->kind, NODE_ANCHOR);
    EXPECT_EQ(line->GetNodeAt(1)->GetCode(), CODE_LINEEND);
    TLFrame* frame = d.doc.FindAnchoredFrame(line->GetNodeAt(0)->value);
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->GetAnchoringMode(), 1);
    TLTable* t = static_cast<TLTable*>(frame->m_pContent);
    EXPECT_EQ(std::u16string(t->m_szName), u"table1");
    EXPECT_EQ(t->m_nLinkId, 1);
    EXPECT_EQ(t->m_nRows, 3);
    EXPECT_EQ(frame->m_rect.left, d.body->m_rect.left);
    // As wide as its whole columns, as the layout of its cells leaves it: the body's width less the
    // 2 twips the columns leave and what does not make a whole twip of each of the 3.
    EXPECT_EQ(frame->m_rect.right - frame->m_rect.left, t->GetWidth());
    EXPECT_LE(frame->m_rect.right, d.body->m_rect.right - 2);
    // Sharing a width among 3 columns leaves a remainder of 0 to 2 twips, hence the second 2.
    EXPECT_GE(frame->m_rect.right, d.body->m_rect.right - 2 - 2);
    // The default lines went to every side, inner lines included.
    EXPECT_EQ(t->GetCell(1, 1)->m_Border[CELL_TOP].m_nCap, 2);
    EXPECT_EQ(FindTableFrameById(&d.doc, 1, ANCHOR_SEARCH_ALL), frame);
}

TEST(TableCreate, InsertTableGivesEveryRowOneTextLineEvenPastThePaper) {
    EngineDoc d;
    // Both text sizes are set alike, so the line height does not depend on which of them the row
    // uses.
    d.doc.GetDefaultTextAtt()->m_wHanSize = d.doc.GetDefaultTextAtt()->m_wLatSize = 200;
    TLPosition pos(d.body->GetFirstLine(), 0);
    // 100 rows of 60 + 200 + 60 twips reach far below the paper: the layout splits the table later,
    // no row is squeezed below its line.
    ASSERT_EQ(d.engine->InsertTable(&d.doc, u"big", 9, 100, 2, &pos), 1);
    TLFrame* frame = d.doc.FindAnchoredFrame(d.body->GetFirstLine()->GetNodeAt(0)->value);
    TLTable* part = TableOf(frame);
    EXPECT_EQ(frame->m_rect.bottom - frame->m_rect.top, 100 * 320);
    EXPECT_GT(frame->m_rect.bottom, d.page->m_pPaper->m_nHeight);
    EXPECT_EQ(part->GetCell(99, 1)->m_nHeight, 320);
    // The last row starts 99 full rows down, at 31680 twips, so no row on the way was squeezed.
    EXPECT_EQ(part->GetCell(99, 1)->m_nY, frame->m_rect.top + 99 * 320);
}

// The corners are given right to left and only 10 twips apart in height. The result has to be
// turned round and raised to 201, one more than the larger of the two text sizes. The frame goes
// straight into the page's object frames instead of being anchored in text.
TEST(TableCreate, FloatingTableDrawnSmallerThanALineIsOneLineHigh) {
    EngineDoc d;
    d.doc.GetDefaultTextAtt()->m_wHanSize = 200;
    d.doc.GetDefaultTextAtt()->m_wLatSize = 180;
    TLFrame* frame = CreateTableFrameInRect(&d.doc, d.page, u"table5", 5, 3000, 3000, 1000, 3010, 2, 2);
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->m_rect.left, 1000);  // normalised
    EXPECT_EQ(frame->m_rect.bottom - frame->m_rect.top, 201);
    EXPECT_EQ(frame->m_pOwnerList, d.page->m_pObjectFrames);
    // Without a name no table is made and the caller gets null.
    EXPECT_EQ(CreateTableFrameInRect(&d.doc, d.page, nullptr, 5, 0, 0, 100, 100, 2, 2), nullptr);
}

// Clone and CopyFrom differ in identity. Clone keeps the link id and the cells' frame ids, so the
// result stands for the same table; CopyFrom gives a new link id, here 1 as the document has no
// table yet. Both keep texts and merged areas.
TEST(TableCreate, CopiesAndClonesKeepTheCells) {
    EngineDoc d;
    std::unique_ptr<TLFrame> src(MakeTableFrame(2, 3));
    MergeArea(TableOf(src.get()), 0, 0, 1, 1);
    TLFrame copy(FRAME_TABLE);
    ASSERT_EQ(TLTable::Clone(&copy, src.get()), 1);
    TLTable* t = TableOf(&copy);
    EXPECT_EQ(t->m_nLinkId, 7);
    EXPECT_EQ(t->GetCell(1, 1)->m_nMergeState, MERGE_COVERED);
    EXPECT_EQ(t->GetCell(1, 2)->m_pFrame->m_nId, TableOf(src.get())->GetCell(1, 2)->m_pFrame->m_nId);
    EXPECT_EQ(LineText(t->GetCell(1, 2)->m_pFrame->GetFirstLine()), "12\n");

    // A copy with new ids is a new table.
    TLFrame* fresh = d.doc.NewFrame(FRAME_TABLE);
    fresh->m_rect = src->m_rect;
    ASSERT_EQ(TLTable::CopyFrom(&d.doc, d.page, fresh, nullptr, TableOf(src.get()), FALSE), 1);
    TLTable* c = TableOf(fresh);
    EXPECT_EQ(c->m_nLinkId, 1);
    EXPECT_EQ(c->GetCell(0, 0)->m_nMergeState, MERGE_OWNER);
    EXPECT_EQ(LineText(c->GetCell(0, 2)->m_pFrame->GetFirstLine()), "02\n");
    // The copied frame must point to the copy's cell. A pointer left on the source's cell would
    // dangle once the source is gone.
    EXPECT_EQ(c->GetCell(0, 2)->m_pFrame->m_pOwnerCell, c->GetCell(0, 2));
    // The frame was never put into a list, so the test has to delete it.
    delete fresh;
}

// The grid is 1333 + 1333 + 1334 = 4000 wide. Scaled to 3000, 999.75 and 1000.5 round to 1000 and
// 1001, together 3001. Scaled to 6000, 1999.5 is cut to 1999 and 1334 becomes 2001, together 5999.
TEST(TableLayout, ScaleRoundsDownwardAndTruncatesUpward) {
    EngineDoc d;
    struct Case {
        int right;
        std::vector<int> widths;
    };
    for (const Case& c : {Case{3000, {1000, 1000, 1001}}, Case{6000, {1999, 1999, 2001}}}) {
        std::unique_ptr<TLFrame> frame(MakeTableFrame(2, 3));
        TLTable* t = TableOf(frame.get());
        for (int r = 0; r < 2; ++r) {
            t->GetCell(r, 0)->m_nWidth = t->GetCell(r, 1)->m_nWidth = 1333;
            t->GetCell(r, 2)->m_nWidth = 1334;
        }
        frame->m_pPage = d.page;
        ASSERT_EQ(t->ScaleToFrame(&d.doc, d.page, frame.get(), 0, 0, c.right, 1003), 1);
        EXPECT_EQ(RowWidths(t, 0), c.widths) << c.right;
        EXPECT_EQ(RowWidths(t, 1), c.widths) << c.right;
        // Rounding leaves the grid a twip off the asked width; the frame follows the grid.
        EXPECT_EQ(frame->m_rect.right, c.widths[0] + c.widths[1] + c.widths[2]);
    }
    TLTable none;
    // A table without cells is turned down with 0, so the null frame does no harm.
    EXPECT_EQ(none.ScaleToFrame(&d.doc, d.page, nullptr, 0, 0, 100, 100), 0);
}

TEST(TableLayout, ContinuedPartsStartBelowTheTitleRowsAndMergedFramesSpanTheirArea) {
    EngineDoc d;
    // Both parts carry link id 7 and are anchored on successive lines, which makes the second the
    // continuation of the first.
    TLFrame* first = d.AddPart(3, 7, d.body->GetFirstLine());
    TLFrame* second = d.AddPart(2, 7, d.body->GetFirstLine()->m_pNext);
    TableOf(first)->m_nTitleRows = TableOf(second)->m_nTitleRows = 2;
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 2; ++c) TableOf(first)->GetCell(r, c)->m_nHeight = 300;
    // The second part's anchor follows the first one's directly on the next line.
    EXPECT_EQ(TLTable::GetTitleRowsHeight(&d.doc, TableOf(second), 7, TRUE), 600);
    // The first part has no part before it whose title rows it would repeat, so its offset is 0
    // although it has title rows itself.
    EXPECT_EQ(TLTable::GetTitleRowsHeight(&d.doc, TableOf(first), 7, TRUE), 0);

    std::unique_ptr<TLFrame> frame(MakeTableFrame(3, 4));
    frame->m_pPage = d.page;
    TLTable* t = TableOf(frame.get());
    // The area covers rows 0 to 1 and columns 1 to 3, with its owner at (0, 1). Laid out from x =
    // 500 with columns of 1000, the owner starts at 1500 and is three columns wide.
    MergeArea(t, 0, 1, 1, 3);
    d.engine->LayoutCells(&d.doc, d.page, frame.get(), 500, 700, 0);
    const RECT& owner = t->GetCell(0, 1)->m_pFrame->m_rect;
    EXPECT_EQ(owner.left, 1500);
    EXPECT_EQ(owner.right - owner.left, 3000);
    EXPECT_EQ(owner.bottom - owner.top, 500 + 501);
    // Covered cells keep their frames, but with an empty rectangle, so only the owner takes up
    // room in the area.
    for (auto [r, c] : {std::pair{0, 2}, {0, 3}, {1, 1}, {1, 2}, {1, 3}}) {
        const RECT& covered = t->GetCell(r, c)->m_pFrame->m_rect;
        EXPECT_EQ(covered.left, covered.right);
        EXPECT_EQ(covered.top, covered.bottom);
    }
    EXPECT_EQ(frame->m_rect.left, 500);
    // Row r is 500 + r high, so each row adds a different amount and a skipped or doubled row
    // would show in the sum.
    EXPECT_EQ(frame->m_rect.bottom, 700 + 500 + 501 + 502);
}

// The three parts hold rows 0 to 3, 4 to 8 and 9 to 14 of one table. FindPart returns the part
// holding a row and sets m_nFirstRow to the number of rows before that part.
TEST(TableWalkers, FindPartStepsThroughTheRunOfParts) {
    EngineDoc d;
    TLFrame* a = d.AddPart(4, 7, d.body->GetFirstLine());
    TLLine* la = d.body->GetFirstLine()->m_pNext;
    TLFrame* b = d.AddPart(5, 7, la);
    TLFrame* c = d.AddPart(6, 7, la->m_pNext);
    struct Case {
        int row;
        TLFrame* part;
        int firstRow;
    };
    for (const Case& k : {Case{6, b, 4}, Case{14, c, 9}, Case{0, a, 0}, Case{8, b, 4}}) {
        // Reset for each case, so the search cannot lean on the part found by the case before.
        d.engine->ResetCurrentTable();
        EXPECT_EQ(d.engine->FindPart(7, k.row), TableOf(k.part)) << k.row;
        EXPECT_EQ(d.engine->m_nFirstRow, k.firstRow) << k.row;
    }
    // 4 + 5 + 6 = 15 rows, so 14 is the last valid one.
    EXPECT_EQ(d.engine->FindPart(7, 15), nullptr);
    // Made current from its second part: the rows before it and the total over all parts.
    ASSERT_EQ(d.engine->SetCurrentTable(7, b, 0), 1);
    EXPECT_EQ(d.engine->m_nFirstRow, 4);
    EXPECT_EQ(d.engine->m_nTotalRows, 15);
    EXPECT_EQ(d.engine->m_pFirstPart, TableOf(a));
    // Rows are counted over the whole table: row 14 less the 9 rows before the third part is its
    // row 5.
    EXPECT_EQ(d.engine->GetCell(14, 1), TableOf(c)->GetCell(5, 1));
}

TEST(TableWalkers, EveryCellIsFoundAtItsRowAndColumnWhicheverPartIsCurrent) {
    EngineDoc d;
    TLFrame* a = d.AddPart(4, 7, d.body->GetFirstLine(), 3);
    TLLine* la = d.body->GetFirstLine()->m_pNext;
    TLFrame* b = d.AddPart(5, 7, la, 3);
    TLFrame* c = d.AddPart(6, 7, la->m_pNext, 3);
    for (TLFrame* current : {a, b, c}) {
        for (int r = 0; r < 15; ++r) {
            for (int col = 0; col < 3; ++col) {
                // The cell is fetched with the first part current and searched for with another,
                // so the position found must not depend on where the table was entered.
                ASSERT_EQ(d.engine->SetCurrentTable(7, a, 0), 1);
                TLCell* cell = d.engine->GetCell(r, col);
                ASSERT_EQ(d.engine->SetCurrentTable(7, current, 0), 1);
                int row = -1, at = -1;
                EXPECT_EQ(d.engine->FindCellPosition(cell, &row, &at), 1);
                // Row and column are packed into one number; with columns below 10, no two
                // positions give the same one.
                EXPECT_EQ(row * 10 + at, r * 10 + col);
            }
        }
    }
    // A part finds only its own cells; past a cell without text frame its row is looked through.
    TLTable* first = TableOf(a);
    // Null may be passed for the row and column when only the yes or no matters.
    EXPECT_EQ(first->FindCell(TableOf(b)->GetCell(0, 0), nullptr, nullptr), 0);
    TLCell* hole = first->GetCell(2, 1);
    TLCell* after = first->GetCell(2, 2);
    delete hole->m_pFrame;
    // The pointer is cleared with the delete, since the search and the part's own clean-up would
    // otherwise follow it to freed memory.
    hole->m_pFrame = nullptr;
    int row = -1, at = -1;
    EXPECT_EQ(first->FindCell(after, &row, &at), 1);
    EXPECT_EQ(row * 10 + at, 22);
}

// The path to table 9 is master page, group, table 3, cell (1, 1), anchor. The search has to go
// through each of these levels, and it also reports the text position of the anchor.
TEST(TableWalkers, TablesNestedInGroupsAndCellsOfMasterPagesAreFound) {
    EngineDoc d;
    TLPage* master = new TLPage;
    d.doc.m_pMasterPages->InsertAfter(int(d.doc.m_pMasterPages->GetSize()), master);
    // A group on the master page holds a table whose cell anchors the wanted table.
    TLFrame* group = d.doc.NewFrame(FRAME_GROUP);
    group->SetChildList(new TLFrameList);
    master->m_pObjectFrames->AddTail(group);
    TLFrame* outer = MakeTableFrame(2, 2, 3);
    group->GetChildList()->AddTail(outer);
    TLFrame* inner = MakeTableFrame(1, 1, 9);
    // An anchor refers to its frame by id, so the frame needs one unique in the document before it
    // is anchored.
    inner->m_nId = ++d.doc.m_nLastFrameId;
    d.Anchor(TableOf(outer)->GetCell(1, 1)->m_pFrame->GetFirstLine(), 0, inner);
    TLPosition pos;
    EXPECT_EQ(FindTableFrameByIdEx(&d.doc, 9, &pos, ANCHOR_SEARCH_ALL), inner);
    EXPECT_EQ(pos.m_pLine, TableOf(outer)->GetCell(1, 1)->m_pFrame->GetFirstLine());
    EXPECT_EQ(FindTableFrameByIdEx(&d.doc, 3, &pos, ANCHOR_SEARCH_ALL), outer);
    // The same table stays hidden when the search is limited to body pages, because it hangs on a
    // master page.
    EXPECT_EQ(FindTableFrameByIdEx(&d.doc, 9, &pos, ANCHOR_BODY_PAGES | ANCHOR_SEARCH_PAGE), nullptr);
    EXPECT_EQ(FindTableFrameByIdEx(&d.doc, 0, &pos, ANCHOR_SEARCH_ALL), nullptr);

    // A table anchored in its own cell: the walk ends without it.
    TLFrame* self = MakeTableFrame(1, 1, 4);
    self->m_nId = ++d.doc.m_nLastFrameId;
    d.Anchor(d.body->GetFirstLine(), 0, self);
    TLLine* own = TableOf(self)->GetCell(0, 0)->m_pFrame->GetFirstLine();
    // The node's value is the id of the frame the line lies in, and the line is flagged as holding
    // an anchor, so a search that enters the table meets the same table again.
    own->m_pNodes->InsertAt(0, TLCharNode{NODE_ANCHOR, 0, 0, self->m_nId});
    own->SetFlag(LF_ANCHOR, 1);
    // Looking for an id that no table has forces the walk through everything, the loop included;
    // it must still come to an end.
    EXPECT_EQ(FindTableFrameByIdEx(&d.doc, 5, &pos, ANCHOR_SEARCH_ALL), nullptr);
    EXPECT_EQ(FindTableFrameByIdEx(&d.doc, 4, &pos, ANCHOR_SEARCH_ALL), self);
}

TEST(TableRanges, BlockKindsAndRangeQuestions) {
    EngineDoc d;
    TLFrame* part = d.AddPart(4, 7, d.body->GetFirstLine());
    ASSERT_EQ(d.engine->SetCurrentTable(7, part, 0), 1);
    struct Case {
        int block[4];
        int kind;
    };
    // The table has 4 rows and 2 columns. A block is the whole table if it spans both directions,
    // rows if it spans the full width, columns if it spans the full height, and partial otherwise.
    for (const Case& c : {Case{{0, 0, 3, 1}, BLOCK_TABLE}, Case{{1, 0, 2, 1}, BLOCK_ROWS},
                          Case{{0, 1, 3, 1}, BLOCK_COLUMNS}, Case{{1, 1, 2, 1}, BLOCK_PARTIAL}}) {
        d.engine->m_bBlock = 1;
        std::copy(c.block, c.block + 4, d.engine->m_Block);
        EXPECT_EQ(d.engine->GetBlockKind(), c.kind) << c.block[0] << c.block[1] << c.block[2] << c.block[3];
    }
    // With block mode off the kind is none, even though m_Block still holds the last case's
    // corners.
    d.engine->m_bBlock = 0;
    EXPECT_EQ(d.engine->GetBlockKind(), BLOCK_NONE);

    // The first row lies below the last, so the range has no cells and the minimum keeps its
    // starting value INT_MAX. A caller has to expect that value.
    const int empty[4] = {3, 0, 2, 1};
    EXPECT_EQ(d.engine->GetMinCellHeight(empty), INT_MAX);
    const int all[4] = {0, 0, 3, 1};
    EXPECT_EQ(d.engine->GetMaxCellHeight(all), 503);
    EXPECT_EQ(d.engine->RangeHasMerge(all), 0);
    MergeArea(TableOf(part), 1, 0, 2, 1);
    // The range touches the merged rows 1 to 2 only at (2, 1). It has to grow up to row 1 and left
    // to column 0 to hold the area whole, while its own row 3 stays.
    int grown[4] = {2, 1, 3, 1};
    d.engine->ExpandRangeToMerges(grown);
    EXPECT_EQ(std::vector<int>(grown, grown + 4), (std::vector<int>{1, 0, 3, 1}));
    const int cut[4] = {2, 1, 3, 1};
    // The same corners left as they are cut through the area, so the range does not count as
    // aligned.
    EXPECT_EQ(d.engine->IsRangeMergeAligned(cut), 0);
    // An area recorded as reaching past the last row grows the range to the table's edge and no
    // further (it used to grow and be cut back for ever).
    TableOf(part)->GetCell(1, 0)->m_nMergeBottom = 5;
    int edge[4] = {1, 0, 1, 0};
    d.engine->ExpandRangeToMerges(edge);
    EXPECT_EQ(std::vector<int>(edge, edge + 4), (std::vector<int>{1, 0, 3, 1}));
    TableOf(part)->GetCell(1, 0)->m_nMergeBottom = 1;

    // Delta 0 leaves the row alone; a shrink stops at 0.
    d.engine->ChangeRowHeight(3, 0, TRUE);
    // The minimum height stays 0 as well; a delta of 0 must not turn the present height of 503
    // into a minimum.
    EXPECT_EQ(TableOf(part)->GetCell(3, 0)->m_nMinHeight, 0);
    EXPECT_EQ(TableOf(part)->GetCell(3, 0)->m_nHeight, 503);
    d.engine->ChangeRowHeight(3, -1000, TRUE);
    EXPECT_EQ(TableOf(part)->GetCell(3, 1)->m_nHeight, 0);
    EXPECT_EQ(TableOf(part)->GetCell(3, 1)->m_nMinHeight, 0);
}

// A block moved towards the start begins at the target: columns 2 to 3 moved to 0 become 0 to 1.
// Moved towards the end, it finishes there: moved to 6 they become 5 to 6, and rows 1 to 2 moved
// to 5 become 4 to 5. The other direction of the range is untouched.
TEST(TableRanges, MovedBlocksFollowTheirTarget) {
    struct Case {
        int range[4];
        int row, col, kind;
        int want[4];
        int result;
    };
    for (const Case& c : {Case{{0, 2, 4, 3}, 0, 0, BLOCK_COLUMNS, {0, 0, 4, 1}, 3},
                          Case{{0, 2, 4, 3}, 0, 6, BLOCK_COLUMNS, {0, 5, 4, 6}, 2},
                          Case{{1, 0, 2, 5}, 5, 0, BLOCK_ROWS, {4, 0, 5, 5}, 1}}) {
        // The function changes the range in place, so each case works on its own copy.
        int range[4] = {c.range[0], c.range[1], c.range[2], c.range[3]};
        EXPECT_EQ(AdjustRangeAfterMove(range, c.row, c.col, c.kind), c.result);
        EXPECT_EQ(std::vector<int>(range, range + 4), std::vector<int>(c.want, c.want + 4));
    }
}

// Positions behind the removed character go back by one: the caret from 3 to 2 and the drag source
// from 2 to 1. The caret's anchor end sits at index 1, on the removed character itself, and stays
// there.
TEST(TableParts, RemovingAPartsAnchorMovesEveryPositionBehindIt) {
    EngineDoc d;
    TLLine* line = d.body->GetFirstLine();  // "ab\n"
    TLFrame* part = MakeTableFrame(1, 1, 7);
    const DWORD id = part->m_nId = ++d.doc.m_nLastFrameId;
    d.Anchor(line, 1, part);  // "a#b\n"
    TLCaret* caret = d.doc.m_pCaret.get();
    caret->m_pLine = caret->m_pAnchorLine = line;
    caret->m_nIndex = 3;
    caret->m_nAnchorIndex = 1;
    // The drag position is global and outlives this document. It is put back at the end so that
    // later tests do not find a pointer to a line that is gone.
    const TLPosition savedDrag = g_DragSourcePos;
    g_DragSourcePos.Set(line, 2);
    DeleteAnchorCharAndFrame(&d.doc, line, 1);
    EXPECT_EQ(LineText(line), "ab\n");
    EXPECT_EQ(caret->m_nIndex, 2);
    EXPECT_EQ(caret->m_nAnchorIndex, 1);
    EXPECT_EQ(g_DragSourcePos.m_nIndex, 1);
    EXPECT_EQ(d.doc.FindAnchoredFrame(id), nullptr);
    g_DragSourcePos = savedDrag;
}

namespace {

// The first line's text of every cell of a part in reading order.
std::vector<std::string> Texts(TLTable* part) {
    std::vector<std::string> out;
    // Goes along each row and then to the next one, and ends when GetNextCell returns null after
    // the last cell. Covered cells are listed too.
    for (TLCell* c = part->GetCell(0, 0); c; c = TLCell::GetNextCell(c))
        out.push_back(LineText(c->m_pFrame->GetFirstLine()));
    return out;
}

}  // namespace

TEST(TableBlockCopy, ABlockCopiesIntoATableFrameOfItsOwn) {
    EngineDoc d;
    TLFrame* part = d.AddPart(3, 7, d.body->GetFirstLine());
    TLTable* t = TableOf(part);
    // The area fills rows 1 and 2, exactly the block copied below, so its owner moves from (1, 0)
    // to (0, 0) of the copy.
    MergeArea(t, 1, 0, 2, 1);
    t->GetCell(1, 0)->m_Border[CELL_TOP] = {0x112233, 5, 3, 2};
    ASSERT_EQ(d.engine->SetCurrentTable(7, part, 0), 1);
    d.engine->m_bBlock = 1;
    const int block[4] = {1, 0, 2, 1};
    std::copy(block, block + 4, d.engine->m_Block);
    TLFrameList list;
    ASSERT_EQ(d.engine->CopyBlockToFrame(&d.doc, &list, nullptr), 1);
    TLFrame* copy = list.GetFirst();
    ASSERT_NE(copy, nullptr);
    TLTable* c = TableOf(copy);
    EXPECT_EQ(c->m_nRows, 2);
    EXPECT_EQ(c->m_nCols, 2);
    // Covered cells bring their own texts along, although they do not show while merged.
    EXPECT_EQ(Texts(c), (std::vector<std::string>{"10\n", "11\n", "20\n", "21\n"}));
    EXPECT_EQ(c->GetCell(0, 0)->m_nMergeState, MERGE_OWNER);
    EXPECT_EQ(c->GetCell(1, 1)->m_nMergeState, MERGE_COVERED);
    // The way to the owner is stored as an offset, one row up, so it holds in the copy without
    // renumbering.
    EXPECT_EQ(c->GetCell(1, 0)->m_nMergeTop, -1);
    EXPECT_EQ(c->GetCell(0, 0)->m_Border[CELL_TOP].m_nStyle, 5);
    // The rectangle runs from the top-left cell over the summed sizes.
    EXPECT_EQ(copy->m_rect.left, 1000);
    // The top comes from the block's first row and not from the table's, so the copy lies where
    // the block was.
    EXPECT_EQ(copy->m_rect.top, t->GetCell(1, 0)->m_nY);
    EXPECT_EQ(copy->m_rect.right - copy->m_rect.left, 2000);
    EXPECT_EQ(copy->m_rect.bottom - copy->m_rect.top, 501 + 502);
    // The copy's texts are its own.
    EXPECT_NE(c->GetCell(0, 0)->m_pFrame->GetLineList(), t->GetCell(1, 0)->m_pFrame->GetLineList());
}

// Source cells are dealt out one after another, whatever the shape of the block. A block of 2 x 3
// takes all six cells of the 3 x 2 source; one of 2 x 2 takes the first four and the rest are
// dropped. With (1, 2) covered only five places are open, so "21" is left out and the covered cell
// keeps "d2".
TEST(TableBlockCopy, PastedCellsFillTheBlockInReadingOrderAroundMergedCells) {
    struct Case {
        int block[4];
        bool merged;
        std::vector<std::string> texts;
    };
    // Source: 3 x 2 cells "00" .. "21" of table 8.
    // Destination cells that keep their text show "d" and their column.
    for (const Case& k :
         {Case{{0, 0, 1, 2}, false, {"00\n", "01\n", "10\n", "11\n", "20\n", "21\n", "d0\n", "d1\n", "d2\n"}},
          Case{{0, 0, 1, 1}, false, {"00\n", "01\n", "d2\n", "10\n", "11\n", "d2\n", "d0\n", "d1\n", "d2\n"}},
          Case{{0, 0, 1, 2},
               true,
               {"00\n", "01\n", "10\n", "11\n", "20\n", "d2\n", "d0\n", "d1\n", "d2\n"}}}) {
        EngineDoc d;
        TLFrame* part = MakeTableFrame(3, 3, 7);
        part->m_nId = ++d.doc.m_nLastFrameId;
        d.page->AddObjectFrame(part);
        TLTable* t = TableOf(part);
        for (TLCell* c = t->GetCell(0, 0); c; c = TLCell::GetNextCell(c)) {
            TLLine* line = c->m_pFrame->GetFirstLine();
            // Only the first character changes, turning "02" into "d2", so a kept text cannot be
            // taken for a pasted one.
            line->GetNodeAt(0)->value = 'd';
        }
        if (k.merged) MergeArea(t, 1, 1, 1, 2);
        ASSERT_EQ(d.engine->SetCurrentTable(7, part, 0), 1);
        d.engine->m_bBlock = 1;
        std::copy(k.block, k.block + 4, d.engine->m_Block);
        std::unique_ptr<TLFrame> source(MakeTableFrame(3, 2, 8));
        // The diagonal shows that a cell's attributes travel with its text. Cell (0, 1) is used
        // because it receives source cell (0, 1) in every case.
        TableOf(source.get())->GetCell(0, 1)->m_nDiagonalKind = 2;
        ASSERT_EQ(d.engine->PasteIntoBlock(TableOf(source.get())), 1);
        EXPECT_EQ(Texts(t), k.texts) << k.block[3] << k.merged;
        EXPECT_EQ(t->GetCell(0, 1)->m_nDiagonalKind, 2u);
        // The pasted line list must name its new frame as owner, not the source cell's frame,
        // which goes away with the source.
        EXPECT_EQ(t->GetCell(0, 0)->m_pFrame->GetLineList()->m_pOwnerFrame, t->GetCell(0, 0)->m_pFrame);
    }
    EngineDoc d;
    EXPECT_EQ(d.engine->PasteIntoBlock(nullptr), 0);
}

// An anchored table is limited by the text around it: the end of its line to the right and the
// bottom of the body's text area below. A floating table, as in the block attributes tests, is
// measured against the paper instead.
TEST(TableRanges, AnAnchoredTableMayGrowOnlyToItsLineEnd) {
    EngineDoc d;
    TLPosition pos(d.body->GetFirstLine(), 0);
    ASSERT_EQ(d.engine->InsertTable(&d.doc, u"room", 3, 2, 2, &pos), 1);
    TLFrame* frame = d.doc.FindAnchoredFrame(d.body->GetFirstLine()->GetNodeAt(0)->value);
    ASSERT_NE(frame, nullptr);
    ASSERT_EQ(d.engine->SetCurrentTable(3, frame, 0), 1);
    TLTable* t = TableOf(frame);
    const int range[4] = {0, 0, 1, 1};
    int maxW = 0, maxH = 0, w = 0, h = 0;
    ASSERT_EQ(GetBlockSizeLimits(d.engine, range, &maxW, &maxH, &w, &h), 1);
    int start = 0, room = 0;
    ASSERT_EQ(TE::GetLineAvailWidth(&d.doc, d.body, d.body->GetFirstLine(), &start, &room, 0), 1);
    // The range is the whole 2 x 2 table, so these sums are the size that is shared out anew
    // together with the free room.
    const int width = t->GetCell(0, 0)->m_nWidth + t->GetCell(0, 1)->m_nWidth;
    const int height = t->GetCell(0, 0)->m_nHeight + t->GetCell(1, 0)->m_nHeight;
    const int lineEnd = d.body->m_rect.left + start + room;
    const int textBottom = d.body->m_rect.bottom - d.body->m_rcInset.bottom;
    // The room to the line end plus the present width is split between 2 columns, less 60 each,
    // and the limit never falls below 60. The height follows the same rule with the 2 rows.
    EXPECT_EQ(maxW, std::max(60, (lineEnd - frame->m_rect.right + width) / 2 - 60));
    EXPECT_EQ(maxH, std::max(60, (textBottom - frame->m_rect.bottom + height) / 2 - 60));
    // Far less than the paper would give.
    EXPECT_LT(maxW, (d.page->m_pPaper->m_nWidth - frame->m_rect.right + width) / 2 - 60);
}
