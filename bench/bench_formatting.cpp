// Formatting a long document: bold set and cleared over all the text of 1,000 pages through the
// context's command (the undo record, the attribute table and the relayout included), counted in
// character nodes per second.
#include <benchmark/benchmark.h>

#include "model/caret.h"
#include "model/char_node_array.h"
#include "model/line.h"
#include "model/tal_op.h"
#include "model/text_att_array.h"
#include "support/bench_doc.h"
#include "undo/undo_manager.h"

namespace {

// The nodes of the body text.
int64_t CountNodes(CTalDoc* doc) {
    int64_t count = 0;
    for (TLLine* line = doc->GetFirstTextLine(); line; line = line->NextInFlow())
        count += line->GetCharCount();
    return count;
}

// The whole body text selected, the caret at its end.
bool SelectAll(CTalDoc* doc) {
    TLLine* first = doc->GetFirstTextLine();
    TLLine* last = first;
    while (last && last->NextInFlow()) last = last->NextInFlow();
    if (!first || !last || !last->GetCharCount()) return false;
    TLCaret* caret = doc->m_pCaret.get();
    caret->SetAnchor(first, 0);
    caret->SetPosition(last, WORD(last->GetCharCount() - 1), CARET_SELECTION, FALSE, FALSE);
    return caret->m_nState == CARET_SELECTION;
}

void BoldAllText(benchmark::State& state) {
    CTalDoc doc;
    FillPages(&doc, int(state.range(0)));
    const int64_t nodes = CountNodes(&doc);
    TLTalOp* op = doc.m_pTalOp.get();
    if (!op || !SelectAll(&doc)) {
        state.SkipWithError("no selection over the document");
        return;
    }
    // One round outside the timing shows that the command reaches the text.
    op->ToggleCharStyle(0x8000);
    const bool reached =
        doc.m_pTextAttArray->GetAtOrDefault(doc.GetFirstTextLine()->GetNodeAt(0)->attr).m_wStyle & 0x8000;
    op->ToggleCharStyle(0x8001);
    if (!reached) {
        state.SkipWithError("bold did not reach the text");
        return;
    }
    bool bold = false;
    for (auto _ : state) {
        bold = !bold;
        op->ToggleCharStyle(bold ? 0x8000 : 0x8001);
        state.PauseTiming();
        doc.m_pUndoManager->Reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(nodes * state.iterations());
    state.counters["pages"] = double(doc.m_pBodyPages->GetCount());
    state.counters["nodes/s"] =
        benchmark::Counter(double(nodes * state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BoldAllText)->ArgName("pages")->Arg(10)->Arg(1000)->Unit(benchmark::kMillisecond)->Iterations(4);

}  // namespace
