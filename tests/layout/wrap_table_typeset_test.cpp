// A table taller than the room left on its page, laid out by the typesetter: it continues in
// linked parts on the following pages, each below the repeated title rows.
#include <gtest/gtest.h>

#include <vector>

#include "common/composer_fixture.h"
#include "common/undo_property.h"
#include "layout/table_split.h"
#include "layout/typesetter.h"
#include "platform/win/scoped_override.h"
#include "wrap_fixture.h"

namespace {

struct TablePage : ComposerDoc {
    // "a\n", a line that holds only the table's anchor, "b\n", in a column 1500 twips high.
    TablePage(int rows, int titleRows) {
        body->SetLineList(MakeLines({"a\n", "\n", "b\n"}));
        body->m_rect = {0, 0, 5000, 1500};
        table = MakeTableFrame(rows, 2, 7);
        table->m_nId = ++doc.m_nLastFrameId;
        TableOf(table)->m_nTitleRows = titleRows;
        TLLine* line = body->GetFirstLine()->NextInFlow();
        table->m_dwFlags |= 0x100;
        TLCharNode node{NODE_ANCHOR, 0, 0, 0};
        TLCharNodeArray::AttachFrame(&node, &doc, table);
        table->m_pPage = page;
        line->EnsureNodes()->InsertAt(0, node);
        line->SetFlag(LF_ANCHOR, 1);
        for (TLLine* l = body->GetFirstLine(); l; l = l->NextInFlow()) {
            l->m_nY = -1;
            l->SetFlag(LF_DIRTY, 1);
        }
    }
    void Typeset() {
        const ScopedOverride bulkEdit(g_bBulkEdit, 1);
        TE::ReformatFrom(&doc, body->GetFirstLine());
    }
    // The parts in text order with the page number of each.
    std::vector<std::pair<TLFrame*, int>> Parts() {
        std::vector<std::pair<TLFrame*, int>> parts;
        for (TLLine* l = body->GetFirstLine(); l; l = l->NextInFlow()) {
            for (int i = 0; i < l->GetCharCount(); ++i) {
                const TLCharNode* node = l->GetNodeAt(i);
                TLFrame* f = node->IsFrameAnchor() ? doc.FindAnchoredFrame(node->value) : nullptr;
                if (f && f->m_nKind == FRAME_TABLE) parts.push_back({f, l->GetPage()->GetPageNumber()});
            }
        }
        return parts;
    }
    TLFrame* table;
};

TEST(TableTypeset, ATallTableContinuesOnTheNextPageAndComesBack) {
    // Rows of 500..504 twips, the first a title row; "a" takes 320 of the column's 1500.
    TablePage d(5, 1);
    d.Typeset();
    ASSERT_EQ(d.doc.m_pBodyPages->GetCount(), 2);
    const auto parts = d.Parts();
    ASSERT_EQ(parts.size(), 2u);
    TLFrame* first = parts[0].first;
    TLFrame* next = parts[1].first;
    EXPECT_EQ(first, d.table);
    EXPECT_EQ(parts[0].second, 1);
    EXPECT_EQ(parts[1].second, 2);
    EXPECT_TRUE(TE::IsSameLinkedTable(first, next));
    // The rows that fit stay; the rest start the next page below the repeated title row.
    EXPECT_EQ(TableOf(first)->m_nRows, 2);
    EXPECT_EQ(TableOf(next)->m_nRows, 3);
    EXPECT_EQ(first->GetHeight(FALSE), 500 + 501);
    EXPECT_EQ(next->GetHeight(FALSE), 500 + 502 + 503 + 504);
    // Each part's line holds its anchor alone (and the paragraph mark); "b" follows the second.
    TLLine* nextLine = TLLine::GetNextNonEmptyLine(d.body->GetFirstLine()->NextInFlow());
    ASSERT_NE(nextLine, nullptr);
    EXPECT_EQ(nextLine->GetPage()->GetPageNumber(), 2);
    EXPECT_EQ(d.doc.FindAnchoredFrame(nextLine->GetFirstNode()->value), next);
    EXPECT_EQ(LineText(nextLine->NextInFlow()), "b\n");

    // Room on the first page again: the rows come back and the second part and page go.
    const DWORD nextId = next->m_nId;
    d.body->m_rect.bottom = 14000;
    d.body->GetFirstLine()->SetFlag(LF_DIRTY, 1);
    d.Typeset();
    EXPECT_EQ(d.doc.m_pBodyPages->GetCount(), 1);
    ASSERT_EQ(d.Parts().size(), 1u);
    EXPECT_EQ(TableOf(d.table)->m_nRows, 5);
    EXPECT_EQ(d.doc.FindAnchoredFrame(nextId), nullptr);
    EXPECT_EQ(LineText(d.body->GetLastLine()), "b\n");
}

// A paragraph laid out again from one line (as a whole layout lays out every paragraph) holds all
// the parts of its table in that line: the rows go to the parts as the room on each page takes them,
// into as few parts as they need, the paragraph's end with the last one.
TEST(TableTypeset, APartsParagraphLaidOutFromOneLineKeepsAsFewPartsAsItsRowsNeed) {
    struct Case {
        const char* what;
        bool textBeside;               // "xy" in front of the table, which leaves room for it beside them
        int bottom;                    // of the first page's column, once the table runs over two pages
        std::vector<int> rows, pages;  // of each part afterwards
    };
    const Case cases[] = {
        {"room for one row more", false, 2002, {3, 2}, {1, 2}},
        {"room for one row more beside text", true, 2002, {3, 2}, {1, 2}},
        {"room for every row", false, 14000, {5}, {1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TablePage d(5, 0);
        TLLine* line = d.body->GetFirstLine()->NextInFlow();
        if (c.textBeside)
            for (WORD code : {WORD('y'), WORD('x')})
                line->m_pNodes->InsertAt(0, TLCharNode{NODE_CHAR, 0, 0, code});
        d.Typeset();
        ASSERT_EQ(d.Parts().size(), 2u);
        d.body->m_rect.bottom = c.bottom;
        undoprop::LayOutWhole(&d.doc);
        // Each part on a line of its own, the paragraph's end on the last one's.
        std::vector<int> rows, pages;
        for (const auto& [part, page] : d.Parts()) {
            rows.push_back(TableOf(part)->m_nRows);
            pages.push_back(page);
        }
        EXPECT_EQ(rows, c.rows);
        EXPECT_EQ(pages, c.pages);
        TLLine* at = line;
        for (size_t k = 1; k < rows.size(); ++k) {
            at = at->NextInFlow();
            ASSERT_EQ(d.doc.FindAnchoredFrame(at->GetFirstNode()->value), d.Parts()[k].first);
        }
        EXPECT_TRUE(at->IsParaEnd());
        EXPECT_EQ(LineText(at->NextInFlow()), "b\n");
    }
}

// The table is split to the room left and its line is measured again: an object anchored in front of it
// that has gone meanwhile makes the fit fail, as any anchor without its frame does.
TEST(TableTypeset, AnAnchorWithoutItsFrameFailsTheFitAfterASplit) {
    TablePage d(5, 1);
    TLLine* line = d.body->GetFirstLine()->NextInFlow();
    d.AddAnchored(line, 0, {"o\n"});
    d.body->GetFirstLine()->m_nY = 0;
    d.ts = std::make_unique<TETypesetter>();
    TETypesetter& ts = *d.ts;
    ASSERT_TRUE(ts.Setup(&d.doc, d.page, d.body, line));
    ASSERT_TRUE(ts.PrepareLine());
    line->GetNodeAt(0)->value = d.doc.m_nLastFrameId + 100;
    EXPECT_EQ(ts.FitLineVertically(), TE_FAILED);
    EXPECT_EQ(TableOf(d.table)->m_nRows, 2);  // the split took place
}

}  // namespace
