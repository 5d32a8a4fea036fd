// The window objects behind HWNDs and the state of the window manager. Internal to the platform.
//
// A Wnd pointer is valid only until the next call into a window procedure: a procedure may destroy
// any window. Code that sends messages looks the handle up again afterwards.
#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/win/gdi_region.h"
#include "platform/win/user_defs.h"

struct WndClass {
    std::u16string m_strName;
    std::u16string m_strMenuName;  // when the menu is named by a string
    WNDCLASSW m_wc{};              // its string members point into this object
    ATOM m_atom = 0;
};

// Where the parts of a scroll bar lie: arrows at both ends, the trough between, the thumb in it.
struct BarGeometry {
    RECT whole;
    int start;   // along the bar, after the first arrow
    int length;  // of the trough
    int thumbStart;
    int thumbLength;
};

struct WndScrollBar {
    int m_nMin = 0;
    int m_nMax = 100;
    UINT m_nPage = 0;
    int m_nPos = 0;
    int m_nTrackPos = 0;
    bool m_bShown = false;
    bool m_bDisabled = false;
    // How the bar was last drawn on the screen: a state set again that would draw the same is not
    // drawn again.
    bool m_bDrawn = false;
    bool m_bDrawnDisabled = false;
    BarGeometry m_drawn{};
};

// What a control or dialog keeps about its window; it goes with the window.
struct WndCtl {
    virtual ~WndCtl() = default;
};

struct Wnd {
    HWND m_hWnd = nullptr;
    std::shared_ptr<const WndClass> m_pClass;
    WNDPROC m_pfnProc = nullptr;
    DWORD m_dwStyle = 0;
    DWORD m_dwExStyle = 0;
    HWND m_hParent = nullptr;      // child windows only
    HWND m_hOwner = nullptr;       // top-level windows only
    std::vector<HWND> m_children;  // top of the z-order first
    RECT m_rcWindow{};             // in the parent's client coordinates; screen for top-level windows
    std::u16string m_strText;
    UINT_PTR m_nId = 0;
    HINSTANCE m_hInstance = nullptr;
    LONG_PTR m_lUserData = 0;
    std::vector<BYTE> m_extra;  // cbWndExtra bytes
    HMENU m_hMenu = nullptr;    // the menu bar of a top-level window
    GdiRegion m_update;         // in client coordinates
    bool m_bErase = false;
    bool m_bNcPaint = false;
    bool m_bInternalPaint = false;
    bool m_bDestroying = false;
    WndScrollBar m_scroll[2];
    HICON m_hIcon[2]{};  // WM_SETICON: small and big
    std::unique_ptr<WndCtl> m_pCtl;
    // Procedures of this window running now: a window destroyed inside one of them is freed only
    // when the last of them returns, so that a handler may go on using what it holds.
    int m_nCalls = 0;
    bool m_bGone = false;
};

struct UserState {
    std::unordered_map<HWND, std::unique_ptr<Wnd>> m_windows;
    std::vector<std::unique_ptr<Wnd>> m_gone;  // destroyed while a procedure of theirs runs
    std::vector<HWND> m_topLevel;              // top of the z-order first
    uintptr_t m_nNextHandle = 0x10000;
    HWND m_hFocus = nullptr;
    HWND m_hActive = nullptr;
    HWND m_hCapture = nullptr;
    SIZE m_screenSize{0, 0};  // as the windows last saw it
    // Set while a dialog makes its controls: each new child goes below its siblings, so that the
    // z-order (and with it the tab order) is the order of the template.
    bool m_bNewChildLast = false;
};

UserState& User();
// The live window of a handle; null for null, stale or invented handles.
Wnd* WndFromHandle(HWND hWnd);
std::shared_ptr<const WndClass> FindWndClass(LPCWSTR name);
// Frees a destroyed window whose last running procedure has returned.
void WndReapGone(Wnd* w);
// The control data of a window, when it is of that type (also while a handler of a destroyed window
// still runs, through the pointer it was given).
template <class T>
T* WndCtlOf(HWND hWnd) {
    Wnd* w = WndFromHandle(hWnd);
    return w ? dynamic_cast<T*>(w->m_pCtl.get()) : nullptr;
}
// The list that holds the window in z-order (its parent's children or the top-level list).
std::vector<HWND>& WndSiblings(const Wnd* w);

