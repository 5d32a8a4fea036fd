// Typing through the view's window: characters posted as WM_CHAR end in the text, recorded for
// undo, and show on the page once laid out.
#include <gtest/gtest.h>

#include "common/text_doc.h"
#include "model/context/caret.h"
#include "model/context/tal_op.h"
#include "model/document/document.h"
#include "model/document/frame.h"
#include "model/document/line.h"
#include "platform/win/input.h"
#include "platform/win/user_defs.h"

#include "shell/shell_fixture.h"
#include "shell/tal_view.h"
#include "undo/undo_manager.h"

namespace {

// Whether any pixel of the client rectangle is darker than the paper.
template <class PixelAt>
bool HasInk(PixelAt pixel, const RECT& rc) {
    for (int y = rc.top; y < rc.bottom; ++y)
        for (int x = rc.left; x < rc.right; ++x)
            if (pixel(x, y) != RGB(255, 255, 255)) return true;
    return false;
}

// A key pressed and released at the keyboard, with Ctrl held when asked.
void PressTypedKey(UINT vk, bool ctrl = false) {
    if (ctrl) InputKey(VK_CONTROL, TRUE);
    InputKey(vk, TRUE);
    InputKey(vk, FALSE);
    if (ctrl) InputKey(VK_CONTROL, FALSE);
}

}  // namespace

using TypingEndToEnd = ShellFixture;

TEST_F(TypingEndToEnd, KeyboardTypingUndoesAParagraphAtATimeAndRedoes) {
    // The body text, '\n' for each paragraph mark.
    static auto BodyText = [] {
        std::string s;
        for (TLLine* l = Doc()->GetFirstTextLine(); l; l = l->NextInFlow()) s += LineText(l);
        return s;
    };
    Then([] {
        View()->SetTextEditMode(TRUE);
        Op()->m_pCaret->SetImeMode(FALSE);  // Latin letters
        for (UINT vk : {UINT('A'), UINT('B'), UINT(VK_SPACE), UINT('C'), UINT(VK_RETURN), UINT('D')})
            PressTypedKey(vk);
    });
    Then([] {
        ASSERT_EQ(BodyText(), "ab c\nd\n");
        PressTypedKey('Z', true);
    });
    Then([] {
        EXPECT_EQ(BodyText(), "ab c\n\n");
        PressTypedKey('Z', true);
    });
    Then([] {
        EXPECT_EQ(BodyText(), "\n");
        PressTypedKey('Y', true);
    });
    Then([] {
        EXPECT_EQ(BodyText(), "ab c\n\n");
        EXPECT_TRUE(Doc()->m_pUndoManager->CanRedo());
    });
    EXPECT_EQ(Run(), 0);
}

TEST_F(TypingEndToEnd, PostedCharactersStandInTheTextAndOnThePage) {
    RECT glyphs = {};
    auto pixel = [this](int x, int y) { return ViewPixel(x, y); };
    Then([&] {
        TLLine* line = Doc()->GetFirstTextLine();
        ASSERT_TRUE(line);
        ASSERT_EQ(Op()->m_pCaret->m_nState, CARET_SHOWN);
        PostChar('a');
        PostChar('b');
    });
    Then([&] {
        CTalDoc* doc = Doc();
        TLLine* line = doc->GetFirstTextLine();
        EXPECT_EQ(LineText(line), "ab\n");
        EXPECT_EQ(Op()->m_pCaret->m_pLine, line);
        EXPECT_EQ(Op()->m_pCaret->m_nIndex, 2);
        EXPECT_EQ(doc->m_pUndoManager->GetUndoCount(), 1);  // one entry for the run typed
        ASSERT_GE(line->m_nY, 0);                           // laid out by the relayout after typing
        TLFrame* frame = line->GetFrame();
        int left = TLLine::GetCharX(doc, line, 0), top = line->m_nY - line->m_nAscent;
        int right = TLLine::GetCharX(doc, line, 2), bottom = line->m_nY;
        Op()->FrameToScreen(frame, &left, &top);
        Op()->FrameToScreen(frame, &right, &bottom);
        // Inside the two characters, clear of the caret after them.
        glyphs = {left + 1, top, right - 2, bottom};
        ASSERT_LT(glyphs.left, glyphs.right);
        View()->Invalidate(TRUE);
    });
    Then([&] { EXPECT_TRUE(HasInk(pixel, glyphs)); });
    EXPECT_EQ(Run(), 0);
}

TEST_F(TypingEndToEnd, CharacterCommandFromAnotherProgramIsTypedWithUndo) {
    Then([&] {
        View()->SendMessage(WM_COMMAND, 4164, 0xB0A1);
        TLLine* line = Doc()->GetFirstTextLine();
        ASSERT_EQ(line->GetCharCount(), 2);
        EXPECT_EQ(line->GetNodeAt(0)->value, 0xB0A1u);
        EXPECT_EQ(Op()->m_pCaret->m_nIndex, 1);
        const TLUndoEntry* top = Doc()->m_pUndoManager->GetUndoTop();
        ASSERT_TRUE(top);
        EXPECT_EQ(top->code, UNDO_TYPING);
    });
    EXPECT_EQ(Run(), 0);
}

// The view follows the caret: Enter pressed past the bottom of the window scrolls the new line into
// view, and Ctrl+Home brings the top of the document back.
TEST_F(TypingEndToEnd, ViewFollowsTheCaretPastTheBottomAndBack) {
    static RECT client;
    static auto CaretShown = [] {
        const TLCaret* caret = Op()->m_pCaret;
        return caret->m_nCaretY >= client.top && caret->m_nCaretY + caret->m_nCaretHeight <= client.bottom;
    };
    Then([] {
        View()->SetTextEditMode(TRUE);
        ::GetClientRect(View()->GetSafeHwnd(), &client);
        for (int i = 0; i < 60; ++i) PressTypedKey(VK_RETURN);
    });
    static LONG scrolled;
    Then([] {
        scrolled = Op()->m_ptScroll.y;
        EXPECT_GT(Op()->DocToScreenY(scrolled), client.bottom / 2);
        EXPECT_TRUE(CaretShown()) << Op()->m_pCaret->m_nCaretY;
        PressTypedKey(VK_HOME, true);
    });
    Then([] {
        EXPECT_LT(Op()->m_ptScroll.y, scrolled);
        EXPECT_TRUE(CaretShown()) << Op()->m_pCaret->m_nCaretY;
    });
    EXPECT_EQ(Run(), 0);
}
