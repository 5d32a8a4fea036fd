// Frames under the pen in the running program, with the grid snapping as it comes: a tap leaves a
// frame where it stands, and the pen keeps its hold on the frames after an undo in latched frame
// selection.
#include <gtest/gtest.h>

#include "drawing/draw_obj.h"
#include "model/context/selection_set.h"
#include "model/context/tal_op.h"
#include "model/document/document.h"
#include "model/document/frame.h"
#include "model/document/frame_list.h"
#include "model/document/page.h"
#include "model/document/page_array.h"
#include "model/settings/view_option.h"
#include "platform/win/input.h"
#include "platform/win/rect.h"
#include "res/command_ids.h"
#include "shell/host_drag.h"
#include "shell/page_frames.h"
#include "shell/shell_fixture.h"
#include "shell/tal_view.h"

namespace {

// Off the 2 mm grid (113 twips) on both axes, as a frame from a file or moved by the keys stands.
const RECT kFrameA = {2000, 2000, 4000, 3500};
const RECT kFrameB = {5000, 2000, 7000, 3500};

class FramePenE2E : public ShellFixture {
  protected:
    static TLPage* Page() { return Doc()->m_pBodyPages->GetPage(1); }

    static TLDrawObj* AddShape(BYTE kind, const RECT& r) { return AddPageShape(Doc(), kind, r); }
    static TLFrame* AddRectangle(const RECT& r) {
        const POINT lt = {0, 0};
        const POINT rb = {r.right - r.left, r.bottom - r.top};
        AddShape(FRAME_RECTANGLE, r)->BuildRoundRect(&lt, &rb, 0);
        return Page()->m_pObjectFrames->GetLast();
    }
    // The two rectangles on page 1 at the top left of the view, the grid and guides as they come.
    static void Build(TLFrame** a, TLFrame** b) {
        *a = AddRectangle(kFrameA);
        *b = AddRectangle(kFrameB);
        Op()->m_ptScroll = {0, 0};
        View()->Invalidate();
    }
    // A page point on the screen.
    static POINT Screen(int x, int y) {
        POINT p = {x, y};
        Op()->DocPointToScreen(Page(), &p);
        View()->ClientToScreen(&p);
        return p;
    }
    static POINT Middle(const RECT& r) { return Screen((r.left + r.right) / 2, (r.top + r.bottom) / 2); }
    static void Tap(POINT p) { HostDrag(p, p); }
    static void Key(UINT vk) {
        InputKey(vk, TRUE);
        InputKey(vk, FALSE);
    }
};

}  // namespace

// A press and release without a move in between, on a frame's body, on its handle or on a line's
// end, changes nothing about the frame, however the grid would snap the pointer.
TEST_F(FramePenE2E, ATapLeavesAnOffGridFrameWhereItStands) {
    static TLFrame *a, *b;
    static TLDrawObj* line;
    static const RECT kLine = {2000, 5000, 4000, 6000};
    Then([this] {
        Build(&a, &b);
        line = AddShape(FRAME_LINE, kLine);
        const POINT from = {0, 0}, to = {kLine.right - kLine.left, kLine.bottom - kLine.top};
        line->BuildLine(&from, &to);
        ASSERT_NE(Op()->m_ViewOption.Get(VO_SNAP_GRID), 0);
        PostCommand(ID_MODE_FRAME_SELECT);
    });
    // Selected by the first tap, tapped again (not so near as to make a double tap), then its
    // bottom right handle tapped.
    Then([] { Tap(Middle(kFrameA)); });
    Then([] {
        ASSERT_EQ(Op()->m_pSelection->GetFirstFrame(), a);
        EXPECT_TRUE(EqualRect(&a->m_rect, &kFrameA));
        const POINT m = Middle(kFrameA);
        Tap({m.x + 20, m.y + 10});
    });
    Then([] {
        EXPECT_TRUE(EqualRect(&a->m_rect, &kFrameA));
        Tap(Screen(kFrameA.right, kFrameA.bottom));
    });
    // The line selected by a tap on it (its points tool), then its end tapped.
    Then([] { Tap(Screen(3000, 5500)); });
    Then([] { Tap(Screen(kLine.right, kLine.bottom)); });
    Then([] {
        EXPECT_TRUE(EqualRect(&a->m_rect, &kFrameA));
        const TLFrame* lineFrame = Page()->m_pObjectFrames->GetLast();
        ASSERT_EQ(Op()->m_pSelection->GetFirstFrame(), lineFrame);
        ASSERT_EQ(Op()->m_nTool, TOOL_POINTS);
        EXPECT_TRUE(EqualRect(&lineFrame->m_rect, &kLine));
        ASSERT_EQ(line->m_nPoints, 2);
        EXPECT_EQ(line->m_pPoints[1].x, kLine.right - kLine.left);
        EXPECT_EQ(line->m_pPoints[1].y, kLine.bottom - kLine.top);
        EXPECT_FALSE(Doc()->IsModified());
    });
    EXPECT_EQ(Run(), 0);
}

// Frame selection latched with F5: a frame moved and the move undone, the pen still selects and
// moves the frames.
TEST_F(FramePenE2E, ThePenMovesFramesAfterAnUndoInLatchedFrameSelection) {
    static TLFrame *a, *b;
    static RECT bMoved;
    Then([] {
        Build(&a, &b);
        Key(VK_F5);
    });
    Then([] {
        ASSERT_TRUE(View()->IsFrameSelectLocked());
        const POINT from = Middle(kFrameA);
        HostDrag(from, {from.x + 40, from.y + 30});
    });
    Then([] {
        ASSERT_FALSE(EqualRect(&a->m_rect, &kFrameA));
        PressChord({VK_CONTROL}, 'Z');
    });
    Then([] {
        ASSERT_TRUE(EqualRect(&a->m_rect, &kFrameA));
        const POINT from = Middle(kFrameB);
        HostDrag(from, {from.x + 40, from.y + 30});
    });
    Then([] {
        EXPECT_EQ(Op()->m_pSelection->GetFirstFrame(), b);
        EXPECT_FALSE(EqualRect(&b->m_rect, &kFrameB));
        bMoved = b->m_rect;
        Tap(Middle(kFrameA));
    });
    Then([] {
        EXPECT_EQ(Op()->m_pSelection->GetFirstFrame(), a);
        EXPECT_EQ(Op()->m_pSelection->GetCount(), 1);
        EXPECT_TRUE(EqualRect(&a->m_rect, &kFrameA));
        EXPECT_TRUE(EqualRect(&b->m_rect, &bMoved));
    });
    EXPECT_EQ(Run(), 0);
}
