/*
 * Checks the geometry of the view: where pages stand, how large the work area is, which pages
 * show, and how points convert and snap. The fixture's Show builds a document of n pages and
 * returns its TLTalOp; a test then sets fields such as m_ptScroll or m_nZoom directly, runs one
 * step and compares the result. Page origins feed the work area, which bounds the scroll origin,
 * which in turn decides the visible pages. Document values are twips, 15 to a pixel at 96 dpi and
 * zoom 100. The ViewMapping tests need no document and use a bare TLTalOp.
 */
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "common/view_fixture.h"
#include "model/context/caret.h"
#include "model/context/selection_set.h"
#include "model/document/page.h"
#include "model/document/page_array.h"
#include "model/settings/column_block.h"
#include "model/settings/pagination.h"
#include "model/settings/paper_size.h"
#include "objedit/track_state.h"
#include "platform/win/scoped_override.h"

using ViewGeometry = ViewTest;

TEST_F(ViewGeometry, PageOriginsAndWorkAreaStackedAndTwoAcross) {
    TLTalOp* op = Show(2);
    // The array is read through this pointer after later layouts too, so LayoutPageOrigins has to
    // refill the same object. Its index starts at 1.
    const TLVectorArray* o = op->m_pPageOrigins;
    ASSERT_EQ(o->GetSize(), 2);
    EXPECT_EQ(o->GetAt(1)->x, 57);
    EXPECT_EQ(o->GetAt(1)->y, 57);
    EXPECT_EQ(o->GetAt(2)->x, 57);
    // A page with 57 twips above and below fills a band of 16952, so page 2 starts at 16952 + 57 =
    // 17009 and two bands make the height of 33904.
    EXPECT_EQ(o->GetAt(2)->y, 17009);
    EXPECT_EQ(op->m_szWork.cx, 12020);
    EXPECT_EQ(op->m_szWork.cy, 33904);

    d.AddPage();
    // The value 2 puts pages side by side: page 2 moves to the right of page 1, and page 3 opens
    // the second row at the left.
    d.doc.m_pPagination->m_byDoubleSided = 2;
    op->LayoutPageOrigins(d.doc.m_pBodyPages.get(), 1);
    ASSERT_EQ(o->GetSize(), 3);
    EXPECT_EQ(o->GetAt(2)->x, 12020);
    EXPECT_EQ(o->GetAt(2)->y, 57);
    EXPECT_EQ(o->GetAt(3)->x, 57);
    EXPECT_EQ(o->GetAt(3)->y, 17009);

    // Fewer pages drop the surplus vectors from the end; shown pages come back into range.
    op->m_nFirstPage = 3;
    op->m_nLastPage = 3;
    d.doc.m_pBodyPages->RemovePages(2, 2, TRUE);
    op->LayoutPageOrigins(d.doc.m_pBodyPages.get(), 1);
    EXPECT_EQ(o->GetSize(), 1);
    EXPECT_EQ(op->m_nFirstPage, 1);
    EXPECT_EQ(op->m_nLastPage, 1);
    op->UpdateWorkArea();
    // Two across is still set, yet a lone page measures only one page wide.
    EXPECT_EQ(op->m_szWork.cx, 12020);
    EXPECT_EQ(op->m_szWork.cy, 16952);

    d.doc.m_pBodyPages->DeleteAll();
    op->UpdateWorkArea();
    EXPECT_EQ(op->m_szWork.cx, 0);
    EXPECT_EQ(op->GetCurPage(FALSE), nullptr);
}

