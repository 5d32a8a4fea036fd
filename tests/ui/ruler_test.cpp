// The ruler bar: its scale and markers as painted, its synchronisation with the caret, and editing
// indents, tab stops and guide lines with the pen.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "common/edit_doc.h"
#include "common/scoped_host.h"
#include "common/view_window.h"
#include "model/context/screen_info.h"
#include "model/context/tal_op.h"
#include "model/document/page.h"
#include "model/format/para_att_array.h"
#include "model/settings/paper_size.h"
#include "model/settings/view_option.h"
#include "platform/afx/dc.h"
#include "platform/win/gdi.h"
#include "platform/win/gdi_device.h"
#include "platform/win/input.h"
#include "platform/win/user.h"
#include "res/command_ids.h"
#include "ui/ruler.h"
#include "ui/ruler_bitmaps.h"

namespace {

const COLORREF kBlack = RGB(0, 0, 0);

// A bare horizontal ruler (no window, no view) showing a page of the given width and margins from
// x = 40 (clear of the corner box), painted into a recording context of 400 x 29.
struct PaintedRuler {
    PaintedRuler(int pageWidth, int left, int right, int zoom) {
        ruler.m_cyTopBorder = 4;
        ruler.m_cxLeftBorder = 40;
        ruler.m_nResX = ruler.m_nResY = 96;
        ruler.m_nZoom = zoom;
        ruler.m_nUnit = 1;
        ruler.m_szPage = {pageWidth, 16000};
        ruler.m_rcMargin = {left, 1000, right, 1000};
        dc.Attach(GdiCreateRecordingDC(400, 29));
    }
    ~PaintedRuler() { ::DeleteDC(dc.Detach()); }
    std::string Paint() {
        GdiTakeRecording(dc);
        ruler.DoPaint(&dc);
        return GdiTakeRecording(dc);
    }
    COLORREF Pixel(int x, int row) { return ::GetPixel(dc, x, 4 + row); }
    int Px(int twips) const { return ruler.Origin() + ruler.TwipsToPixels(twips); }

    CTalRuler ruler;
    CDC dc;
};

int Count(const std::string& record, const std::string& what) {
    int n = 0;
    for (size_t at = record.find(what); at != std::string::npos; at = record.find(what, at + 1)) ++n;
    return n;
}

}  // namespace

class RulerPaint : public ::testing::Test {
  protected:
    RulerPaint() : m_host(640, 480) { g_ScreenInfo.m_nRulerUnit = 1; }
    ScopedHost m_host;
};

TEST_F(RulerPaint, CentimetreScaleAtFullZoom) {
    PaintedRuler r(6000, 500, 500, 100);
    const std::string record = r.Paint();
    // Numbers 1, 2, 3 centred on 568, 1136, 1704 twips.
    HGDIOBJ old = ::SelectObject(r.dc, g_RulerRes.m_hFont);
    for (int n = 1; n <= 3; ++n) {
        char16_t digit[2] = {char16_t(u'0' + n), 0};
        SIZE ext{};
        ::GetTextExtentPoint32W(r.dc, digit, 1, &ext);
        char line[64];
        std::snprintf(line, sizeof line, "TextOutW(%d, ", r.Px(568 * n) - ext.cx / 2);
        EXPECT_NE(record.find(line), std::string::npos) << n << "\n" << record;
    }
    ::SelectObject(r.dc, old);
    EXPECT_EQ(Count(record, "TextOutW("), 10);  // 568 .. 5680 on a 6000-twip page
    // Half a centimetre: 5 pixels (rows 6..10); a millimetre step: 2 (rows 7, 8); none elsewhere.
    struct Row {
        int twips;
        int from, to;
    } rows[] = {{284, 6, 10}, {57, 7, 8}, {228, 7, 8}, {852, 6, 10}, {682, 7, 8}};
    for (const Row& row : rows) {
        const int x = r.Px(row.twips);
        for (int y = 2; y <= 14; ++y)
            EXPECT_EQ(r.Pixel(x, y) == kBlack, y >= row.from && y <= row.to) << row.twips << " row " << y;
    }
}

