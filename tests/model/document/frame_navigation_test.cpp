/*
 * Tests the walks that lead from one frame to the next through a document: in page order, over
 * text frames alone, and along linked body frames. The tests lay out small documents with TextDoc
 * and compare neighbours in both directions. Groups and tables are entered and left on the way,
 * while anchored frames end the walk.
 */
#include <gtest/gtest.h>

#include "common/table_frame.h"
#include "common/text_doc.h"
#include "tables/table_cells.h"

namespace {

// A group on page from the given children; the group is an object frame of the page.
TLFrame* AddGroup(TextDoc& d, TLPage* page, std::initializer_list<TLFrame*> children) {
    TLFrame* group = d.doc.NewFrame(FRAME_GROUP);
    TLFrameList* list = new TLFrameList;
    for (TLFrame* c : children) list->AddTail(c);
    group->SetChildList(list);
    page->m_pObjectFrames->AddTail(group);
    group->SetPage(page, SETPAGE_CHILDREN);
    list->SetPage(page, group, SETPAGE_CHILDREN);
    return group;
}

}  // namespace

// Page 1 holds a and the group g with c1, page 2 an empty group and b, and page 3 the last frame.
// The forward walk enters a group before it goes on to the group's next sibling.
TEST(FrameNavigation, PagesGroupsAndTheAnchoredListBoundary) {
    TextDoc d;
    TLPage* p1 = d.AddPage();
    TLPage* p2 = d.AddPage();
    TLPage* p3 = d.AddPage();
    TLFrame* a = d.AddTextBox(p1, {"a\n"});
    TLFrame* c1 = d.doc.NewFrame(FRAME_TEXTBOX);
    c1->SetLineList(MakeLines({"c\n"}));
    TLFrame* g = AddGroup(d, p1, {c1});
    TLFrame* empty = AddGroup(d, p2, {});
    TLFrame* b = d.AddTextBox(p2, {"b\n"});
    TLFrame* last = d.AddTextBox(p3, {"z\n"});

    EXPECT_EQ(TLFrame::GetNextInDocument(a), g);
    EXPECT_EQ(TLFrame::GetNextInDocument(g), c1);
    EXPECT_EQ(TLFrame::GetNextInDocument(c1), empty);  // climbs out of the group, on to page 2
    EXPECT_EQ(TLFrame::GetPrevInDocument(empty), g);   // the last object frame of page 1
    EXPECT_EQ(TLFrame::GetNextInDocument(last), nullptr);
    // An empty group does not end the walk of text frames.
    EXPECT_EQ(TLFrame::GetNextTextFrame(c1), b);
    // Backwards the text walk also passes the empty group, then enters g to reach c1, where
    // GetPrevInDocument above stopped at the group itself.
    EXPECT_EQ(TLFrame::GetPrevTextFrame(b), c1);
    // An empty group has no line of its own, so the search goes on to the next text frame.
    EXPECT_EQ(TLFrame::GetSubtreeFirstLine(empty), b->GetFirstLine());

    TLFrame* anchored = d.AddAnchored(a->GetFirstLine(), 0, {"x\n"});
    // A frame anchored in a line is outside the page's sequence and has no neighbours in either
    // direction.
    EXPECT_EQ(TLFrame::GetNextInDocument(anchored), nullptr);
    EXPECT_EQ(TLFrame::GetPrevInDocument(anchored), nullptr);

    EXPECT_EQ(GetPageByNumber(3, &d.doc), p3);
    // Page numbers count from 1, so 0 and 4 are both outside the three pages.
    EXPECT_EQ(GetPageByNumber(0, &d.doc), nullptr);
    EXPECT_EQ(GetPageByNumber(4, &d.doc), nullptr);
    EXPECT_EQ(GetPageByNumber(1, nullptr), nullptr);  // no active document
}

TEST(FrameNavigation, ATableThatEndsItsPageIsLeftForTheNextPage) {
    TextDoc d;
    TLPage* p1 = d.AddPage();
    TLPage* p2 = d.AddPage();
    TLPage* p3 = d.AddPage();
    TLFrame* before = d.AddTextBox(p1, {"a\n"});
    TLFrame* table = MakeTableFrame(1, 2);
    // The table is the last object of page 2, so leaving its last cell has to climb out of the
    // table and move to page 3.
    p2->AddFrame(table, PAGELIST_OBJECT);
    TLFrame* after = d.AddTextBox(p3, {"z\n"});
    TLFrame* first = GetCellTextFrame(table, 0, 0);
    TLFrame* last = GetCellTextFrame(table, 0, 1);
    EXPECT_EQ(TLFrame::GetNextInDocument(first), last);
    EXPECT_EQ(TLFrame::GetNextInDocument(last), after);
    EXPECT_EQ(TLFrame::GetNextTextFrame(last), after);
    EXPECT_EQ(TLFrame::GetPrevInDocument(first), before);
    EXPECT_EQ(TLFrame::GetPrevTextFrame(first), before);

    // A table anchored in text is a boundary: its text goes on at its anchor.
    TLFrame* anchored = MakeTableFrame(1, 1, 8);
    // An anchored table is not added to a page list, so the page is set by hand, for its cells
    // too.
    anchored->SetPage(p1, SETPAGE_CELLS);
    d.Anchor(before->GetFirstLine(), 0, anchored);
    TLFrame* only = GetCellTextFrame(anchored, 0, 0);
    EXPECT_EQ(TLFrame::GetNextInDocument(only), nullptr);
    EXPECT_EQ(TLFrame::GetPrevInDocument(only), nullptr);
}

TEST(FrameNavigation, BodyFramesGoOnToTheNextBodyAndParagraphsCrossColumns) {
    TextDoc d;
    TLPage* p1 = d.AddPage();
    TLPage* p2 = d.AddPage();
    // Neither line ends in a newline, so the paragraph runs on into the second column and ends
    // with "ef".
    TLFrame* col1 = d.AddBody(p1, {"ab", "cd"});
    TLFrame* col2 = d.AddBody(p1, {"ef\n"}, true);
    TLFrame* next = d.AddBody(p2, {"gh\n"});
    EXPECT_EQ(TLFrame::GetNextInDocument(col2), next);
    EXPECT_EQ(TLFrame::GetNextLinkedFrame(col1), col2);
    // The link crosses from the last column of page 1 to the body of page 2.
    EXPECT_EQ(TLFrame::GetNextLinkedFrame(col2), next);
    EXPECT_EQ(TLFrame::GetPrevLinkedFrame(next), col2);
    TLLine* ef = col2->GetFirstLine();
    EXPECT_EQ(TLLine::GetParaFirstLine(ef), col1->GetFirstLine());
    EXPECT_EQ(TLLine::GetParaLastLine(col1->GetFirstLine()), ef);
}
