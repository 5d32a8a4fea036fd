// Rendering an A4 page filled by a 20 x 40 table with thin inner lines, double outer lines and face
// fills on every other row, at 96 dpi and 100 % zoom into a memory surface; compare with RenderHangulPage
// (bench_render) for a dense text page. And the block highlight growing by one row of a 50 x 20
// table.
#include <benchmark/benchmark.h>

#include <algorithm>

#include "support/page_render.h"

#include "model/context/caret.h"
#include "model/document/document.h"
#include "model/document/frame.h"
#include "model/document/page.h"
#include "model/document/page_array.h"
#include "model/format/dbrush.h"
#include "model/settings/draw_scale.h"
#include "platform/afx/dc.h"
#include "platform/win/gdi.h"
#include "tables/block_attributes.h"
#include "tables/cell_att.h"
#include "tables/table.h"
#include "tables/table_cell.h"
#include "tables/table_create.h"
#include "tables/table_op.h"

namespace {

// Measures two table drawing paths, each on a table created directly on page 1 of a fresh
// document. The first builds and decorates its table once, outside the timing, and hands the page
// to RenderPageLoop. The second draws no page: it sets the engine's shown and wanted blocks and
// times InvertBlockChange alone. In both, the table engine gets its owner before the table is
// created, and the table is made current before the engine works on its cells.
void RenderTablePage(benchmark::State& state) {
    CTalDoc doc;
    TLPage* page = doc.m_pBodyPages->GetPage(1);
    doc.m_pCaret->SetToFrameStart(nullptr, FALSE);
    SetTableOpOwner(doc.m_pTableOP.get(), doc.m_pTalOp.get());
    constexpr int kRows = 40, kCols = 20;
    TLFrame* frame = CreateTableFrameInRect(&doc, page, u"bench", 1, 1000, 1000, 10906, 15838, kRows, kCols);
    TLTable* part = frame ? static_cast<TLTable*>(frame->m_pContent) : nullptr;
    // A missing frame leaves part null. The row count must match because the loops below index
    // this one part up to row 39.
    if (!part || part->m_nRows != kRows) {
        state.SkipWithError("no table");
        return;
    }
    // The lines of a table made at the caret: thin solid lines inside, here double ones around.
    TLCellAttr lines;
    TLTableOP::SetDefaultBorderLines(&lines);
    lines.m_nSideMask = CELLSIDE_ALL;
    lines.m_bWidthChanged = lines.m_bStyleChanged = lines.m_bCapChanged = lines.m_bColorChanged = 1;
    // Blocks are top, left, bottom, right with both ends included, so the whole table is {0, 0,
    // 39, 19}.
    const int all[4] = {0, 0, kRows - 1, kCols - 1};
    part->ApplyCellLines(all, &lines);
    const TLCellLine outer = {RGB(0, 0, 128), 5, 4, 1};
    TLDBrush face;
    face.m_crPattern = COLORREF(-2);
    face.m_crFace = RGB(224, 240, 255);
    face.m_nPattern = -2;
    // ApplyCellFill receives the engine and a block but no table, so the table has to be current
    // first.
    doc.m_pTableOP->SetCurrentTable(1, frame, 0);
    for (int r = 0; r < kRows; r += 2) {
        const int row[4] = {r, 0, r, kCols - 1};
        ApplyCellFill(doc.m_pTableOP.get(), row, &face, nullptr);
    }
    // Runs after ApplyCellLines so that the outer lines replace the thin ones on the rim. A corner
    // cell takes two sides: cell (0, 0) gets left and top.
    for (int r = 0; r < kRows; ++r)
        for (int c = 0; c < kCols; ++c) {
            TLCell* cell = part->GetCell(r, c);
            if (c == 0) cell->m_Border[CELL_LEFT] = outer;
            if (c == kCols - 1) cell->m_Border[CELL_RIGHT] = outer;
            if (r == 0) cell->m_Border[CELL_TOP] = outer;
            if (r == kRows - 1) cell->m_Border[CELL_BOTTOM] = outer;
        }

    RenderPageLoop(state, doc, page);
    state.counters["cells"] = kRows * kCols;
}
BENCHMARK(RenderTablePage)->Unit(benchmark::kMillisecond);

// The highlight goes from rows 0 to 48 to rows 0 to 49, so the two blocks differ by the 20 cells
// of the last row.
void GrowBlockByOneRow(benchmark::State& state) {
    CTalDoc doc;
    TLPage* page = doc.m_pBodyPages->GetPage(1);
    doc.m_pCaret->SetToFrameStart(nullptr, FALSE);
    TLTableOP* engine = doc.m_pTableOP.get();
    SetTableOpOwner(engine, doc.m_pTalOp.get());
    constexpr int kRows = 50, kCols = 20;
    TLFrame* frame = CreateTableFrameInRect(&doc, page, u"block", 2, 1000, 1000, 10906, 15838, kRows, kCols);
    if (!frame || !engine->SetCurrentTable(2, frame, 0) || engine->m_nTotalRows != kRows) {
        state.SkipWithError("no table");
        return;
    }
    HDC hdc = CreateCompatibleDC(nullptr);
    HBITMAP bmp = CreateCompatibleBitmap(nullptr, 794, 1123);
    HGDIOBJ old = SelectObject(hdc, bmp);
    CDC dc;
    dc.Attach(hdc);
    const int shown[4] = {0, 0, kRows - 2, kCols - 1};
    const int grown[4] = {0, 0, kRows - 1, kCols - 1};
    // Both blocks are set again on every pass, so each call starts from the same one-row
    // difference whatever the previous call left in them.
    for (auto _ : state) {
        std::copy(shown, shown + 4, engine->m_ShownBlock);
        std::copy(grown, grown + 4, engine->m_Block);
        engine->m_bBlock = 1;
        engine->InvertBlockChange(&dc);
    }
    // Detached first because the CDC destructor would otherwise delete a handle that DeleteDC has
    // already freed.
    dc.Detach();
    // The bitmap must be out of the device context before it can be deleted.
    SelectObject(hdc, old);
    DeleteObject(bmp);
    DeleteDC(hdc);
}
BENCHMARK(GrowBlockByOneRow)->Unit(benchmark::kMicrosecond);

}  // namespace
