// The page loop and the drawing order of a page, seen through a recording device context.
#include <gtest/gtest.h>

#include <cstdio>

#include "common/scoped_state.h"
#include "drawing/draw_obj.h"
#include "layout/frame_draw.h"
#include "layout/pages_fixture.h"
#include "layout/view_flags.h"
#include "model/base/mem_helpers.h"
#include "model/document/frame_list.h"
#include "model/document/header_footer.h"
#include "model/document/page_array.h"
#include "model/settings/app_env.h"
#include "model/settings/column_block.h"
#include "model/settings/paper_size.h"
#include "platform/win/scoped_override.h"

namespace {

// With frame outlines shown, every text frame outlines itself with a dotted line that starts at its
// device top-left corner: where that move stands in the record tells when the frame was drawn.
std::string OutlineStart(int leftPx, int topPx) {
    return "MoveToEx(" + std::to_string(leftPx) + ", " + std::to_string(topPx) + ")";
}

// A frame at (px, px), 20 pixels square at 96 dpi.
RECT Box(int px) {
    // At 96 dpi a pixel is 1440 / 96 = 15 twips. Box(10) is 150 to 450 twips, or pixels 10 to 30,
    // and its outline starts at (10, 10). Giving each frame its own px is what lets the record
    // tell them apart.
    return RECT{px * 15, px * 15, px * 15 + 300, px * 15 + 300};
}

}  // namespace

TEST(PagesDrawOrder, PageLaysDownItsPartsInTheFixedOrder) {
    DrawDoc d;
    // Without outlines the frames would leave no marker in the record and the index lookups would
    // give -1.
    d.scale.m_ViewOption.Set(VO_FRAME_OUTLINES, 1);
    TLPage* master = d.doc.m_pMasterPages->GetPage(1);
    ASSERT_NE(master, nullptr);
    d.page->m_nMasterIndex = 1;
    d.Place(d.AddTextBox(master, {"m\n"}), Box(10));
    // The front box is added before the one behind the text, and both before the body, so the
    // expected order cannot come from the order of insertion.
    TLFrame* front = d.Place(d.AddTextBox(d.page, {"f\n"}), Box(60));
    TLFrame* behind = d.Place(d.AddTextBox(d.page, {"b\n"}), Box(20));
    behind->m_dwFlags |= FF_BEHIND_TEXT;
    d.Place(d.AddBody(d.page, {"body\n"}), Box(30));
    d.Place(d.AddNoteArea(d.page, {"note\n"}), Box(45));
    (void)front;

    RecordingDC rec;
    d.page->Draw(&rec.dc, &d.scale, true, true);
    const std::string record = rec.Take();

    const int masterAt = RecordIndex(record, OutlineStart(10, 10));
    const int paperAt = RecordIndex(record, "Rectangle(0, 0, 794, 1123)");
    const int behindAt = RecordIndex(record, OutlineStart(20, 20));
    const int bodyAt = RecordIndex(record, OutlineStart(30, 30));
    const int areaAt = RecordIndex(record, OutlineStart(45, 45));
    const int frontAt = RecordIndex(record, OutlineStart(60, 60));
    // A missing call has index -1. Requiring the first index to be at least 0 makes the strictly
    // rising chain below prove that the later calls were found too.
    ASSERT_GE(masterAt, 0) << record;
    EXPECT_LT(masterAt, paperAt);
    EXPECT_LT(paperAt, behindAt);
    EXPECT_LT(behindAt, bodyAt);
    EXPECT_LT(bodyAt, areaAt);
    EXPECT_LT(areaAt, frontAt);
}

