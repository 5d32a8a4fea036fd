// The shape contact sheet: every border (types 0 to 35) and every block arrow (301 to 347) painted
// with a fill and a shadow, its text box outlined and its connection points marked, one cell each,
// written as a PNG file beside the test program for review. Each cell is probed: the shape is
// painted inside its rect, its text box lies on paint, its connection points sit on its outline,
// the shadow shows, and nothing is painted outside the cell's frame.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "drawing/paint_canvas.h"
#include "model/settings/draw_scale.h"
#include "platform/win/gdi_surface.h"
#include "platform/win/png_io.h"
#include "shapes/template_families.h"

namespace {

// Cells of 100 x 80 pixels (96 dpi, 15 twips to the pixel); the frame lies 10 pixels in from the
// left and top, 75 x 55 pixels, which leaves room for the shadow.
constexpr int kSheetCols = 10, kSheetCellW = 100, kSheetCellH = 80;
constexpr int kFrameW = 1125, kFrameH = 825;
constexpr COLORREF kSheetLine = RGB(0, 0, 255), kSheetFace = RGB(255, 255, 0),
                   kSheetShadow = RGB(128, 0, 128), kSheetText = RGB(0, 160, 0), kSheetPort = RGB(255, 0, 0);

std::unique_ptr<TLTemplate> SheetShape(int type) {
    std::unique_ptr<TLTemplate> t;
    if (type < 100)
        t = std::make_unique<TLBorder>();
    else
        t = std::make_unique<TLBlockArrow>();
    const RECT rect = {0, 0, kFrameW, kFrameH};
    t->SetFrameRect(&rect, -1);
    t->SetFrameRect(&rect, type);
    t->SetPen(1, 15, kSheetLine, kSheetLine, 2, 0);
    t->SetBrush(1, kSheetFace, kSheetFace, 1);
    t->SetShade(kSheetShadow, 2, 90, 90, 1);
    return t;
}

std::vector<int> SheetTypes() {
    std::vector<int> types;
    for (int t = 0; t <= 35; ++t) types.push_back(t);
    for (int t = 301; t <= 347; ++t) types.push_back(t);
    return types;
}

bool NearPaint(const PaintCanvas& c, POINT p, int reach) {
    for (int dy = -reach; dy <= reach; ++dy)
        for (int dx = -reach; dx <= reach; ++dx)
            if (c.Pixel(p.x + dx, p.y + dy) != kWhite) return true;
    return false;
}

TEST(ShapeSheet, EveryBorderAndBlockArrowPaintsInItsCell) {
    const std::vector<int> types = SheetTypes();
    const int rows = int(types.size() + kSheetCols - 1) / kSheetCols;
    PaintCanvas c(false, kSheetCols * kSheetCellW, rows * kSheetCellH);
    TLDrawScale scale;
    scale.m_nDpiX = scale.m_nDpiY = 96;
    scale.m_nZoom = 100;

    for (size_t i = 0; i < types.size(); ++i) {
        const int type = types[i];
        const int cx = int(i % kSheetCols) * kSheetCellW, cy = int(i / kSheetCols) * kSheetCellH;
        auto shape = SheetShape(type);
        const std::string name = "type " + std::to_string(type);
        // The frame at (10, 10) pixels into the cell.
        const int left = (cx + 10) * 15, top = (cy + 10) * 15;
        shape->DrawAt(&c.dc, left, top, left + kFrameW, top + kFrameH, &scale, 0);
        auto device = [&](POINT p) { return POINT{cx + 10 + p.x / 15, cy + 10 + p.y / 15}; };

        int painted = 0, shadow = 0, outside = 0;
        for (int y = cy; y < cy + kSheetCellH; ++y)
            for (int x = cx; x < cx + kSheetCellW; ++x) {
                const COLORREF seen = c.Pixel(x, y);
                if (seen == kWhite) continue;
                ++painted;
                shadow += seen == kSheetShadow;
                // The frame and its shadow's offset (6 pixels) with a pixel of pen.
                if (x < cx + 9 || y < cy + 9 || x > cx + 10 + 75 + 7 || y > cy + 10 + 55 + 7) ++outside;
            }
        EXPECT_GT(painted, 0) << name;
        EXPECT_EQ(outside, 0) << name;
        if (shape->m_fillPoints.GetSize()) {
            EXPECT_GT(shadow, 0) << name;
        }
        // The text box is on the shape's paint.
        const RECT& box = shape->m_rcTextBox;
        const POINT middle = device({(box.left + box.right) / 2, (box.top + box.bottom) / 2});
        EXPECT_TRUE(NearPaint(c, middle, 0)) << name << " text box middle";
        // Every connection point is on the outline or its fill; (-1, -1) marks a point a type has
        // not got.
        for (int k = 0; k < shape->m_nConnPoints; ++k) {
            const POINT p = shape->m_pConnPoints[k];
            const bool absent = p.x < 0 && p.y < 0;
            EXPECT_TRUE(absent || NearPaint(c, device(p), 2)) << name << " connection point " << k;
        }

        // For review: the text box in green, the connection points in red.
        const POINT lt = device({box.left, box.top}), rb = device({box.right, box.bottom});
        HBRUSH text = CreateSolidBrush(kSheetText);
        const RECT textRect = {lt.x, lt.y, rb.x + 1, rb.y + 1};
        FrameRect(c.dc.m_hDC, &textRect, text);
        DeleteObject(text);
        for (int k = 0; k < shape->m_nConnPoints; ++k) {
            const POINT p = device(shape->m_pConnPoints[k]);
            c.dc.FillSolidRect(p.x - 1, p.y - 1, 3, 3, kSheetPort);
        }
    }
    GdiSurface* surface = GdiGetSurface(c.dc.m_hDC);
    ASSERT_NE(surface, nullptr);
    EXPECT_TRUE(WriteSurfacePng(*surface, "shape_sheet.png"));
}

}  // namespace
