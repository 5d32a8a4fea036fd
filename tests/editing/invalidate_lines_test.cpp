// Changed lines and frames are announced to the views as page rectangles: one per frame, frames with
// 120 twips around them, the rest of the frame when the lines moved, only the caret line while
// input waits (the rest with the next call), and painted at once in the view that asked for it.
#include <gtest/gtest.h>

#include <initializer_list>

#include "common/caret_fixture.h"
#include "common/hint_view.h"
#include "common/view_fixture.h"
#include "editing/highlight.h"
#include "layout/invalidate.h"
#include "layout/line_extents.h"
#include "model/context/selection_set.h"
#include "model/document/frame.h"
#include "model/document/page.h"
#include "model/settings/app_env.h"
#include "platform/win/input.h"
#include "platform/win/rect.h"

namespace {

const RECT kInvalidateLinesBody = {1440, 1440, 9000, 12000};

class Invalidation : public ViewTest {
  protected:
    void Open(std::initializer_list<const char*> texts) {
        op = Show(1, 400, 300);
        page = d.doc.m_pBodyPages->GetPage(1);
        body = d.AddBody(page, texts);
        body->m_rect = kInvalidateLinesBody;
        int y = 400;
        for (TLLine* line = body->GetFirstLine(); line; line = line->NextInFlow(), y += 400)
            PlaceLine(line, y);
        d.doc.AddView(&hints);
        g_bRedrawPending = FALSE;
    }
    void TearDown() override {
        d.doc.RemoveView(&hints);
        g_bRedrawPending = FALSE;
        ViewTest::TearDown();
    }
    TLLine* Line(int n) {
        TLLine* line = body->GetFirstLine();
        while (n-- > 0) line = line->NextInFlow();
        return line;
    }
    RECT Redraw(TLLine* line) {
        RECT r;
        TE::GetLineRedrawRect(&d.doc, body, line, &r);
        return r;
    }
    static bool Contains(const RECT& outer, const RECT& inner) {
        return outer.left <= inner.left && outer.top <= inner.top && outer.right >= inner.right &&
               outer.bottom >= inner.bottom;
    }

