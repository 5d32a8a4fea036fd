// Painting a table: which of two meeting borders wins, the thickness of lines, double outer lines
// closed at the corners, merged areas without inner lines and grey guides for invisible lines.
#include <gtest/gtest.h>

#include "common/table_frame.h"
#include "drawing/line_width.h"
#include "drawing/paint_canvas.h"
#include "model/context/tal_op.h"
#include "model/format/dbrush.h"
#include "model/settings/app_env.h"
#include "model/settings/draw_scale.h"
#include "platform/win/gdi_surface.h"
#include "platform/win/png_io.h"
#include "platform/win/scoped_override.h"
#include "tables/block_attributes.h"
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

// Every cell of the part kCellW wide and height high, a double line around the part and thin lines
// inside.
void SizeCellsAndLines(TLTable* part, int height) {
    const int rows = part->m_nRows, cols = part->m_nCols;
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c) {
            TLCell* cell = part->GetCell(r, c);
            cell->m_nWidth = kCellW;
            cell->m_nHeight = height;
            for (int side = 0; side < 4; ++side) {
                const bool outer = (side == CELL_LEFT && c == 0) || (side == CELL_RIGHT && c == cols - 1) ||
                                   (side == CELL_TOP && r == 0) || (side == CELL_BOTTOM && r == rows - 1);
                cell->m_Border[side] = outer ? TLCellLine{kInk, 5, 7, 1} : TLCellLine{kInk, 0, 1, 1};
            }
        }
}

// The cells of the range filled with a face colour.
void FillCells(TLTableOP* engine, const int range[4], COLORREF colour) {
    TLDBrush face;
    face.m_crPattern = COLORREF(-2);
    face.m_crFace = colour;
    face.m_nPattern = -2;
    ApplyCellFill(engine, range, &face, nullptr);
}

