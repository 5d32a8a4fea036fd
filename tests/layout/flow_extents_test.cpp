// The room of a line in its frame and the page rectangles of laid-out lines.
#include <gtest/gtest.h>

#include "common/flow_fixture.h"
#include "layout/frame_flow.h"
#include "layout/line_extents.h"
#include "model/format/para_att_array.h"
#include "model/settings/page_form.h"

namespace {

// A 10000 x 10000 frame at (1000, 2000) with insets 100, 150, 200, 250, holding a two-line paragraph
// and a one-line paragraph, laid out 300 twips apart with ascent 200 and extra height 50.
struct ExtentDoc : FlowDoc {
    TLPage* page = AddPage();
    TLFrame* body = AddBody(page, {"abc", "def\n", "ghi\n"});
    TLLine* l1 = body->GetFirstLine();
    TLLine* l2 = TLLine::GetNextInList(l1);
    TLLine* l3 = TLLine::GetNextInList(l2);
    TLParaAtt att;

    ExtentDoc() {
        body->m_rect = {1000, 2000, 11000, 12000};
        body->m_rcInset = {100, 150, 200, 250};
        TLParaAtt::SetDefault(&att);
        att.m_nLeft = 300;
        att.m_nRight = 400;
        att.m_nIndent = 500;
        att.m_nLineSpace = 120;
        att.m_wSpaceBefore = 240;
        att.m_wSpaceAfter = 180;
        SetAtt();
        int y = 500;
        for (TLLine* l : {l1, l2, l3}) {
            l->m_nY = y;
            l->m_nAscent = 200;
            l->m_nExtra = 50;
            y += 300;
        }
    }
    void SetAtt() {
        WORD index = doc.m_pParaAttArray->FindOrAdd(&att);
        for (TLLine* l : {l1, l2, l3}) l->m_nParaAtt = index;
    }
    // x positions of a laid-out, clean line.
    static void SetXPos(TLLine* line, std::initializer_list<DWORD> xs) {
        line->m_XPos.RemoveAll();
        for (DWORD x : xs) line->m_XPos.Add(x);
        line->SetFlag(LF_XPOSVALID, 1);
        line->SetFlag(LF_DIRTY, 0);
    }
};

TEST(FlowAvailWidth, IndentsAndInsetsNarrowTheLine) {
    ExtentDoc d;
    struct Case {
        TLLine* line;
        int startX;
        int width;
    } cases[] = {{d.l1, 900, 8500}, {d.l2, 400, 9000}, {d.l3, 900, 8500}};
    for (const Case& c : cases) {
        int x = -1, width = -1;
        EXPECT_EQ(TE::GetLineAvailWidth(&d.doc, d.body, c.line, &x, &width, 0), 1);
        EXPECT_EQ(x, c.startX) << LineText(c.line);
        EXPECT_EQ(width, c.width) << LineText(c.line);
    }
    d.body->m_bVertical = 1;
    d.body->m_rect.bottom = 8000;  // lines now run down 6000 twips
    int x = 0, width = 0;
    TE::GetLineAvailWidth(&d.doc, d.body, d.l2, &x, &width, 0);
    EXPECT_EQ(width, 6000 - 400 - 400 - 200);
}

TEST(FlowAvailWidth, IndentsWiderThanTheFrameLeaveOneTwip) {
    ExtentDoc d;
    d.att.m_nLeft = 20000;
    d.SetAtt();
    int x = 0, width = 0;
    EXPECT_EQ(TE::GetLineAvailWidth(&d.doc, d.body, d.l2, &x, &width, 0), 1);
    EXPECT_EQ(x, 10000);
    EXPECT_EQ(width, 1);
    EXPECT_EQ(TE::GetLineAvailWidth(nullptr, d.body, d.l2, &x, &width, 0), 0);
    EXPECT_EQ(TE::GetLineAvailWidth(&d.doc, d.body, d.l2, nullptr, &width, 0), 0);
}

TEST(FlowLineRect, CoversTheLinesRoomFromAscentToExtraHeight) {
    ExtentDoc d;
    RECT r;
    EXPECT_EQ(TE::GetLineRect(&d.doc, d.body, d.l1, &r), 1);
    EXPECT_EQ(CRect(r), CRect(1900, 2300, 10400, 2550));
    d.body->m_bVertical = 1;
    EXPECT_EQ(TE::GetLineRect(&d.doc, d.body, d.l1, &r), 1);
    EXPECT_EQ(CRect(r), CRect(10450, 2900, 10700, 11400));
    d.l1->m_nY = -1;
    EXPECT_EQ(TE::GetLineRect(&d.doc, d.body, d.l1, &r), 0);
    EXPECT_TRUE(IsRectEmpty(&r));
}

TEST(FlowLineBoxRect, ParagraphSpaceWidensFirstAndLastLines) {
    ExtentDoc d;
    RECT r;
    // l1 starts the paragraph: up by the space before. l2 ends it: down by the space after. l3 is
    // the frame's last line: its space after is not counted.
    struct Case {
        TLLine* line;
        CRect rect;
    } cases[] = {
        {d.l1, CRect(1000, 2000 + 300 - 240, 11000, 2000 + 300 + 120 + 250)},
        {d.l2, CRect(1000, 2600, 11000, 2600 + 120 + 250 + 180)},
        {d.l3, CRect(1000, 2900 - 240, 11000, 2900 + 120 + 250)},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TE::GetLineBoxRect(&d.doc, d.body, c.line, &r), 1);
        EXPECT_EQ(CRect(r), c.rect) << LineText(c.line);
    }
    // A vertically aligned frame does not add the space before its first line.
    d.body->m_dwFlags |= 0x4;
    TE::GetLineBoxRect(&d.doc, d.body, d.l1, &r);
    EXPECT_EQ(r.top, 2300);
    TE::GetLineBoxRect(&d.doc, d.body, d.l3, &r);
    EXPECT_EQ(r.top, 2900 - 240);

