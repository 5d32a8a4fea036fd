// Flipping the selected frames: corner points mirrored inside the frame's own rectangle, drawing
// objects with them, group children moved to their mirrored places, locked frames and the kinds
// that do not flip left alone.
#include <gtest/gtest.h>

#include "frame_edit_fixture.h"

namespace {

class FrameFlipTest : public FrameEditTest {};

}  // namespace

// The mirror sum of a span is its ends' sum rounded to odd for an even width and to even for an odd
// one; the object's points mirror about its width, plus one when even. The rectangle stays put.
TEST_F(FrameFlipTest, CornersAndObjectMirrorInsideTheRectangle) {
    struct Case {
        const char* name;
        RECT rc;
        bool horizontal;
        LONG cornerFrom, cornerTo;  // the first corner's coordinate along the flip, before and after
        LONG pointTo;               // the object's first point (at 0) after
    };
    const Case cases[] = {
        {"0..100 wide mirrors about 101", {0, 0, 100, 50}, true, 0, 101, 101},
        {"0..101 wide mirrors about 100", {0, 0, 101, 50}, true, 0, 100, 101},
        {"1000..1100 wide", {1000, 0, 1100, 50}, true, 1000, 1101, 101},
        {"vertical uses the height: 0..61", {0, 0, 100, 61}, false, 0, 60, 61},
        {"vertical, 10..50 high", {0, 10, 100, 50}, false, 10, 51, 41},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TLFrame* f = AddFrame(FRAME_RECTANGLE, c.rc);
        Select({f});
        if (c.horizontal)
            op->FlipSelectionHorizontal();
        else
            op->FlipSelectionVertical();
        const LONG corner = c.horizontal ? f->m_ptCorner[0].x : f->m_ptCorner[0].y;
        const LONG point = c.horizontal ? Obj(f)->m_pPoints[0].x : Obj(f)->m_pPoints[0].y;
        EXPECT_EQ(corner, c.cornerTo);
        EXPECT_EQ(point, c.pointTo);
        EXPECT_EQ(f->m_rect.left, c.rc.left);
        EXPECT_EQ(f->m_rect.right, c.rc.right);
        EXPECT_TRUE(d.doc.IsModified());
        // A second flip brings the corners back.
        if (c.horizontal)
            op->FlipSelectionHorizontal();
        else
            op->FlipSelectionVertical();
        EXPECT_EQ(c.horizontal ? f->m_ptCorner[0].x : f->m_ptCorner[0].y, c.cornerFrom);
        Select({});
        objects->DeleteFrame(f);
        d.doc.SetModifiedFlag(FALSE);
    }
}

// Inside a group 0..1000 wide a child at 100..200 goes to 798..898 (its middle 151 mirrored about
// 1000) and is flipped there; a vertical flip takes each child's height for its middle.
TEST_F(FrameFlipTest, GroupChildrenMoveToTheirMirroredPlaces) {
    TLFrame* group = AddFrame(FRAME_GROUP, {0, 0, 1000, 600});
    TLFrame* child = AddFrame(FRAME_RECTANGLE, {100, 0, 200, 101}, group->GetChildList());
    TLFrame* inner = AddFrame(FRAME_GROUP, {0, 200, 300, 600}, group->GetChildList());
    TLFrame* deep = AddFrame(FRAME_LINE, {0, 200, 100, 300}, inner->GetChildList());
    Select({group});
    op->FlipSelectionHorizontal();
    EXPECT_EQ(child->m_rect.left, 798);
    EXPECT_EQ(child->m_rect.right, 898);
    EXPECT_EQ(child->m_ptCorner[0].x, 899);  // mirrored in its new place: 798 + 898 rounded + 1 - 798
    // The nested group moves as a whole (middle 151 of its even width) with its child, then places
    // that child about its own sum 698 + 998: middle 749, so 698..798 goes to 896..996.
    EXPECT_EQ(inner->m_rect.left, 698);
    EXPECT_EQ(inner->m_rect.right, 998);
    EXPECT_EQ(deep->m_rect.left, 896);
    EXPECT_EQ(deep->m_rect.right, 996);
    EXPECT_EQ(group->m_rect.left, 0);
    EXPECT_EQ(group->m_rect.right, 1000);

    op->FlipSelectionVertical();
    // Height 101 (odd): middle (0 + 101) >> 1 = 50, mirrored about 600: 0 + 500 .. 101 + 500.
    EXPECT_EQ(child->m_rect.top, 500);
    EXPECT_EQ(child->m_rect.bottom, 601);
}

// Locked frames, connectors, header areas and text frames without the keep-proportion flag keep
// their corners; a selection of only such frames changes nothing and leaves the document unmodified.
TEST_F(FrameFlipTest, FramesThatDoNotFlip) {
    struct Case {
        const char* name;
        BYTE kind;
        DWORD flags;
        bool flips;
    };
    const Case cases[] = {
        {"a rectangle", FRAME_RECTANGLE, 0, true},
        {"a locked rectangle", FRAME_RECTANGLE, FF_LOCKED, false},
        {"a connector", FRAME_LINKER, 0, false},
        {"a header", FRAME_HEADER, 0, false},
        {"a text box", FRAME_TEXTBOX, 0, false},
        {"a text box keeping its proportions", FRAME_TEXTBOX, FF_KEEP_PROPORTION, true},
        {"a table keeping its proportions", FRAME_TABLE, FF_KEEP_PROPORTION, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TLFrame* f = AddFrame(c.kind, {0, 0, 100, 100});
        f->m_dwFlags |= c.flags;
        d.doc.SetModifiedFlag(FALSE);
        Select({f});
        op->FlipSelectionHorizontal();
        EXPECT_EQ(f->m_ptCorner[0].x, c.flips ? 101 : 0);
        EXPECT_EQ(d.doc.IsModified() != FALSE, c.flips);
        Select({});
        objects->DeleteFrame(f);
    }
}

// Beside a locked frame the others flip.
TEST_F(FrameFlipTest, ALockedFrameStaysWhileTheOthersFlip) {
    TLFrame* locked = AddFrame(FRAME_RECTANGLE, {0, 0, 100, 100});
    locked->m_dwFlags |= FF_LOCKED;
    TLFrame* free = AddFrame(FRAME_ELLIPSE, {200, 0, 300, 100});
    Select({locked, free});
    op->FlipSelectionHorizontal();
    EXPECT_EQ(locked->m_ptCorner[0].x, 0);
    EXPECT_EQ(free->m_ptCorner[0].x, 301);
}
