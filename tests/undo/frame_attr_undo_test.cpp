// Undo and redo of the colours and lines of the selected frames: the recorded attributes, shape
// objects and frame fields come back by id, exchanged in place, and the frames stand selected.
#include <gtest/gtest.h>

#include <vector>

#include "model/context/tal_op.h"
#include "model/document/document.h"
#include "model/document/frame.h"
#include "objedit/frame_edit_fixture.h"
#include "shapes/template_families.h"
#include "shell/tal_view.h"

namespace {

const COLORREF kRed = RGB(255, 0, 0);

class FrameAttrUndoTest : public FrameEditTest {
  protected:
    // A text box with a border template whose pen is black.
    TLFrame* AddShapedBox(const RECT& rc) {
        TLFrame* frame = AddFrame(FRAME_TEXTBOX, rc);
        auto* border = new TLBorder;
        const RECT logical = {0, 0, rc.right - rc.left, rc.bottom - rc.top};
        border->SetFrameRect(&logical, 0);
        border->m_pen.m_nStyle = 1;
        border->m_pen.m_crLine = RGB(0, 0, 0);
        frame->SetShapeObject(border);
        return frame;
    }
    TLUndoManager* Manager() { return op->GetUndoManager(); }
};

COLORREF PenOf(const TLFrame* frame) {
    return frame->m_pShape ? frame->m_pShape->m_pen.m_crLine
                           : static_cast<const TLDrawObj*>(frame->m_pContent)->m_pen.m_crLine;
}

}  // namespace

// The line colour on a shaped text box, a group of two drawing objects, and a bare text box that
// the colour gives a border: undo brings each back with the same frame objects, text and members,
// and selects what was selected (a group, not its members); redo repeats the change.
TEST_F(FrameAttrUndoTest, LineColourUndoneAndRedone) {
    TLFrame* box = AddShapedBox({0, 0, 3000, 2000});
    TLLineList* text = box->GetLineList();
    TLFrame* group = AddFrame(FRAME_GROUP, {4000, 0, 7000, 2000});
    TLFrame* a = AddFrame(FRAME_RECTANGLE, {4000, 0, 5000, 1000}, group->GetChildList());
    TLFrame* b = AddFrame(FRAME_ELLIPSE, {6000, 1000, 7000, 2000}, group->GetChildList());
    Obj(a)->m_pen.m_crLine = RGB(0, 0, 255);
    Obj(b)->m_pen.m_crLine = RGB(0, 255, 0);
    TLFrame* bare = AddFrame(FRAME_TEXTBOX, {0, 3000, 3000, 5000});
    const RECT bareInset = bare->m_rcInset;

    Select({box, group, bare});
    Manager()->Reset();
    op->SetSelectionLineColor(kRed, FALSE);
    ASSERT_EQ(Manager()->GetUndoCount(), 1);
    ASSERT_TRUE(bare->m_pShape);
    for (TLFrame* f : {box, a, b, bare}) EXPECT_EQ(PenOf(f), kRed);

    Select({});
    ASSERT_TRUE(Manager()->Undo(op));
    EXPECT_EQ(PenOf(box), RGB(0, 0, 0));
    EXPECT_EQ(PenOf(a), RGB(0, 0, 255));
    EXPECT_EQ(PenOf(b), RGB(0, 255, 0));
    EXPECT_EQ(bare->m_pShape, nullptr);
    EXPECT_EQ(bare->m_rcInset.left, bareInset.left);
    EXPECT_EQ(box->GetLineList(), text);
    EXPECT_EQ(ListOf(objects), (std::vector<TLFrame*>{box, group, bare}));
    EXPECT_EQ(ListOf(group->GetChildList()), (std::vector<TLFrame*>{a, b}));
    EXPECT_EQ(Selected(), (std::vector<TLFrame*>{box, group, bare}));

    ASSERT_TRUE(Manager()->Redo(op));
    for (TLFrame* f : {box, a, b, bare}) EXPECT_EQ(PenOf(f), kRed);
    ASSERT_TRUE(Manager()->Undo(op));
    EXPECT_EQ(PenOf(box), RGB(0, 0, 0));
    EXPECT_EQ(bare->m_pShape, nullptr);
}

// The border a colour gives a bare text box has its outline at once. Built only by the box's first
// move, it came back from an undo that moved the box back (placing it in the text and undoing that)
// unlike the border the box had before.
TEST_F(FrameAttrUndoTest, ABorderGivenByAColourHasItsOutline) {
    TLFrame* bare = AddFrame(FRAME_TEXTBOX, {0, 3000, 3000, 5000});
    Select({bare});
    op->SetSelectionLineColor(kRed, FALSE);
    ASSERT_TRUE(bare->m_pShape);
    const auto outline = [&] {
        std::vector<POINT> points;
        const TLTemplate* shape = bare->m_pShape;
        for (const TLPointArray* path : {&shape->m_strokePoints, &shape->m_fillPoints})
            for (INT_PTR i = 0; i < path->GetSize(); ++i) points.push_back((*path)[i]);
        return points;
    };
    const std::vector<POINT> given = outline();
    EXPECT_FALSE(given.empty());
    TLTalOp::OffsetFrame(&d.doc, page, bare, 500, 0, FALSE);
    TLTalOp::OffsetFrame(&d.doc, page, bare, -500, 0, FALSE);
    const std::vector<POINT> moved = outline();
    ASSERT_EQ(moved.size(), given.size());
    for (size_t i = 0; i < given.size(); ++i) {
        EXPECT_EQ(moved[i].x, given[i].x) << i;
        EXPECT_EQ(moved[i].y, given[i].y) << i;
    }
}

// With none of its frames left the colour's undo fails: the Undo command clears the history.
TEST_F(FrameAttrUndoTest, ColourUndoWithTheFramesGoneClearsTheHistory) {
    TLFrame* rect = AddFrame(FRAME_RECTANGLE, {0, 0, 1000, 1000});
    Select({rect});
    Manager()->Reset();
    op->SetSelectionLineColor(kRed, FALSE);
    ASSERT_EQ(Manager()->GetUndoCount(), 1);
    Select({});
    rect->Delete();
    op->m_pView->OnEditUndo();
    EXPECT_EQ(Manager()->GetUndoCount(), 0);
    EXPECT_EQ(Manager()->GetRedoCount(), 0);
    EXPECT_FALSE(op->m_pSelection->GetFirst());
}

// The border record keeps text and table frames only: drawing objects alone give a record without
// items, whose application changes nothing.
TEST_F(FrameAttrUndoTest, BorderRecordSkipsDrawingObjects) {
    TLFrame* rect = AddFrame(FRAME_RECTANGLE, {0, 0, 1000, 1000});
    Select({rect});
    TLUndoRecord* record = TLUndoManager::MakeFrameBorderRecord(op->m_pSelection);
    ASSERT_TRUE(record);
    Manager()->Reset();
    ASSERT_TRUE(Manager()->AddUndo(UNDO_FRAME_BORDER, record));
    EXPECT_TRUE(Manager()->Undo(op));
    EXPECT_FALSE(op->m_pSelection->GetFirst());
    Select({});
    EXPECT_EQ(TLUndoManager::MakeFrameBorderRecord(op->m_pSelection), nullptr);
}