    for (LONG y : {-1, 0}) {
        d.l2->m_nY = y;
        EXPECT_EQ(TE::GetLineBoxRect(&d.doc, d.body, d.l2, &r), 0) << y;
    }
}

TEST(FlowLineSpanRect, RunsBetweenNodePositionsWithoutTheExtraHeight) {
    ExtentDoc d;
    ExtentDoc::SetXPos(d.l2, {400, 600, 800, 1000, 1100});
    RECT r;
    EXPECT_EQ(TE::GetLineSpanRect(&d.doc, d.body, d.l2, 0xFFFF, 0xFFFF, &r), 1);
    EXPECT_EQ(CRect(r), CRect(1000, 2600, 11000, 2600 + 120 + 200 + 180));  // l2 ends its paragraph
    EXPECT_EQ(TE::GetLineSpanRect(&d.doc, d.body, d.l2, 1, 3, &r), 1);
    EXPECT_EQ(r.left, 1600);
    EXPECT_EQ(r.right, 2000);
    EXPECT_EQ(TE::GetLineSpanRect(&d.doc, d.body, d.l2, 2, 99, &r), 1);  // beyond the end: line end
    EXPECT_EQ(r.right, 2100);
    d.body->m_bVertical = 1;
    EXPECT_EQ(TE::GetLineSpanRect(&d.doc, d.body, d.l2, 1, 3, &r), 1);
    EXPECT_EQ(CRect(r), CRect(11000 - 600 - 500, 2600, 11000 - 600, 3000));
}

TEST(FlowLineRedrawRect, WidensForOverhangBordersAndShadow) {
    // l2 alone: band top 600, height 120 + 200 + 50 + 180 = 550, 200 twips beside the frame.
    struct Case {
        BYTE sides;
        BYTE style;
        DWORD width;
        BYTE shadow;
        CRect rect;
    } cases[] = {
        {0x00, 1, 40, 0, CRect(800, 2600, 11200, 3150)},
        {0x0F, 1, 40, 0, CRect(800, 2560, 11200, 3190)},    // w 20: before and after sides only
        {0x0C, 1, 400, 0, CRect(780, 2600, 11220, 3150)},   // w 200 reaches past 180
        {0x20, 1, 0, 250, CRect(800, 2600, 11450, 3400)},   // a wide shadow
        {0x01, 9, 1000, 0, CRect(800, 2515, 11200, 3150)},  // style 9 is 130 wide
    };
    for (const Case& c : cases) {
        ExtentDoc d;
        d.att.m_lineBlock.m_byBorderSides = c.sides;
        d.att.m_lineBlock.m_byBorderStyle = c.style;
        d.att.m_lineBlock.m_nBorderWidth = c.width;
        d.att.m_lineBlock.m_byShadowWidth = c.shadow;
        d.SetAtt();
        RECT r;
        EXPECT_EQ(TE::GetLineRedrawRect(&d.doc, d.body, d.l2, &r), 1);
        EXPECT_EQ(CRect(r), c.rect) << int(c.sides) << " " << c.width;
    }
}

TEST(FlowLineRedrawRect, TextPastTheRightEdgeWidensItsSide) {
    ExtentDoc d;
    ExtentDoc::SetXPos(d.l2, {400, 600, 800, 1000, 10500});
    RECT r;
    EXPECT_EQ(TE::GetLineRedrawRect(&d.doc, d.body, d.l2, &r), 1);
    EXPECT_EQ(r.right, 11000 + 700);
    d.l2->m_nY = 0;
    EXPECT_EQ(TE::GetLineRedrawRect(&d.doc, d.body, d.l2, &r), 0);
}

TEST(FlowTextHeight, CountsFromTheFirstParagraphsSpaceBefore) {
    ExtentDoc d;
    // The first line's top sits at the inset plus the space before.
    int y = 150 + 240 + 200;
    for (TLLine* l : {d.l1, d.l2, d.l3}) {
        l->m_nY = y;
        y += 300;
    }
    EXPECT_EQ(TE::GetTextHeight(&d.doc, d.body), 1190 + 50 - 150);
    EXPECT_EQ(TE::GetTextBottom(&d.doc, d.body), 2000 + 1190 + 50);
    d.l3->m_nY = -1;  // the last laid-out line decides
    EXPECT_EQ(TE::GetTextHeight(&d.doc, d.body), 890 + 50 - 150);
}

