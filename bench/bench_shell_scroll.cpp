// Scrolling a typeset 100-page document in an 800 x 600 view: steps of the vertical scroll bar's line
// and page codes per second, with the settings' fast scrolling off and on. Each step moves the
// window's pixels and draws the strip that comes into view.
#include <benchmark/benchmark.h>

#include <memory>

#include "layout/typesetter.h"
#include "model/context/caret.h"
#include "model/context/screen_info.h"
#include "model/context/tal_op.h"
#include "model/document/char_node_array.h"
#include "model/document/document.h"
#include "model/document/frame.h"
#include "model/document/line.h"
#include "model/document/line_list.h"
#include "model/document/page.h"
#include "model/document/page_array.h"
#include "model/document/shell_services.h"
#include "model/settings/app_env.h"
#include "support/bench_view.h"

namespace {

const int kPages = 100;

// Paragraphs of Hangul and Latin words until the document has kPages pages, laid out.
void FillDocument(CTalDoc& doc) {
    TLPage* page = doc.m_pBodyPages->GetPage(1);
    doc.EnsurePageBodyFrames(page);
    doc.m_pCaret->SetToFrameStart(nullptr, FALSE);
    TLLineList* lines = new TLLineList;
    page->GetFirstBodyFrame()->SetLineList(lines);
    for (int p = 0; doc.m_pBodyPages->GetCount() < kPages; ++p) {
        const int batch = 200;
        TLLine* from = nullptr;
        for (int k = 0; k < batch; ++k, ++p) {
            TLLine* line = new TLLine;
            TLCharNodeArray* nodes = line->EnsureNodes();
            for (int w = 0; w < 40; ++w) {
                for (int c = 0; c < 4; ++c) {
                    const WORD code =
                        (w + p) % 3 ? WORD(0xAC00 + (p * 7 + w * 13 + c) % 11172) : WORD('a' + c);
                    nodes->Add(TLCharNode{NODE_CHAR, 0, 0, code});
                }
                nodes->Add(TLCharNode{NODE_CHAR, 0, 0, CODE_SPACE});
            }
            nodes->Add(TLCharNode{NODE_CHAR, 0, 0, CODE_LINEEND});
            line->m_byFlags[0] |= LINE_PARA_START | LINE_PARA_END;
            line->m_nY = -1;
            line->SetFlag(LF_DIRTY, 1);
            lines->AddTail(line);
            if (!from) from = line;
        }
        TE::ReformatFrom(&doc, from);
    }
}

void ScrollDown(benchmark::State& state) {
    const UINT code = UINT(state.range(0));
    const BYTE fast = BYTE(state.range(1));
    BenchView setup([](CTalDoc& doc) { FillDocument(doc); });
    CTalView* view = setup.view.get();
    TLTalOp* op = view ? view->GetTalOp() : nullptr;
    if (!op || setup.doc.m_pBodyPages->GetCount() < kPages) {
        state.SkipWithError("no typeset document in a view");
        return;
    }
    const BYTE savedFast = g_AppEnv.GetByte(ENV_SCROLL_OPTION);
    g_AppEnv.SetByte(ENV_SCROLL_OPTION, fast);
    g_ShellServices.ResetViewDrawState();
    SCROLLINFO si{};
    si.cbSize = sizeof si;
    si.fMask = SIF_ALL;
    int64_t steps = 0;
    for (auto _ : state) {
        view->GetScrollInfo(SB_VERT, &si);
        if (si.nPos >= si.nMax - int(si.nPage) + 1) {
            // At the end: back to the top, outside the timing.
            state.PauseTiming();
            op->m_ptScroll.y = 0;
            view->UpdateScrollInfo(SB_BOTH);
            view->Invalidate(TRUE);
            view->UpdateWindow();
            state.ResumeTiming();
        }
        view->SendMessage(WM_VSCROLL, MAKEWPARAM(code, 0), 0);
        ++steps;
    }
    g_AppEnv.SetByte(ENV_SCROLL_OPTION, savedFast);
    state.counters["steps/s"] = benchmark::Counter(double(steps), benchmark::Counter::kIsRate);
    state.counters["pages"] = double(setup.doc.m_pBodyPages->GetCount());
}
BENCHMARK(ScrollDown)
    ->ArgNames({"code", "fast"})
    ->Args({SB_LINEDOWN, 0})
    ->Args({SB_LINEDOWN, 1})
    ->Args({SB_PAGEDOWN, 0})
    ->Args({SB_PAGEDOWN, 1})
    ->Unit(benchmark::kMillisecond);

}  // namespace
