// Korean input in the running program: keys go through the keyboard input, so the IME composes
// them and the view writes the syllable into the text.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "model/base/open_flags.h"
#include "model/context/caret.h"
#include "model/context/tal_op.h"
#include "model/document/char_node.h"
#include "model/document/document.h"
#include "model/document/line.h"
#include "model/settings/app_env.h"
#include "platform/win/codepage.h"
#include "platform/win/ime.h"
#include "platform/win/input.h"
#include "platform/win/user.h"
#include "res/command_ids.h"
#include "shell/main_frame.h"
#include "shell/shell_fixture.h"
#include "shell/tal_view.h"
#include "undo/text_range_undo.h"
#include "undo/undo_manager.h"

namespace {

const WORD kGiyeok = 0xA4A1;  // ㄱ
const WORD kGa = 0xB0A1;      // 가
const WORD kGan = 0xB0A3;     // 간
const WORD kNa = 0xB3AA;      // 나
const WORD kA = 0xBEC6;       // 아
const WORD kHa = 0xC7CF;      // 하

class ImeInput : public ShellFixture {
  protected:
    // A key pressed and released at the keyboard, as the IME sees it.
    static void Press(UINT vk, bool shift = false) {
        if (shift) InputKey(VK_SHIFT, TRUE);
        InputKey(vk, TRUE);
        InputKey(vk, FALSE);
        if (shift) InputKey(VK_SHIFT, FALSE);
    }
    // Letters by their key caps: in Hangul mode "rks" is ㄱ ㅏ ㄴ.
    static void Type(const char* keys) {
        for (; *keys; ++keys) Press(*keys >= 'a' && *keys <= 'z' ? UINT(*keys - 32) : UINT(*keys));
    }
    // Text editing with the caret at the start of the new document's text, in Hangul mode.
    void StartHangul() {
        Then([] {
            View()->SetTextEditMode(TRUE);
            Op()->m_pCaret->SetImeMode(TRUE);
            ASSERT_TRUE(TLCaret::GetImeMode());
        });
    }
    // The codes of the first text line without its paragraph mark.
    static std::vector<WORD> Codes() {
        std::vector<WORD> codes;
        const TLLine* line = Doc()->GetFirstTextLine();
        for (int i = 0; line && i < line->GetCharCount(); ++i) codes.push_back(line->GetNodeAt(i)->GetCode());
        if (!codes.empty() && codes.back() == 10) codes.pop_back();
        return codes;
    }
    static TLUndoManager* Undo() { return Op()->GetUndoManager(); }
    // The undo stack's codes, newest first.
    static std::vector<int> Records() {
        std::vector<int> codes;
        for (const TLUndoEntry* e = Undo()->GetUndoTop(); e; e = e->next) codes.push_back(e->code);
        return codes;
    }
    // How many characters the newest typing record holds.
    static int TypedCount() {
        const TLUndoEntry* top = Undo()->GetUndoTop();
        return top && top->code == UNDO_TYPING ? static_cast<const TLUndoTextRange*>(top->record)->m_nCount
                                               : 0;
    }
};

}  // namespace

TEST_F(ImeInput, ASyllableIsComposedInOneNodeAndOneTypingRecord) {
    StartHangul();
    const struct {
        char key;
        WORD code;
    } steps[] = {{'r', kGiyeok}, {'k', kGa}, {'s', kGan}};
    for (const auto& step : steps) {
        Then([step] { Type(std::string(1, step.key).c_str()); });
        Then([step] {
            EXPECT_EQ(Codes(), std::vector<WORD>{step.code}) << step.key;
            EXPECT_TRUE(g_bImeComposing);
            EXPECT_EQ(Records(), std::vector<int>{UNDO_TYPING});
            EXPECT_EQ(TypedCount(), 1);
            EXPECT_EQ(Op()->m_pCaret->m_nIndex, 1);
        });
    }
    // Right completes the syllable where it stands.
    Then([] { Press(VK_RIGHT); });
    Then([] {
        EXPECT_EQ(Codes(), std::vector<WORD>{kGan});
        EXPECT_FALSE(g_bImeComposing);
        EXPECT_EQ(Records(), std::vector<int>{UNDO_TYPING});
        EXPECT_EQ(TypedCount(), 1);
        // One undo step takes the whole syllable.
        Undo()->Undo(Op());
        EXPECT_EQ(Codes(), std::vector<WORD>{});
        Undo()->Redo(Op());
        EXPECT_EQ(Codes(), std::vector<WORD>{kGan});
        // Space is no jamo: it arrives as a character, and typing goes on in the same entry.
        Press(VK_SPACE);
    });
    Then([] {
        EXPECT_EQ(Codes(), (std::vector<WORD>{kGan, ' '}));
        EXPECT_EQ(Records(), std::vector<int>{UNDO_TYPING});
        EXPECT_EQ(TypedCount(), 2);
        EXPECT_FALSE(Undo()->CanRedo());
    });
    EXPECT_EQ(Run(), 0);
}

