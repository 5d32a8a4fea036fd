// Fitting a line vertically: moving it down past objects, and the manuscript grid.
#include <gtest/gtest.h>

#include "common/composer_fixture.h"
#include "layout/line_segments.h"
#include "model/document/document.h"
#include "model/document/page.h"
#include "model/document/run_around.h"
#include "model/settings/page_form.h"

namespace {

// A page-wide object that no text may stand beside: no line of the page finds a free segment.
void BlockWholePage(TLPage* page) {
    page->m_pRunAround = std::make_unique<TLRunAroundArray>();
    page->m_pRunAround->m_entries.push_back({1, {0, 0, 30000, 40000}, 2, 0, 0, 0});
}

// True when the segment computation leaves the line no room beside the page's objects.
bool NoRoomBesideObjects(ComposerDoc& d, TLLine* line) {
    RECT box;
    d.ts->GetLineRectInFrame(&box);
    TELineSegments work;
    return TE::GetLineSegments(work, &d.doc, d.page, d.body, line, &box, false, false) == 0;
}

TEST(ComposerFitTest, AGridWithoutFurtherRowsEndsTheSearchForRoom) {
    ComposerDoc d;
    TLFormInfo* form = new TLFormInfo;
    form->m_wColumns = 10;
    form->m_wRows = 2;
    form->m_nCellWidth = 200;
    // The rows end at 600 while the last row reaches down to 1300: snapping stops advancing.
    form->m_nCellHeight = 1000;
    form->m_yPositions.RemoveAll();
    for (int y : {0, 300, 600}) form->m_yPositions.Add(DWORD(y));
    d.doc.m_pFormInfo.reset(form);
    d.doc.m_dwFlags |= DOC_PAGE_FORM;
    BlockWholePage(d.page);
    TLLine* line = d.SetLines({u"가나"});
    TETypesetter& ts = d.Prepare(line, 2000);
    ASSERT_TRUE(ts.m_bGridMode);
    ts.ScanRunAroundState();
    ASSERT_TRUE(NoRoomBesideObjects(d, line));
    ts.m_nBottomLimit = ts.ComputeBottomLimit();
    EXPECT_EQ(ts.m_nBottomLimit, 1300);
    // The page's first line may not be forced past the object: the line goes on.
    EXPECT_EQ(ts.FitLineVertically(), TE_OVERFLOW);
}

TEST(ComposerFitTest, WithoutAFormTheLineMovesDownUntilTheFrameEnds) {
    ComposerDoc d;
    BlockWholePage(d.page);
    TLLine* line = d.SetLines({u"가나"});
    TETypesetter& ts = d.Prepare(line, 2000);
    ts.ScanRunAroundState();
    ASSERT_TRUE(NoRoomBesideObjects(d, line));
    ts.m_nBottomLimit = 1000;
    EXPECT_EQ(ts.FitLineVertically(), TE_OVERFLOW);

    // With room beside the object the line fits where it is.
    ComposerDoc free;
    TLLine* other = free.SetLines({u"가나"});
    TETypesetter& fits = free.Prepare(other, 2000);
    fits.ScanRunAroundState();
    fits.m_nBottomLimit = 1000;
    EXPECT_EQ(fits.FitLineVertically(), TE_DONE);
    EXPECT_EQ(fits.m_nTop, 0);
    EXPECT_EQ(fits.m_nSegmentCount, 1);
}

TEST(ComposerFitTest, TextFlowsOnBothSidesOfAnObject) {
    ComposerDoc d;
    d.body->m_rect = {0, 0, 2000, 30000};
    d.page->m_pRunAround = std::make_unique<TLRunAroundArray>();
    d.page->m_pRunAround->m_entries.push_back({1, {800, 0, 1200, 30000}, 1, 0, 0, 0});
    TLLine* line = d.SetLines({u"가나다라마바"});
    TETypesetter& ts = d.Prepare(line, 2000);
    ts.ScanRunAroundState();
    RECT box;
    ts.GetLineRectInFrame(&box);
    ASSERT_EQ(ts.FindLineSegments(&box, 0), 2);
    ts.m_nSegmentIndex = 0;
    ASSERT_EQ(ts.ComposeLine(0), TE_DONE);
    EXPECT_EQ(ts.m_nBreakIndex, 6);
    EXPECT_EQ(d.X(3), 600);
    EXPECT_EQ(d.X(4), 1200);  // the fifth character goes on beyond the object
    EXPECT_EQ(d.X(6), 1600);
}

// An object placed in text that reaches down from an earlier line pushes the next line's text
// aside in a text box as in the body.
TEST(ComposerFitTest, AnObjectFromAnEarlierLinePushesTheNextLineAsideInEveryTextFrame) {
    for (const bool inBox : {false, true}) {
        ComposerDoc d;
        TLFrame* frame = d.body;
        if (inBox) {
            frame = d.AddTextBox(d.page, {"ab", "cd\n"});
            frame->m_rect = {0, 0, 10000, 10000};
        } else {
            d.SetLines({u"ab", u"cd"});
        }
        TLLine* first = frame->GetFirstLine();
        TLLine* second = first->NextInFlow();
        TLFrame* object = d.AddAnchored(first, 0, {"o\n"});
        object->m_rect = {0, 300, 3000, 2300};
        object->m_dwFlags |= DWORD(1) << FRAME_INTEXT_LAYOUT_SHIFT;
        first->m_nY = 200;
        first->m_nAscent = 200;
        first->m_nExtra = 2000;

        d.ts = std::make_unique<TETypesetter>();
        TETypesetter& ts = *d.ts;
        ASSERT_TRUE(ts.Setup(&d.doc, d.page, frame, second));
        ts.m_nStartX = 0;
        ts.m_nWidth = 10000;
        ts.m_nTop = 400;
        ASSERT_TRUE(ts.MeasureNodes(0));
        ts.ScanRunAroundState();
        EXPECT_EQ(ts.m_nRunAroundState & 4, 4) << (inBox ? "text box" : "body");
        RECT box;
        ts.GetLineRectInFrame(&box);
        ASSERT_GE(ts.FindLineSegments(&box, 0), 1);
        ts.m_nSegmentIndex = 0;
        ASSERT_EQ(ts.ComposeLine(0), TE_DONE);
        EXPECT_EQ(d.X(0), 3000) << (inBox ? "text box" : "body");
    }
}

}  // namespace
