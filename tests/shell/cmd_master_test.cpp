// Master page editing, the master page of a body page and its settings, and the header/footer sheet,
// run as the user runs them: commands posted to the main frame, their states read from menu 2.
#include <gtest/gtest.h>

#include <functional>

#include "model/context/caret.h"
#include "model/context/tal_op.h"
#include "model/document/document.h"
#include "model/document/frame.h"
#include "model/document/page.h"
#include "model/document/page_array.h"
#include "platform/win/dialog_driver.h"
#include "platform/win/user.h"
#include "res/command_ids.h"
#include "res/dialog_hdft_ids.h"
#include "res/page_dialog_ids.h"
#include "shell/command_state.h"
#include "shell/shell_fixture.h"
#include "shell/tal_view.h"
#include "undo/undo_manager.h"

namespace {

class MasterCommands : public ShellFixture {
  protected:
    // The new document with n body pages; the caret at the start of page `current`.
    static void MakePages(int n, int current) {
        // Each new page starts with a page break, as the page command makes it.
        for (int i = int(Doc()->m_pBodyPages->GetSize()); i < n; ++i) {
            TLFrame* body = TLTalOp::InsertPage(Doc(), i, FALSE);
            ASSERT_NE(body, nullptr);
            Doc()->CreateEmptyLineList(body, TRUE);
            TLTalOp::MarkPageBreakBeforeFrame(Doc(), body);
        }
        Doc()->m_pCaret->SetToFrameStart(Body(current)->GetFirstBodyFrame(), FALSE);
        Doc()->SetModifiedFlag(FALSE);
    }
    static TLPage* Body(int n) { return Doc()->m_pBodyPages->GetPage(n); }
    static bool Applies(int n) { return (Body(n)->m_dwFlags & PF_MASTER_APPLIES) != 0; }

    // The sheet's apply page: the script clicks its controls, then OK is pressed unless it ended the
    // sheet itself.
    void QueueSheet(std::function<void(HWND hApply)> script, bool bPressOk = true) {
        m_driver.Queue([script, bPressOk](HWND hSheet) {
            HWND hApply = FindParentOf(hSheet, IDC_HDFT_HEADER);
            ASSERT_NE(hApply, nullptr);
            script(hApply);
            if (bPressOk && IsWindow(hSheet)) DialogDriver::Click(GetDlgItem(hSheet, IDOK));
        });
    }
    static void Press(HWND hDlg, int id) { SendMessageW(GetDlgItem(hDlg, id), BM_CLICK, 0, 0); }
    // The window below hWnd that holds the control id.
    static HWND FindParentOf(HWND hWnd, int id) {
        if (GetDlgItem(hWnd, id)) return hWnd;
        for (HWND h = GetWindow(hWnd, GW_CHILD); h; h = GetWindow(h, GW_HWNDNEXT)) {
            if (HWND found = FindParentOf(h, id)) return found;
        }
        return nullptr;
    }

