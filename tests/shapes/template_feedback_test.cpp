// The tracking feedback of a template: the filled tracking rectangle, the patterned outline of each
// style, the control handles and the side codes handed out and taken in.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <utility>

#include "drawing/paint_canvas.h"
#include "shapes/template_families.h"

TEST(TemplateFeedback, TrackRectFillsUnderItsOperationWithABlackOutline) {
    TLBorder t;
    PaintCanvas c;
    const RECT r = {20, 20, 60, 50};
    t.DrawTrackRect(&c.dc, r, R2_COPYPEN, kRed);
    EXPECT_EQ(c.Pixel(40, 35), kRed);
    EXPECT_EQ(c.Pixel(20, 35), RGB(0, 0, 0));
    EXPECT_EQ(c.Pixel(61, 35), kWhite);
    // Under XOR a second drawing takes the first away; the device context is left as it was.
    PaintCanvas x;
    t.DrawTrackRect(&x.dc, r, R2_XORPEN, kRed);
    EXPECT_NE(x.Pixel(40, 35), kWhite);
    t.DrawTrackRect(&x.dc, r, R2_XORPEN, kRed);
    EXPECT_EQ(x.Pixel(40, 35), kWhite);
    EXPECT_EQ(GetROP2(x.dc.m_hDC), R2_COPYPEN);
}

TEST(TemplateFeedback, TrackOutlineFramesTheRectInThePatternOfItsStyle) {
    TLBorder t;
    const RECT r = {40, 40, 120, 100};
    std::set<std::pair<int, int>> inked[3];
    for (int style = 0; style < 3; ++style) {
        PaintCanvas c;
        t.DrawTrackOutline(&c.dc, r, style);
        EXPECT_EQ(GetROP2(c.dc.m_hDC), R2_COPYPEN);
        // The pattern's ink lies on the bars around the rect and nowhere else.
        for (int y = 0; y < 300; ++y)
            for (int x = 0; x < 400; ++x) {
                if (c.Pixel(x, y) == kWhite) continue;
                inked[style].insert({x, y});
                const bool band = x >= r.left - 1 && x <= r.right + 2 && y >= r.top - 1 && y <= r.bottom + 2;
                const bool inside = x > r.left && x < r.right && y > r.top && y < r.bottom;
                EXPECT_TRUE(band && !inside) << style << " at " << x << "," << y;
            }
        EXPECT_GT(inked[style].size(), 10u) << style;
    }
    // The three styles paint three patterns.
    EXPECT_NE(inked[0], inked[1]);
    EXPECT_NE(inked[1], inked[2]);
    EXPECT_NE(inked[0], inked[2]);
}

TEST(TemplateFeedback, ControlHandlesKeepTheirOwnStateAndSideCodesGoOutAndComeBack) {
    TLBorder t;
    PaintCanvas c;
    t.ShowControlHandles(&c.dc);
    EXPECT_EQ(t.m_bControlHandlesShown, 1);
    EXPECT_EQ(t.m_bHandlesShown, 0);
    t.HideControlHandles(&c.dc);
    EXPECT_EQ(t.m_bControlHandlesShown, 0);
    EXPECT_EQ(t.QueryHandleState(), 0);

    for (int i = 0; i < 4; ++i) t.m_nSideCodes[i] = i + 1;
    int count = 0;
    std::unique_ptr<WORD[]> codes(t.GetParams(&count));
    ASSERT_EQ(count, 4);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(codes[i], WORD(i + 1));
    const WORD turned[4] = {4, 1, 2, 3};
    t.SetParams(turned, 0);  // no count: nothing taken
    EXPECT_EQ(t.m_nSideCodes[0], 1);
    t.SetParams(nullptr, 4);
    EXPECT_EQ(t.m_nSideCodes[0], 1);
    t.SetParams(turned, 4);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(t.m_nSideCodes[i], int(turned[i]));
}
