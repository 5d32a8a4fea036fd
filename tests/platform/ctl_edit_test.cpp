// The single-line edit: keys and selection, clipboard keys, notifications, and Hangul composed in
// place.
#include <string>
#include <vector>

#include "dialog_test_support.h"
#include "platform/win/clipboard.h"
#include "platform/win/global_memory.h"
#include "platform/win/ime.h"
#include "platform/win/msgbox.h"

namespace {

// The parent and edit are built anew for each test, with the focus on the edit so that injected
// keys reach it. Tests drive it through Press or plain messages, then read the outcome back
// through Sel, Notes and ClipboardText.
class Edit : public DialogTest {
  protected:
    void SetUp() override {
        DialogTest::SetUp();
        m_hParent = Make(WS_POPUP | WS_VISIBLE, 0, 0, 300, 100);
        m_hEdit = CreateWindowExW(0, WC_EDITW, u"", WS_CHILD | WS_VISIBLE | WS_BORDER | ES_AUTOHSCROLL, 10,
                                  10, 200, 20, m_hParent, reinterpret_cast<HMENU>(5), nullptr, nullptr);
        // A fatal failure in SetUp keeps the test body from running, so tests may use m_hEdit
        // without checking it.
        ASSERT_NE(m_hEdit, nullptr);
        // InputKey names no window: keyboard input goes to whichever window has the focus.
        SetFocus(m_hEdit);
    }
    // Keys, each with '^' for Ctrl or '+' for Shift held.
    void Press(const std::vector<std::pair<UINT, char>>& keys) {
        // The whole sequence is injected before the queue is pumped, so a handler must go by the
        // modifier state belonging to each key message. By the time the first message is handled,
        // the modifiers have been released again.
        for (auto [vk, mod] : keys) {
            // A modifier of 0 means a bare key, as in {VK_HOME, 0}.
            UINT modVk = mod == '^' ? VK_CONTROL : mod == '+' ? VK_SHIFT : 0;
            if (modVk) InputKey(modVk, TRUE);
            InputKey(vk, TRUE);
            InputKey(vk, FALSE);
            if (modVk) InputKey(modVk, FALSE);
        }
        PumpMessages();
    }
    // The offsets count UTF-16 units and the end is exclusive; a caret without a selection gives
    // two equal numbers. The start is the lower offset, so the direction of selecting can't be
    // told from the result.
    std::pair<int, int> Sel() const {
        DWORD s = 0, e = 0;
        SendMessageW(m_hEdit, EM_GETSEL, reinterpret_cast<WPARAM>(&s), reinterpret_cast<LPARAM>(&e));
        return {static_cast<int>(s), static_cast<int>(e)};
    }
    std::vector<int> Notes() const {
        std::vector<int> codes;
        // WM_COMMAND carries the control in lParam and the notification code in the high word of
        // wParam. The handle is compared because other children, such as the second edit one test
        // makes, report to the same parent.
        for (const LoggedMsg& m : Logged(WM_COMMAND, m_hParent))
            if (reinterpret_cast<HWND>(m.lParam) == m_hEdit) codes.push_back(HIWORD(m.wParam));
        return codes;
    }
    static std::u16string ClipboardText() {
        std::u16string s;
        // An empty string comes back both when the clipboard can't be opened and when it holds no
        // Unicode text.
        if (!OpenClipboard(nullptr)) return s;
        // The handle still belongs to the clipboard: it is locked and unlocked here but not freed,
        // and the text is copied out before CloseClipboard.
        if (HANDLE h = GetClipboardData(CF_UNICODETEXT)) {
            s = static_cast<const WCHAR*>(GlobalLock(h));
            GlobalUnlock(h);
        }
        CloseClipboard();
        return s;
    }

    HWND m_hParent = nullptr;
    HWND m_hEdit = nullptr;
};

}  // namespace

