#include <gtest/gtest.h>

#include "model/document/frame.h"
#include "model/settings/draw_scale.h"
#include "platform/win/gdi.h"
#include "shapes/texture.h"

namespace {

// A letter like "O": an outer square of an inch with a square hole, as closed figures of an outline.
TLTexture* SquareLetterWithHole() {
    auto* art = new TLTexture;
    const POINT points[8] = {{0, 0},     {1440, 0},  {1440, 1440}, {0, 1440},
                             {480, 480}, {960, 480}, {960, 960},   {480, 960}};
    art->SetPoints(points, 8);
    for (int figure = 0; figure < 2; ++figure)
        for (BYTE flag : {BYTE(PF_MOVETO), BYTE(PF_LINETO), BYTE(PF_LINETO), BYTE(PF_CLOSE)})
            art->m_pathFlags.Add(flag);
    return art;
}

TEST(TextureRegion, AHitInsideALetterButNotInItsHole) {
    TLFrame frame(FRAME_TEXTART);
    RECT placed = {1440, 1440, 2880, 2880};
    frame.SetRect(&placed, TRUE);
    frame.m_pContent = SquareLetterWithHole();
    TLDrawScale scale;
    scale.m_nDpiX = scale.m_nDpiY = 96;
    scale.m_nZoom = 100;

    TLIntArray counts;
    int polygons = 0;
    POINT* points = frame.HitTestTexture(&counts, &polygons, &scale);
    ASSERT_NE(points, nullptr);
    EXPECT_EQ(polygons, 2);
    EXPECT_EQ(points[0].x, 96);  // the frame's corner on the device
    delete[] points;

    HRGN region = nullptr;
    ASSERT_EQ(frame.GetOutlineRegion(&region, &scale), 1);
    struct Probe {
        int x, y;
        bool in;
    };
    // The letter spans pixels 96 to 192; its hole 128 to 160.
    const Probe probes[] = {
        {110, 110, true}, {180, 140, true}, {144, 144, false}, {90, 90, false}, {200, 150, false}};
    for (const Probe& p : probes) EXPECT_EQ(PtInRegion(region, p.x, p.y) != FALSE, p.in) << p.x << "," << p.y;
    DeleteObject(region);
}

}  // namespace
