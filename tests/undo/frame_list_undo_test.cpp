// Undo and redo of frames moved, deleted, pasted and created: the frames come back by id to their
// pages, places and rectangles, and the frames of the entry stand selected.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/base/object_services.h"
#include "model/context/tal_op.h"
#include "model/document/document.h"
#include "model/document/frame.h"
#include "model/document/page_array.h"
#include "objedit/frame_order_fixture.h"
#include "platform/win/rect.h"
#include "platform/win/user.h"
#include "shapes/linker.h"
#include "tables/table_op.h"
#include "undo/frame_list_undo.h"
#include "undo/frame_move_undo.h"

namespace {

class FrameListUndoTest : public FiveFramesTest {
  protected:
    void SetUp() override {
        FiveFramesTest::SetUp();
        d.AddPage();
        op->LayoutPageOrigins(d.doc.m_pBodyPages.get(), 1);
        second = d.doc.m_pBodyPages->GetPage(2);
    }
    TLUndoManager* Manager() { return op->GetUndoManager(); }
    std::vector<TLFrame*> Pick(const std::vector<int>& which) const {
        std::vector<TLFrame*> out;
        for (int i : which) out.push_back(f[i]);
        return out;
    }
    void SelectAll(const std::vector<TLFrame*>& frames) {
        Select({});
        for (TLFrame* x : frames) op->m_pSelection->Add(x);
        d.doc.m_pCaret->m_nState = CARET_FRAMES;
    }
    // The selected frames moved by dx twips onto page 2, recorded as the pen's move records it.
    void MoveSelectionToSecondPage(int dx) {
        TLUndoFrameMove* record = TLUndoManager::MakeFrameMoveRecord(op->m_pSelection, 1, 2, dx, 0);
        ASSERT_TRUE(record);
        ASSERT_TRUE(Manager()->AddUndo(UNDO_MOVE_FRAMES, record));
        op->m_pSelection->UnlinkFrames();
        second->AddObjectFrames(op->m_pSelection);
        op->MoveSelectedFrames(nullptr, second, op->m_pSelection, op->DocToScreenX(dx), 0, 0, TRUE);
    }

    TLPage* second = nullptr;
};

}  // namespace

// Frames moved to another page come back to their exact places in the page's list, whichever
// frames were selected and in whatever order; redo appends them to the other page again in the
// move's order, and a second undo restores the same places.
TEST_F(FrameListUndoTest, MoveAcrossPagesUndoesToTheSourcePlaces) {
    const std::vector<std::vector<int>> cases = {{2, 1}, {1, 2}, {0, 1}, {4}, {0, 4}, {4, 3, 0}};
    for (const auto& which : cases) {
        SCOPED_TRACE(::testing::PrintToString(which));
        AddFive();
        const std::vector<TLFrame*> moved = Pick(which);
        const RECT before = moved[0]->m_rect;
        SelectAll(moved);
        Manager()->Reset();
        MoveSelectionToSecondPage(1500);
        ASSERT_EQ(ListOf(second->m_pObjectFrames), moved);

        Select({});
        ASSERT_TRUE(Manager()->Undo(op));
        EXPECT_EQ(Order(), "F1 F2 F3 F4 F5");
        EXPECT_EQ(second->m_pObjectFrames->GetCount(), 0);
        EXPECT_TRUE(EqualRect(&moved[0]->m_rect, &before));
        EXPECT_EQ(moved[0]->m_pPage, page);
        EXPECT_EQ(Selected(), moved);

        Select({});
        ASSERT_TRUE(Manager()->Redo(op));
        EXPECT_EQ(ListOf(second->m_pObjectFrames), moved);
        EXPECT_EQ(moved[0]->m_rect.left, before.left + 1500);
        EXPECT_EQ(moved[0]->m_pPage, second);
        ASSERT_TRUE(Manager()->Undo(op));
        EXPECT_EQ(Order(), "F1 F2 F3 F4 F5");
        Select({});
        objects->RemoveAll();
    }
}

// Three key moves make one entry; undo moves the frames back by the total, redo forward again.
TEST_F(FrameListUndoTest, KeyMovesUndoAsOneEntry) {
    AddFive();
    SelectAll({f[1], f[3]});
    Manager()->Reset();
    const RECT b1 = f[1]->m_rect, b3 = f[3]->m_rect;
    for (int i = 0; i < 3; ++i) op->MoveSelectionByKey(VK_RIGHT, 1);
    ASSERT_EQ(Manager()->GetUndoCount(), 1);
    const RECT a1 = f[1]->m_rect;
    ASSERT_GT(a1.left, b1.left);

    ASSERT_TRUE(Manager()->Undo(op));
    EXPECT_TRUE(EqualRect(&f[1]->m_rect, &b1));
    EXPECT_TRUE(EqualRect(&f[3]->m_rect, &b3));
    EXPECT_EQ(Selected(), (std::vector<TLFrame*>{f[1], f[3]}));
    ASSERT_TRUE(Manager()->Redo(op));
    EXPECT_TRUE(EqualRect(&f[1]->m_rect, &a1));
    EXPECT_EQ(Order(), "F1 F2 F3 F4 F5");
}