// Pages inserted or removed in the middle are placed again from there on, one under another or two
// across: the origins are those a layout from the first page gives.
TEST_F(ViewGeometry, PagesRenumberedInTheMiddleArePlacedAsFromTheFirst) {
    TLTalOp* op = Show(4);
    TLPageArray* pages = d.doc.m_pBodyPages.get();
    // Copies the coordinates out, because a later layout may rewrite the vectors the array holds.
    const auto origins = [&] {
        std::vector<std::pair<LONG, LONG>> out;
        for (int i = 1; i <= int(pages->GetCount()); ++i)
            out.emplace_back(op->m_pPageOrigins->GetAt(i)->x, op->m_pPageOrigins->GetAt(i)->y);
        return out;
    };
    // The snapshot is taken before the full layout, so it shows what the insertion or removal
    // itself left behind. The full layout then also gives the next step a correct start.
    const auto expectAsFromFirst = [&](const char* step) {
        const auto kept = origins();
        op->LayoutPageOrigins(pages, 1);
        EXPECT_EQ(kept, origins()) << step;
    };
    // Each round goes from 4 pages to 6 and back to 4, so both arrangements start alike. Two
    // across is the harder case: one inserted page swaps the left and right places of the pages
    // after it.
    for (BYTE sided : {BYTE(0), BYTE(2)}) {
        SCOPED_TRACE(int(sided));
        d.doc.m_pPagination->m_byDoubleSided = sided;
        op->LayoutPageOrigins(pages, 1);
        pages->InsertAfter(2, new TLPage);
        expectAsFromFirst("after page 2");
        pages->InsertBefore(2, new TLPage);
        expectAsFromFirst("before page 2");
        pages->RemovePages(2, 2, TRUE);
        expectAsFromFirst("two removed");
    }
}

// The document's work area follows pages added and removed anywhere, a wider and taller one among
// them, as a measure over every page gives it.
TEST_F(ViewGeometry, WorkAreaFollowsPagesAddedAndRemoved) {
    Show(3);
    TLTalOp* op = d.doc.m_pTalOp.get();
    TLPageArray* pages = d.doc.m_pBodyPages.get();
    // The size is copied before UpdateWorkArea overwrites it; otherwise the comparison would hold
    // even if adding or removing pages had left the work area stale.
    const auto expectAsMeasuredAfresh = [&](const char* step) {
        const SIZE kept = op->m_szWork;
        op->UpdateWorkArea();
        EXPECT_EQ(kept.cx, op->m_szWork.cx) << step;
        EXPECT_EQ(kept.cy, op->m_szWork.cy) << step;
    };
    for (BYTE sided : {BYTE(0), BYTE(2)}) {
        SCOPED_TRACE(int(sided));
        d.doc.m_pPagination->m_byDoubleSided = sided;
        d.doc.LayoutPageOrigins(pages, 1);
        // Three times the paper size makes this page the widest and tallest, so taking it out
        // again must shrink the work area and not just keep the old maximum.
        TLPage* big = new TLPage;
        big->m_pPaper->m_nWidth *= 3;
        big->m_pPaper->m_nHeight *= 3;
        pages->InsertAfter(1, big);
        expectAsMeasuredAfresh("big page second");
        pages->InsertAfter(int(pages->GetCount()), new TLPage);
        expectAsMeasuredAfresh("page at the end");
        pages->RemovePages(2, 1, TRUE);
        expectAsMeasuredAfresh("big page removed");
        pages->RemovePages(int(pages->GetCount()), 1, TRUE);
        expectAsMeasuredAfresh("last page removed");
    }
}

TEST_F(ViewGeometry, ScrollOriginIsCentredOrClamped) {
    TLTalOp* op = Show(2, 400, 300);
    // 400 x 300 pixels at 96 dpi and zoom 100: 6000 x 4500 twips.
    op->m_ptScroll = {-500, 99999};
    op->AdjustScrollOrigin();
    // The bottom limit is the work area less the client height, 29404, so 99999 is pulled back to
    // it.
    EXPECT_EQ(op->m_ptScroll.y, 33904 - 4500);
    // Margins of the body: the left edge of the body text when the body is wider than the view.
    const int left = d.doc.m_pBodyPages->GetPage(1)->m_pColumn->GetMargin(0);
    // The comparison binds before the conditional: a body wider than 6000 twips gives the left
    // margin, a narrower one gives 3010, which centres the view on the work area.
    EXPECT_EQ(op->m_ptScroll.x, 12020 - left - d.doc.m_pBodyPages->GetPage(1)->m_pColumn->GetMargin(1) > 6000
                                    ? left
                                    : (12020 - 6000) / 2);

    // A work area narrower than the client: negative, half the difference, truncated.
    op->m_szWork = {5995, 4000};
    op->AdjustScrollOrigin();
    // (5995 - 6000) / 2 is -2.5 and becomes -2; rounding down would give -3.
    EXPECT_EQ(op->m_ptScroll.x, -2);
    EXPECT_EQ(op->m_ptScroll.y, -250);
}

