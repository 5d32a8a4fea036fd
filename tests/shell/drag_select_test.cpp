// Selecting text with the pen in the running program: drags, Shift and Alt, taps.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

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

// An Alt drag held below the view scrolls it; the column block stays whole over the text the
// scroll brings in, and no more than the column is inverted there.
TEST_F(DragSelect, AnAltDragThatScrollsKeepsTheColumnBlockOverTheTextScrolledIn) {
    Then([] {
        View()->SetTextEditMode(TRUE);
        for (int i = 0; i < 60; ++i)
            for (const char* p = "abcdefghijkl\r"; *p; ++p) View()->SendMessage(WM_CHAR, WPARAM(*p), 1);
        Caret()->SetPosition(FirstLine(), 0, CARET_SHOWN, TRUE, FALSE);
        Op()->GoToPage(1);
        View()->UpdateWindow();
    });
    Then([] { InputKey(VK_MENU, TRUE); });
    Then([] {
        // Pressed in the first line, held below the view, released there.
        RECT client;
        View()->GetClientRect(&client);
        POINT a = ScreenAt(2), b = ScreenAt(6);
        View()->ScreenToClient(&a);
        View()->ScreenToClient(&b);
        CTalView* view = View();
        view->PostMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(a.x, a.y));
        view->PostMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(a.x + 1, a.y + 5));
        for (int i = 0; i < 3; ++i)
            view->PostMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(b.x, client.bottom + 10 + i));
        view->PostMessage(WM_LBUTTONUP, 0, MAKELPARAM(b.x, client.bottom + 12));
    });
    Then([] { InputKey(VK_MENU, FALSE); });
    Then([this] {
        TLCaret* caret = Caret();
        ASSERT_EQ(caret->m_nState, CARET_SELECTION);
        ASSERT_TRUE(caret->m_bColumnSel);
        RECT client;
        View()->GetClientRect(&client);
        // The lines in the strip the scrolls brought in, over the block's columns and right of
        // them.
        TLLine* keptLine = caret->m_pLine;
        const WORD keptIndex = caret->m_nIndex;
        int checked = 0;
        for (TLLine* line = FirstLine(); line; line = line->NextInFlow()) {
            caret->SetPosition(line, 3, 255, FALSE, FALSE);
            caret->ComputeRect();
            const int y = caret->m_nCaretY + caret->m_nCaretHeight / 2;
            if (y < client.bottom - 2 * 48 || y >= client.bottom - 4) continue;
            const int inX = caret->m_nCaretX;
            caret->SetPosition(line, 10, 255, FALSE, FALSE);
            caret->ComputeRect();
            const int outX = caret->m_nCaretX;
            auto dark = [&](int x0) {
                int n = 0;
                for (int x = x0; x < x0 + 6; ++x) {
                    const COLORREF c = ViewPixel(x, y);
                    n += GetRValue(c) < 128 && GetGValue(c) < 128 && GetBValue(c) < 128;
                }
                return n;
            };
            EXPECT_GE(dark(inX), 3) << y;
            EXPECT_LE(dark(outX), 3) << y;
            ++checked;
        }
        caret->SetPosition(keptLine, keptIndex, CARET_SELECTION, FALSE, FALSE);
        EXPECT_GT(checked, 2);
    });
    EXPECT_EQ(Run(), 0);
}
