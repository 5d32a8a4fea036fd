// Replacing text through the find dialog of the running program, a match that runs over a paragraph
// end among them: the text is typed and the search text selected at the keyboard, Ctrl+F opens the
// dialog, its buttons are clicked, and Ctrl+Z and Ctrl+Y walk the history. Every state on the way
// must save as it did, byte for byte.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "common/text_doc.h"
#include "common/undo_property.h"
#include "editing/find_repl.h"
#include "model/context/caret.h"
#include "model/context/screen_info.h"
#include "model/context/tal_op.h"
#include "model/document/document.h"
#include "model/document/line.h"
#include "platform/afx/wnd.h"
#include "platform/win/dialog_driver.h"
#include "platform/win/user_defs.h"
#include "res/find_replace_ids.h"
#include "shell/shell_fixture.h"
#include "shell/tal_view.h"
#include "undo/undo_manager.h"

namespace {

class FindReplaceUndoE2E : public ShellFixture {
  protected:
    static std::string BodyText() {
        std::string s;
        for (TLLine* l = Doc()->GetFirstTextLine(); l; l = l->NextInFlow()) s += LineText(l);
        return s;
    }
    // Latin letters, spaces and paragraph ends ('\n') typed at the keyboard.
    static void TypeKeys(const char* text) {
        for (; *text; ++text)
            PressKey(*text == '\n'  ? UINT(VK_RETURN)
                     : *text == ' ' ? UINT(VK_SPACE)
                                    : UINT(*text - 'a' + 'A'));
    }
    static void PressTimes(std::initializer_list<UINT> held, UINT vk, int times) {
        for (int i = 0; i < times; ++i) PressChord(held, vk);
    }
    static HWND DialogItem(int id) {
        TLFindRepl* engine = g_ScreenInfo.m_pFindRepl;
        return engine && engine->m_pDialog ? GetDlgItem(engine->m_pDialog->m_hWnd, id) : nullptr;
    }
};

const char kText[] = "cc cc d\necc cc d\necc cc d";

}  // namespace

// The search text "d⏎e" selected, Ctrl+F, "Q" as the replacement, then 모두 바꾸기 once or 바꾸기
// for each match; a Delete key right before the first match may come first. Each undo gives back
// the state before its step, each redo the state after it.
TEST_F(FindReplaceUndoE2E, AMatchOverAParagraphEndIsReplacedAndUndoneExactly) {
    struct Case {
        const char* name;
        bool deleteFirst;  // the space before the first match deleted with the Delete key
        int button;
        int presses;
        const char* replaced;
    };
    static const Case kCases[] = {
        {"replace all", false, IDC_FR_REPLACE_ALL, 1, "cc cc Qcc cc Qcc cc d\n"},
        {"replace one by one", false, IDC_FR_REPLACE, 2, "cc cc Qcc cc Qcc cc d\n"},
        {"Delete, then replace all", true, IDC_FR_REPLACE_ALL, 1, "cc ccQcc cc Qcc cc d\n"},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        auto shots = std::make_shared<std::vector<undoprop::Snapshot>>();
        Then([] {
            View()->SetTextEditMode(TRUE);
            Op()->m_pCaret->SetImeMode(FALSE);
            TypeKeys(kText);
        });
        Then([shots, &c] {
            ASSERT_EQ(BodyText(), std::string(kText) + "\n");
            Doc()->m_pUndoManager->Reset();
            shots->push_back(undoprop::Take(Doc()));
            PressChord({VK_CONTROL}, VK_HOME);
            PressTimes({}, VK_RIGHT, c.deleteFirst ? 5 : 6);
            if (c.deleteFirst) PressKey(VK_DELETE);
        });
        Then([shots, &c] {
            if (c.deleteFirst) shots->push_back(undoprop::Take(Doc()));
            PressTimes({VK_SHIFT}, VK_RIGHT, 3);
            PressChord({VK_CONTROL}, 'F');
        });
        Then([] {
            ASSERT_NE(DialogItem(IDC_FR_REPLACE_TEXT), nullptr);
            EXPECT_EQ(g_ScreenInfo.m_pFindRepl->m_strSearch, CString(u"d\r\ne"));
            SetWindowTextW(DialogItem(IDC_FR_REPLACE_TEXT), u"");
            DialogDriver::Click(DialogItem(IDC_FR_REPLACE_TEXT));
        });
        Then([] { DialogDriver::Type(u"Q"); });
        for (int i = 0; i < c.presses; ++i) {
            Then([&c] { DialogDriver::Click(DialogItem(c.button)); });
            Then([shots] { shots->push_back(undoprop::Take(Doc())); });
        }
        Then([shots, &c] {
            EXPECT_EQ(BodyText(), c.replaced);
            EXPECT_EQ(Doc()->m_pUndoManager->GetUndoCount(), int(shots->size()) - 1);
            DialogDriver::Click(DialogItem(IDCANCEL));
        });
        // Back to the start a step at a time, then forward again.
        auto at = std::make_shared<int>(0);
        Then([shots, at] {
            *at = int(shots->size()) - 1;
            EXPECT_EQ(DialogItem(IDCANCEL), nullptr);
        });
        for (int k = 0; k < 2 * (c.presses + (c.deleteFirst ? 1 : 0)); ++k) {
            const bool back = k < c.presses + (c.deleteFirst ? 1 : 0);
            Then([back] { PressChord({VK_CONTROL}, back ? 'Z' : 'Y'); });
            Then([shots, at, back] {
                *at += back ? -1 : 1;
                EXPECT_EQ(undoprop::Compare((*shots)[size_t(*at)], undoprop::Take(Doc())), "")
                    << (back ? "undo to step " : "redo to step ") << *at;
            });
        }
        Then([] {
            // The next case starts on an empty document.
            Op()->m_pCaret->SelectAll();
            PressKey(VK_DELETE);
        });
        Then([] { ASSERT_EQ(BodyText(), "\n"); });
    }
    EXPECT_EQ(Run(), 0);
}
