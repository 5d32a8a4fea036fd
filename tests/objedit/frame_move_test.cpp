/*
 * Moves frames about a page in three ways: by the selection with deltas in pixels, by a direct
 * offset in twips, and to an absolute corner. The tests follow a move down into what a frame
 * carries: group children, table cells, and text lines with the frames anchored in them.
 * Connectors are the exception, since a connected end can hold them in place. Selection moves need
 * their frames selected first and scale the deltas by 15, so 10 becomes 150.
 */
#include <gtest/gtest.h>

#include "common/table_frame.h"
#include "frame_pen_fixture.h"
#include "model/context/tal_op.h"
#include "model/document/line.h"
#include "model/document/line_list.h"
#include "objedit/frame_traits.h"
#include "shapes/linker.h"
#include "shapes/template.h"

namespace {

// Both corners are multiples of 15, so pixel moves from here give whole results: 2 pixels take the
// left edge from 1500 to 1530.
const RECT kMoveBox = {1500, 1500, 3000, 3000};

// Spans the group over the union of its children, whose rectangles stay in page coordinates, not
// relative to the group. With no children it stays 0, 0, 0, 0. The group is on no page yet: the
// caller adds it to one or deletes it.
TLFrame* MakeGroup(CTalDoc& doc, std::initializer_list<TLFrame*> children) {
    TLFrame* group = doc.NewFrame(FRAME_GROUP);
    auto* list = new TLFrameList;
    group->SetChildList(list);
    RECT all = {0, 0, 0, 0};
    bool first = true;
    for (TLFrame* c : children) {
        list->AddTail(c);
        if (first)
            all = c->m_rect;
        else
            UnionRect(&all, &all, &c->m_rect);
        first = false;
    }
    group->SetRect(&all, TRUE);
    return group;
}

// Ties only the start end, the one GetConnectedId(FALSE) reads back. The frame's content must
// already be a TLLinker, as the cast is unchecked. The ids used below are taken from no frame;
// what counts is that they are not 0, which stands for no connection.
void Connect(TLFrame* connector, DWORD id) {
    auto* linker = static_cast<TLLinker*>(connector->m_pContent);
    linker->m_nStartFrameId = id;
}

}  // namespace

class FrameMove : public FramePenTest {
  protected:
    // The frame is on no list, so it has to go into a group's list or be deleted by the test.
    TLFrame* Loose(RECT r, BYTE kind = FRAME_RECTANGLE) {
        TLFrame* f = d.doc.NewFrame(kind);
        f->SetRect(&r, TRUE);
        f->m_pContent = TLFrame::CreateContent(kind);
        return f;
    }
};

// The lock holds a frame that is itself selected, but not a child whose group moves. Deltas 10 and
// -4 become 150 and -60, so the locked child goes from 4500, 1500 to 4650, 1440. The deep frame
// sits two groups down; shifted once for each group it would end at 4800 instead of 4650.
TEST_F(FrameMove, LockedFramesStayAndGroupsCarryEveryChildOnce) {
    TLFrame* locked = AddShape(page, kMoveBox);
    locked->m_dwFlags |= kFrameLockedBit;
    TLFrame* lockedChild = Loose({4500, 1500, 6000, 3000});
    lockedChild->m_dwFlags |= kFrameLockedBit;
    TLFrame* deep = Loose({4500, 4500, 6000, 6000});
    TLFrame* inner = MakeGroup(d.doc, {deep});
    TLFrame* group = MakeGroup(d.doc, {lockedChild, inner});
    page->AddObjectFrame(group);
    Select({locked, group});
    op->MoveSelectedFrames(nullptr, page, op->m_pSelection, 10, -4, 0, TRUE);
    EXPECT_TRUE(EqualRect(&locked->m_rect, &kMoveBox));
    struct Case {
        TLFrame* frame;
        LONG left;
        LONG top;
    } cases[] = {{group, 4650, 1440}, {lockedChild, 4650, 1440}, {inner, 4650, 4440}, {deep, 4650, 4440}};
    for (const Case& c : cases) {
        EXPECT_EQ(c.frame->m_rect.left, c.left) << int(c.frame->m_nKind);
        EXPECT_EQ(c.frame->m_rect.top, c.top) << int(c.frame->m_nKind);
        EXPECT_EQ(c.frame->m_pPage, page);
    }
    EXPECT_TRUE(d.doc.IsModified());
}

