// A table of two-line cells running over two pages: every row's height and its cells' frames agree
// in every part, and a later edit undone through the keys gives the saved document back byte for
// byte. The cells are also looked up by their row across the parts.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "common/undo_property.h"
#include "model/context/caret.h"
#include "model/context/tal_op.h"
#include "model/document/document.h"
#include "model/document/frame.h"
#include "model/document/frame_list.h"
#include "model/document/line.h"
#include "platform/win/input.h"
#include "platform/win/user_defs.h"
#include "shell/shell_fixture.h"
#include "shell/table_at_caret.h"
#include "shell/tal_view.h"
#include "tables/table.h"
#include "tables/table_cell.h"
#include "tables/table_op.h"
#include "tables/table_row.h"
#include "undo/undo_manager.h"

namespace {

constexpr int kRows = 60;
constexpr int kCols = 3;

class TablePartRows : public ShellFixture {
  protected:
    // The parts of the document's table, first to last.
    static std::vector<TLTable*> Parts() {
        std::vector<TLTable*> parts;
        TLFrameList* list = Doc()->m_pAnchoredFrames.get();
        for (TLFrame* f = list ? list->GetFirst() : nullptr; f; f = list->GetNext(f))
            if (f->m_nKind == FRAME_TABLE && f->m_pContent)
                parts.push_back(static_cast<TLTable*>(f->m_pContent));
        return parts;
    }

    // The cells in the table's order.
    static std::vector<TLCell*> Cells() {
        std::vector<TLCell*> cells;
        for (TLTable* part : Parts())
            for (TLTableRow* row = TLTableRowList::GetFirst(part->m_pRows); row;
                 row = TLTableRowList::GetNext(part->m_pRows, row))
                for (TLCell* c = TLTableRow::GetFirstCell(row->m_pCells); c && c != row->m_pCells;
                     c = c->m_pNext)
                    cells.push_back(c);
        return cells;
    }

    // A heading, the table with two lines in every cell, a closing paragraph.
    static void BuildDocument(const char* second) {
        View()->SetTextEditMode(TRUE);
        TLCaret* caret = Op()->m_pCaret;
        caret->SetImeMode(FALSE);
        const char* head = "Quarterly figures\nThe table below lists them.\n";
        Op()->DoInsertString(head, int(strlen(head)), FALSE);
        InsertTableAtCaret(View(), Op(), Doc(), kRows, kCols);
        const std::vector<TLCell*> cells = Cells();
        for (size_t i = 0; i < cells.size(); ++i) {
            caret->SetAnchor(nullptr, 0);
            caret->SetPosition(cells[i]->m_pFrame->GetFirstLine(), 0, CARET_SHOWN, FALSE, FALSE);
            caret->SyncTableCell();
            const std::string text =
                "cell " + std::to_string(i / kCols) + " " + std::to_string(i % kCols) + second;
            Op()->DoInsertString(text.c_str(), int(text.size()), FALSE);
        }
        TLLine* last = Doc()->GetFirstTextLine();
        while (last->NextInFlow()) last = last->NextInFlow();
        caret->SetAnchor(nullptr, 0);
        caret->SetPosition(last, 0, CARET_SHOWN, FALSE, FALSE);
        caret->SyncTableCell();
        const char* tail = "That is all.";
        Op()->DoInsertString(tail, int(strlen(tail)), FALSE);
    }

