/*
 * Feeds window messages to the view of the running program and checks whether each is consumed and
 * what it changes: the mode, the mouse tracking flag, the cursor, the scroll position. A last test
 * checks which context menu belongs to the selection or the caret. Dispatch calls the view's
 * message handler directly, so a check can follow its message within the same step. Each test
 * queues its body with Then and plays it with Run, which must return 0.
 */
#include <gtest/gtest.h>

#include "common/text_doc.h"
#include "model/base/open_flags.h"
#include "model/context/caret.h"
#include "model/context/selection_set.h"
#include "model/context/tal_op.h"
#include "model/document/document.h"
#include "model/document/frame.h"
#include "objedit/track_state.h"
#include "platform/win/scoped_override.h"
#include "platform/win/user.h"
#include "res/command_ids.h"
#include "res/cursor_ids.h"
#include "shell/shell_fixture.h"
#include "shell/tal_view.h"
#include "shell/view_points.h"

namespace {

// The window procedure's answer to one message.
BOOL Dispatch(CTalView* view, UINT message, WPARAM wParam = 0, LPARAM lParam = 0) {
    // The message's own result is dropped; the tests compare only whether the handler consumed it.
    LRESULT result = 0;
    return view->OnWndMsg(message, wParam, lParam, &result);
}

}  // namespace

using InputDispatch = ShellFixture;

TEST_F(InputDispatch, KeysAndImeAreRefusedWhileTrackingOrWithoutAContext) {
    struct Case {
        UINT message;
        WPARAM wParam;
        BOOL tracking;
        BOOL consumed;
    };
    // A key down or character is consumed while tracking and passed on otherwise: 'A' gives TRUE,
    // then FALSE. Key up and IME composition are consumed in both states.
    const Case cases[] = {
        {WM_KEYDOWN, 'A', TRUE, TRUE},        {WM_KEYDOWN, 'A', FALSE, FALSE},
        {WM_SYSKEYDOWN, 'A', FALSE, FALSE},   {WM_KEYUP, 'A', TRUE, TRUE},
        {WM_KEYUP, 'A', FALSE, TRUE},         {WM_CHAR, 'a', TRUE, TRUE},
        {WM_CHAR, 'a', FALSE, FALSE},         {WM_IME_COMPOSITION, 0, TRUE, TRUE},
        {WM_IME_COMPOSITION, 0, FALSE, TRUE}, {WM_IME_STARTCOMPOSITION, 0, TRUE, TRUE},
        {WM_KEYDOWN, VK_SHIFT, TRUE, TRUE},
    };
    Then([&] {
        for (const Case& c : cases) {
            // The override lasts for one pass of the loop, so a case's tracking flag reaches
            // neither the next case nor the bare view below.
            ScopedOverride<BOOL> tracking(g_bTrackingMouse, c.tracking);
            EXPECT_EQ(Dispatch(View(), c.message, c.wParam), c.consumed)
                << std::hex << c.message << " tracking " << c.tracking;
        }
        // A view without a context swallows keys and characters and lets pointer messages pass.
        CTalView bare;
        EXPECT_TRUE(Dispatch(&bare, WM_KEYDOWN, 'A'));
        EXPECT_TRUE(Dispatch(&bare, WM_CHAR, 'a'));
        EXPECT_FALSE(Dispatch(&bare, WM_LBUTTONDOWN, MK_LBUTTON));
        EXPECT_FALSE(Dispatch(&bare, WM_RBUTTONDOWN));
    });
    EXPECT_EQ(Run(), 0);
}

