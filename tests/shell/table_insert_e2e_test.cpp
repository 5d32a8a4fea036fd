// A table inserted at the caret: typed into through the view's window, saved and opened again.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/text_doc.h"
#include "model/context/caret.h"
#include "model/context/clip_data.h"
#include "model/context/position.h"
#include "model/context/tal_op.h"
#include "model/document/document.h"
#include "model/document/frame.h"
#include "model/document/line.h"
#include "platform/afx/afx_ids.h"
#include "platform/afx/win_app.h"
#include "platform/win/utf.h"
#include "shell/shell_fixture.h"
#include "shell/tal_view.h"
#include "tables/table.h"
#include "tables/table_cell.h"
#include "tables/table_op.h"

namespace {

// The first table frame anchored in the body text.
TLFrame* FirstTable(CTalDoc* doc) {
    for (TLLine* l = doc->GetFirstTextLine(); l; l = l->NextInFlow())
        for (int i = 0; i < l->GetCharCount(); ++i)
            if (l->GetNodeAt(i)->kind == NODE_ANCHOR)
                if (TLFrame* f = doc->FindAnchoredFrame(l->GetNodeAt(i)->value);
                    f && f->m_nKind == FRAME_TABLE)
                    return f;
    return nullptr;
}

// The characters of a cell's text, over all its lines.
int CellChars(TLTable* part, int row, int col) {
    int n = 0;
    for (TLLine* l = part->GetCell(row, col)->m_pFrame->GetFirstLine(); l; l = l->NextInFlow())
        n += l->GetCharCount();
    return n;
}

// Every cell's rectangle, row by row.
std::vector<int> Geometry(TLFrame* table) {
    std::vector<int> out;
    TLTable* part = static_cast<TLTable*>(table->m_pContent);
    for (TLCell* c = part->GetCell(0, 0); c; c = TLCell::GetNextCell(c))
        for (int v : {c->m_nX, c->m_nY, c->m_nWidth, c->m_nHeight}) out.push_back(v);
    return out;
}

}  // namespace

using TableInsertE2E = ShellFixture;

TEST_F(TableInsertE2E, TypedHangulStaysInTheFirstCellThroughSaveAndOpen) {
    const std::u16string path = Utf8ToUtf16(m_scratch.Path("table.zod"));
    std::vector<int> before;
    Then([this] {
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
        TLFrame* table = FirstTable(Doc());
        ASSERT_NE(table, nullptr);
        TLCell* first = static_cast<TLTable*>(table->m_pContent)->GetCell(0, 0);
        caret->SetToFrameStart(first->m_pFrame, FALSE);
        caret->Show();
        for (int i = 0; i < 20; ++i) PostChar(WCHAR(0xAC00 + i));
    });
    Then([&] {
        TLFrame* table = FirstTable(Doc());
        ASSERT_NE(table, nullptr);
        TLCell* first = static_cast<TLTable*>(table->m_pContent)->GetCell(0, 0);
        TLLine* line = first->m_pFrame->GetFirstLine();
        ASSERT_NE(line, nullptr);
        EXPECT_EQ(line->GetNodeAt(0)->GetCode(), 0xB0A1);  // the first syllable in the stored code
        EXPECT_GE(CellChars(static_cast<TLTable*>(table->m_pContent), 0, 0), 20);
        EXPECT_EQ(Op()->m_pCaret->m_pFrame, first->m_pFrame);
        before = Geometry(table);
        EXPECT_TRUE(Doc()->DoSave(path.c_str()));
        EXPECT_EQ(Doc()->m_pTableOP->m_pPart, nullptr);
    });
    Then([&] {
        ASSERT_TRUE(AfxGetApp()->OpenDocumentFile(path.c_str()));
        TLFrame* table = FirstTable(Doc());
        ASSERT_NE(table, nullptr);
        EXPECT_EQ(Geometry(table), before);
        TLTable* part = static_cast<TLTable*>(table->m_pContent);
        EXPECT_EQ(std::u16string(part->m_szName), u"table1");
        EXPECT_GE(CellChars(part, 0, 0), 20);
        EXPECT_EQ(CellChars(part, 0, 1), 1);  // the paragraph mark only
    });
    EXPECT_EQ(Run(), 0);
}

TEST_F(TableInsertE2E, TheTableToolMakesAFloatingTableWithTheCaretInItsFirstCell) {
    Then([] {
        TLTableOP* tables = Op()->SetActive();
        ASSERT_NE(tables, nullptr);
        tables->m_nNewRows = 2;
        tables->m_nNewCols = 3;
        TLPage* page = Op()->GetCurPage(TRUE);
        // Drawn lower than one line of text.
        TLFrame* frame = Op()->CreateTable(page, RECT{2000, 3000, 8000, 3040});
        ASSERT_NE(frame, nullptr);
        EXPECT_EQ(frame->GetAnchoringMode(), 0);
        EXPECT_GT(frame->m_rect.bottom - frame->m_rect.top, 40);
        TLTable* part = static_cast<TLTable*>(frame->m_pContent);
        EXPECT_EQ(part->m_nRows, 2);
        EXPECT_EQ(part->m_nCols, 3);
        EXPECT_EQ(Op()->m_pCaret->m_pFrame, part->GetCell(0, 0)->m_pFrame);
        EXPECT_EQ(tables->m_pPart, part);
        EXPECT_EQ(tables->m_nTableState, TABLE_FLOATING);
        // Without rows and columns asked for nothing is made.
        tables->m_nNewRows = 0;
        EXPECT_EQ(Op()->CreateTable(page, RECT{2000, 5000, 8000, 6000}), nullptr);
    });
    EXPECT_EQ(Run(), 0);
}

TEST_F(TableInsertE2E, ACopiedBlockPastesIntoAnotherBlockThroughTheEditCommands) {
    Then([this] {
        TLTableOP* tables = Op()->SetActive();
        tables->m_nNewRows = 2;
        tables->m_nNewCols = 2;
        TLFrame* frame = Op()->CreateTable(Op()->GetCurPage(TRUE), RECT{2000, 3000, 8000, 5000});
        ASSERT_NE(frame, nullptr);
        Op()->m_pCaret->SetImeMode(FALSE);  // Latin letters
        PostChar('x');
    });
    Then([] {
        TLTableOP* tables = Op()->SetActive();
        ASSERT_NE(tables->m_pPart, nullptr);
        TLTable* part = tables->m_pPart;
        ASSERT_EQ(LineText(part->GetCell(0, 0)->m_pFrame->GetFirstLine()), "x\n");
        // Copy cell (0, 0), paste it over the block of row 1.
        tables->m_bBlock = 1;
        for (int i = 0; i < 4; ++i) tables->m_Block[i] = 0;
        View()->SendMessage(WM_COMMAND, ID_EDIT_COPY);
        ASSERT_NE(g_pInternalClip, nullptr);
        EXPECT_EQ(g_pInternalClip->m_nKind, CLIP_CELLS);
        const int row1[4] = {1, 0, 1, 1};
        std::copy(row1, row1 + 4, tables->m_Block);
        View()->SendMessage(WM_COMMAND, ID_EDIT_PASTE);
        EXPECT_EQ(LineText(part->GetCell(1, 0)->m_pFrame->GetFirstLine()), "x\n");
        EXPECT_EQ(LineText(part->GetCell(1, 1)->m_pFrame->GetFirstLine()), "\n");
    });
    EXPECT_EQ(Run(), 0);
}
