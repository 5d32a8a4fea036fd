// The mode, tool and key commands and saving, reached as the user reaches them: through the
// accelerators, the menu and the toolbars of the running program.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "common/text_doc.h"
#include "model/context/caret.h"
#include "model/context/selection_set.h"
#include "model/context/tal_op.h"
#include "model/document/char_node.h"
#include "model/document/document.h"
#include "model/document/frame.h"
#include "model/document/frame_list.h"
#include "model/document/line.h"
#include "model/document/page.h"
#include "model/document/page_array.h"
#include "model/format/text_att.h"
#include "model/format/text_att_array.h"
#include "platform/afx/cmd_target.h"
#include "platform/win/file_dialog.h"
#include "platform/win/input.h"
#include "platform/win/user.h"
#include "res/command_ids.h"
#include "shell/command_state.h"
#include "shell/host_drag.h"
#include "shell/main_frame.h"
#include "shell/shell_fixture.h"
#include "shell/tal_view.h"

namespace {

// Each test queues lambdas with Then, and Run at the end plays them in order and gives the exit
// code the test compares with 0. A step usually checks what the step before it set off, then ends
// with a key, a posted command or a drag whose effect is read in the next step. The checks read
// the live program: mode and latch, caret, selection, text and document flags, along with the
// states that toolbar, menu and command routing show for an id. Text tests start from TypeAtStart,
// which leaves a shown caret at index 0, and drawing tests compare the frames on page 1 before and
// after a drag.
const WORD kNone = 0;
// One bit for each modifier, so that they combine: kCtrl | kShift is 3, and Press then holds both
// keys.
const WORD kCtrl = 1;
const WORD kShift = 2;
const WORD kAlt = 4;

class CmdTools : public ShellFixture {
  protected:
    void SetUp() override {
        ShellFixture::SetUp();
        // This global outlives a test, and ID_INSERT_DRAWING takes its tool from it. It is cleared
        // before and after each test, so that no test starts with the tool of another.
        g_nLastDrawTool = 0;
    }
    void TearDown() override {
        g_nLastDrawTool = 0;
        ShellFixture::TearDown();
    }
    // A key pressed at the keyboard with its modifiers, so that the accelerators translate it.
    static void Press(UINT vk, WORD mods = kNone) {
        // Modifiers go down before the key and come up after it, in the reverse order. With kCtrl
        // | kShift the input is Ctrl down, Shift down, key down, key up, Shift up, Ctrl up. A
        // modifier left down would change every later key of the test.
        if (mods & kCtrl) InputKey(VK_CONTROL, TRUE);
        if (mods & kShift) InputKey(VK_SHIFT, TRUE);
        if (mods & kAlt) InputKey(VK_MENU, TRUE);
        InputKey(vk, TRUE);
        InputKey(vk, FALSE);
        if (mods & kAlt) InputKey(VK_MENU, FALSE);
        if (mods & kShift) InputKey(VK_SHIFT, FALSE);
        if (mods & kCtrl) InputKey(VK_CONTROL, FALSE);
    }
    // Types the text into the new document and puts the caret at its start.
    static void TypeAtStart(const char* text) {
        View()->SetTextEditMode(TRUE);
        // Sent and not posted, so the view has handled each character before the caret is moved
        // below. Keep the text plain ASCII: each char is widened to a WPARAM as it is, and a
        // negative one would become a huge value.
        for (const char* p = text; *p; ++p) View()->SendMessage(WM_CHAR, WPARAM(*p), 1);
        TLCaret* caret = Op()->m_pCaret;
        caret->SetPosition(Doc()->GetFirstTextLine(), 0, CARET_SHOWN, TRUE, FALSE);
        caret->Show();
    }
    // The text comes with its line end, so the expected strings finish with "\n".
    static std::string FirstLine() { return LineText(Doc()->GetFirstTextLine()); }
    // Looks at page 1 only and keeps the order of the list, where a newly drawn object comes last.
    // The document owns the frames: after a deletion an old pointer may be compared, but not
    // followed.
    static std::vector<TLFrame*> Objects() {
        std::vector<TLFrame*> out;
        TLFrameList* list = Doc()->m_pBodyPages->GetPage(1)->m_pObjectFrames;
        for (TLFrame* f = list->GetFirst(); f; f = list->GetNext(f)) out.push_back(f);
        return out;
    }
    // A drag between two points of the view's client area, and a tap at one.
    static void DragInView(POINT from, POINT to) {
        // HostDrag takes screen coordinates. The points are passed by value, so the conversion
        // does not reach the caller.
        View()->ClientToScreen(&from);
        View()->ClientToScreen(&to);
        HostDrag(from, to);
    }
    // A tap is a drag that ends where it began.
    static void TapInView(POINT p) { DragInView(p, p); }
};

}  // namespace

