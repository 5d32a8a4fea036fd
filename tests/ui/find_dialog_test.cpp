// The modeless find and replace dialog on the find engine, over a document shown in the active view.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "common/edit_doc.h"
#include "common/scoped_host.h"
#include "common/view_window.h"
#include "editing/find_repl.h"
#include "model/context/caret.h"
#include "platform/afx/afx_ids.h"
#include "platform/afx/win_app.h"
#include "platform/win/clock.h"
#include "platform/win/dialog_driver.h"
#include "platform/win/msgbox.h"
#include "platform/win/scoped_override.h"
#include "platform/win/user.h"
#include "platform/win/utf.h"
#include "res/find_replace_ids.h"
#include "res/font_ids.h"
#include "shell/main_frame.h"
#include "ui/dlg_find.h"
#include "ui/dlg_font.h"

namespace {

// Registry-backed application object: with a registry key set, the framework's profile calls go to
// the registry and not to an .ini file.
struct ProfileApp : CWinApp {
    ProfileApp() : CWinApp(u"FindDialogTest") { SetRegistryKey(u"QUORVEL\\TalWord"); }
};

class FindDialog : public ::testing::Test {
  protected:
    // The frame becomes the application's main window before any test opens a dialog.
    FindDialog() : m_host(640, 480) { app.m_pMainWnd = &frame; }
    // Members die in reverse order, so the frame goes before the app. The dialog, view and
    // document are closed while engine and frame still live, and the main window pointer is
    // cleared so the app never holds a destroyed frame.
    ~FindDialog() override {
        Close();
        app.m_pMainWnd = nullptr;
    }

    // The dialog, the view and the document gone.
    void Close() {
        // ToggleDialog is a switch: with no dialog it would open one, hence the test of m_pDialog
        // first.
        if (engine.m_pDialog) engine.ToggleDialog(nullptr);
        m_hDlg = nullptr;
        // The frame lets go of the view before the view is destroyed, and the view goes before the
        // document it shows.
        frame.SetActiveView(nullptr, FALSE);
        view.reset();
        m_doc.reset();
    }

    // A new document of the body text shown in the active view, the caret at (first line, index); the
    // dialog open.
    TLLine* Open(std::initializer_list<const char*> texts, int caretIndex = 0) {
        // Closing first lets a test call Open repeatedly, as the case loops do. The recorded boxes
        // start again at zero, while the engine keeps its options and search history from one call
        // to the next.
        Close();
        boxes.Clear();
        m_doc = std::make_unique<EditDoc>();
        TLLine* first = m_doc->Body(texts)->GetFirstLine();
        view.Open(&m_doc->doc, 400, 300);
        frame.SetActiveView(view.get());
        m_doc->Place(first, caretIndex);
        engine.ToggleDialog(nullptr);
        // Stays null when the toggle made no dialog; a test that depends on the window can assert
        // on it.
        m_hDlg = engine.m_pDialog ? engine.m_pDialog->m_hWnd : nullptr;
        return first;
    }
    EditDoc& Doc() { return *m_doc; }
    HWND Item(int id) const { return GetDlgItem(m_hDlg, id); }
    bool Enabled(int id) const { return IsWindowEnabled(Item(id)) != FALSE; }
    bool Checked(int id) const { return IsDlgButtonChecked(m_hDlg, id) == BST_CHECKED; }
    void Click(int id) { SendMessageW(Item(id), BM_CLICK, 0, 0); }
    // The search (and replacement) text typed, the direction radio clicked.
    void Set(LPCWSTR search, int direction = IDC_FR_DOWN, LPCWSTR replace = u"") {
        SetDlgItemTextW(m_hDlg, IDC_FR_SEARCH, search);
        SetDlgItemTextW(m_hDlg, IDC_FR_REPLACE_TEXT, replace);
        // Setting the text from code is not a user's edit, so the edit-change notification is sent
        // by hand. The dialog then reacts as it does to typing.
        SendMessageW(m_hDlg, WM_COMMAND, MAKEWPARAM(IDC_FR_SEARCH, CBN_EDITCHANGE),
                     LPARAM(Item(IDC_FR_SEARCH)));
        Click(direction);
    }
    // An index past the recorded boxes yields a marker text, so a missing message shows up as a
    // failed comparison and not as a read out of range.
    std::u16string BoxText(size_t i) const {
        return i < boxes.Boxes().size() ? boxes.Boxes()[i].text : std::u16string(u"(none)");
    }

