/*
 * Drives the Hangul input method with simulated keys and checks what the focused window receives.
 * The fixture's hook turns composition messages and characters into short texts in m_events, in
 * order of arrival, so that whole sequences can be compared. Letters stand for jamo as on the
 * two-set Korean keyboard: r, k and s give ㄱ, ㅏ and ㄴ. Composing needs Hangul mode, so the tests
 * switch it on first, by key or through the context.
 */
#include <string>

#include "platform/win/ime.h"
#include "user_test_support.h"

namespace {

class Ime : public UserTest {
  protected:
    void SetUp() override {
        UserTest::SetUp();
        m_hView = Make(WS_POPUP | WS_VISIBLE, 0, 0, 100, 100);
        SetFocus(m_hView);
        // The hook only watches: returning false leaves the message to its usual handling.
        m_hook = [this](HWND h, UINT msg, WPARAM wParam, LPARAM lParam, LRESULT*) {
            if (msg == WM_IME_COMPOSITION) {
                HIMC himc = ImmGetContext(h);
                // One message may carry both flags; the finished text is noted before the text
                // still being composed.
                if (lParam & GCS_RESULTSTR) m_events.push_back("result " + Get(himc, GCS_RESULTSTR));
                if (lParam & GCS_COMPSTR) m_events.push_back("comp " + Get(himc, GCS_COMPSTR));
                ImmReleaseContext(h, himc);
            }
            if (msg == WM_IME_STARTCOMPOSITION) m_events.push_back("start");
            if (msg == WM_IME_ENDCOMPOSITION) m_events.push_back("end");
            if (msg == WM_CHAR)
                m_events.push_back("char " + Utf8(std::u16string(1, static_cast<char16_t>(wParam))));
            return false;
        };
    }

    // Encodes each UTF-16 unit by itself, in one byte below 0x80 and in three otherwise: 가
    // (U+AC00) becomes EA B0 80. That fits ASCII, jamo and syllables; units from U+0080 to U+07FF
    // and surrogate pairs need other forms, so keep them out of the tests.
    static std::string Utf8(const std::u16string& s) {
        std::string out;
        for (char16_t c : s) {
            if (c < 0x80) {
                out += static_cast<char>(c);
            } else {
                out += static_cast<char>(0xE0 | (c >> 12));
                out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
                out += static_cast<char>(0x80 | (c & 0x3F));
            }
        }
        return out;
    }
    static std::string Get(HIMC himc, DWORD index) {
        char16_t buf[16] = {};
        LONG n = ImmGetCompositionStringW(himc, index, buf, sizeof buf);
        // The call returns a length in bytes, or a negative error code. Halving gives the number
        // of units: 2 bytes for one syllable.
        return n < 0 ? "error" : Utf8(std::u16string(buf, static_cast<size_t>(n) / 2));
    }
    // Letters have the virtual key code of their capital: 'r' is 114, and 114 - 32 = 82 is 'R'.
    // Other characters pass with their own code, which suits the space. The whole text is queued
    // before it is pumped.
    void Type(const char* keys) {
        for (; *keys; ++keys) {
            UINT vk =
                (*keys >= 'a' && *keys <= 'z') ? static_cast<UINT>(*keys - 32) : static_cast<UINT>(*keys);
            InputKey(vk, TRUE);
            InputKey(vk, FALSE);
        }
        PumpMessages();
    }
    // Shift goes down before the key and up after it, and the whole chord is queued before the
    // first message is handled.
    void Key(UINT vk, bool shift = false) {
        if (shift) InputKey(VK_SHIFT, TRUE);
        InputKey(vk, TRUE);
        InputKey(vk, FALSE);
        if (shift) InputKey(VK_SHIFT, FALSE);
        PumpMessages();
    }
    DWORD Mode() {
        DWORD conv = 0, sent = 0;
        ImmGetConversionStatus(ImmGetContext(m_hView), &conv, &sent);
        return conv;
    }

    HWND m_hView = nullptr;
    std::vector<std::string> m_events;
};

}  // namespace

