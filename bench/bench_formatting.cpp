// Formatting a long document of 1,000 pages: bold set and cleared over all its text through the
// context's command (the undo record, the attribute table and the relayout included), counted in
// character nodes per second; a footnote inserted on page 1 ahead of one on every page, which
// renumbers them all; and the whole text laid out again with a footnote on every page against the
// same text without notes.
#include <benchmark/benchmark.h>

#include "model/context/caret.h"
#include "model/context/tal_op.h"
#include "model/document/char_node_array.h"
#include "model/document/frame_list.h"
#include "model/document/line.h"
#include "model/format/text_att_array.h"
#include "platform/win/scoped_override.h"
#include "support/bench_doc.h"
#include "undo/undo_manager.h"

namespace {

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

// The caret on the second line of the page, a few characters in.
bool PlaceOnPage(CTalDoc* doc, int n) {
    TLLine* line = TypingLineOfPage(doc, n);
    if (!line) return false;
    doc->m_pCaret->SetAnchor(nullptr, 0);
    doc->m_pCaret->SetPosition(line, 5, CARET_SHOWN, FALSE, FALSE);
    return true;
}

// A footnote on every page, inserted from the last page on so that none renumbers the others.
int AddFootnotePerPage(CTalDoc* doc) {
    int notes = 0;
    for (int n = int(doc->m_pBodyPages->GetCount()); n >= 1; --n)
        if (PlaceOnPage(doc, n) && doc->m_pTalOp->InsertFootnote()) ++notes;
    return notes;
}

void FootnoteOnFirstPage(benchmark::State& state) {
    CTalDoc doc;
    doc.OnNewDocument();
    FillPages(&doc, int(state.range(0)));
    const int notes = AddFootnotePerPage(&doc);
    if (notes < int(state.range(0)) / 2) {
        state.SkipWithError("the footnotes could not be inserted");
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        const bool placed = PlaceOnPage(&doc, 1);
        state.ResumeTiming();
        if (!placed || !doc.m_pTalOp->InsertFootnote()) {
            state.SkipWithError("no footnote inserted on page 1");
            break;
        }
    }
    state.counters["pages"] = double(doc.m_pBodyPages->GetCount());
    state.counters["footnotes"] = double(doc.GetFootnoteCount());
}
// Each iteration adds one more note ahead of all the others.
BENCHMARK(FootnoteOnFirstPage)
    ->ArgName("pages")
    ->Arg(10)
    ->Arg(1000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20);

// Every line of the body and of the note areas laid out again from the first page on.
void LayOutAgain(CTalDoc* doc) {
    for (int n = 1; n <= int(doc->m_pBodyPages->GetCount()); ++n) {
        TLPage* page = doc->m_pBodyPages->GetPage(n);
        for (TLFrameList* list : {page->m_pBodyFrames, page->m_pAreaFrames})
            for (TLFrame* f = list ? list->GetFirst() : nullptr; f; f = list->GetNext(f))
                for (TLLine* l = f->GetFirstLine(); l && l->GetFrame() == f; l = l->NextInFlow()) {
                    l->SetFlag(LF_DIRTY, 1);
                    l->m_nY = -1;
                }
    }
    const ScopedOverride bulk(g_bBulkEdit, BYTE(1));
    TE::Reformat(doc, doc->GetFirstTextLine(), nullptr);
}

// range(1): 1 with a footnote on every page, 0 without notes.
void TypesetWithFootnotes(benchmark::State& state) {
    CTalDoc doc;
    doc.OnNewDocument();
    FillPages(&doc, int(state.range(0)));
    if (state.range(1)) AddFootnotePerPage(&doc);
    for (auto _ : state) LayOutAgain(&doc);
    state.counters["pages"] = double(doc.m_pBodyPages->GetCount());
    state.counters["footnotes"] = double(doc.GetFootnoteCount());
}
BENCHMARK(TypesetWithFootnotes)
    ->ArgNames({"pages", "notes"})
    ->Args({10, 0})
    ->Args({1000, 0})
    ->Args({1000, 1})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

}  // namespace