TEST(PagesDrawOrder, FrameLayersAndHiddenAreas) {
    DrawDoc d;
    d.scale.m_ViewOption.Set(VO_FRAME_OUTLINES, 1);
    d.scale.m_ViewOption.Set(VO_HEADERS, 0);
    TLFrame* header = d.doc.NewFrame(FRAME_HEADER);
    d.AddFrame(d.page->m_pAreaFrames, header, MakeLines({"h\n"}));
    d.Place(header, Box(10));
    TLFrame* behind = d.Place(d.AddTextBox(d.page, {"b\n"}), Box(20));
    behind->m_dwFlags |= FF_BEHIND_TEXT;
    d.Place(d.AddTextBox(d.page, {"f\n"}), Box(30));

    RecordingDC rec;
    // The last argument picks the layer: 1 draws the frames flagged as behind the text, 0 the
    // others. The record is taken after each pass so that the first pass's outlines cannot be
    // found in the second.
    d.page->m_pObjectFrames->DrawFrames(&rec.dc, &d.scale, 1);
    std::string record = rec.Take();
    EXPECT_GE(RecordIndex(record, OutlineStart(20, 20)), 0);
    EXPECT_EQ(RecordIndex(record, OutlineStart(30, 30)), -1);
    d.page->m_pObjectFrames->DrawFrames(&rec.dc, &d.scale, 0);
    record = rec.Take();
    EXPECT_EQ(RecordIndex(record, OutlineStart(20, 20)), -1);
    EXPECT_GE(RecordIndex(record, OutlineStart(30, 30)), 0);

    // A header is drawn only while headers are shown, on a printer too.
    {
        // The override ends with the block. The header is then drawn again for the screen, and one
        // look at the record covers both attempts.
        const ScopedOverride printing(g_bPrinting, TRUE);
        header->Draw(&rec.dc, &d.scale);
    }
    header->Draw(&rec.dc, &d.scale);
    EXPECT_EQ(RecordIndex(rec.Take(), OutlineStart(10, 10)), -1);
    // Drawing the same header with the option on shows that the option, and not the frame's setup,
    // kept it out before.
    d.scale.m_ViewOption.Set(VO_HEADERS, 1);
    header->Draw(&rec.dc, &d.scale);
    EXPECT_GE(RecordIndex(rec.Take(), OutlineStart(10, 10)), 0);
}

namespace {

// The width of a recorded "Rectangle(left, top, right, bottom)".
int PaperWidth(const std::string& call) {
    // The zeros give a width of 0 if the text does not parse.
    int left = 0, top = 0, right = 0, bottom = 0;
    sscanf(call.c_str(), "Rectangle(%d, %d, %d, %d)", &left, &top, &right, &bottom);
    return right - left;
}

// Eight pages whose papers are n inches wide, so that each paper outline names its page.
struct EightPages : DrawDoc {
    EightPages() {
        // The base class has already added page 1, so this loop starts at 2 to end with eight
        // pages.
        for (int n = 2; n <= 8; ++n) AddPage();
        for (int n = 1; n <= 8; ++n) {
            TLPage* p = doc.m_pBodyPages->GetPage(n);
            p->m_nPageNumber = short(n);
            // 1440 twips are an inch, so page 3 is 288 pixels wide at 96 dpi and 100 % zoom.
            p->m_pPaper->SetSize(1440 * n, 1440);
        }
        doc.m_pTalOp->m_nZoom = 100;
    }
    // The pages whose paper outline was drawn, in order.
    std::vector<int> DrawnPages() {
        // Page origins are laid out again on each call because the tests change the view options
        // in between.
        doc.m_pTalOp->LayoutPageOrigins(doc.m_pBodyPages.get(), 1);
        RecordingDC rec(1000, 3000);
        doc.DrawPages(&rec.dc);
        std::vector<int> pages;
        // The width is taken as right minus left, so the page's origin cancels out: 480 pixels /
        // 96 is page 5. This holds only at 96 dpi and 100 % zoom.
        for (const std::string& call : RecordedCalls(rec.Take(), "Rectangle("))
            pages.push_back(PaperWidth(call) / 96);
        return pages;
    }
};

}  // namespace