    // "" when every row's cells have frames as tall as the row with all their text in them, else the
    // first row that has not.
    static std::string RowsAgreeWithFrames() {
        int r = 0;
        int p = 0;
        for (TLTable* part : Parts()) {
            for (TLTableRow* row = TLTableRowList::GetFirst(part->m_pRows); row;
                 row = TLTableRowList::GetNext(part->m_pRows, row), ++r)
                for (TLCell* c = TLTableRow::GetFirstCell(row->m_pCells); c && c != row->m_pCells;
                     c = c->m_pNext) {
                    if (c->IsCovered()) continue;
                    const RECT& rc = c->m_pFrame->m_rect;
                    const std::string at = "row " + std::to_string(r) + " (part " + std::to_string(p) + ")";
                    if (rc.bottom - rc.top != c->m_nHeight)
                        return at + " is " + std::to_string(c->m_nHeight) + " tall, its cell frame " +
                               std::to_string(rc.bottom - rc.top);
                    for (TLLine* l = c->m_pFrame->GetFirstLine(); l; l = TLLine::GetNextInList(l))
                        if (l->m_nY < 0) return at + " has no room for its cell's text";
                }
            ++p;
        }
        return "";
    }
};

}  // namespace

// The rows of each kind of cell text, its edit and the undo of it.
class TablePartRowTexts : public TablePartRows, public ::testing::WithParamInterface<const char*> {};

TEST_P(TablePartRowTexts, RowsOfALaterPartFitTheirTextAndAnEditUndoesExactly) {
    const char* second = GetParam();
    auto before = std::make_shared<undoprop::Snapshot>();
    Then([second] { BuildDocument(second); });
    Then([this, before] {
        ASSERT_GE(Parts().size(), 2u);
        EXPECT_EQ(RowsAgreeWithFrames(), "");
        Doc()->m_pUndoManager->Reset();
        *before = undoprop::Take(Doc());
        EXPECT_EQ(RowsAgreeWithFrames(), "");
        // A word and a paragraph end typed at the start of the text before the table, through the keys.
        TLCaret* caret = Op()->m_pCaret;
        caret->SetAnchor(nullptr, 0);
        caret->SetPosition(Doc()->GetFirstTextLine(), 0, CARET_SHOWN, FALSE, FALSE);
        caret->SyncTableCell();
        for (const char* k = "NEW"; *k; ++k) PressKey(UINT(*k));
        PressKey(VK_RETURN);
    });
    Then([] {
        EXPECT_EQ(RowsAgreeWithFrames(), "");
        int steps = 0;
        for (const TLUndoEntry* e = Doc()->m_pUndoManager->GetUndoTop(); e; e = e->next) ++steps;
        EXPECT_GT(steps, 0);
        for (int i = 0; i < steps; ++i) PressChord({VK_CONTROL}, 'Z');
    });
    Then([before] {
        EXPECT_EQ(undoprop::Compare(*before, undoprop::TakeLike(Doc(), *before)), "");
        EXPECT_EQ(RowsAgreeWithFrames(), "");
    });
    EXPECT_EQ(Run(), 0);
}

// Cells of one line and cells of two.
INSTANTIATE_TEST_SUITE_P(TableParts, TablePartRowTexts, ::testing::Values("", "\nsecond line"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             return std::string(info.param[0] ? "TwoLineCells" : "OneLineCells");
                         });

TEST_F(TablePartRows, ACellIsFoundByItsRowInEveryPart) {
    Then([] { BuildDocument("\nsecond line"); });
    Then([] {
        const std::vector<TLCell*> cells = Cells();
        TLCaret* caret = Op()->m_pCaret;
        caret->SetAnchor(nullptr, 0);
        caret->SetPosition(cells[0]->m_pFrame->GetFirstLine(), 0, CARET_SHOWN, FALSE, FALSE);
        caret->SyncTableCell();
        TLTableOP* tables = Op()->SetActive();
        ASSERT_EQ(cells.size(), size_t(kRows * kCols));
        // Looked up in an order that crosses the parts back and forth.
        for (int row : {0, 45, 40, 59, 1, 37, 38, 39, 58, 2}) {
            for (int col = 0; col < kCols; ++col)
                EXPECT_EQ(tables->GetCell(row, col), cells[size_t(row * kCols + col)])
                    << "row " << row << " col " << col;
        }
    });
    EXPECT_EQ(Run(), 0);
}