TEST_F(RulerPaint, MarkersAndDefaultTabTicksByZoom) {
    // Text width 1000, no default step in the paragraph: ticks at 600 and 1200 from the left margin.
    PaintedRuler r(3000, 1000, 1000, 100);
    r.ruler.m_bParaMarkers = 1;
    g_RulerInfo.m_nWord[TLRulerInfo::kTabStep] = 0;
    r.ruler.m_firstLine.m_nPos = 1000;
    r.ruler.m_leftIndent.m_nPos = r.ruler.m_leftIndent.m_triangle.m_nPos = 1000;
    r.ruler.m_rightIndent.m_nPos = 2000;
    r.ruler.m_tabs[0].m_nPos = 1500;
    r.ruler.m_tabs[1].m_nPos = 1700;
    std::string record = r.Paint();
    // Rows 16..17 below the band; row 17 is free of the band's own lines.
    EXPECT_EQ(r.Pixel(r.Px(1600), 17), kBlack);
    EXPECT_EQ(r.Pixel(r.Px(2200), 17), kBlack);
    EXPECT_NE(r.Pixel(r.Px(2800), 17), kBlack);
    // Corner box 1 sprite, indents 4 sprites, tabs 2: two blits a sprite.
    EXPECT_EQ(Count(record, "BitBlt("), 2 * 7);

    // At zoom 30 the indents stay, the tabs and default ticks go.
    r.ruler.m_nZoom = 30;
    r.dc.FillSolidRect(0, 0, 400, 29, RGB(1, 2, 3));
    record = r.Paint();
    EXPECT_EQ(Count(record, "BitBlt("), 2 * 5);
    EXPECT_NE(r.Pixel(r.Px(1600), 17), kBlack);
}

TEST_F(RulerPaint, CaretMarkDrawnTwiceRestoresEveryPixel) {
    PaintedRuler r(6000, 500, 500, 100);
    r.Paint();
    r.ruler.m_ptCaretMark = {2000, 0};
    auto pixels = [&] {
        std::vector<COLORREF> all;
        for (int y = 0; y < 29; ++y)
            for (int x = 0; x < 400; ++x) all.push_back(::GetPixel(r.dc, x, y));
        return all;
    };
    const auto before = pixels();
    r.ruler.DrawCaretMark(&r.dc);
    EXPECT_NE(pixels(), before);
    r.ruler.DrawCaretMark(&r.dc);
    EXPECT_EQ(pixels(), before);
    // Outside the text band no mark is drawn.
    r.ruler.m_ptCaretMark = {200, 0};
    r.ruler.DrawCaretMark(&r.dc);
    EXPECT_EQ(pixels(), before);
}

// A view on a one-page document with its rulers shown, the caret in the body's first paragraph.
class RulerEdit : public ::testing::Test {
  protected:
    RulerEdit() : m_host(800, 600) {
        g_ScreenInfo.m_nRulerUnit = 1;
        g_nRulerTabKind = RULER_TAB_LEFT;
        m_body = m_doc.Body({"abc\n", "def\n"});
        m_body->m_rect = {1000, 1000, 9000, 15000};
        m_doc.Place(m_body->GetFirstLine(), 0);
        m_view = m_window.Open(&m_doc.doc, 600, 400);
        Op()->m_ViewOption.Set(VO_RULERS, 1);
        m_view->LayoutRulers();
        Idle();
    }
    TLTalOp* Op() { return m_view->GetTalOp(); }
    CTalRuler* Horz() { return m_view->GetHorzRuler(); }
    CTalRuler* Vert() { return m_view->GetVertRuler(); }
    void Idle() {
        Horz()->OnUpdateCmdUI(nullptr, TRUE);
        Vert()->OnUpdateCmdUI(nullptr, TRUE);
    }
    // The ruler's client x of a position in twips from the page's left edge.
    int X(int twips) { return Horz()->Origin() + Horz()->TwipsToPixels(twips); }
    // Press at (x, y), move to each x (same row, or the row given), release at the last point.
    void Drag(CTalRuler* ruler, POINT from, std::vector<POINT> path) {
        ruler->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(from.x, from.y));
        for (POINT p : path) ruler->SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(p.x, p.y));
        const POINT end = path.empty() ? from : path.back();
        ruler->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(end.x, end.y));
        Idle();
    }
    TLParaAtt Para() {
        TLParaAttChange change{};
        Op()->GetCurrentParaAtt(&change, FALSE);
        return change.m_att;
    }
    void SetPara(short left, short indent, short right, std::vector<WORD> tabs) {
        TLParaAttChange change{};
        Op()->GetCurrentParaAtt(&change, FALSE);
        change.m_att.m_nLeft = left;
        change.m_att.m_nIndent = indent;
        change.m_att.m_nRight = right;
        for (int i = 0; i < PA_TABCOUNT; ++i) {
            change.m_att.m_wTabPos[i] = i < int(tabs.size()) ? tabs[size_t(i)] : 0;
            change.m_att.m_byTabKind[i] = 0;
        }
        change.m_dwMask = PAM_INDENT | PAM_LEFT | PAM_RIGHT | PAM_TABS;
        Op()->ApplyParaAtt(&change, FALSE, 0);
        Idle();
    }
    int Row(int row) { return Horz()->m_cyTopBorder + row; }

    ScopedHost m_host;
    EditDoc m_doc;
    TLFrame* m_body = nullptr;
    ViewWindow m_window;
    CTalView* m_view = nullptr;
};

