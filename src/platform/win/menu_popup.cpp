// Popup menus on the screen: TrackPopupMenu's modal loop, cascading submenus, and the menu bar.
#include <algorithm>
#include <functional>
#include <vector>

#include "platform/win/menu.h"
#include "platform/win/rect.h"
#include "platform/win/scoped_override.h"
#include "platform/win/user.h"
#include "platform/win/user_internal.h"
#include "platform/win/window.h"

namespace {

constexpr int kItemHeight = 20;
constexpr int kSeparatorHeight = 7;
// Also used by OpenSelectedSub to line up a submenu's first row with the item it opens from.
constexpr int kFrame = 2;
constexpr int kCheckColumn = 18;
// The class name that Windows itself uses for menu windows.
constexpr LPCWSTR kPopupClass = u"#32768";

// One open popup. m_items runs parallel to the menu's items as they were at layout, so one index
// serves both; m_nSel is -1 while nothing is selected.
struct Level {
    HMENU m_hMenu = nullptr;
    HWND m_hWnd = nullptr;
    int m_nSel = -1;
    std::vector<RECT> m_items;  // client coordinates
};

// State of one run of the modal loop, with m_levels going from the first popup to the deepest
// submenu. Handlers end the run by setting m_bDone; m_bChosen or m_nSwitchTo then tells the caller
// why. With neither set, the menu was dismissed.
struct Tracker {
    HWND m_hOwner = nullptr;
    UINT m_nFlags = 0;
    std::vector<Level> m_levels;
    bool m_bDone = false;
    UINT_PTR m_nChosen = 0;
    // Kept apart from m_nChosen because a command id of 0 would look like no choice.
    bool m_bChosen = false;
    // Menu bar tracking: the bar's item rectangles on the screen, and a request to move along it.
    std::vector<RECT> m_barItems;
    // Stays -1 for a popup without a bar, and the arrow keys then have no neighbour to move to.
    int m_nBarItem = -1;
    int m_nSwitchTo = -1;
};

// Set while RunMenu runs. Painting and EndMenu reach the tracker through it, and a non-null value
// keeps a second menu from starting.
Tracker* g_pTracker = nullptr;

// Uses the same stock font as PaintPopup and MenuBarDraw, so measured widths fit the drawn text. A
// memory DC does, since no window may exist yet.
SIZE MeasureText(const std::u16string& text) {
    HDC hdc = CreateCompatibleDC(nullptr);
    SelectObject(hdc, GetStockObject(DEFAULT_GUI_FONT));
    SIZE sz{0, 0};
    GetTextExtentPoint32W(hdc, text.c_str(), static_cast<int>(text.size()), &sz);
    DeleteDC(hdc);
    return sz;
}

// Lays out a popup's items; returns the popup's size.
SIZE MenuPopupLayOut(Level& level) {
    MenuObj* m = MenuFromHandle(level.m_hMenu);
    level.m_items.clear();
    int width = 80, y = kFrame;
    if (!m) return SIZE{width, 2 * kFrame};
    for (const MenuItem& item : m->m_items) {
        int h = (item.m_nFlags & MF_SEPARATOR) ? kSeparatorHeight : kItemHeight;
        std::u16string accel;
        std::u16string label = MenuItemLabel(item.m_strText, &accel, nullptr);
        // A label 50 wide with an accelerator 40 wide needs 18 + 50 + 24 + 40 + 16 = 148 pixels.
        int w = kCheckColumn + MeasureText(label).cx + 24 + (accel.empty() ? 0 : MeasureText(accel).cx + 16);
        width = std::max(width, w);
        // The right edge waits until the widest item is known; the loop below fills it in.
        level.m_items.push_back(RECT{kFrame, y, 0, y + h});
        y += h;
    }
    for (RECT& r : level.m_items) r.right = width - kFrame;
    // Two items and a separator end at y = 2 + 20 + 20 + 7 = 49, which gives a height of 51.
    return SIZE{width, y + kFrame};
}

// Decides what may be chosen or opened, not what may be highlighted: the arrow keys and the
// pointer can rest on a grayed item.
bool Selectable(const MenuItem& item) {
    return !(item.m_nFlags & (MF_SEPARATOR | MF_GRAYED | MF_DISABLED));
}

void PaintPopup(HWND hWnd, HDC hdc) {
    if (!g_pTracker) return;
    for (const Level& level : g_pTracker->m_levels) {
        // The window carries no link to its level, so the level is found by comparing handles.
        if (level.m_hWnd != hWnd) continue;
        MenuObj* m = MenuFromHandle(level.m_hMenu);
        RECT client;
        GetClientRect(hWnd, &client);
        FillRect(hdc, &client, GetSysColorBrush(COLOR_MENU));
        DrawEdge(hdc, &client, EDGE_RAISED, BF_RECT);
        if (!m) return;
        SelectObject(hdc, GetStockObject(DEFAULT_GUI_FONT));
        SetBkMode(hdc, TRANSPARENT);
        // The menu may have gained or lost items since it was laid out, so the loop stops at the
        // shorter list.
        for (size_t i = 0; i < m->m_items.size() && i < level.m_items.size(); ++i) {
            const MenuItem& item = m->m_items[i];
            RECT r = level.m_items[i];
            if (item.m_nFlags & MF_SEPARATOR) {
                RECT line{r.left + 2, r.top + 3, r.right - 2, r.top + 5};
                DrawEdge(hdc, &line, EDGE_ETCHED, BF_TOP);
                continue;
            }
            bool sel = static_cast<int>(i) == level.m_nSel;
            if (sel) FillRect(hdc, &r, GetSysColorBrush(COLOR_HIGHLIGHT));
            bool gray = (item.m_nFlags & (MF_GRAYED | MF_DISABLED)) != 0;
            // Gray wins over the highlight colour, so a disabled item still looks disabled when
            // selected.
            SetTextColor(hdc, GetSysColor(gray  ? COLOR_GRAYTEXT
                                          : sel ? COLOR_HIGHLIGHTTEXT
                                                : COLOR_MENUTEXT));
            if (item.m_nFlags & MF_CHECKED) {
                RECT c{r.left, r.top, r.left + kCheckColumn, r.bottom};
                DrawTextW(hdc, u"\u2713", 1, &c, DT_SINGLELINE | DT_VCENTER | DT_CENTER | DT_NOPREFIX);
            }
            std::u16string accel;
            std::u16string label = MenuItemLabel(item.m_strText, &accel, nullptr);
            // The last 12 pixels are left for the submenu arrow. Label and accelerator share this
            // rectangle, one aligned left and the other right.
            RECT t{r.left + kCheckColumn, r.top, r.right - 12, r.bottom};
            DrawTextW(hdc, label.c_str(), -1, &t, DT_SINGLELINE | DT_VCENTER | DT_LEFT | DT_NOPREFIX);
            if (!accel.empty())
                DrawTextW(hdc, accel.c_str(), -1, &t, DT_SINGLELINE | DT_VCENTER | DT_RIGHT | DT_NOPREFIX);
            if (item.m_hSub) {
                RECT a{r.right - 12, r.top, r.right, r.bottom};
                DrawTextW(hdc, u">", 1, &a, DT_SINGLELINE | DT_VCENTER | DT_CENTER | DT_NOPREFIX);
            }
        }
    }
}

LRESULT CALLBACK_PopupProc(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_PAINT) {
        PAINTSTRUCT ps;
        HDC hdc = BeginPaint(hWnd, &ps);
        PaintPopup(hWnd, hdc);
        EndPaint(hWnd, &ps);
        return 0;
    }
    // A press on the popup must not take activation from the owner's window.
    if (msg == WM_MOUSEACTIVATE) return MA_NOACTIVATE;
    return DefWindowProcW(hWnd, msg, wParam, lParam);
}

