/*
 * Shows a modal message box drawn entirely by its own window procedure, with no child controls.
 * MessageBoxWindow builds a BoxState on its stack, lays it out, creates the window and stores the
 * state's address in GWLP_USERDATA, where painting and input find it. Keys, clicks and WM_CLOSE
 * only mark the state as done; the loop in MessageBoxWindow pumps one message at a time and
 * notices the mark after the dispatch. The owner is disabled meanwhile, and activation and focus
 * are given back at the end.
 */
#include "platform/win/msgbox_window.h"

#include <algorithm>
#include <string>
#include <vector>

#include "platform/win/rect.h"
#include "platform/win/user.h"
#include "platform/win/user_internal.h"

namespace {

constexpr LPCWSTR kBoxClass = u"#32770MessageBox";
constexpr int kMsgboxWindowMargin = 12;
constexpr int kMsgboxWindowButtonWidth = 75;
constexpr int kMsgboxWindowButtonHeight = 23;
constexpr int kMsgboxWindowButtonGap = 8;
constexpr int kIconSize = 32;

// m_rc is in client coordinates and stays empty until MsgboxWindowLayOut fills it.
struct Button {
    int m_nId;
    LPCWSTR m_pszLabel;
    RECT m_rc;
};

// m_nFocus and m_nPressed are indexes into m_buttons, and m_nPressed is -1 while no button is
// held. m_nResult counts only once m_bDone is set.
struct BoxState {
    std::u16string m_strText;
    UINT m_nType = 0;
    std::vector<Button> m_buttons;
    int m_nFocus = 0;
    int m_nPressed = -1;
    RECT m_rcText{};
    bool m_bDone = false;
    int m_nResult = 0;
};

// Buttons come in display order, left to right, which is also the column order in
// MessageBoxDefaultResult. An unknown type gets OK alone, so the list is never empty.
std::vector<Button> ButtonsFor(UINT type) {
    static const struct {
        int id;
        LPCWSTR label;
    } kOk{IDOK, u"확인"}, kCancel{IDCANCEL, u"취소"}, kYes{IDYES, u"예"}, kNo{IDNO, u"아니요"},
        kAbort{IDABORT, u"중단"}, kRetry{IDRETRY, u"다시 시도"}, kIgnore{IDIGNORE, u"무시"};
    std::vector<Button> b;
    auto add = [&](const auto& x) { b.push_back(Button{x.id, x.label, RECT{}}); };
    switch (type & MB_TYPEMASK) {
        case MB_OKCANCEL:
            add(kOk), add(kCancel);
            break;
        case MB_ABORTRETRYIGNORE:
            add(kAbort), add(kRetry), add(kIgnore);
            break;
        case MB_YESNOCANCEL:
            add(kYes), add(kNo), add(kCancel);
            break;
        case MB_YESNO:
            add(kYes), add(kNo);
            break;
        case MB_RETRYCANCEL:
            add(kRetry), add(kCancel);
            break;
        default:
            add(kOk);
    }
    return b;
}

// Null until MessageBoxWindow stores the pointer and again after it clears it, so messages during
// creation and destruction find no state.
BoxState* MsgboxWindowStateOf(HWND hWnd) {
    return reinterpret_cast<BoxState*>(GetWindowLongPtrW(hWnd, GWLP_USERDATA));
}

// Does not close the window. The state stays valid for the rest of the handler, and the loop ends
// after the dispatch.
void Finish(BoxState* s, int result) {
    s->m_bDone = true;
    s->m_nResult = result;
}

// Escape and the close command answer Cancel, or OK in a box with OK alone; other boxes ignore them.
int CancelResult(const BoxState* s) {
    for (const Button& b : s->m_buttons)
        if (b.m_nId == IDCANCEL) return IDCANCEL;
    // Zero means no answer, which works because none of the button ids used here is zero.
    return s->m_buttons.size() == 1 && s->m_buttons[0].m_nId == IDOK ? IDOK : 0;
}

void DrawIcon(HDC hdc, UINT icon, int x, int y) {
    if (!icon) return;
    COLORREF fill = icon == MB_ICONHAND          ? RGB(200, 0, 0)
                    : icon == MB_ICONEXCLAMATION ? RGB(230, 190, 0)
                                                 : RGB(0, 70, 200);
    HBRUSH brush = CreateSolidBrush(fill);
    HGDIOBJ oldBrush = SelectObject(hdc, brush);
    // The null pen leaves the shape without an outline.
    HGDIOBJ oldPen = SelectObject(hdc, GetStockObject(NULL_PEN));
    if (icon == MB_ICONEXCLAMATION) {
        POINT tri[3] = {{x + kIconSize / 2, y}, {x + kIconSize, y + kIconSize}, {x, y + kIconSize}};
        Polygon(hdc, tri, 3);
    } else {
        Ellipse(hdc, x, y, x + kIconSize, y + kIconSize);
    }
    // The old objects go back first, because a brush should not be deleted while it is selected
    // into a DC.
    SelectObject(hdc, oldPen);
    SelectObject(hdc, oldBrush);
    DeleteObject(brush);
    LPCWSTR mark = icon == MB_ICONHAND          ? u"X"
                   : icon == MB_ICONQUESTION    ? u"?"
                   : icon == MB_ICONEXCLAMATION ? u"!"
                                                : u"i";
    // The top is lowered by 4, so the mark is centred at y + 18 instead of y + 16, closer to the
    // wide part of the triangle.
    RECT r{x, y + 4, x + kIconSize, y + kIconSize};
    SetBkMode(hdc, TRANSPARENT);
    SetTextColor(hdc, icon == MB_ICONEXCLAMATION ? RGB(0, 0, 0) : RGB(255, 255, 255));
    DrawTextW(hdc, mark, 1, &r, DT_SINGLELINE | DT_VCENTER | DT_CENTER | DT_NOPREFIX);
}

void MsgboxWindowPaint(HWND hWnd, HDC hdc) {
    BoxState* s = MsgboxWindowStateOf(hWnd);
    if (!s) return;
    SelectObject(hdc, GetStockObject(DEFAULT_GUI_FONT));
    DrawIcon(hdc, s->m_nType & MB_ICONMASK, kMsgboxWindowMargin, kMsgboxWindowMargin);
    SetBkMode(hdc, TRANSPARENT);
    SetTextColor(hdc, GetSysColor(COLOR_WINDOWTEXT));
    // A copy, because DrawTextW takes a rectangle it may change.
    RECT tr = s->m_rcText;
    DrawTextW(hdc, s->m_strText.c_str(), -1, &tr, DT_WORDBREAK | DT_NOPREFIX | DT_LEFT);
    for (size_t i = 0; i < s->m_buttons.size(); ++i) {
        RECT r = s->m_buttons[i].m_rc;
        bool pressed = static_cast<int>(i) == s->m_nPressed;
        FillRect(hdc, &r, GetSysColorBrush(COLOR_BTNFACE));
        // The focused button gets a one-pixel frame with the edge drawn inside it. The dotted
        // rectangle then lies 3 further in, 4 from the button's outer border.
        if (static_cast<int>(i) == s->m_nFocus) {
            FrameRect(hdc, &r, GetSysColorBrush(COLOR_WINDOWFRAME));
            InflateRect(&r, -1, -1);
        }
        RECT edge = r;
        DrawEdge(hdc, &edge, pressed ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT);
        SetTextColor(hdc, GetSysColor(COLOR_BTNTEXT));
        DrawTextW(hdc, s->m_buttons[i].m_pszLabel, -1, &r,
                  DT_SINGLELINE | DT_VCENTER | DT_CENTER | DT_NOPREFIX);
        if (static_cast<int>(i) == s->m_nFocus) {
            InflateRect(&r, -3, -3);
            DrawFocusRect(hdc, &r);
        }
    }
}

// Returns -1 for a point on no button, such as the gap between two. PtInRect leaves out the right
// and bottom edges.
int ButtonAt(const BoxState* s, POINT pt) {
    for (size_t i = 0; i < s->m_buttons.size(); ++i)
        if (PtInRect(&s->m_buttons[i].m_rc, pt)) return static_cast<int>(i);
    return -1;
}

LRESULT BoxProc(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    BoxState* s = MsgboxWindowStateOf(hWnd);
    switch (msg) {
        case WM_PAINT: {
            PAINTSTRUCT ps;
            HDC hdc = BeginPaint(hWnd, &ps);
            MsgboxWindowPaint(hWnd, hdc);
            EndPaint(hWnd, &ps);
            return 0;
        }
        case WM_KEYDOWN:
        case WM_SYSKEYDOWN:
            if (!s) break;
            if (wParam == VK_RETURN || wParam == VK_SPACE) {
                // Enter and Space both press the focused button, which starts as the default one.
                Finish(s, s->m_buttons[static_cast<size_t>(s->m_nFocus)].m_nId);
            } else if (wParam == VK_ESCAPE) {
                if (int r = CancelResult(s)) Finish(s, r);
            } else if (wParam == VK_TAB || wParam == VK_RIGHT || wParam == VK_LEFT || wParam == VK_DOWN ||
                       wParam == VK_UP) {
                int n = static_cast<int>(s->m_buttons.size());
                bool back =
                    wParam == VK_LEFT || wParam == VK_UP || (wParam == VK_TAB && GetKeyState(VK_SHIFT) < 0);
                // Going back adds n - 1 so that the value before the modulo is never negative.
                // With three buttons, back from 0 gives (0 + 2) % 3 = 2, and forward from 2 gives
                // 3 % 3 = 0.
                s->m_nFocus = (s->m_nFocus + (back ? n - 1 : 1)) % n;
                InvalidateRect(hWnd, nullptr, TRUE);
            }
            return 0;
        case WM_LBUTTONDOWN:
            if (!s) break;
            s->m_nPressed = ButtonAt(s, POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
            if (s->m_nPressed >= 0) {
                s->m_nFocus = s->m_nPressed;
                // With the capture, the button-up arrives even when the mouse is released outside
                // the box, so m_nPressed gets reset.
                SetCapture(hWnd);
                InvalidateRect(hWnd, nullptr, TRUE);
            }
            return 0;
        case WM_LBUTTONUP:
            if (!s || s->m_nPressed < 0) return 0;
            if (GetCapture() == hWnd) ReleaseCapture();
            // Only a release over the button that was pressed counts. Releasing anywhere else
            // cancels the click, though the focus stays on that button.
            if (ButtonAt(s, POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}) == s->m_nPressed)
                Finish(s, s->m_buttons[static_cast<size_t>(s->m_nPressed)].m_nId);
            s->m_nPressed = -1;
            InvalidateRect(hWnd, nullptr, TRUE);
            return 0;
        // Handled here in every case, so DefWindowProcW does not get to destroy the window. A
        // Yes/No box, for which CancelResult gives 0, simply stays open.
        case WM_CLOSE:
            if (s)
                if (int r = CancelResult(s)) Finish(s, r);
            return 0;
    }
    return DefWindowProcW(hWnd, msg, wParam, lParam);
}

void MsgboxWindowEnsureClass() {
    WNDCLASSW wc{};
    // Called before each box, but the class is registered only when it is not there yet.
    if (GetClassInfoW(nullptr, kBoxClass, &wc)) return;
    wc.lpfnWndProc = BoxProc;
    // A class background given as a system colour is the colour index plus one.
    wc.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<uintptr_t>(COLOR_BTNFACE + 1));
    wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    wc.lpszClassName = kBoxClass;
    RegisterClassW(&wc);
}

