/*
 * Keeps the clipboard's open state and passes data between the program's windows, the store and
 * the desktop. Opening first takes over desktop text that is new, and closing offers changed text
 * back; the remembered desktop text and sequence number stop the same text from going round in
 * circles. Formats set without data are filled in by synchronous messages to the owner, whose
 * handler calls SetClipboardData before the send returns.
 */
#include "platform/win/clipboard.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "platform/win/global_memory.h"
#include "platform/win/host.h"
#include "platform/win/user.h"
#include "platform/win/user_internal.h"

namespace {

struct ClipboardState {
    bool m_bOpen = false;
    HWND m_hOpener = nullptr;
    // A count, so that one rendering request may lead to another. While it is above zero,
    // SetClipboardData works even if the clipboard is not open.
    int m_nRendering = 0;          // inside WM_RENDERFORMAT / WM_RENDERALLFORMATS
    DWORD m_dwPushedSequence = 0;  // the store's state last offered to the desktop
    std::u16string m_strDesktop;   // the desktop text last seen or offered
    bool m_bDesktopKnown = false;
};

ClipboardState& TheClipboardState() {
    static ClipboardState state;
    return state;
}

std::u16string TextOf(HANDLE h) {
    std::u16string text;
    SIZE_T size = GlobalSize(h);
    auto p = static_cast<const WCHAR*>(GlobalLock(h));
    if (!p) return text;
    // The block's size bounds the text even when it lacks its terminator.
    for (SIZE_T i = 0; i < size / sizeof(WCHAR) && p[i]; ++i) text += p[i];
    GlobalUnlock(h);
    return text;
}

// Text that the desktop holds and we did not put there replaces what the clipboard holds.
void TakeDesktopText() {
    ClipboardState& s = TheClipboardState();
    std::u16string text;
    if (!HostGet().GetClipboardText(text)) return;
    // Unchanged text is ignored; otherwise each opening would wipe the other formats the program
    // has put on the clipboard.
    if (s.m_bDesktopKnown && text == s.m_strDesktop) return;
    s.m_strDesktop = text;
    s.m_bDesktopKnown = true;
    HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE, (text.size() + 1) * sizeof(WCHAR));
    if (!h) return;
    auto p = static_cast<WCHAR*>(GlobalLock(h));
    std::copy(text.begin(), text.end(), p);
    p[text.size()] = 0;
    GlobalUnlock(h);
    CClipboardStore& store = ClipboardStore();
    // The owner is read before Empty clears it, so that it can still be told of its loss at the
    // end.
    HWND owner = store.GetOwner();
    store.Empty(nullptr);
    store.SetData(CF_UNICODETEXT, h);
    // Marks this change as already known to the desktop, so that OfferText does not send the text
    // back.
    s.m_dwPushedSequence = store.GetSequenceNumber();
    if (owner && IsWindow(owner)) SendMessageW(owner, WM_DESTROYCLIPBOARD, 0, 0);
}

// Offers the clipboard's text to the desktop once it changed.
void OfferText() {
    ClipboardState& s = TheClipboardState();
    CClipboardStore& store = ClipboardStore();
    if (store.GetSequenceNumber() == s.m_dwPushedSequence) return;
    s.m_dwPushedSequence = store.GetSequenceNumber();
    // Text still waiting for its owner is not fetched just for the desktop. Rendering it later
    // raises the sequence number, and the next OfferText picks it up.
    if (!store.IsFormatAvailable(CF_UNICODETEXT) || store.FormatToRender(CF_UNICODETEXT)) return;
    HANDLE h = store.GetData(CF_UNICODETEXT);
    if (!h) return;
    s.m_strDesktop = TextOf(h);
    s.m_bDesktopKnown = true;
    HostGet().SetClipboardText(s.m_strDesktop);
}

void Render(UINT format) {
    CClipboardStore& store = ClipboardStore();
    // The format asked of the owner can differ from the one requested: if CF_UNICODETEXT was set
    // without data and CF_TEXT is wanted, the message carries CF_UNICODETEXT, and GetData converts
    // the result.
    UINT need = store.FormatToRender(format);
    HWND owner = store.GetOwner();
    if (!need || !IsWindow(owner)) return;
    ++TheClipboardState().m_nRendering;
    SendMessageW(owner, WM_RENDERFORMAT, need, 0);
    --TheClipboardState().m_nRendering;
}

}  // namespace