TEST_F(ImeInput, ErasingEveryJamoTakesOnlyTheProvisionalSyllable) {
    StartHangul();
    Then([] {
        View()->SendMessage(WM_CHAR, 'x', 1);
        Type("rk");
        Press(VK_BACK);
        Press(VK_BACK);
    });
    Then([] {
        EXPECT_EQ(Codes(), std::vector<WORD>{'x'});
        EXPECT_FALSE(g_bImeComposing);
        // The next composition starts right after the text that stayed.
        Type("r");
    });
    Then([] {
        EXPECT_EQ(Codes(), (std::vector<WORD>{'x', kGiyeok}));
        EXPECT_TRUE(g_bImeComposing);
        // An empty composition with nothing composed takes nothing.
        Press(VK_RIGHT);
    });
    Then([] {
        ASSERT_FALSE(g_bImeComposing);
        View()->SendMessage(WM_IME_COMPOSITION, 0, GCS_COMPSTR);
        View()->InsertProvisionalSyllable("");
        EXPECT_EQ(Codes(), (std::vector<WORD>{'x', kGiyeok}));
    });
    EXPECT_EQ(Run(), 0);
}

TEST_F(ImeInput, AResultOfTwoSyllablesReplacesTheProvisionalOneAndInsertsTheSecond) {
    StartHangul();
    Then([] { Type("r"); });
    Then([] {
        ASSERT_TRUE(g_bImeComposing);
        View()->InsertImeResult(WideToCp949(u"가나"));
        EXPECT_EQ(Codes(), (std::vector<WORD>{kGa, kNa}));
        EXPECT_FALSE(g_bImeComposing);
        EXPECT_EQ(Records(), std::vector<int>{UNDO_TYPING});
        EXPECT_EQ(TypedCount(), 2);
        // The IME drops its own syllable: the emptied composition finds nothing provisional.
        HIMC himc = ImmGetContext(View()->m_hWnd);
        ImmNotifyIME(himc, NI_COMPOSITIONSTR, CPS_CANCEL, 0);
        ImmReleaseContext(View()->m_hWnd, himc);
        EXPECT_EQ(Codes(), (std::vector<WORD>{kGa, kNa}));
        // The IME's own way: ㅏ after 간 completes 가 and starts 나.
        Op()->m_pCaret->MoveLineEnd();
        Type("rksk");
    });
    Then([] {
        EXPECT_EQ(Codes(), (std::vector<WORD>{kGa, kNa, kGa, kNa}));
        EXPECT_TRUE(g_bImeComposing);
    });
    EXPECT_EQ(Run(), 0);
}

