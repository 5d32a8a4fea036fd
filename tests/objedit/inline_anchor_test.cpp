// Placing the selected frame in the text and releasing it (command 4504), with titled objects.
#include <gtest/gtest.h>

#include "common/caret_fixture.h"
#include "common/table_frame.h"
#include "common/view_fixture.h"
#include "model/context/caret.h"
#include "model/context/selection_set.h"
#include "model/document/frame_list.h"
#include "platform/win/msgbox.h"
#include "res/command_ids.h"
#include "undo/undo_manager.h"

namespace {

// Where the frame's anchor node stands: the line and index, or {nullptr, 0}.
std::pair<TLLine*, int> AnchorOf(TLFrame* text, DWORD id) {
    for (TLLine* line = text->GetFirstLine(); line; line = text->GetLineList()->GetNext(line))
        for (int i = 0; i < line->GetCharCount(); ++i)
            if (line->GetNodeAt(i)->IsFrameAnchor() && line->GetNodeAt(i)->value == id) return {line, i};
    return {nullptr, 0};
}

bool InList(const TLFrameList* list, const TLFrame* frame) {
    for (TLFrame* f = list ? list->GetFirst() : nullptr; f; f = list->GetNext(f))
        if (f == frame) return true;
    return false;
}

}  // namespace

class InlineAnchorTest : public ViewTest {
  protected:
    void SetUp() override {
        ViewTest::SetUp();
        op = Show(1, 600, 400);
        page = d.doc.m_pBodyPages->GetPage(1);
        body = d.AddBody(page, {"abcd\n", "efgh\n"});
        body->m_rect = {1000, 1000, 10000, 14000};
        // Lines far apart, so that a corner on a line's text is not in another line's spacing.
        PlaceLine(Line(0), 300);
        PlaceLine(Line(1), 1300);
        caret = d.doc.m_pCaret.get();
    }
    void TearDown() override {
        d.doc.m_pSelectionSet->RemoveAll();
        ViewTest::TearDown();
    }
    TLLine* Line(int n) const { return n == 0 ? body->GetFirstLine() : body->GetFirstLine()->NextInFlow(); }
    // A floating text box on the page.
    TLFrame* FloatingBox(RECT rc) {
        TLFrame* box = d.AddTextBox(page, {"xy\n"});
        box->m_rect = rc;
        PlaceLine(box->GetFirstLine(), 300);
        return box;
    }
    // The frame alone selected, then the command as the menu or Alt+A gives it.
    void Toggle(TLFrame* frame) {
        op->m_pSelection->RemoveAll();
        op->m_pSelection->Add(frame);
        view->SendMessage(WM_COMMAND, ID_FRAME_ANCHOR, 0);
    }

    TLTalOp* op = nullptr;
    TLPage* page = nullptr;
    TLFrame* body = nullptr;
    TLCaret* caret = nullptr;
};

// A box whose corner lies on "efgh" goes in before "g"; released, it is on top of the page again.
// Without margins it gets 1 mm on every side and keeps them. Each change is an entry: undo
// anchors the box again at its place, and a second undo floats it at its first rectangle.
TEST_F(InlineAnchorTest, TheCommandAttachesAFrameAtItsCornerAndReleasesItKeepingItsMargins) {
    TLUndoManager* undo = op->GetUndoManager();
    ASSERT_TRUE(undo->AddUndo(UNDO_EXCHANGE_FRAME, new TLUndoRecord));
    TLFrame* box = FloatingBox({1000 + 220, 1000 + 1200, 3000, 3000});
    box->m_rcMargin = {0, 0, 0, 0};
    Toggle(box);
    EXPECT_EQ(AnchorOf(body, box->m_nId), std::make_pair(Line(1), 2));
    EXPECT_NE(box->GetAnchoringMode(), 0);
    EXPECT_EQ(d.doc.FindAnchoredFrame(box->m_nId), box);
    EXPECT_FALSE(InList(page->m_pObjectFrames, box));
    EXPECT_EQ(caret->m_nState, CARET_FRAMES);
    EXPECT_EQ(caret->m_pLine, Line(1));
    EXPECT_EQ(caret->m_nIndex, 2);
    EXPECT_EQ(undo->GetUndoCount(), 2);
    const RECT mm = {57, 57, 57, 57};
    EXPECT_TRUE(EqualRect(&box->m_rcMargin, &mm));

    TLFrame* other = FloatingBox({6000, 6000, 7000, 7000});
    Toggle(box);
    EXPECT_EQ(AnchorOf(body, box->m_nId).first, nullptr);
    EXPECT_EQ(box->GetAnchoringMode(), 0);
    EXPECT_EQ(d.doc.FindAnchoredFrame(box->m_nId), nullptr);
    EXPECT_EQ(page->m_pObjectFrames->GetLast(), box);
    EXPECT_TRUE(InList(page->m_pObjectFrames, other));
    EXPECT_EQ(caret->m_nState, CARET_OFF);
    EXPECT_TRUE(EqualRect(&box->m_rcMargin, &mm));
    EXPECT_TRUE(d.doc.IsModified());

    ASSERT_TRUE(undo->Undo(op));
    EXPECT_EQ(AnchorOf(body, box->m_nId), std::make_pair(Line(1), 2));
    EXPECT_EQ(d.doc.FindAnchoredFrame(box->m_nId), box);
    EXPECT_FALSE(InList(page->m_pObjectFrames, box));
    ASSERT_TRUE(undo->Undo(op));
    EXPECT_EQ(AnchorOf(body, box->m_nId).first, nullptr);
    EXPECT_EQ(page->m_pObjectFrames->GetLast(), other);
    EXPECT_EQ(box->m_rect.left, 1000 + 220);
    EXPECT_EQ(box->m_rect.top, 1000 + 1200);
    ASSERT_TRUE(undo->Redo(op));
    EXPECT_EQ(AnchorOf(body, box->m_nId), std::make_pair(Line(1), 2));
}

