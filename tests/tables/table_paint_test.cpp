// Painting a table: which of two meeting borders wins, the thickness of lines, double outer lines
// closed at the corners, merged areas without inner lines and grey guides for invisible lines.
#include <gtest/gtest.h>

#include "common/table_frame.h"
#include "drawing/line_width.h"
#include "drawing/paint_canvas.h"
#include "model/context/tal_op.h"
#include "model/settings/app_env.h"
#include "model/settings/draw_scale.h"
#include "platform/win/gdi_surface.h"
#include "platform/win/png_io.h"
#include "platform/win/scoped_override.h"
#include "tables/table_create.h"
#include "tables/table_op.h"
#include "tables/table_paint.h"

TEST(TablePaint, EffectiveWidthsDecideTheWinningBorder) {
    struct Case {
        int style, width;
        BOOL printing;
        int expected;
    };
    const Case widths[] = {
        {5, 3, FALSE, 4},  {6, 3, FALSE, 5},   {7, 1, FALSE, 5},  {8, 1, FALSE, 6},
        {5, 3, TRUE, 16},  {7, 3, TRUE, 17},   {8, 3, TRUE, 18},  {0, 12, FALSE, 0},
        {-1, 3, FALSE, 0}, {0, 7, FALSE, 113}, {2, 7, TRUE, 113},
    };
    for (const Case& c : widths)
        EXPECT_EQ(GetEffectiveLineWidth(c.style, c.width, c.printing), c.expected)
            << c.style << "/" << c.width;

    const TLCellLine thin = {0x11, 0, 1, 1};
    const TLCellLine thick = {0x22, 0, 5, 1};
    const TLCellLine dashed = {0x33, 2, 1, 1};
    const TLCellLine none = {0, 0, 1, 1};
    const TLCellLine noStyle = {0x44, -2, 1, 1};
    EXPECT_EQ(PickBorderLine(thin, thick, FALSE).m_nWidth, 5);
    EXPECT_EQ(PickBorderLine(thick, thin, FALSE).m_crColor, COLORREF(0x22));
    // Ties keep the upper line unless its style is 0 or less and the lower one's is above 0.
    EXPECT_EQ(PickBorderLine(dashed, thin, FALSE).m_nStyle, 2);
    EXPECT_EQ(PickBorderLine(thin, dashed, FALSE).m_nStyle, 2);
    EXPECT_EQ(PickBorderLine(noStyle, dashed, FALSE).m_nStyle, 2);
    EXPECT_EQ(PickBorderLine(dashed, noStyle, FALSE).m_nStyle, 2);
    // The colour on a tie is the lower line's only when the upper one has none.
    EXPECT_EQ(PickBorderLine(none, thin, FALSE).m_crColor, COLORREF(0x11));
    EXPECT_EQ(PickBorderLine(thin, dashed, FALSE).m_crColor, COLORREF(0x11));
}

namespace {

constexpr COLORREF kInk = RGB(0, 0, 160);
constexpr int kCellW = 1440, kCellH = 720, kLeft = 1440, kTop = 1440;

struct PaintDoc : TextDoc {
    PaintDoc() {
        page = AddPage();
        SetTableOpOwner(doc.m_pTableOP.get(), doc.m_pTalOp.get());
        table = CreateTableFrameInRect(&doc, page, u"paint", 4, kLeft, kTop, kLeft + 3 * kCellW,
                                       kTop + 3 * kCellH, 3, 3);
        TLTable* part = TableOf(table);
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 3; ++c) {
                TLCell* cell = part->GetCell(r, c);
                cell->m_nWidth = kCellW;
                cell->m_nHeight = kCellH;
                for (int side = 0; side < 4; ++side) {
                    const bool outer = (side == CELL_LEFT && c == 0) || (side == CELL_RIGHT && c == 2) ||
                                       (side == CELL_TOP && r == 0) || (side == CELL_BOTTOM && r == 2);
                    cell->m_Border[side] = outer ? TLCellLine{kInk, 5, 7, 1} : TLCellLine{kInk, 0, 1, 1};
                }
            }
        part->GetCell(0, 1)->m_Border[CELL_LEFT].m_nWidth = 0;  // invisible: a guide
        part->GetCell(1, 1)->m_Border[CELL_LEFT].m_nWidth = 7;  // 2 mm
        MergeArea(part, 1, 1, 2, 2);
        doc.m_pTableOP->LayoutCells(&doc, page, table, kLeft, kTop, 0);
    }
    TLPage* page;
    TLFrame* table;
};

