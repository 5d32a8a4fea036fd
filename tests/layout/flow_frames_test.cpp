// Lines moving between the frames of a text chain: overflow into the next column, onto the next
// page or a new one, and the pull-back into a frame that has room again.
#include <gtest/gtest.h>

#include "common/flow_fixture.h"
#include "layout/frame_flow.h"
#include "layout/typesetter.h"
#include "model/settings/column_block.h"
#include "model/settings/paper_size.h"
#include "platform/win/scoped_override.h"

namespace {

using FlowFramesTexts = std::vector<std::string>;

// Builds short text chains by hand, calls TE's line-moving functions on them directly and compares
// the texts each frame holds afterwards. Overflow goes forward, from a given line to the end of
// its frame's list, and merging goes back one line at a time; either way the text must still read
// in order across the frames. No typesetting runs here, so the places and dirty flags checked are
// those the moves themselves leave. LineAt picks the line to start from, counting from 0, and
// gives null past the end of the list.
TLLine* LineAt(TLFrame* frame, int n) {
    TLLine* line = frame->GetFirstLine();
    while (line && n-- > 0) line = TLLine::GetNextInList(line);
    return line;
}

TEST(FlowMoveLines, TheLineAndTheRestOfItsListGoToTheHeadOfTheFrame) {
    FlowDoc d;
    TLFrame* from = d.AddBody(d.AddPage(), {"a", "b", "c\n"});
    TLFrame* to = d.AddBody(d.AddPage(), {"x\n"});
    MarkLaidOut(from);
    MarkLaidOut(to);
    // Index 1 is "b", so "b" and "c\n" leave together. They go in front of "x\n" because they come
    // before it in the text.
    EXPECT_EQ(TE::MoveLinesToFrame(LineAt(from, 1), to), 1);
    EXPECT_EQ(FrameTexts(from), FlowFramesTexts{"a"});
    EXPECT_EQ(FrameTexts(to), (FlowFramesTexts{"b", "c\n", "x\n"}));
    for (int i = 0; i < 3; ++i) {
        TLLine* line = LineAt(to, i);
        // The two moved lines lose their old place and turn dirty, since it belonged to the other
        // frame. "x\n" keeps its place of 200 and stays laid out.
        EXPECT_EQ(line->m_nY, i < 2 ? 0 : 200) << i;
        EXPECT_EQ(line->GetFlag(LF_DIRTY), i < 2 ? 1 : 0) << i;
        EXPECT_EQ(line->GetFrame(), to) << i;
    }
}

TEST(FlowMoveLines, AFrameWithoutLinesGetsAList) {
    FlowDoc d;
    TLPage* page = d.AddPage();
    TLFrame* from = d.AddBody(page, {"a", "b\n"});
    TLFrame* bare = d.AddFrame(page->m_pBodyFrames, new TLFrame(FRAME_BODY), nullptr);
    EXPECT_EQ(TE::MoveLinesToFrame(from->GetFirstLine(), bare), 1);
    EXPECT_EQ(FrameTexts(bare), (FlowFramesTexts{"a", "b\n"}));
    // The source keeps its list object even when its last line has gone. Dropping the list is left
    // to the overflow functions.
    EXPECT_TRUE(from->GetLineList()->IsEmpty());

    // A line that stands in no frame has no list to take the rest from, so the call returns 0.
    TLLine loose;
    EXPECT_EQ(TE::MoveLinesToFrame(&loose, bare), 0);
}

// One paragraph across two columns. The members are initialised in the order written, so the page
// must stay above the frames built on it.
struct TwoColumns : FlowDoc {
    TLPage* p1 = AddPage();
    TLFrame* col1 = AddBody(p1, {"a", "b"});
    TLFrame* col2 = AddBody(p1, {"c\n"}, true);
};

TEST(FlowOverflow, TheFirstColumnOverflowsIntoTheSecond) {
    TwoColumns d;
    EXPECT_EQ(TE::MoveOverflowToNextFrame(&d.doc, d.p1, d.col1, LineAt(d.col1, 1)), 1);
    EXPECT_EQ(FrameTexts(d.col1), FlowFramesTexts{"a"});
    EXPECT_EQ(FrameTexts(d.col2), (FlowFramesTexts{"b", "c\n"}));
    EXPECT_EQ(d.doc.m_pBodyPages->GetCount(), 1);

    // A column left without lines keeps no list.
    EXPECT_EQ(TE::MoveOverflowToNextFrame(&d.doc, d.p1, d.col1, d.col1->GetFirstLine()), 1);
    // Null here, not an empty list, so code that walks the columns has to allow for a frame
    // without a list.
    EXPECT_EQ(d.col1->GetLineList(), nullptr);
    EXPECT_EQ(FrameTexts(d.col2), (FlowFramesTexts{"a", "b", "c\n"}));
}

TEST(FlowOverflow, TheLastColumnOfTheLastPageAddsExactlyOnePage) {
    FlowDoc d;
    TLPage* p1 = d.AddPage();
    p1->m_pPaper->m_nWidth = 12000;
    // The column settings ask for two columns while the test adds one body frame to the page. The
    // two frames found on the new page therefore follow the settings, not the number of frames
    // here.
    p1->m_pColumn->SplitColumns(0, 2, 10000, 400);
    p1->m_pColumn->NumberColumns();
    TLFrame* body = d.AddBody(p1, {"a", "b", "c\n"});

    EXPECT_EQ(TE::MoveOverflowToNextFrame(&d.doc, p1, body, LineAt(body, 1)), 1);
    ASSERT_EQ(d.doc.m_pBodyPages->GetCount(), 2);
    TLPage* p2 = d.doc.m_pBodyPages->GetPage(2);
    EXPECT_EQ(p2->GetPageNumber(), 2);
    EXPECT_EQ(p2->m_pPaper->m_nWidth, 12000);
    ASSERT_EQ(p2->m_pBodyFrames->GetCount(), 2);  // columns as the page before
    EXPECT_EQ(FrameTexts(p2->GetFirstBodyFrame()), (FlowFramesTexts{"b", "c\n"}));
    EXPECT_EQ(FrameTexts(body), FlowFramesTexts{"a"});

    // Overflow from the new page's first column stays on that page.
    TLFrame* first = p2->GetFirstBodyFrame();
    EXPECT_EQ(TE::MoveOverflowToNextFrame(&d.doc, p2, first, LineAt(first, 1)), 1);
    EXPECT_EQ(d.doc.m_pBodyPages->GetCount(), 2);
    EXPECT_EQ(FrameTexts(p2->GetLastBodyFrame()), FlowFramesTexts{"c\n"});
}

TEST(FlowOverflow, ToTheNextPageCarriesTheLaterColumnsAlong) {
    TwoColumns d;
    TLPage* p2 = d.AddPage();
    TLFrame* next = d.AddBody(p2, {"d\n"});
    MarkLaidOut(d.col2);
    // The second column is passed over as a target. Its "c\n" has to go along behind "b", or it
    // would stand on the first page ahead of text that precedes it.
    EXPECT_EQ(TE::MoveOverflowToNextPage(&d.doc, d.p1, d.col1, LineAt(d.col1, 1)), 1);
    EXPECT_EQ(d.doc.m_pBodyPages->GetCount(), 2);
    EXPECT_EQ(FrameTexts(next), (FlowFramesTexts{"b", "c\n", "d\n"}));
    EXPECT_EQ(FrameTexts(d.col1), FlowFramesTexts{"a"});
    EXPECT_EQ(d.col2->GetLineList(), nullptr);
    EXPECT_EQ(LineAt(next, 1)->GetFlag(LF_DIRTY), 1);
}

TEST(FlowOverflow, NothingMovesWhileNotesAreMovedOrWithoutAPage) {
    TwoColumns d;
    {
        // The override lasts to the closing brace. The second column is the last one on the only
        // page, so without it this call would need a new page, which the count below rules out.
        const ScopedOverride movingNotes(g_bMovingNotes, 1);
        EXPECT_EQ(TE::MoveOverflowToNextPage(&d.doc, d.p1, d.col2, d.col2->GetFirstLine()), 0);
    }
    EXPECT_EQ(d.doc.m_pBodyPages->GetCount(), 1);

    // A page outside any document cannot grow one: its lines are marked for layout instead.
    TLPage loosePage;
    TLFrame* body = d.AddBody(&loosePage, {"x", "y\n"});
    MarkLaidOut(body);
    EXPECT_EQ(TE::MoveOverflowToNextPage(nullptr, &loosePage, body, LineAt(body, 1)), 0);
    EXPECT_EQ(FrameTexts(body), (FlowFramesTexts{"x", "y\n"}));
    // A line waiting for layout gets -1, where a line that really moved gets 0.
    EXPECT_EQ(LineAt(body, 1)->m_nY, -1);
}

struct ThreeColumns : FlowDoc {
    TLPage* p1 = AddPage();
    TLFrame* col1 = AddBody(p1, {"a"});
    TLFrame* col2 = AddBody(p1, {"b", "c"}, true);
    TLFrame* col3 = AddBody(p1, {"d\n"}, true);
};

TEST(FlowMerge, PullsOneLineAndRefillsAnEmptiedColumn) {
    ThreeColumns d;
    // Only "b" is pulled. The second column still holds "c", so nothing is taken from the third.
    EXPECT_EQ(TE::MergeFrameLines(d.col1, d.col2), 1);
    EXPECT_EQ(FrameTexts(d.col1), (FlowFramesTexts{"a", "b"}));
    EXPECT_EQ(FrameTexts(d.col2), FlowFramesTexts{"c"});
    EXPECT_EQ(FrameTexts(d.col3), FlowFramesTexts{"d\n"});
    EXPECT_EQ(d.col1->GetLastLine()->GetFlag(LF_DIRTY), 1);

    // Taking "c" empties the second column, which then refills from the third with "d\n". The
    // third has nothing behind it and stays empty.
    EXPECT_EQ(TE::MergeFrameLines(d.col1, d.col2), 1);
    EXPECT_EQ(FrameTexts(d.col1), (FlowFramesTexts{"a", "b", "c"}));
    EXPECT_EQ(FrameTexts(d.col2), FlowFramesTexts{"d\n"});
    EXPECT_TRUE(FrameTexts(d.col3).empty());

    EXPECT_EQ(TE::MergeFrameLines(d.col1, d.col3), 0);  // nothing left to pull
}

TEST(FlowMerge, APageBreakOnOnePageStopsTheRefill) {
    ThreeColumns d;
    // Leaves "b" alone in the second column, so that pulling it empties the column and a refill
    // would be due.
    TE::MoveLinesToFrame(LineAt(d.col2, 1), d.col3);  // col2 "b", col3 "c" "d\n"
    d.col2->GetFirstLine()->m_pNodes->Add(TLCharNode{NODE_CHAR, NODE_PAGE_BREAK, 0, CODE_LINEEND});
    EXPECT_EQ(TE::GetLineBreakKind(d.col2->GetFirstLine()), 2);
    // "b" takes its page break along to the first column. Text behind a page break may not move up
    // on the same page, so "c" stays where it is and the second column remains empty.
    EXPECT_EQ(TE::MergeFrameLines(d.col1, d.col2), 1);
    EXPECT_EQ(FrameTexts(d.col1), (FlowFramesTexts{"a", "b\n"}));
    EXPECT_TRUE(FrameTexts(d.col2).empty());
    EXPECT_EQ(FrameTexts(d.col3), (FlowFramesTexts{"c", "d\n"}));
}

TEST(FlowMerge, NoteAreasPullOneLineOnly) {
    FlowDoc d;
    TLPage* page = d.AddPage();
    TLFrame* area1 = d.AddNoteArea(page, {"n"});
    TLFrame* area2 = d.AddNoteArea(page, {"o"}, true);
    TLFrame* area3 = d.AddNoteArea(page, {"p\n"}, true);
    // Pulling "o" empties the second area, but "p\n" is not drawn up into it as it would be
    // between body columns.
    EXPECT_EQ(TE::MergeFrameLines(area1, area2), 1);
    EXPECT_EQ(FrameTexts(area1), (FlowFramesTexts{"n", "o"}));
    EXPECT_EQ(FrameTexts(area3), FlowFramesTexts{"p\n"});
}

TEST(FlowBreakKind, TheLastNodeDecidesOverAnEarlierBreak) {
    struct Case {
        // With a page break followed by a column break the last node wins, giving 1. With a column
        // break followed by a plain line feed the last node has no break to offer, so the earlier
        // one still counts and the result is again 1.
        std::vector<BYTE> breakFlags;  // flags of the line feeds, in node order
        int kind;
    } cases[] = {{{}, 0},
                 {{0}, 0},
                 {{NODE_COLUMN_BREAK}, 1},
                 {{NODE_PAGE_BREAK}, 2},
                 {{NODE_PAGE_BREAK, NODE_COLUMN_BREAK}, 1},
                 {{NODE_COLUMN_BREAK, 0}, 1}};
    for (const Case& c : cases) {
        TLLine* line = MakeLine("ab");
        for (BYTE flags : c.breakFlags) line->m_pNodes->Add(TLCharNode{NODE_CHAR, flags, 0, CODE_LINEEND});
        EXPECT_EQ(TE::GetLineBreakKind(line), c.kind) << c.breakFlags.size();
        // The line was never put into a frame, so the test has to free it.
        delete line;
    }
}

}  // namespace
