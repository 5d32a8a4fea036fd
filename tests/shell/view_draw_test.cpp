// The view turns update hints into exactly the changed rectangle, draws one page at once on request,
// keeps its hands off the screen while the document suspends drawing, and prints at the print zoom.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>

#include "common/caret_fixture.h"
#include "common/view_fixture.h"
#include "layout/view_flags.h"
#include "model/context/caret.h"
#include "model/settings/app_env.h"
#include "model/settings/paper_size.h"
#include "platform/afx/dc.h"
#include "platform/win/gdi.h"
#include "platform/win/gdi_device.h"
#include "platform/win/gdi_surface.h"
#include "platform/win/rect.h"

namespace {

class ViewDraw : public ViewTest {
  protected:
    // Paints everything pending, so that only what a step invalidates is left.
    void Flush() { ::UpdateWindow(view->m_hWnd); }
    RECT UpdateRect() {
        RECT rc = {0, 0, 0, 0};
        ::GetUpdateRect(view->m_hWnd, &rc, FALSE);
        return rc;
    }
    RECT Client() {
        RECT rc;
        ::GetClientRect(view->m_hWnd, &rc);
        return rc;
    }
};

// How many PatBlt(DSTINVERT) calls a recording holds.
int Inversions(const std::string& record) {
    int n = 0;
    for (size_t at = record.find("PatBlt("); at != std::string::npos; at = record.find("PatBlt(", at + 1)) {
        const size_t end = record.find('\n', at);
        if (record.substr(at, end - at).find("550009") != std::string::npos) ++n;
    }
    return n;
}

void ViewDrawExpectRect(const RECT& got, const RECT& want, const char* what) {
    EXPECT_EQ(got.left, want.left) << what;
    EXPECT_EQ(got.top, want.top) << what;
    EXPECT_EQ(got.right, want.right) << what;
    EXPECT_EQ(got.bottom, want.bottom) << what;
}

TEST_F(ViewDraw, HintsInvalidateExactlyTheChangedArea) {
    TLTalOp* op = Show(2, 400, 300);
    // At 25 % both pages are in the window, one above the other.
    view->SetZoom(25, 25, 100, 100);
    op->m_ptScroll = {0, 0};
    op->UpdateVisiblePages();
    TLPage* p1 = d.doc.m_pBodyPages->GetPage(1);
    TLPage* p2 = d.doc.m_pBodyPages->GetPage(2);
    TLFrame* box = d.AddTextBox(p1, {"T\n"});
    const RECT boxRect = {1000, 2000, 4000, 3000};
    box->SetRect(&boxRect, TRUE);
    RECT pageRect = {300, 600, 1500, 900};
    RECT deviceRect = {30, 40, 10, 20};  // not normalised

    struct Case {
        const char* what;
        std::function<void()> send;
        std::function<RECT()> expected;
    };
    const Case cases[] = {
        {"frame: its bounds grown by 3 + 1 pixels", [&] { d.doc.UpdateAllViews(nullptr, 0, box); },
         [&] {
             RECT rc;
             box->GetBoundRect(&rc, 2);
             op->DocRectToScreen(p1, &rc);
             ::InflateRect(&rc, 4, 4);
             return rc;
         }},
        {"page with a rectangle", [&] { d.doc.UpdateAllViews(nullptr, LPARAM(&pageRect), p2); },
         [&] {
             RECT rc = pageRect;
             op->DocRectToScreen(p2, &rc);
             ::InflateRect(&rc, 1, 1);
             return rc;
         }},
        {"page with 0: that paper only", [&] { d.doc.UpdateAllViews(nullptr, 0, p2); },
         [&] {
             RECT rc = {0, 0, p2->m_pPaper->m_nWidth, p2->m_pPaper->m_nHeight};
             op->DocRectToScreen(p2, &rc);
             ::InflateRect(&rc, 1, 1);
             RECT client = Client();
             ::IntersectRect(&rc, &rc, &client);
             return rc;
         }},
        {"page array without bits: the whole client",
         [&] { d.doc.UpdateAllViews(nullptr, 0x100, d.doc.m_pBodyPages.get()); }, [&] { return Client(); }},
        {"device rectangle: normalised, grown by 1",
         [&] { d.doc.UpdateAllViews(nullptr, LPARAM(&deviceRect), nullptr); },
         [&] {
             return RECT{9, 19, 31, 41};
         }},
    };
    for (const Case& c : cases) {
        Flush();
        c.send();
        ViewDrawExpectRect(UpdateRect(), c.expected(), c.what);
    }
    // A frame that lies on no page changes nothing.
    Flush();
    TLFrame loose(FRAME_TEXTBOX);
    d.doc.UpdateAllViews(nullptr, 0, &loose);
    const RECT none = UpdateRect();
    EXPECT_TRUE(::IsRectEmpty(&none));
}

TEST_F(ViewDraw, DirectDrawRepaintsItsRectangleOnlyAndNothingWhileSuspended) {
    Show(1, 400, 300);
    Flush();
    TLPage* page = d.doc.m_pBodyPages->GetPage(1);
    // Twips (1500, 1500)-(3000, 3000) of the page are pixels (104, 104)-(204, 204) at 100 %.
    const RECT twips = {1500, 1500, 3000, 3000};
    const COLORREF paper = g_AppEnv.GetDword(ENV_PAPER_COLOR);
    Mark(150, 150);
    Mark(250, 150);
    view->DirectDraw(page, &twips);
    EXPECT_EQ(Pixel(150, 150), paper);
    EXPECT_EQ(Pixel(250, 150), kMarker);  // on the page, outside the rectangle
    EXPECT_EQ(g_pSinglePage, nullptr);

    d.doc.m_dwFlags |= DOC_NO_DRAW;
    Mark(150, 150);
    view->DirectDraw(page, &twips);
    EXPECT_EQ(Pixel(150, 150), kMarker);
    // Drawing outside the paint cycle goes into a memory context that the release deletes.
    HDC hdc = view->GetViewDC();
    ASSERT_NE(hdc, nullptr);
    EXPECT_TRUE(view->ReleaseViewDC(hdc));
    d.doc.m_dwFlags &= ~DOC_NO_DRAW;
}

TEST_F(ViewDraw, PrintingUsesThePrintZoomAndDrawsNoSelection) {
    TLTalOp* op = Show(1, 400, 300);
    BYTE saved[2];
    std::memcpy(saved, g_AppEnv.m_byView + ENV_PRINT_ZOOM, 2);
    const short printZoom = 80;
    std::memcpy(g_AppEnv.m_byView + ENV_PRINT_ZOOM, &printZoom, 2);
    // "abc" with "ab" selected.
    TLFrame* body = d.AddBody(d.doc.m_pBodyPages->GetPage(1), {"abc\n"});
    body->m_rect = {1440, 1440, 9000, 12000};
    TLLine* line = body->GetFirstLine();
    PlaceLine(line, 400, 300);
    op->m_nFirstPage = op->m_nLastPage = 1;
    TLCaret* caret = d.doc.m_pCaret.get();
    caret->SetOwner(op, FALSE);
    caret->SetAnchor(line, 0);
    caret->SetPosition(line, 2, CARET_SELECTION, FALSE, FALSE);

    CDC printer;
    ASSERT_TRUE(printer.CreateCompatibleDC(nullptr));
    printer.m_bPrinting = TRUE;
    // Suspended screen drawing does not stop printing.
    d.doc.m_dwFlags |= DOC_NO_DRAW;
    view->OnPrepareDC(&printer);
    EXPECT_EQ(op->m_nZoom, printZoom);
    GdiSetRecording(printer.m_hDC, TRUE);
    view->OnDraw(&printer);
    EXPECT_EQ(Inversions(GdiTakeRecording(printer.m_hDC)), 0);
    EXPECT_FALSE(g_bPrinting);
    d.doc.m_dwFlags &= ~DOC_NO_DRAW;

    // On the screen the view's zoom comes back and the selection is marked.
    HDC hdc = view->GetViewDC();
    EXPECT_EQ(op->m_nZoom, 100);
    GdiSetRecording(hdc, TRUE);
    view->OnDraw(CDC::FromHandle(hdc));
    EXPECT_EQ(Inversions(GdiTakeRecording(hdc)), 1);
    view->ReleaseViewDC(hdc);
    caret->m_nState = CARET_OFF;
    std::memcpy(g_AppEnv.m_byView + ENV_PRINT_ZOOM, saved, 2);
}

}  // namespace
