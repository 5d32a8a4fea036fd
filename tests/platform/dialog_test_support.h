// Dialogs on the headless screen: keys as the host delivers them and a loop that runs the dialog
// manager, as a dialog's own loop would.
#pragma once

#include <string>

#include "platform/win/dialog.h"
#include "platform/win/dialog_driver.h"
#include "platform/win/input.h"
#include "platform/win/rect.h"
#include "user_test_support.h"

class DialogTest : public UserTest {
  protected:
    // Dispatches what is queued, keys through the dialog manager of hDlg.
    static void Pump(HWND hDlg) {
        MSG msg;
        for (int n = 0; n < 10000 && PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE); ++n) {
            if (msg.message == WM_QUIT) {
                PostQuitMessage(static_cast<int>(msg.wParam));
                break;
            }
            if (!IsDialogMessageW(hDlg, &msg)) {
                TranslateMessage(&msg);
                DispatchMessageW(&msg);
            }
        }
    }
    static void Key(HWND hDlg, UINT vk, bool shift = false) {
        DialogDriver::Key(vk, shift);
        Pump(hDlg);
    }
    static void Type(HWND hDlg, LPCWSTR text) {
        DialogDriver::Type(text);
        Pump(hDlg);
    }
    static std::u16string Text(HWND h) {
        WCHAR buf[512] = {};
        GetWindowTextW(h, buf, 512);
        return buf;
    }
    static RECT RectIn(HWND hDlg, HWND hCtl) {
        RECT r;
        GetWindowRect(hCtl, &r);
        MapWindowPoints(nullptr, hDlg, reinterpret_cast<POINT*>(&r), 2);
        return r;
    }
};
