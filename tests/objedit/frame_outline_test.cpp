/*
 * Checks the outline region a frame gives and the centring of a frame in a view. The region tests
 * build loose frames with a plain drawing scale and need no document; a kind that has no region
 * must clear the caller's variable. The centring test works out the expected place from the view's
 * client area, turned into page twips, before it moves the box.
 */
#include <gtest/gtest.h>

#include <memory>

#include "common/scoped_host.h"
#include "common/text_doc.h"
#include "common/view_window.h"
#include "drawing/draw_obj.h"
#include "geometry/point_array.h"
#include "model/context/tal_op.h"
#include "model/document/frame.h"
#include "model/document/page.h"
#include "model/settings/draw_scale.h"
#include "platform/host/headless_host.h"
#include "platform/win/gdi.h"
#include "platform/win/input.h"
#include "platform/win/user.h"
#include "shell/tal_view.h"

TEST(FrameOutline, RectangularOutlinesGiveNoRegion) {
    TLDrawScale scale;
    TLFrame rect(FRAME_RECTANGLE);
    // Preset to a non-null value, so the null check below proves that the call itself cleared it.
    HRGN region = HRGN(1);
    EXPECT_EQ(rect.GetOutlineRegion(&region, &scale), 0);
    EXPECT_EQ(region, nullptr);
    TLFrame text(FRAME_TEXTBOX);
    region = HRGN(1);
    EXPECT_EQ(text.GetOutlineRegion(&region, &scale), 0);
    EXPECT_EQ(region, nullptr);
    TLFrame line(FRAME_LINE);
    TLIntArray counts;
    int polygons = 5;
    EXPECT_EQ(line.HitTestTexture(&counts, &polygons, &scale), nullptr);  // not text art
    EXPECT_EQ(polygons, 0);
}

TEST(FrameOutline, DrawingObjectsGiveTheirDevicePolygonAsRegion) {
    TLDrawScale scale;
    // At 96 dpi a pixel is 15 twips, so the frame at 1440 twips starts at pixel 96 and ends at
    // 192.
    scale.m_nDpiX = scale.m_nDpiY = 96;
    TLFrame frame(FRAME_ELLIPSE);
    RECT placed{1440, 1440, 2880, 2880};
    frame.SetRect(&placed, TRUE);
    auto* ellipse = new TLDrawEllipse;
    frame.m_pContent = ellipse;
    const RECT inch{0, 0, 1440, 1440};
    ellipse->Create(&inch);
    HRGN region = nullptr;
    EXPECT_EQ(frame.GetOutlineRegion(&region, &scale), 1);
    ASSERT_NE(region, nullptr);
    // An inch at 96 dpi from (96, 96): the centre is inside, the box's corner is not.
    EXPECT_TRUE(PtInRegion(region, 145, 145));
    // The ellipse has centre 144 and radius 48: (99, 99) lies 45 off in both directions, about 64
    // away, so outside.
    EXPECT_FALSE(PtInRegion(region, 99, 99));
    EXPECT_FALSE(PtInRegion(region, 250, 145));
    DeleteObject(region);
}

TEST(FrameOutline, CenterInViewPlacesTheFrameInTheShownPartOfItsPage) {
    const ScopedHost screen(320, 240);
    {
        // The inner block destroys the view and the document before the screen they were opened
        // on.
        TextDoc d;
        TLPage* page = d.AddPage();
        TLFrame* box = d.AddTextBox(page, {"T\n"});
        RECT r{5000, 5000, 6000, 5500};
        box->SetRect(&r, TRUE);
        EXPECT_EQ(box->CenterInView(nullptr), 0);  // no view
        ViewWindow view;
        view.Open(&d.doc, 200, 100);
        TLTalOp* op = view->GetTalOp();
        op->m_nDpiX = op->m_nDpiY = 96;
        op->m_nZoom = 100;
        op->m_ptScroll = {0, 0};
        RECT client{};
        GetClientRect(view->m_hWnd, &client);
        op->ScreenRectToDoc(page, &client);  // the shown part of the page in twips
        EXPECT_EQ(box->CenterInView(view.get()), 1);
        EXPECT_EQ(box->m_rect.right - box->m_rect.left, 1000);
        EXPECT_EQ(box->m_rect.left, client.left + (client.right - client.left - 1000) / 2);
        EXPECT_EQ(box->m_rect.top, client.top + (client.bottom - client.top - 500) / 2);

        TLFrame loose(FRAME_TEXTBOX);  // on no page
        EXPECT_EQ(loose.CenterInView(view.get()), 0);
    }
}
