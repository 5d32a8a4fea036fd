// Rendering an A4 page filled by a 20 x 40 table with double outer lines, at 96 dpi and 100 % zoom
// into a memory surface; compare with RenderHangulPage (bench_render) for a dense text page.
#include <benchmark/benchmark.h>

#include "support/page_render.h"

#include "model/context/caret.h"
#include "model/document/document.h"
#include "model/document/frame.h"
#include "model/document/page.h"
#include "model/document/page_array.h"
#include "model/settings/draw_scale.h"
#include "platform/afx/dc.h"
#include "platform/win/gdi.h"
#include "tables/table.h"
#include "tables/table_cell.h"
#include "tables/table_create.h"
#include "tables/table_op.h"

namespace {

void RenderTablePage(benchmark::State& state) {
    CTalDoc doc;
    TLPage* page = doc.m_pBodyPages->GetPage(1);
    doc.m_pCaret->SetToFrameStart(nullptr, FALSE);
    SetTableOpOwner(doc.m_pTableOP.get(), doc.m_pTalOp.get());
    constexpr int kRows = 40, kCols = 20;
    TLFrame* frame = CreateTableFrameInRect(&doc, page, u"bench", 1, 1000, 1000, 10906, 15838, kRows, kCols);
    TLTable* part = frame ? static_cast<TLTable*>(frame->m_pContent) : nullptr;
    if (!part || part->m_nRows != kRows) {
        state.SkipWithError("no table");
        return;
    }
    const TLCellLine outer = {RGB(0, 0, 128), 5, 4, 1};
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

}  // namespace
