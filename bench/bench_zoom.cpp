// A zoom preset on a typeset 100-page document in an 800 x 600 view, with the redraw it causes: the
// view alternates between two presets, each step recentring on the caret and painting the window.
#include <benchmark/benchmark.h>

#include <memory>

#include "model/context/tal_op.h"
#include "model/document/document.h"
#include "model/document/page_array.h"
#include "res/command_ids.h"
#include "support/bench_doc.h"
#include "support/bench_view.h"

namespace {

void ZoomPreset(benchmark::State& state) {
    const int pages = int(state.range(0));
    BenchView setup([pages](CTalDoc& doc) { FillPages(&doc, pages); });
    CTalView* view = setup.view.get();
    if (!view || !view->GetTalOp() || int(setup.doc.m_pBodyPages->GetCount()) < pages) {
        state.SkipWithError("no typeset document in a view");
        return;
    }
    // Somewhere in the middle of the document.
    view->GetTalOp()->GoToPage(pages / 2);
    const UINT presets[2] = {ID_ZOOM_100, ID_ZOOM_FIRST + 5};
    int k = 0;
    for (auto _ : state) {
        view->SendMessage(WM_COMMAND, presets[k], 0);
        view->UpdateWindow();
        k ^= 1;
    }
    state.counters["pages"] = double(setup.doc.m_pBodyPages->GetCount());
}
BENCHMARK(ZoomPreset)->ArgName("pages")->Arg(10)->Arg(100)->Unit(benchmark::kMillisecond);

}  // namespace