TEST_F(InputDispatch, PointerMessagesDoNothingWhileImporting) {
    Then([&] {
        View()->SetFrameSelectMode();
        const POINT text = PageTextPoint(View());
        const LPARAM at = MAKELPARAM(text.x, text.y);
        {
            ScopedOverride<BOOL> importing(g_bImporting, TRUE);
            for (UINT message : {WM_MOUSEMOVE, WM_LBUTTONDOWN, WM_LBUTTONUP, WM_RBUTTONDOWN})
                EXPECT_FALSE(Dispatch(View(), message, MK_LBUTTON, at)) << message;
            // The press answers FALSE during an import and outside it alike, so the unchanged mode
            // is what shows that it was ignored here.
            EXPECT_EQ(Op()->m_nMode, MODE_SELECT);
        }
        // The same press outside an import goes into the text.
        EXPECT_FALSE(Dispatch(View(), WM_LBUTTONDOWN, MK_LBUTTON, at));
        EXPECT_EQ(Op()->m_nMode, MODE_TEXT);
        EXPECT_TRUE(g_bTrackingMouse);
        // Tracking outlasts the press and ends with this release, which also leaves the flag clear
        // for whatever runs next.
        Dispatch(View(), WM_LBUTTONUP, 0, at);
        EXPECT_FALSE(g_bTrackingMouse);
    });
    EXPECT_EQ(Run(), 0);
}

TEST_F(InputDispatch, ThirdSetCursorWithoutAMoveShowsTheArrow) {
    Then([&] {
        const HCURSOR arrow = ::LoadCursorW(nullptr, IDC_ARROW);
        const HCURSOR ibeam = ProgramCursor(IDCUR_IBEAM);
        View()->SetTextEditMode(FALSE);
        const POINT text = PageTextPoint(View());
        // A move sets the mode's cursor and starts the count again.
        Dispatch(View(), WM_MOUSEMOVE, 0, MAKELPARAM(text.x, text.y));
        EXPECT_EQ(m_pHost->ShownCursor(), ibeam);
        // WM_SETCURSOR carries the hit test code in the low word and the mouse message that caused
        // it in the high word.
        const LPARAM client = MAKELPARAM(HTCLIENT, WM_MOUSEMOVE);
        Dispatch(View(), WM_SETCURSOR, WPARAM(View()->m_hWnd), client);
        Dispatch(View(), WM_SETCURSOR, WPARAM(View()->m_hWnd), client);
        EXPECT_EQ(m_pHost->ShownCursor(), ibeam);
        // This is the third in a row since the move: the first two left the I-beam, this one
        // brings the arrow. After the next move the count starts over, so a single WM_SETCURSOR
        // keeps the I-beam again.
        Dispatch(View(), WM_SETCURSOR, WPARAM(View()->m_hWnd), client);
        EXPECT_EQ(m_pHost->ShownCursor(), arrow);
        Dispatch(View(), WM_MOUSEMOVE, 0, MAKELPARAM(text.x, text.y));
        EXPECT_EQ(m_pHost->ShownCursor(), ibeam);
        Dispatch(View(), WM_SETCURSOR, WPARAM(View()->m_hWnd), client);
        EXPECT_EQ(m_pHost->ShownCursor(), ibeam);
    });
    EXPECT_EQ(Run(), 0);
}

TEST_F(InputDispatch, CtrlAndMiddleButtonScrollByThePensMovement) {
    Then([&] {
        TLTalOp* op = Op();
        // Scrolling is measured from here, so the test doesn't depend on where the view starts.
        const LONG y0 = op->m_ptScroll.y;
        Dispatch(View(), WM_MBUTTONDOWN, MK_MBUTTON, MAKELPARAM(200, 300));
        // The pen goes up 40 pixels: the page follows it, the view scrolls down.
        Dispatch(View(), WM_MOUSEMOVE, MK_MBUTTON | MK_CONTROL, MAKELPARAM(200, 260));
        EXPECT_EQ(op->m_ptScroll.y - y0, op->ScreenToDocY(40));
        // Without Ctrl the pen only moves.
        Dispatch(View(), WM_MOUSEMOVE, MK_MBUTTON, MAKELPARAM(200, 300));
        // The pen is back at 300, where it was pressed. Had this move scrolled too, the difference
        // would be 0 again instead of 40 pixels' worth.
        EXPECT_EQ(op->m_ptScroll.y - y0, op->ScreenToDocY(40));
        Dispatch(View(), WM_MBUTTONUP, 0, MAKELPARAM(200, 300));
        EXPECT_EQ(::GetCapture(), nullptr);
    });
    EXPECT_EQ(Run(), 0);
}

