// Where the page number stands: each horizontal code on odd and even pages, single and double
// sided. A rule under the number makes its box 20 mm (76 pixels) wide, and the rule, drawn from the
// box's left to its right edge along its bottom, shows where the box is.
#include <gtest/gtest.h>

#include "layout/pages_fixture.h"
#include "model/document/header_footer.h"
#include "model/document/page_array.h"
#include "model/settings/column_block.h"
#include "model/settings/pagination.h"

namespace {

struct NumberedDoc : DrawDoc {
    NumberedDoc() {
        TLPage* second = AddPage();
        second->m_nPageNumber = 2;
        for (TLPage* p : {page, second}) {
            TLColumn* c = p->m_pColumn.get();
            c->m_wLeft = c->m_wRight = c->m_wTop = c->m_wBottom = 1440;  // one inch, 96 pixels
        }
        section = doc.m_pPagination->GetSection(0);
        section->m_wFlags = PNF_SHOW | PNF_RULE;
        section->m_byRuleStyle = 1;
        section->m_byRuleKind = 2;
    }
    // The rule's start as recorded, "MoveToEx(x, y)", or "" when no number was drawn.
    std::string RuleStart(int pageNumber) {
        TLPage* p = doc.m_pBodyPages->GetPage(pageNumber);
        RECT pageRect{0, 0, 794, 1123};
        RecordingDC rec;
        p->DrawPageNumber(&rec.dc, &scale, &pageRect);
        std::vector<std::string> moves = RecordedCalls(rec.Take(), "MoveToEx(");
        return moves.empty() ? "" : moves[0];
    }
    TLPaginationSection* section;
};

}  // namespace

TEST(PagesPageNumber, HorizontalCodesOnOddAndEvenPages) {
    // Below the text area: top = 1123 - 96 + distance 8, bottom = top + box height 16.
    const int y = 1123 - 96 + 8 + 16;
    const int left = 96, right = 794 - 96 - 76, centre = (794 - 96 - 96) / 2 - 38 + 96;
    struct Case {
        BYTE code;
        int page;
        BYTE doubleSided;
        BYTE startSide;
        int x;
    } cases[] = {
        {PNALIGN_LEFT, 1, 0, 0, left},
        {PNALIGN_LEFT, 2, 0, 0, left},
        {PNALIGN_CENTER, 1, 0, 0, centre},
        {PNALIGN_CENTER, 2, 0, 0, centre},
        {PNALIGN_RIGHT, 1, 0, 0, right},
        {PNALIGN_RIGHT, 2, 0, 0, right},
        // Inside: the left of a right-hand (odd) page, the right of a left-hand page.
        {PNALIGN_INSIDE, 1, 0, 0, left},
        {PNALIGN_INSIDE, 2, 0, 0, right},
        {PNALIGN_OUTSIDE, 1, 0, 0, right},
        {PNALIGN_OUTSIDE, 2, 0, 0, left},
        // Double-sided numbering: the page side decides which pages count as odd.
        {PNALIGN_INSIDE, 1, 1, 1, left},
        {PNALIGN_INSIDE, 2, 1, 1, right},
        {PNALIGN_INSIDE, 1, 1, 0, right},
        {PNALIGN_INSIDE, 2, 1, 0, left},
        {PNALIGN_OUTSIDE, 2, 1, 0, right},
    };
    for (const Case& c : cases) {
        NumberedDoc d;
        d.section->m_byHorzAlign = c.code;
        d.doc.m_pPagination->m_byDoubleSided = c.doubleSided;
        d.doc.m_pPagination->m_byStartSide = c.startSide;
        EXPECT_EQ(d.RuleStart(c.page), "MoveToEx(" + std::to_string(c.x) + ", " + std::to_string(y) + ")")
            << "code " << int(c.code) << " page " << c.page << " double-sided " << int(c.doubleSided)
            << " side " << int(c.startSide);
    }
}

TEST(PagesPageNumber, VerticalCodesAndWhenNothingIsShown) {
    NumberedDoc d;
    d.section->m_byHorzAlign = PNALIGN_LEFT;
    const int boxHeight = 16, distance = 8;
    struct Case {
        BYTE code;
        int boxTop;
    } cases[] = {
        {PNPOS_ABOVE, 96 - distance - boxHeight},
        {PNPOS_MIDDLE, (1123 - 96 - 96) / 2 - boxHeight / 2 + 96},
        {PNPOS_BELOW, 1123 - 96 + distance},
        {PNPOS_HEADER, 76},  // 20 mm from the paper's top edge when the header says nothing else
    };
    d.page->m_pHeader->m_nDistance = 1134;
    for (const Case& c : cases) {
        d.section->m_byVertPos = c.code;
        EXPECT_EQ(d.RuleStart(1), "MoveToEx(96, " + std::to_string(c.boxTop + boxHeight) + ")")
            << "code " << int(c.code);
    }

    d.section->m_wFlags = PNF_RULE;  // not shown
    EXPECT_EQ(d.RuleStart(1), "");
    d.section->m_wFlags = PNF_SHOW | PNF_RULE;
    d.doc.m_dwFlags |= DOC_EDIT_MASTER;  // master pages show no number of their own
    RecordingDC rec;
    d.page->Draw(&rec.dc, &d.scale, false, false);
    EXPECT_TRUE(RecordedCalls(rec.Take(), "MoveToEx(96, ").empty());
}