TEST(PagesDrawPages, ShownRangeIsWidenedByThePagesAcross) {
    EightPages d;
    TLTalOp* op = d.doc.m_pTalOp.get();
    op->m_nFirstPage = 3;
    op->m_nLastPage = 4;
    op->m_ViewOption.Set(VO_MULTIPAGE, 0);
    // With one page across, the range 3 to 4 grows by one page at each end.
    EXPECT_EQ(d.DrawnPages(), (std::vector<int>{2, 3, 4, 5}));
    op->m_ViewOption.Set(VO_MULTIPAGE, 1);
    op->m_ViewOption.Set(VO_PAGES_ACROSS, 3);
    // With three across, 3 - 3 = 0 is held at page 1 and 4 + 3 gives 7.
    EXPECT_EQ(d.DrawnPages(), (std::vector<int>{1, 2, 3, 4, 5, 6, 7}));
    op->m_nFirstPage = op->m_nLastPage = 8;
    // 8 - 3 gives 5, while the upper end stops at the last page, 8.
    EXPECT_EQ(d.DrawnPages(), (std::vector<int>{5, 6, 7, 8}));

    // The single page wins over the shown range: page 6 is drawn although the range is still 8 to
    // 8.
    const ScopedOverride singlePage(g_pSinglePage, d.doc.m_pBodyPages->GetPage(6));
    EXPECT_EQ(d.DrawnPages(), (std::vector<int>{6}));
}

TEST(PagesDrawPages, PaperFillFollowsPageColourAndDesk) {
    EightPages d;
    TLTalOp* op = d.doc.m_pTalOp.get();
    op->m_nFirstPage = op->m_nLastPage = 1;
    op->m_ViewOption.Set(VO_MULTIPAGE, 0);
    const auto setDesk = [](DWORD colour) { g_AppEnv.SetDword(ENV_DESK_COLOR, colour); };
    const auto setPaper = [](DWORD colour) { g_AppEnv.SetDword(ENV_PAPER_COLOR, colour); };
    // The settings are global, so both guards must read the current colours before the first
    // setPaper call below changes one.
    const ScopedSetter desk(g_AppEnv.GetDword(ENV_DESK_COLOR), setDesk);
    const ScopedSetter paper(g_AppEnv.GetDword(ENV_PAPER_COLOR), setPaper);
    setPaper(RGB(0x11, 0x22, 0x33));
    auto fills = [&] {
        RecordingDC rec(900, 200);
        d.doc.DrawPages(&rec.dc);
        return RecordedCalls(rec.Take(), "SetBkColor(#");
    };

    setDesk(0x808080);
    std::vector<std::string> calls = fills();
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls[0], "SetBkColor(#112233)");

    // A desk colour of -1 turns the paper fill off, even though the paper colour is still set.
    setDesk(DWORD(-1));
    EXPECT_TRUE(fills().empty());

    // The document's own page colour wins over the desk and paper settings.
    d.doc.m_crPage = RGB(0xAA, 0xBB, 0xCC);
    // The desk colour is still -1 here, so this fill can come only from the document's colour.
    calls = fills();
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls[0], "SetBkColor(#aabbcc)");
}

TEST(PagesDecorations, MarginMarksOnScreenAndPrinter) {
    DrawDoc d;
    d.page->m_pPaper->m_wMarkFlags = 1;
    // One inch is 96 pixels, which puts the crosses at x = 96 and 794 - 96 = 698, and at y = 96
    // and 1123 - 96 = 1027. An arm starts 8 pixels before its centre, hence 88, 690, 1019 and so
    // on.
    d.page->m_pPaper->m_rcLengths = RECT{1440, 1440, 1440, 1440};
    const RECT pageRect{0, 0, 794, 1123};
    // Each call draws into a new context, so the screen and printer results cannot mix.
    auto moves = [&] {
        RecordingDC rec;
        d.page->DrawMarginMarks(&rec.dc, &d.scale, &pageRect);
        return RecordedCalls(rec.Take(), "MoveToEx(");
    };
    // Crosses at (left, top), (left, bottom), (right, top), (right, bottom) with 8-pixel arms.
    EXPECT_EQ(moves(),
              (std::vector<std::string>{"MoveToEx(88, 96)", "MoveToEx(96, 88)", "MoveToEx(88, 1027)",
                                        "MoveToEx(96, 1019)", "MoveToEx(690, 96)", "MoveToEx(698, 88)",
                                        "MoveToEx(690, 1027)", "MoveToEx(698, 1019)"}));
    // On paper the arms are 5 mm, an even number of pixels: 18.9 becomes 18.
    std::vector<std::string> printed;
    {
        const ScopedOverride printing(g_bPrinting, TRUE);
        printed = moves();
    }
    ASSERT_EQ(printed.size(), 8u);
    // 96 - 18 = 78, where the screen's arm starts at 88.
    EXPECT_EQ(printed[0], "MoveToEx(78, 96)");

    // Marks need both a margin and the flag. All margins are zero here with the flag on; next, one
    // margin is restored and the flag is cleared, so that the flag alone is the reason.
    d.page->m_pPaper->m_rcLengths = RECT{0, 0, 0, 0};
    EXPECT_TRUE(moves().empty());
    d.page->m_pPaper->m_rcLengths = RECT{1440, 0, 0, 0};
    d.page->m_pPaper->m_wMarkFlags = 0;
    EXPECT_TRUE(moves().empty());
}

