// Going to a page: the page's top edge 1 mm below the window's top, the current page, the scroll
// bar and the shown pages follow; numbers outside the pages change nothing. The pending page of a
// new view and the document-end moves without a caret go there too.
#include <gtest/gtest.h>

#include <algorithm>
#include "common/view_fixture.h"

#include "model/context/caret.h"
#include "model/context/screen_info.h"
#include "model/context/selection_set.h"
#include "model/document/frame_list.h"
#include "platform/win/scoped_override.h"

namespace {

const int kMm = 57;

class GoToPage : public ViewTest {
  protected:
    TLTalOp* ShowPages(int n) {
        TLTalOp* op = Show(n);
        view->UpdateScrollInfo(SB_BOTH);
        return op;
    }
    LONG PageTop(TLTalOp* op, int n) { return op->m_pPageOrigins->GetAt(n)->y; }
    LONG ClientTwips(TLTalOp* op) {
        RECT rc;
        view->GetClientRect(&rc);
        return op->ScreenToDocY(rc.bottom);
    }
    int ScrollPos() { return view->GetScrollPos(SB_VERT); }
};

TEST_F(GoToPage, ShowsThePageOneMillimetreBelowTheTop) {
    TLTalOp* op = ShowPages(10);
    op->GoToPage(5);
    EXPECT_EQ(op->m_ptScroll.y, PageTop(op, 5) - kMm);
    EXPECT_EQ(op->m_nCurPage, 5);
    EXPECT_EQ(op->m_nFirstPage, 5);
    EXPECT_EQ(ScrollPos(), op->m_ptScroll.y);
    const LONG x = op->m_ptScroll.x;

    // Back up the document: the same rule, the same x for pages stacked one below the other.
    op->GoToPage(2);
    EXPECT_EQ(op->m_ptScroll.y, PageTop(op, 2) - kMm);
    EXPECT_EQ(op->m_ptScroll.x, x);
    EXPECT_EQ(ScrollPos(), op->m_ptScroll.y);

    // A number outside the pages goes to the nearest end.
    const struct { int n, page; } ends[] = {{0, 1}, {-1, 1}, {12, 10}, {32767, 10}};
    for (const auto& c : ends) {
        op->GoToPage(2);
        op->GoToPage(c.n);
        EXPECT_EQ(op->m_ptScroll.y,
                  std::min(PageTop(op, c.page) - kMm, LONG(op->m_szWork.cy - ClientTwips(op))))
            << c.n;
        EXPECT_EQ(op->m_nCurPage, c.page) << c.n;
    }
}

TEST_F(GoToPage, TheSelectionGoesAndACaretMovesToThePagesText) {
    for (int i = 0; i < 3; ++i) {
        TLPage* page = d.AddPage();
        d.AddBody(page, {"page\n"}, i > 0);
    }
    TLTalOp* op = Show(0);
    view->UpdateScrollInfo(SB_BOTH);
    TLPage* second = d.doc.m_pBodyPages->GetPage(2);
    TLFrame* box = d.AddTextBox(d.doc.m_pBodyPages->GetPage(1), {"b\n"});
    d.doc.m_pSelectionSet->Add(box);
    TLCaret* caret = d.doc.m_pCaret.get();
    caret->SetToFrameStart(d.doc.m_pBodyPages->GetPage(1)->m_pBodyFrames->GetFirst(), FALSE);
    caret->m_nState = CARET_SHOWN;
    op->GoToPage(2);
    EXPECT_EQ(d.doc.m_pSelectionSet->GetCount(), 0);
    EXPECT_EQ(caret->m_pLine, second->m_pBodyFrames->GetFirst()->GetFirstLine());
    EXPECT_EQ(caret->m_nState, CARET_SHOWN);

    // Going again to the page shown: the caret, wherever it is, stays.
    TLLine* elsewhere = d.doc.m_pBodyPages->GetPage(1)->m_pBodyFrames->GetFirst()->GetFirstLine();
    caret->SetPosition(elsewhere, 0, CARET_SHOWN, FALSE, FALSE);
    op->GoToPage(2);
    EXPECT_EQ(caret->m_pLine, elsewhere);
}

TEST_F(GoToPage, ANewViewGoesToThePendingPageOnce) {
    for (int i = 0; i < 6; ++i) d.AddPage();
    ScopedOverride pending(g_ScreenInfo.m_nPendingPage, 4);
    view.Open(&d.doc, 400, 300);
    TLTalOp* op = view->GetTalOp();
    EXPECT_EQ(g_ScreenInfo.m_nPendingPage, 0);
    EXPECT_EQ(op->m_nCurPage, 4);
    EXPECT_EQ(op->m_ptScroll.y, PageTop(op, 4) - kMm);
}

TEST_F(GoToPage, DocumentEndsWithoutACaretMoveTheView) {
    TLTalOp* op = ShowPages(6);
    TLCaret* caret = d.doc.m_pCaret.get();
    ASSERT_EQ(caret->m_pOp, op);
    caret->m_nState = CARET_OFF;
    caret->MoveDocEnd();
    EXPECT_EQ(op->m_nCurPage, 6);
    EXPECT_EQ(op->m_nLastPage, 6);
    caret->MoveDocStart();
    EXPECT_EQ(op->m_nCurPage, 1);
    EXPECT_EQ(op->m_nFirstPage, 1);
    EXPECT_EQ(ScrollPos(), op->m_ptScroll.y);
}

}  // namespace
