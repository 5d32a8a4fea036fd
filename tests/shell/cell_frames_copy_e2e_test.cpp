// A cell's text frame belongs to its table: whatever leaves it in the frame selection without its
// block, copying the selection never takes it for a frame of the page, so a paste puts no cell on
// the page and its undo gives the page back as it was.
#include <gtest/gtest.h>

#include <string>

#include "common/undo_property.h"
#include "model/context/clip_data.h"
#include "model/context/selection_set.h"
#include "model/context/tal_op.h"
#include "model/document/document.h"
#include "model/document/frame.h"
#include "model/document/frame_list.h"
#include "model/document/page.h"
#include "model/document/page_array.h"
#include "shell/host_drag.h"
#include "shell/page_frames.h"
#include "shell/table_at_caret.h"
#include "shell/table_shell_fixture.h"
#include "undo/undo_manager.h"

namespace {

class CellFramesCopyE2E : public TableShellFixture {
  protected:
    static std::string PageFrameKinds() { return ::PageFrameKinds(Doc()); }
};

}  // namespace

TEST_F(CellFramesCopyE2E, CellFramesLeftSelectedAreNeitherCopiedNorPastedAsPageFrames) {
    undoprop::Snapshot before;
    std::string kinds;
    POINT from{}, to{};
    Then([&] {
        InsertTableAtCaret(View(), Op(), Doc(), 3, 3);
        from = Centre(0, 0);
        to = Centre(1, 1);
    });
    Then([&] { HostDrag(OnScreen(from), OnScreen(to)); });
    Then([&] {
        ASSERT_TRUE(Tables()->HasShownBlock());
        ASSERT_EQ(Op()->m_pSelection->GetCount(), 4);
        // The table let go of without its block, as storing the document once did: the block's
        // cells stay in the frame selection.
        Tables()->ResetCurrentTable();
        Doc()->m_pUndoManager->Reset();
        kinds = PageFrameKinds();
        before = undoprop::Take(Doc());
        PressChord({VK_CONTROL}, 'C');
    });
    Then([&] {
        TLFrameList* copied = g_pInternalClip ? g_pInternalClip->m_pFrames : nullptr;
        for (TLFrame* f = copied ? copied->GetFirst() : nullptr; f; f = copied->GetNext(f)) {
            EXPECT_NE(f->m_nKind, FRAME_CELL);
        }
        PressChord({VK_CONTROL}, 'V');
    });
    Then([&] {
        EXPECT_EQ(PageFrameKinds().find("16,"), std::string::npos) << PageFrameKinds();
        while (Doc()->m_pUndoManager->CanUndo()) PressChord({VK_CONTROL}, 'Z');
    });
    Then([&] {
        EXPECT_EQ(PageFrameKinds(), kinds);
        EXPECT_EQ(undoprop::Compare(before, undoprop::Take(Doc())), "");
    });
    EXPECT_EQ(Run(), 0);
}
