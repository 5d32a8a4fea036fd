// The scroll bars of a window's frame: their state, drawing and tracking.
#include <algorithm>

#include "platform/win/rect.h"
#include "platform/win/user.h"
#include "platform/win/user_internal.h"
#include "platform/win/window.h"

namespace {

// Keeps the scroll bar state in each window's m_scroll and derives the picture and the mouse
// handling from it. ScrollBarLayout turns range, page and position into pixels, painting and hit
// testing both use that geometry, and ScrollBarPosFromPixel goes back from a pixel to a position.
// The setters funnel into SetScrollInfo, which clamps the state, shows or hides the bar and
// redraws it. ScrollBarTrack runs its own message loop during a thumb drag and reports to the
// window by messages. Calls for SB_CTL are mostly passed on as SBM_ messages to the control.
WndScrollBar* BarOf(HWND hWnd, int bar) {
    Wnd* w = WndFromHandle(hWnd);
    if (!w || (bar != SB_HORZ && bar != SB_VERT)) return nullptr;
    return &w->m_scroll[bar];
}

// Shows or hides a bar; the client area changes, so the window hears WM_SIZE.
void SetShown(HWND hWnd, int bar, bool show) {
    Wnd* w = WndFromHandle(hWnd);
    if (!w || w->m_scroll[bar].m_bShown == show) return;
    // Set before any message goes out, so a WM_SIZE handler that asks for the same state again
    // returns at the check above instead of recursing.
    w->m_scroll[bar].m_bShown = show;
    DWORD style = bar == SB_VERT ? WS_VSCROLL : WS_HSCROLL;
    w->m_dwStyle = show ? (w->m_dwStyle | style) : (w->m_dwStyle & ~style);
    RECT r = w->m_rcWindow;
    // The rectangle stays the same; SWP_FRAMECHANGED is what has the client area worked out anew
    // for the changed style.
    SetWindowPos(hWnd, nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top,
                 SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    RECT c;
    if (GetClientRect(hWnd, &c)) SendMessageW(hWnd, WM_SIZE, SIZE_RESTORED, MAKELPARAM(c.right, c.bottom));
}

BarGeometry Geometry(const Wnd* w, int bar) {
    return ScrollBarLayout(ScrollBarRectInWindow(w, bar), bar == SB_VERT, w->m_scroll[bar]);
}

// The arrow of an arrow button: a filled triangle in its middle pointing up, down, left or right.
enum ArrowDirection { kArrowUp, kArrowDown, kArrowLeft, kArrowRight };

// A 16x16 button gives 5 rows, 1, 3, 5, 7 and 9 pixels long. The up arrow then covers y = 6 to 10
// counted from the button's top.
void PaintArrow(HDC hdc, const RECT& r, ArrowDirection dir, bool disabled) {
    const int cx = r.right - r.left, cy = r.bottom - r.top;
    // Rows from the tip, each one pixel longer on both sides than the one before.
    const int rows = std::min(cx, cy) / 3;
    if (rows < 1) return;
    HBRUSH brush = GetSysColorBrush(disabled ? COLOR_GRAYTEXT : COLOR_BTNTEXT);
    const int midX = r.left + cx / 2, midY = r.top + cy / 2;
    for (int i = 0; i < rows; ++i) {
        RECT row;
        if (dir == kArrowUp || dir == kArrowDown) {
            // Row 0 is the tip in each direction, so down and right start at the far side and step
            // backwards.
            const int y = dir == kArrowUp ? midY - rows / 2 + i : midY + rows / 2 - i;
            row = RECT{midX - i, y, midX + i + 1, y + 1};
        } else {
            const int x = dir == kArrowLeft ? midX - rows / 2 + i : midX + rows / 2 - i;
            row = RECT{x, midY - i, x + 1, midY + i + 1};
        }
        FillRect(hdc, &row, brush);
    }
}

bool SameGeometry(const BarGeometry& a, const BarGeometry& b) {
    return EqualRect(&a.whole, &b.whole) && a.start == b.start && a.length == b.length &&
           a.thumbStart == b.thumbStart && a.thumbLength == b.thumbLength;
}

// Draws one bar of the frame after its state was set, unless it would draw what the screen shows.
// A frame waiting to be painted is painted whole, as it would be by the message to come.
void RedrawBar(HWND hWnd, int bar) {
    Wnd* w = WndFromHandle(hWnd);
    if (!w || !WndIsShown(w)) return;
    if (w->m_bNcPaint) {
        WndPaintNonClient(hWnd);
        return;
    }
    const WndScrollBar& sb = w->m_scroll[bar];
    if (!sb.m_bShown) return;
    // Compares with what ScrollBarDraw recorded at its last run; a bar that was never drawn is
    // always painted.
    if (sb.m_bDrawn && sb.m_bDrawnDisabled == sb.m_bDisabled && SameGeometry(sb.m_drawn, Geometry(w, bar)))
        return;
    HDC hdc = GetWindowDC(hWnd);
    ScrollBarDraw(hdc, hWnd, bar);
    ReleaseDC(hWnd, hdc);
}

int PosFromPixel(const Wnd* w, int bar, int pixel) {
    return ScrollBarPosFromPixel(Geometry(w, bar), w->m_scroll[bar], pixel);
}

}  // namespace

int ScrollBarMaxPos(const WndScrollBar& sb) {
    // The last position at which a full page still fits: range 0..99 with page 10 gives 90. A page
    // of 0 or 1 takes nothing off, and the result never falls below the minimum.
    return std::max(sb.m_nMin, sb.m_nMax - std::max<int>(static_cast<int>(sb.m_nPage) - 1, 0));
}

// All pixels are in the coordinates of the given rectangle. For a vertical bar 16 wide and 200
// high with range 0..99, page 10 and position 45, the arrows take 16 each, leaving a length of
// 168. The thumb is 168*10/100 = 16 long and starts (168-16)*45/90 = 76 below the first arrow.
BarGeometry ScrollBarLayout(const RECT& whole, bool vert, const WndScrollBar& sb) {
    BarGeometry g{};
    g.whole = whole;
    int total = vert ? whole.bottom - whole.top : whole.right - whole.left;
    int thick = vert ? whole.right - whole.left : whole.bottom - whole.top;
    // On a bar too short for two square arrows, each gets half: 20 high and 16 wide gives arrows
    // of 10 and no track.
    int arrow = std::min(thick, total / 2);
    g.start = (vert ? whole.top : whole.left) + arrow;
    g.length = std::max(total - 2 * arrow, 0);
    int range = sb.m_nMax - sb.m_nMin + 1;
    // With a page the thumb shows its share of the range, multiplied in 64 bits so that large
    // ranges don't overflow. Without one it has a fixed size.
    g.thumbLength = sb.m_nPage
                        ? static_cast<int>(static_cast<long long>(g.length) * sb.m_nPage / std::max(range, 1))
                        : std::min(thick, kScrollBarSize);
    // The lower bound is itself limited by the track length, because std::clamp needs its bounds
    // in order even when the track is shorter than 8.
    g.thumbLength = std::clamp(g.thumbLength, std::min(8, g.length), g.length);
    int span = ScrollBarMaxPos(sb) - sb.m_nMin;
    int pos = sb.m_nTrackPos != sb.m_nPos ? sb.m_nTrackPos : sb.m_nPos;
    g.thumbStart = g.start + (span > 0 ? static_cast<int>(static_cast<long long>(g.length - g.thumbLength) *
                                                          (pos - sb.m_nMin) / span)
                                       : 0);
    return g;
}

// The inverse of the thumb placement in ScrollBarLayout. The pixel is where the thumb's leading
// edge should be, not where the mouse is.
int ScrollBarPosFromPixel(const BarGeometry& g, const WndScrollBar& sb, int pixel) {
    int span = ScrollBarMaxPos(sb) - sb.m_nMin;
    int room = g.length - g.thumbLength;
    // With no room to move or nothing to scroll, the minimum is the only answer, and the division
    // below can't be by zero.
    if (room <= 0 || span <= 0) return sb.m_nMin;
    long long off = std::clamp(pixel - g.start, 0, room);
    // Adding half of room rounds to the nearest position. With room 152 and span 90, offset 76
    // gives (6840+76)/152 = 45.
    return sb.m_nMin + static_cast<int>((off * span + room / 2) / room);
}

// The bars lie just outside the client area, right of it and below it. Each ends where the client
// area ends, so with both shown the corner square belongs to neither.
RECT ScrollBarRectInWindow(const Wnd* w, int bar) {
    RECT c = WndClientInWindow(w);
    if (bar == SB_VERT) return RECT{c.right, c.top, c.right + kScrollBarSize, c.bottom};
    return RECT{c.left, c.bottom, c.right, c.bottom + kScrollBarSize};
}

int SetScrollInfo(HWND hWnd, int bar, LPCSCROLLINFO si, BOOL redraw) {
    if (bar == SB_CTL)
        return static_cast<int>(SendMessageW(hWnd, SBM_SETSCROLLINFO, redraw, reinterpret_cast<LPARAM>(si)));
    WndScrollBar* sb = BarOf(hWnd, bar);
    if (!sb || !si) return 0;
    // Range, page and position are applied in this order because each one limits the next.
    if (si->fMask & SIF_RANGE) {
        sb->m_nMin = si->nMin;
        sb->m_nMax = std::max(si->nMin, si->nMax);
    }
    if (si->fMask & SIF_PAGE)
        sb->m_nPage = std::min<UINT>(si->nPage, static_cast<UINT>(sb->m_nMax - sb->m_nMin + 1));
    if (si->fMask & SIF_POS) sb->m_nPos = si->nPos;
    // Runs even when no position is given, so a smaller range pulls the old position in: at 90
    // with page 10, a new range of 0..49 moves it to 40.
    sb->m_nPos = std::clamp(sb->m_nPos, sb->m_nMin, ScrollBarMaxPos(*sb));
    sb->m_nTrackPos = sb->m_nPos;
    // Copied now because SetShown sends messages, and the window procedure may change the bar or
    // destroy the window. Nothing after that call may use sb.
    int pos = sb->m_nPos;
    // A bar shown or hidden changes the client area and the frame around it; otherwise only the bar.
    bool frameChanged = false;
    if (si->fMask & (SIF_RANGE | SIF_PAGE)) {
        // A bar is needed only if the range exceeds the page: 0..9 with page 10 needs none, with
        // page 9 it does. The second test rules out a single-value range with page 0.
        bool needed = sb->m_nMax - sb->m_nMin + 1 > static_cast<int>(sb->m_nPage) && sb->m_nMax > sb->m_nMin;
        // With this flag a bar that isn't needed stays visible but disabled. Without it the bar is
        // hidden and m_bDisabled keeps its value.
        if (si->fMask & SIF_DISABLENOSCROLL) {
            sb->m_bDisabled = !needed;
            needed = true;
        }
        // Must be worked out before SetShown, which overwrites the flag it compares.
        frameChanged = sb->m_bShown != needed;
        SetShown(hWnd, bar, needed);
    }
    if (redraw && IsWindowVisible(hWnd)) {
        if (frameChanged)
            WndPaintNonClient(hWnd);
        else
            RedrawBar(hWnd, bar);
    }
    return pos;
}

BOOL GetScrollInfo(HWND hWnd, int bar, LPSCROLLINFO si) {
    if (bar == SB_CTL)
        return static_cast<BOOL>(SendMessageW(hWnd, SBM_GETSCROLLINFO, 0, reinterpret_cast<LPARAM>(si)));
    WndScrollBar* sb = BarOf(hWnd, bar);
    if (!sb || !si) return FALSE;
    if (si->fMask & SIF_RANGE) si->nMin = sb->m_nMin, si->nMax = sb->m_nMax;
    if (si->fMask & SIF_PAGE) si->nPage = sb->m_nPage;
    if (si->fMask & SIF_POS) si->nPos = sb->m_nPos;
    if (si->fMask & SIF_TRACKPOS) si->nTrackPos = sb->m_nTrackPos;
    return TRUE;
}

int SetScrollPos(HWND hWnd, int bar, int pos, BOOL redraw) {
    if (bar == SB_CTL)
        return static_cast<int>(SendMessageW(hWnd, SBM_SETPOS, static_cast<WPARAM>(pos), redraw));
    WndScrollBar* sb = BarOf(hWnd, bar);
    if (!sb) return 0;
    // Read before SetScrollInfo overwrites it; the caller gets the previous position, while
    // SetScrollInfo itself returns the new one.
    int old = sb->m_nPos;
    SCROLLINFO si{sizeof si, SIF_POS, 0, 0, 0, pos, 0};
    SetScrollInfo(hWnd, bar, &si, redraw);
    return old;
}

int GetScrollPos(HWND hWnd, int bar) {
    if (bar == SB_CTL) return static_cast<int>(SendMessageW(hWnd, SBM_GETPOS, 0, 0));
    WndScrollBar* sb = BarOf(hWnd, bar);
    return sb ? sb->m_nPos : 0;
}

BOOL SetScrollRange(HWND hWnd, int bar, int minPos, int maxPos, BOOL redraw) {
    if (bar == SB_CTL) {
        SCROLLINFO si{sizeof si, SIF_RANGE, minPos, maxPos, 0, 0, 0};
        return SendMessageW(hWnd, SBM_SETSCROLLINFO, redraw, reinterpret_cast<LPARAM>(&si)) >= 0 &&
               IsWindow(hWnd);
    }
    if (!BarOf(hWnd, bar)) return FALSE;
    SCROLLINFO si{sizeof si, SIF_RANGE, minPos, maxPos, 0, 0, 0};
    SetScrollInfo(hWnd, bar, &si, redraw);
    return TRUE;
}

BOOL GetScrollRange(HWND hWnd, int bar, LPINT minPos, LPINT maxPos) {
    if (bar == SB_CTL) {
        if (!minPos || !maxPos || !IsWindow(hWnd)) return FALSE;
        SendMessageW(hWnd, SBM_GETRANGE, reinterpret_cast<WPARAM>(minPos), reinterpret_cast<LPARAM>(maxPos));
        return TRUE;
    }
    WndScrollBar* sb = BarOf(hWnd, bar);
    if (!sb || !minPos || !maxPos) return FALSE;
    *minPos = sb->m_nMin;
    *maxPos = sb->m_nMax;
    return TRUE;
}

BOOL ShowScrollBar(HWND hWnd, int bar, BOOL show) {
    if (!IsWindow(hWnd)) return FALSE;
    if (bar == SB_CTL) {
        ShowWindow(hWnd, show ? SW_SHOW : SW_HIDE);
        return TRUE;
    }
    if (bar == SB_HORZ || bar == SB_BOTH) SetShown(hWnd, SB_HORZ, show != FALSE);
    if (bar == SB_VERT || bar == SB_BOTH) SetShown(hWnd, SB_VERT, show != FALSE);
    return TRUE;
}

BOOL EnableScrollBar(HWND hWnd, UINT bar, UINT arrows) {
    if (bar == SB_CTL) return static_cast<BOOL>(SendMessageW(hWnd, SBM_ENABLE_ARROWS, arrows, 0));
    for (int b : {SB_HORZ, SB_VERT})
        if (bar == static_cast<UINT>(b) || bar == SB_BOTH)
            if (WndScrollBar* sb = BarOf(hWnd, b)) sb->m_bDisabled = arrows == ESB_DISABLE_BOTH;
    if (IsWindowVisible(hWnd)) WndPaintNonClient(hWnd);
    return TRUE;
}

void ScrollBarPaint(HDC hdc, const BarGeometry& g, bool vert, bool disabled) {
    FillRect(hdc, &g.whole, GetSysColorBrush(COLOR_SCROLLBAR));
    RECT first = g.whole, second = g.whole, thumb = g.whole;
    if (vert) {
        first.bottom = g.start;
        second.top = g.start + g.length;
        thumb.top = g.thumbStart, thumb.bottom = g.thumbStart + g.thumbLength;
    } else {
        first.right = g.start;
        second.left = g.start + g.length;
        thumb.left = g.thumbStart, thumb.right = g.thumbStart + g.thumbLength;
    }
    for (RECT* r : {&first, &second}) {
        FillRect(hdc, r, GetSysColorBrush(COLOR_3DFACE));
        DrawEdge(hdc, r, EDGE_RAISED, BF_RECT);
    }
    PaintArrow(hdc, first, vert ? kArrowUp : kArrowLeft, disabled);
    PaintArrow(hdc, second, vert ? kArrowDown : kArrowRight, disabled);
    // A disabled bar keeps its arrows, greyed, but shows no thumb.
    if (!disabled && g.length > 0) {
        FillRect(hdc, &thumb, GetSysColorBrush(COLOR_3DFACE));
        DrawEdge(hdc, &thumb, EDGE_RAISED, BF_RECT);
    }
}

void ScrollBarDraw(HDC hdc, HWND hWnd, int bar) {
    Wnd* w = WndFromHandle(hWnd);
    if (!w) return;
    WndScrollBar& sb = w->m_scroll[bar];
    const BarGeometry g = Geometry(w, bar);
    ScrollBarPaint(hdc, g, bar == SB_VERT, sb.m_bDisabled);
    // Records what is now on the screen, which lets RedrawBar skip a repaint that would change
    // nothing.
    sb.m_bDrawn = true;
    sb.m_bDrawnDisabled = sb.m_bDisabled;
    sb.m_drawn = g;
}

// Handles a button press on a bar. Outside the thumb it sends one scroll code and SB_ENDSCROLL and
// returns at once. On the thumb it stays in the loop below until the button goes up, the capture
// is lost, the window is gone or a quit arrives.
void ScrollBarTrack(HWND hWnd, int bar, POINT screenPt) {
    Wnd* w = WndFromHandle(hWnd);
    if (!w || w->m_scroll[bar].m_bDisabled) return;
    UINT msgId = bar == SB_VERT ? WM_VSCROLL : WM_HSCROLL;
    RECT wr = WndScreenRect(w);
    POINT p{screenPt.x - wr.left, screenPt.y - wr.top};
    BarGeometry g = Geometry(w, bar);
    int along = bar == SB_VERT ? p.y : p.x;
    bool onThumb = along >= g.thumbStart && along < g.thumbStart + g.thumbLength;
    if (!onThumb) {
        // The tests run from one end of the bar to the other, so each relies on those before it
        // having failed. The horizontal bar uses the same values, as SB_LINELEFT equals SB_LINEUP
        // and so on.
        int code = along < g.start               ? SB_LINEUP
                   : along >= g.start + g.length ? SB_LINEDOWN
                   : along < g.thumbStart        ? SB_PAGEUP
                                                 : SB_PAGEDOWN;
        SendMessageW(hWnd, msgId, MAKEWPARAM(code, 0), 0);
        SendMessageW(hWnd, msgId, MAKEWPARAM(SB_ENDSCROLL, 0), 0);
        return;
    }
    // Drag the thumb until the button goes up; the window sees the track position.
    int grab = along - g.thumbStart;
    SetCapture(hWnd);
    for (int guard = 0; guard < 1000000; ++guard) {
        MSG msg;
        int got = UserGetMessage(&msg, nullptr, 0, 0);
        // This loop has taken the quit message, so it is posted again with its exit code for the
        // loop outside.
        if (got == 0) PostQuitMessage(static_cast<int>(msg.wParam));
        if (got != 1) break;
        if (msg.message == WM_MOUSEMOVE || msg.message == WM_LBUTTONUP) {
            // Looked up afresh each time, since the messages sent or dispatched earlier may have
            // destroyed the window.
            w = WndFromHandle(hWnd);
            if (!w) break;
            wr = WndScreenRect(w);
            int pixel = (bar == SB_VERT ? msg.pt.y - wr.top : msg.pt.x - wr.left) - grab;
            int pos = PosFromPixel(w, bar, pixel);
            // Stored before the message goes out, because the message carries only 16 bits. A
            // window with a larger range can read the full value through GetScrollInfo with
            // SIF_TRACKPOS.
            w->m_scroll[bar].m_nTrackPos = pos;
            if (msg.message == WM_MOUSEMOVE) {
                SendMessageW(hWnd, msgId, MAKEWPARAM(SB_THUMBTRACK, static_cast<WORD>(pos)), 0);
            } else {
                SendMessageW(hWnd, msgId, MAKEWPARAM(SB_THUMBPOSITION, static_cast<WORD>(pos)), 0);
                SendMessageW(hWnd, msgId, MAKEWPARAM(SB_ENDSCROLL, 0), 0);
                break;
            }
            if (IsWindowVisible(hWnd)) WndPaintNonClient(hWnd);
            continue;
        }
        // Other mouse messages are dropped, so no window sees clicks in the middle of a drag.
        if (msg.message >= WM_MOUSEFIRST && msg.message <= WM_MOUSELAST) continue;
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
        // A dispatched message may have moved the capture elsewhere; the drag then ends without
        // SB_THUMBPOSITION.
        if (GetCapture() != hWnd) break;
    }
    if (GetCapture() == hWnd) ReleaseCapture();
    if (Wnd* again = WndFromHandle(hWnd)) {
        // The thumb goes back to the stored position, so it stays where it was dropped only if the
        // window set that position itself while handling the messages.
        again->m_scroll[bar].m_nTrackPos = again->m_scroll[bar].m_nPos;
        if (IsWindowVisible(hWnd)) WndPaintNonClient(hWnd);
    }
}
