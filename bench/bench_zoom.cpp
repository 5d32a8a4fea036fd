// A zoom preset on a typeset 100-page document in an 800 x 600 view, with the redraw it causes: the
// view alternates between two presets, each step recentring on the caret and painting the window.
#include <benchmark/benchmark.h>

#include <memory>

#include "common/view_window.h"
#include "model/document.h"
#include "model/page_array.h"
#include "model/tal_op.h"
#include "platform/host/headless_host.h"
#include "platform/win/host.h"
#include "res/command_ids.h"
#include "support/bench_doc.h"

namespace {

struct ZoomSetup {
    explicit ZoomSetup(int pages) {
        // Room for the view's 800 x 600 client with its scroll bars.
        prevHost = HostSet(std::make_unique<HeadlessHost>(1024, 768));
        FillPages(&doc, pages);
        view.Open(&doc, 800, 600);
    }
    ~ZoomSetup() {
        view.reset();
        HostSet(std::move(prevHost));
    }
    std::unique_ptr<Host> prevHost;
    CTalDoc doc;
    ViewWindow view;
};

void ZoomPreset(benchmark::State& state) {
    const int pages = int(state.range(0));
    ZoomSetup setup(pages);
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
