// The trackbar: a thumb moved along a channel by the pointer or the keys; it moves itself and then
// tells its parent (WM_HSCROLL, or WM_VSCROLL for TBS_VERT).
#include <algorithm>
#include <vector>

#include "platform/win/ctl_common.h"
#include "platform/win/ctl_paint.h"
#include "platform/win/rect.h"

namespace {

// Converts between positions and pixels along a channel and lets the user drag, page or key the
// thumb. Channel gives the usable pixels, and PixelOf and PosOf map to and from them for painting,
// hit testing and dragging. The position changes only in TrackbarSetPos, which clamps it to the
// range. User input tells the parent after the move, while the TBM_ messages change the state
// silently. Release of the button or loss of capture ends a drag or a paging press.
constexpr int kThumbLong = 10;   // along the channel
constexpr int kThumbShort = 18;  // across it
// More than half of kThumbLong, so the thumb stays inside the window at both ends: centred on
// pixel 8 it covers 3 to 13.
constexpr int kTrackbarMargin = 8;

struct TrackData : CtlData {
    int m_nMin = 0;
    int m_nMax = 100;
    int m_nPos = 0;
    int m_nLine = 1;
    int m_nPage = 20;
    // Used only with TBS_AUTOTICKS, and only when above 0.
    int m_nTicFreq = 1;
    // Ticks added by TBM_SETTIC. The two ends of the range are not stored here but added when
    // painting and counting.
    std::vector<int> m_tics;
    bool m_bDragging = false;
    // Distance from the thumb's centre to the pointer when the drag began.
    int m_nGrab = 0;
    // The page code of a press beside the thumb, or -1. It is set by the mouse, not the keys, and
    // shows on release that TB_ENDTRACK is still due.
    int m_nKeyCode = -1;
};

bool TrackbarVertical(HWND h) {
    return (GetWindowLongPtrW(h, GWL_STYLE) & TBS_VERT) != 0;
}

// The channel's usable length runs from first to last (pixels along the bar).
void Channel(HWND h, int* first, int* last) {
    RECT r;
    GetClientRect(h, &r);
    // A bar too short for its two margins gets last equal to first: a length of 12 gives 8 and 8,
    // and PosOf then answers with the minimum.
    int length = TrackbarVertical(h) ? r.bottom - r.top : r.right - r.left;
    *first = kTrackbarMargin;
    *last = std::max(*first, length - kTrackbarMargin);
}

// With a client length of 216 the channel runs from 8 to 208, so 25 of 0..100 lies at 8 + 200 * 25
// / 100 = 58. The product is 64-bit, as a wide range would overflow an int. An empty range puts
// everything at the start.
int PixelOf(HWND h, const TrackData* d, int pos) {
    int first, last;
    Channel(h, &first, &last);
    int span = d->m_nMax - d->m_nMin;
    if (span <= 0) return first;
    return first + static_cast<int>(static_cast<long long>(last - first) * (pos - d->m_nMin) / span);
}

// The inverse of PixelOf, for a pointer that may be beyond the ends. Adding half the length rounds
// to the nearest position: with 0..10 over 200 pixels, an offset of 109 gives 5 and 110 gives 6.
int PosOf(HWND h, const TrackData* d, int pixel) {
    int first, last;
    Channel(h, &first, &last);
    int span = d->m_nMax - d->m_nMin;
    if (last <= first || span <= 0) return d->m_nMin;
    long long off = std::clamp(pixel, first, last) - first;
    return d->m_nMin + static_cast<int>((off * span + (last - first) / 2) / (last - first));
}

// The rectangle is centred on the position's pixel along the channel and on the middle of the
// window across it. Painting, the hit test and TBM_GETTHUMBRECT all use it.
RECT ThumbRect(HWND h, const TrackData* d) {
    RECT r;
    GetClientRect(h, &r);
    int at = PixelOf(h, d, d->m_nPos);
    if (TrackbarVertical(h)) {
        int mid = (r.left + r.right) / 2;
        return RECT{mid - kThumbShort / 2, at - kThumbLong / 2, mid + kThumbShort / 2, at + kThumbLong / 2};
    }
    int mid = (r.top + r.bottom) / 2;
    return RECT{at - kThumbLong / 2, mid - kThumbShort / 2, at + kThumbLong / 2, mid + kThumbShort / 2};
}

// Only the two thumb codes carry the position, cut to 16 bits; for the others the parent has to
// ask with TBM_GETPOS. The parent may destroy the window during the call, so callers do not use d
// afterwards without a check.
void TrackbarTell(HWND h, TrackData* d, int code) {
    HWND parent = GetParent(h);
    if (!parent) return;
    WORD pos = (code == TB_THUMBTRACK || code == TB_THUMBPOSITION) ? static_cast<WORD>(d->m_nPos) : 0;
    SendMessageW(parent, TrackbarVertical(h) ? WM_VSCROLL : WM_HSCROLL, MAKEWPARAM(code, pos),
                 reinterpret_cast<LPARAM>(h));
}

// Returns true only if the clamped value differs from the old one, which lets a drag skip needless
// messages. The 64-bit argument keeps a position plus a page from overflowing, and an inverted
// range gives the minimum.
bool TrackbarSetPos(HWND h, TrackData* d, long long pos, bool redraw) {
    int v = static_cast<int>(std::clamp<long long>(pos, d->m_nMin, std::max(d->m_nMin, d->m_nMax)));
    if (v == d->m_nPos) return false;
    d->m_nPos = v;
    if (redraw) InvalidateRect(h, nullptr, TRUE);
    return true;
}

// Moves first and tells the parent after, so TBM_GETPOS in its handler returns the new position.
// The code is sent even when the thumb is already at the end and does not move.
void Move(HWND h, TrackData* d, int code) {
    long long pos = d->m_nPos;
    switch (code) {
        case TB_LINEUP:
            pos -= d->m_nLine;
            break;
        case TB_LINEDOWN:
            pos += d->m_nLine;
            break;
        case TB_PAGEUP:
            pos -= d->m_nPage;
            break;
        case TB_PAGEDOWN:
            pos += d->m_nPage;
            break;
        case TB_TOP:
            pos = d->m_nMin;
            break;
        case TB_BOTTOM:
            pos = d->m_nMax;
            break;
    }
    TrackbarSetPos(h, d, pos, true);
    TrackbarTell(h, d, code);
}

void TrackbarPaint(HWND h, TrackData* d, HDC hdc) {
    RECT r;
    GetClientRect(h, &r);
    HBRUSH brush = CtlColors(h, hdc, WM_CTLCOLORSTATIC);
    FillRect(hdc, &r, brush);
    int first, last;
    Channel(h, &first, &last);
    bool vert = TrackbarVertical(h);
    RECT channel = vert ? RECT{(r.left + r.right) / 2 - 2, first, (r.left + r.right) / 2 + 2, last}
                        : RECT{first, (r.top + r.bottom) / 2 - 2, last, (r.top + r.bottom) / 2 + 2};
    DrawEdge(hdc, &channel, EDGE_SUNKEN, BF_RECT);
    LONG_PTR style = GetWindowLongPtrW(h, GWL_STYLE);
    if (!(style & TBS_NOTICKS)) {
        // Works on a copy: the ends and automatic ticks are only for drawing and must not show up
        // in TBM_GETTIC.
        std::vector<int> tics = d->m_tics;
        tics.push_back(d->m_nMin);
        tics.push_back(d->m_nMax);
        // A frequency of 0 would never finish the loop, and the 64-bit counter can pass a maximum
        // near the int limit. With 0..100 and a frequency of 30 this marks 0, 30, 60 and 90; the
        // end at 100 was added above.
        if ((style & TBS_AUTOTICKS) && d->m_nTicFreq > 0)
            for (long long t = d->m_nMin; t <= d->m_nMax; t += d->m_nTicFreq)
                tics.push_back(static_cast<int>(t));
        HBRUSH mark = GetSysColorBrush(COLOR_BTNTEXT);
        for (int t : tics) {
            int at = PixelOf(h, d, t);
            // Without either style the ticks go below or to the right. TBS_LEFT has the same value
            // as TBS_TOP, so the one test serves both orientations.
            bool both = (style & TBS_BOTH) != 0, top = (style & TBS_TOP) != 0;
            auto tick = [&](bool before) {
                RECT m = vert ? (before ? RECT{r.left + 1, at, r.left + 4, at + 1}
                                        : RECT{r.right - 4, at, r.right - 1, at + 1})
                              : (before ? RECT{at, r.top + 1, at + 1, r.top + 4}
                                        : RECT{at, r.bottom - 4, at + 1, r.bottom - 1});
                FillRect(hdc, &m, mark);
            };
            if (both || top) tick(true);
            if (both || !top) tick(false);
        }
    }
    if (style & TBS_NOTHUMB) return;
    // Drawn after the channel and ticks so that it lies on top of them.
    RECT thumb = ThumbRect(h, d);
    DrawFrameControl(hdc, &thumb, DFC_BUTTON, DFCS_BUTTONPUSH | (d->m_bDragging ? DFCS_PUSHED : 0));
    if (CtlHasFocus(h)) {
        RECT f = r;
        DrawFocusRect(hdc, &f);
    }
}

// Left and up both step towards the minimum, whatever the orientation. For other keys it returns
// -1, and the caller passes the message on to the default handling.
int KeyCode(WPARAM vk) {
    switch (vk) {
        case VK_LEFT:
        case VK_UP:
            return TB_LINEUP;
        case VK_RIGHT:
        case VK_DOWN:
            return TB_LINEDOWN;
        case VK_PRIOR:
            return TB_PAGEUP;
        case VK_NEXT:
            return TB_PAGEDOWN;
        case VK_HOME:
            return TB_TOP;
        case VK_END:
            return TB_BOTTOM;
    }
    return -1;
}

}  // namespace

