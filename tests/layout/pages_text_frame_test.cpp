// The passes of a line around its characters and the frames placed in text, drawn from lines laid
// out by hand, and the table cells a table frame draws.
#include <gtest/gtest.h>

#include "layout/line_segments.h"
#include "layout/pages_fixture.h"
#include "layout/text_frame_draw.h"
#include "model/frame_list.h"
#include "model/para_att.h"
#include "model/para_att_array.h"
#include "model/table_fixture.h"
#include "model/text_att.h"
#include "model/text_att_array.h"
#include "shell/view_flags.h"

namespace {

WORD AddTextAtt(CTalDoc& doc, void (*edit)(TLTextAtt*)) {
    TLTextAtt att;
    TLTextAtt::SetDefault(&att);
    edit(&att);
    return doc.m_pTextAtts->FindOrAdd(&att);
}

// A body frame one inch from the paper's left edge with one line "abcd" whose nodes are 150 twips
// (10 pixels) apart; its box is 20 pixels high with the bottom at y = 96.
struct LineDoc : DrawDoc {
    LineDoc() {
        frame = Place(AddBody(page, {"abcd"}), RECT{1440, 0, 1440 + 4320, 2880});
        line = frame->GetFirstLine();
        LayLineEvenly(line, 1440, 300, 0, 150);
    }
    void SetAttr(int i, WORD attr) { line->m_pNodes->ElementAt(i).attr = attr; }
    std::string Fill() {
        RecordingDC rec;
        TE::MakeSingleSegment(frame->m_rect.left, frame->m_rect.right);
        TE::FillLineBackground(&rec.dc, &scale, frame, line, 96, 96, 1);
        return rec.Take();
    }
    std::string Decorate(BYTE flags) {
        RecordingDC rec;
        TE::MakeSingleSegment(frame->m_rect.left, frame->m_rect.right);
        g_byLineDecoration = flags;
        TE::DrawLineDecorations(&rec.dc, &scale, frame, line, 96, 96, 1);
        return rec.Take();
    }
    TLFrame* frame;
    TLLine* line;
};

std::string Filled(const char* colour, const char* rect) {
    return std::string("SetBkColor(") + colour + ")\nExtTextOutW(0, 0, 0x2, " + rect + ", \"\")\n";
}

}  // namespace

TEST(PagesLineBackground, RunsOfEqualColourMeetWithoutGap) {
    LineDoc d;
    const WORD red = AddTextAtt(d.doc, [](TLTextAtt* a) {
        a->m_byBackOn = 1;
        a->m_crBack = RGB(255, 0, 0);
    });
    const WORD blue = AddTextAtt(d.doc, [](TLTextAtt* a) {
        a->m_byBackOn = 1;
        a->m_crBack = RGB(0, 0, 255);
    });
    // Reverse video fills with the text colour.
    const WORD reverse = AddTextAtt(d.doc, [](TLTextAtt* a) {
        a->m_wStyle |= TS_REVERSE;
        a->m_crText = RGB(0, 128, 0);
    });
    d.SetAttr(0, red);
    d.SetAttr(1, red);
    d.SetAttr(2, blue);
    d.SetAttr(3, 0);  // no background: the run ends
    std::string record = d.Fill();
    EXPECT_NE(record.find(Filled("#ff0000", "{96,76,116,96}") + "SetBkColor(#ffffff)\n" +
                          Filled("#0000ff", "{116,76,126,96}")),
              std::string::npos)
        << record;
    EXPECT_EQ(RecordedCalls(record, "ExtTextOutW").size(), 2u);

    d.SetAttr(3, reverse);
    record = d.Fill();
    EXPECT_NE(record.find(Filled("#008000", "{126,76,136,96}")), std::string::npos) << record;
}

