#include <gtest/gtest.h>

#include <algorithm>

#include "model/context/tal_op.h"
#include "platform/win/input.h"
#include "platform/win/user.h"
#include "res/cursor_ids.h"
#include "shell/shell_fixture.h"
#include "shell/tal_view.h"
#include "shell/view_points.h"

using HitCursors = ShellFixture;

// The pointer moving over the program shows the cursor of what lies under it in the present mode.
TEST_F(HitCursors, MovesShowTheCursorOfTheHitAndTheMode) {
    struct Case {
        short mode;
        bool onText;
        HCURSOR expected;
    };
    std::vector<Case> cases;
    POINT desk{}, text{};
    Then([&] {
        ASSERT_TRUE(FindDeskPoint(View(), &desk));
        // The text area's centre lies below the screen's edge: a point of it nearer the top.
        RECT rc;
        View()->GetClientRect(&rc);
        text = PageTextPoint(View());
        text.y = std::min<LONG>(text.y, rc.bottom - 40);
        View()->ClientToScreen(&desk);
        View()->ClientToScreen(&text);
        // The pointer enters the view first.
        InputMouseMove(desk.x, desk.y);
        cases = {
            {MODE_TEXT, true, ProgramCursor(IDCUR_IBEAM)},
            {MODE_TEXT, false, ::LoadCursorW(nullptr, IDC_ARROW)},
            {MODE_SELECT, false, ::LoadCursorW(nullptr, IDC_ARROW)},
            {MODE_TABLE, false, ProgramCursor(IDCUR_TABLE_DRAW)},
            {50, false, ProgramCursor(IDCUR_CROSS_RECT)},
        };
    });
    for (size_t i = 0; i < 5; ++i) {
        Then([&, i] {
            const Case& c = cases[i];
            Op()->m_nMode = c.mode;
            const POINT at = c.onText ? text : desk;
            // Two moves, so that the second is a change of position whatever the first found.
            InputMouseMove(at.x + 1, at.y);
            InputMouseMove(at.x, at.y);
        });
        Then([&, i] { EXPECT_EQ(m_pHost->ShownCursor(), cases[i].expected) << "case " << i; });
    }
    EXPECT_EQ(Run(), 0);
}
