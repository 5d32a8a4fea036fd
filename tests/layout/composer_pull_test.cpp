// How many nodes of the next line come up into the room left on a line, by mode: characters
// (0), whole words (2), up to the first break after the room (4), the rest of a word (1).
#include <gtest/gtest.h>

#include "common/composer_fixture.h"

namespace {

TEST(ComposerPullTest, NodesThatFitByMode) {
    struct Case {
        int room;
        int mode;
        int expected;
    } cases[] = {
        {350, 0, 3},               // "ab " and no part of "c"
        {300, 0, 3},               // the space ends exactly at the room
        {450, 0, 4}, {450, 2, 3},  // the whole word "ab " only
        {150, 2, 0},               // no word fits
        {450, 4, 6},               // up to the space after the word that passes the room
        {50, 1, 3},                // the rest of the word and the space after it
        {0, 0, 0},
    };
    ComposerDoc d;
    d.SetLines({u"xy", u"ab cd ef"});
    TLLine* first = d.body->GetFirstLine();
    TLLine* next = d.body->GetLastLine();
    TETypesetter& ts = d.Prepare(first, 1000);
    for (const Case& c : cases)
        EXPECT_EQ(ts.CountNodesThatFit(next, c.room, 0, c.mode), c.expected)
            << "room " << c.room << " mode " << c.mode;
    EXPECT_EQ(ts.CountNodesThatFit(next, 450, 8, 0), 0);  // from past the end
}

TEST(ComposerPullTest, ManuscriptCellsHoldTwoNarrowCharacters) {
    ComposerDoc d;
    TLFormInfo* form = new TLFormInfo;
    form->m_wColumns = 20;
    form->m_wRows = 20;
    form->m_nCellWidth = 200;
    form->m_nCellHeight = 300;
    d.doc.m_pFormInfo.reset(form);
    d.doc.m_dwFlags |= DOC_PAGE_FORM;
    d.SetLines({u"a1가"});
    d.Break(4000);
    ASSERT_TRUE(d.ts->m_bGridMode);
    EXPECT_EQ(d.X(2), 200);  // "a1" share the first cell
    d.SetLines({u"A1가"});
    d.Break(4000);
    EXPECT_EQ(d.X(2), 400);  // an upper-case letter takes a cell of its own
    EXPECT_EQ(d.X(3), 600);
}

TEST(ComposerPullTest, AnAutoWidthTextBoxGrowsToThePaper) {
    ComposerDoc d;
    TLFrame* box = d.AddTextBox(d.page, {"T1\n"});
    box->m_dwFlags |= 0x2000;
    RECT rc = {1000, 1000, 3000, 2000};
    box->SetRect(&rc, TRUE);
    TETypesetter ts;
    ASSERT_TRUE(ts.Setup(&d.doc, d.page, box, box->GetFirstLine()));
    ts.GrowAutoWidthBox();
    EXPECT_TRUE(ts.m_bBoxGrown);
    EXPECT_EQ(box->m_rect.right, d.page->m_pPaper->m_nWidth);
    EXPECT_EQ(box->m_rect.left, 1000);

    // A box with a second line keeps its width.
    TLFrame* two = d.AddTextBox(d.page, {"a", "b\n"});
    two->m_dwFlags |= 0x2000;
    two->SetRect(&rc, TRUE);
    TETypesetter other;
    ASSERT_TRUE(other.Setup(&d.doc, d.page, two, two->GetFirstLine()));
    other.GrowAutoWidthBox();
    EXPECT_FALSE(other.m_bBoxGrown);
    EXPECT_EQ(two->m_rect.right, 3000);
}

}  // namespace
