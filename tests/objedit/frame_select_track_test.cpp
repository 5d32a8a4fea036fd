/*
 * Drives frame selection with the pen: taps, marquees, moves, copies by Ctrl and drops on another
 * page, checked through the selection, the frame rectangles and the history. Points are given in
 * page twips and turned into client pixels with the scroll position of that moment, so a test that
 * scrolls does it first. A press runs the tracking on messages queued beforehand, hence the posts
 * stand before it. Two tests skip the press and call the tracking or the commit directly, filling
 * in the state it starts from.
 */
#include <gtest/gtest.h>

#include "common/recorded_lines.h"
#include "frame_pen_fixture.h"
#include "model/context/caret.h"
#include "model/context/tal_op.h"
#include "model/document/document.h"
#include "model/settings/paper_size.h"
#include "objedit/track_state.h"
#include "platform/win/gdi_device.h"
#include "platform/win/user.h"
#include "shapes/linker.h"
#include "undo/undo_manager.h"

namespace {

// Frames of 1,500 x 1,500 twips (100 x 100 pixels) side by side on the first page.
const RECT kLeftBox = {1500, 1500, 3000, 3000};
// Leaves a gap of 1500 twips to the left box, room for a marquee to end between them.
const RECT kRightBox = {4500, 1500, 6000, 3000};

// For the left box this is (2250, 2250), which is also 750 twips from each side.
POINT CentreOf(const RECT& r) {
    return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

}  // namespace

// Adds nothing to the pen fixture; it gives these tests a suite name of their own.
class FrameSelectTrack : public FramePenTest {};

TEST_F(FrameSelectTrack, TapsSelectAddAndRemoveFrames) {
    TLFrame* a = AddShape(page, kLeftBox);
    TLFrame* b = AddShape(page, kRightBox);
    TLFrame* line = AddShape(page, {1500, 4500, 4500, 6000}, FRAME_LINE);
    struct Step {
        const char* what;
        POINT at;  // page twips
        WPARAM flags;
        std::vector<TLFrame*> selected;
        short tool;
    };
    // The steps build on each other: the selection one leaves is what the next starts from, so
    // their order matters. Shift on the left box removes it because the two steps before selected
    // both. The point (3000, 5250) is the middle of the diagonal line, and the tap on empty paper
    // after it also has to put the tool back to 0.
    const Step steps[] = {
        {"tap selects", CentreOf(kLeftBox), 0, {a}, 0},
        {"Shift adds", CentreOf(kRightBox), MK_SHIFT, {a, b}, 0},
        {"Shift again removes", CentreOf(kLeftBox), MK_SHIFT, {b}, 0},
        {"a lone line edits its points", {3000, 5250}, 0, {line}, TOOL_POINTS},
        {"empty paper empties", {8000, 8000}, 0, {}, 0},
        {"a tap selects it alone", CentreOf(kRightBox), 0, {b}, 0},
    };
    for (const Step& s : steps) {
        Tap(Client(s.at), s.flags);
        EXPECT_EQ(Selected(), s.selected) << s.what;
        EXPECT_EQ(op->m_nTool, s.tool) << s.what;
        // The flag on the frame and the node in the selection say the same thing twice; they must
        // agree for unselected frames as well.
        for (TLFrame* f : {a, b, line})
            EXPECT_EQ((f->m_dwFlags & FF_SELECTED) != 0, op->m_pSelection->FindNode(f) != nullptr) << s.what;
    }
}

TEST_F(FrameSelectTrack, SecondTapOnATextFramePutsTheCaretThere) {
    TLFrame* box = d.AddTextBox(page, {"abc\n"});
    box->SetRect(&kLeftBox, TRUE);
    // Latched in frame selection, a press on a text box takes the frame.
    view->m_nModeLock = 2;
    op->m_pCaret->SetToFrameStart(box, FALSE);
    Tap(Client(CentreOf(kLeftBox)));
    // The second tap depends on this: it acts differently because the box is already the
    // selection.
    ASSERT_EQ(Selected(), std::vector<TLFrame*>{box});
    // The same point again, with the mode lock not reset by the test, now leads into text editing.
    Tap(Client(CentreOf(kLeftBox)));
    EXPECT_EQ(op->m_nMode, MODE_TEXT);
    EXPECT_EQ(op->m_pCaret->GetLineFrame(), box);
}

TEST_F(FrameSelectTrack, MarqueeTakesTheFramesWhollyInside) {
    TLFrame* a = AddShape(page, kLeftBox);
    TLFrame* b = AddShape(page, kRightBox);
    struct Case {
        const char* what;
        std::vector<TLFrame*> before;
        RECT band;  // page twips
        WPARAM flags;
        std::vector<TLFrame*> after;
    };
    // The bands start or lie on empty paper, so the press opens a marquee instead of moving a
    // frame. A band ending at x = 5000 cuts the right box, which spans 4500 to 6000, and leaves it
    // out. In the last case b was selected first, yet a comes before it: the result follows the
    // page's list, not the order of selecting.
    const Case cases[] = {
        {"around the left box", {}, {1000, 1000, 3500, 3500}, 0, {a}},
        {"around both", {}, {1000, 1000, 6500, 3500}, 0, {a, b}},
        {"half inside stays out", {}, {1000, 1000, 5000, 3500}, 0, {a}},
        {"nothing inside empties", {a, b}, {7000, 7000, 9000, 9000}, 0, {}},
        {"Shift with nothing inside keeps", {b}, {7000, 7000, 9000, 9000}, MK_SHIFT, {b}},
        {"Shift adds in list order", {b}, {1000, 1000, 3500, 3500}, MK_SHIFT, {a, b}},
    };
    for (const Case& c : cases) {
        // The frames stay for the whole loop; each case sets its own starting selection.
        Select(c.before);
        Drag(Client({c.band.left, c.band.top}), Client({c.band.right, c.band.bottom}), c.flags);
        EXPECT_EQ(Selected(), c.after) << c.what;
    }
}

TEST_F(FrameSelectTrack, DragMovesTheSelectionAsOneUndoEntry) {
    struct Case {
        const char* what;
        POINT by;  // pixels
        WPARAM flags;
        POINT moved;  // twips
    };
    // At 15 twips a pixel, (30, 20) moves by (450, 300). Shift keeps the longer direction, so (40,
    // 10) gives (600, 0); with equal distances the vertical one wins and (30, 30) gives (0, 450).
    const Case cases[] = {
        {"plain", {30, 20}, 0, {450, 300}},
        {"Shift, equal distances keep x", {30, 30}, MK_SHIFT, {0, 450}},
        {"Shift along x", {40, 10}, MK_SHIFT, {600, 0}},
    };
    for (const Case& c : cases) {
        TLFrame* a = AddShape(page, kLeftBox);
        TLUndoManager* undo = op->GetUndoManager();
        undo->Reset();
        const POINT from = Client(CentreOf(kLeftBox));
        // The frame is not selected beforehand: the one press both selects it and starts the move.
        Drag(from, {from.x + c.by.x, from.y + c.by.y}, c.flags);
        EXPECT_EQ(a->m_rect.left, kLeftBox.left + c.moved.x) << c.what;
        EXPECT_EQ(a->m_rect.top, kLeftBox.top + c.moved.y) << c.what;
        EXPECT_EQ(a->m_rect.right - a->m_rect.left, 1500) << c.what;
        // The history was emptied just before, so selecting the frame by the press has added no
        // entry of its own.
        EXPECT_EQ(undo->GetUndoCount(), 1) << c.what;
        // Undo moves the frame back, redo moves it again.
        ASSERT_TRUE(undo->Undo(op)) << c.what;
        EXPECT_TRUE(EqualRect(&a->m_rect, &kLeftBox)) << c.what;
        ASSERT_TRUE(undo->Redo(op)) << c.what;
        EXPECT_EQ(a->m_rect.left, kLeftBox.left + c.moved.x) << c.what;
        op->m_nMode = MODE_SELECT;
        op->m_pSelection->RemoveAll();
        page->m_pObjectFrames->DeleteFrame(a);
    }
}

// A selected connector whose start frame is gone goes along with a pen move: a tap changes nothing,
// a drag frees the end and its undo ties the end again.
TEST_F(FrameSelectTrack, APenMoveFreesALostConnectorEndOnlyAsItsRecordSays) {
    struct Case {
        const char* what;
        POINT by;  // pixels
        DWORD startAfter;
        int entries;
    };
    const DWORD lost = 77;
    // The tap also gets a move message, but to the point of the press, so a move of no distance
    // must count as no move: the lost id stays and nothing is recorded.
    const Case cases[] = {{"a tap", {0, 0}, lost, 0}, {"a drag", {30, 20}, 0, 1}};
    for (const Case& c : cases) {
        TLFrame* box = AddShape(page, kLeftBox);
        TLFrame* connector = AddShape(page, {4000, 1500, 6000, 3000}, FRAME_LINKER);
        auto* linker = static_cast<TLLinker*>(connector->m_pContent);
        linker->m_nStartFrameId = lost;
        // The pen presses on the box; the connector comes along because it is selected with it.
        Select({box, connector});
        TLUndoManager* undo = op->GetUndoManager();
        undo->Reset();
        const POINT from = Client(CentreOf(kLeftBox));
        Drag(from, {from.x + c.by.x, from.y + c.by.y});
        EXPECT_EQ(linker->m_nStartFrameId, c.startAfter) << c.what;
        ASSERT_EQ(undo->GetUndoCount(), c.entries) << c.what;
        if (c.entries) {
            ASSERT_TRUE(undo->Undo(op)) << c.what;
            // The content is read from the frame again after undo and redo, so the checks do not
            // rest on a pointer taken before them.
            linker = static_cast<TLLinker*>(connector->m_pContent);
            EXPECT_EQ(linker->m_nStartFrameId, lost) << c.what;
            ASSERT_TRUE(undo->Redo(op)) << c.what;
            EXPECT_EQ(static_cast<TLLinker*>(connector->m_pContent)->m_nStartFrameId, 0u) << c.what;
        }
        op->m_nMode = MODE_SELECT;
        op->m_pSelection->RemoveAll();
        page->m_pObjectFrames->DeleteFrame(box);
        page->m_pObjectFrames->DeleteFrame(connector);
    }
}

TEST_F(FrameSelectTrack, BeyondThePaperTheFramesStopAtItsEdge) {
    // The view shows the right edge of the page.
    op->m_ptScroll.x = 6000;
    const RECT nearEdge = {9000, 1500, 10500, 3000};
    TLFrame* a = AddShape(page, nearEdge);
    // The pen holds the frame 750 twips from its right side and is released 5 pixels, 75 twips,
    // before the paper's edge. Unhindered, the frame would stick out by 675.
    const POINT from = Client(CentreOf(nearEdge));
    const POINT edge = Client({page->m_pPaper->m_nWidth, 0});
    // The edge has to lie inside the 600 pixel wide window, or the release would fall outside the
    // view.
    ASSERT_LT(edge.x, 600);
    // The pen stays on the paper; the frame would leave it.
    Drag(from, {edge.x - 5, from.y});
    // The selection's rectangle (a pixel around the frame) stops at the edge.
    EXPECT_NEAR(a->m_rect.right, page->m_pPaper->m_nWidth - 15, 15);
    // The frame is held back as a whole, not cut off at the edge.
    EXPECT_EQ(a->m_rect.right - a->m_rect.left, 1500);
    EXPECT_EQ(a->m_rect.top, nearEdge.top);
}

TEST_F(FrameSelectTrack, EscapeAndTheEndOfTheProgramLeaveTheFrames) {
    TLFrame* a = AddShape(page, kLeftBox);
    const POINT from = Client(CentreOf(kLeftBox));
    // Neither half of the test queues a release, so the tracking has to end at the Escape or the
    // quit message and drop the move it has already taken.
    Post(WM_MOUSEMOVE, {from.x + 40, from.y + 40}, MK_LBUTTON);
    PostMessageW(hwnd, WM_KEYDOWN, VK_ESCAPE, 0);
    Press(from);
    EXPECT_TRUE(EqualRect(&a->m_rect, &kLeftBox));
    Post(WM_MOUSEMOVE, {from.x + 40, from.y + 40}, MK_LBUTTON);
    PostQuitMessage(0);
    Press(from);
    EXPECT_TRUE(EqualRect(&a->m_rect, &kLeftBox));
}

TEST_F(FrameSelectTrack, CtrlAtTheDropCopiesAndSelectsTheCopy) {
    TLFrame* a = AddShape(page, kLeftBox);
    const POINT from = Client(CentreOf(kLeftBox));
    Drag(from, {from.x + 100, from.y}, MK_CONTROL);
    EXPECT_TRUE(EqualRect(&a->m_rect, &kLeftBox));
    // The copy is appended to the page's list, so the last frame is the copy, with an id of its
    // own.
    ASSERT_EQ(page->m_pObjectFrames->GetCount(), 2);
    TLFrame* copy = page->m_pObjectFrames->GetLast();
    EXPECT_NE(copy->m_nId, a->m_nId);
    EXPECT_EQ(Selected(), std::vector<TLFrame*>{copy});
    // The drag of 100 pixels is 1500 twips and shows in the copy, while the original stays put.
    EXPECT_EQ(copy->m_rect.left, kLeftBox.left + 1500);
    EXPECT_EQ(copy->m_rect.top, kLeftBox.top);
    EXPECT_EQ(op->GetUndoManager()->GetUndoCount(), 1);
}

// A locked frame is not copied: it leaves the selection, which becomes the copies. Left in it, the
// copy's undo entry took it for a copy, and Undo deleted the locked original.
TEST_F(FrameSelectTrack, CtrlDropLeavesALockedFrameOutOfTheCopyAndItsUndo) {
    TLFrame* a = AddShape(page, kLeftBox);
    TLFrame* locked = AddShape(page, {6000, 1500, 7500, 3000});
    locked->m_dwFlags |= FF_LOCKED;
    Select({a, locked});
    const POINT from = Client(CentreOf(kLeftBox));
    Drag(from, {from.x + 100, from.y}, MK_CONTROL);
    // Two frames and one copy; a copy of the locked frame would make it four.
    ASSERT_EQ(page->m_pObjectFrames->GetCount(), 3);
    TLFrame* copy = page->m_pObjectFrames->GetLast();
    EXPECT_EQ(Selected(), std::vector<TLFrame*>{copy});
    EXPECT_FALSE(locked->m_dwFlags & FF_SELECTED);
    ASSERT_TRUE(op->GetUndoManager()->Undo(op));
    ASSERT_EQ(page->m_pObjectFrames->GetCount(), 2);
    // Undo takes out the copy alone and leaves both originals in their old order.
    EXPECT_EQ(page->m_pObjectFrames->GetFirst(), a);
    EXPECT_EQ(page->m_pObjectFrames->GetLast(), locked);
}

TEST_F(FrameSelectTrack, DropOnTheNextPageMovesTheFrameThere) {
    // The view shows the foot of page 1 and the head of page 2.
    TLPage* second = d.doc.m_pBodyPages->GetPage(2);
    const RECT low = {1500, 15000, 3000, 16500};
    TLFrame* a = AddShape(page, low);
    POINT corner = Client({0, 0}, second);
    // Scrolls by the distance that brings the top of page 2 to 200 pixels below the view's top:
    // both pages are then in sight.
    op->m_ptScroll.y += op->ScreenToDocY(corner.y - 200);
    // The scroll position was written directly, so the visible pages are brought up to date before
    // points are converted and the pen comes down.
    op->UpdateVisiblePages();
    const POINT from = Client(CentreOf(low));
    const POINT to = Client({2250, 1500}, second);
    // Both ends of the drag must lie in the view, 400 pixels high; the drop is near 200 + 100 =
    // 300.
    ASSERT_GT(from.y, 0);
    ASSERT_LT(to.y, 400);
    Drag(from, to);
    EXPECT_EQ(a->m_pPage, second);
    EXPECT_EQ(page->m_pObjectFrames->GetCount(), 0);
    EXPECT_EQ(second->m_pObjectFrames->GetFirst(), a);
    // The pen holds the frame at its centre, 750 twips from the left and the top, so a drop at
    // (2250, 1500) puts its corner at (1500, 750), give or take a pixel.
    EXPECT_NEAR(a->m_rect.left, 1500, 15);
    EXPECT_NEAR(a->m_rect.top, 750, 15);
}

TEST_F(FrameSelectTrack, AutoScrollKeepsTheFrameUnderThePen) {
    const RECT r = {1500, 3000, 3000, 4500};
    TLFrame* a = AddShape(page, r);
    const POINT from = Client(CentreOf(r));
    // The distance in pixels from the pen to the frame's top-left corner, which the move has to
    // preserve.
    const POINT offset = {Client({r.left, r.top}).x - from.x, Client({r.left, r.top}).y - from.y};
    const LONG scrollBefore = op->m_ptScroll.y;
    // Inside the bottom margin of 16 pixels (96 dpi / 6): the move and the release each scroll.
    const POINT edge = {from.x, 400 - 5};
    Drag(from, edge);
    EXPECT_EQ(op->DocToScreenY(op->m_ptScroll.y - scrollBefore), 2 * 16);
    // Converted with the scroll position after the drag. A move reckoned from the pen's distance
    // alone would miss the 32 pixels scrolled and leave the frame that far above the pen.
    const POINT placed = Client({a->m_rect.left, a->m_rect.top});
    EXPECT_NEAR(placed.x, edge.x + offset.x, 1);
    EXPECT_NEAR(placed.y, edge.y + offset.y, 1);
}

TEST_F(FrameSelectTrack, MoveOutlineIsErasedAtEveryStep) {
    AddShape(page, kLeftBox);
    HDC dc = GdiCreateRecordingDC(600, 400);
    // Filled in by hand with the page, the hit frame and the press point, since no press does it
    // here.
    TLTrackState st;
    st.m_pPage = page;
    st.m_pHitFrame = page->m_pObjectFrames->GetFirst();
    st.m_nHitKind = HIT_FRAME;
    st.m_ptClient = Client(CentreOf(kLeftBox));
    Select({st.m_pHitFrame});
    // Three moves, 10 pixels apart, and then Escape, so the outline is drawn three times and
    // nothing is dropped.
    for (int i = 1; i <= 3; ++i) Post(WM_MOUSEMOVE, {st.m_ptClient.x + 10 * i, st.m_ptClient.y}, MK_LBUTTON);
    PostMessageW(hwnd, WM_KEYDOWN, VK_ESCAPE, 0);
    // Takes out what the context has recorded so far, leaving only the tracking's own lines to
    // count.
    GdiTakeRecording(dc);
    EXPECT_TRUE(op->TrackMoveFrames(dc, &st));
    const std::vector<std::string> outlines = TakeRecordedLines(dc, {"Rectangle"});
    ASSERT_EQ(outlines.size(), 6u);  // three drawn, three erased
    for (size_t i = 0; i < outlines.size(); i += 2) EXPECT_EQ(outlines[i], outlines[i + 1]);
    DeleteDC(dc);
}

TEST_F(FrameSelectTrack, CommitFromOutsideUsesTheDocumentContextsPoints) {
    TLFrame* a = AddShape(page, kLeftBox);
    Select({a});
    TLTalOp* docOp = d.doc.m_pTalOp.get();
    // No press has set a start in this view, so the start point and the selection's rectangle come
    // from the document's own context. The move is the drop minus this point: 5250 - 2250 = 3000
    // twips to the right.
    docOp->m_ptDragPoint = CentreOf(kLeftBox);
    docOp->m_rcDragSelection = kLeftBox;
    const POINT drop = Client({CentreOf(kLeftBox).x + 3000, CentreOf(kLeftBox).y});
    op->CommitFrameMove(nullptr, drop.x, drop.y, 0, FALSE, TRUE);
    EXPECT_EQ(a->m_rect.left, kLeftBox.left + 3000);
    EXPECT_EQ(a->m_rect.top, kLeftBox.top);
    // Nothing without a page under the drop point.
    op->CommitFrameMove(nullptr, -5000, -5000, 0, FALSE, TRUE);
    // Still the place of the first commit: the second one found no page and moved nothing.
    EXPECT_EQ(a->m_rect.left, kLeftBox.left + 3000);
}