    // Declared first, so the host exists before the app, frame and view are built and outlives
    // them all.
    ScopedHost m_host;
    ProfileApp app;
    CMainFrame frame;
    TLFindRepl engine{nullptr};
    std::unique_ptr<EditDoc> m_doc;
    ViewWindow view;
    MessageBoxRecorder boxes;
    HWND m_hDlg = nullptr;
};

}  // namespace

TEST_F(FindDialog, ActionButtonsFollowTheSearchTextAndOptionsFollowTheEngine) {
    // Set before Open, because the dialog takes its check boxes and radio from the engine as it is
    // created: FIND_BACKWARD must appear as the Up button.
    engine.m_dwOptions = FIND_MATCH_CASE | FIND_BACKWARD;
    Open({"abc\n"});
    ASSERT_TRUE(m_hDlg);
    for (int id : {IDC_FR_FIND, IDC_FR_REPLACE, IDC_FR_REPLACE_ALL}) EXPECT_FALSE(Enabled(id)) << id;
    EXPECT_FALSE(IsWindowVisible(Item(IDC_FR_STOP)));
    EXPECT_TRUE(Checked(IDC_FR_MATCH_CASE));
    EXPECT_FALSE(Checked(IDC_FR_WHOLE_WORD));
    EXPECT_TRUE(Checked(IDC_FR_UP));
    EXPECT_FALSE(Enabled(IDC_FR_FIND_ATTR));

    // One typed character enables them.
    SetFocus(Item(IDC_FR_SEARCH));
    // Typed characters go to the focused control through the message queue, so the focus is set
    // first and the queue pumped afterwards.
    DialogDriver::Type(u"b");
    PumpMessages();
    for (int id : {IDC_FR_FIND, IDC_FR_REPLACE, IDC_FR_REPLACE_ALL}) EXPECT_TRUE(Enabled(id)) << id;

    // The attribute box enables the attribute buttons and leaves every attribute undecided.
    engine.m_FindAtt.m_dwMask = TAM_BOLD;
    Click(IDC_FR_ATTRIBUTES);
    EXPECT_TRUE(engine.m_dwOptions & FIND_ATTRIBUTES);
    EXPECT_TRUE(Enabled(IDC_FR_FIND_ATTR));
    EXPECT_TRUE(Enabled(IDC_FR_REPLACE_ATTR));
    EXPECT_EQ(0u, engine.m_FindAtt.m_dwMask);
}

