/*
 * Checks the clipboard: opening and ownership, conversion between Unicode and ANSI text, exchange
 * with the desktop through the host, and data rendered only on request. Text travels in movable
 * global memory blocks, filled by MakeText and read back by ReadText. What the owner window is
 * told is read from the message log, and in the delayed rendering test m_hook plays the owner's
 * part.
 */
#include <cstring>
#include <string>

#include "platform/win/clipboard.h"
#include "platform/win/global_memory.h"
#include "user_test_support.h"

namespace {

HGLOBAL MakeText(const std::u16string& text) {
    // One WCHAR more than the text, for the terminating zero by which ReadText finds the end.
    HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE, (text.size() + 1) * sizeof(WCHAR));
    auto p = static_cast<WCHAR*>(GlobalLock(h));
    std::memcpy(p, text.c_str(), (text.size() + 1) * sizeof(WCHAR));
    GlobalUnlock(h);
    return h;
}

std::u16string ReadText(HANDLE h) {
    // A missing handle gives a marker text, so a failed comparison tells it from a block holding
    // empty text.
    if (!h) return u"<none>";
    auto p = static_cast<const WCHAR*>(GlobalLock(h));
    std::u16string s = p ? p : u"";
    GlobalUnlock(h);
    return s;
}

}  // namespace

using Clipboard = UserTest;

TEST_F(Clipboard, TextGoesInAndOutAndToTheDesktop) {
    HWND a = Make(WS_POPUP, 0, 0, 10, 10);
    EXPECT_EQ(SetClipboardData(CF_UNICODETEXT, MakeText(u"x")), nullptr);  // not open
    ASSERT_TRUE(OpenClipboard(a));
    // A second open is refused even to the window that already has the clipboard open.
    EXPECT_FALSE(OpenClipboard(a));
    // Emptying is what makes the opening window the owner, so it comes before the data is set.
    ASSERT_TRUE(EmptyClipboard());
    EXPECT_EQ(GetClipboardOwner(), a);
    ASSERT_NE(SetClipboardData(CF_UNICODETEXT, MakeText(u"한글 text")), nullptr);
    ASSERT_TRUE(CloseClipboard());
    std::u16string desktop;
    ASSERT_TRUE(m_pHost->GetClipboardText(desktop));
    EXPECT_EQ(desktop, u"한글 text");
    // Only Unicode text was set; the ANSI format is offered because it can be converted from it.
    EXPECT_TRUE(IsClipboardFormatAvailable(CF_TEXT));
    EXPECT_EQ(GetClipboardData(CF_UNICODETEXT), nullptr);  // closed
    ASSERT_TRUE(OpenClipboard(nullptr));
    EXPECT_EQ(ReadText(GetClipboardData(CF_UNICODETEXT)), u"한글 text");
    HANDLE ansi = GetClipboardData(CF_TEXT);
    ASSERT_NE(ansi, nullptr);
    // Adding the space and the four letters: 4 + 1 + 4 = 9.
    EXPECT_EQ(std::strlen(static_cast<const char*>(GlobalLock(ansi))), 9u);  // two CP949 Hangul, 2 bytes each
    GlobalUnlock(ansi);
    CloseClipboard();

    // Text copied on the desktop replaces what the program had put there.
    m_log.clear();
    m_pHost->SetClipboardText(u"바깥에서");
    EXPECT_TRUE(IsClipboardFormatAvailable(CF_UNICODETEXT));
    EXPECT_EQ(Count(WM_DESTROYCLIPBOARD, a), 1);
    ASSERT_TRUE(OpenClipboard(a));
    EXPECT_EQ(ReadText(GetClipboardData(CF_UNICODETEXT)), u"바깥에서");
    CloseClipboard();
}

TEST_F(Clipboard, DelayedRenderingAsksTheOwner) {
    HWND owner = Make(WS_POPUP, 0, 0, 10, 10);
    HWND other = Make(WS_POPUP, 0, 0, 10, 10);
    UINT fmt = RegisterClipboardFormatW(u"TalWord Frames");
    ASSERT_NE(fmt, 0u);
    // Format names are compared without regard to case, so this gives the same number.
    EXPECT_EQ(RegisterClipboardFormatW(u"talword frames"), fmt);
    m_hook = [&](HWND h, UINT msg, WPARAM wParam, LPARAM, LRESULT*) {
        if (h != owner) return false;
        if (msg == WM_RENDERFORMAT) {
            // Rendering needs no OpenClipboard.
            if (wParam == CF_UNICODETEXT) SetClipboardData(CF_UNICODETEXT, MakeText(u"늦게 만든 글"));
            if (wParam == fmt) SetClipboardData(fmt, MakeText(u"frames"));
        }
        // This message comes when no window has the clipboard open, so here the owner has to open
        // it before setting data.
        if (msg == WM_RENDERALLFORMATS) {
            EXPECT_TRUE(OpenClipboard(h));
            SetClipboardData(fmt, MakeText(u"all frames"));
            CloseClipboard();
        }
        return false;
    };
    ASSERT_TRUE(OpenClipboard(owner));
    EmptyClipboard();
    // Null is the expected return for a delayed format, not a sign of failure.
    EXPECT_EQ(SetClipboardData(CF_UNICODETEXT, nullptr), nullptr);  // delayed: no data yet
    SetClipboardData(fmt, nullptr);
    CloseClipboard();
    EXPECT_EQ(Count(WM_RENDERFORMAT), 0);
    EXPECT_TRUE(IsClipboardFormatAvailable(CF_TEXT));

    ASSERT_TRUE(OpenClipboard(other));
    // Asking for ANSI text makes the owner render the Unicode text it is converted from. The
    // second call finds that text already there, so the owner is asked just once.
    EXPECT_EQ(ReadText(GetClipboardData(CF_TEXT) ? GetClipboardData(CF_UNICODETEXT) : nullptr),
              u"늦게 만든 글");
    ASSERT_EQ(Count(WM_RENDERFORMAT, owner), 1);
    EXPECT_EQ(Logged(WM_RENDERFORMAT, owner)[0].wParam, WPARAM{CF_UNICODETEXT});
    CloseClipboard();

    // The owner going away renders what is still delayed.
    DestroyWindow(owner);
    // Only fmt is still delayed here; the text was rendered for the other window above.
    EXPECT_EQ(Count(WM_RENDERALLFORMATS), 1);
    ASSERT_TRUE(OpenClipboard(other));
    EXPECT_EQ(ReadText(GetClipboardData(fmt)), u"all frames");
    // Emptying by another window tells nobody once the owner is gone, and takes ownership.
    EmptyClipboard();
    EXPECT_EQ(GetClipboardOwner(), other);
    EXPECT_FALSE(IsClipboardFormatAvailable(fmt));
    CloseClipboard();
}

TEST_F(Clipboard, EmptyingTellsThePreviousOwner) {
    HWND a = Make(WS_POPUP, 0, 0, 10, 10), b = Make(WS_POPUP, 0, 0, 10, 10);
    OpenClipboard(a);
    EmptyClipboard();
    SetClipboardData(CF_UNICODETEXT, MakeText(u"a"));
    CloseClipboard();
    OpenClipboard(b);
    EmptyClipboard();
    CloseClipboard();
    EXPECT_EQ(Count(WM_DESTROYCLIPBOARD, a), 1);
    EXPECT_EQ(GetClipboardOwner(), b);
    // The new owner emptied the clipboard and set nothing, so it owns an empty one.
    EXPECT_EQ(CountClipboardFormats(), 0);
}
