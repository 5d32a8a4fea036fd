// What the standard controls and the dialog manager share: the class registration, fonts, colours
// and notifications. Internal to the window layer.
#pragma once

#include <string>

#include "platform/win/user.h"
#include "platform/win/window.h"

constexpr LPCWSTR kDialogClassName = u"#32770";
constexpr LPCWSTR kComboListClassName = u"ComboLBox";

// Registers the control classes and the dialog class; the class table does it on first use.
void CtlRegisterSystemClasses();

// The data every control keeps: its font.
struct CtlData : WndCtl {
    HFONT m_hFont = nullptr;
};

// The control's data made on WM_NCCREATE and attached to the window.
template <class T>
T* CtlAttach(HWND hWnd) {
    Wnd* w = WndFromHandle(hWnd);
    if (!w) return nullptr;
    auto data = std::make_unique<T>();
    T* p = data.get();
    w->m_pCtl = std::move(data);
    return p;
}

// The control's data for a message to its procedure: attached on WM_NCCREATE, null before it.
template <class T>
T* CtlDataFor(HWND hWnd, UINT msg) {
    if (msg == WM_NCCREATE) CtlAttach<T>(hWnd);
    return WndCtlOf<T>(hWnd);
}

// WM_SETFONT and WM_GETFONT for every control; true when the message was one of them.
bool CtlFontMessage(CtlData* d, HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result);
// The control's font, or the dialog font when none was set.
HFONT CtlFont(const CtlData* d);
// 굴림 9 pt, the font of dialogs and of controls without one of their own.
HFONT CtlDialogFont();
// Line height of a font on the screen.
int CtlFontHeight(HFONT font);

// WM_COMMAND with the control's id and the code, to its parent.
void CtlNotify(HWND hWnd, UINT code);
// Asks the parent (or the given window) for the colours of a control (WM_CTLCOLOR*) and sets them in
// the DC; the brush to fill with.
HBRUSH CtlColors(HWND hWnd, HDC hdc, UINT msg, HWND to = nullptr);
// The window text as it is kept.
const std::u16string& CtlText(HWND hWnd);
bool CtlHasFocus(HWND hWnd);
// Redraws a control's client area now.
void CtlRedraw(HWND hWnd);

// The up-down control whose buddy, with UDS_ARROWKEYS, takes the arrow keys for it.
HWND UpDownOfBuddy(HWND buddy);
// The combo box an edit or list belongs to, or null.
HWND ComboOfPart(HWND part);
// Tells a combo box that its edit got or lost the focus.
void ComboEditFocus(HWND combo, bool gained, HWND other);
// The combo's open list was left: with the highlighted item chosen, or cancelled.
void ComboCloseUp(HWND combo, bool accept);

LRESULT ButtonProc(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam);
LRESULT StaticProc(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam);
LRESULT EditProc(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam);
LRESULT ListBoxProc(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam);
LRESULT ComboBoxProc(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam);
LRESULT ScrollBarCtlProc(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam);
LRESULT UpDownProc(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam);
LRESULT ProgressProc(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam);
LRESULT TrackBarProc(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam);
LRESULT TabCtlProc(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam);