// The last argument decides: TRUE leaves a connected connector where it is, FALSE moves it anyway,
// from 1500 to 1800. Under a moving group TRUE does not hold the connected child back, and both
// children go from 1500 to 1650.
TEST_F(FrameMove, ConnectorsHeldByTheirEndsStayUnlessTheirGroupMoves) {
    TLFrame* held = AddShape(page, kMoveBox, FRAME_LINKER);
    Connect(held, 77);
    TLFrame* loose = AddShape(page, {4500, 1500, 6000, 3000}, FRAME_LINKER);
    TLTalOp::OffsetFrame(&d.doc, page, held, 300, 0, TRUE);
    TLTalOp::OffsetFrame(&d.doc, page, loose, 300, 0, TRUE);
    EXPECT_EQ(held->m_rect.left, 1500);
    EXPECT_EQ(loose->m_rect.left, 4800);
    TLTalOp::OffsetFrame(&d.doc, page, held, 300, 0, FALSE);
    EXPECT_EQ(held->m_rect.left, 1800);

    TLFrame* c1 = Loose(kMoveBox, FRAME_LINKER);
    Connect(c1, 78);
    TLFrame* c2 = Loose({4500, 1500, 6000, 3000}, FRAME_LINKER);
    TLFrame* group = MakeGroup(d.doc, {c1, c2});
    TLTalOp::OffsetFrame(&d.doc, page, group, 0, 150, TRUE);
    EXPECT_EQ(c1->m_rect.top, 1650);
    EXPECT_EQ(c2->m_rect.top, 1650);
    EXPECT_EQ(group->m_rect.top, 1650);
    // This group was never added to the page, so the test frees it; its children are in its list
    // and are not deleted separately.
    delete group;
}

// A Ctrl drop copies a connected connector as one that joins nothing, lying where the drop put it;
// the original keeps its ends.
TEST_F(FrameMove, ACopiedConnectorLetsGoOfItsEndsAndLandsAtTheDrop) {
    TLFrame* held = AddShape(page, kMoveBox, FRAME_LINKER);
    Connect(held, 77);
    Select({held});
    op->DuplicateSelectionToPage(page, 20, 10);
    // Duplicating leaves the copy selected in place of the original. The assertion after this
    // stops the test if the selection still holds the original, which the later checks would
    // otherwise read as the copy.
    TLFrame* copy = Selected().at(0);
    ASSERT_NE(copy, held);
    EXPECT_EQ(copy->m_rect.left, kMoveBox.left + 300);
    EXPECT_EQ(copy->m_rect.top, kMoveBox.top + 150);
    auto* copied = static_cast<TLLinker*>(copy->m_pContent);
    EXPECT_EQ(copied->GetConnectedId(FALSE), 0u);
    EXPECT_EQ(copied->GetConnectedId(TRUE), 0u);
    EXPECT_TRUE(EqualRect(&held->m_rect, &kMoveBox));
    EXPECT_EQ(static_cast<TLLinker*>(held->m_pContent)->GetConnectedId(FALSE), 77u);
}

// Both parameters must read 0 afterwards, in the frame that moved and in the one outside the
// selection.
TEST_F(FrameMove, MoveFlagsAreClearedAfterTheMove) {
    TLFrame* shape = d.AddTextBox(page, {"a\n"});
    shape->SetRect(&kMoveBox, TRUE);
    shape->SetShapeObject(new TLTemplate);
    TLFrame* still = d.AddTextBox(page, {"b\n"});
    still->SetShapeObject(new TLTemplate);
    Select({shape});
    op->MoveSelectedFrames(nullptr, page, op->m_pSelection, 2, 2, 0, FALSE);
    EXPECT_EQ(shape->m_rect.left, 1530);
    for (TLFrame* f : {shape, still}) {
        EXPECT_EQ(f->m_pShape->GetParamA(), 0);
        EXPECT_EQ(f->m_pShape->GetParamB(), 0);
    }
}

