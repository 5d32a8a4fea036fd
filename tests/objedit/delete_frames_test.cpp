// Deleting the selected frames with the Delete key, and the table-drawing mode.
#include <gtest/gtest.h>

#include "common/caret_fixture.h"
#include "common/view_fixture.h"
#include "model/context/caret.h"
#include "model/context/selection_set.h"
#include "model/document/frame_list.h"
#include "model/document/run_around.h"
#include "platform/win/user_defs.h"
#include "res/cursor_ids.h"
#include "undo/undo_manager.h"

class DeleteFramesTest : public ViewTest {
  protected:
    void SetUp() override {
        ViewTest::SetUp();
        op = Show(1, 600, 400);
        page = d.doc.m_pBodyPages->GetPage(1);
        body = d.AddBody(page, {"abcd\n", "efgh\n"});
        body->m_rect = {1000, 1000, 10000, 14000};
        int y = 300;
        for (TLLine* line = body->GetFirstLine(); line; line = line->NextInFlow(), y += 300)
            PlaceLine(line, y);
        caret = d.doc.m_pCaret.get();
        caret->m_pLine = body->GetFirstLine();
        caret->m_nIndex = 0;
    }
    void TearDown() override {
        d.doc.m_pSelectionSet->RemoveAll();
        ViewTest::TearDown();
    }
    // Selects the frames and presses Delete, as the user does with frames selected.
    void SelectAndDelete(std::initializer_list<TLFrame*> frames) {
        for (TLFrame* f : frames) op->m_pSelection->Add(f);
        caret->m_nState = CARET_FRAMES;
        caret->OnKeyDown(VK_DELETE, 1);
    }
    TLLine* Line(int n) const {
        TLLine* line = body->GetFirstLine();
        while (n-- > 0) line = line->NextInFlow();
        return line;
    }

    TLTalOp* op = nullptr;
    TLPage* page = nullptr;
    TLFrame* body = nullptr;
    TLCaret* caret = nullptr;
};

// An inline frame goes with its anchor character, and the frames anchored in its text go with it.
TEST_F(DeleteFramesTest, InlineFrameTakesItsAnchorAndWhatItHolds) {
    TLFrame* box = d.AddAnchored(Line(1), 2, {"xy\n"});
    box->m_pPage = page;
    TLFrame* inner = d.AddAnchored(box->GetFirstLine(), 1, {"z\n"});
    const DWORD boxId = box->m_nId, innerId = inner->m_nId;
    ASSERT_EQ(Line(1)->GetCharCount(), 6);
    // The caret kept for a later restore stands in the box's text.
    caret->m_pLine = box->GetFirstLine();
    SelectAndDelete({box});
    EXPECT_EQ(Line(1)->GetCharCount(), 5);
    for (int i = 0; i < Line(1)->GetCharCount(); ++i) EXPECT_FALSE(Line(1)->GetNodeAt(i)->IsFrameAnchor());
    EXPECT_EQ(d.doc.FindAnchoredFrame(boxId), nullptr);
    EXPECT_EQ(d.doc.FindAnchoredFrame(innerId), nullptr);
    EXPECT_EQ(op->m_pSelection->GetFirst(), nullptr);
    EXPECT_EQ(caret->m_nState, CARET_OFF);
    EXPECT_EQ(caret->m_pLine, body->GetFirstLine());
    EXPECT_TRUE(d.doc.IsModified());

    // Undo puts the box back at its anchor with the frame in its text, selected; redo takes both
    // out again.
    TLUndoManager* undo = op->GetUndoManager();
    ASSERT_TRUE(undo->Undo(op));
    EXPECT_EQ(d.doc.FindAnchoredFrame(boxId), box);
    EXPECT_EQ(d.doc.FindAnchoredFrame(innerId), inner);
    ASSERT_EQ(Line(1)->GetCharCount(), 6);
    EXPECT_TRUE(Line(1)->GetNodeAt(2)->IsFrameAnchor());
    EXPECT_EQ(op->m_pSelection->GetFirstFrame(), box);
    ASSERT_TRUE(undo->Redo(op));
    EXPECT_EQ(Line(1)->GetCharCount(), 5);
    EXPECT_EQ(d.doc.FindAnchoredFrame(boxId), nullptr);
    EXPECT_EQ(d.doc.FindAnchoredFrame(innerId), nullptr);
}