// Non-client sizes.
constexpr int kBorder = 1;
constexpr int kThickFrame = 3;
constexpr int kCaptionHeight = 20;
constexpr int kMenuBarHeight = 20;
constexpr int kScrollBarSize = 13;

// Window coordinates and sizes are kept within +-2^28 so that adding them up cannot overflow.
inline int WndClampCoord(long long v) {
    return static_cast<int>(v < -(1 << 28) ? -(1 << 28) : v > (1 << 28) ? (1 << 28) : v);
}
inline int WndClampSize(long long v) {
    return static_cast<int>(v < 0 ? 0 : v > (1 << 28) ? (1 << 28) : v);
}

// Where the client area lies inside the window rectangle (window coordinates).
RECT WndClientInWindow(const Wnd* w);
// The menu bar strip in window coordinates (empty without a menu).
RECT WndMenuBarInWindow(const Wnd* w);
RECT WndScreenRect(const Wnd* w);
RECT WndClientScreenRect(const Wnd* w);
// Visible here and in every ancestor.
bool WndIsShown(const Wnd* w);
// The part of the screen the window may draw on: its client area (or whole window), clipped by its
// ancestors' client areas and cut by the siblings above it at every level; children are cut when
// clipChildren is set.
GdiRegion WndVisibleRegion(const Wnd* w, bool whole, bool clipChildren);
// The deepest visible, enabled or disabled window under a screen point, searching from the top; a
// child that answers WM_NCHITTEST with HTTRANSPARENT is passed over.
HWND WndHitTest(POINT screenPt);

// Marks everything on the screen under the region for repainting (the windows and the desktop).
void UserExposeScreen(const GdiRegion& screen);
// Adds a client-coordinate region to a window's update region (and to its children's unless the
// window clips them).
void WndInvalidate(Wnd* w, const GdiRegion& client, bool erase, bool children);
void WndValidate(Wnd* w, const GdiRegion& client, bool children);
// A window with something to paint, parents before children, or null.
HWND UserFindPaintWindow(HWND filter);

// Removes everything about a window that is about to go away from the other modules.
void CaretOnWindowGone(HWND hWnd);
void TimersOnWindowGone(HWND hWnd);
void QueueOnWindowGone(HWND hWnd);
void InputOnWindowGone(HWND hWnd);

// Takes the caret off the screen before the screen under it changes, and puts it back after.
void CaretSuspend();
void CaretResume();

// The non-client parts: frame, caption, menu bar and scroll bars.
void WndPaintNonClient(HWND hWnd);
int WndNonClientHitTest(const Wnd* w, POINT screenPt);

BarGeometry ScrollBarLayout(const RECT& whole, bool vert, const WndScrollBar& sb);
int ScrollBarPosFromPixel(const BarGeometry& g, const WndScrollBar& sb, int pixel);
int ScrollBarMaxPos(const WndScrollBar& sb);
// Draws a bar of that state (the frame's bars and the scroll bar control).
void ScrollBarPaint(HDC hdc, const BarGeometry& g, bool vert, bool disabled);

// Parts of the frame that belong to other modules. Rectangles are in window coordinates.
// Draws a bar of the frame on the screen through a window DC and remembers how (WndScrollBar).
void ScrollBarDraw(HDC windowDC, HWND hWnd, int bar);
RECT ScrollBarRectInWindow(const Wnd* w, int bar);
void ScrollBarTrack(HWND hWnd, int bar, POINT screenPt);
void MenuBarDraw(HDC windowDC, HMENU menu, const RECT& bar, HWND hWnd);
void MenuBarTrack(HWND hWnd, POINT screenPt);