TEST_F(CmdTools, DrawingKeyLatchesTheRectangleAndReleasesIt) {
    Then([] {
        View()->SetTextEditMode(TRUE);
        Press(VK_F7);
    });
    Then([] {
        EXPECT_EQ(Op()->m_nMode, 4);
        // 2 is the lock that F7 leaves. A tool picked by Ctrl+2 gives the same mode 4 with lock 0,
        // so the mode alone does not show the latch.
        EXPECT_EQ(View()->m_nModeLock, 2);
        CommandState button = ToolbarState(ID_MODE_DRAWING_TOOL);
        EXPECT_TRUE(button.found);
        EXPECT_EQ(button.check, 1);
        // A tool chosen by key keeps the drawing latch.
        Press('3', kCtrl);
    });
    Then([] {
        // Ctrl with a digit gives the mode two above the digit: Ctrl+1 is mode 3, Ctrl+2 is 4 and
        // Ctrl+3 is 5.
        EXPECT_EQ(Op()->m_nMode, 5);
        EXPECT_EQ(ToolbarState(ID_MODE_DRAWING_TOOL).check, 1);
        Press(VK_F7);
    });
    Then([this] {
        // Releasing the latch leads to frame selection, although the test began in text editing.
        EXPECT_EQ(Op()->m_nMode, MODE_SELECT);
        EXPECT_EQ(View()->m_nModeLock, 0);
        EXPECT_EQ(ToolbarState(ID_MODE_DRAWING_TOOL).check, 0);
        // The drawing command goes back to the last tool, unlatched.
        PostCommand(ID_INSERT_DRAWING);
    });
    Then([] {
        // 5 is the tool chosen by Ctrl+3 and not the 4 that F7 began with, so the remembered tool
        // follows each choice and survives the release.
        EXPECT_EQ(Op()->m_nMode, 5);
        EXPECT_EQ(g_nLastDrawTool, 5);
    });
    EXPECT_EQ(Run(), 0);
}

TEST_F(CmdTools, FrameSelectionLatchesUntilPressedAgainAndToolsClearIt) {
    Then([] { Press(VK_F5); });
    Then([] {
        EXPECT_EQ(Op()->m_nMode, MODE_SELECT);
        // The mode is MODE_SELECT after the first F5 and after the second. Only the button's check
        // and the lock tell the latched state from the released one.
        EXPECT_EQ(ToolbarState(ID_MODE_FRAME_SELECT).check, 1);
        EXPECT_TRUE(View()->IsFrameSelectLocked());
        Press(VK_F5);
    });
    Then([] {
        EXPECT_EQ(Op()->m_nMode, MODE_SELECT);
        EXPECT_EQ(ToolbarState(ID_MODE_FRAME_SELECT).check, 0);
        // Latches a third time, so that the drawing tool in the next step has a latch to end.
        Press(VK_F5);
    });
    Then([this] {
        // A drawing tool ends the frame-selection latch; F6 always clears the lock.
        PostCommand(ID_TOOL_FIRST);
    });
    Then([] {
        EXPECT_EQ(Op()->m_nMode, 3);
        EXPECT_EQ(View()->m_nModeLock, 0);
        EXPECT_EQ(ToolbarState(ID_TOOL_FIRST).check, 1);
        // Sets the lock by hand to the value F7 leaves, so that the 0 in the next step can only
        // come from F6.
        View()->m_nModeLock = 2;
        Press(VK_F6);
    });
    Then([] {
        EXPECT_EQ(Op()->m_nMode, MODE_TEXT);
        EXPECT_EQ(View()->m_nModeLock, 0);
        EXPECT_EQ(RoutedState(ID_MODE_TEXT_EDIT).check, 1);
        Press(VK_F8);
    });
    Then([] {
        EXPECT_EQ(Op()->m_nMode, MODE_TEXTBOX);
        EXPECT_EQ(RoutedState(ID_MODE_TEXT_FRAME_TOOL).check, 1);
    });
    EXPECT_EQ(Run(), 0);
}

