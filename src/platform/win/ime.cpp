#include "platform/win/ime.h"

#include <cstring>
#include <string>

#include "platform/win/ctl_defs.h"
#include "platform/win/hangul_engine.h"
#include "platform/win/host.h"
#include "platform/win/user.h"
#include "platform/win/user_internal.h"

namespace {

struct InputContext {
    CHangulEngine m_engine;
    DWORD m_dwConversion = IME_CMODE_ALPHANUMERIC;
    DWORD m_dwSentence = IME_SMODE_NONE;
    BOOL m_bOpen = TRUE;
    bool m_bComposing = false;  // the target has had WM_IME_STARTCOMPOSITION
    HWND m_hTarget = nullptr;
    std::u16string m_strComp;
    std::u16string m_strResult;
};

InputContext& Context() {
    static InputContext context;
    return context;
}

// The one context of the thread; any other value is refused.
HIMC const kContext = reinterpret_cast<HIMC>(static_cast<uintptr_t>(0x1C0));

bool ImeValid(HIMC himc) {
    return himc == kContext;
}

bool Hangul(const InputContext& c) {
    return c.m_bOpen && (c.m_dwConversion & IME_CMODE_NATIVE);
}

HWND Target(const InputContext& c) {
    HWND focus = GetFocus();
    return focus ? focus : c.m_hTarget;
}

// Hands the engine's state to the window: the completed text first, then what is being composed.
// The window may drop the composition (CPS_CANCEL) from its handler of either message.
void Deliver(InputContext& c, HWND target) {
    const std::u16string result = c.m_engine.GetResultString();
    std::u16string comp = c.m_engine.GetCompositionString();
    if (!result.empty() || !comp.empty() || c.m_bComposing) {
        if (!c.m_bComposing && IsWindow(target)) {
            c.m_bComposing = true;
            c.m_hTarget = target;
            SendMessageW(target, WM_IME_STARTCOMPOSITION, 0, 0);
        }
    }
    if (!result.empty()) {
        c.m_strResult = result;
        c.m_strComp.clear();
        SendMessageW(target, WM_IME_COMPOSITION, result.back(), GCS_RESULTSTR);
        // The window may have dropped the composition while it took the result.
        comp = c.m_engine.GetCompositionString();
    }
    if (!comp.empty()) {
        if (comp != c.m_strComp || !result.empty()) {
            c.m_strComp = comp;
            SendMessageW(target, WM_IME_COMPOSITION, comp.back(), GCS_COMPSTR | GCS_COMPATTR | GCS_CURSORPOS);
        }
    } else if (c.m_bComposing) {
        if (!c.m_strComp.empty() && result.empty()) {
            // The composition was taken back to nothing.
            c.m_strComp.clear();
            SendMessageW(target, WM_IME_COMPOSITION, 0, GCS_COMPSTR | GCS_COMPATTR | GCS_CURSORPOS);
        }
        c.m_strComp.clear();
        c.m_bComposing = false;
        SendMessageW(target, WM_IME_ENDCOMPOSITION, 0, 0);
    }
}

void Complete(InputContext& c, HWND target) {
    if (!c.m_engine.IsComposing() && !c.m_bComposing) return;
    c.m_engine.Flush();
    Deliver(c, target);
}

// The host shows the mode, as the device's input panel did; the window hears of the change.
void NotifyMode(InputContext& c, WPARAM what) {
    HostGet().ShowInputMode(Hangul(c));
    HWND target = Target(c);
    if (IsWindow(target)) SendMessageW(target, WM_IME_NOTIFY, what, 0);
}

// Edit controls have no mode switch of their own: the input method takes Shift+Space there.
bool IsEditControl(HWND hWnd) {
    WCHAR name[16] = {};
    const int n = GetClassNameW(hWnd, name, 16);
    const std::u16string_view edit = WC_EDITW;
    if (n != int(edit.size())) return false;
    for (int i = 0; i < n; ++i)
        if ((name[i] | 0x20) != edit[size_t(i)]) return false;
    return true;
}

// The key cap's character for the engine: letters by the shift state, other keys as typed.
int KeyAscii(UINT vk) {
    bool shift = GetKeyState(VK_SHIFT) < 0;
    if (vk >= 'A' && vk <= 'Z') return shift ? static_cast<int>(vk) : static_cast<int>(vk) + 32;
    if (vk >= '0' && vk <= '9') return shift ? ")!@#$%^&*("[vk - '0'] : static_cast<int>(vk);
    static const struct {
        UINT vk;
        char plain, shifted;
    } kOem[] = {{VK_OEM_1, ';', ':'},     {VK_OEM_PLUS, '=', '+'},   {VK_OEM_COMMA, ',', '<'},
                {VK_OEM_MINUS, '-', '_'}, {VK_OEM_PERIOD, '.', '>'}, {VK_OEM_2, '/', '?'},
                {VK_OEM_3, '`', '~'},     {VK_OEM_4, '[', '{'},      {VK_OEM_5, '\\', '|'},
                {VK_OEM_6, ']', '}'},     {VK_OEM_7, '\'', '"'}};
    for (const auto& o : kOem)
        if (o.vk == vk) return shift ? o.shifted : o.plain;
    return 0;
}

bool IsModifier(UINT vk) {
    return vk == VK_SHIFT || vk == VK_CONTROL || vk == VK_MENU || vk == VK_CAPITAL || vk == VK_LSHIFT ||
           vk == VK_RSHIFT || vk == VK_LCONTROL || vk == VK_RCONTROL || vk == VK_LMENU || vk == VK_RMENU;
}

void SetConversion(InputContext& c, DWORD conversion) {
    if ((conversion & IME_CMODE_NATIVE) != (c.m_dwConversion & IME_CMODE_NATIVE)) Complete(c, Target(c));
    bool changed = conversion != c.m_dwConversion;
    c.m_dwConversion = conversion;
    if (changed) NotifyMode(c, IMN_SETCONVERSIONMODE);
}

}  // namespace