TEST_F(RulerEdit, FollowsTheCaretParagraph) {
    SetPara(1136, -568, 284, {1420, 2840});
    CTalRuler* h = Horz();
    EXPECT_TRUE(h->m_bParaMarkers);
    EXPECT_FALSE(Vert()->m_bParaMarkers);
    EXPECT_EQ(h->m_szPage.cx, Op()->GetCurPage(FALSE)->m_pPaper->m_nWidth);
    EXPECT_EQ(h->m_rcMargin.left, 1000);
    EXPECT_EQ(h->m_firstLine.m_nPos, 1000 + 568);
    EXPECT_EQ(h->m_leftIndent.m_nPos, 1000 + 1136);
    EXPECT_EQ(h->m_rightIndent.m_nPos, 9000 - 284);
    EXPECT_EQ(h->m_tabs[0].m_nPos, 1000 + 1420);
    EXPECT_EQ(h->m_tabs[1].m_nPos, 1000 + 2840);
    EXPECT_EQ(h->m_tabs[2].m_nPos, 0);
}

TEST_F(RulerEdit, IdleUpdateWithNothingChangedInvalidatesNothing) {
    for (CTalRuler* r : {Horz(), Vert()}) {
        r->UpdateWindow();
        ::ValidateRect(r->m_hWnd, nullptr);
    }
    Idle();
    RECT dirty;
    EXPECT_FALSE(::GetUpdateRect(Horz()->m_hWnd, &dirty, FALSE));
    EXPECT_FALSE(::GetUpdateRect(Vert()->m_hWnd, &dirty, FALSE));
    // A new unit repaints both.
    g_ScreenInfo.m_nRulerUnit = 2;
    Idle();
    EXPECT_TRUE(::GetUpdateRect(Horz()->m_hWnd, &dirty, FALSE));
    EXPECT_TRUE(::GetUpdateRect(Vert()->m_hWnd, &dirty, FALSE));
}

TEST_F(RulerEdit, TabsAddedRemovedAndMerged) {
    SetPara(0, 0, 0, {});
    const int y = Row(12);
    // A press on the band adds a stop at the snapped position (multiples of 142 from the page edge).
    Drag(Horz(), {X(2272), y}, {});
    TLParaAtt att = Para();
    EXPECT_EQ(att.m_wTabPos[0], 2272 - 1000);
    Drag(Horz(), {X(3124), y}, {});
    ASSERT_EQ(Para().m_wTabPos[1], 3124 - 1000);
    // Dragged onto the other stop: merged.
    Drag(Horz(), {X(3124), y}, {{X(2272), y}});
    att = Para();
    EXPECT_EQ(att.m_wTabPos[0], 2272 - 1000);
    EXPECT_EQ(att.m_wTabPos[1], 0);
    // Dragged below the band: removed.
    Drag(Horz(), {X(2272), y}, {{X(2272), Row(26)}});
    EXPECT_EQ(Para().m_wTabPos[0], 0);
}

TEST_F(RulerEdit, IndentMarkersAndTheirLimits) {
    SetPara(1136, -568, 0, {});
    CTalRuler* h = Horz();
    // The box takes the first line along by the snapped distance.
    Drag(h, {X(h->m_leftIndent.m_nPos), Row(18)}, {{X(2982), Row(18)}});
    TLParaAtt att = Para();
    EXPECT_EQ(att.m_nLeft, 2982 - 1000);
    EXPECT_EQ(att.m_nLeft + att.m_nIndent, 2982 - 1000 - 568);
    // The triangle moves the left indent alone.
    Drag(h, {X(h->m_leftIndent.m_nPos), Row(11)}, {{X(2130), Row(11)}});
    att = Para();
    EXPECT_EQ(att.m_nLeft, 2130 - 1000);
    EXPECT_EQ(att.m_nLeft + att.m_nIndent, 2982 - 1000 - 568);
    // The right indent stays 600 twips from the larger of the two.
    Drag(h, {X(h->m_rightIndent.m_nPos), Row(11)}, {{X(1000), Row(11)}});
    EXPECT_EQ(h->m_rightIndent.m_nPos, 2414 + 600);
    // And the left one 600 from the right indent.
    Drag(h, {X(h->m_leftIndent.m_nPos), Row(11)}, {{X(8000), Row(11)}});
    EXPECT_EQ(h->m_leftIndent.m_nPos, 3014 - 600);
}

