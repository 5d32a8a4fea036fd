// The text selection is shown by inverting its characters' spans: a selection grown key by key looks
// as if drawn at once, drawing it again removes it, and nothing is inverted over frames the text
// flows around or on pages that are not shown.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "common/caret_fixture.h"
#include "common/view_fixture.h"
#include "model/context/caret.h"
#include "model/document/page.h"
#include "model/document/run_around.h"
#include "platform/win/gdi_device.h"

namespace {

const int kStep = 300;  // twips per character: 20 pixels at 100 %
const RECT kHighlightMarkingBody = {1440, 1440, 9000, 12000};

void LayOut(TLFrame* body) {
    body->m_rect = kHighlightMarkingBody;
    int y = 400;
    for (TLLine* line = body->GetFirstLine(); line; line = TLLine::GetNextInList(line), y += 400)
        PlaceLine(line, y, kStep);
}

// The PatBlt(DSTINVERT) calls of a recording, as rectangles.
std::vector<RECT> Inversions(HDC hdc) {
    std::vector<RECT> out;
    std::istringstream in(GdiTakeRecording(hdc));
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("PatBlt", 0) != 0 || line.find("550009") == std::string::npos) continue;
        int x = 0, y = 0, w = 0, h = 0;
        sscanf(line.c_str(), "PatBlt(%d, %d, %d, %d", &x, &y, &w, &h);
        out.push_back(RECT{x, y, x + w, y + h});
    }
    return out;
}

class HighlightOnScreen : public ViewTest {
  protected:
    void Open(std::initializer_list<const char*> texts) {
        op = Show(1, 400, 300);
        page = d.doc.m_pBodyPages->GetPage(1);
        body = d.AddBody(page, texts);
        LayOut(body);
        op->m_nFirstPage = op->m_nLastPage = 1;
        caret = d.doc.m_pCaret.get();
        caret->SetOwner(op, FALSE);
        ::UpdateWindow(view->m_hWnd);
    }
    // The pixel in the middle of character i of the first line.
    COLORREF CharPixel(int i) {
        TLLine* line = body->GetFirstLine();
        POINT pt = {kHighlightMarkingBody.left + i * kStep + kStep / 2,
                    kHighlightMarkingBody.top + line->m_nY - line->m_nAscent / 2};
        op->DocPointToScreen(page, &pt);
        return Pixel(pt.x, pt.y);
    }

    TLTalOp* op = nullptr;
    TLPage* page = nullptr;
    TLFrame* body = nullptr;
    TLCaret* caret = nullptr;
};

TEST_F(HighlightOnScreen, ShiftRightFourTimesInvertsOneStripPerKeyAsIfDrawnAtOnce) {
    Open({"abcdefgh\n"});
    std::vector<COLORREF> base;
    for (int i = 0; i < 6; ++i) base.push_back(CharPixel(i));
    caret->SetPosition(body->GetFirstLine(), 0, CARET_SHOWN, FALSE, FALSE);
    for (int key = 1; key <= 4; ++key) {
        caret->ExtendSelection(39);
        for (int i = 0; i < 6; ++i) {
            const COLORREF want = i < key ? base[i] ^ 0xFFFFFF : base[i];
            EXPECT_EQ(CharPixel(i), want) << "after key " << key << ", character " << i;
        }
    }
    // The whole range inverted once more takes exactly the four strips away; again, it is back.
    caret->UpdateMS();
    for (int i = 0; i < 6; ++i) EXPECT_EQ(CharPixel(i), base[i]) << "erased, character " << i;
    caret->UpdateMS();
    for (int i = 0; i < 6; ++i) EXPECT_EQ(CharPixel(i), i < 4 ? base[i] ^ 0xFFFFFF : base[i]);
    caret->UpdateMS();
    caret->m_nState = CARET_OFF;
}