TEST(PagesLineDecorations, UnderlineAndStrikeOutFollowTheNodes) {
    LineDoc d;
    const WORD underline = AddTextAtt(d.doc, [](TLTextAtt* a) {
        a->m_wStyle |= TS_UNDERLINE;
        a->m_crText = RGB(1, 2, 3);
    });
    const WORD strike = AddTextAtt(d.doc, [](TLTextAtt* a) {
        a->m_wStyle |= TS_STRIKEOUT | TS_REVERSE;
        a->m_crBack = RGB(4, 5, 6);
    });
    d.SetAttr(1, underline);
    d.SetAttr(2, strike);
    const std::string record = d.Decorate(LINEDECO_LINES);
    // Each span is one pixel longer than its node, so that neighbouring spans join.
    EXPECT_EQ(RecordedCalls(record, "MoveToEx"),
              (std::vector<std::string>{"MoveToEx(106, 96)", "MoveToEx(116, 86)"}));
    EXPECT_EQ(RecordedCalls(record, "LineTo"),
              (std::vector<std::string>{"LineTo(117, 96)", "LineTo(127, 86)"}));
    EXPECT_NE(record.find("pen(solid, 1, #010203)"), std::string::npos);
    EXPECT_NE(record.find("pen(solid, 1, #040506)"), std::string::npos);  // reverse video: the back colour
    EXPECT_EQ(d.Decorate(0), "");
}

TEST(PagesInlineFrames, FramePlacedInTextStandsOnTheLine) {
    // The anchored box is 40 x 30 pixels; its anchor is the second node, 10 pixels into the line.
    struct Case {
        BYTE valign;
        bool fitToLine;
        int top;
    } cases[] = {
        {0, false, 96 - 30}, {2, false, 96 - (30 + 20) / 2},
        {3, false, 96 - 20}, {0, true, 96 - 20},
        {2, true, 96 - 20},  {3, true, 96 - 20},
    };
    for (const Case& c : cases) {
        LineDoc d;
        d.scale.m_ViewOption.Set(VO_FRAME_OUTLINES, 1);
        TLFrame* box = d.AddAnchored(d.line, 1, {"x\n"});
        box->m_rect = RECT{0, 0, 600, 450};
        if (c.fitToLine) box->m_dwFlags |= FF_FIT_TO_LINE;
        LayLineEvenly(d.line, 1440, 300, 0, 150);
        TLParaAtt para;
        TLParaAtt::SetDefault(&para);
        para.m_byBaseline = c.valign;
        d.line->m_nParaAtt = d.doc.m_pParaAtts->FindOrAdd(&para);

        RecordingDC rec;
        TE::DrawLineText(&rec.dc, &d.scale, d.frame, d.line, 96, 96);
        const std::string record = rec.Take();
        EXPECT_GE(RecordIndex(record, "MoveToEx(106, " + std::to_string(c.top) + ")"), 0)
            << "valign " << int(c.valign) << " fit " << c.fitToLine << "\n"
            << record;
        // The scale's origin is back where it was.
        EXPECT_EQ(d.scale.m_nOriginX, 0);
        EXPECT_EQ(d.scale.m_nOriginY, 0);
    }
}

TEST(PagesTableCells, CoveredCellsAreSkippedAndCellsFindTheirPage) {
    DrawDoc d;
    TLFrame* table = MakeTableFrame(2, 2);
    d.page->m_pObjectFrames->AddTail(table);
    table->m_pPage = d.page;
    MergeArea(TableOf(table), 0, 0, 0, 1);

    g_bFastDraw = TRUE;
    RecordingDC rec;
    table->Draw(&rec.dc, &d.scale);
    g_bFastDraw = FALSE;
    const std::vector<std::string> boxes = RecordedCalls(rec.Take(), "FrameRect(");
    ASSERT_EQ(boxes.size(), 3u);
    EXPECT_EQ(boxes[0].substr(0, 23), "FrameRect({67,133,133,1");  // the merged cell at (1000, 2000)

    TLFrame* cellText = TableOf(table)->GetCell(1, 1)->m_pFrame;
    cellText->m_pPage = nullptr;
    EXPECT_EQ(TE::FindPageOfFrame(&d.doc, cellText), d.page);
    EXPECT_EQ(cellText->m_pPage, d.page);

    // A cell text whose cell does not own it leads nowhere.
    TLFrame stray(FRAME_CELL);
    stray.m_pOwnerCell = TableOf(table)->GetCell(0, 0);
    EXPECT_EQ(TE::FindPageOfFrame(&d.doc, &stray), nullptr);
}