struct PaintDoc : TextDoc {
    PaintDoc() {
        page = AddPage();
        SetTableOpOwner(doc.m_pTableOP.get(), doc.m_pTalOp.get());
        table = CreateTableFrameInRect(&doc, page, u"paint", 4, kLeft, kTop, kLeft + 3 * kCellW,
                                       kTop + 3 * kCellH, 3, 3);
        TLTable* part = TableOf(table);
        SizeCellsAndLines(part, kCellH);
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
        // The double outer line: two strands with a gap, closed at the top-left corner. Its
        // thickness is its own, not its width's: 4 units on screen, 16 on a printer.
        const int mid = x0 + w / 2;
        const int outer = printing ? -6 : -2, inner = printing ? 5 : 1;
        EXPECT_EQ(c.Pixel(mid, y0 + outer), kInk);
        EXPECT_EQ(c.Pixel(mid, y0), kWhite);
        EXPECT_EQ(c.Pixel(mid, y0 + inner), kInk);
        EXPECT_EQ(c.Pixel(x0 + outer, y0 + outer), kInk);
        EXPECT_EQ(c.Pixel(x0 + outer, y0 + h), kInk);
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

TEST(TablePaint, LineExtentsFollowTheLinesAtTheirEnds) {
    // At 96 dpi and 100 %: width index 7 is 8 units (half 4), index 3 is 2 (half 1), index 1 rounds
    // to nothing; a double line counts 4 units on screen, half 3.
    struct Case {
        const char* what;
        int leftWidth, leftStyle, rightWidth, rightStyle, mode;
        int left, right;
    };
    const Case cases[] = {
        {"at least as thick as from the left", 7, 0, 7, 0, 1, 92, 196},
        {"after a hairline", 1, 0, 3, 0, 1, 96, 193},
        {"first segment", 3, 0, 7, 0, 2, 97, 196},
        {"first segment after a hairline", 1, 0, 7, 0, 2, 97, 196},
        {"first segment after a double line", 3, 5, 7, 0, 2, 96, 196},
        {"last segment", 7, 0, 7, 0, 3, 100, 188},
        {"last segment before a double line", 7, 0, 3, 5, 3, 100, 195},
        {"a thicker line from the left", 7, 0, 3, 5, 0, 100, 195},
    };
    const TLDrawScale scale = Scale96();
    const RECT span = {1440, 1440, 2880, 1440};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RECT out = {};
        GetLineExtent(&scale, &span, &out, c.leftWidth, c.leftStyle, c.rightWidth, c.rightStyle, c.mode);
        EXPECT_EQ(out.left, c.left);
        EXPECT_EQ(out.right, c.right);
        EXPECT_EQ(out.top, 96);
    }
}

TEST(TablePaint, DoubleLinesJoinAndFacesFill) {
    PaintDoc d;
    TLTableOP* engine = d.doc.m_pTableOP.get();
    ASSERT_EQ(engine->SetCurrentTable(4, d.table, 0), 1);
    const int corner[4] = {0, 2, 0, 2};
    FillCells(engine, corner, kGreen);
    PaintCanvas c(false, 400, 260);
    TLDrawScale scale = Scale96();
    scale.m_pDoc = &d.doc;
    ASSERT_EQ(DrawTableFrame(&c.dc, &scale, d.table), 1);
    const int x0 = Px(kLeft), y0 = Px(kTop), w = Px(kCellW), h = Px(kCellH);
    // The face colour fills a new cell (whose unused brush holds pattern byte 2) in that colour.
    // The double line is 4 units on screen whatever its width: strands of 1 at -2 and +1 around
    // the line, a gap of 2 between.
    struct Probe {
        const char* what;
        int x, y;
        COLORREF expected;
    };
    const Probe probes[] = {
        {"outer strands meet at the corner", x0 - 2, y0 - 2, kInk},
        {"inner strands meet at the corner", x0 + 1, y0 + 1, kInk},
        {"the top's inner strand stops at the left gap", x0 - 1, y0 + 1, kWhite},
        {"the left's inner strand stops at the top gap", x0 + 1, y0 - 1, kWhite},
        {"the bottom-right corner closes outside", x0 + 3 * w + 1, y0 + 3 * h + 1, kInk},
        {"and inside", x0 + 3 * w - 2, y0 + 3 * h - 2, kInk},
        {"a thin inner line ends at the inner strand", x0 + 2 * w, y0 - 1, kWhite},
        {"the face fill", x0 + 2 * w + w / 2, y0 + h / 2, kGreen},
        {"no fill elsewhere", x0 + w / 2, y0 + h / 2, kWhite},
    };
    for (const Probe& p : probes) EXPECT_EQ(c.Pixel(p.x, p.y), p.expected) << p.what;
}

TEST(TablePaint, TitleRowsRepeatAtopTheNextPart) {
    TextDoc t;
    TLPage* first = t.AddPage();
    TLPage* second = t.AddPage();
    TLFrame* body1 = t.AddBody(first, {"a\n"});
    TLFrame* body2 = t.AddBody(second, {"b\n"});
    constexpr int kTitleLink = 5;
    // Part 1 holds three rows, two of them title rows; part 2 one row, below the repeated titles.
    TLFrame* part1 = MakeTableFrame(3, 2, kTitleLink);
    TLFrame* part2 = MakeTableFrame(1, 2, kTitleLink);
    part1->m_nId = ++t.doc.m_nLastFrameId;
    part2->m_nId = ++t.doc.m_nLastFrameId;
    TableOf(part1)->m_nTitleRows = TableOf(part2)->m_nTitleRows = 2;
    t.Anchor(body1->GetFirstLine(), 0, part1);
    t.Anchor(body2->GetFirstLine(), 0, part2);
    part1->SetPage(first, SETPAGE_CELLS);
    part2->SetPage(second, SETPAGE_CELLS);
    const int titles = TableOf(part1)->GetRowHeight(0) + TableOf(part1)->GetRowHeight(1);
    part2->m_rect.top -= titles;
    const TLCellLine titleBottom = {kRed, 0, 7, 1};
    for (int c = 0; c < 2; ++c) {
        TableOf(part1)->GetCell(0, c)->m_Border[CELL_TOP] = {kBlue, 0, 7, 1};
        TableOf(part1)->GetCell(1, c)->m_Border[CELL_BOTTOM] = titleBottom;
        TableOf(part2)->GetCell(0, c)->m_Border[CELL_TOP] = {kInk, 0, 1, 1};
    }
    PaintCanvas c(false, 400, 300);
    TLDrawScale scale = Scale96();
    scale.m_pDoc = &t.doc;
    ASSERT_EQ(DrawTableFrame(&c.dc, &scale, part2), 1);
    // The first title row's top line at part 2's top; under the second title row part 2's own line
    // and not the title row's thick bottom line.
    const int x = Px(1500);
    EXPECT_EQ(c.Pixel(x, Px(part2->m_rect.top)), kBlue);
    const int join = Px(part2->m_rect.top + titles);
    for (int y = join - 4; y <= join + 4; ++y) EXPECT_NE(c.Pixel(x, y), kRed) << y;
    EXPECT_EQ(c.Pixel(x, join), kInk);
}

// A paint clipped to one row gives that row the pixels of a full paint: the rows far from the clip
// are passed over, but a merged area reaching into it from above still paints its fill, and the
// double lines still join.
TEST(TablePaint, APaintClippedToOneRowMatchesTheFullPaintThere) {
    constexpr int kRows = 6, kCols = 3;
    PaintDoc d;  // for its document and page
    TLFrame* table = CreateTableFrameInRect(&d.doc, d.page, u"tall", 5, kLeft, kTop, kLeft + kCols * kCellW,
                                            kTop + kRows * kCellH / 2, kRows, kCols);
    ASSERT_NE(table, nullptr);
    TLTable* part = TableOf(table);
    SizeCellsAndLines(part, kCellH / 2);
    MergeArea(part, 0, 0, 4, 0);  // column 0 over rows 0 to 4
    TLTableOP* engine = d.doc.m_pTableOP.get();
    engine->LayoutCells(&d.doc, d.page, table, kLeft, kTop, 0);
    ASSERT_EQ(engine->SetCurrentTable(5, table, 0), 1);
    const int area[4] = {0, 0, 0, 0};
    FillCells(engine, area, kGreen);

    TLDrawScale scale = Scale96();
    scale.m_pDoc = &d.doc;
    PaintCanvas full(false, 400, 300);
    ASSERT_EQ(DrawTableFrame(&full.dc, &scale, table), 1);
    PaintCanvas clipped(false, 400, 300);
    const int top = Px(kTop + 4 * kCellH / 2), bottom = Px(kTop + 5 * kCellH / 2) + 4;
    IntersectClipRect(clipped.dc.m_hDC, 0, top, 400, bottom);
    ASSERT_EQ(DrawTableFrame(&clipped.dc, &scale, table), 1);
    EXPECT_EQ(clipped.Pixel(Px(kLeft + kCellW / 2), top + 4), kGreen);
    int differ = 0;
    for (int y = top; y < bottom; ++y)
        for (int x = 0; x < 400; ++x) differ += full.Pixel(x, y) != clipped.Pixel(x, y);
    EXPECT_EQ(differ, 0);
}

// A table without visible lines shows every line as a grey guide two units across, all along it and
// nowhere else: the guides of neighbouring cells meet without gaps and none spreads past its line.
TEST(TablePaint, GuidesRunAlongEveryInvisibleLineAndNoFurther) {
    constexpr int kRows = 4, kCols = 3;
    PaintDoc d;  // for its document and page
    TLFrame* table = CreateTableFrameInRect(&d.doc, d.page, u"bare", 6, kLeft, kTop, kLeft + kCols * kCellW,
                                            kTop + kRows * kCellH, kRows, kCols);
    ASSERT_NE(table, nullptr);
    TLTable* part = TableOf(table);
    SizeCellsAndLines(part, kCellH);
    for (int r = 0; r < kRows; ++r)
        for (int c = 0; c < kCols; ++c)
            for (TLCellLine& line : part->GetCell(r, c)->m_Border) line.m_nWidth = 0;
    d.doc.m_pTableOP->LayoutCells(&d.doc, d.page, table, kLeft, kTop, 0);

    TLDrawScale scale = Scale96();
    scale.m_pDoc = &d.doc;
    PaintCanvas c(false, 400, 300);
    ASSERT_EQ(DrawTableFrame(&c.dc, &scale, table), 1);
    const RECT grid = {Px(kLeft), Px(kTop), Px(kLeft + kCols * kCellW), Px(kTop + kRows * kCellH)};
    const auto onLine = [&](int x, int y) {
        for (int i = 0; i <= kCols; ++i) {
            const int lx = Px(kLeft + i * kCellW);
            if (x >= lx && x < lx + 2 && y >= grid.top && y < grid.bottom + 2) return true;
        }
        for (int j = 0; j <= kRows; ++j) {
            const int ly = Px(kTop + j * kCellH);
            if (y >= ly && y < ly + 2 && x >= grid.left && x < grid.right + 2) return true;
        }
        return false;
    };
    const COLORREF grey = RGB(0xC0, 0xC0, 0xC0);
    int strayed = 0;
    for (int y = 0; y < 300; ++y)
        for (int x = 0; x < 400; ++x) strayed += c.Pixel(x, y) == grey && !onLine(x, y);
    EXPECT_EQ(strayed, 0);
    // Each stretch of a line, a cell long, shows its guide, the stretches past a cell's corner too.
    const int w = Px(kCellW), h = Px(kCellH);
    for (int i = 0; i <= kCols; ++i)
        for (int j = 0; j < kRows; ++j) {
            const int x = Px(kLeft + i * kCellW), y = Px(kTop + j * kCellH);
            EXPECT_TRUE(HasGuidePixel(c, x, y + 2, y + h)) << "column line " << i << ", row " << j;
        }
    for (int j = 0; j <= kRows; ++j)
        for (int i = 0; i < kCols; ++i) {
            const int x = Px(kLeft + i * kCellW), y = Px(kTop + j * kCellH);
            bool seen = false;
            for (int px = x + 2; px < x + w && !seen; ++px)
                seen = c.Pixel(px, y) == grey || c.Pixel(px, y + 1) == grey;
            EXPECT_TRUE(seen) << "row line " << j << ", column " << i;
        }
}
