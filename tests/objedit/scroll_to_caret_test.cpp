// The view following the caret: near positions scroll just enough (a third of the view inside along
// the text), far ones set the origin where the moving key wants the line, and the lazy typesetting
// gives up where it must.
#include <gtest/gtest.h>

#include "common/caret_fixture.h"
#include "common/view_fixture.h"
#include "layout/text_metrics.h"
#include "model/document/page_array.h"
#include "platform/win/user_defs.h"

namespace {

const int kClientCx = 800;
const int kClientCy = 600;
// Whole scroll steps of the view, in pixels: a scroll lands up to one step short.
const int kStep = 8;

}  // namespace

class ScrollToCaretTest : public ViewTest {
  protected:
    // n pages, a body frame on page `on` with one long line per text, shown from the top left.
    void Build(int n, int on, std::initializer_list<const char*> texts, int zoom = 100) {
        op = Show(n, kClientCx, kClientCy);
        page = d.doc.m_pBodyPages->GetPage(on);
        body = d.AddBody(page, texts);
        body->m_rect = {1000, 1000, 11000, 16000};
        int y = 300;
        for (TLLine* line = body->GetFirstLine(); line; line = line->NextInFlow(), y += 300)
            PlaceLine(line, y);
        op->m_nZoom = short(zoom);
        view->m_nZoomX = view->m_nZoomY = zoom;  // what the view prepares its drawing with
        op->UpdateWorkArea();
        op->m_ptScroll = {0, 0};
        op->UpdateVisiblePages();
        view->UpdateScrollInfo(SB_BOTH);
        caret = d.doc.m_pCaret.get();
        caret->m_pLine = body->GetFirstLine();
        caret->m_nIndex = 0;
        caret->m_nState = CARET_SHOWN;
    }
    // The caret point in client pixels: the character's x and the line's top.
    POINT At(TLLine* line, WORD index) const {
        POINT p = {TLLine::GetCharX(&d.doc, line, index), line->m_nY - line->m_nAscent};
        op->FrameToScreen(body, &p.x, &p.y);
        return p;
    }
    void Go(TLLine* line, WORD index, int key) {
        caret->m_pLine = line;
        caret->m_nIndex = index;
        op->ScrollToCaret(line, index, key);
    }

    TLTalOp* op = nullptr;
    TLPage* page = nullptr;
    TLFrame* body = nullptr;
    TLCaret* caret = nullptr;
};

// Past the right edge the caret lands a third of the width inside; an arrow key after it, with the
// caret still shown, moves nothing.
TEST_F(ScrollToCaretTest, PastTheRightEdgeTheCaretLandsAThirdInside) {
    Build(1, 1, {"0123456789012345678901234567890123456789012345678901234567890123456789012345678\n"}, 200);
    TLLine* line = body->GetFirstLine();
    ASSERT_GE(At(line, 70).x, kClientCx);
    Go(line, 70, VK_RIGHT);
    const int x = At(line, 70).x;
    EXPECT_LE(x, kClientCx - kClientCx / 3 + kStep);
    EXPECT_GE(x, kClientCx - kClientCx / 3 - kStep);
    const POINT kept = op->m_ptScroll;
    Go(line, 71, VK_RIGHT);
    EXPECT_EQ(op->m_ptScroll.x, kept.x);
    EXPECT_EQ(op->m_ptScroll.y, kept.y);
}

// Page Up leaves a shown caret within 8 pixels of the top where it is; further down it brings the
// line to the top of the view.
TEST_F(ScrollToCaretTest, PageUpNearTheTopLeavesTheView) {
    Build(2, 1, {"ab\n", "cd\n", "ef\n"});
    TLLine* line = body->GetFirstLine()->NextInFlow();
    const struct {
        int below;  // pixels from the client's top to the caret's line top
        bool scrolls;
    } cases[] = {{4, false}, {40, true}};
    for (const auto& c : cases) {
        op->m_ptScroll = {0, 0};
        op->m_ptScroll.y = op->ScreenToDocY(At(line, 1).y - c.below);
        op->UpdateVisiblePages();
        ASSERT_EQ(At(line, 1).y, c.below);
        const LONG before = op->m_ptScroll.y;
        Go(line, 1, VK_PRIOR);
        EXPECT_EQ(op->m_ptScroll.y != before, c.scrolls) << c.below;
        if (c.scrolls) {
            EXPECT_LT(At(line, 1).y, kStep) << c.below;
        }
    }
}

