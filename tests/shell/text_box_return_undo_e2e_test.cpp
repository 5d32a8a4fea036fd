// A paragraph end typed in a text box where a wrapped line begins: the line after it starts a
// paragraph of its own as soon as the key is handled, so that the saved box is the one undo and redo
// give back, byte for byte.
#include <gtest/gtest.h>

#include "common/undo_property.h"
#include "model/context/caret.h"
#include "model/context/tal_op.h"
#include "model/document/document.h"
#include "model/document/frame.h"
#include "model/document/line.h"
#include "model/document/page.h"
#include "model/document/page_array.h"
#include "platform/win/input.h"
#include "shell/page_frames.h"
#include "shell/shell_fixture.h"
#include "shell/tal_view.h"
#include "shell/undo_redo_steps.h"
#include "shell/view_points.h"

namespace {

// Narrow enough that the words take three lines.
const RECT kNarrowBox = {1440, 1440, 3000, 3600};

using TextBoxReturnUndo = WithUndoRedoSteps<ShellFixture>;

}  // namespace

// The caret at the start of a wrapped line (Up, then Home), Return; Ctrl+Z, then Redo.
TEST_F(TextBoxReturnUndo, AReturnWhereAWrappedLineBeginsUndoesAndRedoesByteForByte) {
    static TLFrame* box;
    static TLLine* wrapped;
    static undoprop::Snapshot before;
    Then([] {
        box = AddBorderedTextBox(Doc(), kNarrowBox);
        Op()->m_ptScroll = {0, 0};
        View()->Invalidate();
        TapIntoTextBox(View(), Doc()->m_pBodyPages->GetPage(1), (kNarrowBox.left + kNarrowBox.right) / 2,
                       kNarrowBox.top + 300);
        PressChord({VK_SHIFT}, VK_SPACE);  // Latin letters
    });
    Then([] {
        for (const char* c = "abcd efgh ijkl mnop qrst uvwx yzab cdef"; *c; ++c)
            PressKey(*c == ' ' ? UINT(VK_SPACE) : UINT(*c - 'a' + 'A'));
        PressKey(VK_UP);
        PressKey(VK_HOME);
    });
    Then([] {
        wrapped = Op()->m_pCaret->m_pLine;
        ASSERT_EQ(wrapped->GetFrame(), box);
        ASSERT_NE(wrapped, box->GetFirstLine());
        ASSERT_EQ(Op()->m_pCaret->m_nIndex, 0);
        ASSERT_FALSE(wrapped->IsParaStart());
        before = undoprop::Take(Doc());
        PressKey(VK_RETURN);
    });
    Then([] { EXPECT_TRUE(wrapped->IsParaStart()); });
    ThenUndoAndRedo(&before);
    EXPECT_EQ(Run(), 0);
}
