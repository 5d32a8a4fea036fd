#include <gtest/gtest.h>

#include "gdi_test_canvas.h"
#include "platform/afx/dc.h"
#include "platform/afx/gdi_object.h"

// Tenths of a point become a negative pixel height at the device's resolution, rounded.
TEST(AfxPointFont, HeightFollowsTheDeviceResolution) {
    TestCanvas c(10, 10);
    const int dpi = GetDeviceCaps(c.dc(), LOGPIXELSY);
    struct Case {
        int tenths;
    } cases[] = {{240}, {600}, {95}};
    for (const Case& k : cases) {
        CFont font;
        ASSERT_TRUE(font.CreatePointFont(k.tenths, u"Arial", CDC::FromHandle(c.dc())));
        LOGFONTW lf{};
        font.GetLogFont(&lf);
        EXPECT_EQ(lf.lfHeight, -((k.tenths * dpi + 360) / 720)) << k.tenths;
        EXPECT_EQ(std::u16string(lf.lfFaceName), u"Arial");
    }
    // Without a device the screen's resolution is used.
    CFont screen;
    ASSERT_TRUE(screen.CreatePointFont(240, u"Arial"));
    LOGFONTW lf{};
    screen.GetLogFont(&lf);
    EXPECT_LT(lf.lfHeight, 0);
}