void MenuPopupEnsureClass() {
    WNDCLASSW wc{};
    // Runs before each menu; once the class is registered there is nothing to do.
    if (GetClassInfoW(nullptr, kPopupClass, &wc)) return;
    wc.style = CS_SAVEBITS;
    wc.lpfnWndProc = CALLBACK_PopupProc;
    wc.lpszClassName = kPopupClass;
    RegisterClassW(&wc);
}

void MenuPopupNotify(Tracker& t, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (!(t.m_nFlags & TPM_NONOTIFY) && IsWindow(t.m_hOwner)) SendMessageW(t.m_hOwner, msg, wParam, lParam);
}

void OpenLevel(Tracker& t, HMENU menu, int x, int y, UINT align, int index) {
    // Sent before the layout, because owners commonly add, gray or rename items in response; a
    // popup measured earlier would have the size of the old items.
    MenuPopupNotify(t, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(menu), MAKELPARAM(index, FALSE));
    Level level;
    level.m_hMenu = menu;
    SIZE sz = MenuPopupLayOut(level);
    if (align & TPM_RIGHTALIGN) x -= sz.cx;
    if (align & TPM_CENTERALIGN) x -= sz.cx / 2;
    if (align & TPM_BOTTOMALIGN) y -= sz.cy;
    if (align & TPM_VCENTERALIGN) y -= sz.cy / 2;
    GdiSurface& s = UserScreen();
    // On a screen 640 wide, a popup 200 wide asked for at x 500 moves to 440. The inner max keeps
    // the upper bound from going below 0 when the popup is larger than the screen, which then puts
    // it at 0.
    x = std::clamp(x, 0, std::max(0, s.m_cx - static_cast<int>(sz.cx)));
    y = std::clamp(y, 0, std::max(0, s.m_cy - static_cast<int>(sz.cy)));
    level.m_hWnd = CreateWindowExW(WS_EX_TOPMOST, kPopupClass, u"", WS_POPUP, x, y, sz.cx, sz.cy, nullptr,
                                   nullptr, nullptr, nullptr);
    // PaintPopup finds the popup through m_levels, so the level is listed before its window is
    // shown. Growing the vector may move the levels, and references to them taken before this call
    // are then dead.
    t.m_levels.push_back(level);
    ShowWindow(level.m_hWnd, SW_SHOWNA);
}

