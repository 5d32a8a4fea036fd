// Lines on manuscript paper: cells per character, characters placed inside their cells, and the
// line's place in its row.
#include <gtest/gtest.h>

#include "common/composer_fixture.h"
#include "layout/grid_cells.h"
#include "model/document/document.h"

namespace {

// Cells 400 twips wide and high (the placing margin e is 50), rows 500 apart; digits and letters are
// 100 wide, Hangul 200.
struct GridComposer : ComposerDoc {
    static constexpr int kCell = 400;
    static constexpr int kHalf = 200;
    static constexpr int kE = 50;
    TLFormInfo* form = new TLFormInfo;

    GridComposer() {
        form->m_wColumns = 20;
        form->m_wRows = 3;
        form->m_nCellWidth = kCell;
        form->m_nCellHeight = kCell;
        form->m_yPositions.RemoveAll();
        for (int y : {0, 500, 1000, 1500}) form->m_yPositions.Add(DWORD(y));
        doc.m_pFormInfo.reset(form);
        doc.m_dwFlags |= DOC_PAGE_FORM;
    }
    // The line composed and its characters placed in their cells.
    TETypesetter& Place(const char16_t* text) {
        TLLine* line = SetLines({text}, false);
        TETypesetter& state = Prepare(line, 20 * kCell);
        EXPECT_TRUE(state.m_bGridMode);
        EXPECT_EQ(state.ComposeLine(0), TE_DONE);
        TE::PlaceGridChars(&state);
        return state;
    }
};

TEST(GridCells, CharactersTakeWholeOrHalfCells) {
    GridComposer d;
    TLLine* line = d.SetLines({u"가Aa1.,' \t\n"});
    TETypesetter& s = d.Prepare(line, 20 * GridComposer::kCell);
    const int full = GridComposer::kCell, half = GridComposer::kHalf;
    const int want[] = {full, full, half, half, half, half, half, half, 2 * full, 0};
    for (int i = 0; i < 10; ++i) EXPECT_EQ(int(s.m_Advances[i]), want[i]) << i;
    EXPECT_EQ(s.m_nAscent, 200);
}

TEST(GridCells, NodesPastTheLineAreLeftUnmeasured) {
    GridComposer d;
    TLLine* line = d.SetLines({u"가나다라"});
    TETypesetter& s = d.Prepare(line, 2 * GridComposer::kCell + 10);
    EXPECT_EQ(int(s.m_Advances[2]), GridComposer::kCell);  // the one that passes the width
    EXPECT_EQ(int(s.m_Advances[3]), 0);
    EXPECT_EQ(int(s.m_Heights[3]), 0);
}

TEST(GridCells, ALoneLineEndStillTakesRoom) {
    GridComposer d;
    TLLine* line = d.SetLines({u"\n"});
    TETypesetter& s = d.Prepare(line, 20 * GridComposer::kCell);
    EXPECT_EQ(int(s.m_Advances[0]), 1);
    EXPECT_GE(s.m_nSmallestHeight, 1);
    EXPECT_GE(s.m_nAscent, 1);
}

TEST(GridCells, CharactersSitInsideTheirCells) {
    const int e = GridComposer::kE, c = GridComposer::kCell, h = GridComposer::kHalf;
    const int digit = ComposerDoc::kLatinWidth, han = ComposerDoc::kHanWidth;
    const int firstOfPair = (h - digit + e) / 2, secondOfPair = (h - digit) / 2;
    struct Case {
        const char16_t* text;
        std::vector<int> x;  // the characters' x positions
    } cases[] = {
        // 1 in the left half of the cell, 2 centred in the right half.
        {u"12", {firstOfPair, h + secondOfPair}},
        // 3 and the stop share a cell, the stop e into its half; 1 and 4 share the next.
        {u"3.14", {firstOfPair, h + e, c + firstOfPair, c + h + secondOfPair}},
        // 1 and 2 share a cell; the stop pairs with the 5.
        {u"12.5", {firstOfPair, h + secondOfPair, c + e, c + h + secondOfPair}},
        // An opening bracket leans towards what it opens, a closing one starts near the left.
        {u"(가)", {c - digit - e, c + (c - han) / 2, 2 * c + e}},
        // A digit with no narrow neighbour is centred in a whole cell.
        {u"가1가", {(c - han) / 2, c + (c - digit) / 2, 2 * c + (c - han) / 2}},
    };
    for (const Case& k : cases) {
        GridComposer d;
        TETypesetter& s = d.Place(k.text);
        for (size_t i = 0; i < k.x.size(); ++i)
            EXPECT_EQ(int(s.m_XPos[i]), k.x[i]) << d.Texts()[0] << " at " << i;
    }
}

TEST(GridCells, TheLineSitsInItsRow) {
    GridComposer d;
    TETypesetter& s = d.Place(u"가");
    s.m_nTop = 0;
    const int k = GridComposer::kCell;
    struct {
        int height;
        int offset;
    } cases[] = {
        {201, (k - 201 + 1) / 2},  // lower than the cell: centred
        {k, 0},
        // Taller: its bottom (600) lies 100 into the second row; it goes down to 7/8 of the cell.
        {600, 7 * k / 8 - 100},
        {880, 0},  // its bottom already past 7/8 of the row
    };
    for (const auto& c : cases) {
        s.m_nAscent = c.height;
        TE::ComputeCellOffset(&s);
        EXPECT_EQ(s.m_nGridOffset, c.offset) << c.height;
    }
    s.m_pForm = nullptr;
    TE::ComputeCellOffset(&s);
    EXPECT_EQ(s.m_nGridOffset, 0);
}

}  // namespace