TEST(FlowTextHeight, AFrameNotLaidOutHasNone) {
    ExtentDoc d;
    d.l1->m_nY = -1;
    EXPECT_EQ(TE::GetTextHeight(&d.doc, d.body), 0);
    EXPECT_EQ(TE::GetTextBottom(&d.doc, d.body), 2000 + 150);
    TLFrame* bare = d.AddFrame(d.page->m_pBodyFrames, new TLFrame(FRAME_BODY), nullptr);
    EXPECT_EQ(TE::GetTextHeight(&d.doc, bare), 0);
}

TEST(FlowTextHeight, OneLineCountsToItsExtraHeight) {
    ExtentDoc d;
    TE::MoveLinesToFrame(d.l2, d.AddBody(d.AddPage(), {}));
    d.l1->m_byFlags[0] &= BYTE(~LINE_PARA_START);  // continues a paragraph: no space before
    EXPECT_EQ(TE::GetTextHeight(&d.doc, d.body), 50 + 200);
}

}  // namespace

namespace {

// A line of ASCII text with KS quotation marks where the text has '<' (opening) and '>' (closing).
TLLine* MakeQuotedLine(const char* text) {
    TLLine* line = MakeLine(text);
    for (int i = 0; i < line->GetCharCount(); ++i) {
        TLCharNode* node = line->GetNodeAt(i);
        if (node->value == '<') node->value = 0xA1B0;
        if (node->value == '>') node->value = 0xA1B1;
    }
    return line;
}

struct GridDoc : FlowDoc {
    TLPage* page = AddPage();
    TLFrame* body = AddBody(page, {});
    TLFormInfo* form = new TLFormInfo;

    GridDoc() {
        body->m_rect = {1000, 2000, 11000, 12000};
        body->m_rcInset = {100, 150, 200, 250};  // the grid ignores insets and indents
        doc.m_pFormInfo.reset(form);
        doc.m_dwFlags |= DOC_PAGE_FORM;
        form->m_wFlags |= FORM_INDENT;
        form->m_nCellWidth = 500;
    }
    TLLine* Add(const char* text) {
        TLLine* line = MakeQuotedLine(text);
        body->GetLineList()->AddTail(line);
        return line;
    }
    int StartX(TLLine* line, int bFirst = 1) {
        int x = -1, width = -1;
        TE::GetLineAvailWidth(&doc, body, line, &x, &width, bFirst);
        EXPECT_EQ(x + width, 10000);
        return x;
    }
};

TEST(FlowAvailWidth, ManuscriptParagraphsStartOneCellIn) {
    struct Case {
        std::vector<const char*> before;  // the lines in front of the tested one
        const char* text;
        int startX;
    } cases[] = {
        {{}, "ab", 500},         // the flow's first line
        {{}, "12. ab", 0},       // numbered
        {{}, "1) ab", 500},      // not a number in this sense
        {{"ab\n"}, "cd", 500},   // a new paragraph
        {{"ab\n"}, "3. cd", 0},  // a numbered paragraph
        {{"ab"}, "cd", 0},       // a paragraph going on
        {{"<ab"}, "cd", 500},    // inside an open quotation
        {{"<ab>"}, "cd", 0},     // the quotation closed
    };
    for (const Case& c : cases) {
        GridDoc d;
        for (const char* text : c.before) d.Add(text);
        TLLine* line = d.Add(c.text);
        EXPECT_EQ(d.StartX(line), c.startX) << c.text;
    }
    GridDoc d;
    EXPECT_EQ(d.StartX(d.Add("ab"), 0), 0);  // not asked for the first-line indent
    d.form->m_wFlags &= WORD(~FORM_INDENT);
    EXPECT_EQ(d.StartX(d.Add("ab\n")), 0);
}

TEST(FlowLineRect, GridBandsHugTheRow) {
    GridDoc d;
    TLLine* line = d.Add("ab\n");
    line->m_byFlags[0] |= LINE_PARA_START;
    line->m_nY = 800;
    line->m_nAscent = 400;
    line->m_nExtra = 100;
    RECT r;
    ASSERT_EQ(TE::GetLineBoxRect(&d.doc, d.body, line, &r), 1);
    EXPECT_EQ(CRect(r), CRect(1000, 2400, 11000, 2400 + 400 + 100 + 60));  // no paragraph space
    ASSERT_EQ(TE::GetLineSpanRect(&d.doc, d.body, line, 0xFFFF, 0xFFFF, &r), 1);
    EXPECT_EQ(CRect(r), CRect(1000, 2400, 11000, 2800));
    ASSERT_EQ(TE::GetLineRedrawRect(&d.doc, d.body, line, &r), 1);
    EXPECT_EQ(CRect(r), CRect(800, 2340, 11200, 2340 + 560));
}

}  // namespace
