#include <gtest/gtest.h>

#include "common/view_fixture.h"
#include "layout/text_metrics.h"
#include "model/context/caret.h"
#include "model/context/position.h"

namespace {

// Positions along a line, every 300 twips from the frame's left edge.
void SetPositions(TLLine* line, int step) {
    line->m_XPos.RemoveAll();
    for (int i = 0; i <= line->GetCharCount(); ++i) line->m_XPos.Add(DWORD(i * step));
    line->SetFlag(LF_XPOSVALID, 1);
    line->SetFlag(LF_DIRTY, 0);
}

}  // namespace

class TextPointLookup : public ViewTest {
  protected:
    void SetUp() override {
        ViewTest::SetUp();
        op = Show(2, 600, 400);
        page = d.doc.m_pBodyPages->GetPage(1);
        body = d.AddBody(page, {"abcd\n", "efgh\n", "ij\n"});
        body->m_rect = {1000, 1000, 5000, 5000};
        first = body->GetFirstLine();
        second = body->GetLineList()->GetNext(first);
        LONG y = 240;
        for (TLLine* line = first; line; line = body->GetLineList()->GetNext(line)) {
            line->m_nY = y;
            line->m_nAscent = 200;
            line->m_nExtra = 60;
            SetPositions(line, 300);
            y += 400;
        }
    }
    // The client point of a page point.
    POINT Client(POINT doc) const {
        op->DocPointToScreen(page, &doc);
        return doc;
    }

    TLTalOp* op = nullptr;
    TLPage* page = nullptr;
    TLFrame* body = nullptr;
    TLLine* first = nullptr;
    TLLine* second = nullptr;
};

// Along a line: the nearest boundary, a tie going right; past the text width the end of the line
// before its paragraph mark; above the frame its first position.
TEST_F(TextPointLookup, TextPositionAlongALineTakesTheNearestBoundaryATieGoingRight) {
    const POINT base = Client({1000 + 450, 1000 + 200});
    const int fx = op->ScreenXToFrame(body, base.x);
    // Boundaries 1 and 2 of the second line put exactly either side of the pixel.
    second->m_XPos[1] = DWORD(fx - 150);
    second->m_XPos[2] = DWORD(fx + 150);
    first->m_XPos[1] = DWORD(fx - 150);
    first->m_XPos[2] = DWORD(fx + 150);
    struct Case {
        POINT pt;
        TLLine* line;
        WORD index;
        const char* what;
    };
    const Case cases[] = {
        {base, first, 2, "a tie goes right"},
        {{base.x - 1, base.y}, first, 1, "left of the middle"},
        {{base.x + 1, base.y}, first, 2, "right of the middle"},
        {Client({5000 - 10, 1000 + 200}), first, 4, "past the text: before the mark"},
        {Client({1000 + 450, 1000 - 100}), first, 0, "above the frame"},
        {Client({1000 + 450, 4800}), body->GetLastLine(), 2, "below the text: the last line's end"},
    };
    for (const Case& c : cases) {
        TLPosition pos;
        ASSERT_TRUE(op->TextPositionFromPoint(body, c.pt, &pos, TRUE)) << c.what;
        EXPECT_EQ(pos.m_pLine, c.line) << c.what;
        EXPECT_EQ(pos.m_nIndex, c.index) << c.what;
    }
    // Not the caret's rule: the caret puts a tie left.
    EXPECT_EQ(d.doc.m_pCaret->GetIndexAtX(first, fx), 1);
}

// The lower half of the spacing below a line belongs to the next line.
TEST_F(TextPointLookup, TheLowerHalfOfALinesSpacingBelongsToTheNextLine) {
    const int spacing = TE::GetLineSpacing(&d.doc, first, false);
    ASSERT_GT(spacing, 30);
    POINT pt = Client({1000 + 100, 1000 + first->m_nY + spacing / 2});
    // The line's baseline moved so that the pixel falls exactly on the middle of its spacing.
    first->m_nY = op->ScreenYToFrame(body, pt.y) - spacing / 2;
    TLPosition pos;
    ASSERT_TRUE(op->TextPositionFromPoint(body, pt, &pos, FALSE));
    EXPECT_EQ(pos.m_pLine, first);
    pt.y += 1;
    ASSERT_TRUE(op->TextPositionFromPoint(body, pt, &pos, FALSE));
    EXPECT_EQ(pos.m_pLine, second);
    // A frame whose text is not laid out has no position.
    first->m_nY = -1;
    EXPECT_FALSE(op->TextPositionFromPoint(body, pt, &pos, FALSE));
}

// A selected line is found only where its highlight is: from the anchor on in the first line, up
// to the caret in the last, in either order of the ends.
TEST_F(TextPointLookup, ASelectedLineIsFoundOnlyOnItsSelectedSpan) {
    d.doc.m_pCaret->m_bColumnSel = FALSE;
    const int midY = 1000 + 240 - 100;  // within the first line's band
    const int nextY = midY + 400;
    struct Case {
        int x, y;
        TLLine* found;
        const char* what;
    };
    const Case cases[] = {
        {1000 + 100, midY, nullptr, "before the anchor"},
        {1000 + 700, midY, first, "after the anchor"},
        {1000 + 700, nextY, second, "before the caret"},
        {1000 + 1000, nextY, nullptr, "after the caret"},
    };
    for (bool backwards : {false, true}) {
        for (const Case& c : cases) {
            const POINT pt = Client({c.x, c.y});
            TLLine* found = backwards ? op->FindSelectedLineAtPoint(&pt, second, 3, first, 2)
                                      : op->FindSelectedLineAtPoint(&pt, first, 2, second, 3);
            EXPECT_EQ(found, c.found) << c.what << (backwards ? " (backwards)" : "");
        }
    }
    const POINT on = Client({1000 + 700, midY});
    EXPECT_EQ(op->FindSelectedLineAtPoint(&on, first, 2, first, 2), nullptr) << "an empty selection";

    // A column block covers the same columns of every line, whatever the ends' indexes.
    TLCaret* caret = d.doc.m_pCaret.get();
    caret->m_bColumnSel = TRUE;
    caret->m_nBlockLeftX = 300;
    caret->m_nBlockRightX = 900;
    const POINT inBlock = Client({1000 + 700, nextY});
    const POINT leftOfBlock = Client({1000 + 150, midY});  // selected as a stream from index 1
    EXPECT_EQ(op->FindSelectedLineAtPoint(&inBlock, first, 1, second, 3), second);
    EXPECT_EQ(op->FindSelectedLineAtPoint(&leftOfBlock, first, 1, second, 3), nullptr);
    caret->m_bColumnSel = FALSE;
}

// Between two pages no page is under the point.
TEST_F(TextPointLookup, NoPageLiesBetweenTwoPages) {
    const TLVector* second = op->GetPageOrigin(d.doc.m_pBodyPages->GetPage(2));
    ASSERT_NE(second, nullptr);
    const TLVector* firstOrigin = op->GetPageOrigin(page);
    const int gapY = second->y - 45;  // the pages stand a little apart
    EXPECT_EQ(
        op->PageFromPoint(op->DocXToClient(firstOrigin->x + 100), op->DocYToClient(second->y + 100), FALSE),
        d.doc.m_pBodyPages->GetPage(2));
    EXPECT_EQ(op->PageFromPoint(op->DocXToClient(firstOrigin->x + 100), op->DocYToClient(gapY), FALSE),
              nullptr);
}