BOOL OpenClipboard(HWND hWndNewOwner) {
    ClipboardState& s = TheClipboardState();
    // A second open fails even for the same window. A null window is accepted, but EmptyClipboard
    // then leaves no owner, and delayed formats are refused.
    if (s.m_bOpen || (hWndNewOwner && !IsWindow(hWndNewOwner))) return FALSE;
    TakeDesktopText();
    s.m_bOpen = true;
    s.m_hOpener = hWndNewOwner;
    return TRUE;
}

BOOL CloseClipboard() {
    ClipboardState& s = TheClipboardState();
    if (!s.m_bOpen) return FALSE;
    s.m_bOpen = false;
    s.m_hOpener = nullptr;
    OfferText();
    return TRUE;
}

BOOL EmptyClipboard() {
    ClipboardState& s = TheClipboardState();
    if (!s.m_bOpen) return FALSE;
    CClipboardStore& store = ClipboardStore();
    HWND old = store.GetOwner();
    if (old && IsWindow(old)) SendMessageW(old, WM_DESTROYCLIPBOARD, 0, 0);
    store.Empty(s.m_hOpener);
    return TRUE;
}

HANDLE SetClipboardData(UINT format, HANDLE hMem) {
    ClipboardState& s = TheClipboardState();
    CClipboardStore& store = ClipboardStore();
    if (!s.m_bOpen && s.m_nRendering == 0) return nullptr;
    // Delayed rendering needs an owner to ask.
    if (!hMem && !IsWindow(store.GetOwner())) return nullptr;
    // Zero cannot be a format, because EnumClipboardFormats uses it for both the start and the end
    // of the list.
    if (format == 0) return nullptr;
    return store.SetData(format, hMem);
}

HANDLE GetClipboardData(UINT format) {
    if (!TheClipboardState().m_bOpen) return nullptr;
    Render(format);
    return ClipboardStore().GetData(format);
}

BOOL IsClipboardFormatAvailable(UINT format) {
    // While the clipboard is open its contents must not change under the opener, so the desktop is
    // looked at only when it is closed.
    if (!TheClipboardState().m_bOpen) TakeDesktopText();
    return ClipboardStore().IsFormatAvailable(format) ? TRUE : FALSE;
}

UINT EnumClipboardFormats(UINT format) {
    if (!TheClipboardState().m_bOpen) return 0;
    std::vector<UINT> formats = ClipboardStore().Formats();
    if (format == 0) return formats.empty() ? 0 : formats.front();
    // With only CF_UNICODETEXT set, the calls go 0 to 13, 13 to 1 and 1 to 0. An unknown format
    // also ends the walk.
    auto it = std::find(formats.begin(), formats.end(), format);
    return it == formats.end() || it + 1 == formats.end() ? 0 : *(it + 1);
}

int CountClipboardFormats() {
    return static_cast<int>(ClipboardStore().Formats().size());
}

HWND GetClipboardOwner() {
    return ClipboardStore().GetOwner();
}
HWND GetOpenClipboardWindow() {
    return TheClipboardState().m_bOpen ? TheClipboardState().m_hOpener : nullptr;
}

// Has to run while the window can still handle messages, as this is the last chance to get the
// data it promised. The clipboard may be closed at this point, so OfferText is called here and not
// left to CloseClipboard.
void ClipboardOnWindowDestroying(HWND hWnd) {
    ClipboardState& s = TheClipboardState();
    CClipboardStore& store = ClipboardStore();
    if (store.GetOwner() != hWnd) {
        if (s.m_hOpener == hWnd) s.m_hOpener = nullptr;
        return;
    }
    if (!store.DelayedFormats().empty()) {
        ++s.m_nRendering;
        SendMessageW(hWnd, WM_RENDERALLFORMATS, 0, 0);
        --s.m_nRendering;
        OfferText();
    }
    if (s.m_hOpener == hWnd) s.m_hOpener = nullptr;
}

void ClipboardResetForTests() {
    TheClipboardState() = ClipboardState();
    ClipboardStore().Empty(nullptr);
}