TEST_F(CmdTools, ToolIdsGiveTheirToolCodes) {
    struct Case {
        UINT id;
        short mode;
    };
    // The first id, the last and one between. The codes are written out and not computed from the
    // ids.
    const Case cases[] = {{ID_TOOL_FIRST, 3}, {ID_TOOL_24, 12}, {ID_TOOL_LAST, 35}};
    for (const Case& c : cases) {
        // The steps run after this loop has ended, so each one carries its own copy of the case.
        Then([this, c] { PostCommand(c.id); });
        Then([c] {
            EXPECT_EQ(Op()->m_nMode, c.mode) << c.id;
            EXPECT_EQ(RoutedState(c.id).check, 1) << c.id;
            // The second tool id is in none of the cases, so it must stay unchecked whichever tool
            // is on.
            EXPECT_EQ(RoutedState(ID_TOOL_FIRST + 1).check, 0) << c.id;
        });
    }
    // Ctrl+E through the accelerators, from text editing.
    Then([] { View()->SetTextEditMode(TRUE); });
    Then([] { Press('E', kCtrl); });
    // The same mode that ID_TOOL_LAST gave above, this time reached by the key.
    Then([] { EXPECT_EQ(Op()->m_nMode, 35); });
    EXPECT_EQ(Run(), 0);
}

TEST_F(CmdTools, ModeSwitchItemNamesTheOtherMode) {
    // The captions say "to edit mode" and "to frame selection mode": the item names where it
    // leads, not where the program is.
    const std::u16string toEdit = u"편집 모드로(&C)";
    const std::u16string toFrames = u"틀 선택 모드로(&C)";
    Then([] { View()->SetTextEditMode(TRUE); });
    Then([&] {
        CommandState item = MenuState(ID_MODE_SWITCH);
        // A failed ASSERT leaves only this lambda, so the command at its end would not be posted
        // either.
        ASSERT_TRUE(item.found);
        EXPECT_EQ(item.text, toFrames);
        EXPECT_TRUE(item.enabled);
        PostCommand(ID_MODE_SWITCH);
    });
    Then([&] {
        EXPECT_EQ(Op()->m_nMode, MODE_SELECT);
        EXPECT_EQ(MenuState(ID_MODE_SWITCH).text, toEdit);
        View()->SetDrawingMode(6);
        // A drawing tool counts as "not frame selection" here, so the item offers frame selection
        // just as it does in text editing.
        EXPECT_EQ(MenuState(ID_MODE_SWITCH).text, toFrames);
        // Back to frame selection first, so that the command posted next has to lead to the text.
        View()->SetFrameSelectMode();
        PostCommand(ID_MODE_SWITCH);
    });
    Then([&] {
        EXPECT_EQ(Op()->m_nMode, MODE_TEXT);
        EXPECT_EQ(Op()->m_pCaret->m_nState, CARET_SHOWN);
        // The states are worked out when asked for, so setting and clearing the flag shows in the
        // same step. It must be clear again before the insert command is posted, or that command
        // would be refused.
        Doc()->m_dwFlags |= DOC_READ_ONLY;
        EXPECT_FALSE(MenuState(ID_MODE_SWITCH).enabled);
        EXPECT_FALSE(MenuState(ID_INSERT_TEXT_FRAME).enabled);
        Doc()->m_dwFlags &= ~DWORD(DOC_READ_ONLY);
        EXPECT_TRUE(MenuState(ID_INSERT_TEXT_FRAME).enabled);
        PostCommand(ID_INSERT_TEXT_FRAME);
    });
    Then([] { EXPECT_EQ(Op()->m_nMode, MODE_TEXTBOX); });
    EXPECT_EQ(Run(), 0);
}

