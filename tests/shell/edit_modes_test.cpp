/*
 * Checks how the view moves between text editing, frame selection and the tools, and what each
 * move does to the cursor, the caret, the selection and the current tool. The mode, tool, caret
 * and selection are read from the object Op() returns, while the mode lock is a field of the view.
 * Each test hands its steps to Then and finishes with Run(), which must return 0. The first four
 * tests call the view's methods directly on state set by hand; the last sends Escape as key input
 * and reads the outcome in the following step.
 */
#include <gtest/gtest.h>

#include "model/context/caret.h"
#include "model/context/selection_set.h"
#include "model/context/tal_op.h"
#include "model/document/document.h"
#include "model/document/frame.h"
#include "model/document/line.h"
#include "platform/win/input.h"
#include "platform/win/user.h"
#include "platform/win/user_defs.h"
#include "res/cursor_ids.h"
#include "shell/shell_fixture.h"
#include "shell/tal_view.h"
#include "shell/view_points.h"

using EditModes = ShellFixture;

TEST_F(EditModes, TapsSwitchBetweenTextAndFramesUnlessLatchedOrToolBusy) {
    // The first four fields are the state and the hit code going in; after is the mode expected
    // once the tap is handled.
    struct Case {
        short mode;
        BYTE lock;
        short tool;
        int hit;
        short after;
    };
    // Tool 7 shows why hits need separate rows: from frame selection HIT_TEXT still leads to
    // MODE_TEXT, but HIT_TABLE_COLUMN, which switches when no tool is set, leaves MODE_SELECT.
    const Case cases[] = {
        {MODE_TEXT, 0, 0, HIT_NONE, MODE_SELECT},
        {MODE_TEXT, 0, 0, HIT_FRAME, MODE_SELECT},
        {MODE_TEXT, 0, 0, HIT_ANCHORED_FRAME, MODE_SELECT},
        {MODE_TEXT, 0, 0, HIT_TEXT, MODE_TEXT},
        {MODE_SELECT, 0, 0, HIT_TEXT, MODE_TEXT},
        {MODE_SELECT, 0, 0, HIT_FRAME, MODE_SELECT},
        {MODE_SELECT, 0, 0, HIT_TABLE_COLUMN, MODE_TEXT},
        {MODE_SELECT, 0, 0, HIT_SELECTED_TEXT, MODE_SELECT},
        // Latched: the mode stays.
        {MODE_TEXT, 2, 0, HIT_NONE, MODE_TEXT},
        {MODE_SELECT, 2, 0, HIT_TEXT, MODE_SELECT},
        // Plain tools go on; guide tools never switch; other tools only from frames into text.
        {MODE_TEXT, 0, TOOL_POINTS, HIT_NONE, MODE_SELECT},
        {MODE_SELECT, 0, 12, HIT_TEXT, MODE_SELECT},
        {MODE_TEXT, 0, 13, HIT_NONE, MODE_TEXT},
        {MODE_TEXT, 0, 7, HIT_FRAME, MODE_TEXT},
        {MODE_SELECT, 0, 7, HIT_TEXT, MODE_TEXT},
        {MODE_SELECT, 0, 7, HIT_TABLE_COLUMN, MODE_SELECT},
        // Tools keep their mode.
        {MODE_TEXTBOX, 0, 0, HIT_NONE, MODE_TEXTBOX},
        {6, 0, 0, HIT_TEXT, 6},
    };
    Then([&] {
        TLTalOp* op = Op();
        for (const Case& c : cases) {
            // Mode, tool and lock are all written anew for each row, so no row depends on the
            // result of the one before.
            op->m_nMode = c.mode;
            op->m_nTool = c.tool;
            View()->m_nModeLock = c.lock;
            View()->AutoSwitchMode(c.hit);
            EXPECT_EQ(op->m_nMode, c.after)
                << "mode " << c.mode << " lock " << int(c.lock) << " tool " << c.tool << " hit " << c.hit;
        }
        View()->m_nModeLock = 0;
        op->m_nTool = 0;
    });
    EXPECT_EQ(Run(), 0);
}