void CloseLevelsFrom(Tracker& t, size_t from) {
    while (t.m_levels.size() > from) {
        HWND h = t.m_levels.back().m_hWnd;
        // Taken off the list first, so that code run by DestroyWindow no longer finds this level.
        // Popups close from the deepest up.
        t.m_levels.pop_back();
        DestroyWindow(h);
    }
}

void MenuPopupSelect(Tracker& t, size_t levelIndex, int sel) {
    Level& level = t.m_levels[levelIndex];
    // Pointer moves within one item arrive in numbers and should not each cause a repaint.
    if (level.m_nSel == sel) return;
    level.m_nSel = sel;
    InvalidateRect(level.m_hWnd, nullptr, TRUE);
}

void OpenSelectedSub(Tracker& t, size_t levelIndex) {
    Level& level = t.m_levels[levelIndex];
    MenuObj* m = MenuFromHandle(level.m_hMenu);
    if (!m || level.m_nSel < 0 || static_cast<size_t>(level.m_nSel) >= m->m_items.size()) return;
    const MenuItem& item = m->m_items[static_cast<size_t>(level.m_nSel)];
    if (!item.m_hSub || !Selectable(item)) return;
    RECT wr;
    GetWindowRect(level.m_hWnd, &wr);
    RECT r = level.m_items[static_cast<size_t>(level.m_nSel)];
    // A submenu already open from this level makes way for the new one.
    CloseLevelsFrom(t, levelIndex + 1);
    // Overlaps the parent by two pixels. Subtracting kFrame puts the first row level with the
    // item: for a popup at y 100 and an item top of 22, the submenu opens at 120 and its first row
    // starts at 122.
    OpenLevel(t, item.m_hSub, wr.right - 2, wr.top + r.top - kFrame, 0, level.m_nSel);
}

