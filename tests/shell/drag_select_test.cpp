// Selecting text with the pen in the running program: drags, Shift and Alt, taps.
#include <gtest/gtest.h>

#include <cstring>

#include "model/context/caret.h"
#include "model/context/tal_op.h"
#include "model/document/document.h"
#include "model/document/line.h"
#include "platform/win/input.h"
#include "platform/win/user.h"
#include "shell/shell_fixture.h"
#include "shell/tal_view.h"

namespace {

class DragSelect : public ShellFixture {
  protected:
    static TLCaret* Caret() { return Op()->m_pCaret; }
    static TLLine* FirstLine() { return Doc()->GetFirstTextLine(); }
    void Start(const char* text) {
        Then([text] {
            View()->SetTextEditMode(TRUE);
            Op()->DoInsertString(text, int(strlen(text)), FALSE);
            Caret()->SetPosition(FirstLine(), 0, CARET_SHOWN, TRUE, FALSE);
            Caret()->Show();
        });
    }
    // The screen point in the middle of the caret's height at index of the first line.
    static POINT ScreenAt(WORD index) {
        TLCaret* caret = Caret();
        TLLine* keptLine = caret->m_pLine;
        const WORD keptIndex = caret->m_nIndex;
        caret->SetPosition(FirstLine(), index, 255, FALSE, FALSE);
        caret->ComputeRect();
        POINT pt = {caret->m_nCaretX + 1, caret->m_nCaretY + caret->m_nCaretHeight / 2};
        caret->SetPosition(keptLine, keptIndex, 255, FALSE, FALSE);
        caret->ComputeRect();
        View()->ClientToScreen(&pt);
        return pt;
    }
    // A press at from, moves through the points, a release at the last one.
    static void Drag(WORD from, std::initializer_list<WORD> through) {
        const POINT a = ScreenAt(from);
        InputMouseMove(a.x, a.y);
        InputMouseButton(VK_LBUTTON, TRUE, a.x, a.y);
        POINT last = a;
        for (WORD i : through) {
            last = ScreenAt(i);
            InputMouseMove(last.x, last.y);
        }
        InputMouseButton(VK_LBUTTON, FALSE, last.x, last.y);
    }
    static void ExpectSelection(WORD anchor, WORD index, const char* what) {
        TLCaret* caret = Caret();
        EXPECT_EQ(caret->m_nState, CARET_SELECTION) << what;
        EXPECT_EQ(caret->m_pAnchorLine, FirstLine()) << what;
        EXPECT_EQ(caret->m_nAnchorIndex, anchor) << what;
        EXPECT_EQ(caret->m_pLine, FirstLine()) << what;
        EXPECT_EQ(caret->m_nIndex, index) << what;
    }
};

}  // namespace

TEST_F(DragSelect, DragsSelectForwardAndBackwardAndBackToThePressLeavesACaret) {
    Start("abcdefgh");
    Then([] { Drag(1, {2, 3}); });
    Then([] {
        ExpectSelection(1, 3, "forward");
        EXPECT_FALSE(g_bExtendingSelection);
        EXPECT_FALSE(Caret()->m_bColumnSel);
        Drag(6, {4, 2});
    });
    Then([] {
        ExpectSelection(2, 6, "backward");
        EXPECT_TRUE(g_bExtendingSelection);
        Drag(3, {5, 3});
    });
    Then([] {
        EXPECT_EQ(Caret()->m_nState, CARET_SHOWN);
        EXPECT_EQ(Caret()->m_nIndex, 3);
    });
    EXPECT_EQ(Run(), 0);
}

TEST_F(DragSelect, ATapPlacesTheCaretShiftExtendsAndAltSelectsAColumn) {
    Start("abcdefgh");
    Then([] { Drag(2, {}); });
    Then([] {
        EXPECT_EQ(Caret()->m_nState, CARET_SHOWN);
        EXPECT_EQ(Caret()->m_nIndex, 2);
        InputKey(VK_SHIFT, TRUE);
        Drag(5, {});
        InputKey(VK_SHIFT, FALSE);
    });
    Then([] {
        ExpectSelection(2, 5, "shift");
        // A tap ends the selection where it falls.
        Drag(4, {});
    });
    Then([] {
        EXPECT_EQ(Caret()->m_nState, CARET_SHOWN);
        EXPECT_EQ(Caret()->m_nIndex, 4);
        InputKey(VK_MENU, TRUE);
        Drag(1, {3});
        InputKey(VK_MENU, FALSE);
    });
    Then([] {
        ExpectSelection(1, 3, "alt");
        EXPECT_TRUE(Caret()->m_bColumnSel);
        EXPECT_LT(Caret()->m_nBlockLeftX, Caret()->m_nBlockRightX);
    });
    EXPECT_EQ(Run(), 0);
}

// A double tap selects the word under it without the space after it; between two spaces it leaves a
// caret. With Shift it selects the paragraph: the last one without its end mark.
TEST_F(DragSelect, DoubleTapsSelectAWordOrTheParagraph) {
    struct Case {
        WORD at;
        bool shift;
        WORD from, to;  // from == to: a caret there
    };
    const Case cases[] = {
        {5, false, 4, 7},  // in "def"
        {7, false, 4, 7},  // just after "def"
        {8, false, 8, 8},  // between the two spaces
        {9, false, 9, 12}, {5, true, 0, 12},
    };
    Start("abc def  ghi");
    for (const Case& c : cases) {
        Then([c] {
            const POINT pt = ScreenAt(c.at);
            if (c.shift) InputKey(VK_SHIFT, TRUE);
            for (int i = 0; i < 2; ++i) {
                InputMouseButton(VK_LBUTTON, TRUE, pt.x, pt.y);
                InputMouseButton(VK_LBUTTON, FALSE, pt.x, pt.y);
            }
            if (c.shift) InputKey(VK_SHIFT, FALSE);
        });
        Then([c] {
            if (c.from == c.to) {
                EXPECT_EQ(Caret()->m_nState, CARET_SHOWN) << c.at;
                EXPECT_EQ(Caret()->m_nIndex, c.from) << c.at;
            } else {
                ExpectSelection(c.from, c.to, c.shift ? "paragraph" : "word");
            }
        });
    }
    EXPECT_EQ(Run(), 0);
}
