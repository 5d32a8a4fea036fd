// The stacking order of the selected frames in their page's object list and the layer behind the
// text; grouping and ungrouping them. Each adds its entry to the history.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "frame_order_fixture.h"
#include "platform/win/msgbox.h"

namespace {

using FrameOrderTest = FiveFramesTest;

}  // namespace

// To the front the selected frames go to the tail in selection order, to the back to the head in
// reverse selection order and behind the text.
TEST_F(FrameOrderTest, FrontAndBackKeepTheSelectionOrder) {
    struct Case {
        const char* name;
        std::function<void(TLTalOp*)> command;
        const char* want;
    };
    const Case cases[] = {
        {"to the front", [](TLTalOp* o) { o->BringToFront(); }, "F1 F3 F5 F2 F4"},
        {"to the back", [](TLTalOp* o) { o->SendToBack(); }, "F4b F2b F1 F3 F5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AddFive();
        f[3]->m_dwFlags |= FF_BEHIND_TEXT;
        Select({f[1], f[3]});
        TLUndoManager* manager = HistoryWithOneEntry();
        c.command(op);
        EXPECT_EQ(Order(), c.want);
        EXPECT_TRUE(d.doc.IsModified());
        EXPECT_EQ(manager->GetUndoCount(), 2);
        Select({});
        objects->RemoveAll();
        d.doc.SetModifiedFlag(FALSE);
    }
}

// One step forward or backward passes the frames it does not touch; out of or into the back layer
// it changes the frame's layer first.
TEST_F(FrameOrderTest, OneStepGoesPastTheNextFrameItTouches) {
    struct Case {
        const char* name;
        int selected;
        bool forward;
        RECT moveTo;       // the selected frame's new rectangle (empty: kept)
        DWORD behindMask;  // bit i: F(i+1) starts behind the text
        const char* want;
        bool changed;
    };
    const RECT kept = {0, 0, 0, 0};
    const Case cases[] = {
        {"forward touching nothing stays", 1, true, kept, 0, "F1 F2 F3 F4 F5", false},
        {"forward past the fourth it overlaps", 1, true, {3200, 0, 3700, 500}, 0, "F1 F3 F4 F2 F5", true},
        {"an edge shared with the third counts", 1, true, {1500, 0, 2000, 500}, 0, "F1 F3 F2 F4 F5", true},
        {"the last behind the text comes out in place", 1, true, kept, 0x3, "F1b F2 F3 F4 F5", true},
        {"last in the list: out of the back layer", 4, true, kept, 0x10, "F1 F2 F3 F4 F5", true},
        {"backward touching nothing stays", 3, false, kept, 0, "F1 F2 F3 F4 F5", false},
        {"backward past the second it overlaps", 3, false, {1200, 0, 1700, 500}, 0, "F1 F4 F2 F3 F5", true},
        {"into the back layer on top of it", 3, false, kept, 0x3, "F1b F2b F4b F3 F5", true},
        {"first in the list goes behind the text", 0, false, kept, 0, "F1b F2 F3 F4 F5", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AddFive();
        for (int i = 0; i < 5; ++i)
            if (c.behindMask & (1u << i)) f[i]->m_dwFlags |= FF_BEHIND_TEXT;
        if (c.moveTo.right) f[c.selected]->m_rect = c.moveTo;
        Select({f[c.selected]});
        d.doc.SetModifiedFlag(FALSE);
        if (c.forward)
            op->BringForward();
        else
            op->SendBackward();
        EXPECT_EQ(Order(), c.want);
        EXPECT_EQ(d.doc.IsModified() != FALSE, c.changed);
        Select({});
        objects->RemoveAll();
    }
}

// A selected frame directly followed by the next selected one stays behind it.
TEST_F(FrameOrderTest, ForwardDoesNotPassTheNextSelectedFrame) {
    AddFive();
    f[1]->m_rect = {1000, 0, 2000, 500};  // touches F3
    Select({f[1], f[2]});
    op->BringForward();
    EXPECT_EQ(Order(), "F1 F2 F3 F4 F5");
}

// Nothing is reordered for a table cell's text selected first.
TEST_F(FrameOrderTest, ACellTextFirstOrdersNothing) {
    AddFive();
    TLFrame* cell = AddFrame(FRAME_CELL, {0, 0, 500, 500});
    Select({cell, f[0]});
    op->BringToFront();
    EXPECT_EQ(Order(), "F1 F2 F3 F4 F5 G");
    EXPECT_FALSE(d.doc.IsModified());
}

// The selected frames of the list go into a group in their stacking order; the group takes the
// place of the last selected and is selected alone, its rectangle the union of theirs.
TEST_F(FrameOrderTest, GroupingTakesTheSelectedFramesInStackingOrder) {
    AddFive();
    TLUndoManager* manager = HistoryWithOneEntry();
    Select({f[3], f[1], f[2]});
    op->GroupFrames();
    ASSERT_EQ(objects->GetCount(), 3);
    TLFrame* group = ListOf(objects)[1];
    EXPECT_EQ(Order(), "F1 G F5");
    ASSERT_EQ(group->m_nKind, FRAME_GROUP);
    EXPECT_EQ(ListOf(group->GetChildList()), (std::vector<TLFrame*>{f[1], f[2], f[3]}));
    EXPECT_EQ(group->m_rect.left, 1000);
    EXPECT_EQ(group->m_rect.right, 3500);
    EXPECT_EQ(group->m_rect.bottom, 500);
    EXPECT_EQ(group->m_ptCorner[2].x, 3500);
    EXPECT_EQ(f[2]->m_pPage, page);
    EXPECT_EQ(Selected(), (std::vector<TLFrame*>{group}));
    EXPECT_TRUE(d.doc.IsModified());
    EXPECT_EQ(manager->GetUndoCount(), 2);

    // Ungrouping the group with a plain frame selects the children, in stacking order, where the
    // group was, and keeps the plain frame.
    Select({group, f[4]});
    op->UngroupFrames();
    EXPECT_EQ(Order(), "F1 F2 F3 F4 F5");
    EXPECT_EQ(Selected(), (std::vector<TLFrame*>{f[1], f[2], f[3], f[4]}));
}

// Grouping needs two frames and no cell text first; ungrouping beeps for a frame placed in the
// text and changes nothing; without a group it only marks the document.
TEST_F(FrameOrderTest, GroupingAndUngroupingThatChangeNothing) {
    AddFive();
    TLFrame* cell = AddFrame(FRAME_CELL, {0, 0, 500, 500});
    for (auto frames : {std::initializer_list<TLFrame*>{f[0]}, {cell, f[0]}}) {
        Select(frames);
        op->GroupFrames();
        EXPECT_EQ(objects->GetCount(), 6);
        EXPECT_FALSE(d.doc.IsModified());
    }
    MessageBoxRecorder beeps;
    f[0]->m_dwFlags |= 0x100;
    Select({f[0], f[1]});
    TLUndoManager* manager = HistoryWithOneEntry();
    op->UngroupFrames();
    EXPECT_EQ(beeps.Beeps().size(), 1u);
    EXPECT_TRUE(manager->CanUndo());
    EXPECT_FALSE(d.doc.IsModified());
    f[0]->m_dwFlags &= ~DWORD(0x100);
    op->UngroupFrames();
    EXPECT_EQ(Selected(), (std::vector<TLFrame*>{f[0], f[1]}));
    EXPECT_EQ(objects->GetCount(), 6);
    EXPECT_TRUE(d.doc.IsModified());
}

// A group of frames placed in the text is not made: it would stand in the text without an anchor.
TEST_F(FrameOrderTest, FramesPlacedInTheTextAreNotGrouped) {
    TLFrame* a = AddFrame(FRAME_RECTANGLE, {0, 0, 500, 500}, d.doc.m_pAnchoredFrames.get());
    TLFrame* b = AddFrame(FRAME_RECTANGLE, {0, 0, 500, 500}, d.doc.m_pAnchoredFrames.get());
    Select({a, b});
    EXPECT_EQ(op->BuildGroupFrame(), nullptr);
    EXPECT_EQ(a->m_pOwnerList, d.doc.m_pAnchoredFrames.get());
}
