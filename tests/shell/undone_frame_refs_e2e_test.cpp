// A text frame drawn with its tool puts the caret in its text; undoing the drawing takes the frame out
// of the document, and an edit after that (any edit clears the redo history that holds the frame)
// frees it. The caret must have left the frame at the undo: the sequences below, by keys and taps,
// go on after the free (Ctrl+Home, a tap, Delete), and typing then lands in the body text and shows.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "model/context/caret.h"
#include "model/context/selection_set.h"
#include "model/context/tal_op.h"
#include "model/document/char_node.h"
#include "model/document/document.h"
#include "model/document/frame.h"
#include "model/document/line.h"
#include "model/document/page.h"
#include "model/document/page_array.h"
#include "platform/win/input.h"
#include "shell/host_drag.h"
#include "shell/shell_fixture.h"
#include "shell/tal_view.h"
#include "shell/view_points.h"

namespace {

// Twips on page 1: where the text frame is drawn, and a rectangle beside it.
const RECT kTextFrame = {3000, 6000, 6000, 7500};
const RECT kRectangle = {7000, 6000, 10000, 7500};

class UndoneFrameRefs : public ShellFixture {
  protected:
    static TLPage* Page() { return Doc()->m_pBodyPages->GetPage(1); }
    static POINT OnScreen(int x, int y) { return PagePointOnScreen(View(), Page(), x, y); }
    static void Draw(const RECT& r) { HostDrag(OnScreen(r.left, r.top), OnScreen(r.right, r.bottom)); }
    static void TapPage(int x, int y) {
        const POINT p = OnScreen(x, y);
        HostDrag(p, p);
    }

    // The text frame drawn with F8, the caret in its text, the drawing undone.
    static std::vector<std::function<void()>> DrawTextFrameAndUndo() {
        return {[] { PressKey(VK_F8); }, [] { Draw(kTextFrame); },
                [] {
                    ASSERT_NE(Doc()->m_pCaret->m_pLine, nullptr);
                    ASSERT_EQ(Doc()->m_pCaret->m_pLine->GetFrame()->m_nKind, FRAME_TEXTBOX);
                    PressChord({VK_CONTROL}, 'Z');
                }};
    }

    // The steps, one message-loop turn each, then a tap at the start of the body and "ab" typed: it
    // lands at the start of the body's first line and is painted there.
    void RunThenType(const std::vector<std::function<void()>>& steps) {
        Then([] {
            Op()->m_ptScroll = {0, 0};
            Op()->m_ViewOption.Set(VO_SNAP_GRID, 0);
            Op()->m_ViewOption.Set(VO_SNAP_GUIDES, 0);
            View()->Invalidate();
            View()->UpdateWindow();
        });
        for (const auto& step : steps) Then(step);
        // A tap at the start of the body text.
        Then([] {
            const RECT& body = Page()->GetFirstLine()->GetFrame()->m_rect;
            TapPage(body.left + 60, body.top + 60);
        });
        Then([] {
            PressChord({VK_SHIFT}, VK_SPACE);  // Latin letters
            PressKey('A');
            PressKey('B');
        });
        Then([this] {
            TLLine* first = Doc()->GetFirstTextLine();
            ASSERT_NE(first, nullptr);
            ASSERT_GE(first->GetCharCount(), 2);
            EXPECT_EQ(first->GetNodeAt(0)->value, 'a');
            EXPECT_EQ(first->GetNodeAt(1)->value, 'b');
            EXPECT_EQ(Doc()->m_pCaret->m_pLine, first);
            View()->UpdateWindow();
            // Ink at the start of the body, where the letters stand.
            POINT at = {Page()->GetFirstLine()->GetFrame()->m_rect.left,
                        Page()->GetFirstLine()->GetFrame()->m_rect.top};
            Op()->DocPointToScreen(Page(), &at);
            int ink = 0;
            for (int y = at.y; y < at.y + 16; ++y)
                for (int x = at.x; x < at.x + 20; ++x) ink += ViewPixel(x, y) != RGB(255, 255, 255);
            EXPECT_GT(ink, 10);
        });
        EXPECT_EQ(Run(), 0);
    }
};

}  // namespace

TEST_F(UndoneFrameRefs, UnderliningAfterTheUndoForgetsTheFrame) {
    std::vector<std::function<void()>> steps = DrawTextFrameAndUndo();
    steps.push_back([] { PressChord({VK_CONTROL}, 'U'); });
    steps.push_back([] { PressChord({VK_CONTROL}, VK_HOME); });
    RunThenType(steps);
}

TEST_F(UndoneFrameRefs, MovingARectangleAfterTheUndoThenATapInTheText) {
    std::vector<std::function<void()>> steps = {[] { PressChord({VK_CONTROL}, '2'); },
                                                [] { Draw(kRectangle); }};
    for (auto& step : DrawTextFrameAndUndo()) steps.push_back(step);
    steps.push_back([] {
        // A drag from the rectangle's edge moves it.
        HostDrag(OnScreen(kRectangle.left, (kRectangle.top + kRectangle.bottom) / 2),
                 OnScreen(kRectangle.left + 900, (kRectangle.top + kRectangle.bottom) / 2 + 600));
    });
    steps.push_back([] {
        ASSERT_GT(Op()->m_pSelection->GetFirstFrame()->m_rect.left, kRectangle.left + 600);
        TapPage(kTextFrame.left + 200, kTextFrame.top + 200);
    });
    RunThenType(steps);
}

TEST_F(UndoneFrameRefs, DrawingARectangleAfterTheUndoThenDeletingIt) {
    std::vector<std::function<void()>> steps = DrawTextFrameAndUndo();
    steps.push_back([] { PressChord({VK_CONTROL}, '2'); });
    steps.push_back([] { Draw(kRectangle); });
    steps.push_back([] { PressKey(VK_DELETE); });
    // The rectangle tool stays in force until Escape ends it.
    steps.push_back([] { PressKey(VK_ESCAPE); });
    RunThenType(steps);
}
