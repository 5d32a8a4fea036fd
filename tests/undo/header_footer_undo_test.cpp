#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "drawing/draw_obj.h"
#include "model/context/caret.h"
#include "model/context/tal_op.h"
#include "model/document/char_node_array.h"
#include "model/document/document.h"
#include "model/document/frame.h"
#include "model/document/frame_list.h"
#include "model/document/header_footer.h"
#include "model/document/line.h"
#include "model/document/page.h"
#include "model/document/page_array.h"
#include "model/settings/column_block.h"
#include "model/settings/pagination.h"
#include "model/settings/paper_size.h"
#include "undo/header_footer_undo.h"
#include "undo/undo_drivers.h"

namespace {

// A new document of the given number of pages, each an empty paragraph ended by a page break but
// the last; single-sided unless a test says otherwise.
struct PagedDoc {
    explicit PagedDoc(int pages) {
        EXPECT_TRUE(doc.OnNewDocument());
        doc.m_pPagination->m_byDoubleSided = 0;
        for (int n = 1; n < pages; ++n) {
            Page(n)->GetFirstLine()->m_pNodes->ElementAt(0).flags = NODE_PAGE_BREAK;
            TLFrame* body = TLTalOp::InsertPage(&doc, n, 0);
            EXPECT_NE(nullptr, body);
            doc.CreateEmptyLineList(body, FALSE);
        }
        op = doc.m_pTalOp.get();
        manager = doc.m_pUndoManager.get();
    }
    TLPage* Page(int n) const { return doc.m_pBodyPages->GetPage(n); }
    int Count() const { return int(doc.m_pBodyPages->GetSize()); }
    std::vector<TLFrame*> Headers() const {
        std::vector<TLFrame*> out;
        for (int n = 1; n <= Count(); ++n) out.push_back(Page(n)->GetHeaderFrame());
        return out;
    }
    std::vector<TLFrame*> Footers() const {
        std::vector<TLFrame*> out;
        for (int n = 1; n <= Count(); ++n) out.push_back(Page(n)->GetFooterFrame());
        return out;
    }
    std::vector<DWORD> HeaderDistances() const {
        std::vector<DWORD> out;
        for (int n = 1; n <= Count(); ++n) out.push_back(Page(n)->m_pHeader->m_nDistance);
        return out;
    }
    // An empty footnote area at the head of the page's area list, as the layout makes one.
    TLFrame* AddNoteArea(int n) {
        TLFrame* area = doc.NewFrame(FRAME_FOOTNOTE);
        doc.CreateEmptyLineList(area, FALSE);
        Page(n)->m_pAreaFrames->AddHead(area);
        area->SetPage(Page(n), 0);
        return area;
    }
    // The kinds of the page's areas in their order.
    std::vector<int> AreaKinds(int n) const {
        std::vector<int> out;
        TLFrameList* areas = Page(n)->m_pAreaFrames;
        for (TLFrame* f = areas->GetFirst(); f; f = areas->GetNext(f)) out.push_back(f->m_nKind);
        return out;
    }
    // Headers and footers on every page that the tests start from, not recorded.
    void GiveAreas(int mask, int distance) {
        ASSERT_TRUE(undodrv::ApplyHeaderFooter(op, 1, Count(), mask, -1, distance));
        manager->Reset();
    }
    CTalDoc doc;
    TLTalOp* op = nullptr;
    TLUndoManager* manager = nullptr;
};

}  // namespace

TEST(HeaderFooterUndo, HeadersOfPagesTwoToFourGoBackAndComeAgain) {
    PagedDoc d(5);
    d.GiveAreas(3, 500);
    const std::vector<TLFrame*> oldHeaders = d.Headers(), footers = d.Footers();

    ASSERT_TRUE(undodrv::ApplyHeaderFooter(d.op, 2, 4, 1, -1, 800));
    const std::vector<TLFrame*> newHeaders = d.Headers();
    for (int n = 2; n <= 4; ++n) EXPECT_NE(oldHeaders[n - 1], newHeaders[n - 1]) << n;
    EXPECT_EQ(d.HeaderDistances(), (std::vector<DWORD>{500, 800, 800, 800, 500}));

    ASSERT_TRUE(d.manager->Undo(d.op));
    EXPECT_EQ(d.Headers(), oldHeaders);
    EXPECT_EQ(d.Footers(), footers);
    EXPECT_EQ(d.HeaderDistances(), std::vector<DWORD>(5, 500));
    EXPECT_EQ(CARET_SHOWN, d.doc.m_pCaret->m_nState);  // the caret in the body text stays

    ASSERT_TRUE(d.manager->Redo(d.op));
    EXPECT_EQ(d.Headers(), newHeaders);
    EXPECT_EQ(d.Footers(), footers);
    EXPECT_EQ(d.HeaderDistances(), (std::vector<DWORD>{500, 800, 800, 800, 500}));
}