// A shown line taller than the view does not scroll while its top is visible.
TEST_F(ScrollToCaretTest, LineTallerThanTheViewStays) {
    Build(2, 1, {"ab\n", "cd\n"});
    TLLine* line = body->GetFirstLine()->NextInFlow();
    PlaceLine(line, 12000, 100, 11000);  // 733 pixels high
    op->m_ptScroll.y = op->ScreenToDocY(At(line, 0).y - 100);
    op->UpdateVisiblePages();
    const LONG before = op->m_ptScroll.y;
    Go(line, 0, VK_DOWN);
    EXPECT_EQ(op->m_ptScroll.y, before);
}

// A far jump puts the line at the bottom for End, Page Down and Down, at the top for Home, Page Up
// and Up, and 20 mm (1134 twips) below the top for any other key.
TEST_F(ScrollToCaretTest, FarJumpPlacesTheLineByKey) {
    Build(12, 9, {"ab\n", "cd\n", "ef\n"});
    TLLine* line = body->GetFirstLine()->NextInFlow();
    const int spacing = TE::GetLineSpacing(&d.doc, line, false);
    const int top = line->m_nY - line->m_nAscent;
    const struct {
        int key;
        int twipsY;  // frame y that lands on the client row
        int row;
    } cases[] = {
        {VK_END, line->m_nY + spacing, kClientCy},
        {VK_NEXT, line->m_nY + spacing, kClientCy},
        {VK_DOWN, line->m_nY + spacing, kClientCy},
        {VK_HOME, top, 0},
        {VK_PRIOR, top, 0},
        {VK_UP, top, 0},
        {0, top - 1134, 0},
        {VK_RIGHT, top - 1134, 0},
    };
    for (const auto& c : cases) {
        op->m_ptScroll = {0, 0};
        op->UpdateVisiblePages();
        ASSERT_LT(op->m_nLastPage + 1, 9);
        Go(line, 1, c.key);
        EXPECT_NEAR(op->FrameYToScreen(body, c.twipsY), c.row, 1) << c.key;
        EXPECT_LE(op->m_nFirstPage, 9) << c.key;
        EXPECT_GE(op->m_nLastPage, 9) << c.key;
    }
}

// The lazy typesetting: a caret line that waits for the layout is typeset however far the document
// runs, and shown; a typesetter that lays out nothing new ends the loop without a scroll.
class LazyScrollToCaretTest : public ScrollToCaretTest {
  protected:
    // The caret's line on the last of pages pages, not laid out, the layout stopped at pending.
    // The view's scroll before the jump goes to *before.
    TLLine* GoToWaitingLine(int pages, int pending, POINT* before = nullptr) {
        Build(pages, pages, {"ab\n", "cd\n"});
        TLLine* line = body->GetFirstLine()->NextInFlow();
        line->m_nY = -1;
        d.doc.m_nPendingPage = short(pending);
        if (before) *before = op->m_ptScroll;
        Go(line, 0, VK_END);
        return line;
    }
};

TEST_F(LazyScrollToCaretTest, TheLastOfMoreThan500PagesIsTypesetAndShown) {
    TLLine* line = GoToWaitingLine(501, 501);
    EXPECT_NE(line->m_nY, -1);
    EXPECT_EQ(d.doc.m_nPendingPage, 0);
    EXPECT_GE(op->m_nLastPage, 501);
}

TEST_F(LazyScrollToCaretTest, NothingLeftToTypesetEndsTheLoop) {
    POINT before{};
    TLLine* line = GoToWaitingLine(3, 0, &before);
    EXPECT_EQ(line->m_nY, -1);
    EXPECT_EQ(op->m_ptScroll.x, before.x);
    EXPECT_EQ(op->m_ptScroll.y, before.y);
}