// A connector whose start frame is gone, at the top of the page: an arrow key that cannot move it
// leaves it tied and the history as it was; one that moves it frees the end, and undo ties the end
// again while redo frees it.
TEST_F(FrameListUndoTest, AKeyMoveFreesALostEndOnlyAsItsRecordSays) {
    TLFrame* connector = d.doc.NewFrame(FRAME_LINKER);
    objects->AddTail(connector);
    connector->SetPage(page, 0);
    auto* linker = new TLLinker;
    connector->m_pContent = linker;
    linker->BuildRoute(1000, 2000, 3000, 2000, FALSE);
    linker->SettleInFrame(connector);
    RECT top = connector->m_rect;
    OffsetRect(&top, 0, -top.top);
    connector->SetRect(&top, TRUE);
    const DWORD lost = 999;
    linker->m_nStartFrameId = lost;
    SelectAll({connector});
    Manager()->Reset();

    op->MoveSelectionByKey(VK_UP, 1);
    EXPECT_EQ(Manager()->GetUndoCount(), 0);
    EXPECT_EQ(linker->m_nStartFrameId, lost);

    op->MoveSelectionByKey(VK_DOWN, 1);
    ASSERT_EQ(Manager()->GetUndoCount(), 1);
    ASSERT_GT(connector->m_rect.top, top.top);
    EXPECT_EQ(static_cast<TLLinker*>(connector->m_pContent)->m_nStartFrameId, 0u);
    ASSERT_TRUE(Manager()->Undo(op));
    EXPECT_TRUE(EqualRect(&connector->m_rect, &top));
    EXPECT_EQ(static_cast<TLLinker*>(connector->m_pContent)->m_nStartFrameId, lost);
    ASSERT_TRUE(Manager()->Redo(op));
    EXPECT_EQ(static_cast<TLLinker*>(connector->m_pContent)->m_nStartFrameId, 0u);
    Select({});
}

// Deleted frames come back to their places, selected in the reverse of the order they were
// selected in; redo takes them out again and selects nothing.
TEST_F(FrameListUndoTest, DeletedFramesComeBackToTheirPlaces) {
    AddFive();
    SelectAll({f[3], f[1], f[2]});
    Manager()->Reset();
    op->DeleteSelectedFrames(true);
    ASSERT_EQ(Order(), "F1 F5");
    ASSERT_EQ(Manager()->GetUndoCount(), 1);

    ASSERT_TRUE(Manager()->Undo(op));
    EXPECT_EQ(Order(), "F1 F2 F3 F4 F5");
    EXPECT_EQ(Selected(), (std::vector<TLFrame*>{f[2], f[1], f[3]}));
    EXPECT_EQ(f[1]->m_pPage, page);

    ASSERT_TRUE(Manager()->Redo(op));
    EXPECT_EQ(Order(), "F1 F5");
    EXPECT_TRUE(Selected().empty());
    ASSERT_TRUE(Manager()->Undo(op));
    EXPECT_EQ(Order(), "F1 F2 F3 F4 F5");
}

// A deleted frame whose page has gone since: undo adds a page after the last one and puts the
// frame back on it; a page further away fails before anything moves.
TEST_F(FrameListUndoTest, DeletedFrameOnAPageGoneAddsAPage) {
    TLFrame* lone = AddFrame(FRAME_RECTANGLE, {0, 0, 500, 500}, second->m_pObjectFrames);
    lone->SetPage(second, 0);
    SelectAll({lone});
    Manager()->Reset();
    op->DeleteSelectedFrames(true);
    ASSERT_EQ(second->m_pObjectFrames->GetCount(), 0);
    auto* record = static_cast<TLUndoFrameDelete*>(Manager()->GetUndoTop()->record);
    ASSERT_EQ(record->m_items.size(), 1u);

    d.doc.m_pBodyPages->RemovePages(2, 1, TRUE);
    second = nullptr;
    ASSERT_EQ(d.doc.GetCurPageCount(), 1);
    record->m_items[0].page = 3;
    EXPECT_FALSE(Manager()->Undo(op));
    EXPECT_EQ(d.doc.GetCurPageCount(), 1);
    Manager()->Reset();

    SelectAll({f[0] = AddFrame(FRAME_RECTANGLE, {0, 0, 500, 500})});
    op->DeleteSelectedFrames(true);
    record = static_cast<TLUndoFrameDelete*>(Manager()->GetUndoTop()->record);
    record->m_items[0].page = 2;
    ASSERT_TRUE(Manager()->Undo(op));
    ASSERT_EQ(d.doc.GetCurPageCount(), 2);
    EXPECT_EQ(ListOf(d.doc.m_pBodyPages->GetPage(2)->m_pObjectFrames), (std::vector<TLFrame*>{f[0]}));
}

