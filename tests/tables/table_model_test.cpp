/*
 * Checks the table model from single rows and cells up to a table split into several parts. Rows
 * and cells hang in rings that start at a head node, and lookups by index count the real entries
 * after it. Many tests use a detached part whose cell (r, c) holds the text "rc", so a wrong
 * lookup shows up as wrong text. Those about linked parts and document order put the frames into a
 * document, where the engine steps from one part to the next through the anchors in a text line.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

#include "common/table_frame.h"
#include "tables/table_attach.h"
#include "tables/table_op.h"

namespace {

// Gives "-" for a missing cell as well as for a cell without a frame, so callers can read past the
// end of a row or part.
std::string CellText(const TLCell* cell) {
    return cell && cell->m_pFrame ? LineText(cell->m_pFrame->GetFirstLine()) : "-";
}

}  // namespace

TEST(TableModel, EmptyPartAnswersNothing) {
    TLTable part;
    EXPECT_EQ(part.GetRow(0), nullptr);
    EXPECT_EQ(part.GetCell(0, 0), nullptr);
    EXPECT_EQ(part.GetHeight(), 0);
    // This makes a ring with nothing but its head. Row 0 must still be null, for the head is not a
    // row.
    part.m_pRows = TLTableRow::Create(&part);
    EXPECT_EQ(part.GetRow(0), nullptr);
    EXPECT_EQ(part.GetCell(0, 0), nullptr);
    EXPECT_EQ(part.GetRowHeight(0), 0);
}

TEST(TableModel, LookupsWithinAPart) {
    std::unique_ptr<TLFrame> frame(MakeTableFrame(3, 4));
    TLTable* t = TableOf(frame.get());
    EXPECT_EQ(CellText(t->GetCell(0, 0)), "00\n");
    EXPECT_EQ(CellText(t->GetCell(2, 3)), "23\n");
    // One step outside on each of the four sides of a 3 x 4 part.
    for (auto [r, c] : {std::pair{-1, 0}, {0, -1}, {3, 0}, {0, 4}}) EXPECT_EQ(t->GetCell(r, c), nullptr);
    EXPECT_EQ(t->GetRow(3), nullptr);
    // Row r of the test table is 500 + r high, so the three rows add up to 1503. A row that does
    // not exist has height 0.
    EXPECT_EQ(t->GetRowHeight(1), 501);
    EXPECT_EQ(t->GetRowHeight(3), 0);
    EXPECT_EQ(t->GetHeight(), 500 + 501 + 502);

    // Reading order crosses rows and ends after the last cell; the mirror ends before the first.
    std::string order;
    for (TLCell* cell = t->GetCell(0, 0); cell; cell = TLCell::GetNextCell(cell))
        order += CellText(cell).substr(0, 2) + " ";
    EXPECT_EQ(order, "00 01 02 03 10 11 12 13 20 21 22 23 ");
    EXPECT_EQ(TLCell::GetPrevCell(t->GetCell(1, 0)), t->GetCell(0, 3));
    EXPECT_EQ(TLCell::GetPrevCell(t->GetCell(0, 0)), nullptr);

    TLCell* cell = t->GetCell(1, 2);
    EXPECT_EQ(TLCell::GetTable(cell), t);
    EXPECT_EQ(TLCell::GetTableFrame(cell), frame.get());
    EXPECT_EQ(TLCell::GetRowFirstCell(cell), t->GetCell(1, 0));
    EXPECT_EQ(TLCell::GetRowLastCell(cell), t->GetCell(1, 3));
    // The column comes from the argument, not from the cell passed in: the cell is in column 2,
    // and asking for 3 gives (0, 3).
    EXPECT_EQ(TLCell::GetColumnTop(cell, 3), t->GetCell(0, 3));
    EXPECT_EQ(TLCell::GetColumnBottom(cell, 1), t->GetCell(2, 1));
    // The search starts at the ring's head, which is not counted: index 2 is the third real cell,
    // and index 4 in a row of four is null rather than a wrap back to the start.
    EXPECT_EQ(TLCell::CellAtIndex(t->GetRow(1)->m_pCells, 2), cell);
    EXPECT_EQ(TLCell::CellAtIndex(t->GetRow(1)->m_pCells, 4), nullptr);
    EXPECT_EQ(TLCell::CellAtIndex(t->GetRow(1)->m_pCells, -1), nullptr);
    EXPECT_EQ(TLTableRow::GetFirstCell(t->GetRow(1)->m_pCells), t->GetCell(1, 0));
    EXPECT_EQ(TLCell::GetTable(nullptr), nullptr);
}

TEST(TableModel, MergedAreaFieldsAndCoveredRuns) {
    std::unique_ptr<TLFrame> frame(MakeTableFrame(3, 4));
    TLTable* t = TableOf(frame.get());
    MergeArea(t, 0, 0, 1, 2);
    const TLCell* owner = t->GetCell(0, 0);
    EXPECT_EQ(owner->m_nMergeBottom, 1);
    EXPECT_EQ(owner->m_nMergeRight, 2);
    EXPECT_EQ(t->GetCell(0, 1)->m_nMergeState, MERGE_COVERED);
    // A covered cell points back to its owner with negative steps: (0, 1) is one column to the
    // right of it and (1, 0) one row below.
    EXPECT_EQ(t->GetCell(0, 1)->m_nMergeLeft, -1);
    EXPECT_EQ(t->GetCell(1, 0)->m_nMergeState, MERGE_COVERED_BELOW);
    EXPECT_EQ(t->GetCell(1, 0)->m_nMergeTop, -1);

    EXPECT_EQ(TLCell::GetCoveredRunBefore(t->GetCell(0, 0)), 0);
    // The result is minus the number of columns back to where the run begins. From (0, 2) the
    // covered cells (0, 2) and (0, 1) lead to column 0, hence -2. In row 1 the run stops at (1,
    // 0), whose state is MERGE_COVERED_BELOW.
    EXPECT_EQ(TLCell::GetCoveredRunBefore(t->GetCell(0, 2)), -2);
    EXPECT_EQ(TLCell::GetCoveredRunBefore(t->GetCell(1, 2)), -2);
    // A run that reaches the row's start.
    MergeArea(t, 2, 0, 2, 1);
    // Forcing this state onto column 0 leaves no cell that would stop the run, so the row's start
    // must end it: from column 1 the answer is -1.
    t->GetCell(2, 0)->m_nMergeState = MERGE_COVERED;
    EXPECT_EQ(TLCell::GetCoveredRunBefore(t->GetCell(2, 1)), -1);

    TLTableOP op;
    op.m_pPart = t;
    // Row and column go in as the cell's position and come out as the owner's, here (1, 2) to (0,
    // 0). A cell outside any merged area comes back itself with its row unchanged.
    int row = 1, col = 2;
    EXPECT_EQ(op.GetMergedCell(t, t->GetCell(1, 2), &row, &col), owner);
    EXPECT_EQ(row, 0);
    EXPECT_EQ(col, 0);
    row = 2, col = 3;
    EXPECT_EQ(op.GetMergedCell(t, t->GetCell(2, 3), &row, &col), t->GetCell(2, 3));
    EXPECT_EQ(row, 2);
}

TEST(TableModel, RowLookupsFollowRowsTakenOutPutBackAndMovedToAnotherPart) {
    std::unique_ptr<TLFrame> frame(MakeTableFrame(3, 4));
    std::unique_ptr<TLFrame> other(MakeTableFrame(2, 4));
    TLTable* t = TableOf(frame.get());
    TLTable* u = TableOf(other.get());
    // The pointers are kept because an index names a different row once the ring changes.
    TLTableRow* rows[3] = {t->GetRow(0), t->GetRow(1), t->GetRow(2)};
    TLTableRow* last = u->GetRow(1);
    // Asks for four rows, one more than the part has, so that the end of the part shows as "-".
    auto order = [](const TLTable* part) {
        std::string s;
        for (int r = 0; r < 4; ++r) s += CellText(part->GetCell(r, 0)).substr(0, 2) + " ";
        return s;
    };
    ASSERT_EQ(order(t), "00 10 20 - ");

    // Unlinking takes the row out of the ring without deleting it, so it can be put back below.
    // The lookups have already run once, so an answer remembered from then would show here.
    TLTableRow::Unlink(rows[1]);
    EXPECT_EQ(t->GetRow(1), rows[2]);
    EXPECT_EQ(t->GetRow(2), nullptr);
    // Inserting after the head puts the row first, and inserting before the head, as further down,
    // puts it last.
    TLTableRow::InsertAfter(t->m_pRows, rows[1]);
    EXPECT_EQ(order(t), "10 00 20 - ");
    // A row moved between parts leaves one part and joins the other.
    TLTableRow::Unlink(rows[2]);
    TLTableRow::InsertBefore(u->m_pRows, rows[2]);
    EXPECT_EQ(order(t), "10 00 - - ");
    EXPECT_EQ(u->GetRow(1), last);
    EXPECT_EQ(u->GetRow(2), rows[2]);
}

TEST(TableModel, CellLookupsFollowCellsTakenOutPutBackAndFramesLetGoOrGiven) {
    std::unique_ptr<TLFrame> frame(MakeTableFrame(3, 4));
    TLTable* t = TableOf(frame.get());
    auto row = [&](int r) {
        std::string s;
        for (int c = 0; c < 4; ++c) s += CellText(t->GetCell(r, c)).substr(0, 2) + " ";
        return s;
    };
    ASSERT_EQ(row(1), "10 11 12 13 ");
    TLCell* taken = t->GetCell(1, 1);
    TLCell::Unlink(taken);
    EXPECT_EQ(row(1), "10 12 13 - ");
    TLCell::InsertAfter(t->GetRow(1)->m_pCells, taken);
    EXPECT_EQ(row(1), "11 10 12 13 ");
    // A row whose frames are let go of has no cells to find; a frame given back is found again.
    ASSERT_EQ(row(2), "20 21 22 23 ");
    DeleteCellFrames(t->GetRow(2)->m_pCells);
    EXPECT_EQ(row(2), "- - - - ");
    // m_pCells is the ring's head, so its m_pNext is the first cell, which stays linked although
    // its frame is gone.
    TLCell* first = t->GetRow(2)->m_pCells->m_pNext;
    // The frame is stored straight into the field, with no call that could tell the row about it,
    // and the next lookup must still find it.
    first->m_pFrame = new TLFrame(FRAME_CELL);
    first->m_pFrame->SetLineList(MakeLines({"2x\n"}));
    EXPECT_EQ(row(2), "2x - - - ");
    EXPECT_EQ(row(0), "00 01 02 03 ");
}

TEST(TableModel, RingsAndFormulas) {
    TLTableRow* rows = TLTableRow::Create(nullptr);
    TLTableRow* a = TLTableRow::New(nullptr);
    TLTableRow* b = TLTableRow::New(nullptr);
    // Before the head means last and after it means first, so the ring runs a, b although b went
    // in first. GetNext ends with null after b and does not return the head.
    TLTableRow::InsertBefore(rows, b);
    TLTableRow::InsertAfter(rows, a);
    EXPECT_EQ(TLTableRowList::GetFirst(rows), a);
    EXPECT_EQ(TLTableRowList::GetNext(rows, a), b);
    EXPECT_EQ(TLTableRowList::GetNext(rows, b), nullptr);
    TLTableRow::Unlink(a);
    EXPECT_EQ(TLTableRowList::GetFirst(rows), b);
    // The node is already out of the ring, so no neighbour is left pointing at freed memory.
    delete a;
    b->m_pCells = TLCell::CreateRow(b, 3);
    EXPECT_EQ(TLCell::CellAtIndex(b->m_pCells, 2)->m_pRow, b);
    TLCell* lone = TLCell::CellAtIndex(b->m_pCells, 1);
    // From here the cell belongs to the test, which deletes it below. Two cells remain, so index 2
    // no longer exists.
    TLCell::Unlink(lone);
    EXPECT_EQ(TLCell::CellAtIndex(b->m_pCells, 2), nullptr);

    // Both strings survive a copy, each up to its NUL; the rest of the copy is zero.
    TLCell src;
    // One buffer holds two strings, the second starting at unit 256. Its zeroed memory also ends
    // "sum", which is written without a NUL.
    src.m_pFormula = static_cast<WCHAR*>(calloc(FORMULA_UNITS, sizeof(WCHAR)));
    src.m_bHasFormula = 1;
    // The 11 units are six characters, a NUL and "junk". Unit 7 is therefore 'j' in the source and
    // has to be 0 in the copy.
    std::memcpy(src.m_pFormula, u"=A1+B1\0junk", 11 * sizeof(WCHAR));
    std::memcpy(src.m_pFormula + 256, u"sum", 3 * sizeof(WCHAR));
    EXPECT_EQ(TLCell::CopyFormulaFrom(lone, &src), 1);
    EXPECT_EQ(std::u16string(lone->m_pFormula), u"=A1+B1");
    EXPECT_EQ(lone->m_pFormula[7], 0);
    EXPECT_EQ(std::u16string(lone->m_pFormula + 256), u"sum");
    TLCell none;
    EXPECT_EQ(TLCell::CopyFormulaFrom(&none, lone), 1);
    // Once freed, the cell has no formula to give, and copying from it returns 0.
    TLCell::FreeFormula(lone);
    EXPECT_EQ(lone->m_bHasFormula, 0);
    EXPECT_EQ(TLCell::CopyFormulaFrom(&none, lone), 0);
    delete lone;

    // The cells go first because they are reached through the row nodes.
    DeleteRowCells(rows);
    DeleteRowNodes(rows);
}

TEST(TableModel, EngineStartsWithNoTable) {
    TLTableOP op;
    EXPECT_EQ(op.m_nTableId, -1);
    EXPECT_EQ(op.m_nTableState, TABLE_NONE);
    EXPECT_EQ(op.m_pPart, nullptr);
    EXPECT_EQ(op.GetCell(0, 0), nullptr);
    EXPECT_EQ(op.GetCurrentPage(), nullptr);
    std::unique_ptr<TLFrame> frame(MakeTableFrame(1, 1));
    op.m_pPart = TableOf(frame.get());
    op.m_nTableId = 7;
    op.m_nTableState = TABLE_FLOATING;
    // Resetting lets go of the part without deleting it; the frame still belongs to the
    // unique_ptr.
    op.ResetCurrentTable();
    EXPECT_EQ(op.m_nTableId, -1);
    EXPECT_EQ(op.m_pPart, nullptr);
}

// Two parts of one table anchored one after the other in the body text, and a third part of
// another grid behind them.
TEST(TableModel, EngineStepsBetweenLinkedParts) {
    TextDoc d;
    TLPage* page = d.AddPage();
    TLFrame* body = d.AddBody(page, {"ab\n"});
    TLLine* line = body->GetFirstLine();
    // The first two parts have three columns and the third has two. That difference is what keeps
    // the third out of the table.
    TLFrame* parts[3] = {MakeTableFrame(2, 3), MakeTableFrame(3, 3), MakeTableFrame(1, 2)};
    for (int i = 0; i < 3; ++i) {
        parts[i]->m_nId = d.doc.m_nLastFrameId += 1;
        parts[i]->m_dwFlags |= 0x100;
        TLCharNode node{NODE_ANCHOR, 0, 0, 0};
        TLCharNodeArray::AttachFrame(&node, &d.doc, parts[i]);
        parts[i]->SetPage(page, SETPAGE_CELLS);
        // The anchors go in one after another from index 1, between "a" and "b", so the order of
        // the nodes is the order of the parts.
        line->m_pNodes->InsertAt(1 + i, node);
    }
    line->SetFlag(LF_ANCHOR, 1);
    TLTable* first = TableOf(parts[0]);
    TLTable* second = TableOf(parts[1]);

    TLTableOP op;
    op.m_pPart = first;
    // m_nFirstRow is the number, within the whole table, of the current part's first row. It has
    // to agree with m_pPart when both are set by hand.
    op.m_nFirstRow = 0;
    // The first part has rows 0 and 1, so row 3 is row 3 - 2 = 1 of the second. The lookup also
    // moves the engine to that part, and asking for row 1 afterwards moves it back.
    EXPECT_EQ(CellText(op.GetCell(3, 2)), "12\n");  // row 1 of the second part
    EXPECT_EQ(op.m_pPart, second);
    EXPECT_EQ(op.m_nFirstRow, 2);
    EXPECT_EQ(CellText(op.GetCell(1, 0)), "10\n");
    EXPECT_EQ(op.m_pPart, first);
    EXPECT_EQ(op.m_nFirstRow, 0);
    // Beyond the last part of the table: the grid of two columns is no part of it.
    EXPECT_EQ(op.GetCell(5, 0), nullptr);
    EXPECT_EQ(op.GetNextCell(first->GetCell(1, 2)), second->GetCell(0, 0));
    EXPECT_EQ(op.GetNextRow(first->GetRow(1)), second->GetRow(0));
    EXPECT_EQ(op.GetPrevRow(second->GetRow(0)), first->GetRow(1));
    EXPECT_EQ(op.GetCurrentPage(), page);
    // The cells went to the page with their table.
    EXPECT_EQ(second->GetCell(2, 2)->m_pFrame->m_pPage, page);
}

TEST(TableModel, AttachListKeepsOrder) {
    std::unique_ptr<TLTableAttachList> list(TLTableAttachList::Create());
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->GetFirst(), nullptr);
    for (int id : {5, 6, 7}) {
        TLTableAttach* node = new TLTableAttach;
        node->m_nFrameId = id;
        list->AddTail(node);
    }
    EXPECT_EQ(list->GetCount(), 3);
    TLTableAttach* second = list->GetNext(list->GetFirst());
    // Unlinking leaves the node to the caller, who deletes it. Its neighbours 5 and 7 are joined.
    list->Unlink(second);
    delete second;
    EXPECT_EQ(list->GetNext(list->GetFirst())->m_nFrameId, 7);
}

TEST(TableModel, BoundsGrowAroundTheFrameAndNeverShrinkWhenExtended) {
    std::unique_ptr<TLFrame> frame(MakeTableFrame(2, 2));
    TLTable* t = TableOf(frame.get());
    t->UpdateBounds();
    EXPECT_EQ(t->m_rcBounds.left, 1000 - 240);
    EXPECT_EQ(t->m_rcBounds.bottom, 3000 + 240);
    // With the margin of 240 the new rectangle covers 1260 to 2740 across and 760 to 2240 down.
    // That lies within the old bounds of 760 to 3240, so extending changes nothing.
    frame->m_rect = {1500, 1000, 2500, 2000};
    t->ExtendBounds();
    EXPECT_EQ(t->m_rcBounds.left, 1000 - 240);
    EXPECT_EQ(t->m_rcBounds.top, 1000 - 240);
    EXPECT_EQ(t->m_rcBounds.right, 3000 + 240);
    EXPECT_EQ(t->m_rcBounds.bottom, 3000 + 240);
    t->InvalidateAll(nullptr);  // no document: nothing to repaint, the bounds still follow the frame
    EXPECT_EQ(t->m_rcBounds.left, 1500 - 240);
    EXPECT_EQ(t->m_rcBounds.bottom, 2000 + 240);
}

TEST(TableModel, DocumentOrderRunsThroughTheCells) {
    TextDoc d;
    TLPage* page = d.AddPage();
    TLFrame* before = d.AddTextBox(page, {"A\n"});
    TLFrame* table = MakeTableFrame(2, 2);
    // Added between the two text boxes, since the order in the page's list decides where the walk
    // meets the table.
    page->m_pObjectFrames->AddTail(table);
    table->SetPage(page, SETPAGE_CELLS);
    TLFrame* after = d.AddTextBox(page, {"B\n"});
    TLTable* t = TableOf(table);

    std::vector<TLFrame*> forward;
    for (TLFrame* f = before; f; f = TLFrame::GetNextInDocument(f)) forward.push_back(f);
    EXPECT_EQ(forward,
              (std::vector<TLFrame*>{before, table, t->GetCell(0, 0)->m_pFrame, t->GetCell(0, 1)->m_pFrame,
                                     t->GetCell(1, 0)->m_pFrame, t->GetCell(1, 1)->m_pFrame, after}));
    std::vector<TLFrame*> backward;
    for (TLFrame* f = after; f; f = TLFrame::GetPrevInDocument(f)) backward.push_back(f);
    EXPECT_EQ(backward,
              (std::vector<TLFrame*>{after, table, t->GetCell(1, 1)->m_pFrame, t->GetCell(1, 0)->m_pFrame,
                                     t->GetCell(0, 1)->m_pFrame, t->GetCell(0, 0)->m_pFrame, before}));
    // The table's own frame is passed over here, and the search lands on the first cell's frame,
    // or on the last cell's when going back.
    EXPECT_EQ(TLFrame::GetNextTextFrame(before), t->GetCell(0, 0)->m_pFrame);
    EXPECT_EQ(TLFrame::GetPrevTextFrame(after), t->GetCell(1, 1)->m_pFrame);
    EXPECT_EQ(LineText(TLFrame::GetSubtreeFirstLine(table)), "00\n");
    EXPECT_EQ(LineText(TLFrame::GetSubtreeLastLine(table)), "11\n");

    // Offsetting the page's frames carries the cells and their texts along.
    const POINT delta = {100, -50};
    // The offset is subtracted: (100, -50) takes the cell from (2000, 2500) to (1900, 2550). The
    // cell's own position and its frame's rectangle must move together.
    page->m_pObjectFrames->OffsetAll(&delta);
    const TLCell* cell = t->GetCell(1, 1);
    EXPECT_EQ(cell->m_nX, 2000 - 100);
    EXPECT_EQ(cell->m_nY, 2500 + 50);
    EXPECT_EQ(cell->m_pFrame->m_rect.left, 2000 - 100);
    EXPECT_EQ(cell->m_pFrame->m_rect.top, 2500 + 50);
}

TEST(TableModel, EngineStopsWhenDamagedAnchorsRunInCircles) {
    // The same part anchored twice around an empty one: stepping on would never reach the row.
    TextDoc d;
    TLPage* page = d.AddPage();
    TLLine* line = d.AddBody(page, {"ab\n"})->GetFirstLine();
    // Neither part has any rows, so stepping from one to the next never brings row 1 closer.
    TLFrame* a = MakeTableFrame(0, 2);
    TLFrame* b = MakeTableFrame(0, 2);
    for (TLFrame* f : {a, b}) {
        f->m_nId = d.doc.m_nLastFrameId += 1;
        f->m_dwFlags |= 0x100;
        f->SetPage(page, 0);
    }
    TLCharNode node{NODE_ANCHOR, 0, 0, 0};
    TLCharNodeArray::AttachFrame(&node, &d.doc, a);
    line->m_pNodes->InsertAt(1, node);
    TLCharNodeArray::AttachFrame(&node, &d.doc, b);
    line->m_pNodes->InsertAt(2, node);
    // The third anchor carries the id of a again, so the parts run a, b, a, and going on from a
    // leads back to b.
    node.value = a->m_nId;
    line->m_pNodes->InsertAt(3, node);
    line->SetFlag(LF_ANCHOR, 1);

    TLTableOP op;
    op.m_pPart = TableOf(a);
    // The search has to give up by itself and return null; without a stop the test would hang
    // here.
    EXPECT_EQ(op.GetCell(1, 0), nullptr);
}
