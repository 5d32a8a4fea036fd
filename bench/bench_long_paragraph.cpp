// Laying out one paragraph that is stored or pasted as a single line of many characters: the
// typesetter breaks it line after line, and the whole must cost in proportion to its length.
#include <benchmark/benchmark.h>

#include <memory>

#include "layout/typesetter.h"
#include "model/document/char_node_array.h"
#include "model/document/document.h"
#include "model/document/line.h"
#include "model/document/line_list.h"
#include "model/document/page_array.h"
#include "support/bench_doc.h"

namespace {

// The sample text repeated to `chars` nodes, the last a paragraph mark, in one line not laid out.
TLLine* MakeLongParagraph(int chars) {
    TLCharNodeArray sample;
    FillParagraph(&sample, 0, 1000);
    const int period = int(sample.GetSize()) - 1;  // without its paragraph mark
    TLLine* line = new TLLine;
    TLCharNodeArray* nodes = line->EnsureNodes();
    nodes->SetSize(chars, -1);
    for (int i = 0; i + 1 < chars; ++i) (*nodes)[i] = sample[i % period];
    (*nodes)[chars - 1] = TLCharNode{NODE_CHAR, 0, 0, CODE_LINEEND};
    line->m_byFlags[0] |= LINE_PARA_START | LINE_PARA_END;
    line->m_nY = -1;
    line->SetFlag(LF_DIRTY, 1);
    return line;
}

void LongParagraph(benchmark::State& state) {
    const int chars = int(state.range(0));
    int lines = 0, pages = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto doc = std::make_unique<CTalDoc>();
        doc->m_bAutoDelete = FALSE;
        TLLine* line = MakeLongParagraph(chars);
        EmptyFirstBodyFrame(doc.get())->AddTail(line);
        state.ResumeTiming();
        TE::ReformatFrom(doc.get(), line);
        state.PauseTiming();
        lines = 0;
        for (TLLine* l = doc->GetFirstTextLine(); l; l = l->NextInFlow()) ++lines;
        pages = int(doc->m_pBodyPages->GetCount());
        if (CountNodes(doc.get()) != chars) state.SkipWithError("characters were lost");
        doc.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * chars);
    state.counters["lines"] = lines;
    state.counters["pages"] = pages;
}
BENCHMARK(LongParagraph)
    ->ArgName("chars")
    ->Arg(10000)
    ->Arg(100000)
    ->Arg(1000000)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace
