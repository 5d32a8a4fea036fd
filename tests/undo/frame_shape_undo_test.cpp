// Undo and redo of the geometry of resized frames: the recorded rectangles, corners and objects
// come back by id, a group with its members, and only the frames of the selection stand selected;
// the frames at a connector's ends list it as they did.
#include <gtest/gtest.h>

#include <vector>

#include "model/context/tal_op.h"
#include "model/document/frame.h"
#include "objedit/frame_edit_fixture.h"
#include "objedit/frame_edit_steps.h"
#include "shapes/linker.h"
#include "shapes/template.h"

namespace {

using FrameShapeUndoTest = FrameEditTest;

// The frame's rectangle, corners and object points, for comparing whole states.
std::vector<LONG> GeometryOf(TLFrame* frame) {
    std::vector<LONG> out = {frame->m_rect.left, frame->m_rect.top, frame->m_rect.right,
                             frame->m_rect.bottom};
    for (const POINT& p : frame->m_ptCorner) out.insert(out.end(), {p.x, p.y});
    if (auto* obj = dynamic_cast<TLDrawObj*>(frame->m_pContent))
        for (int i = 0; i < obj->m_nPoints; ++i)
            out.insert(out.end(), {obj->m_pPoints[i].x, obj->m_pPoints[i].y});
    return out;
}

}  // namespace

// A rectangle and a group of two scaled as the resize does: undo gives back every rectangle,
// corner and point, members too, with the rectangle and the group selected and not the members;
// redo gives the scaled state, and a second undo the first one again.
TEST_F(FrameShapeUndoTest, ScaledFramesAndGroupMembersComeBack) {
    TLFrame* rect = AddFrame(FRAME_RECTANGLE, {0, 0, 1000, 700});
    TLFrame* group = AddFrame(FRAME_GROUP, {2000, 0, 5000, 1500});
    TLFrame* a = AddFrame(FRAME_RECTANGLE, {2000, 0, 3000, 1000}, group->GetChildList());
    TLFrame* b = AddFrame(FRAME_ELLIPSE, {4000, 500, 5000, 1500}, group->GetChildList());
    const std::vector<TLFrame*> all = {rect, group, a, b};
    std::vector<std::vector<LONG>> before;
    for (TLFrame* f : all) before.push_back(GeometryOf(f));

    Select({rect, group});
    TLUndoManager* manager = op->GetUndoManager();
    manager->Reset();
    TLUndoRecord* record = TLUndoManager::MakeSelectionShapeRecord(op->m_pSelection);
    op->ScaleSelectedFrames(page, op->m_pSelection, 1.5f, 2.0f, 0, 0, 0);
    CommitFrameEditUndo(op, UNDO_FRAME_SHAPE, record);
    ASSERT_EQ(manager->GetUndoCount(), 1);
    std::vector<std::vector<LONG>> after;
    for (TLFrame* f : all) after.push_back(GeometryOf(f));
    ASSERT_NE(after[2], before[2]);

    for (int round = 0; round < 2; ++round) {
        Select({});
        ASSERT_TRUE(manager->Undo(op));
        for (size_t i = 0; i < all.size(); ++i) EXPECT_EQ(GeometryOf(all[i]), before[i]) << i;
        EXPECT_EQ(Selected(), (std::vector<TLFrame*>{rect, group}));
        if (round == 1) break;
        ASSERT_TRUE(manager->Redo(op));
        for (size_t i = 0; i < all.size(); ++i) EXPECT_EQ(GeometryOf(all[i]), after[i]) << i;
    }
}

// Undoing a resize when the frame has gone since fails nothing: the missing frame is skipped.
TEST_F(FrameShapeUndoTest, AFrameGoneIsSkipped) {
    TLFrame* rect = AddFrame(FRAME_RECTANGLE, {0, 0, 1000, 700});
    Select({rect});
    TLUndoManager* manager = op->GetUndoManager();
    manager->Reset();
    ASSERT_TRUE(manager->AddUndo(UNDO_FRAME_SHAPE, TLUndoManager::MakeFrameShapeRecord(rect)));
    Select({});
    objects->DeleteFrame(rect);
    EXPECT_TRUE(manager->Undo(op));
    EXPECT_TRUE(Selected().empty());
}

// A connector in a resized group, its start tied to a box outside the group: undo and redo give the
// box's list of connectors back as it was at each step. A connector copied with its ties is not in
// the box's list, and undoing does not add it there.
TEST_F(FrameShapeUndoTest, TheEndFramesOfAConnectorKeepTheirLists) {
    for (const bool listed : {true, false}) {
        SCOPED_TRACE(listed ? "tied by the box" : "a copy the box does not know");
        TLFrame* box = AddFrame(FRAME_TEXTBOX, {0, 0, 1440, 1440});
        box->SetShape(1);
        TLFrame* group = AddFrame(FRAME_GROUP, {2000, 500, 5000, 1500});
        TLFrame* connector = AddFrame(FRAME_LINKER, {2000, 720, 4000, 720}, group->GetChildList());
        AddFrame(FRAME_RECTANGLE, {4000, 500, 5000, 1500}, group->GetChildList());
        auto* linker = new TLLinker;
        connector->m_pContent = linker;
        linker->BuildRoute(2000, 720, 4000, 720, FALSE);
        linker->SettleInFrame(connector);
        linker->m_nStartFrameId = box->m_nId;
        linker->m_nStartSide = LINK_SIDE_RIGHT;
        if (listed) box->m_pShape->m_attachments.Add(connector->m_nId, LINK_SIDE_RIGHT);
        const DWORD sideBefore = box->m_pShape->m_attachments.Lookup(connector->m_nId);

        Select({group});
        TLUndoManager* manager = op->GetUndoManager();
        manager->Reset();
        TLUndoRecord* record = TLUndoManager::MakeSelectionShapeRecord(op->m_pSelection);
        op->ScaleSelectedFrames(page, op->m_pSelection, 1.5f, 2.0f, 0, 0, 0);
        CommitFrameEditUndo(op, UNDO_FRAME_SHAPE, record);
        const DWORD sideAfter = box->m_pShape->m_attachments.Lookup(connector->m_nId);

        for (int round = 0; round < 2; ++round) {
            ASSERT_TRUE(manager->Undo(op));
            EXPECT_EQ(box->m_pShape->m_attachments.Lookup(connector->m_nId), sideBefore);
            EXPECT_EQ(box->m_pShape->m_attachments.GetSize(), listed ? 1 : 0);
            EXPECT_EQ(static_cast<TLLinker*>(connector->m_pContent)->m_nStartFrameId, box->m_nId);
            ASSERT_TRUE(manager->Redo(op));
            EXPECT_EQ(box->m_pShape->m_attachments.Lookup(connector->m_nId), sideAfter);
        }
        Select({});
        objects->RemoveAll();
    }
}