TEST_F(Ime, TheHangulKeySwitchesAndShiftSpaceIsLeftToTheWindow) {
    Type("r");
    EXPECT_EQ(m_events, (std::vector<std::string>{"char r"}));
    m_events.clear();
    // Shift+Space is the window's: the mode stays and the key arrives as itself.
    Key(VK_SPACE, true);
    EXPECT_EQ(Mode() & IME_CMODE_NATIVE, 0u);
    EXPECT_EQ(Count(WM_IME_NOTIFY, m_hView), 0);
    EXPECT_EQ(Logged(WM_KEYDOWN, m_hView).back().wParam, WPARAM{VK_SPACE});
    Key(VK_HANGUL);
    EXPECT_EQ(Mode() & IME_CMODE_NATIVE, DWORD{IME_CMODE_NATIVE});
    ASSERT_EQ(Count(WM_IME_NOTIFY, m_hView), 1);
    EXPECT_EQ(Logged(WM_IME_NOTIFY, m_hView)[0].wParam, WPARAM{IMN_SETCONVERSIONMODE});
    // A key the input method takes for itself reaches the window as VK_PROCESSKEY instead of its
    // own code.
    EXPECT_EQ(Logged(WM_KEYDOWN, m_hView).back().wParam, WPARAM{VK_PROCESSKEY});
    // In Hangul mode without a composition it still arrives as itself.
    Key(VK_SPACE, true);
    EXPECT_EQ(Logged(WM_KEYDOWN, m_hView).back().wParam, WPARAM{VK_SPACE});
    // During a composition it completes the syllable while the chord is held, and is taken.
    Type("r");
    m_events.clear();
    bool chordHeld = false;
    // Assigning m_hook replaces the fixture's hook, so a copy is kept and called from the new one;
    // without it m_events would stay empty.
    auto hook = m_hook;
    m_hook = [&](HWND h, UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) {
        if (msg == WM_IME_COMPOSITION && (lParam & GCS_RESULTSTR))
            chordHeld = GetKeyState(VK_SPACE) < 0 && GetKeyState(VK_SHIFT) < 0;
        return hook(h, msg, wParam, lParam, result);
    };
    Key(VK_SPACE, true);
    EXPECT_EQ(m_events, (std::vector<std::string>{"result ㄱ", "char ㄱ", "end"}));
    EXPECT_TRUE(chordHeld);
    EXPECT_EQ(Logged(WM_KEYDOWN, m_hView).back().wParam, WPARAM{VK_PROCESSKEY});
    EXPECT_EQ(Mode() & IME_CMODE_NATIVE, DWORD{IME_CMODE_NATIVE});
    Key(VK_HANGUL);
    EXPECT_EQ(Mode() & IME_CMODE_NATIVE, 0u);
    // One notice for each press of the Hangul key, and none for the Shift+Space chords.
    EXPECT_EQ(Count(WM_IME_NOTIFY, m_hView), 2);
}

TEST_F(Ime, TypingComposesSyllablesAndCompletesThem) {
    Key(VK_HANGUL);
    Type("rks");  // ㄱ ㅏ ㄴ
    EXPECT_EQ(m_events, (std::vector<std::string>{"start", "comp ㄱ", "comp 가", "comp 간"}));
    m_events.clear();
    Type("k");  // ㅏ takes the ㄴ into a new syllable: 가 is done
    EXPECT_EQ(m_events, (std::vector<std::string>{"result 가", "char 가", "comp 나"}));
    m_events.clear();
    // Completing on request delivers the result at once.
    EXPECT_TRUE(ImmNotifyIME(ImmGetContext(m_hView), NI_COMPOSITIONSTR, CPS_COMPLETE, 0));
    EXPECT_EQ(m_events, (std::vector<std::string>{"result 나", "char 나", "end"}));
    m_events.clear();
    // Backspace takes back a jamo; a key that composes nothing completes the syllable first.
    Type("rk");
    // Takes ㅏ off 가 and leaves ㄱ, which the period then completes before it arrives as a
    // character.
    Key(VK_BACK);
    Key(VK_OEM_PERIOD);
    EXPECT_EQ(m_events, (std::vector<std::string>{"start", "comp ㄱ", "comp 가", "comp ㄱ", "result ㄱ",
                                                  "char ㄱ", "end", "char ."}));
    m_events.clear();
    // Space and Enter complete and then act as themselves; Shift gives the double consonant.
    InputKey(VK_SHIFT, TRUE);
    // Type sends plain key codes, so the Shift already held is what makes this ㄲ and not ㄱ.
    Type("r");
    // Queued ahead of the next letters, so the vowel is typed without Shift.
    InputKey(VK_SHIFT, FALSE);
    Type("k ");
    EXPECT_EQ(m_events, (std::vector<std::string>{"start", "comp ㄲ", "comp 까", "result 까", "char 까",
                                                  "end", "char  "}));
}

