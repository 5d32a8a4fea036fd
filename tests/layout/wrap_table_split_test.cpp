// Tables split into linked parts over pages: the runs of part anchors and the row moves.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "layout/table_split.h"
#include "layout/typeset_state.h"
#include "model/context/position.h"
#include "wrap_fixture.h"

namespace {

// A body frame "a\n", then one line per table part, then "b\n".
struct TableDoc : WrapDoc {
    explicit TableDoc(std::initializer_list<int> partRows, int titleRows = 0, int linkId = 7) {
        page = AddPage();
        body = AddBody(page, {"a\n"});
        body->m_rect = {1000, 1000, 9000, 14000};
        for (int rows : partRows) parts.push_back(AddTablePart(body, rows, linkId, titleRows));
        body->GetLineList()->AddTail(MakeLine("b\n"));
        text = body->GetFirstLine();
        state.m_pDoc = &doc;
        state.m_pPage = page;
        state.m_pFrame = body;
        state.m_pLine = LineOf(0);
        state.m_nTop = 400;
    }
    TLLine* LineOf(size_t part) {
        TLLine* line = text->NextInFlow();
        for (size_t i = 0; i < part; ++i) line = line->NextInFlow();
        return line;
    }
    int Rows(size_t part) { return TableOf(parts[part])->m_nRows; }
    int Height(size_t part) { return TableOf(parts[part])->GetHeight(); }