TEST_F(CmdTools, ReadOnlyDocumentKeepsMovesAndSelectionsOnly) {
    // Keys that must change nothing in a read-only document, and the state their rule shows.
    struct Refused {
        // The key to press, and the command id whose enabled state must be off at the same time.
        UINT vk;
        WORD mods;
        UINT id;
    };
    const Refused refused[] = {
        {VK_F7, kNone, ID_MODE_DRAWING_TOOL},
        {VK_F8, kNone, ID_MODE_TEXT_FRAME_TOOL},
        {'1', kCtrl, ID_TOOL_FIRST},
        {VK_DELETE, kShift, ID_DELETE_LINE},
        {VK_BACK, kCtrl, ID_DELETE_WORD_BEFORE},
        {VK_DELETE, kCtrl, ID_DELETE_WORD_AFTER},
        {VK_F7, kShift, ID_BULLET_LEVEL_UP},
        {VK_F8, kShift, ID_BULLET_LEVEL_DOWN},
        {VK_SPACE, kShift, ID_TOGGLE_IME},
    };
    Then([] { TypeAtStart("abc def"); });
    Then([&] {
        Doc()->m_dwFlags |= DOC_READ_ONLY;
        for (const Refused& r : refused) EXPECT_FALSE(RoutedState(r.id).enabled) << r.id;
        for (UINT id = ID_ALIGN_FIRST; id < ID_ALIGN_FIRST + 4; ++id) {
            EXPECT_FALSE(RoutedState(id).enabled) << id;
            EXPECT_FALSE(ToolbarState(id).enabled) << id;
        }
        // Changing mode, moving the caret and extending a selection leave the document as it is,
        // so these stay enabled.
        for (UINT id : {ID_MODE_FRAME_SELECT, ID_MODE_TEXT_EDIT, ID_WORD_RIGHT, ID_EXTEND_HOME + 5})
            EXPECT_TRUE(RoutedState(id).enabled) << id;
        // All refused keys go in one step and are judged together in the next: an unchanged mode
        // covers F7, F8 and Ctrl+1, and an unchanged line covers the deletions.
        for (const Refused& r : refused) Press(r.vk, r.mods);
        // The alignment buttons are no keys: their commands come as from the toolbar.
        PostCommand(ID_ALIGN_FIRST + 2);
    });
    Then([] {
        EXPECT_EQ(Op()->m_nMode, MODE_TEXT);
        EXPECT_EQ(FirstLine(), "abc def\n");
        // Still 0, although the command for alignment 2 was posted.
        EXPECT_EQ(Op()->GetParaAlignState(), 0);
        EXPECT_EQ(Op()->m_pCaret->m_nState, CARET_SHOWN);
        EXPECT_EQ(Op()->m_pCaret->m_nIndex, 0);
        // A word to the right, then one character more selected.
        Press(VK_RIGHT, kCtrl);
        Press(VK_RIGHT, kShift);
    });
    Then([] {
        EXPECT_EQ(Op()->m_pCaret->m_nState, CARET_SELECTION);
        // Shift+Right alone would move the caret from 0 to 1, so an index above 1 shows that the
        // word move before it worked as well.
        EXPECT_GT(Op()->m_pCaret->m_nIndex, 1);
        Press(VK_F5);
    });
    Then([] {
        EXPECT_EQ(Op()->m_nMode, MODE_SELECT);
        Press(VK_F6);
    });
    Then([] {
        EXPECT_EQ(Op()->m_nMode, MODE_TEXT);
        Doc()->m_dwFlags &= ~DWORD(DOC_READ_ONLY);
    });
    EXPECT_EQ(Run(), 0);
}