TEST_F(EditModes, SettersSetCursorSwapToolsAndEmptyTheSelection) {
    Then([&] {
        CTalView* view = View();
        TLTalOp* op = Op();
        // The selection keeps the address of this local frame, so it has to be emptied before the
        // step returns; SetDrawingMode does that here.
        TLFrame box(FRAME_TEXTBOX);
        op->m_pSelection->Add(&box);
        op->m_nTool = TOOL_POINTS;
        view->SetDrawingMode(13);
        EXPECT_EQ(op->m_nMode, 13);
        EXPECT_EQ(m_pHost->ShownCursor(), ProgramCursor(IDCUR_CONNECTOR));
        EXPECT_EQ(op->m_pSelection->GetFirst(), nullptr);
        // The tool that was set moves to m_nPrevTool, and the current one becomes 0.
        EXPECT_EQ(op->m_nPrevTool, TOOL_POINTS);
        EXPECT_EQ(op->m_nTool, 0);
        // Kind 0 is the last drawing kind.
        view->SetFrameSelectMode();
        // Gives 13 again, the kind chosen above: passing through frame selection does not forget
        // it.
        view->SetDrawingMode(0);
        EXPECT_EQ(op->m_nMode, 13);
        view->SetTextFrameMode();
        EXPECT_EQ(op->m_nMode, MODE_TEXTBOX);
        EXPECT_EQ(m_pHost->ShownCursor(), ProgramCursor(IDCUR_CROSS_TEXT_FRAME));
        // A second kind shows that the cursor follows the kind: 13 gives the connector cursor, 4
        // the rectangle cross.
        view->SetDrawingMode(4);
        EXPECT_EQ(m_pHost->ShownCursor(), ProgramCursor(IDCUR_CROSS_RECT));

        // Text editing with the caret kept shows it; frame selection turns it off.
        TLCaret* caret = op->m_pCaret;
        ASSERT_NE(caret, nullptr);
        view->SetTextEditMode(TRUE);
        EXPECT_EQ(op->m_nMode, MODE_TEXT);
        EXPECT_EQ(caret->m_nState, CARET_SHOWN);
        EXPECT_NE(caret->m_pLine, nullptr);
        EXPECT_EQ(m_pHost->ShownCursor(), ProgramCursor(IDCUR_IBEAM));
        view->SetFrameSelectMode();
        EXPECT_EQ(caret->m_nState, CARET_OFF);
        EXPECT_EQ(m_pHost->ShownCursor(), ::LoadCursorW(nullptr, IDC_ARROW));
    });
    EXPECT_EQ(Run(), 0);
}

TEST_F(EditModes, ReadOnlyDocumentRefusesToolsAndKeepsTheCaretHidden) {
    Then([&] {
        CTalView* view = View();
        TLTalOp* op = Op();
        // Frame selection is entered while the document is still writable, so the mode and cursor
        // checked below have a known start.
        view->SetFrameSelectMode();
        Doc()->m_dwFlags |= DOC_READ_ONLY;
        const HCURSOR before = m_pHost->ShownCursor();
        view->SetDrawingMode(5);
        view->SetTextFrameMode();
        EXPECT_EQ(op->m_nMode, MODE_SELECT);
        EXPECT_EQ(m_pHost->ShownCursor(), before);
        // Text editing is still entered, but the caret that this call shows in a writable document
        // stays off.
        view->SetTextEditMode(TRUE);
        EXPECT_EQ(op->m_nMode, MODE_TEXT);
        EXPECT_EQ(op->m_pCaret->m_nState, CARET_OFF);
        // The cast makes the complement a full DWORD mask, so only the read-only bit is cleared.
        Doc()->m_dwFlags &= ~DWORD(DOC_READ_ONLY);
    });
    EXPECT_EQ(Run(), 0);
}

