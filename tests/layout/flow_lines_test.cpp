// Splitting and joining lines, deleting empty lines and marking lines for layout, with the caret,
// the selection anchor and the drag source kept on their characters.
#include <gtest/gtest.h>

#include "common/flow_fixture.h"
#include "layout/frame_flow.h"
#include "model/base/error_reporter.h"
#include "platform/win/msgbox.h"

namespace {

// Edits hand-built lines through TE and checks both the resulting texts and the positions that
// point into them. The caret, its anchor and the drag source each hold a line and an index, so
// whenever nodes change lines or a line is deleted, these must be moved to match. Splitting
// carries nodes towards the end of the text and moving a head carries them back, while deletion
// has to find a neighbouring line to take the positions over. The drag source is global and
// outlives each document, so the tests that check it set it first.
struct Split : FlowDoc {
    TLPage* page = AddPage();
    TLFrame* body = AddBody(page, {"abcdef", "gh\n"});
    TLLine* line = body->GetFirstLine();
    TLLine* next = TLLine::GetNextInList(line);
};

TEST(FlowSplitLine, NewLineTakesTheTailAndTheParagraphButNoLayoutFlags) {
    Split d;
    d.line->m_nParaAtt = 3;
    d.line->m_nStyleId = 4;
    d.line->m_nNoteNumber = 5;
    d.line->m_nLayout[0] = 6;
    d.line->m_nLayout[1] = 7;
    // Set on the first line only to show that the tail does not inherit it: the tail's first flag
    // byte comes out as 0.
    d.line->m_byFlags[0] |= LINE_PARA_END;
    d.line->m_byFlags[2] = 0xF5;  // upper bits kept, dirty/changed/x-valid/style cleared
    d.line->m_byFlags[3] = 0x03;

    // Index 4 is the first node to leave, so "abcd" stays and "ef" goes. Without a next line
    // given, a new one is put in directly behind; the caret may be null.
    TLLine* tail = TE::SplitLine(d.line, 4, nullptr, nullptr);
    ASSERT_NE(tail, nullptr);
    EXPECT_EQ(FrameTexts(d.body), (std::vector<std::string>{"abcd", "ef", "gh\n"}));
    EXPECT_EQ(tail->m_nParaAtt, 3);
    EXPECT_EQ(tail->m_nStyleId, 4);
    EXPECT_EQ(tail->m_nNoteNumber, 5);
    EXPECT_EQ(tail->m_nLayout[0], 6);
    EXPECT_EQ(tail->m_nLayout[1], 7);
    EXPECT_EQ(tail->m_byFlags[0], 0);
    // 0xF5 without its lower four bits is 0xF0, and the dirty bit 0x01 makes it 0xF1.
    EXPECT_EQ(tail->m_byFlags[2], 0xF1);  // 0xF0 kept, then marked dirty
    EXPECT_EQ(tail->m_byFlags[3], 0);
    // The line that was cut is as stale as the new one, since both now hold different text.
    for (TLLine* l : {d.line, tail}) {
        EXPECT_EQ(l->GetFlag(LF_DIRTY), 1);
        EXPECT_EQ(l->GetFlag(LF_XPOSVALID), 0);
    }
}

TEST(FlowSplitLine, TailGoesToTheFrontOfAGivenNextLine) {
    Split d;
    // Set beforehand, so that the check below sees the split clear it.
    d.next->SetFlag(LF_XPOSVALID, 1);
    // The line given is also the one returned, and no line is added: "def" goes in front of
    // "gh\n".
    EXPECT_EQ(TE::SplitLine(d.line, 3, d.next, nullptr), d.next);
    EXPECT_EQ(FrameTexts(d.body), (std::vector<std::string>{"abc", "defgh\n"}));
    EXPECT_EQ(d.next->GetFlag(LF_XPOSVALID), 0);
    EXPECT_EQ(d.next->GetFlag(LF_DIRTY), 1);
}

TEST(FlowSplitLine, RefusesAnIndexOutsideTheNodes) {
    Split d;
    // "abcdef" has nodes 0 to 5. Index 6 is refused as well, because it would leave the tail
    // without nodes.
    for (int index : {-1, 6, 7}) EXPECT_EQ(TE::SplitLine(d.line, index, nullptr, nullptr), nullptr) << index;
    EXPECT_EQ(FrameTexts(d.body), (std::vector<std::string>{"abcdef", "gh\n"}));
}

TEST(FlowSplitLine, CaretAnchorAndDragSourceStayOnTheirCharacters) {
    // Split "abcdef" at 2 into the existing "gh\n": a position on the first line at or behind the
    // split moves to the next line at index - 2; one on the next line moves up by the 4 moved nodes.
    struct Case {
        bool onNext;
        WORD index;
        bool toNext;
        WORD expected;
    } cases[] = {
        {false, 0, false, 0}, {false, 1, false, 1}, {false, 2, true, 0},
        {false, 5, true, 3},  {false, 6, true, 4},  {true, 1, true, 5},
    };
    // Each case needs a fresh document, because the split changes the lines the indexes refer to.
    for (const Case& c : cases) {
        Split d;
        TLLine* on = c.onNext ? d.next : d.line;
        TLLine* expectedLine = c.toNext ? d.next : d.line;
        // The selection state matters here: without it the anchor would not be followed.
        d.PutCaret(on, c.index, CARET_SELECTION);
        d.PutAnchor(on, c.index);
        g_DragSourcePos.Set(on, c.index);
        TE::SplitLine(d.line, 2, d.next, &d.caret);
        EXPECT_EQ(d.caret.m_pLine, expectedLine) << c.index;
        EXPECT_EQ(d.caret.m_nIndex, c.expected) << c.index;
        EXPECT_EQ(d.caret.m_pAnchorLine, expectedLine) << c.index;
        EXPECT_EQ(d.caret.m_nAnchorIndex, c.expected) << c.index;
        EXPECT_EQ(g_DragSourcePos.m_pLine, expectedLine) << c.index;
        EXPECT_EQ(g_DragSourcePos.m_nIndex, c.expected) << c.index;
    }
}

TEST(FlowSplitLine, CaretMovesIntoANewLine) {
    Split d;
    d.PutCaret(d.line, 5);
    // The caret stands on "f", index 5. The tail starts at index 4, so it ends up at 5 - 4 = 1 on
    // the new line.
    TLLine* tail = TE::SplitLine(d.line, 4, nullptr, &d.caret);
    EXPECT_EQ(d.caret.m_pLine, tail);
    EXPECT_EQ(d.caret.m_nIndex, 1);
    EXPECT_EQ(d.caret.m_nState, CARET_SHOWN);
}

TEST(FlowSplitLine, AnchorOutsideASelectionIsLeftAlone) {
    Split d;
    d.PutCaret(d.line, 0);
    // With a selection, this anchor would move to index 3 on the next line. Without one it has no
    // meaning and keeps its old line and index.
    d.PutAnchor(d.line, 5);
    TE::SplitLine(d.line, 2, d.next, &d.caret);
    EXPECT_EQ(d.caret.m_pAnchorLine, d.line);
    EXPECT_EQ(d.caret.m_nAnchorIndex, 5);
}

TEST(FlowMoveHead, AppendsTheHeadToThePreviousLine) {
    Split d;
    // The 2 is a number of nodes: "g" and "h" go, and the paragraph mark stays so that the line is
    // not left empty.
    EXPECT_EQ(TE::MoveHeadToPreviousLine(d.next, 2, d.line, nullptr), d.line);
    EXPECT_EQ(FrameTexts(d.body), (std::vector<std::string>{"abcdefgh", "\n"}));
    for (TLLine* l : {d.line, d.next}) {
        EXPECT_EQ(l->GetFlag(LF_DIRTY), 1);
        EXPECT_EQ(l->GetFlag(LF_XPOSVALID), 0);
    }
    EXPECT_EQ(TE::MoveHeadToPreviousLine(d.next, 2, d.line, nullptr), nullptr);  // only one node left
    // A head of no nodes is refused too, rather than reported as a move that changed nothing.
    EXPECT_EQ(TE::MoveHeadToPreviousLine(d.next, 0, d.line, nullptr), nullptr);
}

TEST(FlowMoveHead, PositionsFollowTheirCharacters) {
    // Two nodes of "gh\n" go behind "abcdef": indexes up to 2 land on the first line at 6 + index.
    struct Case {
        WORD index;
        bool onFirst;
        // Index 2 is the position between the moved head and the rest. It goes with the head to 6
        // + 2 = 8, the end of the first line, whereas a split sends the position at the cut to the
        // later line. Index 3 stays behind and drops to 3 - 2 = 1.
        WORD expected;
    } cases[] = {{0, true, 6}, {1, true, 7}, {2, true, 8}, {3, false, 1}};
    for (const Case& c : cases) {
        Split d;
        TLLine* expectedLine = c.onFirst ? d.line : d.next;
        d.PutCaret(d.next, c.index, CARET_SELECTION);
        d.PutAnchor(d.next, c.index);
        g_DragSourcePos.Set(d.next, c.index);
        TE::MoveHeadToPreviousLine(d.next, 2, d.line, &d.caret);
        EXPECT_EQ(d.caret.m_pLine, expectedLine) << c.index;
        EXPECT_EQ(d.caret.m_nIndex, c.expected) << c.index;
        EXPECT_EQ(d.caret.m_pAnchorLine, expectedLine) << c.index;
        EXPECT_EQ(d.caret.m_nAnchorIndex, c.expected) << c.index;
        EXPECT_EQ(g_DragSourcePos.m_pLine, expectedLine) << c.index;
        EXPECT_EQ(g_DragSourcePos.m_nIndex, c.expected) << c.index;
    }
}

// Holds a run of two empty lines with text on both sides, and one empty line at the end of the
// flow. The pointers are taken before any deletion, each from the one above it, so their order
// must be kept.
struct Empties : FlowDoc {
    TLPage* page = AddPage();
    TLFrame* body = AddBody(page, {"ab", "", "", "cd\n", ""});
    TLLine* ab = body->GetFirstLine();
    TLLine* empty1 = TLLine::GetNextInList(ab);
    TLLine* empty2 = TLLine::GetNextInList(empty1);
    TLLine* cd = TLLine::GetNextInList(empty2);
    TLLine* last = TLLine::GetNextInList(cd);
};

TEST(FlowDeleteEmptyLine, CaretGoesToTheNextLineElseToThePreviousLinesLastNode) {
    Empties d;
    d.PutCaret(d.empty2, 0, CARET_SELECTION);
    d.PutAnchor(d.empty2, 0);
    g_DragSourcePos.Set(d.empty2, 0);
    EXPECT_EQ(TE::DeleteEmptyLine(d.empty2, &d.caret, 0), 1);
    EXPECT_EQ(d.caret.m_pLine, d.cd);
    EXPECT_EQ(d.caret.m_nIndex, 0);
    EXPECT_EQ(d.caret.m_pAnchorLine, d.cd);
    EXPECT_EQ(g_DragSourcePos.m_pLine, d.cd);

    // Nothing follows this line, so the positions have to go backwards.
    d.PutCaret(d.last, 0);
    g_DragSourcePos.Set(d.last, 0);
    EXPECT_EQ(TE::DeleteEmptyLine(d.last, &d.caret, 0), 1);
    EXPECT_EQ(d.caret.m_pLine, d.cd);
    EXPECT_EQ(d.caret.m_nIndex, 2);  // on the paragraph mark
    EXPECT_EQ(g_DragSourcePos.m_pLine, d.cd);
    EXPECT_EQ(g_DragSourcePos.m_nIndex, 2);
    // The other empty line of the run is still there: this call deletes just the line it is given.
    EXPECT_EQ(FrameTexts(d.body), (std::vector<std::string>{"ab", "", "cd\n"}));
}

TEST(FlowDeleteEmptyLine, KeepsLinesWithNodesAndLinesInNoFrame) {
    Empties d;
    EXPECT_EQ(TE::DeleteEmptyLine(d.ab, &d.caret, 0), 0);
    TLLine loose;
    EXPECT_EQ(TE::DeleteEmptyLine(&loose, &d.caret, 0), 0);
    // Both refusals leave the frame's five lines in place.
    EXPECT_EQ(d.body->GetLineList()->GetCount(), 5);
}

// The last line of a later page's body frame goes while the text goes on before it: the frame keeps
// no empty list, as one the flow empties (the page may stay for a note area; it is saved the same).
TEST(FlowDeleteEmptyLine, ABodyFrameItsLastLineLeavesKeepsNoList) {
    FlowDoc d;
    d.AddBody(d.AddPage(), {"ab"});
    TLFrame* second = d.AddBody(d.AddPage(), {""}, true);
    TLLine* empty = second->GetFirstLine();
    // The text before this line is what sets the case apart from the only line of a flow, whose
    // deletion reports an error and leaves an empty list.
    ASSERT_NE(empty->PrevInFlow(), nullptr);
    EXPECT_EQ(TE::DeleteEmptyLine(empty, &d.caret, 0), 1);
    EXPECT_EQ(second->GetLineList(), nullptr);
}

TEST(FlowDeleteEmptyLine, TheOnlyLineOfAFlowReportsAndTurnsTheCaretOff) {
    struct Case {
        BYTE state;
        bool anchorThere;
        // Both cases expect a single box with 1601, so an anchor lost along with the caret is not
        // reported a second time.
        std::u16string message;
    } cases[] = {
        {CARET_SHOWN, false, u"예기치 않은 상황이 발생했습니다(code:1601)"},
        {CARET_SELECTION, true, u"예기치 않은 상황이 발생했습니다(code:1601)"},
    };
    for (const Case& c : cases) {
        FlowDoc d;
        TLFrame* body = d.AddBody(d.AddPage(), {""});
        TLLine* only = body->GetFirstLine();
        d.PutCaret(only, 0, c.state);
        if (c.anchorThere) d.PutAnchor(only, 0);
        // Has to exist before the call, so that the box is recorded.
        MessageBoxRecorder boxes;
        // The line is deleted and 1 returned in spite of the report.
        EXPECT_EQ(TE::DeleteEmptyLine(only, &d.caret, 1), 1);
        ASSERT_EQ(boxes.Boxes().size(), 1u);
        EXPECT_EQ(boxes.Boxes()[0].text, c.message);
        EXPECT_EQ(d.caret.m_nState, CARET_OFF);
        EXPECT_EQ(d.caret.m_pLine, nullptr);
        EXPECT_EQ(d.caret.m_pAnchorLine, nullptr);
        // The first body frame keeps its list, now empty, unlike the later page's frame above.
        EXPECT_TRUE(body->GetLineList()->IsEmpty());
    }
}

TEST(FlowDeleteEmptyLine, AnAnchorWithNowhereToGoReports1602) {
    FlowDoc d;
    TLPage* page = d.AddPage();
    TLFrame* body = d.AddBody(page, {"ab\n"});
    TLFrame* box = d.AddTextBox(page, {""});  // a text box chains to nothing
    // The caret is in the body and loses nothing; only the anchor is on the line that goes. The
    // caret is turned off all the same, as a selection cannot go on without its anchor.
    d.PutCaret(body->GetFirstLine(), 1, CARET_SELECTION);
    d.PutAnchor(box->GetFirstLine(), 0);
    MessageBoxRecorder boxes;
    EXPECT_EQ(TE::DeleteEmptyLine(box->GetFirstLine(), &d.caret, 0), 1);
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_EQ(boxes.Boxes()[0].text, u"예기치 않은 상황이 발생했습니다(code:1602)");
    EXPECT_EQ(d.caret.m_nState, CARET_OFF);
    EXPECT_EQ(d.caret.m_pAnchorLine, nullptr);
}

TEST(FlowDeleteEmptyLines, DeletesTheRunAfterALineWithNodes) {
    Empties d;
    // Two lines go but the result is 1, so it tells whether anything was deleted, not how many.
    // "cd\n" ends the run, which keeps the last empty line.
    EXPECT_EQ(TE::DeleteEmptyLines(d.ab, &d.caret, 0), 1);
    EXPECT_EQ(FrameTexts(d.body), (std::vector<std::string>{"ab", "cd\n", ""}));
    EXPECT_EQ(TE::DeleteEmptyLines(d.ab, &d.caret, 0), 0);  // the run after "ab" is gone
    // Started on an empty line, the call deletes that line itself.
    EXPECT_EQ(TE::DeleteEmptyLines(d.last, &d.caret, 0), 1);
    EXPECT_EQ(FrameTexts(d.body), (std::vector<std::string>{"ab", "cd\n"}));
}

TEST(FlowDeleteEmptyLine, PullsTheNextColumnsFirstLineIntoTheEmptiedEnd) {
    FlowDoc d;
    TLPage* page = d.AddPage();
    TLFrame* col1 = d.AddBody(page, {"ab", ""});
    TLFrame* col2 = d.AddBody(page, {"cd", "ef\n"});
    // The deletion leaves "ab" at the end of the first column, and "cd" follows it there. Just one
    // line is pulled, so "ef\n" stays.
    EXPECT_EQ(TE::DeleteEmptyLine(col1->GetLastLine(), &d.caret, 1), 1);
    EXPECT_EQ(FrameTexts(col1), (std::vector<std::string>{"ab", "cd"}));
    EXPECT_EQ(FrameTexts(col2), (std::vector<std::string>{"ef\n"}));
}

TEST(FlowInvalidateLines, MarksSplitsAtParagraphMarksAndDropsEmptyLines) {
    FlowDoc d;
    TLPage* page = d.AddPage();
    TLFrame* body = d.AddBody(page, {"ab\ncd", "", "", "ef", "g\nh\n"});
    // Starts from lines that count as laid out, so the -1 and the dirty flag below come from the
    // call.
    MarkLaidOut(body);
    TLLine* first = body->GetFirstLine();
    d.PutCaret(first, 4);  // on 'd'
    TE::InvalidateLinesFrom(&d.doc, body, first);
    // "cd" went to the front of the empty line after it; the second empty line went away.
    EXPECT_EQ(FrameTexts(body), (std::vector<std::string>{"ab\n", "cd", "ef", "g\n", "h\n"}));
    // 3 is a line that is a whole paragraph, 1 the first line of one, 0 a line inside and 2 the
    // last. "cd", "ef" and "g\n" make up one paragraph, hence 1, 0, 2 between two single lines.
    const BYTE positions[] = {3, 1, 0, 2, 3};
    int i = 0;
    for (TLLine* l = body->GetFirstLine(); l; l = TLLine::GetNextInList(l), ++i) {
        EXPECT_EQ(l->m_nY, -1) << i;
        EXPECT_EQ(l->GetFlag(LF_DIRTY), 1) << i;
        EXPECT_EQ(l->GetFlag(LF_PARAPOS), positions[i]) << i;
    }
    // 'd' was at index 4 and the split came behind the mark, at 3, so the caret follows it to 4 -
    // 3 = 1 on the second line.
    EXPECT_EQ(d.caret.m_pLine, TLLine::GetNextInList(body->GetFirstLine()));
    EXPECT_EQ(d.caret.m_nIndex, 1);
}

}  // namespace
