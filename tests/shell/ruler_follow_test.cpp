// The rulers' caret marks follow the pen while it drags a frame or one of its handles in the
// running program, as they follow it when it only moves.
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
#include "platform/win/user.h"
#include "shell/main_frame.h"
#include "shell/shell_fixture.h"
#include "shell/tal_view.h"
#include "ui/ruler.h"

namespace {

// Gives drags in page twips, turned into real mouse input at screen positions.
class RulerFollow : public ShellFixture {
  protected:
    static TLPage* FirstPage() { return Doc()->m_pBodyPages->GetPage(1); }
    // Converts in two steps, page twips to view client pixels and then to screen pixels. The point
    // is passed by value, so the caller's copy keeps its twips.
    static POINT ScreenOf(POINT doc) {
        Op()->DocPointToScreen(FirstPage(), &doc);
        View()->ClientToScreen(&doc);
        return doc;
    }
    // Press at from, three steps to to, release there (page twips).
    static void Drag(POINT from, POINT to) {
        // Both ends are converted before the button goes down, so the drag cannot change how its
        // own target is mapped.
        const POINT a = ScreenOf(from);
        const POINT b = ScreenOf(to);
        InputMouseMove(a.x, a.y);
        InputMouseButton(VK_LBUTTON, TRUE, a.x, a.y);
        // Multiplying before dividing makes the last step land exactly on b: for a distance of 100
        // the steps are 33, 66 and 100, while 100 / 3 * 3 would stop at 99.
        for (int i = 1; i <= 3; ++i) InputMouseMove(a.x + (b.x - a.x) * i / 3, a.y + (b.y - a.y) * i / 3);
        InputMouseButton(VK_LBUTTON, FALSE, b.x, b.y);
    }
};

}  // namespace

TEST_F(RulerFollow, TheCaretMarksFollowAFrameDragAndAHandleDrag) {
    // Static, because the steps queued with Then run later, inside Run, and the lambdas without
    // captures can reach only static variables.
    static TLFrame* rect;
    static int grid, guides;
    struct Case {
        POINT from, to;  // page twips
        const char* what;
    };
    // The order matters. The frame starts at 2000 to 4000 both ways and the first drag moves it to
    // (3500, 3200)-(5500, 5200), whose bottom-right corner is where the second drag presses.
    static const Case cases[] = {
        {{3000, 3000}, {4500, 4200}, "moving the frame"},
        {{5500, 5200}, {6600, 6000}, "its bottom-right handle"},
    };
    Then([] {
        grid = Op()->m_ViewOption.Get(VO_SNAP_GRID);
        guides = Op()->m_ViewOption.Get(VO_SNAP_GUIDES);
        Op()->m_ViewOption.Set(VO_RULERS, 1);
        Frame()->RecalcLayout();
        View()->SetFrameSelectMode();
        rect = Doc()->NewFrame(FRAME_RECTANGLE);
        FirstPage()->m_pObjectFrames->AddTail(rect);
        rect->SetPage(FirstPage(), 0);
        const RECT rc = {2000, 2000, 4000, 4000};
        rect->SetRect(&rc, TRUE);
        rect->m_pContent = TLFrame::CreateContent(FRAME_RECTANGLE);
        // The content is drawn in the frame's own coordinates, so it starts at 0 and spans the
        // frame's 2000 twips.
        const POINT lt = {0, 0};
        const POINT rb = {2000, 2000};
        static_cast<TLDrawObj*>(rect->m_pContent)->BuildRoundRect(&lt, &rb, 0);
        // With snapping on, the frame could land away from the release point and miss the expected
        // positions.
        Op()->m_ViewOption.Set(VO_SNAP_GRID, 0);
        Op()->m_ViewOption.Set(VO_SNAP_GUIDES, 0);
        View()->UpdateWindow();
    });
    for (const Case& c : cases) {
        Then([&c] {
            ASSERT_TRUE(View()->GetHorzRuler()->IsWindowVisible());
            // Each drag starts with just this frame selected, in both the selection set and the
            // frame's own flag.
            Op()->m_pSelection->RemoveAll();
            Op()->m_pSelection->Add(rect);
            rect->m_dwFlags |= FF_SELECTED;
            Drag(c.from, c.to);
        });
        Then([&c] {
            // Each ruler holds both coordinates of the mark. The tolerance leaves room for
            // rounding between twips and pixels.
            for (CTalRuler* ruler : {View()->GetHorzRuler(), View()->GetVertRuler()}) {
                EXPECT_NEAR(ruler->m_ptCaretMark.x, c.to.x, 15) << c.what;
                EXPECT_NEAR(ruler->m_ptCaretMark.y, c.to.y, 15) << c.what;
            }
        });
    }
    Then([] {
        // The drags did their work: moved by (1500, 1200), then grown by (1100, 800).
        EXPECT_NEAR(rect->m_rect.left, 3500, 15);
        EXPECT_NEAR(rect->m_rect.top, 3200, 15);
        EXPECT_NEAR(rect->m_rect.right, 6600, 15);
        EXPECT_NEAR(rect->m_rect.bottom, 6000, 15);
        // The program's views after this one start as they did before it.
        Op()->m_ViewOption.Set(VO_RULERS, 0);
        Op()->m_ViewOption.Set(VO_SNAP_GRID, grid);
        Op()->m_ViewOption.Set(VO_SNAP_GUIDES, guides);
        View()->LayoutRulers();
        Frame()->RecalcLayout();
        View()->SetTextEditMode(TRUE);
    });
    // Nothing above has run until here; Run carries out the queued steps in order.
    EXPECT_EQ(Run(), 0);
}
