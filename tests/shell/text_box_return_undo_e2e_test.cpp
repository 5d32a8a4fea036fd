// A paragraph end typed in a text box where a wrapped line begins: the line after it starts a
// paragraph of its own as soon as the key is handled, so that the saved box is the one undo and redo
// give back, byte for byte.
#include <gtest/gtest.h>

#include "common/undo_property.h"
#include "model/context/tal_op.h"
#include "model/document/document.h"
#include "model/document/frame.h"
#include "model/document/line.h"
#include "model/document/page.h"
#include "model/document/page_array.h"
#include "platform/win/input.h"
#include "shell/host_drag.h"
#include "shell/page_frames.h"
#include "shell/shell_fixture.h"
#include "shell/tal_view.h"

namespace {

// Narrow enough that the words take three lines.
const RECT kBox = {1440, 1440, 3000, 3600};

using TextBoxReturnUndo = ShellFixture;

}  // namespace

// The caret at the start of a wrapped line (Up, then Home), Return; Ctrl+Z, Ctrl+Y.
TEST_F(TextBoxReturnUndo, AReturnWhereAWrappedLineBeginsUndoesAndRedoesByteForByte) {
    static TLFrame* box;
    static TLLine* wrapped;
    static undoprop::Snapshot before, after;
    Then([] {
        box = AddBorderedTextBox(Doc(), kBox);
        Op()->m_ptScroll = {0, 0};
        View()->Invalidate();
        POINT in = {(kBox.left + kBox.right) / 2, kBox.top + 300};
        Op()->DocPointToScreen(Doc()->m_pBodyPages->GetPage(1), &in);
        View()->ClientToScreen(&in);
        // The first tap selects the box, the second puts the caret in its text.
        HostDrag(in, in);
        in.x += 10;
        HostDrag(in, in);
        PressChord({VK_SHIFT}, VK_SPACE);  // Latin letters
    });
    Then([] {
        for (const char* word : {"abcd ", "efgh ", "ijkl ", "mnop ", "qrst ", "uvwx ", "yzab ", "cdef"}) {
            for (const char* c = word; *c; ++c) PressKey(*c == ' ' ? UINT(VK_SPACE) : UINT(*c - 'a' + 'A'));
        }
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
    Then([] {
        EXPECT_TRUE(wrapped->IsParaStart());
        after = undoprop::Take(Doc());
        PressChord({VK_CONTROL}, 'Z');
    });
    Then([] {
        EXPECT_EQ(undoprop::Compare(before, undoprop::Take(Doc())), "") << "undone";
        PressChord({VK_CONTROL}, 'Y');
    });
    Then([] { EXPECT_EQ(undoprop::Compare(after, undoprop::Take(Doc())), "") << "redone"; });
    EXPECT_EQ(Run(), 0);
}
