// An Alt drag that the table engine ends: the column block's drag highlight does not outlive it.
#include <gtest/gtest.h>

#include "editing/highlight.h"
#include "platform/win/input.h"
#include "shell/host_drag.h"
#include "shell/table_at_caret.h"
#include "shell/table_shell_fixture.h"

namespace {

class ColumnDragEnd : public TableShellFixture {};

}  // namespace

TEST_F(ColumnDragEnd, AnAltDragFromOneCellToAnotherLeavesNoDragHighlight) {
    Then([this] {
        InsertTableAtCaret(View(), Op(), Doc(), 3, 3);
        for (char ch : {'a', 'b', 'c', 'd'}) PostChar(WCHAR(ch));
    });
    Then([] {
        InputKey(VK_MENU, TRUE);
        HostDrag(OnScreen(Centre(0, 0)), OnScreen(Centre(1, 1)));
        InputKey(VK_MENU, FALSE);
    });
    Then([] {
        // The engine took the drag over as a cell block; the text drag's highlight, which names a
        // line of the first cell, went with the release.
        EXPECT_TRUE(Tables()->m_bBlock);
        EXPECT_FALSE(g_SelectionHighlightState.active);
    });
    EXPECT_EQ(Run(), 0);
}