void MenuPopupChoose(Tracker& t, size_t levelIndex) {
    Level& level = t.m_levels[levelIndex];
    MenuObj* m = MenuFromHandle(level.m_hMenu);
    if (!m || level.m_nSel < 0 || static_cast<size_t>(level.m_nSel) >= m->m_items.size()) return;
    const MenuItem& item = m->m_items[static_cast<size_t>(level.m_nSel)];
    if (!Selectable(item)) return;
    if (item.m_hSub) {
        OpenSelectedSub(t, levelIndex);
        // Goes by index because opening may have moved the levels. If no submenu opened, the size
        // has not grown and nothing is selected.
        if (t.m_levels.size() > levelIndex + 1) MenuPopupSelect(t, levelIndex + 1, 0);
        return;
    }
    // Only recorded here; the command is posted or returned after the loop has closed the popups.
    t.m_nChosen = item.m_nId;
    t.m_bChosen = true;
    t.m_bDone = true;
}

// The level and item under a screen point; false when it is on no popup.
bool HitItem(Tracker& t, POINT pt, size_t* levelIndex, int* item) {
    // From the deepest level up, since a submenu lies over the edge of its parent. A point on a
    // popup's frame counts as a hit with item -1.
    for (size_t li = t.m_levels.size(); li-- > 0;) {
        Level& level = t.m_levels[li];
        RECT wr;
        GetWindowRect(level.m_hWnd, &wr);
        if (!PtInRect(&wr, pt)) continue;
        *levelIndex = li;
        *item = -1;
        POINT c{pt.x - wr.left, pt.y - wr.top};
        for (size_t i = 0; i < level.m_items.size(); ++i)
            if (PtInRect(&level.m_items[i], c)) *item = static_cast<int>(i);
        return true;
    }
    return false;
}

int BarItemAt(const Tracker& t, POINT pt) {
    for (size_t i = 0; i < t.m_barItems.size(); ++i)
        if (PtInRect(&t.m_barItems[i], pt)) return static_cast<int>(i);
    return -1;
}

void MenuPopupMoveSelection(Tracker& t, int step) {
    Level& level = t.m_levels.back();
    MenuObj* m = MenuFromHandle(level.m_hMenu);
    if (!m || m->m_items.empty()) return;
    int n = static_cast<int>(m->m_items.size());
    int sel = level.m_nSel;
    // At most n steps, so a menu made up of separators ends the loop too.
    for (int k = 0; k < n; ++k) {
        // With nothing selected, down starts at the first item and up at the last. Otherwise the
        // selection wraps: up from 0 among four items gives (0 - 1 + 4) % 4 = 3. Grayed items are
        // not skipped.
        sel = sel < 0 ? (step > 0 ? 0 : n - 1) : (sel + step + n) % n;
        if (!(m->m_items[static_cast<size_t>(sel)].m_nFlags & MF_SEPARATOR)) break;
    }
    MenuPopupSelect(t, t.m_levels.size() - 1, sel);
}

void OnKey(Tracker& t, UINT vk) {
    // RunTracker checks that a level is open before it reads a message, so the subtraction does
    // not wrap.
    size_t deepest = t.m_levels.size() - 1;
    switch (vk) {
        case VK_DOWN:
            MenuPopupMoveSelection(t, 1);
            break;
        case VK_UP:
            MenuPopupMoveSelection(t, -1);
            break;
        case VK_RIGHT: {
            Level& level = t.m_levels[deepest];
            MenuObj* m = MenuFromHandle(level.m_hMenu);
            bool sub = m && level.m_nSel >= 0 && static_cast<size_t>(level.m_nSel) < m->m_items.size() &&
                       m->m_items[static_cast<size_t>(level.m_nSel)].m_hSub;
            if (sub) {
                // Opened from the keyboard, the submenu starts with its first item selected;
                // opened by the pointer, it starts with none.
                OpenSelectedSub(t, deepest);
                if (t.m_levels.size() > deepest + 1) MenuPopupSelect(t, deepest + 1, 0);
            } else if (t.m_nBarItem >= 0) {
                t.m_nSwitchTo = (t.m_nBarItem + 1) % static_cast<int>(t.m_barItems.size());
                t.m_bDone = true;
            }
            break;
        }
        case VK_LEFT:
            if (deepest > 0) {
                CloseLevelsFrom(t, deepest);
            } else if (t.m_nBarItem >= 0) {
                int n = static_cast<int>(t.m_barItems.size());
                // Adding n keeps the left side from going negative: from item 0 of three, (0 + 3 -
                // 1) % 3 = 2.
                t.m_nSwitchTo = (t.m_nBarItem + n - 1) % n;
                t.m_bDone = true;
            }
            break;
        case VK_RETURN:
            MenuPopupChoose(t, deepest);
            break;
        case VK_ESCAPE:
            if (deepest > 0)
                CloseLevelsFrom(t, deepest);
            else
                t.m_bDone = true;
            break;
        case VK_MENU:
        case VK_F10:
            t.m_bDone = true;
            break;
    }
}

