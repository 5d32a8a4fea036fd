// The caret: one per thread, drawn by inverting the screen so that drawing it twice restores every
// pixel, blinking by the clock.
#include <algorithm>
#include <vector>

#include "platform/win/gdi_objects.h"
#include "platform/win/host.h"
#include "platform/win/rect.h"
#include "platform/win/user.h"
#include "platform/win/user_internal.h"
#include "platform/win/window.h"

namespace {

// The caret can be on the screen only while m_nHide and m_nSuspend are both zero. The first counts
// the program's own HideCaret calls, the second the internal CaretSuspend calls, so that neither
// side can undo the other's hiding.
struct Caret {
    HWND m_hOwner = nullptr;
    int m_cx = 0;
    int m_cy = 0;
    bool m_bGray = false;
    std::vector<uint32_t> m_mask;  // per pixel XOR mask of a bitmap caret
    POINT m_pos{0, 0};
    int m_nHide = 1;
    int m_nSuspend = 0;
    bool m_bDrawn = false;
    GdiRegion m_drawnRgn;  // the screen pixels inverted, so that exactly these are restored
    RECT m_rcDrawn{};
    UINT m_nBlinkTime = 500;
    DWORD m_dwNextBlink = 0;
};

Caret& TheCaret() {
    static Caret caret;
    return caret;
}

// Runs for drawing and erasing alike, since a second XOR with the same mask brings the old pixels
// back. That holds only while m_drawnRgn, m_rcDrawn, the size and the mask are unchanged between
// the two calls, so Erase has to come before a change to them.
void Invert(Caret& c) {
    GdiSurface& s = UserScreen();
    // Each band covers rows y1 up to but not including y2, and xs holds pairs of start and end
    // columns: 10, 12, 20, 21 means columns 10, 11 and 20.
    for (const GdiBand& band : c.m_drawnRgn.m_bands)
        for (LONG y = band.y1; y < band.y2; ++y)
            for (size_t i = 0; i + 1 < band.xs.size(); i += 2)
                for (LONG x = band.xs[i]; x < band.xs[i + 1]; ++x) {
                    if (!s.Contains(x, y)) continue;
                    uint32_t mask = 0xFFFFFF;
                    int mx = x - c.m_rcDrawn.left, my = y - c.m_rcDrawn.top;
                    // The drawn region was clipped to m_rcDrawn, so mx and my stay within the
                    // mask. The gray caret inverts every second pixel in a checkerboard.
                    if (!c.m_mask.empty())
                        mask = c.m_mask[static_cast<size_t>(my) * c.m_cx + mx];
                    else if (c.m_bGray)
                        mask = ((mx + my) & 1) ? 0xFFFFFF : 0;
                    s.Row(y)[x] ^= mask;
                }
    UserScreenDirty();
}

void Erase(Caret& c) {
    if (!c.m_bDrawn) return;
    Invert(c);
    c.m_bDrawn = false;
    c.m_drawnRgn = GdiRegion();
}

void Draw(Caret& c) {
    if (c.m_bDrawn || c.m_nHide > 0 || c.m_nSuspend > 0) return;
    Wnd* w = WndFromHandle(c.m_hOwner);
    if (!w) return;
    RECT client = WndClientScreenRect(w);
    c.m_rcDrawn = RECT{client.left + c.m_pos.x, client.top + c.m_pos.y, client.left + c.m_pos.x + c.m_cx,
                       client.top + c.m_pos.y + c.m_cy};
    GdiRegion vis = WndVisibleRegion(w, false, (w->m_dwStyle & WS_CLIPCHILDREN) != 0);
    // Parts of the caret outside the window's visible region are left out. The region can come out
    // empty; the caret still counts as drawn then, and blinking goes on.
    c.m_drawnRgn = GdiRegion::Combine(vis, GdiRegion::FromRect(c.m_rcDrawn), RGN_AND);
    c.m_bDrawn = true;
    Invert(c);
}

void RestartBlink(Caret& c) {
    c.m_dwNextBlink = GetTickCount() + c.m_nBlinkTime;
}

}  // namespace

BOOL CreateCaret(HWND hWnd, HBITMAP bitmap, int width, int height) {
    if (!IsWindow(hWnd)) return FALSE;
    // The old caret is erased with its own size and mask before these are overwritten below.
    DestroyCaret();
    Caret& c = TheCaret();
    c.m_hOwner = hWnd;
    // The handle value 1 is no bitmap but asks for a gray caret. With a real bitmap its size
    // replaces width and height.
    c.m_bGray = bitmap == reinterpret_cast<HBITMAP>(1);
    c.m_cx = std::clamp(width, 1, 4096);
    c.m_cy = std::clamp(height, 1, 4096);
    c.m_mask.clear();
    if (bitmap && !c.m_bGray) {
        auto bmp = GdiLookupAs<GdiBitmap>(bitmap, GdiKind::Bitmap);
        if (!bmp) return FALSE;
        const GdiSurface& s = bmp->m_surface;
        c.m_cx = s.m_cx;
        c.m_cy = s.m_cy;
        c.m_mask.resize(static_cast<size_t>(c.m_cx) * c.m_cy);
        for (int y = 0; y < c.m_cy; ++y)
            for (int x = 0; x < c.m_cx; ++x)
                c.m_mask[static_cast<size_t>(y) * c.m_cx + x] = s.Row(y)[x] & 0xFFFFFF;
    }
    c.m_pos = POINT{0, 0};
    c.m_nHide = 1;
    c.m_bDrawn = false;
    return TRUE;
}

