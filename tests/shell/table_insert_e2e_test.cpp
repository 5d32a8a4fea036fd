// A table inserted at the caret: typed into through the view's window, saved and opened again.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/text_doc.h"
#include "model/context/caret.h"
#include "model/context/position.h"
#include "model/context/tal_op.h"
#include "model/document/document.h"
#include "model/document/frame.h"
#include "model/document/line.h"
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
    // Anchors are met in text order, and an anchor's value is the key to its frame. Anchored
    // frames of other kinds are passed over.
    for (TLLine* l = doc->GetFirstTextLine(); l; l = l->NextInFlow())
        for (int i = 0; i < l->GetCharCount(); ++i)
            if (l->GetNodeAt(i)->kind == NODE_ANCHOR)
                if (TLFrame* f = doc->FindAnchoredFrame(l->GetNodeAt(i)->value); f && f->m_nKind == FRAME_TABLE)
                    return f;
    return nullptr;
}

// The characters of a cell's text, over all its lines.
int CellChars(TLTable* part, int row, int col) {
    // The paragraph mark counts too, so an empty cell gives 1, not 0.
    int n = 0;
    for (TLLine* l = part->GetCell(row, col)->m_pFrame->GetFirstLine(); l; l = l->NextInFlow()) n += l->GetCharCount();
    return n;
}

// Every cell's rectangle, row by row.
std::vector<int> Geometry(TLFrame* table) {
    std::vector<int> out;
    // The cast holds because FirstTable returns only frames of kind FRAME_TABLE.
    TLTable* part = static_cast<TLTable*>(table->m_pContent);
    // Four numbers go in per cell, so two results are equal only if the cells agree in number,
    // order, place and size.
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
        // InsertTable gets this position by pointer, and the reformatting below starts from its
        // line.
        TLPosition pos(caret->m_pLine, caret->m_nIndex);
        ASSERT_EQ(tables->InsertTable(Doc(), name, number, 3, 3, &pos), 1);
        TLTalOp::ReformatAndRedraw(Doc(), pos.m_pLine, pos.m_pLine, 0, View());
        TLFrame* table = FirstTable(Doc());
        ASSERT_NE(table, nullptr);
        TLCell* first = static_cast<TLTable*>(table->m_pContent)->GetCell(0, 0);
        // Posted characters go in at the caret, so it has to stand in the cell before the loop.
        caret->SetToFrameStart(first->m_pFrame, FALSE);
        caret->Show();
        // U+AC00 to U+AC13, twenty syllables in a row; the next step checks them.
        for (int i = 0; i < 20; ++i) PostChar(WCHAR(0xAC00 + i));
    });
    Then([&] {
        TLFrame* table = FirstTable(Doc());
        ASSERT_NE(table, nullptr);
        TLCell* first = static_cast<TLTable*>(table->m_pContent)->GetCell(0, 0);
        TLLine* line = first->m_pFrame->GetFirstLine();
        ASSERT_NE(line, nullptr);
        // U+AC00 is 0xB0A1 in KS X 1001 (EUC-KR), so the node holds that code and not the UTF-16
        // unit posted.
        EXPECT_EQ(line->GetNodeAt(0)->GetCode(), 0xB0A1);  // the first syllable in the stored code
        EXPECT_GE(CellChars(static_cast<TLTable*>(table->m_pContent), 0, 0), 20);
        EXPECT_EQ(Op()->m_pCaret->m_pFrame, first->m_pFrame);
        // Taken after the typing, so it includes any growth of the cell; plain numbers can be
        // compared after the reopening, when cell pointers could not.
        before = Geometry(table);
        EXPECT_TRUE(Doc()->DoSave(path.c_str()));
        EXPECT_EQ(Doc()->m_pTableOP->m_pPart, nullptr);
    });
    Then([&] {
        // Asserted, because the checks below mean nothing unless the saved file was opened.
        ASSERT_TRUE(AfxGetApp()->OpenDocumentFile(path.c_str()));
        TLFrame* table = FirstTable(Doc());
        ASSERT_NE(table, nullptr);
        EXPECT_EQ(Geometry(table), before);
        TLTable* part = static_cast<TLTable*>(table->m_pContent);
        EXPECT_EQ(std::u16string(part->m_szName), u"table1");
        EXPECT_GE(CellChars(part, 0, 0), 20);
        // Shows that none of the first cell's text ended up in its neighbour.
        EXPECT_EQ(CellChars(part, 0, 1), 1);  // the paragraph mark only
    });
    EXPECT_EQ(Run(), 0);
}