void OnChar(Tracker& t, WCHAR ch) {
    size_t deepest = t.m_levels.size() - 1;
    MenuObj* m = MenuFromHandle(t.m_levels[deepest].m_hMenu);
    if (!m) return;
    // Folds ASCII letters only; other characters have to match exactly.
    auto lower = [](WCHAR c) { return (c >= u'A' && c <= u'Z') ? WCHAR(c + 32) : c; };
    for (size_t i = 0; i < m->m_items.size(); ++i) {
        WCHAR mn;
        MenuItemLabel(m->m_items[i].m_strText, nullptr, &mn);
        if (mn && lower(mn) == lower(ch)) {
            // The first item with the mnemonic wins. A grayed one is highlighted, but
            // MenuPopupChoose then refuses it and the menu stays up.
            MenuPopupSelect(t, deepest, static_cast<int>(i));
            MenuPopupChoose(t, deepest);
            return;
        }
    }
}

void OnPointer(Tracker& t, const MSG& msg) {
    size_t li = 0;
    int item = -1;
    bool onMenu = HitItem(t, msg.pt, &li, &item);
    UINT m = msg.message;
    bool down = m == WM_LBUTTONDOWN || m == WM_RBUTTONDOWN || m == WM_MBUTTONDOWN || m == WM_LBUTTONDBLCLK ||
                m == WM_RBUTTONDBLCLK || m == WM_NCLBUTTONDOWN;
    // The right button chooses only when the caller asked for it with TPM_RIGHTBUTTON.
    bool up =
        m == WM_LBUTTONUP || (m == WM_RBUTTONUP && (t.m_nFlags & TPM_RIGHTBUTTON)) || m == WM_NCLBUTTONUP;
    if (!onMenu) {
        int bar = BarItemAt(t, msg.pt);
        // Another bar item takes over on a press, or when the pointer is dragged onto it with the
        // left button held; plain hovering does not switch.
        if (bar >= 0 && bar != t.m_nBarItem && (down || (m == WM_MOUSEMOVE && (msg.wParam & MK_LBUTTON)))) {
            t.m_nSwitchTo = bar;
            t.m_bDone = true;
        } else if (down && bar < 0) {
            t.m_bDone = true;
        } else if (bar == t.m_nBarItem && bar >= 0 && down) {
            t.m_bDone = true;  // a second press on the open bar item closes it
        }
        return;
    }
    // A press selects just as a move does, and the choice waits for the release. One gesture can
    // thus press, drag to an item and let go.
    if (m == WM_MOUSEMOVE || down) {
        CloseLevelsFrom(t, li + 1);
        MenuPopupSelect(t, li, item);
        if (item >= 0) OpenSelectedSub(t, li);
    } else if (up && item >= 0) {
        MenuPopupSelect(t, li, item);
        MenuPopupChoose(t, li);
    }
}

bool IsPointerMessage(UINT m) {
    return (m >= WM_MOUSEFIRST && m <= WM_MOUSELAST) || m == WM_NCMOUSEMOVE || m == WM_NCLBUTTONDOWN ||
           m == WM_NCLBUTTONUP;
}