TEST_F(ViewGeometry, VisiblePagesFollowTheScrollOrigin) {
    TLTalOp* op = Show(3, 400, 300);
    struct Case {
        LONG scrollY;
        short first, last;
    } cases[] = {{0, 1, 1}, {16000, 1, 2}, {17100, 2, 2}, {33000, 2, 3}, {60000, 1, 3}};
    // The client is 4500 twips high. At 16000 it reaches 20500 and so takes in page 2, which
    // starts at 17009. At 60000 it lies below all three pages (3 x 16952 = 50856), and the range
    // falls back to the whole document.
    for (const Case& c : cases) {
        op->m_ptScroll = {0, c.scrollY};
        op->UpdateVisiblePages();
        EXPECT_EQ(op->m_nFirstPage, c.first) << c.scrollY;
        EXPECT_EQ(op->m_nLastPage, c.last) << c.scrollY;
    }
}

TEST_F(ViewGeometry, CurrentPageFromSelectionCacheAndShownPages) {
    TLTalOp* op = Show(8, 400, 300);
    op->m_nFirstPage = 1;
    op->m_nLastPage = 3;
    TLFrame* box = d.AddTextBox(d.doc.m_pBodyPages->GetPage(7), {"x\n"});
    d.doc.m_pSelectionSet->Add(box);
    // TRUE limits the answer to the shown pages 1 to 3, so the selection on page 7 does not count;
    // FALSE accepts it and stores it in m_nCurPage.
    EXPECT_EQ(op->GetCurPageNo(TRUE), 1);  // outside the shown pages
    EXPECT_EQ(op->GetCurPageNo(FALSE), 7);
    EXPECT_EQ(op->m_nCurPage, 7);
    d.doc.m_pSelectionSet->RemoveAll();
    EXPECT_EQ(op->GetCurPageNo(FALSE), 7);  // remembered
    // Pages 5 to 8 go, so the remembered 7 is cut to the new count of 4.
    d.doc.m_pBodyPages->RemovePages(5, 4, TRUE);
    EXPECT_EQ(op->GetCurPageNo(FALSE), 4);  // beyond the count
    EXPECT_EQ(op->GetCurPage(FALSE), d.doc.m_pBodyPages->GetPage(4));
    // The last pointer position picks a shown page.
    op->m_nCurPage = 0;
    const ScopedOverride track(g_ptTrack, POINT{10, op->DocYToClient(17009 + 100)});
    op->m_ptScroll = {0, 16000};
    // With nothing selected and m_nCurPage at 0, page 2 can only come from the pointer position,
    // and it must lie within the shown range.
    op->m_nLastPage = 2;
    EXPECT_EQ(op->GetCurPageNo(TRUE), 2);
}

TEST(ViewMapping, ConversionsAt96DpiAndTwoZooms) {
    TLTalOp op;
    op.m_nDpiX = op.m_nDpiY = 96;
    struct Case {
        short zoom;
        int doc, screen;  // DocToScreenX(doc) == screen
    } toScreen[] = {{100, 1440, 96},   {100, 7, 0}, {100, 8, 1},   {100, -8, 0},
                    {100, -1440, -96}, {50, 30, 1}, {50, 2880, 96}};
    // 7 twips are 0.47 pixels and give 0, 8 are 0.53 and give 1, but -8 gives 0 and not -1:
    // rounding is not symmetric about zero.
    for (const Case& c : toScreen) {
        op.m_nZoom = c.zoom;
        EXPECT_EQ(op.DocToScreenX(c.doc), c.screen) << c.zoom << " " << c.doc;
    }
    struct Back {
        short zoom;
        int screen, doc;
    } toDoc[] = {{100, 1, 15}, {100, -1, -15}, {100, 96, 1440}, {50, 1, 30}, {50, -3, -90}};
    // These are exact multiples, 15 twips a pixel at zoom 100 and 30 at zoom 50, so no rounding
    // enters.
    for (const Back& c : toDoc) {
        op.m_nZoom = c.zoom;
        EXPECT_EQ(op.ScreenToDocX(c.screen), c.doc) << c.zoom << " " << c.screen;
    }
    op.m_nZoom = 0;
    EXPECT_EQ(op.ScreenToDocX(100), -1);  // a zero divisor
}