// Guides are dotted lines one pixel thick across the page.
TEST(PagesDecorations, GuidesShowAsDottedLines) {
    DrawDoc d;
    d.scale.m_ViewOption.Set(VO_GUIDES_SHOWN, 1);
    d.page->m_nHGuides = 1;
    d.page->m_nHGuide[0] = 1440;  // 96 pixels down
    d.page->m_nVGuides = 1;
    d.page->m_nVGuide[0] = 720;  // 48 pixels across
    const RECT pageRect{0, 0, 794, 1123};
    RecordingDC rec;
    d.page->DrawGuides(&rec.dc, &d.scale, &pageRect, false);
    const COLORREF colour = g_AppEnv.GetDword(ENV_GUIDE_COLOR);
    // Steps over n pixels from (x0, y0) and counts those in the guide colour; a true comparison
    // adds 1.
    auto dots = [&](int x0, int y0, int dx, int dy, int n) {
        int count = 0;
        for (int i = 0; i < n; ++i) count += GetPixel(rec.hdc, x0 + i * dx, y0 + i * dy) == colour;
        return count;
    };
    // Every second pixel is set, beginning with pixel 0: 794 / 2 = 397 across, and 562 of 1123
    // down because both end pixels are dots.
    EXPECT_EQ(dots(0, 96, 1, 0, 794), 397);
    EXPECT_EQ(dots(48, 0, 0, 1, 1123), 562);
    // The neighbouring row and column must be empty for the guides to be one pixel thick. They do
    // cross the other guide, but at (48, 97) and (49, 96), where an odd coordinate falls in a gap
    // between dots.
    EXPECT_EQ(dots(0, 97, 1, 0, 794) + dots(49, 0, 0, 1, 1123), 0);
}

TEST(PagesDecorations, ColumnLinesStayInsideTheBodyArea) {
    DrawDoc d;
    TLColumn* c = d.page->m_pColumn.get();
    c->SplitColumns(0, 2, c->m_wLength[0][0], 600);
    c->NumberColumns();
    c->m_nColumnLineStyle = 1;
    c->m_nColumnLineWidth = 15;
    c->m_nColumnLineColor = RGB(0, 0, 255);
    const SIZE paper{d.page->m_pPaper->m_nWidth, d.page->m_pPaper->m_nHeight};
    POINT a, b;
    // The two points returned for the first column serve as the expected ends of the separating
    // line.
    ASSERT_TRUE(c->GetColumnRect(0, 0, &paper, &a, &b));
    // MulDiv rounds to the nearest pixel, so 100 twips become 7 and not 6.
    auto px = [](int twips) { return std::to_string(MulDiv(twips, 96, 1440)); };
    auto lines = [&] {
        RecordingDC rec;
        d.page->DrawColumnLines(&rec.dc, &d.scale);
        return rec.Take();
    };

    std::string record = lines();
    EXPECT_EQ(RecordedCalls(record, "MoveToEx("),
              (std::vector<std::string>{"MoveToEx(" + px(a.x) + ", " + px(a.y) + ")"}));
    EXPECT_EQ(RecordedCalls(record, "LineTo("),
              (std::vector<std::string>{"LineTo(" + px(b.x) + ", " + px(b.y) + ")"}));
    // The line width of 15 twips is one pixel at 96 dpi.
    EXPECT_NE(record.find("pen(solid, 1, #0000ff)"), std::string::npos);

    // A header shortens the area the line may run in.
    TLFrame* header = d.doc.NewFrame(FRAME_HEADER);
    d.AddFrame(d.page->m_pAreaFrames, header, MakeLines({"h\n"}));
    // The header spans the line's x position and ends 600 twips below the line's old start. Its
    // bottom margin of 300 is added, so the line now begins at a.y + 900.
    header->m_rect = RECT{a.x - 1000, 0, a.x + 1000, a.y + 600};
    header->m_rcMargin.bottom = 300;
    record = lines();
    EXPECT_EQ(RecordedCalls(record, "MoveToEx("),
              (std::vector<std::string>{"MoveToEx(" + px(a.x) + ", " + px(a.y + 900) + ")"}));

    // No style, no width or no colour: no line.
    c->m_nColumnLineColor = -1;
    EXPECT_TRUE(RecordedCalls(lines(), "MoveToEx(").empty());
    // Colour 0 is black and counts as a colour, unlike -1, so the missing style alone suppresses
    // the line here.
    c->m_nColumnLineColor = 0;
    c->m_nColumnLineStyle = 0;
    EXPECT_TRUE(RecordedCalls(lines(), "MoveToEx(").empty());
}