    HintView hints;
    TLTalOp* op = nullptr;
    TLPage* page = nullptr;
    TLFrame* body = nullptr;
};

TEST_F(Invalidation, WithInputWaitingOnlyTheFirstLineIsAnnouncedTheRestWithTheNextCall) {
    Open({"ab\n", "cd\n", "ef\n", "gh\n"});
    PostMessageW(view->m_hWnd, WM_CHAR, 'x', 0);
    TLTalOp::InvalidateLines(&d.doc, Line(0), Line(3), TLTalOp::RR_POSTPONE, nullptr);
    ASSERT_EQ(hints.rects.size(), 1u);
    const RECT first = Redraw(Line(0));
    EXPECT_TRUE(::EqualRect(&hints.rects[0].rect, &first));
    EXPECT_TRUE(g_bRedrawPending);

    // The queue is empty again; lines 2 and 3 moved meanwhile and are announced after the span.
    PumpMessages();
    hints.rects.clear();
    Line(2)->SetFlag(LF_CHANGED, 1);
    Line(3)->SetFlag(LF_CHANGED, 1);
    TLTalOp::InvalidateLines(&d.doc, Line(0), Line(1), TLTalOp::RR_POSTPONE, nullptr);
    ASSERT_EQ(hints.rects.size(), 2u);
    RECT span;
    const RECT second = Redraw(Line(1));
    ::UnionRect(&span, &first, &second);
    EXPECT_TRUE(::EqualRect(&hints.rects[0].rect, &span));
    EXPECT_TRUE(Contains(hints.rects[1].rect, Redraw(Line(3))));
    EXPECT_FALSE(g_bRedrawPending);

    // Without postponing nothing is held back.
    hints.rects.clear();
    PostMessageW(view->m_hWnd, WM_CHAR, 'x', 0);
    TLTalOp::InvalidateLines(&d.doc, Line(0), Line(3), 0, nullptr);
    PumpMessages();
    ASSERT_EQ(hints.rects.size(), 1u);
    EXPECT_TRUE(Contains(hints.rects[0].rect, Redraw(Line(3))));
}

TEST_F(Invalidation, MovedLinesAlsoAnnounceTheRestOfTheFrame) {
    Open({"ab\n", "cd\n"});
    auto reachesBottom = [&] {
        for (const HintView::PageRect& r : hints.rects)
            if (r.rect.bottom == kInvalidateLinesBody.bottom + 120) return true;
        return false;
    };
    TLTalOp::InvalidateLines(&d.doc, Line(0), Line(1), 0, nullptr);
    EXPECT_FALSE(reachesBottom());
    TLTalOp::InvalidateLines(&d.doc, Line(0), Line(1), TLTalOp::RR_MOVED, nullptr);
    EXPECT_TRUE(reachesBottom());

    // ReformatAndRedraw with the moved flag also announces where the lines stood before.
    hints.rects.clear();
    const RECT before = Redraw(Line(1));
    Line(0)->SetFlag(LF_DIRTY, 1);
    TLTalOp::ReformatAndRedraw(&d.doc, Line(0), Line(1), TLTalOp::RR_MOVED, nullptr);
    ASSERT_FALSE(hints.rects.empty());
    EXPECT_TRUE(Contains(hints.rects[0].rect, before));
    EXPECT_TRUE(reachesBottom());
}

TEST_F(Invalidation, AnEditedLineThatTheLayoutPullsUpIsAnnouncedWhereItsTextWent) {
    // A centred text box whose last line is not placed: the layout places its lines again from the
    // top and pulls the edited line up into the one before it, which deletes the edited line.
    Open({"x\n", "ab", "cd\n", "ef\n"});
    body->m_nKind = FRAME_TEXTBOX;
    body->m_dwFlags |= 1u << FF_VALIGN_SHIFT;
    Line(1)->m_nY = -1;
    Line(3)->m_nY = -1;
    TLTalOp::ReformatAndRedraw(&d.doc, Line(2), Line(2), 0, nullptr);
    ASSERT_EQ(Line(1)->GetCharCount(), 5);
    ASSERT_FALSE(hints.rects.empty());
    EXPECT_TRUE(Contains(hints.rects[0].rect, Redraw(Line(1))));
}

TEST_F(Invalidation, PaintNowDrawsInTheViewAtOnceAndTellsTheOthers) {
    Open({"ab\n", "cd\n"});
    ::UpdateWindow(view->m_hWnd);
    RECT r = Redraw(Line(0));
    op->DocRectToScreen(page, &r);
    const POINT inside = {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    Mark(inside.x, inside.y);
    TLTalOp::InvalidateLines(&d.doc, Line(0), Line(0), TLTalOp::RR_PAINT_NOW, view.get());
    EXPECT_EQ(Pixel(inside.x, inside.y), g_AppEnv.GetDword(ENV_PAPER_COLOR));
    EXPECT_EQ(hints.rects.size(), 1u);
    RECT pending = {};
    ::GetUpdateRect(view->m_hWnd, &pending, FALSE);
    EXPECT_TRUE(::IsRectEmpty(&pending));
}

TEST_F(Invalidation, FramesAreAnnouncedWith120TwipsAround) {
    Open({"ab\n"});
    TLFrame* box = d.AddTextBox(page, {"T\n"});
    const RECT boxRect = {2000, 3000, 5000, 4000};
    box->SetRect(&boxRect, TRUE);
    TLFrame* other = d.AddTextBox(page, {"U\n"});
    const RECT otherRect = {6000, 5000, 7000, 8000};
    other->SetRect(&otherRect, TRUE);

    // The bounds take in the box's outline.
    auto grown = [](RECT r) {
        ::InflateRect(&r, 120, 120);
        return r;
    };
    RECT bounds;
    box->GetBoundRect(&bounds, 2);
    EXPECT_TRUE(bounds.right >= boxRect.right && bounds.bottom >= boxRect.bottom);
    TLLayout::InvalidateFrame(&d.doc, box);
    ASSERT_EQ(hints.rects.size(), 1u);
    EXPECT_EQ(hints.rects[0].page, page);
    const RECT one = grown(bounds);
    EXPECT_TRUE(::EqualRect(&hints.rects[0].rect, &one));

    TLSelectionSet set;
    set.Add(box);
    set.Add(other);
    RECT otherBounds;
    other->GetBoundRect(&otherBounds, 2);
    TLLayout::InvalidateSelectedFrames(&d.doc, &set);
    ASSERT_EQ(hints.rects.size(), 2u);
    const RECT both = grown({bounds.left, bounds.top, otherBounds.right, otherBounds.bottom});
    EXPECT_TRUE(::EqualRect(&hints.rects[1].rect, &both));
    set.RemoveAll();

    TLFrame loose(FRAME_TEXTBOX);
    TLLayout::InvalidateFrame(&d.doc, &loose);
    EXPECT_EQ(hints.rects.size(), 2u);
}

}  // namespace
