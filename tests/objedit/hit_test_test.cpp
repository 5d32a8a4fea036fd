/*
 * Hit-tests page points against a small laid-out page and checks which frame and hit code win. The
 * fixture builds a body of three lines; tests add boxes, guides, headers or pictures over it, set
 * the mode and view options, then call Hit. Hit turns the page point into a client point, runs the
 * operation's HitTest and leaves the findings in the shared state, which the tests read before the
 * next call. Two tests skip that route and ask FindTextFrameAt or IsOnOverflowMark directly with
 * page points.
 */
#include <gtest/gtest.h>

#include "common/view_fixture.h"
#include "model/context/caret.h"
#include "model/context/selection_set.h"
#include "objedit/track_state.h"

namespace {

// A line list whose lines are laid out 300 twips apart from baseline 240.
void LayOut(TLFrame* frame) {
    // Baselines count from the frame's top: with the body at 1000, the three lines stand at 1240,
    // 1540 and 1840, which is where the tests get their 1000 + 540 and 1000 + 840.
    LONG y = 240;
    TLLineList* lines = frame->GetLineList();
    for (TLLine* line = lines->GetFirst(); line; line = lines->GetNext(line)) {
        line->m_nY = y;
        line->m_nAscent = 200;
        line->m_nExtra = 100;
        y += 300;
    }
}

}  // namespace

class HitTestTest : public ViewTest {
  protected:
    void SetUp() override {
        ViewTest::SetUp();
        op = Show(1, 600, 400);
        page = d.doc.m_pBodyPages->GetPage(1);
        body = d.AddBody(page, {"ab\n", "cd\n", "ef\n"});
        body->m_rect = {1000, 1000, 5000, 5000};
        LayOut(body);
        op->m_nMode = MODE_SELECT;
    }
    // The selection set was given pointers to frames, so it is emptied before the base class tears
    // down.
    void TearDown() override {
        d.doc.m_pSelectionSet->RemoveAll();
        ViewTest::TearDown();
    }
    // Makes a laid-out text box with its rectangle in page coordinates. Tests that need a shape
    // without text change the kind and drop the line list afterwards, because LayOut walks that
    // list.
    TLFrame* Box(BOOL back, RECT r) {
        TLFrame* f = d.AddTextBox(page, {"x\n"});
        f->m_rect = r;
        LayOut(f);
        if (back) f->m_dwFlags |= FF_BEHIND_TEXT;
        return f;
    }
    // Hit-tests the page point; the state keeps what the test found.
    BOOL Hit(POINT docPt) {
        // Clearing first means that a miss cannot show the frame or code of an earlier hit.
        st.Reset();
        st.m_ptClient = docPt;
        op->DocPointToScreen(page, &st.m_ptClient);
        return op->HitTest(&st);
    }

    TLTalOp* op = nullptr;
    TLPage* page = nullptr;
    TLFrame* body = nullptr;
    TLTrackState st;
};

// The guide lies at 7000 and the tolerance is 75 twips, so 6930 and 7070, both 70 away, still hit
// while 7150 does not. The x of 8000 is right of the body, which ends at 5000, so the body cannot
// be hit instead.
TEST_F(HitTestTest, TolerancesAndGuidesOnlyWhenUnlockedInFrameSelection) {
    page->AddHGuide(7000, 0);
    ASSERT_EQ(page->m_nHGuides, 1);
    struct Case {
        short mode;
        BYTE locked;
        LONG y;
        BYTE kind;
    } cases[] = {{MODE_SELECT, 0, 7000, HIT_HGUIDE}, {MODE_SELECT, 0, 6930, HIT_HGUIDE},
                 {MODE_SELECT, 0, 7070, HIT_HGUIDE}, {MODE_SELECT, 0, 7150, HIT_NONE},
                 {MODE_SELECT, 1, 7000, HIT_NONE},   {MODE_TEXT, 0, 7000, HIT_NONE}};
    for (const Case& c : cases) {
        op->m_nMode = c.mode;
        // Set for every row, as the option would otherwise stay locked after the fifth one.
        op->m_ViewOption.Set(VO_GUIDES_LOCKED, c.locked);
        EXPECT_EQ(Hit({8000, c.y}), c.kind != HIT_NONE) << c.y;
        EXPECT_EQ(st.m_nHitKind, c.kind) << c.y;
        if (c.kind == HIT_HGUIDE) {
            // Guides are numbered from 1 in the hit index.
            EXPECT_EQ(st.m_nHitIndex, 1);
        }
    }
    EXPECT_EQ(g_nHitTolerancePx, 5);
    EXPECT_EQ(g_nHitTolerance, 75);
    // At 10 percent the twips tolerance is far above a byte.
    op->m_nZoom = 10;
    // Called for its side effect: the hit test recomputes the tolerance from the zoom. Five pixels
    // are 75 twips at full size and ten times as much at 10 percent.
    Hit({8000, 7000});
    EXPECT_EQ(g_nHitTolerance, 750);
}

