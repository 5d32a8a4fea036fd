// Modal dialogs: the owner is disabled while one runs, scripts drive it, and a loop that can get no
// input or sees WM_QUIT ends with IDCANCEL. Windows destroyed by their own handlers outlive them.
#include <vector>

#include "dialog_test_support.h"

namespace {

enum : WORD { kNested = 50, kModalEdit = 51 };

// The edit comes first so that it gets the initial focus, which one of the scripts checks.
const ResDialogItem kModalItems[] = {
    {WC_EDITW, u"", kModalEdit, WS_VISIBLE | WS_TABSTOP | WS_BORDER, 4, 4, 60, 12},
    {WC_BUTTONW, u"더", kNested, WS_VISIBLE | WS_TABSTOP, 4, 20, 40, 14},
    {WC_BUTTONW, u"확인", IDOK, WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 50, 20, 40, 14},
    {WC_BUTTONW, u"취소", IDCANCEL, WS_VISIBLE | WS_TABSTOP, 96, 20, 40, 14},
};
// There is no WS_VISIBLE here: the modal call has to show the dialog itself.
const ResDialog kModalDialog{0,
                             nullptr,
                             WS_POPUP | WS_CAPTION | DS_MODALFRAME,
                             0,
                             0,
                             140,
                             40,
                             u"modal",
                             kModalItems,
                             std::size(kModalItems)};

INT_PTR ModalDlgProc(HWND hDlg, UINT msg, WPARAM wParam, LPARAM) {
    if (msg == WM_INITDIALOG) return TRUE;
    if (msg != WM_COMMAND) return FALSE;
    switch (LOWORD(wParam)) {
        case IDOK:
        case IDCANCEL:
            // The results 10 and 20 differ from IDOK and IDCANCEL, so a test can tell an answer
            // given by this handler from an IDCANCEL returned by the loop.
            EndDialog(hDlg, LOWORD(wParam) == IDOK ? 10 : 20);
            return TRUE;
        case kNested:
            // The nested dialog is owned by this one, and the call returns only once it has ended.
            // Its result is added to 100, so OK in the inner dialog makes the outer one return 100
            // + 10 = 110.
            EndDialog(hDlg, 100 + DialogBoxIndirectParamW(nullptr, &kModalDialog, hDlg, ModalDlgProc, 0));
            return TRUE;
    }
    return FALSE;
}

using ModalDialog = DialogTest;

}  // namespace

TEST_F(ModalDialog, WithoutInputItEndsCancelledAndGivesTheOwnerBack) {
    HWND owner = Make(WS_POPUP | WS_VISIBLE, 0, 0, 300, 200);
    SetFocus(owner);
    // No script is queued. IDCANCEL, not 20, shows that the loop gave up by itself and no Cancel
    // button was pressed.
    EXPECT_EQ(DialogBoxIndirectParamW(nullptr, &kModalDialog, owner, ModalDlgProc, 0), IDCANCEL);
    EXPECT_TRUE(IsWindowEnabled(owner));
    EXPECT_EQ(GetActiveWindow(), owner);
    EXPECT_EQ(GetFocus(), owner);
}

TEST_F(ModalDialog, ScriptsReceiveEachDialogInTurn) {
    HWND owner = Make(WS_POPUP | WS_VISIBLE, 0, 0, 300, 200);
    DialogDriver driver;
    // Starts as true so that the check at the end fails if the first script never runs.
    bool ownerEnabled = true;
    HWND first = nullptr;
    driver.Queue([&](HWND hDlg) {
        first = hDlg;
        ownerEnabled = IsWindowEnabled(owner);
        EXPECT_TRUE(IsWindowVisible(hDlg));
        EXPECT_EQ(GetDlgCtrlID(GetFocus()), kModalEdit);
        // This click opens the nested dialog, and the second script runs inside that dialog's loop
        // while the first is still open.
        DialogDriver::Click(GetDlgItem(hDlg, kNested));
    });
    driver.Queue([&](HWND hDlg) {
        EXPECT_NE(hDlg, first);
        EXPECT_FALSE(IsWindowEnabled(first));
        // Enter presses the default button OK, which ends the inner dialog with 10.
        DialogDriver::Key(VK_RETURN);
    });
    EXPECT_EQ(DialogBoxIndirectParamW(nullptr, &kModalDialog, owner, ModalDlgProc, 0), 110);
    EXPECT_FALSE(ownerEnabled);
    EXPECT_EQ(driver.Started(), 2);
    EXPECT_EQ(driver.Pending(), 0);
}

TEST_F(ModalDialog, QuitEndsTheLoopCancelledAndIsPostedAgain) {
    DialogDriver driver;
    driver.Queue([](HWND) { PostQuitMessage(7); });
    EXPECT_EQ(DialogBoxIndirectParamW(nullptr, &kModalDialog, nullptr, ModalDlgProc, 0), IDCANCEL);
    MSG msg;
    // The modal loop takes WM_QUIT out of the queue to end itself. It must post it again with the
    // same exit code, or the loop outside would never learn that the program should end.
    ASSERT_TRUE(PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(msg.message, UINT(WM_QUIT));
    EXPECT_EQ(msg.wParam, 7u);
}

TEST_F(ModalDialog, AWindowDestroyedByItsOwnNotificationOutlivesTheHandler) {
    HWND parent = Make(WS_POPUP | WS_VISIBLE, 0, 0, 300, 200);
    HWND edit = CreateWindowExW(0, WC_EDITW, u"", WS_CHILD | WS_VISIBLE, 0, 0, 100, 20, parent, nullptr,
                                nullptr, nullptr);
    // The edit is destroyed while it is still handling the character that caused the notification.
    // Returning false lets the parent's normal handling go on.
    m_hook = [&](HWND h, UINT msg, WPARAM wParam, LPARAM, LRESULT*) {
        if (h == parent && msg == WM_COMMAND && HIWORD(wParam) == EN_UPDATE) DestroyWindow(edit);
        return false;
    };
    SetFocus(edit);
    // The edit goes on showing its text after EN_UPDATE; it must still have its data then.
    SendMessageW(edit, WM_CHAR, u'x', 1);
    // The handle is already invalid once the message returns, even though the control's own code
    // ran on after DestroyWindow.
    EXPECT_FALSE(IsWindow(edit));
    EXPECT_TRUE(IsWindow(parent));
}
