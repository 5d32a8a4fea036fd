// Inserting a row in the middle of a long table in the text flow: a 100 x 20 table anchored in the
// body, a copy of row 50 inserted below it through the insert command, relayout of every part
// included. The row goes out again untimed.
#include <benchmark/benchmark.h>

#include "support/bench_doc.h"

#include "model/context/position.h"
#include "model/context/tal_op.h"
#include "model/document/char_node.h"
#include "tables/cell_range_ops.h"
#include "tables/table.h"
#include "tables/table_op.h"

namespace {

void InsertRowInLongTable(benchmark::State& state) {
    CTalDoc doc;
    TLTableOP* engine = doc.m_pTableOP.get();
    SetTableOpOwner(engine, doc.m_pTalOp.get());
    TLLineList* lines = EmptyFirstBodyFrame(&doc);
    TLLine* line = MakeSampleParagraph(0);
    lines->AddTail(line);
    TE::ReformatFrom(&doc, line);
    TLPosition pos(line, 0);
    constexpr int kRows = 100, kCols = 20;
    if (!engine->InsertTable(&doc, u"bench", 1, kRows, kCols, &pos)) {
        state.SkipWithError("no table");
        return;
    }
    TLTalOp::ReformatAndRedraw(&doc, line, line, 0, nullptr);
    TLFrame* frame = doc.FindAnchoredFrame(line->GetNodeAt(0)->value);
    if (!frame || !engine->SetCurrentTable(1, frame, 0) || engine->m_nTotalRows != kRows) {
        state.SkipWithError("table not current");
        return;
    }
    for (auto _ : state) {
        engine->m_bBlock = 1;
        const int row50[4] = {50, 0, 50, kCols - 1};
        std::copy(row50, row50 + 4, engine->m_Block);
        if (!engine->InsertCell(&doc, CELLS_ROWS, INSERT_AFTER)) {
            state.SkipWithError("not inserted");
            return;
        }
        state.PauseTiming();
        engine->m_bBlock = 1;
        const int row51[4] = {51, 0, 51, kCols - 1};
        std::copy(row51, row51 + 4, engine->m_Block);
        engine->DeleteCells(&doc, CELLS_ROWS);
        state.ResumeTiming();
    }
    int parts = 0;
    for (TLTable* part = engine->FindPart(1, 0); part && parts < 100; part = engine->NextPart(part)) ++parts;
    state.counters["parts"] = parts;
    state.counters["pages"] = double(doc.m_pBodyPages->GetCount());
}
BENCHMARK(InsertRowInLongTable)->Unit(benchmark::kMillisecond);

}  // namespace
