// Ctrl+Shift with the caret keys outside a table, pressed at the keyboard of the running program:
// the selection grows as Ctrl with the key moves, by words and to the ends of the text.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <utility>

#include "model/context/caret.h"
#include "model/context/tal_op.h"
#include "model/document/document.h"
#include "model/document/line.h"
#include "platform/win/user_defs.h"
#include "shell/shell_fixture.h"
#include "shell/tal_view.h"

using TextExtendKeys = ShellFixture;

TEST_F(TextExtendKeys, CtrlShiftKeysSelectByWordsAndToTheTextEnds) {
    // "one two three": words start at 0, 4 and 8; the text ends at 13.
    struct Case {
        UINT vk;
        int from;
        std::pair<int, int> selected;
    };
    const Case cases[] = {
        {VK_LEFT, 10, {8, 10}},
        {VK_RIGHT, 5, {5, 8}},
        {VK_HOME, 5, {0, 5}},
        {VK_END, 5, {5, 13}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.vk);
        Then([c] {
            View()->SetTextEditMode(TRUE);
            const char text[] = "one two three";
            Op()->DoInsertString(text, int(strlen(text)), FALSE);
            TLCaret* caret = Op()->m_pCaret;
            caret->SetAnchor(nullptr, 0);
            caret->SetPosition(Doc()->GetFirstTextLine(), WORD(c.from), CARET_SHOWN, FALSE, FALSE);
            PressChord({VK_CONTROL, VK_SHIFT}, c.vk);
        });
        Then([c] {
            const TLCaret* caret = Op()->m_pCaret;
            EXPECT_EQ(caret->m_nState, CARET_SELECTION);
            EXPECT_EQ(caret->m_pLine, caret->m_pAnchorLine);
            const int a = caret->m_nAnchorIndex, b = caret->m_nIndex;
            EXPECT_EQ(std::make_pair(std::min(a, b), std::max(a, b)), c.selected);
        });
        EXPECT_EQ(Run(), 0);
    }
}