TEST_F(CmdTools, KeysEditAndAlignAWritableDocument) {
    Then([] { TypeAtStart("abc def"); });
    Then([] {
        // The caret goes to the end, index 7, and Ctrl+Backspace then removes "def". The space
        // before the word stays, which leaves the four characters "abc ".
        Press(VK_END, kCtrl);
        Press(VK_BACK, kCtrl);
    });
    Then([this] {
        EXPECT_EQ(FirstLine(), "abc \n");
        PostCommand(ID_ALIGN_FIRST + 2);
    });
    Then([] {
        // The state is the offset of the command from ID_ALIGN_FIRST, and just the button with
        // that offset is checked.
        EXPECT_EQ(Op()->GetParaAlignState(), 2);
        EXPECT_EQ(ToolbarState(ID_ALIGN_FIRST + 2).check, 1);
        EXPECT_EQ(ToolbarState(ID_ALIGN_FIRST).check, 0);
        EXPECT_TRUE(RoutedState(ID_BULLET_LEVEL_UP).enabled);
        // Ctrl+Shift+Home has no cell block to grow: the text selection grows to the start.
        Press(VK_HOME, kCtrl | kShift);
    });
    Then([] {
        const TLCaret* caret = Op()->m_pCaret;
        EXPECT_EQ(caret->m_nState, CARET_SELECTION);
        // The selection may run either way, so the smaller index is taken as its start and the
        // larger as its end: 0 to 4 covers all of "abc ".
        EXPECT_EQ(std::min(caret->m_nIndex, caret->m_nAnchorIndex), 0);
        EXPECT_EQ(std::max(caret->m_nIndex, caret->m_nAnchorIndex), 4);
        // Bound keys without an action are handled and change nothing.
        Press('M', kCtrl | kShift);
        Press(VK_F2, kCtrl);
        Press('C', kAlt);
    });
    Then([] {
        // A character that slipped through from one of these keys would show in this line.
        EXPECT_EQ(FirstLine(), "abc \n");
        EXPECT_EQ(Op()->m_nMode, MODE_TEXT);
    });
    EXPECT_EQ(Run(), 0);
}

TEST_F(CmdTools, SpecialSpacesNeedAPlainCaret) {
    Then([] { TypeAtStart("ab"); });
    Then([] {
        // Between "a" and "b", so that the two spaces land at indexes 1 and 2.
        Op()->m_pCaret->SetPosition(Doc()->GetFirstTextLine(), 1, CARET_SHOWN, TRUE, FALSE);
        EXPECT_TRUE(RoutedState(ID_SPECIAL_SPACE_A).enabled);
        Press(VK_SPACE, kAlt);
        Press(VK_SPACE, kCtrl);
    });
    Then([] {
        const TLLine* line = Doc()->GetFirstTextLine();
        // Must hold before the nodes are read, since a shorter line would have no node at index 2.
        ASSERT_EQ(FirstLine(), "a  b\n");
        // A node holds only an index into the document's attribute array, and the style bits are
        // found there.
        auto style = [&](int i) {
            return Doc()->m_pTextAttArray->GetAtOrDefault(line->GetNodeAt(i)->attr).m_wStyle;
        };
        // Masking with both bits and comparing with one shows that the first space has its own
        // mark and lacks the other.
        EXPECT_EQ(style(1) & (TS_NARROWSPACE | TS_WORDSPACE), TS_NARROWSPACE);
        EXPECT_EQ(style(2) & (TS_NARROWSPACE | TS_WORDSPACE), TS_WORDSPACE);
        // The caret does not keep the marks for what follows.
        EXPECT_EQ(Op()->m_pCaret->m_CurrentAtt.m_wStyle & (TS_NARROWSPACE | TS_WORDSPACE), 0);
        // With a selection both are disabled and Alt+Space does nothing.
        Press(VK_HOME, kShift);
    });
    Then([] {
        ASSERT_EQ(Op()->m_pCaret->m_nState, CARET_SELECTION);
        EXPECT_FALSE(RoutedState(ID_SPECIAL_SPACE_A).enabled);
        EXPECT_FALSE(RoutedState(ID_SPECIAL_SPACE_B).enabled);
        Press(VK_SPACE, kAlt);
    });
    Then([] {
        EXPECT_EQ(FirstLine(), "a  b\n");
        EXPECT_EQ(Op()->m_pCaret->m_nState, CARET_SELECTION);
    });
    EXPECT_EQ(Run(), 0);
}

TEST_F(CmdTools, CtrlAltArrowsScrollByAnInchWithinTheBar) {
    Then([] {
        ASSERT_EQ(View()->GetScrollPos(SB_VERT), 0);
        EXPECT_TRUE(RoutedState(ID_CELL_OR_SCROLL_UP).enabled);
        // Scrolls up from 0 first, to show that the position does not go below the start of the
        // bar.
        Press(VK_UP, kCtrl | kAlt);
    });
    Then([] {
        // At the top nothing moves.
        EXPECT_EQ(View()->GetScrollPos(SB_VERT), 0);
        EXPECT_EQ(Op()->m_ptScroll.y, 0);
        Press(VK_DOWN, kCtrl | kAlt);
    });
    Then([] {
        // 96 pixels at 96 dpi and 100 %: one inch of the page.
        EXPECT_EQ(Op()->m_ptScroll.y, 1440);
        Press(VK_UP, kCtrl | kAlt);
    });
    Then([] { EXPECT_EQ(Op()->m_ptScroll.y, 0); });
    EXPECT_EQ(Run(), 0);
}

