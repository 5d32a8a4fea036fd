// Going to a page: the page's top edge 1 mm below the window's top, the current page, the scroll
// bar and the shown pages follow; numbers outside the pages change nothing. The pending page of a
// new view and the document-end moves without a caret go there too.
#include <gtest/gtest.h>

#include "common/view_fixture.h"
#include "model/context/caret.h"
#include "model/context/screen_info.h"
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

    // Outside the pages nothing changes.
    for (int n : {0, -1, 11, 32767}) {
        op->GoToPage(n);
        EXPECT_EQ(op->m_ptScroll.y, PageTop(op, 2) - kMm) << n;
        EXPECT_EQ(op->m_nCurPage, 2) << n;
    }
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
