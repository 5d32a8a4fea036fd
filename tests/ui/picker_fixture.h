// Picker buttons in the headless host dialog: the button object of an item, pointer input at points
// of a button or of its open panel, and keys through the focused control's PreTranslateMessage.
#pragma once

#include "platform/afx/wnd.h"
#include "platform/win/clock.h"
#include "platform/win/input.h"
#include "ui/picker_button.h"
#include "ui_test.h"

class PickerTest : public UiTest {
  protected:
    static constexpr WORD kButtonId = 100;
    static constexpr WORD kOtherId = 101;

    // A dialog holding one picker of the class and a plain button after it; returns the picker.
    CTalPickerButton* MakePicker(LPCWSTR pszClass, LPCWSTR pszText = u"") {
        m_items[0] = ResDialogItem{pszClass, pszText, kButtonId, WS_VISIBLE | WS_TABSTOP, 10, 10, 60, 14};
        m_items[1] = ResDialogItem{u"button", u"other", kOtherId, WS_VISIBLE | WS_TABSTOP, 10, 40, 60, 14};
        MakeDialog(m_items, 2);
        return Picker();
    }
    CTalPickerButton* Picker() const {
        return dynamic_cast<CTalPickerButton*>(CWnd::FromHandlePermanent(Item(kButtonId)));
    }

    // Screen point of a client point of hWnd.
    static POINT ScreenOf(HWND hWnd, int x, int y) {
        POINT pt{x, y};
        ClientToScreen(hWnd, &pt);
        return pt;
    }
    // Presses apart in time: never taken for a double click.
    void Press(POINT pt) {
        m_clock.Advance(2000);
        InputMouseMove(pt.x, pt.y);
        InputMouseButton(VK_LBUTTON, TRUE, pt.x, pt.y);
        Pump();
    }
    void Release(POINT pt) {
        InputMouseMove(pt.x, pt.y);
        InputMouseButton(VK_LBUTTON, FALSE, pt.x, pt.y);
        Pump();
    }
    void Click(POINT pt) {
        Press(pt);
        Release(pt);
    }
    // A click in the left or right half of the picker: opens its panel.
    void ClickHalf(CTalPickerButton* pButton, bool bRight) {
        RECT rc;
        pButton->GetClientRect(&rc);
        Click(ScreenOf(pButton->m_hWnd, bRight ? rc.right * 3 / 4 : rc.right / 4, rc.bottom / 2));
    }
    // A click on the middle of a cell of the open panel.
    void ClickCell(CTalPickerPopup* pPopup, int nCell) {
        RECT r;
        ASSERT_TRUE(pPopup->GetCellRect(&r, nCell));
        ASSERT_NE(pPopup->m_hWnd, nullptr);
        Click(ScreenOf(pPopup->m_hWnd, (r.left + r.right) / 2, (r.top + r.bottom) / 2));
    }
    // A key as the modal loop delivers it: the control's PreTranslateMessage first.
    void Key(HWND hWnd, UINT vk) {
        MSG msg{hWnd, WM_KEYDOWN, vk, 0, 0, {0, 0}};
        if (!CWnd::WalkPreTranslateTree(Dialog(), &msg)) {
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }
        Pump();
    }
    // The values notified by the picker, in order.
    std::vector<LONG_PTR> Values() const {
        std::vector<LONG_PTR> values;
        for (const UiNotice& n : m_notices)
            if (n.id == kButtonId) values.push_back(n.value);
        return values;
    }
    // A pixel of a window as painted now.
    static COLORREF PixelOf(HWND hWnd, int x, int y) {
        UpdateWindow(hWnd);
        HDC hdc = GetDC(hWnd);
        COLORREF c = GetPixel(hdc, x, y);
        ReleaseDC(hWnd, hdc);
        return c & 0xFFFFFF;
    }

  private:
    ManualClock m_clock;
    ResDialogItem m_items[2]{};
};