// In the sample text the two syllables are offsets 0 and 1, the space is 2 and "abc" is 3 to 5. So
// Ctrl+Left from the end at 6 lands on 3, the start of the last word, and Shift+Right twice from
// Home selects 0 to 2.
TEST_F(Edit, KeysMoveSelectAndEdit) {
    struct Case {
        const char* name;
        std::vector<std::pair<UINT, char>> keys;
        std::u16string text;
        std::pair<int, int> sel;
    } cases[] = {
        {"home then shift+right twice",
         {{VK_HOME, 0}, {VK_RIGHT, '+'}, {VK_RIGHT, '+'}},
         u"한글 abc",
         {0, 2}},
        {"left collapses to the start",
         {{VK_HOME, 0}, {VK_RIGHT, '+'}, {VK_RIGHT, '+'}, {VK_LEFT, 0}},
         u"한글 abc",
         {0, 0}},
        {"ctrl+left goes a word back", {{VK_LEFT, '^'}}, u"한글 abc", {3, 3}},
        {"delete at the start", {{VK_HOME, 0}, {VK_DELETE, 0}}, u"글 abc", {0, 0}},
        {"backspace at the end", {{VK_BACK, 0}}, u"한글 ab", {5, 5}},
        {"shift+end then typing replaces", {{VK_HOME, 0}, {VK_END, '+'}, {'X', '+'}}, u"X", {1, 1}},
        {"undo brings it back", {{VK_BACK, 0}, {'Z', '^'}}, u"한글 abc", {6, 6}},
        {"ctrl+a selects the whole text", {{VK_HOME, 0}, {'A', '^'}}, u"한글 abc", {0, 6}},
        {"ctrl+a then typing replaces it", {{'A', '^'}, {'X', '+'}}, u"X", {1, 1}},
    };
    for (const Case& c : cases) {
        // The cases share one control, so text and caret are put back before each; otherwise one
        // case's edits would leak into the next.
        SetWindowTextW(m_hEdit, u"한글 abc");
        SendMessageW(m_hEdit, EM_SETSEL, 6, 6);
        Press(c.keys);
        EXPECT_EQ(Text(m_hEdit), c.text) << c.name;
        EXPECT_EQ(Sel(), c.sel) << c.name;
    }
}

TEST_F(Edit, ClipboardKeysCutCopyAndPaste) {
    SetWindowTextW(m_hEdit, u"abcdef");
    // Offsets 1 to 3 cover "bc".
    SendMessageW(m_hEdit, EM_SETSEL, 1, 3);
    Press({{'C', '^'}});
    EXPECT_EQ(ClipboardText(), u"bc");
    // End drops the selection first, so the paste adds at offset 6 and replaces nothing.
    Press({{VK_END, 0}, {'V', '^'}});
    EXPECT_EQ(Text(m_hEdit), u"abcdefbc");
    // Shift+Delete cuts and Shift+Insert pastes, the older pair of clipboard keys. The cut leaves
    // the caret at 0, which is why the paste below puts "a" back in front.
    Press({{VK_HOME, 0}, {VK_RIGHT, '+'}, {VK_DELETE, '+'}});
    EXPECT_EQ(ClipboardText(), u"a");
    EXPECT_EQ(Text(m_hEdit), u"bcdefbc");
    Press({{VK_INSERT, '+'}});
    EXPECT_EQ(Text(m_hEdit), u"abcdefbc");
    // A masked edit gives nothing away.
    SendMessageW(m_hEdit, EM_SETPASSWORDCHAR, u'*', 0);
    SendMessageW(m_hEdit, EM_SETSEL, 0, -1);
    Press({{'C', '^'}, {'X', '^'}});
    // This "a" is left from the Shift+Delete above. Had Ctrl+C or Ctrl+X copied from the masked
    // edit, it would have been replaced.
    EXPECT_EQ(ClipboardText(), u"a");
    EXPECT_EQ(Text(m_hEdit), u"abcdefbc");
}

TEST_F(Edit, ChangesNotifyTheParentAndTextNeverOverrunsTheBuffer) {
    // Drops what creating and focusing the edit logged, so that the exact comparison below sees
    // just the key's notifications.
    m_log.clear();
    Press({{'A', 0}});
    // The order matters as well as the set: EN_UPDATE comes before the new text is shown,
    // EN_CHANGE after.
    EXPECT_EQ(Notes(), (std::vector<int>{EN_UPDATE, EN_CHANGE}));
    m_log.clear();
    Press({{VK_LEFT, 0}});
    EXPECT_TRUE(Notes().empty());
    SetWindowTextW(m_hEdit, u"가나다라");
    WCHAR buf[4] = {u'#', u'#', u'#', u'#'};
    // The size of 3 includes the terminator, so two syllables fit and the return value counts them
    // without it. The untouched '#' in buf[3] proves that nothing was written past the size given.
    EXPECT_EQ(GetWindowTextW(m_hEdit, buf, 3), 2);
    // Both strings are built with an explicit length so that the terminator is compared too.
    EXPECT_EQ(std::u16string(buf, 3), std::u16string(u"가나\0", 3));
    EXPECT_EQ(buf[3], u'#');
    // Without ES_AUTOHSCROLL the text stops at the edit's width.
    HWND narrow = CreateWindowExW(0, WC_EDITW, u"", WS_CHILD | WS_VISIBLE, 10, 40, 30, 20, m_hParent, nullptr,
                                  nullptr, nullptr);
    SetFocus(narrow);
    Type(m_hParent, u"wwwwwwwwwwwwwwwwwwww");
    // The bounds are loose because the number of letters that fit in 30 pixels depends on the
    // font; what counts is that some went in and far fewer than 20.
    EXPECT_LT(GetWindowTextLengthW(narrow), 10);
    EXPECT_GT(GetWindowTextLengthW(narrow), 0);
}