// Runs the menu until something is chosen or the menu is dismissed. Returns false when WM_QUIT
// arrived or no input can come.
void RunTracker(Tracker& t) {
    // With the capture, pointer input outside the popups arrives here as well, which lets a press
    // elsewhere dismiss the menu.
    SetCapture(t.m_levels.front().m_hWnd);
    while (!t.m_bDone) {
        if (t.m_levels.empty() || !IsWindow(t.m_hOwner)) break;
        MSG msg;
        int got = UserGetMessage(&msg, nullptr, 0, 0);
        if (got == -1) break;
        if (got == 0) {
            // This loop has taken WM_QUIT off the queue; it is posted again so that the outer
            // message loop ends as well.
            PostQuitMessage(static_cast<int>(msg.wParam));
            break;
        }
        if (msg.message == WM_KEYDOWN || msg.message == WM_SYSKEYDOWN) {
            OnKey(t, static_cast<UINT>(msg.wParam));
            // Produces the WM_CHAR or WM_SYSCHAR from which OnChar reads mnemonics.
            TranslateMessage(&msg);
        } else if (msg.message == WM_CHAR || msg.message == WM_SYSCHAR) {
            OnChar(t, static_cast<WCHAR>(msg.wParam));
        } else if (msg.message == WM_KEYUP || msg.message == WM_SYSKEYUP) {
            // Keys belong to the menu while it is up.
        } else if (IsPointerMessage(msg.message)) {
            OnPointer(t, msg);
        } else {
            // Other messages, painting among them, still reach their windows while the menu is up.
            DispatchMessageW(&msg);
        }
        // Another window took the pointer: the menu goes.
        if (!t.m_levels.empty() && GetCapture() != t.m_levels.front().m_hWnd) break;
    }
    // Released only while it is still ours, so a window that has taken the capture keeps it.
    if (!t.m_levels.empty() && GetCapture() == t.m_levels.front().m_hWnd) ReleaseCapture();
    CloseLevelsFrom(t, 0);
}

UINT_PTR RunMenu(HMENU menu, UINT flags, int x, int y, HWND owner, Tracker& t) {
    MenuPopupEnsureClass();
    t.m_hOwner = owner;
    t.m_nFlags = flags;
    {
        // Has to be in place before the first popup is shown, since PaintPopup draws nothing
        // without a tracker.
        const ScopedOverride current(g_pTracker, &t);
        OpenLevel(t, menu, x, y, flags, 0);
        RunTracker(t);
    }
    return t.m_bChosen ? t.m_nChosen : 0;
}

// Drawing and hit testing both take their rectangles from here, so they agree. For a bar starting
// at 0 with labels 30 and 40 wide, the items span 2 to 48 and 48 to 104.
std::vector<RECT> BarItemRects(HMENU menu, const RECT& bar) {
    std::vector<RECT> rects;
    MenuObj* m = MenuFromHandle(menu);
    if (!m) return rects;
    int x = bar.left + 2;
    for (const MenuItem& item : m->m_items) {
        int w = MeasureText(MenuItemLabel(item.m_strText, nullptr, nullptr)).cx + 16;
        rects.push_back(RECT{x, bar.top, x + w, bar.bottom});
        x += w;
    }
    return rects;
}

}  // namespace

BOOL TrackPopupMenu(HMENU menu, UINT flags, int x, int y, int, HWND hWnd, const RECT*) {
    if (!IsMenu(menu) || !IsWindow(hWnd) || g_pTracker) return FALSE;
    Tracker t;
    t.m_nFlags = flags;
    t.m_hOwner = hWnd;
    MenuPopupNotify(t, WM_ENTERMENULOOP, TRUE, 0);
    UINT_PTR chosen = RunMenu(menu, flags, x, y, hWnd, t);
    MenuPopupNotify(t, WM_EXITMENULOOP, TRUE, 0);
    // The id is returned in place of a posted message; 0 means that nothing was chosen.
    if (flags & TPM_RETURNCMD) return static_cast<BOOL>(chosen);
    if (!t.m_bChosen) return FALSE;
    PostMessageW(hWnd, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(chosen), 0), 0);
    return TRUE;
}

BOOL TrackPopupMenuEx(HMENU menu, UINT flags, int x, int y, HWND hWnd, TPMPARAMS*) {
    return TrackPopupMenu(menu, flags, x, y, 0, hWnd, nullptr);
}

bool MenuIsTracking() {
    return g_pTracker != nullptr;
}

BOOL EndMenu() {
    if (!g_pTracker) return FALSE;
    // Just a request: the loop notices it after the current message, and RunTracker then closes
    // the popups.
    g_pTracker->m_bDone = true;
    return TRUE;
}

