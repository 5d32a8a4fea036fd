/*
 * Table-driven checks of how the track state steers mouse feedback. One test fills in a hit code
 * and hit frame, lets SetCursorForHitCode pick a cursor and reads the result back from Windows.
 * Another feeds button and position samples to DetectClickKind, whose answer depends on the
 * samples before, so their order matters. The last dirties a TLTrackState and checks what Reset
 * puts back.
 */
#include <gtest/gtest.h>

#include "common/scoped_host.h"
#include "model/context/tal_op.h"
#include "model/document/frame.h"
#include "objedit/hit_cursor.h"
#include "objedit/track_state.h"
#include "res/cursor_ids.h"

namespace {

HCURSOR Program(int id) {
    return ::LoadCursorW(nullptr, MAKEINTRESOURCEW(id));
}

// System cursors are shared: loading the same id again gives the same handle, so the test can
// compare handles directly.
HCURSOR System(LPCWSTR id) {
    return ::LoadCursorW(nullptr, id);
}

}  // namespace

TEST(HitCursor, ToolFrameKindHitCodeAndModeChooseTheCursor) {
    ScopedHost host(200, 100);
    TLFrame line(FRAME_LINE), linker(FRAME_LINKER), box(FRAME_TEXTBOX);
    const HCURSOR unchanged = Program(IDCUR_HAND);  // shown before each case
    struct Case {
        short tool;
        short mode;
        BYTE hit;
        TLFrame* frame;
        HCURSOR expected;
    };
    // Tool 0 lets hit code, frame kind and mode decide, while another tool can override them: mode
    // 6 with no hit gives the ellipse cross under tool 0 but the arrow under tool 5. The frame
    // kind counts too, since code 5 is a vertical sizing cursor on a text box and a plain arrow on
    // a line. A null expected cursor, as for tool 11, means that no cursor is shown.
    const Case cases[] = {
        {0, MODE_SELECT, HIT_NONE, nullptr, System(IDC_ARROW)},
        {0, MODE_TEXT, HIT_NONE, nullptr, System(IDC_ARROW)},
        {0, MODE_TABLE, HIT_NONE, nullptr, Program(IDCUR_TABLE_DRAW)},
        {0, 50, HIT_NONE, nullptr, Program(IDCUR_CROSS_RECT)},
        {0, 6, HIT_NONE, nullptr, Program(IDCUR_CROSS_ELLIPSE)},
        {0, 35, HIT_NONE, nullptr, Program(IDCUR_CROSS_CONNECTED)},
        {5, 6, HIT_NONE, nullptr, System(IDC_ARROW)},
        {0, MODE_SELECT, HIT_VERTEX, &line, Program(IDCUR_CROSS_LINE)},
        {0, MODE_SELECT, HIT_FRAME, &line, Program(IDCUR_MOVE_FOUR_WAY)},
        {0, MODE_SELECT, 5, &line, System(IDC_ARROW)},
        {0, MODE_SELECT, HIT_ANCHORED_FRAME, &linker, System(IDC_ARROW)},
        {0, MODE_SELECT, 5, &box, System(IDC_SIZENS)},
        {0, MODE_SELECT, 3, &box, System(IDC_SIZENWSE)},
        {0, MODE_SELECT, 4, &box, System(IDC_SIZENESW)},
        {0, MODE_SELECT, 8, &box, System(IDC_SIZEWE)},
        {0, MODE_TEXT, HIT_SELECTED_TEXT, &box, System(IDC_ARROW)},
        {0, MODE_SELECT, HIT_ANCHORED_FRAME, &box, Program(IDCUR_MOVE_ANCHORED)},
        {0, MODE_TEXT, HIT_TEXT, &box, Program(IDCUR_IBEAM)},
        {0, MODE_TEXT, HIT_TEXT_VERTICAL, &box, Program(IDCUR_IBEAM_VERTICAL)},
        {0, MODE_SELECT, HIT_ROW_BORDER_LOCKED, &box, Program(IDCUR_NO)},
        {0, MODE_TEXT, HIT_OVERFLOW_MARK, &box, Program(IDCUR_HAND_LARGE)},
        {0, MODE_TEXT, 32, &box, unchanged},
        {0, MODE_TEXT, 40, nullptr, unchanged},
        {11, MODE_TEXT, HIT_TEXT, &box, nullptr},
        {12, MODE_SELECT, HIT_FRAME, &line, Program(IDCUR_PENCIL)},
        {13, MODE_SELECT, HIT_NONE, nullptr, Program(IDCUR_ERASER)},
    };
    for (const Case& c : cases) {
        ::SetCursor(unchanged);
        // A new state for each row keeps the hit of one case out of the next.
        TLTrackState st;
        st.m_nHitKind = c.hit;
        st.m_pHitFrame = c.frame;
        SetCursorForHitCode(&st, c.tool, c.mode);
        EXPECT_EQ(::GetCursor(), c.expected)
            << "tool " << c.tool << " mode " << c.mode << " hit " << int(c.hit);
    }
}

