/*
 * Keeps the creation hooks in one list and calls just the front one when a window is created.
 * Older hooks run if the newer one passes the call on through CallNextHookEx, which finds the
 * caller's entry by its handle and calls the entry after it.
 */
#include "platform/win/hooks.h"

#include <algorithm>
#include <vector>

#include "platform/win/user_internal.h"

namespace {

struct Hook {
    HHOOK m_hHook;
    HOOKPROC m_pfn;
};

// Newest first.
std::vector<Hook>& Hooks() {
    static std::vector<Hook> hooks;
    return hooks;
}

uintptr_t s_nNextHook = 0x4B00;

}  // namespace

HHOOK SetWindowsHookExW(int idHook, HOOKPROC proc, HINSTANCE, DWORD) {
    if (idHook != WH_CBT || !proc) return nullptr;
    // The counter moves on before use, so the first handle is 0x4B04 and a removed hook's value is
    // not handed out to the next one.
    HHOOK h = reinterpret_cast<HHOOK>(s_nNextHook += 4);
    Hooks().insert(Hooks().begin(), Hook{h, proc});
    return h;
}

BOOL UnhookWindowsHookEx(HHOOK hook) {
    auto& hooks = Hooks();
    auto it = std::find_if(hooks.begin(), hooks.end(), [hook](const Hook& h) { return h.m_hHook == hook; });
    if (it == hooks.end()) return FALSE;
    hooks.erase(it);
    return TRUE;
}

LRESULT CallNextHookEx(HHOOK hook, int code, WPARAM wParam, LPARAM lParam) {
    // A copy: a hook may unhook itself while it runs.
    std::vector<Hook> hooks = Hooks();
    auto it = std::find_if(hooks.begin(), hooks.end(), [hook](const Hook& h) { return h.m_hHook == hook; });
    if (it == hooks.end() || ++it == hooks.end()) return 0;
    return it->m_pfn(code, wParam, lParam);
}

LRESULT HooksCallCreate(HWND hWnd, CREATESTRUCTW* cs) {
    if (Hooks().empty()) return 0;
    CBT_CREATEWNDW info{cs, HWND_TOP};
    Hook first = Hooks().front();
    return first.m_pfn(HCBT_CREATEWND, reinterpret_cast<WPARAM>(hWnd), reinterpret_cast<LPARAM>(&info));
}