    TLPage* page;
    TLFrame* body;
    TLLine* text;
    std::vector<TLFrame*> parts;
    TETypesetter state;
};

TEST(TableRuns, LinesOfLinkedPartsFormARun) {
    TableDoc d({3, 2});
    TLLine* l1 = d.LineOf(0);
    TLLine* l2 = d.LineOf(1);
    TLLine* b = l2->NextInFlow();
    EXPECT_EQ(TE::ContinuesTableRun(&d.doc, l1, l2), d.parts[0]);
    EXPECT_EQ(TE::ContinuesTableRun(&d.doc, d.text, l1), nullptr);
    EXPECT_TRUE(TE::IsBetweenLinkedTables(&d.doc, l2, 0));
    EXPECT_TRUE(TE::IsBetweenLinkedTables(&d.doc, l1, 1));
    EXPECT_FALSE(TE::IsBetweenLinkedTables(&d.doc, l1, 0));
    EXPECT_FALSE(TE::IsBetweenLinkedTables(&d.doc, l2, 1));
    EXPECT_FALSE(TE::IsBetweenLinkedTables(&d.doc, l2, 2));
    EXPECT_EQ(TE::GetFirstLineOfTableRun(&d.doc, l2), l1);
    EXPECT_EQ(TE::GetLastLineOfTableRun(&d.doc, l1), l2);
    EXPECT_EQ(TE::GetLastLineOfTableRun(&d.doc, b), b);
    EXPECT_EQ(TE::NextLineContinuesTable(&d.doc, l1), d.parts[1]);
    EXPECT_EQ(TE::NextLineContinuesTable(&d.doc, l2), nullptr);
    EXPECT_EQ(TE::FindMultiRowTable(&d.doc, l1), d.parts[0]);
    EXPECT_EQ(TE::FindMultiRowTable(&d.doc, d.text), nullptr);

    TLPosition pos;
    ASSERT_EQ(TE::GetLastAnchorOfLinkedTable(&d.doc, d.page, d.parts[1], 7, pos), 1);
    EXPECT_EQ(pos.m_pLine, l1);
    EXPECT_EQ(pos.m_nIndex, 0);
    EXPECT_EQ(TE::GetLastAnchorOfLinkedTable(&d.doc, d.page, d.parts[1], 0, pos), 0);

    // Parts of another table, or of another grid under the same id, do not continue the run.
    TableOf(d.parts[1])->m_nLinkId = 8;
    EXPECT_EQ(TE::ContinuesTableRun(&d.doc, l1, l2), nullptr);
    TableOf(d.parts[1])->m_nLinkId = 7;
    TableOf(d.parts[1])->m_nCols = 3;
    EXPECT_FALSE(TE::IsSameLinkedTable(d.parts[0], d.parts[1]));
    TableOf(d.parts[1])->m_nCols = 2;
    // A one-row part is no multi-row table.
    EXPECT_EQ(TE::FindMultiRowTable(&d.doc, l2), d.parts[1]);
    TableOf(d.parts[1])->m_nRows = 1;
    EXPECT_EQ(TE::FindMultiRowTable(&d.doc, l2), nullptr);
}

TEST(TableSplit, RowsThatDoNotFitMoveToTheNextPart) {
    // Rows of 500..505 twips; two title rows (1001 twips) held by the first part.
    TableDoc d({6, 1}, 2);
    const int room = 1600;
    ASSERT_EQ(TE::SplitTableToRoom(&d.state, room, 1), 1);
    EXPECT_EQ(d.Rows(0), 3);
    EXPECT_EQ(d.Rows(1), 4);
    EXPECT_EQ(TableOf(d.parts[1])->GetRowHeight(0), 503);  // in front of the part's own row
    EXPECT_EQ(TableOf(d.parts[1])->GetRowHeight(3), 500);
    EXPECT_TRUE(d.LineOf(1)->GetFlag(LF_DIRTY));
    // The first part sits at the line top; the next one has room for its rows and the titles.
    EXPECT_EQ(d.parts[0]->m_rect.top, 1000 + 400);
    EXPECT_EQ(d.parts[0]->m_rect.bottom, 1000 + 400 + 1503);
    EXPECT_EQ(d.parts[1]->m_rect.top, 0);
    EXPECT_EQ(d.parts[1]->m_rect.bottom, 2012 + 1001);
    // Cells moved with their rows.
    EXPECT_EQ(TableOf(d.parts[0])->GetCell(2, 0)->m_nY, 1400 + 500 + 501);
    // It fits now.
    EXPECT_EQ(TE::SplitTableToRoom(&d.state, room, 1), 0);
}

TEST(TableSplit, TheFirstPartKeepsItsTitleRowsAndOneRowMore) {
    struct Case {
        const char* name;
        int titleRows;
        int room;
        int mode;
        int result;
        int rowsLeft;
    };
    const Case cases[] = {
        {"two rows fit, but titles and one more stay", 2, 1100, 1, 1, 3},
        {"no title rows: what fits stays", 0, 1100, 1, 1, 2},
        {"mode 1: not even the first row fits", 0, 400, 1, 0, 6},
        {"mode 2: one row stays", 0, 0, 2, 1, 1},
        {"mode 2 with titles", 2, 0, 2, 1, 3},
        {"everything fits", 0, 4000, 1, 0, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TableDoc d({6, 1}, c.titleRows);
        EXPECT_EQ(TE::SplitTableToRoom(&d.state, c.room, c.mode), c.result);
        EXPECT_EQ(d.Rows(0), c.rowsLeft);
        EXPECT_EQ(d.Rows(0) + d.Rows(1), 7);
    }
    // A part that holds nothing but its titles and one row is not split.
    TableDoc d({3, 1}, 2);
    EXPECT_EQ(TE::SplitTableToRoom(&d.state, 100, 2), 0);
    // Only body text splits tables.
    TableDoc box({6, 1});
    box.body->m_nKind = FRAME_TEXTBOX;
    EXPECT_EQ(TE::SplitTableToRoom(&box.state, 1100, 1), 0);
    box.body->m_nKind = FRAME_BODY;
}

TEST(TableSplit, LaterPartsSplitBelowTheRepeatedTitles) {
    TableDoc d({3, 5, 1}, 2);
    d.state.m_pLine = d.LineOf(1);
    // The part repeats 1001 twips of titles: 1600 leaves room for one 500-twip row only.
    ASSERT_EQ(TE::SplitTableToRoom(&d.state, 1600, 1), 1);
    EXPECT_EQ(d.Rows(1), 1);
    EXPECT_EQ(d.Rows(2), 5);
    // Its frame covers the repeated titles and its row.
    EXPECT_EQ(d.parts[1]->m_rect.top, 1400);
    EXPECT_EQ(d.parts[1]->m_rect.bottom, 1400 + 1001 + 500);
    EXPECT_EQ(TableOf(d.parts[1])->GetCell(0, 0)->m_nY, 1400 + 1001);
    EXPECT_EQ(d.parts[2]->m_rect.bottom, TableOf(d.parts[2])->GetHeight() + 1001);
}

TEST(TableSplit, ANewPartStartsTheNextLine) {
    TableDoc d({6}, 2);
    TLLine* partLine = d.LineOf(0);
    TLLine* b = partLine->NextInFlow();
    ASSERT_EQ(TE::SplitTableToRoom(&d.state, 1100, 1), 1);
    TLLine* newLine = partLine->NextInFlow();
    ASSERT_NE(newLine, b);
    EXPECT_EQ(newLine->NextInFlow(), b);
    ASSERT_EQ(newLine->GetCharCount(), 1);
    EXPECT_EQ(partLine->GetCharCount(), 1);
    EXPECT_TRUE(newLine->GetFlag(LF_ANCHOR));
    TLFrame* next = d.doc.FindAnchoredFrame(newLine->GetFirstNode()->value);
    ASSERT_NE(next, nullptr);
    EXPECT_TRUE(TE::IsSameLinkedTable(d.parts[0], next));
    EXPECT_EQ(next->GetAnchoringMode(), 1);
    EXPECT_EQ(TableOf(next)->m_nTitleRows, 2);
    EXPECT_EQ(std::u16string(TableOf(next)->m_szName), std::u16string(TableOf(d.parts[0])->m_szName));
    EXPECT_EQ(d.Rows(0), 3);
    EXPECT_EQ(TableOf(next)->m_nRows, 3);
    EXPECT_TRUE(TE::IsBetweenLinkedTables(&d.doc, newLine, 0));
    EXPECT_EQ(TE::NextLineContinuesTable(&d.doc, partLine), next);

    // With room again the rows come back and the new part goes with its line.
    const DWORD nextId = next->m_nId;
    ASSERT_EQ(TE::PullRowsIntoTable(&d.state, 100000), 1);
    EXPECT_EQ(d.Rows(0), 6);
    EXPECT_EQ(partLine->NextInFlow(), b);
    EXPECT_EQ(d.doc.FindAnchoredFrame(nextId), nullptr);
}

TEST(TablePull, RowsComeBackUntilTheNextPartIsEmpty) {
    TableDoc d({3, 2, 2});
    // Room for two more rows: the next part gives both and goes, with its line; the third part
    // gives what still fits.
    const int room = d.Height(0) + 500 + 501 + 500 + 10;
    TLFrame* third = d.parts[2];
    const DWORD secondId = d.parts[1]->m_nId;
    TLLine* thirdLine = d.LineOf(2);
    ASSERT_EQ(TE::PullRowsIntoTable(&d.state, room), 1);
    EXPECT_EQ(d.Rows(0), 6);
    EXPECT_EQ(TableOf(third)->m_nRows, 1);
    EXPECT_EQ(d.LineOf(1), thirdLine);  // the emptied part's line is gone
    EXPECT_TRUE(thirdLine->GetFlag(LF_DIRTY));
    EXPECT_EQ(d.doc.FindAnchoredFrame(secondId), nullptr);

    // No room for the next row: nothing moves.
    EXPECT_EQ(TE::PullRowsIntoTable(&d.state, d.Height(0) + 100), 0);
    EXPECT_EQ(d.Rows(0), 6);
}

TEST(TablePull, AContinuingPartMakesRoomForTheRepeatedTitles) {
    TableDoc d({3, 2}, 1);
    d.state.m_pLine = d.LineOf(1);
    d.parts[1]->m_rect = {1000, 0, 3000, 1001};  // its rows only
    ASSERT_EQ(TE::PullRowsIntoTable(&d.state, 100), 1);
    EXPECT_EQ(d.parts[1]->m_rect.top, 1400);
    EXPECT_EQ(d.parts[1]->m_rect.bottom, 1400 + 500 + 1001);
    EXPECT_EQ(TableOf(d.parts[1])->GetCell(0, 0)->m_nY, 1400 + 500);
    // Placed once, it does not grow again.
    EXPECT_EQ(TE::PullRowsIntoTable(&d.state, 100), 0);
}

// Parts emptied into the one before them come back under their ids, in the order they stood, once
// their rows no longer fit there (as undo and redo lay the text out again); a part no one had
// before takes a new id.
TEST(TablePull, PartsMadeAgainTakeBackTheIdsOfTheOnesThatWent) {
    TableDoc d({3, 2, 2});
    const DWORD second = d.parts[1]->m_nId, third = d.parts[2]->m_nId;
    const DWORD last = d.doc.m_nLastFrameId;
    ASSERT_EQ(TE::PullRowsIntoTable(&d.state, 100000), 1);
    ASSERT_EQ(d.Rows(0), 7);
    ASSERT_EQ(d.doc.FindAnchoredFrame(second), nullptr);
    // Rows of 500, 501, 502, 500, 501, 500, 501 twips: three stay, then two, then one.
    const int rooms[] = {1510, 1010, 510};
    const DWORD ids[] = {second, third, last + 1};
    for (int k = 0; k < 3; ++k) {
        SCOPED_TRACE(k);
        d.state.m_pLine = d.LineOf(size_t(k));
        ASSERT_EQ(TE::SplitTableToRoom(&d.state, rooms[k], 1), 1);
        EXPECT_EQ(d.LineOf(size_t(k) + 1)->GetFirstNode()->value, ids[k]);
    }
    EXPECT_EQ(d.doc.m_nLastFrameId, last + 1);
}

TEST(TablePull, EmptyPartsOnTheWayAreDeleted) {
    TableDoc d({2, 0, 2});
    const DWORD emptyId = d.parts[1]->m_nId;
    ASSERT_EQ(TE::PullRowsIntoTable(&d.state, 100000), 1);
    EXPECT_EQ(d.Rows(0), 4);
    EXPECT_EQ(d.doc.FindAnchoredFrame(emptyId), nullptr);
    EXPECT_EQ(d.LineOf(1)->GetFirstNode()->GetCode(), 'b');
}

}  // namespace