TEST_F(ImeInput, ShiftSpaceSwitchesOncePerPress) {
    StartHangul();
    Then([] { Type("r"); });
    // In a composition the chord completes the syllable and switches; its space is no text.
    Then([] { Press(VK_SPACE, true); });
    Then([] {
        EXPECT_FALSE(TLCaret::GetImeMode());
        EXPECT_FALSE(Op()->m_pCaret->m_bImeHangul);
        EXPECT_EQ(Codes(), std::vector<WORD>{kGiyeok});
        EXPECT_FALSE(g_bImeComposing);
        // Outside a composition the accelerator switches, in both directions.
        Press(VK_SPACE, true);
    });
    Then([] {
        EXPECT_TRUE(TLCaret::GetImeMode());
        EXPECT_TRUE(Op()->m_pCaret->m_bImeHangul);
        Press(VK_SPACE, true);
    });
    Then([] {
        EXPECT_FALSE(TLCaret::GetImeMode());
        EXPECT_EQ(Codes(), std::vector<WORD>{kGiyeok});
        // A read-only document keeps the mode.
        Doc()->m_dwFlags |= DOC_READ_ONLY;
        Press(VK_SPACE, true);
    });
    Then([] {
        EXPECT_FALSE(TLCaret::GetImeMode());
        Doc()->m_dwFlags &= ~DWORD(DOC_READ_ONLY);
    });
    EXPECT_EQ(Run(), 0);
}

TEST_F(ImeInput, TypingRecordsMergeAtOnePlace) {
    struct Case {
        const char* name;
        std::vector<UINT> keys;  // lower-case letters are key caps
        std::vector<WORD> codes;
        std::vector<int> records;
        int lastCount;
    };
    const Case cases[] = {
        // 가 아 하 typed in a row.
        {"three in a row", {'r', 'k', 'd', 'k', 'g', 'k', VK_RIGHT}, {kGa, kA, kHa}, {UNDO_TYPING}, 3},
        // 가, then Left and Right back to where the record ends, then 나: still one place.
        {"a move back to the same place",
         {'r', 'k', VK_RIGHT, VK_LEFT, VK_RIGHT, 's', 'k', VK_RIGHT},
         {kGa, kNa},
         {UNDO_TYPING},
         2},
        // 가, then Left, then 나 before it: another place, another record.
        {"a move elsewhere",
         {'r', 'k', VK_RIGHT, VK_LEFT, 's', 'k', VK_RIGHT},
         {kNa, kGa},
         {UNDO_TYPING, UNDO_TYPING},
         1},
    };
    for (const Case& c : cases) {
        StartHangul();
        Then([&c] {
            for (UINT key : c.keys) Press(key >= 'a' && key <= 'z' ? key - 32 : key);
        });
        Then([&c] {
            EXPECT_EQ(Codes(), c.codes) << c.name;
            EXPECT_EQ(Records(), c.records) << c.name;
            EXPECT_EQ(TypedCount(), c.lastCount) << c.name;
        });
        EXPECT_EQ(Run(), 0);
    }
}

TEST_F(ImeInput, AnImeCharacterReplacesASelection) {
    StartHangul();
    Then([] {
        View()->SendMessage(WM_CHAR, 'a', 1);
        View()->SendMessage(WM_CHAR, 'b', 1);
        TLCaret* caret = Op()->m_pCaret;
        caret->SetAnchor(caret->m_pLine, 0);
        caret->SetPosition(caret->m_pLine, 2, CARET_SELECTION, FALSE, FALSE);
        ASSERT_TRUE(caret->HasSelection());
        Type("r");
    });
    Then([] {
        EXPECT_EQ(Codes(), std::vector<WORD>{kGiyeok});
        // The syllable, the selection it replaced, and the letters typed before.
        EXPECT_EQ(Records(), (std::vector<int>{UNDO_TYPING, UNDO_DELETE_BLOCK, UNDO_TYPING}));
    });
    EXPECT_EQ(Run(), 0);
}

TEST_F(ImeInput, TypedTextThenASyllableSelectedAndDeleted) {
    Then([] {
        View()->SetTextEditMode(TRUE);
        Op()->m_pCaret->SetImeMode(FALSE);
        Type("abc");
        Press(VK_HANGUL);
        Type("rks");
        Press(VK_RIGHT);  // completes 간
    });
    Then([] {
        // Shift+Left's command has no handler yet: the caret extends the selection itself.
        ASSERT_TRUE(Op()->m_pCaret->ExtendSelection(VK_LEFT));
        Press(VK_DELETE);
    });
    Then([] {
        EXPECT_EQ(Codes(), (std::vector<WORD>{'a', 'b', 'c'}));
        EXPECT_EQ(Records(), (std::vector<int>{UNDO_DELETE_BLOCK, UNDO_TYPING}));
    });
    EXPECT_EQ(Run(), 0);
}

