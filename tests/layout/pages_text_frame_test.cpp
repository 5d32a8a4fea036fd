// The passes of a line around its characters and the frames placed in text, drawn from lines laid
// out by hand, and the table cells a table frame draws.
#include <gtest/gtest.h>

#include <algorithm>

#include "common/table_frame.h"
#include "drawing/draw_obj.h"
#include "layout/line_segments.h"
#include "layout/pages_fixture.h"
#include "layout/text_frame_draw.h"
#include "layout/typesetter.h"
#include "layout/view_flags.h"
#include "model/base/mem_helpers.h"
#include "model/context/typeset_info.h"
#include "model/document/frame_list.h"
#include "model/format/para_att.h"
#include "model/format/para_att_array.h"
#include "model/format/text_att.h"
#include "model/format/text_att_array.h"
#include "model/settings/note_settings.h"
#include "platform/win/scoped_override.h"

namespace {

WORD AddTextAtt(CTalDoc& doc, void (*edit)(TLTextAtt*)) {
    TLTextAtt att;
    TLTextAtt::SetDefault(&att);
    edit(&att);
    return doc.m_pTextAttArray->FindOrAdd(&att);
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
        TELineSegments work;
        TE::MakeSingleSegment(work, frame->m_rect.left, frame->m_rect.right);
        TE::FillLineBackground(&rec.dc, &scale, frame, line, 96, 96, work, 1);
        return rec.Take();
    }
    std::string Decorate(BYTE flags) {
        RecordingDC rec;
        TELineSegments work;
        TE::MakeSingleSegment(work, frame->m_rect.left, frame->m_rect.right);
        const ScopedOverride decoration(g_byLineDecoration, flags);
        TE::DrawLineDecorations(&rec.dc, &scale, frame, line, 96, 96, work, 1);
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
        d.line->m_nParaAtt = d.doc.m_pParaAttArray->FindOrAdd(&para);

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

    RecordingDC rec;
    {
        const ScopedOverride fastDraw(g_bFastDraw, TRUE);
        table->Draw(&rec.dc, &d.scale);
    }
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

namespace {

struct TextOut {
    int x;
    std::string text;
    std::vector<int> advances;
};

// The recorded text outputs: "ExtTextOutW(x, y, options, rect, "text"[, advances])".
std::vector<TextOut> TextOuts(const std::string& record) {
    std::vector<TextOut> out;
    for (const std::string& call : RecordedCalls(record, "ExtTextOutW(")) {
        TextOut t;
        t.x = std::stoi(call.substr(12));
        const size_t q1 = call.find('"'), q2 = call.find('"', q1 + 1);
        t.text = call.substr(q1 + 1, q2 - q1 - 1);
        // Advances follow the text unquoted: ", 13 14 13)".
        if (call.compare(q2 + 1, 2, ", ") == 0) {
            const std::string adv = call.substr(q2 + 3, call.rfind(')') - q2 - 3);
            for (size_t p = 0; p < adv.size();) {
                size_t e = adv.find(' ', p);
                if (e == std::string::npos) e = adv.size();
                t.advances.push_back(std::stoi(adv.substr(p, e - p)));
                p = e + 1;
            }
        }
        out.push_back(t);
    }
    return out;
}

// A line of nodes 200 twips (13 1/3 pixels) apart: the fraction makes any accumulated rounding
// show.
TLLine* SpacedLine(DrawDoc& d, TLFrame** frame, const std::vector<TLCharNode>& nodes) {
    *frame = d.Place(d.AddBody(d.page, {""}), RECT{1440, 0, 1440 + 14400, 2880});
    TLLine* line = (*frame)->GetFirstLine();
    for (const TLCharNode& n : nodes) line->m_pNodes->Add(n);
    LayLineEvenly(line, 1440, 300, 0, 200);
    return line;
}

int Device(int twips) {
    return MulDiv(twips, 96, 1440);
}

}  // namespace

TEST(PagesLineText, GlyphsStandAtTheirLaidOutPositions) {
    DrawDoc d;
    std::vector<TLCharNode> nodes;
    for (int i = 0; i < 40; ++i)
        nodes.push_back(TLCharNode{NODE_CHAR, 0, 0, DWORD(0xB0A1 + i)});  // 가 각 ...
    TLFrame* frame;
    TLLine* line = SpacedLine(d, &frame, nodes);
    RecordingDC rec;
    TE::DrawLineText(&rec.dc, &d.scale, frame, line, 96, 96);
    const std::vector<TextOut> outs = TextOuts(rec.Take());
    ASSERT_EQ(outs.size(), nodes.size());
    for (size_t i = 0; i < outs.size(); ++i) EXPECT_EQ(outs[i].x, 96 + Device(200 * int(i))) << i;
}

TEST(PagesLineText, AsciiRunsStartAtLettersAndKeepToTheLayout) {
    DrawDoc d;
    TLTextAtt other;
    TLTextAtt::SetDefault(&other);
    other.m_crText = RGB(9, 9, 9);
    const WORD attr = d.doc.m_pTextAttArray->FindOrAdd(&other);
    std::vector<TLCharNode> nodes;
    // Digits draw one by one; a letter starts a run that takes the ASCII characters after it up to
    // a space, another attribute or a double-byte character.
    for (char c : std::string("12ab3 cd")) nodes.push_back(TLCharNode{NODE_CHAR, 0, 0, BYTE(c)});
    for (char c : std::string("ef")) nodes.push_back(TLCharNode{NODE_CHAR, 0, 0, BYTE(c)});
    for (char c : std::string("GH")) nodes.push_back(TLCharNode{NODE_CHAR, 0, attr, BYTE(c)});
    nodes.push_back(TLCharNode{NODE_CHAR, 0, 0, 0xB0A1});
    nodes.push_back(TLCharNode{NODE_CHAR, 0, 0, 'x'});  // a letter alone is no run
    nodes.push_back(TLCharNode{NODE_CHAR, 0, 0, 0xB0A2});
    const int longStart = int(nodes.size());
    for (int i = 0; i < 60; ++i) nodes.push_back(TLCharNode{NODE_CHAR, 0, 0, BYTE('a' + i % 26)});
    TLFrame* frame;
    TLLine* line = SpacedLine(d, &frame, nodes);

    RecordingDC rec;
    TE::DrawLineText(&rec.dc, &d.scale, frame, line, 96, 96);
    const std::vector<TextOut> outs = TextOuts(rec.Take());
    std::vector<std::string> texts;
    for (const TextOut& t : outs) texts.push_back(t.text);
    ASSERT_EQ(texts.size(), 9u);
    texts.pop_back();
    EXPECT_EQ(texts, (std::vector<std::string>{"1", "2", "ab3", "cdef", "GH", "가", "x", "각"}));
    EXPECT_EQ(outs[2].x, 96 + Device(200 * 2));
    EXPECT_EQ(outs[2].advances.size(), 3u);

    // The long run: every glyph within a pixel of its laid-out position, however far along.
    const TextOut& run = outs.back();
    EXPECT_EQ(run.x, 96 + Device(200 * longStart));
    int x = run.x;
    ASSERT_EQ(run.advances.size(), 60u);
    for (int k = 0; k < 60; ++k) {
        EXPECT_LE(std::abs(x - (96 + Device(200 * (longStart + k)))), 1) << k;
        x += run.advances[k];
    }
    EXPECT_EQ(x, 96 + Device(200 * (longStart + 60)));
}

TEST(PagesTextFrame, DrawsLaidOutLinesAndMarksTextThatDoesNotFit) {
    DrawDoc d;
    TLFrame* frame =
        d.Place(d.AddBody(d.page, {"ab\n", "cd\n", "ef\n"}), RECT{1440, 1440, 1440 + 7200, 1440 + 1440});
    int y = 300;
    for (TLLine* line = frame->GetFirstLine(); line; line = frame->GetLineList()->GetNext(line), y += 300) {
        LayLineEvenly(line, y, 240, 0, 150);
        line->SetFlag(LF_CHANGED, 1);
    }
    d.scale.m_ViewOption.Set(VO_FRAME_OUTLINES, 1);

    RecordingDC rec;
    frame->Draw(&rec.dc, &d.scale);
    std::string record = rec.Take();
    std::vector<TextOut> outs = TextOuts(record);
    ASSERT_EQ(outs.size(), 3u) << record;
    EXPECT_EQ(outs[0].text, "ab");
    EXPECT_EQ(outs[2].text, "ef");
    EXPECT_EQ(RecordedCalls(record, "BitBlt(").size(), 0u);
    for (TLLine* line = frame->GetFirstLine(); line; line = frame->GetLineList()->GetNext(line))
        EXPECT_EQ(line->GetFlag(LF_CHANGED), 0);

    // The last line did not fit: its text is not drawn and the frame's corner shows the mark.
    frame->GetLastLine()->m_nY = -1;
    frame->Draw(&rec.dc, &d.scale);
    record = rec.Take();
    EXPECT_EQ(TextOuts(record).size(), 2u);
    const std::vector<std::string> marks = RecordedCalls(record, "BitBlt(");
    ASSERT_EQ(marks.size(), 1u);
    EXPECT_EQ(marks[0].substr(0, 24), "BitBlt(564, 180, 12, 12,");  // right - 12, bottom - 12

    // Not while frame outlines are hidden, nor while key input is dispatched.
    d.scale.m_ViewOption.Set(VO_FRAME_OUTLINES, 0);
    frame->Draw(&rec.dc, &d.scale);
    EXPECT_TRUE(RecordedCalls(rec.Take(), "BitBlt(").empty());
}

TEST(PagesTextFrame, LinesThatNeedLayoutAreTypesetBeforeTheyAreDrawn) {
    DrawDoc d;
    TLFrame* frame = d.Place(d.AddBody(d.page, {"one two three four five six seven\n", "eight nine\n"}),
                             RECT{1440, 1440, 1440 + 7200, 1440 + 7200});
    TLLine* first = frame->GetFirstLine();
    first->m_nY = -1;
    first->SetFlag(LF_DIRTY, 1);
    frame->GetLastLine()->m_nY = -1;
    frame->GetLastLine()->SetFlag(LF_DIRTY, 1);
    TE::Reformat(&d.doc, first, nullptr);
    ASSERT_GT(first->m_nY, 0);

    // An edit left the second paragraph needing layout: the paint lays it out first.
    TLLine* edited = frame->GetLastLine();
    edited->SetFlag(LF_DIRTY, 1);
    RecordingDC rec;
    frame->Draw(&rec.dc, &d.scale);
    EXPECT_EQ(edited->GetFlag(LF_DIRTY), 0);
    std::vector<std::string> texts;
    for (const TextOut& t : TextOuts(rec.Take())) texts.push_back(t.text);
    EXPECT_NE(std::find(texts.begin(), texts.end(), "nine"), texts.end());

    // A frame whose first line was never laid out is not drawn at all.
    first->m_nY = -1;
    frame->Draw(&rec.dc, &d.scale);
    EXPECT_TRUE(TextOuts(rec.Take()).empty());
}

TEST(PagesInlineFrames, AFrameAnchoredInItsOwnTextIsDrawnABoundedNumberOfTimes) {
    // A damaged document: the box's own line anchors the box again.
    LineDoc d;
    TLFrame* box = d.AddAnchored(d.line, 1, {"x"});
    box->m_rect = RECT{0, 0, 1500, 600};
    TLLine* inner = box->GetFirstLine();
    inner->m_pNodes->Add(TLCharNode{NODE_ANCHOR, 0, 0, box->m_nId});
    LayLineEvenly(inner, 300, 240, 0, 150);
    LayLineEvenly(d.line, 1440, 300, 0, 150);

    RecordingDC rec;
    d.frame->Draw(&rec.dc, &d.scale);
    int boxes = 0;
    for (const TextOut& t : TextOuts(rec.Take())) boxes += t.text == "x";
    EXPECT_GE(boxes, 1);
    EXPECT_LE(boxes, 8);
}

TEST(PagesLineText, VerticalPairsAndFullWidthStops) {
    DrawDoc d;
    TLTextAtt upright;
    TLTextAtt::SetDefault(&upright);
    upright.m_byDaySec = 0x40;  // letters and digits at one position stand side by side
    const WORD attr = d.doc.m_pTextAttArray->FindOrAdd(&upright);
    TLFrame* frame = d.Place(d.AddBody(d.page, {""}), RECT{1440, 1440, 4320, 8640});
    frame->m_bVertical = 1;
    TLLine* line = frame->GetFirstLine();
    for (char c : std::string("12a.3.")) line->m_pNodes->Add(TLCharNode{NODE_CHAR, 0, attr, BYTE(c)});
    LayLine(line, 300, 300, {0, 0, 300, 450, 600, 750, 900});

    RecordingDC rec;
    TE::DrawLineTextVertical(&rec.dc, &d.scale, frame, line, 100, 50);
    const std::string record = rec.Take();
    const std::vector<TextOut> outs = TextOuts(record);
    std::vector<std::string> texts;
    for (const TextOut& t : outs) texts.push_back(t.text);
    // A stop after a letter is the ideographic full stop, after a digit the middle dot.
    EXPECT_EQ(texts, (std::vector<std::string>{"1", "2", "a", "。", "3", "·"}));
    ASSERT_EQ(outs.size(), 6u);
    EXPECT_LT(outs[0].x, outs[1].x);
    const std::vector<std::string> calls = RecordedCalls(record, "ExtTextOutW(");
    auto yOf = [](const std::string& call) { return std::stoi(call.substr(call.find(", ") + 2)); };
    EXPECT_EQ(yOf(calls[0]), yOf(calls[1]));
    EXPECT_LT(yOf(calls[1]), yOf(calls[2]));
}

TEST(PagesTextFrame, EndnotesOfAColumnStartBelowTheirSeparator) {
    DrawDoc d;
    TLFrame* frame = d.Place(d.AddBody(d.page, {"ab\n", "cd\n"}), RECT{1440, 1440, 1440 + 7200, 1440 + 2880});
    TLLine* body = frame->GetFirstLine();
    TLLine* note = frame->GetLastLine();
    LayLineEvenly(body, 300, 240, 0, 150);
    LayLineEvenly(note, 1200, 240, 0, 150);
    note->m_nNoteNumber = 1;
    TLNote* endnotes = d.doc.m_pTypesetInfo->m_pEndnote.get();
    endnotes->m_dwSepShown = 1;
    endnotes->m_dwSepFull = 0;
    endnotes->m_dwSepLength = 1440;
    endnotes->m_pSepLine->m_pen.m_nStyle = 1;
    endnotes->m_pSepLine->m_pen.m_nWidth = 15;

    RecordingDC rec;
    frame->Draw(&rec.dc, &d.scale);
    // Above the first endnote line's box: 1440 + 1200 - 240 twips, one inch long.
    EXPECT_EQ(RecordedCalls(rec.Take(), "MoveToEx("), (std::vector<std::string>{"MoveToEx(96, 160)"}));

    endnotes->m_dwSepShown = 0;
    frame->Draw(&rec.dc, &d.scale);
    EXPECT_TRUE(RecordedCalls(rec.Take(), "MoveToEx(").empty());
}