void ImeOnFocusLeaving(HWND hWnd) {
    InputContext& c = Context();
    if (c.m_bComposing && c.m_hTarget == hWnd && IsWindow(hWnd)) Complete(c, hWnd);
}

void ImeOnKeyRemoved(MSG& msg) {
    if ((msg.message != WM_KEYDOWN && msg.message != WM_SYSKEYDOWN) || MenuIsTracking()) return;
    InputContext& c = Context();
    UINT vk = static_cast<UINT>(msg.wParam);
    bool shift = GetKeyState(VK_SHIFT) < 0, ctrl = GetKeyState(VK_CONTROL) < 0,
         alt = GetKeyState(VK_MENU) < 0;
    const bool editSwitch = vk == VK_SPACE && shift && !ctrl && !alt && IsEditControl(msg.hwnd);
    if (vk == VK_HANGUL || editSwitch) {
        if (msg.message != WM_KEYDOWN) return;
        const BOOL wasOpen = c.m_bOpen;
        c.m_bOpen = TRUE;
        if (!wasOpen) NotifyMode(c, IMN_SETOPENSTATUS);
        SetConversion(c, c.m_dwConversion ^ IME_CMODE_NATIVE);
        msg.wParam = VK_PROCESSKEY;
        return;
    }
    if (!Hangul(c) || IsModifier(vk)) return;
    HWND target = msg.hwnd;
    if (ctrl || alt || msg.message == WM_SYSKEYDOWN) {
        Complete(c, target);
        return;
    }
    // Shift+Space is the window's own mode switch. During a composition it completes the syllable,
    // which the window receives while the chord is still held, and is taken, so that it switches once.
    if (vk == VK_SPACE && shift) {
        if (c.m_engine.IsComposing()) {
            Complete(c, target);
            msg.wParam = VK_PROCESSKEY;
        }
        return;
    }
    if (vk == VK_BACK && c.m_engine.IsComposing()) {
        c.m_engine.Backspace();
        Deliver(c, target);
        msg.wParam = VK_PROCESSKEY;
        return;
    }
    int ascii = KeyAscii(vk);
    if (ascii > ' ' && ascii <= '~') {
        bool composed = c.m_engine.ProcessKey(ascii);
        Deliver(c, target);
        // A key that composes nothing goes on to the window after the completed text.
        if (composed) msg.wParam = VK_PROCESSKEY;
        return;
    }
    // Space, Enter, arrows and the like complete the syllable and then act as themselves.
    Complete(c, target);
}