TEST_F(ImeInput, QuotesOfAResultTurnWithSmartPunctuation) {
    const BYTE before = g_AppEnv.GetByte(ENV_SMART_PUNCT);
    Then([] {
        View()->SetTextEditMode(TRUE);
        g_AppEnv.SetByte(ENV_SMART_PUNCT, 1);
        View()->InsertImeResult("\"a\"");
        g_AppEnv.SetByte(ENV_SMART_PUNCT, 0);
        View()->InsertImeResult("\"");
        EXPECT_EQ(Codes(), (std::vector<WORD>{0xA1B0, 'a', 0xA1B1, '"'}));
    });
    EXPECT_EQ(Run(), 0);
    g_AppEnv.SetByte(ENV_SMART_PUNCT, before);
}

TEST_F(ImeInput, CancellingKeepsTheSyllableAsTyped) {
    StartHangul();
    Then([] { Type("rks"); });
    Then([] {
        ASSERT_TRUE(g_bImeComposing);
        // The main frame cancels modes (a menu, a dialog coming up).
        Frame()->SendMessage(WM_CANCELMODE);
        EXPECT_FALSE(g_bImeComposing);
        EXPECT_EQ(Codes(), std::vector<WORD>{kGan});
        EXPECT_EQ(TypedCount(), 1);
        // The IME has nothing left: the next key starts a new syllable after it.
        Type("r");
    });
    Then([] { EXPECT_EQ(Codes(), (std::vector<WORD>{kGan, kGiyeok})); });
    EXPECT_EQ(Run(), 0);
}

TEST_F(ImeInput, MessagesAreConsumedExceptTheNotifications) {
    Then([] {
        View()->SetTextEditMode(TRUE);
        struct Case {
            UINT message;
            WPARAM wParam;
            BOOL handled;
        } const cases[] = {
            {WM_IME_STARTCOMPOSITION, 0, TRUE},
            {WM_IME_ENDCOMPOSITION, 0, TRUE},
            {WM_IME_CONTROL, 0, TRUE},
            {WM_IME_COMPOSITIONFULL, 0, TRUE},
            {WM_IME_NOTIFY, IMN_SETOPENSTATUS, FALSE},
            {WM_IME_NOTIFY, IMN_SETCONVERSIONMODE, FALSE},
        };
        for (const Case& c : cases) {
            LRESULT result = 0;
            EXPECT_EQ(View()->OnImeMessage(c.message, c.wParam, 0, &result), c.handled) << c.message;
            if (c.handled) {
                EXPECT_EQ(result, 1) << c.message;
            }
        }
        // The mode notification re-reads the IME's mode into the caret.
        TLCaret* caret = Op()->m_pCaret;
        caret->SetImeMode(FALSE);
        caret->m_bImeHangul = TRUE;
        View()->OnImeMessage(WM_IME_NOTIFY, IMN_SETCONVERSIONMODE, 0, nullptr);
        EXPECT_FALSE(caret->m_bImeHangul);
    });
    EXPECT_EQ(Run(), 0);
}

TEST_F(ImeInput, TheFocusReadsTheImeModeIntoTheCaret) {
    Then([] {
        View()->SetTextEditMode(TRUE);
        TLCaret* caret = Op()->m_pCaret;
        // The mode changed while the caret did not hear of it.
        HIMC himc = ImmGetContext(Frame()->m_hWnd);
        ImmSetConversionStatus(himc, IME_CMODE_NATIVE, IME_SMODE_NONE);
        ImmReleaseContext(Frame()->m_hWnd, himc);
        caret->m_bImeHangul = FALSE;
        ::SetFocus(Frame()->m_hWnd);
        ::SetFocus(View()->m_hWnd);
        EXPECT_TRUE(caret->m_bImeHangul);
        EXPECT_TRUE(caret->m_bShown);
    });
    EXPECT_EQ(Run(), 0);
}

