// Alt+A on a floating table too tall for the page: placed in the text it runs over two pages, so
// that it can no longer be released as one frame.
#include <gtest/gtest.h>

#include "common/doc_tables.h"
#include "model/context/caret.h"
#include "model/context/selection_set.h"
#include "model/context/tal_op.h"
#include "model/document/document.h"
#include "model/document/frame.h"
#include "platform/win/user_defs.h"
#include "res/command_ids.h"
#include "shell/shell_fixture.h"
#include "shell/tal_view.h"
#include "tables/table.h"
#include "tables/table_op.h"
#include "undo/undo_manager.h"

namespace {

class TableAnchorE2E : public ShellFixture {
  protected:
    static int AnchoredParts(int linkId) { return int(TablePartsOf(Doc(), linkId).size()); }
};

}  // namespace

TEST_F(TableAnchorE2E, ATablePlacedOverTwoPagesLeavesNoStepToUndo) {
    static TLFrame* frame;
    static int id;
    Then([this] {
        View()->SetTextEditMode(TRUE);
        for (char ch : {'a', 'b', 'c'}) PostChar(WCHAR(ch));
    });
    Then([] {
        TLTableOP* tables = Op()->SetActive();
        tables->m_nNewRows = 60;
        tables->m_nNewCols = 2;
        frame = Op()->CreateTable(Op()->GetCurPage(TRUE), RECT{1500, 1500, 6000, 1500 + 60 * 400});
        ASSERT_NE(frame, nullptr);
        id = static_cast<TLTable*>(frame->m_pContent)->m_nLinkId;
        View()->SetFrameSelectMode();
        Op()->m_pSelection->RemoveAll();
        Op()->m_pSelection->Add(frame);
        Op()->m_pCaret->m_nState = CARET_FRAMES;
        PressChord({VK_MENU}, 'A');
    });
    Then([] {
        EXPECT_EQ(AnchoredParts(id), 2);
        EXPECT_FALSE(Doc()->m_pUndoManager->CanUndo());
        // Undo would have released the first part alone, leaving the second in the text.
        PressChord({VK_CONTROL}, 'Z');
    });
    Then([] {
        EXPECT_EQ(AnchoredParts(id), 2);
        EXPECT_NE(frame->GetAnchoringMode(), 0);
    });
    EXPECT_EQ(Run(), 0);
}
