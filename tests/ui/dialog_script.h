// Steps of the scripts that answer modal dialogs: each acts as a user would and then lets the
// dialog handle what it queued, so that the next step sees the effect.
#pragma once

#include <functional>
#include <string>

#include "platform/win/ctl_defs.h"
#include "platform/win/dialog.h"
#include "platform/win/dialog_driver.h"
#include "platform/win/gdi.h"
#include "platform/win/input.h"
#include "platform/win/user.h"

using DialogAct = std::function<void(HWND hDlg)>;

// Runs what the dialog has queued, as its loop would.
inline void SettleDialog(HWND hDlg) {
    MSG msg;
    for (int n = 0; n < 10000 && PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE); ++n) {
        if (!IsDialogMessageW(hDlg, &msg)) {
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }
    }
}

// Replaces a field's text by typing.
inline DialogAct TypeIntoItem(int id, LPCWSTR text) {
    return [id, text](HWND hDlg) {
        HWND h = GetDlgItem(hDlg, id);
        SetFocus(h);
        SendMessageW(h, EM_SETSEL, 0, -1);
        DialogDriver::Type(text);
        SettleDialog(hDlg);
    };
}

inline DialogAct ClickItem(int id) {
    return [id](HWND hDlg) {
        DialogDriver::Click(GetDlgItem(hDlg, id));
        SettleDialog(hDlg);
    };
}

inline std::u16string ItemText(HWND hDlg, int id) {
    WCHAR buf[128] = {};
    GetDlgItemTextW(hDlg, id, buf, 128);
    return buf;
}

// Whether the screen rectangle shows a pixel other than the dialog's face.
inline bool ShowsMoreThanFace(const RECT& screen) {
    HDC hdc = GetDC(nullptr);
    const COLORREF face = GetSysColor(COLOR_BTNFACE);
    bool shows = false;
    for (int y = screen.top; y < screen.bottom && !shows; ++y)
        for (int x = screen.left; x < screen.right && !shows; ++x)
            if (GetPixel(hdc, x, y) != face) shows = true;
    ReleaseDC(nullptr, hdc);
    return shows;
}