// The boxes share the corner (3000,3000), a's bottom right and b's top left, so only the order of
// selection decides between them. The press is 10 units off in each direction, within tolerance.
TEST_F(HitTestTest, HandlesOfTheLastSelectedFrameWinAndThePointMovesOntoThem) {
    TLFrame* a = Box(FALSE, {2000, 2000, 3000, 3000});
    TLFrame* b = Box(FALSE, {3000, 3000, 4000, 4000});
    d.doc.m_pSelectionSet->Add(a);
    d.doc.m_pSelectionSet->Add(b);
    ASSERT_TRUE(Hit({3010, 3010}));
    EXPECT_EQ(st.m_pHitFrame, b);
    EXPECT_EQ(st.m_nHitKind, 1);
    EXPECT_EQ(st.m_ptDoc.x, 3000);
    // Converted the same way as the hit point, so both carry the same pixel rounding.
    POINT exact = {3000, 3000};
    op->DocPointToScreen(page, &exact);
    EXPECT_EQ(st.m_ptClient.x, exact.x);
    EXPECT_EQ(st.m_ptClient.y, exact.y);

    // Nothing is hit in a creation mode, not even a handle.
    op->m_nMode = 4;
    EXPECT_FALSE(Hit({3010, 3010}));
    EXPECT_EQ(st.m_nHitKind, HIT_NONE);
}

// The three frames all contain (1500,1300) and are added one at a time, each taking the hit from
// the one before. Even the box flagged as behind the text beats the body's text.
TEST_F(HitTestTest, ObjectsBeforeTextBackLayerIncluded) {
    ASSERT_TRUE(Hit({1500, 1300}));
    EXPECT_EQ(st.m_nHitKind, HIT_TEXT);
    EXPECT_EQ(st.m_pHitFrame, body);

    TLFrame* back = Box(TRUE, {1200, 1200, 2000, 2000});
    ASSERT_TRUE(Hit({1500, 1300}));
    EXPECT_EQ(st.m_pHitFrame, back);
    EXPECT_EQ(st.m_nHitKind, HIT_TEXT);  // a text box in frame selection without the mode lock

    TLFrame* front = Box(FALSE, {1400, 1250, 1800, 1700});
    // Without a line list the frame has no text to hit, so the code becomes HIT_FRAME.
    front->m_nKind = FRAME_RECTANGLE;
    front->SetLineList(nullptr);
    ASSERT_TRUE(Hit({1500, 1300}));
    EXPECT_EQ(st.m_pHitFrame, front);
    EXPECT_EQ(st.m_nHitKind, HIT_FRAME);
}

