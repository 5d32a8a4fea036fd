/*
 * Registers the private formats and serves clipboard messages for the window that owns the
 * clipboard. SubclassClipboardOwner keeps the window's former procedure in g_pfnClipOwnerProc, and
 * RenderClipboardFormat passes on to it whatever it does not answer itself. Render requests are
 * met from g_pInternalClip, which is deleted once the clipboard is emptied. The former procedure
 * returns when the window is destroyed.
 */
#include "shell/clipboard_owner.h"

#include <cstring>
#include <string>

#include "model/context/clip_data.h"
#include "platform/afx/cstring.h"
#include "platform/win/clipboard.h"
#include "platform/win/codepage.h"
#include "platform/win/global_memory.h"
#include "platform/win/user.h"
#include "res/string_ids.h"

WORD g_cfTalData = 0;
WORD g_cfObjectDescriptor = 0;
WNDPROC g_pfnClipOwnerProc = nullptr;

namespace {

// 0 when the name is missing or the format cannot be registered.
WORD RegisterNamedFormat(UINT nNameId) {
    CString strName;
    if (!strName.LoadString(nNameId)) return 0;
    return WORD(::RegisterClipboardFormatW(strName));
}

LRESULT CallSavedProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (g_pfnClipOwnerProc) return ::CallWindowProcW(g_pfnClipOwnerProc, hWnd, message, wParam, lParam);
    return ::DefWindowProcW(hWnd, message, wParam, lParam);
}

bool ClipHoldsText() {
    return g_pInternalClip && (g_pInternalClip->m_nKind == 2 || g_pInternalClip->m_nKind == 3);
}

// Hands the block to the clipboard, which owns it from then on; freed when refused.
void HandOver(UINT nFormat, HLOCAL hData) {
    if (!::SetClipboardData(nFormat, hData)) ::LocalFree(hData);
}

}  // namespace

// The block from MakePlainText belongs to this function: it goes to the clipboard as it is for
// CF_TEXT, or is converted and freed for the wide format.
void RenderClipText(const TLClipData& clip, UINT nFormat) {
    HLOCAL hText = clip.MakePlainText();
    if (!hText) return;
    if (nFormat == CF_TEXT) {
        HandOver(CF_TEXT, hText);
        return;
    }
    std::u16string strWide;
    if (auto* pText = static_cast<const char*>(::LocalLock(hText))) {
        strWide = Cp949ToWide(pText, std::strlen(pText));
        ::LocalUnlock(hText);
    }
    ::LocalFree(hText);
    // One unit more than the text for the terminator, which LMEM_ZEROINIT supplies: "abc" takes 8
    // bytes, of which 6 are copied.
    const SIZE_T cbWide = (strWide.size() + 1) * sizeof(WCHAR);
    HLOCAL hWide = ::LocalAlloc(LMEM_MOVEABLE | LMEM_ZEROINIT, cbWide);
    if (!hWide) return;
    if (auto* pWide = static_cast<WCHAR*>(::LocalLock(hWide))) {
        std::memcpy(pWide, strWide.data(), strWide.size() * sizeof(WCHAR));
        ::LocalUnlock(hWide);
    }
    HandOver(CF_UNICODETEXT, hWide);
}

void RegisterClipboardFormats() {
    // A format that failed to register stays 0 and is tried again on the next call.
    if (!g_cfTalData) g_cfTalData = RegisterNamedFormat(IDS_CLIPFORMAT_TALDATA);
    if (!g_cfObjectDescriptor) g_cfObjectDescriptor = RegisterNamedFormat(IDS_CLIPFORMAT_OBJECT_DESCRIPTOR);
}

LRESULT RenderClipboardFormat(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_RENDERFORMAT: {
            if (!g_pInternalClip) break;
            const UINT nFormat = UINT(wParam);
            // The private data never leave the process: paste reads the internal clip itself.
            if (g_cfTalData && nFormat == g_cfTalData) return 0;
            if ((nFormat == CF_TEXT || nFormat == CF_UNICODETEXT) && ClipHoldsText()) {
                RenderClipText(*g_pInternalClip, nFormat);
                return 0;
            }
            if (nFormat == CF_BITMAP || nFormat == CF_DIB) return 0;
            break;
        }
        case WM_DESTROYCLIPBOARD:
            // Emptied, by the next copy or by another program: what was copied is gone.
            delete g_pInternalClip;
            // Render requests that arrive after this find no clip and go to the saved procedure.
            g_pInternalClip = nullptr;
            break;
        case WM_DESTROY:
            if (WNDPROC pfnSaved = g_pfnClipOwnerProc) {
                ::SetWindowLongPtrW(hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(pfnSaved));
                // A later owner window is subclassed afresh.
                g_pfnClipOwnerProc = nullptr;
                // Called through the local copy, since the global was cleared above.
                return ::CallWindowProcW(pfnSaved, hWnd, message, wParam, lParam);
            }
            break;
    }
    return CallSavedProc(hWnd, message, wParam, lParam);
}

void SubclassClipboardOwner(HWND hWnd) {
    // Subclassing the same window twice would save RenderClipboardFormat as its own predecessor,
    // and every message passed on would then recurse without end.
    if (g_pfnClipOwnerProc || !hWnd) return;
    g_pfnClipOwnerProc = reinterpret_cast<WNDPROC>(
        ::SetWindowLongPtrW(hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&RenderClipboardFormat)));
}
