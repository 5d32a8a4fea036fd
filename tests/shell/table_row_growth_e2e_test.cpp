// Typing into a cell of a table inserted at the caret grows its row; deleting the text again
// brings the row back to its minimum height.
#include <gtest/gtest.h>

#include "model/context/caret.h"
#include "model/context/position.h"
#include "model/context/tal_op.h"
#include "model/document/document.h"
#include "model/document/frame.h"
#include "model/document/line.h"
#include "platform/win/user_defs.h"
#include "shell/shell_fixture.h"
#include "shell/tal_view.h"
#include "tables/table.h"
#include "tables/table_cell.h"
#include "tables/table_op.h"

namespace {

// Walks the text lines in flow order from the document's first one and returns the first anchored
// frame whose kind is FRAME_TABLE, or null when there is none. The caret plays no part in the
// search, so the test relies on its table being the first one in the text.
TLFrame* TableAtCaretLine(CTalDoc* doc) {
    for (TLLine* l = doc->GetFirstTextLine(); l; l = l->NextInFlow())
        for (int i = 0; i < l->GetCharCount(); ++i)
            if (l->GetNodeAt(i)->kind == NODE_ANCHOR)
                if (TLFrame* f = doc->FindAnchoredFrame(l->GetNodeAt(i)->value);
                    f && f->m_nKind == FRAME_TABLE)
                    return f;
    return nullptr;
}

// The cast is unchecked: pass only a frame whose content is a table, such as a non-null result of
// TableAtCaretLine.
TLTable* PartOf(TLFrame* frame) {
    return static_cast<TLTable*>(frame->m_pContent);
}

}  // namespace

using TableRowGrowthE2E = ShellFixture;

TEST_F(TableRowGrowthE2E, TypingGrowsTheRowAndBackspaceShrinksItBack) {
    constexpr int kTyped = 200;
    int minimum = 0;
    int otherRow = 0;
    // The steps share minimum and otherRow by reference: this one fills them before any typing,
    // and the later ones compare against them.
    Then([&] {
        View()->SetTextEditMode(TRUE);
        TLTableOP* tables = Op()->SetActive();
        ASSERT_NE(tables, nullptr);
        WCHAR name[32] = {};
        int number = 0;
        tables->MakeTableName(name, &number);
        TLCaret* caret = Op()->m_pCaret;
        TLPosition pos(caret->m_pLine, caret->m_nIndex);
        ASSERT_EQ(tables->InsertTable(Doc(), name, number, 3, 3, &pos), 1);
        TLTalOp::ReformatAndRedraw(Doc(), pos.m_pLine, pos.m_pLine, 0, View());
        TLFrame* table = TableAtCaretLine(Doc());
        ASSERT_NE(table, nullptr);
        TLCell* first = PartOf(table)->GetCell(0, 0);
        minimum = first->m_nHeight;
        otherRow = PartOf(table)->GetCell(1, 0)->m_nHeight;
        caret->SetToFrameStart(first->m_pFrame, FALSE);
        caret->Show();
        // Cycles through 50 Hangul syllables, U+AC00 to U+AC31: i = 49 gives the last, i = 50
        // starts again. The characters are posted, so their effect is checked in the next step.
        for (int i = 0; i < kTyped; ++i) PostChar(WCHAR(0xAC00 + i % 50));
    });
    Then([&] {
        // Looked up afresh in each step, so no frame or cell pointer is kept across the edits.
        TLFrame* table = TableAtCaretLine(Doc());
        ASSERT_NE(table, nullptr);
        TLTable* part = PartOf(table);
        TLCell* first = part->GetCell(0, 0);
        EXPECT_GT(first->m_nHeight, 3 * minimum);
        // A cell that got no text still takes the height of its row.
        EXPECT_EQ(part->GetCell(0, 2)->m_nHeight, first->m_nHeight);
        EXPECT_EQ(part->GetCell(1, 0)->m_nHeight, otherRow);
        // The rows below moved down under the grown row, and the cell's last line is placed.
        EXPECT_EQ(part->GetCell(1, 0)->m_nY, first->m_nY + first->m_nHeight);
        EXPECT_GE(first->m_pFrame->GetLastLine()->m_nY, 0);
        // One backspace for each typed character, so the cell ends up empty.
        for (int i = 0; i < kTyped; ++i) PostKey(VK_BACK);
    });
    Then([&] {
        TLFrame* table = TableAtCaretLine(Doc());
        ASSERT_NE(table, nullptr);
        TLTable* part = PartOf(table);
        EXPECT_EQ(part->GetCell(0, 0)->m_pFrame->GetFirstLine()->GetCharCount(), 1);  // the paragraph mark
        EXPECT_EQ(part->GetCell(0, 0)->m_nHeight, minimum);
        EXPECT_EQ(part->GetCell(1, 0)->m_nY, part->GetCell(0, 0)->m_nY + minimum);
    });
    EXPECT_EQ(Run(), 0);
}