TEST_F(ViewGeometry, PageAndFrameMappingWithScroll) {
    TLTalOp* op = Show(2);
    // Scrolling by the origin of page 1 puts that page's corner on client pixel (0, 0), which the
    // expected values below rely on.
    op->m_ptScroll = {57, 57};
    TLPage* p2 = d.doc.m_pBodyPages->GetPage(2);
    RECT r = {0, 0, 1440, 1440};
    op->DocRectToScreen(p2, &r);
    EXPECT_EQ(r.left, 0);
    EXPECT_EQ(r.top, 1130);  // (17009 - 57) twips: 1130.13 pixels
    EXPECT_EQ(r.right, 96);
    POINT back = {r.right, r.bottom};
    op->ScreenPointToDoc(p2, &back);
    // The bottom edge was rounded to pixel 1226, which converts back to 1438 twips; a round trip
    // can therefore be off by up to one pixel, 15 twips.
    EXPECT_NEAR(back.x, 1440, 15);
    EXPECT_NEAR(back.y, 1440, 15);
    // A page without an origin vector stands at (0, 0).
    TLPage loose;
    loose.m_nPageNumber = 9;
    EXPECT_EQ(op->DocXToScreen(&loose, 57), 0);

    int x = -50;
    int y = 20;
    // Page 1 starts at pixel 0, so x is moved to its edge, while y already lies on the page and
    // stays.
    op->ClampScreenPointToPage(d.doc.m_pBodyPages->GetPage(1), &x, &y);
    EXPECT_EQ(x, 0);
    EXPECT_EQ(y, 20);

    TLFrame* box = d.AddTextBox(p2, {"x\n"});
    box->m_rect = {1440, 1440, 2880, 2880};
    int fx = 0;
    int fy = 0;
    // Maps the frame's own point (0, 0): its left edge at 1440 twips is pixel 96, and
    // ScreenToFrame takes that back to 0.
    op->FrameToScreen(box, &fx, &fy);
    EXPECT_EQ(fx, 96);
    op->ScreenToFrame(box, &fx, &fy);
    EXPECT_EQ(fx, 0);
}

TEST(ViewMapping, GridSnappingRoundsHalfStepsDown) {
    TLTalOp op;
    TLPage page;
    struct Case {
        int x;
        BOOL snapped;
        int want;
    } cases[] = {{56, TRUE, 0},    {57, TRUE, 113}, {113, TRUE, 113},
                 {170, TRUE, 226}, {0, FALSE, 0},   {-5, FALSE, -5}};
    // With a step of 113, 56 goes down to 0 and 57 up to 113; 170 lies just past 169.5 and goes to
    // 226. Zero and negative values report FALSE and stay as they are.
    for (const Case& c : cases) {
        int x = c.x;
        EXPECT_EQ(op.SnapXToGrid(&page, &x, 113, FALSE), c.snapped) << c.x;
        EXPECT_EQ(x, c.want) << c.x;
    }
}