    DialogDriver m_driver;
};

TEST_F(MasterCommands, ApplyTogglesOnlyTheCurrentPageAndEditingMastersSwitchesThePages) {
    Then([] {
        MakePages(3, 2);
        ASSERT_TRUE(Applies(1) && Applies(2) && Applies(3));
        const CommandState apply = MenuState(ID_MASTER_APPLY);
        EXPECT_TRUE(apply.enabled);
        EXPECT_EQ(apply.check, 1);
        EXPECT_EQ(MenuState(ID_MASTER_EDIT).check, 0);
    });
    Then([this] { PostCommand(ID_MASTER_APPLY); });
    Then([] {
        EXPECT_TRUE(Applies(1));
        EXPECT_FALSE(Applies(2));
        EXPECT_TRUE(Applies(3));
        EXPECT_TRUE(Doc()->IsModified());
        EXPECT_EQ(MenuState(ID_MASTER_APPLY).check, 0);
        Doc()->SetModifiedFlag(FALSE);
    });
    Then([this] { PostCommand(ID_MASTER_EDIT); });
    Then([this] {
        EXPECT_TRUE(Doc()->m_dwFlags & DOC_EDIT_MASTER);
        EXPECT_EQ(Doc()->GetCurPageArray(), Doc()->m_pMasterPages.get());
        EXPECT_EQ(Op()->m_pCaret->m_nState, CARET_OFF);
        EXPECT_EQ(MenuState(ID_MASTER_EDIT).check, 1);
        // Applying is refused while the masters are edited, by its state and by the command.
        const CommandState apply = MenuState(ID_MASTER_APPLY);
        EXPECT_FALSE(apply.enabled);
        EXPECT_EQ(apply.check, 0);
        EXPECT_FALSE(MenuState(ID_HEADER_FOOTER).enabled);
        EXPECT_FALSE(RoutedState(ID_FULL_SCREEN).enabled);
        PostCommand(ID_MASTER_APPLY);
    });
    Then([this] {
        EXPECT_FALSE(Applies(2));
        EXPECT_TRUE(Applies(1) && Applies(3));
        PostCommand(ID_MASTER_EDIT);
    });
    Then([] {
        EXPECT_FALSE(Doc()->m_dwFlags & DOC_EDIT_MASTER);
        EXPECT_EQ(Doc()->GetCurPageArray(), Doc()->m_pBodyPages.get());
        EXPECT_EQ(MenuState(ID_MASTER_EDIT).check, 0);
        EXPECT_TRUE(RoutedState(ID_FULL_SCREEN).enabled);
        // A read-only document keeps its master pages and headers.
        Doc()->m_dwFlags |= DOC_READ_ONLY;
        for (UINT id : {ID_MASTER_EDIT, ID_MASTER_APPLY, ID_MASTER_SETTINGS, ID_HEADER_FOOTER})
            EXPECT_FALSE(MenuState(id).enabled) << id;
        Doc()->m_dwFlags &= ~DWORD(DOC_READ_ONLY);
    });
    EXPECT_EQ(Run(), 0);
}

TEST_F(MasterCommands, SettingsChangeOnlyWithAMasterThatExistsAndMarkTheChange) {
    struct Case {
        const char* name;
        std::function<void(HWND)> script;
        bool applies;  // page 2's master flag afterwards
        short master;
        bool modified;
    };
    // The new document has one master page.
    const Case cases[] = {
        {"a master number above the count", [](HWND h) { SetDlgItemTextW(h, IDC_MASTER_LEFT, u"2"); }, true,
         1, false},
        {"no master", [](HWND h) { Press(h, IDC_MASTER_NONE); }, false, 1, true},
        {"master 1 again", [](HWND h) { SetDlgItemTextW(h, IDC_MASTER_LEFT, u"1"); }, true, 1, true},
    };
    Then([] { MakePages(3, 2); });
    for (const Case& c : cases) {
        Then([this, &c] {
            m_driver.Queue([&c](HWND hDlg) {
                c.script(hDlg);
                Press(hDlg, IDOK);
            });
            PostCommand(ID_MASTER_SETTINGS);
        });
        Then([&c] {
            SCOPED_TRACE(c.name);
            EXPECT_EQ(Applies(2), c.applies);
            EXPECT_EQ(Body(2)->m_nMasterIndex, c.master);
            EXPECT_TRUE(Applies(1) && Applies(3));
            EXPECT_EQ(bool(Doc()->IsModified()), c.modified);
            Doc()->SetModifiedFlag(FALSE);
        });
    }
    EXPECT_EQ(Run(), 0);
    EXPECT_EQ(m_driver.Pending(), 0);
}

TEST_F(MasterCommands, HeaderSheetCreatesOnTheRangeAndDeleteTakesTheCaretOutUndoably) {
    Then([this] {
        MakePages(3, 1);
        ASSERT_TRUE(MenuState(ID_HEADER_FOOTER).enabled);
        // The header on every page.
        QueueSheet([](HWND h) { Press(h, IDC_HDFT_ALL); });
        PostCommand(ID_HEADER_FOOTER);
    });
    Then([this] {
        for (int n = 1; n <= 3; ++n) EXPECT_NE(Body(n)->GetHeaderFrame(), nullptr) << n;
        EXPECT_EQ(Body(1)->GetFooterFrame(), nullptr);
        EXPECT_TRUE(Doc()->IsModified());
        // The caret went into the current page's header.
        TLCaret* caret = Op()->m_pCaret;
        ASSERT_NE(caret->GetLineFrame(), nullptr);
        EXPECT_EQ(caret->GetLineFrame(), Body(1)->GetHeaderFrame());
        Doc()->SetModifiedFlag(FALSE);
        // Delete the header of page 1 only, the caret standing in it.
        QueueSheet([](HWND h) { Press(h, IDC_HDFT_DELETE); }, false);
        PostCommand(ID_HEADER_FOOTER);
    });
    Then([this] {
        EXPECT_EQ(Body(1)->GetHeaderFrame(), nullptr);
        EXPECT_NE(Body(2)->GetHeaderFrame(), nullptr);
        EXPECT_EQ(Op()->m_pCaret->m_nState, CARET_OFF);
        EXPECT_EQ(Op()->m_pCaret->GetLineFrame(), nullptr);
        EXPECT_TRUE(Doc()->IsModified());
        TLUndoManager* undo = Doc()->m_pUndoManager.get();
        ASSERT_TRUE(undo->CanUndo());
        EXPECT_TRUE(undo->Undo(Op()));
        EXPECT_NE(Body(1)->GetHeaderFrame(), nullptr);
        // Undoing the creation takes the headers of the range away again.
        EXPECT_TRUE(undo->Undo(Op()));
        for (int n = 1; n <= 3; ++n) EXPECT_EQ(Body(n)->GetHeaderFrame(), nullptr) << n;
    });
    EXPECT_EQ(Run(), 0);
    EXPECT_EQ(m_driver.Pending(), 0);
}

}  // namespace
