/*
 * Plays taps, a command and a key through the running program and checks the mode and cursor after
 * each. The path goes from text editing to frame selection, back to text, into drawing and out
 * again with Escape. Input is sent at the end of a step and checked in the next.
 */
#include <gtest/gtest.h>

#include "model/context/tal_op.h"
#include "platform/win/user.h"
#include "res/command_ids.h"
#include "res/cursor_ids.h"
#include "shell/shell_fixture.h"
#include "shell/tal_view.h"
#include "shell/view_points.h"

using InputTaps = ShellFixture;

TEST_F(InputTaps, TapsSwitchModesAndTheDrawingToolEndsWithEscape) {
    // Filled in the first step and used by later ones through the reference captures, so they must
    // outlive Run.
    POINT desk{}, text{};
    Then([&] {
        ASSERT_NE(Op(), nullptr);
        ASSERT_TRUE(FindDeskPoint(View(), &desk));
        text = PageTextPoint(View());
        // The drawing command takes the last drawing kind, the rectangle here.
        View()->SetDrawingMode(4);
        // Leaves drawing mode again, so the tap on the desk starts from text editing; kind 4 comes
        // back later through the command.
        View()->SetTextEditMode(FALSE);
        Tap(desk.x, desk.y);
    });
    Then([&] {
        EXPECT_EQ(Op()->m_nMode, MODE_SELECT);
        EXPECT_EQ(m_pHost->ShownCursor(), ::LoadCursorW(nullptr, IDC_ARROW));
        Tap(text.x, text.y);
    });
    Then([&] {
        EXPECT_EQ(Op()->m_nMode, MODE_TEXT);
        EXPECT_EQ(m_pHost->ShownCursor(), ProgramCursor(IDCUR_IBEAM));
        PostCommand(ID_INSERT_DRAWING);
    });
    Then([&] {
        EXPECT_EQ(Op()->m_nMode, 4);
        EXPECT_EQ(m_pHost->ShownCursor(), ProgramCursor(IDCUR_CROSS_RECT));
        PostKey(VK_ESCAPE);
    });
    Then([&] {
        EXPECT_EQ(Op()->m_nMode, MODE_SELECT);
        EXPECT_EQ(m_pHost->ShownCursor(), ::LoadCursorW(nullptr, IDC_ARROW));
    });
    EXPECT_EQ(Run(), 0);
}