TLDrawScale Scale96() {
    TLDrawScale scale;
    scale.m_nDpiX = scale.m_nDpiY = 96;
    scale.m_nZoom = 100;
    scale.m_nOriginX = scale.m_nOriginY = 0;
    return scale;
}

int Px(int twips) {
    return twips * 96 / 1440;
}

bool HasGuidePixel(const PaintCanvas& c, int x, int y0, int y1) {
    for (int y = y0; y < y1; ++y)
        for (int dx = 0; dx < 3; ++dx)
            if (c.Pixel(x + dx, y) == RGB(0xC0, 0xC0, 0xC0)) return true;
    return false;
}

}  // namespace

TEST(TablePaint, GridOfThreeByThreeCells) {
    for (BOOL printing : {FALSE, TRUE}) {
        SCOPED_TRACE(printing);
        PaintDoc d;
        const ScopedOverride print(g_bPrinting, printing);
        PaintCanvas c(false, 400, 260);
        TLDrawScale scale = Scale96();
        scale.m_pDoc = &d.doc;
        EXPECT_EQ(DrawTableFrame(&c.dc, &scale, d.table), 1);
        const int x0 = Px(kLeft), y0 = Px(kTop), w = Px(kCellW), h = Px(kCellH);
        if (!printing) {
            GdiSurface* surface = GdiGetSurface(c.dc.m_hDC);
            ASSERT_NE(surface, nullptr);
            EXPECT_TRUE(WriteSurfacePng(*surface, "table_grid_3x3.png"));
        }
        // The double outer line: two strands with a gap, closed at the top-left corner.
        const int mid = x0 + w / 2;
        EXPECT_EQ(c.Pixel(mid, y0 - 3), kInk);
        EXPECT_EQ(c.Pixel(mid, y0), kWhite);
        EXPECT_EQ(c.Pixel(mid, y0 + 3), kInk);
        EXPECT_EQ(c.Pixel(x0 - 3, y0 - 3), kInk);
        EXPECT_EQ(c.Pixel(x0 - 3, y0 + h), kInk);
        // The 2 mm line left of the merged area is 8 units thick.
        int thick = 0;
        for (int x = x0 + w - 6; x < x0 + w + 6; ++x) thick += c.Pixel(x, y0 + h + h / 2) == kInk;
        EXPECT_EQ(thick, 8);
        // No line inside the merged area, across or down.
        EXPECT_EQ(c.Pixel(x0 + 2 * w, y0 + h + h / 2), kWhite);
        EXPECT_EQ(c.Pixel(x0 + w + w / 2, y0 + 2 * h), kWhite);
        // A thin line between ordinary cells; the invisible one is a grey guide on screen only.
        EXPECT_EQ(c.Pixel(x0 + w / 2, y0 + h), kInk);
        EXPECT_EQ(HasGuidePixel(c, x0 + w, y0 + 4, y0 + h - 4), !printing);
        const ScopedOverride noGuides(g_AppEnv.m_byTable[ENV_BORDER_LINE_OPTION], BYTE(0));
        PaintCanvas plain(false, 400, 260);
        DrawTableFrame(&plain.dc, &scale, d.table);
        EXPECT_FALSE(HasGuidePixel(plain, x0 + w, y0 + 4, y0 + h - 4));
    }
    EXPECT_EQ(DrawTableFrame(nullptr, nullptr, nullptr), 0);
}
