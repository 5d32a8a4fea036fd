// Page Up and Page Down in a document just opened, pressed at the keyboard: the first key moves the
// view by half its height, up or down only, and the caret with it to where it stood on the screen;
// without a caret the view alone moves by half its height.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "model/context/caret.h"
#include "model/context/tal_op.h"
#include "model/document/document.h"
#include "model/document/line.h"
#include "platform/win/utf.h"
#include "res/command_ids.h"
#include "shell/shell_fixture.h"
#include "shell/tal_view.h"

namespace {

class OpenPageKeys : public ShellFixture {
  protected:
    // A text file of many short lines, named on the command line; the run ends without saving it.
    int RunOnLongText() {
        const std::string path = m_scratch.Path("long.txt");
        {
            std::ofstream out(path);
            for (int i = 1; i <= 200; ++i) out << "line " << i << " of the text\n";
        }
        Then([] { Doc()->SetModifiedFlag(FALSE); });
        return Run({Utf8ToUtf16(path)});
    }
    // Half the view's height in twips, as a page key scrolls it.
    static LONG HalfClient() {
        RECT rc;
        View()->GetClientRect(&rc);
        return Op()->ScreenToDocY((rc.bottom - rc.top) / 2);
    }
    static TLCaret* Caret() { return Op()->m_pCaret; }
};

}  // namespace

TEST_F(OpenPageKeys, FirstKeyMovesTheCaretAndTheViewDownAndBack) {
    POINT scroll{};
    LONG caretY = 0;
    TLLine* first = nullptr;
    TLLine* lower = nullptr;
    // The caret comes back on the line under its old screen point: within a line's height of it.
    const LONG kLineSlack = 24;
    Then([&] {
        first = Doc()->GetFirstTextLine();
        ASSERT_EQ(Caret()->m_nState, CARET_SHOWN);
        ASSERT_EQ(Caret()->m_pLine, first);
        scroll = Op()->m_ptScroll;
        Caret()->ComputeRect();
        caretY = Caret()->m_nCaretY;
        PressChord({}, VK_NEXT);
    });
    Then([&] {
        // Down by half the window and not across; the caret stays where it was on the screen.
        lower = Caret()->m_pLine;
        EXPECT_NE(lower, first);
        EXPECT_EQ(Op()->m_ptScroll.x, scroll.x);
        EXPECT_NEAR(Op()->m_ptScroll.y - scroll.y, HalfClient(), Op()->ScreenToDocY(8));
        Caret()->ComputeRect();
        EXPECT_NEAR(Caret()->m_nCaretY, caretY, kLineSlack);
        PressChord({}, VK_PRIOR);
    });
    Then([&] {
        EXPECT_NE(Caret()->m_pLine, lower);
        EXPECT_EQ(Op()->m_ptScroll.x, scroll.x);
        EXPECT_EQ(Op()->m_ptScroll.y, scroll.y);
        Caret()->ComputeRect();
        EXPECT_NEAR(Caret()->m_nCaretY, caretY, kLineSlack);
    });
    EXPECT_EQ(RunOnLongText(), 0);
}

TEST_F(OpenPageKeys, WithoutACaretTheViewMovesHalfItsHeight) {
    POINT scroll{};
    Then([&] { PostCommand(ID_MODE_FRAME_SELECT); });
    Then([&] {
        ASSERT_EQ(Caret()->m_nState, CARET_OFF);
        scroll = Op()->m_ptScroll;
        PressChord({}, VK_NEXT);
    });
    Then([&] {
        EXPECT_EQ(Op()->m_ptScroll.x, scroll.x);
        EXPECT_NEAR(Op()->m_ptScroll.y - scroll.y, HalfClient(), Op()->ScreenToDocY(8));
    });
    EXPECT_EQ(RunOnLongText(), 0);
}
