// Answers to the password prompt, queued on a dialog driver: a password typed and confirmed, or
// Cancel.
#pragma once

#include <string>

#include "platform/win/dialog.h"
#include "platform/win/dialog_driver.h"
#include "platform/win/user.h"
#include "res/dialog_ids.h"

inline void AnswerPassword(DialogDriver& driver, std::u16string text) {
    driver.Queue([text = std::move(text)](HWND hDlg) {
        SetDlgItemTextW(hDlg, IDC_PASSWORD_EDIT, text.c_str());
        DialogDriver::Click(GetDlgItem(hDlg, IDOK));
    });
}

inline void CancelPassword(DialogDriver& driver) {
    driver.Queue([](HWND hDlg) { DialogDriver::Click(GetDlgItem(hDlg, IDCANCEL)); });
}