void ImeResetForTests() {
    InputContext& c = Context();
    c.m_engine.Reset();
    c.m_dwConversion = IME_CMODE_ALPHANUMERIC;
    c.m_dwSentence = IME_SMODE_NONE;
    c.m_bOpen = TRUE;
    c.m_bComposing = false;
    c.m_hTarget = nullptr;
    c.m_strComp.clear();
    c.m_strResult.clear();
}

void ImeShowModeOn(Host& host) {
    host.ShowInputMode(Hangul(Context()));
}

HIMC ImmGetContext(HWND hWnd) {
    return IsWindow(hWnd) ? kContext : nullptr;
}

BOOL ImmReleaseContext(HWND hWnd, HIMC himc) {
    return IsWindow(hWnd) && ImeValid(himc) ? TRUE : FALSE;
}

LONG ImmGetCompositionStringW(HIMC himc, DWORD index, LPVOID buf, DWORD bufLen) {
    if (!ImeValid(himc)) return IMM_ERROR_GENERAL;
    InputContext& c = Context();
    if (index == GCS_CURSORPOS) return static_cast<LONG>(c.m_strComp.size());
    const std::u16string* s = index == GCS_COMPSTR     ? &c.m_strComp
                              : index == GCS_RESULTSTR ? &c.m_strResult
                                                       : nullptr;
    if (!s) return IMM_ERROR_GENERAL;
    DWORD bytes = static_cast<DWORD>(s->size() * sizeof(WCHAR));
    if (!buf || bufLen == 0) return static_cast<LONG>(bytes);
    // Whole characters only.
    DWORD copy = std::min(bytes, bufLen - bufLen % static_cast<DWORD>(sizeof(WCHAR)));
    std::memcpy(buf, s->data(), copy);
    return static_cast<LONG>(copy);
}

BOOL ImmGetConversionStatus(HIMC himc, LPDWORD conversion, LPDWORD sentence) {
    if (!ImeValid(himc)) return FALSE;
    if (conversion) *conversion = Context().m_dwConversion;
    if (sentence) *sentence = Context().m_dwSentence;
    return TRUE;
}

BOOL ImmSetConversionStatus(HIMC himc, DWORD conversion, DWORD sentence) {
    if (!ImeValid(himc)) return FALSE;
    Context().m_dwSentence = sentence;
    SetConversion(Context(), conversion);
    return TRUE;
}

BOOL ImmGetOpenStatus(HIMC himc) {
    return ImeValid(himc) ? Context().m_bOpen : FALSE;
}

BOOL ImmSetOpenStatus(HIMC himc, BOOL open) {
    if (!ImeValid(himc)) return FALSE;
    InputContext& c = Context();
    if (!open) Complete(c, Target(c));
    bool changed = (c.m_bOpen != FALSE) != (open != FALSE);
    c.m_bOpen = open ? TRUE : FALSE;
    if (changed) NotifyMode(c, IMN_SETOPENSTATUS);
    return TRUE;
}

BOOL ImmNotifyIME(HIMC himc, DWORD action, DWORD index, DWORD) {
    if (!ImeValid(himc) || action != NI_COMPOSITIONSTR) return FALSE;
    InputContext& c = Context();
    HWND target = c.m_bComposing && IsWindow(c.m_hTarget) ? c.m_hTarget : Target(c);
    if (index == CPS_COMPLETE) {
        Complete(c, target);
        return TRUE;
    }
    if (index == CPS_CANCEL) {
        c.m_engine.Reset();
        Deliver(c, target);
        return TRUE;
    }
    return FALSE;
}

// What a window does with IME messages it leaves alone: the result becomes characters.
LRESULT ImeDefWindowProc(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_IME_COMPOSITION && (lParam & GCS_RESULTSTR)) {
        std::u16string result = Context().m_strResult;
        for (char16_t ch : result)
            if (IsWindow(hWnd)) SendMessageW(hWnd, WM_IME_CHAR, ch, 1);
    } else if (msg == WM_IME_CHAR) {
        SendMessageW(hWnd, WM_CHAR, wParam, lParam);
    }
    return 0;
}