TEST(HeaderFooterUndo, OneSideOfADoubleSidedDocument) {
    PagedDoc d(4);
    d.doc.m_pPagination->m_byDoubleSided = 1;
    d.doc.m_pPagination->m_byStartSide = 1;  // the odd pages are side 1
    d.GiveAreas(3, 500);
    const std::vector<TLFrame*> oldHeaders = d.Headers(), oldFooters = d.Footers();

    ASSERT_TRUE(undodrv::ApplyHeaderFooter(d.op, 1, 4, 3, 1, 800));
    const std::vector<TLFrame*> newHeaders = d.Headers(), newFooters = d.Footers();
    EXPECT_EQ(d.HeaderDistances(), (std::vector<DWORD>{800, 500, 800, 500}));
    for (int n : {2, 4}) {
        EXPECT_EQ(oldHeaders[n - 1], newHeaders[n - 1]);
        EXPECT_EQ(oldFooters[n - 1], newFooters[n - 1]);
    }

    ASSERT_TRUE(d.manager->Undo(d.op));
    EXPECT_EQ(d.Headers(), oldHeaders);
    EXPECT_EQ(d.Footers(), oldFooters);
    EXPECT_EQ(d.HeaderDistances(), std::vector<DWORD>(4, 500));
    ASSERT_TRUE(d.manager->Redo(d.op));
    EXPECT_EQ(d.Headers(), newHeaders);
    EXPECT_EQ(d.Footers(), newFooters);
}

// Page 1 had a footer with a separator line, page 2 none: undo puts the body back against each.
TEST(HeaderFooterUndo, BodyStopsAboveTheRestoredFooter) {
    PagedDoc d(2);
    ASSERT_TRUE(undodrv::ApplyHeaderFooter(d.op, 1, 1, 2, -1, 500));
    d.manager->Reset();
    TLHeaderFooter* settings = d.Page(1)->m_pFooter.get();
    settings->m_nSeparatorGap = 200;
    settings->m_bSeparatorShown = 1;
    settings->m_pSeparator->m_pen.m_nStyle = 6;  // a multi-line style: 4 twips whatever its width field
    settings->m_pSeparator->m_pen.m_nWidth = 30;

    ASSERT_TRUE(undodrv::ApplyHeaderFooter(d.op, 1, 2, 2, -1, 900));
    ASSERT_TRUE(d.manager->Undo(d.op));

    TLPage* p1 = d.Page(1);
    TLFrame* footer = p1->GetFooterFrame();
    ASSERT_NE(nullptr, footer);
    EXPECT_EQ(p1->m_pPaper->m_nHeight - 500, footer->m_rect.bottom);
    EXPECT_EQ(footer->m_rect.top - (200 + 4), p1->GetLastBodyFrame()->m_rect.bottom);
    EXPECT_EQ(200 + 4, footer->m_rcMargin.top);

    TLPage* p2 = d.Page(2);
    EXPECT_EQ(nullptr, p2->GetFooterFrame());
    EXPECT_EQ(p2->m_pPaper->m_nHeight - p2->m_pColumn->m_wBottom, p2->GetLastBodyFrame()->m_rect.bottom);
}

TEST(HeaderFooterUndo, PagesPastTheEndAreSkipped) {
    PagedDoc d(10);
    d.GiveAreas(1, 500);
    const std::vector<TLFrame*> oldHeaders = d.Headers();
    ASSERT_TRUE(undodrv::ApplyHeaderFooter(d.op, 8, 10, 1, -1, 800));
    d.doc.m_pBodyPages->RemovePages(10, 1, TRUE);  // page 10 went without a record

    ASSERT_TRUE(d.manager->Undo(d.op));
    ASSERT_EQ(9, d.Count());
    EXPECT_EQ(d.Headers(), std::vector<TLFrame*>(oldHeaders.begin(), oldHeaders.begin() + 9));
    EXPECT_EQ(d.HeaderDistances(), std::vector<DWORD>(9, 500));
}

