// A single tap with the text box tool (입력 > 글틀, F8) makes a usable box: one line high at the tap,
// as wide as its text, with the caret inside; what is typed into it shows there, and one undo takes
// the box away again.
#include <gtest/gtest.h>

#include <algorithm>

#include "model/context/caret.h"
#include "model/context/tal_op.h"
#include "model/document/document.h"
#include "model/document/frame.h"
#include "model/document/frame_list.h"
#include "model/document/line.h"
#include "model/document/page.h"
#include "model/document/page_array.h"
#include "model/settings/app_env.h"
#include "platform/win/input.h"
#include "shell/host_drag.h"
#include "shell/shell_fixture.h"
#include "shell/tal_view.h"

namespace {

class TappedTextBox : public ShellFixture {
  protected:
    static TLPage* Page() { return Doc()->m_pBodyPages->GetPage(1); }
    static TLFrameList* Objects() { return Page()->m_pObjectFrames; }
    // The text box tool, then a tap (press and release on one spot) at a client point.
    void TapWithTextBoxTool(POINT at) {
        Then([] { PressKey(VK_F8); });
        Then([at] {
            POINT p = at;
            View()->ClientToScreen(&p);
            HostDrag(p, p);
        });
    }
    static RECT OnView(const TLFrame* frame) {
        RECT r = frame->m_rect;
        Op()->DocRectToScreen(Page(), &r);
        return r;
    }
    // Pixels other than white inside the rectangle less a 2-pixel rim (where the outline runs).
    int InkInside(const RECT& r) const {
        int ink = 0;
        for (int y = r.top + 2; y < r.bottom - 1; ++y)
            for (int x = r.left + 2; x < r.right - 1; ++x) ink += ViewPixel(x, y) != RGB(255, 255, 255);
        return ink;
    }
    void Prepare() {
        // The settings of a program just started.
        g_AppEnv.SetDefaults();
        Then([] {
            Op()->m_ptScroll = {0, 0};
            Op()->m_ViewOption.Set(VO_SNAP_GRID, 0);
            Op()->m_ViewOption.Set(VO_SNAP_GUIDES, 0);
            View()->Invalidate();
            View()->UpdateWindow();
        });
    }
};

}  // namespace

TEST_F(TappedTextBox, TextTypedIntoABoxMadeByATapShowsInIt) {
    const struct {
        POINT tap;  // client pixels
        bool latin;
        UINT keys[3];
    } cases[] = {{{200, 200}, true, {'A', 'B', 'C'}}, {{260, 360}, false, {'G', 'K', 'S'}}};
    Prepare();
    for (const auto& c : cases) {
        TapWithTextBoxTool(c.tap);
        Then([&] {
            TLFrame* box = Objects()->GetLast();
            ASSERT_NE(box, nullptr);
            ASSERT_EQ(box->m_nKind, FRAME_TEXTBOX);
            ASSERT_EQ(Doc()->m_pCaret->m_pLine->GetFrame(), box);
            const RECT r = OnView(box);
            EXPECT_EQ(r.left, c.tap.x);
            EXPECT_EQ(r.top, c.tap.y);
            // One line of the default text high (the box's height follows its text), and nowhere near
            // the paper's edge.
            const TLTextAtt* att = Doc()->GetDefaultTextAtt();
            EXPECT_GE(box->m_rect.bottom - box->m_rect.top, std::max(att->m_wHanSize, att->m_wLatSize));
            EXPECT_LT(r.right, c.tap.x + 60);
            if (c.latin) PressChord({VK_SHIFT}, VK_SPACE);
            for (UINT vk : c.keys) PressKey(vk);
        });
        Then([&] {
            TLFrame* box = Objects()->GetLast();
            ASSERT_EQ(Doc()->m_pCaret->m_pLine->GetFrame(), box);
            EXPECT_GE(box->GetFirstLine()->GetCharCount(), 2);
            EXPECT_NE(box->GetFirstLine()->m_nY, -1);
            View()->Invalidate();
            View()->UpdateWindow();
            const RECT r = OnView(box);
            EXPECT_LT(r.right, c.tap.x + 150);
            EXPECT_GT(InkInside(r), 20);
        });
    }
    Then([this] { SavePng("tapped_text_box.png"); });
    EXPECT_EQ(Run(), 0);
}

TEST_F(TappedTextBox, OneUndoTakesTheTappedBoxAway) {
    const POINT tap = {220, 240};
    RECT shown = {};
    Prepare();
    TapWithTextBoxTool(tap);
    Then([&] {
        ASSERT_EQ(Objects()->GetCount(), 1);
        View()->Invalidate();
        View()->UpdateWindow();
        shown = OnView(Objects()->GetFirst());
        // The outline shows along the box's left edge.
        int marked = 0;
        for (int y = shown.top; y <= shown.bottom; ++y)
            marked += ViewPixel(shown.left, y) != RGB(255, 255, 255);
        EXPECT_GT(marked, 3);
        PressChord({VK_CONTROL}, 'Z');
    });
    Then([&] {
        EXPECT_EQ(Objects()->GetCount(), 0);
        View()->Invalidate();
        View()->UpdateWindow();
        int marked = 0;
        for (int y = shown.top - 1; y <= shown.bottom + 1; ++y)
            for (int x = shown.left - 1; x <= shown.right + 1; ++x)
                marked += ViewPixel(x, y) != RGB(255, 255, 255);
        EXPECT_EQ(marked, 0);
    });
    EXPECT_EQ(Run(), 0);
}