TEST_F(InputDispatch, ContextMenuFollowsTheSelectedFramesOrTheCaret) {
    struct Case {
        std::vector<BYTE> kinds;
        int menu;
    };
    // Kinds of one group share a menu, as the line and text art do, and kinds of different groups
    // give the mixed one. A header gives the mixed menu even when it is alone.
    const Case cases[] = {
        {{FRAME_TEXTBOX}, IDR_CONTEXT_TEXT_BOXES},
        {{FRAME_RECTANGLE}, IDR_CONTEXT_DRAWING},
        {{FRAME_LINE, FRAME_TEXTART}, IDR_CONTEXT_DRAWING},
        {{FRAME_TEXTBOX, FRAME_RECTANGLE}, IDR_CONTEXT_MIXED},
        {{FRAME_OLEOBJECT}, IDR_CONTEXT_OBJECT},
        {{FRAME_TEXTBOX, FRAME_RECTANGLE, FRAME_OLEOBJECT}, IDR_CONTEXT_MIXED},
        {{FRAME_TABLE}, IDR_CONTEXT_TABLES},
        {{FRAME_CELL, FRAME_CELL}, IDR_CONTEXT_CELLS},
        {{FRAME_HEADER}, IDR_CONTEXT_MIXED},
    };
    Then([&] {
        TLTalOp* op = Op();
        View()->SetFrameSelectMode();
        for (const Case& c : cases) {
            // The vector owns the frames while the selection is handed plain pointers, so the
            // selection has to be emptied before the pass ends and the frames are destroyed.
            std::vector<std::unique_ptr<TLFrame>> frames;
            for (BYTE kind : c.kinds) {
                frames.push_back(std::make_unique<TLFrame>(kind));
                op->m_pSelection->Add(frames.back().get());
            }
            EXPECT_EQ(View()->GetContextMenuId(), c.menu)
                << c.kinds.size() << " frames, first " << int(c.kinds[0]);
            op->m_pSelection->RemoveAll();
        }
        EXPECT_EQ(View()->GetContextMenuId(), IDR_CONTEXT_NOTHING);

        // Without frames the caret decides.
        TLCaret* caret = op->m_pCaret;
        // The caret's place is kept because the test moves it into a cell that lives only until
        // the end of this step.
        TLLine* const keptLine = caret->m_pLine;
        const WORD keptIndex = caret->m_nIndex;
        const BYTE keptState = caret->m_nState;
        View()->SetTextEditMode(FALSE);
        EXPECT_EQ(View()->GetContextMenuId(), IDR_CONTEXT_MIXED);
        TLFrame cell(FRAME_CELL);
        cell.SetLineList(MakeLines({"ab\n"}));
        caret->SetPosition(cell.GetLineList()->GetFirst(), 1, CARET_SHOWN, FALSE, FALSE);
        EXPECT_EQ(View()->GetContextMenuId(), IDR_CONTEXT_CELL_CARET);
        // State and flags are the same as for the cell, so only the line's frame accounts for the
        // different menu. This also takes the caret off the cell's line before the cell is
        // destroyed.
        caret->SetPosition(keptLine, keptIndex, CARET_SHOWN, FALSE, FALSE);
        EXPECT_EQ(View()->GetContextMenuId(), IDR_CONTEXT_TEXT);
        // Only the state changes, the position stays: the menu follows the state.
        caret->m_nState = CARET_SELECTION;
        EXPECT_EQ(View()->GetContextMenuId(), IDR_CONTEXT_SELECTION);
        caret->SetPosition(keptLine, keptIndex, keptState, FALSE, FALSE);
    });
    EXPECT_EQ(Run(), 0);
}