TEST_F(Ime, ConversionStatusAndTheContext) {
    HIMC himc = ImmGetContext(m_hView);
    ASSERT_NE(himc, nullptr);
    EXPECT_EQ(ImmGetContext(reinterpret_cast<HWND>(0x55)), nullptr);
    EXPECT_FALSE(ImmSetConversionStatus(reinterpret_cast<HIMC>(0x55), 1, 0));
    EXPECT_EQ(ImmGetCompositionStringW(reinterpret_cast<HIMC>(0x55), GCS_COMPSTR, nullptr, 0),
              IMM_ERROR_GENERAL);
    ASSERT_TRUE(ImmSetConversionStatus(himc, IME_CMODE_NATIVE | IME_CMODE_SOFTKBD, IME_SMODE_NONE));
    DWORD conv = 0, sent = 1;
    ImmGetConversionStatus(himc, &conv, &sent);
    EXPECT_EQ(conv, DWORD{IME_CMODE_NATIVE | IME_CMODE_SOFTKBD});
    EXPECT_EQ(Count(WM_IME_NOTIFY, m_hView), 1);
    Type("g");
    // With no buffer the call just reports the length in bytes: the single jamo ㅎ takes 2.
    EXPECT_EQ(ImmGetCompositionStringW(himc, GCS_COMPSTR, nullptr, 0), 2);
    // Leaving Hangul mode or closing the IME completes what is being composed.
    ImmSetOpenStatus(himc, FALSE);
    EXPECT_EQ(m_events.back(), "end");
    Type("g");
    // While the input method is closed, the key comes through as an ordinary letter.
    EXPECT_EQ(m_events.back(), "char g");
    // Hangul mode outlasts the closing: "gk" composes 하 without the mode being set again.
    ImmSetOpenStatus(himc, TRUE);
    Type("gk");
    ImmSetConversionStatus(himc, IME_CMODE_ALPHANUMERIC, IME_SMODE_NONE);
    EXPECT_EQ(m_events.back(), "end");
    // The last result can still be read after the composition has ended.
    EXPECT_EQ(Get(himc, GCS_RESULTSTR), "하");
    // Cancelling drops the composition.
    ImmSetConversionStatus(himc, IME_CMODE_NATIVE, IME_SMODE_NONE);
    m_events.clear();
    Type("g");
    ImmNotifyIME(himc, NI_COMPOSITIONSTR, CPS_CANCEL, 0);
    // The window sees the composition become empty and then end, with no result and no character.
    EXPECT_EQ(m_events, (std::vector<std::string>{"start", "comp ㅎ", "comp ", "end"}));
}

TEST_F(Ime, MovingTheFocusCompletesTheCompositionWhereItWas) {
    HWND other = Make(WS_POPUP | WS_VISIBLE, 0, 0, 10, 10);
    // Puts the focus back in case showing the second window moved it.
    SetFocus(m_hView);
    Key(VK_HANGUL);
    Type("dk");  // 아
    m_events.clear();
    SetFocus(other);
    // The window losing the focus gets the syllable, not the one gaining it.
    EXPECT_EQ(m_events, (std::vector<std::string>{"result 아", "char 아", "end"}));
    EXPECT_EQ(Count(WM_IME_ENDCOMPOSITION, other), 0);
}
