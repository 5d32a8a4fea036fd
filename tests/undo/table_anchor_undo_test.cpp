// Undoing the release of a table that no longer fits where it stood: placed in the text again it
// runs over two pages, its parts linked, and the step cannot be taken back as one frame; the undo
// reports failure so that the command clears the history.
#include <gtest/gtest.h>

#include "common/doc_tables.h"
#include "model/context/anchor_search.h"
#include "model/context/caret.h"
#include "model/context/selection_set.h"
#include "model/context/tal_op.h"
#include "model/document/document.h"
#include "model/document/frame.h"
#include "platform/win/scoped_override.h"
#include "tables/table.h"
#include "tables/table_op.h"
#include "tables/table_walkers.h"
#include "undo/undo_manager.h"

TEST(TableAnchorUndo, ATableAnchoredAgainOverTwoPagesEndsTheHistory) {
    CTalDoc doc;
    ASSERT_TRUE(doc.OnNewDocument());
    TLTalOp* op = doc.m_pTalOp.get();
    const int id = InsertTableAfterText(&doc, 5, 2);
    ASSERT_NE(id, 0);
    TLTableOP* tables = op->SetActive();
    ASSERT_EQ(TablePartsOf(&doc, id).size(), 1u);

    // Released onto its page by the anchor command, one step.
    TLUndoManager* manager = doc.m_pUndoManager.get();
    manager->Reset();
    TLFrame* frame = FindTableFrameById(&doc, id, ANCHOR_SEARCH_ALL);
    ASSERT_NE(frame, nullptr);
    op->m_pSelection->RemoveAll();
    op->m_pSelection->Add(frame);
    doc.m_pCaret->m_nState = CARET_FRAMES;
    op->ToggleInlineAnchor(true);
    ASSERT_EQ(frame->GetAnchoringMode(), 0);
    ASSERT_TRUE(manager->CanUndo());

    // Rows grown while it floats, unrecorded: a table taller than a page.
    {
        const ScopedOverride off(manager->m_nEnabled, 0);
        ASSERT_TRUE(tables->ActivateTable(id));
        for (int row = 0; row < 5; ++row) tables->ChangeRowHeight(row, 4000, TRUE);
        tables->RelayoutTable(&doc);
    }
    EXPECT_FALSE(manager->Undo(op));
    EXPECT_EQ(TablePartsOf(&doc, id).size(), 2u);
    EXPECT_NE(frame->GetAnchoringMode(), 0);
}