// A number edit in Hangul mode: letters the input method composes are dropped with a beep, digits
// go in, and nothing being composed shows.
TEST_F(Edit, NumberEditTakesOnlyDigitsFromTheInputMethod) {
    // The bit is added to the current style so that the others, such as ES_AUTOHSCROLL, are kept.
    SetWindowLongW(m_hEdit, GWL_STYLE, GetWindowLongW(m_hEdit, GWL_STYLE) | ES_NUMBER);
    HIMC himc = ImmGetContext(m_hEdit);
    ImmSetConversionStatus(himc, IME_CMODE_HANGUL, IME_SMODE_NONE);
    MessageBoxRecorder recorder;
    Press({{'2', 0}, {'X', 0}});
    EXPECT_EQ(Text(m_hEdit), u"2");
    Press({{'0', 0}, {'R', 0}, {'K', 0}, {'5', 0}});
    EXPECT_EQ(Text(m_hEdit), u"205");
    // Three letter keys give two beeps: X alone composes ㅌ, while R and K together compose 가. The
    // beep goes with the composition, not with the key.
    EXPECT_EQ(recorder.BeepCount(), 2);
    // Releasing the context does not reset its mode, so Latin is set again first.
    ImmSetConversionStatus(himc, IME_CMODE_ALPHANUMERIC, IME_SMODE_NONE);
    ImmReleaseContext(m_hEdit, himc);
}

TEST_F(Edit, HangulIsComposedInPlaceAndCutByTheLimit) {
    HIMC himc = ImmGetContext(m_hEdit);
    ImmSetConversionStatus(himc, IME_CMODE_HANGUL, IME_SMODE_NONE);
    SetWindowTextW(m_hEdit, u"a");
    SendMessageW(m_hEdit, EM_SETSEL, 1, 1);
    RECT r;
    GetWindowRect(m_hEdit, &r);
    // Counts the pixels that aren't white, after painting what is pending. The two-pixel inset
    // keeps the border out of the count.
    auto ink = [&] {
        UpdateWindow(m_hParent);
        int n = 0;
        for (int y = r.top + 2; y < r.bottom - 2; ++y)
            for (int x = r.left + 2; x < r.right - 2; ++x) n += Pixel(x, y) != RGB(255, 255, 255);
        return n;
    };
    int before = ink();
    Press({{'R', 0}, {'K', 0}});  // ㄱ ㅏ: 가 being composed
    // A syllable still being composed is drawn but is not yet part of the text, so the window text
    // stays "a" while the ink grows.
    EXPECT_EQ(Text(m_hEdit), u"a");
    EXPECT_GT(ink(), before + 20);
    POINT caret;
    GetCaretPos(&caret);
    // Position 1 is just after "a", where the composition starts; the caret has to stand to the
    // right of it.
    EXPECT_GT(caret.x, LOWORD(SendMessageW(m_hEdit, EM_POSFROMCHAR, 1, 0)));
    // The space ends the composition and is then typed itself, which makes the text three units
    // long.
    Press({{VK_SPACE, 0}});
    EXPECT_EQ(Text(m_hEdit), u"a가 ");

    // At the limit a completed syllable is dropped, never half inserted.
    SendMessageW(m_hEdit, EM_LIMITTEXT, 3, 0);
    // The text already has the three units the limit allows, so neither the syllable nor the space
    // after it finds room.
    SendMessageW(m_hEdit, EM_SETSEL, 3, 3);
    Press({{'R', 0}, {'K', 0}, {VK_SPACE, 0}});
    EXPECT_EQ(Text(m_hEdit), u"a가 ");
    ImmSetConversionStatus(himc, IME_CMODE_ALPHANUMERIC, IME_SMODE_NONE);
    ImmReleaseContext(m_hEdit, himc);
}

// Shift+Space switches the input method in an edit control, as the Hangul key does everywhere; a
// syllable being composed is completed first, the space is not typed, and the host shows the mode.
TEST_F(Edit, ShiftSpaceSwitchesHangulAndLatinAndTheHostShowsTheMode) {
    EXPECT_EQ(m_pHost->ShownInputMode(), 0);
    // After the switch, G K S compose 한 and R M F compose 글. The second syllable is still open
    // when the mode is read below.
    Press({{VK_SPACE, '+'}, {'G', 0}, {'K', 0}, {'S', 0}, {'R', 0}, {'M', 0}, {'F', 0}});
    EXPECT_EQ(m_pHost->ShownInputMode(), 1);
    // The switch has to complete 글 before the Latin letters arrive, or the text would lose it.
    Press({{VK_SPACE, '+'}, {'A', 0}, {'B', 0}});
    EXPECT_EQ(Text(m_hEdit), u"한글ab");
    EXPECT_EQ(m_pHost->ShownInputMode(), 0);
    // Two presses of the Hangul key go to Hangul and back, which leaves the mode in Latin as it
    // was at the start.
    Press({{VK_HANGUL, 0}});
    EXPECT_EQ(m_pHost->ShownInputMode(), 1);
    Press({{VK_HANGUL, 0}});
    EXPECT_EQ(m_pHost->ShownInputMode(), 0);
}
