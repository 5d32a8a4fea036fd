// A block of table cells shown while the document is saved stays the current table's block: the
// keys after the save act on the cells, and never take the cells' text frames for frames of the
// page.
#include <gtest/gtest.h>

#include <string>

#include "common/undo_property.h"
#include "model/context/caret.h"
#include "model/context/selection_set.h"
#include "model/context/tal_op.h"
#include "model/document/document.h"
#include "model/document/frame.h"
#include "model/document/frame_list.h"
#include "model/document/page.h"
#include "model/document/page_array.h"
#include "platform/win/file_dialog.h"
#include "platform/win/user_defs.h"
#include "platform/win/utf.h"
#include "shell/page_frames.h"
#include "shell/shell_fixture.h"
#include "shell/table_at_caret.h"
#include "shell/tal_view.h"
#include "tables/table_op.h"

namespace {

class CellBlockSaveE2E : public TableKeysFixture {
  protected:
    static std::string PageFrameKinds() { return ::PageFrameKinds(Doc()); }
};

}  // namespace

TEST_F(CellBlockSaveE2E, CutPasteAndUndoAfterSavingABlockLeaveTheCellsInTheirTable) {
    const std::string path = m_scratch.Root() + "/block.zod";
    FileDialogRecorder files;
    undoprop::Snapshot saved;
    Then([this] {
        View()->SetTextEditMode(TRUE);
        PostChar('a');
        NewTable();
    });
    Then([this] {
        PostChar('x');
        PostKey(VK_TAB);
        PostChar('y');
    });
    // Ctrl+Shift+Left from the second cell: a block of the first row's two cells.
    Then([] { PressChord({VK_CONTROL, VK_SHIFT}, VK_LEFT); });
    Then([&] {
        ASSERT_TRUE(Tables()->HasShownBlock());
        ASSERT_EQ(Op()->m_pSelection->GetCount(), 2);
        files.QueueAnswer(Utf8ToUtf16(path), 1);
        PressChord({VK_CONTROL}, 'S');
    });
    Then([&] {
        // The block is still the current table's, its two cells selected.
        EXPECT_TRUE(Tables()->HasShownBlock());
        EXPECT_EQ(Op()->m_pSelection->GetCount(), 2);
        History()->Reset();
        saved = undoprop::Take(Doc());
        PressChord({VK_CONTROL}, 'X');
    });
    Then([] {
        EXPECT_EQ(PageFrameKinds(), "");
        PressChord({VK_CONTROL}, 'V');
    });
    Then([] {
        EXPECT_EQ(PageFrameKinds(), "");
        while (History()->CanUndo()) PressChord({VK_CONTROL}, 'Z');
    });
    Then([&] {
        EXPECT_EQ(PageFrameKinds(), "");
        EXPECT_EQ(undoprop::Compare(saved, undoprop::Take(Doc())), "");
    });
    EXPECT_EQ(Run(), 0);
}