TEST_F(CmdTools, SaveWritesTheViewStateWithTheDocument) {
    // The recorder and its queued answer must exist before Run, because Ctrl+S asks for a name in
    // the middle of it.
    FileDialogRecorder dialogs;
    const std::u16string name = m_scratch.Name("saved.zod");
    dialogs.QueueAnswer(name);
    Then([] {
        TypeAtStart("abc");
        Press(VK_DOWN, kCtrl | kAlt);
    });
    Then([] {
        ASSERT_EQ(Op()->m_ptScroll.y, 1440);
        Press('S', kCtrl);
    });
    Then([&] {
        // One request: the new document had no name, so the first save had to ask for one.
        EXPECT_EQ(dialogs.Requests().size(), 1u);
        EXPECT_TRUE(std::filesystem::exists(m_scratch.Path("saved.zod")));
        // The scroll position and mode set before the save are found on the document itself, along
        // with the file on disk.
        EXPECT_EQ(Doc()->m_pTalOp->m_ptScroll.y, 1440);
        EXPECT_EQ(Doc()->m_pTalOp->m_nMode, MODE_TEXT);
        EXPECT_FALSE(Doc()->IsModified());
        // Read-only: neither Save nor Save As asks or writes.
        Doc()->m_dwFlags |= DOC_READ_ONLY;
        PostCommand(ID_FILE_SAVE_AS);
    });
    Then([&] {
        // Still the one request from the first save, so the refused command did not open the
        // dialog.
        EXPECT_EQ(dialogs.Requests().size(), 1u);
        Doc()->m_dwFlags &= ~DWORD(DOC_READ_ONLY);
    });
    EXPECT_EQ(Run(), 0);
}

TEST_F(CmdTools, EveryKeyAndButtonOfTheGroupReachesAHandler) {
    std::vector<UINT> ids = {ID_FILE_SAVE,
                             ID_FILE_SAVE_AS,
                             ID_MODE_SWITCH,
                             ID_INSERT_TEXT_FRAME,
                             ID_INSERT_DRAWING,
                             ID_LAYOUT_MARK,
                             ID_KEY_CTRL_F2,
                             ID_KEY_CTRL_F3,
                             ID_DELETE_LINE,
                             ID_DELETE_WORD_BEFORE,
                             ID_DELETE_WORD_AFTER,
                             ID_BULLET_LEVEL_UP,
                             ID_BULLET_LEVEL_DOWN,
                             ID_TOGGLE_IME,
                             5220,
                             5221,
                             7004,
                             ID_SPECIAL_SPACE_A,
                             ID_SPECIAL_SPACE_B,
                             ID_CELL_SELECT_CURRENT};
    // Most of these ranges include their last id. The alignment and block ranges are given by a
    // count instead, 4 and 8 ids.
    for (UINT id = ID_MODE_FRAME_SELECT; id <= ID_MODE_TEXT_FRAME_TOOL; ++id) ids.push_back(id);
    for (UINT id = ID_TOOL_FIRST; id <= ID_TOOL_LAST; ++id) ids.push_back(id);
    for (UINT id = ID_EXTEND_HOME; id <= ID_PAGE_NEXT_KEY; ++id) ids.push_back(id);
    for (UINT id = ID_ALIGN_FIRST; id < ID_ALIGN_FIRST + 4; ++id) ids.push_back(id);
    for (UINT id = 5493; id <= 5498; ++id) ids.push_back(id);
    for (UINT id = ID_CELL_OR_SCROLL_UP; id <= ID_CELL_OR_SCROLL_RIGHT; ++id) ids.push_back(id);
    for (UINT id = ID_BLOCK_EXTEND_FIRST; id < ID_BLOCK_EXTEND_FIRST + 8; ++id) ids.push_back(id);
    Then([&] {
        for (UINT id : ids) {
            // With a handler info passed in, OnCmdMsg only looks up the handler and fills in the
            // target without running it. That is why save and delete ids can be tried here with no
            // effect. The target must be the view, not the frame or the document.
            AFX_CMDHANDLERINFO info{};
            EXPECT_TRUE(Frame()->OnCmdMsg(id, int(CN_COMMAND), nullptr, &info)) << id;
            EXPECT_EQ(info.pTarget, View()) << id;
        }
    });
    // 7004 ends a tool, and from frame selection goes back to the text.
    Then([this] {
        // Two presses are needed from a tool: the first goes from mode 6 to frame selection, the
        // second from there to the text.
        View()->SetDrawingMode(6);
        PostCommand(7004);
    });
    Then([this] {
        EXPECT_EQ(Op()->m_nMode, MODE_SELECT);
        PostCommand(7004);
    });
    Then([] { EXPECT_EQ(Op()->m_nMode, MODE_TEXT); });
    EXPECT_EQ(Run(), 0);
}

