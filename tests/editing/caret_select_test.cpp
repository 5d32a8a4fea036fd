#include <utility>

#include "common/caret_fixture.h"
#include "model/context/selection_set.h"

using Pos = std::pair<int, int>;

TEST(CaretSelect, ShiftLeftThenShiftRightIsACaretAgain) {
    CaretDoc d({"abcdef\n"});
    d.Put(0, 3);
    d.caret->ExtendSelection(37);
    EXPECT_EQ(d.caret->m_nState, CARET_SELECTION);
    EXPECT_EQ(d.AnchorAt(), Pos(0, 2));  // stored anchor first
    EXPECT_EQ(d.At(), Pos(0, 3));
    EXPECT_TRUE(g_bExtendingSelection);

    d.caret->ExtendSelection(39);
    EXPECT_EQ(d.caret->m_nState, CARET_SHOWN);
    EXPECT_EQ(d.At(), Pos(0, 3));
    EXPECT_FALSE(d.caret->HasSelection());
}

TEST(CaretSelect, ExtendingBackwardsMovesTheStart) {
    CaretDoc d({"abcd", "efgh\n"});
    d.Put(1, 2);
    d.caret->ExtendSelection(39);
    d.caret->ExtendSelection(38);  // the moving end goes up past the anchor
    EXPECT_EQ(d.AnchorAt(), Pos(0, 3));
    EXPECT_EQ(d.At(), Pos(1, 2));
    d.caret->ExtendSelection(36);  // Home moves the start, which is the moving end now
    EXPECT_EQ(d.AnchorAt(), Pos(0, 0));
    EXPECT_EQ(d.At(), Pos(1, 2));
    d.caret->ExtendSelection(0x8023);  // to the end of the flow, before its final node
    EXPECT_EQ(d.AnchorAt(), Pos(1, 2));
    EXPECT_EQ(d.At(), Pos(1, 4));
}

TEST(CaretSelect, ASelectionStartedInANoteStaysInIt) {
    CaretDoc d({"ab", "cd\n", "n1\n"});
    d.Line(2)->m_nNoteNumber = 1;  // an endnote after the body text
    d.Put(2, 1);
    d.caret->ExtendSelection(38);  // up into the body: stops at the start of the anchor's line
    EXPECT_EQ(d.AnchorAt(), Pos(2, 0));
    EXPECT_EQ(d.At(), Pos(2, 1));

    // A footnote area's text against the body's, either way round.
    TLFrame* notes = d.AddNoteArea(d.page, {"note\n"});
    TLLine* note = notes->GetFirstLine();
    d.caret->m_pAnchorLine = note;
    d.caret->m_nAnchorIndex = 2;
    d.caret->m_pLine = d.Line(0);
    d.caret->KeepSelectionInNote();
    EXPECT_EQ(d.caret->m_pLine, note);
    EXPECT_EQ(d.caret->m_nIndex, 0);

    d.caret->m_pAnchorLine = d.Line(0);
    d.caret->m_pLine = note;
    d.caret->KeepSelectionInNote();
    EXPECT_EQ(d.At(), Pos(0, 1));  // on the last node of the anchor's line
}

TEST(CaretSelect, SelectAllAndEmptySelections) {
    CaretDoc d({"ab", "cd\n"});
    d.Put(0, 1);
    d.caret->SelectAll();
    EXPECT_EQ(d.caret->m_nState, CARET_SELECTION);
    EXPECT_EQ(d.AnchorAt(), Pos(0, 0));
    EXPECT_EQ(d.At(), Pos(1, 2));
    EXPECT_TRUE(d.caret->HasSelection());

    // The end of one line and the start of the next are one place.
    d.caret->m_pAnchorLine = d.Line(0);
    d.caret->m_nAnchorIndex = 2;
    d.caret->m_pLine = d.Line(1);
    d.caret->m_nIndex = 0;
    EXPECT_FALSE(d.caret->HasSelection());

    CaretDoc empty({"\n"});
    empty.Put(0, 0);
    empty.caret->SelectAll();
    EXPECT_EQ(empty.caret->m_nState, CARET_SHOWN);
}

TEST(CaretSelect, ColumnSpanOfALine) {
    CaretDoc d({"abcdef\n"});
    d.caret->m_nBlockLeftX = 420;
    d.caret->m_nBlockRightX = 150;  // either order
    WORD from = 0, to = 0;
    d.caret->GetLineSelSpan(d.Line(0), &from, &to);
    EXPECT_EQ(from, 1);  // 150 lies midway: the left boundary
    EXPECT_EQ(to, 4);
    d.caret->m_nBlockLeftX = -20;
    d.caret->m_nBlockRightX = 9000;
    d.caret->GetLineSelSpan(d.Line(0), &from, &to);
    EXPECT_EQ(from, 0);
    EXPECT_EQ(to, 6);  // before the line feed
}

TEST(CaretSelectionState, ClearingAndTheSelectTextOnTapRequest) {
    CaretDoc d({"abc", "def\n"});
    TLTalOp* op = d.doc.m_pTalOp.get();
    d.Put(0, 1);
    d.caret->ExtendSelection(40);
    op->m_nCurPage = 0;
    op->ClearAllStatus();
    EXPECT_EQ(d.caret->m_nState, CARET_OFF);
    EXPECT_EQ(op->m_nCurPage, d.page->GetPageNumber());

    d.body->m_dwFlags |= 0x020000;
    d.Put(1, 1);
    op->SyncCaretFrameState();
    EXPECT_EQ(d.caret->m_nState, CARET_SELECTION);  // the whole text, once
    EXPECT_EQ(d.AnchorAt(), Pos(0, 0));
    EXPECT_EQ(d.At(), Pos(1, 3));
    d.Put(1, 1);
    op->SyncCaretFrameState();
    EXPECT_EQ(d.caret->m_nState, CARET_SHOWN);
}
