// The end of a drag of the selected frames out of the view: the document's context becomes a
// one-page drawing context at 100 % that holds where the drag started, in twips on its page.
#include <gtest/gtest.h>

#include "common/view_fixture.h"
#include "model/context/caret.h"
#include "objedit/track_state.h"
#include "platform/win/rect.h"
#include "platform/win/scoped_override.h"

namespace {

using DragFrames = ViewTest;

TEST_F(DragFrames, TheDocumentContextCarriesTheDragInPageTwips) {
    for (int i = 0; i < 3; ++i) d.AddPage();
    TLPage* page2 = d.doc.m_pBodyPages->GetPage(2);
    TLFrame* frame = d.AddBody(page2, {"ab\n"});
    TLTalOp* op = Show(0);
    // The view somewhere down the document at 200 %.
    op->m_nZoom = 200;
    op->m_ptScroll = {300, 20000};
    ScopedOverride point(g_ptTrack, POINT{100, 80});
    ScopedOverride rects(g_TrackRects, TLTrackRects{{10, 20, 110, 220}, {9, 19, 111, 221}});
    TLTrackState click;
    click.m_pPage = page2;
    click.m_pHitFrame = frame;

    POINT wantPoint = g_ptTrack;
    RECT wantFrame = g_TrackRects.rcFrame;
    RECT wantSelection = g_TrackRects.rcSelection;
    op->ScreenPointToDoc(page2, &wantPoint);
    op->ScreenRectToDoc(page2, &wantFrame);
    op->ScreenRectToDoc(page2, &wantSelection);
    ASSERT_GT(wantPoint.y, 0);  // on page 2, not the document's top

    view->DragSelectedFrames(100, 80, &click);
    TLTalOp* doc = d.doc.m_pTalOp.get();
    EXPECT_EQ(doc->m_nZoom, 100);
    EXPECT_EQ(doc->m_nFirstPage, 1);
    EXPECT_EQ(doc->m_nLastPage, 1);
    EXPECT_EQ(doc->m_ptScroll.x, 0);
    EXPECT_EQ(doc->m_ptScroll.y, 0);
    ASSERT_EQ(doc->m_pPageOrigins->GetSize(), 1);
    EXPECT_EQ(doc->m_pPageOrigins->GetAt(1)->x, 0);
    EXPECT_EQ(doc->m_pPageOrigins->GetAt(1)->y, 0);
    EXPECT_EQ(doc->m_ptDragPoint.x, wantPoint.x);
    EXPECT_EQ(doc->m_ptDragPoint.y, wantPoint.y);
    EXPECT_TRUE(EqualRect(&doc->m_rcDragFrame, &wantFrame));
    EXPECT_TRUE(EqualRect(&doc->m_rcDragSelection, &wantSelection));
    EXPECT_EQ(doc->m_pDoc, &d.doc);
    EXPECT_EQ(doc->m_pView, view.get());
    // The caret stays with the view, the view's own state is untouched, the drag is over.
    EXPECT_EQ(d.doc.m_pCaret->m_pOp, op);
    EXPECT_EQ(op->m_nZoom, 200);
    EXPECT_EQ(d.doc.m_nDragging, 0);
}

TEST_F(DragFrames, NothingWithoutAPageAndAFrame) {
    d.AddPage();
    TLPage* page = d.doc.m_pBodyPages->GetPage(1);
    TLFrame* frame = d.AddBody(page, {"ab\n"});
    TLTalOp* op = Show(0);
    TLTalOp* doc = d.doc.m_pTalOp.get();
    doc->m_nZoom = 150;
    const struct {
        TLPage* page;
        TLFrame* frame;
    } cases[] = {{nullptr, frame}, {page, nullptr}, {nullptr, nullptr}};
    for (const auto& c : cases) {
        TLTrackState click;
        click.m_pPage = c.page;
        click.m_pHitFrame = c.frame;
        view->DragSelectedFrames(0, 0, &click);
        EXPECT_EQ(doc->m_nZoom, 150);
        EXPECT_EQ(d.doc.m_pCaret->m_pOp, op);
    }
    view->DragSelectedFrames(0, 0, nullptr);
    EXPECT_EQ(doc->m_nZoom, 150);
}

}  // namespace