BOOL DestroyCaret() {
    Caret& c = TheCaret();
    if (!c.m_hOwner) return FALSE;
    Erase(c);
    // The suspend count outlives the caret, so that a caret destroyed or created between
    // CaretSuspend and CaretResume leaves the pair balanced. The blink time is a setting of its
    // own and stays too.
    int suspend = c.m_nSuspend;
    UINT blink = c.m_nBlinkTime;
    c = Caret();
    c.m_nSuspend = suspend;
    c.m_nBlinkTime = blink;
    return TRUE;
}

BOOL ShowCaret(HWND hWnd) {
    Caret& c = TheCaret();
    if (!c.m_hOwner || (hWnd && hWnd != c.m_hOwner)) return FALSE;
    // HideCaret calls add up: a new caret hidden once more stands at 2 and needs two ShowCaret
    // calls. Further calls at zero change nothing and still return TRUE.
    if (c.m_nHide > 0 && --c.m_nHide == 0) {
        Draw(c);
        RestartBlink(c);
    }
    return TRUE;
}

BOOL HideCaret(HWND hWnd) {
    Caret& c = TheCaret();
    if (!c.m_hOwner || (hWnd && hWnd != c.m_hOwner)) return FALSE;
    ++c.m_nHide;
    Erase(c);
    return TRUE;
}

BOOL SetCaretPos(int x, int y) {
    Caret& c = TheCaret();
    if (!c.m_hOwner) return FALSE;
    if (c.m_pos.x == x && c.m_pos.y == y) return TRUE;
    bool was = c.m_bDrawn;
    Erase(c);
    c.m_pos = POINT{WndClampCoord(x), WndClampCoord(y)};
    // A visible caret is redrawn even if its blink phase was off, and gets a full period, so it
    // stays in sight while it moves.
    if (was || c.m_nHide == 0) {
        Draw(c);
        RestartBlink(c);
    }
    return TRUE;
}

BOOL GetCaretPos(LPPOINT pt) {
    if (!pt) return FALSE;
    *pt = TheCaret().m_pos;
    return TRUE;
}

UINT GetCaretBlinkTime() {
    return TheCaret().m_nBlinkTime;
}

BOOL SetCaretBlinkTime(UINT ms) {
    // Takes effect at the next restart of the blink, as the deadline already set is not moved.
    TheCaret().m_nBlinkTime = std::max<UINT>(ms, 1);
    return TRUE;
}

DWORD CaretNextBlinkDelay() {
    Caret& c = TheCaret();
    if (!c.m_hOwner || c.m_nHide > 0) return INFINITE;
    DWORD now = GetTickCount();
    // The signed difference stays right when the tick counter wraps: a deadline of 0x10 seen at
    // 0xFFFFFFF0 gives 32 ms, not a huge or negative wait.
    LONG left = static_cast<LONG>(c.m_dwNextBlink - now);
    return left <= 0 ? 0 : static_cast<DWORD>(left);
}

void CaretTick() {
    Caret& c = TheCaret();
    if (!c.m_hOwner || c.m_nHide > 0 || c.m_nSuspend > 0) return;
    if (static_cast<LONG>(GetTickCount() - c.m_dwNextBlink) < 0) return;
    if (c.m_bDrawn)
        Erase(c);
    else
        Draw(c);
    RestartBlink(c);
}

void CaretSuspend() {
    Caret& c = TheCaret();
    ++c.m_nSuspend;
    Erase(c);
}

void CaretResume() {
    Caret& c = TheCaret();
    // Calls nest, and only the last resume draws. The caret then starts a fresh visible period.
    if (c.m_nSuspend > 0 && --c.m_nSuspend == 0 && c.m_hOwner && c.m_nHide == 0) {
        Draw(c);
        RestartBlink(c);
    }
}

// Moves only the stored position, and only if it lies in the scrolled rectangle; the next Draw
// uses it.
void CaretOnScroll(HWND hWnd, const RECT& rc, int dx, int dy) {
    Caret& c = TheCaret();
    if (c.m_hOwner != hWnd || !PtInRect(&rc, c.m_pos)) return;
    c.m_pos.x = WndClampCoord(static_cast<long long>(c.m_pos.x) + dx);
    c.m_pos.y = WndClampCoord(static_cast<long long>(c.m_pos.y) + dy);
}

void CaretOnWindowGone(HWND hWnd) {
    if (TheCaret().m_hOwner == hWnd) DestroyCaret();
}

void CaretResetForTests() {
    TheCaret() = Caret();
}

// For tests: whether the caret is on the screen now.
bool CaretIsDrawn() {
    return TheCaret().m_bDrawn;
}