TEST(PagesDecorations, FooterSeparatorStandsAboveTheFooter) {
    DrawDoc d;
    d.scale.m_ViewOption.Set(VO_FOOTERS, 1);
    TLFrame* footer = d.doc.NewFrame(FRAME_FOOTER);
    d.AddFrame(d.page->m_pAreaFrames, footer, MakeLines({"f\n"}));
    footer->m_rect = RECT{1440, 14400, 10080, 15840};
    TLHeaderFooter* settings = d.page->m_pFooter.get();
    settings->m_bSeparatorShown = 1;
    settings->m_bFullWidth = 0;
    // The gap runs from the footer's top to the near edge of the line, which is why half the line
    // width is added to find its centre.
    settings->m_nSeparatorGap = 150;
    // 2880 twips are 192 pixels; starting at the frame's left, 96, the band ends at 288.
    settings->m_nSeparatorLength = 2880;
    settings->m_pSeparator->m_pen.m_nStyle = 1;
    settings->m_pSeparator->m_pen.m_nWidth = 30;
    settings->m_pSeparator->m_pen.m_crLine = RGB(255, 0, 0);

    RecordingDC rec;
    TE::DrawAreaSeparator(&rec.dc, &d.scale, footer, 0, 0);
    std::string record = rec.Take();
    // y = 14400 - (150 + 30 / 2) twips: 949 pixels; from the frame's left over two inches, a band
    // two pixels wide in the line's colour.
    EXPECT_EQ(RecordedCalls(record, "Polygon("),
              (std::vector<std::string>{"Polygon(96,948 288,948 288,950 96,950)"}));
    EXPECT_NE(record.find("brush(#ff0000)"), std::string::npos);

    // Full width: the paper between the column block's margins.
    settings->m_bFullWidth = 1;
    TE::DrawAreaSeparator(&rec.dc, &d.scale, footer, 0, 0);
    const TLColumn* c = d.page->m_pColumn.get();
    // The left end stays at the frame's left edge. Only the length changes, to the paper width
    // less the column block's two margins, so m_nSeparatorLength no longer matters.
    const std::string right =
        std::to_string(MulDiv(1440 + d.page->m_pPaper->m_nWidth - c->m_wLeft - c->m_wRight, 96, 1440));
    EXPECT_EQ(RecordedCalls(rec.Take(), "Polygon("),
              (std::vector<std::string>{"Polygon(96,948 " + right + ",948 " + right + ",950 96,950)"}));

    // Full width is still on, so the shown flag by itself decides that nothing is drawn.
    settings->m_bSeparatorShown = 0;
    TE::DrawAreaSeparator(&rec.dc, &d.scale, footer, 0, 0);
    EXPECT_TRUE(RecordedCalls(rec.Take(), "Polygon(").empty());
}