// The tool of Ctrl+2 stays after a rectangle, selected: the next press, even on that rectangle,
// draws another; Escape ends the tool; Delete deletes the selection, and undo brings it back without
// touching the edit before.
TEST_F(CmdTools, ADrawingToolStaysForTheNextObjectUntilEscape) {
    // Static, so that lambdas without captures can share it. It is set once the first rectangle
    // exists.
    static TLFrame* first;
    Then([] {
        // With no scroll, the client points used below stay at fixed places on the page.
        Op()->m_ptScroll = {0, 0};
        // An edit before: a character typed.
        View()->SetTextEditMode(TRUE);
        View()->SendMessage(WM_CHAR, WPARAM('x'), 1);
        PressChord({VK_CONTROL}, '2');
    });
    Then([] {
        ASSERT_EQ(Op()->m_nMode, 4);
        // The tool is on without a latch, so its staying on below does not come from the F7 lock.
        ASSERT_EQ(View()->m_nModeLock, 0);
        DragInView({150, 150}, {300, 250});
    });
    Then([] {
        ASSERT_EQ(Objects().size(), 1u);
        first = Objects()[0];
        EXPECT_EQ(Op()->m_nMode, 4);
        EXPECT_EQ(Op()->m_pSelection->GetFirstFrame(), first);
        // Starts at (200, 200), inside the first rectangle, which spans 150 to 300 across and 150
        // to 250 down. A second object must appear instead of the first one being moved.
        DragInView({200, 200}, {350, 320});
    });
    Then([] {
        ASSERT_EQ(Objects().size(), 2u);
        EXPECT_EQ(Op()->m_nMode, 4);
        EXPECT_EQ(Op()->m_pSelection->GetCount(), 1);
        EXPECT_EQ(Op()->m_pSelection->GetFirstFrame(), Objects()[1]);
        PressChord({}, VK_ESCAPE);
    });
    Then([] {
        EXPECT_EQ(Op()->m_nMode, MODE_SELECT);
        EXPECT_EQ(Op()->m_pSelection->GetFirstFrame(), nullptr);
        // A tap on empty paper in frame selection draws nothing.
        TapInView({400, 400});
    });
    Then([] {
        EXPECT_EQ(Objects().size(), 2u);
        // x = 150 is the left edge of the first rectangle. The second begins at 200, so the tap
        // can only reach the first.
        TapInView({150, 200});
    });
    Then([] {
        ASSERT_EQ(Op()->m_pSelection->GetFirstFrame(), first);
        InputKey(VK_DELETE, TRUE);
        InputKey(VK_DELETE, FALSE);
    });
    Then([] {
        const std::vector<TLFrame*> left = Objects();
        EXPECT_EQ(left.size(), 1u);
        // Compares the address only, because the frame may no longer be followed once it is
        // deleted.
        EXPECT_EQ(std::count(left.begin(), left.end(), first), 0);
        PressChord({VK_CONTROL}, 'Z');
    });
    Then([] {
        EXPECT_EQ(Objects().size(), 2u);
        // The "x" was typed before the drawing. It would be gone if the undo had reached further
        // back than the deletion.
        EXPECT_EQ(LineText(Doc()->GetFirstTextLine()), "x\n");
    });
    EXPECT_EQ(Run(), 0);
}