// A frame follows only if its line has both a position and valid x positions. The second line has
// y 400 but no valid x positions, the third has them but y -1, so their frames stay at 2000 while
// the first goes to 2100.
TEST_F(FrameMove, AnchoredFramesFollowOnlyLaidOutLines) {
    TLFrame* box = d.AddTextBox(page, {"ab\n", "cd\n", "ef\n"});
    box->SetRect(&kMoveBox, TRUE);
    TLLine* first = box->GetLineList()->GetFirst();
    TLLine* second = box->GetLineList()->GetNext(first);
    TLLine* third = box->GetLineList()->GetNext(second);
    struct Case {
        TLLine* line;
        LONG y;
        BYTE xValid;
        bool follows;
    } cases[] = {{first, 200, 1, true}, {second, 400, 0, false}, {third, -1, 1, false}};
    std::vector<TLFrame*> anchored;
    for (const Case& c : cases) {
        TLFrame* inner = d.AddAnchored(c.line, 0, {"x\n"});
        const RECT r = {2000, 2000, 2500, 2500};
        inner->SetRect(&r, TRUE);
        // The line state is set after AddAnchored, which inserts a character into the line, so the
        // move sees exactly what the case says. The dirty flag is cleared in all three, so it
        // cannot be why a frame stays.
        c.line->m_nY = c.y;
        c.line->SetFlag(LF_XPOSVALID, c.xValid);
        c.line->SetFlag(LF_DIRTY, 0);
        anchored.push_back(inner);
    }
    TLTalOp::OffsetFrame(&d.doc, page, box, 100, 50, TRUE);
    EXPECT_EQ(box->m_rect.left, 1600);
    for (size_t i = 0; i < anchored.size(); ++i)
        EXPECT_EQ(anchored[i]->m_rect.left, cases[i].follows ? 2100 : 2000) << i;
    // The same place on the same page changes nothing.
    TLTalOp::MoveFrameToPage(&d.doc, page, box, 1600, 1550, TRUE);
    EXPECT_EQ(anchored[0]->m_rect.left, 2100);
    // The target is a corner, not a distance: from 1600 to 1500 is an offset of -100, which brings
    // the anchored frame back from 2100 to 2000.
    TLTalOp::MoveFrameToPage(&d.doc, page, box, 1500, 1500, TRUE);
    EXPECT_EQ(anchored[0]->m_rect.left, 2000);
}

// The lines stand in their frame's coordinates: a frame that moves takes them along, and only a
// text moved inside its frame (the move-lines flag) shifts them; the frames placed in the text
// follow in page twips either way. Vertical text counts its baselines leftwards from the right edge
// and its x positions down from the top.
TEST_F(FrameMove, TheMoveLinesFlagShiftsTheLinesInsideTheirFrame) {
    // Horizontal text adds 45 to the baseline and 30 to the x positions, giving 245 and 130.
    // Vertical text swaps the axes: 30 to the right brings the baseline closer to the right edge,
    // 200 - 30 = 170, and 45 down gives 145.
    struct Case {
        int moveLines;
        BYTE vertical;
        LONG y;    // the line's baseline after an offset of (30, 45)
        DWORD x1;  // its second x position after it
    } cases[] = {{0, 0, 200, 100}, {1, 0, 245, 130}, {1, 1, 170, 145}};
    for (const Case& c : cases) {
        TLFrame* box = d.AddTextBox(page, {"ab\n"});
        box->SetRect(&kMoveBox, TRUE);
        box->m_bVertical = c.vertical;
        TLLine* line = box->GetFirstLine();
        TLFrame* inner = d.AddAnchored(line, 0, {"x\n"});
        const RECT r = {2000, 2000, 2500, 2500};
        inner->SetRect(&r, TRUE);
        line->m_nY = 200;
        // The count now includes the anchor character: 4 characters need 5 positions, 0 to 400,
        // the last being the line's end. Sizing before AddAnchored would leave one too few.
        line->m_XPos.SetSize(line->GetCharCount() + 1);
        for (int i = 0; i <= line->GetCharCount(); ++i) line->m_XPos[i] = DWORD(100 * i);
        line->SetFlag(LF_XPOSVALID, 1);
        line->SetFlag(LF_DIRTY, 0);
        TLTalOp::OffsetFrameText(&d.doc, box, 30, 45, c.moveLines);
        EXPECT_EQ(line->m_nY, c.y) << c.moveLines << int(c.vertical);
        EXPECT_EQ(line->m_XPos[1], c.x1) << c.moveLines << int(c.vertical);
        EXPECT_EQ(inner->m_rect.left, 2030) << c.moveLines << int(c.vertical);
        EXPECT_EQ(inner->m_rect.top, 2045) << c.moveLines << int(c.vertical);
    }
}

