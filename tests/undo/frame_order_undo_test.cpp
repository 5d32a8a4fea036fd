// Undo and redo of the stacking order, grouping, ungrouping and flipping of the selected frames:
// the frames' places, layers and groups come back by id, and the recorded frames stand selected.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "model/document/document.h"
#include "model/document/frame.h"
#include "objedit/frame_order_fixture.h"

namespace {

class FrameOrderUndoTest : public FiveFramesTest {
  protected:
    TLUndoManager* Manager() { return op->GetUndoManager(); }
};

}  // namespace

// Each stacking command undone puts every frame back in its place and layer, whatever the step did
// to them, with the moved frames selected; redo repeats the step, a second undo restores again.
TEST_F(FrameOrderUndoTest, StackingStepsUndoToTheRecordedPlacesAndLayers) {
    struct Case {
        const char* name;
        std::function<void(TLTalOp*)> command;
        std::vector<int> selected;
        DWORD behindMask;  // bit i: F(i+1) starts behind the text
        RECT moveF2;       // F2's rectangle before the step (empty: kept)
        const char* after;
    };
    const RECT kept = {0, 0, 0, 0};
    const Case cases[] = {
        {"F3 then F2 to the front",
         [](TLTalOp* o) { o->BringToFront(); },
         {2, 1},
         0x6,
         kept,
         "F1 F4 F5 F3 F2"},
        {"F4 then F2 to the back",
         [](TLTalOp* o) { o->SendToBack(); },
         {3, 1},
         0x0,
         kept,
         "F2b F4b F1 F3 F5"},
        {"forward on the last frame only clears its flag",
         [](TLTalOp* o) { o->BringForward(); },
         {4},
         0x11,
         kept,
         "F1b F2 F3 F4 F5"},
        {"F2 forward past the frame it overlaps",
         [](TLTalOp* o) { o->BringForward(); },
         {1},
         0x0,
         {3200, 0, 3700, 500},
         "F1 F3 F4 F2 F5"},
        {"F4 backward into the back layer",
         [](TLTalOp* o) { o->SendBackward(); },
         {3},
         0x3,
         kept,
         "F1b F2b F4b F3 F5"},
        {"the first frame backward goes behind the text",
         [](TLTalOp* o) { o->SendBackward(); },
         {0},
         0x0,
         kept,
         "F1b F2 F3 F4 F5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AddFive();
        for (int i = 0; i < 5; ++i)
            if (c.behindMask & (1u << i)) f[i]->m_dwFlags |= FF_BEHIND_TEXT;
        if (c.moveF2.right) f[1]->m_rect = c.moveF2;
        const std::string before = Order();
        std::vector<TLFrame*> selection;
        for (int i : c.selected) selection.push_back(f[i]);
        op->m_pSelection->RemoveAll();
        for (TLFrame* x : selection) op->m_pSelection->Add(x);
        Manager()->Reset();
        c.command(op);
        EXPECT_EQ(Order(), c.after);
        Select({});
        ASSERT_TRUE(Manager()->Undo(op));
        EXPECT_EQ(Order(), before);
        EXPECT_EQ(Selected(), selection);
        Select({});
        ASSERT_TRUE(Manager()->Redo(op));
        EXPECT_EQ(Order(), c.after);
        EXPECT_EQ(Selected(), selection);
        ASSERT_TRUE(Manager()->Undo(op));
        EXPECT_EQ(Order(), before);
        EXPECT_EQ(Manager()->GetUndoCount(), 0);
        Select({});
        objects->RemoveAll();
    }
}

// Grouping three frames, undoing and redoing gives a group with the first group's id; the undo
// puts the members back at their places, selected as they were, the redo selects the group alone.
TEST_F(FrameOrderUndoTest, GroupUndoneAndRedoneKeepsItsId) {
    AddFive();
    Select({f[3], f[1], f[2]});
    Manager()->Reset();
    op->GroupFrames();
    ASSERT_EQ(Order(), "F1 G F5");
    const DWORD id = ListOf(objects)[1]->m_nId;

    ASSERT_TRUE(Manager()->Undo(op));
    EXPECT_EQ(Order(), "F1 F2 F3 F4 F5");
    EXPECT_EQ(Selected(), (std::vector<TLFrame*>{f[3], f[1], f[2]}));

    Select({});
    ASSERT_TRUE(Manager()->Redo(op));
    ASSERT_EQ(Order(), "F1 G F5");
    TLFrame* group = ListOf(objects)[1];
    EXPECT_EQ(group->m_nId, id);
    EXPECT_EQ(ListOf(group->GetChildList()), (std::vector<TLFrame*>{f[1], f[2], f[3]}));
    EXPECT_EQ(Selected(), (std::vector<TLFrame*>{group}));

    // The record still names the group: a second cycle works the same.
    ASSERT_TRUE(Manager()->Undo(op));
    EXPECT_EQ(Order(), "F1 F2 F3 F4 F5");
    ASSERT_TRUE(Manager()->Redo(op));
    EXPECT_EQ(ListOf(objects)[1]->m_nId, id);
}

// Ungrouping two groups at once: undo rebuilds both with their old ids and selects both; redo
// takes them apart again and selects the members.
TEST_F(FrameOrderUndoTest, TwoGroupsUngroupedComeBackSelected) {
    AddFive();
    Select({f[0], f[1]});
    op->GroupFrames();
    TLFrame* g1 = op->m_pSelection->GetFirstFrame();
    Select({f[3], f[4]});
    op->GroupFrames();
    TLFrame* g2 = op->m_pSelection->GetFirstFrame();
    const DWORD id1 = g1->m_nId, id2 = g2->m_nId;
    ASSERT_EQ(Order(), "G F3 G");

    Select({g1, g2});
    Manager()->Reset();
    op->UngroupFrames();
    ASSERT_EQ(Order(), "F1 F2 F3 F4 F5");

    ASSERT_TRUE(Manager()->Undo(op));
    EXPECT_EQ(Order(), "G F3 G");
    const std::vector<TLFrame*> list = ListOf(objects);
    EXPECT_EQ(list[0]->m_nId, id1);
    EXPECT_EQ(list[2]->m_nId, id2);
    EXPECT_EQ(ListOf(list[2]->GetChildList()), (std::vector<TLFrame*>{f[3], f[4]}));
    EXPECT_EQ(Selected(), (std::vector<TLFrame*>{list[0], list[2]}));

    ASSERT_TRUE(Manager()->Redo(op));
    EXPECT_EQ(Order(), "F1 F2 F3 F4 F5");
    EXPECT_EQ(Selected(), (std::vector<TLFrame*>{f[0], f[1], f[3], f[4]}));
}

// A group stands where the last selected member stood. Redo selects the members in list order,
// yet puts the group back at the place it was made at; undoing an ungroup gives the group back its
// own rectangle and flags, which a scaled group's members no longer add up to exactly.
TEST_F(FrameOrderUndoTest, GroupsComeBackWhereAndAsTheyWere) {
    AddFive();
    Select({f[3], f[0]});
    Manager()->Reset();
    op->GroupFrames();
    ASSERT_EQ(Order(), "G F2 F3 F5");
    ASSERT_TRUE(Manager()->Undo(op));
    ASSERT_TRUE(Manager()->Redo(op));
    EXPECT_EQ(Order(), "G F2 F3 F5");

    TLFrame* group = ListOf(objects)[0];
    const RECT own = {group->m_rect.left - 7, group->m_rect.top, group->m_rect.right + 3,
                      group->m_rect.bottom};
    group->m_rect = own;
    group->m_dwFlags |= FF_BEHIND_TEXT;
    Select({group});
    Manager()->Reset();
    op->UngroupFrames();
    ASSERT_EQ(Order(), "F1 F4 F2 F3 F5");
    ASSERT_TRUE(Manager()->Undo(op));
    group = ListOf(objects)[0];
    EXPECT_EQ(Order(), "Gb F2 F3 F5");
    EXPECT_EQ(group->m_rect.left, own.left);
    EXPECT_EQ(group->m_rect.right, own.right);
    EXPECT_TRUE(group->m_dwFlags & FF_BEHIND_TEXT);
    ASSERT_TRUE(Manager()->Redo(op));
    ASSERT_TRUE(Manager()->Undo(op));
    EXPECT_EQ(ListOf(objects)[0]->m_rect.left, own.left);
}

// A group that is gone when its grouping is undone: the undo fails and keeps its entry (the Undo
// command then clears the history); a flip undone flips the recorded frames whether or not they
// are selected.
TEST_F(FrameOrderUndoTest, GroupGoneFailsAndFlipIsItsOwnInverse) {
    AddFive();
    Select({f[0], f[1]});
    Manager()->Reset();
    op->GroupFrames();
    TLFrame* group = op->m_pSelection->GetFirstFrame();
    Select({});
    group->m_nId = 9999;  // no frame answers to the recorded id any more
    EXPECT_FALSE(Manager()->Undo(op));
    EXPECT_EQ(Manager()->GetUndoCount(), 1);

    Manager()->Reset();
    Select({f[2]});
    TLUndoRecord* record = TLUndoManager::MakeFlipRecord(op->m_pSelection, 1, 0);
    op->FlipSelectionVertical();
    ASSERT_TRUE(Manager()->AddUndo(UNDO_FLIP, record));
    EXPECT_EQ(f[2]->m_ptCorner[0].y, 501);
    Select({f[4]});
    ASSERT_TRUE(Manager()->Undo(op));
    EXPECT_EQ(f[2]->m_ptCorner[0].y, 0);
    EXPECT_EQ(Selected(), (std::vector<TLFrame*>{f[2]}));
    ASSERT_TRUE(Manager()->Redo(op));
    EXPECT_EQ(f[2]->m_ptCorner[0].y, 501);
}