// Pasted frames: undo takes them out, redo puts them back where they were pasted, selected.
TEST_F(FrameListUndoTest, PastedFramesUndoneAndRedone) {
    AddFive();
    SelectAll({f[2], f[3], f[4]});
    Manager()->Reset();
    ASSERT_TRUE(Manager()->AddUndo(UNDO_PASTE_FRAMES, TLUndoManager::MakePasteFramesRecord(op)));

    ASSERT_TRUE(Manager()->Undo(op));
    EXPECT_EQ(Order(), "F1 F2");
    EXPECT_TRUE(Selected().empty());
    ASSERT_TRUE(Manager()->Redo(op));
    EXPECT_EQ(Order(), "F1 F2 F3 F4 F5");
    EXPECT_EQ(Selected().size(), 3u);
    ASSERT_TRUE(Manager()->Undo(op));
    EXPECT_EQ(Order(), "F1 F2");
}

// A created frame: undo takes it out, redo puts it back after the frame it followed, selected.
TEST_F(FrameListUndoTest, CreatedFrameUndoneAndRedone) {
    AddFive();
    Manager()->Reset();
    ASSERT_TRUE(
        Manager()->AddUndo(UNDO_INSERT_FRAMES, TLUndoManager::MakeFrameInsertRecord(op, f[2], FALSE)));
    ASSERT_TRUE(Manager()->Undo(op));
    EXPECT_EQ(Order(), "F1 F2 F4 F5");
    ASSERT_TRUE(Manager()->Redo(op));
    EXPECT_EQ(Order(), "F1 F2 F3 F4 F5");
    EXPECT_EQ(Selected(), (std::vector<TLFrame*>{f[2]}));
}

// A copied text box brings a copy of the frame placed in its text. Undoing the copy takes that frame
// out with it (it stayed behind in the document's anchored frames, anchored nowhere); redo brings
// both back.
TEST_F(FrameListUndoTest, ACopiedTextBoxTakesItsInlineFrameAlong) {
    TLFrame* box = AddFrame(FRAME_TEXTBOX, {0, 0, 3000, 2000});
    TLFrame* inner = AddFrame(FRAME_RECTANGLE, {0, 0, 500, 500});
    objects->Remove(inner);
    op->AttachFrameInline(box->GetFirstLine(), 0, inner, FALSE);
    TLFrameList* anchored = d.doc.m_pAnchoredFrames.get();
    ASSERT_EQ(anchored->GetCount(), 1);
    SelectAll({box});
    Manager()->Reset();
    op->DuplicateSelectionToPage(page, 20, 0);
    ASSERT_EQ(anchored->GetCount(), 2);
    ASSERT_TRUE(Manager()->AddUndo(UNDO_INSERT_FRAMES,
                                   TLUndoManager::MakeSelectionInsertRecord(op, op->m_pSelection)));
    for (int round = 0; round < 2; ++round) {
        ASSERT_TRUE(Manager()->Undo(op));
        EXPECT_EQ(ListOf(objects), (std::vector<TLFrame*>{box}));
        EXPECT_EQ(ListOf(anchored), (std::vector<TLFrame*>{inner}));
        ASSERT_TRUE(Manager()->Redo(op));
        EXPECT_EQ(objects->GetCount(), 2);
        EXPECT_EQ(anchored->GetCount(), 2);
    }
}

// A cell's frame in the frame selection does not leave with the Delete key: it belongs to its table
// (undoing its deletion would put it on the page beside the table that still holds it). Nothing
// of the selection leaves, and nothing is recorded.
TEST_F(FrameListUndoTest, ACellFrameStaysWithItsTable) {
    AddFive();
    TLTableOP* tables = op->SetActive();
    tables->m_nNewRows = 2;
    tables->m_nNewCols = 2;
    TLFrame* table = op->CreateTable(page, RECT{6000, 9000, 9000, 9600});
    ASSERT_NE(table, nullptr);
    tables->ResetCurrentTable();
    const std::vector<TLFrame*> cells = g_ObjectServices.GetCellTextFrames(table);
    ASSERT_EQ(cells.size(), 4u);
    const std::string before = Order();
    Manager()->Reset();
    SelectAll({f[1], cells[2]});
    op->DeleteSelectedFrames(true);
    EXPECT_EQ(Order(), before);
    EXPECT_EQ(Manager()->GetUndoCount(), 0);
    EXPECT_EQ(g_ObjectServices.GetCellTextFrames(table), cells);
}
