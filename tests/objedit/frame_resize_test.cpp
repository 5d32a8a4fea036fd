/*
 * Drives the resize of selected frames by their handles, mostly as pen drags through the view's
 * window, and twice by calling the scaling directly with given factors. At 96 dpi a pixel is 15
 * twips, which turns the pixel distances of the drags into the expected rectangles. The loops
 * reuse one view, selection and history for their cases, so a case restores selection mode,
 * empties the selection and deletes its frame before the next begins.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "common/hint_view.h"
#include "frame_pen_fixture.h"
#include "model/context/tal_op.h"
#include "objedit/frame_traits.h"
#include "objedit/track_state.h"
#include "platform/win/rect.h"
#include "platform/win/user.h"
#include "shapes/linker.h"
#include "undo/frame_move_undo.h"
#include "undo/undo_manager.h"

namespace {

// 1,500 twips = 100 pixels at 96 dpi.
const RECT kBox = {1500, 1500, 3000, 3000};

}  // namespace

class FrameResize : public FramePenTest {
  protected:
    // The client point of handle 1-8 of the box (the hit test's order: corners from top-left
    // clockwise, then the middles of top, right, bottom and left).
    POINT Handle(const RECT& r, int index) {
        // Entry 0 of the table is a filler that lets the handle numbers 1 to 8 index it directly.
        // For kBox the middles are at 2250, so handle 6 is the point (3000, 2250).
        const LONG mx = (r.left + r.right) / 2;
        const LONG my = (r.top + r.bottom) / 2;
        const POINT at[9] = {
            {0, 0},      {r.left, r.top}, {r.right, r.top}, {r.right, r.bottom}, {r.left, r.bottom},
            {mx, r.top}, {r.right, my},   {mx, r.bottom},   {r.left, my}};
        return Client(at[index]);
    }
};

TEST_F(FrameResize, HandleDragsScaleAboutTheFixedSide) {
    struct Case {
        const char* what;
        int handle;
        POINT by;  // pixels
        WPARAM flags;
        DWORD frameFlags;
        RECT expected;
    };
    // With kBox 1500 wide, 100 pixels add 1500 twips and double the width: right goes from 3000 to
    // 4500. Dragging -150 pixels puts the right side at 750, beyond the anchor at 1500, so the box
    // spans 750 to 1500. Kept proportions use the smaller factor: (100, 20) gives 2.0 and 1.2,
    // hence 1800 in both directions. Shift inverts the keep flag, so the two together scale
    // freely. With Ctrl, 10 pixels move both sides by 150.
    const Case cases[] = {
        {"bottom-right +100 % in x", 3, {100, 0}, 0, 0, {1500, 1500, 4500, 3000}},
        {"right side: only the width", 6, {50, 30}, 0, 0, {1500, 1500, 3750, 3000}},
        {"top side: only the height", 5, {30, -50}, 0, 0, {1500, 750, 3000, 3000}},
        {"past the anchor: mirrored", 3, {-150, 0}, 0, 0, {750, 1500, 1500, 3000}},
        {"Shift keeps the proportions", 3, {100, 20}, MK_SHIFT, 0, {1500, 1500, 3300, 3300}},
        {"the keep flag without Shift", 3, {100, 20}, 0, kFrameKeepProportionBit, {1500, 1500, 3300, 3300}},
        {"the keep flag with Shift is free",
         3,
         {100, 20},
         MK_SHIFT,
         kFrameKeepProportionBit,
         {1500, 1500, 4500, 3300}},
        {"Ctrl: the left side moves the other way", 6, {10, 0}, MK_CONTROL, 0, {1350, 1500, 3150, 3000}},
        {"onto the anchor: 10 twips", 3, {-100, -100}, 0, 0, {1500, 1500, 1510, 1510}},
        {"beyond the paper: 1 twip inside", 6, {2000, 0}, 0, 0, {1500, 1500, 11906 - 1, 3000}},
    };
    for (const Case& c : cases) {
        TLFrame* f = AddShape(page, kBox);
        f->m_dwFlags |= c.frameFlags;
        Select({f});
        TLUndoManager* undo = op->GetUndoManager();
        undo->Reset();
        // An earlier move entry for the same selection lies on the history first; a resize merged
        // into it would leave the count at 1. The record is made from the selection, so the frame
        // must be selected before.
        undo->AddUndo(UNDO_MOVE_FRAMES, TLUndoManager::MakeFrameMoveRecord(op->m_pSelection, 1, 1, 15, 0));
        const POINT from = Handle(kBox, c.handle);
        Drag(from, {from.x + c.by.x, from.y + c.by.y}, c.flags);
        EXPECT_NEAR(f->m_rect.left, c.expected.left, 1) << c.what;
        EXPECT_NEAR(f->m_rect.top, c.expected.top, 1) << c.what;
        EXPECT_NEAR(f->m_rect.right, c.expected.right, 1) << c.what;
        EXPECT_NEAR(f->m_rect.bottom, c.expected.bottom, 1) << c.what;
        // The resize is an entry of its own: undo gives the box back, redo the new size.
        ASSERT_EQ(undo->GetUndoCount(), 2) << c.what;
        // The size may be a twip off the table's value, so redo is compared with the rectangle the
        // drag really gave.
        const RECT resized = f->m_rect;
        ASSERT_TRUE(undo->Undo(op)) << c.what;
        EXPECT_TRUE(EqualRect(&f->m_rect, &kBox)) << c.what;
        EXPECT_EQ(Selected(), std::vector<TLFrame*>{f}) << c.what;
        ASSERT_TRUE(undo->Redo(op)) << c.what;
        EXPECT_TRUE(EqualRect(&f->m_rect, &resized)) << c.what;
        // Undo and redo leave the view in text editing; the next drag starts in frame selection.
        op->m_nMode = MODE_SELECT;
        // The selection is emptied before the frame is deleted, so that no node is left pointing
        // at it.
        op->m_pSelection->RemoveAll();
        page->m_pObjectFrames->DeleteFrame(f);
    }
}

TEST_F(FrameResize, ATapAnywhereOnAHandleChangesNothing) {
    // Off the pixel grid, so the handle's centre is not a whole pixel of the press.
    const RECT box = {2000, 2000, 4000, 3500};
    // The corner (4000, 3500) falls at 266.67 and 233.33 pixels. A size taken from the press point
    // instead of the distance moved would jump, by up to 30 twips for an offset of 2 pixels.
    const POINT offsets[] = {{0, 0}, {2, 1}, {-2, -2}, {1, -2}};
    for (const POINT by : offsets) {
        TLFrame* f = AddShape(page, box);
        Select({f});
        // Cleared after the frame is added and selected, so a set flag afterwards can come only
        // from the tap.
        d.doc.SetModifiedFlag(FALSE);
        const POINT centre = Handle(box, 3);
        Tap({centre.x + by.x, centre.y + by.y});
        EXPECT_TRUE(EqualRect(&f->m_rect, &box)) << by.x << "," << by.y << ": " << f->m_rect.right;
        EXPECT_FALSE(d.doc.IsModified()) << by.x << "," << by.y;
        op->m_nMode = MODE_SELECT;
        op->m_pSelection->RemoveAll();
        page->m_pObjectFrames->DeleteFrame(f);
    }
}

TEST_F(FrameResize, EscapeAndLockedFramesKeepTheirSize) {
    TLFrame* f = AddShape(page, kBox);
    TLFrame* locked = AddShape(page, {4500, 1500, 6000, 3000});
    locked->m_dwFlags |= kFrameLockedBit;
    Select({f, locked});
    const POINT from = Handle(kBox, 3);
    // No release is queued here: Escape has to end the tracking, after the move has already been
    // taken.
    Post(WM_MOUSEMOVE, {from.x + 50, from.y + 50}, MK_LBUTTON);
    PostMessageW(hwnd, WM_KEYDOWN, VK_ESCAPE, 0);
    Press(from);
    EXPECT_TRUE(EqualRect(&f->m_rect, &kBox));
    Drag(from, {from.x + 50, from.y + 50});
    EXPECT_EQ(f->m_rect.right, 3750);
    // The locked frame is selected too and would have gone to 6750 with the same drag.
    EXPECT_EQ(locked->m_rect.right, 6000);
    EXPECT_EQ(locked->m_rect.bottom, 3000);
}

TEST_F(FrameResize, ZeroWidthObjectsAreNotStretchedAndLinesKeepTheirDirection) {
    TLFrame* poly = AddShape(page, {1500, 1500, 1500, 3000});
    auto* obj = static_cast<TLDrawObj*>(poly->m_pContent);
    // Points are relative to the frame's top-left corner, so this is a vertical stroke of no width
    // inside a frame of no width.
    const POINT vertical[2] = {{0, 0}, {0, 1500}};
    obj->BuildPoly(vertical, 2);
    // A line from bottom-left to top-right.
    TLFrame* line = AddShape(page, {4500, 1500, 6000, 3000}, FRAME_LINE);
    auto* lineObj = static_cast<TLDrawObj*>(line->m_pContent);
    const POINT bl = {0, 1500};
    const POINT tr = {1500, 0};
    lineObj->BuildLine(&bl, &tr);
    Select({poly, line});
    // Set by hand because no press picks a handle in this test; it has to stand before the call.
    g_nTrackHandle = 6;  // the right side, anchored at the left
    op->ScaleSelectedFrames(page, op->m_pSelection, 2.0f, 1.0f, 100, -100, 0);
    // Twice a width of 0 is still 0, so the frame gets the least width of 10 twips. The points
    // must not follow: there is no ratio from 0 to 10, and they stay at x = 0.
    EXPECT_EQ(poly->m_rect.right - poly->m_rect.left, 10);
    int count = 0;
    std::unique_ptr<POINT[]> points(obj->CopyPoints(&count));
    ASSERT_EQ(count, 2);
    EXPECT_EQ(points[1].x, 0);
    EXPECT_EQ(points[1].y, 1500);
    EXPECT_EQ(line->m_rect.right, 7500);
    POINT s;
    POINT e;
    lineObj->GetStartPoint(&s);
    lineObj->GetEndPoint(&e);
    // The start stays at the lower left and only the end's x doubles, from 1500 to 3000.
    // Rebuilding the line from the corners of its rectangle would turn it into the other diagonal.
    EXPECT_EQ(s.x, 0);
    EXPECT_EQ(s.y, 1500);
    EXPECT_EQ(e.x, 3000);
    EXPECT_EQ(e.y, 0);
}

TEST_F(FrameResize, NestedGroupsScaleEveryChildAndTakeTheirUnion) {
    TLFrame* outer = d.doc.NewFrame(FRAME_GROUP);
    TLFrame* inner = d.doc.NewFrame(FRAME_GROUP);
    auto* outerList = new TLFrameList;
    auto* innerList = new TLFrameList;
    outer->SetChildList(outerList);
    inner->SetChildList(innerList);
    const RECT a = {1500, 1500, 3000, 3000};
    const RECT b = {3000, 3000, 4500, 4500};
    TLFrame* fa = d.doc.NewFrame(FRAME_RECTANGLE);
    fa->SetRect(&a, TRUE);
    TLFrame* fb = d.doc.NewFrame(FRAME_RECTANGLE);
    fb->SetRect(&b, TRUE);
    innerList->AddTail(fb);
    outerList->AddTail(fa);
    outerList->AddTail(inner);
    inner->SetRect(&b, TRUE);
    const RECT all = {1500, 1500, 4500, 4500};
    outer->SetRect(&all, TRUE);
    page->AddObjectFrame(outer);
    // The children were put into their lists while the groups were on no page, so the page is
    // passed down to them afterwards.
    outer->SetPage(page, SETPAGE_CHILDREN);
    Select({outer});
    g_nTrackHandle = 1;  // bottom-right, anchored at the top-left
    op->ScaleSelectedFrames(page, op->m_pSelection, 2.0f, 2.0f, 100, 100, 0);
    // Every child's corners fall on device pixels: within half a pixel of the exact scale.
    const int px = 8;
    // Distances from the anchor at 1500 double: 3000 becomes 1500 + 2 * 1500 = 4500, and 4500
    // becomes 1500 + 2 * 3000 = 7500. Half a pixel is 7.5 twips, rounded up to 8 for the
    // tolerance.
    EXPECT_NEAR(fa->m_rect.right, 4500, px);
    EXPECT_NEAR(fb->m_rect.left, 4500, px);
    EXPECT_NEAR(fb->m_rect.right, 7500, px);
    // Compared exactly, without the tolerance: a group's rectangle comes from its children after
    // their rounding, not from scaling its own.
    EXPECT_EQ(inner->m_rect.left, fb->m_rect.left);
    EXPECT_EQ(outer->m_rect.left, fa->m_rect.left);
    EXPECT_EQ(outer->m_rect.right, fb->m_rect.right);
    EXPECT_EQ(outer->m_rect.bottom, fb->m_rect.bottom);
}

// A bordered box resized by its handle reroutes the connector tied to it, and the view repaints
// where the connector stood and where it goes.
TEST_F(FrameResize, AConnectorRerouteIsRepainted) {
    TLFrame* box = d.AddTextBox(page, {"b\n"});
    box->SetRect(&kBox, TRUE);
    box->SetShape(1);
    TLFrame* connector = d.doc.NewFrame(FRAME_LINKER);
    page->AddObjectFrame(connector);
    auto* linker = new TLLinker;
    connector->m_pContent = linker;
    linker->BuildRoute(4000, 2000, 6000, 2000, FALSE);
    linker->SettleInFrame(connector);
    linker->ConnectEnd(box, 1, connector, 0);
    ASSERT_EQ(linker->GetConnectedId(FALSE), box->m_nId);
    // Taken after the end is tied to the box, so it is where the connector stands when the drag
    // begins.
    const RECT before = connector->m_rect;
    Select({box});
    HintView views;
    // Registered just around the drag, so the recorded rectangles belong to it, and removed before
    // the local object goes out of scope.
    d.doc.AddView(&views);
    const POINT from = Handle(kBox, 3);
    Drag(from, {from.x + 60, from.y + 40});
    d.doc.RemoveView(&views);
    const RECT after = connector->m_rect;
    // Without a real change of route the two repaint checks would say nothing.
    ASSERT_FALSE(EqualRect(&before, &after));
    // True when a single recorded rectangle contains r completely: the intersection must be r
    // itself. A partial overlap, or two rectangles covering r between them, does not count.
    auto repainted = [&views](const RECT& r) {
        RECT both;
        return std::any_of(views.rects.begin(), views.rects.end(), [&](const HintView::PageRect& p) {
            return IntersectRect(&both, &p.rect, &r) && EqualRect(&both, &r);
        });
    };
    EXPECT_TRUE(repainted(before));
    EXPECT_TRUE(repainted(after));
}