// Lays the box out and returns its client size.
SIZE MsgboxWindowLayOut(BoxState& s) {
    // The window does not exist yet, so the text is measured in a memory DC with the same font
    // that painting uses.
    HDC hdc = CreateCompatibleDC(nullptr);
    SelectObject(hdc, GetStockObject(DEFAULT_GUI_FONT));
    // The wrap width is the screen width less 120, held between 120 and 400: a 640-pixel screen
    // gives 400, a 320-pixel one 200.
    int maxText = std::max(120, std::min(400, UserScreen().m_cx - 120));
    RECT tr{0, 0, maxText, 0};
    // DT_CALCRECT draws nothing and sets tr to the size of the wrapped text.
    DrawTextW(hdc, s.m_strText.c_str(), -1, &tr, DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX);
    DeleteDC(hdc);
    // With an icon the text starts at 12 + 32 + 12 = 56, without one at 12.
    int textLeft = kMsgboxWindowMargin + ((s.m_nType & MB_ICONMASK) ? kIconSize + kMsgboxWindowMargin : 0);
    // At least the icon's height, so the button row cannot run into the icon below a short text.
    int textHeight = std::max<int>(tr.bottom - tr.top, (s.m_nType & MB_ICONMASK) ? kIconSize : 0);
    s.m_rcText = RECT{textLeft, kMsgboxWindowMargin, textLeft + (tr.right - tr.left),
                      kMsgboxWindowMargin + textHeight};
    int n = static_cast<int>(s.m_buttons.size());
    // Three buttons take 3 * 75 + 2 * 8 = 241, which makes the box at least 265 wide with its
    // margins.
    int buttonsWidth = n * kMsgboxWindowButtonWidth + (n - 1) * kMsgboxWindowButtonGap;
    int width = std::max<int>(s.m_rcText.right + kMsgboxWindowMargin, buttonsWidth + 2 * kMsgboxWindowMargin);
    int by = s.m_rcText.bottom + kMsgboxWindowMargin;
    int bx = (width - buttonsWidth) / 2;
    for (Button& b : s.m_buttons) {
        b.m_rc = RECT{bx, by, bx + kMsgboxWindowButtonWidth, by + kMsgboxWindowButtonHeight};
        bx += kMsgboxWindowButtonWidth + kMsgboxWindowButtonGap;
    }
    return SIZE{width, by + kMsgboxWindowButtonHeight + kMsgboxWindowMargin};
}

