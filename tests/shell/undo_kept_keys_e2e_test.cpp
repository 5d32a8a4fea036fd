// Keys that change the text's form and leave the history in place: Tab at the start of a paragraph
// indents it and Ctrl+B, Ctrl+I and Ctrl+U restyle a block of table cells, each one step that Ctrl+Z
// takes back to the bytes of before and Ctrl+Y makes again, with the typing before still undoable.
#include <gtest/gtest.h>

#include <memory>

#include "common/undo_property.h"
#include "model/context/caret.h"
#include "model/context/tal_op.h"
#include "model/document/document.h"
#include "model/document/line.h"
#include "model/format/text_att_array.h"
#include "platform/win/input.h"
#include "platform/win/user_defs.h"
#include "res/command_ids.h"
#include "shell/command_state.h"
#include "shell/shell_fixture.h"
#include "shell/table_at_caret.h"
#include "shell/tal_view.h"
#include "tables/table_op.h"
#include "undo/undo_manager.h"

namespace {

class UndoKeptKeysE2E : public TableKeysFixture {
  protected:
    static void Type(const char* text) {
        for (; *text; ++text) PressKey(*text >= 'a' && *text <= 'z' ? UINT(*text - 32) : UINT(*text));
    }
    static bool UndoShown() { return MenuState(ID_EDIT_UNDO).enabled; }

    // The bytes before the key; after it the change is one step: Ctrl+Z gives the bytes of before
    // back with the steps before it still there, Ctrl+Y those of after. changed checks the key's
    // effect.
    void ThenKeyIsOneStep(std::function<void()> key, std::function<void()> changed) {
        auto before = std::make_shared<undoprop::Snapshot>();
        auto after = std::make_shared<undoprop::Snapshot>();
        auto steps = std::make_shared<int>(0);
        Then([=] {
            ASSERT_TRUE(UndoShown());
            *steps = History()->GetUndoCount();
            *before = undoprop::Take(Doc());
            key();
        });
        Then([=] {
            changed();
            EXPECT_TRUE(UndoShown());
            EXPECT_EQ(History()->GetUndoCount(), *steps + 1);
            *after = undoprop::Take(Doc());
            EXPECT_NE(undoprop::Compare(*before, *after), "");
            PressChord({VK_CONTROL}, 'Z');
        });
        Then([=] {
            EXPECT_EQ(undoprop::Compare(*before, undoprop::TakeLike(Doc(), *before)), "");
            EXPECT_EQ(History()->GetUndoCount(), *steps);
            EXPECT_TRUE(UndoShown());
            PressChord({VK_CONTROL}, 'Y');
        });
        Then([=] { EXPECT_EQ(undoprop::Compare(*after, undoprop::TakeLike(Doc(), *after)), ""); });
    }
};

}  // namespace

TEST_F(UndoKeptKeysE2E, TabAtAParagraphStartIndentsItAsOneStep) {
    auto indent = std::make_shared<WORD>(0);
    Then([] {
        View()->SetTextEditMode(TRUE);
        Op()->m_pCaret->SetImeMode(FALSE);
        Type("abc");
        PressKey(VK_RETURN);
        Type("def");
        PressKey(VK_HOME);
    });
    ThenKeyIsOneStep(
        [indent] {
            *indent = Op()->m_pCaret->m_pLine->m_nParaAtt;
            PressKey(VK_TAB);
        },
        [indent] {
            TLLine* line = Op()->m_pCaret->m_pLine;
            EXPECT_NE(line->m_nParaAtt, *indent);
            EXPECT_EQ(line->GetCharCount(), 4);  // no tab went in
        });
    EXPECT_EQ(Run(), 0);
}

TEST_F(UndoKeptKeysE2E, StyleKeysOnACellBlockAreOneStepEach) {
    const UINT keys[] = {'B', 'I', 'U'};
    auto table = std::make_shared<int>(0);
    Then([this] {
        View()->SetTextEditMode(TRUE);
        Op()->m_pCaret->SetImeMode(FALSE);
        NewTable(u"3", u"3");
    });
    Then([table] {
        *table = Tables()->m_nTableId;
        // Some text in the first cells, typed.
        Type("ab");
        PressKey(VK_TAB);
        Type("cd");
        PressKey(VK_TAB);
        Type("ef");
    });
    for (UINT key : keys) {
        Then([table] {
            ASSERT_TRUE(Tables()->ActivateTable(*table));
            ASSERT_GE(Tables()->SetCaretToCell(0, 0), 0);
            PressChord({VK_CONTROL, VK_SHIFT}, VK_RIGHT);
            PressChord({VK_CONTROL, VK_SHIFT}, VK_DOWN);
        });
        ThenKeyIsOneStep([key] { PressChord({VK_CONTROL}, key); }, [] { EXPECT_EQ(Tables()->m_bBlock, 1); });
    }
    EXPECT_EQ(Run(), 0);
}

TEST_F(UndoKeptKeysE2E, StyleKeyWithNothingSelectedChangesTheDefaultAsOneStep) {
    Then([] {
        View()->SetTextEditMode(TRUE);
        Op()->m_pCaret->SetImeMode(FALSE);
        Type("abc");
        // Frame selection with no frame: the keys go to the document's default attribute.
        PressKey(VK_F5);
    });
    ThenKeyIsOneStep([] { PressChord({VK_CONTROL}, 'I'); },
                     [] { EXPECT_TRUE(Doc()->m_pTextAttArray->DefaultAtt().m_wStyle & TS_ITALIC); });
    EXPECT_EQ(Run(), 0);
}