LRESULT TrackBarProc(HWND h, UINT msg, WPARAM wParam, LPARAM lParam) {
    TrackData* d = CtlDataFor<TrackData>(h, msg);
    if (!d) return DefWindowProcW(h, msg, wParam, lParam);
    switch (msg) {
        case WM_PAINT:
            return CtlPaint(h, [&](HDC hdc) { TrackbarPaint(h, d, hdc); });
        case WM_ERASEBKGND:
            return 1;
        case WM_ENABLE:
        case WM_SETFOCUS:
        case WM_KILLFOCUS:
            InvalidateRect(h, nullptr, TRUE);
            return 0;
        case WM_GETDLGCODE:
            return DLGC_WANTARROWS;
        case WM_LBUTTONDOWN:
        case WM_LBUTTONDBLCLK: {
            if (GetFocus() != h) SetFocus(h);
            // Changing the focus runs other window procedures, which may have destroyed this
            // window.
            if (!IsWindow(h)) return 0;
            POINT pt{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
            RECT thumb = ThumbRect(h, d);
            int along = TrackbarVertical(h) ? pt.y : pt.x;
            SetCapture(h);
            if (PtInRect(&thumb, pt)) {
                d->m_bDragging = true;
                // Keeps the thumb under the pointer: with its centre at 58 and a press at 61 the
                // offset is 3, so a move to 81 counts as pixel 78. On the channel of 8 to 208 with
                // 0..100 that is position 35.
                d->m_nGrab = along - PixelOf(h, d, d->m_nPos);
                InvalidateRect(h, nullptr, TRUE);
                return 0;
            }
            // Stored before Move tells the parent, so that a loss of capture during the call still
            // finds the press and ends it. The page is one step towards the pointer and is not
            // repeated while the button is held.
            d->m_nKeyCode = along < PixelOf(h, d, d->m_nPos) ? TB_PAGEUP : TB_PAGEDOWN;
            Move(h, d, d->m_nKeyCode);
            return 0;
        }
        case WM_MOUSEMOVE:
            if (d->m_bDragging) {
                int along = TrackbarVertical(h) ? GET_Y_LPARAM(lParam) : GET_X_LPARAM(lParam);
                if (TrackbarSetPos(h, d, PosOf(h, d, along - d->m_nGrab), true))
                    TrackbarTell(h, d, TB_THUMBTRACK);
            }
            return 0;
        case WM_LBUTTONUP:
        case WM_CAPTURECHANGED: {
            // Read and cleared before ReleaseCapture, which sends WM_CAPTURECHANGED back here; the
            // nested call must find nothing to end.
            bool dragging = d->m_bDragging, paging = d->m_nKeyCode >= 0;
            if (!dragging && !paging) return 0;
            d->m_bDragging = false;
            d->m_nKeyCode = -1;
            if (msg == WM_LBUTTONUP && GetCapture() == h) ReleaseCapture();
            InvalidateRect(h, nullptr, TRUE);
            if (dragging) TrackbarTell(h, d, TB_THUMBPOSITION);
            // The parent may have destroyed the control on TB_THUMBPOSITION.
            if (IsWindow(h)) TrackbarTell(h, d, TB_ENDTRACK);
            return 0;
        }
        case WM_KEYDOWN: {
            int code = KeyCode(wParam);
            if (code < 0) break;
            Move(h, d, code);
            return 0;
        }
        case WM_KEYUP:
            if (KeyCode(wParam) < 0) break;
            TrackbarTell(h, d, TB_ENDTRACK);
            return 0;
        case TBM_GETPOS:
            return d->m_nPos;
        case TBM_SETPOS:
            TrackbarSetPos(h, d, static_cast<int>(lParam), wParam != 0);
            return 0;
        case TBM_GETRANGEMIN:
            return d->m_nMin;
        case TBM_GETRANGEMAX:
            return d->m_nMax;
        case TBM_SETRANGE:
            // The halves are signed, so 0xFFF6 means -10. Ends beyond 16 bits need TBM_SETRANGEMIN
            // and TBM_SETRANGEMAX.
            d->m_nMin = static_cast<short>(LOWORD(lParam));
            d->m_nMax = static_cast<short>(HIWORD(lParam));
            // Pulls the position into the new range. It does not repaint, because wParam decides
            // that on the next line, where even an unchanged position needs it: its pixel has
            // moved.
            TrackbarSetPos(h, d, d->m_nPos, false);
            if (wParam) InvalidateRect(h, nullptr, TRUE);
            return 0;
        case TBM_SETRANGEMIN:
        case TBM_SETRANGEMAX:
            (msg == TBM_SETRANGEMIN ? d->m_nMin : d->m_nMax) = static_cast<int>(lParam);
            // The ends are set one at a time, so the minimum may pass the maximum for a while; the
            // position then rests on the minimum.
            TrackbarSetPos(h, d, d->m_nPos, false);
            if (wParam) InvalidateRect(h, nullptr, TRUE);
            return 0;
        case TBM_SETTICFREQ:
            d->m_nTicFreq = static_cast<int>(wParam);
            InvalidateRect(h, nullptr, TRUE);
            return 0;
        case TBM_SETTIC:
            if (static_cast<int>(lParam) < d->m_nMin || static_cast<int>(lParam) > d->m_nMax) return FALSE;
            d->m_tics.push_back(static_cast<int>(lParam));
            InvalidateRect(h, nullptr, TRUE);
            return TRUE;
        case TBM_GETTIC:
            // Counts only the stored ticks from 0, without the two ends; an index past them
            // returns -1.
            return static_cast<size_t>(wParam) < d->m_tics.size() ? d->m_tics[wParam] : -1;
        case TBM_CLEARTICS:
            d->m_tics.clear();
            if (wParam) InvalidateRect(h, nullptr, TRUE);
            return 0;
        case TBM_GETNUMTICS:
            // The 2 are the ends of the range, which are painted even with no stored ticks.
            return static_cast<LRESULT>(d->m_tics.size()) + 2;
        case TBM_SETPAGESIZE: {
            int old = d->m_nPage;
            d->m_nPage = static_cast<int>(lParam);
            return old;
        }
        case TBM_GETPAGESIZE:
            return d->m_nPage;
        case TBM_SETLINESIZE: {
            int old = d->m_nLine;
            d->m_nLine = static_cast<int>(lParam);
            return old;
        }
        case TBM_GETLINESIZE:
            return d->m_nLine;
        case TBM_GETTHUMBRECT:
            if (auto r = reinterpret_cast<RECT*>(lParam)) *r = ThumbRect(h, d);
            return 0;
        case TBM_GETCHANNELRECT:
            if (auto r = reinterpret_cast<RECT*>(lParam)) {
                int first, last;
                Channel(h, &first, &last);
                RECT c;
                GetClientRect(h, &c);
                *r = TrackbarVertical(h) ? RECT{c.left, first, c.right, last}
                                         : RECT{first, c.top, last, c.bottom};
            }
            return 0;
    }
    return DefWindowProcW(h, msg, wParam, lParam);
}
