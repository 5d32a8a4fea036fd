// Frames dragged with the pen in the running program, the move undone and redone: every state saves
// as it did, byte for byte, the frames' stored selected marks included.
#include <gtest/gtest.h>

#include "common/undo_property.h"
#include "model/context/selection_set.h"
#include "model/context/tal_op.h"
#include "model/document/document.h"
#include "model/document/frame.h"
#include "model/settings/view_option.h"
#include "res/command_ids.h"
#include "shell/host_drag.h"
#include "shell/page_frames.h"
#include "shell/shell_fixture.h"
#include "shell/tal_view.h"
#include "shell/undo_redo_steps.h"
#include "shell/view_points.h"

namespace {

class FrameMoveUndoE2E : public WithUndoRedoSteps<ShellFixture>, public ::testing::WithParamInterface<int> {
  protected:
    static POINT Screen(int x, int y) { return PagePointOnScreen(View(), FirstPageOf(Doc()), x, y); }
};

const RECT kFirst = {1440, 1440, 2880, 2880};
const RECT kSecond = {4320, 1440, 5760, 2880};

}  // namespace

// One text box or both taken by a marquee, then dragged by the first; Ctrl+Z, then Redo.
TEST_P(FrameMoveUndoE2E, UndoAndRedoOfADragGiveBackTheSavedBytes) {
    static int selected;
    static TLFrame* first;
    static undoprop::Snapshot before;
    selected = GetParam();
    Then([this] {
        first = AddBorderedTextBox(Doc(), kFirst);
        AddBorderedTextBox(Doc(), kSecond);
        Op()->m_ViewOption.Set(VO_SNAP_GRID, 0);
        Op()->m_ViewOption.Set(VO_SNAP_GUIDES, 0);
        Op()->m_ptScroll = {0, 0};
        View()->Invalidate();
        PostCommand(ID_MODE_FRAME_SELECT);
    });
    Then([] { HostDrag(Screen(1000, 1000), Screen(selected == 1 ? 3200 : 6000, 3200)); });
    Then([] {
        ASSERT_EQ(Op()->m_pSelection->GetCount(), selected);
        before = undoprop::Take(Doc());
        const POINT from = Screen(2160, 2160);
        HostDrag(from, {from.x + 20, from.y + 10});
    });
    Then([] { ASSERT_GT(first->m_rect.left, kFirst.left); });
    ThenUndoAndRedo(&before);
    EXPECT_EQ(Run(), 0);
}

INSTANTIATE_TEST_SUITE_P(Selected, FrameMoveUndoE2E, ::testing::Values(1, 2));
