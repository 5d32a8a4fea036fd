// Laying out a long document of mixed Hangul and Latin paragraphs: the whole flow at once, and the
// work after one character is typed in the middle of it, which must stay local to the paragraph.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>

#include "layout/typesetter.h"
#include "model/context/caret.h"
#include "model/document/char_node_array.h"
#include "model/document/document.h"
#include "model/document/font_cache.h"
#include "model/document/frame.h"
#include "model/document/line.h"
#include "model/document/line_list.h"
#include "model/document/page.h"
#include "model/document/page_array.h"
#include "support/bench_doc.h"

namespace {

struct BenchDoc {
    explicit BenchDoc(int paragraphs) {
        doc.m_bAutoDelete = FALSE;
        TLLineList* lines = EmptyFirstBodyFrame(&doc);
        for (int p = 0; p < paragraphs; ++p) {
            TLLine* line = MakeSampleParagraph(p);
            chars += line->GetCharCount();
            lines->AddTail(line);
        }
        first = lines->GetFirst();
    }
    int Pages() const { return int(doc.m_pBodyPages->GetCount()); }

    CTalDoc doc;
    TLLine* first = nullptr;
    int64_t chars = 0;
};

// The number of paragraphs that fill the pages, found once from a shorter document.
constexpr int kProbeParagraphs = 3000;
int ParagraphsFor(int pages) {
    static int probePages = 0;
    if (!probePages) {
        BenchDoc probe(kProbeParagraphs);
        TE::ReformatFrom(&probe.doc, probe.first);
        probePages = std::max(1, probe.Pages());
    }
    return (pages * kProbeParagraphs + probePages - 1) / probePages;
}

void FullTypeset(benchmark::State& state) {
    const int paragraphs = ParagraphsFor(int(state.range(0)));
    int64_t chars = 0;
    int pages = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto d = std::make_unique<BenchDoc>(paragraphs);
        state.ResumeTiming();
        TE::ReformatFrom(&d->doc, d->first);
        state.PauseTiming();
        chars += d->chars;
        pages = d->Pages();
        d.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(chars);
    state.counters["pages"] = pages;
    state.counters["chars/s"] = benchmark::Counter(double(chars), benchmark::Counter::kIsRate);
}
BENCHMARK(FullTypeset)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond)->Iterations(3);

// One character typed into, then deleted from, the same line of text near the middle of the
// document whatever its length; each iteration is one keystroke and the reflow it causes.
void Keystroke(benchmark::State& state) {
    const int pagesWanted = int(state.range(0));
    BenchDoc d(ParagraphsFor(pagesWanted));
    TE::ReformatFrom(&d.doc, d.first);
    TLLine* line = TypingLineNearMiddle(&d.doc);
    if (!line) {
        state.SkipWithError("no line to type into");
        return;
    }
    bool typed = false;
    for (auto _ : state) {
        TLCharNodeArray* nodes = line->EnsureNodes();
        if (!typed)
            nodes->InsertAt(2, TLCharNode{NODE_CHAR, 0, 0, WORD(0xAC00)});
        else
            nodes->RemoveAt(2);
        typed = !typed;
        line->SetFlag(LF_DIRTY, 1);
        TE::Reformat(&d.doc, line, line);
    }
    if (line->GetFlag(LF_DIRTY) || line->m_nY == -1) state.SkipWithError("the keystroke was not laid out");
    state.counters["pages"] = d.Pages();
}
BENCHMARK(Keystroke)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace
