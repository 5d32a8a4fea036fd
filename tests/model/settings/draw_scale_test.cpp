/*
 * Tests the conversion of twips to device pixels and the filling of a TLDrawScale from a context.
 * Pixels are twips * dpi * zoom / (1440 * 100), and the origin is added when the flag is true.
 */
#include <gtest/gtest.h>

#include "model/context/tal_op.h"
#include "model/settings/draw_scale.h"

TEST(DrawScale, TwipsBecomeDevicePixelsWithTheOriginOnRequest) {
    TLDrawScale scale;
    EXPECT_EQ(scale.m_nDpiX, 300);
    EXPECT_EQ(scale.m_nZoom, 100);
    scale.m_nDpiX = 96;
    scale.m_nDpiY = 72;
    scale.m_nZoom = 50;
    scale.m_nOriginX = 10;
    scale.m_nOriginY = 20;
    RECT r{1440, 2880, -1440, 15};  // one inch is 48 pixels across and 36 down at this zoom
    scale.TwipsToDeviceRect(&r, true);
    EXPECT_EQ(r.left, 58);
    // 2880 twips are 144 pixels at 72 dpi, 72 at half zoom and 92 with the origin.
    EXPECT_EQ(r.top, 92);
    EXPECT_EQ(r.right, -38);
    EXPECT_EQ(r.bottom, 20);  // 15 twips is 0.375 px: rounds down
    POINT p{30, 40};          // 1.0 and 1.0 px
    scale.TwipsToDevicePoint(&p, false);
    EXPECT_EQ(p.x, 1);
    EXPECT_EQ(p.y, 1);
}

TEST(DrawScale, TheContextFillsItsScale) {
    TLTalOp op;
    op.m_nDpiX = 120;
    op.m_nDpiY = 96;
    op.m_nZoom = 200;
    op.m_ViewOption.m_byte[0] = 0x5A;
    TLDrawScale scale;
    scale.m_nOriginX = 7;
    op.GetDrawContext(&scale);
    EXPECT_EQ(scale.m_nDpiX, 120);
    EXPECT_EQ(scale.m_nDpiY, 96);
    EXPECT_EQ(scale.m_nZoom, 200);
    // The origin is reset, so a caller that needs one has to set it after this call.
    EXPECT_EQ(scale.m_nOriginX, 0);
    EXPECT_EQ(scale.m_pDoc, op.m_pDoc);
    EXPECT_EQ(scale.m_ViewOption.m_byte[0], 0x5A);
}
