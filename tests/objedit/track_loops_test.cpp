/*
 * Runs the editor's modal mouse loops without a user: a test puts the press into st, posts the
 * rest of the gesture to the view's window, then calls the loop, which reads those messages from
 * the queue. The input must therefore be queued before the call, and end in something that
 * finishes the loop. Results are read back from st.m_Points, and the drawing from a recording DC
 * that is emptied just before the call under test. Other tests check the selection rectangle, the
 * message wait itself, drag geometry and the check for pending input.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "common/hint_view.h"
#include "common/view_fixture.h"
#include "model/context/caret.h"
#include "model/context/selection_set.h"
#include "objedit/track_state.h"
#include "platform/win/gdi.h"
#include "platform/win/gdi_device.h"
#include "platform/win/scoped_override.h"
#include "shapes/linker.h"

namespace {

// The search resumes one character after each match, so overlapping matches count too.
int Count(const std::string& text, const std::string& what) {
    int n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

}  // namespace

class TrackLoops : public ViewTest {
  protected:
    // Show comes first, since the page and window handle are read after it. Both snap options are
    // off so that expected points depend on the pixel conversion alone.
    void SetUp() override {
        ViewTest::SetUp();
        op = Show(1, 600, 400);
        page = d.doc.m_pBodyPages->GetPage(1);
        hwnd = view->GetSafeHwnd();
        op->m_ViewOption.Set(VO_SNAP_GRID, 0);
        op->m_ViewOption.Set(VO_SNAP_GUIDES, 0);
        tolerance.emplace(g_nHitTolerance, 75);
        dc = GdiCreateRecordingDC(600, 400);
        st.m_pPage = page;
    }
    void TearDown() override {
        DeleteDC(dc);
        ViewTest::TearDown();
    }
    // The client point of a page point, and the page point it stands for.
    POINT Client(POINT docPt) {
        op->DocPointToScreen(page, &docPt);
        return docPt;
    }
    // A page point sent through a message is first turned into whole pixels, so it may not come
    // back unchanged. Expected values for such points go through Back(Client(p)) rather than using
    // p itself.
    POINT Back(POINT client) {
        op->ScreenPointToDoc(page, &client);
        return client;
    }
    // Posting only queues the message; nothing handles it until a loop or PumpMessages runs.
    void Post(UINT msg, POINT client, WPARAM flags = 0) {
        PostMessageW(hwnd, msg, flags, MAKELPARAM(client.x, client.y));
    }
    // No button message is posted: the loops start with the press already recorded, in page and
    // client coordinates.
    void Press(POINT docPt) {
        st.m_ptDoc = docPt;
        st.m_ptClient = Client(docPt);
    }

    TLTalOp* op = nullptr;
    TLPage* page = nullptr;
    HWND hwnd = nullptr;
    HDC dc = nullptr;
    TLTrackState st;
    std::optional<ScopedOverride<int>> tolerance;
};

TEST_F(TrackLoops, BoxWithShiftCtrlAndTheXorOutlineErased) {
    op->m_nMode = 4;
    struct Case {
        WPARAM flags;
    } cases[] = {{0}, {MK_SHIFT}, {MK_CONTROL}};
    for (const Case& c : cases) {
        const POINT S = {1000, 1000};
        Press(S);
        // The Ctrl case uses a nearer point because the box grows around the press: (3000, 2000)
        // would put the opposite corner at x = -1000, left of the page.
        const POINT to = Client(c.flags & MK_CONTROL ? POINT{1500, 1200} : POINT{3000, 2000});
        Post(WM_MOUSEMOVE, to, c.flags);
        Post(WM_LBUTTONUP, to, c.flags);
        GdiTakeRecording(dc);
        ASSERT_EQ(op->TrackCreateBox(dc, &st, TRUE), 1);
        // The same st serves all three cases, so a count of 2 also shows that each call starts its
        // point list afresh.
        ASSERT_EQ(st.m_Points.GetSize(), 2);
        POINT M = Back(to);
        POINT A = S;
        if (c.flags & MK_SHIFT) M.x = S.x + (M.y - S.y);  // wider than high: a square of the height
        // With Ctrl the press is the centre: a release near (1500, 1200) puts the first corner
        // near (500, 800).
        if (c.flags & MK_CONTROL) A = {2 * S.x - M.x, 2 * S.y - M.y};
        EXPECT_EQ(st.m_Points[0].x, A.x) << c.flags;
        EXPECT_EQ(st.m_Points[0].y, A.y) << c.flags;
        EXPECT_EQ(st.m_Points[1].x, M.x) << c.flags;
        EXPECT_EQ(st.m_Points[1].y, M.y) << c.flags;
        const std::string rec = GdiTakeRecording(dc);
        EXPECT_NE(rec.find("SetROP2(7)"), std::string::npos);
        // Dotted, or solid while the box is exactly square.
        EXPECT_NE(rec.find(c.flags & MK_SHIFT ? "pen(solid, 1, #000000)" : "pen(dot, 1, #000000)"),
                  std::string::npos);
        // Drawing the same outline twice in XOR restores the pixels, so an even count is what
        // leaves nothing behind.
        const int outlines = Count(rec, "Rectangle(");
        EXPECT_GT(outlines, 0);
        EXPECT_EQ(outlines % 2, 0) << rec;  // every outline drawn is erased again
    }
}

TEST_F(TrackLoops, TapsMakeBoxes) {
    // Mode 2: a tap gives two equal points.
    op->m_nMode = MODE_TEXTBOX;
    Press({1000, 1000});
    Post(WM_LBUTTONUP, Client({1000, 1000}));
    ASSERT_EQ(op->TrackCreateBox(dc, &st, TRUE), 1);
    ASSERT_EQ(st.m_Points.GetSize(), 2);
    EXPECT_EQ(st.m_Points[1].x, Back(Client({1000, 1000})).x);

    // Mode 4: a release near the press waits for a second tap, which fixes the other corner.
    op->m_nMode = 4;
    Press({1000, 1000});
    const POINT far = Client({5000, 5000});
    Post(WM_LBUTTONUP, Client({1010, 1010}));
    Post(WM_LBUTTONDOWN, far);
    Post(WM_LBUTTONUP, far);
    ASSERT_EQ(op->TrackCreateBox(dc, &st, TRUE), 1);
    ASSERT_EQ(st.m_Points.GetSize(), 2);
    // Exactly 1000, because this corner comes from the recorded press and not from a pixel.
    EXPECT_EQ(st.m_Points[0].x, 1000);
    EXPECT_EQ(st.m_Points[1].x, Back(far).x);

    // Escape cancels.
    Press({1000, 1000});
    Post(WM_MOUSEMOVE, far);
    PostMessageW(hwnd, WM_KEYDOWN, VK_ESCAPE, 0);
    EXPECT_EQ(op->TrackCreateBox(dc, &st, TRUE), 0);
    EXPECT_TRUE(st.m_Points.IsEmpty());
}

TEST_F(TrackLoops, PolylineEndsOnARepeatedReleaseAndRightButtonCancels) {
    op->m_nMode = 7;
    Press({1000, 1000});
    const POINT p1 = Client({3000, 1500});
    const POINT p2 = Client({4000, 3000});
    Post(WM_MOUSEMOVE, p1);
    Post(WM_LBUTTONUP, p1);
    Post(WM_MOUSEMOVE, p2);
    Post(WM_LBUTTONUP, p2);
    Post(WM_LBUTTONUP, p2);  // released again at the same place
    GdiTakeRecording(dc);
    ASSERT_EQ(op->EventCreatePolyType(dc, &st), 1);
    // The press and the two distinct releases give three points; the repeated release ends the
    // line without adding one.
    ASSERT_EQ(st.m_Points.GetSize(), 3u);
    EXPECT_EQ(st.m_Points[2].x, Back(p2).x);
    const std::string rec = GdiTakeRecording(dc);
    EXPECT_EQ(Count(rec, "LineTo(") % 2, 0) << rec;

    Press({1000, 1000});
    Post(WM_MOUSEMOVE, p1);
    Post(WM_LBUTTONUP, p1);
    Post(WM_RBUTTONDOWN, p2);
    EXPECT_EQ(op->EventCreatePolyType(dc, &st), 0);
    EXPECT_TRUE(st.m_Points.IsEmpty());

    op->m_nMode = 4;  // not a poly mode
    // Nothing is queued for this call, so it has to return before waiting for input.
    EXPECT_EQ(op->EventCreatePolyType(dc, &st), 0);
}

TEST_F(TrackLoops, PolygonClosesOnItsFirstPoint) {
    op->m_nMode = 8;
    Press({1000, 1000});
    const POINT p1 = Client({3000, 1000});
    const POINT p2 = Client({3000, 3000});
    // Ten units from the first point, well inside the tolerance of 75 set in SetUp.
    const POINT back = Client({1010, 1010});
    for (POINT p : {p1, p2, back}) {
        Post(WM_MOUSEMOVE, p);
        Post(WM_LBUTTONUP, p);
    }
    HintView views;
    d.doc.m_bAutoDelete = FALSE;
    d.doc.AddView(&views);
    ASSERT_EQ(op->EventCreatePolyType(dc, &st), 1);
    EXPECT_EQ(st.m_Points.GetSize(), 3u);  // the closing click adds no point
    // The red target square stays in XOR over the white paper (every segment is gone again) ...
    POINT inside = Client({1000, 1000});
    // Red in XOR over white leaves cyan: (255, 255, 255) ^ (255, 0, 0) = (0, 255, 255).
    EXPECT_EQ(GetPixel(dc, inside.x - 3, inside.y + 3), RGB(0, 255, 255));
    // ... until every view repaints its area, grown by 20 pixels.
    RECT area = {1000 - 75, 1000 - 75, 1000 + 75, 1000 + 75};
    // The growth is in pixels, so the area goes to the screen, grows there and is converted back,
    // with the same rounding as the expected hint.
    op->DocRectToScreen(page, &area);
    InflateRect(&area, 20, 20);
    op->ScreenRectToDoc(page, &area);
    ASSERT_EQ(views.rects.size(), 1u);
    EXPECT_EQ(views.rects[0].page, page);
    EXPECT_TRUE(EqualRect(&views.rects[0].rect, &area));
    // The view is a local object, so it must leave the document before it goes out of scope.
    d.doc.RemoveView(&views);
}

TEST_F(TrackLoops, TheSelectionRectangleTakesInTheFramesAConnectorJoins) {
    TLFrame* box = d.AddTextBox(page, {"b\n"});
    box->m_rect = {5000, 5000, 6000, 6000};
    TLFrame* connector = d.doc.NewFrame(FRAME_LINKER);
    connector->m_rect = {2000, 2000, 3000, 3000};
    TLLinker* linker = new TLLinker;
    connector->m_pContent = linker;
    page->AddFrame(connector, PAGELIST_OBJECT);
    // The stored connector names its start and end frames; the end frame is gone.
    linker->m_nStartFrameId = box->m_nId;
    linker->m_nEndFrameId = 999;
    d.doc.m_pSelectionSet->Add(connector);

    op->InitTrackRects(d.doc.m_pSelectionSet.get(), nullptr);
    // Only the connector is selected, yet the rectangle runs from its corner at 2000 to the far
    // corner of the joined box at 6000.
    RECT both = {2000, 2000, 6000, 6000};
    op->DocRectToScreen(page, &both);
    InflateRect(&both, 1, 1);
    EXPECT_TRUE(EqualRect(&g_TrackRects.rcSelection, &both));
    EXPECT_EQ(linker->m_nStartFrameId, box->m_nId);
    EXPECT_EQ(linker->m_nEndFrameId, 0u);  // the connector is free at its end
    d.doc.m_pSelectionSet->RemoveAll();
}

TEST_F(TrackLoops, FreehandCollectsTheTrail) {
    op->m_nMode = 12;
    Press({1000, 1000});
    Post(WM_MOUSEMOVE, Client({1500, 1200}));
    Post(WM_MOUSEMOVE, Client({2000, 1600}));
    Post(WM_LBUTTONUP, Client({2000, 1600}));
    ASSERT_EQ(op->TrackFreehand(dc, &st), 1);
    // The press and two moves make three points; the release at the last move's place adds none.
    EXPECT_EQ(st.m_Points.GetSize(), 3u);
    op->m_nMode = 7;
    EXPECT_EQ(op->TrackFreehand(dc, &st), 0);
}

TEST_F(TrackLoops, WaitDispatchesOtherMessagesAndPassesTheQuitOn) {
    // Queued ahead of the button press: if this message ended the wait, m_nMsg below would be
    // WM_USER.
    PostMessageW(hwnd, WM_USER, 0, 0);
    Post(WM_LBUTTONDOWN, {7, 9}, MK_SHIFT);
    ASSERT_TRUE(TrackMouseModal(&st));
    EXPECT_EQ(st.m_nMsg, UINT(WM_LBUTTONDOWN));
    EXPECT_EQ(st.m_nMsgFlags, UINT(MK_SHIFT));
    EXPECT_EQ(st.m_ptMsg.x, 7);
    EXPECT_EQ(st.m_ptMsg.y, 9);

    // Escape and Enter end the wait untranslated: no character follows them into the queue.
    const struct {
        WPARAM key;
        BYTE end;
    } keys[] = {{VK_ESCAPE, TRACK_KEY_ESCAPE}, {VK_RETURN, TRACK_KEY_ENTER}};
    for (const auto& k : keys) {
        // Cleared each round so that the previous key's value cannot satisfy the check.
        st.m_nKeyEnd = 0;
        PostMessageW(hwnd, WM_KEYDOWN, k.key, MAKELPARAM(1, 0x1C));
        ASSERT_TRUE(TrackMouseModal(&st));
        EXPECT_EQ(st.m_nKeyEnd, k.end);
        EXPECT_EQ(st.m_nMsg, UINT(WM_KEYDOWN));
        EXPECT_EQ(st.m_nMsgFlags, UINT(k.key));
        // For a key, m_ptMsg still holds the two words of lParam, here 1 and 0x1C, not a mouse
        // position.
        EXPECT_EQ(st.m_ptMsg.x, 1);
        EXPECT_EQ(st.m_ptMsg.y, 0x1C);
        MSG left;
        EXPECT_FALSE(PeekMessageW(&left, nullptr, WM_KEYFIRST, WM_KEYLAST, PM_NOREMOVE)) << left.message;
    }

    PostQuitMessage(3);
    EXPECT_FALSE(TrackMouseModal(&st));
    MSG msg;
    // The quit must be back in the queue for the outer message loop to see it; removing it here
    // keeps it from later reads.
    ASSERT_TRUE(PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(msg.message, UINT(WM_QUIT));
    EXPECT_EQ(msg.wParam, WPARAM(3));
}

TEST(TrackGeometry, TemplateAspectAndProportionalCorners) {
    TLTalOp op;
    struct Case {
        short type;
        float ratio;
    } cases[] = {{0, 4.f / 6}, {9, 4.f / 8}, {13, 4.f / 7}, {24, 2.f / 6}, {401, 1.f}, {999, 1.f}};
    for (const Case& c : cases) {
        op.m_nTemplate = c.type;
        EXPECT_FLOAT_EQ(op.GetTemplateAspect(), c.ratio) << c.type;
    }
    const ScopedOverride track(g_ptTrack, POINT{0, 0});
    int x = 3000;
    int y = 700;
    op.ConstrainDragPoint(3, 1000, 500, &x, &y);
    // The height decides: 700 * 1000 / 500 = 1400, so the pointer's x of 3000 is pulled in.
    EXPECT_EQ(x, 1400);
    EXPECT_EQ(y, 700);
    x = 3000;
    op.ConstrainDragPoint(6, 1000, 500, &x, &y);  // an edge middle: unchanged
    EXPECT_EQ(x, 3000);
}

TEST_F(TrackLoops, PendingInputIsPeekedNotRemoved) {
    Post(WM_MOUSEMOVE, {1, 1});
    // A waiting mouse move does not count as pending input, while the composition and character
    // messages below do.
    EXPECT_FALSE(TLCaret::IsInputPending());
    PostMessageW(hwnd, WM_IME_COMPOSITION, 0, 0);
    EXPECT_TRUE(TLCaret::IsInputPending());
    EXPECT_TRUE(TLCaret::IsInputPending());  // still waiting
    PumpMessages();
    EXPECT_FALSE(TLCaret::IsInputPending());
    PostMessageW(hwnd, WM_CHAR, 'a', 0);
    EXPECT_TRUE(TLCaret::IsInputPending());
}
