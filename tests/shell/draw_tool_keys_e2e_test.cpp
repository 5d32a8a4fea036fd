// A drawing tool and the keys after it, as a writer uses them: a rectangle drawn with the tool of
// Ctrl+2 leaves frame selection with the rectangle selected, so that the next tap only deselects;
// the F7 latch keeps the tool for one object after another; Delete deletes the selection, and undo
// brings it back without touching the edit before.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "common/text_doc.h"
#include "model/context/selection_set.h"
#include "model/context/tal_op.h"
#include "model/document/document.h"
#include "model/document/frame.h"
#include "model/document/frame_list.h"
#include "model/document/page.h"
#include "model/document/page_array.h"
#include "platform/win/input.h"
#include "shell/host_drag.h"
#include "shell/shell_fixture.h"
#include "shell/tal_view.h"

namespace {

class DrawToolKeysE2E : public ShellFixture {
  protected:
    void SetUp() override {
        ShellFixture::SetUp();
        g_nLastDrawTool = 0;
    }
    void TearDown() override {
        g_nLastDrawTool = 0;
        ShellFixture::TearDown();
    }
    static std::vector<TLFrame*> Objects() {
        std::vector<TLFrame*> out;
        TLFrameList* list = Doc()->m_pBodyPages->GetPage(1)->m_pObjectFrames;
        for (TLFrame* f = list->GetFirst(); f; f = list->GetNext(f)) out.push_back(f);
        return out;
    }
    // A drag between two points of the view's client area.
    static void DragInView(POINT from, POINT to) {
        View()->ClientToScreen(&from);
        View()->ClientToScreen(&to);
        HostDrag(from, to);
    }
    static void TapInView(POINT p) { DragInView(p, p); }
};

}  // namespace

TEST_F(DrawToolKeysE2E, ADrawnObjectEndsTheToolUnlessLatchedAndDeleteTakesTheSelection) {
    static TLFrame* first;
    Then([] {
        Op()->m_ptScroll = {0, 0};
        // An edit before: a character typed.
        View()->SetTextEditMode(TRUE);
        View()->SendMessage(WM_CHAR, WPARAM('x'), 1);
        PressChord({VK_CONTROL}, '2');
    });
    Then([] {
        ASSERT_EQ(Op()->m_nMode, 4);
        DragInView({150, 150}, {300, 250});
    });
    Then([] {
        ASSERT_EQ(Objects().size(), 1u);
        first = Objects()[0];
        EXPECT_EQ(Op()->m_nMode, MODE_SELECT);
        EXPECT_EQ(Op()->m_pSelection->GetFirstFrame(), first);
        // A tap on empty paper deselects and draws nothing.
        TapInView({400, 400});
    });
    Then([] {
        EXPECT_EQ(Objects().size(), 1u);
        EXPECT_EQ(Op()->m_pSelection->GetFirstFrame(), nullptr);
        // Latched, the tool stays for the next object.
        InputKey(VK_F7, TRUE);
        InputKey(VK_F7, FALSE);
    });
    Then([] {
        ASSERT_EQ(View()->m_nModeLock, 2);
        DragInView({150, 300}, {250, 350});
    });
    Then([] {
        EXPECT_EQ(Op()->m_nMode, 4);
        DragInView({300, 300}, {350, 350});
    });
    Then([] {
        ASSERT_EQ(Objects().size(), 3u);
        EXPECT_EQ(Op()->m_nMode, 4);
        // F5 leaves the tool; the rectangle drawn first is tapped and deleted with Delete.
        InputKey(VK_F5, TRUE);
        InputKey(VK_F5, FALSE);
    });
    Then([] {
        EXPECT_EQ(Op()->m_nMode, MODE_SELECT);
        TapInView({150, 200});
    });
    Then([] {
        ASSERT_EQ(Op()->m_pSelection->GetFirstFrame(), first);
        InputKey(VK_DELETE, TRUE);
        InputKey(VK_DELETE, FALSE);
    });
    Then([] {
        const std::vector<TLFrame*> left = Objects();
        EXPECT_EQ(left.size(), 2u);
        EXPECT_EQ(std::count(left.begin(), left.end(), first), 0);
        PressChord({VK_CONTROL}, 'Z');
    });
    Then([] {
        EXPECT_EQ(Objects().size(), 3u);
        EXPECT_EQ(LineText(Doc()->GetFirstTextLine()), "x\n");
    });
    EXPECT_EQ(Run(), 0);
}
