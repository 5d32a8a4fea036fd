// Modal dialogs: the owner is disabled and the dialog's own loop runs until EndDialog.
#include "platform/win/dialog_driver.h"
#include "platform/win/dialog_internal.h"
#include "platform/win/user_internal.h"

// Hands back UserGetMessage's result: 1 for a message the dialog should handle, while messages the
// driver takes are swallowed here. On 0 the quit is posted again with its exit code, so that the
// loop the dialog interrupted ends too.
int ModalGetMessage(LPMSG msg) {
    int got = UserGetMessage(msg, nullptr, 0, 0);
    while (got == 1 && DialogDriverTakeStep(*msg)) got = UserGetMessage(msg, nullptr, 0, 0);
    if (got == 0) PostQuitMessage(static_cast<int>(msg->wParam));
    return got;
}

INT_PTR DialogBoxIndirectParamW(HINSTANCE instance, const ResDialog* t, HWND parent, DLGPROC proc,
                                LPARAM param) {
    if (!t) return -1;
    // Disabling a child would leave the rest of its window usable, so the climb ends at the first
    // window without WS_CHILD.
    HWND owner = parent;
    while (owner && (GetWindowLongPtrW(owner, GWL_STYLE) & WS_CHILD)) owner = GetParent(owner);
    HWND focusBefore = GetFocus();
    // An owner that was already disabled, say by another dialog, must stay so afterwards.
    bool disabled = owner && IsWindowEnabled(owner);
    if (disabled) EnableWindow(owner, FALSE);
    HWND hDlg = CreateDialogIndirectParamW(instance, t, owner, proc, param);
    INT_PTR result = -1;
    if (hDlg) {
        ShowWindow(hDlg, SW_SHOWNORMAL);
        HWND focus = GetFocus();
        if (!focus || (focus != hDlg && !IsChild(hDlg, focus))) SetFocus(hDlg);
        UpdateWindow(hDlg);
        DialogDriverRun(hDlg);
        for (;;) {
            // Tested before waiting, since the dialog may have ended while it was created or
            // driven.
            if (GetDialogEndResult(hDlg, &result) || !IsWindow(hDlg)) break;
            MSG msg;
            int got = ModalGetMessage(&msg);
            if (got != 1) {
                // WM_QUIT, or no input can ever come: the dialog is cancelled.
                result = IDCANCEL;
                break;
            }
            if (!IsDialogMessageW(hDlg, &msg)) {
                TranslateMessage(&msg);
                DispatchMessageW(&msg);
            }
        }
    }
    // Enabled before the dialog goes, or activation could pass to another program's window.
    if (disabled && IsWindow(owner)) EnableWindow(owner, TRUE);
    if (IsWindow(hDlg)) DestroyWindow(hDlg);
    if (owner && IsWindow(owner)) SetActiveWindow(owner);
    if (focusBefore && IsWindow(focusBefore)) SetFocus(focusBefore);
    return result;
}

INT_PTR DialogBoxParamW(HINSTANCE instance, LPCWSTR name, HWND parent, DLGPROC proc, LPARAM param) {
    return DialogBoxIndirectParamW(instance, FindResourceDialog(name), parent, proc, param);
}