// The innermost text under the corner takes the frame: a table cell's text, the text of a frame
// already placed in the text. Where no text lies nothing changes.
TEST_F(InlineAnchorTest, TheCornerFindsTheInnermostTextACellOrAFramePlacedInText) {
    TLFrame* table = MakeTableFrame(1, 2);
    page->m_pObjectFrames->AddTail(table);
    table->SetPage(page, 0);
    TLFrame* cell = TableOf(table)->GetCell(0, 1)->m_pFrame;
    cell->m_pPage = page;
    PlaceLine(cell->GetFirstLine(), 300);

    TLFrame* placed = d.AddAnchored(Line(0), 1, {"pq\n"});
    placed->m_rect = {5000, 5000, 7000, 6000};
    PlaceLine(placed->GetFirstLine(), 300);

    TLFrame* intoCell = FloatingBox({2000 + 120, 2000 + 200, 2500, 2400});
    TLFrame* intoPlaced = FloatingBox({5000 + 120, 5000 + 200, 5500, 5400});
    TLFrame* nowhere = FloatingBox({500, 500, 800, 800});  // above the body, on the margin
    Toggle(intoCell);
    EXPECT_EQ(AnchorOf(cell, intoCell->m_nId).first, cell->GetFirstLine());
    Toggle(intoPlaced);
    EXPECT_EQ(AnchorOf(placed, intoPlaced->m_nId).first, placed->GetFirstLine());
    Toggle(nowhere);
    EXPECT_EQ(nowhere->GetAnchoringMode(), 0);
    EXPECT_TRUE(InList(page->m_pObjectFrames, nowhere));
}

// A table released from the body text goes behind every other frame of the page.
TEST_F(InlineAnchorTest, ATableReleasedFromBodyTextGoesToTheHeadOfThePageFrames) {
    FloatingBox({6000, 6000, 7000, 7000});
    TLFrame* table = MakeTableFrame(1, 1);
    d.Anchor(Line(0), 2, table);
    Toggle(table);
    EXPECT_EQ(page->m_pObjectFrames->GetFirst(), table);
    EXPECT_EQ(table->GetAnchoringMode(), 0);
    EXPECT_EQ(AnchorOf(body, table->m_nId).first, nullptr);
}

// A titled object asks first. No keeps everything; Yes puts the object where its title frame was
// and the title with its text leaves; undo brings the title back in one step.
TEST_F(InlineAnchorTest, ATitledObjectIsReleasedFromItsTitleOnlyWhenTheUserAgrees) {
    TLFrame* title = FloatingBox({2000, 3000, 6000, 5000});
    TLFrame* object = d.AddAnchored(title->GetFirstLine(), 1, {"o\n"});
    object->m_pPage = page;
    object->m_dwFlags |= 0x800;
    object->m_dwSpare2 = title->m_nId;
    title->m_dwSpare2 = object->m_nId;
    MessageBoxRecorder boxes;

    boxes.QueueResult(IDNO);
    Toggle(object);
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_EQ(boxes.Boxes()[0].type & (MB_YESNO | MB_ICONEXCLAMATION), UINT(MB_YESNO | MB_ICONEXCLAMATION));
    EXPECT_TRUE(InList(page->m_pObjectFrames, title));
    EXPECT_EQ(d.doc.FindAnchoredFrame(object->m_nId), object);

    boxes.QueueResult(IDYES);
    Toggle(object);
    EXPECT_FALSE(InList(page->m_pObjectFrames, title));
    EXPECT_TRUE(InList(page->m_pObjectFrames, object));
    EXPECT_EQ(object->GetAnchoringMode(), 0);
    EXPECT_EQ(object->m_dwFlags & 0xC00, 0u);
    TLUndoManager* undo = op->GetUndoManager();
    ASSERT_EQ(undo->GetUndoCount(), 1);
    EXPECT_EQ(undo->GetUndoTop()->code, UNDO_EXCHANGE_FRAME);

    ASSERT_TRUE(undo->Undo(op));
    EXPECT_TRUE(InList(page->m_pObjectFrames, title));
    EXPECT_FALSE(InList(page->m_pObjectFrames, object));
    EXPECT_EQ(d.doc.FindAnchoredFrame(object->m_nId), object);
}