TEST_F(FindDialog, FindSelectsTheMatchOrReportsNoneAndWholeDocumentWrapsOnce) {
    // In "abc xyz" the match abc starts at 0 and xyz at 4. From caret 5 a downward search for abc
    // finds nothing, while the whole-document search goes round to 0.
    struct Case {
        const char* name;
        int caret;
        LPCWSTR search;
        int direction;
        int anchor;  // start of the selected match, -1 none
        size_t boxes;
    } cases[] = {
        {"down from the start", 0, u"abc", IDC_FR_DOWN, 0, 0},
        {"down past the only match", 5, u"abc", IDC_FR_DOWN, -1, 1},
        {"whole document wraps", 5, u"abc", IDC_FR_WHOLE_DOC, 0, 0},
        {"whole document without a match", 5, u"q", IDC_FR_WHOLE_DOC, -1, 1},
        {"up from the end", 8, u"xyz", IDC_FR_UP, 4, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TLLine* line = Open({"abc xyz\n"}, c.caret);
        Set(c.search, c.direction);
        Click(IDC_FR_FIND);
        TLCaret* caret = Doc().Caret();
        // Fatal on a mismatch. Open cleared the recorder, so this counts the boxes of the current
        // case alone.
        ASSERT_EQ(c.boxes, boxes.Boxes().size());
        if (c.anchor >= 0) {
            EXPECT_EQ(CARET_SELECTION, caret->m_nState);
            EXPECT_EQ(line, caret->m_pAnchorLine);
            EXPECT_EQ(c.anchor, caret->m_nAnchorIndex);
            // Both search texts that are found have three characters, and the caret ends behind
            // the match: xyz gives anchor 4 and index 7.
            EXPECT_EQ(c.anchor + 3, caret->m_nIndex);
        } else {
            EXPECT_EQ(u"찾는 문자가 없습니다.", BoxText(0));
            // The caret is back where it stood.
            EXPECT_EQ(CARET_SHOWN, caret->m_nState);
            EXPECT_EQ(c.caret, caret->m_nIndex);
        }
        // The text went first into the history.
        ASSERT_FALSE(engine.m_SearchHistory.IsEmpty());
        EXPECT_EQ(CString(c.search), engine.m_SearchHistory.GetHead());
    }
}

TEST_F(FindDialog, ReplaceAllCountsAndLeavesTheDirectionDown) {
    // The caret stands behind the first match and the direction is Up, yet all three matches must
    // change: index 0 and 4 of the first line and index 1 of the second.
    Open({"a b a\n", "ba\n"}, 2);
    Set(u"a", IDC_FR_UP, u"cc");
    Click(IDC_FR_REPLACE_ALL);
    EXPECT_EQ("cc b cc\nbcc\n", Doc().Text());
    ASSERT_EQ(1u, boxes.Boxes().size());
    EXPECT_EQ(u"3 개 바뀌었습니다.", BoxText(0));
    EXPECT_TRUE(Checked(IDC_FR_DOWN));
    EXPECT_FALSE(Checked(IDC_FR_UP));
    EXPECT_FALSE(Checked(IDC_FR_WHOLE_DOC));
    // Down is the direction without a bit of its own, so a clear direction field agrees with the
    // checked radio. The cancel and running flags must not outlive the run either.
    EXPECT_EQ(0u, engine.m_dwOptions & (FIND_DIRECTION | FIND_CANCEL | FIND_REPLACING_ALL));
    EXPECT_FALSE(IsWindowVisible(Item(IDC_FR_STOP)));
    for (int id : {IDC_FR_FIND, IDC_FR_REPLACE, IDC_FR_REPLACE_ALL, IDCANCEL}) EXPECT_TRUE(Enabled(id)) << id;

    // Nothing left to replace: the not-found message.
    Click(IDC_FR_REPLACE_ALL);
    // The recorder was not cleared between the clicks, so the count is two and the new message has
    // index 1.
    ASSERT_EQ(2u, boxes.Boxes().size());
    EXPECT_EQ(u"찾는 문자가 없습니다.", BoxText(1));
}

TEST_F(FindDialog, OneUndoGivesEachReplacementBackWholeAndRedoRepeatsIt) {
    // The text, the search and replacement, the text after replacing all.
    auto check = [this](std::initializer_list<const char*> lines, LPCWSTR search, LPCWSTR replace,
                        const char* replaced) {
        Open(lines);
        const std::string before = Doc().Text();
        Set(search, IDC_FR_DOWN, replace);
        Click(IDC_FR_REPLACE_ALL);
        ASSERT_EQ(replaced, Doc().Text()) << before;
        view->SendMessage(WM_COMMAND, ID_EDIT_UNDO, 0);
        EXPECT_EQ(before, Doc().Text());
        view->SendMessage(WM_COMMAND, ID_EDIT_REDO, 0);
        EXPECT_EQ(replaced, Doc().Text()) << before;
    };
    // The three single-line calls cover a replacement as long as the match, a shorter one and a
    // longer one, since undo must restore the text behind the match as well.
    check({"hello world again\n"}, u"world", u"earth", "hello earth again\n");
    check({"hello world again\n"}, u"world", u"w", "hello w again\n");
    check({"a bc d\n"}, u"bc", u"wxyz", "a wxyz d\n");
    // A match over a wrapped line's end.
    check({"hello wor", "ld again\n"}, u"world", u"me", "hello me again\n");

    // Every match of the run goes back with the one step.
    Open({"ab ab ab\n"});
    Set(u"ab", IDC_FR_DOWN, u"c");
    Click(IDC_FR_REPLACE_ALL);
    EXPECT_EQ("c c c\n", Doc().Text());
    view->SendMessage(WM_COMMAND, ID_EDIT_UNDO, 0);
    EXPECT_EQ("ab ab ab\n", Doc().Text());
    // Three replacements and one undo leave nothing to undo: the run was recorded as a single
    // step.
    EXPECT_FALSE(Doc().Undo()->CanUndo());
}

TEST_F(FindDialog, MoreReplacementsThanTheHistoryHoldsAreOneStepAndKeepTheEditBefore) {
    // Seventy words, over ten paragraphs; the history keeps 64 steps.
    std::vector<std::string> paragraphs(10, "seoul seoul seoul seoul seoul seoul seoul \n");
    // An initializer list has its length fixed at compile time, so the ten paragraphs are written
    // out. Their strings stay alive in the vector throughout.
    TLLine* first =
        Open({paragraphs[0].c_str(), paragraphs[1].c_str(), paragraphs[2].c_str(), paragraphs[3].c_str(),
              paragraphs[4].c_str(), paragraphs[5].c_str(), paragraphs[6].c_str(), paragraphs[7].c_str(),
              paragraphs[8].c_str(), paragraphs[9].c_str()});
    const std::string start = Doc().Text();
    // An edit of the user's before the run.
    Doc().Place(first, 0);
    Doc().Op()->DoInsertString("x", 1, TRUE);
    const std::string typed = Doc().Text();
    ASSERT_EQ("x" + start, typed);
    Set(u"seoul", IDC_FR_DOWN, u"busan");
    Click(IDC_FR_REPLACE_ALL);
    EXPECT_EQ(u"70 개 바뀌었습니다.", BoxText(0));
    const std::string replaced = Doc().Text();
    ASSERT_EQ(std::string::npos, replaced.find("seoul"));
    // One step for the typed x and one for the whole run. Seventy separate steps would have pushed
    // the typing out of a history of 64.
    EXPECT_EQ(2, Doc().Undo()->GetUndoCount());

    view->SendMessage(WM_COMMAND, ID_EDIT_UNDO, 0);
    EXPECT_EQ(typed, Doc().Text());
    view->SendMessage(WM_COMMAND, ID_EDIT_UNDO, 0);
    EXPECT_EQ(start, Doc().Text());
    EXPECT_FALSE(Doc().Undo()->CanUndo());
    // The first redo brings the typed x back, the second the whole run.
    view->SendMessage(WM_COMMAND, ID_EDIT_REDO, 0);
    view->SendMessage(WM_COMMAND, ID_EDIT_REDO, 0);
    EXPECT_EQ(replaced, Doc().Text());
    EXPECT_FALSE(Doc().Undo()->CanRedo());
}

TEST_F(FindDialog, ReplaceChangesTheMatchAndFindsTheNext) {
    Open({"ab ab\n"});
    Set(u"ab", IDC_FR_DOWN, u"x");
    Click(IDC_FR_FIND);
    Click(IDC_FR_REPLACE);
    EXPECT_EQ("x ab\n", Doc().Text());
    EXPECT_EQ(CARET_SELECTION, Doc().Caret()->m_nState);
    // Find selects the first ab, and Replace turns the line into "x ab", so the next match starts
    // at index 2. As there is one, no message box appears.
    EXPECT_EQ(2, Doc().Caret()->m_nAnchorIndex);
    EXPECT_TRUE(boxes.Boxes().empty());
}

TEST_F(FindDialog, AnAttributeButtonOpensTheFontDialogWithEveryFieldUndecided) {
    Open({"abc\n"});
    Click(IDC_FR_ATTRIBUTES);
    for (int id : {IDC_FR_FIND_ATTR, IDC_FR_REPLACE_ATTR}) {
        SCOPED_TRACE(id);
        TLTextAttChange& change = id == IDC_FR_FIND_ATTR ? engine.m_FindAtt : engine.m_ReplaceAtt;
        // Set after the attribute box was clicked, so the zero mask seen in the font dialog must
        // come from opening it by the button.
        change.m_dwMask = TAM_BOLD | TAM_ITALIC;
        // Starting values that differ from the expected ones, so a callback that never ran fails
        // the checks below.
        DWORD shownMask = 1;
        BOOL findMode = FALSE;
        UINT bold = 99, italic = 99;
        DialogDriver driver;
        // The font dialog is modal: Click returns only after it has ended. What is to happen
        // inside must therefore be queued beforehand.
        driver.Queue([&](HWND hFont) {
            auto* font = dynamic_cast<TLDlgFont*>(CWnd::FromHandlePermanent(hFont));
            ASSERT_TRUE(font);
            shownMask = font->m_dwMask;
            findMode = font->m_bFindMode;
            bold = IsDlgButtonChecked(hFont, IDC_FONT_BOLD);
            italic = IsDlgButtonChecked(hFont, IDC_FONT_ITALIC);
            // Undecided, then not bold, then bold.
            for (int i = 0; i < 2; ++i) SendDlgItemMessageW(hFont, IDC_FONT_BOLD, BM_CLICK, 0, 0);
            SendMessageW(hFont, WM_COMMAND, IDOK, 0);
        });
        Click(id);
        EXPECT_EQ(1, driver.Started());
        EXPECT_EQ(0u, shownMask);
        EXPECT_TRUE(findMode);
        EXPECT_EQ(UINT(BST_INDETERMINATE), bold);
        EXPECT_EQ(UINT(BST_INDETERMINATE), italic);
        // OK hands back what was decided: bold, and nothing else of the styles.
        EXPECT_EQ(DWORD(TAM_BOLD), change.m_dwMask & (TAM_BOLD | TAM_ITALIC | TAM_UNDERLINE));
        EXPECT_EQ(TS_BOLD, change.m_att.m_wStyle & TS_BOLD);
    }
}

namespace {

// A timer callback has no parameter for user data, so the action, the dialog and the engine reach
// it through these globals. They are set before each timer starts.
int g_nAction = 0;
HWND g_hDialog = nullptr;
TLFindRepl* g_pEngine = nullptr;

// What the user does while every match is being replaced; runs once, from the search's pump.
void ActDuringReplaceAll(HWND, UINT, UINT_PTR id, DWORD) {
    // A timer repeats until it is killed, and one action per run is wanted.
    KillTimer(nullptr, id);
    switch (g_nAction) {
        case 0:
            DialogDriver::Key(VK_ESCAPE);
            break;
        case 1:
            DialogDriver::Key(VK_RETURN);
            break;
        case 2:
            // Posted, not sent: the close request is handled when the queue is next read, after
            // this callback has returned.
            PostMessageW(g_hDialog, WM_CLOSE, 0, 0);
            break;
        default:
            // The find command toggles the dialog: it asks the dialog's window to go.
            g_pEngine->ToggleDialog(nullptr);
            break;
    }
}

}  // namespace

TEST_F(FindDialog, ClosingDuringReplaceAllStopsItAndTheDialogGoesAfterwards) {
    // Every look at the clock finds a millisecond gone: the timer comes due while the search runs.
    struct RunningClock {
        // The lambda carries its own counter: the first look returns 1001, the next 1002. The
        // previous source is kept so the destructor can put it back for later tests.
        RunningClock() : prev(SetTickSource([now = DWORD(1000)]() mutable { return ++now; })) {}
        ~RunningClock() { SetTickSource(prev); }
        TickSource prev;
    } clock;
    ScopedOverride pumpEveryNode(TLFindRepl::s_nPumpInterval, 1);
    const char* names[] = {"Escape", "Enter", "closing", "the find command"};
    for (int action = 0; action < 4; ++action) {
        SCOPED_TRACE(names[action]);
        std::string text;
        // Each string holds 200 matches and Open gets two of them, so a run that nothing
        // interrupts would replace 400.
        for (int i = 0; i < 200; ++i) text += "xa";
        Open({text.c_str(), (text + "\n").c_str()});
        Set(u"a", IDC_FR_DOWN, u"b");
        g_nAction = action;
        g_hDialog = m_hDlg;
        g_pEngine = &engine;
        // Due after some matches are replaced.
        SetTimer(nullptr, 0, 100, ActDuringReplaceAll);
        // Kept for the check after the run that this very window no longer exists.
        const HWND dialog = m_hDlg;
        Click(IDC_FR_REPLACE_ALL);
        // The run stopped early, told its count, and only then the window went.
        ASSERT_EQ(1u, boxes.Boxes().size());
        const std::string after = Doc().Text();
        // The text contained no b, so each b stands for one replacement. The figure must match the
        // one in the message.
        const int replaced = int(std::count(after.begin(), after.end(), 'b'));
        EXPECT_GT(replaced, 0);
        EXPECT_LT(replaced, 400);
        EXPECT_EQ(Utf8ToUtf16(std::to_string(replaced) + " 개 바뀌었습니다."), BoxText(0));
        EXPECT_FALSE(IsWindow(dialog));
        EXPECT_EQ(nullptr, engine.m_pDialog);
        EXPECT_EQ(0u, engine.m_dwOptions & (FIND_CANCEL | FIND_REPLACING_ALL));
        // The handle names a destroyed window by now. The next Open finds no dialog in the engine
        // and so does not toggle one away first.
        m_hDlg = nullptr;
    }
}

TEST_F(FindDialog, ALongSearchTextIsCutAtAWholeCharacter) {
    Open({"abc\n"});
    // 140 Hangul syllables: 280 bytes in the code page, past any 260-byte buffer.
    const std::u16string text(140, u'가');
    Set(reinterpret_cast<LPCWSTR>(text.c_str()));
    Click(IDC_FR_FIND);
    EXPECT_EQ(FIND_TEXT_LIMIT, engine.m_nPatternLen);
    // Larger than the 140 characters set, so reading the text back cannot shorten it and any cut
    // is the dialog's own.
    WCHAR shown[300] = {};
    GetDlgItemTextW(m_hDlg, IDC_FR_SEARCH, shown, 300);
    EXPECT_EQ(std::u16string(FIND_TEXT_LIMIT, u'가'), std::u16string(shown));
    // The box and the history must hold the same cut text.
    EXPECT_EQ(CString(shown), engine.m_SearchHistory.GetHead());
}