TEST_F(HitTestTest, SelectedTextWinsInTextEditing) {
    // Covers the body exactly, so only the selection can let the body's text win.
    TLFrame* front = Box(FALSE, {1000, 1000, 5000, 5000});
    front->m_nKind = FRAME_RECTANGLE;
    front->SetLineList(nullptr);
    TLLine* first = body->GetFirstLine();
    TLLine* second = body->GetLineList()->GetNext(first);
    // The selection runs from the start of "ab" to index 1 of the second line, taking in "c" but
    // not "d".
    d.doc.m_pCaret->m_nState = CARET_SELECTION;
    d.doc.m_pCaret->m_pAnchorLine = first;
    d.doc.m_pCaret->m_nAnchorIndex = 0;
    d.doc.m_pCaret->m_pLine = second;
    d.doc.m_pCaret->m_nIndex = 1;
    op->m_nMode = MODE_TEXT;
    ASSERT_TRUE(Hit({1020, 1000 + 540}));  // on "c" of the second line
    EXPECT_EQ(st.m_nHitKind, HIT_SELECTED_TEXT);
    EXPECT_EQ(st.m_pHitFrame, body);
    // Past the selected "c" the line is not selected.
    ASSERT_TRUE(Hit({4000, 1000 + 540}));
    EXPECT_NE(st.m_nHitKind, HIT_SELECTED_TEXT);
    // Below the selection the frame on top is hit.
    ASSERT_TRUE(Hit({2000, 1000 + 840}));
    EXPECT_EQ(st.m_pHitFrame, front);
    // TearDown empties only the selection set, so the caret is switched off here.
    d.doc.m_pCaret->m_nState = CARET_OFF;
}

TEST_F(HitTestTest, HiddenHeadersAreNotFoundAsText) {
    // The header overlaps the top of the body, and the point lies in both.
    TLFrame* header = d.AddFrame(page->m_pAreaFrames, d.doc.NewFrame(FRAME_HEADER), MakeLines({"h\n"}));
    header->m_rect = {1000, 1000, 5000, 1600};
    LayOut(header);
    POINT pt = {1500, 1300};
    EXPECT_EQ(op->FindTextFrameAt(page, &pt), header);
    op->m_ViewOption.Set(VO_HEADERS, 0);
    EXPECT_EQ(op->FindTextFrameAt(page, &pt), nullptr);  // even with the body below
}

// One condition changes at a time near the box's bottom right corner: fitted text shows no mark, a
// last line at -1 counts as unfitted and brings it up, and hiding the outlines removes it again.
TEST_F(HitTestTest, OverflowMarkOnlyWithOutlinesAndUnfittedText) {
    TLFrame* box = Box(FALSE, {2000, 2000, 3000, 3000});
    POINT corner = {2995, 2995};
    EXPECT_FALSE(op->IsOnOverflowMark(page, box, &corner));
    box->GetLastLine()->m_nY = -1;
    EXPECT_TRUE(op->IsOnOverflowMark(page, box, &corner));
    op->m_ViewOption.Set(VO_FRAME_OUTLINES, 0);
    EXPECT_FALSE(op->IsOnOverflowMark(page, box, &corner));
}

// Covers a picture anchored in the body and one anchored in a floating box. The picture rectangles
// are page coordinates, not offsets from the host.
TEST_F(HitTestTest, APictureAnchoredInTextIsHitBeforeTheText) {
    TLFrame* box = Box(FALSE, {3000, 3000, 4500, 4500});
    struct Case {
        TLFrame* host;
        RECT rect;
        POINT at;
    } cases[] = {{body, {2000, 1100, 2600, 1500}, {2200, 1300}},
                 {box, {3200, 3100, 3600, 3200}, {3300, 3150}}};
    for (const Case& c : cases) {
        // The picture starts as a frame with text and then loses its line list, so the hit cannot
        // come from text of its own.
        TLFrame* picture = d.AddAnchored(c.host->GetFirstLine(), 1, {"p\n"});
        picture->m_nKind = FRAME_RECTANGLE;
        picture->SetLineList(nullptr);
        picture->m_rect = c.rect;
        ASSERT_TRUE(Hit(c.at));
        EXPECT_EQ(st.m_pHitFrame, picture);
        EXPECT_EQ(st.m_nHitKind, HIT_ANCHORED_FRAME);
    }
    // Beside the picture the text is hit.
    ASSERT_TRUE(Hit({3500, 1300}));
    EXPECT_EQ(st.m_pHitFrame, body);
    EXPECT_EQ(st.m_nHitKind, HIT_TEXT);
}
