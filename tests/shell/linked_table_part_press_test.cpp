// A press in frame selection on a part of a table split over pages selects nothing: the parts are
// moved, copied and deleted only as the whole table.
#include <gtest/gtest.h>

#include "model/context/selection_set.h"
#include "model/context/tal_op.h"
#include "model/document/document.h"
#include "model/document/frame.h"
#include "model/document/page.h"
#include "objedit/track_state.h"
#include "res/command_ids.h"
#include "shell/shell_fixture.h"
#include "shell/table_at_caret.h"
#include "shell/tal_view.h"
#include "tables/table.h"
#include "tables/table_op.h"
#include "tables/table_row.h"

namespace {

using LinkedTablePartPress = ShellFixture;

}  // namespace

TEST_F(LinkedTablePartPress, APressOnThePartBetweenTwoOthersSelectsNothing) {
    static TLFrame* middle;
    Then([this] {
        TLTableOP* tables = InsertTableAtCaret(View(), Op(), Doc(), 100, 2);
        TLFrame* first = tables->GetRow(0)->m_pTable->m_pFrame;
        TLFrame* last = tables->GetRow(99)->m_pTable->m_pFrame;
        ASSERT_NE(first->m_pPage, last->m_pPage);
        middle = nullptr;
        for (int r = 0; r < 100 && !middle; ++r) {
            TLFrame* f = tables->GetRow(r)->m_pTable->m_pFrame;
            if (f != first && f != last) middle = f;
        }
        ASSERT_NE(middle, nullptr);
        PostCommand(ID_MODE_FRAME_SELECT);
    });
    Then([] {
        // A press that the hit test gave to the part itself, released where it was made.
        Op()->GoToPage(middle->m_pPage->GetPageNumber());
        POINT at = {middle->m_rect.left + 2000, middle->m_rect.top + 500};
        Op()->DocPointToScreen(middle->m_pPage, &at);
        TLTrackState press;
        press.m_pPage = middle->m_pPage;
        press.m_pHitFrame = middle;
        press.m_nHitKind = HIT_ANCHORED_FRAME;
        press.m_ptClient = at;
        View()->PostMessage(WM_LBUTTONUP, 0, MAKELPARAM(at.x, at.y));
        Op()->TrackSelect(&press);
        EXPECT_EQ(Op()->m_pSelection->GetFirstFrame(), nullptr);
    });
    EXPECT_EQ(Run(), 0);
}