// A syllable in composition is completed where it was typed before anything moves the caret or
// takes the keys elsewhere: the next jamo starts a new syllable instead of overwriting the one before
// the new caret.
TEST_F(ImeInput, APressACommandAModeSwitchOrTheFocusCompletesTheSyllableFirst) {
    const WORD kJamoA = 0xA4BF;  // ㅏ
    struct Case {
        const char* name;
        std::function<void(POINT)> act;  // gets the client point between 나 and 아
        std::vector<WORD> codes;         // after ㅏ is typed
    };
    const Case cases[] = {
        {"a tap between the syllables",
         [](POINT pt) {
             View()->ClientToScreen(&pt);
             InputMouseButton(VK_LBUTTON, TRUE, pt.x, pt.y);
             InputMouseButton(VK_LBUTTON, FALSE, pt.x, pt.y);
         },
         {kNa, kJamoA, kA, kGiyeok}},
        {"the command to the document start",
         [](POINT) { Frame()->PostMessage(WM_COMMAND, ID_DOC_START, 0); },
         {kJamoA, kNa, kA, kGiyeok}},
        {"frame selection and back",
         [](POINT) {
             Frame()->PostMessage(WM_COMMAND, ID_MODE_FRAME_SELECT, 0);
             Frame()->PostMessage(WM_COMMAND, ID_MODE_TEXT_EDIT, 0);
         },
         {kNa, kA, kGiyeok, kJamoA}},
        {"the focus away and back",
         [](POINT) {
             ::SetFocus(Frame()->m_hWnd);
             ::SetFocus(View()->m_hWnd);
         },
         {kNa, kA, kGiyeok, kJamoA}},
    };
    for (const Case& c : cases) {
        POINT between{};
        StartHangul();
        Then([] { Type("sk"); });
        Then([&between] {
            const TLCaret* caret = Op()->m_pCaret;
            between = {caret->m_nCaretX, caret->m_nCaretY + caret->m_nCaretHeight / 2};
            // 아 completed by Right (the caret stays at the end), then ㄱ in composition.
            Type("dk");
            Press(VK_RIGHT);
            Type("r");
        });
        Then([&c, &between] {
            ASSERT_EQ(Codes(), (std::vector<WORD>{kNa, kA, kGiyeok})) << c.name;
            ASSERT_TRUE(g_bImeComposing) << c.name;
            c.act(between);
        });
        Then([&c] {
            EXPECT_FALSE(g_bImeComposing) << c.name;
            EXPECT_EQ(Codes(), (std::vector<WORD>{kNa, kA, kGiyeok})) << c.name;
            Type("k");
        });
        Then([&c] { EXPECT_EQ(Codes(), c.codes) << c.name; });
        EXPECT_EQ(Run(), 0) << c.name;
    }
}

// Keys that no caret takes compose nothing: after a tap puts the caret back, the next jamo stands
// alone, and nothing typed before it turns up there.
TEST_F(ImeInput, KeysWithoutACaretAreNotKeptForTheNextOne) {
    const WORD kNieun = 0xA4A4;  // ㄴ
    POINT start{};
    StartHangul();
    Then([&start] {
        const TLCaret* caret = Op()->m_pCaret;
        start = {caret->m_nCaretX + 1, caret->m_nCaretY + caret->m_nCaretHeight / 2};
        // Frame selection by the mode switch, which a tap in the text ends.
        Frame()->PostMessage(WM_COMMAND, ID_MODE_SWITCH, 0);
    });
    Then([] {
        ASSERT_EQ(Op()->m_pCaret->m_nState, CARET_OFF);
        Type("rksk");
    });
    Then([&start] {
        EXPECT_EQ(Codes(), std::vector<WORD>{});
        EXPECT_FALSE(g_bImeComposing);
        POINT pt = start;
        View()->ClientToScreen(&pt);
        InputMouseButton(VK_LBUTTON, TRUE, pt.x, pt.y);
        InputMouseButton(VK_LBUTTON, FALSE, pt.x, pt.y);
    });
    Then([] {
        ASSERT_EQ(Op()->m_pCaret->m_nState, CARET_SHOWN);
        Type("s");
    });
    Then([] {
        EXPECT_EQ(Codes(), std::vector<WORD>{kNieun});
        EXPECT_TRUE(g_bImeComposing);
    });
    EXPECT_EQ(Run(), 0);
}