TEST(ClickKind, PressTapHoldDragAndRelease) {
    struct Sample {
        BOOL down;
        POINT pt;
    };
    struct Case {
        const char* name;
        std::vector<Sample> samples;
        std::vector<BYTE> kinds;
    };
    // A drag is remembered until release. In "drag by one unit" the pointer goes from (5,5) to
    // (5,6) and back, yet the third sample is still CLICK_DRAGGING and the release is not a tap.
    const Case cases[] = {
        {"tap", {{TRUE, {5, 5}}, {FALSE, {5, 5}}}, {CLICK_PRESSED, CLICK_TAP}},
        {"held", {{TRUE, {5, 5}}, {TRUE, {5, 5}}, {FALSE, {5, 5}}}, {CLICK_PRESSED, CLICK_HELD, CLICK_TAP}},
        {"drag by one unit",
         {{TRUE, {5, 5}}, {TRUE, {5, 6}}, {TRUE, {5, 5}}, {FALSE, {5, 5}}},
         {CLICK_PRESSED, CLICK_DRAGGING, CLICK_DRAGGING, CLICK_RELEASED_AFTER_DRAG}},
        {"move after a drag",
         {{TRUE, {5, 5}},
          {TRUE, {9, 5}},
          {FALSE, {9, 5}},
          {FALSE, {9, 5}},
          {TRUE, {9, 5}},
          {TRUE, {9, 5}},
          {FALSE, {9, 5}}},
         {CLICK_PRESSED, CLICK_DRAGGING, CLICK_RELEASED_AFTER_DRAG, CLICK_IDLE, CLICK_PRESSED, CLICK_HELD,
          CLICK_TAP}},
    };
    // One state serves all the cases, so each must first be brought back to idle.
    TLTrackState st;
    for (const Case& c : cases) {
        // Two samples with the button up leave no press behind.
        DetectClickKind(&st, FALSE);
        DetectClickKind(&st, FALSE);
        for (size_t i = 0; i < c.samples.size(); ++i) {
            // The position reaches DetectClickKind only through the state, so it has to be stored
            // before the call.
            st.m_ptMsg = c.samples[i].pt;
            EXPECT_EQ(DetectClickKind(&st, c.samples[i].down), c.kinds[i]) << c.name << " sample " << i;
            EXPECT_EQ(st.m_nClickKind, c.kinds[i]) << c.name << " sample " << i;
        }
    }
}

TEST(TrackStateRecord, ResetLeavesNoHitIndexAndNoPoints) {
    TLTrackState st;
    // The index starts at 0 because a Reset that merely zeroed the fields would then fail the
    // check for -1.
    st.m_nHitIndex = 0;
    st.m_nHitKind = HIT_FRAME;
    st.m_nKeyEnd = TRACK_KEY_ESCAPE;
    st.m_Points.Add({1, 2});
    st.Reset();
    EXPECT_EQ(st.m_nHitIndex, -1);
    EXPECT_EQ(st.m_nHitKind, HIT_NONE);
    EXPECT_EQ(st.m_nKeyEnd, 0);
    EXPECT_TRUE(st.m_Points.IsEmpty());
}
