/*
 * Draws polygons and a dotted rectangle into recording device contexts. The polygon test reads the
 * log of drawing calls, while the rectangle test counts black pixels.
 */
#include <gtest/gtest.h>

#include <string>

#include "layout/draw_helpers.h"
#include "platform/afx/dc.h"
#include "platform/win/gdi_device.h"

TEST(DrawHelpers, PolygonsStopAtTheFirstFailure) {
    CDC dc;
    dc.Attach(GdiCreateRecordingDC(50, 50));
    POINT pts[] = {{0, 0}, {10, 0}, {10, 10}, {20, 20}, {30, 30}, {40, 30}, {40, 40}};
    // The counts split one shared point array: the first polygon takes points 0 to 2, the second
    // points 3 to 6.
    int ok[] = {3, 4};
    EXPECT_EQ(DrawPolygons(&dc, pts, ok, 2), 1);
    std::string drawn = GdiTakeRecording(dc);
    EXPECT_NE(drawn.find("Polygon(0,0 10,0 10,10)"), std::string::npos) << drawn;
    EXPECT_NE(drawn.find("Polygon(20,20 30,30 40,30 40,40)"), std::string::npos) << drawn;

    int failing[] = {3, 1, 3};
    EXPECT_EQ(DrawPolygons(&dc, pts, failing, 3), 0);
    // Taking the recording also empties it, otherwise the "20,20" of the first run would still be
    // found here.
    drawn = GdiTakeRecording(dc);
    EXPECT_EQ(drawn.find("20,20"), std::string::npos) << drawn;  // nothing after the failure
    // No polygons at all counts as success.
    EXPECT_EQ(DrawPolygons(&dc, pts, failing, 0), 1);
}

TEST(DrawHelpers, DottedRectIncludesRightAndBottomAndRestoresThePen) {
    HDC dc = GdiCreateRecordingDC(50, 50);
    HGDIOBJ pen = GetCurrentObject(dc, OBJ_PEN);
    RECT r{5, 5, 20, 15};
    DrawDottedRect(dc, &r);
    EXPECT_EQ(GetCurrentObject(dc, OBJ_PEN), pen);
    // Counts black pixels with both corners included, so 6 to 19 covers 14 pixels and a solid edge
    // would give 14.
    auto inkAt = [&](int x0, int y0, int x1, int y1) {
        int n = 0;
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x) n += GetPixel(dc, x, y) == RGB(0, 0, 0);
        return n;
    };
    EXPECT_GT(inkAt(20, 6, 20, 14), 0);   // the right edge lies on r.right
    EXPECT_GT(inkAt(6, 15, 19, 15), 0);   // the bottom edge on r.bottom
    EXPECT_LT(inkAt(6, 15, 19, 15), 14);  // dotted, not solid
    EXPECT_EQ(inkAt(21, 0, 49, 49) + inkAt(0, 16, 49, 49) + inkAt(6, 6, 19, 14), 0);
    DeleteDC(dc);  // the DC survives DrawDottedRect: it was only borrowed
}
