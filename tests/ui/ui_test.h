// The program's controls on a headless screen: the custom control classes registered, a modeless
// host dialog made from items given in code, the value notifications it received, and a pump that
// runs the dialog manager as a dialog's own loop would.
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "common/scoped_host.h"
#include "platform/win/ctl_defs.h"
#include "platform/win/dialog.h"
#include "platform/win/dialog_template.h"
#include "platform/win/input.h"
#include "platform/win/user.h"
#include "ui/register_controls.h"

// One value notification (code NM_CLICK) as the host dialog received it.
struct UiNotice {
    UINT id;
    HWND hwndFrom;
    LONG_PTR value;
};

class UiTest : public ::testing::Test {
  protected:
    UiTest() : m_host(480, 640) { RegisterTalControls(nullptr); }
    ~UiTest() override {
        if (m_hDlg && IsWindow(m_hDlg)) DestroyWindow(m_hDlg);
    }

    // A shown modeless dialog of cx by cy dialog units holding the items; the items must outlive it.
    HWND MakeDialog(const ResDialogItem* items, size_t count, short cx = 200, short cy = 120) {
        m_template =
            ResDialog{0, nullptr, WS_POPUP | WS_CAPTION | WS_VISIBLE, 0, 0, cx, cy, u"test", items, count};
        m_hDlg =
            CreateDialogIndirectParamW(nullptr, &m_template, nullptr, Proc, reinterpret_cast<LPARAM>(this));
        Pump();
        return m_hDlg;
    }
    HWND Dialog() const { return m_hDlg; }
    HWND Item(int id) const { return GetDlgItem(m_hDlg, id); }

    // Dispatches what is queued, keys through the host dialog's manager.
    void Pump() {
        MSG msg;
        for (int n = 0; n < 10000 && PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE); ++n) {
            if (msg.message == WM_QUIT) {
                PostQuitMessage(static_cast<int>(msg.wParam));
                break;
            }
            if (!m_hDlg || !IsDialogMessageW(m_hDlg, &msg)) {
                TranslateMessage(&msg);
                DispatchMessageW(&msg);
            }
        }
    }

    // A click on the upper (up) or lower arrow of an up-down control, then what it queued run.
    void ClickSpinArrow(HWND hSpin, bool up) {
        RECT r;
        GetWindowRect(hSpin, &r);
        const int x = (r.left + r.right) / 2, y = up ? r.top + 2 : r.bottom - 3;
        InputMouseButton(VK_LBUTTON, TRUE, x, y);
        InputMouseButton(VK_LBUTTON, FALSE, x, y);
        Pump();
    }

    std::vector<UiNotice> m_notices;

  private:
    static INT_PTR Proc(HWND hDlg, UINT message, WPARAM, LPARAM lParam) {
        if (message == WM_INITDIALOG) {
            SetWindowLongPtrW(hDlg, DWLP_USER, lParam);
            return TRUE;
        }
        if (message == WM_NOTIFY) {
            auto* self = reinterpret_cast<UiTest*>(GetWindowLongPtrW(hDlg, DWLP_USER));
            const auto* hdr = reinterpret_cast<const NMHDR*>(lParam);
            if (self && hdr->code == NM_CLICK) {
                const auto* record = reinterpret_cast<const NMVALUE*>(lParam);
                self->m_notices.push_back({static_cast<UINT>(hdr->idFrom), hdr->hwndFrom, record->lValue});
            }
            return TRUE;
        }
        return FALSE;
    }

    ScopedHost m_host;
    ResDialog m_template{};
    HWND m_hDlg = nullptr;
};