// Without its anchor an inline frame is not deleted, and nothing it holds leaves the lists.
TEST_F(DeleteFramesTest, InlineFrameWithoutAnchorKeepsEverything) {
    TLFrame* box = d.AddAnchored(Line(1), 2, {"xy\n"});
    box->m_pPage = page;
    TLFrame* inner = d.AddAnchored(box->GetFirstLine(), 1, {"z\n"});
    Line(1)->m_pNodes->RemoveAt(2);
    SelectAndDelete({box});
    EXPECT_EQ(d.doc.FindAnchoredFrame(box->m_nId), box);
    EXPECT_EQ(d.doc.FindAnchoredFrame(inner->m_nId), inner);
    EXPECT_EQ(box->GetFirstLine()->GetCharCount(), 4);
    EXPECT_EQ(op->m_pSelection->GetFirstFrame(), box);
}

// Every selected floating frame leaves the page; text that flowed around one flows again, and the
// deletion is undone.
TEST_F(DeleteFramesTest, FloatingFramesLeaveThePageAndItsRunAround) {
    TLFrame* wrap = d.AddTextBox(page, {"w\n"});
    wrap->m_rect = {2000, 2000, 4000, 4000};
    wrap->m_dwFlags |= DWORD(RUNAROUND_FLOW) << FRAME_FLOW_SHIFT;
    TLFrame* plain = d.AddTextBox(page, {"p\n"});
    plain->m_rect = {5000, 5000, 6000, 6000};
    page->RebuildRunAround();
    ASSERT_TRUE(page->m_pRunAround && !page->m_pRunAround->m_entries.empty());
    TLUndoManager* undo = op->GetUndoManager();
    ASSERT_NE(undo, nullptr);
    SelectAndDelete({wrap, plain});
    EXPECT_EQ(page->m_pObjectFrames->GetCount(), 0);
    EXPECT_TRUE(!page->m_pRunAround || page->m_pRunAround->m_entries.empty());
    // Undo brings both back with the text flowing around the one again.
    ASSERT_TRUE(undo->Undo(op));
    EXPECT_EQ(page->m_pObjectFrames->GetCount(), 2);
    EXPECT_TRUE(page->m_pRunAround && !page->m_pRunAround->m_entries.empty());
}

TEST_F(DeleteFramesTest, ReadOnlyDocumentKeepsItsFrames) {
    TLFrame* box = d.AddTextBox(page, {"w\n"});
    d.doc.m_dwFlags |= DOC_READ_ONLY;
    SelectAndDelete({box});
    EXPECT_EQ(page->m_pObjectFrames->GetCount(), 1);
    d.doc.m_dwFlags &= ~DWORD(DOC_READ_ONLY);
}

// Entering the table-drawing mode drops the selection and its handles and shows the table cursor.
TEST_F(DeleteFramesTest, TableDrawModeDropsTheSelection) {
    TLFrame* box = d.AddTextBox(page, {"w\n"});
    op->m_pSelection->Add(box);
    caret->m_nState = CARET_FRAMES;
    op->m_nMode = MODE_SELECT;
    op->m_nTool = 3;
    op->EnterTableDrawMode();
    EXPECT_EQ(op->m_nMode, MODE_TABLE);
    EXPECT_EQ(op->m_pSelection->GetFirst(), nullptr);
    EXPECT_EQ(box->m_dwFlags & FF_SELECTED, 0u);
    EXPECT_EQ(caret->m_nState, CARET_OFF);
    EXPECT_EQ(op->m_nPrevTool, 3);
    EXPECT_EQ(op->m_nTool, 0);
    EXPECT_EQ(::GetCursor(), ::LoadCursorW(nullptr, MAKEINTRESOURCEW(IDCUR_TABLE_DRAW)));
}
