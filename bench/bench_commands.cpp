// The idle update of the toolbars with a long document in the view: every button's update handler
// runs through the frame's command route, as after each message the loop handles. With the whole
// text of 1,000 pages selected the alignment and style states must come from the kept states, not
// from a walk over the selection; with a plain caret the update is cheap anyway. The states on their
// own, kept and walked, show what the idle update costs once every button has its handler.
#include <benchmark/benchmark.h>

#include <functional>
#include <memory>

#include "model/context/caret.h"
#include "model/context/tal_op.h"
#include "model/document/document.h"
#include "model/document/line.h"
#include "model/document/line_list.h"
#include "model/document/page_array.h"
#include "platform/afx/win_app.h"
#include "platform/afx/wnd.h"
#include "platform/host/headless_host.h"
#include "platform/win/bars.h"
#include "platform/win/host.h"
#include "platform/win/user.h"
#include "shell/main_frame.h"
#include "shell/tal_app.h"
#include "shell/tal_view.h"
#include "support/bench_doc.h"

namespace {

const int kPages = 1000;

// How many sample paragraphs fill that many pages of a document of its own.
int ParagraphsOfPages(int pages) {
    static int paragraphs = 0;
    if (!paragraphs) {
        CTalDoc doc;
        FillPages(&doc, pages);
        for (TLLine* line = doc.GetFirstTextLine(); line; line = line->NextInFlow())
            if (line->IsParaEnd()) ++paragraphs;
    }
    return paragraphs;
}

// The view's document gets the paragraphs, laid out a hundred at a time.
void FillParagraphs(CTalDoc* doc, int paragraphs) {
    TLLineList* lines = EmptyFirstBodyFrame(doc);
    for (int p = 0; p < paragraphs;) {
        TLLine* from = nullptr;
        for (int k = 0; k < 100 && p < paragraphs; ++k, ++p) {
            TLLine* line = MakeSampleParagraph(p);
            lines->AddTail(line);
            if (!from) from = line;
        }
        TE::ReformatFrom(doc, from);
    }
}

// Runs the program on a headless screen; at its first idle the view's document gets the text of that many
// pages and the body text is all selected (or a plain caret placed in it), then fn runs and the program ends.
void WithLongDocument(bool selectAll, const std::function<void(CMainFrame*, CTalView*)>& fn) {
    const int paragraphs = ParagraphsOfPages(kPages);
    auto host = std::make_unique<HeadlessHost>(800, 600);
    HeadlessHost* screen = host.get();
    std::unique_ptr<Host> prev = HostSet(std::move(host));
    bool done = false;
    screen->SetIdleHandler([&] {
        if (done) return false;
        done = true;
        auto* frame = static_cast<CMainFrame*>(AfxGetMainWnd());
        auto* view = static_cast<CTalView*>(frame->GetActiveView());
        CTalDoc* doc = view->GetDocument();
        FillParagraphs(doc, paragraphs);
        view->SetTextEditMode(FALSE);
        TLCaret* caret = view->GetTalOp()->m_pCaret;
        TLLine* first = doc->GetFirstTextLine();
        TLLine* last = first;
        while (last->NextInFlow()) last = last->NextInFlow();
        if (selectAll) {
            caret->SetAnchor(first, 0);
            caret->SetPosition(last, WORD(last->GetCharCount() - 1), CARET_SELECTION, FALSE, FALSE);
        } else {
            caret->SetAnchor(nullptr, 0);
            caret->SetPosition(TypingLineOfPage(doc, 1), 3, CARET_SHOWN, FALSE, FALSE);
        }
        fn(frame, view);
        // Closing asks nothing.
        doc->SetModifiedFlag(FALSE);
        frame->PostMessage(WM_CLOSE);
        return true;
    });
    {
        CTalApp app;
        benchmark::DoNotOptimize(AfxWinMain({}));
    }
    HostSet(std::move(prev));
}

void IdleToolbarUpdate(benchmark::State& state, bool selectAll) {
    WithLongDocument(selectAll, [&](CMainFrame* frame, CTalView* view) {
        int buttons = 0;
        for (CCommandBar& bar : g_ToolBars)
            if (bar.GetSafeHwnd()) buttons += bar.GetToolBarCtrl().GetButtonCount();
        for (auto _ : state)
            for (CCommandBar& bar : g_ToolBars)
                if (bar.GetSafeHwnd()) bar.OnUpdateCmdUI(frame, TRUE);
        state.counters["buttons"] = buttons;
        state.counters["pages"] = double(view->GetDocument()->m_pBodyPages->GetCount());
    });
}

void BM_IdleToolbarUpdate(benchmark::State& state) {
    IdleToolbarUpdate(state, state.range(0) != 0);
}
// Each run fills its own document once, so the iterations are fixed rather than estimated.
BENCHMARK(BM_IdleToolbarUpdate)
    ->ArgName("all_selected")
    ->Arg(1)
    ->Arg(0)
    ->Iterations(2000)
    ->Unit(benchmark::kMicrosecond);

// The states the style, alignment and spacing items ask for, as one idle update asks for them.
void QueryStates(TLTalOp* op) {
    benchmark::DoNotOptimize(op->GetParaAlignState());
    benchmark::DoNotOptimize(op->GetCharStyleState());
    benchmark::DoNotOptimize(op->GetCharSpacing());
    benchmark::DoNotOptimize(op->GetLineSpacing());
}

void BM_FormatStates(benchmark::State& state) {
    const bool kept = state.range(0) != 0;
    WithLongDocument(true, [&](CMainFrame*, CTalView* view) {
        TLTalOp* op = view->GetTalOp();
        QueryStates(op);  // kept from here on, unless dropped at every round
        for (auto _ : state) {
            if (!kept) op->m_FormatStates = TLFormatStateCache{};
            QueryStates(op);
        }
    });
}
BENCHMARK(BM_FormatStates)->ArgName("kept")->Arg(1)->Arg(0)->Iterations(200)->Unit(benchmark::kMicrosecond);

}  // namespace
