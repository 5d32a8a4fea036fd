// Alt+A on floating tables: one drawn on the page goes into the text and Ctrl+Z gives back its
// drawn size to the byte; one too tall for the page runs over two pages placed in the text, so that
// it can no longer be released as one frame.
#include <gtest/gtest.h>

#include "common/doc_tables.h"
#include "common/undo_property.h"
#include "model/context/caret.h"
#include "model/context/selection_set.h"
#include "model/context/tal_op.h"
#include "model/document/document.h"
#include "model/document/frame.h"
#include "model/document/frame_list.h"
#include "model/document/line.h"
#include "model/document/page.h"
#include "model/document/page_array.h"
#include "platform/win/dialog_driver.h"
#include "platform/win/user_defs.h"
#include "res/command_ids.h"
#include "shell/host_drag.h"
#include "shell/shell_fixture.h"
#include "shell/table_at_caret.h"
#include "shell/tal_view.h"
#include "tables/table.h"
#include "tables/table_op.h"
#include "undo/undo_manager.h"

namespace {

class TableAnchorE2E : public ShellFixture {
  protected:
    static int AnchoredParts(int linkId) { return int(TablePartsOf(Doc(), linkId).size()); }
    static TLPage* Page() { return Doc()->m_pBodyPages->GetPage(1); }
    DialogDriver m_driver;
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

// A table drawn with the pen is as wide as drawn, its cells two twips narrower; placed in the text
// it is fitted to its cells. Ctrl+Z gives the drawn width back with the outline of its border, and
// Ctrl+Y and Ctrl+Z again go between the two documents byte for byte.
TEST_F(TableAnchorE2E, ATableDrawnOnThePagePlacedInTheTextUndoesToItsDrawnSize) {
    static RECT drawn;
    static TLFrame* table;
    static undoprop::Snapshot before, placed;
    Then([this] {
        View()->SetTextEditMode(TRUE);
        for (const char* p = "abcdefghijklmnopqrstuvwxyz"; *p; ++p) PostChar(WCHAR(*p));
    });
    Then([this] {
        // New Table, drawn on the page.
        QueueDrawnTableAnswer(m_driver, u"2", u"2");
        PressChord({VK_CONTROL, VK_SHIFT}, 'N');
    });
    Then([] { DragTableFromTheFirstLine(View(), Doc()); });
    Then([] {
        table = nullptr;
        TLFrameList* objects = Page()->m_pObjectFrames;
        for (TLFrame* f = objects->GetFirst(); f; f = objects->GetNext(f))
            if (f->m_nKind == FRAME_TABLE) table = f;
        ASSERT_NE(table, nullptr);
        drawn = table->m_rect;
        const int cells = static_cast<TLTable*>(table->m_pContent)->GetWidth();
        ASSERT_EQ(cells, drawn.right - drawn.left - 2);
        before = undoprop::Take(Doc());
        View()->SetFrameSelectMode();
        Op()->m_pSelection->RemoveAll();
        Op()->m_pSelection->Add(table);
        Op()->m_pCaret->m_nState = CARET_FRAMES;
        PressChord({VK_MENU}, 'A');
    });
    Then([] {
        ASSERT_NE(table->GetAnchoringMode(), 0);
        EXPECT_EQ(table->m_rect.right - table->m_rect.left, drawn.right - drawn.left - 2);
        placed = undoprop::Take(Doc());
        PressChord({VK_CONTROL}, 'Z');
    });
    for (int round = 0; round < 2; ++round) {
        Then([round] {
            SCOPED_TRACE(round);
            ASSERT_EQ(table->GetAnchoringMode(), 0);
            EXPECT_EQ(table->m_rect.left, drawn.left);
            EXPECT_EQ(table->m_rect.right, drawn.right);
            EXPECT_EQ(undoprop::Compare(before, undoprop::Take(Doc())), "");
            PressChord({VK_CONTROL}, 'Y');
        });
        Then([round] {
            SCOPED_TRACE(round);
            ASSERT_NE(table->GetAnchoringMode(), 0);
            EXPECT_EQ(undoprop::Compare(placed, undoprop::Take(Doc())), "");
            PressChord({VK_CONTROL}, 'Z');
        });
    }
    EXPECT_EQ(Run(), 0);
}
