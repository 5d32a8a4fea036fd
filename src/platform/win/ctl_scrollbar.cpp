// The "scrollbar" class (SB_CTL): a scroll bar as a control of its own. It tells its parent what the
// user does (WM_HSCROLL, WM_VSCROLL); the parent sets the position.
#include <algorithm>

#include "platform/win/ctl_common.h"
#include "platform/win/ctl_paint.h"
#include "platform/win/rect.h"

namespace {

// Turns presses, drags and keys into scroll codes for the parent, and keeps the range, page and
// position that the SBM_ messages set. A press is placed by ScrollbarLayout and CodeAt: on the
// thumb it starts a drag, elsewhere it sends a code and starts the repeat timer. User input never
// changes m_nPos; that happens in SetInfo, while a drag moves just m_nTrackPos. Releasing the
// button or losing the capture ends both modes in one place.
constexpr UINT_PTR kScrollbarRepeatTimer = 0xFFF1;
// Milliseconds. The first wait is the longer one, so a short click sends its code once; after that
// a held button repeats about 20 times a second.
constexpr UINT kScrollbarFirstDelay = 400;
constexpr UINT kScrollbarRepeatDelay = 50;

struct ScrollData : CtlData {
    WndScrollBar m_bar;
    // Idle has to be negative, because SB_LINEUP is 0 and a valid code to repeat.
    int m_nRepeatCode = -1;  // the code repeated while an arrow or the trough is held
    bool m_bDragging = false;
    int m_nGrab = 0;  // where in the thumb it was taken
};

bool ScrollbarVertical(HWND h) {
    return (GetWindowLongPtrW(h, GWL_STYLE) & SBS_VERT) != 0;
}

BarGeometry ScrollbarLayout(HWND h, const ScrollData* d) {
    RECT r;
    GetClientRect(h, &r);
    return ScrollBarLayout(r, ScrollbarVertical(h), d->m_bar);
}

// Sends synchronously, so the parent may set the position, or destroy this window, before the call
// returns. Only the low 16 bits of pos fit in the message: 70000 arrives as 4464.
// SBM_GETSCROLLINFO with SIF_TRACKPOS gives the full value.
void ScrollbarTell(HWND h, int code, int pos = 0) {
    HWND parent = GetParent(h);
    if (!parent) return;
    SendMessageW(parent, ScrollbarVertical(h) ? WM_VSCROLL : WM_HSCROLL,
                 MAKEWPARAM(code, static_cast<WORD>(pos)), reinterpret_cast<LPARAM>(h));
}

// Applies the fields chosen by fMask in a fixed order: the page is limited by the new range, and
// the position by both. With 0..99 a page of 200 is cut to 100. A maximum below the minimum is
// raised to it. The final clamp runs even without SIF_POS, so a new range also pulls in an old
// position. Returns the position after clamping.
int SetInfo(HWND h, ScrollData* d, const SCROLLINFO* si, bool redraw) {
    WndScrollBar& sb = d->m_bar;
    if (si->fMask & SIF_RANGE) {
        sb.m_nMin = si->nMin;
        sb.m_nMax = std::max(si->nMin, si->nMax);
    }
    if (si->fMask & SIF_PAGE)
        sb.m_nPage = std::min<UINT>(si->nPage, static_cast<UINT>(sb.m_nMax - sb.m_nMin + 1));
    if (si->fMask & SIF_POS) sb.m_nPos = si->nPos;
    sb.m_nPos = std::clamp(sb.m_nPos, sb.m_nMin, ScrollBarMaxPos(sb));
    // During a drag the track position follows the pointer; a parent that sets the position in
    // answer to SB_THUMBTRACK must not overwrite it.
    if (!d->m_bDragging) sb.m_nTrackPos = sb.m_nPos;
    if (redraw) InvalidateRect(h, nullptr, TRUE);
    return sb.m_nPos;
}

// Tests the two ends first, then the trough on either side of the thumb. With start 16, length 100
// and a thumb at 40 of length 20: 10 is SB_LINEUP, 30 SB_PAGEUP, 50 the thumb, 70 SB_PAGEDOWN and
// 116 SB_LINEDOWN.
int CodeAt(const BarGeometry& g, bool vert, POINT pt) {
    int along = vert ? pt.y : pt.x;
    if (along < g.start) return SB_LINEUP;
    if (along >= g.start + g.length) return SB_LINEDOWN;
    if (along < g.thumbStart) return SB_PAGEUP;
    if (along >= g.thumbStart + g.thumbLength) return SB_PAGEDOWN;
    return SB_THUMBTRACK;
}

}  // namespace

