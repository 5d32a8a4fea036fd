// Undo of one typed letter in a long document with tables and frames on its pages, shown in a view
// at the letter, and the check that the editing context names nothing outside the document, which
// runs after every undo and redo, on its own, also with the letter far from the pages shown.
#include <benchmark/benchmark.h>

#include "model/context/caret.h"
#include "model/context/tal_op.h"
#include "model/document/document.h"
#include "model/document/frame.h"
#include "model/document/frame_list.h"
#include "model/document/line.h"
#include "model/document/page.h"
#include "model/document/page_array.h"
#include "shell/tal_view.h"
#include "support/bench_doc.h"
#include "support/bench_view.h"
#include "support/page_objects.h"
#include "tables/table_op.h"
#include "undo/context_refs.h"
#include "undo/undo_manager.h"

namespace {

constexpr int kPages = 200;
// A table of 4 x 3 cells stands in the text of every this many pages.
constexpr int kTableEvery = 10;

// The document in a view that shows the page of the letter typed into its middle, recorded for
// undo; op is null when something could not be made.
struct TypedLetter {
    TypedLetter()
        : setup([this](CTalDoc& doc) {
              FillPages(&doc, kPages);
              AddPageFrames(doc);
              made = !AddTables(doc, kTableEvery, kTableEvery).empty();
          }) {
        CTalView* view = setup.view.get();
        CTalDoc& doc = setup.doc;
        TLLine* line = made && view ? TypingLineNearMiddle(&doc) : nullptr;
        if (!line) return;
        op = view->GetTalOp();
        doc.m_pCaret->SetPosition(line, 3, CARET_SHOWN, FALSE, FALSE);
        op->ScrollToCaret(line, 3, 0);
        op->GetUndoManager()->Reset();
        op->DoInsertString("x", 1, TRUE);
        if (!op->GetUndoManager()->CanUndo()) op = nullptr;
    }
    void Count(benchmark::State& state) const {
        int frames = 0;
        for (int n = 1; n <= setup.doc.m_pBodyPages->GetCount(); ++n) {
            const TLPage* page = setup.doc.m_pBodyPages->GetPage(n);
            frames += page->m_pObjectFrames->GetCount();
        }
        state.counters["pages"] = double(setup.doc.m_pBodyPages->GetCount());
        state.counters["floating"] = double(frames);
        state.counters["lines"] = double(CountLines());
    }
    int CountLines() const {
        int lines = 0;
        for (TLLine* line = setup.doc.GetFirstTextLine(); line; line = line->NextInFlow()) ++lines;
        return lines;
    }

    bool made = false;
    BenchView setup;
    TLTalOp* op = nullptr;
};

// The undo of the letter (timed), its redo not.
void UndoTypedLetter(benchmark::State& state) {
    TypedLetter doc;
    if (!doc.op) {
        state.SkipWithError("not typed");
        return;
    }
    TLUndoManager* manager = doc.op->GetUndoManager();
    for (auto _ : state) {
        const int undone = manager->Undo(doc.op);
        state.PauseTiming();
        const int redone = manager->Redo(doc.op);
        state.ResumeTiming();
        if (!undone || !redone) {
            state.SkipWithError("not undone and redone");
            return;
        }
    }
    doc.Count(state);
}
BENCHMARK(UndoTypedLetter)->Unit(benchmark::kMicrosecond);

// The check alone, with the caret at the letter; the view shows the letter's page (1) or the first
// page (0), the letter some hundred pages further on.
void ContextCheckAfterUndo(benchmark::State& state) {
    TypedLetter doc;
    if (!doc.op) {
        state.SkipWithError("not typed");
        return;
    }
    if (state.range(0) == 0) doc.op->m_nFirstPage = doc.op->m_nLastPage = 1;
    TLLine* line = doc.op->m_pCaret->m_pLine;
    for (auto _ : state) KeepContextInDocument(doc.op);
    if (doc.op->m_pCaret->m_pLine != line) state.SkipWithError("the caret moved");
    doc.Count(state);
}
BENCHMARK(ContextCheckAfterUndo)->ArgName("shown")->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

}  // namespace
