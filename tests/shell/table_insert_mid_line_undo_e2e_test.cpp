// A table made in the middle of a line of text, in the body and in a cell of another table: Ctrl+Z
// gives back the bytes of before (the line the table split is whole again) and Ctrl+Y those of after.
#include <gtest/gtest.h>

#include <memory>

#include "common/undo_property.h"
#include "model/context/caret.h"
#include "model/context/tal_op.h"
#include "model/document/document.h"
#include "platform/win/input.h"
#include "platform/win/user_defs.h"
#include "shell/shell_fixture.h"
#include "shell/table_at_caret.h"
#include "shell/tal_view.h"

namespace {

class TableInsertMidLineUndoE2E : public TableKeysFixture {
  protected:
    static void Type(const char* text) {
        for (; *text; ++text) PressKey(*text >= 'a' && *text <= 'z' ? UINT(*text - 32) : UINT(*text));
    }

    // Types a line, goes back into it and makes a 2 x 2 table there; Ctrl+Z and Ctrl+Y walk over it.
    void ThenTableMidLineUndoesAndRedoes() {
        auto before = std::make_shared<undoprop::Snapshot>();
        auto after = std::make_shared<undoprop::Snapshot>();
        Then([] {
            Type("abcdef");
            PressKey(VK_LEFT);
            PressKey(VK_LEFT);
            PressKey(VK_LEFT);
        });
        Then([before, this] {
            *before = undoprop::Take(Doc());
            NewTable(u"2", u"2");
        });
        Then([before, after] {
            *after = undoprop::Take(Doc());
            ASSERT_NE(undoprop::Compare(*before, *after), "");
            PressChord({VK_CONTROL}, 'Z');
        });
        Then([before] {
            EXPECT_EQ(undoprop::Compare(*before, undoprop::TakeLike(Doc(), *before)), "");
            PressChord({VK_CONTROL}, 'Y');
        });
        Then([after] { EXPECT_EQ(undoprop::Compare(*after, undoprop::TakeLike(Doc(), *after)), ""); });
    }
};

}  // namespace

TEST_F(TableInsertMidLineUndoE2E, InTheBodyAndInACell) {
    Then([] {
        View()->SetTextEditMode(TRUE);
        Op()->m_pCaret->SetImeMode(FALSE);
        Type("top");
        PressKey(VK_RETURN);
    });
    ThenTableMidLineUndoesAndRedoes();
    // Into the first cell of that table, and the same there.
    Then([this] { NewTable(u"2", u"2"); });
    ThenTableMidLineUndoesAndRedoes();
    EXPECT_EQ(Run(), 0);
}
