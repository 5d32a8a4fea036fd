// Undo and redo of typing in a bordered text box, by the keys: what the screen shows afterwards is
// what a whole repaint of the view shows, letters and border alike.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "common/text_doc.h"
#include "common/view_pixels.h"
#include "model/context/tal_op.h"
#include "model/document/document.h"
#include "model/document/frame.h"
#include "model/document/frame_list.h"
#include "model/document/line.h"
#include "model/document/page.h"
#include "model/document/page_array.h"
#include "platform/win/input.h"
#include "shell/page_frames.h"
#include "shell/shell_fixture.h"
#include "shell/tal_view.h"
#include "shell/view_points.h"

namespace {

// Narrow enough that forty letters take three lines.
const RECT kBox = {1440, 1440, 3000, 3600};

class TextBoxUndoRedraw : public ShellFixture {
  protected:
    static TLPage* Page() { return Doc()->m_pBodyPages->GetPage(1); }
    // A text box with the plain border shape around it.
    static TLFrame* AddBorderedBox() { return AddBorderedTextBox(Doc(), kBox); }

    // A key with the keys held down for it.
    struct Chord {
        UINT held;  // 0 for none
        UINT vk;
    };
    // Types forty letters into a new bordered box, three lines of them, then presses the chords one
    // step at a time; the box's text ends on one line, and the screen shows what a whole repaint
    // shows.
    void TypeThenPress(std::vector<Chord> chords) {
        static TLFrame* box;
        static std::vector<uint32_t> shown;
        Then([] {
            box = AddBorderedBox();
            Op()->m_ptScroll = {0, 0};
            View()->Invalidate();
            View()->UpdateWindow();
            TapIntoTextBox(View(), Page(), (kBox.left + kBox.right) / 2, kBox.top + 300);
            PressChord({VK_SHIFT}, VK_SPACE);  // Latin letters
        });
        Then([] {
            for (int i = 0; i < 40; ++i) PressKey(UINT('A' + i % 26));
        });
        Then([] { ASSERT_NE(box->GetFirstLine()->NextInFlow()->NextInFlow(), nullptr); });
        for (const Chord& c : chords)
            Then([c] {
                if (c.held)
                    PressChord({c.held}, c.vk);
                else
                    PressKey(c.vk);
            });
        Then([] {
            ASSERT_EQ(box->GetFirstLine()->NextInFlow(), nullptr);
            shown = ShownClientPixels(View()->m_hWnd);
            View()->Invalidate();
            View()->UpdateWindow();
        });
        Then([] {
            const std::vector<uint32_t> whole = ShownClientPixels(View()->m_hWnd);
            ASSERT_EQ(shown.size(), whole.size());
            int differ = 0;
            for (size_t i = 0; i < whole.size(); ++i) differ += shown[i] != whole[i];
            EXPECT_EQ(differ, 0);
        });
        EXPECT_EQ(Run(), 0);
    }
};

}  // namespace

// The undo of the typing, the redo and the undo again.
TEST_F(TextBoxUndoRedraw, UndoAfterRedoLeavesNothingOfTheTypingOnScreen) {
    TypeThenPress({{VK_CONTROL, 'Z'}, {VK_CONTROL, 'Y'}, {VK_CONTROL, 'Z'}});
}

// The letters selected and deleted, the delete undone and redone.
TEST_F(TextBoxUndoRedraw, RedoOfADeletedBlockLeavesNothingOfItOnScreen) {
    TypeThenPress({{VK_CONTROL, 'A'}, {0, VK_DELETE}, {VK_CONTROL, 'Z'}, {VK_CONTROL, 'Y'}});
}
