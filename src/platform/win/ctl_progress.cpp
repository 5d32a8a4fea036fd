// The progress bar: a range, a position and a step, drawn as a filled part of the bar.
#include <algorithm>

#include "platform/win/ctl_common.h"
#include "platform/win/ctl_paint.h"
#include "platform/win/rect.h"

namespace {

// Keeps one bar's state in ProgressData and answers the PBM_ messages on it. Changes of position
// from the set, delta, step and range messages pass through ProgressSetPos, which holds the
// position inside the range and asks for a repaint. ProgressPaint turns the stored numbers into
// pixels when WM_PAINT arrives, and resolves CLR_DEFAULT to system colours only then. Messages
// that come while the window has no data go to DefWindowProcW.
struct ProgressData : CtlData {
    int m_nLow = 0;
    int m_nHigh = 100;
    int m_nPos = 0;
    int m_nStep = 10;
    COLORREF m_crBar = CLR_DEFAULT;
    COLORREF m_crBack = CLR_DEFAULT;
};

// Takes a 64-bit position so that a caller's sum cannot overflow before the clamp, and returns the
// old position, which the messages hand back. With 0..100 and position 90, a delta of 25 asks for
// 115, stores 100 and returns 90. An inverted range pins the position to m_nLow, since std::clamp
// needs its bounds in order.
int ProgressSetPos(HWND h, ProgressData* d, long long pos) {
    int old = d->m_nPos;
    d->m_nPos = static_cast<int>(std::clamp<long long>(pos, d->m_nLow, std::max(d->m_nLow, d->m_nHigh)));
    if (old != d->m_nPos) InvalidateRect(h, nullptr, FALSE);
    return old;
}

void ProgressPaint(HWND h, ProgressData* d, HDC hdc) {
    RECT r;
    GetClientRect(h, &r);
    // A system brush belongs to the system and must not be deleted; only a brush created here goes
    // into made.
    HBRUSH back = d->m_crBack == CLR_DEFAULT ? GetSysColorBrush(COLOR_BTNFACE) : nullptr;
    HBRUSH made = nullptr;
    if (!back) back = made = CreateSolidBrush(d->m_crBack);
    FillRect(hdc, &r, back);
    if (made) DeleteObject(made);
    FrameRect(hdc, &r, GetSysColorBrush(COLOR_BTNSHADOW));
    InflateRect(&r, -1, -1);
    long long span = static_cast<long long>(d->m_nHigh) - d->m_nLow;
    // An empty or inverted range shows just background and frame; going on would divide by zero or
    // draw backwards.
    if (span <= 0) return;
    bool vertical = (GetWindowLongPtrW(h, GWL_STYLE) & PBS_VERTICAL) != 0;
    long long done = d->m_nPos - d->m_nLow;
    RECT bar = r;
    // A vertical bar grows up from the bottom: 25 of 0..100 in an inner height of 40 gives 40 * 25
    // / 100 = 10 pixels.
    if (vertical)
        bar.top = r.bottom - static_cast<int>((r.bottom - r.top) * done / span);
    else
        bar.right = r.left + static_cast<int>((r.right - r.left) * done / span);
    COLORREF color = d->m_crBar == CLR_DEFAULT ? GetSysColor(COLOR_HIGHLIGHT) : d->m_crBar;
    HBRUSH fill = CreateSolidBrush(color);
    FillRect(hdc, &bar, fill);
    DeleteObject(fill);
}

}  // namespace

LRESULT ProgressProc(HWND h, UINT msg, WPARAM wParam, LPARAM lParam) {
    ProgressData* d = CtlDataFor<ProgressData>(h, msg);
    if (!d) return DefWindowProcW(h, msg, wParam, lParam);
    switch (msg) {
        case WM_PAINT:
            return CtlPaint(h, [&](HDC hdc) { ProgressPaint(h, d, hdc); });
        case WM_ERASEBKGND:
            return 1;
        case PBM_SETRANGE:
        case PBM_SETRANGE32: {
            LRESULT old = MAKELONG(static_cast<WORD>(d->m_nLow), static_cast<WORD>(d->m_nHigh));
            if (msg == PBM_SETRANGE) {
                d->m_nLow = LOWORD(lParam);
                d->m_nHigh = HIWORD(lParam);
            } else {
                d->m_nLow = static_cast<int>(wParam);
                d->m_nHigh = static_cast<int>(lParam);
            }
            ProgressSetPos(h, d, d->m_nPos);
            // The same position covers a different length in a new range, so repaint even if the
            // clamp changed nothing.
            InvalidateRect(h, nullptr, FALSE);
            return old;
        }
        case PBM_GETRANGE: {
            if (auto r = reinterpret_cast<PBRANGE*>(lParam)) *r = PBRANGE{d->m_nLow, d->m_nHigh};
            return wParam ? d->m_nLow : d->m_nHigh;
        }
        case PBM_SETPOS:
            return ProgressSetPos(h, d, static_cast<int>(wParam));
        case PBM_GETPOS:
            return d->m_nPos;
        case PBM_DELTAPOS:
            return ProgressSetPos(h, d, static_cast<long long>(d->m_nPos) + static_cast<int>(wParam));
        case PBM_SETSTEP: {
            int old = d->m_nStep;
            d->m_nStep = static_cast<int>(wParam);
            return old;
        }
        case PBM_STEPIT: {
            // Stepping past the end starts again from the beginning.
            long long next = static_cast<long long>(d->m_nPos) + d->m_nStep;
            // The overshoot is carried over: at 95 of 0..100 a step of 10 gives 105, which becomes
            // 5. Landing exactly on m_nHigh does not wrap.
            if (next > d->m_nHigh) next = d->m_nLow + (next - d->m_nHigh);
            return ProgressSetPos(h, d, next);
        }
        case PBM_SETBARCOLOR:
        case PBM_SETBKCOLOR: {
            COLORREF& c = msg == PBM_SETBARCOLOR ? d->m_crBar : d->m_crBack;
            COLORREF old = c;
            c = static_cast<COLORREF>(lParam);
            InvalidateRect(h, nullptr, FALSE);
            return old;
        }
    }
    return DefWindowProcW(h, msg, wParam, lParam);
}
