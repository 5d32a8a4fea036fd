// Typing through the view's window: characters posted as WM_CHAR end in the text, unrecorded, and
// show on the page once laid out.
#include <gtest/gtest.h>

#include "common/text_doc.h"
#include "model/context/caret.h"
#include "model/context/tal_op.h"
#include "model/document/document.h"
#include "model/document/frame.h"
#include "model/document/line.h"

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

}  // namespace

using TypingEndToEnd = ShellFixture;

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
        EXPECT_EQ(doc->m_pUndoManager->GetUndoCount(), 0);  // typed characters are not recorded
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