TEST_F(ViewGeometry, GuidesOfTheMasterPageWinAndAltStopsSnapping) {
    TLTalOp* op = Show(1);
    TLPage* master = d.doc.m_pMasterPages->GetPage(1);
    TLPage* page = d.doc.m_pBodyPages->GetPage(1);
    ASSERT_TRUE(master);
    page->m_nMasterIndex = 1;
    page->m_dwFlags |= PF_MASTER_APPLIES;
    // The guide checks below mean nothing unless the page really resolves to this master, so the
    // test stops here otherwise.
    ASSERT_EQ(page->GetMasterPage(&d.doc), master);
    master->m_nVGuides = 1;
    master->m_nVGuide[0] = 1000;
    page->m_nVGuides = 1;
    page->m_nVGuide[0] = 1020;
    op->m_ViewOption.Set(VO_SNAP_GRID, 0);
    const ScopedOverride tolerance(g_nHitTolerance, 75);
    // The point is 10 twips from both guides, so distance cannot decide between them.
    POINT pt = {1010, 5000};
    EXPECT_TRUE(op->SnapToGuides(page, &pt, FALSE));
    EXPECT_EQ(pt.x, 1000);
    EXPECT_EQ(pt.y, 5000);
    // With the grid on, the other axis goes to the grid.
    op->m_ViewOption.Set(VO_SNAP_GRID, 1);
    pt = {1010, 170};
    EXPECT_TRUE(op->SnapToGuides(page, &pt, FALSE));
    EXPECT_EQ(pt.x, 1000);
    EXPECT_EQ(pt.y, 226);
    InputKey(VK_MENU, TRUE);
    // GetKeyState follows the messages a thread has taken from its queue, so the key press must be
    // pumped before the state is read. A negative value means the key is down.
    PumpMessages();
    ASSERT_LT(GetKeyState(VK_MENU), 0);
    // The earlier call moved the point onto the guide, so it is set afresh.
    pt = {1010, 170};
    EXPECT_FALSE(op->SnapToGuides(page, &pt, FALSE));
    EXPECT_EQ(pt.x, 1010);
}

TEST(ViewMapping, ClassifyMove) {
    // The results tell which coordinates differ: 1 none, 2 x only, 3 both, 4 y only.
    EXPECT_EQ(ClassifyMove(nullptr, 1, 2, 1, 2, 99, 99), 1);
    EXPECT_EQ(ClassifyMove(nullptr, 1, 2, 1, 5, 99, 99), 4);
    EXPECT_EQ(ClassifyMove(nullptr, 1, 2, 7, 2, 99, 99), 2);
    EXPECT_EQ(ClassifyMove(nullptr, 1, 2, 7, 5, 99, 99), 3);
    // The new x of 9 is cut to the limit of 5, which equals the old x, so no move remains.
    EXPECT_EQ(ClassifyMove(nullptr, 5, 2, 9, 2, 5, 99), 1);  // x limited first
}

TEST_F(ViewGeometry, ArrowKeysScrollOneInchWithinTheRange) {
    TLTalOp* op = Show(2);
    view->UpdateScrollInfo(3);
    op->ScrollByArrowKey(VK_LEFT);  // at 0: nothing
    EXPECT_EQ(op->m_ptScroll.x, 0);
    op->ScrollByArrowKey(VK_DOWN);
    EXPECT_EQ(op->m_ptScroll.y, 1440);  // one inch
    // 40 inches are 57600 twips, more than the work area's 33904, so the limit is certainly
    // reached.
    for (int i = 0; i < 40; ++i) op->ScrollByArrowKey(VK_DOWN);
    const LONG bottom = op->m_ptScroll.y;  // at the limit
    EXPECT_GT(bottom, 1440);
    op->ScrollByArrowKey(VK_DOWN);
    EXPECT_EQ(op->m_ptScroll.y, bottom);
    TLFrame* box = d.AddTextBox(d.doc.m_pBodyPages->GetPage(1), {"x\n"});
    d.doc.m_pSelectionSet->Add(box);
    // From the bottom an upward step would have room, so an unchanged position shows that the
    // selection held it back.
    op->ScrollByArrowKey(VK_UP);  // a frame is selected
    EXPECT_EQ(op->m_ptScroll.y, bottom);
    d.doc.m_pSelectionSet->RemoveAll();
}
