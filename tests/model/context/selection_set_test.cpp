/*
 * Checks the list of selected frames on its own and through the code that uses it: the rubber-band
 * merge, arrow-key moves and handing frames to a page. The plain tests fill a set with frames made
 * on the spot, while the fixture tests open a view on page 1 and work on its text boxes. List
 * order is the recurring rule, as ends, merges and the page's own list are read back by position.
 */
#include <gtest/gtest.h>

#include "common/view_fixture.h"
#include "model/context/selection_set.h"
#include "undo/frame_move_undo.h"
#include "undo/undo_manager.h"

TEST(SelectionSet, OrderEndsAndRemoval) {
    TLFrame f1(FRAME_RECTANGLE), f2(FRAME_RECTANGLE), f3(FRAME_RECTANGLE);
    TLSelectionSet set;
    EXPECT_EQ(set.GetFirst(), nullptr);
    set.RemoveAll();  // nothing to do
    set.Add(&f2);
    set.AddHead(&f1);
    set.Add(&f3);
    set.Add(nullptr);  // ignored
    // The list is now f1, f2, f3, f2: the null added nothing, so four nodes stand for three
    // frames, and a search for f2 must stop at the earlier one.
    set.Add(&f2);      // a second node for the same frame
    ASSERT_EQ(set.GetCount(), 4);
    EXPECT_EQ(set.GetFirstFrame(), &f1);
    EXPECT_EQ(set.GetPrev(set.GetFirst()), nullptr);
    EXPECT_EQ(set.GetNext(set.GetLast()), nullptr);
    EXPECT_EQ(set.FindNode(&f2), set.GetNext(set.GetFirst()));

    TLSelectionSet copy;
    copy.Add(&f3);
    copy.CopyFrom(set);  // appends
    EXPECT_EQ(copy.GetCount(), 5);
    EXPECT_EQ(copy.GetFirstFrame(), &f3);

    // The flag is set by hand, so the check below proves that emptying the set clears it on the
    // frames themselves.
    for (TLFrame* f : {&f1, &f2, &f3}) f->m_dwFlags |= FF_SELECTED;
    set.RemoveAll();
    EXPECT_EQ(set.GetCount(), 0);
    for (TLFrame* f : {&f1, &f2, &f3}) EXPECT_EQ(f->m_dwFlags & FF_SELECTED, 0u);
}

TEST(SelectionSet, BoundRectOfTheSelectedFrames) {
    TLFrame a(FRAME_RECTANGLE), b(FRAME_RECTANGLE);
    a.m_rect = {100, 200, 300, 400};
    b.m_rect = {50, 250, 260, 500};
    TLSelectionSet set;
    RECT r = {1, 1, 1, 1};
    // An empty set still writes the rectangle: the right edge of 1 must become 0.
    set.GetBoundRect(&r, 0);
    EXPECT_EQ(r.right, 0);
    set.Add(&a);
    set.Add(&b);
    set.GetBoundRect(&r, 0);
    RECT ra;
    RECT rb;
    a.GetBoundRect(&ra, 0);
    b.GetBoundRect(&rb, 0);
    EXPECT_EQ(r.left, std::min(ra.left, rb.left));
    EXPECT_EQ(r.bottom, std::max(ra.bottom, rb.bottom));
}

using SelectionMoves = ViewTest;

TEST_F(SelectionMoves, RubberBandMergeIsTheSymmetricDifferenceInListOrder) {
    TLTalOp* op = Show(1);
    TLPage* page = d.doc.m_pBodyPages->GetPage(1);
    TLFrame* f1 = d.AddTextBox(page, {"1\n"});
    TLFrame* f2 = d.AddTextBox(page, {"2\n"});
    TLFrame* f3 = d.AddTextBox(page, {"3\n"});
    TLSelectionSet target;
    target.Add(f1);
    target.Add(f3);
    TLSelectionSet other;
    other.Add(f2);
    other.Add(f3);
    // f3 is in both sets and drops out; f1 stays and f2 joins it. The merge uses up the second set
    // and returns the first node of the result.
    TLSelectionNode* first = op->OrderSelectionByList(&target, &other);
    ASSERT_EQ(target.GetCount(), 2);
    EXPECT_EQ(first->m_pFrame, f1);
    EXPECT_EQ(target.GetNext(first)->m_pFrame, f2);
    EXPECT_EQ(other.GetCount(), 0);
}

TEST_F(SelectionMoves, ArrowKeysMoveByAPixelAndCollapseIntoOneUndoStep) {
    TLTalOp* op = Show(1);
    TLPage* page = d.doc.m_pBodyPages->GetPage(1);
    TLFrame* box = d.AddTextBox(page, {"x\n"});
    box->m_rect = {1440, 1440, 2880, 2880};
    d.doc.m_pSelectionSet->Add(box);
    TLUndoManager* undo = d.doc.m_pUndoManager.get();
    op->MoveSelectionByKey(VK_RIGHT, 1);
    EXPECT_EQ(box->m_rect.left, 1455);
    // The cast is unchecked and holds only while the top step is a frame move. The top is fetched
    // anew on each call, so it also serves after the second key press.
    auto topMove = [&] { return static_cast<const TLUndoFrameMove*>(undo->GetUndoTop()->record); };
    ASSERT_EQ(undo->GetUndoCount(), 1);
    EXPECT_EQ(undo->GetUndoTop()->code, UNDO_MOVE_FRAMES);
    EXPECT_EQ(topMove()->m_dx, 15);
    EXPECT_EQ(topMove()->m_frames.size(), 1u);
    // A second press in the same direction adds to the existing step: 15 + 15 = 30, still one undo
    // entry.
    op->MoveSelectionByKey(VK_RIGHT, 1);
    ASSERT_EQ(undo->GetUndoCount(), 1);
    EXPECT_EQ(topMove()->m_dx, 30);

    // A frame anchored in text is not moved by keys.
    box->m_dwFlags |= 0x100;
    op->MoveSelectionByKey(VK_RIGHT, 1);
    EXPECT_EQ(box->m_rect.left, 1470);
    d.doc.m_pSelectionSet->RemoveAll();
}

TEST(SelectionSet, PageTakesTheSelectedFramesInOrder) {
    TextDoc d;
    TLPage* page = d.AddPage();
    TLFrame* a = d.doc.NewFrame(FRAME_RECTANGLE);
    TLFrame* b = d.doc.NewFrame(FRAME_RECTANGLE);
    TLSelectionSet set;
    // b goes in first although a was created first, so creation order cannot pass for selection
    // order.
    set.Add(b);
    set.Add(a);
    page->AddObjectFrames(&set);
    EXPECT_EQ(page->m_pObjectFrames->GetFirst(), b);
    EXPECT_EQ(page->m_pObjectFrames->GetLast(), a);
    EXPECT_EQ(a->m_pPage, page);
}