void MenuBarDraw(HDC hdc, HMENU menu, const RECT& bar, HWND) {
    FillRect(hdc, &bar, GetSysColorBrush(COLOR_MENU));
    MenuObj* m = MenuFromHandle(menu);
    if (!m) return;
    SelectObject(hdc, GetStockObject(DEFAULT_GUI_FONT));
    SetBkMode(hdc, TRANSPARENT);
    std::vector<RECT> rects = BarItemRects(menu, bar);
    for (size_t i = 0; i < rects.size(); ++i) {
        const MenuItem& item = m->m_items[i];
        SetTextColor(
            hdc, GetSysColor((item.m_nFlags & (MF_GRAYED | MF_DISABLED)) ? COLOR_GRAYTEXT : COLOR_MENUTEXT));
        std::u16string label = MenuItemLabel(item.m_strText, nullptr, nullptr);
        DrawTextW(hdc, label.c_str(), -1, &rects[i], DT_SINGLELINE | DT_VCENTER | DT_CENTER | DT_NOPREFIX);
    }
}

void MenuBarTrack(HWND hWnd, POINT screenPt) {
    Wnd* w = WndFromHandle(hWnd);
    if (!w || !w->m_hMenu || g_pTracker) return;
    HMENU menu = w->m_hMenu;
    RECT bar = WndMenuBarInWindow(w);
    RECT wr = WndScreenRect(w);
    // Shifted from window to screen coordinates, which screenPt and the tracker's bar rectangles
    // use.
    OffsetRect(&bar, wr.left, wr.top);
    std::vector<RECT> items = BarItemRects(menu, bar);
    for (size_t i = 0; i < items.size(); ++i)
        if (PtInRect(&items[i], screenPt)) {
            MenuRowTrack(hWnd, menu, items, static_cast<int>(i), nullptr);
            return;
        }
}

void MenuRowTrack(HWND hOwner, HMENU menu, const std::vector<RECT>& items, int item,
                  const std::function<void(int)>& onOpen) {
    // Checked before anything is sent, so a refused call leaves no WM_ENTERMENULOOP without its
    // WM_EXITMENULOOP.
    if (g_pTracker || !IsWindow(hOwner) || !IsMenu(menu) || item < 0 ||
        static_cast<size_t>(item) >= items.size())
        return;
    SendMessageW(hOwner, WM_ENTERMENULOOP, FALSE, 0);
    SendMessageW(hOwner, WM_INITMENU, reinterpret_cast<WPARAM>(menu), 0);
    // Bounded: each pass either ends or moves to another item of the row.
    for (int pass = 0; pass < 1000 && item >= 0 && IsWindow(hOwner) && IsMenu(menu); ++pass) {
        // Looked up anew on each pass, because handlers run by the previous popup may have changed
        // or destroyed the menu.
        MenuObj* m = MenuFromHandle(menu);
        if (!m || static_cast<size_t>(item) >= m->m_items.size() || static_cast<size_t>(item) >= items.size())
            break;
        const MenuItem& it = m->m_items[static_cast<size_t>(item)];
        // A bar item without a submenu acts as a button: its command is posted at once and no
        // popup opens.
        if (!it.m_hSub) {
            if (Selectable(it))
                PostMessageW(hOwner, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(it.m_nId), 0), 0);
            break;
        }
        if (!Selectable(it)) break;
        if (onOpen) onOpen(item);
        // Each popup gets a fresh tracker; only the requested bar item carries over to the next
        // pass.
        Tracker t;
        t.m_barItems = items;
        t.m_nBarItem = item;
        UINT_PTR chosen = RunMenu(it.m_hSub, 0, items[static_cast<size_t>(item)].left,
                                  items[static_cast<size_t>(item)].bottom, hOwner, t);
        if (t.m_bChosen) {
            PostMessageW(hOwner, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(chosen), 0), 0);
            break;
        }
        // Still -1 unless an arrow key or the pointer asked for another item, so a dismissal ends
        // the loop.
        item = t.m_nSwitchTo;
    }
    // Also called when no popup opened, so a listener may hear -1 without an index before it.
    if (onOpen) onOpen(-1);
    if (IsWindow(hOwner)) SendMessageW(hOwner, WM_EXITMENULOOP, FALSE, 0);
}