TEST_F(RulerEdit, SnapsToTheUnitUnlessAltIsHeld) {
    SetPara(0, 0, 0, {});
    CTalRuler* h = Horz();
    const int x = X(2000);
    const int twips = h->PixelsToTwips(x);
    Drag(h, {x, Row(12)}, {});
    EXPECT_EQ(Para().m_wTabPos[0], (twips + 71) / 142 * 142 - 1000);
    InputKey(VK_MENU, TRUE);
    PumpMessages();
    Drag(h, {X(4000), Row(12)}, {});
    InputKey(VK_MENU, FALSE);
    PumpMessages();
    EXPECT_EQ(Para().m_wTabPos[1], h->PixelsToTwips(X(4000)) - 1000);
}

TEST_F(RulerEdit, CrossedLimitsOnANarrowBandKeepTheMarker) {
    m_body->m_rect.right = 1400;  // 400 twips of text: less than the 600 between the indents
    SetPara(0, 0, 0, {});
    CTalRuler* h = Horz();
    const int before = h->m_firstLine.m_nPos;
    Drag(h, {X(before), Row(2)}, {{X(before + 284), Row(2)}});
    EXPECT_EQ(h->m_firstLine.m_nPos, before);
    EXPECT_EQ(Para().m_nLeft + Para().m_nIndent, 0);
}

TEST_F(RulerEdit, DragThatLosesTheCaptureChangesNothing) {
    SetPara(0, 0, 0, {});
    CTalRuler* h = Horz();
    const int before = h->m_firstLine.m_nPos;
    h->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(X(before), Row(2)));
    h->SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(X(before + 1420), Row(2)));
    ASSERT_NE(h->m_firstLine.m_nPos, before);
    ::SetCapture(m_window.Parent());
    ::ReleaseCapture();
    EXPECT_EQ(g_RulerDrag.m_nMode, RULER_DRAG_NONE);
    h->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(X(before + 1420), Row(2)));
    Idle();  // synchronised again: back at the paragraph's value
    EXPECT_EQ(h->m_firstLine.m_nPos, before);
    EXPECT_EQ(Para().m_nLeft + Para().m_nIndent, 0);
}

TEST_F(RulerEdit, GuideFromTheVerticalRulerAddsAVerticalGuide) {
    Op()->m_ViewOption.Set(VO_GUIDES_SHOWN, 0);
    TLPage* page = Op()->GetCurPage(FALSE);
    ASSERT_TRUE(page);
    const int before = page->m_nVGuides;
    // From the vertical ruler across to a point of the page in the view.
    POINT onPage = {0, 0};
    Op()->DocPointToScreen(page, &onPage);
    onPage.x += 60;
    onPage.y += 60;
    m_view->ClientToScreen(&onPage);
    Vert()->ScreenToClient(&onPage);
    Drag(Vert(), {10, onPage.y}, {{onPage.x, onPage.y}});
    EXPECT_EQ(page->m_nVGuides, before + 1);
    EXPECT_TRUE(Op()->m_ViewOption.Get(VO_GUIDES_SHOWN));
    // Released where no page lies: nothing.
    Drag(Vert(), {10, 10}, {{-2000, 10}});
    EXPECT_EQ(page->m_nVGuides, before + 1);
}

TEST_F(RulerEdit, MenusMarkAndChoose) {
    g_ScreenInfo.m_nRulerUnit = 0;
    HMENU units = ::LoadMenuW(nullptr, MAKEINTRESOURCEW(IDR_RULER_UNITS));
    HMENU popup = ::GetSubMenu(units, 0);
    CTalRuler::MarkMenuChoice(popup);
    EXPECT_TRUE(::GetMenuState(popup, ID_RULER_CENTIMETER, MF_BYCOMMAND) & MF_CHECKED);
    EXPECT_FALSE(::GetMenuState(popup, ID_RULER_INCH, MF_BYCOMMAND) & MF_CHECKED);
    ::DestroyMenu(units);
    Horz()->SendMessage(WM_COMMAND, ID_RULER_CENTIMETER, 0);
    EXPECT_EQ(g_ScreenInfo.m_nRulerUnit, 1);
    Vert()->SendMessage(WM_COMMAND, ID_RULER_PICA, 0);
    EXPECT_EQ(g_ScreenInfo.m_nRulerUnit, 4);
    Horz()->SendMessage(WM_COMMAND, ID_RULER_TAB_DECIMAL, 0);
    EXPECT_EQ(g_nRulerTabKind, RULER_TAB_DECIMAL);
    // Hiding clears the option and takes both rulers away.
    Horz()->SendMessage(WM_COMMAND, ID_RULER_HIDE, 0);
    EXPECT_FALSE(Op()->m_ViewOption.Get(VO_RULERS));
    EXPECT_FALSE(Horz()->IsWindowVisible());
    EXPECT_FALSE(Vert()->IsWindowVisible());
}