LRESULT ScrollBarCtlProc(HWND h, UINT msg, WPARAM wParam, LPARAM lParam) {
    ScrollData* d = CtlDataFor<ScrollData>(h, msg);
    if (!d) return DefWindowProcW(h, msg, wParam, lParam);
    switch (msg) {
        case WM_PAINT:
            return CtlPaint(h, [&](HDC hdc) {
                CtlColors(h, hdc, WM_CTLCOLORSCROLLBAR);
                ScrollBarPaint(hdc, ScrollbarLayout(h, d), ScrollbarVertical(h),
                               d->m_bar.m_bDisabled || !IsWindowEnabled(h));
            });
        case WM_ERASEBKGND:
            return 1;
        case WM_ENABLE:
            InvalidateRect(h, nullptr, TRUE);
            return 0;
        case WM_GETDLGCODE:
            return DLGC_WANTARROWS;
        case WM_LBUTTONDOWN:
        // The second press of a fast pair can arrive as a double click; handled like the first, it
        // scrolls again.
        case WM_LBUTTONDBLCLK: {
            if (d->m_bar.m_bDisabled) return 0;
            POINT pt{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
            BarGeometry g = ScrollbarLayout(h, d);
            int code = CodeAt(g, ScrollbarVertical(h), pt);
            // With the capture, moves and the release still arrive when the pointer leaves the
            // control.
            SetCapture(h);
            if (code == SB_THUMBTRACK) {
                d->m_bDragging = true;
                // Keeps the thumb from jumping to the pointer: taken at 47 with the thumb at 40,
                // the offset is 7, and a move to 57 puts its start at 50.
                d->m_nGrab = (ScrollbarVertical(h) ? pt.y : pt.x) - g.thumbStart;
                return 0;
            }
            // The code and timer are set before the parent is told, so a loss of capture during
            // that call finds them and stops the repeat.
            d->m_nRepeatCode = code;
            SetTimer(h, kScrollbarRepeatTimer, kScrollbarFirstDelay, nullptr);
            ScrollbarTell(h, code);
            return 0;
        }
        case WM_TIMER:
            if (wParam != kScrollbarRepeatTimer) break;
            if (d->m_nRepeatCode >= 0) {
                // Setting a timer with the same id replaces it, which changes the first delay to
                // the shorter one.
                SetTimer(h, kScrollbarRepeatTimer, kScrollbarRepeatDelay, nullptr);
                ScrollbarTell(h, d->m_nRepeatCode);
            }
            return 0;
        case WM_MOUSEMOVE:
            if (d->m_bDragging) {
                BarGeometry g = ScrollbarLayout(h, d);
                int pixel = (ScrollbarVertical(h) ? GET_Y_LPARAM(lParam) : GET_X_LPARAM(lParam)) - d->m_nGrab;
                int pos = ScrollBarPosFromPixel(g, d->m_bar, pixel);
                // Several pixels can map to one position; the parent hears only of a change.
                if (pos != d->m_bar.m_nTrackPos) {
                    d->m_bar.m_nTrackPos = pos;
                    InvalidateRect(h, nullptr, TRUE);
                    ScrollbarTell(h, SB_THUMBTRACK, pos);
                }
            }
            return 0;
        case WM_LBUTTONUP:
        case WM_CAPTURECHANGED: {
            // Both modes are copied and cleared before ReleaseCapture, which sends
            // WM_CAPTURECHANGED back into this case. The nested call then finds nothing active and
            // returns, so the parent gets the end messages once.
            bool dragging = d->m_bDragging, repeating = d->m_nRepeatCode >= 0;
            if (!dragging && !repeating) return 0;
            d->m_bDragging = false;
            d->m_nRepeatCode = -1;
            KillTimer(h, kScrollbarRepeatTimer);
            if (msg == WM_LBUTTONUP && GetCapture() == h) ReleaseCapture();
            if (dragging) ScrollbarTell(h, SB_THUMBPOSITION, d->m_bar.m_nTrackPos);
            // The parent may have destroyed the control while handling SB_THUMBPOSITION; d must
            // not be touched then.
            if (!IsWindow(h)) return 0;
            // If the parent did not take over the dragged position, the thumb goes back to m_nPos.
            d->m_bar.m_nTrackPos = d->m_bar.m_nPos;
            InvalidateRect(h, nullptr, TRUE);
            ScrollbarTell(h, SB_ENDSCROLL);
            return 0;
        }
        case WM_KEYDOWN: {
            int code = -1;
            switch (wParam) {
                case VK_UP:
                case VK_LEFT:
                    code = SB_LINEUP;
                    break;
                case VK_DOWN:
                case VK_RIGHT:
                    code = SB_LINEDOWN;
                    break;
                case VK_PRIOR:
                    code = SB_PAGEUP;
                    break;
                case VK_NEXT:
                    code = SB_PAGEDOWN;
                    break;
                case VK_HOME:
                    code = SB_TOP;
                    break;
                case VK_END:
                    code = SB_BOTTOM;
                    break;
            }
            // Keys are only reported; the bar moves when the parent sets a position in answer.
            if (code >= 0) ScrollbarTell(h, code);
            return 0;
        }
        case WM_KEYUP:
            if (wParam == VK_UP || wParam == VK_DOWN || wParam == VK_LEFT || wParam == VK_RIGHT ||
                wParam == VK_PRIOR || wParam == VK_NEXT || wParam == VK_HOME || wParam == VK_END)
                ScrollbarTell(h, SB_ENDSCROLL);
            return 0;
        case SBM_SETSCROLLINFO:
            if (!lParam) return 0;
            return SetInfo(h, d, reinterpret_cast<const SCROLLINFO*>(lParam), wParam != 0);
        case SBM_GETSCROLLINFO: {
            auto si = reinterpret_cast<SCROLLINFO*>(lParam);
            if (!si) return FALSE;
            const WndScrollBar& sb = d->m_bar;
            // Fills just the fields the caller asked for in fMask and leaves the others as they
            // were.
            if (si->fMask & SIF_RANGE) si->nMin = sb.m_nMin, si->nMax = sb.m_nMax;
            if (si->fMask & SIF_PAGE) si->nPage = sb.m_nPage;
            if (si->fMask & SIF_POS) si->nPos = sb.m_nPos;
            if (si->fMask & SIF_TRACKPOS) si->nTrackPos = sb.m_nTrackPos;
            return TRUE;
        }
        case SBM_SETPOS: {
            // Returns the position before the change, unlike SBM_SETSCROLLINFO, which returns the
            // one after it.
            int old = d->m_bar.m_nPos;
            SCROLLINFO si{sizeof si, SIF_POS, 0, 0, 0, static_cast<int>(wParam), 0};
            SetInfo(h, d, &si, lParam != 0);
            return old;
        }
        case SBM_GETPOS:
            return d->m_bar.m_nPos;
        case SBM_SETRANGE:
        case SBM_SETRANGEREDRAW: {
            int old = d->m_bar.m_nPos;
            SCROLLINFO si{sizeof si, SIF_RANGE, static_cast<int>(wParam), static_cast<int>(lParam), 0, 0, 0};
            SetInfo(h, d, &si, msg == SBM_SETRANGEREDRAW);
            return old;
        }
        case SBM_GETRANGE:
            if (auto p = reinterpret_cast<int*>(wParam)) *p = d->m_bar.m_nMin;
            if (auto p = reinterpret_cast<int*>(lParam)) *p = d->m_bar.m_nMax;
            return 0;
        case SBM_ENABLE_ARROWS:
            // Only ESB_DISABLE_BOTH disables the bar; another value, one for a single arrow
            // included, enables it.
            d->m_bar.m_bDisabled = wParam == ESB_DISABLE_BOTH;
            InvalidateRect(h, nullptr, TRUE);
            return TRUE;
    }
    return DefWindowProcW(h, msg, wParam, lParam);
}
