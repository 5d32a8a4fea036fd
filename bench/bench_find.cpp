// Find and replace over a long document of mixed Hangul and Latin text: a search that runs to the
// end without a match, in character nodes per second, with the message queue looked at as usual and
// never; and replacing every occurrence of a letter (about ten a page), in time per replacement.
#include <benchmark/benchmark.h>

#include "editing/find_repl.h"
#include "model/context/caret.h"
#include "model/context/tal_op.h"
#include "model/document/line.h"
#include "support/bench_doc.h"
#include "undo/undo_manager.h"

namespace {

// The engine's search starts at the start of the text.
void StartAtTop(CTalDoc* doc, TLFindRepl* engine) {
    doc->m_pCaret->SetAnchor(nullptr, 0);
    doc->m_pCaret->SetPosition(doc->GetFirstTextLine(), 0, CARET_SHOWN, FALSE, FALSE);
    engine->SetRangeFromCaret(doc->m_pTalOp.get());
}

void FindToTheEnd(benchmark::State& state) {
    CTalDoc doc;
    FillPages(&doc, int(state.range(0)));
    const int64_t nodes = CountNodes(&doc);
    const int saved = TLFindRepl::s_nPumpInterval;
    if (!state.range(1)) TLFindRepl::s_nPumpInterval = 0;
    TLFindRepl engine(nullptr);
    engine.m_dwOptions = FIND_MATCH_CASE;
    engine.AddSearchHistory(u"Q");  // the text has lower-case letters only
    for (auto _ : state) {
        StartAtTop(&doc, &engine);
        if (engine.FindNext() != 0) state.SkipWithError("a match where none should be");
    }
    TLFindRepl::s_nPumpInterval = saved;
    state.counters["pages"] = double(doc.m_pBodyPages->GetCount());
    state.counters["nodes/s"] =
        benchmark::Counter(double(nodes * state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(FindToTheEnd)
    ->ArgNames({"pages", "pump"})
    ->Args({10, 1})
    ->Args({1000, 1})
    ->Args({1000, 0})
    ->Unit(benchmark::kMillisecond);

// The Latin letter that occurs closest to ten times a page.
WCHAR LetterForTenAPage(CTalDoc* doc) {
    int64_t counts[26] = {};
    for (TLLine* line = doc->GetFirstTextLine(); line; line = line->NextInFlow())
        for (int i = 0; i < line->GetCharCount(); ++i) {
            WORD code = line->GetNodeAt(i)->GetCode();
            if (code >= 'a' && code <= 'z') ++counts[code - 'a'];
        }
    const int64_t want = 10 * int64_t(doc->m_pBodyPages->GetCount());
    int best = 0;
    for (int k = 1; k < 26; ++k)
        if (std::llabs(counts[k] - want) < std::llabs(counts[best] - want)) best = k;
    return WCHAR('a' + best);
}

void ReplaceEveryMatch(benchmark::State& state) {
    int64_t replaced = 0;
    double pages = 0;
    for (auto _ : state) {
        state.PauseTiming();
        CTalDoc doc;
        FillPages(&doc, int(state.range(0)));
        pages = double(doc.m_pBodyPages->GetCount());
        const WCHAR letter[2] = {LetterForTenAPage(&doc), 0};
        const WCHAR upper[2] = {WCHAR(letter[0] - 'a' + 'A'), 0};
        TLFindRepl engine(nullptr);
        engine.m_dwOptions = FIND_MATCH_CASE;
        engine.AddSearchHistory(letter);
        engine.AddReplaceHistory(upper);
        StartAtTop(&doc, &engine);
        state.ResumeTiming();
        const int count = engine.ReplaceAll();
        state.PauseTiming();
        replaced += count;
        if (count < 1) state.SkipWithError("nothing replaced");
        doc.m_pUndoManager->Reset();
        state.ResumeTiming();
    }
    state.counters["pages"] = pages;
    state.counters["replaced"] = double(replaced) / double(state.iterations());
    state.counters["per match"] =
        benchmark::Counter(double(replaced), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(ReplaceEveryMatch)
    ->ArgName("pages")
    ->Arg(10)
    ->Arg(100)
    ->Arg(1000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

}  // namespace
