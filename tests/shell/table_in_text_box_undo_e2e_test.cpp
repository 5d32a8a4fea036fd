// Tables made in a text frame drawn with its tool. A new table is stored as the layout of its cells
// leaves it (as wide as its whole columns, the cells' outlines built), so Return in a cell and Ctrl+Z
// give back the bytes of the new table. Below an empty paragraph, Return in a cell makes the table
// taller, and the frame's line that holds the table grows with it at once (not only when something
// lays the frame out later); Backspace and Ctrl+Z then give back the bytes of the taller table.
#include <gtest/gtest.h>

#include <memory>

#include "common/undo_property.h"
#include "model/context/caret.h"
#include "model/context/tal_op.h"
#include "model/document/char_node.h"
#include "model/document/document.h"
#include "model/document/frame.h"
#include "model/document/line.h"
#include "model/document/page.h"
#include "model/document/page_array.h"
#include "platform/win/input.h"
#include "shell/host_drag.h"
#include "shell/shell_fixture.h"
#include "shell/table_at_caret.h"
#include "shell/tal_view.h"
#include "shell/view_points.h"

namespace {

// Twips on page 1: where the text frame is drawn.
const RECT kTextFrame = {3000, 6000, 6000, 7500};

class TableInTextBoxUndoE2E : public TableKeysFixture {
  protected:
    static TLPage* Page() { return Doc()->m_pBodyPages->GetPage(1); }
    static POINT OnScreen(int x, int y) { return PagePointOnScreen(View(), Page(), x, y); }
    // The text frame tool, a frame drawn at kTextFrame; the caret goes into its text.
    void DrawTextFrame(std::shared_ptr<TLFrame*> box) {
        Then([] { PressKey(VK_F8); });
        Then([] {
            HostDrag(OnScreen(kTextFrame.left, kTextFrame.top),
                     OnScreen(kTextFrame.right, kTextFrame.bottom));
        });
        Then([box] {
            ASSERT_NE(Doc()->m_pCaret->m_pLine, nullptr);
            *box = Doc()->m_pCaret->m_pLine->GetFrame();
            ASSERT_EQ((*box)->m_nKind, FRAME_TEXTBOX);
            Op()->m_pCaret->SetImeMode(FALSE);
        });
    }
    // The line of the text frame that holds the table's anchor.
    static TLLine* AnchorLine(TLFrame* box) {
        for (TLLine* line = box->GetFirstLine(); line; line = line->NextInFlow()) {
            if (line->GetFrame() != box) break;
            for (int i = 0; i < line->GetCharCount(); ++i)
                if (line->GetNodeAt(i)->IsFrameAnchor()) return line;
        }
        return nullptr;
    }
};

}  // namespace

TEST_F(TableInTextBoxUndoE2E, ReturnInANewTablesCellUndoesToItsBytes) {
    auto made = std::make_shared<undoprop::Snapshot>();
    auto box = std::make_shared<TLFrame*>(nullptr);
    DrawTextFrame(box);
    // On the third line the new table stands where the layout leaves it: nothing moves it (a move
    // lays its cells out).
    Then([] {
        PressKey(VK_RETURN);
        PressKey(VK_RETURN);
    });
    Then([this] { NewTable(u"3", u"3"); });
    Then([made] {
        ASSERT_EQ(Doc()->m_pCaret->m_pLine->GetFrame()->m_nKind, FRAME_CELL);
        *made = undoprop::Take(Doc());
        PressKey(VK_RETURN);
    });
    Then([] { PressChord({VK_CONTROL}, 'Z'); });
    Then([made] { EXPECT_EQ(undoprop::Compare(*made, undoprop::TakeLike(Doc(), *made)), ""); });
    EXPECT_EQ(Run(), 0);
}

TEST_F(TableInTextBoxUndoE2E, ReturnInACellGrowsTheFramesLineAndUndoesExactly) {
    auto grown = std::make_shared<undoprop::Snapshot>();
    auto box = std::make_shared<TLFrame*>(nullptr);
    DrawTextFrame(box);
    Then([] { PressKey(VK_RETURN); });
    Then([this] { NewTable(u"2", u"2"); });
    Then([box] {
        TLLine* line = AnchorLine(*box);
        ASSERT_NE(line, nullptr);
        ASSERT_NE(line, (*box)->GetFirstLine());
        ASSERT_EQ(Doc()->m_pCaret->m_pLine->GetFrame()->m_nKind, FRAME_CELL);
        PressKey(VK_RETURN);
    });
    Then([box, grown] {
        TLLine* line = AnchorLine(*box);
        ASSERT_NE(line, nullptr);
        const TLFrame* table = Doc()->FindAnchoredFrame(line->GetNodeAt(0)->value);
        ASSERT_NE(table, nullptr);
        EXPECT_EQ(line->m_nAscent + line->m_nExtra, table->GetHeight(FALSE));
        *grown = undoprop::Take(Doc());
        PressKey(VK_BACK);
    });
    Then([] { PressChord({VK_CONTROL}, 'Z'); });
    Then([grown] { EXPECT_EQ(undoprop::Compare(*grown, undoprop::TakeLike(Doc(), *grown)), ""); });
    EXPECT_EQ(Run(), 0);
}

// A table made after text on the frame's line starts a line of its own, and one too tall for the
// frame is left off it on that line alone: Ctrl+Z and Ctrl+Y give back the bytes of the insertion,
// the text before the anchor still on the frame.
TEST_F(TableInTextBoxUndoE2E, ATooTallTableRedoneAfterTextGivesBackItsBytes) {
    auto made = std::make_shared<undoprop::Snapshot>();
    auto box = std::make_shared<TLFrame*>(nullptr);
    DrawTextFrame(box);
    Then([] {
        for (UINT key : {'A', 'B', 'C'}) PressKey(key);
    });
    Then([this] { NewTable(u"12", u"2"); });
    Then([box, made] {
        TLLine* first = (*box)->GetFirstLine();
        ASSERT_EQ(first->GetCharCount(), 3);
        EXPECT_NE(first->m_nY, -1);
        *made = undoprop::Take(Doc());
        PressChord({VK_CONTROL}, 'Z');
    });
    Then([] { PressChord({VK_CONTROL}, 'Y'); });
    Then([box, made] {
        TLLine* first = (*box)->GetFirstLine();
        EXPECT_EQ(first->GetCharCount(), 3);
        EXPECT_NE(first->m_nY, -1);
        EXPECT_EQ(undoprop::Compare(*made, undoprop::TakeLike(Doc(), *made)), "");
    });
    EXPECT_EQ(Run(), 0);
}