TEST_F(EditModes, EscapeDropsSelectionsAndEndsTools) {
    Then([&] {
        CTalView* view = View();
        TLTalOp* op = Op();
        TLCaret* caret = op->m_pCaret;

        // A text selection only goes.
        view->SetTextEditMode(TRUE);
        // Only the state is set, with no range selected; that is enough for Escape to treat it as
        // a text selection.
        caret->m_nState = CARET_SELECTION;
        view->OnEscape();
        EXPECT_EQ(caret->m_nState, CARET_SHOWN);
        EXPECT_EQ(op->m_nMode, MODE_TEXT);

        // Selected frames go; a cell block stays for the table engine.
        view->SetFrameSelectMode();
        TLFrame box(FRAME_TEXTBOX), cell(FRAME_CELL);
        op->m_pSelection->Add(&box);
        view->OnEscape();
        EXPECT_EQ(op->m_pSelection->GetFirst(), nullptr);
        op->m_pSelection->Add(&cell);
        view->OnEscape();
        EXPECT_EQ(op->m_pSelection->GetFirstFrame(), &cell);
        // Escape left the cell selected, and it is a local frame, so it is taken out by hand
        // before it goes out of scope.
        op->m_pSelection->RemoveAll();
        EXPECT_EQ(op->m_nMode, MODE_SELECT);

        // A tool returns to frame selection; ending the tool in frame selection enters text.
        view->SetTextFrameMode();
        view->OnEscape();
        EXPECT_EQ(op->m_nMode, MODE_SELECT);
        view->EndCurrentTool();
        EXPECT_EQ(op->m_nMode, MODE_TEXT);
        EXPECT_EQ(caret->m_nState, CARET_SHOWN);

        // Text editing with a guide tool: Escape and ending the tool run once each way, no further.
        op->m_nTool = 12;
        caret->m_nState = CARET_SELECTION;
        view->OnEscape();
        EXPECT_EQ(caret->m_nState, CARET_SHOWN);
        // Set again because Escape has just put the caret back to CARET_SHOWN; otherwise the next
        // check would pass without EndCurrentTool doing anything.
        caret->m_nState = CARET_SELECTION;
        view->EndCurrentTool();
        EXPECT_EQ(caret->m_nState, CARET_SHOWN);
        EXPECT_EQ(op->m_nMode, MODE_TEXT);
        op->m_nTool = 0;
    });
    EXPECT_EQ(Run(), 0);
}

TEST_F(EditModes, EscapeAtANoteReferenceGoesIntoTheNoteAndBack) {
    // Declared outside the steps because one step stores the line and a later one compares against
    // it.
    TLLine* body = nullptr;
    auto escape = [] {
        InputKey(VK_ESCAPE, TRUE);
        InputKey(VK_ESCAPE, FALSE);
    };
    Then([&] {
        View()->SetTextEditMode(TRUE);
        PostChar('a');
        PostChar('b');
    });
    Then([&] {
        TLCaret* caret = Op()->m_pCaret;
        // Taken before the footnote is inserted, since that moves the caret off the body line.
        body = caret->m_pLine;
        ASSERT_NE(Op()->InsertFootnote(), 0);  // the caret now stands in the new note
        ASSERT_NE(caret->m_pLine->m_nNoteNumber, 0);
        escape();
    });
    Then([&] {
        TLCaret* caret = Op()->m_pCaret;
        EXPECT_EQ(caret->m_pLine, body);
        // The letters a and b take indexes 0 and 1, so the reference is at 2.
        EXPECT_EQ(caret->m_nIndex, 2);  // before the reference
        EXPECT_EQ(caret->m_nState, CARET_SHOWN);
        // Relies on the first Escape having left the caret right at the reference; from there the
        // key leads into the note.
        escape();
    });
    Then([&] {
        TLCaret* caret = Op()->m_pCaret;
        // The caret is back in note 1, at the start of its line, and still in text editing.
        EXPECT_EQ(caret->m_pLine->m_nNoteNumber, 1);
        EXPECT_EQ(caret->m_nIndex, 0);
        EXPECT_EQ(Op()->m_nMode, MODE_TEXT);
    });
    EXPECT_EQ(Run(), 0);
}
