// The up-down control: two arrows that step a position within a range, with acceleration while an
// arrow is held, an optional buddy window that shows the number, and the buddy's arrow keys.
#include <algorithm>
#include <unordered_map>
#include <vector>

#include "platform/win/ctl_common.h"
#include "platform/win/ctl_paint.h"
#include "platform/win/rect.h"

namespace {

// Identifies the repeat timer in WM_TIMER; a tick with another id goes on to DefWindowProcW.
constexpr UINT_PTR kUpdownRepeatTimer = 1;
// Milliseconds from the press to the first repeat. Later ticks use the shorter kUpdownRepeatDelay,
// so a quick click steps only once.
constexpr UINT kUpdownFirstDelay = 500;
constexpr UINT kUpdownRepeatDelay = 100;
// Used by Align when the control has no width of its own yet.
constexpr int kWidth = 16;

// State of one control, shared by the mouse, key and UDM_ handling in UpDownProc. m_nLower may be
// greater than m_nUpper, so clamping goes through Low and High, and Step alone works out which way
// the range runs. m_nPos can lag behind text typed into the buddy until ReadPos takes it in.
struct UpDownData : CtlData {
    int m_nLower = 100;  // the range, as Windows starts it: the up arrow moves towards the upper end
    int m_nUpper = 0;
    int m_nPos = 0;
    HWND m_hBuddy = nullptr;
    // Seconds held, then the step used from that moment. Entries stand in rising order of seconds,
    // because Increment keeps the last one that fits.
    std::vector<UDACCEL> m_accel{{0, 1}, {2, 5}, {5, 20}};
    int m_nBase = 10;
    // Also tells Increment whether hold time counts, which is why WM_KEYDOWN sets it for the
    // length of one step.
    int m_nPressed = 0;  // +1 the up arrow, -1 the down arrow, 0 none
    DWORD m_dwPressTime = 0;
    // Stays set from an arrow key's press to its release, so WM_KEYUP sends SB_ENDSCROLL only for
    // a press that was handled here.
    bool m_bKeyHeld = false;
};

// Buddies that pass their arrow keys to an up-down control.
std::unordered_map<HWND, HWND>& ArrowBuddies() {
    // Keyed by the buddy, with the control as value. SetBuddy adds and removes entries, and
    // UpDownOfBuddy drops one whose control is gone.
    static std::unordered_map<HWND, HWND> map;
    return map;
}

LONG_PTR UpdownStyleOf(HWND h) {
    return GetWindowLongPtrW(h, GWL_STYLE);
}

bool Horizontal(HWND h) {
    return (UpdownStyleOf(h) & UDS_HORZ) != 0;
}

// Digits are put in from the right. In base 10 a comma goes in after each three digits when more
// follow, so 1234567 becomes "1,234,567". Base 16 ignores the thousands flag and pads to four
// digits, so 255 becomes "0x00FF".
std::u16string Format(const UpDownData* d, int value, bool thousands) {
    std::u16string digits;
    bool negative = value < 0;
    // Widened before the sign is flipped, because the lowest int has no positive counterpart that
    // fits an int.
    long long v = negative ? -static_cast<long long>(value) : value;
    if (d->m_nBase == 16) {
        do {
            digits.insert(digits.begin(), u"0123456789ABCDEF"[v % 16]);
            v /= 16;
        } while (v);
        while (digits.size() < 4) digits.insert(digits.begin(), u'0');
        return u"0x" + digits;
    }
    int n = 0;
    // The body runs before the test, so 0 still yields one digit.
    do {
        if (thousands && n > 0 && n % 3 == 0) digits.insert(digits.begin(), u',');
        digits.insert(digits.begin(), static_cast<char16_t>(u'0' + v % 10));
        v /= 10;
        ++n;
    } while (v);
    return negative ? u"-" + digits : digits;
}

// Reads back what Format writes; the "0x" prefix is optional, and a sign is taken only in base 10.
// On failure *out is left untouched, so the caller keeps its old value.
bool Parse(const UpDownData* d, const std::u16string& text, int* out) {
    size_t i = 0;
    bool negative = false;
    if (d->m_nBase == 16) {
        if (text.size() >= 2 && text[0] == u'0' && (text[1] == u'x' || text[1] == u'X')) i = 2;
    } else if (i < text.size() && (text[i] == u'-' || text[i] == u'+')) {
        negative = text[i++] == u'-';
    }
    long long v = 0;
    bool any = false;
    for (; i < text.size(); ++i) {
        char16_t c = text[i];
        int digit = c >= u'0' && c <= u'9'                       ? c - u'0'
                    : d->m_nBase == 16 && c >= u'a' && c <= u'f' ? c - u'a' + 10
                    : d->m_nBase == 16 && c >= u'A' && c <= u'F' ? c - u'A' + 10
                                                                 : -1;
        // Commas are skipped wherever they stand: "1,234" and "12,34" both read as 1234.
        if (c == u',' && d->m_nBase == 10) continue;
        if (digit < 0) return false;
        v = v * d->m_nBase + digit;
        // Tested after each digit, so v cannot overflow however long the text is.
        if (v > 0x7FFFFFFF) return false;
        any = true;
    }
    // Empty text, a lone sign or a bare "0x" holds no digit and is not a number.
    if (!any) return false;
    *out = static_cast<int>(negative ? -v : v);
    return true;
}

int Low(const UpDownData* d) {
    return std::min(d->m_nLower, d->m_nUpper);
}
int High(const UpDownData* d) {
    return std::max(d->m_nLower, d->m_nUpper);
}

// Does nothing unless the control has UDS_SETBUDDYINT and a live buddy, so callers need not check
// first.
void ShowInBuddy(HWND h, UpDownData* d) {
    if (!(UpdownStyleOf(h) & UDS_SETBUDDYINT) || !IsWindow(d->m_hBuddy)) return;
    std::u16string text = Format(d, d->m_nPos, !(UpdownStyleOf(h) & UDS_NOTHOUSANDS));
    SetWindowTextW(d->m_hBuddy, text.c_str());
}

// The position, as the buddy's text says when it shows the number.
int ReadPos(HWND h, UpDownData* d, bool* error = nullptr) {
    if (error) *error = false;
    if ((UpdownStyleOf(h) & UDS_SETBUDDYINT) && IsWindow(d->m_hBuddy)) {
        int n = GetWindowTextLengthW(d->m_hBuddy);
        // One unit more than the text, for the terminator GetWindowTextW writes. The resize below
        // cuts it off again, or Parse would reject it as a bad character.
        std::u16string text(static_cast<size_t>(n) + 1, u'\0');
        GetWindowTextW(d->m_hBuddy, text.data(), n + 1);
        text.resize(static_cast<size_t>(n));
        int v = 0;
        // Only a number within the range replaces the position. With a range of 0 to 100 and a
        // position of 7, "42" gives 42, while "250" or "abc" leaves 7 and reports an error.
        if (Parse(d, text, &v) && v >= Low(d) && v <= High(d))
            d->m_nPos = v;
        else if (error)
            *error = true;
    }
    return d->m_nPos;
}

int Increment(const UpDownData* d) {
    // The unsigned difference stays right when the tick count wraps to zero. Whole seconds count:
    // 2.5 seconds held gives 2.
    DWORD held = d->m_nPressed ? (GetTickCount() - d->m_dwPressTime) / 1000 : 0;
    int inc = 1;
    // The last entry whose time has come wins. With the starting table, 2 seconds gives 5 and 6
    // seconds gives 20; if none fits, the step is 1.
    for (const UDACCEL& a : d->m_accel)
        if (a.nSec <= held) inc = static_cast<int>(a.nInc);
    return inc;
}

// The message carries only the low 16 bits of the position; a parent with a wider range can ask
// for the rest with UDM_GETPOS32.
void UpdownTell(HWND h, UpDownData* d, int code) {
    HWND parent = GetParent(h);
    if (parent)
        SendMessageW(parent, Horizontal(h) ? WM_HSCROLL : WM_VSCROLL,
                     MAKEWPARAM(code, static_cast<WORD>(d->m_nPos)), reinterpret_cast<LPARAM>(h));
}

// One step towards the upper end (up) or the lower end.
void Step(HWND h, UpDownData* d, bool up) {
    int pos = ReadPos(h, d);
    // Up means towards m_nUpper, whichever end is larger. In the starting range, lower 100 and
    // upper 0, the up arrow gets -1 and counts down towards 0.
    int delta = Increment(d) * (up == (d->m_nUpper >= d->m_nLower) ? 1 : -1);
    NMUPDOWN nm{};
    nm.hdr.hwndFrom = h;
    nm.hdr.idFrom = static_cast<UINT_PTR>(GetDlgCtrlID(h));
    nm.hdr.code = UDN_DELTAPOS;
    nm.iPos = pos;
    nm.iDelta = delta;
    HWND parent = GetParent(h);
    // The parent may return nonzero to refuse the step, or change nm.iDelta to alter it; that is
    // why the delta is read back from nm below.
    LRESULT refused =
        parent ? SendMessageW(parent, WM_NOTIFY, nm.hdr.idFrom, reinterpret_cast<LPARAM>(&nm)) : 0;
    // The parent may have destroyed the control while handling the notice, and d must not be
    // touched after that.
    if (!IsWindow(h)) return;
    if (!refused && nm.iDelta) {
        // Added in 64 bits, so a large delta near the limits of int cannot overflow before it is
        // brought into range.
        long long next = static_cast<long long>(pos) + nm.iDelta;
        // A step past the end lands exactly on the other end with UDS_WRAP: in 0 to 100, 98 plus 5
        // gives 0, not 2. Without it the position stops at 100.
        if (next > High(d)) next = (UpdownStyleOf(h) & UDS_WRAP) ? Low(d) : High(d);
        if (next < Low(d)) next = (UpdownStyleOf(h) & UDS_WRAP) ? High(d) : Low(d);
        if (next != d->m_nPos) {
            d->m_nPos = static_cast<int>(next);
            ShowInBuddy(h, d);
        }
    }
    // The parent hears of every step, even one that could not move.
    UpdownTell(h, d, SB_THUMBPOSITION);
}

// Painting and hit testing both use this split, so they agree on the border. The up half is the
// right one when horizontal and the top one otherwise; at a height of 21, up takes rows 0 to 9 and
// down takes 10 to 20.
RECT Half(HWND h, bool up) {
    RECT r;
    GetClientRect(h, &r);
    if (Horizontal(h)) {
        int mid = (r.left + r.right) / 2;
        return up ? RECT{mid, r.top, r.right, r.bottom} : RECT{r.left, r.top, mid, r.bottom};
    }
    int mid = (r.top + r.bottom) / 2;
    return up ? RECT{r.left, r.top, r.right, mid} : RECT{r.left, mid, r.right, r.bottom};
}

void PaintArrow(HDC hdc, RECT r, bool up, bool horizontal, bool pressed, bool enabled) {
    DrawFrameControl(hdc, &r, DFC_BUTTON, DFCS_BUTTONPUSH | (pressed ? DFCS_PUSHED : 0));
    int cx = (r.left + r.right) / 2 + (pressed ? 1 : 0), cy = (r.top + r.bottom) / 2 + (pressed ? 1 : 0);
    POINT tri[3];
    if (horizontal) {
        int s = up ? 1 : -1;
        tri[0] = {cx - 2 * s, cy - 3}, tri[1] = {cx + 2 * s, cy}, tri[2] = {cx - 2 * s, cy + 3};
    } else {
        // The sign turns the triangle over: for up, the base lies at cy + 1 and the tip at cy - 2.
        int s = up ? -1 : 1;
        tri[0] = {cx - 3, cy - 1 * s}, tri[1] = {cx + 4, cy - 1 * s}, tri[2] = {cx, cy + 2 * s};
    }
    HGDIOBJ oldBrush = SelectObject(hdc, GetSysColorBrush(enabled ? COLOR_BTNTEXT : COLOR_GRAYTEXT));
    HGDIOBJ oldPen = SelectObject(hdc, GetStockObject(NULL_PEN));
    Polygon(hdc, tri, 3);
    // The old pen and brush go back in, so the caller's HDC is left as it came.
    SelectObject(hdc, oldPen);
    SelectObject(hdc, oldBrush);
}

// Takes the control's width out of the buddy's own rectangle. With a buddy from 100 to 200 and a
// width of 16, UDS_ALIGNRIGHT leaves the buddy 100 to 184 and puts the control at 184 to 200.
void Align(HWND h, UpDownData* d) {
    LONG_PTR style = UpdownStyleOf(h);
    if (!(style & (UDS_ALIGNLEFT | UDS_ALIGNRIGHT)) || !IsWindow(d->m_hBuddy)) return;
    HWND parent = GetParent(h);
    RECT b;
    GetWindowRect(d->m_hBuddy, &b);
    POINT tl{b.left, b.top}, br{b.right, b.bottom};
    // GetWindowRect gives screen coordinates, while MoveWindow wants those of the parent's client
    // area.
    ScreenToClient(parent, &tl);
    ScreenToClient(parent, &br);
    RECT me;
    GetWindowRect(h, &me);
    int width = std::min<int>(me.right - me.left > 0 ? me.right - me.left : kWidth, br.x - tl.x);
    if (style & UDS_ALIGNRIGHT) {
        MoveWindow(d->m_hBuddy, tl.x, tl.y, br.x - tl.x - width, br.y - tl.y, TRUE);
        MoveWindow(h, br.x - width, tl.y, width, br.y - tl.y, TRUE);
    } else {
        MoveWindow(d->m_hBuddy, tl.x + width, tl.y, br.x - tl.x - width, br.y - tl.y, TRUE);
        MoveWindow(h, tl.x, tl.y, width, br.y - tl.y, TRUE);
    }
}

HWND SetBuddy(HWND h, UpDownData* d, HWND buddy) {
    HWND old = d->m_hBuddy;
    auto& map = ArrowBuddies();
    if (old) {
        auto it = map.find(old);
        // Erased only if the entry still names this control, since another one may have taken over
        // the same buddy.
        if (it != map.end() && it->second == h) map.erase(it);
    }
    d->m_hBuddy = IsWindow(buddy) ? buddy : nullptr;
    if (d->m_hBuddy && (UpdownStyleOf(h) & UDS_ARROWKEYS)) map[d->m_hBuddy] = h;
    Align(h, d);
    ShowInBuddy(h, d);
    return old;
}

// Ends a mouse hold. m_nPressed is cleared first, because ReleaseCapture brings WM_CAPTURECHANGED
// back here; the early return then keeps SB_ENDSCROLL from being sent twice.
void Release(HWND h, UpDownData* d) {
    if (!d->m_nPressed) return;
    d->m_nPressed = 0;
    KillTimer(h, kUpdownRepeatTimer);
    if (GetCapture() == h) ReleaseCapture();
    InvalidateRect(h, nullptr, FALSE);
    UpdownTell(h, d, SB_ENDSCROLL);
}

}  // namespace