// FALSE is the answer both for the flagged table anchored in body text, which keeps its rectangle,
// and for a frame that is not a table.
TEST_F(FrameMove, TablesPlacedInABodyColumnAreLeftToTheTypesetter) {
    TLFrame* body = d.AddBody(page, {"ab\n"});
    TLFrame* table = d.doc.NewFrame(FRAME_TABLE);
    table->m_pContent = TLFrame::CreateContent(FRAME_TABLE);
    table->SetRect(&kMoveBox, TRUE);
    d.Anchor(body->GetFirstLine(), 0, table);
    table->m_dwFlags |= 0x100;
    EXPECT_FALSE(op->OffsetTableFrame(page, table, 150, 0));
    EXPECT_TRUE(EqualRect(&table->m_rect, &kMoveBox));
    TLFrame* plain = Loose(kMoveBox);
    EXPECT_FALSE(op->OffsetTableFrame(page, plain, 150, 0));
    delete plain;
}

// A floating table moved by the selection moves (corner on a device pixel) or by an offset (the copy
// of a drop): its cells go along and the frame keeps its new corner with the extent of its grid, not
// a size it had before (the fixture's frame is a twip shorter per row than its rows).
TEST_F(FrameMove, AMovedTableTakesItsCellsAndTheExtentOfItsGrid) {
    for (bool bySelection : {true, false}) {
        TLFrame* table = MakeTableFrame(2, 2);
        page->AddObjectFrame(table);
        table->SetPage(page, SETPAGE_CELLS);
        // The extent of the rows and columns before the move, 2000 by 1001. The expected size
        // comes from here because the frame's own rectangle starts out shorter.
        const RECT grid = {1000, 2000, 3000, 3001};
        if (bySelection) {
            Select({table});
            op->MoveSelectedFrames(nullptr, page, op->m_pSelection, 10, 5, 0, TRUE);
        } else {
            TLTalOp::OffsetFrame(&d.doc, page, table, 150, 75, TRUE);
        }
        const RECT& r = table->m_rect;
        if (!bySelection) {
            EXPECT_EQ(r.left, grid.left + 150);
            EXPECT_EQ(r.top, grid.top + 75);
        } else {
            // Aligning the corner to a device pixel may shift it by up to 15 twips either way, so
            // left may be 1135 to 1165. The size below gets no such tolerance.
            EXPECT_NEAR(r.left, grid.left + 150, 15);
            EXPECT_NEAR(r.top, grid.top + 75, 15);
        }
        EXPECT_EQ(r.right - r.left, grid.right - grid.left) << bySelection;
        EXPECT_EQ(r.bottom - r.top, grid.bottom - grid.top) << bySelection;
        TLTable* t = TableOf(table);
        const TLFrame* first = t->GetCell(0, 0)->m_pFrame;
        const TLFrame* last = t->GetCell(1, 1)->m_pFrame;
        // The outer edges of the first and last cells are compared with the moved frame, not with
        // fixed numbers, so the check holds wherever the alignment put the corner.
        EXPECT_EQ(first->m_rect.left, r.left) << bySelection;
        EXPECT_EQ(first->m_rect.top, r.top) << bySelection;
        EXPECT_EQ(last->m_rect.right, r.right) << bySelection;
        EXPECT_EQ(last->m_rect.bottom, r.bottom) << bySelection;
        // The selection and the page list must let go of the table before it is deleted, or the
        // next pass would meet a pointer to a freed frame.
        Select({});
        page->m_pObjectFrames->Remove(table);
        delete table;
    }
}