// Climbs from a child window to the first ancestor without WS_CHILD. Null in gives null out.
HWND MsgboxWindowTopLevelOf(HWND h) {
    while (h && (GetWindowLongPtrW(h, GWL_STYLE) & WS_CHILD)) h = GetParent(h);
    return h;
}

}  // namespace

int MessageBoxWindow(HWND owner, LPCWSTR text, LPCWSTR caption, UINT type) {
    MsgboxWindowEnsureClass();
    BoxState s;
    s.m_strText = text ? text : u"";
    s.m_nType = type;
    s.m_buttons = ButtonsFor(type);
    // Picks the button that has the focus first, and is also the result when the box ends without
    // an answer.
    int def = MessageBoxDefaultResult(type);
    for (size_t i = 0; i < s.m_buttons.size(); ++i)
        if (s.m_buttons[i].m_nId == def) s.m_nFocus = static_cast<int>(i);
    SIZE client = MsgboxWindowLayOut(s);
    DWORD style = WS_POPUP | WS_CAPTION | WS_BORDER;
    RECT r{0, 0, client.cx, client.cy};
    // Grows the client size by caption and borders, since CreateWindowExW takes the outer size.
    AdjustWindowRectEx(&r, style, FALSE, WS_EX_DLGMODALFRAME);
    int w = r.right - r.left, h = r.bottom - r.top;
    GdiSurface& screen = UserScreen();
    // Centred on the screen; a box larger than the screen starts at 0 so that its top left corner
    // stays visible.
    int x = std::max(0, (screen.m_cx - w) / 2), y = std::max(0, (screen.m_cy - h) / 2);

    // A null or dead owner is replaced by the active window.
    owner = MsgboxWindowTopLevelOf(IsWindow(owner) ? owner : GetActiveWindow());
    HWND focusBefore = GetFocus();
    // Remembers whether the owner was enabled, so that one already disabled by someone else is not
    // enabled at the end.
    bool disabled = owner && IsWindowEnabled(owner);
    if (disabled) EnableWindow(owner, FALSE);
    HWND box = CreateWindowExW(WS_EX_DLGMODALFRAME | WS_EX_TOPMOST, kBoxClass, caption ? caption : u"오류",
                               style, x, y, w, h, owner, nullptr, nullptr, nullptr);
    int result = def;
    if (box) {
        // Must come before the box is shown and updated, because painting without the state draws
        // nothing.
        SetWindowLongPtrW(box, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&s));
        ShowWindow(box, SW_SHOW);
        SetFocus(box);
        UpdateWindow(box);
        MessageBeep(type & MB_ICONMASK);
        for (;;) {
            // Checked before IsWindow, so an answer still counts if the window went away in the
            // same dispatch.
            if (s.m_bDone) {
                result = s.m_nResult;
                break;
            }
            if (!IsWindow(box)) break;
            ModalStep step = ModalPumpOne();
            if (step == ModalStep::Quit) {
                // ModalPumpOne has already posted the quit again, so the box only has to pick an
                // answer and leave.
                result = CancelResult(&s) ? CancelResult(&s) : def;
                break;
            }
            if (step == ModalStep::Starved) break;
        }
        // The state lives on this stack frame, so the window must lose its pointer before it is
        // destroyed.
        if (IsWindow(box)) SetWindowLongPtrW(box, GWLP_USERDATA, 0);
    }
    // Enabled before the box is destroyed, so that the owner can take the activation back.
    if (disabled) EnableWindow(owner, TRUE);
    DestroyWindow(box);
    if (owner && IsWindow(owner)) SetActiveWindow(owner);
    // Comes after SetActiveWindow, which may move the focus itself. Either window may have been
    // destroyed while the box was up, hence the checks.
    if (focusBefore && IsWindow(focusBefore)) SetFocus(focusBefore);
    return result;
}