TEST_F(HighlightOnScreen, RepaintingShowsTheSelectionOnceAndPrintingNotAtAll) {
    Open({"abcdefgh\n"});
    const COLORREF plain = CharPixel(1);
    caret->SetAnchor(body->GetFirstLine(), 0);
    caret->SetPosition(body->GetFirstLine(), 3, CARET_SELECTION, FALSE, FALSE);
    view->Invalidate(TRUE);
    ::UpdateWindow(view->m_hWnd);
    EXPECT_EQ(CharPixel(1), plain ^ 0xFFFFFF);
    EXPECT_EQ(CharPixel(4), plain);

    CDC printer;
    printer.Attach(GdiCreateRecordingDC(200, 200));
    GdiSetRecording(printer.m_hDC, TRUE);
    printer.m_bPrinting = TRUE;
    view->OnDraw(&printer);
    EXPECT_TRUE(Inversions(printer.m_hDC).empty());
    ::DeleteDC(printer.Detach());
    caret->UpdateMS();
    caret->m_nState = CARET_OFF;
}

// Without a view: the context inverts on a recording device context.
struct RecordedMarking : ::testing::Test {
    RecordedMarking() {
        hdc = GdiCreateRecordingDC(800, 600);
        GdiSetRecording(hdc, TRUE);
        op = d.doc.m_pTalOp.get();
    }
    ~RecordedMarking() override { ::DeleteDC(hdc); }
    void Pages(int n) {
        for (int i = 0; i < n; ++i) {
            TLPage* page = d.AddPage();
            LayOut(d.AddBody(page, {"abcdefgh"}, i > 0));
        }
        op->LayoutPageOrigins(d.doc.m_pBodyPages.get(), 1);
    }
    TLLine* LineOfPage(int n) {
        return d.doc.m_pBodyPages->GetPage(n)->m_pBodyFrames->GetFirst()->GetFirstLine();
    }

    TextDoc d;
    HDC hdc;
    TLTalOp* op;
};

TEST_F(RecordedMarking, OnlyLinesOnShownPagesAreInverted) {
    Pages(3);
    struct Case {
        short first, last;
        size_t strips;
    } cases[] = {{1, 3, 3}, {2, 2, 1}, {1, 1, 1}, {3, 3, 1}, {4, 5, 0}};
    for (const Case& c : cases) {
        op->m_nFirstPage = c.first;
        op->m_nLastPage = c.last;
        op->InvertTextRange(hdc, LineOfPage(1), LineOfPage(3), 2, 4);
        EXPECT_EQ(Inversions(hdc).size(), c.strips) << "pages " << c.first << ".." << c.last;
    }
    // The order of the two ends does not matter; an empty range inverts nothing.
    op->m_nFirstPage = 1;
    op->m_nLastPage = 3;
    op->InvertTextRange(hdc, LineOfPage(3), LineOfPage(1), 4, 2);
    EXPECT_EQ(Inversions(hdc).size(), 3u);
    op->InvertTextRange(hdc, LineOfPage(2), LineOfPage(2), 5, 5);
    EXPECT_TRUE(Inversions(hdc).empty());
}

TEST_F(RecordedMarking, TextFlowingAroundAFrameIsNotInvertedOverIt) {
    Pages(1);
    op->m_nFirstPage = op->m_nLastPage = 1;
    TLPage* page = d.doc.m_pBodyPages->GetPage(1);
    // A frame over characters 2 and 3 of the line.
    const RECT blocker = {kHighlightMarkingBody.left + 2 * kStep, kHighlightMarkingBody.top,
                          kHighlightMarkingBody.left + 4 * kStep, kHighlightMarkingBody.top + 2000};
    page->m_pRunAround = std::make_unique<TLRunAroundArray>();
    page->m_pRunAround->m_entries.push_back({1, blocker, RUNAROUND_FLOW, 0, 0, 0});

    op->InvertTextRange(hdc, LineOfPage(1), LineOfPage(1), 0, 6);
    const std::vector<RECT> strips = Inversions(hdc);
    ASSERT_EQ(strips.size(), 2u);
    RECT frame = blocker;
    op->DocRectToScreen(page, &frame);
    EXPECT_LE(strips[0].right, frame.left);
    EXPECT_GE(strips[1].left, frame.right);
}

}  // namespace
