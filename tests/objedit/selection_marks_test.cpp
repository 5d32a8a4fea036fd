/*
 * Checks the handles drawn around selected frames and the outline shown while a frame is resized.
 * Most tests draw into a recording device context and compare the calls it noted as text, and one
 * draws on the window itself and reads pixels back. Taking the recorded lines also uses them up,
 * so each comparison sees just what was drawn since the last one. The resize test depends on
 * global tracking state, which has to be set before the outline is drawn or erased.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/recorded_lines.h"
#include "frame_pen_fixture.h"
#include "model/context/tal_op.h"
#include "objedit/handle_array.h"
#include "objedit/track_state.h"
#include "platform/win/gdi.h"
#include "platform/win/gdi_device.h"
#include "platform/win/scoped_override.h"
#include "platform/win/user.h"

class SelectionMarks : public FramePenTest {
  protected:
    void SetUp() override {
        FramePenTest::SetUp();
        // The context belongs to the fixture: made once the base is ready and deleted before the
        // base is torn down.
        dc = GdiCreateRecordingDC(600, 400);
    }
    void TearDown() override {
        DeleteDC(dc);
        FramePenTest::TearDown();
    }
    // The page rectangle that shows as the client rectangle.
    RECT DocOf(RECT client) {
        // The parameter is a copy, converted in place and returned, so tests can state frames in
        // client pixels and compare the marks in the same units.
        op->ScreenRectToDoc(page, &client);
        return client;
    }
    HDC dc = nullptr;
};

TEST_F(SelectionMarks, EightSquaresAroundAFrameAndOneAtEachEndOfALine) {
    TLFrame* box = AddShape(page, DocOf({10, 10, 110, 110}));
    Select({box});
    op->DrawSelectionMarks(dc, op->m_pSelection, FALSE);
    // Squares of 7 pixels centred on the frame's corners and edge middles, clockwise from the top
    // left: around 10 they run from 7 to 14, the end excluded, and the middle (10 + 110) / 2 = 60
    // gives 57 to 64.
    EXPECT_EQ(TakeRecordedLines(dc, {"Rectangle"}),
              (std::vector<std::string>{"Rectangle(7, 7, 14, 14)", "Rectangle(57, 7, 64, 14)",
                                        "Rectangle(107, 7, 114, 14)", "Rectangle(107, 57, 114, 64)",
                                        "Rectangle(107, 107, 114, 114)", "Rectangle(57, 107, 64, 114)",
                                        "Rectangle(7, 107, 14, 114)", "Rectangle(7, 57, 14, 64)"}));
    struct Case {
        RECT client;
        size_t marks;
    } lines[] = {{{200, 50, 300, 90}, 2}, {{200, 50, 200, 50}, 1}};
    // The second line starts and ends at the same point, so its two marks fall together and one is
    // drawn.
    for (const Case& c : lines) {
        TLFrame* line = AddShape(page, DocOf(c.client), FRAME_LINE);
        Select({line});
        op->DrawSelectionMarks(dc, op->m_pSelection, FALSE);
        EXPECT_EQ(TakeRecordedLines(dc, {"Rectangle"}).size(), c.marks);
    }
}

TEST_F(SelectionMarks, OnlyTheFirstPagesFramesAndTheLockedBrush) {
    TLPage* second = d.doc.m_pBodyPages->GetPage(2);
    TLFrame* a = AddShape(page, {1500, 1500, 3000, 3000});
    TLFrame* b = AddShape(second, {1500, 1500, 3000, 3000});
    TLFrame* c = AddShape(page, {4500, 1500, 6000, 3000});
    // The order matters: c is on the first page like a but comes after b, so it gets no marks and
    // the count is 8, not 16.
    Select({a, b, c});
    op->DrawSelectionMarks(dc, op->m_pSelection, FALSE);
    EXPECT_EQ(TakeRecordedLines(dc, {"Rectangle"}).size(), 8u);  // the walk stops at b
    a->m_dwFlags |= 1;                                           // locked: grey handles
    op->DrawSelectionMarks(dc, op->m_pSelection, FALSE);
    const std::vector<std::string> brushes = TakeRecordedLines(dc, {"SelectObject(brush"});
    ASSERT_FALSE(brushes.empty());
    EXPECT_NE(brushes[0].find("#c0c0c0"), std::string::npos) << brushes[0];
}

TEST_F(SelectionMarks, PointToolShowsThePointsThatCanBeDragged) {
    TLFrame* pie = AddShape(page, {1500, 1500, 3000, 3000}, FRAME_PIE);
    auto* obj = static_cast<TLDrawObj*>(pie->m_pContent);
    // The points are relative to the frame, which is 1500 wide and high: the middle of the right
    // edge, the middle of the top edge, and the centre.
    const POINT from = {1500, 750};
    const POINT to = {750, 0};
    const POINT centre = {750, 750};
    obj->BuildPie(&from, &to, &centre);
    TLFrame* rounded = AddShape(page, {4500, 1500, 6000, 3000}, FRAME_ROUNDRECT);
    op->m_nTool = TOOL_POINTS;
    struct Case {
        TLFrame* frame;
        size_t marks;
    } cases[] = {{pie, 2}, {rounded, 0}};
    // With the point tool the usual eight squares are absent: the pie shows 2 marks, and the
    // rounded rectangle, with no point to drag, shows none.
    for (const Case& c : cases) {
        Select({c.frame});
        op->DrawSelectionMarks(dc, op->m_pSelection, FALSE);
        EXPECT_EQ(TakeRecordedLines(dc, {"Rectangle"}).size(), c.marks) << int(c.frame->m_nKind);
    }
}

TEST_F(SelectionMarks, DrawnTwiceTheScreenIsAsBefore) {
    TLFrame* box = AddShape(page, DocOf({10, 10, 110, 110}));
    Select({box});
    HDC screen = ::GetDC(hwnd);
    // The pixel (60, 10) lies inside the top middle square, which covers 57 to 63 across and 7 to
    // 13 down.
    const COLORREF before = Pixel(60, 10);
    op->DrawSelectionMarks(screen, op->m_pSelection, FALSE);
    EXPECT_NE(Pixel(60, 10), before);
    // Drawing inverts what is on the screen, so the same call a second time removes the marks.
    op->DrawSelectionMarks(screen, op->m_pSelection, FALSE);
    EXPECT_EQ(Pixel(60, 10), before);
    ::ReleaseDC(hwnd, screen);
}

TEST_F(SelectionMarks, HandleArraysDrawDiamondsOrSquares) {
    const POINT points[2] = {{20, 20}, {40, 30}};
    TLHandleArray marks;
    // The last argument is the kind given to all the points, as the second one shows below.
    marks.SetPoints(points, 2, 7);
    ASSERT_EQ(marks.GetCount(), 2);
    EXPECT_EQ(marks[1].kind, 7);
    marks.m_nStyle = TLHandleArray::STYLE_BLUE;
    marks.Draw(dc, TRUE, 1, 0);
    EXPECT_EQ(TakeRecordedLines(dc, {"Polygon", "SetROP2", "CreateSolidBrush"}).size() >= 2u, true);
    marks.m_nStyle = 0;
    marks.Draw(dc, FALSE, 0, 0);
    // Style 0 draws squares reaching 3 pixels to each side of the point: 20 gives 17 to 23.
    EXPECT_EQ(TakeRecordedLines(dc, {"Rectangle"}),
              (std::vector<std::string>{"Rectangle(17, 17, 23, 23)", "Rectangle(37, 27, 43, 33)"}));
}

TEST_F(SelectionMarks, ResizeOutlineSquaresAndCentreMode) {
    // 1 pixel = 1 twip.
    op->m_nDpiX = op->m_nDpiY = 1440;
    TLFrame* box = AddShape(page, {1000, 1000, 2000, 2000});
    g_nTrackHandle = 1;
    g_ptTrack = Client({1000, 1000});
    g_ptTrackStart = Client({2000, 2000});
    struct Case {
        SIZE size;
        int regular;
    } cases[] = {{{283, 283}, 1}, {{283, 340}, 0}};
    // Equal sides of 283 count as regular, while 283 by 340 does not.
    for (const Case& c : cases)
        EXPECT_EQ(op->IsTrackShapeRegular(g_ptTrack.x + c.size.cx, g_ptTrack.y + c.size.cy, box), c.regular)
            << c.size.cy;

    // Back to the usual resolution before the pixel checks; DocOf below converts with it, so this
    // must come first.
    op->m_nDpiX = op->m_nDpiY = 96;
    box->m_rect = DocOf({100, 100, 200, 200});
    g_nTrackHandle = 6;
    g_ptTrack = {100, 200};
    g_ptTrackStart = {200, 100};
    // The override puts the old flags back when the test ends, including after the direct
    // assignment further down.
    ScopedOverride<UINT> keys(g_ClickState.m_nMsgFlags, MK_CONTROL);
    // With Ctrl the frame grows around its centre. The pointer at 210 is 60 from the centre 150,
    // so the sides are at 90 and 210, and the height stays 100 to 200. The recorded right and
    // bottom are one more, 211 and 201.
    op->DrawResizeOutline(dc, 210, 150, box);
    EXPECT_EQ(TakeRecordedLines(dc, {"Rectangle"}), std::vector<std::string>{"Rectangle(90, 100, 211, 201)"});
    // Erasing draws the very same rectangle again, so it must match the last outline exactly or
    // traces would remain.
    op->EraseResizeOutline(dc, box, FALSE);
    EXPECT_EQ(TakeRecordedLines(dc, {"Rectangle"}), std::vector<std::string>{"Rectangle(90, 100, 211, 201)"});
    // Ctrl let go since: erased as it was drawn.
    g_ClickState.m_nMsgFlags = 0;
    op->EraseResizeOutline(dc, box, TRUE);
    EXPECT_EQ(TakeRecordedLines(dc, {"Rectangle"}), std::vector<std::string>{"Rectangle(90, 100, 211, 201)"});
}