HWND UpDownOfBuddy(HWND buddy) {
    auto& map = ArrowBuddies();
    auto it = map.find(buddy);
    if (it == map.end()) return nullptr;
    if (!IsWindow(it->second)) {
        map.erase(it);
        return nullptr;
    }
    return it->second;
}

LRESULT UpDownProc(HWND h, UINT msg, WPARAM wParam, LPARAM lParam) {
    UpDownData* d = CtlDataFor<UpDownData>(h, msg);
    if (!d) return DefWindowProcW(h, msg, wParam, lParam);
    switch (msg) {
        case WM_CREATE:
            // The automatic buddy is the sibling just before this control in z-order.
            if (UpdownStyleOf(h) & UDS_AUTOBUDDY) SetBuddy(h, d, GetWindow(h, GW_HWNDPREV));
            return 0;
        case WM_DESTROY:
            // Drops the entry in ArrowBuddies; with no buddy left, Align and ShowInBuddy return at
            // once.
            SetBuddy(h, d, nullptr);
            return 0;
        case WM_PAINT:
            return CtlPaint(h, [&](HDC hdc) {
                bool enabled = IsWindowEnabled(h) != FALSE;
                for (bool up : {true, false})
                    PaintArrow(hdc, Half(h, up), up, Horizontal(h), d->m_nPressed == (up ? 1 : -1), enabled);
            });
        case WM_ERASEBKGND:
            // The two arrow halves cover the whole client area, so erasing it first would only
            // flicker.
            return 1;
        case WM_ENABLE:
            InvalidateRect(h, nullptr, FALSE);
            return 0;
        case WM_LBUTTONDOWN:
        case WM_LBUTTONDBLCLK: {
            POINT pt{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
            RECT up = Half(h, true);
            bool isUp = PtInRect(&up, pt) != FALSE;
            d->m_nPressed = isUp ? 1 : -1;
            d->m_dwPressTime = GetTickCount();
            SetCapture(h);
            InvalidateRect(h, nullptr, FALSE);
            if (IsWindow(d->m_hBuddy) && GetFocus() != d->m_hBuddy) SetFocus(d->m_hBuddy);
            Step(h, d, isUp);
            // Step sends messages that may destroy the control or end the press, so the timer
            // starts only if both still hold.
            if (IsWindow(h) && d->m_nPressed) SetTimer(h, kUpdownRepeatTimer, kUpdownFirstDelay, nullptr);
            return 0;
        }
        case WM_TIMER:
            if (wParam != kUpdownRepeatTimer) break;
            if (d->m_nPressed) {
                // Armed before the step: if the parent's handler ends the press, Release then
                // kills this timer. Armed afterwards, it would go on ticking with no arrow held.
                SetTimer(h, kUpdownRepeatTimer, kUpdownRepeatDelay, nullptr);
                Step(h, d, d->m_nPressed > 0);
            }
            return 0;
        case WM_LBUTTONUP:
        case WM_CAPTURECHANGED:
            // Capture passing to this same window is not a loss, so the press goes on.
            if (msg == WM_CAPTURECHANGED && reinterpret_cast<HWND>(lParam) == h) return 0;
            Release(h, d);
            return 0;
        case WM_KEYDOWN:
            if (wParam == VK_UP || wParam == VK_DOWN) {
                // A held key steps faster the longer it is held, as a held arrow does.
                bool repeat = (lParam & (1L << 30)) != 0;
                // Bit 30 of lParam marks auto-repeat. The clock starts on a fresh press, or on a
                // repeat whose first press was not seen here.
                if (!repeat || !d->m_bKeyHeld) d->m_dwPressTime = GetTickCount();
                d->m_bKeyHeld = true;
                int pressed = d->m_nPressed;
                // Set only around Step so that Increment counts the hold time; the mouse's own
                // state goes back afterwards.
                d->m_nPressed = wParam == VK_UP ? 1 : -1;
                Step(h, d, wParam == VK_UP);
                d->m_nPressed = pressed;
                return 0;
            }
            break;
        case WM_KEYUP:
            if ((wParam == VK_UP || wParam == VK_DOWN) && d->m_bKeyHeld) {
                d->m_bKeyHeld = false;
                UpdownTell(h, d, SB_ENDSCROLL);
                return 0;
            }
            break;
        case UDM_SETRANGE:
            // The upper end travels in the low word and the lower in the high one; the short casts
            // keep negative bounds negative.
            d->m_nUpper = static_cast<short>(LOWORD(lParam));
            d->m_nLower = static_cast<short>(HIWORD(lParam));
            d->m_nPos = std::clamp(d->m_nPos, Low(d), High(d));
            return 0;
        case UDM_SETRANGE32:
            d->m_nLower = static_cast<int>(wParam);
            d->m_nUpper = static_cast<int>(lParam);
            d->m_nPos = std::clamp(d->m_nPos, Low(d), High(d));
            return 0;
        case UDM_GETRANGE:
            return MAKELONG(static_cast<WORD>(d->m_nUpper), static_cast<WORD>(d->m_nLower));
        case UDM_GETRANGE32:
            if (auto p = reinterpret_cast<int*>(wParam)) *p = d->m_nLower;
            if (auto p = reinterpret_cast<int*>(lParam)) *p = d->m_nUpper;
            return 0;
        case UDM_SETPOS:
        case UDM_SETPOS32: {
            // Read before the change, because the old position, including one typed into the
            // buddy, is the return value.
            int old = ReadPos(h, d);
            int v = msg == UDM_SETPOS ? static_cast<short>(LOWORD(lParam)) : static_cast<int>(lParam);
            d->m_nPos = std::clamp(v, Low(d), High(d));
            ShowInBuddy(h, d);
            return msg == UDM_SETPOS ? static_cast<LRESULT>(static_cast<WORD>(old)) : old;
        }
        case UDM_GETPOS: {
            bool error = false;
            int pos = ReadPos(h, d, &error);
            // The high word is 1 when the buddy's text could not be used; the low word then holds
            // the last good position.
            return MAKELONG(static_cast<WORD>(pos), error ? 1 : 0);
        }
        case UDM_GETPOS32: {
            bool error = false;
            int pos = ReadPos(h, d, &error);
            if (auto p = reinterpret_cast<BOOL*>(lParam)) *p = error;
            return pos;
        }
        case UDM_SETBUDDY:
            return reinterpret_cast<LRESULT>(SetBuddy(h, d, reinterpret_cast<HWND>(wParam)));
        case UDM_GETBUDDY:
            return reinterpret_cast<LRESULT>(d->m_hBuddy);
        case UDM_SETACCEL: {
            auto accel = reinterpret_cast<const UDACCEL*>(lParam);
            if (!accel || wParam == 0) return FALSE;
            d->m_accel.assign(accel, accel + wParam);
            return TRUE;
        }
        case UDM_GETACCEL: {
            auto out = reinterpret_cast<UDACCEL*>(lParam);
            size_t n = std::min<size_t>(wParam, d->m_accel.size());
            if (out) std::copy_n(d->m_accel.begin(), n, out);
            // Returns the size of the whole table, not the number copied, so a caller can tell
            // that its buffer was too small.
            return static_cast<LRESULT>(d->m_accel.size());
        }
        case UDM_SETBASE: {
            // A base other than 10 or 16 is refused with 0, which is never a valid old base.
            if (wParam != 10 && wParam != 16) return 0;
            int old = d->m_nBase;
            d->m_nBase = static_cast<int>(wParam);
            ShowInBuddy(h, d);
            return old;
        }
        case UDM_GETBASE:
            return d->m_nBase;
    }
    return DefWindowProcW(h, msg, wParam, lParam);
}
