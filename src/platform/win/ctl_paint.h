// WM_PAINT for the controls and bars: the painting between BeginPaint and EndPaint.
#pragma once

#include "platform/win/user.h"

// Paints the window's invalid part with paint(hdc); what the window procedure returns for WM_PAINT.
template <class F>
LRESULT CtlPaint(HWND hWnd, F&& paint) {
    PAINTSTRUCT ps;
    HDC hdc = BeginPaint(hWnd, &ps);
    paint(hdc);
    EndPaint(hWnd, &ps);
    return 0;
}