TEST(HeaderFooterUndo, CaretInAReplacedHeaderIsSwitchedOff) {
    PagedDoc d(2);
    ASSERT_TRUE(undodrv::ApplyHeaderFooter(d.op, 1, 2, 1, -1, 800));
    TLCaret* caret = d.doc.m_pCaret.get();
    caret->SetPosition(d.Page(2)->GetHeaderFrame()->GetFirstLine(), 0, CARET_SHOWN, FALSE, FALSE);

    ASSERT_TRUE(d.manager->Undo(d.op));
    EXPECT_EQ(CARET_OFF, caret->m_nState);
    EXPECT_EQ(nullptr, d.Page(2)->GetHeaderFrame());
}

// A footer given to pages that had none, and taken back, leaves the pages as they were: the body's
// corners where they were (no drift from scaling them down and up), and no run-around list where
// there was none.
TEST(HeaderFooterUndo, UndoneFooterLeavesThePageAsItWas) {
    PagedDoc d(3);
    struct Before {
        RECT rect;
        POINT corners[4];
        bool runAround;
    };
    std::vector<Before> before;
    for (int n = 1; n <= 3; ++n) {
        const TLFrame* body = d.Page(n)->GetFirstBodyFrame();
        Before b{body->m_rect, {}, d.Page(n)->m_pRunAround != nullptr};
        std::copy(std::begin(body->m_ptCorner), std::end(body->m_ptCorner), b.corners);
        before.push_back(b);
    }
    for (int distance : {700, 1300}) {
        ASSERT_TRUE(undodrv::ApplyHeaderFooter(d.op, 1, 3, 3, -1, distance));
        ASSERT_TRUE(d.manager->Undo(d.op));
        for (int n = 1; n <= 3; ++n) {
            SCOPED_TRACE("page " + std::to_string(n) + ", distance " + std::to_string(distance));
            const TLFrame* body = d.Page(n)->GetFirstBodyFrame();
            EXPECT_EQ(body->m_rect.bottom, before[n - 1].rect.bottom);
            for (int i = 0; i < 4; ++i) {
                EXPECT_EQ(body->m_ptCorner[i].x, before[n - 1].corners[i].x) << i;
                EXPECT_EQ(body->m_ptCorner[i].y, before[n - 1].corners[i].y) << i;
            }
            EXPECT_EQ(d.Page(n)->m_pRunAround != nullptr, before[n - 1].runAround);
        }
    }
}

// A header goes back after the area it followed; when that was a footnote area the layout has since
// made again under another id, it goes back where the layout keeps it: after the note areas, before
// the footer.
TEST(HeaderFooterUndo, AHeaderGoesBackBeforeTheFooterWhenTheNoteAreaItFollowedWasMadeAgain) {
    PagedDoc d(2);
    d.GiveAreas(3, 500);
    TLFrame* area = d.AddNoteArea(1);
    const std::vector<int> before = d.AreaKinds(1);
    ASSERT_EQ(before, (std::vector<int>{FRAME_FOOTNOTE, FRAME_HEADER, FRAME_FOOTER}));

    ASSERT_TRUE(undodrv::ApplyHeaderFooter(d.op, 1, 1, 1, -1, 800));
    area->Delete();
    d.AddNoteArea(1);
    ASSERT_TRUE(d.manager->Undo(d.op));
    EXPECT_EQ(d.AreaKinds(1), before);
}

// A footer with a header after it, both following a footnote area: when the note area goes (the
// note moved on) or is made again under another id, undo gives the two back in their own order
// after the note areas (the header went back before the footer).
TEST(HeaderFooterUndo, AFooterBeforeTheHeaderGoesBackInItsPlaceWhenTheNoteAreaWent) {
    for (const bool madeAgain : {false, true}) {
        SCOPED_TRACE(madeAgain ? "the note area made again" : "the note area gone");
        PagedDoc d(2);
        d.GiveAreas(2, 500);
        d.GiveAreas(1, 500);
        TLFrame* area = d.AddNoteArea(1);
        ASSERT_EQ(d.AreaKinds(1), (std::vector<int>{FRAME_FOOTNOTE, FRAME_FOOTER, FRAME_HEADER}));

        ASSERT_TRUE(undodrv::ApplyHeaderFooter(d.op, 1, 1, 3, -1, 800));
        area->Delete();
        if (madeAgain) d.AddNoteArea(1);
        ASSERT_TRUE(d.manager->Undo(d.op));
        std::vector<int> want{FRAME_FOOTER, FRAME_HEADER};
        if (madeAgain) want.insert(want.begin(), FRAME_FOOTNOTE);
        EXPECT_EQ(d.AreaKinds(1), want);
    }
}
